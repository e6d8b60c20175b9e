// SPDX-License-Identifier: GPL-3.0-or-later
#include "random_source.h"

#include <chrono>
#include <utility>

RandomSource::RandomSource(Clock millisecondsOfDay) : clock_(std::move(millisecondsOfDay)) {}

void RandomSource::Seed()
{
    state_ = clock_();
}

std::uint32_t RandomSource::Draw(std::uint32_t bound)
{
    state_ = state_ * 134775813u + 1u; // wraps modulo 2^32
    return static_cast<std::uint32_t>((std::uint64_t{state_} * bound) >> 32);
}

std::uint32_t RandomSource::UtcMillisecondsOfDay()
{
    using namespace std::chrono;
    // system_clock counts UTC without leap seconds, so every day is exactly 86,400,000 ms.
    const auto sinceEpoch = duration_cast<milliseconds>(system_clock::now().time_since_epoch());
    return static_cast<std::uint32_t>(sinceEpoch.count() % 86'400'000);
}
