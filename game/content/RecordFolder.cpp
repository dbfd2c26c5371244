/*
 * Turns a folder of JSON files into calls of a reader callback, and gathers a fault for each file
 * that fails instead of stopping at the first.
 */
#include "game/content/RecordFolder.h"

#include "game/content/RecordReader.h"

namespace game {

ContentFaults ReadRecordFolder(const engine::ContentStore& store, std::string_view folder,
                               const std::function<void(const nlohmann::json&, const std::string&)>& read) {
  ContentFaults faults;
  for (const auto& asset : store.ListFolder(folder)) {
    const std::string file = std::string(folder) + "/" + asset.file.filename().string();
    if (asset.file.extension() != kRecordExtension) {
      faults.push_back({file, "", "is not a record file (record files end in .json)"});
      continue;
    }
    auto text = engine::ReadWholeFile(asset.file);
    if (!text) {
      faults.push_back({file, "", "cannot be read"});
      continue;
    }
    nlohmann::json object;
    try {
      object = nlohmann::json::parse(*text);
    } catch (const nlohmann::json::parse_error& e) {
      faults.push_back({file, "", "is not valid JSON (at byte " + std::to_string(e.byte) + ")"});
      continue;
    }
    // Handled apart from the parse step because a RecordError carries the field at fault, while a
    // syntax error has only a byte position. The loop then goes on to the next file.
    try {
      read(object, asset.name);
    } catch (const RecordError& e) {
      faults.push_back({file, e.field, e.what()});
    }
  }
  return faults;
}

}  // namespace game
