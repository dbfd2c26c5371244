#include "engine/ContentStore.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kPictureExtension = ".png";

std::string_view WithoutPictureExtension(std::string_view path) {
  if (path.ends_with(kPictureExtension)) path.remove_suffix(kPictureExtension.size());
  return path;
}

}  // namespace

ContentStore::ContentStore(fs::path root) : root_(std::move(root)) { ReadPictureSheetIndex(); }

void ContentStore::ReadPictureSheetIndex() {
  if (root_.empty()) return;
  auto text = ReadWholeFile(root_ / kPictureSheetIndex);
  if (!text) return;
  std::istringstream lines(*text);
  std::string line;
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    PackedPicture picture;
    std::string path;
    if (!(fields >> picture.sheet >> picture.x >> picture.y >> picture.w >> picture.h)) continue;
    std::getline(fields >> std::ws, path);
    if (!IsSafePath(path) || !IsSafePath(picture.sheet) || picture.w <= 0 || picture.h <= 0) continue;
    auto slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    fs::path file = root_ / fs::path(path + std::string(kPictureExtension));
    packedByFolder_[folder].push_back({name, path, file});
    packed_.insert_or_assign(std::move(path), std::move(picture));
  }
}

const ContentStore::PackedPicture* ContentStore::FindPacked(std::string_view path) const {
  if (packed_.empty()) return nullptr;
  auto it = packed_.find(WithoutPictureExtension(path));
  return it == packed_.end() ? nullptr : &it->second;
}

bool ContentStore::IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  std::size_t start = 0;
  while (start <= path.size()) {
    auto slash = path.find('/', start);
    auto part = path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
    if (part == "..") return false;
    if (slash == std::string_view::npos) break;
    start = slash + 1;
  }
  return path.find('\0') == std::string_view::npos;
}

std::optional<ContentStore::Asset> ContentStore::Find(std::string_view path) const {
  if (!IsSafePath(path)) return std::nullopt;
  std::error_code ec;
  fs::path full = root_ / fs::path(std::string(path));
  if (fs::is_regular_file(full, ec)) {
    std::string name = full.stem().string();
    std::string storePath(path);
    auto dot = storePath.rfind('.');
    auto slash = storePath.rfind('/');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) storePath.resize(dot);
    return Asset{name, storePath, full};
  }
  // Without an extension: any file of that stem in the folder.
  fs::path folder = full.parent_path();
  std::string stem = full.filename().string();
  std::optional<Asset> best;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const fs::path& file = it->path();
    if (file.stem().string() != stem || !file.has_extension()) continue;
    if (!best || file.filename() < best->file.filename()) best = Asset{stem, std::string(path), file};
  }
  if (!best && FindPacked(path)) {
    std::string storePath(WithoutPictureExtension(path));
    return Asset{fs::path(storePath).filename().string(), storePath, root_ / fs::path(storePath + std::string(kPictureExtension))};
  }
  return best;
}

std::optional<std::string> ReadWholeFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::optional<std::string> ContentStore::LoadText(std::string_view path) const {
  auto asset = Find(path);
  if (!asset) return std::nullopt;
  return ReadWholeFile(asset->file);
}

std::optional<std::vector<std::uint8_t>> ContentStore::LoadBytes(std::string_view path) const {
  auto text = LoadText(path);
  if (!text) return std::nullopt;
  return std::vector<std::uint8_t>(text->begin(), text->end());
}

std::vector<ContentStore::Asset> ContentStore::ListFolder(std::string_view folder) const {
  std::vector<Asset> assets;
  if (!folder.empty() && !IsSafePath(folder)) return assets;
  std::error_code ec;
  fs::path dir = root_ / fs::path(std::string(folder));
  std::string prefix(folder);
  while (!prefix.empty() && prefix.back() == '/') prefix.pop_back();
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::string name = it->path().stem().string();
    if (name.empty() || name.front() == '.') continue;  // hidden files are not content
    assets.push_back({name, prefix.empty() ? name : prefix + "/" + name, it->path()});
  }
  if (auto packed = packedByFolder_.find(prefix); packed != packedByFolder_.end()) {
    assets.insert(assets.end(), packed->second.begin(), packed->second.end());
  }
  std::sort(assets.begin(), assets.end(), [](const Asset& a, const Asset& b) {
    return a.name != b.name ? a.name < b.name : a.file.filename() < b.file.filename();
  });
  // A picture both packed and on disk is listed once.
  assets.erase(std::unique(assets.begin(), assets.end(), [](const Asset& a, const Asset& b) { return a.file == b.file; }),
               assets.end());
  return assets;
}

}  // namespace engine
