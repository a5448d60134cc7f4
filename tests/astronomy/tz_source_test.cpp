#include "astronomy/tz_source.h"

#include <gtest/gtest.h>

#include <date/date.h>

namespace tavrel {
namespace {

long long Utc(int y, unsigned m, unsigned d, int h, int mi = 0) {
    return date::sys_days{date::year{y} / m / d}.time_since_epoch().count() * 86400LL + h * 3600 +
           mi * 60;
}

// The lines as tzdata.zi writes them, shortened names and all; the ends of wall-clock lines are
// placed with the compiled database's offsets, as zdump prints the changes.
TEST(TzSource, ZoneLinesAndTheirEnds) {
    constexpr const char* kSource =
        "# version test\n"
        "R CZ 1946 o - May 6 2s 1 S\n"
        "Z Europe/Prague 0:57:44 - LMT 1850\n"
        "0:57:44 - PMT 1891 O\n"
        "1 c CE%sT 1945 May 9\n"
        "1 CZ CE%sT 1946 D 1 3\n"
        "1 -1 GMT 1947 F 23 2\n"
        "1 CZ CE%sT 1979\n"
        "1 E CE%sT\n"
        "Z Europe/London -0:1:15 - LMT 1847 D\n"
        "0 G %s 1968 O 27\n"
        "1 - BST 1971 O 31 2u\n"
        "0 G %s 1996\n"
        "0 E GMT/BST\n"
        "L Europe/London Europe/Belfast\n";
    const std::vector<TZoneLine> prague = ParseZoneLines(kSource, "Europe/Prague");
    ASSERT_EQ(prague.size(), 7u);
    EXPECT_EQ(prague[0].standardSeconds, 3464);
    EXPECT_EQ(prague[4].standardSeconds, 3600);
    EXPECT_FALSE(prague[6].hasUntil);
    // zdump: 1946-12-01 02:00 UT the clock goes from CET to GMT; 1947-02-23 02:00 UT back.
    EXPECT_EQ(prague[3].untilUtc, Utc(1946, 12, 1, 2));
    EXPECT_EQ(prague[4].untilUtc, Utc(1947, 2, 23, 2));

    const std::vector<TZoneLine> belfast = ParseZoneLines(kSource, "Europe/Belfast");
    ASSERT_EQ(belfast.size(), 5u);
    EXPECT_EQ(belfast[2].untilClock, 'u');
    EXPECT_EQ(belfast[2].untilUtc, Utc(1971, 10, 31, 2));
    EXPECT_EQ(belfast[0].untilUtc, Utc(1847, 12, 1, 0, 1) + 15);
    EXPECT_TRUE(ParseZoneLines(kSource, "Europe/Paris").empty());
}

}  // namespace
}  // namespace tavrel
