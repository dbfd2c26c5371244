/*
 * Makes a short synthetic click and converts between 16-bit samples and WAV bytes in memory. What
 * MakeClickSamples returns can go to MakeWav, and ParseWav reads that back to the same samples for
 * a positive rate. Nothing is shared between calls, and numbers are stored low byte first whatever
 * the machine's own order.
 */
#include "platform/ClickSound.h"

#include <cmath>
#include <cstring>

namespace platform {

std::vector<std::int16_t> MakeClickSamples(int sampleRate) {
  const int count = sampleRate * 40 / 1000;
  std::vector<std::int16_t> samples(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    double t = static_cast<double>(i) / sampleRate;
    double attack = std::min(1.0, t / 0.002);
    double envelope = attack * std::exp(-t / 0.008);
    double tone = std::sin(2 * M_PI * 1800 * t) + 0.35 * std::sin(2 * M_PI * 3600 * t);
    // The two sines add up to at most 1.35, so a sample stays within 9000 * 1.35 = 12150 and fits
    // 16 bits.
    samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(9000 * envelope * tone));
  }
  return samples;
}

std::vector<std::uint8_t> MakeWav(const std::vector<std::int16_t>& samples, int sampleRate) {
  std::vector<std::uint8_t> out;
  auto put32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
  auto put16 = [&](std::uint16_t v) { for (int i = 0; i < 2; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
  auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i])); };
  std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  tag("RIFF");
  // Counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data header.
  // 1764 samples give 3528 data bytes and 3564 here.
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

std::optional<Pcm> ParseWav(std::span<const std::uint8_t> bytes) {
  auto u32 = [&](std::size_t at) {
    return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | bytes[at + 3] << 24);
  };
  auto u16 = [&](std::size_t at) { return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8); };
  if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
    return std::nullopt;
  }
  Pcm pcm;
  bool haveFormat = false;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    std::uint32_t size = u32(at + 4);
    std::size_t body = at + 8;
    // The loop condition keeps body within the file, so this subtraction cannot wrap.
    if (size > bytes.size() - body) return std::nullopt;
    if (std::memcmp(&bytes[at], "fmt ", 4) == 0 && size >= 16) {
      if (u16(body) != 1 || u16(body + 14) != 16) return std::nullopt;  // 16-bit PCM only
      pcm.channels = u16(body + 2);
      pcm.sampleRate = static_cast<int>(u32(body + 4));
      // Zero channels or a zero rate leaves this false, so a later data chunk is passed over and
      // the result is null.
      haveFormat = pcm.channels > 0 && pcm.sampleRate > 0;
    } else if (std::memcmp(&bytes[at], "data", 4) == 0 && haveFormat) {
      // An odd last byte is dropped.
      pcm.samples.resize(size / 2);
      for (std::size_t i = 0; i < pcm.samples.size(); ++i) pcm.samples[i] = static_cast<std::int16_t>(u16(body + 2 * i));
      return pcm;
    }
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return std::nullopt;
}

}  // namespace platform
