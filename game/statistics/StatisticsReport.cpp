/*
 * Walks the session's statistics by source, then window, then item, and nests the totals as JSON
 * without changing them.
 */
#include "game/statistics/StatisticsReport.h"

#include "game/content/ItemInfo.h"
#include "game/core/Session.h"
#include "game/statistics/ProductionStatistics.h"

namespace game {

double ValueMade(int item, double made) {
  const ItemSO* info = ItemInfo::GetItemInfo(item);
  // An id with no content info is worth 0 instead of failing the report; a value of 5 with 12 made
  // gives 60.
  return info ? info->GetValue() * made : 0;
}

nlohmann::json StatisticsJson(Session& session) {
  const ProductionStatistics& statistics = ProductionStatistics::Of(session);
  nlohmann::json sources = nlohmann::json::array();
  for (const StatisticsSource& source : statistics.Sources()) {
    nlohmann::json windows = nlohmann::json::object();
    for (int w = 0; w < kWindowCount; ++w) {
      nlohmann::json items = nlohmann::json::array();
      for (const ItemSeries& series : source.items) {
        const double made = statistics.Total(series, Figure::Made, w);
        const double used = statistics.Total(series, Figure::Used, w);
        // Both totals must be zero to skip an item: one used but not made stays, with value 0.
        if (made == 0 && used == 0) continue;
        items.push_back({{"id", series.item}, {"made", made}, {"used", used}, {"value", ValueMade(series.item, made)}});
      }
      // A window without entries still gets its key, holding an empty array.
      windows[std::string(kStatisticsWindows[w].name)] = std::move(items);
    }
    // Readers must accept both a string and a number here.
    sources.push_back({{"source", source.id == kMainWarehouse ? nlohmann::json("main") : nlohmann::json(source.id)},
                       {"windows", std::move(windows)}});
  }
  return {{"clock", statistics.Now()}, {"sources", std::move(sources)}};
}

}  // namespace game
