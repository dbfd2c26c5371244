// libFuzzer target for a file the player chose to import: every check
// ReadImportedSave makes before the game is replaced (size, gzip, records,
// members a later game added, the mapping onto the save's classes). Any
// crash, sanitizer report, hang or oversized allocation is a bug, and so
// is a save it accepts that the game then cannot write and read back: the
// game saves itself at once after an import.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "game/persistence/Gzip.h"
#include "game/persistence/SaveImport.h"
#include "game/persistence/SaveWriter.h"

namespace {

void ReadAndWriteBack(std::span<const std::uint8_t> bytes) {
  auto saved = game::persistence::ReadImportedSave(bytes);
  if (!saved) return;
  game::persistence::EncodedSave again = game::persistence::EncodeSave(*saved);
  if (!again.error.empty() || !game::persistence::ReadImportedSave(again.bytes)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::span<const std::uint8_t> bytes(data, size);
  ReadAndWriteBack(bytes);
  // The input as the records inside a well-made gzip member, so that
  // mutations get past the checksum to the checks behind it.
  ReadAndWriteBack(game::persistence::GzipCompress(bytes));
  return 0;
}
