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

void SaveTroubleNotice::Update(Session& session, float dt) {
  DataHandler* data = DataHandler::Instance();
  if (data == nullptr) return;
  sinceShown_ += dt;
  int errorCode = 0;
  const std::uint64_t failed = data->SavesFailed(&errorCode);
  const std::uint64_t written = data->SavesWritten();
  // A save that landed since ends the trouble: the next failure is news.
  if (written != writtenSeen_) troubled_ = false;
  writtenSeen_ = written;
  if (failed == failedSeen_) return;
  failedSeen_ = failed;
  if (troubled_ && sinceShown_ < kRepeatSeconds) return;
  troubled_ = true;
  sinceShown_ = 0;
  ErrorPopup::Show(session, MessageFor(errorCode));
}

void SetUpSaveTroubleNotice(Session& session) {
  auto& notice = session.Emplace<SaveTroubleNotice>();
  session.clock.OnFrame([&notice, &session](float dt) { notice.Update(session, dt); });
}

}  // namespace game

