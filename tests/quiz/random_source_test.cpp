// SPDX-License-Identifier: GPL-3.0-or-later
#include "random_source.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <vector>

namespace {

RandomSource FixedClock(std::uint32_t millisecondsOfDay)
{
    return RandomSource([millisecondsOfDay] { return millisecondsOfDay; });
}

// The generator's top four bits on this seed; the drill's own test asks its rows from them.
TEST(RandomSource, DrawRuleOnAKnownSeed)
{
    RandomSource random = FixedClock(12'345'678);
    random.Seed();
    std::vector<std::uint32_t> draws;
    for (int i = 0; i < 8; ++i)
        draws.push_back(random.Draw(16));
    EXPECT_EQ(draws, (std::vector<std::uint32_t>{10, 8, 1, 14, 5, 4, 3, 5}));
}

TEST(RandomSource, DrawIsTheUpperHalfOfTheProduct)
{
    RandomSource random = FixedClock(0);
    random.Seed();
    EXPECT_EQ(random.Draw(1'000'000), 0u); // state 1
    EXPECT_EQ(random.State(), 1u);
    random.Draw(0);
    EXPECT_EQ(random.State(), 134'775'814u);
    EXPECT_EQ(random.Draw(0xFFFF'FFFF), 3'698'175'006u); // state 3,698,175,007
}

TEST(RandomSource, SeedIsTheClockReading)
{
    RandomSource random = FixedClock(86'399'999);
    random.Seed();
    EXPECT_EQ(random.State(), 86'399'999u);
}

// In a zone five and a half hours from UTC, so that a clock read in local time is caught: its
// reading would be 19,800,000 ms off.
TEST(RandomSource, RealClockGivesTheTimeOfDayInUtcMilliseconds)
{
    // putenv and tzset are in both POSIX and the Windows C runtime; POSIX keeps the string
    // itself in the environment, so it must outlive the test.
    static char zone[] = "TZ=XST-5:30";
    ASSERT_EQ(putenv(zone), 0);
    tzset();
    const std::time_t probe = 0;
    const std::tm* local = std::localtime(&probe);
    ASSERT_TRUE(local);
    ASSERT_EQ(local->tm_hour * 60 + local->tm_min, 5 * 60 + 30) << "the zone did not take";

    const auto before = static_cast<std::uint32_t>(std::time(nullptr) % 86'400) * 1000u;
    const std::uint32_t now = RandomSource::UtcMillisecondsOfDay();
    EXPECT_LT(now, 86'400'000u);
    // Allow for a midnight between the two readings.
    EXPECT_TRUE((now >= before && now < before + 2000) || now < 2000) << before << " " << now;
}

} // namespace
