#include "platform/ClickSound.h"

#include <cmath>

namespace platform {

std::vector<std::int16_t> MakeClickSamples(int sampleRate) {
  const int count = sampleRate * 40 / 1000;
  std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / sampleRate;
    double attack = std::min(1.0, t / 0.002);
    double envelope = attack * std::exp(-t / 0.008);
    double tone = std::sin(2 * M_PI * 1800 * t) + 0.35 * std::sin(2 * M_PI * 3600 * t);
    samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(9000 * envelope * tone));
  }
  return samples;
}

std::vector<std::uint8_t> MakeWav(const std::vector<std::int16_t>& samples, int sampleRate) {
  std::vector<std::uint8_t> out;
  auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
  auto put16 = [&](std::uint16_t v) { for (int i = 0; i < 2; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
  auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
  std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  tag("RIFF");
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(static_cast<std::uint32_t>(sampleRate));
  put32(static_cast<std::uint32_t>(sampleRate * 2));
  put16(2);
  put16(16);
  tag("data");
  put32(dataBytes);
  for (std::int16_t s : samples) put16(static_cast<std::uint16_t>(s));
  return out;
}

}  // namespace platform
