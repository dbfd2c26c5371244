#include "game/screens/ContractGenerator.h"

#include <cmath>
#include <utility>

#include "game/core/Session.h"
#include "game/simulation/DataHandler.h"

namespace game {

void ContractGenerator::GenerateNewContracts(Session& session, int num) {
  DataHandler& data = *DataHandler::Instance();
  data.contractData.clear();
  Totals totals;
  std::vector<int> products = GetUnlockedFinalProducts();
  for (int i = 0; i < num; ++i) {
    const int difficulty = session.random.Range(1, 5);
    data.contractData.push_back(CreateNewContract(session, products, difficulty, totals));
  }
  data.allContractCompletionBonus = std::ceil(DetermineBonusReward(totals));
}

ContractData ContractGenerator::CreateNewContract(Session& session, std::vector<int>& unlockedProducts, int difficulty,
                                                  Totals& totals) {
  totals.combinedDifficulty += difficulty;
  Shuffle(session.random, unlockedProducts);
  const double cap = DetermineValueCap(difficulty, DataHandler::Instance()->contractValueCompleted);
  const Shares shares = DrawShares(cap, unlockedProducts.size(),
                                   [&session](int bound) { return DrawPercent(session.random, bound); });
  ContractData contract;
  for (std::size_t i = 0; i < shares.parts.size(); ++i) {
    const int id = unlockedProducts[i];
    contract.AddToRequiredItems(id, GetItemAmount(id, shares.parts[i]));
  }
  // The reward follows the value drawn, not the whole items asked for.
  contract.SetReward(DetermineReward(difficulty, shares.filled));
  totals.combinedReward += contract.GetReward();
  return contract;
}

ContractGenerator::Shares ContractGenerator::DrawShares(double cap, std::size_t products, const PercentDraw& drawPercent) {
  Shares shares;
  int bound = 101;
  while (shares.filled < cap && shares.parts.size() < products) {
    const int p = drawPercent(bound);
    double part = cap * static_cast<double>(static_cast<float>(p) / 100.0f);
    const bool rest = shares.filled + part > cap;
    if (rest) part = cap - shares.filled;
    shares.parts.push_back(part);
    shares.filled += part;
    bound -= p;
    // The rest of the cap is the last share, and so is one that brings the
    // percentages to 100. Their sum can fall a rounding error short of the
    // cap (10 % and 90 % of 1250 fill 1249.99997); going on would ask for
    // a sliver of another product, rounded up to one whole item.
    if (rest || bound <= 1) break;
  }
  return shares;
}

int ContractGenerator::DrawPercent(engine::Random& random, int bound) { return bound > 10 ? random.Range(10, bound) : 10; }

void ContractGenerator::Shuffle(engine::Random& random, std::vector<int>& list) {
  std::size_t n = list.size();
  while (n > 1) {
    const auto k = static_cast<std::size_t>(random.Range(0, static_cast<int>(n)));
    --n;
    std::swap(list[k], list[n]);
  }
}

}  // namespace game
