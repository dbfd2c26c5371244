// The web platform: emscripten's html5 API for the canvas, WebGL2 and
// touches, IDBFS for the saves. The canvas fills the window at the
// device's pixel ratio; the page itself never scrolls or zooms (index.html
// and the touch handlers, which claim every touch, see to that).
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/ContentStore.h"
#include "platform/App.h"
#include "platform/web/WebAudio.h"

namespace platform {

namespace {

constexpr const char* kCanvas = "#canvas";
constexpr const char* kDataDir = "/persistent";  // persistent-storage.js mounts it too
// Outside the saves' folder, so that it never reaches the browser's storage.
constexpr const char* kChosenFile = "/tmp/chosen-file";

struct WebState {
  AppOptions options;
  AppCallbacks callbacks;
  std::unique_ptr<engine::ContentStore> content;
  std::unique_ptr<engine::Renderer> renderer;
  engine::Input input;
  std::optional<Frame> frame;
  double startMs = 0, lastMs = 0;
  bool started = false;
  bool quit = false;
  bool mouseDown = false;
  bool contextLost = false;
  bool suspended = false;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = 0;
  // The file picker's answer waits here for the next frame.
  std::function<void(const std::string&)> chosen;
  std::string chosenPath;
};
WebState* state = nullptr;

double NowSeconds() { return (emscripten_get_now() - state->startMs) / 1000.0; }

// Sizes the canvas's backing store to its CSS size times the pixel ratio.
engine::FrameSize MeasureCanvas() {
  double cssW = 0, cssH = 0;
  emscripten_get_element_css_size(kCanvas, &cssW, &cssH);
  double ratio = emscripten_get_device_pixel_ratio();
  int pw = std::max(1, static_cast<int>(std::lround(cssW * ratio)));
  int ph = std::max(1, static_cast<int>(std::lround(cssH * ratio)));
  int curW = 0, curH = 0;
  emscripten_get_canvas_element_size(kCanvas, &curW, &curH);
  if (curW != pw || curH != ph) emscripten_set_canvas_element_size(kCanvas, pw, ph);
  return {pw, ph, static_cast<float>(std::max(1.0, cssW)), static_cast<float>(std::max(1.0, cssH))};
}

// A hidden text field brings up the phone's keyboard; what is typed into
// it goes to the game and the field is emptied again.
EM_JS(void, qs_show_keyboard, (int shown), {
  var field = document.getElementById('qs-keyboard');
  if (!field) {
    field = document.createElement('input');
    field.id = 'qs-keyboard';
    field.type = 'text';
    field.autocomplete = 'off';
    field.setAttribute('autocapitalize', 'off');
    field.style.cssText = 'position:fixed;left:0;bottom:0;width:1px;height:1px;opacity:0;border:0;padding:0;font-size:16px';
    field.addEventListener('input', function() {
      if (field.value) {
        var text = field.value;
        field.value = "";
        var bytes = lengthBytesUTF8(text) + 1, ptr = _malloc(bytes);
        stringToUTF8(text, ptr, bytes);
        _qs_text_typed(ptr);
        _free(ptr);
      }
    });
    field.addEventListener('keydown', function(e) {
      if (e.key === 'Backspace') { _qs_text_backspace(); e.preventDefault(); }
      else if (e.key === 'Enter') { _qs_text_enter(); e.preventDefault(); }
    });
    document.body.appendChild(field);
  }
  if (shown) field.focus({ preventScroll: true }); else field.blur();
});
// A lift on a text field focuses the hidden field at once, inside the
// gesture, so that the phone's keyboard comes up; the frame then focuses
// the game's field as for any tap.
void RaiseKeyboardOnField(float x, float y) {
  if (state->callbacks.textFieldAt && state->callbacks.textFieldAt(x, y)) qs_show_keyboard(1);
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void*) {
  double now = NowSeconds();
  for (int i = 0; i < e->numTouches; ++i) {
    const EmscriptenTouchPoint& t = e->touches[i];
    if (!t.isChanged) continue;
    auto x = static_cast<float>(t.targetX), y = static_cast<float>(t.targetY);
    switch (type) {
      case EMSCRIPTEN_EVENT_TOUCHSTART: state->input.FingerDown(t.identifier, x, y, now); break;
      case EMSCRIPTEN_EVENT_TOUCHMOVE: state->input.FingerMove(t.identifier, x, y, now); break;
      case EMSCRIPTEN_EVENT_TOUCHEND:
        state->input.FingerUp(t.identifier, x, y, now);
        RaiseKeyboardOnField(x, y);
        break;
      default: state->input.FingerCancel(t.identifier, now); break;
    }
  }
  UnlockAudio();  // browsers allow sound only from a user gesture
  return EM_TRUE;  // claimed: no page scroll or zoom, no emulated mouse events
}

// A desktop browser's mouse is one finger, as on the desktop build.
constexpr std::int64_t kMouseKey = -1;
EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void*) {
  double now = NowSeconds();
  auto x = static_cast<float>(e->targetX), y = static_cast<float>(e->targetY);
  if (type == EMSCRIPTEN_EVENT_MOUSEDOWN && e->button == 0) {
    state->mouseDown = true;
    state->input.FingerDown(kMouseKey, x, y, now);
    UnlockAudio();
  } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE && state->mouseDown) {
    state->input.FingerMove(kMouseKey, x, y, now);
  } else if (type == EMSCRIPTEN_EVENT_MOUSEUP && state->mouseDown) {
    state->mouseDown = false;
    state->input.FingerUp(kMouseKey, x, y, now);
    RaiseKeyboardOnField(x, y);
  }
  return EM_TRUE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void*) {
  // One notch is about 100 pixels of delta in line or pixel mode alike.
  double steps = e->deltaMode == DOM_DELTA_PIXEL ? -e->deltaY / 100.0 : -e->deltaY / 3.0;
  state->input.Wheel(static_cast<float>(e->mouse.targetX), static_cast<float>(e->mouse.targetY),
                     static_cast<float>(steps), NowSeconds());
  return EM_TRUE;
}

// A phone's browser may take the GPU from a page in the background. Saying
// so (EM_TRUE) lets the browser hand a new context back later.
EM_BOOL OnContextLost(int, const void*, void*) {
  state->contextLost = true;
  return EM_TRUE;
}
EM_BOOL OnContextRestored(int, const void*, void*) {
  emscripten_webgl_make_context_current(state->gl);
  state->renderer->OnContextRestored();
  state->contextLost = false;
  return EM_TRUE;
}

EM_JS(int, qs_fs_ready, (), { return Module.qsFsReady ? 1 : 0; });
// Read what earlier visits stored before the game looks at its saves
// (persistent-storage.js began it before main, if it could).
EM_JS(void, qs_mount_persistent, (const char* dir), { Module.qsMountPersistent(UTF8ToString(dir)); });
EM_JS(void, qs_sync_persistent, (), {
  if (Module.qsSyncing) { Module.qsSyncAgain = true; return; }
  Module.qsSyncing = true;
  var done = function(err) {
    Module.qsStorageAnswered(err);
    Module.qsSyncing = false;
    if (Module.qsSyncAgain) { Module.qsSyncAgain = false; _qs_sync_again(); }
  };
  FS.syncfs(false, done);
});
// A sync that must start now, even beside one in flight: the page is
// going away and may be ended before the one in flight is done.
EM_JS(void, qs_sync_persistent_now, (), {
  FS.syncfs(false, function(err) {
    Module.qsStorageAnswered(err);
    window.qsSyncedOnHide = (window.qsSyncedOnHide || 0) + 1;
  });
});
EM_JS(double, qs_storage_refused, (), { return Module.qsStorageRefused || 0; });
EM_JS(double, qs_storage_stored, (), { return Module.qsStorageStored || 0; });
EM_JS(int, qs_storage_full, (), { return Module.qsStorageFull ? 1 : 0; });
// A phone ends a page in the background at any moment, without a word:
// the game saves when the page is hidden and when it is left. Each calls
// back into the game at once; the browser runs no frames for a hidden page.
EM_JS(void, qs_watch_page_lifecycle, (), {
  document.addEventListener('visibilitychange', function() {
    if (document.visibilityState === 'hidden') _qs_page_hidden(); else _qs_page_shown();
  });
  window.addEventListener('pagehide', function() { _qs_page_hidden(); });
  window.addEventListener('pageshow', function(e) { if (e.persisted) _qs_page_shown(); });
});
// A new tab, cut off from this page.
EM_JS(void, qs_open_url, (const char* url), {
  window.qsLastLink = UTF8ToString(url);
  window.open(window.qsLastLink, "_blank", "noopener");
});
// The asynchronous clipboard where the page has it (a secure page, such
// as one served from the loopback address), else a selected text area and
// the copy command. What was copied last is kept for tests.
EM_JS(void, qs_copy_text, (const char* utf8), {
  var text = UTF8ToString(utf8);
  window.qsLastCopied = text;
  function bySelection() {
    var area = document.createElement('textarea');
    area.value = text;
    area.readOnly = true;
    area.style.cssText = 'position:fixed;left:0;top:0;opacity:0';
    document.body.appendChild(area);
    area.select();
    try { document.execCommand('copy'); } catch (e) {}
    area.remove();
  }
  if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(text).catch(bySelection);
  else bySelection();
});
// A link to the bytes, clicked: the browser saves them as a download. Its
// name and size are kept for tests.
EM_JS(void, qs_offer_download, (const char* name, const unsigned char* data, int size), {
  var file = UTF8ToString(name);
  var blob = new Blob([HEAPU8.slice(data, data + size)], {type: 'application/octet-stream'});
  window.qsLastDownload = {name: file, size: size};
  var link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = file;
  link.style.display = 'none';
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
});
// A hidden file field, clicked: the browser's file picker. The chosen
// file's first `longest` + 1 bytes (enough to tell one too long) are
// copied into the in-memory file system, and the game is told where. A
// cancelled picker fires no change and tells nothing.
EM_JS(void, qs_choose_file, (const char* path, double longest), {
  var picker = document.getElementById('qs-file-picker');
  if (!picker) {
    picker = document.createElement('input');
    picker.id = 'qs-file-picker';
    picker.type = 'file';
    picker.style.display = 'none';
    picker.addEventListener('change', function() {
      var file = picker.files && picker.files[0];
      picker.value = '';  // the same file chosen again is a change again
      if (!file) return;
      file.slice(0, picker.qsLongest + 1).arrayBuffer().then(function(buffer) {
        FS.writeFile(picker.qsPath, new Uint8Array(buffer));
        var bytes = lengthBytesUTF8(picker.qsPath) + 1, ptr = _malloc(bytes);
        stringToUTF8(picker.qsPath, ptr, bytes);
        _qs_file_chosen(ptr);
        _free(ptr);
      }, function(e) { console.warn('the chosen file could not be read', e); });
    });
    document.body.appendChild(picker);
  }
  picker.qsPath = UTF8ToString(path);
  picker.qsLongest = longest;
  picker.click();
});
EM_JS(void, qs_set_status, (const char* text), { window.qsStatus = UTF8ToString(text); });
EM_JS(void, qs_frame_drawn, (), {
  if (!window.qsFrames) {
    window.qsFirstFrameMs = performance.now();
    var loading = document.getElementById('loading');
    if (loading) loading.remove();
  }
  window.qsFrames = (window.qsFrames || 0) + 1;
});

// The copy is the game's only while it reads it.
void DeliverChosenFile() {
  if (state->chosenPath.empty()) return;
  const std::string path = std::exchange(state->chosenPath, {});
  if (state->chosen) state->chosen(path);
  std::error_code ignored;
  std::filesystem::remove(path, ignored);
}

void Loop() {
  if (state->quit) {
    emscripten_cancel_main_loop();
    return;
  }
  if (!qs_fs_ready() || state->contextLost) return;  // saves still being read, or no GPU
  Frame& frame = *state->frame;
  frame.size = MeasureCanvas();
  state->input.SetPixelsPerPoint(frame.size.PixelsPerPoint());
  double nowMs = emscripten_get_now();
  if (!state->started) {
    state->started = true;
    state->lastMs = nowMs;
    if (state->callbacks.start) state->callbacks.start(frame);
  }
  frame.dt = static_cast<float>(std::min(0.25, (nowMs - state->lastMs) / 1000.0));
  frame.time = NowSeconds();
  state->lastMs = nowMs;
  state->input.BeginFrame(frame.time);
  DeliverChosenFile();
  if (state->callbacks.update) state->callbacks.update(frame);
  if (state->callbacks.draw) state->callbacks.draw(frame);
  qs_frame_drawn();
  ++frame.index;
  if (state->options.maxFrames > 0 && frame.index >= static_cast<std::uint64_t>(state->options.maxFrames)) state->quit = true;
}

}  // namespace

}  // namespace platform

extern "C" EMSCRIPTEN_KEEPALIVE void qs_sync_again() { platform::SyncPersistentData(); }
extern "C" EMSCRIPTEN_KEEPALIVE void qs_page_hidden() {
  using platform::state;
  // Before the first frame there is no game to save; twice in a row (hidden, then left) saves twice.
  if (!state || !state->started || !state->callbacks.suspend) return;
  state->suspended = true;
  state->callbacks.suspend();
  platform::qs_sync_persistent_now();
}
extern "C" EMSCRIPTEN_KEEPALIVE void qs_page_shown() {
  using platform::state;
  if (!state || !state->suspended) return;
  state->suspended = false;
  if (state->callbacks.resume) state->callbacks.resume();
}
extern "C" EMSCRIPTEN_KEEPALIVE void qs_text_typed(const char* utf8) {
  if (platform::state) platform::state->input.TypeText(utf8);
}
extern "C" EMSCRIPTEN_KEEPALIVE void qs_text_backspace() {
  if (platform::state) platform::state->input.Backspace();
}
extern "C" EMSCRIPTEN_KEEPALIVE void qs_file_chosen(const char* path) {
  if (platform::state) platform::state->chosenPath = path;
}
extern "C" EMSCRIPTEN_KEEPALIVE void qs_text_enter() {
  if (platform::state) platform::state->input.Enter();
}

namespace platform {

void RequestQuit() {
  if (state) state->quit = true;
}

std::filesystem::path PersistentDataPath() { return kDataDir; }
void SyncPersistentData() { qs_sync_persistent(); }
StorageReport PersistentStorageReport() {
  return {static_cast<std::uint64_t>(qs_storage_refused()), static_cast<std::uint64_t>(qs_storage_stored()),
          qs_storage_full() != 0};
}
void OpenUrl(const std::string& url) { qs_open_url(url.c_str()); }
void CopyToClipboard(const std::string& text) { qs_copy_text(text.c_str()); }
bool OffersDownloads() { return true; }
void OfferDownload(const std::string& name, std::span<const std::uint8_t> bytes) {
  qs_offer_download(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
}
bool OpensChosenFiles() { return true; }
void ChooseFileToOpen(std::size_t longest, std::function<void(const std::string& path)> chosen) {
  if (!state) return;
  state->chosen = std::move(chosen);
  qs_choose_file(kChosenFile, static_cast<double>(longest));
}
void SetStatus(std::string_view text) { qs_set_status(std::string(text).c_str()); }
void ShowKeyboard(bool shown) { qs_show_keyboard(shown ? 1 : 0); }

int Run(const AppOptions& options, AppCallbacks callbacks) {
  state = new WebState;  // lives as long as the page
  state->options = options;
  state->callbacks = std::move(callbacks);
  state->startMs = emscripten_get_now();

  EmscriptenWebGLContextAttributes attrs;
  emscripten_webgl_init_context_attributes(&attrs);
  attrs.majorVersion = 2;
  attrs.minorVersion = 0;
  attrs.alpha = EM_FALSE;       // the page never shows through the game
  attrs.depth = EM_FALSE;
  attrs.stencil = EM_FALSE;
  attrs.antialias = EM_FALSE;
  attrs.premultipliedAlpha = EM_TRUE;
  attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = emscripten_webgl_create_context(kCanvas, &attrs);
  if (gl <= 0) {
    EM_ASM({ var l = document.getElementById('loading'); if (l) l.textContent = 'This browser has no WebGL2.'; });
    return 1;
  }
  emscripten_webgl_make_context_current(gl);
  state->gl = gl;

  qs_mount_persistent(kDataDir);
  state->content = std::make_unique<engine::ContentStore>(options.assetsDir);
  SetSoundContent(options.assetsDir);
  state->renderer = engine::MakeGlRenderer(*state->content);
  state->frame.emplace(Frame{state->input, *state->renderer, MeasureCanvas()});

  emscripten_set_touchstart_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchmove_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchend_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_touchcancel_callback(kCanvas, nullptr, EM_TRUE, OnTouch);
  emscripten_set_mousedown_callback(kCanvas, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
  emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_TRUE, OnMouse);
  emscripten_set_wheel_callback(kCanvas, nullptr, EM_TRUE, OnWheel);
  qs_watch_page_lifecycle();
  emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_FALSE, OnContextLost);
  emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_FALSE, OnContextRestored);

  // The browser calls Loop once per display refresh; main returns and the
  // runtime stays alive for it.
  emscripten_set_main_loop(Loop, 0, EM_FALSE);
  return 0;
}

}  // namespace platform
