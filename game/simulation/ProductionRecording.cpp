/*
 * Turns the amounts the rate model moved into statistics entries. A made amount is written twice,
 * under the factory and under the main warehouse, while a used amount goes under the factory
 * alone. A live step lands in the buckets now filling; a catch-up is spread back over its span.
 */
#include "game/simulation/ProductionRecording.h"

#include "game/core/Session.h"
#include "game/simulation/Inventory.h"
#include "game/simulation/OfflineReport.h"
#include "game/statistics/ProductionStatistics.h"

namespace game {

void RecordRateModelStep(Session& session, int factory, const Inventory& delivered, const Inventory& used) {
  ProductionStatistics& statistics = ProductionStatistics::Of(session);
  delivered.ForEach([&](int id, double amount) {
    statistics.Record(factory, id, Figure::Made, amount);
    statistics.Record(kMainWarehouse, id, Figure::Made, amount);
  });
  used.ForEach([&](int id, double amount) { statistics.Record(factory, id, Figure::Used, amount); });
}

void RecordOfflineCredit(Session& session, const OfflineReport& report) {
  ProductionStatistics& statistics = ProductionStatistics::Of(session);
  for (const OfflineReport::Factory& line : report.factories) {
    line.made.ForEach([&](int id, double amount) {
      // The span is the line's own. If it is 0, Spread falls back to Record and the amount lands
      // in the buckets now filling.
      statistics.Spread(line.id, id, Figure::Made, amount, line.seconds);
      statistics.Spread(kMainWarehouse, id, Figure::Made, amount, line.seconds);
    });
    line.used.ForEach([&](int id, double amount) { statistics.Spread(line.id, id, Figure::Used, amount, line.seconds); });
  }
}

}  // namespace game
