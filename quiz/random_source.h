// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>

// The drill's pseudo-random generator: a 32-bit linear congruential state, seeded from the
// time of day, from which integers below a bound are drawn. The clock is a seam: the program
// always uses the real UTC clock, a test hands in one that reads what it wants.
class RandomSource {
public:
    using Clock = std::function<std::uint32_t()>;

    explicit RandomSource(Clock millisecondsOfDay = UtcMillisecondsOfDay);

    void Seed();
    // Uniform in 0..bound-1: the upper half of the 64-bit product of the new state and bound.
    std::uint32_t Draw(std::uint32_t bound);

    std::uint32_t State() const { return state_; }

    // ((hour * 60 + minute) * 60 + second) * 1000 + millisecond, in UTC: below 86,400,000.
    static std::uint32_t UtcMillisecondsOfDay();

private:
    Clock clock_;
    std::uint32_t state_ = 0;
};
