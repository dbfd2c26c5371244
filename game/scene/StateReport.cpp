#include "game/scene/StateReport.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>

#include "game/animation/BeltWorld.h"
#include "game/animation/BuildingVisualData.h"
#include "game/content/BuildingInfo.h"
#include "game/core/Session.h"
#include "game/grid/GridData.h"
#include "game/grid/GridTools.h"
#include "game/grid/Tile.h"
#include "game/simulation/BuildingFunctionSaveData.h"
#include "game/simulation/ChainTracker.h"
#include "game/grid/CameraView.h"
#include "game/editing/BlueprintMode.h"
#include "game/editing/BottleneckView.h"
#include "game/editing/LimitText.h"
#include "game/editing/BuildingPick.h"
#include "game/editing/EditHistory.h"
#include "game/editing/EditMode.h"
#include "game/editing/InspectorScreen.h"
#include "game/editing/TapBuilding.h"
#include "game/scene/LoadInitializer.h"
#include "game/screens/FactoryCommands.h"
#include "game/services/CloudSaving.h"
#include "game/services/GameServices.h"
#include "game/scene/TutorialState.h"
#include "game/screens/OptionsMenu.h"
#include "game/services/GameSettings.h"
#include "game/services/OutsideLinks.h"
#include "game/screens/WarehouseUI.h"
#include "game/screens/WelcomeBackPanel.h"
#include "game/services/UiText.h"
#include "game/screens/FactorySelectionUI.h"
#include "game/simulation/EditingFlag.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"
#include "game/simulation/GameLoop.h"
#include "game/simulation/PowerBudget.h"
#include "game/simulation/StartNotice.h"

namespace game {

namespace {

// The entries keep the order ForEach visits them in; nothing sorts them here, so a change to that
// order changes the hash as well.
nlohmann::json InventoryJson(const Inventory& inventory) {
  nlohmann::json items = nlohmann::json::array();
  inventory.ForEach([&items](int id, double amount) { items.push_back({{"id", id}, {"amount", amount}}); });
  return items;
}

// Each contract in slot order: what it asks for beside what the main
// warehouse holds of it, its value, its reward and whether it is done.
nlohmann::json ContractsJson(const DataHandler& data) {
  nlohmann::json contracts = nlohmann::json::array();
  for (const ContractData& contract : data.contractData) {
    nlohmann::json items = nlohmann::json::array();
    for (const auto& [id, amount] : contract.GetRequiredItems()) {
      // The held amount is the whole stock, neither capped at what is asked nor shared out between
      // contracts. Two contracts asking 50 of an item with 80 in stock both report 80 held.
      items.push_back({{"id", id}, {"asked", amount}, {"held", data.warehouseInventory.GetAmount(id)}});
    }
    contracts.push_back({{"items", std::move(items)},
                         {"value", contract.GetValue()},
                         {"reward", contract.GetReward()},
                         {"completed", contract.IsCompleted()}});
  }
  return contracts;
}

// BuildingsJson also passes -1, for a building whose state it has not read, so Name has to accept
// that value.
nlohmann::json VisualStateJson(int state) { return {{"value", state}, {"name", VisualState::Name(state)}}; }

nlohmann::json TileJson(TileKey key) { return {{"x", key.first}, {"y", key.second}}; }

// The open factory's buildings as the grid holds them, by first tile in
// grid order: where each stands, how it is turned, what it covers, how it
// is wired, what it was set to make and what its animation shows it doing.
nlohmann::json BuildingsJson() {
  nlohmann::json buildings = nlohmann::json::array();
  // Without a grid the section is an empty array, not null, so a reader can loop over it either
  // way.
  if (!GridData::Exists()) return buildings;
  std::map<int, nlohmann::json> byFirstTile;  // grid order index of the first tile
  for (const Tile* tile : GridData::GetAllTiles()) {
    const TileBuilding b = tile->GetBuildingID();
    if (b.IsEmpty()) continue;
    // The first tile is its own origin; another tile works back to it from its number within the
    // building. All tiles of one building therefore arrive at the same key below.
    const TileKey first = b.IsFirstTile() ? tile->GetTilePosition() : GridTools::GetOrigin(b.tileNum, tile->GetTilePosition());
    // try_emplace leaves an existing entry alone, so the tiles may come in any order: whichever is
    // met first creates the entry and the rest add to it. A building on three tiles gives one
    // entry with three items in its tile list.
    auto [it, added] = byFirstTile.try_emplace(GridOrderIndex(first));
    nlohmann::json& entry = it->second;
    if (added) {
      // The -1, null and empty values are what remains when the building has no visual data or
      // wiring, so these keys are present for each building. The "holds" key is not among them: it
      // appears only when an inventory is found.
      entry = {{"id", b.id}, {"x", first.first}, {"y", first.second}, {"rotation", -1}, {"tiles", nlohmann::json::array()},
               {"inputs", nlohmann::json::array()}, {"output", nullptr}, {"recipe", -1}, {"item", -1},
               {"state", VisualStateJson(-1)}};
    }
    entry["tiles"].push_back(TileJson(tile->GetTilePosition()));
    // The rest is read from the first tile alone; reading it on each tile would list the same
    // inputs several times.
    if (!b.IsFirstTile()) continue;
    entry["rotation"] = tile->GetRotation();
    if (BuildingVisualData* visual = tile->GetBuildingVisualData()) {
      entry["state"] = VisualStateJson(visual->GetState());
      // A belt lists the items on it; another building what it holds.
      if (const ConveyorInventory* slots = visual->GetConveyorInventory()) entry["holds"] = slots->GetItemIds();
      // This list pairs ids with amounts, while a belt's is just what GetItemIds gives, so a
      // reader has to tell the two forms apart. Coming second, it would replace the belt's list if
      // a visual had both.
      if (const CappedInventory* held = visual->GetBuildingInventory()) {
        nlohmann::json holds = nlohmann::json::array();
        for (const CappedInventory::Entry& e : held->items) holds.push_back({{"id", e.id}, {"amount", e.amount}});
        entry["holds"] = std::move(holds);
      }
    }
    const ChainTracker* node = tile->GetChainElement();
    const BuildingFunctionSaveData* wiring = node ? node->GetData() : nullptr;
    // A building without a chain element, or whose element has no data, keeps the default wiring,
    // recipe and item.
    if (wiring == nullptr) continue;
    for (TileKey input : wiring->GetInputTiles()) entry["inputs"].push_back(TileJson(input));
    // kNoTile stands for no output and must not be written as coordinates; the key keeps its null
    // instead.
    if (wiring->GetOutputTile() != kNoTile) entry["output"] = TileJson(wiring->GetOutputTile());
    // The save id is one number whose meaning depends on the kind, so at most one of the two keys
    // changes. A spawner with save id 7 reports recipe -1 and item 7; a kind not named below keeps
    // -1 in both.
    const BuildingKind kind = BuildingInfo::GetBuildingTypeOf(b.id);
    // Crafters and power plants run a recipe; spawners make an item.
    if (kind == BuildingKind::Crafter || kind == BuildingKind::PowerPlant) entry["recipe"] = wiring->GetSaveId();
    if (kind == BuildingKind::Spawner) entry["item"] = wiring->GetSaveId();
  }
  // A std::map iterates by ascending key, which is what puts the buildings in grid order. The
  // entries can be moved out because the map ends with this function.
  for (auto& [index, entry] : byFirstTile) buildings.push_back(std::move(entry));
  return buildings;
}

// What the editing modes show: the open mode, the editing flag, the
// highlighted tiles in grid order with their colour, and how many edits of
// the open factory can be undone and redone.
nlohmann::json EditingJson(Session& session) {
  nlohmann::json highlights = nlohmann::json::array();
  if (GridData::Exists()) {
    std::map<int, nlohmann::json> ordered;
    for (const Tile* tile : GridData::GetAllTiles()) {
      if (!tile->IsHighlighted()) continue;
      const TileKey key = tile->GetTilePosition();
      ordered[GridOrderIndex(key)] = {{"x", key.first}, {"y", key.second}, {"colour", tile->GetHighlightName()}};
    }
    for (auto& [index, entry] : ordered) highlights.push_back(std::move(entry));
  }
  const EditHistory& history = EditHistory::Of(session);
  const int open = FactoryManager::GetActiveFactory();
  nlohmann::json editing{{"mode", EditModeName(session.Get<OpenEditMode>().mode)},
                         {"flag", session.Get<EditingFlag>().isEditing},
                         {"highlights", std::move(highlights)},
                         {"undo", history.UndoCount(open)},
                         {"redo", history.RedoCount(open)}};
  // Only while the blueprint mode is open, so that a game that never opens
  // it reports as before.
  if (const BlueprintMode* blueprint = session.Find<BlueprintMode>(); blueprint && blueprint->open) {
    auto tile = [](TileKey k) { return k == kNoTile ? nlohmann::json() : nlohmann::json{{"x", k.first}, {"y", k.second}}; };
    editing["blueprint"] = {{"stage", blueprint->stage == BlueprintMode::Stage::Pasting ? "pasting" : "selecting"},
                            {"boxFrom", tile(blueprint->boxFrom)},
                            {"boxTo", tile(blueprint->boxTo)},
                            {"corner", tile(blueprint->corner)},
                            {"fits", blueprint->fits},
                            {"text", blueprint->text}};
  }
  return editing;
}

// The building inspector: which of its screens is open, on which building,
// its limits, the wiring screen's mode and the power labels of the belts
// it marks.
nlohmann::json InspectorJson(Session& session) {
  const TapBuilding* inspect = session.Find<TapBuilding>();
  if (inspect == nullptr) return nullptr;
  nlohmann::json labels = nlohmann::json::array();
  std::set<TileKey> listed;
  for (TileKey key : inspect->highlightedIOTiles) {
    const Tile* tile = GridData::Exists() ? GridData::GetTile(key) : nullptr;
    if (tile == nullptr || !tile->IsLabelShown() || !listed.insert(key).second) continue;
    labels.push_back({{"x", key.first}, {"y", key.second}, {"text", tile->GetText()}});
  }
  const bool open = inspect->IsOpen();
  return {{"screen", InspectorScreenName(inspect)},
          {"at", open ? TileJson(inspect->centralTile) : nlohmann::json(nullptr)},
          {"maxInputs", inspect->maxInputs},
          {"maxOutputs", inspect->maxOutputs},
          {"inputMode", inspect->input},
          {"option", inspect->selectedOption},
          {"labels", std::move(labels)},
          {"limit", open && inspect->limitBox && inspect->limitBox->IsActiveSelf() ? nlohmann::json(inspect->limitText ? inspect->limitText->GetText() : std::string()) : nlohmann::json(nullptr)}};
}

// The warehouse screen: which inventory it shows, the group page, the
// open sub-menu with its slider and pending change, the recipe book's
// stack, and while open the entries of the page shown with what each
// lists.
nlohmann::json WarehouseScreenJson(Session& session) {
  const WarehouseUI* screen = session.Find<WarehouseUI>();
  if (screen == nullptr) return nullptr;
  const engine::Node* sub = screen->warehouseMenu ? screen->warehouseMenu->FindChild("SubMenu") : nullptr;
  const engine::Node* mw = screen->warehouseMenu ? screen->warehouseMenu->FindChild("MWSubMenu") : nullptr;
  // The factory sub-menu wins if both are active. The text is empty when neither is, or when the
  // warehouse menu has no node.
  const char* subMenu = sub && sub->IsActiveSelf() ? "factory" : mw && mw->IsActiveSelf() ? "main" : "";
  // Each of the two warehouse views has its own back button, so the one to report depends on which
  // view is set.
  const engine::Node* back = screen->inMainWarehouse ? screen->secondaryRecipeBookBackButton : screen->recipeBookBackButton;
  nlohmann::json entries = nlohmann::json::array();
  const Inventory* shown = screen->OpenInventory();
  // The negative test comes before the cast, which would turn -1 into a huge index. With four
  // backgrounds, pages 0 to 3 are read, and -1 or 4 leaves the entries empty.
  if (screen->menuOpen && screen->activeMenu >= 0 &&
      static_cast<std::size_t>(screen->activeMenu) < screen->scrollerBackgrounds.size()) {
    if (const engine::Node* list = screen->scrollerBackgrounds[static_cast<std::size_t>(screen->activeMenu)]) {
      for (const auto& entry : list->Children()) {
        if (!entry->IsActiveSelf()) continue;
        // The id comes from the entry's node, the amount from the inventory and the text from the
        // label. Reporting both of the latter makes a label that lags behind its inventory
        // visible.
        const int id = UiText::ReadId(entry->FindChild("Id"));
        const engine::Node* text = entry->FindChild("AmountText");
        entries.push_back({{"id", id},
                           {"amount", shown ? shown->GetAmount(id) : 0},
                           {"text", text ? text->GetText() : std::string()}});
      }
    }
  }
  // Either the node or its slider part may be absent. Both cases report 0, so a 0 does not prove
  // that a slider is there.
  const engine::Node* slider = screen->subMenuSlider;
  return {{"open", screen->menuOpen},
          {"main", screen->inMainWarehouse},
          {"group", screen->activeMenu},
          {"selectedItem", screen->selectedItem},
          {"subMenu", subMenu},
          {"slider", slider && slider->slider ? slider->slider->value : 0.0f},
          {"change", screen->change},
          {"stack", screen->recipeBookStack.Items()},
          {"back", back != nullptr && back->IsActiveSelf()},
          {"entries", std::move(entries)}};
}

// The factory screen: whether it and each of its menus is up, which list
// it shows under which title, the factory of the sub-menu and its entries
// as they read.
nlohmann::json FactoryScreenJson(Session& session) {
  const FactorySelectionUI* screen = session.Find<FactorySelectionUI>();
  if (screen == nullptr) return nullptr;
  nlohmann::json entries = nlohmann::json::array();
  // Hidden entries are listed too, with "shown" false, unlike the warehouse's, which are left out.
  // Each section must hold a node, as it is used without a null test.
  for (const auto& [id, entry] : screen->factorySections) {
    const engine::Node* name = entry->FindChild("Name");
    entries.push_back({{"id", id}, {"name", name ? name->GetText() : std::string()}, {"shown", entry->IsActiveSelf()}});
  }
  return {{"open", screen->menuOpen},
          {"list", screen->activeFactoriesOpen ? "active" : "inactive"},
          {"title", screen->title ? screen->title->GetText() : std::string()},
          {"openedId", screen->openedId},
          {"subMenu", screen->subMenuOpen},
          {"buyMenu", screen->buyMenuOpen},
          {"renameMenu", screen->renameMenuOpen},
          {"iconMenu", screen->iconMenuOpen},
          {"entries", std::move(entries)}};
}

// The options menu as it reads, the player's switches and the last
// outside link opened (null before any).
nlohmann::json OptionsJson(Session& session) {
  const OptionsMenu* menu = session.Find<OptionsMenu>();
  const GameSettings& settings = session.Get<GameSettings>();
  const std::string& link = session.Get<OutsideLinks>().lastOpened;
  auto textOf = [](const engine::Node* node) { return node ? node->GetText() : std::string(); };
  return {{"open", menu != nullptr && menu->menuOpen},
          {"signInButton", textOf(menu ? menu->signedInButtonText : nullptr)},
          {"cloudButton", textOf(menu ? menu->cloudSaveButtonText : nullptr)},
          {"signInStatus", textOf(menu ? menu->signInStatusText : nullptr)},
          {"cloudStatus", textOf(menu ? menu->cloudSaveStatusText : nullptr)},
          {"list", menu == nullptr || menu->listShown.empty() ? nlohmann::json(nullptr) : nlohmann::json(menu->listShown)},
          {"sound", settings.sound},
          {"fpsCounter", settings.fpsCounter},
          {"highContrast", settings.highContrast},
          {"lastLink", link.empty() ? nlohmann::json(nullptr) : nlohmann::json(link)}};
}

// What holds each stream of the open factory back, warehouse by warehouse,
// in the order the rate model collects them.
nlohmann::json BottlenecksJson(Session& session) {
  nlohmann::json streams = nlohmann::json::array();
  for (const StreamLimit& s : BottleneckView::Of(session).Streams(session)) {
    nlohmann::json entry{{"item", s.itemId},
                         {"rate", s.amount},
                         {"warehouse", TileJson(s.warehouse)},
                         {"kind", LimitKindName(s.limit.kind)},
                         {"tile", TileJson(s.limit.tile)},
                         {"carried", s.limit.carried},
                         {"asked", s.limit.asked},
                         {"text", LimitText(s.limit)}};
    if (s.limit.itemId >= 0 && s.limit.kind == LimitKind::Input) entry["short"] = s.limit.itemId;
    streams.push_back(std::move(entry));
  }
  return streams;
}

// The loading screen: whether it is still up, how far the main scene's
// build has come and the two ends it waits for.
nlohmann::json LoadingJson(Session& session) {
  const LoadInitializer* loader = session.Find<LoadInitializer>();
  // With no loader, as when StartGame builds the scene at once, this reads as not shown with
  // progress 1. After a failed build "shown" stays true, whereas IsLoading turns false, since only
  // that one looks at the fault. With 9 of 18 load steps done, progress is 0.45.
  return {{"shown", loader != nullptr && !loader->Finished()},
          {"progress", loader ? loader->Progress() : 1.0f},
          {"loginCompleted", GameServices::LoginCompleted(session)},
          {"initialLoadDone", CloudSaving::IsInitiallyLoaded(session)}};
}

}  // namespace

std::string StateHash() {
  // FNV-1a over the compact report: the same on every machine and compiler.
  // The palette changes how the game looks, never what it plays: the hash
  // leaves it out, so a pinned game is the same game in either palette.
  nlohmann::json report = ReportState();
  if (auto options = report.find("options"); options != report.end()) options->erase("highContrast");
  // The limits are worked out from the graph and the budget, which the
  // hash covers already; their marks are a way of looking at it.
  report.erase("bottlenecks");
  report.erase("limitMarks");
  if (auto inspector = report.find("inspector"); inspector != report.end() && inspector->is_object()) {
    inspector->erase("limit");
  }
  const std::string text = report.dump();
  std::uint64_t hash = 14695981039346656037ull;
  for (unsigned char c : text) {
    hash ^= c;
    hash *= 1099511628211ull;
  }
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
  return hex;
}

nlohmann::json ReportState() {
  nlohmann::json out;
  DataHandler* data = DataHandler::Instance();
  if (data == nullptr) return {{"started", false}};
  out["started"] = true;
  out["stars"] = data->contractStars;
  out["warehouse"] = InventoryJson(data->warehouseInventory);
  nlohmann::json factories = nlohmann::json::array();
  for (const auto& [id, f] : data->factories) {
    factories.push_back({{"id", f.id},
                         {"name", f.factoryName},
                         {"active", f.isActiveFactory},
                         {"power", f.power},
                         {"icon", f.iconPath},
                         {"inventory", InventoryJson(f.inventory)}});
  }
  out["factories"] = factories;
  out["activeFactories"] = FactoryManager::GetAllActiveFactories();
  out["activeSlots"] = GetActiveSlots(*data);
  out["openFactory"] = FactoryManager::GetActiveFactory();
  out["lastOpenFactory"] = data->lastOpenFactory;
  out["unlockedTechNodes"] = data->unlockedTechNodes.Values();
  out["counters"] = {{"allContractCompletionBonus", data->allContractCompletionBonus},
                     {"contractValueCompleted", data->contractValueCompleted},
                     {"completedContracts", data->completedContracts},
                     {"powerUpgradesBought", data->powerUpgradesBought},
                     {"factoriesBought", data->factoriesBought},
                     {"activeSlotsBought", data->activeSlotsBought},
                     {"logins", data->logins},
                     {"logOutTime", data->logOutTime},
                     {"canCloudSave", data->canCloudSave}};
  out["userId"] = data->userId ? nlohmann::json(*data->userId) : nlohmann::json(nullptr);
  out["signedIn"] = GameServices::SignedInPlayerId().has_value();
  // The achievements granted this run, each once, in the order first granted.
  nlohmann::json granted = nlohmann::json::array();
  for (const std::string& id : GameServices::Reports(Session::Current()).achievements) {
    if (std::find(granted.begin(), granted.end(), id) == granted.end()) granted.push_back(id);
  }
  out["achievements"] = std::move(granted);
  const CloudSaving::Report& cloud = CloudSaving::GetReport(Session::Current());
  out["cloud"] = {{"initialLoadDone", cloud.initialLoadDone}, {"inSaveAction", cloud.inSaveAction},
                  {"savesSent", cloud.savesSent},           {"savesDropped", cloud.savesDropped},
                  {"lastStatus", cloud.lastStatus},         {"lastLoad", cloud.lastLoad}};
  out["contracts"] = ContractsJson(*data);
  const std::string notice = Session::Current().Get<StartNotice>().Text();
  out["startNotice"] = notice.empty() ? nlohmann::json(nullptr) : nlohmann::json(notice);
  const GameLoopTimers& loop = GameLoopTimers::Of(Session::Current());
  out["timers"] = {{"save", loop.time}, {"resource", loop.resourceLoop}};
  const PowerBudget& budget = PowerBudget::Of(Session::Current());
  out["power"] = {{"total", budget.totalPower},
                  {"consumed", budget.totalPowerConsumed},
                  {"enough", budget.HasEnoughPower()}};
  const auto& view = Session::Current().Get<CameraView>();
  out["camera"] = {{"x", view.camera.x}, {"y", view.camera.y}, {"size", view.camera.orthographicSize},
                   {"viewSize", view.viewSize}};
  out["buildings"] = BuildingsJson();
  const BeltWorld* belts = BeltsOf(Session::Current());
  out["movingItems"] = belts ? belts->MovingItems() : 0;
  out["pickedBuilding"] = Session::Current().Get<BuildingPick>().buildingId;
  out["editing"] = EditingJson(Session::Current());
  out["inspector"] = InspectorJson(Session::Current());
  out["warehouseScreen"] = WarehouseScreenJson(Session::Current());
  out["factoryScreen"] = FactoryScreenJson(Session::Current());
  const WelcomeBackPanel* welcomeBack = Session::Current().Find<WelcomeBackPanel>();
  out["welcomeBack"] = welcomeBack ? welcomeBack->Report() : nlohmann::json(nullptr);
  out["tutorial"] = TutorialJson(Session::Current());
  out["tutorialMenu"] = TutorialMenuJson(Session::Current());
  out["welcomeMenu"] = WelcomeMenuJson(Session::Current());
  out["options"] = OptionsJson(Session::Current());
  out["loading"] = LoadingJson(Session::Current());
  out["bottlenecks"] = BottlenecksJson(Session::Current());
  out["limitMarks"] = BottleneckView::Of(Session::Current()).marksShown;
  out["gameTime"] = Session::Current().clock.Now();
  out["frames"] = Session::Current().clock.FrameCount();
  return out;
}

}  // namespace game
