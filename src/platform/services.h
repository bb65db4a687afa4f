// Clock and random numbers of the platform.
#pragma once

#include <compare>
#include <cstdint>
#include <random>

namespace brevanto {

// A day of the calendar.
struct CivilDate {
    int year = 0;   // four digits
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    friend auto operator<=>(const CivilDate&, const CivilDate&) = default;
};

class Clock {
public:
    virtual ~Clock() = default;
    virtual void Sleep(int milliseconds) = 0;
    // Today's date on this machine (local time). Code that compares with
    // today takes the day from here and hands it on as a value, so its
    // tests give it a fixed day.
    virtual CivilDate Today() const;
};

// The real clock.
class SystemClock : public Clock {
public:
    void Sleep(int milliseconds) override;
};

// A clock that does not wait (headless runs skip the title pause).
class NoWaitClock : public Clock {
public:
    void Sleep(int) override {}
};


class Random {
public:
    explicit Random(std::uint64_t seed) : engine_(seed) {}
    // Seeded from the time of day.
    static std::uint64_t TimeSeed();
    // 0 .. n-1.
    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(engine_); }

private:
    std::mt19937_64 engine_;
};

}  // namespace brevanto
