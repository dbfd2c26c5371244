#include "game/scene/MainScene.h"

#include "engine/Layout.h"
#include "game/content/ContentLoader.h"
#include "game/grid/GridManager.h"
#include "game/grid/HandleCamera.h"
#include "game/animation/OpenFactoryAnimation.h"
#include "game/animation/BeltWorld.h"
#include "game/animation/TickHandler.h"
#include "game/core/Command.h"
#include "game/editing/AvailableBuildingsUI.h"
#include "game/editing/BuildingPick.h"
#include "game/editing/EditCommands.h"
#include "game/editing/InspectorSetUp.h"
#include "game/editing/BlueprintCommands.h"
#include "game/editing/BlueprintSetUp.h"
#include "game/editing/BottleneckView.h"
#include "game/editing/LimitsButton.h"
#include "game/editing/CopyCommand.h"
#include "game/editing/SettingCommands.h"
#include "game/editing/WiringCommands.h"
#include "game/editing/PlaceAndRemoveSetUp.h"
#include "game/editing/PlaceBuilding.h"
#include "game/editing/MoveAndRotateSetUp.h"
#include "game/research/TechTreeEffects.h"
#include "game/services/SaveTroubleNotice.h"
#include "game/services/ButtonBinding.h"
#include "game/scene/GameManager.h"
#include "game/screens/AdSetUp.h"
#include "game/screens/ContractCommands.h"
#include "game/screens/ContractSetUp.h"
#include "game/screens/ContractSlots.h"
#include "game/screens/FactoryCommands.h"
#include "game/screens/FactorySelectionUI.h"
#include "game/screens/FactorySetUp.h"
#include "game/screens/OptionsCommands.h"
#include "game/screens/OptionsSetUp.h"
#include "game/screens/PowerMenuHandler.h"
#include "game/screens/ResearchCommands.h"
#include "game/screens/ResearchSetUp.h"
#include "game/screens/TransferCommand.h"
#include "game/screens/WarehouseSetUp.h"
#include "game/screens/WarehouseUI.h"
#include "game/screens/WelcomeBackSetUp.h"
#include "game/screens/InteractiveTutorial.h"
#include "game/screens/OptionsMenu.h"
#include "game/screens/TutorialMenu.h"
#include "game/screens/TutorialSetUp.h"
#include "game/screens/StatisticsSetUp.h"
#include "game/scene/ReplaceGameState.h"
#include "game/screens/SaveTransferCommands.h"
#include "game/services/CloudSaving.h"
#include "game/services/OutsideLinks.h"
#include "game/services/ErrorPopup.h"
#include "game/services/GamePlatform.h"
#include "game/services/GameServices.h"
#include "game/services/GameSettings.h"
#include "game/services/MainUIHandler.h"
#include "game/services/SoundManager.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/PowerCommands.h"
#include "game/simulation/StartNotice.h"

namespace game {

namespace {

// The build menu, from its own layout file, under the main screen and
// below the pop-ups. A pick opens the placing mode, and is kept in the
// session for the state report.
std::string CreateBuildMenu(Session& session, engine::Node& main, MainUIHandler& hud) {
  engine::LayoutResult layout = engine::LoadLayout(session.content, "UI/BuildMenu");
  if (!layout.root) return layout.error;
  engine::Node* popUps = main.FindChild("ErrorMenu");
  engine::Node* root = main.AddChild(std::move(layout.root), popUps ? popUps->SiblingIndex() : -1);
  auto& buildMenu = session.Emplace<AvailableBuildingsUI>(session, root, &hud);
  buildMenu.startPlacingBuilding = [&session, &hud](int buildingId) {
    session.Get<BuildingPick>().buildingId = buildingId;
    if (PlaceBuilding* placing = session.Find<PlaceBuilding>()) {
      placing->StartPlacingBuilding(buildingId);
    } else {
      hud.ShowMainButtons();
    }
  };
  buildMenu.InitialSetUp();
  BindButton(hud.mainButtons ? hud.mainButtons->FindChild("BuildButton") : nullptr,
             [&buildMenu] { buildMenu.OpenCategoryMenu(); });
  BindButton(root->FindPath("CategoryMenu/Header/CloseButton"), [&buildMenu] { buildMenu.CloseCategoryMenu(); });
  BindButton(root->FindPath("Menu/Header/CloseButton"), [&buildMenu] { buildMenu.CloseAndExitMenu(); });
  BindButton(root->FindPath("Menu/Header/BackButton"), [&buildMenu] { buildMenu.BackToCategories(); });
  return {};
}

}  // namespace

std::string PrepareStart(Session& session) {
  // Broken content stops the start before anything is loaded or saved;
  // missing pictures only make the game draw stand-ins, and are told.
  std::string pictures;
  if (std::string fault = content::LoadAll(&pictures); !fault.empty()) return fault;
  session.Get<StartNotice>().pictures = pictures;
  // The settings come before the sign-in: they say which services the
  // start talks to. A broken file is told of and the defaults play on.
  std::string problem;
  session.Emplace<GameSettings>(GameSettings::Load(session.storage.PersistentDataPath(), &problem));
  session.Get<StartNotice>().settings = problem;
  if (const std::string& player = session.Options().playTestingPlayer; !player.empty()) {
    session.Get<GameSettings>().PlayTestAs(player);
  }
  GameServices::UsePlatform(session, MakeGamePlatform(session.Get<GameSettings>(), session.storage.PersistentDataPath()));
  DataHandler::Create();
  // The platform answers on later frames; the start's cloud check must end
  // before the main scene starts on the state it leaves.
  session.clock.OnFrame([&session](float) { GameServices::Update(session); });
  return {};
}

std::string StartGame(Session& session) {
  if (std::string fault = PrepareStart(session); !fault.empty()) return fault;
  GameServices::SignInAtStart();
  GameServices::WaitForStartCheck(session);
  return CreateMainScene(session);
}

std::string CreateMainScene(Session& session) {
  MainSceneBuild build(session);
  while (build.RunNext()) {
  }
  return build.Fault();
}

// What the steps hand on to later ones.
struct MainSceneBuild::Parts {
  engine::Node* main = nullptr;
  engine::Node* hud = nullptr;
  MainUIHandler* hudHandler = nullptr;
  GameManager* manager = nullptr;
};

MainSceneBuild::MainSceneBuild(Session& session) : session_(session), parts_(std::make_unique<Parts>()) {
  Session* s = &session_;
  steps_.push_back([s](Parts& p) -> std::string {
    engine::LayoutResult layout = engine::LoadLayout(s->content, "UI/Main");
    if (!layout.root) return layout.error;
    // Below a screen already up (the loading screen), which it replaces.
    p.main = s->scene.Root().AddChild(std::move(layout.root), 0);
    s->scene.onAnyPress = [](engine::Node&) { SoundManager::PlaySound(); };
    // The HUD registers first: the start sequence writes to it.
    p.hud = p.main->FindChild("HUD");
    if (p.hud == nullptr) return "UI/Main: the layout has no \"HUD\" node";
    p.hudHandler = &s->Emplace<MainUIHandler>(*p.hud);
    s->Emplace<SoundManager>();
    s->Emplace<ErrorPopup>(p.main->FindChild("ErrorMenu"), p.main->FindPath("ErrorMenu/ErrorText"));
    return {};
  });
  steps_.push_back([s](Parts&) -> std::string {
    // Every command a player can give, by name, for the driver and replays.
    auto& commands = s->Emplace<CommandBook>();
    AddPowerCommands(commands);
    AddEditCommands(commands);
    AddWiringCommands(commands);
    AddSettingCommands(commands);
    AddCopyCommand(commands);
    AddBlueprintCommands(commands);
    AddResearchCommands(commands);
    AddContractCommands(commands);
    AddFactoryCommands(commands);
    AddTransferCommands(commands);
    AddOptionsCommands(commands);
    AddBottleneckCommands(commands);
    AddSaveTransferCommands(commands);
    return {};
  });
  steps_.push_back([s](Parts& p) -> std::string {
    auto& power = s->Emplace<PowerMenuHandler>(*s, p.main->FindChild("PowerMenu"), p.hud->FindPath("TopBar/PowerBudget"));
    BindButton(p.hud->FindPath("MainButtons/PowerButton"), [&power] { power.Open(); });
    if (power.powerMenu) {
      BindCommandButton(power.powerMenu->FindPath("Panel/BuyMoreButton"), [&power] { power.BuyMoreButton(); },
                        [&power] { return power.CanBuyMore(); });
      BindButton(power.powerMenu->FindPath("Panel/CloseButton"), [&power] { power.Close(); });
    }
    return {};
  });
  using SetUp = std::string (*)(Session&, engine::Node&, MainUIHandler&);
  for (SetUp setUp : {&CreateBuildMenu, &SetUpPlaceAndRemove, &SetUpMoveAndRotate, &SetUpBlueprints, &SetUpLimitsButton, &SetUpInspector, &SetUpResearchScreen,
                      &SetUpContractMenu, &SetUpWarehouseScreen, &SetUpFactoryScreen}) {
    steps_.push_back([s, setUp](Parts& p) { return setUp(*s, *p.main, *p.hudHandler); });
  }
  steps_.push_back([s](Parts& p) -> std::string {
    // The factory screen opens the warehouse on a factory or the main
    // warehouse, and the main warehouse goes back to the factory screen.
    auto& factoryScreen = *s->Find<FactorySelectionUI>();
    auto& warehouseScreen = *s->Find<WarehouseUI>();
    factoryScreen.openWarehouse = [&warehouseScreen] { warehouseScreen.Open(); };
    factoryScreen.openMainWarehouse = [&warehouseScreen] { warehouseScreen.OpenMainWarehouse(); };
    warehouseScreen.toFactoryManagement = [&factoryScreen] { factoryScreen.Open(); };
    // The statistics open from the factory screen's header too; in this
    // step, so the loading screen takes no longer.
    if (std::string fault = SetUpStatisticsScreen(*s, *p.main, *p.hudHandler); !fault.empty()) return fault;
    return SetUpAdverts(*s, *p.main, *p.hudHandler);
  });
  // Above the screens the warehouse tutorial opens, before the start
  // sequence, which opens the welcome menu on a first launch.
  steps_.push_back([s](Parts& p) { return SetUpTutorials(*s, *p.main); });
  steps_.push_back([s](Parts& p) -> std::string {
    auto& manager = s->Emplace<GameManager>(*s);
    p.manager = &manager;
    manager.BindStartNotice(p.main->FindChild("StartNotice"), p.main->FindPath("StartNotice/NoticeText"));
    auto& ticks = s->Emplace<TickHandler>(p.hud->FindChild("FPS"));
    MainUIHandler* hudHandler = p.hudHandler;
    // Separate frame callbacks; none relies on running first.
    s->clock.OnFrame([&manager](float dt) { manager.Update(dt); });
    s->clock.OnFrame([&ticks](float dt) { ticks.Update(dt); });
    s->clock.OnFrame([hudHandler, s](float) { hudHandler->Refresh(*s); });
    SetUpSaveTroubleNotice(*s);
    return {};
  });
  steps_.push_back([s](Parts& p) {
    std::string fault = SetUpOptionsMenu(*s, *p.main, *p.hudHandler,
                                         [manager = p.manager] { return manager->GetSecondsSinceLastCloudSave(); });
    if (!fault.empty()) return fault;
    // The options menu leads to the tutorials, and the tutorials' chat
    // button leaves the game as the options menu's does.
    OptionsMenu& options = *s->Find<OptionsMenu>();
    if (TutorialMenu* tutorials = s->Find<TutorialMenu>()) options.openTutorials = [tutorials] { tutorials->Open(); };
    if (InteractiveTutorial* tutorial = s->Find<InteractiveTutorial>()) {
      tutorial->openLink = [s](const std::string& url) { OutsideLinks::Open(*s, url); };
    }
    return fault;
  });
  steps_.push_back([s](Parts&) -> std::string {
    InstallOpenFactoryAnimation(*s);
    return {};
  });
  steps_.push_back([s](Parts&) -> std::string {
    GridManager::CreateGrid(s->scene.Width() / s->scene.Height());
    return {};
  });
  steps_.push_back([s](Parts&) -> std::string {
    InstallOpenFactoryBelts(*s);
    auto& camera = s->Emplace<HandleCamera>(*s);
    // The camera moves after the other per-frame work.
    s->clock.OnFrame([&camera, s](float dt) {
      HandleCamera::Screen screen{s->scene.Width(), s->scene.Height(), s->pixelsPerPoint,
                                  [s](float x, float y) { return s->scene.IsOverUi(x, y); }};
      camera.Update(dt, s->touches, screen);
    });
    return {};
  });
  loadSteps_ = steps_.size();
  // The start steps read the game state, which the cloud check may have
  // replaced while the screens were being built.
  steps_.push_back([](Parts&) -> std::string {
    // The research screen rebuilds what research has unlocked before the
    // start sequence runs.
    TechTreeEffects::LoadEffects();
    return {};
  });
  // Contracts ask for what research lets the player make; the start
  // sequence's save keeps a first set.
  steps_.push_back([s](Parts&) -> std::string {
    GenerateContractsOnStart(*s);
    return {};
  });
  steps_.push_back([s](Parts& p) -> std::string {
    // From here a cloud copy that takes over (a sign-in from the options
    // menu) rebuilds the running game too.
    CloudSaving::SetRunningGameReplacer(*s, [s](const SavedData& saved) { ReplaceGameState(*s, saved); });
    s->Get<SaveTransfer>().replaceRunningGame = [s](const SavedData& saved) { ReplaceGameState(*s, saved); };
    p.manager->Start();
    return SetUpWelcomeBack(*s, *p.main);
  });
}

MainSceneBuild::~MainSceneBuild() = default;

bool MainSceneBuild::RunNext() {
  if (!fault_.empty() || Done()) return false;
  fault_ = steps_[done_](*parts_);
  if (!fault_.empty()) return false;
  ++done_;
  return true;
}

engine::Node* MainSceneBuild::Root() const { return parts_->main; }

}  // namespace game
