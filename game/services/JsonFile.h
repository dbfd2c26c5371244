#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace game {

// Small JSON files of the data folder (the settings, the play-testing
// platform's records): read as one object, written whole so that a crash
// leaves the old file or the new one.
namespace JsonFile {

// The file's object, or none with the reason in `why` (it cannot be read,
// it is not JSON, it is not an object).
std::optional<nlohmann::json> ReadObject(const std::filesystem::path& file, std::string* why = nullptr);
bool Write(const std::filesystem::path& file, const nlohmann::json& object, std::string* error = nullptr);

}  // namespace JsonFile

}  // namespace game
