#include "game/services/NumberHandler.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace game {

namespace {

constexpr const char* kSuffixes[] = {"",  "K", "M", "B", "T", "q", "Q",  "s",  "S",
                                     "o", "n", "d", "U", "D", "Td", "qd", "Qd"};
constexpr int kLastSuffix = static_cast<int>(std::size(kSuffixes)) - 1;
constexpr int kDigits = 15;

}  // namespace

std::string NumberHandler::GetDisplay(double num, int decimals) {
  if (num == 0) return "0";
  if (std::isnan(num)) return "NaN";
  if (std::isinf(num)) return num > 0 ? "\u221e" : "-\u221e";

  // Thousands groups, by repeated division: at exact powers of 1000 this
  // decides on which side of a suffix a value falls (1e21 is "1000Q").
  int k = -1;
  double a = std::fabs(num);
  do {
    a /= 1000;
    ++k;
  } while (a > 1);
  // Past the last suffix the number keeps growing in front of "Qd".
  if (k > kLastSuffix) k = kLastSuffix;

  // The value written with 15 significant digits: digits d0..d14 and the
  // number of them before the decimal point once it is moved 3k places.
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*e", kDigits - 1, std::fabs(num));
  std::string digits;
  const char* p = buffer;
  for (; *p != 'e'; ++p) {
    if (*p >= '0' && *p <= '9') digits += *p;
  }
  int exponent = std::atoi(p + 1);
  int pointPos = exponent + 1 - 3 * k;

  // Round halves away from zero on that decimal form.
  const int fraction = (decimals == 1 || decimals == 2) ? decimals : 0;
  int keep = pointPos + fraction;
  std::string kept;
  if (keep >= 0) {
    if (keep <= kDigits) {
      kept = digits.substr(0, keep);
      bool roundUp = keep < kDigits && digits[keep] >= '5';
      if (roundUp) {
        int i = keep - 1;
        for (; i >= 0 && kept[i] == '9'; --i) kept[i] = '0';
        if (i >= 0) {
          ++kept[i];
        } else {
          kept.insert(kept.begin(), '1');
          ++pointPos;
        }
      }
    } else {
      kept = digits + std::string(keep - kDigits, '0');
    }
  }

  // Integer part without leading zeros (zero is written as nothing), then
  // the fraction without trailing zeros. `kept` now holds exactly the
  // digits down to the last allowed fractional place.
  std::string integerPart, fractionPart;
  if (!kept.empty()) {
    if (pointPos >= 0) {
      integerPart = kept.substr(0, pointPos);
      fractionPart = kept.substr(pointPos);
    } else {
      fractionPart = std::string(-pointPos, '0') + kept;
    }
  }
  auto firstNonZero = integerPart.find_first_not_of('0');
  integerPart.erase(0, firstNonZero == std::string::npos ? integerPart.size() : firstNonZero);
  while (!fractionPart.empty() && fractionPart.back() == '0') fractionPart.pop_back();

  std::string text = integerPart;
  if (!fractionPart.empty()) text += "." + fractionPart;
  // Below 1 in size a zero stands in front of the point ("0.5", not ".5"),
  // and a value that rounds to nothing shows as "0". A value that rounds up
  // to a whole number keeps its digits ("1", not "01").
  if (fraction > 0 && std::fabs(num) < 1 && integerPart.empty()) text = "0" + text;
  // A negative value that rounds to nothing shows as "0", not "-0".
  if (num < 0 && text.find_first_not_of("0.") != std::string::npos) text = "-" + text;
  return text + kSuffixes[k];
}

}  // namespace game
