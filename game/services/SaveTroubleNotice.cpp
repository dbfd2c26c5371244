/*
 * Compares running counts of failed and successful writes with those last seen, and puts a message
 * on the error pop-up when a new failure is due to be told. The game's own saves are polled once a
 * frame by Update, while the browser's counts are handed in through WatchBrowserStorage. Each
 * source has its own Streak, so trouble in one does not silence the other, but both measure time
 * on the clock that Update advances.
 */
#include "game/services/SaveTroubleNotice.h"

#include <cerrno>

#include "game/core/Session.h"
#include "game/services/ErrorPopup.h"
#include "game/simulation/DataHandler.h"

namespace game {

std::string SaveTroubleNotice::MessageFor(int errorCode) {
  switch (errorCode) {
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return "Storage full: progress not saved!";
    case EROFS:
    case EACCES:
    case EPERM:
      return "Storage is read-only: progress not saved!";
    default:
      return "Could not save progress!";
  }
}

std::string SaveTroubleNotice::BrowserMessage(bool full) {
  // Refused (private browsing, storage switched off): the game still holds
  // the progress, but only until the page closes.
  return full ? "Browser storage full: progress not saved!" : "Browser storage refused: progress not kept!";
}

bool SaveTroubleNotice::Streak::Tell(std::uint64_t failed, std::uint64_t succeeded, double now) {
  // A write that landed since ends the trouble: the next failure is news.
  if (succeeded != succeededSeen) troubled = false;
  succeededSeen = succeeded;
  // A failure inside the quiet minute still counts as seen, so it is not told later by itself.
  // Told at 10 s, another at 30 s stays silent, and one at 70 s shows again.
  if (failed == failedSeen) return false;
  failedSeen = failed;
  if (troubled && now - shownAt < kRepeatSeconds) return false;
  troubled = true;
  shownAt = now;
  return true;
}

void SaveTroubleNotice::Update(Session& session, float dt) {
  // Advanced before the null check, because the browser's streak reads this clock too.
  time_ += dt;
  DataHandler* data = DataHandler::Instance();
  if (data == nullptr) return;
  int errorCode = 0;
  const std::uint64_t failed = data->SavesFailed(&errorCode);
  if (saves_.Tell(failed, data->SavesWritten(), time_)) ErrorPopup::Show(session, MessageFor(errorCode));
}

void SaveTroubleNotice::WatchBrowserStorage(Session& session, std::uint64_t refused, std::uint64_t stored, bool full) {
  if (browser_.Tell(refused, stored, time_)) ErrorPopup::Show(session, BrowserMessage(full));
}

void SetUpSaveTroubleNotice(Session& session) {
  auto& notice = session.Emplace<SaveTroubleNotice>();
  session.clock.OnFrame([&notice, &session](float dt) { notice.Update(session, dt); });
}

}  // namespace game
