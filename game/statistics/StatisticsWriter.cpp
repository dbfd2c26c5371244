#include "game/statistics/StatisticsWriter.h"

#include "engine/Storage.h"

namespace game {

StatisticsWriter::~StatisticsWriter() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void StatisticsWriter::Submit(std::vector<std::uint8_t> bytes, std::filesystem::path file) {
#ifdef __EMSCRIPTEN__
  Write(Job{std::move(bytes), std::move(file)});
#else
  {
    std::lock_guard lock(mutex_);
    pending_ = Job{std::move(bytes), std::move(file)};
    if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
  }
  changed_.notify_all();
#endif
}

void StatisticsWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return pending_.has_value() || stopping_; });
    // On stopping, what is still waiting is written first.
    if (!pending_) return;
    Job job = std::move(*pending_);
    pending_.reset();
    busy_ = true;
    lock.unlock();
    Write(job);
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
}

void StatisticsWriter::Write(const Job& job) {
  // A file that cannot be written leaves the one before in place; the
  // next save tries again.
  const bool ok = engine::Storage::WriteFileAtomic(job.file, job.bytes);
  std::lock_guard lock(mutex_);
  if (ok) ++written_;
}

void StatisticsWriter::WaitIdle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !pending_ && !busy_; });
}

std::uint64_t StatisticsWriter::Written() {
  std::lock_guard lock(mutex_);
  return written_;
}

}  // namespace game
