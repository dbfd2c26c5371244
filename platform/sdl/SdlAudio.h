#pragma once
#include <filesystem>

namespace platform {

// Where PlaySound finds its WAV files; the device opens on the first sound.
void SetSoundContent(const std::filesystem::path& assetsDir);
void CloseSound();

}  // namespace platform
