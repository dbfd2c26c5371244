#pragma once
#include <vector>

#include "engine/Color.h"
#include "engine/Node.h"

namespace game {

class MainUIHandler;
class Session;

// The contract menu: each contract of the set in its slot with the items
// it asks for (what the main warehouse holds against what is asked, green
// once there is enough) and its reward, which turns it in; the set's
// bonus, collected once every contract is delivered; and a control that
// asks for a new set. Turning in, collecting and replacing are commands
// of the model; the menu posts them and shows the result.
class ContractMenuHandler {
 public:
  ContractMenuHandler(Session& session, engine::Node* contractMenu, MainUIHandler* mainUIHandler);

  // Once a frame: the progress texts refresh every second while open.
  void Update(float dt);

  void Open();
  void Close();
  void LoadContracts();
  void UpdateContractValues();
  void ItemPressed(const engine::Node& entry);
  void SetUpItemInfoPanel(int id, int index);
  void CloseItemInfoPanel();
  void TurnInButton(const engine::Node& rewardArea);
  void CloseBonusMenu();
  void NewContractsButton();
  void YesToGenerateNewContracts();
  void CloseNewContractMenu();
  // The adverts that stand in for missing items or pay the bonus of a set
  // being replaced; their rewards come through AfterAdTurnIn and
  // AfterAdNewContracts.
  void ConfirmTurnInMenuButton();
  void CloseTurnInMenu();
  void AfterAdTurnIn();
  void AcceptBonusAd();
  void CloseBonusAd();
  void AfterAdNewContracts();
  void CloseClosureMenu();

  static constexpr int kEntriesPerSlot = 10;
  static constexpr float kRefreshSeconds = 1;
  static constexpr engine::Color green{41, 150, 41, 255};
  static constexpr engine::Color red{255, 0, 0, 255};
  static constexpr engine::Color black{0, 0, 0, 255};
  // The high-contrast palette's pair, apart under every common
  // colour-vision deficiency: sky blue for enough, orange for not yet.
  static constexpr engine::Color enoughHighContrast{86, 180, 233, 255};
  static constexpr engine::Color lackingHighContrast{230, 159, 0, 255};
  // The entry's badge: a tick when there is enough, a cross while not.
  static constexpr const char* kTickPicture = "Icons/Glyphs/6";
  static constexpr const char* kCrossPicture = "Icons/Glyphs/7";
  static constexpr engine::Color kBadgeDark{16, 24, 32, 235};

  engine::Node* contractMenu = nullptr;
  std::vector<engine::Node*> contractSlots;
  engine::Node* itemTemplate = nullptr;
  engine::Node* itemInfoPanel = nullptr;
  engine::Node* bonusText = nullptr;
  engine::Node* bonusMenuText = nullptr;
  engine::Node* bonusAdClosureText = nullptr;
  std::vector<std::vector<engine::Node*>> contractItemSections;
  bool menuOpen = false;
  int contractIndex = -1;

 private:
  void SetUpContractSections();
  // An entry's progress text and colour: the warehouse's amount, floored,
  // against the amount asked; green when there is enough (not floored),
  // with a tick or a cross on the badge for those who cannot tell the
  // colours apart.
  void ShowProgress(engine::Node& entry, int item, double required, bool completed);
  void NewContracts();
  void OfferBonusWhenAllDone();
  void Fire(const char* trigger);

  Session& session_;
  MainUIHandler* mainUIHandler_ = nullptr;
  float sinceRefresh_ = 0;
};

}  // namespace game
