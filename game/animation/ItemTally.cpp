/*
 * Totals what the open factory makes and uses, and books the same amounts per item in
 * ProductionStatistics under the active factory. The totals are kept per session, not per factory,
 * and nothing here resets them.
 */
#include "game/animation/ItemTally.h"

#include "game/core/Session.h"
#include "game/simulation/FactoryManager.h"
#include "game/statistics/ProductionStatistics.h"

namespace game {

ItemTally& ItemTally::Of(Session& session) { return session.Get<ItemTally>(); }

// Only the open factory's buildings are animated, so what they make is
// that factory's.
void ItemTally::CountMined(Session& session, int item) {
  ++Of(session).mined;
  ProductionStatistics::Of(session).Record(FactoryManager::GetActiveFactory(), item, Figure::Made, 1);
}

void ItemTally::CountCrafted(Session& session, int item, int amount) {
  Of(session).crafted += amount;
  ProductionStatistics::Of(session).Record(FactoryManager::GetActiveFactory(), item, Figure::Made, amount);
}

// Crafting 2 products from 3 ingredients needs CountCrafted as well as this, and Made() then
// changes by -1.
void ItemTally::CountUsedUp(Session& session, int item, int amount) {
  Of(session).usedUp += amount;
  ProductionStatistics::Of(session).Record(FactoryManager::GetActiveFactory(), item, Figure::Used, amount);
}

}  // namespace game
