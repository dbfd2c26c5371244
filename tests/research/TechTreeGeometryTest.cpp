/*
 * Checks the arithmetic that places research nodes on a grid and draws the lines between them.
 * Node positions go from column and row to a centre point, with y falling as rows go down;
 * connector pieces are then worked out from two such points and measured from the parent's centre.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/research/TechTreeGeometry.h"

namespace game {
namespace {

TEST(TechTreeGeometry, NodePositionsAndContentSize) {
  // Both axes step by 275, the node width 150 plus the gap 125, from a first centre at 175: column
  // 3, row 4 gives 175 + 825 = 1000 and -(175 + 1100) = -1275.
  const TechTreeGeometry sizes;
  const struct {
    int column, row;
    float x, y;
  } nodes[] = {{0, 0, 175, -175}, {1, 0, 450, -175}, {0, 1, 175, -450}, {2, 1, 725, -450}, {3, 4, 1000, -1275}};
  for (const auto& n : nodes) {
    const TechTreePoint at = sizes.GetNodePosition(n.column, n.row);
    EXPECT_EQ(at.x, n.x) << n.column << "," << n.row;
    EXPECT_EQ(at.y, n.y) << n.column << "," << n.row;
  }
  // Width is 100 + 275 a column and height 825 + 275 a row, so 3 by 2 gives 925 by 1375, and row
  // count 0 still has height 825.
  const struct {
    int columns, rows;
    float w, h;
  } areas[] = {{3, 2, 925, 1375}, {1, 0, 375, 825}, {8, 23, 2300, 7150}};
  for (const auto& a : areas) {
    const TechTreePoint size = sizes.GetContentSize(a.columns, a.rows);
    EXPECT_EQ(size.x, a.w) << a.columns << " x " << a.rows;
    EXPECT_EQ(size.y, a.h) << a.columns << " x " << a.rows;
  }
  EXPECT_EQ(sizes.GetLineNodeWidth(), 150);
  EXPECT_EQ(sizes.GetLineIncrement(), 125);
}

// An expected piece: its length, its centre relative to the parent node, and its direction.
struct Piece {
  float length, x, y;
  bool vertical;
};

TEST(TechTreeGeometry, ConnectorPieces) {
  const TechTreeGeometry sizes;
  const struct {
    const char* what;
    int fromColumn, fromRow, toColumn, toRow;
    float thickness;
    std::vector<Piece> pieces;
  } lines[] = {
      {"same row: one piece across the gap", 0, 0, 1, 0, 10, {{125, 137.5f, 0, false}}},
      {"same row, a column skipped", 0, 2, 2, 2, 10, {{400, 275, 0, false}}},
      {"one row down",
       0, 0, 1, 1, 10,
       {{275, 142.5f, -137.5f, true}, {62.5f, 168.75f, -275, false}, {72.5f, 111.25f, 0, false}}},
      {"one row down, hairline", 0, 0, 1, 1, 0,
       {{275, 137.5f, -137.5f, true}, {62.5f, 168.75f, -275, false}, {62.5f, 106.25f, 0, false}}},
      {"two rows up, a column skipped",
       1, 3, 3, 1, 4,
       {{550, 139.5f, 275, true}, {337.5f, 306.25f, 550, false}, {66.5f, 108.25f, 0, false}}},
  };
  for (const auto& line : lines) {
    const auto pieces = GetConnectorSegments(sizes.GetNodePosition(line.fromColumn, line.fromRow),
                                             sizes.GetNodePosition(line.toColumn, line.toRow),
                                             sizes.GetLineNodeWidth(), sizes.GetLineIncrement(), line.thickness);
    // The sizes must agree before the loop indexes both lists.
    ASSERT_EQ(pieces.size(), line.pieces.size()) << line.what;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      EXPECT_FLOAT_EQ(pieces[i].length, line.pieces[i].length) << line.what << ", piece " << i;
      EXPECT_FLOAT_EQ(pieces[i].centre.x, line.pieces[i].x) << line.what << ", piece " << i;
      EXPECT_FLOAT_EQ(pieces[i].centre.y, line.pieces[i].y) << line.what << ", piece " << i;
      EXPECT_EQ(pieces[i].vertical, line.pieces[i].vertical) << line.what << ", piece " << i;
    }
  }
}

// The three pieces meet: the stub leaves the parent's right edge and ends
// at the upright's far side, the run starts at the upright's near side and
// ends at the child's left edge, and the upright spans both rows.
TEST(TechTreeGeometry, ElbowPiecesJoin) {
  const float w = 150, i = 125;
  for (float thickness : {0.0f, 6.0f, 12.0f}) {
    // One row down, three rows down and two rows up, so the upright is tried in both directions.
    for (float dy : {-275.0f, -825.0f, 550.0f}) {
      const float dx = 275 * 2;
      const auto pieces = GetConnectorSegments({175, -175}, {175 + dx, -175 + dy}, 150, i, thickness);
      ASSERT_EQ(pieces.size(), 3u);
      const LineSegment& upright = pieces[0];
      const LineSegment& run = pieces[1];
      const LineSegment& stub = pieces[2];
      // A centre less half the thickness gives the near side, and adding the thickness gives the
      // far one.
      const float uprightLeft = upright.centre.x - thickness / 2;
      EXPECT_FLOAT_EQ(stub.centre.x - stub.length / 2, w / 2);
      EXPECT_FLOAT_EQ(stub.centre.x + stub.length / 2, uprightLeft + thickness);
      EXPECT_FLOAT_EQ(run.centre.x - run.length / 2, uprightLeft);
      EXPECT_FLOAT_EQ(run.centre.x + run.length / 2, dx - w / 2);
      // Length stays positive whichever way the line goes: for dy = -825 the upright is centred at
      // -412.5 and spans -825 to 0.
      EXPECT_FLOAT_EQ(upright.centre.y - upright.length / 2, std::min(0.0f, dy));
      EXPECT_FLOAT_EQ(upright.centre.y + upright.length / 2, std::max(0.0f, dy));
      EXPECT_FLOAT_EQ(uprightLeft, w / 2 + i / 2) << "the upright starts half-way across the gap";
      EXPECT_FLOAT_EQ(run.centre.y, dy);
      EXPECT_FLOAT_EQ(stub.centre.y, 0);
    }
  }
}

}  // namespace
}  // namespace game
