#pragma once
#include <string>

#include "editing/EditFixture.h"
#include "engine/Input.h"
#include "game/grid/CameraView.h"

namespace game {

// A new game played by finger, as a phone reports touches: fingers down,
// moved and up through the platform's input, each frame through the
// session's step, so taps reach the controls and the editing modes the
// way a player's do.
class TapTest : public EditTest {
 public:
  // One frame of `dt` with what the fingers did since the last one.
  void Frame(float dt = 1.0f / 60.0f) {
    input_.BeginFrame(session().clock.Now());
    FrameInput frame;
    frame.dt = dt;
    frame.touches = input_.Touches();
    session().Step(frame);
  }
  // The screen point of a tile's centre, wherever the camera stands.
  engine::Point PointOf(int x, int y) {
    return session().Get<CameraView>().camera.WorldToScreen({static_cast<float>(x), static_cast<float>(y)},
                                                           session().scene.Width(), session().scene.Height());
  }
  // Puts the camera over a tile, as a drag of the map would.
  void Look(int x, int y) {
    auto& camera = session().Get<CameraView>().camera;
    camera.x = static_cast<float>(x);
    camera.y = static_cast<float>(y);
  }
  // A finger that lands on the tile, moves `movePoints` to the right
  // after `holdSeconds`, and lifts there, with an untouched frame after.
  void Touch(int x, int y, float holdSeconds, float movePoints = 0) {
    const engine::Point p = PointOf(x, y);
    input_.FingerDown(0, p.x, p.y, session().clock.Now());
    Frame();
    for (float held = 1.0f / 60.0f; held < holdSeconds; held += 1.0f / 60.0f) Frame();
    if (movePoints != 0) {
      input_.FingerMove(0, p.x + movePoints, p.y, session().clock.Now());
      Frame();
    }
    input_.FingerUp(0, p.x + movePoints, p.y, session().clock.Now());
    Frame();
    Frame();
  }
  // A quick tap on the tile's centre, as the driver's tapTile does.
  void TapTile(int x, int y) { Touch(x, y, 0); }
  // Presses a control by its path from the scene's root.
  bool Press(const std::string& path) {
    engine::Node* node = session().scene.Root().FindPath(path);
    EXPECT_NE(node, nullptr) << path;
    return node != nullptr && session().scene.Press(*node);
  }
  engine::Node& At(const std::string& path) {
    engine::Node* node = session().scene.Root().FindPath(path);
    if (node == nullptr) throw std::runtime_error("no node " + path);
    return *node;
  }
  std::string Text(const std::string& path) { return At(path).GetText(); }
  std::uint64_t Clicks() { return session().audio.PlayedCount(); }
  // The highlighted tiles as the state report lists them.
  nlohmann::json Highlights() { return ReportState()["editing"]["highlights"]; }

 private:
  engine::Input input_;
};

}  // namespace game
