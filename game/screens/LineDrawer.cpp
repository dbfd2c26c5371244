/*
 * Keeps the pieces of a research node's outgoing lines in a table by target id, and marks lines by
 * recolouring their pieces and moving them between two parents. AddSegment has to fill the table
 * first, since the highlight calls work on what it holds.
 */
#include "game/screens/LineDrawer.h"

namespace game {

void LineDrawer::Paint(engine::Node& segment, engine::Color color) {
  if (!segment.image) segment.image.emplace();
  segment.image->color = color;
}

void LineDrawer::AddSegment(int toId, engine::Node* segment) {
  Paint(*segment, normalColor);
  lineSegments[toId].push_back(segment);
}

// Both holders cover the content area alike, so a piece keeps its place on
// screen when it moves between them.
void LineDrawer::HighlightToLines() {
  for (auto& [id, segments] : lineSegments) {
    for (engine::Node* s : segments) {
      Paint(*s, highlightedColor);
      if (highlightHolder) s->SetParent(*highlightHolder);
    }
  }
}

void LineDrawer::RemoveToLinesHighlights() {
  for (auto& [id, segments] : lineSegments) {
    for (engine::Node* s : segments) {
      Paint(*s, normalColor);
      if (lineHolder) s->SetParent(*lineHolder);
    }
  }
}

void LineDrawer::HighlightLine(int toId) {
  auto found = lineSegments.find(toId);
  if (found == lineSegments.end() || found->second.empty()) return;
  // Read before the loop, because SetParent changes what Parent() returns; RemoveHighlight sends
  // the whole line back to this one node.
  ogParent = found->second.front()->Parent();
  for (engine::Node* s : found->second) {
    Paint(*s, highlightedColor);
    if (highlightHolder) s->SetParent(*highlightHolder);
  }
}

void LineDrawer::RemoveHighlight(int toId) {
  auto found = lineSegments.find(toId);
  if (found == lineSegments.end()) return;
  // Until a HighlightLine call has stored a parent, the plain holder serves instead.
  engine::Node* back = ogParent ? ogParent : lineHolder;
  for (engine::Node* s : found->second) {
    Paint(*s, normalColor);
    if (back) s->SetParent(*back);
  }
}

}  // namespace game
