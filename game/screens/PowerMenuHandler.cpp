#include "game/screens/PowerMenuHandler.h"

#include <algorithm>

#include "game/core/Session.h"
#include "game/services/MainUIHandler.h"
#include "game/services/NumberHandler.h"
#include "game/simulation/BalanceVariables.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"
#include "game/simulation/GameManager.h"
#include "game/simulation/PowerUse.h"

namespace game {

bool CanBuyPower(Session& session) {
  const DataHandler* data = session.Find<DataHandler>();
  return data != nullptr &&
         data->contractStars >= BalanceVariables::GetContractStarCostPerUpgrade(data->powerUpgradesBought);
}

PowerMenuHandler::PowerMenuHandler(engine::Node* menu, engine::Node* mainDisplay)
    : powerMenu(menu), mainPowerDisplay(mainDisplay) {
  if (powerMenu) {
    powerMenuPowerDisplay = powerMenu->FindDescendant("PowerDisplay");
    buyMoreButtonText = powerMenu->FindPath("Panel/BuyMoreButton/Text");
    powerAmountText = powerMenu->FindDescendant("PowerAmount");
  }
}

PowerMenuHandler* PowerMenuHandler::powerMenuHandler() {
  return Session::HasCurrent() ? Session::Current().Find<PowerMenuHandler>() : nullptr;
}

PowerMenuHandler::Budget& PowerMenuHandler::GetBudget() { return Session::Current().Get<Budget>(); }

double PowerMenuHandler::GetUpgradeIncrement(int bought) { return BalanceVariables::GetPowerPerUpgrade(bought); }

double PowerMenuHandler::GetBudgetFor(int bought) {
  double total = BalanceVariables::GetStartingBasePower();
  for (int i = 0; i < bought; ++i) total += GetUpgradeIncrement(i);
  return total;
}

double PowerMenuHandler::GetPowerInFactory(const UpdateData& graph) { return PowerUseOfGraph(graph); }

void PowerMenuHandler::LoadPowerOnStart() {
  LoadPowerData();
  LoadTotalPower();
  LoadActiveFactoryPower();
  HandlePowerDisplay(0, -1);
}

void PowerMenuHandler::LoadPowerData() {
  DataHandler& data = *DataHandler::Instance();
  const int count = static_cast<int>(data.factories.size());
  for (int id = 0; id < count; ++id) {
    auto it = data.factories.find(id);
    if (it != data.factories.end()) it->second.power = GetPowerInFactory(*it->second.updateData);
  }
}

void PowerMenuHandler::LoadTotalPower() {
  GetBudget().totalPower = GetBudgetFor(DataHandler::Instance()->powerUpgradesBought);
}

void PowerMenuHandler::LoadActiveFactoryPower() {
  DataHandler& data = *DataHandler::Instance();
  double consumed = 0;
  for (int id : FactoryManager::GetAllActiveFactories()) {
    if (auto it = data.factories.find(id); it != data.factories.end()) consumed += it->second.power;
  }
  GetBudget().totalPowerConsumed = consumed;
}

std::string PowerMenuHandler::GetMainPowerDisplay() {
  const Budget& b = GetBudget();
  return "<sprite=1>" + NumberHandler::GetDisplay(b.totalPower - b.totalPowerConsumed, 1) + " / " +
         NumberHandler::GetDisplay(b.totalPower, 1);
}

void PowerMenuHandler::HandlePowerDisplay(double change, int id) {
  if (!Session::HasCurrent()) return;
  if (id != -1) {
    DataHandler& data = *DataHandler::Instance();
    auto it = data.factories.find(id);
    if (it != data.factories.end()) {
      if (it->second.isActiveFactory) GetBudget().totalPowerConsumed += change;
      if (id == FactoryManager::GetActiveFactory()) {
        MainUIHandler::SetFactoryPower(NumberHandler::GetDisplay(it->second.power, 1));
      }
    }
  }
  PowerMenuHandler* handler = powerMenuHandler();
  if (handler && handler->mainPowerDisplay) handler->mainPowerDisplay->SetText(GetMainPowerDisplay());
}

bool PowerMenuHandler::HasEnoughPower() {
  const Budget& b = GetBudget();
  return b.totalPower - b.totalPowerConsumed >= 0;
}

void PowerMenuHandler::Open() {
  UpdateInPowerMenuText();
  if (powerMenu) Session::Current().scene.FireTrigger(*powerMenu, "Open");
}

void PowerMenuHandler::Close() {
  if (powerMenu) Session::Current().scene.FireTrigger(*powerMenu, "Close");
}

void PowerMenuHandler::UpdateInPowerMenuText() {
  const int n = DataHandler::Instance()->powerUpgradesBought;
  if (powerMenuPowerDisplay) powerMenuPowerDisplay->SetText(GetMainPowerDisplay());
  if (buyMoreButtonText) {
    buyMoreButtonText->SetText("Buy\n-" +
                               NumberHandler::GetDisplay(BalanceVariables::GetContractStarCostPerUpgrade(n), 1) +
                               "<sprite=0>");
  }
  if (powerAmountText) {
    std::string gain = "+";  // built up in steps: gcc 12 misreads "literal" + string&& here
    gain += NumberHandler::GetDisplay(GetUpgradeIncrement(n), 1);
    gain += "<sprite=1>";
    powerAmountText->SetText(gain);
  }
}

void PowerMenuHandler::BuyMoreButton() {
  DataHandler& data = *DataHandler::Instance();
  const int n = data.powerUpgradesBought;
  const double price = BalanceVariables::GetContractStarCostPerUpgrade(n);
  if (data.contractStars - price < 0) {
    GameManager::ShowErrorMessage("Not Enough<sprite=0>");
    return;
  }
  data.contractStars -= price;
  data.powerUpgradesBought = n + 1;
  GetBudget().totalPower += GetUpgradeIncrement(n);
  HandlePowerDisplay(0, -1);
  UpdateInPowerMenuText();
  data.Save(false);
}

}  // namespace game
