#pragma once
#include <map>
#include <vector>

#include "engine/Color.h"
#include "engine/Node.h"

namespace game {

// The lines from one research node to the nodes it opens, each a few
// straight pieces. A highlighted line is yellow and drawn above the others
// (its pieces move under the highlight holder); a plain one dark grey.
class LineDrawer {
 public:
  static constexpr engine::Color normalColor{38, 38, 38, 255};
  static constexpr engine::Color highlightedColor{255, 255, 0, 255};

  // Where plain pieces live, and the holder drawn above them.
  LineDrawer(engine::Node* lineHolder, engine::Node* highlightHolder)
      : lineHolder(lineHolder), highlightHolder(highlightHolder) {}

  // A new piece of the line to `toId`, plain.
  void AddSegment(int toId, engine::Node* segment);
  void HighlightToLines();
  void RemoveToLinesHighlights();
  void HighlightLine(int toId);
  void RemoveHighlight(int toId);

  engine::Node* lineHolder = nullptr;
  engine::Node* highlightHolder = nullptr;
  std::map<int, std::vector<engine::Node*>> lineSegments;
  engine::Node* ogParent = nullptr;

 private:
  static void Paint(engine::Node& segment, engine::Color color);
};

}  // namespace game
