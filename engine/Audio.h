#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Sound effects by content-store path. The platform plugs in a real
// output; without one (headless, tests) a sound is only counted.
class Audio {
 public:
  using Output = std::function<void(std::string_view soundPath)>;
  void SetOutput(Output output) { output_ = std::move(output); }
  void Play(std::string_view soundPath) {
    ++played_;
    last_ = soundPath;
    if (output_) output_(soundPath);
  }
  std::uint64_t PlayedCount() const { return played_; }
  const std::string& LastPlayed() const { return last_; }

 private:
  Output output_;
  std::uint64_t played_ = 0;
  std::string last_;
};

}  // namespace engine
