#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/Color.h"

namespace engine {

class Node;

// An anchored rectangle inside the parent's rectangle, in density-
// independent points with y growing downwards. The anchors are fractions
// of the parent's size; the offsets move the corners from the anchors.
struct RectTransform {
  float anchorMinX = 0, anchorMinY = 0, anchorMaxX = 1, anchorMaxY = 1;
  float offsetMinX = 0, offsetMinY = 0, offsetMaxX = 0, offsetMaxY = 0;
};

// Placement of a world object (grid tile, moving item) in world units.
struct WorldTransform {
  float x = 0, y = 0;
  float rotationDegrees = 0;
  float scaleX = 1, scaleY = 1;
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(float px, float py) const { return px >= x && py >= y && px < x + w && py < y + h; }
};

struct ImagePart {
  std::string sprite;  // content-store path of the picture; empty: plain colour
  Color color;
  bool raycastTarget = true;  // blocks taps from reaching what lies below
  // Turned about its centre, counter-clockwise on screen (a chart's line
  // pieces); taps still test the unturned rectangle.
  float rotationDegrees = 0;
};

enum class TextAlign { Left, Center, Right };

struct TextPart {
  std::string text;
  float size = 16;
  Color color;
  TextAlign align = TextAlign::Center;
  bool fit = false;  // drawn smaller where its widest line would not fit the box
};

struct ButtonPart {
  std::function<void()> onPress;
  bool interactable = true;
  // Whether the button's action would be taken now (for example: enough
  // stars to buy). Asked once a frame by Scene::Update and again on a
  // press; a refused button is drawn dimmed and a press on it plays no
  // click and runs only onRefusedPress, where the screen says why.
  std::function<bool()> enabledWhen;
  std::function<void()> onRefusedPress;
  bool enabled = true;  // the last answer of enabledWhen
  bool pressed = false;  // a finger is down on it and would press it on lifting
};

struct SliderPart {
  float value = 0, minValue = 0, maxValue = 1;
  bool wholeNumbers = false;
  std::function<void(float)> onValueChanged;
};

struct TextInputPart {
  std::string placeholder;
  int characterLimit = 0;  // 0: no limit
  std::function<void(const std::string&)> onEndEdit;
};

struct ScrollPart {
  bool horizontal = false, vertical = true;
  float scrollX = 0, scrollY = 0;  // content offset in points
  // A zoomable area: two fingers pinch its content between minZoom and
  // maxZoom; the content is drawn and placed `zoom` times its size.
  bool zoomable = false;
  float zoom = 1, minZoom = 1, maxZoom = 1;
};

struct LayoutGroupPart {
  enum class Kind { Vertical, Horizontal, Grid } kind = Kind::Vertical;
  float spacing = 0, padding = 0;
  float cellWidth = 0, cellHeight = 0;  // grid cells; vertical/horizontal entry size
  // Horizontal lists: where the entries at cellWidth would not fit, they
  // share the width; the row is centred.
  bool fit = false;
};

// What an animation trigger does: show or hide a node (by path from the
// controller), with a tween of the given length (0: at once).
struct TriggerAction {
  std::string path;  // empty: the controller itself
  bool show = true;
  float tweenSeconds = 0.15f;
};

// The animation triggers of one controller: the actions of each trigger
// name, and the names fired so far (tests read them).
struct AnimatorPart {
  std::map<std::string, std::vector<TriggerAction>> triggers;
  std::vector<std::string> fired;
};

}  // namespace engine
