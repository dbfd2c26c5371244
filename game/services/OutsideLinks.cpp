/*
 * Records each requested link, even an empty one, before passing non-empty ones to the browser
 * callback, if set.
 */
#include "game/services/OutsideLinks.h"

#include "game/core/Session.h"

namespace game {

void OutsideLinks::Open(Session& session, const std::string& url) {
  OutsideLinks& links = session.Get<OutsideLinks>();
  links.lastOpened = url;
  if (!url.empty() && links.openInBrowser) links.openInBrowser(url);
}

}  // namespace game
