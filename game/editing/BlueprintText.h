#pragma once
#include <cstddef>
#include <string>
#include <string_view>

#include "game/core/Result.h"
#include "game/editing/Blueprint.h"

namespace game {

// A blueprint as a short text one player sends another: "QSBP1:" (the
// format's name and version), then base64 of a CRC-32 of the compressed
// bytes followed by the blueprint's bytes deflated in a zlib stream. The
// text comes from outside, so reading it trusts nothing: sizes are bounded
// before and after inflating, and every count, offset and rotation is
// checked against the rectangle. Whether the building ids and settings
// exist is the content's to say (BlueprintCheck).
namespace BlueprintText {

inline constexpr std::string_view kPrefix = "QSBP";
inline constexpr int kVersion = 1;
// Longest text read, white space not counted, and most bytes inflated:
// a whole factory's worth of buildings, wires and all, fits well inside.
inline constexpr std::size_t kMaxTextLength = 128 * 1024;
inline constexpr std::size_t kMaxBytes = 256 * 1024;
// Most wires into one building a text may hold; the content's limits are
// lower.
inline constexpr int kMaxInputs = 32;
// Most footprint tiles a text's building may have.
inline constexpr int kMaxTiles = 64;

std::string Encode(const Blueprint& blueprint);
// The blueprint, or the refusal the paste shows. White space anywhere in
// the text (a chat's line breaks) is skipped.
Result<Blueprint> Decode(std::string_view text);

}  // namespace BlueprintText

namespace BlueprintRefusal {
inline constexpr const char* kNotABlueprint = "That is not a blueprint!";
inline constexpr const char* kDamaged = "This blueprint is damaged!";
inline constexpr const char* kTooBig = "This blueprint is too big!";
inline constexpr const char* kNewer = "This blueprint needs a newer game!";
}  // namespace BlueprintRefusal

}  // namespace game
