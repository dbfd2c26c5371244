/*
 * Turns files into JSON objects and back through the engine's storage, reporting failures as
 * values and texts. Callers can therefore index a result by key without checking its kind again.
 */
#include "game/services/JsonFile.h"

#include <cstdint>
#include <vector>

#include "engine/Storage.h"

namespace game::JsonFile {

std::optional<nlohmann::json> ReadObject(const std::filesystem::path& file, std::string* why) {
  std::string error;
  std::optional<std::vector<std::uint8_t>> bytes = engine::Storage::ReadFile(file, &error);
  auto fail = [why](std::string reason) {
    if (why) *why = std::move(reason);
    return std::nullopt;
  };
  if (!bytes) return fail(error);
  // The final false turns parse exceptions off; malformed text yields a discarded value, which has
  // to be tested before anything else.
  nlohmann::json j = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (j.is_discarded()) return fail("it is not JSON");
  if (!j.is_object()) return fail("it is not a JSON object");
  return j;
}

bool Write(const std::filesystem::path& file, const nlohmann::json& object, std::string* error) {
  // Indented by two spaces so that the file can be edited by hand.
  const std::string text = object.dump(2) + "\n";
  return engine::Storage::WriteFileAtomic(file, std::vector<std::uint8_t>(text.begin(), text.end()), error);
}

}  // namespace game::JsonFile
