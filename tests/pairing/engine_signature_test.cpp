// The bench signature: fixed seeded events paired round after round and
// hashed. Any change in the pairings the engine makes changes the number;
// when a change is intended, the new value goes here with the reason in the
// commit.
#include <gtest/gtest.h>

#include "engine_events.h"

namespace brevanto::testing {
namespace {

constexpr std::uint64_t kExpectedSignature = 0xf5a25d1cb8c079f4ull;

TEST(EngineSignature, FixedEventsPairAsBefore) {
    std::uint64_t sig = PairingSignature();
    EXPECT_EQ(sig, kExpectedSignature) << "pairing signature is now 0x" << std::hex << sig;
    // The same events paired twice give the same pairings.
    EXPECT_EQ(PairingSignature(), sig);
}

}  // namespace
}  // namespace brevanto::testing
