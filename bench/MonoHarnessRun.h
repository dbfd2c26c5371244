#pragma once
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// Builds tools/mono's harness once per run and runs it, for the benchmarks
// that time Mono's BinaryFormatter beside ours.
namespace bench_mono {

namespace fs = std::filesystem;

inline fs::path WorkDir() { return fs::temp_directory_path() / "qs-bench-mono"; }

// The harness, built from the source tree; empty when mono or mcs is missing.
inline fs::path BuildHarness() {
  const fs::path source = fs::path(QS_ASSETS_DIR).parent_path() / "tools" / "mono";
  const fs::path harness = WorkDir() / "NrbfHarness.exe";
  fs::create_directories(WorkDir());
  std::string build = "mcs -nologo -optimize+ -out:'" + harness.string() + "' '" + (source / "NrbfHarness.cs").string() +
                      "' '" + (source / "GameState.cs").string() + "' >/dev/null 2>&1";
  return std::system(build.c_str()) == 0 ? harness : fs::path();
}

// What `mono HARNESS ARGS` prints.
inline std::string Run(const fs::path& harness, const std::string& args) {
  std::string output;
  FILE* pipe = popen(("mono '" + harness.string() + "' " + args).c_str(), "r");
  std::array<char, 512> buf{};
  while (pipe && std::fgets(buf.data(), buf.size(), pipe)) output += buf.data();
  if (pipe) pclose(pipe);
  return output;
}

// A number of the one-line JSON the harness's bench modes print; -1 when absent.
inline double Number(const std::string& output, const std::string& key) {
  auto at = output.find("\"" + key + "\":");
  return at == std::string::npos ? -1.0 : std::stod(output.substr(at + key.size() + 3));
}

}  // namespace bench_mono
