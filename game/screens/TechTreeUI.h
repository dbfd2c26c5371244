#pragma once
#include <map>
#include <memory>

#include "engine/Node.h"
#include "game/research/TechTreeGeometry.h"
#include "game/research/TechTreeLayout.h"
#include "game/screens/LineDrawer.h"

namespace game {

class MainUIHandler;
class Session;
class TechSO;

// The research screen: every research node a button on a content area that
// one finger pans and two pinch, placed by the tree's layout and joined to
// the nodes it opens by elbow lines. A node's background says researched,
// affordable or locked; pressing one lights its lines and opens the unlock
// panel, whose button posts the research command.
class TechTreeUI {
 public:
  TechTreeUI(Session& session, engine::Node* techTree, MainUIHandler* mainUIHandler);

  void InitialSetup();
  void BuildTree();
  void Open();
  void Close();
  bool IsOpen() const { return isOpen; }
  void HandleNodeColors();
  void NodePressed(const engine::Node& button);
  void SetUpUnlockMenu();
  void OpenUnlockMenu();
  void CloseUnlockMenu();
  void RemoveHighlights();
  void UnlockButton();

  static constexpr const char* nodeUnlocked = "Research/NodeBGs/Unlocked";
  static constexpr const char* nodeLocked = "Research/NodeBGs/Locked";
  static constexpr const char* nodeCanUnlock = "Research/NodeBGs/CanUnlock";
  static constexpr float kLineThickness = 10;
  // The zoom the screen opens at the first time: nodes about 75 points across.
  static constexpr float kStartZoom = 0.5f;

  engine::Node* techTree = nullptr;  // the controller of the screen's triggers
  engine::Node* map = nullptr;       // the scroll area
  engine::Node* contentHolder = nullptr;
  engine::Node* lineHolder = nullptr;
  engine::Node* highlightHolder = nullptr;
  engine::Node* nodeHolder = nullptr;
  engine::Node* nodeTemplate = nullptr;
  engine::Node* lineTemplate = nullptr;
  engine::Node* icon = nullptr;
  engine::Node* title = nullptr;
  engine::Node* description = nullptr;
  engine::Node* costText = nullptr;
  engine::Node* buttonText = nullptr;

  bool isOpen = false;
  bool unlockMenuOpen = false;
  TechTreeGeometry geometry;
  std::unique_ptr<TechTreeLayout> layout;
  std::map<int, engine::Node*> nodes;
  std::map<int, LineDrawer> lineDrawers;
  const TechSO* openNode = nullptr;
  int nodeObject = -1;  // the id of the node pressed last

 private:
  void AddLine(int from, TechTreePoint fromAt, int to, TechTreePoint toAt);
  LineDrawer* DrawerOf(int id);
  void Fire(const char* trigger);

  Session& session_;
  MainUIHandler* mainUIHandler_ = nullptr;
  bool opened_ = false;
};

}  // namespace game
