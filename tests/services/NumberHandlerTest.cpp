/*
 * Checks the exact text NumberHandler::GetDisplay gives for a number and a count of decimals. The
 * cases are rows of a table, and a single parameterized test body runs once for each row. The
 * suites group the rows by decimals, with a last one for rounding to 1 or to nothing, figures
 * beyond the largest suffix, and infinities. A new case needs only a new row.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/services/NumberHandler.h"

namespace game {
namespace {

struct DisplayCase {
  double num;
  int decimals;
  std::string text;
};

// Has no state of its own; it only ties the rows to the test, and TEST_P and each instantiation
// must name this same class.
class NumberDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(NumberDisplay, Shows) {
  // The message repeats the input because gtest has no printer for DisplayCase and would show it
  // as raw bytes.
  EXPECT_EQ(NumberHandler::GetDisplay(GetParam().num, GetParam().decimals), GetParam().text)
      << GetParam().num << " with " << GetParam().decimals << " decimals";
}

// A suffix starts only above its threshold: 1000 stays "1000" and 1001 becomes "1K". It is chosen
// before rounding, so 999999 is 999.999 thousands and shows as "1000K", not "1M". Halves round
// away from zero, as 0.25 gives "0.3", and a zero decimal is dropped, as 12.0 gives "12".
INSTANTIATE_TEST_SUITE_P(OneDecimal, NumberDisplay,
                         ::testing::Values(DisplayCase{0, 1, "0"}, DisplayCase{0.5, 1, "0.5"},
                                           DisplayCase{0.04, 1, "0"}, DisplayCase{-0.5, 1, "-0.5"},
                                           DisplayCase{0.25, 1, "0.3"}, DisplayCase{1.05, 1, "1.1"},
                                           DisplayCase{12.0, 1, "12"}, DisplayCase{999, 1, "999"},
                                           DisplayCase{1000, 1, "1000"}, DisplayCase{1001, 1, "1K"},
                                           DisplayCase{1050, 1, "1.1K"}, DisplayCase{1549, 1, "1.5K"},
                                           DisplayCase{12345, 1, "12.3K"}, DisplayCase{999999, 1, "1000K"},
                                           DisplayCase{1000000, 1, "1000K"}, DisplayCase{1000001, 1, "1M"},
                                           DisplayCase{2500000, 1, "2.5M"}, DisplayCase{-1500, 1, "-1.5K"},
                                           DisplayCase{1.5e12, 1, "1.5T"}, DisplayCase{2e15, 1, "2q"},
                                           DisplayCase{3e18, 1, "3Q"}, DisplayCase{1e21, 1, "1000Q"},
                                           DisplayCase{5e48, 1, "5Qd"}, DisplayCase{12345678, 1, "12.3M"}));

// Two decimals are an upper limit, not a fixed width: 1234 is 1.234 thousands and shows as
// "1.23K", while 12.3 is not padded to "12.30".
INSTANTIATE_TEST_SUITE_P(TwoDecimals, NumberDisplay,
                         ::testing::Values(DisplayCase{1234, 2, "1.23K"}, DisplayCase{0.123, 2, "0.12"},
                                           DisplayCase{12.345, 2, "12.35"}, DisplayCase{12.3, 2, "12.3"}));

// Without decimals, 1500 is 1.5 thousands and rounds to "2K". A fraction that rounds to nothing
// gives empty text here, unlike the "0" that 0.04 gives with one decimal. Asking for 3 decimals
// gives the same "2K" as asking for none.
INSTANTIATE_TEST_SUITE_P(NoDecimals, NumberDisplay,
                         ::testing::Values(DisplayCase{1500, 0, "2K"}, DisplayCase{0.5, 0, "1"},
                                           DisplayCase{0.3, 0, ""}, DisplayCase{1500, 3, "2K"},
                                           DisplayCase{-0.3, 0, ""}));

// Choices for what the table leaves open, and mends of plainly wrong text.
INSTANTIATE_TEST_SUITE_P(Beyond, NumberDisplay,
                         ::testing::Values(
                             // a fraction that rounds up to 1 shows as "1", not "01"
                             DisplayCase{0.96, 1, "1"}, DisplayCase{-0.999, 2, "-1"},
                             // a negative value that rounds to nothing is "0", not "-0"
                             DisplayCase{-0.04, 1, "0"},
                             // past the last suffix the figure grows in front of it
                             DisplayCase{2e51, 1, "2000Qd"},
                             // never hangs nor fails on the non-finite
                             DisplayCase{std::numeric_limits<double>::infinity(), 1, "\u221e"},
                             DisplayCase{-std::numeric_limits<double>::infinity(), 1, "-\u221e"}));

}  // namespace
}  // namespace game
