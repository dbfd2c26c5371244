#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace staging {

// One PNG of the content, by store path (relative, without ".png").
struct PictureFile {
  std::string path;
  std::filesystem::path file;
};

struct PackSummary {
  int pictures = 0;   // PNG files read
  int distinct = 0;   // pictures of their own pixels (the copies share one rectangle)
  int sheets = 0;
  std::size_t sheetBytes = 0;
};

// Packs the pictures into sheets, one a folder of the top two levels, and writes them
// with their index (engine::ContentStore::kPictureSheetIndex) under `out`,
// the root of the shipped content. Sheets hold premultiplied pixels, what
// the renderer keeps, so fully transparent pixels are all zero and pack
// small; pictures of equal pixels are stored once, wherever they lie. Returns an error text,
// empty when all went well.
std::string PackPictureSheets(const std::vector<PictureFile>& pictures, const std::filesystem::path& out,
                              PackSummary& summary);

}  // namespace staging
