#include "platform/services.h"

#include <chrono>
#include <thread>

namespace brevanto {

void SystemClock::Sleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

std::uint64_t Random::TimeSeed() {
    return static_cast<std::uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace brevanto
