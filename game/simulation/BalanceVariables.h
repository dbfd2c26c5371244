#pragma once

namespace game {

// The economy's constants and cost formulas. The float constants are
// single-precision values widened to double wherever they are used, and
// their widened values decide ceilings at exact boundaries.
class BalanceVariables {
 public:
  static constexpr float oneTileAwayPower = 0;
  static constexpr float twoTileAwayPower = 2;
  static constexpr float threeTileAwayPower = 5;
  static constexpr double powerPerUpgrade = 5;
  static constexpr double powerMult = 1.25;
  static constexpr double contractStarCostPerUpgrade = 1;
  static constexpr double powerCostMult = 1.5;
  static constexpr double startingBasePower = 100;
  static constexpr double startingFactoryCost = 1000;
  static constexpr double factoryMult = 1.5;
  static constexpr double startingActiveSlotCost = 2500;
  static constexpr double activeSlotMult = 3;
  static constexpr int maxFreeActiveFactories = 10;
  static constexpr int instantActiveFactories = 5;
  static constexpr float popupAdPercentOfContractBonus = 1.15f;
  static constexpr float getMoreAddPercentOfContractValue = 0.2f;

  // Power cost of a wiring link 1, 2 or 3 tiles long; -1 for any other.
  static float GetTileAwayPower(int distance);
  static int GetMaxOutputs(bool hasOutput);
  static int GetMaxInputs(int tileSize);
  static double GetPowerPerUpgrade(int totalBought);
  static double GetContractStarCostPerUpgrade(int totalBought);
  static double GetStartingBasePower();
  static double GetNextFactoryCost(int totalBought);
  static double GetNextActiveSlotCost(int totalBought);
  static int GetMaxActiveFactories();
  static double GetMaxMinutesOffline();
  static double GetPopupAdReward(double contractBonusAmount);
  static double GetGetMoreRewardAmount(double itemValue, double contractValue);
};

}  // namespace game
