#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/ContentStore.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"

namespace testing_support {

// Ends the frame being drawn and answers its pixels, read back through the
// renderer's own screenshot (a PNG in the temporary folder, `name` and the
// process's id: the test cases run as processes side by side, and one
// must not read or remove another's).
inline engine::Image EndFrameAndRead(engine::Renderer& renderer, const std::string& name) {
  auto file = std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name);
  std::string error;
  EXPECT_TRUE(renderer.SaveScreenshot(file, &error)) << error;
  renderer.EndFrame();
  auto bytes = engine::ReadWholeFile(file);
  std::filesystem::remove(file);
  if (!bytes) return {};
  auto image = engine::DecodeImage(std::vector<std::uint8_t>(bytes->begin(), bytes->end()));
  return image ? *image : engine::Image{};
}

}  // namespace testing_support
