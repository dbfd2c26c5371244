#pragma once
#include <string>
#include <vector>

namespace game {

// What is wrong with one piece of authored content: the file, the field
// and the problem, worded for whoever edits the content.
struct ContentFault {
  std::string file;   // store path with extension, "Items/ItemSO/Iron Ore.json"
  std::string field;  // empty when the whole file is at fault
  std::string problem;

  std::string Message() const;
};

using ContentFaults = std::vector<ContentFault>;

}  // namespace game
