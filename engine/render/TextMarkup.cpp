/*
 * Splits UTF-8 text into characters, spaces, newlines and sprite tags, one token per Next call.
 * Malformed bytes become U+FFFD, and each successful call moves the position forward, so a loop
 * over Next ends on damaged text too.
 */
#include "engine/render/TextMarkup.h"

namespace engine {

namespace {
constexpr std::uint32_t kReplacement = 0xFFFD;
constexpr std::string_view kSpriteTag = "<sprite=";
}  // namespace

std::string SpriteGlyphPath(int number) { return "Icons/Glyphs/" + std::to_string(number); }

std::uint32_t MarkupReader::DecodeUtf8() {
  auto byte = [this](std::size_t i) { return static_cast<unsigned char>(text_[i]); };
  unsigned char b0 = byte(pos_);
  if (b0 < 0x80) {
    ++pos_;
    return b0;
  }
  int extra = (b0 >> 5) == 0x6 ? 1 : (b0 >> 4) == 0xE ? 2 : (b0 >> 3) == 0x1E ? 3 : -1;
  // The last byte of the sequence must lie inside the text; otherwise one byte is consumed and
  // decoding resumes right after it.
  if (extra < 0 || pos_ + extra >= text_.size()) {
    ++pos_;
    return kReplacement;
  }
  // The mask keeps the lead byte's payload bits. E2 82 AC: 2, then 2 * 64 + 2 = 130, then 130 * 64
  // + 44 = 0x20AC.
  std::uint32_t cp = b0 & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    unsigned char b = byte(pos_ + i);
    if ((b & 0xC0) != 0x80) {
      pos_ += i;  // resume at the byte that broke the sequence
      return kReplacement;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  pos_ += extra + 1;
  static constexpr std::uint32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms (C0 80 would give 0), surrogates and values past Unicode's end.
  if (cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
  return cp;
}

bool MarkupReader::Next(TextToken& token) {
  if (pos_ >= text_.size()) return false;
  char c = text_[pos_];
  if (c == '<' && text_.substr(pos_, kSpriteTag.size()) == kSpriteTag) {
    std::size_t i = pos_ + kSpriteTag.size();
    std::uint32_t n = 0;
    std::size_t digits = 0;
    // At most four digits are read, so "<sprite=12345>" meets '5' instead of '>' and its '<' comes
    // out as a plain character.
    while (i < text_.size() && text_[i] >= '0' && text_[i] <= '9' && digits < 4) {
      n = n * 10 + static_cast<std::uint32_t>(text_[i] - '0');
      ++i;
      ++digits;
    }
    if (digits > 0 && i < text_.size() && text_[i] == '>') {
      pos_ = i + 1;
      token = {TextToken::Kind::Sprite, n};
      return true;
    }
  }
  if (c == '\r') {  // "\r\n" line ends count once
    ++pos_;
    return Next(token);
  }
  if (c == '\n') {
    ++pos_;
    token = {TextToken::Kind::Newline, '\n'};
    return true;
  }
  std::uint32_t cp = DecodeUtf8();
  token = {cp == ' ' || cp == '\t' ? TextToken::Kind::Space : TextToken::Kind::Char, cp == '\t' ? ' ' : cp};
  return true;
}

}  // namespace engine
