#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace engine {

// Packs pictures into square texture pages, shelf by shelf. Each picture
// gets a border of its own edge pixels repeated, so that filtering and the
// smaller mipmap levels never pull in a neighbour's colours. The pixels are
// not kept: each placed block goes straight to the upload callback (the GPU
// texture), so the CPU holds no copy of the pages.
class Atlas {
 public:
  static constexpr int kPadding = 4;

  struct Region {
    int page = 0;
    int x = 0, y = 0, w = 0, h = 0;  // the picture itself, in page pixels
    // Texture coordinates of the picture's corners, 0..65535 over the page.
    std::uint16_t u0 = 0, v0 = 0, u1 = 0, v1 = 0;
  };

  // Called with a placed block: page, its top-left corner, its size and
  // its premultiplied RGBA rows (the picture with its border).
  using Upload = std::function<void(int page, int x, int y, int w, int h, const std::uint8_t* rgba)>;

  explicit Atlas(int pageSize = 2048);
  void SetUpload(Upload upload) { upload_ = std::move(upload); }
  int PageSize() const { return pageSize_; }
  int PageCount() const { return static_cast<int>(pages_.size()); }

  // Places a picture; null when it is larger than a page (the caller
  // scales it down first).
  std::optional<Region> Add(int w, int h, const std::uint8_t* rgba);

 private:
  struct Shelf {
    int y, height, usedWidth;
  };
  struct Page {
    std::vector<Shelf> shelves;
    int usedHeight = 0;
  };
  std::optional<std::pair<int, int>> Place(Page& page, int w, int h);

  int pageSize_;
  std::vector<Page> pages_;
  std::vector<std::uint8_t> scratch_;
  Upload upload_;
};

}  // namespace engine
