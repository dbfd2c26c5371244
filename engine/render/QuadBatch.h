#pragma once
#include <cstdint>
#include <vector>

#include "engine/Color.h"
#include "engine/render/Atlas.h"

namespace engine {

// One quad as the GPU gets it: one instance of a four-corner strip, so the
// per-quad data is all that crosses to the GPU each frame. 40 bytes; the
// GL backend's vertex attributes follow this layout.
struct QuadInstance {
  float cx, cy, halfW, halfH;  // centre and half size in pass units
  float cosA, sinA;            // rotation
  std::uint16_t u0, v0, u1, v1;  // texture corners for corner (-1,-1) and (+1,+1)
  std::uint8_t r, g, b, a;       // tint, straight alpha
  std::uint8_t mode, pad0, pad1, pad2;
};
static_assert(sizeof(QuadInstance) == 40);

enum QuadMode : std::uint8_t {
  kQuadPicture = 0,    // texture times tint
  kQuadDistance = 1,   // glyph of a distance-field font, filled with the tint
};

// A run of quads drawn with one texture page in one call.
struct DrawRun {
  int page = 0;
  std::uint32_t first = 0, count = 0;
};

// The quads of one pass (world or screen) in drawing order, and the
// transform from pass units to clip space (clip = p * scale + offset).
// Cleared each frame with its memory kept.
struct QuadBatch {
  std::vector<QuadInstance> quads;
  std::vector<DrawRun> runs;
  float scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;

  void Clear() {
    quads.clear();
    runs.clear();
  }
  void Add(const QuadInstance& q, int page) {
    if (runs.empty() || runs.back().page != page) {
      runs.push_back({page, static_cast<std::uint32_t>(quads.size()), 0});
    }
    quads.push_back(q);
    ++runs.back().count;
  }
};

}  // namespace engine
