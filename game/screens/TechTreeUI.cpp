/*
 * Drives the research screen. InitialSetup computes the layout and BuildTree turns it into buttons
 * and connector lines; nodes and lineDrawers, both keyed by node id, are what later steps look
 * things up in. Pressing a button sets openNode and nodeObject, which the highlights and the
 * unlock panel work from until another node is pressed. Unlocking goes through a posted
 * ResearchCommand, after which the backgrounds are worked out again from DataHandler.
 */
#include "game/screens/TechTreeUI.h"

#include <cmath>
#include <string>

#include "game/content/TechNodeInfo.h"
#include "game/content/TechSO.h"
#include "game/core/Session.h"
#include "game/editing/EditPanel.h"
#include "game/screens/ResearchCommands.h"
#include "game/services/MainUIHandler.h"
#include "game/services/NumberHandler.h"
#include "game/services/UiText.h"
#include "game/simulation/DataHandler.h"

namespace game {

namespace {

// Places a node of the content area by its centre, in points from the
// area's top left (the tree's y grows upwards, the screen's downwards).
void PlaceAt(engine::Node& node, float x, float yDown, float w, float h) {
  // All anchors are zero, so the offsets are plain edges: a 100 by 100 node centred at (200, 300)
  // spans 150 to 250 across and 250 to 350 down.
  node.rect = {0, 0, 0, 0, x - w / 2, yDown - h / 2, x + w / 2, yDown + h / 2};
}

}  // namespace

TechTreeUI::TechTreeUI(Session& session, engine::Node* root, MainUIHandler* mainUIHandler)
    : techTree(root), session_(session), mainUIHandler_(mainUIHandler) {
  // Without a root every node pointer stays null, and the methods that use them check for that.
  if (techTree == nullptr) return;
  map = techTree->FindPath("Screen/Map");
  contentHolder = techTree->FindPath("Screen/Map/Content");
  lineHolder = techTree->FindPath("Screen/Map/Content/Lines");
  highlightHolder = techTree->FindPath("Screen/Map/Content/HighlightHolder");
  nodeHolder = techTree->FindPath("Screen/Map/Content/Nodes");
  nodeTemplate = techTree->FindPath("Templates/Node");
  lineTemplate = techTree->FindPath("Templates/Line");
  icon = techTree->FindPath("UnlockMenu/Icon");
  title = techTree->FindPath("UnlockMenu/Title");
  description = techTree->FindPath("UnlockMenu/Description");
  costText = techTree->FindPath("UnlockMenu/CostText");
  buttonText = techTree->FindPath("UnlockMenu/UnlockButton/Label");
}

void TechTreeUI::InitialSetup() {
  // The layout must be computed before BuildTree, which reads its columns and cells.
  layout = std::make_unique<TechTreeLayout>(TechNodeInfo::GetAllNodes());
  layout->ComputeLayout();
  BuildTree();
}

void TechTreeUI::BuildTree() {
  if (!layout || contentHolder == nullptr || nodeHolder == nullptr || nodeTemplate == nullptr) return;
  const int columns = layout->GetColumnCount();
  const TechTreePoint size = geometry.GetContentSize(columns, layout->GetLongestColumn());
  contentHolder->rect = {0, 0, 0, 0, 0, 0, size.x, size.y};
  const float w = static_cast<float>(geometry.GetLineNodeWidth());
  std::map<int, TechTreePoint> placed;
  std::vector<int> order;
  for (int c = 0; c < columns; ++c) {
    for (int r = 0; r < static_cast<int>(layout->layout[c].size()); ++r) {
      const int id = layout->GetCell(c, r);
      const TechSO* record = id >= 0 ? TechNodeInfo::GetTechNodeInfo(id) : nullptr;
      // Skips cells with a negative id or no record, and ids that already have a button. A
      // repeated BuildTree therefore adds no second set of buttons, and no second set of lines,
      // because order stays empty.
      if (record == nullptr || nodes.count(id)) continue;
      auto made = nodeTemplate->Clone();
      made->SetName("Node" + std::to_string(id));
      engine::Node* button = nodeHolder->AddChild(std::move(made));
      const TechTreePoint at = geometry.GetNodePosition(c, r);
      // The tree's y grows upwards, so it is negated here; placed keeps the unflipped point, and
      // AddLine does its own flip.
      PlaceAt(*button, at.x, -at.y, w, w);
      UiText::SetText(button->FindChild("Id"), std::to_string(id));
      UiText::SetPicture(button->FindChild("Icon"), record->GetSprite());
      UiText::SetText(button->FindChild("Name"), record->GetTechName());
      // The handler reads the id back from the button's Id child, so that text has to stay the
      // node's id.
      if (button->button) button->button->onPress = [this, button] { NodePressed(*button); };
      nodes[id] = button;
      placed[id] = at;
      order.push_back(id);
      // Each placed node gets its drawer here, which is what lets AddLine use at() without a
      // check.
      lineDrawers.try_emplace(id, lineHolder, highlightHolder);
    }
  }
  // Lines need a second pass: a child may sit in a cell visited after its parent, so both
  // positions are known only once all buttons are placed. Children without a button get no line.
  for (int id : order) {
    for (int child : TechNodeInfo::GetTechNodeInfo(id)->GetDependors()) {
      if (auto to = placed.find(child); to != placed.end()) AddLine(id, placed[id], child, to->second);
    }
  }
}

void TechTreeUI::AddLine(int from, TechTreePoint fromAt, int to, TechTreePoint toAt) {
  if (lineTemplate == nullptr || lineHolder == nullptr) return;
  LineDrawer& drawer = lineDrawers.at(from);
  drawer.lineSegments[to];  // one line per child, even one of no pieces
  for (const LineSegment& s : GetConnectorSegments(fromAt, toAt, geometry.GetLineNodeWidth(),
                                                   geometry.GetLineIncrement(), kLineThickness)) {
    engine::Node* piece = lineHolder->AddChild(lineTemplate->Clone());
    // A segment's length may be negative, depending on its direction, while a rectangle needs a
    // positive size. A vertical piece takes the length as its height, a horizontal one as its
    // width.
    const float length = std::fabs(s.length);
    // Segment centres are relative to the parent node, so they are added to its position before y
    // is flipped.
    PlaceAt(*piece, fromAt.x + s.centre.x, -(fromAt.y + s.centre.y), s.vertical ? kLineThickness : length,
            s.vertical ? length : kLineThickness);
    drawer.AddSegment(to, piece);
  }
}

LineDrawer* TechTreeUI::DrawerOf(int id) {
  auto found = lineDrawers.find(id);
  return found == lineDrawers.end() ? nullptr : &found->second;
}

void TechTreeUI::Open() {
  // Stars and researched nodes may have changed while the screen was closed, so the backgrounds
  // are refreshed on each opening.
  HandleNodeColors();
  if (!opened_ && map && map->scroll) {
    // The first look: zoomed out far enough to see the first columns.
    map->scroll->zoom = kStartZoom;
    opened_ = true;
  }
  if (mainUIHandler_) mainUIHandler_->HideMainButtons();
  Fire("Open");
  isOpen = true;
}

void TechTreeUI::Close() {
  // Closing the panel first also clears the highlights, so the screen does not reopen with them
  // lit.
  if (unlockMenuOpen) CloseUnlockMenu();
  if (mainUIHandler_) mainUIHandler_->ShowMainButtons();
  Fire("Close");
  isOpen = false;
}

// Picks a background per node: researched wins over everything, then too few stars or any missing
// dependency means locked. With 4 stars, a node costing 5 is locked even if its dependencies are
// met; at a cost of 4 the dependencies decide.
void TechTreeUI::HandleNodeColors() {
  const DataHandler* data = DataHandler::Instance();
  if (data == nullptr) return;
  for (auto& [id, button] : nodes) {
    const TechSO* node = TechNodeInfo::GetTechNodeInfo(id);
    const char* background = nodeCanUnlock;
    if (data->unlockedTechNodes.Contains(id)) {
      background = nodeUnlocked;
    } else if (data->contractStars - node->GetCost() < 0) {
      background = nodeLocked;
    } else {
      for (int needed : node->GetDependencies()) {
        if (!data->unlockedTechNodes.Contains(needed)) background = nodeLocked;
      }
    }
    UiText::SetPicture(button, background);
  }
}

void TechTreeUI::NodePressed(const engine::Node& button) {
  // Must run before openNode and nodeObject change, since the old node's lines are found through
  // them.
  if (unlockMenuOpen) RemoveHighlights();
  const TechSO* node = TechNodeInfo::GetTechNodeInfo(UiText::ReadId(button.FindChild("Id")));
  if (node == nullptr) return;
  nodeObject = node->GetId();
  openNode = node;
  // Lights both directions: the node's own drawer holds the lines to its children, while a line
  // from a dependency belongs to that dependency's drawer, under this node's id.
  if (LineDrawer* own = DrawerOf(node->GetId())) own->HighlightToLines();
  for (int needed : node->GetDependencies()) {
    if (LineDrawer* before = DrawerOf(needed)) before->HighlightLine(node->GetId());
  }
  // With the panel already open only its contents change; the opening trigger is not fired again.
  if (unlockMenuOpen) {
    SetUpUnlockMenu();
  } else {
    OpenUnlockMenu();
  }
}

void TechTreeUI::SetUpUnlockMenu() {
  if (openNode == nullptr) return;
  const DataHandler* data = DataHandler::Instance();
  UiText::SetPicture(icon, openNode->GetSprite());
  UiText::SetText(title, openNode->GetTechName());
  UiText::SetText(description, openNode->GetDescription());
  UiText::SetText(costText, "<sprite=0>" + NumberHandler::GetDisplay(openNode->GetCost(), 1));
  const bool researched = data && data->unlockedTechNodes.Contains(openNode->GetId());
  UiText::SetText(buttonText, researched ? "Unlocked" : "Unlock");
}

void TechTreeUI::OpenUnlockMenu() {
  SetUpUnlockMenu();
  unlockMenuOpen = true;
  Fire("OpenUM");
}

void TechTreeUI::CloseUnlockMenu() {
  RemoveHighlights();
  unlockMenuOpen = false;
  Fire("CloseUM");
}

// Undoes what NodePressed lit, in both directions. openNode stays set afterwards.
void TechTreeUI::RemoveHighlights() {
  if (openNode == nullptr) return;
  for (int needed : openNode->GetDependencies()) {
    if (LineDrawer* before = DrawerOf(needed)) before->RemoveHighlight(openNode->GetId());
  }
  if (LineDrawer* own = DrawerOf(nodeObject)) own->RemoveToLinesHighlights();
}

void TechTreeUI::UnlockButton() {
  if (openNode == nullptr) return;
  const DataHandler* data = DataHandler::Instance();
  // A researched node's button reads "Unlocked" and does nothing.
  if (data && data->unlockedTechNodes.Contains(openNode->GetId())) return;
  // If the post does not succeed, the panel and highlights stay as they are.
  if (!EditPanel::Post(session_, ResearchCommand{openNode->GetId()})) return;
  // One research can change other nodes too: the stars spent may lock some, and the met dependency
  // may free others.
  HandleNodeColors();
  CloseUnlockMenu();
}

void TechTreeUI::Fire(const char* trigger) {
  if (techTree) session_.scene.FireTrigger(*techTree, trigger);
}

}  // namespace game
