// Shows the renderer and a platform at work before the game's screens
// exist: a 64 x 64 checkerboard of tiles, twelve thousand items moving on
// it, and a small HUD from a layout file (text with picture glyphs, a
// button that opens a panel with a clipped scrolling list, a slider).
// One finger pans, two fingers or the wheel zoom.
//
//   qs_render_demo [--assets DIR] [--frames N | --seconds S] [--screenshot FILE] [--bench] [--items N]
//                  [--count-launches]
//
// --count-launches keeps a launch count in the persistent data folder (the
// browser's IndexedDB on the web) and shows it in the status line.
// With --frames or --seconds it stops by itself, saving the last frame to
// the screenshot file; its state goes to stdout as "status: ..." lines.
#include <utility>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "engine/ContentStore.h"
#include "engine/Layout.h"
#include "engine/Scene.h"
#include "engine/Storage.h"
#include "engine/UiTouch.h"
#include "engine/render/DrawList.h"
#include "platform/App.h"

namespace {

constexpr int kGrid = 64;
constexpr int kItems = 12288;

struct Options {
  std::string assets = QS_DEMO_ASSETS_DIR;
  int frames = 0;
  double seconds = 0;
  std::string screenshot;
  bool bench = false;
  int items = kItems;
  bool countLaunches = false;
};

Options ParseArgs(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--assets") o.assets = next();
    else if (a == "--frames") o.frames = std::atoi(next().c_str());
    else if (a == "--seconds") o.seconds = std::atof(next().c_str());
    else if (a == "--screenshot") o.screenshot = next();
    else if (a == "--bench") o.bench = true;
    else if (a == "--items") o.items = std::max(0, std::atoi(next().c_str()));
    else if (a == "--count-launches") o.countLaunches = true;
  }
  return o;
}

// What the demo does with touches: a drag that starts on the world pans
// it, one that starts on a control goes to that control, and two fingers
// zoom about their midpoint.
class Demo {
 public:
  explicit Demo(const Options& options) : options_(options), content_(options.assets) {}

  void Start(platform::Frame& f) {
    auto layout = engine::LoadLayout(content_, "UI/Demo");
    if (!layout.root) {
      std::fprintf(stderr, "demo: %s\n", layout.error.c_str());
      platform::RequestQuit();
      return;
    }
    ui_ = scene_.Root().AddChild(std::move(layout.root));
    list_ = ui_->FindPath("Panel/List");
    for (int i = 1; i <= 14; ++i) {
      engine::Node* entry = list_->CreateChild("Entry" + std::to_string(i));
      entry->image = engine::ImagePart{"@rounded", i % 2 ? engine::Color{44, 56, 76, 255} : engine::Color{38, 48, 66, 255}, false};
      engine::Node* label = entry->CreateChild("Label");
      label->rect.offsetMinX = 14;
      label->rect.offsetMaxX = -12;
      label->text = engine::TextPart{"Iron plates x" + std::to_string(i * 25) + "   <sprite=0> " + std::to_string(i * 40),
                                     16, {}, engine::TextAlign::Left, false};
    }
    list_->scroll->scrollY = 20;  // starts part-way, so the top entry shows the clipping
    ui_->FindPath("BottomBar/BuildButton")->button->onPress = [this] {
      ++presses_;
      panelOpen_ = !panelOpen_;
      scene_.FireTrigger(*ui_, panelOpen_ ? "Open" : "Close");
      platform::PlaySound("Sounds/Click");
    };
    if (options_.countLaunches) CountLaunch();
    engine::Node* speed = ui_->FindPath("BottomBar/Speed");
    speed->slider->onValueChanged = [this](float v) {
      ui_->FindPath("BottomBar/SpeedLabel")->SetText("Speed " + std::to_string(static_cast<int>(v)));
    };
    tiles_[0] = f.renderer.SpriteFor("Tiles/Tile1");
    tiles_[1] = f.renderer.SpriteFor("Tiles/Tile2");
    item_ = f.renderer.SpriteFor("Items/Ore");
    drawList_.Reserve(static_cast<std::size_t>(kGrid * kGrid + options_.items));
    camera_ = {kGrid / 2.0f - 0.5f, kGrid / 2.0f - 0.5f, 12};
    if (options_.bench) camera_.orthographicSize = 34;  // the whole grid in view
  }

  void Update(platform::Frame& f) {
    if (ui_ == nullptr) return;
    scene_.SetScreenSize(f.size.pointWidth, f.size.pointHeight);
    HandleTouches(f);
    scene_.Update(f.dt);
    fps_ = fps_ == 0 ? 1 / std::max(f.dt, 1e-3f) : fps_ * 0.95f + 0.05f / std::max(f.dt, 1e-3f);
    char line[64];
    std::snprintf(line, sizeof line, "FPS %.0f  quads %u", fps_, lastQuads_);
    ui_->FindPath("Fps/Label")->SetText(line);
    FillWorld(f.time);

    char status[192];
    std::snprintf(status, sizeof status, "frames=%llu camera=%.2f,%.2f,%.2f presses=%d slider=%.0f panel=%s launches=%d",
                  static_cast<unsigned long long>(f.index + 1), camera_.x, camera_.y, camera_.orthographicSize,
                  presses_, ui_->FindPath("BottomBar/Speed")->slider->value, panelOpen_ ? "open" : "closed", launches_);
    platform::SetStatus(status);
  }

  void Draw(platform::Frame& f) {
    auto t0 = std::chrono::steady_clock::now();
    f.renderer.BeginFrame(f.size, {24, 30, 38, 255});
    f.renderer.DrawWorld(camera_, drawList_);
    f.renderer.DrawScene(scene_);
    bool last = (options_.frames > 0 && f.index + 1 == static_cast<std::uint64_t>(options_.frames)) ||
                (options_.seconds > 0 && f.time >= options_.seconds);
    if (last) platform::RequestQuit();
    if (last && !options_.screenshot.empty()) {
      std::string error;
      if (!f.renderer.SaveScreenshot(options_.screenshot, &error)) std::fprintf(stderr, "demo: screenshot: %s\n", error.c_str());
      else std::printf("screenshot: %s\n", options_.screenshot.c_str());
    }
    f.renderer.EndFrame();
    auto stats = f.renderer.LastFrameStats();
    lastQuads_ = stats.worldQuads + stats.screenQuads;
    if (options_.bench && f.index >= 30) {
      drawSeconds_ += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
      frameSeconds_ += f.dt;
      ++benchFrames_;
      drawCalls_ = stats.drawCalls;
      if (benchFrames_ % 120 == 0) Report();  // the web build never exits to report
    }
  }

  void Report() const {
    if (!options_.bench || benchFrames_ == 0) return;
    std::printf("bench: frames=%d frame_ms=%.3f draw_cpu_ms=%.3f quads=%u draw_calls=%u\n", benchFrames_,
                1000 * frameSeconds_ / benchFrames_, 1000 * drawSeconds_ / benchFrames_, lastQuads_, drawCalls_);
  }

 private:
  void CountLaunch() {
    engine::Storage storage(platform::PersistentDataPath());
    storage.EnsureExists();
    auto file = storage.PersistentDataPath() / "render-demo-launches.txt";
    if (auto bytes = engine::Storage::ReadFile(file)) launches_ = std::atoi(std::string(bytes->begin(), bytes->end()).c_str());
    std::string text = std::to_string(++launches_);
    std::string error;
    if (!engine::Storage::WriteFileAtomic(file, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), &error)) {
      std::fprintf(stderr, "demo: %s\n", error.c_str());
    }
    platform::SyncPersistentData();
  }

  void FillWorld(double time) {
    drawList_.Clear();
    for (int y = 0; y < kGrid; ++y) {
      for (int x = 0; x < kGrid; ++x) {
        drawList_.Add({tiles_[(x + y) % 2], static_cast<float>(x), static_cast<float>(y), 1, 1, 0, {}, 0});
      }
    }
    // Three items per tile, riding along the rows at the row's own speed.
    const int perRow = std::max(1, options_.items / kGrid);
    for (int i = 0; i < options_.items; ++i) {
      int row = i % kGrid;
      float speed = 0.4f + 0.1f * static_cast<float>(row % 5);
      float x = std::fmod(static_cast<float>(i / kGrid) * (static_cast<float>(kGrid) / static_cast<float>(perRow)) +
                              speed * static_cast<float>(time), static_cast<float>(kGrid)) - 0.5f;
      drawList_.Add({item_, x, static_cast<float>(row) + 0.18f * static_cast<float>((i / kGrid) % 3 - 1), 0.3f, 0.3f,
                     0, {255, 255, 255, 255}, 1});
    }
  }

  void HandleTouches(platform::Frame& f) {
    const engine::Input& in = f.input;
    uiTouch_.Update(scene_, in);
    // What the controls did not take moves the camera: one finger pans so
    // the world follows it, two fingers zoom by their change of distance.
    const engine::Touch* free[2] = {};
    int count = 0;
    for (const engine::Touch& t : in.Touches()) {
      if (!uiTouch_.IsCaptured(t.fingerId) && count < 2) free[count++] = &t;
    }
    float unitsPerPoint = camera_.ViewHeight() / std::max(1.0f, f.size.pointHeight);
    if (count == 2) {
      const engine::Touch &a = *free[0], &b = *free[1];
      float dist = std::hypot(a.x - b.x, a.y - b.y);
      if (a.phase == engine::TouchPhase::Began || b.phase == engine::TouchPhase::Began || pinchDist_ <= 0) {
        pinchDist_ = dist;
      } else if (dist > 1) {
        camera_.orthographicSize = std::clamp(camera_.orthographicSize * pinchDist_ / dist, 5.0f, 80.0f);
        pinchDist_ = dist;
      }
      return;
    }
    pinchDist_ = 0;
    if (count == 1 && in.TouchCount() == 1) {
      camera_.x = std::clamp(camera_.x - free[0]->deltaX * unitsPerPoint, -2.0f, kGrid + 2.0f);
      camera_.y = std::clamp(camera_.y + free[0]->deltaY * unitsPerPoint, -2.0f, kGrid + 2.0f);
    }
  }

  Options options_;
  engine::ContentStore content_;
  engine::Scene scene_;
  engine::Node* ui_ = nullptr;
  engine::Node* list_ = nullptr;
  engine::UiTouch uiTouch_;
  engine::DrawList drawList_;
  engine::WorldCamera camera_;
  engine::SpriteId tiles_[2] = {}, item_ = 0;
  float pinchDist_ = 0, fps_ = 0;
  int presses_ = 0, launches_ = 0;
  bool panelOpen_ = false;
  unsigned lastQuads_ = 0, drawCalls_ = 0;
  double drawSeconds_ = 0, frameSeconds_ = 0;
  int benchFrames_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  static Options options = ParseArgs(argc, argv);
  static Demo demo(options);
  platform::AppOptions app;
  app.title = "Quillspark render demo";
  app.assetsDir = options.assets;
  app.maxFrames = options.frames;
  app.vsync = !options.bench;
  app.uiScale = 1;  // one pixel per point: its desktop test clicks by pixel
  platform::AppCallbacks callbacks;  // nothing to keep when it goes away
  callbacks.start = [](platform::Frame& f) { demo.Start(f); };
  callbacks.update = [](platform::Frame& f) { demo.Update(f); };
  callbacks.draw = [](platform::Frame& f) { demo.Draw(f); };
  int code = platform::Run(app, std::move(callbacks));
  demo.Report();
  return code;
}
