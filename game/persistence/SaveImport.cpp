/*
 * Turns a file from outside into a SavedData in two steps: one loads its bytes under a size cap,
 * the other unpacks, decodes and checks them, with the cheap tests first. Each step stops at its
 * first failure and returns the words to refuse the file with.
 */
#include "game/persistence/SaveImport.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/Storage.h"
#include "game/persistence/Gzip.h"
#include "game/persistence/SaveGraph.h"
#include "game/persistence/UnknownMembers.h"
#include "game/persistence/nrbf/Reader.h"

namespace game::persistence {

namespace {

constexpr std::uint8_t kGzipMagic[] = {0x1f, 0x8b};

}  // namespace

Result<std::vector<std::uint8_t>> ReadImportedFile(const std::filesystem::path& file, std::string* why) {
  using R = Result<std::vector<std::uint8_t>>;
  std::error_code ec;
  // When the size cannot be told, `ec` is set instead of an exception thrown, and the read below
  // decides.
  const std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (!ec && size > kMaxImportedSaveBytes) return R::Fail(kTooBigForASave);
  auto bytes = engine::Storage::ReadFile(file, why);
  if (!bytes) return R::Fail(kUnreadableFile);
  return std::move(*bytes);
}

Result<SavedData> ReadImportedSave(std::span<const std::uint8_t> bytes) {
  using R = Result<SavedData>;
  if (bytes.empty()) return R::Fail("This file is empty!");
  // Tested here too, since bytes may arrive without a size known beforehand. Exactly 32 MiB still
  // passes.
  if (bytes.size() > kMaxImportedSaveBytes) return R::Fail(kTooBigForASave);
  // The length goes first: comparing the two magic bytes would run past the end of a one-byte
  // file.
  if (bytes.size() < 2 || !std::equal(std::begin(kGzipMagic), std::end(kGzipMagic), bytes.begin())) {
    return R::Fail("This file is not a save!");
  }
  auto records = GzipDecompress(bytes);
  if (!records) return R::Fail("This save is damaged!");
  auto graph = nrbf::Read(*records);
  if (!graph) return R::Fail("This file is not a save!");
  // Members this game has no name for: a later game added them, and
  // reading on would lose them without a word.
  if (!UnknownMembers(*graph).empty()) return R::Fail("This save needs a newer game!");
  auto saved = ReadSaveGraph(*graph);
  if (!saved) return R::Fail("This save is damaged!");
  return std::move(*saved);
}

}  // namespace game::persistence
