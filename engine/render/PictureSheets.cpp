/*
 * Copies a packed picture's rectangle, row by row, out of a sheet decoded once and kept in a map
 * by sheet name.
 */
#include "engine/render/PictureSheets.h"

#include <cstring>

namespace engine {

std::optional<Image> PictureSheets::Cut(const ContentStore::PackedPicture& picture) {
  auto it = sheets_.find(picture.sheet);
  if (it == sheets_.end()) {
    std::optional<Image> sheet;
    if (auto bytes = content_.LoadBytes(picture.sheet)) sheet = DecodeImage(*bytes, StoredAlpha::Premultiplied);
    // A sheet that could not be loaded or decoded is stored too, as an empty entry, so later
    // pictures from it fail at once without another attempt.
    it = sheets_.emplace(picture.sheet, std::move(sheet)).first;
  }
  const std::optional<Image>& sheet = it->second;
  if (!sheet || picture.x < 0 || picture.y < 0 || picture.x + picture.w > sheet->width ||
      picture.y + picture.h > sheet->height) {
    return std::nullopt;
  }
  Image out{picture.w, picture.h, std::vector<std::uint8_t>(static_cast<std::size_t>(picture.w) * picture.h * 4)};
  const std::size_t row = static_cast<std::size_t>(picture.w) * 4;
  for (int y = 0; y < picture.h; ++y) {
    const std::size_t from = (static_cast<std::size_t>(picture.y + y) * sheet->width + picture.x) * 4;
    std::memcpy(&out.rgba[static_cast<std::size_t>(y) * row], &sheet->rgba[from], row);
  }
  return out;
}

}  // namespace engine
