/*
 * Keeps the copied text before calling the optional writer, so lastCopied is set either way.
 */
#include "game/services/Clipboard.h"

#include "game/core/Session.h"

namespace game {

void Clipboard::Copy(Session& session, const std::string& text) {
  Clipboard& clipboard = session.Get<Clipboard>();
  clipboard.lastCopied = text;
  if (clipboard.write) clipboard.write(text);
}

}  // namespace game
