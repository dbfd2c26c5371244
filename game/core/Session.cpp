#include "game/core/Session.h"

#include <cassert>
#include <chrono>
#include <stdexcept>

namespace game {

namespace {
Session* g_current = nullptr;
}

Session::Session(SessionOptions options)
    : content(options.assetsDir),
      storage(options.dataDir.empty() ? engine::Storage::DefaultDataDir("quillspark") : options.dataDir),
      scene(options.screenWidth, options.screenHeight),
      utcNowTicks(SystemUtcNowTicks),
      options_(std::move(options)),
      previous_(g_current) {
  if (options_.seed) random.Seed(*options_.seed);
  if (options_.utcTicks) utcNowTicks = [ticks = *options_.utcTicks] { return ticks; };
  g_current = this;
}

Session::~Session() {
  // Subsystems go newest first, as later ones may lean on earlier ones.
  while (!made_.empty()) {
    slots_[made_.back()].reset();
    made_.pop_back();
  }
  g_current = previous_;
}

Session& Session::Current() {
  if (g_current == nullptr) throw std::logic_error("no game session is running");
  return *g_current;
}

bool Session::HasCurrent() { return g_current != nullptr; }

std::size_t Session::NextSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

void Session::Step(const FrameInput& input) {
  if (input.screenWidth > 0 && input.screenHeight > 0) scene.SetScreenSize(input.screenWidth, input.screenHeight);
  if (input.pixelsPerPoint > 0) pixelsPerPoint = input.pixelsPerPoint;
  // The vector keeps its room, so a steady frame allocates nothing.
  touches.assign(input.touches.begin(), input.touches.end());
  // Taps on controls press them, drags scroll lists and move sliders.
  uiTouch.Update(scene, touches, input.textEdits);
  RunFrame(input.dt);
  touches.clear();
}

void Session::RunFrame(float dt) {
  if (standInFrame) {
    // A copy: the stand-in may end itself during its frame.
    std::function<void(float)> frame = standInFrame;
    frame(dt);
  } else {
    clock.Advance(dt);
  }
  scene.Update(dt);
  scene.FlushDestroyed();
}

std::int64_t SystemUtcNowTicks() {
  // Ticks from 0001-01-01 to 1970-01-01.
  constexpr std::int64_t kUnixEpochTicks = 621355968000000000LL;
  auto since = std::chrono::system_clock::now().time_since_epoch();
  return kUnixEpochTicks + std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
}

}  // namespace game
