// UTF-8 text turned into code page 437, and the texts left as they are.
#include <gtest/gtest.h>

#include "platform/cp437.h"

namespace brevanto::testing {
namespace {

TEST(Utf8ToCp437, ConvertsWellFormedTextOnly) {
    const struct {
        const char* in;
        const char* out;  // null: not converted
    } cases[] = {
        {"J\xC3\xBCrgen \xC2\xBD", "J\x81rgen \xAB"},  // u umlaut, one half
        {"\xE2\x95\x91 \xE2\x82\xAC", "\xBA ?"},       // a box bar; the euro sign CP437 lacks
        {"plain ASCII", nullptr},
        {"J\x81rgen", nullptr},                        // CP437 already
        {"\xC3", nullptr},                             // cut short
        {"\xC0\xAF", nullptr},                         // an overlong form
        {"\xED\xA0\x80", nullptr},                     // a surrogate
        {"\xC3\xBC\xFF", nullptr},                     // UTF-8, then a byte that is not
    };
    for (const auto& c : cases) {
        auto got = Utf8ToCp437(c.in);
        if (!c.out) {
            EXPECT_FALSE(got.has_value()) << c.in;
        } else {
            ASSERT_TRUE(got.has_value()) << c.in;
            EXPECT_EQ(*got, c.out) << c.in;
        }
    }
}

}  // namespace
}  // namespace brevanto::testing
