#pragma once
#include <array>
#include <string_view>

namespace game {

// The spans the statistics screen offers. Each keeps the same number of
// buckets, so every chart has as many points whatever the span; the
// newest bucket is still filling.
struct StatisticsWindow {
  std::string_view name;  // as the screen's buttons and the state report name it
  double seconds;         // what the window covers
  double bucketSeconds;   // one point of its chart
};

inline constexpr int kBucketsPerWindow = 30;
inline constexpr int kWindowCount = 4;
inline constexpr std::array<StatisticsWindow, kWindowCount> kStatisticsWindows{{
    {"5m", 300, 10},
    {"1h", 3600, 120},
    {"10h", 36000, 1200},
    {"48h", 172800, 5760},
}};

// The window of that name, or -1.
constexpr int WindowIndex(std::string_view name) {
  for (int w = 0; w < kWindowCount; ++w) {
    if (kStatisticsWindows[w].name == name) return w;
  }
  return -1;
}

}  // namespace game
