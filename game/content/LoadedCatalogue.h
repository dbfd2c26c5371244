#pragma once
#include <string_view>

#include "game/content/RecordCatalogue.h"
#include "game/core/Session.h"

namespace game {

// The session's catalogue of one kind, its folder read on first use.
// `onEach(catalogue, record)` files each loaded record and does whatever
// else the catalogue does with one; by default it only files it.
template <typename State, typename Parse, typename OnEach>
State& LoadedCatalogue(Session& session, std::string_view folder, Parse parse, OnEach onEach) {
  State& catalogue = session.Get<State>();
  catalogue.LoadOnce(session.content, folder, parse, [&](const auto* record) { onEach(catalogue, record); });
  return catalogue;
}
template <typename State, typename Parse>
State& LoadedCatalogue(Session& session, std::string_view folder, Parse parse) {
  return LoadedCatalogue<State>(session, folder, parse, [](State& catalogue, const auto* record) { catalogue.File(record); });
}

}  // namespace game
