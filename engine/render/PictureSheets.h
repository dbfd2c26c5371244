#pragma once
#include <map>
#include <optional>
#include <string>

#include "engine/ContentStore.h"
#include "engine/render/Image.h"

namespace engine {

// Cuts packed pictures out of their sheets. A sheet is decoded the first
// time one of its pictures is asked for and kept, so that a screen's worth
// of pictures costs one decode, not one each.
class PictureSheets {
 public:
  explicit PictureSheets(const ContentStore& content) : content_(content) {}

  // The picture's premultiplied pixels; none when its sheet is missing,
  // unreadable or smaller than the rectangle.
  std::optional<Image> Cut(const ContentStore::PackedPicture& picture);

 private:
  const ContentStore& content_;
  std::map<std::string, std::optional<Image>, std::less<>> sheets_;
};

}  // namespace engine
