// Content files and screen layouts are outside bytes too: a damaged or
// hand-edited file must give a clear refusal, never a crash. The first
// byte picks the kind of file; the rest is its text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/Layout.h"
#include "game/content/RecordParsers.h"
#include "game/content/RecordReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const int kind = data[0] % 7;
  std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (kind == 6) {
    engine::LayoutResult layout = engine::ParseLayoutText(text, "fuzz.json");
    if (!layout.root && layout.error.empty()) __builtin_trap();  // a refusal must say why
    return 0;
  }
  nlohmann::json object = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (object.is_discarded()) return 0;
  try {
    switch (kind) {
      case 0: game::ParseBuilding(object, "Fuzz"); break;
      case 1: game::ParseCategory(object, "Fuzz"); break;
      case 2: game::ParseItem(object, "Fuzz"); break;
      case 3: game::ParseRecipe(object, "Fuzz"); break;
      case 4: game::ParseRecipeCategory(object, "Fuzz"); break;
      default: game::ParseTech(object, "Fuzz"); break;
    }
  } catch (const game::RecordError&) {
    // The designed refusal: it names the field.
  }
  return 0;
}
