#include <gtest/gtest.h>

#include <cmath>

#include "engine/Input.h"
#include "engine/UiTouch.h"

namespace {

using engine::Node;

// A 390 x 844 screen with a button at the top, a slider below it, and a
// scrolling list of ten 50-point buttons in a 100-point window.
class UiTouchTest : public testing::Test {
 protected:
  UiTouchTest() {
    button = Box(scene.Root(), "Button", 0, 0, 100, 50);
    button->button.emplace().onPress = [this] { ++presses; };
    slider = Box(scene.Root(), "Slider", 0, 100, 200, 40);
    slider->slider = engine::SliderPart{0, 0, 10, true, [this](float v) { changes.push_back(v); }};
    list = Box(scene.Root(), "List", 0, 200, 200, 100);
    list->scroll.emplace();
    list->layoutGroup = engine::LayoutGroupPart{engine::LayoutGroupPart::Kind::Vertical, 0, 0, 0, 50, false};
    for (int i = 0; i < 10; ++i) {
      Node* entry = list->CreateChild("Entry");
      entry->button.emplace().onPress = [this, i] { pressedEntry = i; };
    }
  }
  static Node* Box(Node& parent, const char* name, float x, float y, float w, float h) {
    Node* n = parent.CreateChild(name);
    n->rect = {0, 0, 0, 0, x, y, x + w, y + h};
    return n;
  }
  // Lands at `from`, moves in `steps` equal steps to `to`, lifts there.
  void Stroke(float fx, float fy, float tx, float ty, int steps = 4) {
    input.FingerDown(1, fx, fy, time);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      input.FingerMove(1, fx + (tx - fx) * i / steps, fy + (ty - fy) * i / steps, time);
      Frame();
    }
    input.FingerUp(1, tx, ty, time);
    Frame();
  }
  void Frame() {
    time += 0.016;
    input.BeginFrame(time);
    ui.Update(scene, input);
  }

  engine::Scene scene{390, 844};
  engine::Input input;
  engine::UiTouch ui;
  double time = 0;
  Node *button, *slider, *list;
  int presses = 0, pressedEntry = -1;
  std::vector<float> changes;
};

TEST_F(UiTouchTest, ATapPressesAndADragDoesNot) {
  struct Case {
    float fx, fy, tx, ty;
    int presses;
  } cases[] = {
      {50, 25, 50, 25, 1},   // tap
      {50, 25, 58, 25, 1},   // a small slip is still a tap
      {50, 25, 80, 25, 0},   // a drag
      {50, 25, 150, 25, 0},  // lifted outside
      {200, 25, 50, 25, 0},  // landed outside
  };
  for (const Case& c : cases) {
    presses = 0;
    Stroke(c.fx, c.fy, c.tx, c.ty);
    EXPECT_EQ(presses, c.presses) << c.fx << "," << c.fy << " -> " << c.tx << "," << c.ty;
  }
}

TEST_F(UiTouchTest, TheSliderFollowsTheFingerAndTellsEachChange) {
  Stroke(20, 120, 150, 120, 2);  // lands at 1, moves to 4.25 then 7.5
  EXPECT_EQ(changes, (std::vector<float>{1, 4, 8}));
  Stroke(150, 120, 900, 120, 1);
  EXPECT_EQ(slider->slider->value, 10) << "held at the end";
}

TEST_F(UiTouchTest, TouchesOnControlsAreCapturedAndOthersLeftToTheWorld) {
  input.FingerDown(1, 50, 25, 0);
  input.FingerDown(2, 300, 600, 0);
  Frame();
  EXPECT_TRUE(ui.IsCaptured(input.GetTouch(0).fingerId));
  EXPECT_FALSE(ui.IsCaptured(input.GetTouch(1).fingerId));
  input.FingerUp(1, 50, 25, 0);
  Frame();
  Frame();
  EXPECT_FALSE(ui.IsCaptured(0)) << "released with the lift";
}

TEST_F(UiTouchTest, ListsScrollPastTheSlopAndStillTakeTaps) {
  Stroke(100, 280, 100, 180, 5);  // up by 100
  EXPECT_FLOAT_EQ(list->scroll->scrollY, 100 - engine::UiTouch::kTapSlop) << "the slop is not scrolled";
  EXPECT_EQ(pressedEntry, -1) << "a scroll presses nothing";
  Stroke(100, 220, 100, 220);
  EXPECT_EQ(pressedEntry, 2) << "after 88 points of scrolling, entry 2 spans 212 to 262";
  Stroke(100, 290, 100, -900, 10);
  EXPECT_FLOAT_EQ(list->scroll->scrollY, 400) << "stops at the last entry";
  Stroke(100, 210, 100, 900, 10);
  EXPECT_FLOAT_EQ(list->scroll->scrollY, 0);
}

TEST_F(UiTouchTest, AControlDestroyedUnderTheFingerIsLetGo) {
  input.FingerDown(1, 50, 25, 0);
  Frame();
  scene.DestroyLater(*button);
  scene.FlushDestroyed();
  input.FingerUp(1, 50, 25, 0);
  Frame();  // must not touch the freed button
  EXPECT_EQ(presses, 0);
}

}  // namespace

// A 300 x 300 zoomable map (0.5 to 2 times) holding a 600 x 600 sheet with
// a button at its (100, 100), shown in a 300 x 300 window at (0, 400).
class PinchTest : public UiTouchTest {
 protected:
  PinchTest() {
    map = Box(scene.Root(), "Map", 0, 400, 300, 300);
    map->scroll = engine::ScrollPart{true, true, 0, 0, true, 1, 0.5f, 2};
    Node* sheet = Box(*map, "Sheet", 0, 0, 600, 600);
    node = Box(*sheet, "Node", 100, 100, 50, 50);
    node->button.emplace().onPress = [this] { ++nodePresses; };
  }
  // Two fingers land at a and b and move apart (or together) to a2, b2 in
  // `steps` steps, then lift.
  void TwoFingers(float ax, float ay, float bx, float by, float a2x, float a2y, float b2x, float b2y, int steps = 4) {
    input.FingerDown(1, ax, ay, time);
    input.FingerDown(2, bx, by, time);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      input.FingerMove(1, ax + (a2x - ax) * i / steps, ay + (a2y - ay) * i / steps, time);
      input.FingerMove(2, bx + (b2x - bx) * i / steps, by + (b2y - by) * i / steps, time);
      Frame();
    }
    input.FingerUp(1, a2x, a2y, time);
    input.FingerUp(2, b2x, b2y, time);
    Frame();
  }
  Node *map, *node;
  int nodePresses = 0;
};

TEST_F(PinchTest, TwoFingersZoomAboutTheirMiddleWithinTheLimits) {
  // Apart from 50 to 100 points about (125, 525): twice the size, and the
  // sheet's point under the middle (125, 125) stays there.
  TwoFingers(100, 525, 150, 525, 75, 525, 175, 525);
  EXPECT_NEAR(map->scroll->zoom, 2, 1e-4);
  EXPECT_NEAR(map->scroll->scrollX, 125, 1e-3);
  EXPECT_NEAR(map->scroll->scrollY, 125, 1e-3);
  const engine::Rect r = scene.RectOf(*node);
  EXPECT_NEAR(r.x, 200 - 125, 1e-3);
  EXPECT_NEAR(r.w, 100, 1e-3) << "its size grows with the zoom";
  EXPECT_EQ(nodePresses, 0) << "a pinch presses nothing";
  EXPECT_FLOAT_EQ(engine::Scene::ContentScale(*node), 2);
  // Further apart: held at the most.
  TwoFingers(100, 525, 150, 525, 25, 525, 225, 525);
  EXPECT_FLOAT_EQ(map->scroll->zoom, 2);
  // Together: held at the least, and the content back within the window.
  TwoFingers(50, 525, 250, 525, 140, 525, 160, 525);
  EXPECT_FLOAT_EQ(map->scroll->zoom, 0.5f);
  EXPECT_FLOAT_EQ(map->scroll->scrollX, 0) << "a 300-point sheet fills the window";
  EXPECT_FLOAT_EQ(map->scroll->scrollY, 0);
}

TEST_F(PinchTest, OneFingerStillDragsAndTaps) {
  Stroke(200, 600, 100, 500, 5);
  EXPECT_FLOAT_EQ(map->scroll->scrollX, 100 - engine::UiTouch::kTapSlop / std::sqrt(2.0f));
  EXPECT_FLOAT_EQ(map->scroll->zoom, 1);
  map->scroll->scrollX = map->scroll->scrollY = 0;
  Stroke(125, 525, 125, 525);
  EXPECT_EQ(nodePresses, 1);
}
