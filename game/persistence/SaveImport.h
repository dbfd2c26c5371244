#pragma once
#include <cstddef>
#include <cstdint>
#include <span>

#include "game/core/Result.h"
#include "game/persistence/SavedData.h"

namespace game::persistence {

// A save file brought in from outside is far larger than any real save
// only when it is something else: ten full factories gzip to about 1.3 MB.
inline constexpr std::size_t kMaxImportedSaveBytes = std::size_t{32} << 20;
inline constexpr const char* kTooBigForASave = "This file is too big for a save!";

// The save held by a file the player chose, read and checked in full, or
// the words the game refuses it with: an empty file, one too big, one that
// is not gzip or holds no save, a damaged one, or one written by a newer
// game (a class of ours carrying a member this game does not know, which
// it would silently drop).
Result<SavedData> ReadImportedSave(std::span<const std::uint8_t> bytes);

}  // namespace game::persistence
