#include <algorithm>
#include <cmath>

#include "game/content/ItemInfo.h"
#include "game/screens/ContractGenerator.h"

// The sums of a contract: its cap, its amounts, its reward and the bonus
// of a set. The factors written as floats are single-precision constants
// taking part widened, so 0.4f counts as 0.4000000059604645; at exact
// boundaries that decides the rounding up (a full difficulty-4 contract at
// 100 000 completed pays 65 stars, not 64).

namespace game {

double ContractGenerator::DetermineValueCap(int difficulty, double valueCompleted) {
  const double base = std::max(valueCompleted, 5000.0);
  switch (difficulty) {
    case 1: return base * 0.25;
    case 2: return base * static_cast<double>(0.4f);
    case 3: return base * static_cast<double>(0.65f);
    case 4: return base * static_cast<double>(0.8f);
    default: return base;
  }
}

double ContractGenerator::GetItemAmount(int id, double value) {
  const ItemSO* item = ItemInfo::GetItemInfo(id);
  // The content check keeps every value above 0; an unknown item asks for none.
  return item != nullptr && item->GetValue() > 0 ? value / item->GetValue() : 0;
}

double ContractGenerator::DetermineReward(int difficulty, double valueFulfilled) {
  double base = 0;
  switch (difficulty) {
    case 1: base = 0.8; break;
    case 2: base = 1.5; break;
    case 3: base = 2.75; break;
    case 4: base = 4.0; break;
    default: break;
  }
  const double q = valueFulfilled / 5000;
  return std::ceil(q > 1 ? q * base : base);
}

double ContractGenerator::DetermineBonusReward(const Totals& totals) {
  const int d = totals.combinedDifficulty;
  const double r = totals.combinedReward;
  if (d < 5) return r * static_cast<double>(0.1f);
  if (d <= 8) return r * static_cast<double>(0.2f);
  if (d <= 12) return r * static_cast<double>(0.35f);
  if (d <= 16) return r * 0.5;
  return r;
}

}  // namespace game
