// The desktop platform: an SDL2 window with a GL ES 3 context. Fingers come
// as SDL finger events; the mouse is one finger (SDL turns its button into
// finger events) and its wheel a pinch.
#include <SDL.h>

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "engine/ContentStore.h"
#include "engine/Storage.h"
#include "platform/App.h"
#include "platform/UiScale.h"
#include "platform/sdl/SdlAudio.h"

namespace platform {

namespace {

bool quitRequested = false;
std::string lastStatus;

// Suspend once on the way out of the foreground, resume once on the way back.
struct Foreground {
  const AppCallbacks* callbacks = nullptr;
  bool suspended = false;
  void Suspend() {
    if (suspended || !callbacks || !callbacks->suspend) return;
    suspended = true;
    callbacks->suspend();
  }
  void Resume() {
    if (!suspended) return;
    suspended = false;
    if (callbacks && callbacks->resume) callbacks->resume();
  }
};
Foreground foreground;

struct Window {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  ~Window() {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_Quit();
  }
};

// The window's size in pixels and in points. The display's own scale is
// what a high-density screen gives (drawable pixels per window unit).
engine::FrameSize MeasureFrame(SDL_Window* window, float uiScale) {
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GL_GetDrawableSize(window, &pw, &ph);
  const float displayScale = w > 0 ? static_cast<float>(pw) / w : 1;
  const float ppp = uiScale > 0 ? displayScale * uiScale : DesktopPixelsPerPoint(pw, ph, displayScale);
  return {pw, ph, pw / ppp, ph / ppp};
}

void HandleEvent(const SDL_Event& e, engine::Input& input, const engine::FrameSize& size, SDL_Window* window,
                 double now) {
  switch (e.type) {
    case SDL_QUIT:
      quitRequested = true;
      break;
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED || e.window.event == SDL_WINDOWEVENT_HIDDEN ||
          e.window.event == SDL_WINDOWEVENT_CLOSE) {
        foreground.Suspend();
      } else if (e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SHOWN) {
        foreground.Resume();
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_TERMINATING:
      foreground.Suspend();
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      foreground.Resume();
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are fractions of the window.
      float x = e.tfinger.x * size.pointWidth, y = e.tfinger.y * size.pointHeight;
      auto key = static_cast<std::int64_t>(e.tfinger.fingerId) ^ (static_cast<std::int64_t>(e.tfinger.touchId) << 20);
      if (e.type == SDL_FINGERDOWN) input.FingerDown(key, x, y, now);
      else if (e.type == SDL_FINGERMOTION) input.FingerMove(key, x, y, now);
      else input.FingerUp(key, x, y, now);
      break;
    }
    case SDL_MOUSEWHEEL: {
      int mx = 0, my = 0, w = 1, h = 1;
      SDL_GetMouseState(&mx, &my);
      SDL_GetWindowSize(window, &w, &h);
      float steps = e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
      input.Wheel(mx * size.pointWidth / std::max(1, w), my * size.pointHeight / std::max(1, h), steps, now);
      break;
    }
    case SDL_TEXTINPUT:
      input.TypeText(e.text.text);
      break;
    case SDL_KEYDOWN:
      if (e.key.keysym.sym == SDLK_BACKSPACE) input.Backspace();
      else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) input.Enter();
      else if (e.key.keysym.sym == SDLK_ESCAPE && !SDL_IsTextInputActive()) quitRequested = true;
      break;
    default:
      break;
  }
}

}  // namespace

void RequestQuit() { quitRequested = true; }

void ShowKeyboard(bool shown) {
  if (shown) SDL_StartTextInput();
  else SDL_StopTextInput();
}

std::filesystem::path PersistentDataPath() { return engine::Storage::DefaultDataDir("quillspark"); }
void SyncPersistentData() {}
StorageReport PersistentStorageReport() { return {}; }

extern "C" char** environ;

void OpenUrl(const std::string& url) {
  // The desktop's handler, with the link as its one argument: no shell
  // ever reads it. Handlers started before and ended since are reaped.
  while (waitpid(-1, nullptr, WNOHANG) > 0) {
  }
  std::string program = "xdg-open", link = url;
  char* argv[] = {program.data(), link.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    std::fprintf(stderr, "cannot open %s: no xdg-open\n", url.c_str());
  }
}

void CopyToClipboard(const std::string& text) {
  if (SDL_SetClipboardText(text.c_str()) != 0) std::fprintf(stderr, "cannot copy to the clipboard: %s\n", SDL_GetError());
}

// The desktop has a file system the player can reach: an export goes to a
// file there.
bool OffersDownloads() { return false; }
void OfferDownload(const std::string&, std::span<const std::uint8_t>) {}
// An import there reads the path the options menu shows.
bool OpensChosenFiles() { return false; }
void ChooseFileToOpen(std::size_t, std::function<void(const std::string&)>) {}

void SetStatus(std::string_view text) {
  if (text == lastStatus) return;
  lastStatus = text;
  std::printf("status: %.*s\n", static_cast<int>(text.size()), text.data());
  std::fflush(stdout);
}

int Run(const AppOptions& options, AppCallbacks callbacks) {
  // The mouse acts as one finger; touches must not also move the mouse.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    std::fprintf(stderr, "quillspark: cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  Window win;
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  const float scale = options.uiScale;
  const float windowScale = scale > 0 ? scale : 1;
  win.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                static_cast<int>(options.windowWidth * windowScale),
                                static_cast<int>(options.windowHeight * windowScale),
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  SDL_StopTextInput();  // typing starts when a text field is tapped
  if (win.window == nullptr) {
    std::fprintf(stderr, "quillspark: cannot open a window: %s\n", SDL_GetError());
    return 1;
  }
  win.context = SDL_GL_CreateContext(win.window);
  if (win.context == nullptr) {
    std::fprintf(stderr, "quillspark: no GL ES 3 context: %s\n", SDL_GetError());
    return 1;
  }
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);

  engine::ContentStore content(options.assetsDir);
  SetSoundContent(options.assetsDir);
  std::unique_ptr<engine::Renderer> renderer = engine::MakeGlRenderer(content);
  engine::Input input;

  const double start = SDL_GetPerformanceCounter() / static_cast<double>(SDL_GetPerformanceFrequency());
  auto now = [start] { return SDL_GetPerformanceCounter() / static_cast<double>(SDL_GetPerformanceFrequency()) - start; };
  Frame frame{input, *renderer, MeasureFrame(win.window, scale)};
  input.SetPixelsPerPoint(frame.size.PixelsPerPoint());
  if (callbacks.start) callbacks.start(frame);
  foreground.callbacks = &callbacks;

  double last = now();
  while (!quitRequested) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, input, frame.size, win.window, now());
    frame.size = MeasureFrame(win.window, scale);
    input.SetPixelsPerPoint(frame.size.PixelsPerPoint());
    double t = now();
    frame.dt = static_cast<float>(std::min(0.25, t - last));
    frame.time = t;
    last = t;
    input.BeginFrame(t);
    if (callbacks.update) callbacks.update(frame);
    if (callbacks.draw) callbacks.draw(frame);
    SDL_GL_SwapWindow(win.window);
    ++frame.index;
    if (options.maxFrames > 0 && frame.index >= static_cast<std::uint64_t>(options.maxFrames)) break;
  }
  // Closed, quit or out of frames: the game keeps what was played.
  foreground.suspended = false;
  foreground.Suspend();
  foreground.callbacks = nullptr;
  renderer.reset();  // while the context is still current
  CloseSound();
  return 0;
}

}  // namespace platform
