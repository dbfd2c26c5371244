/*
 * Turns the outcome of loading a save into sentences for the player. DescribeLoad builds its text
 * in order: what was wrong, which backup was loaded or that a new game began, then what became of
 * the unusable save. DescribeNewerSave is a separate text that the loader appends after it.
 */
#include "game/persistence/LoadNotice.h"

namespace game::persistence {

namespace {

// A tick is 100 nanoseconds, so a second has 10,000,000.
constexpr std::int64_t kTicksPerMinute = 60LL * 10000000LL;

std::string Plural(std::int64_t n, const char* unit) {
  return std::to_string(n) + " " + unit + (n == 1 ? "" : "s") + " ago";
}

std::string WhatWasWrong(const LoadedSave& found) {
  using Problem = LoadedSave::Problem;
  switch (found.problem) {
    case Problem::kMissing: return "Your save was missing";
    case Problem::kFolder: return "Your save could not be read: a folder stands in its place";
    case Problem::kNotAFile: return "Your save could not be read: something that is not a file stands in its place";
    case Problem::kUnreadable: return "Your save could not be opened";
    // Damage gets the general sentence below; kNone does not get here, as DescribeLoad returns
    // first.
    case Problem::kDamaged:
    case Problem::kNone: break;
  }
  return "Your save could not be read";
}

}  // namespace

std::string DescribeAge(std::int64_t ticks) {
  // Division drops the remainder, so ages round down: 119 minutes stay minutes, 120 become "2
  // hours ago", and 47 hours 59 minutes are still "47 hours ago". Hours and days thus start at 2.
  const std::int64_t minutes = ticks / kTicksPerMinute;
  if (minutes < 1) return "less than a minute ago";
  if (minutes < 120) return Plural(minutes, "minute");
  if (minutes < 48 * 60) return Plural(minutes / 60, "hour");
  return Plural(minutes / (24 * 60), "day");
}

std::string DescribeNewerSave(const std::filesystem::path& keptAs) {
  std::string text = "Your save came from a newer version of the game: what this version does not know was left out.";
  return text + (keptAs.empty() ? " It could not be kept aside; the next saves replace it."
                                : " The save was kept beside it as " + keptAs.filename().string() + ".");
}

std::string DescribeLoad(const LoadedSave& found, std::optional<std::int64_t> savedAt, std::int64_t now) {
  using Problem = LoadedSave::Problem;
  if (found.problem == Problem::kNone) return {};
  // A missing save with a readable backup goes on, since the player may have lost progress.
  if (found.problem == Problem::kMissing && !found) return {};  // a first start
  std::string text = WhatWasWrong(found);
  if (found) {
    // A clock set back puts the backup in the future: its age says nothing.
    const bool aged = savedAt && *savedAt > 0 && now >= *savedAt;
    text += aged ? "; the backup from " + DescribeAge(now - *savedAt) + " was loaded." : "; a backup was loaded.";
  } else {
    text += ", and no backup could be read either: a new game began.";
  }
  const bool folder = found.problem == Problem::kFolder;
  // A missing save has neither a kept name nor the stuck flag, so its text ends here.
  if (!found.setAside.empty()) {
    // The name alone: it lies beside the save, and a whole path would not
    // fit on a phone's line.
    text += std::string(folder ? " The folder was renamed " : " The damaged file was kept beside it as ") +
            found.setAside.filename().string() + ".";
  } else if (found.stuck) {
    text += folder || found.problem == Problem::kNotAFile
                ? " It could not be moved aside: the game cannot save until it is removed."
                : " It could not be moved aside; the next save replaces it.";
  }
  return text;
}

}  // namespace game::persistence
