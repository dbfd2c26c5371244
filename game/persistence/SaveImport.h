#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "game/core/Result.h"
#include "game/persistence/SavedData.h"

namespace game::persistence {

// A save file brought in from outside is far larger than any real save
// only when it is something else: ten full factories gzip to about 1.3 MB.
inline constexpr std::size_t kMaxImportedSaveBytes = std::size_t{32} << 20;
inline constexpr const char* kTooBigForASave = "This file is too big for a save!";
inline constexpr const char* kUnreadableFile = "That file could not be read!";

// The bytes of a file the player chose to bring in, or the words it is
// refused with; `why` gets the system's reason where it cannot be read. A
// file far larger than any save is refused before it is read into memory.
Result<std::vector<std::uint8_t>> ReadImportedFile(const std::filesystem::path& file, std::string* why = nullptr);

// The save held by a file the player chose, read and checked in full, or
// the words the game refuses it with: an empty file, one too big, one that
// is not gzip or holds no save, a damaged one, or one written by a newer
// game (a class of ours carrying a member this game does not know, which
// it would silently drop).
Result<SavedData> ReadImportedSave(std::span<const std::uint8_t> bytes);

}  // namespace game::persistence
