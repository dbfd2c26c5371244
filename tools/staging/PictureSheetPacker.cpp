#include "tools/staging/PictureSheetPacker.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <optional>
#include <span>

#include <zlib.h>

#include "engine/ContentStore.h"
#include "engine/render/Image.h"

// stb_image_write's own deflate packs noticeably worse than zlib at its
// best level, and the sheets are most of the download: its PNG writer is
// kept, its compressor replaced. Static, so that it does not clash with
// the engine's copy of the library.
namespace {
unsigned char* ZlibCompress(unsigned char* data, int length, int* outLength, int /*quality*/) {
  uLongf size = compressBound(static_cast<uLong>(length));
  auto* out = static_cast<unsigned char*>(std::malloc(size));
  if (out == nullptr || compress2(out, &size, data, static_cast<uLong>(length), Z_BEST_COMPRESSION) != Z_OK) {
    std::free(out);
    return nullptr;
  }
  *outLength = static_cast<int>(size);
  return out;
}
}  // namespace
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#define STBIW_ZLIB_COMPRESS ZlibCompress
#define STB_RECT_PACK_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image_write.h>
#include <stb/stb_rect_pack.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace staging {

namespace fs = std::filesystem;

namespace {

// Sheets are this wide (or as wide as their widest picture); a sheet of
// 64-pixel pictures then holds sixteen a row.
constexpr int kSheetWidth = 1024;
constexpr int kMaxSheetHeight = 16384;

struct Distinct {
  engine::Image image;
  std::vector<std::string> paths;
  int x = 0, y = 0;
};

// The folder whose sheet holds a picture: its first two levels
// ("Buildings/BuildingSprites"). Deeper folders of a few pictures each
// would make many small sheets that pack worse.
std::string SheetFolder(const std::string& path) {
  auto first = path.find('/');
  if (first == std::string::npos) return {};
  auto second = path.find('/', first + 1);
  return path.substr(0, second == std::string::npos ? first : second);
}

// "3-Buildings_Sprites": numbered, so that folder names that read the same
// once made safe for the index still name sheets of their own.
std::string SheetName(int number, const std::string& folder) {
  std::string name = std::to_string(number) + "-" + (folder.empty() ? "root" : folder);
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') c = '_';
  }
  return name;
}

std::optional<engine::Image> ReadPicture(const fs::path& file) {
  auto bytes = engine::ReadWholeFile(file);
  if (!bytes) return std::nullopt;
  return engine::DecodeImage(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
}

void WriteBytes(void* context, void* data, int size) {
  static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

std::string PackPictureSheets(const std::vector<PictureFile>& pictures, const fs::path& out, PackSummary& summary) {
  // A sheet is decoded whole when one of its pictures is first drawn, so a
  // frame that shows a few folders' pictures decodes only theirs. A
  // picture whose pixels an earlier folder holds already is drawn from
  // that folder's sheet.
  std::map<std::string, std::vector<Distinct>> groups;
  std::map<std::string, std::pair<std::string, std::size_t>> seen;  // pixels -> folder, distinct index
  for (const PictureFile& p : pictures) {
    auto image = ReadPicture(p.file);
    if (!image) return "cannot read the picture " + p.file.string();
    ++summary.pictures;
    std::string folder = SheetFolder(p.path);
    std::string key = std::to_string(image->width) + "x" + std::to_string(image->height) + ":" +
                      std::string(image->rgba.begin(), image->rgba.end());
    auto [at, fresh] = seen.emplace(std::move(key), std::pair(folder, groups[folder].size()));
    auto& group = groups[at->second.first];
    if (fresh) group.push_back({std::move(*image), {}, 0, 0});
    group[at->second.second].paths.push_back(p.path);
  }

  const fs::path sheetDir = out / fs::path(engine::ContentStore::kPictureSheetIndex).parent_path();
  std::error_code ec;
  fs::create_directories(sheetDir, ec);
  std::string index;
  for (auto& [folder, group] : groups) {
    if (group.empty()) continue;  // all its pictures are another folder's
    summary.distinct += static_cast<int>(group.size());
    int width = kSheetWidth;
    for (const Distinct& d : group) width = std::max(width, d.image.width);
    std::vector<stbrp_node> nodes(static_cast<std::size_t>(width));
    std::vector<stbrp_rect> rects(group.size());
    for (std::size_t i = 0; i < group.size(); ++i) {
      rects[i].id = static_cast<int>(i);
      rects[i].w = group[i].image.width;
      rects[i].h = group[i].image.height;
    }
    stbrp_context context;
    stbrp_init_target(&context, width, kMaxSheetHeight, nodes.data(), static_cast<int>(nodes.size()));
    if (!stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size()))) {
      return "the pictures of " + (folder.empty() ? std::string("the root") : folder) + " do not fit one sheet";
    }
    int height = 1;
    for (const stbrp_rect& r : rects) {
      group[static_cast<std::size_t>(r.id)].x = r.x;
      group[static_cast<std::size_t>(r.id)].y = r.y;
      height = std::max(height, r.y + r.h);
    }
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(width) * height * 4, 0);
    const std::string sheetPath =
        fs::path(engine::ContentStore::kPictureSheetIndex).parent_path().string() + "/" + SheetName(summary.sheets, folder) + ".png";
    for (const Distinct& d : group) {
      const std::size_t row = static_cast<std::size_t>(d.image.width) * 4;
      for (int y = 0; y < d.image.height; ++y) {
        std::copy_n(&d.image.rgba[static_cast<std::size_t>(y) * row], row,
                    &sheet[(static_cast<std::size_t>(d.y + y) * width + d.x) * 4]);
      }
      for (const std::string& path : d.paths) {
        index += sheetPath + " " + std::to_string(d.x) + " " + std::to_string(d.y) + " " + std::to_string(d.image.width) +
                 " " + std::to_string(d.image.height) + " " + path + "\n";
      }
    }
    std::string png;
    if (!stbi_write_png_to_func(WriteBytes, &png, width, height, 4, sheet.data(), width * 4)) {
      return "cannot write the sheet " + sheetPath;
    }
    std::ofstream(out / sheetPath, std::ios::binary) << png;
    summary.sheetBytes += png.size();
    ++summary.sheets;
  }
  std::ofstream file(out / engine::ContentStore::kPictureSheetIndex, std::ios::binary);
  file << index;
  if (!file) return "cannot write " + (out / engine::ContentStore::kPictureSheetIndex).string();
  return {};
}

}  // namespace staging
