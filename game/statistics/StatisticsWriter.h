#pragma once
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace game {

// Writes the statistics file off the main thread, as the save's writer
// does for the save: the bytes are made on the main thread (under a
// millisecond for a big game), the crash-safe write with its flushes on a
// worker. Bytes still waiting when newer ones come are dropped, so an
// older file never lands after a newer one. Without threads (the web
// build) each file is written at once.
class StatisticsWriter {
 public:
  StatisticsWriter() = default;
  // Writes what is still waiting, then stops.
  ~StatisticsWriter();
  StatisticsWriter(const StatisticsWriter&) = delete;
  StatisticsWriter& operator=(const StatisticsWriter&) = delete;

  void Submit(std::vector<std::uint8_t> bytes, std::filesystem::path file);
  // Waits until everything handed over is written or failed.
  void WaitIdle();
  // Files written so far.
  std::uint64_t Written();

 private:
  struct Job {
    std::vector<std::uint8_t> bytes;
    std::filesystem::path file;
  };
  void Run();
  void Write(const Job& job);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Job> pending_;
  bool busy_ = false;
  bool stopping_ = false;
  std::uint64_t written_ = 0;
  std::thread worker_;
};

}  // namespace game
