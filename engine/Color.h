#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

// A colour with 8 bits per channel, as authored in layout files ("#rrggbb"
// or "#rrggbbaa").
struct Color {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;

  static std::optional<Color> FromHex(std::string_view hex);
  bool operator==(const Color&) const = default;
};

}  // namespace engine
