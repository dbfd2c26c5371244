#pragma once
#include "editing/EditFixture.h"
#include "engine/Input.h"
#include "game/grid/CameraView.h"

namespace game {

// A new game played by touch: fingers land on the screen points of tiles,
// as the driver's tapTile does, and go through the session step to the
// controls, the camera and the open editing mode.
class TapTest : public EditTest {
 public:
  // The screen point (points) of a tile's centre where the camera stands.
  engine::Point PointOf(int x, int y) {
    const engine::Scene& scene = session().scene;
    return session().Get<CameraView>().camera.WorldToScreen({static_cast<float>(x), static_cast<float>(y)},
                                                            scene.Width(), scene.Height());
  }
  // A finger down for one frame, up the next, then a frame untouched.
  void TapTile(int x, int y) { Touch(x, y, 0, 0); }
  // A finger that lands on the tile, slides `slide` points to the right in
  // one frame and is held still for `hold` seconds before it lifts.
  void Touch(int x, int y, float slide, double hold) {
    const engine::Point p = PointOf(x, y);
    input_.FingerDown(0, p.x, p.y, Now());
    Frame();
    if (slide != 0) {
      input_.FingerMove(0, p.x + slide, p.y, Now());
      Frame();
    }
    const double until = Now() + hold;
    while (Now() < until) Frame();
    input_.FingerUp(0, p.x + slide, p.y, Now());
    Frame();
    Frame();
  }
  // Presses the control at a node path, as the driver's press does.
  bool Press(const std::string& path) {
    engine::Node* node = session().scene.Root().FindPath(path);
    EXPECT_NE(node, nullptr) << path;
    return node != nullptr && session().scene.Press(*node);
  }
  // The highlighted tiles as the state report lists them.
  nlohmann::json Highlights() { return ReportState()["editing"]["highlights"]; }
  std::uint64_t Clicks() { return session().audio.PlayedCount(); }

 private:
  double Now() { return session().clock.Now(); }
  void Frame() {
    input_.BeginFrame(Now());
    FrameInput frame;
    frame.touches = input_.Touches();
    session().Step(frame);
  }
  engine::Input input_;
};

}  // namespace game
