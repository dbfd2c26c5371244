/*
 * Computes the economy's prices, limits and rewards from the class constants, without any state.
 * Upgrade prices grow geometrically with the number already bought.
 */
#include "game/simulation/BalanceVariables.h"

#include <cmath>

namespace game {

float BalanceVariables::GetTileAwayPower(int distance) {
  switch (distance) {
    case 1: return oneTileAwayPower;
    case 2: return twoTileAwayPower;
    case 3: return threeTileAwayPower;
    default: return -1;
  }
}

int BalanceVariables::GetMaxOutputs(bool hasOutput) { return hasOutput ? 1 : 0; }

// Twice the side of the smallest square that holds the tiles: 4 tiles give 2 * 2 = 4 inputs, 6
// tiles round 2.45 up to 3 and give 6.
int BalanceVariables::GetMaxInputs(int tileSize) {
  // The root is taken in single precision, as the input count of the big
  // buildings was tuned with it.
  float root = std::ceil(std::sqrt(static_cast<float>(tileSize)));
  if (!std::isfinite(root)) return 0;  // also a negative size (NaN root)
  return 2 * static_cast<int>(root);
}

// Rounded up to a whole number: the first costs nothing extra at 5, the second is 6.25 and becomes
// 7.
double BalanceVariables::GetPowerPerUpgrade(int totalBought) {
  return std::ceil(powerPerUpgrade * std::pow(powerMult, static_cast<double>(totalBought)));
}

double BalanceVariables::GetContractStarCostPerUpgrade(int totalBought) {
  return std::ceil(contractStarCostPerUpgrade * std::pow(powerCostMult, static_cast<double>(totalBought)));
}

double BalanceVariables::GetStartingBasePower() { return startingBasePower; }

// Left unrounded: 1000, 1500, 2250, then 3375.
double BalanceVariables::GetNextFactoryCost(int totalBought) {
  return startingFactoryCost * std::pow(factoryMult, static_cast<double>(totalBought));
}

double BalanceVariables::GetNextActiveSlotCost(int totalBought) {
  return startingActiveSlotCost * std::pow(activeSlotMult, static_cast<double>(totalBought));
}

int BalanceVariables::GetMaxActiveFactories() { return maxFreeActiveFactories; }

double BalanceVariables::GetMaxMinutesOffline() { return 2880; }

double BalanceVariables::GetPopupAdReward(double contractBonusAmount) {
  return std::ceil(static_cast<double>(popupAdPercentOfContractBonus) * contractBonusAmount);
}

// The widened 0.2f lies slightly above 0.2, so an exact quotient rounds up: contract value 100 and
// item value 20 give just over 1, hence 2.
double BalanceVariables::GetGetMoreRewardAmount(double itemValue, double contractValue) {
  return std::ceil(static_cast<double>(getMoreAddPercentOfContractValue) * contractValue / itemValue);
}

}  // namespace game
