/*
 * Shows the shared power budget and sells upgrades to it for stars. The figures live in
 * PowerBudget; this class passes changes on to the model and then rewrites the texts from it.
 * HandlePowerDisplay updates the HUD, and UpdateInPowerMenuText updates the power screen, so a
 * purchase needs both. The static methods work on the current session, and GetBudget requires that
 * there is one.
 */
#include "game/screens/PowerMenuHandler.h"

#include "game/core/Session.h"
#include "game/services/ErrorPopup.h"
#include "game/services/MainUIHandler.h"
#include "game/services/NumberHandler.h"
#include "game/simulation/BalanceVariables.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"
#include "game/simulation/PowerCommands.h"

namespace game {

PowerMenuHandler::PowerMenuHandler(Session& session, engine::Node* menu, engine::Node* mainDisplay)
    : powerMenu(menu), mainPowerDisplay(mainDisplay), session_(session) {
  // Without a menu the three text pointers stay null, which is why each is tested before use.
  if (powerMenu) {
    powerMenuPowerDisplay = powerMenu->FindDescendant("PowerDisplay");
    buyMoreButtonText = powerMenu->FindPath("Panel/BuyMoreButton/Text");
    powerAmountText = powerMenu->FindDescendant("PowerAmount");
  }
}

PowerMenuHandler* PowerMenuHandler::powerMenuHandler() {
  return Session::HasCurrent() ? Session::Current().Find<PowerMenuHandler>() : nullptr;
}

PowerMenuHandler::Budget& PowerMenuHandler::GetBudget() { return PowerBudget::Of(Session::Current()); }

double PowerMenuHandler::GetPowerInFactory(const UpdateData& graph) { return PowerBudget::GetPowerInFactory(graph); }

void PowerMenuHandler::LoadPowerOnStart() {
  // The qualifier picks the free function; the bare name would find this method instead.
  game::LoadPowerOnStart(session_);
  // The change is zero: the call is here to bring the texts up to the loaded budget.
  HandlePowerDisplay(0, -1);
}

void PowerMenuHandler::HandlePowerDisplay(double change, int id) {
  if (!Session::HasCurrent()) return;
  Session& session = Session::Current();
  // The model changes first, since both texts below are formatted from it.
  ApplyFactoryPowerChange(session, change, id);
  // The HUD follows the model every frame; this makes it follow at once.
  if (MainUIHandler* hud = session.Find<MainUIHandler>()) hud->Refresh(session);
  // This method is static, so the handler is looked up; without one the budget change still stands
  // and just this text is skipped.
  PowerMenuHandler* handler = session.Find<PowerMenuHandler>();
  if (handler && handler->mainPowerDisplay) {
    handler->mainPowerDisplay->SetText(MainUIHandler::FormatPowerBudget(PowerBudget::Of(session)));
  }
}

bool PowerMenuHandler::HasEnoughPower() { return GetBudget().HasEnoughPower(); }

void PowerMenuHandler::Open() {
  UpdateInPowerMenuText();
  // The screen takes the main buttons' place, as every other screen does.
  if (MainUIHandler* hud = session_.Find<MainUIHandler>()) hud->HideMainButtons();
  if (powerMenu) session_.scene.FireTrigger(*powerMenu, "Open");
}

void PowerMenuHandler::Close() {
  if (MainUIHandler* hud = session_.Find<MainUIHandler>()) hud->ShowMainButtons();
  if (powerMenu) session_.scene.FireTrigger(*powerMenu, "Close");
}

void PowerMenuHandler::UpdateInPowerMenuText() {
  // The count of upgrades already owned selects the next purchase: with 2 owned, the price and
  // gain shown are those of the third.
  const int n = DataHandler::Instance()->powerUpgradesBought;
  if (powerMenuPowerDisplay) powerMenuPowerDisplay->SetText(MainUIHandler::FormatPowerBudget(PowerBudget::Of(session_)));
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

// Asks about the same command that BuyMoreButton sends, so the button's state and the purchase
// follow one rule.
bool PowerMenuHandler::CanBuyMore() const { return CanDoCommand(session_, BuyPower{}); }

void PowerMenuHandler::BuyMoreButton() {
  CommandResult result = DoCommand(session_, BuyPower{});
  if (!result) {
    // A refusal shows its reason and leaves the texts alone, as nothing was bought.
    ErrorPopup::Show(session_, result.reason);
    return;
  }
  HandlePowerDisplay(0, -1);
  UpdateInPowerMenuText();
}

}  // namespace game
