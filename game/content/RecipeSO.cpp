#include "game/content/RecipeSO.h"

namespace game {

std::vector<double> RecipeSO::PerSecond(const std::vector<float>& amounts) const {
  std::vector<double> rates;
  rates.reserve(amounts.size());
  for (float amount : amounts) {
    const float rate = amount / seconds;  // float on purpose, see the header
    rates.push_back(static_cast<double>(rate));
  }
  return rates;
}

}  // namespace game
