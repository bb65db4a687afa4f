/*
 * Sleep blocks the calling thread; Today and TimeSeed read the system clock.
 */
#include "platform/services.h"

#include <chrono>
#include <ctime>
#include <thread>

namespace brevanto {

void SystemClock::Sleep(int milliseconds) {
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

CivilDate Clock::Today() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // On failure the date is all zeros, which sorts before any real day.
    if (!localtime_r(&now, &local)) return {};
    // tm_year counts from 1900 and tm_mon from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::uint64_t Random::TimeSeed() {
    return static_cast<std::uint64_t>(
        std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace brevanto
