#pragma once
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/Random.h"
#include "game/simulation/ContractData.h"

namespace game {

class Session;

// Makes the sets of contracts. Each contract asks for shares of a value
// cap in final products the player can make; the cap, and so the reward,
// grows with the value of the contracts completed so far. Every shuffle
// and draw goes through the session's random numbers.
class ContractGenerator {
 public:
  // What one generation adds up, for the bonus of completing the set.
  struct Totals {
    int combinedDifficulty = 0;
    double combinedReward = 0;
  };

  // Replaces every contract, completed or not, by `num` new ones and sets
  // the bonus for completing them all.
  static void GenerateNewContracts(Session& session, int num);
  // One contract of the difficulty (1 to 4); reshuffles the products.
  static ContractData CreateNewContract(Session& session, std::vector<int>& unlockedProducts, int difficulty,
                                        Totals& totals);

  // The final products the player can make, in item catalogue order.
  static std::vector<int> GetUnlockedFinalProducts();
  // Whether the player can make the item at all: it is raw, or a recipe
  // of a researched category makes it from items the player can make.
  static bool IsUnlocked(int id);
  static bool ContainsId(const std::vector<int>& ids, int id);

  // The value a contract of the difficulty asks for.
  static double DetermineValueCap(int difficulty, double valueCompleted);
  // How many of the item are worth `value`.
  static double GetItemAmount(int id, double value);
  // The stars for filling `valueFulfilled` of a contract: a whole number,
  // at least the difficulty's base.
  static double DetermineReward(int difficulty, double valueFulfilled);
  // The bonus before rounding, by the set's combined difficulty.
  static double DetermineBonusReward(const Totals& totals);
  // Fisher-Yates from the end.
  static void Shuffle(engine::Random& random, std::vector<int>& list);

  // How a cap is split between products: each share a percentage of it
  // drawn from [10, bound), the bound shrinking by every share drawn.
  struct Shares {
    std::vector<double> parts;  // unrounded value per product, in order
    double filled = 0;          // their sum
  };
  using PercentDraw = std::function<int(int bound)>;
  static Shares DrawShares(double cap, std::size_t products, const PercentDraw& drawPercent);
  // A share in [10, bound); 10 once the range is empty.
  static int DrawPercent(engine::Random& random, int bound);
};

}  // namespace game
