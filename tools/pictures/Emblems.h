#pragma once
#include <string>

#include "Canvas.h"

namespace pictures {

// A square box to draw in, with unit coordinates 0..1 inside it.
struct Box {
  float x, y, s;
  Pt P(float u, float v) const { return {x + u * s, y + v * s}; }
  float L(float u) const { return u * s; }
};

// Colours of one drawing: main ink, a second ink for details, and a dark
// line colour. A shadow pass draws the same shapes with one colour.
struct Inks {
  Rgba main, detail, dark;
  static Inks Single(Rgba c) { return {c, c, c}; }
};

// Draws the emblem called `key` (a building family, a recipe group, an
// item name, or a glyph) into the box. Returns false for an unknown key.
bool DrawEmblem(Canvas& c, const std::string& key, Box b, const Inks& ink);

// The emblem's outline: its shape in one colour, `width` pixels round it,
// to draw first (a dark item then still reads on a dark belt).
bool DrawEmblemOutline(Canvas& c, const std::string& key, Box b, Rgba colour, float width);

// The same, over a soft shadow one twentieth of the box lower.
bool DrawEmblemWithShadow(Canvas& c, const std::string& key, Box b, const Inks& ink);

}  // namespace pictures
