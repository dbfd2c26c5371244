#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The read-only store of authored content (records, pictures, layouts),
// rooted at the assets folder. Assets are named by their path without the
// file extension ("Items/ItemSO/Iron Ore"), as the game refers to them.
class ContentStore {
 public:
  struct Asset {
    std::string name;             // file name without extension
    std::string path;             // store path without extension
    std::filesystem::path file;   // where it lies on disk (where it would, for a packed picture)
  };
  // A picture packed into a sheet at build time: its rectangle in the
  // sheet's pixels, which are stored premultiplied.
  struct PackedPicture {
    std::string sheet;  // store path of the sheet's file
    int x = 0, y = 0, w = 0, h = 0;
  };
  // The packed pictures' list, in the root: one line a picture,
  // "sheet x y w h path" (the path without ".png", last since it may hold
  // spaces). The pictures it lists count as .png files of the store, and
  // stand for any file of the same name on disk.
  static constexpr const char* kPictureSheetIndex = "PictureSheets/index.txt";

  explicit ContentStore(std::filesystem::path root = {});
  const std::filesystem::path& Root() const { return root_; }

  // The file of one asset, if present. A path with an extension names that
  // file; one without matches any extension (the first in name order).
  std::optional<Asset> Find(std::string_view path) const;
  bool Exists(std::string_view path) const { return Find(path).has_value(); }
  std::optional<std::string> LoadText(std::string_view path) const;
  std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path) const;

  // Every asset directly inside a folder, sorted by name (byte order), so
  // that the load order is the same on every run and machine. An absent
  // folder gives an empty list.
  std::vector<Asset> ListFolder(std::string_view folder) const;

  // The packed picture at a path (with or without ".png"), if any.
  const PackedPicture* FindPacked(std::string_view path) const;

  // Paths never leave the root: ".." parts and absolute paths are refused.
  static bool IsSafePath(std::string_view path);

 private:
  void ReadPictureSheetIndex();

  std::filesystem::path root_;
  struct Packed {
    PackedPicture picture;
    Asset asset;  // as Find gives it
  };
  const Packed* FindPackedEntry(std::string_view path) const;

  std::map<std::string, Packed, std::less<>> packed_;
  std::map<std::string, std::vector<Asset>, std::less<>> packedByFolder_;  // each sorted by name
};

std::optional<std::string> ReadWholeFile(const std::filesystem::path& file);

}  // namespace engine
