/*
 * Feeds raw finger and wheel events into the input and checks the touches each frame then shows.
 * Events only queue up; BeginFrame turns them into phases, so each test sends events, begins a
 * frame and reads the touches, in that order. Most finger cases are short text scripts, played by
 * one function and compared as a single string. The wheel tests check that notches come out as a
 * two-finger pinch.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Input.h"

namespace {

using engine::Input;
using engine::TouchPhase;

// One frame of a script: the raw events that arrive before it, then what
// the game must see in it, written "id:phase" per touch in order.
struct Step {
  // A cancel line has no position, so its x and y stay 0 when parsed.
  std::vector<std::string> events;  // "down K x y", "move K x y", "up K x y", "cancel K"
  std::string seen;
};

const char* PhaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began: return "began";
    case TouchPhase::Moved: return "moved";
    case TouchPhase::Stationary: return "still";
    case TouchPhase::Ended: return "ended";
    case TouchPhase::Cancelled: return "cancelled";
  }
  // Reached only by a value outside the enum.
  return "?";
}

// Plays a script and joins what each frame showed with " | ". Events carry the time of the
// previous frame, and the next frame begins 0.1 later. A frame without touches adds an empty part:
// a tap over three frames ends in "0:ended | ".
std::string Play(Input& input, const std::vector<Step>& steps) {
  std::string all;
  double t = 0;
  for (const Step& step : steps) {
    for (const std::string& e : step.events) {
      // Room for seven characters and the terminator, matching the %7s below.
      char kind[8] = {};
      long long key = 0;
      float x = 0, y = 0;
      std::sscanf(e.c_str(), "%7s %lld %f %f", kind, &key, &x, &y);
      std::string k = kind;
      if (k == "down") input.FingerDown(key, x, y, t);
      if (k == "move") input.FingerMove(key, x, y, t);
      if (k == "up") input.FingerUp(key, x, y, t);
      if (k == "cancel") input.FingerCancel(key, t);
    }
    t += 0.1;
    input.BeginFrame(t);
    std::string seen;
    // Touches come in landing order, not by id: a finger that reuses id 0 is listed after the
    // older id 1.
    for (const auto& touch : input.Touches()) {
      seen += (seen.empty() ? "" : " ") + std::to_string(touch.fingerId) + ":" + PhaseName(touch.phase);
    }
    all += (all.empty() ? "" : " | ") + seen;
  }
  return all;
}

struct Script {
  const char* name;
  std::vector<Step> steps;
};

// Lets the test library print a script by name instead of as raw bytes.
void PrintTo(const Script& s, std::ostream* os) { *os << s.name; }

class InputPhases : public testing::TestWithParam<Script> {};

TEST_P(InputPhases, FollowEachFingerFrameByFrame) {
  Input input;
  std::string expected;
  // Joined by the same rule as in Play, so empty frames line up, including a leading one, which
  // leaves no separator.
  for (const Step& s : GetParam().steps) expected += (expected.empty() ? "" : " | ") + s.seen;
  EXPECT_EQ(Play(input, GetParam().steps), expected);
}

// A touch shows one phase per frame, and what does not fit waits: down and up together show as
// began, then ended. A key that lifts and lands again within one frame shows its end first and
// begins anew in the next. The names become part of the test names, so they must be unique and
// hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Scripts, InputPhases,
    testing::Values(
        Script{"TapOverThreeFrames", {{{"down 7 10 10"}, "0:began"}, {{}, "0:still"}, {{"up 7 10 10"}, "0:ended"}, {{}, ""}}},
        Script{"DragMovesThenStandsStill",
               {{{"down 7 10 10"}, "0:began"}, {{"move 7 20 10", "move 7 30 10"}, "0:moved"}, {{}, "0:still"}}},
        // A finger that lands and lifts between two frames is still seen.
        Script{"QuickTapSpansTwoFrames", {{{"down 7 10 10", "up 7 10 10"}, "0:began"}, {{}, "0:ended"}, {{}, ""}}},
        Script{"MoveInTheLandingFrameWaits", {{{"down 7 10 10", "move 7 15 10"}, "0:began"}, {{}, "0:moved"}}},
        Script{"SecondFingerGetsTheNextId",
               {{{"down 7 0 0"}, "0:began"}, {{"down 9 5 5"}, "0:still 1:began"}, {{"up 7 0 0"}, "0:ended 1:still"},
                {{}, "1:still"}}},
        // Ids are small and reused: the lowest one free.
        Script{"FreedIdIsReused",
               {{{"down 7 0 0", "down 9 5 5"}, "0:began 1:began"}, {{"up 7 0 0"}, "0:ended 1:still"},
                {{"down 3 1 1"}, "1:still 0:began"}}},
        Script{"CancelEndsTheTouch", {{{"down 7 0 0"}, "0:began"}, {{"cancel 7"}, "0:cancelled"}, {{}, ""}}},
        Script{"EventsOfUnknownFingersAreDropped", {{{"move 4 1 1", "up 4 1 1"}, ""}}},
        Script{"LandingTwiceWithoutALiftIsAMove",
               {{{"down 7 0 0"}, "0:began"}, {{"down 7 5 0"}, "0:moved"}, {{"up 7 5 0"}, "0:ended"}}},
        Script{"SameKeyLandsAgainAfterLifting",
               {{{"down 7 0 0"}, "0:began"}, {{"up 7 0 0", "down 7 2 2"}, "0:ended"}, {{}, "0:began"}}}),
    [](const testing::TestParamInfo<Script>& info) { return info.param.name; });

TEST(Input, DeltaIsTheMovementSinceThePreviousFrame) {
  Input input;
  input.FingerDown(1, 10, 10, 0.0);
  input.BeginFrame(0.0);
  input.FingerMove(1, 14, 10, 0.01);
  input.FingerMove(1, 20, 7, 0.02);
  input.BeginFrame(0.03);
  // Both moves fall into one frame and add up: 20 - 10 = 10 across and 7 - 10 = -3 down.
  const auto& t = input.GetTouch(0);
  EXPECT_FLOAT_EQ(t.deltaX, 10);
  EXPECT_FLOAT_EQ(t.deltaY, -3);
  EXPECT_FLOAT_EQ(t.x, 20);
  EXPECT_NEAR(t.deltaTime, 0.01, 1e-6);  // since the previous change
  input.BeginFrame(0.5);
  EXPECT_EQ(input.GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FLOAT_EQ(input.GetTouch(0).deltaX, 0);
  // Counted from the last move at 0.02, not from the last frame: 0.5 - 0.02 = 0.48.
  EXPECT_NEAR(input.GetTouch(0).deltaTime, 0.48, 1e-6);
}

// The wheel plays out as a two-finger pinch the camera code already knows:
// land, spread (or close) by the steps, lift.
TEST(Input, WheelBecomesAPinchAboutTheMouse) {
  // A positive step must spread the fingers and a negative one close them.
  for (float steps : {1.0f, -1.0f}) {
    Input input;
    input.Wheel(200, 100, steps, 0);
    std::vector<float> gaps;
    std::vector<TouchPhase> phases;
    // The pinch takes three frames; the fourth must show no touches and so adds nothing to the
    // lists.
    for (int frame = 0; frame < 4; ++frame) {
      input.BeginFrame(frame * 0.016);
      if (input.TouchCount() == 2) {
        EXPECT_FLOAT_EQ(input.GetTouch(0).x + input.GetTouch(1).x, 400) << "centred on the mouse";
        gaps.push_back(input.GetTouch(1).x - input.GetTouch(0).x);
        phases.push_back(input.GetTouch(0).phase);
      }
    }
    // Stops the test on a mismatch, since gaps is indexed next.
    ASSERT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended}));
    EXPECT_FLOAT_EQ(gaps[1] - gaps[0], steps * Input::kWheelStepPoints);
    input.BeginFrame(1);
    EXPECT_EQ(input.TouchCount(), 0);
  }
}

TEST(Input, QuickWheelNotchesAreAllPlayedOut) {
  Input input;
  int spreads = 0;
  for (int frame = 0; frame < 12; ++frame) {
    if (frame < 4) input.Wheel(200, 100, 1, 0);  // a notch every frame
    input.BeginFrame(frame * 0.016);
    if (input.TouchCount() == 2 && input.GetTouch(0).phase == TouchPhase::Moved) {
      // Each finger covers half the spread and finger 0 moves left, so -2 times its delta is the
      // whole change. Dividing by the step and rounding gives notches, so the sum is right whether
      // notches are played singly or merged.
      spreads += static_cast<int>((input.GetTouch(0).deltaX * -2) / Input::kWheelStepPoints + 0.5f);
    }
  }
  EXPECT_EQ(spreads, 4) << "no notch is lost";
}

TEST(Input, WheelIsIgnoredWhileAFingerIsDown) {
  Input input;
  input.FingerDown(1, 10, 10, 0);
  input.BeginFrame(0);
  input.Wheel(200, 100, 1, 0);
  input.BeginFrame(0.1);
  // A second frame, so a pinch that was merely postponed would show as well.
  input.BeginFrame(0.2);
  EXPECT_EQ(input.TouchCount(), 1);
}

}  // namespace
