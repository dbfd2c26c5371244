/*
 * Runs one harness mode per call through a shell pipe and hands back its printed text and its
 * ending status. Both paths are read from the environment once, at construction, so a caller
 * checks Found() before using the call operator or WorkDir().
 */
#pragma once
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace testing_support {

// Runs tools/mono's harness (built and named by tools/mono/run_interop.sh
// in QS_MONO_HARNESS, with a work folder in QS_MONO_WORKDIR).
class MonoHarness {
 public:
  struct Run {
    // The raw pclose status: 0 is success, and -1 stays when the pipe could not be opened.
    int exitCode = -1;
    std::string output;  // without the last line break
  };

  MonoHarness() {
    const char* harness = std::getenv("QS_MONO_HARNESS");
    const char* dir = std::getenv("QS_MONO_WORKDIR");
    // Both or neither are taken, so Found() can test harness_ alone.
    if (harness && dir) {
      harness_ = harness;
      dir_ = dir;
    }
  }
  bool Found() const { return !harness_.empty(); }
  const std::filesystem::path& WorkDir() const { return dir_; }

  Run operator()(const std::string& mode, const std::filesystem::path& file) const {
    std::string command = "mono '" + harness_ + "' " + mode + " '" + file.string() + "' 2>&1";
    Run run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 65536> buf;
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) run.output.append(buf.data(), n);
    run.exitCode = pclose(pipe);
    while (!run.output.empty() && (run.output.back() == '\n' || run.output.back() == '\r')) run.output.pop_back();
    return run;
  }

 private:
  std::string harness_;
  std::filesystem::path dir_;
};

}  // namespace testing_support
