/*
 * Keeps two lists of steps per factory, one to undo and one to redo, with the newest step at the
 * back of each. Recording adds to the first and empties the second; undoing or redoing moves one
 * step across. It changes no tiles itself: a caller reads the next step, then reports it as undone
 * or redone.
 */
#include "game/editing/EditHistory.h"

#include "game/core/Session.h"

namespace game {

EditHistory& EditHistory::Of(Session& session) { return session.Get<EditHistory>(); }

void EditHistory::Record(int factoryId, Edit edit) {
  Lists& lists = factories_[factoryId];
  // In a group of three edits, the first opens a step and sets groupStarted_; the other two join
  // that step, so one undo covers all three.
  if (grouping_ && groupStarted_ && !lists.undo.empty()) {
    lists.undo.back().push_back(std::move(edit));
    return;
  }
  groupStarted_ = grouping_;
  lists.undo.push_back(EditStep{std::move(edit)});
  while (lists.undo.size() > kLimit) lists.undo.pop_front();
  lists.redo.clear();
}

const Edit* EditHistory::LastEdit(int factoryId) const {
  const EditStep* step = NextUndo(factoryId);
  return step == nullptr || step->empty() ? nullptr : &step->back();
}

const EditStep* EditHistory::NextUndo(int factoryId) const {
  auto it = factories_.find(factoryId);
  return it == factories_.end() || it->second.undo.empty() ? nullptr : &it->second.undo.back();
}

const EditStep* EditHistory::NextRedo(int factoryId) const {
  auto it = factories_.find(factoryId);
  return it == factories_.end() || it->second.redo.empty() ? nullptr : &it->second.redo.back();
}

// The step is moved out, so a pointer got earlier from NextUndo must not be used after this.
void EditHistory::Undone(int factoryId) {
  Lists& lists = factories_[factoryId];
  if (lists.undo.empty()) return;
  lists.redo.push_back(std::move(lists.undo.back()));
  lists.undo.pop_back();
}

void EditHistory::Redone(int factoryId) {
  Lists& lists = factories_[factoryId];
  if (lists.redo.empty()) return;
  lists.undo.push_back(std::move(lists.redo.back()));
  lists.redo.pop_back();
}

std::size_t EditHistory::UndoCount(int factoryId) const {
  auto it = factories_.find(factoryId);
  return it == factories_.end() ? 0 : it->second.undo.size();
}

std::size_t EditHistory::RedoCount(int factoryId) const {
  auto it = factories_.find(factoryId);
  return it == factories_.end() ? 0 : it->second.redo.size();
}

}  // namespace game
