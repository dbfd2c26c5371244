#include "app/WindowedGame.h"

#include <cctype>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "engine/UiTouch.h"
#include "engine/render/DrawList.h"
#include "game/animation/BeltWorld.h"
#include "game/editing/BlueprintMode.h"
#include "game/editing/EditMode.h"
#include "game/editing/InspectorScreen.h"
#include "game/scene/LoadInitializer.h"
#include "game/scene/MainScene.h"
#include "game/screens/OptionsMenu.h"
#include "game/persistence/SaveImport.h"
#include "game/screens/SaveTransferCommands.h"
#include "game/services/Clipboard.h"
#include "game/services/ErrorPopup.h"
#include "game/screens/StatisticsScreen.h"
#include "game/statistics/ProductionStatistics.h"
#include "game/statistics/StatisticsFile.h"
#include "game/services/CloudSaving.h"
#include "game/services/GameServices.h"
#include "game/services/GameSettings.h"
#include "game/services/ErrorPopup.h"
#include "game/services/OutsideLinks.h"
#include "game/services/SaveTroubleNotice.h"
#include "game/core/Session.h"
#include "game/scene/WorldDrawing.h"
#include "game/grid/CameraView.h"
#include "game/grid/GhostPictures.h"
#include "game/simulation/DataHandler.h"
#include "game/scene/GameManager.h"
#include "game/screens/ContractMenuHandler.h"
#include "game/screens/FactorySelectionUI.h"
#include "game/screens/InteractiveTutorial.h"
#include "game/screens/TutorialMenu.h"
#include "game/screens/WarehouseUI.h"
#include "game/screens/TechTreeUI.h"
#include "game/services/WelcomeMenu.h"
#include "platform/App.h"

namespace app {

namespace {

// Lives as long as the program: on the web the browser keeps calling the
// frame callbacks after main has returned.
struct WindowedGame {
  explicit WindowedGame(const Options& o) : options(o) {}
  Options options;
  std::unique_ptr<game::Session> session;
  std::unique_ptr<game::WorldDrawing> drawing;
  engine::DrawList world;
  std::string startError;
  std::string lastStatus;
  bool mainSceneUp = false;  // the loading screen has given way
  bool keyboardShown = false;
  std::uint64_t savesSynced = 0;
  std::uint64_t switchesSynced = 0;  // the settings file's writes, as saves
  std::uint64_t statisticsSynced = 0;  // the statistics file's writes, likewise
  // The status line's count of stored buildings, made again only when a
  // save was written: every edit stores the layout and saves.
  std::size_t storedBuildings = 0;
  std::uint64_t buildingsCountedAt = ~std::uint64_t{0};
};

// The buildings of a factory's stored layout, by first tile.
std::size_t StoredBuildings(const game::FactoryData& factory) {
  std::size_t buildings = 0;
  for (const auto& [pos, entry] : factory.buildingData.Tiles()) {
    if (entry.first.first >= 0 && entry.first.second <= 0) ++buildings;
  }
  return buildings;
}

// Every item the main warehouse holds, whatever its kind.
double WarehouseTotal(const game::DataHandler& data) {
  double total = 0;
  data.warehouseInventory.ForEach([&total](int, double amount) { total += amount; });
  return total;
}

// The research screen for the status line: `closed`, `open`, or `unlock`
// with its unlock panel open; its map's zoom and scroll; the node pressed
// last (-1 before any).
std::string ResearchStatus(const game::TechTreeUI* tree) {
  const char* shown = tree == nullptr || !tree->IsOpen() ? "closed" : tree->unlockMenuOpen ? "unlock" : "open";
  const engine::ScrollPart none;
  const engine::ScrollPart& view = tree && tree->map && tree->map->scroll ? *tree->map->scroll : none;
  char text[120];
  std::snprintf(text, sizeof text, "research=%s researchView=%.3f,%.1f,%.1f researchNode=%d", shown, view.zoom,
                view.scrollX, view.scrollY, tree ? tree->nodeObject : -1);
  return text;
}

// A name for the status line, which splits at spaces: every byte but
// letters, digits and - . _ as %XX (the browser's decodeURIComponent reads it).
std::string PercentEncoded(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_') {
      out += static_cast<char>(c);
    } else {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%%%02X", c);
      out += hex;
    }
  }
  return out;
}

// The options menu and the sign-in, for the browser test: whether a player
// is signed in, the menu's account button and cloud status as shown, the
// palette the map and menus are drawn in, the list panel over the menu,
// and the refusal on the error pop-up while it is up.
std::string OptionsStatus(game::Session& s) {
  const game::OptionsMenu* menu = s.Find<game::OptionsMenu>();
  auto textOf = [](const engine::Node* node) { return PercentEncoded(node ? node->GetText() : std::string()); };
  const game::ErrorPopup* popup = s.Find<game::ErrorPopup>();
  const bool refused = popup && popup->errorMenu && popup->errorMenu->IsActiveSelf();
  return std::string("options=") + (menu && menu->menuOpen ? "open" : "closed") +
         " signedIn=" + (game::GameServices::SignedInPlayerId(s) ? "1" : "0") +
         " account=" + textOf(menu ? menu->signedInButtonText : nullptr) +
         " cloudStatus=" + textOf(menu ? menu->cloudSaveStatusText : nullptr) +
         " highContrast=" + (s.Get<game::GameSettings>().highContrast ? "1" : "0") +
         " optionsList=" + (menu && !menu->listShown.empty() ? menu->listShown : "none") +
         " refusal=" + textOf(refused ? popup->errorText : nullptr);
}

// The statistics screen: whether it is up and what it shows, and how many
// statistics files were written (each synced to the browser's storage).
std::string StatisticsStatus(game::Session& s) {
  const game::StatisticsScreen* screen = s.Find<game::StatisticsScreen>();
  const nlohmann::json view = screen ? screen->Report() : nlohmann::json::object();
  return std::string("statistics=") + (screen && screen->IsOpen() ? "open" : "closed") +
         " statsSource=" + (screen ? view["source"].dump() : "") + " statsWindow=" + view.value("window", "") +
         " statsShown=" + view.value("shown", "") + " statsLines=" + std::to_string(view.value("lines", nlohmann::json::array()).size()) +
         " statsFiles=" + std::to_string(game::StatisticsFilesWritten(s)) +
         " statsClock=" + std::to_string(static_cast<long long>(game::ProductionStatistics::Of(s).Now()));
}

// The factory screen (`closed`, `list`, or the menu up over it: `sub`,
// `buy`, `rename`, `icons`), whether a text field takes typing, the open
// factory's name, and the warehouse screen (`closed`, `factory`, `main`).
std::string FactoryStatus(game::Session& s, const game::DataHandler& data) {
  const game::FactorySelectionUI* f = s.Find<game::FactorySelectionUI>();
  const char* shown = f == nullptr || !f->menuOpen ? "closed"
                      : f->renameMenuOpen          ? "rename"
                      : f->iconMenuOpen            ? "icons"
                      : f->buyMenuOpen             ? "buy"
                      : f->subMenuOpen             ? "sub"
                                                   : "list";
  const game::WarehouseUI* w = s.Find<game::WarehouseUI>();
  const char* warehouse = w == nullptr || !w->menuOpen ? "closed" : w->inMainWarehouse ? "main" : "factory";
  auto open = data.factories.find(data.lastOpenFactory);
  return std::string("factories=") + shown + " typing=" + (s.uiTouch.Focused() ? "1" : "0") +
         " factoryName=" + PercentEncoded(open == data.factories.end() ? "" : open->second.factoryName) +
         " warehouseScreen=" + warehouse;
}

// The welcome and tutorial menus (1 up, 0 not) and the tutorial running
// with its step: 0.0 for none, 3.4 for the warehouse tutorial's fifth panel.
std::string TutorialStatus(game::Session& s) {
  const game::WelcomeMenu* welcome = s.Find<game::WelcomeMenu>();
  const game::TutorialMenu* menu = s.Find<game::TutorialMenu>();
  const game::InteractiveTutorial* tutorial = s.Find<game::InteractiveTutorial>();
  const int running = tutorial ? tutorial->Running() : 0;
  return std::string("welcome=") + (welcome && welcome->open ? "1" : "0") + " tutorialMenu=" +
         (menu && menu->open ? "1" : "0") + " tutorial=" + std::to_string(running) + "." +
         std::to_string(running ? tutorial->index : 0);
}

// The blueprint mode (`closed`, `selecting` or `pasting`), whether a paste
// at the chosen corner would be done, and how many see-through pictures
// show where it would go.
std::string BlueprintStatus(game::Session& s) {
  const game::BlueprintMode* mode = s.Find<game::BlueprintMode>();
  const char* stage = mode == nullptr || !mode->open                         ? "closed"
                      : mode->stage == game::BlueprintMode::Stage::Pasting ? "pasting"
                                                                           : "selecting";
  const game::GhostPictures* ghost = s.Find<game::GhostPictures>();
  return std::string("blueprint=") + stage + " blueprintFits=" + (mode && mode->fits ? "1" : "0") +
         " ghost=" + std::to_string(ghost ? ghost->pictures.size() : 0);
}

// The error pop-up as the player sees it: its text, or "-" while hidden.
std::string ErrorPopupStatus(game::Session& s) {
  const game::ErrorPopup* popup = s.Find<game::ErrorPopup>();
  const bool shown = popup && popup->errorMenu && popup->errorMenu->IsActiveInHierarchy();
  return std::string("errorPopup=") + (shown ? PercentEncoded(popup->errorText ? popup->errorText->GetText() : "") : "-");
}

}  // namespace

int RunWindowed(const Options& options) {
  auto* game = new WindowedGame(options);  // see WindowedGame: never freed on purpose
  platform::AppOptions app;
  app.assetsDir = options.session.assetsDir;
  app.maxFrames = options.maxFrames;
  if (options.windowWidth > 0) {
    app.windowWidth = options.windowWidth;
    app.windowHeight = options.windowHeight;
  }

  platform::AppCallbacks callbacks;
  callbacks.start = [game](platform::Frame& f) {
    game::SessionOptions so = game->options.session;
    if (so.dataDir.empty()) so.dataDir = platform::PersistentDataPath();
    so.screenWidth = f.size.pointWidth;
    so.screenHeight = f.size.pointHeight;
    game->session = std::make_unique<game::Session>(so);
    game->session->audio.SetOutput([](std::string_view path) { platform::PlaySound(path); });
    game->session->Get<game::OutsideLinks>().openInBrowser = [](const std::string& url) { platform::OpenUrl(url); };
    game->session->Get<game::Clipboard>().write = [](const std::string& text) { platform::CopyToClipboard(text); };
    if (platform::OffersDownloads()) {
      game->session->Get<game::SaveTransfer>().offerDownload = [](const std::string& name,
                                                                  const std::vector<std::uint8_t>& bytes) {
        platform::OfferDownload(name, bytes);
        return std::string();
      };
    }
    if (platform::OpensChosenFiles()) {
      game->session->Get<game::SaveTransfer>().chooseFile = [](game::SaveTransfer::FileChosen chosen) {
        platform::ChooseFileToOpen(game::persistence::kMaxImportedSaveBytes, std::move(chosen));
      };
    }
    game->startError = game::StartWithLoadingScreen(*game->session);
    if (!game->startError.empty()) {
      std::fprintf(stderr, "quillspark: cannot start: %s\n", game->startError.c_str());
      platform::RequestQuit();
      return;
    }
    game->drawing = std::make_unique<game::WorldDrawing>(f.renderer, game->session.get());

  };
  callbacks.update = [game](platform::Frame& f) {
    if (!game->drawing) return;
    game::Session& s = *game->session;
    game::FrameInput frame;
    frame.dt = game->options.fixedDt > 0 ? game->options.fixedDt : f.dt;
    frame.touches = f.input.Touches();
    frame.textEdits = f.input.TextEdits();
    frame.screenWidth = f.size.pointWidth;
    frame.screenHeight = f.size.pointHeight;
    frame.pixelsPerPoint = f.size.PixelsPerPoint();
    s.Step(frame);
    if (!game->mainSceneUp && !game::IsLoading(s)) {
      game->mainSceneUp = true;
      game->startError = game::LoadingFault(s);
      if (game->startError.empty()) game->startError = ApplyStartOptions(game->options);
      if (!game->startError.empty()) {
        std::fprintf(stderr, "quillspark: cannot start: %s\n", game->startError.c_str());
        platform::RequestQuit();
        return;
      }
    }
    // Behind the loading screen the status line tells only how far the
    // start has come.
    if (!game->mainSceneUp) {
      const game::LoadInitializer* loader = s.Find<game::LoadInitializer>();
      char loading[96];
      std::snprintf(loading, sizeof loading, "loading=%.3f login=%d cloud=%d", loader ? loader->Progress() : 0.0f,
                    game::GameServices::LoginCompleted(s) ? 1 : 0, game::CloudSaving::IsInitiallyLoaded(s) ? 1 : 0);
      if (game->lastStatus != loading) {
        game->lastStatus = loading;
        platform::SetStatus(loading);
      }
      return;
    }
    const bool typing = s.uiTouch.Focused() != nullptr;
    if (typing != game->keyboardShown) {
      game->keyboardShown = typing;
      platform::ShowKeyboard(typing);
    }
    // In the browser a written save, or a switch written to the settings
    // file, or the statistics beside the save, is durable only once it is
    // synced to its storage.
    const std::uint64_t written = game::DataHandler::Instance()->SavesWritten();
    const std::uint64_t switches = s.Get<game::GameSettings>().switchesWritten;
    const std::uint64_t statistics = game::StatisticsFilesWritten(s);
    if (written != game->savesSynced || switches != game->switchesSynced || statistics != game->statisticsSynced) {
      game->savesSynced = written;
      game->switchesSynced = switches;
      game->statisticsSynced = statistics;
      platform::SyncPersistentData();
    }
    // The browser's storage may refuse those syncs: the player is told.
    const platform::StorageReport storage = platform::PersistentStorageReport();
    if (auto* notice = s.Find<game::SaveTroubleNotice>()) {
      notice->WatchBrowserStorage(s, storage.refused, storage.stored, storage.full);
    }
    // One line of state for tests and tools, when it changes.
    const auto& cam = s.Get<game::CameraView>().camera;
    const game::DataHandler& data = *game::DataHandler::Instance();
    auto open = data.factories.find(data.lastOpenFactory);
    const double power = open == data.factories.end() ? 0 : open->second.power;
    if (written != game->buildingsCountedAt) {
      game->buildingsCountedAt = written;
      game->storedBuildings = open == data.factories.end() ? 0 : StoredBuildings(open->second);
    }
    const game::BeltWorld* belts = game::BeltsOf(s);
    const game::ContractMenuHandler* contracts = s.Find<game::ContractMenuHandler>();
    char status[520];
    std::snprintf(status, sizeof status,
                  "camera=%.3f,%.3f,%.3f stars=%.1f power=%.1f touches=%zu clicks=%llu logins=%lld saves=%llu "
                  "buildings=%zu mode=%s items=%zu warehouse=%.1f inspector=%s %s contracts=%s",
                  cam.x, cam.y, cam.orthographicSize, data.contractStars, power, frame.touches.size(),
                  static_cast<unsigned long long>(s.audio.PlayedCount()), static_cast<long long>(data.logins),
                  static_cast<unsigned long long>(written), game->storedBuildings, game::EditModeName(s.Get<game::OpenEditMode>().mode),
                  belts ? belts->MovingItems() : std::size_t{0}, WarehouseTotal(data),
                  game::InspectorScreenName(s.Find<game::TapBuilding>()),
                  ResearchStatus(s.Find<game::TechTreeUI>()).c_str(), contracts && contracts->menuOpen ? "open" : "closed");
    const std::string line = std::string(status) + " " + FactoryStatus(s, data) + " " + TutorialStatus(s) + " " +
                             OptionsStatus(s) + " " + BlueprintStatus(s) + " " + StatisticsStatus(s) + " " +
                             ErrorPopupStatus(s);
    if (game->lastStatus != line) {
      game->lastStatus = line;
      platform::SetStatus(line);
    }
  };
  // Hidden, minimised, closed or quit: saved at once (the platform makes
  // it durable in the browser's storage), so a phone that ends the page
  // loses nothing and the next start's offline time counts from here.
  callbacks.suspend = [game] {
    // The game never started, or its start sequence has not run: nothing to keep.
    if (!game->drawing || !game->mainSceneUp) return;
    if (auto* manager = game::GameManager::Instance()) manager->OnApplicationPause(true);
    game->savesSynced = game::DataHandler::Instance()->SavesWritten();
    game->switchesSynced = game->session->Get<game::GameSettings>().switchesWritten;
    game->statisticsSynced = game::StatisticsFilesWritten(*game->session);
  };
  callbacks.resume = [game] {
    if (!game->drawing) return;
    if (auto* manager = game::GameManager::Instance()) manager->OnApplicationPause(false);
  };
  // The platform raises the keyboard for a tap on a text field; if the
  // game does not take the tap after all, the next frame lowers it again.
  callbacks.textFieldAt = [game](float x, float y) {
    if (!game->drawing || !engine::UiTouch::LandsOnTextField(game->session->scene, x, y)) return false;
    game->keyboardShown = true;
    return true;
  };
  callbacks.draw = [game](platform::Frame& f) {
    if (!game->drawing) return;
    game::Session& s = *game->session;
    game->drawing->Build(game->world);
    f.renderer.BeginFrame(f.size, engine::Color{24, 30, 38, 255});
    f.renderer.DrawWorld(s.Get<game::CameraView>().camera, game->world);
    f.renderer.DrawScene(s.scene);
    if (!game->options.screenshot.empty() && f.index + 1 == static_cast<std::uint64_t>(game->options.maxFrames)) {
      std::string error;
      if (!f.renderer.SaveScreenshot(game->options.screenshot, &error)) std::fprintf(stderr, "screenshot: %s\n", error.c_str());
    }
    f.renderer.EndFrame();
  };
  return platform::Run(app, std::move(callbacks));
}

}  // namespace app
