/*
 * Runs the save commands of the command line without starting a game. RunSaveTool checks the shape
 * of the arguments and picks one of three functions, which report results on out, failures on err
 * and the outcome as an exit code. Export and Import pass through ReadGoodSave first, so nothing
 * is written until the source has been read as a save; Dump only decodes the file and prints it.
 */
#include "app/SaveTool.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <string>
#include <vector>

#include "engine/Storage.h"
#include "game/persistence/CompressedGraph.h"
#include "game/persistence/SaveFiles.h"
#include "game/persistence/SaveImport.h"
#include "game/persistence/nrbf/CanonicalJson.h"

namespace app {

namespace {

constexpr const char* kUsage =
    "usage: quillspark save dump FILE\n"
    "       quillspark save export FILE [--data-dir DIR]\n"
    "       quillspark save import FILE [--data-dir DIR]\n";

int Dump(const std::string& file, std::ostream& out, std::ostream& err) {
  auto bytes = engine::Storage::ReadFile(file);
  if (!bytes) {
    err << "quillspark: cannot read " << file << "\n";
    return 1;
  }
  auto graph = game::persistence::DecodeCompressedGraph(*bytes);
  if (!graph) {
    err << "quillspark: " << file << " is no save file: " << graph.error() << "\n";
    return 1;
  }
  out << game::nrbf::CanonicalJson(*graph) << "\n";
  return 0;
}

// Both directions copy the file's bytes as they are, once the whole save
// in them has been read and found good: a bad file goes nowhere.
std::optional<std::vector<std::uint8_t>> ReadGoodSave(const std::filesystem::path& file, std::ostream& err) {
  std::string why;
  auto bytes = game::persistence::ReadImportedFile(file, &why);
  if (!bytes) {
    err << "quillspark: " << file.string() << ": " << bytes.error() << (why.empty() ? "" : " (" + why + ")") << "\n";
    return std::nullopt;
  }
  // The decoded save serves only as the check and is dropped; the caller gets the original bytes,
  // not a new encoding of them.
  auto saved = game::persistence::ReadImportedSave(*bytes);
  if (!saved) {
    err << "quillspark: " << file.string() << ": " << saved.error() << "\n";
    return std::nullopt;
  }
  return std::move(*bytes);
}

int Export(const std::filesystem::path& dataDir, const std::string& file, std::ostream& out, std::ostream& err) {
  auto bytes = ReadGoodSave(game::persistence::SaveFilePath(dataDir), err);
  if (!bytes) return 1;
  std::string error;
  if (!engine::Storage::WriteFileAtomic(file, *bytes, &error)) {
    err << "quillspark: cannot write " << file << ": " << error << "\n";
    return 1;
  }
  out << "exported " << game::persistence::SaveFilePath(dataDir).string() << " to " << file << "\n";
  return 0;
}

int Import(const std::filesystem::path& dataDir, const std::string& file, std::ostream& out, std::ostream& err) {
  auto bytes = ReadGoodSave(file, err);
  if (!bytes) return 1;
  std::string error;
  std::error_code ec;
  // Asked before the write, since afterwards the file exists in either case. With ec a failed
  // lookup gives false instead of throwing, and only the note about the backup is left out.
  const bool replacing = std::filesystem::exists(game::persistence::SaveFilePath(dataDir), ec);
  // The save it replaces becomes backup 1.
  if (!game::persistence::WriteSaveFile(dataDir, *bytes, &error)) {
    err << "quillspark: cannot write the save in " << dataDir.string() << ": " << error << "\n";
    return 1;
  }
  out << "imported " << file << " into " << game::persistence::SaveFilePath(dataDir).string();
  if (replacing) out << " (the save before it is " << game::persistence::BackupPath(dataDir, 1).string() << ")";
  out << "\n";
  return 0;
}

}  // namespace

int RunSaveTool(int argc, char** argv, std::ostream& out, std::ostream& err) {
  const std::string verb = argc >= 3 ? argv[2] : "";
  if (argc == 4 && verb == "dump") return Dump(argv[3], out, err);
  // The count is tested first, so argv[4] is read only when it exists. In save export FILE
  // --data-dir DIR, with the program name in front, argv[5] is DIR.
  const bool withDir = argc == 6 && std::string(argv[4]) == "--data-dir";
  if ((verb == "export" || verb == "import") && (argc == 4 || withDir)) {
    const std::filesystem::path dataDir = withDir ? std::filesystem::path(argv[5]) : engine::Storage::DefaultDataDir("quillspark");
    return verb == "export" ? Export(dataDir, argv[3], out, err) : Import(dataDir, argv[3], out, err);
  }
  // Also reached by --data-dir without a folder, as an argc of 5 matches neither form. Exit code 2
  // marks a wrong command line, 1 a command that failed.
  err << kUsage;
  return 2;
}

}  // namespace app
