// Sounds through SDL's audio queue: each WAV is read once, converted to the
// device's format and queued when played. Without an audio device (a test
// machine) sounds are silently dropped.
#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "engine/ContentStore.h"
#include "platform/App.h"
#include "platform/ClickSound.h"
#include "platform/sdl/SdlAudio.h"

namespace platform {

namespace {

constexpr int kRate = 44100;
engine::ContentStore soundContent;
SDL_AudioDeviceID device = 0;
bool deviceFailed = false;
std::map<std::string, std::vector<std::int16_t>, std::less<>> cache;

bool OpenDevice() {
  if (device != 0) return true;
  if (deviceFailed) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    deviceFailed = true;
    return false;
  }
  SDL_AudioSpec want{}, have{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    deviceFailed = true;
    return false;
  }
  SDL_PauseAudioDevice(device, 0);
  return true;
}

// A WAV of the content store in the device's format, or the generated
// click when the file is missing or unreadable.
std::vector<std::int16_t> LoadSamples(std::string_view path) {
  if (auto bytes = soundContent.LoadBytes(path)) {
    SDL_AudioSpec wavFormat{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV_RW(SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size())), 1, &wavFormat, &buffer, &length)) {
      SDL_AudioCVT cvt;
      std::vector<std::int16_t> out;
      if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_S16SYS, 1, kRate) >= 0) {
        std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(1, cvt.len_mult)));
        SDL_memcpy(work.data(), buffer, length);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
          int bytesOut = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
          out.assign(reinterpret_cast<std::int16_t*>(work.data()), reinterpret_cast<std::int16_t*>(work.data()) + bytesOut / 2);
        }
      }
      SDL_FreeWAV(buffer);
      if (!out.empty()) return out;
    }
  }
  return MakeClickSamples(kRate);
}

}  // namespace

void SetSoundContent(const std::filesystem::path& assetsDir) { soundContent = engine::ContentStore(assetsDir); }

void PlaySound(std::string_view path) {
  if (!OpenDevice()) return;
  auto it = cache.find(path);
  if (it == cache.end()) it = cache.emplace(std::string(path), LoadSamples(path)).first;
  // A click cuts what is left of the previous one instead of queueing behind it.
  SDL_ClearQueuedAudio(device);
  SDL_QueueAudio(device, it->second.data(), static_cast<Uint32>(it->second.size() * 2));
}

void CloseSound() {
  if (device != 0) SDL_CloseAudioDevice(device);
  device = 0;
  cache.clear();
}

}  // namespace platform
