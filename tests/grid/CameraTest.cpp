/*
 * Drives HandleCamera with hand-made touch lists, frame by frame, and checks the WorldCamera kept
 * in the session's CameraView. The fixture holds the screen, the frame time and the handler; a
 * test places the camera, feeds frames through Frame or Pinch, and compares world points or zoom
 * before and after. The handler remembers fingers between frames, so a frame without touches has
 * to separate one gesture from the next. Several tests repeat the same strokes at varied frame
 * rates and pixel densities and expect the same result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/Input.h"
#include "game/grid/CameraView.h"
#include "game/grid/HandleCamera.h"
#include "support/GameFixture.h"

namespace game {
namespace {

using engine::Touch;
using engine::TouchPhase;

// A phone held upright shows this many tiles across at the starting zoom.
constexpr float kPhoneTilesAcross = 2 * 20 * 390.0f / 844.0f;

// The frame time in seconds and the density that Restart applies. Both go only into the handler's
// input; the expected positions are worked out without them.
struct Rate {
  float dt, pixelsPerPoint;
};
// Every pairing of 30, 60 and 120 frames a second with 1x, 2x and 3x screens.
std::vector<Rate> AllRates() {
  std::vector<Rate> rates;
  for (float fps : {30.0f, 60.0f, 120.0f}) {
    for (float ppp : {1.0f, 2.0f, 3.0f}) rates.push_back({1 / fps, ppp});
  }
  return rates;
}

class Camera : public testing_support::GameTest {
 protected:
  // Runs after the members are built, so the screen has its size and its isOverUi before the first
  // Update.
  Camera() { SetScreen(390, 844); }
  // The lambda keeps its own copy of h, so the size has to change through here; writing
  // heightPoints directly would leave the bar at its old place. At 844 points high the bar takes
  // touches with y above 800.
  void SetScreen(float w, float h) {
    screen.widthPoints = w;
    screen.heightPoints = h;
    screen.isOverUi = [h](float, float y) { return y > h - 44; };  // a button bar at the bottom
  }
  engine::WorldCamera& View() { return session().Get<CameraView>().camera; }
  void Frame(std::vector<Touch> touches) { camera.Update(dt, touches, screen); }
  static Touch T(int finger, TouchPhase phase, float x, float y) { return Touch{finger, phase, x, y, 0, 0, 0}; }
  // Uses the camera as it is at the moment of the call, so a point taken before a gesture has to
  // be stored, not worked out again later.
  engine::Point WorldAt(float x, float y) { return View().ScreenToWorld({x, y}, screen.widthPoints, screen.heightPoints); }
  // ViewHeight spans the whole height, so it is scaled by the shorter side over the height.
  // Upright at 390 x 844 with 40 tiles high that gives 40 * 390 / 844 = 18.48; on a wide screen
  // the height is the shorter side and the result is ViewHeight itself.
  float TilesAcrossShorterSide() {
    float w = screen.widthPoints, h = screen.heightPoints;
    return View().ViewHeight() * std::min(w, h) / h;
  }
  // The camera at (x, y) with the given zoom, on the current screen.
  void Place(float x, float y, float viewSize) {
    // The whole camera is overwritten, so FitTo comes last, once viewSize and the screen are both
    // set.
    CameraView& view = session().Get<CameraView>();
    view.camera = {x, y, 0};
    view.viewSize = viewSize;
    view.FitTo(screen.widthPoints, screen.heightPoints);
  }
  void Restart(Rate rate) {
    // The first empty frame lets go of fingers a former case left down, before the camera is
    // placed; otherwise the new touches could join the old gesture. The second runs at the new
    // rate, so the case begins from a settled view. 31.5 is the middle of tiles 0 to 63.
    Frame({});
    Place(31.5f, 31.5f, 20);
    dt = rate.dt;
    screen.pixelsPerPoint = rate.pixelsPerPoint;
    Frame({});
  }
  // Two fingers from one pair of positions to another over `steps` frames.
  void Pinch(float ax0, float ay0, float bx0, float by0, float ax1, float ay1, float bx1, float by1, int steps) {
    // The fingers are not lifted at the end, so the caller follows with an empty frame or with
    // Restart. In the last step f is exactly 1, which puts both fingers on their end points.
    Frame({T(0, TouchPhase::Began, ax0, ay0), T(1, TouchPhase::Began, bx0, by0)});
    for (int i = 1; i <= steps; ++i) {
      float f = static_cast<float>(i) / steps;
      Frame({T(0, TouchPhase::Moved, ax0 + (ax1 - ax0) * f, ay0 + (ay1 - ay0) * f),
             T(1, TouchPhase::Moved, bx0 + (bx1 - bx0) * f, by0 + (by1 - by0) * f)});
    }
  }

  HandleCamera camera{session()};
  HandleCamera::Screen screen;
  float dt = 1.0f / 60;
};

TEST_F(Camera, TheWorldPointUnderTheFingerStaysUnderIt) {
  // Long jumps are mixed with steps of 3 and 1 points. A threshold before dragging starts, or
  // smoothing that lags behind, would leave the grabbed point away from the finger at one of them.
  const std::vector<engine::Point> path = {{100, 400}, {103, 398}, {160, 371}, {240, 300}, {120, 520}, {121, 520}};
  for (Rate rate : AllRates()) {
    Restart(rate);
    engine::Point grabbed = WorldAt(path[0].x, path[0].y);
    Frame({T(0, TouchPhase::Began, path[0].x, path[0].y)});
    for (std::size_t i = 1; i < path.size(); ++i) {
      Frame({T(0, TouchPhase::Moved, path[i].x, path[i].y)});
      engine::Point under = WorldAt(path[i].x, path[i].y);
      ASSERT_NEAR(under.x, grabbed.x, 1e-3) << "dt " << rate.dt << ", " << rate.pixelsPerPoint << "x, step " << i;
      ASSERT_NEAR(under.y, grabbed.y, 1e-3) << "dt " << rate.dt << ", " << rate.pixelsPerPoint << "x, step " << i;
    }
    // Held still, the view stays; lifted, it stays where it was left.
    float x = View().x, y = View().y;
    Frame({T(0, TouchPhase::Stationary, 121, 520)});
    Frame({T(0, TouchPhase::Ended, 121, 520)});
    EXPECT_FLOAT_EQ(View().x, x);
    EXPECT_FLOAT_EQ(View().y, y);
  }
}

TEST_F(Camera, PinchZoomsAboutTheMidpointOfTheFingers) {
  // The cases keep the size between the limits of 5 and 80, so clamping plays no part: 20 becomes
  // 10 when the gap goes from 100 to 200, 40 when it goes from 200 to 100, and about 6.67 when it
  // goes from 100 to 300.
  const struct {
    const char* what;
    float ax0, ay0, bx0, by0, ax1, ay1, bx1, by1;
  } cases[] = {
      {"spread to twice the gap", 150, 400, 250, 400, 100, 400, 300, 400},
      {"closed to half the gap", 100, 400, 300, 400, 150, 400, 250, 400},
      {"spread by 8 points", 150, 400, 250, 400, 150, 400, 258, 400},
      {"spread while moving up and right", 150, 400, 250, 400, 180, 300, 320, 300},
      {"off-centre, upright", 60, 150, 60, 250, 60, 100, 60, 400},
      {"moved together, gap kept", 150, 400, 250, 400, 200, 500, 300, 500},
  };
  for (Rate rate : AllRates()) {
    for (const auto& c : cases) {
      Restart(rate);
      float startGap = std::hypot(c.bx0 - c.ax0, c.by0 - c.ay0), endGap = std::hypot(c.bx1 - c.ax1, c.by1 - c.ay1);
      // Taken before the fingers land. The same world point has to lie under the final midpoint,
      // even where the midpoint itself has moved, so zoom and pan are checked together.
      engine::Point pivot = WorldAt((c.ax0 + c.bx0) / 2, (c.ay0 + c.by0) / 2);
      Pinch(c.ax0, c.ay0, c.bx0, c.by0, c.ax1, c.ay1, c.bx1, c.by1, 7);
      engine::Point under = WorldAt((c.ax1 + c.bx1) / 2, (c.ay1 + c.by1) / 2);
      EXPECT_NEAR(under.x, pivot.x, 1e-3) << c.what << ", dt " << rate.dt << ", " << rate.pixelsPerPoint << "x";
      EXPECT_NEAR(under.y, pivot.y, 1e-3) << c.what << ", dt " << rate.dt << ", " << rate.pixelsPerPoint << "x";
      EXPECT_NEAR(View().orthographicSize, 20 * startGap / endGap, 1e-3) << c.what << ", dt " << rate.dt;
    }
  }
}

// On any shape of screen the zoom stops where a phone held upright would
// show 5 and 80 tiles above and below its centre.
TEST_F(Camera, ZoomStopsAtItsLimitsOnEveryShape) {
  const struct {
    float w, h;
  } shapes[] = {{390, 844}, {844, 390}, {1280, 720}, {768, 1024}};
  for (auto shape : shapes) {
    SetScreen(shape.w, shape.h);
    for (float towards : {5.0f, 80.0f}) {
      Restart({1.0f / 60, 1});
      float cx = shape.w / 2, cy = shape.h / 2;
      // One round changes the gap between 40 and 300 points, a factor of 7.5, so 20 would already
      // become 2.67 or 150 and pass the limit. The later rounds go on pushing against it, and the
      // empty frame ends each pinch.
      for (int round = 0; round < 6; ++round) {
        if (towards < 20) Pinch(cx - 20, cy, cx + 20, cy, cx - 150, cy, cx + 150, cy, 4);
        else Pinch(cx - 150, cy, cx + 150, cy, cx - 20, cy, cx + 20, cy, 4);
        Frame({});
      }
      EXPECT_NEAR(TilesAcrossShorterSide(), kPhoneTilesAcross * towards / 20, 1e-3) << shape.w << "x" << shape.h;
      // Turning back moves away from the limit at once: nothing was stored up.
      float before = View().orthographicSize;
      // Closing from 300 to 150 points doubles the size and spreading from 40 to 80 halves it. Had
      // the handler kept the unclamped zoom of the rounds before, this small pinch would be used
      // up without a visible change.
      if (towards < 20) Pinch(cx - 150, cy, cx + 150, cy, cx - 75, cy, cx + 75, cy, 2);
      else Pinch(cx - 20, cy, cx + 20, cy, cx - 40, cy, cx + 40, cy, 2);
      EXPECT_NEAR(View().orthographicSize, towards < 20 ? before * 2 : before / 2, 1e-3) << shape.w << "x" << shape.h;
    }
  }
}

TEST_F(Camera, NeverLeavesItsBoundsAndFollowsAgainAtOnce) {
  for (Rate rate : AllRates()) {
    Restart(rate);
    // The view moves against the finger: x falls by 350 * 40 / 844 = 16.6 tiles a drag and y rises
    // by 32.7. From 31.5, y meets its bound in the second drag and x in the third; the others
    // press against the corner.
    for (int drag = 0; drag < 12; ++drag) {  // far to the right and down
      Frame({T(0, TouchPhase::Began, 20, 100)});
      Frame({T(0, TouchPhase::Moved, 370, 790)});
      Frame({T(0, TouchPhase::Ended, 370, 790)});
      Frame({});
      ASSERT_GE(View().x, -2);
      ASSERT_LE(View().y, 66);
    }
    EXPECT_FLOAT_EQ(View().x, -2);
    EXPECT_FLOAT_EQ(View().y, 66);
    // A pinch at the edge keeps the camera inside as well.
    Pinch(10, 100, 30, 100, 10, 100, 200, 100, 3);
    Frame({});
    EXPECT_GE(View().x, -2);
    EXPECT_LE(View().y, 66);
    // The pinch changed the zoom, so the view is set back to 20. The 100 points then span 100 * 40
    // / 844 = 4.74 tiles, and the full distance has to show in the first move, with nothing owed
    // from the drags past the edge.
    Place(-2, 66, 20);
    // Back by 100 points: the view moves by what 100 points span.
    Frame({T(0, TouchPhase::Began, 300, 400)});
    Frame({T(0, TouchPhase::Moved, 200, 400)});
    EXPECT_NEAR(View().x, -2 + 100 * View().ViewHeight() / screen.heightPoints, 1e-4) << "dt " << rate.dt;
    Frame({T(0, TouchPhase::Ended, 200, 400)});
  }
}

TEST_F(Camera, TheScreensShorterSideShowsThePhonesTilesAfterAResize) {
  // The first shape comes again at the end, which checks that repeated resizing does not drift and
  // leaves the second pass a 390 x 844 screen for its pinch.
  const struct {
    float w, h;
  } shapes[] = {{390, 844}, {844, 390}, {1280, 720}, {768, 1024}, {320, 568}, {1024, 768}, {390, 844}};
  for (float zoomedTo : {1.0f, 0.5f}) {
    Restart({1.0f / 60, 1});
    // The midpoint stays at (195, 400) while the size halves, so about 9.24 tiles are then
    // expected across the shorter side.
    if (zoomedTo < 1) Pinch(145, 400, 245, 400, 95, 400, 295, 400, 2);  // the gap doubles
    Frame({});
    float x = View().x, y = View().y;
    for (auto shape : shapes) {
      SetScreen(shape.w, shape.h);
      Frame({});
      EXPECT_NEAR(TilesAcrossShorterSide(), kPhoneTilesAcross * zoomedTo, 1e-3) << shape.w << "x" << shape.h;
      EXPECT_FLOAT_EQ(View().x, x) << "the centre of the view stays";
      EXPECT_FLOAT_EQ(View().y, y);
    }
  }
}

TEST_F(Camera, TheWheelZoomsAboutThePointer) {
  engine::Input input;
  double now = 0;
  // The camera is given only input.Touches(), so the turn of the wheel has to reach it as touches,
  // spread over the frames run here.
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) {
      now += dt;
      input.BeginFrame(now);
      camera.Update(dt, input.Touches(), screen);
    }
  };
  for (float steps : {2.0f, -1.0f}) {
    // Taken anew in each pass, because the pass before has changed the view. Positive steps must
    // make the size smaller, negative ones must not.
    engine::Point grabbed = WorldAt(150, 200);
    float size = View().orthographicSize;
    input.Wheel(150, 200, steps, now);
    frames(5);
    engine::Point under = WorldAt(150, 200);
    EXPECT_NEAR(under.x, grabbed.x, 1e-3) << steps;
    EXPECT_NEAR(under.y, grabbed.y, 1e-3) << steps;
    EXPECT_EQ(View().orthographicSize < size, steps > 0) << steps;
  }
}

TEST_F(Camera, LiftingOneFingerAfterAPinchDoesNotJump) {
  Frame({T(0, TouchPhase::Began, 100, 400)});
  Frame({T(0, TouchPhase::Stationary, 100, 400), T(1, TouchPhase::Began, 300, 400)});
  Frame({T(0, TouchPhase::Moved, 90, 400), T(1, TouchPhase::Moved, 310, 400)});
  float x = View().x, y = View().y;
  // The remaining finger then goes 160 points right and 100 down in one frame. That move has to
  // set a new anchor instead of dragging from the old one, and the repeated frame shows that the
  // jump is not made up later.
  Frame({T(0, TouchPhase::Stationary, 90, 400), T(1, TouchPhase::Ended, 310, 400)});
  Frame({T(0, TouchPhase::Moved, 250, 500)});  // far from where the drag began
  Frame({T(0, TouchPhase::Moved, 250, 500)});
  EXPECT_FLOAT_EQ(View().x, x);
  EXPECT_FLOAT_EQ(View().y, y);
  // From there the finger drags as usual.
  engine::Point grabbed = WorldAt(250, 500);
  Frame({T(0, TouchPhase::Moved, 200, 450)});
  EXPECT_NEAR(WorldAt(200, 450).x, grabbed.x, 1e-3);
  EXPECT_NEAR(WorldAt(200, 450).y, grabbed.y, 1e-3);
}

TEST_F(Camera, ADragThatStartsOnAControlNeverMovesTheView) {
  // At y 820 the finger lands below the 800 line of the bar. What counts is where it began, so
  // leaving the bar later does not hand it to the camera.
  Frame({T(0, TouchPhase::Began, 100, 820)});
  Frame({T(0, TouchPhase::Moved, 300, 820)});
  EXPECT_FLOAT_EQ(View().x, 31.5f);
  EXPECT_EQ(camera.lastID1, -1);
  // Out onto the map, still the same finger: the control keeps it.
  Frame({T(0, TouchPhase::Moved, 300, 500)});
  Frame({T(0, TouchPhase::Moved, 200, 400)});
  EXPECT_FLOAT_EQ(View().x, 31.5f);
  EXPECT_FLOAT_EQ(View().y, 31.5f);
  // The next touch has the same finger number 0, so the hold on it must end with the lift. Moving
  // left then takes the view to the right.
  Frame({T(0, TouchPhase::Ended, 200, 400)});
  Frame({});
  // The next finger drags again.
  Frame({T(0, TouchPhase::Began, 200, 400)});
  Frame({T(0, TouchPhase::Moved, 100, 400)});
  EXPECT_GT(View().x, 31.5f);
}

}  // namespace
}  // namespace game
