#include "game/animation/BuildingVisualData.h"

#include <algorithm>
#include <vector>

#include "game/core/Session.h"

namespace game {

namespace {
struct VisualRecordList {
  std::vector<std::shared_ptr<BuildingVisualData>> records;
};
VisualRecordList& List() { return Session::Current().Get<VisualRecordList>(); }
}  // namespace

void VisualRecords::Add(const std::shared_ptr<BuildingVisualData>& record) { List().records.push_back(record); }

void VisualRecords::Remove(const BuildingVisualData* record) {
  std::erase_if(List().records, [record](const auto& r) { return r.get() == record; });
}

void VisualRecords::Clear() { List().records.clear(); }

std::size_t VisualRecords::Count() { return List().records.size(); }

}  // namespace game
