#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Node.h"
#include "game/statistics/ProductionStatistics.h"

namespace game {

class MainUIHandler;
class Session;

// The production statistics as line charts: a source (the main warehouse
// or a factory), a window (5 minutes to 48 hours) and a figure (made,
// used, or the value made) picked with buttons; the source's items listed
// with their pictures and totals, a tap on one showing or hiding its
// line. What is picked is the screen's own view, not the game's state, so
// it posts no command. The figures are read again every second while it
// is open.
class StatisticsScreen {
 public:
  enum class Shown { Made, Used, Value };
  static constexpr int kMaxLines = 8;
  static constexpr int kFirstLines = 3;  // lines shown for a source before any tap
  static constexpr float kRefreshSeconds = 1;

  StatisticsScreen(Session& session, engine::Node* root, MainUIHandler* hud);

  void Open();
  void Close();
  bool IsOpen() const { return open_; }
  void Update(float dt);

  void PickWindow(int window);
  void PickShown(Shown shown);
  // The next or the previous source, round the main warehouse and the
  // factories in id order.
  void StepSource(int step);
  void ToggleItem(int item);

  // The sources offered: the main warehouse, then every factory.
  std::vector<int> Sources() const;
  // "Main Warehouse" or the factory's name.
  std::string SourceName(int source) const;

  // What the screen shows, for the driver's state.
  nlohmann::json Report() const;

  engine::Node* menu = nullptr;

 private:
  struct Row {
    int item;
    double figure;  // over the window
  };
  void Refresh();
  std::vector<Row> Rows() const;
  double PointValue(const ItemSeries& series, int point, const ItemSeries::Ring& made,
                    const ItemSeries::Ring& used) const;
  void FillList(const std::vector<Row>& rows);
  void DrawChart(const std::vector<Row>& rows);
  engine::Node* SegmentAt(std::size_t index);
  void MarkButtons();
  // Held sideways, the list stands beside the chart rather than under it.
  void FitToScreen();

  Session& session_;
  engine::Node* root_;
  MainUIHandler* hud_;
  engine::Node* sourceText_ = nullptr;
  engine::Node* items_ = nullptr;
  engine::Node* entryTemplate_ = nullptr;
  engine::Node* lines_ = nullptr;
  engine::Node* segmentTemplate_ = nullptr;
  engine::Node* emptyText_ = nullptr;
  engine::Node* chart_ = nullptr;
  engine::RectTransform chartUpright_, itemsUpright_;
  bool sideways_ = false;
  bool open_ = false;
  int source_ = kMainWarehouse;
  int window_ = 0;
  Shown shown_ = Shown::Made;
  // The items whose lines show; per source, so each keeps its own pick.
  std::vector<std::pair<int, std::vector<int>>> linesBySource_;
  float sinceRefresh_ = 0;
  double axisMax_ = 0;
  std::vector<engine::Node*> segments_;
};

}  // namespace game
