/*
 * Checks the pixels, flips a copy of them if asked, encodes the PNG in memory and only then opens
 * the file, so an encoding failure leaves an existing file untouched.
 */
#include "engine/render/PngWriter.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include <stb/stb_image_write.h>

namespace engine {

bool WritePng(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> rgba,
              bool bottomUp, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) {
    return fail("no pixels to write");
  }
  const std::size_t stride = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> rows(rgba.begin(), rgba.begin() + static_cast<std::ptrdiff_t>(stride * height));
  if (bottomUp) {
    // Swapping stops at half the height; with an odd count the middle row is already in place.
    for (int y = 0; y < height / 2; ++y) {
      std::swap_ranges(rows.begin() + static_cast<std::ptrdiff_t>(y * stride),
                       rows.begin() + static_cast<std::ptrdiff_t>((y + 1) * stride),
                       rows.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * stride));
    }
  }
  std::vector<char> png;
  // Captures nothing, so that it converts to the plain function pointer stb_image_write takes; the
  // vector arrives through `context`, and each chunk is appended.
  auto append = [](void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<char>*>(context);
    bytes->insert(bytes->end(), static_cast<char*>(data), static_cast<char*>(data) + size);
  };
  if (!stbi_write_png_to_func(append, &png, width, height, 4, rows.data(), static_cast<int>(stride))) {
    return fail("PNG encoding failed");
  }
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) return fail("cannot write the file");
  const bool written = std::fwrite(png.data(), 1, png.size(), out) == png.size();
  // Closing can fail while flushing buffered bytes, so its result counts as well.
  if (std::fclose(out) != 0 || !written) return fail("cannot write the file");
  return true;
}

}  // namespace engine
