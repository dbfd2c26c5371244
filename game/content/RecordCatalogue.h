#pragma once
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/ContentStore.h"
#include "game/content/ContentFault.h"
#include "game/content/RecordFolder.h"

namespace game {

// What every catalogue keeps: the records of one folder of the content
// store in load order and in a map by id, and the files that could not be
// read. The catalogue owns its records for as long as it lives and never
// moves or frees one, so look-ups hand out plain pointers: nothing is
// counted on a look-up made thousands of times a frame.
template <typename Record>
class RecordCatalogue {
 public:
  RecordCatalogue() = default;
  RecordCatalogue(const RecordCatalogue&) = delete;
  RecordCatalogue& operator=(const RecordCatalogue&) = delete;

  // Null if no record has the id.
  const Record* Get(int id) const {
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : it->second;
  }
  const std::vector<const Record*>& GetAll() const { return loadOrder; }
  const ContentFaults& GetLoadFaults() const { return faults; }

  // The records that pass the test, in load order, each once.
  template <typename Test>
  std::vector<const Record*> Where(Test passes) const {
    std::vector<const Record*> found;
    for (const Record* record : loadOrder) {
      if (passes(*record)) found.push_back(record);
    }
    return found;
  }

  // Files a record under its id: a later record with the same id replaces
  // the earlier one in the map, and both live on.
  void File(const Record* record) { byId[record->GetId()] = record; }
  // Takes a record made outside the folder (tests, benchmarks) without
  // listing it in load order; the caller files it.
  const Record* Keep(std::unique_ptr<const Record> record) {
    owned.push_back(std::move(record));
    return owned.back().get();
  }
  // Keeps a record made outside the folder and files it.
  const Record* Set(std::unique_ptr<const Record> record) {
    const Record* kept = Keep(std::move(record));
    File(kept);
    return kept;
  }

  // Reads the folder the first time only: every record in load order, then
  // `onEach` for each of them in that order (filing it and whatever else
  // the catalogue does with a loaded record).
  template <typename Parse, typename OnEach>
  void LoadOnce(const engine::ContentStore& store, std::string_view folder, Parse parse, OnEach onEach) {
    if (loaded) return;
    loaded = true;  // first, so that what `onEach` starts may ask again
    faults = ReadRecordFolder(store, folder, [&](const nlohmann::json& object, const std::string& name) {
      loadOrder.push_back(Keep(parse(object, name)));
    });
    for (const Record* record : loadOrder) onEach(record);
  }

 private:
  bool loaded = false;
  std::vector<std::unique_ptr<const Record>> owned;
  std::vector<const Record*> loadOrder;
  std::unordered_map<int, const Record*> byId;
  ContentFaults faults;

 protected:
  // The catalogues show these under their own names.
  const std::unordered_map<int, const Record*>& Map() const { return byId; }
  const std::vector<const Record*>& LoadOrder() const { return loadOrder; }
};

}  // namespace game
