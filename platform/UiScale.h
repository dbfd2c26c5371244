#pragma once
#include <algorithm>
#include <cmath>

namespace platform {

// How many pixels a point takes in a desktop window, so that its HUD reads
// like a phone's: the window's shorter side is about kDesktopShortSide
// points (a phone on its side shows 390), never finer than the display's
// own scale, and never so coarse that the width drops below the narrowest
// phone's 320 points. Steps of a quarter keep the few text sizes the atlas
// bakes few while the window is resized.
inline constexpr float kDesktopShortSide = 480;
inline constexpr float kNarrowestPhone = 320;

inline float DesktopPixelsPerPoint(int pixelWidth, int pixelHeight, float displayScale) {
  const float shortSide = static_cast<float>(std::min(pixelWidth, pixelHeight));
  float ppp = std::max(displayScale, std::floor(shortSide / kDesktopShortSide * 4) / 4);
  ppp = std::min(ppp, static_cast<float>(pixelWidth) / kNarrowestPhone);
  return std::max(ppp, 0.25f);
}

}  // namespace platform
