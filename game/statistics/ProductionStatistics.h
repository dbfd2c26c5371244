#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "game/statistics/StatisticsWindows.h"

namespace game {

class Session;

// What a figure counts: items that came into being at a source (mined,
// crafted, delivered into the main warehouse) or that it gave up (used as
// ingredients, drawn from a factory's stock, taken out of the main
// warehouse).
enum class Figure { Made = 0, Used = 1 };
inline constexpr int kFigureCount = 2;

// The main warehouse as a source; factories are their own ids.
inline constexpr int kMainWarehouse = -1;

// One item's figures at one source: for each figure and window, a ring of
// buckets indexed by the bucket's number modulo the ring's size.
struct ItemSeries {
  using Ring = std::array<float, kBucketsPerWindow>;
  int item = -1;
  std::array<std::array<Ring, kWindowCount>, kFigureCount> rings{};

  Ring& RingOf(Figure figure, int window) { return rings[static_cast<int>(figure)][window]; }
  const Ring& RingOf(Figure figure, int window) const { return rings[static_cast<int>(figure)][window]; }
  bool Empty() const;
};

struct StatisticsSource {
  int id = kMainWarehouse;
  std::vector<ItemSeries> items;  // in the order first recorded

  const ItemSeries* Find(int item) const;
};

// The production statistics of a run: per source, per item, per window,
// what was made and used. The clock is the game's own time, moved by the
// frames and, at a start, by the time the game was closed, so a driver
// script replays it exactly. Memory stays bounded however long the game is
// played: a fixed ring per window, series that fell out of the longest
// window are dropped, and sources and items per source are capped.
class ProductionStatistics {
 public:
  // The main warehouse and the factories (only active factories and the
  // open one produce, and a series leaves after 48 quiet hours).
  static constexpr std::size_t kMaxSources = 33;
  // Above the content's item count; guards the file reader as well.
  static constexpr std::size_t kMaxItemsPerSource = 256;

  // Far beyond any game (300 000 years), and small enough that every
  // bucket number stays a whole number that fits.
  static constexpr double kMaxClock = 1e13;

  static ProductionStatistics& Of(Session& session);

  double Now() const { return now_; }
  // Moves the clock on; buckets that come round again start empty.
  void Advance(double seconds);
  // Adds to the bucket now filling, in every window.
  void Record(int source, int item, Figure figure, double amount);
  // Adds evenly over the last `seconds` of every window (time the game was
  // closed, which the clock has passed already); what lies before a
  // window's oldest bucket falls outside it.
  void Spread(int source, int item, Figure figure, double amount, double seconds);

  const std::vector<StatisticsSource>& Sources() const { return sources_; }
  const StatisticsSource* FindSource(int id) const;
  // A window's buckets, oldest first; the last one is still filling.
  ItemSeries::Ring Points(const ItemSeries& series, Figure figure, int window) const;
  // The whole of a window's buckets.
  double Total(const ItemSeries& series, Figure figure, int window) const;

  // Takes over what a file held: its clock and sources.
  void Restore(double now, std::vector<StatisticsSource> sources);


 private:
  ItemSeries* SeriesFor(int source, int item);
  std::int64_t BucketAt(int window, double time) const;
  void DropQuietSeries();

  double now_ = 0;
  std::array<std::int64_t, kWindowCount> head_{};  // the bucket now filling, per window
  std::vector<StatisticsSource> sources_;
};

}  // namespace game
