#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/Input.h"
#include "engine/render/Renderer.h"

// The entry every main program calls, the same on the desktop (SDL2) and
// on the web (emscripten); the linked platform library provides it. It
// knows nothing of the game: it opens the screen, feeds touches, and calls
// back once per frame.
//
//   platform::AppOptions options;
//   platform::Run(options, {.start = ..., .update = ..., .draw = ...});
namespace platform {

struct AppOptions {
  std::string title = "Quillspark";
  int windowWidth = 1280, windowHeight = 720;  // desktop window, in the display's own units
  // Desktop: pixels per point on top of the display's own; 0 picks it from
  // the window's size as it changes (platform/UiScale.h).
  float uiScale = 0;
  std::filesystem::path assetsDir = "assets";  // the content store's root
  int maxFrames = 0;                           // stop after this many frames (tests); 0: until closed
  bool vsync = true;
};

// What a frame callback gets: the touches of this frame, the renderer, the
// screen's size and the frame's time.
struct Frame {
  engine::Input& input;
  engine::Renderer& renderer;
  engine::FrameSize size;
  float dt = 0;           // seconds since the previous frame, at most 0.25
  double time = 0;        // seconds since start
  std::uint64_t index = 0;
};

struct AppCallbacks {
  std::function<void(Frame&)> start;   // once, when the screen and renderer exist
  std::function<void(Frame&)> update;  // every frame, before draw
  std::function<void(Frame&)> draw;    // every frame: BeginFrame ... EndFrame on frame.renderer
  // The app goes to the background or is about to close (the page is
  // hidden or left, the window minimised or closed, the program quits).
  // The process may be ended right after without another word, so what
  // must survive is written here; the platform makes it durable as soon
  // as this returns. May come again before resume, and never before start.
  std::function<void()> suspend;
  std::function<void()> resume;  // back in the foreground after suspend
  // Whether a tap lifting at this point (in points) lands on a text field.
  // The web asks it inside the browser's own touch handler: a phone raises
  // its keyboard only for a field focused there, never from a frame.
  std::function<bool(float x, float y)> textFieldAt;
};

// Runs until the window closes, RequestQuit is called or maxFrames have
// passed, then calls suspend. Returns the process exit code. On the web it returns at once and
// the browser drives the frames.
int Run(const AppOptions& options, AppCallbacks callbacks);
void RequestQuit();

// Plays a sound of the content store ("Sounds/Click"); a missing click is
// replaced by a short generated one. Hand it to engine::Audio::SetOutput.
void PlaySound(std::string_view path);

// The folder that survives restarts (IndexedDB on the web), and the call
// that makes the last writes durable there (nothing to do on the desktop).
std::filesystem::path PersistentDataPath();
void SyncPersistentData();

// How the syncs to the persistent storage have gone so far, counted since
// the start: the browser's storage may refuse them (private browsing,
// storage switched off, the page's storage blocked) or be full. The
// desktop has nothing to sync: all zero.
struct StorageReport {
  std::uint64_t refused = 0;  // reads and syncs the storage refused
  std::uint64_t stored = 0;   // reads and syncs that reached it
  bool full = false;          // the last refusal was for want of room
};
StorageReport PersistentStorageReport();

// Shows or hides the keyboard for typing into a text field (the phone's
// on-screen keyboard on the web; text input on the desktop). Typed text
// arrives through engine::Input::TypeText, Backspace and Enter.
void ShowKeyboard(bool shown);

// Opens a link in the system browser (a new tab on the web); the link goes
// to the handler as it stands, never through a shell.
void OpenUrl(const std::string& url);

// Puts a text on the system's clipboard, for the player to paste elsewhere
// (the browser's clipboard on the web, asked from the frame after a tap,
// inside the tap's user activation).
void CopyToClipboard(const std::string& text);

// Whether the platform hands files to the player as downloads (the
// browser); where it does, OfferDownload gives them `bytes` as a file
// called `name`.
bool OffersDownloads();
void OfferDownload(const std::string& name, std::span<const std::uint8_t> bytes);

// Whether the platform lets the player pick a file of their own to open
// (the browser's file picker); where it does, ChooseFileToOpen shows the
// picker (asked from the frame after a tap, inside its user activation).
// Once a file is chosen, `chosen` is called at the start of a frame with
// the path of a copy of it in a temporary folder, removed once `chosen`
// returns. The copy holds at most `longest` + 1 bytes of the file: enough
// to tell one too long without taking a huge one into memory. A cancelled
// picker calls nothing; a second call before the player has chosen
// replaces the first's `chosen`.
bool OpensChosenFiles();
void ChooseFileToOpen(std::size_t longest, std::function<void(const std::string& path)> chosen);

// A line of state for tests and tools: printed on the desktop when it
// changes, readable as window.qsStatus on the web.
void SetStatus(std::string_view text);

}  // namespace platform
