/*
 * Encodes saves and writes them to disk, on a worker thread that the first Submit starts, or
 * inside Submit under Emscripten. One slot holds the waiting job, so a newer save replaces one not
 * yet begun. A single mutex guards the slot, the spares, the status and the cloud copy, and is let
 * go while a save is encoded and written.
 */
#include "game/persistence/SaveWriter.h"

#include "game/persistence/GzipPieces.h"
#include "game/persistence/SaveFiles.h"
#include "game/persistence/SaveGraph.h"
#include "game/persistence/nrbf/Writer.h"

namespace game::persistence {

EncodedSave EncodeSave(const SavedData& saved) {
  EncodedSave out;
  nrbf::Graph graph = BuildSaveGraph(saved);
  auto records = nrbf::Write(graph);
  if (!records) {
    out.error = "cannot encode the save: " + records.error();
    return out;
  }
  out.bytes = GzipCompressInPieces(*records, GzipPieceThreads());
  return out;
}

SaveWriter::~SaveWriter() {
#ifndef __EMSCRIPTEN__
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so the worker cannot miss it between testing its condition and going to
    // sleep.
    stopping_ = true;
  }
  changed_.notify_all();
  if (worker_.joinable()) worker_.join();
#endif
}

SavedData SaveWriter::TakeSpare() {
  std::lock_guard lock(mutex_);
  if (spares_.empty()) return {};
  SavedData spare = std::move(spares_.back());
  spares_.pop_back();
  return spare;
}

// The caller must hold `mutex_`. A full pool gives up its oldest entry to the caller, who thereby
// decides where it is freed.
std::optional<SavedData> SaveWriter::KeepSpare(SavedData saved) {
  std::optional<SavedData> oldest;
  if (spares_.size() == kSpares) {
    oldest = std::move(spares_.front());
    spares_.erase(spares_.begin());
  }
  spares_.push_back(std::move(saved));
  return oldest;
}

std::uint64_t SaveWriter::Submit(SavedData saved, std::filesystem::path dataDir, bool cloudCopy,
                                 std::shared_ptr<engine::FileCalls> calls) {
  std::unique_lock lock(mutex_);
  const std::uint64_t number = ++status_.taken;
  // If saves 2 and 3 arrive while 1 is being written, 3 replaces 2: `taken` is 3, `dropped` is 1,
  // and `written` goes from 1 to 3 if both succeed.
  if (pending_) {
    ++status_.dropped;
    KeepSpare(std::move(pending_->saved));
  }
  pending_ = Job{number, std::move(saved), std::move(dataDir), cloudCopy, std::move(calls)};
#ifdef __EMSCRIPTEN__
  Job job = std::move(*pending_);
  pending_.reset();
  lock.unlock();
  Write(job);
  lock.lock();
  KeepSpare(std::move(job.saved));
#else
  if (!worker_.joinable()) worker_ = std::thread([this] { Run(); });
  lock.unlock();
  changed_.notify_all();
#endif
  return number;
}

void SaveWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return pending_.has_value() || stopping_; });
    // On stopping, what is still waiting is written first: quitting right
    // after an action keeps the action.
    if (!pending_) return;
    Job job = std::move(*pending_);
    pending_.reset();
    // Set before the lock is released, so WaitIdle cannot find the slot empty and take a job in
    // progress for done.
    busy_ = true;
    lock.unlock();
    Write(job);
    lock.lock();
    // Kept for a later snapshot to fill; the oldest spare it replaces is
    // freed here, on the worker.
    if (std::optional<SavedData> oldest = KeepSpare(std::move(job.saved))) {
      lock.unlock();
      oldest.reset();
      lock.lock();
    }
    busy_ = false;
    changed_.notify_all();
  }
}

// Must be called without `mutex_` held, as it locks it to record the outcome.
void SaveWriter::Write(Job& job) {
  EncodedSave encoded = EncodeSave(job.saved);
  std::string error = encoded.error;
  int errorCode = 0;
  engine::FileCalls& calls = job.calls ? *job.calls : engine::FileCalls::System();
  // A failed encoding skips the file, so its message stands and the code stays 0.
  bool ok = error.empty() && WriteSaveFile(job.dataDir, encoded.bytes, &error, calls, &errorCode);
  std::lock_guard lock(mutex_);
  status_.newestFailed = !ok;
  if (ok) {
    status_.written = job.number;
    // The file's own bytes: the cloud copy is the local file, byte for byte.
    if (job.cloudCopy) cloudCopy_ = CloudCopy{std::move(encoded.bytes), job.saved.userId};
  } else {
    // The save in force stays; the next save tries again.
    ++status_.failed;
    status_.lastError = error;
    status_.lastErrorCode = errorCode;
  }
}

std::optional<CloudCopy> SaveWriter::TakeCloudCopy() {
  std::lock_guard lock(mutex_);
  std::optional<CloudCopy> copy = std::move(cloudCopy_);
  // A moved-from optional still counts as holding a value; without the reset the next call would
  // return a hollow copy.
  cloudCopy_.reset();
  return copy;
}

SaveWriter::Status SaveWriter::WaitIdle() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !pending_ && !busy_; });
  return status_;
}

void SaveWriter::DropPendingAndWait() {
  std::unique_lock lock(mutex_);
  if (pending_) {
    KeepSpare(std::move(pending_->saved));
    pending_.reset();
    ++status_.dropped;
  }
  // A write already under way is not cut short, only waited for.
  changed_.wait(lock, [this] { return !busy_; });
  // Clears the flag even if that last write failed; the failure count and last error stay.
  status_.newestFailed = false;
}

SaveWriter::Status SaveWriter::GetStatus() {
  std::lock_guard lock(mutex_);
  return status_;
}

}  // namespace game::persistence
