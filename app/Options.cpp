/*
 * Turns the command line into an Options value, and later carries out the one option that needs a
 * running game. ParseOptions walks the arguments once and reports a bad one through options.error,
 * so that text has to be looked at before the other fields are used. ApplyStartOptions belongs
 * after the game has started, because it reads the open factory through DataHandler before it
 * hands the layout file's text to PutLayout.
 */
#include "app/Options.h"

#include "engine/ContentStore.h"
#include "game/editing/PutBuilding.h"
#include "game/simulation/DataHandler.h"
#include "game/simulation/FactoryManager.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <type_traits>

namespace app {

namespace {

// True only when the whole text is one number that fits T. out may already be written when the
// answer is false, so a caller must not use it then.
template <typename T>
bool ParseNumber(const char* text, T& out) {
  // Without this an empty text would pass: the strto functions leave end at its start, where the
  // terminator also satisfies the last check. The missing height of 390x is refused here.
  if (*text == '\0') return false;
  char* end = nullptr;
  // The strto functions set errno on overflow but do not clear it on success, so an old error
  // would refuse a good number.
  errno = 0;
  if constexpr (std::is_floating_point_v<T>) {
    // strtod: the web build's C++ library has no from_chars for floats.
    double v = std::strtod(text, &end);
    out = static_cast<T>(v);
  } else if constexpr (std::is_signed_v<T>) {
    long long v = std::strtoll(text, &end, 10);
    // Checked before the cast, which would change the value: 3000000000 does not fit an int. A
    // number beyond long long comes back clamped with errno set, and the last line refuses it.
    if (v < std::numeric_limits<T>::min() || v > std::numeric_limits<T>::max()) return false;
    out = static_cast<T>(v);
  } else {
    // strtoull accepts a minus sign and wraps: -1 would become 18446744073709551615.
    if (*text == '-') return false;
    unsigned long long v = std::strtoull(text, &end, 10);
    if (v > std::numeric_limits<T>::max()) return false;
    out = static_cast<T>(v);
  }
  // end stops at the first character that is not part of the number, so 60abc leaves it at the a
  // and is refused.
  return errno == 0 && *end == '\0';
}

}  // namespace

// The three save lines are also in kUsage of app/SaveTool.cpp, so a change to those commands has
// to be made in both texts.
const char* UsageText() {
  return "usage: quillspark [--headless] [--data-dir DIR] [--assets DIR] [--seed N]\n"
         "                  [--screen WIDTHxHEIGHT] [--seconds S] [--frames N] [--screenshot FILE]\n"
         "                  [--window WIDTHxHEIGHT] [--layout FILE] [--fixed-dt S] [--utc-ticks N]\n"
         "                  [--hold-loading] [--play-testing PLAYER]\n"
         "       quillspark save dump FILE\n"
         "       quillspark save export FILE [--data-dir DIR]\n"
         "       quillspark save import FILE [--data-dir DIR]\n"
         "  --headless   play through JSON lines on standard input (see docs/driver.md)\n"
         "  --data-dir   where the save file lives (default: the XDG data folder)\n"
         "  --assets     the content folder (default: the assets/ of the source tree)\n"
         "  --seed       seed of the game's random numbers\n"
         "  --screen     virtual screen size in points for taps (default 390x844)\n"
         "  --seconds    without a window: run this many seconds, then stop\n"
         "  --frames     in a window: stop after this many frames\n"
         "  --screenshot in a window: save the last frame as a PNG\n"
         "  --window     in a window: its size, as 390x844 for a phone held upright (a larger window shows\n"
         "               the HUD larger, as a phone's would read)\n"
         "  --layout     put the buildings of a layout file (JSON) on the open factory at start, if it has none\n"
         "  --fixed-dt   in a window: every frame counts as this many seconds (for tests)\n"
         "  --utc-ticks  for tests: the UTC clock stands still at N .NET ticks\n"
         "  --hold-loading  headless: answer from the first frame, with the loading screen still up\n"
         "  --play-testing  this run on the local advert and game-services backends, signed in as PLAYER\n"
         "               (settings.json is left as it is; docs/settings.md)\n"
         "  save dump    print a save file as canonical JSON\n"
         "  save export  copy the save of the data folder to FILE\n"
         "  save import  make FILE the save of the data folder (the save before it becomes backup 1)\n";
}

std::string ApplyStartOptions(const Options& options) {
  if (options.layout.empty() || game::DataHandler::Instance() == nullptr) return {};
  // A layout file sets up a new factory; a factory that already has
  // buildings (from its save) is left as it is.
  const game::DataHandler& data = *game::DataHandler::Instance();
  const game::BuildingData& open = data.factories.at(game::FactoryManager::GetActiveFactory()).buildingData;
  for (const auto& [pos, entry] : open.Tiles()) {
    // -1 marks a tile without a building. The first tile with another value ends the call with an
    // empty text, which counts as success, and the layout file is not even read.
    if (entry.first.first != -1) return {};
  }
  auto text = engine::ReadWholeFile(options.layout);
  if (!text) return "cannot read the layout file " + options.layout;
  return game::PutLayout(*text);
}

Options ParseOptions(int argc, char** argv) {
  Options options;
  options.session.assetsDir = QS_DEFAULT_ASSETS_DIR;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Takes the next argument as the option's value, whatever it looks like, and moves i past it:
    // --layout --headless gives a layout named --headless. With no argument left it sets the error
    // and returns null, and the caller then stores nothing.
    auto value = [&](const char* name) -> const char* {
      if (i + 1 >= argc) {
        options.error = std::string(name) + " needs a value";
        return nullptr;
      }
      return argv[++i];
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--hold-loading") {
      options.holdLoading = true;
    } else if (arg == "--help" || arg == "-h") {
      options.help = true;
    } else if (arg == "--data-dir") {
      if (const char* v = value("--data-dir")) options.session.dataDir = v;
    } else if (arg == "--assets") {
      if (const char* v = value("--assets")) options.session.assetsDir = v;
    } else if (arg == "--seed") {
      std::uint64_t seed = 0;
      if (const char* v = value("--seed")) {
        if (ParseNumber(v, seed)) options.session.seed = seed;
        else options.error = "--seed needs a whole number";
      }
    } else if (arg == "--play-testing") {
      if (const char* v = value("--play-testing")) {
        options.session.playTestingPlayer = v;
        if (options.session.playTestingPlayer.empty()) options.error = "--play-testing needs a player id";
      }
    } else if (arg == "--utc-ticks") {
      std::int64_t ticks = 0;
      if (const char* v = value("--utc-ticks")) {
        if (ParseNumber(v, ticks) && ticks >= 0) options.session.utcTicks = ticks;
        else options.error = "--utc-ticks needs a whole number of ticks";
      }
    } else if (arg == "--screen") {
      if (const char* v = value("--screen")) {
        std::string s = v;
        auto x = s.find('x');
        float w = 0, h = 0;
        // 390x844 splits at index 3 into 390 and 844. A second x, as in 390x844x2, stays in the
        // height and makes ParseNumber refuse it.
        if (x == std::string::npos || !ParseNumber(s.substr(0, x).c_str(), w) ||
            !ParseNumber(s.substr(x + 1).c_str(), h) || w <= 0 || h <= 0) {
          options.error = "--screen needs WIDTHxHEIGHT, as 390x844";
        } else {
          options.session.screenWidth = w;
          options.session.screenHeight = h;
        }
      }
    } else if (arg == "--frames") {
      if (const char* v = value("--frames")) {
        if (!ParseNumber(v, options.maxFrames) || options.maxFrames < 0) options.error = "--frames needs a whole number";
      }
    } else if (arg == "--window") {
      if (const char* v = value("--window")) {
        std::string s = v;
        auto x = s.find('x');
        if (x == std::string::npos || !ParseNumber(s.substr(0, x).c_str(), options.windowWidth) ||
            !ParseNumber(s.substr(x + 1).c_str(), options.windowHeight) || options.windowWidth <= 0 ||
            options.windowHeight <= 0) {
          options.error = "--window needs WIDTHxHEIGHT, as 390x844";
        }
      }
    } else if (arg == "--fixed-dt") {
      if (const char* v = value("--fixed-dt")) {
        // Written as !(value > 0) so that a NaN, which strtod reads from the text nan, is refused
        // too: its comparisons are all false.
        if (!ParseNumber(v, options.fixedDt) || !(options.fixedDt > 0) || options.fixedDt > 1) {
          options.error = "--fixed-dt needs seconds above 0, at most 1";
        }
      }
    } else if (arg == "--layout") {
      if (const char* v = value("--layout")) options.layout = v;
    } else if (arg == "--screenshot") {
      if (const char* v = value("--screenshot")) options.screenshot = v;
    } else if (arg == "--seconds") {
      if (const char* v = value("--seconds")) {
        if (!ParseNumber(v, options.runSeconds) || options.runSeconds < 0) options.error = "--seconds needs a number";
      }
    } else {
      options.error = "unknown option " + arg;
    }
    // The first error ends the reading, so a later argument cannot overwrite its text.
    if (!options.error.empty()) break;
  }
  // Checked after the loop because it depends on several options, which may come in any order.
  if (options.error.empty() && options.holdLoading && (!options.headless || !options.layout.empty())) {
    options.error = "--hold-loading goes with --headless and without --layout";
  }
  return options;
}

}  // namespace app
