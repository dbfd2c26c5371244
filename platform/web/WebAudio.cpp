// Sounds through the Web Audio API. Each sound is turned into an audio
// buffer once, synchronously (16-bit PCM WAV, or the generated click), so
// the very first click is heard; playing starts a new source node.
#include <emscripten.h>

#include <set>
#include <string>

#include "engine/ContentStore.h"
#include "platform/App.h"
#include "platform/ClickSound.h"
#include "platform/web/WebAudio.h"

namespace platform {

namespace {

constexpr int kClickRate = 44100;
engine::ContentStore soundContent;
std::set<std::string, std::less<>> prepared;

EM_JS(int, qs_audio_unlock, (), {
  if (!Module.qsAudio) {
    var Ctx = window.AudioContext || window.webkitAudioContext;
    if (!Ctx) return 0;
    Module.qsAudio = new Ctx();
    Module.qsSounds = {};
  }
  if (Module.qsAudio.state === 'suspended') Module.qsAudio.resume();
  return 1;
});
EM_JS(void, qs_audio_store, (const char* name, const short* samples, int frames, int channels, int rate), {
  var ctx = Module.qsAudio;
  var buffer = ctx.createBuffer(channels, Math.max(1, frames), rate);
  var base = samples >> 1;
  for (var c = 0; c < channels; ++c) {
    var out = buffer.getChannelData(c);
    for (var i = 0; i < frames; ++i) out[i] = HEAP16[base + i * channels + c] / 32768;
  }
  Module.qsSounds[UTF8ToString(name)] = buffer;
});
EM_JS(void, qs_audio_play, (const char* name), {
  var buffer = Module.qsSounds && Module.qsSounds[UTF8ToString(name)];
  if (!buffer) return;
  var source = Module.qsAudio.createBufferSource();
  source.buffer = buffer;
  source.connect(Module.qsAudio.destination);
  source.start();
});

}  // namespace

void SetSoundContent(const std::filesystem::path& assetsDir) { soundContent = engine::ContentStore(assetsDir); }
void UnlockAudio() { qs_audio_unlock(); }

void PlaySound(std::string_view path) {
  if (!qs_audio_unlock()) return;  // no Web Audio in this browser
  std::string key(path);
  if (!prepared.contains(path)) {
    prepared.insert(key);
    std::optional<Pcm> pcm;
    if (auto bytes = soundContent.LoadBytes(path)) pcm = ParseWav(*bytes);
    if (!pcm) pcm = Pcm{kClickRate, 1, MakeClickSamples(kClickRate)};
    int frames = static_cast<int>(pcm->samples.size()) / pcm->channels;
    qs_audio_store(key.c_str(), pcm->samples.data(), frames, pcm->channels, pcm->sampleRate);
  }
  qs_audio_play(key.c_str());
}

}  // namespace platform
