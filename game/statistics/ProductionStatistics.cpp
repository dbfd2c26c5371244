/*
 * Counts items made and used over several time windows, each a ring of buckets. Advance moves the
 * clock and clears the buckets it enters, Record and Spread add to them, and Points and Total read
 * them back. Buckets have absolute numbers counted from clock 0, with head_ the one now filling;
 * the slot is that number modulo the ring's size, so a slot must be cleared before it is used
 * again.
 */
#include "game/statistics/ProductionStatistics.h"

#include <algorithm>
#include <cmath>

#include "game/core/Session.h"

namespace game {

bool ItemSeries::Empty() const {
  for (const auto& figure : rings) {
    for (const Ring& ring : figure) {
      if (std::any_of(ring.begin(), ring.end(), [](float v) { return v != 0; })) return false;
    }
  }
  return true;
}

const ItemSeries* StatisticsSource::Find(int item) const {
  for (const ItemSeries& series : items) {
    if (series.item == item) return &series;
  }
  return nullptr;
}

ProductionStatistics& ProductionStatistics::Of(Session& session) { return session.Get<ProductionStatistics>(); }

std::int64_t ProductionStatistics::BucketAt(int window, double time) const {
  return static_cast<std::int64_t>(std::floor(time / kStatisticsWindows[window].bucketSeconds));
}

void ProductionStatistics::Advance(double seconds) {
  // The negated test also turns away NaN, for which every comparison is false.
  if (!(seconds > 0) || !std::isfinite(seconds)) return;
  now_ = std::min(now_ + seconds, kMaxClock);
  bool longestMoved = false;
  for (int w = 0; w < kWindowCount; ++w) {
    const std::int64_t head = BucketAt(w, now_);
    if (head == head_[w]) continue;
    // Only a ring's worth of buckets can come round again.
    const std::int64_t first = std::max(head_[w] + 1, head - kBucketsPerWindow + 1);
    for (StatisticsSource& source : sources_) {
      for (ItemSeries& series : source.items) {
        for (int f = 0; f < kFigureCount; ++f) {
          ItemSeries::Ring& ring = series.rings[f][w];
          // Were a ring 10 buckets long, a move from bucket 7 to 25 would clear 16 to 25, each
          // slot once.
          for (std::int64_t b = first; b <= head; ++b) ring[b % kBucketsPerWindow] = 0;
        }
      }
    }
    head_[w] = head;
    // A series can only run empty in the last window when that window moves, so the scan for quiet
    // series waits for it.
    longestMoved = longestMoved || w == kWindowCount - 1;
  }
  if (longestMoved) DropQuietSeries();
}

void ProductionStatistics::DropQuietSeries() {
  // Every figure reaches the longest window, so a series empty there is
  // empty everywhere.
  for (StatisticsSource& source : sources_) std::erase_if(source.items, [](const ItemSeries& s) { return s.Empty(); });
  // Second, because the pass above may have emptied a source. Both passes shift elements, so
  // pointers to sources or series must not be kept across Advance.
  std::erase_if(sources_, [](const StatisticsSource& s) { return s.items.empty(); });
}

// Finds the series or makes it. Gives null when a cap is reached, and the callers then drop the
// amount. The pointer holds only until a series or source is added or dropped.
ItemSeries* ProductionStatistics::SeriesFor(int source, int item) {
  auto at = std::find_if(sources_.begin(), sources_.end(), [source](const StatisticsSource& s) { return s.id == source; });
  if (at == sources_.end()) {
    if (sources_.size() >= kMaxSources) return nullptr;
    sources_.push_back({source, {}});
    at = sources_.end() - 1;
  }
  for (ItemSeries& series : at->items) {
    if (series.item == item) return &series;
  }
  if (at->items.size() >= kMaxItemsPerSource) return nullptr;
  ItemSeries& added = at->items.emplace_back();
  added.item = item;
  return &added;
}

void ProductionStatistics::Record(int source, int item, Figure figure, double amount) {
  if (!(amount > 0) || !std::isfinite(amount)) return;
  ItemSeries* series = SeriesFor(source, item);
  if (series == nullptr) return;
  for (int w = 0; w < kWindowCount; ++w) {
    // Each window counts the full amount for itself; none is summed up from a shorter one.
    series->RingOf(figure, w)[head_[w] % kBucketsPerWindow] += static_cast<float>(amount);
  }
}

void ProductionStatistics::Spread(int source, int item, Figure figure, double amount, double seconds) {
  // Without a usable span there is nothing to divide by, so the whole amount goes into the buckets
  // now filling.
  if (!(seconds > 0) || !std::isfinite(seconds)) return Record(source, item, figure, amount);
  if (!(amount > 0) || !std::isfinite(amount)) return;
  ItemSeries* series = SeriesFor(source, item);
  if (series == nullptr) return;
  const double from = now_ - seconds;
  for (int w = 0; w < kWindowCount; ++w) {
    const double width = kStatisticsWindows[w].bucketSeconds;
    ItemSeries::Ring& ring = series->RingOf(figure, w);
    // An older bucket number would share its slot with a newer bucket and inflate it. The floor of
    // 0 keeps the modulo from going negative when the span began before the clock did.
    const std::int64_t first = std::max({BucketAt(w, from), head_[w] - kBucketsPerWindow + 1, std::int64_t{0}});
    for (std::int64_t b = first; b <= head_[w]; ++b) {
      // With buckets 10 wide, now_ at 25 and a span of 20, from is 5: 100 items give 25, 50 and 25
      // to buckets 0, 1 and 2.
      const double overlap = std::min(now_, (b + 1) * width) - std::max(from, b * width);
      if (overlap > 0) ring[b % kBucketsPerWindow] += static_cast<float>(amount * overlap / seconds);
    }
  }
}

const StatisticsSource* ProductionStatistics::FindSource(int id) const {
  for (const StatisticsSource& source : sources_) {
    if (source.id == id) return &source;
  }
  return nullptr;
}

ItemSeries::Ring ProductionStatistics::Points(const ItemSeries& series, Figure figure, int window) const {
  ItemSeries::Ring points{};
  const ItemSeries::Ring& ring = series.RingOf(figure, window);
  for (int i = 0; i < kBucketsPerWindow; ++i) {
    const std::int64_t b = head_[window] - (kBucketsPerWindow - 1) + i;
    // Points from before clock 0 stay 0: with the head at 2, only the last three can hold
    // something.
    if (b >= 0) points[i] = ring[b % kBucketsPerWindow];
  }
  return points;
}

double ProductionStatistics::Total(const ItemSeries& series, Figure figure, int window) const {
  double sum = 0;
  // Slot order does not matter for a sum, so the ring is read as it lies.
  for (float v : series.RingOf(figure, window)) sum += v;
  return sum;
}

void ProductionStatistics::Restore(double now, std::vector<StatisticsSource> sources) {
  now_ = std::isfinite(now) ? std::clamp(now, 0.0, kMaxClock) : 0;
  // The heads must follow the restored clock, because the slots in the restored rings were
  // numbered by it.
  for (int w = 0; w < kWindowCount; ++w) head_[w] = BucketAt(w, now_);
  sources_ = std::move(sources);
}

}  // namespace game
