#pragma once
#include <gtest/gtest.h>

#include <string>

#include "engine/Node.h"
#include "engine/Scene.h"

namespace testing_support {

// Smallest side of a control a finger can hit, in points.
inline constexpr float kFingerPoints = 44;

// The phone and window sizes every screen is looked at, in points.
struct ScreenSize {
  float w, h;
};
inline constexpr ScreenSize kScreenSizes[] = {{320, 568}, {360, 640}, {390, 844}, {430, 932},
                                              {844, 390}, {1280, 720}, {853, 480}};

// Checks every shown button under `node` on a w x h screen: big enough for
// a finger and inside the screen; a button in a scrolling list starts
// inside the list, whose rows scroll into view (a row that scrolls sideways
// inside it counts as the list's). Answers how many it saw.
inline int ExpectButtonsFit(const engine::Scene& scene, const engine::Node& node, float w, float h,
                            const engine::Node* list = nullptr) {
  if (!node.IsActiveSelf()) return 0;
  // A row that scrolls sideways inside a list scrolls into view with the list.
  if (node.scroll && (list == nullptr || node.scroll->vertical)) list = &node;
  int buttons = 0;
  if (node.button) {
    const engine::Rect r = scene.RectOf(node);
    const std::string path = node.PathFromRoot();
    EXPECT_GE(r.x, 0) << path;
    EXPECT_LE(r.x + r.w, w + 0.01f) << path;
    EXPECT_GE(r.w, kFingerPoints) << path;
    EXPECT_GE(r.h, kFingerPoints) << path;
    if (list == nullptr) {
      EXPECT_GE(r.y, 0) << path;
      EXPECT_LE(r.y + r.h, h + 0.01f) << path;
    } else {
      const engine::Rect view = scene.RectOf(*list);
      EXPECT_GE(r.y, view.y) << path;
      EXPECT_LE(view.y + view.h, h + 0.01f) << list->PathFromRoot();
    }
    ++buttons;
  }
  for (const auto& child : node.Children()) buttons += ExpectButtonsFit(scene, *child, w, h, list);
  return buttons;
}

}  // namespace testing_support
