// Writes the content as the web build ships it: the pictures packed into a
// few sheets (one download and one decode each instead of hundreds), the
// JSON records without their whitespace, everything else as it is. The
// content store reads the result as it reads the authored folder.
//
//   quillspark_stage_content <content folder> <output folder>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ContentStore.h"
#include "tools/staging/PictureSheetPacker.h"

namespace fs = std::filesystem;

namespace {

// The same values with no whitespace, members in their authored order.
// A file that does not parse is copied as it is: its reader reports it.
bool WriteMinifiedJson(const fs::path& from, const fs::path& to) {
  auto text = engine::ReadWholeFile(from);
  if (!text) return false;
  auto json = nlohmann::ordered_json::parse(*text, nullptr, false);
  std::ofstream out(to, std::ios::binary);
  out << (json.is_discarded() ? *text : json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::strict));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <content folder> <output folder>\n", argv[0]);
    return 2;
  }
  const fs::path from = argv[1], to = argv[2];
  std::error_code ec;
  fs::remove_all(to, ec);
  fs::create_directories(to);

  std::vector<fs::path> files;
  for (auto it = fs::recursive_directory_iterator(from); it != fs::recursive_directory_iterator(); ++it) {
    if (it->is_regular_file()) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());  // the same sheets on every run

  std::vector<staging::PictureFile> pictures;
  for (const fs::path& file : files) {
    const fs::path relative = file.lexically_relative(from);
    const std::string name = relative.filename().string();
    if (name.front() == '.' || file.extension() == ".py") continue;  // not content
    if (file.extension() == ".png") {
      pictures.push_back({relative.parent_path().empty() ? relative.stem().string()
                                                         : (relative.parent_path() / relative.stem()).generic_string(),
                          file});
      continue;
    }
    fs::create_directories((to / relative).parent_path());
    bool written = file.extension() == ".json" ? WriteMinifiedJson(file, to / relative)
                                               : fs::copy_file(file, to / relative, fs::copy_options::overwrite_existing, ec);
    if (!written) {
      std::fprintf(stderr, "cannot stage %s\n", file.string().c_str());
      return 1;
    }
  }
  staging::PackSummary summary;
  std::string error = staging::PackPictureSheets(pictures, to, summary);
  if (!error.empty()) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  std::printf("%d pictures (%d distinct) in %d sheets, %zu bytes\n", summary.pictures, summary.distinct, summary.sheets,
              summary.sheetBytes);
  return 0;
}
