#include "game/editing/BlueprintFieldText.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

// Letters across the field at the label's own size on a 320-point phone.
constexpr std::size_t kFullLine = 44;
// Lines of the label's own size the field's height holds.
constexpr std::size_t kFullRows = 2;

}  // namespace

std::string BlueprintFieldText(std::string_view text) {
  std::size_t lines = (text.size() + kFullLine - 1) / kFullLine;
  if (lines > kFullRows) {
    // n lines of size/n letters are drawn kFullLine * n / size as large, so
    // they stand n * n * kFullLine / size full rows high: at most kFullRows.
    const double most = std::sqrt(static_cast<double>(kFullRows * text.size()) / kFullLine);
    lines = std::max<std::size_t>(kFullRows, static_cast<std::size_t>(most));
  }
  if (lines == 0) return {};
  const std::size_t per = (text.size() + lines - 1) / lines;
  std::string shown;
  for (std::size_t i = 0; i < text.size(); i += per) {
    if (i > 0) shown += '\n';
    shown += text.substr(i, per);
  }
  return shown;
}

}  // namespace game
