#pragma once
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/FileCalls.h"
#include "game/persistence/SavedData.h"

namespace game::persistence {

// The file bytes of a save: the [MS-NRBF] graph in one gzip member, or
// why there are none.
struct EncodedSave {
  std::vector<std::uint8_t> bytes;
  std::string error;
};
EncodedSave EncodeSave(const SavedData& saved);

// The bytes of a save written for the cloud too, and whose save it is
// (its `userId`).
struct CloudCopy {
  std::vector<std::uint8_t> bytes;
  std::optional<std::string> owner;
};

// Writes saves in the background, one at a time, in the order they were
// taken. A snapshot still waiting when a newer one arrives is dropped, so
// an older save never lands after a newer one and the worker never falls
// behind the game. Building the graph, encoding, compressing and writing
// the file all happen on the worker; the main thread only hands over the
// snapshot. A save that asks for the cloud copy keeps the bytes it wrote
// for the main thread to collect. Without threads (the web build) each
// save is written at once.
class SaveWriter {
 public:
  struct Status {
    std::uint64_t taken = 0;    // saves handed over
    std::uint64_t written = 0;  // the newest save now in the file (0: none yet)
    std::uint64_t failed = 0;   // saves that could not be written
    std::uint64_t dropped = 0;  // saves replaced by a newer one before their turn
    bool newestFailed = false;  // the newest save written or given up so far failed
    std::string lastError;
    int lastErrorCode = 0;  // the errno of the last failure (ENOSPC: a full disk)
  };

  SaveWriter() = default;
  // Writes what is still waiting, then stops.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  // A snapshot done with (written or dropped), to be filled again: its
  // vectors keep their room, and a snapshot into it keeps what did not
  // change since it was taken. The newest one comes first.
  SavedData TakeSpare();
  // Hands a snapshot over; returns at once. Its number is returned.
  // `cloudCopy`: once written, its bytes wait for TakeCloudCopy. `calls`:
  // the file calls to write through (null: the system's).
  std::uint64_t Submit(SavedData saved, std::filesystem::path dataDir, bool cloudCopy = false,
                       std::shared_ptr<engine::FileCalls> calls = nullptr);
  // The exact bytes of the newest save written that asked for the cloud
  // copy, once; none when no such save was written since the last call.
  std::optional<CloudCopy> TakeCloudCopy();
  // Waits until every save handed over so far is written or failed.
  Status WaitIdle();
  // Forgets a save still waiting and waits for the one being written, so
  // that a save written directly lands last; that save's outcome is then
  // the caller's.
  void DropPendingAndWait();
  Status GetStatus();

 private:
  struct Job {
    std::uint64_t number;
    SavedData saved;
    std::filesystem::path dataDir;
    bool cloudCopy = false;
    std::shared_ptr<engine::FileCalls> calls;
  };
  void Run();
  void Write(Job& job);  // without the lock
  // With the lock; when full, the oldest spare makes room and is returned.
  std::optional<SavedData> KeepSpare(SavedData saved);

  std::mutex mutex_;
  std::condition_variable changed_;
  std::optional<Job> pending_;
  // Two: while one save is being written, the next is filled from the other
  // rather than taken whole into new room.
  static constexpr std::size_t kSpares = 2;
  std::vector<SavedData> spares_;  // oldest first
  std::optional<CloudCopy> cloudCopy_;
  bool busy_ = false;
  bool stopping_ = false;
  Status status_;
#ifndef __EMSCRIPTEN__
  std::thread worker_;
#endif
};

}  // namespace game::persistence
