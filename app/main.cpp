#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstdio>
#include <iostream>
#include <string>
#include <thread>

#include "app/HeadlessDriver.h"
#include "app/Options.h"
#include "app/SaveTool.h"
#ifdef QS_HAS_WINDOW
#include "app/WindowedGame.h"
#endif
#ifdef QS_HAS_OFFSCREEN
#include "app/OffscreenScreenshot.h"
#endif
#include "game/scene/LoadInitializer.h"
#include "game/scene/MainScene.h"
#include "game/core/Session.h"
#include "game/simulation/DataHandler.h"
#include "game/scene/GameManager.h"

namespace {

std::atomic<bool> g_stop{false};

void OnSignal(int) { g_stop = true; }

// Without a window: run the game loop in real time at 60 frames a second
// and say what it is doing.
int RunWithoutWindow(game::Session& session, double seconds) {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  std::puts("Quillspark runs without a window: start sequence done, frame loop at 60 fps.");
  std::puts("Press Ctrl-C to stop.");
  const auto frame = std::chrono::microseconds(16667);
  auto next = std::chrono::steady_clock::now();
  double lastReport = -1;
  while (!g_stop && (seconds <= 0 || session.clock.Now() < seconds)) {
    session.Step(game::FrameInput{});
    if (session.clock.Now() - lastReport >= 5) {
      lastReport = session.clock.Now();
      const auto& data = *game::DataHandler::Instance();
      std::printf("t=%.0fs stars=%.1f factories=%zu\n", session.clock.Now(), data.contractStars, data.factories.size());
      std::fflush(stdout);
    }
    next += frame;
    std::this_thread::sleep_until(next);
  }
  // Stopped or interrupted: what was played since the last autosave is kept.
  if (game::GameManager* manager = game::GameManager::Instance()) manager->SaveBeforeLeaving();
  return 0;
}

// The loading screen's frames, run as fast as they go: the driver and the
// plain run start with the main scene up. An empty text, or why the main
// scene could not be built.
std::string RunLoadingFrames(game::Session& session) {
  // The loading screen has no time-out of its own; a start that has not
  // ended in ten minutes of frames will not.
  constexpr int kMostFrames = 60 * 600;
  for (int frame = 0; frame < kMostFrames && game::IsLoading(session); ++frame) session.Step(game::FrameInput{});
  if (std::string fault = game::LoadingFault(session); !fault.empty()) return fault;
  if (game::IsLoading(session)) return "the sign-in or the cloud check never ended";
  return {};
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 2 && std::string(argv[1]) == "save") return app::RunSaveTool(argc, argv, std::cout, std::cerr);
  app::Options options = app::ParseOptions(argc, argv);
  if (options.help) {
    std::fputs(app::UsageText(), stdout);
    return 0;
  }
  if (!options.error.empty()) {
    std::fprintf(stderr, "quillspark: %s\n%s", options.error.c_str(), app::UsageText());
    return 2;
  }

#ifdef QS_HAS_WINDOW
  if (!options.headless && options.runSeconds <= 0) {
#ifndef __EMSCRIPTEN__
    // A desktop without a display (a server, a terminal over ssh) still
    // runs the game, without a window.
    if (std::getenv("DISPLAY") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
      std::puts("No display to open a window on.");
    } else
#endif
    {
      return app::RunWindowed(options);
    }
  }
#endif
  game::Session session(options.session);
  std::string error = game::StartWithLoadingScreen(session);
  // Held, the driver answers with the loading screen up, for a test to
  // watch it; otherwise the first answer comes with the main scene up.
  if (error.empty() && !options.holdLoading) error = RunLoadingFrames(session);
  if (error.empty()) error = app::ApplyStartOptions(options);
  if (!error.empty()) {
    std::fprintf(stderr, "quillspark: cannot start: %s\n", error.c_str());
    return 1;
  }
  if (options.headless) {
    app::HeadlessDriver driver(session);
#ifdef QS_HAS_OFFSCREEN
    app::RegisterScreenshotCommand(driver, session);
#endif
    driver.Run(std::cin, std::cout);
    // Quitting leaves nothing half written.
    game::DataHandler::Instance()->WaitForSaves();
    return 0;
  }
  return RunWithoutWindow(session, options.runSeconds);
}
