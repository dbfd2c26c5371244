/*
 * Reserves a bordered block for each picture through Place, trying the existing pages in order
 * before opening a new one. Add then builds the block in a reused buffer, hands it to the upload
 * callback and returns where the bare picture lies. Shelves fill to the right and pages downwards,
 * and space once given is not taken back.
 */
#include "engine/render/Atlas.h"

#include <algorithm>
#include <cstring>

namespace engine {

Atlas::Atlas(int pageSize) : pageSize_(pageSize) {}

std::optional<std::pair<int, int>> Atlas::Place(Page& page, int w, int h) {
  // The first shelf tall enough (and not much too tall) with room left.
  for (Shelf& s : page.shelves) {
    // A shelf 40 high takes blocks 30 to 40 high; lower ones would waste too much of it.
    if (h <= s.height && h * 4 >= s.height * 3 && s.usedWidth + w <= pageSize_) {
      std::pair<int, int> at{s.usedWidth, s.y};
      s.usedWidth += w;
      return at;
    }
  }
  if (page.usedHeight + h > pageSize_ || w > pageSize_) return std::nullopt;
  page.shelves.push_back({page.usedHeight, h, w});
  page.usedHeight += h;
  return std::pair<int, int>{0, page.shelves.back().y};
}

std::optional<Atlas::Region> Atlas::Add(int w, int h, const std::uint8_t* rgba) {
  const int p = kPadding;
  int bw = w + 2 * p, bh = h + 2 * p;
  if (w <= 0 || h <= 0 || bw > pageSize_ || bh > pageSize_) return std::nullopt;

  int pageIndex = 0;
  std::optional<std::pair<int, int>> at;
  // The increment also runs after the successful try, so the index is stepped back below.
  for (; pageIndex < PageCount() && !at; ++pageIndex) at = Place(pages_[static_cast<std::size_t>(pageIndex)], bw, bh);
  if (at) {
    --pageIndex;
  } else {
    pages_.emplace_back();
    pageIndex = PageCount() - 1;
    at = Place(pages_.back(), bw, bh);
  }

  // The block: the picture in the middle, its edge pixels repeated outwards.
  scratch_.resize(static_cast<std::size_t>(bw) * bh * 4);
  for (int y = 0; y < bh; ++y) {
    int sy = std::clamp(y - p, 0, h - 1);
    for (int x = 0; x < bw; ++x) {
      int sx = std::clamp(x - p, 0, w - 1);
      std::memcpy(&scratch_[(static_cast<std::size_t>(y) * bw + x) * 4], &rgba[(static_cast<std::size_t>(sy) * w + sx) * 4], 4);
    }
  }
  // The buffer is overwritten by the next Add, so the callback must use or copy the pixels before
  // it returns.
  if (upload_) upload_(pageIndex, at->first, at->second, bw, bh, scratch_.data());

  Region r;
  r.page = pageIndex;
  r.x = at->first + p;
  r.y = at->second + p;
  r.w = w;
  r.h = h;
  auto norm = [this](int v) { return static_cast<std::uint16_t>(std::min(65535.0, v * 65535.0 / pageSize_ + 0.5)); };
  r.u0 = norm(r.x);
  r.v0 = norm(r.y);
  r.u1 = norm(r.x + w);
  r.v1 = norm(r.y + h);
  return r;
}

}  // namespace engine
