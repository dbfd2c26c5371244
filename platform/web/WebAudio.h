#pragma once
#include <filesystem>

namespace platform {

// Where PlaySound finds its WAV files.
void SetSoundContent(const std::filesystem::path& assetsDir);
// Browsers start audio suspended until a user gesture; the touch handlers
// call this on every touch.
void UnlockAudio();

}  // namespace platform
