#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The game's texts are UTF-8 with inline picture glyphs written
// "<sprite=N>" (0 the contract star, 1 power, 2 to 5 the four facings).
// The reader walks a text token by token without allocating; anything
// that is not a well-formed sprite tag is plain text.
struct TextToken {
  enum class Kind { Char, Space, Newline, Sprite } kind = Kind::Char;
  std::uint32_t value = 0;  // code point, or the sprite number
};

class MarkupReader {
 public:
  explicit MarkupReader(std::string_view text) : text_(text) {}
  bool Next(TextToken& token);
  std::size_t Position() const { return pos_; }  // byte offset of the next token
  void Seek(std::size_t pos) { pos_ = pos; }

 private:
  std::uint32_t DecodeUtf8();
  std::string_view text_;
  std::size_t pos_ = 0;
};

// Where the picture of glyph N lives in the content store.
std::string SpriteGlyphPath(int number);
constexpr int kSpriteGlyphCount = 6;

}  // namespace engine
