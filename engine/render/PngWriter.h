#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

// Writes RGBA rows to a PNG file. `bottomUp` flips the rows, as a GL
// framebuffer read comes bottom row first.
bool WritePng(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> rgba,
              bool bottomUp, std::string* error = nullptr);

}  // namespace engine
