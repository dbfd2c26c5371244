// The statistics' buckets: where a figure lands, when it rolls out of a
// window, how time away is spread, and what bounds the store.
#include <gtest/gtest.h>

#include <numeric>

#include "game/statistics/ProductionStatistics.h"

namespace game {
namespace {

constexpr int kFactory = 3, kOre = 2, kIngot = 7;

// A source or item with no series counts as 0 here, the same as a series whose window is empty. A
// test that must tell a dropped series from a quiet one asks FindSource and Find itself.
double TotalOf(const ProductionStatistics& s, int source, int item, Figure figure, const char* window) {
  const StatisticsSource* found = s.FindSource(source);
  const ItemSeries* series = found ? found->Find(item) : nullptr;
  return series ? s.Total(*series, figure, WindowIndex(window)) : 0;
}

TEST(ProductionStatistics, AFigureStaysInEachWindowForItsSpan) {
  // The times sit on either side of each window's edge. The 5m window has 30 buckets of 10 s, so a
  // figure from bucket 0 still shows at 299.9, when bucket 29 is filling, and is gone at 300, when
  // bucket 30 starts. The other windows work alike with buckets of 120, 1200 and 5760 s.
  struct Case {
    double later;  // seconds after the figure was recorded at 0
    double in5m, in1h, in10h, in48h;
  };
  // The newest bucket is still filling, so a window holds 29 whole buckets
  // before the figure's own falls out.
  const Case cases[] = {
      {0, 4, 4, 4, 4},         {9.9, 4, 4, 4, 4},       {299.9, 4, 4, 4, 4},
      {300, 0, 4, 4, 4},       {3599, 0, 4, 4, 4},      {3600, 0, 0, 4, 4},
      {36000, 0, 0, 0, 4},     {172799, 0, 0, 0, 4},    {172800, 0, 0, 0, 0},
      {1e9, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.later << " s later");
    ProductionStatistics s;
    s.Record(kFactory, kOre, Figure::Made, 4);
    s.Advance(c.later);
    EXPECT_EQ(TotalOf(s, kFactory, kOre, Figure::Made, "5m"), c.in5m);
    EXPECT_EQ(TotalOf(s, kFactory, kOre, Figure::Made, "1h"), c.in1h);
    EXPECT_EQ(TotalOf(s, kFactory, kOre, Figure::Made, "10h"), c.in10h);
    EXPECT_EQ(TotalOf(s, kFactory, kOre, Figure::Made, "48h"), c.in48h);
    EXPECT_EQ(TotalOf(s, kFactory, kOre, Figure::Used, "48h"), 0);
  }
}

TEST(ProductionStatistics, PointsRunOldestFirstAndTheFiguresStayApart) {
  ProductionStatistics s;
  s.Record(kFactory, kOre, Figure::Made, 1);
  s.Advance(10);
  s.Record(kFactory, kOre, Figure::Made, 2);
  s.Record(kFactory, kOre, Figure::Used, 5);
  s.Record(kFactory, kIngot, Figure::Made, 9);
  s.Record(kMainWarehouse, kOre, Figure::Made, 6);
  s.Advance(25);  // two buckets on, halfway into the next
  const ItemSeries& ore = *s.FindSource(kFactory)->Find(kOre);
  const auto made = s.Points(ore, Figure::Made, WindowIndex("5m"));
  // The clock stands at 35 s, so bucket 3 is filling and is the last point, 29. The figure from
  // second 0 lies in bucket 0, three points back at 26, and the one from second 10 in bucket 1, at
  // 27.
  EXPECT_EQ(made[26], 1);
  EXPECT_EQ(made[27], 2);
  EXPECT_EQ(made[28], 0);
  EXPECT_EQ(made[29], 0);  // the bucket now filling
  EXPECT_EQ(std::accumulate(made.begin(), made.end(), 0.0), 3);
  EXPECT_EQ(s.Points(ore, Figure::Used, WindowIndex("5m"))[27], 5);
  EXPECT_EQ(TotalOf(s, kFactory, kIngot, Figure::Made, "5m"), 9);
  EXPECT_EQ(TotalOf(s, kMainWarehouse, kOre, Figure::Made, "5m"), 6);
  EXPECT_EQ(TotalOf(s, kMainWarehouse, kOre, Figure::Used, "5m"), 0);
  // The coarser windows hold both seconds' figures in one bucket.
  EXPECT_EQ(s.Points(ore, Figure::Made, WindowIndex("1h"))[29], 3);
}

// Time away, spread at once, lands where the same production made second
// by second would have.
TEST(ProductionStatistics, ASpreadSpanMatchesTheSameFiguresMadeSecondBySecond) {
  // From less than one 10 s bucket, through exactly the 5m and 1h windows, to the whole of the
  // longest one.
  const double spans[] = {7, 300, 1234, 3600, 50000, 172800};
  for (double span : spans) {
    SCOPED_TRACE(testing::Message() << span << " s away");
    ProductionStatistics spread, stepped;
    // A start at 1000 s is 40 s into a 120 s bucket, so the spread has to share out a partly
    // covered bucket at its beginning as well.
    spread.Advance(1000);
    stepped.Advance(1000);
    // Spread fills the span that ends at the clock, so the clock has to move first. The total of 2
    // * span over span seconds is the 2 a second that the stepped copy records.
    spread.Advance(span);
    spread.Spread(kFactory, kOre, Figure::Made, 2 * span, span);
    for (int second = 0; second < span; ++second) {
      // Each record falls in the middle of its second, away from any bucket edge. The tenth one
      // lands at 1009.5, in the bucket from 1000 to 1010; recorded at the second's end it would
      // count in the next bucket.
      stepped.Advance(0.5);
      stepped.Record(kFactory, kOre, Figure::Made, 2);
      stepped.Advance(0.5);
    }
    const ItemSeries& a = *spread.FindSource(kFactory)->Find(kOre);
    const ItemSeries& b = *stepped.FindSource(kFactory)->Find(kOre);
    for (int w = 0; w < kWindowCount; ++w) {
      const auto pa = spread.Points(a, Figure::Made, w), pb = stepped.Points(b, Figure::Made, w);
      for (int i = 0; i < kBucketsPerWindow; ++i) {
        // The tolerance grows with the bucket: a full 96-minute bucket of 11520 may differ by
        // about 0.115, while one below 1 is held to 1e-5.
        EXPECT_NEAR(pa[i], pb[i], 1e-5 * std::max(1.0f, pb[i])) << kStatisticsWindows[w].name << " point " << i;
      }
    }
  }
}

TEST(ProductionStatistics, ASpreadLongerThanTheLongestWindowKeepsOnlyWhatItCovers) {
  ProductionStatistics s;
  // The span is a whole number of buckets in every window (120 of the 96-minute ones), so the
  // bucket now filling is empty and the totals come from 29 full buckets: 167040 over 48 hours,
  // 290 over 5 minutes.
  const double span = 4 * 172800.0;
  s.Advance(span);
  s.Spread(kFactory, kOre, Figure::Made, span, span);  // one a second
  // 29 whole buckets of 96 minutes lie inside the window's span.
  EXPECT_NEAR(TotalOf(s, kFactory, kOre, Figure::Made, "48h"), 29 * 5760, 1);
  EXPECT_NEAR(TotalOf(s, kFactory, kOre, Figure::Made, "5m"), 290, 1e-3);
}

TEST(ProductionStatistics, NothingOrNonsenseRecordsNothing) {
  ProductionStatistics s;
  s.Record(kFactory, kOre, Figure::Made, 0);
  s.Record(kFactory, kOre, Figure::Made, -3);
  s.Record(kFactory, kOre, Figure::Made, std::numeric_limits<double>::quiet_NaN());
  s.Record(kFactory, kOre, Figure::Made, std::numeric_limits<double>::infinity());
  s.Spread(kFactory, kOre, Figure::Made, -1, 60);
  s.Advance(-5);
  s.Advance(std::numeric_limits<double>::quiet_NaN());
  // A refused figure must not leave an empty source behind either, and a refused step leaves the
  // clock where it was.
  EXPECT_TRUE(s.Sources().empty());
  EXPECT_EQ(s.Now(), 0);
}

TEST(ProductionStatistics, AClockMovedPastAnyGameStopsAtItsEnd) {
  ProductionStatistics s;
  s.Advance(1e300);
  s.Advance(1e300);
  EXPECT_EQ(s.Now(), ProductionStatistics::kMaxClock);
  s.Record(kFactory, kOre, Figure::Made, 1);
  // With the clock held at its end, figures still land in the newest buckets: the 1 recorded and
  // the 10 spread over 100 s all lie inside the 5m window.
  s.Spread(kFactory, kOre, Figure::Made, 10, 100);
  EXPECT_DOUBLE_EQ(TotalOf(s, kFactory, kOre, Figure::Made, "5m"), 11);
  // A restored clock is held to the same limit as one that was advanced.
  s.Restore(1e200, {});
  EXPECT_EQ(s.Now(), ProductionStatistics::kMaxClock);
}

TEST(ProductionStatistics, SeriesQuietForTheLongestWindowAreDropped) {
  ProductionStatistics s;
  s.Record(kFactory, kOre, Figure::Made, 1);
  s.Advance(100000);
  s.Record(kFactory, kIngot, Figure::Made, 1);
  s.Record(kMainWarehouse, kIngot, Figure::Made, 1);
  // The clock is now at 200000, in 96-minute bucket 34, so the window reaches back to bucket 5.
  // The ore's bucket 0 is out, while the ingots' bucket 17 is in and keeps both sources alive.
  s.Advance(100000);  // the ore's bucket has left the 48-hour window
  ASSERT_NE(s.FindSource(kFactory), nullptr);
  EXPECT_EQ(s.FindSource(kFactory)->Find(kOre), nullptr);
  EXPECT_NE(s.FindSource(kFactory)->Find(kIngot), nullptr);
  // At 400000 the ingots are out too, and a source goes with its last series.
  s.Advance(200000);
  EXPECT_TRUE(s.Sources().empty());
}

TEST(ProductionStatistics, SourcesAndItemsAreCapped) {
  ProductionStatistics s;
  for (int source = 0; source < 100; ++source) s.Record(source, kOre, Figure::Made, 1);
  EXPECT_EQ(s.Sources().size(), ProductionStatistics::kMaxSources);
  // Source 0 already holds the ore, which counts towards the cap along with these.
  for (int item = 100; item < 1100; ++item) s.Record(0, item, Figure::Made, 1);
  EXPECT_EQ(s.FindSource(0)->items.size(), ProductionStatistics::kMaxItemsPerSource);
  // Those already kept go on counting.
  s.Record(0, kOre, Figure::Made, 1);
  // A full store turns newcomers away rather than dropping what it holds: source 0 and its ore
  // came first and are still here to count the second figure.
  EXPECT_EQ(TotalOf(s, 0, kOre, Figure::Made, "5m"), 2);
}

}  // namespace
}  // namespace game
