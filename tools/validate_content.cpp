// Checks a content folder the way the game start does and lists every
// fault, one a line. Exit code 0 when the content is sound, 1 when it has
// faults, 2 on wrong use.
//
//   quillspark_validate_content [assets folder]
#include <cstdio>
#include <filesystem>

#include "game/content/ContentCheck.h"
#include "game/core/Session.h"

int main(int argc, char** argv) {
  if (argc > 2) {
    std::fprintf(stderr, "usage: %s [assets folder]\n", argv[0]);
    return 2;
  }
  std::filesystem::path assets = argc == 2 ? argv[1] : QS_DEFAULT_ASSETS_DIR;
  if (!std::filesystem::is_directory(assets)) {
    std::fprintf(stderr, "%s: no such folder\n", assets.string().c_str());
    return 2;
  }
  game::SessionOptions options;
  options.assetsDir = assets;
  options.dataDir = std::filesystem::temp_directory_path() / "quillspark-validate";
  game::Session session(options);
  auto faults = game::CheckContent();
  for (const auto& fault : faults) std::printf("%s\n", fault.Message().c_str());
  if (faults.empty()) {
    std::printf("content is sound: %s\n", assets.string().c_str());
    return 0;
  }
  std::printf("%zu fault(s)\n", faults.size());
  return 1;
}
