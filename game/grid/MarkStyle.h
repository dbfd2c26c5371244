#pragma once
#include <string_view>

#include "engine/Color.h"

namespace game {

// The shape drawn in the middle of a marked tile, so that two marks are
// told apart by more than their colour: a player who cannot tell green
// from red or orange still sees a plus from a cross, a ring or stripes.
enum class MarkShape { None, Plus, Cross, Ring, Stripes, Bang };

// How one kind of tile highlight looks: the translucent square over the
// tile, the solid line round a marked area, and the shape in the middle
// (its ink, drawn over a darker outline so it reads on any picture).
struct MarkStyle {
  engine::Color fill;
  engine::Color edge;
  engine::Color ink;
  engine::Color outline;
  MarkShape shape = MarkShape::None;
  float edgeWidth = 0.1f;  // tile widths
};

// The look of the highlight called `highlightName` ("Green", "Red",
// "Blue", "Orange"): green places and may be wired (a plus), red removes
// (a cross), blue is picked or wired in (a ring), orange is wired out
// (stripes); "Limit" marks what holds a stream back (an exclamation
// mark, in purple). The high-contrast palette trades the authored colours for
// ones that stay apart under the common colour-vision deficiencies, with
// a stronger fill, a wider edge and white shapes outlined in black.
MarkStyle MarkStyleFor(std::string_view highlightName, bool highContrast);

}  // namespace game
