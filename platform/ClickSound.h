#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// The button click used when the content has none: 40 ms of a decaying
// 1.8 kHz tone with a soft attack, mono 16-bit. The same samples every time.
std::vector<std::int16_t> MakeClickSamples(int sampleRate);
// The samples as a WAV file (RIFF, PCM).
std::vector<std::uint8_t> MakeWav(const std::vector<std::int16_t>& samples, int sampleRate);

// The samples of a 16-bit PCM WAV file, channels interleaved; null for any
// other kind of file.
struct Pcm {
  int sampleRate = 0, channels = 0;
  std::vector<std::int16_t> samples;
};
std::optional<Pcm> ParseWav(std::span<const std::uint8_t> bytes);

}  // namespace platform
