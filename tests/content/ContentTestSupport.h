/*
 * Gives the content tests their folders and sessions: a test fills a scratch folder, by hand or
 * from the real pack with a fixture on top, then opens a session on it. The folder must outlive
 * that session, so declare it first.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "game/core/Session.h"

namespace content_test {

namespace fs = std::filesystem;

inline fs::path Fixture(const std::string& name) { return fs::path(QS_SOURCE_DIR) / "tests/content/fixtures" / name; }

// A scratch folder, removed again when the test ends.
class TempDir {
 public:
  TempDir() {
    static int counter = 0;
    // The process id keeps test programs running at once apart, and the counter separates the
    // folders within one program.
    path_ = fs::temp_directory_path() / ("qs-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() { fs::remove_all(path_); }
  const fs::path& Path() const { return path_; }
  void Write(const std::string& relative, const std::string& text) const {
    fs::path file = path_ / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }

 private:
  fs::path path_;
};

// A game session on a content folder.
inline std::unique_ptr<game::Session> SessionOn(const fs::path& assets) {
  game::SessionOptions options;
  options.assetsDir = assets;
  // Shared by all these sessions and kept outside the content folder, so copied packs hold content
  // only.
  options.dataDir = fs::temp_directory_path() / "qs-content-tests-data";
  return std::make_unique<game::Session>(options);
}

// Copies the real pack into `into` and lays a broken fixture over it.
inline void CopyPackWithFixture(const std::string& brokenCase, const fs::path& into) {
  fs::copy(QS_ASSETS_DIR, into, fs::copy_options::recursive);
  const fs::path overlay = Fixture("broken/" + brokenCase);
  for (const auto& entry : fs::recursive_directory_iterator(overlay)) {
    if (!entry.is_regular_file()) continue;
    const fs::path relative = fs::relative(entry.path(), overlay);
    if (relative == "delete.txt") {
      std::ifstream list(entry.path());
      for (std::string line; std::getline(list, line);) {
        // An empty line would name the pack folder itself, so it is skipped.
        if (!line.empty()) fs::remove(into / line);
      }
      continue;
    }
    fs::create_directories((into / relative).parent_path());
    // Without this option, copying over a file of the real pack would be an error.
    fs::copy_file(entry.path(), into / relative, fs::copy_options::overwrite_existing);
  }
}

}  // namespace content_test
