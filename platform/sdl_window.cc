#include "platform/sdl_window.h"

#include <SDL2/SDL.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/cp437.h"
#include "platform/fatal.h"
#include "platform/png_file.h"
#include "platform/sdl_api.h"

namespace tivro {
namespace {

constexpr int kPictureNumbers = 999;

std::vector<int> KeysOfKeyDown(const SDL_Keysym& key) {
  const bool ctrl = (key.mod & KMOD_CTRL) != 0;
  switch (key.sym) {
    case SDLK_UP: return {0, kKeyUp};
    case SDLK_DOWN: return {0, kKeyDown};
    case SDLK_LEFT: return {0, ctrl ? kKeyCtrlLeft : kKeyLeft};
    case SDLK_RIGHT: return {0, ctrl ? kKeyCtrlRight : kKeyRight};
    case SDLK_HOME: return {0, kKeyHome};
    case SDLK_END: return {0, kKeyEnd};
    case SDLK_PAGEUP: return {0, kKeyPageUp};
    case SDLK_PAGEDOWN: return {0, kKeyPageDown};
    case SDLK_INSERT: return {0, kKeyInsert};
    case SDLK_DELETE: return {0, kKeyDelete};
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return {kKeyEnter};
    case SDLK_ESCAPE: return {kKeyEsc};
    case SDLK_BACKSPACE: return {kKeyBackspace};
    case SDLK_TAB: return {'\t'};
    default: return {};
  }
}

// Printable text typed in the window, as code page 437 bytes.
std::vector<int> KeysOfText(const char* utf8) {
  std::vector<int> keys;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(utf8); *p != 0;) {
    char32_t code = *p;
    int extra = code < 0x80 ? 0 : code >= 0xF0 ? 3 : code >= 0xE0 ? 2 : code >= 0xC0 ? 1 : 0;
    if (extra > 0) code &= 0x3F >> extra;
    ++p;
    for (; extra > 0 && (*p & 0xC0) == 0x80; --extra, ++p) code = code << 6 | (*p & 0x3F);
    const unsigned char byte = UnicodeToCp437(code);
    if (code >= 0x20 && (byte != '?' || code == U'?')) keys.push_back(byte);
  }
  return keys;
}

// Whether SDL, finding no display it can reach (a stale DISPLAY, say),
// chose one of its drivers without a screen although the user asked for
// none by SDL_VIDEODRIVER: the window would exist only in memory, and
// nobody would see it or know why.
bool FellBackOffScreen() {
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if (asked != nullptr && *asked != '\0') return false;
  const char* driver = Sdl().SDL_GetCurrentVideoDriver();
  return driver == nullptr || std::strcmp(driver, "offscreen") == 0 ||
         std::strcmp(driver, "dummy") == 0;
}

// The display the environment names: DISPLAY, else WAYLAND_DISPLAY.
std::string NamedDisplay() {
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
    const char* value = std::getenv(name);
    if (value != nullptr && *value != '\0') return value;
  }
  return "(none named)";
}

std::uint32_t Argb(const Rgb& c) {
  return 0xFF000000u | std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
}

}  // namespace

std::vector<int> ConsoleKeysOf(const SDL_Event& event) {
  if (event.type == SDL_KEYDOWN) return KeysOfKeyDown(event.key.keysym);
  if (event.type == SDL_TEXTINPUT) return KeysOfText(event.text.text);
  return {};
}

std::string NextPictureName(const std::string& title, const std::string& directory) {
  std::string base;
  for (unsigned char c : title) {
    if (std::isalnum(c)) base += static_cast<char>(std::tolower(c));
  }
  if (base.empty()) base = "picture";
  for (int n = 1; n <= kPictureNumbers; ++n) {
    char name[64];
    std::snprintf(name, sizeof name, "-%03d.png", n);
    std::error_code ec;
    if (!std::filesystem::exists(directory + "/" + base + name, ec)) return base + name;
  }
  return "";
}

WindowGraphics::WindowGraphics(Console& console, const std::string& title,
                               std::shared_ptr<const GraphicsFonts> fonts)
    : CanvasGraphics(std::move(fonts)),
      console_(console),
      title_(title),
      argb_(kGraphicsWidth * kGraphicsHeight) {}

std::unique_ptr<WindowGraphics> WindowGraphics::Create(Console& console, const std::string& title,
                                                       std::shared_ptr<const GraphicsFonts> fonts,
                                                       std::string* error) {
  std::unique_ptr<WindowGraphics> window(new WindowGraphics(console, title, std::move(fonts)));
  if (!window->Start(error)) return nullptr;
  return window;
}

bool WindowGraphics::Start(std::string* error) {
  if (LoadSdlApi(error) == nullptr) return false;
  // The console handles Ctrl+C itself; SDL must not take the signals over.
  Sdl().SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // The software renderer writes straight into the window's own pixels
  // rather than through an OpenGL texture: no GL library is loaded (Mesa's
  // threads outlive SDL_Quit and its memory is never given back).
  Sdl().SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Sdl().SDL_SetHint(SDL_HINT_WINDOW_NO_ACTIVATION_WHEN_SHOWN, "1");
  Sdl().SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  if (Sdl().SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = std::string("the graphics window cannot be opened (") + Sdl().SDL_GetError() + ")";
    return false;
  }
  video_started_ = true;
  if (FellBackOffScreen()) {
    *error = "cannot open a graphics window on display " + NamedDisplay();
    Stop();
    return false;
  }
  window_ = Sdl().SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                             kGraphicsWidth, kGraphicsHeight,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
  // The software renderer draws the same pixels on every machine.
  if (window_ != nullptr) renderer_ = Sdl().SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (renderer_ != nullptr) {
    Sdl().SDL_RenderSetLogicalSize(renderer_, kGraphicsWidth, kGraphicsHeight);
    texture_ = Sdl().SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                 SDL_TEXTUREACCESS_STREAMING, kGraphicsWidth, kGraphicsHeight);
  }
  if (texture_ == nullptr) {
    *error = std::string("the graphics window cannot be opened (") + Sdl().SDL_GetError() + ")";
    Stop();
    return false;
  }
  Sdl().SDL_StartTextInput();
  cleanup_id_ = AddCleanup([this] { Stop(); });
  console_.SetIdleHook([this] { Pump(); });
  return true;
}

void WindowGraphics::Stop() {
  if (texture_ != nullptr) Sdl().SDL_DestroyTexture(texture_);
  if (renderer_ != nullptr) Sdl().SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) Sdl().SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
  if (video_started_) {
    Sdl().SDL_QuitSubSystem(SDL_INIT_VIDEO);
    Sdl().SDL_Quit();
    video_started_ = false;
  }
}

WindowGraphics::~WindowGraphics() {
  if (cleanup_id_ >= 0) {
    console_.SetIdleHook(nullptr);
    RemoveCleanup(cleanup_id_);
  }
  Stop();
}

void WindowGraphics::Open() {
  CanvasGraphics::Open();
  if (window_ == nullptr) return;
  hidden_by_user_ = false;
  Sdl().SDL_ShowWindow(window_);
  repaint_ = true;
  Pump();
}

void WindowGraphics::Close() {
  CanvasGraphics::Close();
  if (window_ != nullptr) Sdl().SDL_HideWindow(window_);
}

void WindowGraphics::Flush() { Pump(); }

bool WindowGraphics::Shown() const {
  return window_ != nullptr && (Sdl().SDL_GetWindowFlags(window_) & SDL_WINDOW_SHOWN) != 0;
}

std::uint32_t WindowGraphics::WindowId() const {
  return window_ != nullptr ? Sdl().SDL_GetWindowID(window_) : 0;
}

void WindowGraphics::Pump() {
  if (window_ == nullptr) return;
  SDL_Event event;
  while (Sdl().SDL_PollEvent(&event)) Handle(event);
  Present();
}

void WindowGraphics::Handle(const SDL_Event& event) {
  if (event.type == SDL_WINDOWEVENT) {
    if (event.window.windowID != Sdl().SDL_GetWindowID(window_)) return;
    if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
      Sdl().SDL_HideWindow(window_);
      hidden_by_user_ = true;
    } else {
      repaint_ = true;  // uncovered, moved, resized, shown again
    }
    return;
  }
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F2) {
    SavePicture();
    return;
  }
  for (int key : ConsoleKeysOf(event)) console_.PushKey(key);
}

void WindowGraphics::Present() {
  if (!IsOpen()) return;
  const std::uint64_t version = Picture().Version();
  if (hidden_by_user_) {
    if (version == shown_version_) return;
    hidden_by_user_ = false;  // a new picture brings the window back
    Sdl().SDL_ShowWindow(window_);
    repaint_ = true;
  }
  if (!repaint_ && version == shown_version_) return;
  const auto& palette = GraphicsPalette();
  const auto& pixels = Picture().Pixels();
  for (std::size_t i = 0; i < pixels.size(); ++i) argb_[i] = Argb(palette[pixels[i]]);
  Sdl().SDL_UpdateTexture(texture_, nullptr, argb_.data(), kGraphicsWidth * 4);
  // Shown at full size or larger, each picture pixel becomes a block of
  // screen pixels and stays crisp.  Shown smaller, picking every n-th pixel
  // would drop one-pixel lines (the frame, the ticks) altogether; blending
  // neighbours keeps them as fainter lines.
  int width = 0, height = 0;
  Sdl().SDL_GetRendererOutputSize(renderer_, &width, &height);
  const bool smaller = width < kGraphicsWidth || height < kGraphicsHeight;
  Sdl().SDL_SetTextureScaleMode(texture_, smaller ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  Sdl().SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  Sdl().SDL_RenderClear(renderer_);
  Sdl().SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  Sdl().SDL_RenderPresent(renderer_);
  shown_version_ = version;
  repaint_ = false;
}

std::string WindowGraphics::SavePicture() {
  const std::string name = NextPictureName(title_, ".");
  std::string error;
  if (name.empty()) {
    error = "every picture number up to " + std::to_string(kPictureNumbers) + " is taken";
  } else if (SavePng(Picture(), name, &error)) {
    // F2 comes while the console waits, usually in the middle of a
    // prompt: the message starts a line of its own.
    std::fprintf(stderr, "\nPicture saved: %s\n", name.c_str());
    return name;
  }
  std::fprintf(stderr, "\nPicture not saved: %s\n", error.c_str());
  return "";
}

}  // namespace tivro
