#include "engine/ContentStore.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <memory>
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

// Read at every start and by every store over the same root, so parsed by
// hand: streams and their locales cost tens of milliseconds in the browser.
void ContentStore::ReadPictureSheetIndex() {
  if (root_.empty()) return;
  auto text = ReadWholeFile(root_ / kPictureSheetIndex);
  if (!text) return;
  std::string_view rest(*text);
  while (!rest.empty()) {
    auto end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    PackedPicture picture;
    auto field = [&line]() {
      auto space = line.find(' ');
      std::string_view word = line.substr(0, space);
      line.remove_prefix(space == std::string_view::npos ? line.size() : space + 1);
      return word;
    };
    auto number = [&field](int& out) {
      std::string_view word = field();
      auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), out);
      return ec == std::errc() && ptr == word.data() + word.size() && !word.empty();
    };
    picture.sheet = std::string(field());
    if (!number(picture.x) || !number(picture.y) || !number(picture.w) || !number(picture.h)) continue;
    std::string path(line);  // the rest of the line: it may hold spaces
    if (!IsSafePath(path) || !IsSafePath(picture.sheet) || picture.w <= 0 || picture.h <= 0) continue;
    auto slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    Asset asset{name, path, root_ / fs::path(path + std::string(kPictureExtension))};
    packedByFolder_[folder].push_back(asset);
    packed_.insert_or_assign(std::move(path), Packed{std::move(picture), std::move(asset)});
  }
  for (auto& [folder, assets] : packedByFolder_) {
    std::sort(assets.begin(), assets.end(), [](const Asset& a, const Asset& b) { return a.name < b.name; });
    assets.erase(std::unique(assets.begin(), assets.end(), [](const Asset& a, const Asset& b) { return a.name == b.name; }),
                 assets.end());
  }
}

const ContentStore::Packed* ContentStore::FindPackedEntry(std::string_view path) const {
  if (packed_.empty()) return nullptr;
  auto it = packed_.find(WithoutPictureExtension(path));
  return it == packed_.end() ? nullptr : &it->second;
}

const ContentStore::PackedPicture* ContentStore::FindPacked(std::string_view path) const {
  const Packed* packed = FindPackedEntry(path);
  return packed ? &packed->picture : nullptr;
}

bool ContentStore::IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  std::size_t start = 0;
  // Compares whole segments, so "a/../b" is refused while "a..b" passes. With a trailing slash,
  // `start` equals the size and the last segment is simply empty.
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
  // A packed picture asked for by its file name is that picture, without a
  // look at the disk: the start asks for hundreds of them, and each look
  // is a system call.
  const Packed* packed = FindPackedEntry(path);
  if (packed && path.ends_with(kPictureExtension)) return packed->asset;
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
  if (packed && (!best || packed->asset.file.filename() < best->file.filename())) return packed->asset;
  return best;
}

// Through stdio, in large reads: a character at a time through a stream is
// several times slower, and every record and picture comes through here;
// the streams' code also weighs on the browser's download.
std::optional<std::string> ReadWholeFile(const fs::path& file) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> in(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!in) return std::nullopt;
  std::string bytes;
  char block[65536];
  while (std::size_t got = std::fread(block, 1, sizeof block, in.get())) bytes.append(block, got);
  if (std::ferror(in.get())) return std::nullopt;
  return bytes;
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
    if (assets.empty()) return packed->second;  // sorted already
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
