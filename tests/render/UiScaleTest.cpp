#include <gtest/gtest.h>

#include "platform/UiScale.h"

namespace {

// A desktop window's HUD: phone points, not one pixel each.
TEST(DesktopUiScale, TheWindowShowsAPhoneSizedHud) {
  const struct {
    int w, h;
    float display;
    float pixelsPerPoint;
  } cases[] = {
      {1280, 720, 1, 1.5f},    // 853 x 480 points: a phone on its side, a little roomier
      {2560, 1440, 2, 3},      // the same window on a high-density display
      {1920, 1080, 1, 2.25f},
      {390, 844, 1, 1},        // a phone-shaped window stays one pixel a point
      {780, 1688, 2, 2},       // and the display's own scale is kept
      {640, 360, 1, 1},        // small windows never go finer than the display
      {300, 900, 1, 300 / 320.0f},  // narrower than a phone: the HUD still fits 320 points
      {1300, 730, 1, 1.5f},    // quarter steps while the window is resized
  };
  for (auto c : cases) {
    EXPECT_FLOAT_EQ(platform::DesktopPixelsPerPoint(c.w, c.h, c.display), c.pixelsPerPoint) << c.w << " x " << c.h;
    EXPECT_GE(c.w / platform::DesktopPixelsPerPoint(c.w, c.h, c.display), 320 - 0.01f);
  }
}

}  // namespace
