#include <gtest/gtest.h>

#include "game/grid/CameraView.h"
#include "game/grid/HandleCamera.h"
#include "support/GameFixture.h"

namespace game {
namespace {

using engine::Touch;
using engine::TouchPhase;
constexpr float kFrame = 1.0f / 60;

class Camera : public testing_support::GameTest {
 protected:
  Camera() {
    screen.widthPoints = 390;
    screen.heightPoints = 844;
    screen.isOverUi = [](float, float y) { return y > 800; };  // a button bar at the bottom
  }
  engine::WorldCamera& View() { return session().Get<CameraView>().camera; }
  void Frame(std::vector<Touch> touches) { camera.Update(kFrame, touches, screen); }
  static Touch T(int finger, TouchPhase phase, float x, float y) { return Touch{finger, phase, x, y, 0, 0, 0}; }

  HandleCamera camera;
  HandleCamera::Screen screen;
};

TEST_F(Camera, DragMovesAgainstTheFingerFasterWhenZoomedOut) {
  const struct {
    float size, pixelsPerPoint, expectedMove;
  } cases[] = {{20, 1, 1.25f}, {40, 1, 2.5f}, {20, 2, 2.5f}};
  for (auto c : cases) {
    View() = {31.5f, 31.5f, c.size};
    screen.pixelsPerPoint = c.pixelsPerPoint;
    Frame({});
    Frame({T(0, TouchPhase::Began, 100, 400)});
    Frame({T(0, TouchPhase::Moved, 200, 400)});  // 100 points to the right
    EXPECT_NEAR(View().x, 31.5f - c.expectedMove, 1e-4) << c.size;
    EXPECT_FLOAT_EQ(View().y, 31.5f);
    Frame({T(0, TouchPhase::Moved, 200, 300)});  // up the screen: the view goes down
    EXPECT_NEAR(View().y, 31.5f - c.expectedMove, 1e-4) << c.size;
  }
}

TEST_F(Camera, NeverLeavesItsBounds) {
  Frame({T(0, TouchPhase::Began, 0, 400)});
  for (int i = 0; i < 200; ++i) Frame({T(0, TouchPhase::Moved, i % 2 ? 0.0f : 390.0f, i % 2 ? 0.0f : 790.0f)});
  EXPECT_GE(View().x, -2);
  EXPECT_LE(View().x, 66);
  for (int i = 0; i < 200; ++i) Frame({T(0, TouchPhase::Moved, 390.0f - (i + 1) * 1.9f, 790.0f - (i + 1) * 3.9f)});
  EXPECT_GE(View().x, -2);
  EXPECT_LE(View().x, 66);
  EXPECT_GE(View().y, -2);
  EXPECT_LE(View().y, 66);
}

TEST_F(Camera, PinchNeedsToPassItsThresholds) {
  const struct {
    float change;  // of the distance between the fingers, pixels
    int direction;  // -1 closer view (smaller size), 0 none, +1 farther
  } cases[] = {{8, 0}, {12, -1}, {-15, 0}, {-25, 1}};
  for (auto c : cases) {
    View() = {31.5f, 31.5f, 20};
    Frame({});
    Frame({T(0, TouchPhase::Began, 150, 400), T(1, TouchPhase::Began, 250, 400)});
    Frame({T(0, TouchPhase::Moved, 150, 400), T(1, TouchPhase::Moved, 250 + c.change, 400)});
    float size = View().orthographicSize;
    const float sign = size < 20 ? -1.0f : (size > 20 ? 1.0f : 0.0f);
    EXPECT_EQ(sign, static_cast<float>(c.direction)) << "distance changed by " << c.change << ", size " << size;
  }
}

TEST_F(Camera, ViewSizeStaysBetweenItsLimits) {
  for (float spread : {2000.0f, -2000.0f}) {
    View() = {31.5f, 31.5f, 20};
    Frame({});
    Frame({T(0, TouchPhase::Began, 195, 400), T(1, TouchPhase::Began, 196, 400)});
    for (int i = 1; i <= 200; ++i) {
      float d = spread > 0 ? i * 50.0f : 2000.0f - i * 10.0f;
      Frame({T(0, TouchPhase::Moved, 195, 400), T(1, TouchPhase::Moved, 196 + d, 400)});
      ASSERT_GE(View().orthographicSize, 5);
      ASSERT_LE(View().orthographicSize, 80);
    }
  }
}

TEST_F(Camera, LiftingOneFingerAfterAPinchDoesNotJump) {
  Frame({T(0, TouchPhase::Began, 100, 400)});
  Frame({T(0, TouchPhase::Stationary, 100, 400), T(1, TouchPhase::Began, 300, 400)});
  Frame({T(0, TouchPhase::Moved, 90, 400), T(1, TouchPhase::Moved, 310, 400)});
  float x = View().x, y = View().y;
  Frame({T(0, TouchPhase::Stationary, 90, 400), T(1, TouchPhase::Ended, 310, 400)});
  Frame({T(0, TouchPhase::Moved, 250, 500)});  // far from where the drag began
  Frame({T(0, TouchPhase::Moved, 250, 500)});
  EXPECT_FLOAT_EQ(View().x, x);
  EXPECT_FLOAT_EQ(View().y, y);
}

TEST_F(Camera, TouchesOnControlsAreLeftAlone) {
  Frame({T(0, TouchPhase::Began, 100, 820)});
  Frame({T(0, TouchPhase::Moved, 300, 820)});
  EXPECT_FLOAT_EQ(View().x, 31.5f);
  EXPECT_EQ(camera.lastID1, -1);
}

}  // namespace
}  // namespace game
