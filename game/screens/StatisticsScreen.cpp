/*
 * Turns recorded production into a sorted list of items and a line chart made of thin rotated
 * images. The buttons change a small view state (source, window, figure, picked items) and then
 * call `Refresh`, which computes the rows once and hands the same rows to the list and the chart.
 * List entries and line pieces are cloned from templates when first needed, and later hidden and
 * used again. Without a root node the screen cannot open and `Refresh` draws nothing.
 */
#include "game/screens/StatisticsScreen.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/content/ItemInfo.h"
#include "game/core/Session.h"
#include "game/services/ButtonBinding.h"
#include "game/services/MainUIHandler.h"
#include "game/services/NumberHandler.h"
#include "game/services/UiText.h"
#include "game/simulation/DataHandler.h"
#include "game/statistics/StatisticsReport.h"

namespace game {

namespace {

// Told apart by most eyes, colour-blind ones too, on the dark chart.
constexpr engine::Color kLineColours[StatisticsScreen::kMaxLines] = {
    {230, 159, 0, 255}, {86, 180, 233, 255}, {0, 158, 115, 255},  {240, 228, 66, 255},
    {213, 94, 0, 255},  {204, 121, 167, 255}, {0, 114, 178, 255}, {235, 235, 235, 255},
};
constexpr engine::Color kEntryOn{43, 58, 74, 255}, kEntryOff{32, 42, 54, 255}, kSwatchOff{58, 74, 90, 255};
constexpr engine::Color kPicked{63, 159, 95, 255}, kNotPicked{47, 93, 138, 255};
constexpr float kLineWidth = 2.5f;
// This table and the next are indexed by `window_`, so they must keep the order of
// `kStatisticsWindows`. The labels agree with one another at thirty buckets a window: 5 min / 10 s
// = 30, and 48 h / 96 min = 30.
constexpr const char* kWindowSpans[kWindowCount] = {"-5m", "-1h", "-10h", "-48h"};
constexpr const char* kBucketNames[kWindowCount] = {"per 10 s", "per 2 min", "per 20 min", "per 96 min"};
// Indexed by the number of the `Shown` value, so the order must follow that enum.
constexpr const char* kShownNames[] = {"made", "used", "value"};

// A round figure a little above `value`, so the highest line stays clear
// of the chart's top and its half reads as a round figure too.
double AxisTop(double value) {
  // Zero, negative and NaN input end here; a top of 1 keeps the logarithm defined and gives
  // `DrawChart` a divisor that is not zero.
  if (!(value > 0)) return 1;
  const double wanted = value * 1.05;
  const double power = std::pow(10.0, std::floor(std::log10(wanted)));
  // For 130, `wanted` is 136.5 and `power` 100: 100 and 120 are too low, so the top is 150. For
  // 85, `wanted` is 89.25 and even 80 is too low, so the top becomes 10 * 10 = 100.
  for (double step : {1.0, 1.2, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0}) {
    if (step * power >= wanted) return step * power;
  }
  return 10 * power;
}

void Paint(engine::Node* node, engine::Color colour) {
  if (node != nullptr && node->image) node->image->color = colour;
}

}  // namespace

StatisticsScreen::StatisticsScreen(Session& session, engine::Node* root, MainUIHandler* hud)
    : session_(session), root_(root), hud_(hud) {
  if (root_ == nullptr) return;
  menu = root_->FindChild("Menu");
  sourceText_ = root_->FindPath("Menu/Header/Source");
  items_ = root_->FindPath("Menu/Items");
  entryTemplate_ = root_->FindPath("Templates/ItemEntry");
  lines_ = root_->FindPath("Menu/Chart/Plot/Lines");
  segmentTemplate_ = root_->FindPath("Templates/Segment");
  emptyText_ = root_->FindPath("Menu/Chart/Plot/Empty");
  chart_ = root_->FindPath("Menu/Chart");
  // The upright places are kept as the layout gave them, because `FitToScreen` overwrites the
  // rectangles.
  if (chart_ != nullptr) chartUpright_ = chart_->rect;
  if (items_ != nullptr) itemsUpright_ = items_->rect;
}

void StatisticsScreen::FitToScreen() {
  const bool sideways = session_.scene.Width() > session_.scene.Height();
  // Acts when the orientation differs from the one last applied; `sideways_` starts false, which
  // matches the upright layout as loaded.
  if (sideways == sideways_ || chart_ == nullptr || items_ == nullptr) return;
  sideways_ = sideways;
  chart_->rect = chartUpright_;
  items_->rect = itemsUpright_;
  if (!sideways) return;
  // Both from under the buttons to the bottom: the chart on the left three
  // fifths, the list on the rest.
  chart_->rect = {0, 0, 0.6f, 1, 12, 158, -6, -8};
  items_->rect = {0.6f, 0, 1, 1, 6, 158, -12, -8};
}

void StatisticsScreen::Open() {
  // Leaving before `open_` is set means that an open screen has a root, which `Close` relies on
  // when it fires its trigger.
  if (root_ == nullptr) return;
  if (hud_) hud_->HideMainButtons();
  open_ = true;
  session_.scene.FireTrigger(*root_, "Open");
  Refresh();
}

void StatisticsScreen::Close() {
  // Closing a screen that is not open must not bring back the main buttons, which something else
  // may have hidden.
  if (!open_) return;
  open_ = false;
  if (hud_) hud_->ShowMainButtons();
  session_.scene.FireTrigger(*root_, "Close");
}

void StatisticsScreen::Update(float dt) {
  if (!open_) return;
  if ((session_.scene.Width() > session_.scene.Height()) != sideways_) Refresh();  // turned: the chart is drawn anew
  sinceRefresh_ += dt;
  // `Refresh` sets the count back to zero, so a tap also puts off the next timed reading by a full
  // second.
  if (sinceRefresh_ >= kRefreshSeconds) Refresh();
}

void StatisticsScreen::PickWindow(int window) {
  // `window_` indexes the label tables, so a number outside them is ignored and the old window
  // stays.
  if (window < 0 || window >= kWindowCount) return;
  window_ = window;
  Refresh();
}

void StatisticsScreen::PickShown(Shown shown) {
  shown_ = shown;
  Refresh();
}

std::vector<int> StatisticsScreen::Sources() const {
  // The main warehouse is listed even with no game data, so the list is not empty and `StepSource`
  // can divide by its size.
  std::vector<int> sources{kMainWarehouse};
  if (const DataHandler* data = DataHandler::Instance()) {
    for (const auto& [id, factory] : data->factories) sources.push_back(id);
  }
  return sources;
}

std::string StatisticsScreen::SourceName(int source) const {
  if (source == kMainWarehouse) return "Main Warehouse";
  const DataHandler* data = DataHandler::Instance();
  // The empty iterator just gives both branches one type; it is not looked at when `data` is null.
  auto it = data ? data->factories.find(source) : decltype(data->factories.end()){};
  if (data && it != data->factories.end()) return it->second.factoryName;
  // A factory that is not found is named by its id counted from one: id 4 reads "Factory: 5".
  return "Factory: " + std::to_string(source + 1);
}

void StatisticsScreen::StepSource(int step) {
  const std::vector<int> sources = Sources();
  auto at = std::find(sources.begin(), sources.end(), source_);
  const long count = static_cast<long>(sources.size());
  // A source no longer on offer counts as the first place, so stepping goes on from the main
  // warehouse.
  const long index = at == sources.end() ? 0 : at - sources.begin();
  // The remainder of a negative number is negative in C++, hence the added `count`. With three
  // sources, one step back from index 0 gives -1, then 2, the last source.
  source_ = sources[((index + step) % count + count) % count];
  Refresh();
}

void StatisticsScreen::ToggleItem(int item) {
  auto pick = std::find_if(linesBySource_.begin(), linesBySource_.end(), [this](const auto& p) { return p.first == source_; });
  // Once a source has an entry here, even an empty one, `Refresh` stops choosing lines for it. A
  // player who switches off the last line therefore keeps an empty chart.
  if (pick == linesBySource_.end()) pick = linesBySource_.insert(linesBySource_.end(), {source_, {}});
  std::vector<int>& shown = pick->second;
  if (auto it = std::find(shown.begin(), shown.end(), item); it != shown.end()) {
    // Colours go by place in this list, so the items after the one removed move up a place and
    // take the colour before theirs.
    shown.erase(it);
  } else {
    // Past the last colour, the line shown longest gives way.
    if (shown.size() >= kMaxLines) shown.erase(shown.begin());
    shown.push_back(item);
  }
  Refresh();
}

double StatisticsScreen::PointValue(const ItemSeries& series, int point, const ItemSeries::Ring& made,
                                    const ItemSeries::Ring& used) const {
  switch (shown_) {
    case Shown::Made: return made[point];
    case Shown::Used: return used[point];
    // The value is worked out from what was made in the bucket; what was used has no part in it.
    case Shown::Value: return ValueMade(series.item, made[point]);
  }
  return 0;
}

std::vector<StatisticsScreen::Row> StatisticsScreen::Rows() const {
  std::vector<Row> rows;
  const ProductionStatistics& statistics = ProductionStatistics::Of(session_);
  const StatisticsSource* source = statistics.FindSource(source_);
  // A source with nothing recorded gives no rows, which empties the list and brings up the chart's
  // empty text.
  if (source == nullptr) return rows;
  for (const ItemSeries& series : source->items) {
    if (ItemInfo::GetItemInfo(series.item) == nullptr) continue;  // an item the content no longer has
    const double made = statistics.Total(series, Figure::Made, window_);
    double figure = shown_ == Shown::Used ? statistics.Total(series, Figure::Used, window_) : made;
    if (shown_ == Shown::Value) figure = ValueMade(series.item, made);
    // Items with nothing to show for this figure and window are left out, and through the rows
    // `DrawChart` leaves out their lines too.
    if (figure > 0) rows.push_back({series.item, figure});
  }
  // A stable sort keeps equal figures in their recorded order, so they do not change places from
  // one reading to the next.
  std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.figure > b.figure; });
  return rows;
}

void StatisticsScreen::Refresh() {
  sinceRefresh_ = 0;
  if (root_ == nullptr) return;
  // Comes before the drawing, because `DrawChart` measures the plot and places its pieces by that
  // size.
  FitToScreen();
  const std::vector<Row> rows = Rows();
  auto pick = std::find_if(linesBySource_.begin(), linesBySource_.end(), [this](const auto& p) { return p.first == source_; });
  // With no rows nothing is stored, so the choice waits until the source has figures. Once made,
  // it stays when the window or figure changes.
  if (pick == linesBySource_.end() && !rows.empty()) {
    // Before the player picks, the source's leading items show.
    std::vector<int> first;
    // The rows are sorted with the largest first, so these are the top `kFirstLines` items, or
    // fewer when the source has fewer.
    for (std::size_t i = 0; i < rows.size() && i < kFirstLines; ++i) first.push_back(rows[i].item);
    linesBySource_.push_back({source_, std::move(first)});
  }
  UiText::SetText(sourceText_, SourceName(source_));
  MarkButtons();
  FillList(rows);
  DrawChart(rows);
}

void StatisticsScreen::MarkButtons() {
  for (int w = 0; w < kWindowCount; ++w) {
    Paint(root_->FindPath("Menu/Windows/Window" + std::string(kStatisticsWindows[w].name) + "/Face"),
          w == window_ ? kPicked : kNotPicked);
  }
  Paint(root_->FindPath("Menu/Figures/FigureMade/Face"), shown_ == Shown::Made ? kPicked : kNotPicked);
  Paint(root_->FindPath("Menu/Figures/FigureUsed/Face"), shown_ == Shown::Used ? kPicked : kNotPicked);
  Paint(root_->FindPath("Menu/Figures/FigureValue/Face"), shown_ == Shown::Value ? kPicked : kNotPicked);
}

void StatisticsScreen::FillList(const std::vector<Row>& rows) {
  if (items_ == nullptr || entryTemplate_ == nullptr) return;
  const std::vector<int>* shown = nullptr;
  for (const auto& [source, lines] : linesBySource_) {
    if (source == source_) shown = &lines;
  }
  // Everything is hidden first and the current rows shown again below, so an item that drops out
  // keeps its node for later. No entry is destroyed, which matters because a tap on one leads back
  // here through `ToggleItem`.
  for (const auto& child : items_->Children()) child->Hide();
  int place = 0;
  for (const Row& row : rows) {
    const std::string name = "Item" + std::to_string(row.item);
    engine::Node* entry = items_->FindChild(name);
    if (entry == nullptr) {
      auto made = entryTemplate_->Clone();
      made->SetName(name);
      entry = items_->AddChild(std::move(made));
      // Copied by value, since the button's handler outlives the row. Binding, id, name and
      // picture are set just once, when the entry is made; the lines after this block renew the
      // rest.
      const int item = row.item;
      BindButton(entry, [this, item] { ToggleItem(item); });
      const ItemSO* info = ItemInfo::GetItemInfo(item);
      UiText::SetText(entry->FindChild("Id"), std::to_string(item));
      UiText::SetText(entry->FindChild("Name"), info ? info->GetName() : name);
      UiText::SetPicture(entry->FindChild("Icon"), info ? info->GetSprite() : nullptr);
    }
    // Entries are reused, so their order among the siblings must be set again to follow the sorted
    // rows.
    entry->SetSiblingIndex(place++);
    entry->Show();
    const std::string figure = NumberHandler::GetDisplay(row.figure, 1);
    UiText::SetText(entry->FindChild("Figure"), shown_ == Shown::Value ? figure + "<sprite=0>" : figure);
    const auto line = shown ? std::find(shown->begin(), shown->end(), row.item) : std::vector<int>::const_iterator{};
    const bool on = shown && line != shown->end();
    Paint(entry, on ? kEntryOn : kEntryOff);
    // The place in the pick chooses the colour here as in `DrawChart`, so swatch and line match.
    // It stays below `kMaxLines` because `ToggleItem` holds the list to that length.
    Paint(entry->FindChild("Swatch"), on ? kLineColours[line - shown->begin()] : kSwatchOff);
  }
}

engine::Node* StatisticsScreen::SegmentAt(std::size_t index) {
  // The pool grows to the largest index asked for and does not shrink; `DrawChart` hides the
  // pieces it has no use for.
  while (segments_.size() <= index) {
    auto made = segmentTemplate_->Clone();
    made->SetName("Segment" + std::to_string(segments_.size()));
    segments_.push_back(lines_->AddChild(std::move(made)));
  }
  return segments_[index];
}

void StatisticsScreen::DrawChart(const std::vector<Row>& rows) {
  if (lines_ == nullptr || segmentTemplate_ == nullptr) return;
  const ProductionStatistics& statistics = ProductionStatistics::Of(session_);
  const StatisticsSource* source = statistics.FindSource(source_);
  // Each line's points, and the axis that holds them all; an item picked
  // that has no figure in this window draws no line.
  struct Line {
    engine::Color colour;
    std::array<double, kBucketsPerWindow> points{};
  };
  std::vector<Line> lines;
  double highest = 0;
  for (const auto& [id, picked] : linesBySource_) {
    if (id != source_ || source == nullptr) continue;
    for (std::size_t k = 0; k < picked.size(); ++k) {
      const int item = picked[k];
      // The pick is kept though it draws nothing now, so its line returns when the item has a
      // figure again.
      if (std::none_of(rows.begin(), rows.end(), [item](const Row& r) { return r.item == item; })) continue;
      const ItemSeries* series = source->Find(item);
      if (series == nullptr) continue;
      const ItemSeries::Ring made = statistics.Points(*series, Figure::Made, window_);
      const ItemSeries::Ring used = statistics.Points(*series, Figure::Used, window_);
      Line& line = lines.emplace_back();
      // Uses the place in the pick, not the number of lines so far; otherwise a skipped item would
      // shift the later colours away from their swatches.
      line.colour = kLineColours[k];
      for (int i = 0; i < kBucketsPerWindow; ++i) line.points[i] = PointValue(*series, i, made, used);
      // The last bucket is not drawn, so it must not stretch the axis either.
      highest = std::max(highest, *std::max_element(line.points.begin(), line.points.end() - 1));
    }
  }
  axisMax_ = AxisTop(highest);
  const engine::Rect plot = session_.scene.RectOf(*lines_);
  std::size_t used = 0;
  // The bucket still filling is left off: drawn, every line would seem to
  // fall away at its end.
  constexpr int kDrawn = kBucketsPerWindow - 1;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const Line& line = lines[k];
    // Lines that run together stay told apart: each is drawn over the
    // ones before it, a little narrower, so their edges show.
    const float width = kLineWidth + 2.0f * static_cast<float>(lines.size() - 1 - k) / std::max<std::size_t>(1, lines.size() - 1);
    for (int i = 0; i + 1 < kDrawn; ++i) {
      const float x0 = plot.w * i / (kDrawn - 1), x1 = plot.w * (i + 1) / (kDrawn - 1);
      // The y axis runs downward: a value at the axis top lands at 0, and zero lands at the plot's
      // full height.
      const float y0 = plot.h * static_cast<float>(1 - line.points[i] / axisMax_);
      const float y1 = plot.h * static_cast<float>(1 - line.points[i + 1] / axisMax_);
      const float length = std::hypot(x1 - x0, y1 - y0) + width;  // pieces overlap at the joints
      const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
      engine::Node* segment = SegmentAt(used++);
      // The piece is laid out flat around the middle of its two points, and the rotation below
      // then turns it to its slope.
      segment->rect = {0, 0, 0, 0, cx - length / 2, cy - width / 2, cx + length / 2, cy + width / 2};
      segment->image->color = line.colour;
      // The sign of y is turned because the screen counts downward: a rise of 10 over a run of 10
      // has y1 - y0 = -10 and gives +45 degrees.
      segment->image->rotationDegrees = std::atan2(-(y1 - y0), x1 - x0) * 180 / 3.14159265f;
      segment->Show();
    }
  }
  // Pieces left from an earlier drawing with more lines would otherwise stay on the chart.
  for (std::size_t k = used; k < segments_.size(); ++k) segments_[k]->Hide();
  UiText::SetActive(emptyText_, lines.empty());
  const bool value = shown_ == Shown::Value;
  const auto axisText = [value](double v) { return NumberHandler::GetDisplay(v, 1) + (value ? "<sprite=0>" : ""); };
  UiText::SetText(root_->FindPath("Menu/Chart/MaxLabel"), axisText(axisMax_));
  UiText::SetText(root_->FindPath("Menu/Chart/MidLabel"), axisText(axisMax_ / 2));
  UiText::SetText(root_->FindPath("Menu/Chart/ZeroLabel"), "0");
  UiText::SetText(root_->FindPath("Menu/Chart/StartLabel"), kWindowSpans[window_]);
  UiText::SetText(root_->FindPath("Menu/Chart/UnitLabel"), kBucketNames[window_]);
}

nlohmann::json StatisticsScreen::Report() const {
  nlohmann::json entries = nlohmann::json::array();
  nlohmann::json lines = nlohmann::json::array();
  for (const auto& [source, picked] : linesBySource_) {
    if (source == source_) lines = picked;
  }
  // The rows are worked out afresh while the text comes from the nodes, so `figure` can be newer
  // than `text` until the next refresh. A missing node gives an empty text.
  if (open_) {
    for (const Row& row : Rows()) {
      const engine::Node* entry = items_ ? items_->FindChild("Item" + std::to_string(row.item)) : nullptr;
      const engine::Node* figure = entry ? entry->FindChild("Figure") : nullptr;
      entries.push_back({{"id", row.item}, {"figure", row.figure}, {"text", figure && figure->text ? figure->text->text : ""}});
    }
  }
  return {{"open", open_},
          {"source", source_ == kMainWarehouse ? nlohmann::json("main") : nlohmann::json(source_)},
          {"window", std::string(kStatisticsWindows[window_].name)},
          {"shown", kShownNames[static_cast<int>(shown_)]},
          {"lines", std::move(lines)},
          {"axisMax", axisMax_},
          {"entries", std::move(entries)}};
}

}  // namespace game
