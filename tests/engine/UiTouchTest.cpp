#include <gtest/gtest.h>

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
