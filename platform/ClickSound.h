#pragma once
#include <cstdint>
#include <vector>

namespace platform {

// The button click used when the content has none: 40 ms of a decaying
// 1.8 kHz tone with a soft attack, mono 16-bit. The same samples every time.
std::vector<std::int16_t> MakeClickSamples(int sampleRate);
// The samples as a WAV file (RIFF, PCM).
std::vector<std::uint8_t> MakeWav(const std::vector<std::int16_t>& samples, int sampleRate);

}  // namespace platform
