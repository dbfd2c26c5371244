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
#include "game/editing/CopyCommand.h"
#include "game/editing/SettingCommands.h"
#include "game/editing/WiringCommands.h"
#include "game/editing/PlaceAndRemoveSetUp.h"
#include "game/editing/PlaceBuilding.h"
#include "game/editing/MoveAndRotateSetUp.h"
#include "game/research/TechTreeEffects.h"
#include "game/services/ButtonBinding.h"
#include "game/scene/GameManager.h"
#include "game/scene/ReplaceGameState.h"
#include "game/screens/AdSetUp.h"
#include "game/screens/ContractCommands.h"
#include "game/screens/ContractSetUp.h"
#include "game/screens/ContractSlots.h"
#include "game/screens/FactoryCommands.h"
#include "game/screens/FactorySelectionUI.h"
#include "game/screens/FactorySetUp.h"
#include "game/screens/PowerMenuHandler.h"
#include "game/screens/ResearchCommands.h"
#include "game/screens/ResearchSetUp.h"
#include "game/screens/TransferCommand.h"
#include "game/screens/TutorialSetUp.h"
#include "game/screens/WarehouseSetUp.h"
#include "game/screens/WarehouseUI.h"
#include "game/screens/WelcomeBackSetUp.h"
#include "game/services/CloudSaving.h"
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

std::string StartGame(Session& session) {
  // Broken content stops the start before anything is loaded or saved.
  if (std::string fault = content::LoadAll(); !fault.empty()) return fault;
  // The settings come before the sign-in: they say which services the
  // start talks to. A broken file is told of and the defaults play on.
  std::string problem;
  session.Emplace<GameSettings>(GameSettings::Load(session.storage.PersistentDataPath(), &problem));
  session.Get<StartNotice>().settings = problem;
  GameServices::UsePlatform(session, MakeGamePlatform(session.Get<GameSettings>(), session.storage.PersistentDataPath()));
  DataHandler::Create();
  // The platform answers on later frames; the start's cloud check must end
  // before the main scene starts on the state it leaves.
  session.clock.OnFrame([&session](float) { GameServices::Update(session); });
  GameServices::SignInAtStart();
  GameServices::WaitForStartCheck(session);
  return CreateMainScene(session);
}

std::string CreateMainScene(Session& session) {
  engine::LayoutResult layout = engine::LoadLayout(session.content, "UI/Main");
  if (!layout.root) return layout.error;
  engine::Node* main = session.scene.Root().AddChild(std::move(layout.root));

  session.scene.onAnyPress = [](engine::Node&) { SoundManager::PlaySound(); };
  // The HUD registers first: the start sequence writes to it.
  engine::Node* hud = main->FindChild("HUD");
  if (hud == nullptr) return "UI/Main: the layout has no \"HUD\" node";
  auto& hudHandler = session.Emplace<MainUIHandler>(*hud);
  session.Emplace<SoundManager>();
  session.Emplace<ErrorPopup>(main->FindChild("ErrorMenu"), main->FindPath("ErrorMenu/ErrorText"));

  // Every command a player can give, by name, for the driver and replays.
  auto& commands = session.Emplace<CommandBook>();
  AddPowerCommands(commands);
  AddEditCommands(commands);
  AddWiringCommands(commands);
  AddSettingCommands(commands);
  AddCopyCommand(commands);
  AddResearchCommands(commands);
  AddContractCommands(commands);
  AddFactoryCommands(commands);
  AddTransferCommands(commands);

  auto& power = session.Emplace<PowerMenuHandler>(session, main->FindChild("PowerMenu"),
                                                  hud->FindPath("TopBar/PowerBudget"));
  BindButton(hud->FindPath("MainButtons/PowerButton"), [&power] { power.Open(); });
  if (power.powerMenu) {
    BindCommandButton(power.powerMenu->FindPath("Panel/BuyMoreButton"), [&power] { power.BuyMoreButton(); },
                      [&power] { return power.CanBuyMore(); });
    BindButton(power.powerMenu->FindPath("Panel/CloseButton"), [&power] { power.Close(); });
  }

  if (std::string fault = CreateBuildMenu(session, *main, hudHandler); !fault.empty()) return fault;
  if (std::string fault = SetUpPlaceAndRemove(session, *main, hudHandler); !fault.empty()) return fault;
  if (std::string fault = SetUpMoveAndRotate(session, *main, hudHandler); !fault.empty()) return fault;
  if (std::string fault = SetUpInspector(session, *main, hudHandler); !fault.empty()) return fault;
  if (std::string fault = SetUpResearchScreen(session, *main, hudHandler); !fault.empty()) return fault;
  if (std::string fault = SetUpContractMenu(session, *main, hudHandler); !fault.empty()) return fault;
  if (std::string fault = SetUpWarehouseScreen(session, *main, hudHandler); !fault.empty()) return fault;
  if (std::string fault = SetUpFactoryScreen(session, *main, hudHandler); !fault.empty()) return fault;
  // The factory screen opens the warehouse on a factory or the main
  // warehouse, and the main warehouse goes back to the factory screen.
  auto& factoryScreen = *session.Find<FactorySelectionUI>();
  auto& warehouseScreen = *session.Find<WarehouseUI>();
  factoryScreen.openWarehouse = [&warehouseScreen] { warehouseScreen.Open(); };
  factoryScreen.openMainWarehouse = [&warehouseScreen] { warehouseScreen.OpenMainWarehouse(); };
  warehouseScreen.toFactoryManagement = [&factoryScreen] { factoryScreen.Open(); };
  if (std::string fault = SetUpAdverts(session, *main, hudHandler); !fault.empty()) return fault;
  // Before the start sequence, which opens the welcome menu on a first launch.
  if (std::string fault = SetUpTutorials(session, *main); !fault.empty()) return fault;

  auto& manager = session.Emplace<GameManager>(session);
  manager.BindStartNotice(main->FindChild("StartNotice"), main->FindPath("StartNotice/NoticeText"));
  auto& ticks = session.Emplace<TickHandler>(hud->FindChild("FPS"));
  // Separate frame callbacks; none relies on running first.
  session.clock.OnFrame([&manager](float dt) { manager.Update(dt); });
  session.clock.OnFrame([&ticks](float dt) { ticks.Update(dt); });
  session.clock.OnFrame([&hudHandler, &session](float) { hudHandler.Refresh(session); });

  InstallOpenFactoryAnimation(session);
  GridManager::CreateGrid(session.scene.Width() / session.scene.Height());
  InstallOpenFactoryBelts(session);
  auto& camera = session.Emplace<HandleCamera>(session);
  // The camera moves after the other per-frame work.
  session.clock.OnFrame([&camera, &session](float dt) {
    HandleCamera::Screen screen{session.scene.Width(), session.scene.Height(), session.pixelsPerPoint,
                                [&session](float x, float y) { return session.scene.IsOverUi(x, y); }};
    camera.Update(dt, session.touches, screen);
  });

  // The research screen rebuilds what research has unlocked before the
  // start sequence runs.
  TechTreeEffects::LoadEffects();
  // Contracts ask for what research lets the player make; the start
  // sequence's save keeps a first set.
  GenerateContractsOnStart(session);
  // From here a cloud copy that takes over (a sign-in from the options
  // menu) rebuilds the running game too.
  CloudSaving::SetRunningGameReplacer(session, [&session](const SavedData& saved) { ReplaceGameState(session, saved); });
  manager.Start();
  if (std::string fault = SetUpWelcomeBack(session, *main); !fault.empty()) return fault;
  return {};
}

}  // namespace game
