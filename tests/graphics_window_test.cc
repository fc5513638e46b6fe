// The on-screen graphics window, driven through SDL's off-screen video
// driver: keys typed in the window reach the program's single-key
// questions, F2 saves the picture, the close button only hides the window,
// and without a display the programs draw off-screen and say so once.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "platform/exit_codes.h"
#include "platform/fake_console.h"
#include "platform/fatal.h"
#include "platform/graphics_window.h"
#include "platform/png_file.h"
#include "platform/sdl_window.h"
#include "platform/testing/program_exit.h"
#include "platform/testing/temp_dir.h"

// Under LeakSanitizer: SDL's video start-up that tries X11 and falls back
// (a display that cannot be reached) leaves D-Bus connection state that
// SDL_Quit cannot give back; that memory is the system library's, not
// ours.  The same rule as tests/lsan_suppressions.txt, built in because
// CTest runs these tests without that file.
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }

namespace tivro {
namespace {

std::shared_ptr<const GraphicsFonts> Fonts() {
  static const auto fonts = LoadGraphicsFonts();
  return fonts;
}

SDL_Event KeyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE, Uint32 window = 0) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = window;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  return e;
}

SDL_Event Text(const char* utf8) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
  return e;
}

TEST(WindowKeys, KeysBecomeWhatTheConsoleReads) {
  const struct {
    SDL_Event event;
    std::vector<int> keys;
  } cases[] = {
      {KeyDown(SDLK_UP), {0, kKeyUp}},
      {KeyDown(SDLK_PAGEDOWN), {0, kKeyPageDown}},
      {KeyDown(SDLK_HOME), {0, kKeyHome}},
      {KeyDown(SDLK_LEFT, KMOD_LCTRL), {0, kKeyCtrlLeft}},
      {KeyDown(SDLK_RIGHT), {0, kKeyRight}},
      {KeyDown(SDLK_RETURN), {kKeyEnter}},
      {KeyDown(SDLK_KP_ENTER), {kKeyEnter}},
      {KeyDown(SDLK_ESCAPE), {kKeyEsc}},
      {KeyDown(SDLK_a), {}},  // letters come as text, with their case
      {Text("Y"), {'Y'}},
      {Text("7"), {'7'}},
      {Text("\xC3\x85"), {143}},  // Å
      {Text("\xE2\x82\xAC"), {}},  // the euro sign is not in the code page
      {Text("?"), {'?'}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConsoleKeysOf(c.event), c.keys) << c.event.type << " " << c.event.key.keysym.sym;
  }
}

TEST(WindowPictures, NamesCountUpFromTheProgramName) {
  testing::TempDir dir;
  EXPECT_EQ(NextPictureName("TIVROFOURIER", dir.path()), "tivrofourier-001.png");
  dir.Write("tivrofourier-001.png", "");
  EXPECT_EQ(NextPictureName("TIVROFOURIER", dir.path()), "tivrofourier-002.png");
  EXPECT_EQ(NextPictureName("TIVRO BenchMark", dir.path()), "tivrobenchmark-001.png");
  EXPECT_EQ(NextPictureName("", dir.path()), "picture-001.png");
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    had_ = std::getenv(name) != nullptr;
    if (value != nullptr) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (had_) {
      setenv(name_, old_.c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }

 private:
  const char* name_;
  std::string old_;
  bool had_ = false;
};

class OffscreenWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    window = WindowGraphics::Create(console, "TIVROTEST", Fonts(), &error);
    ASSERT_NE(window, nullptr) << error;
    window->Open();
  }
  void Push(SDL_Event e) { SDL_PushEvent(&e); }
  void PushWindowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    e.window.windowID = window->WindowId();
    Push(e);
  }

  ScopedEnv driver{"SDL_VIDEODRIVER", "offscreen"};
  FakeConsole console{"z"};  // what the user typed at the console
  std::unique_ptr<WindowGraphics> window;
};

TEST_F(OffscreenWindowTest, KeysInTheWindowAnswerSingleKeyQuestions) {
  EXPECT_TRUE(window->Shown());
  Push(KeyDown(SDLK_PAGEUP));
  Push(Text("n"));
  // The console finds nothing typed and waits: its idle hook pumps the
  // window, which hands the keys over.
  EXPECT_EQ(console.ReadKey(), 0);
  EXPECT_EQ(console.ReadKey(), kKeyPageUp);
  EXPECT_EQ(console.ReadKey(), 'n');
}

TEST_F(OffscreenWindowTest, CloseButtonHidesUntilTheNextPicture) {
  window->SetColour(kCyan);
  window->Rectangle(100, 20, 779, 549);
  window->Flush();
  PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
  window->Pump();
  EXPECT_FALSE(window->Shown());
  window->Pump();  // nothing new drawn: it stays away
  EXPECT_FALSE(window->Shown());
  EXPECT_TRUE(window->IsOpen());  // the program still draws
  window->Line(100, 20, 779, 549);
  window->Flush();
  EXPECT_TRUE(window->Shown());
  // Closed by the program, it stays closed whatever is drawn.
  window->Close();
  window->Line(100, 549, 779, 20);
  window->Flush();
  EXPECT_FALSE(window->Shown());
  window->Open();
  EXPECT_TRUE(window->Shown());
}

TEST_F(OffscreenWindowTest, F2SavesThePictureInTheWorkingDirectory) {
  testing::TempDir dir;
  const std::string here = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  window->SetColour(kLightGreen);
  window->Circle(400, 300, 123);
  ::testing::internal::CaptureStderr();
  Push(KeyDown(SDLK_F2));
  window->Pump();
  Push(KeyDown(SDLK_F2));
  window->Pump();
  const std::string said = ::testing::internal::GetCapturedStderr();
  std::filesystem::current_path(here);
  // Each message on a line of its own, whatever the console was writing.
  EXPECT_EQ(said, "\nPicture saved: tivrotest-001.png\n\nPicture saved: tivrotest-002.png\n");
  RgbImage saved;
  std::string error;
  ASSERT_TRUE(LoadPngRgb(dir.Path("tivrotest-001.png"), &saved, &error)) << error;
  EXPECT_EQ(saved.rgb, CanvasToRgb(window->Picture()).rgb);
  EXPECT_EQ(console.ReadKey(), 'z');  // F2 is no answer to a question
}

// What the window shows when it is `width` x `height` pixels: its own
// pixels as 0xRRGGBB, row by row.
std::vector<std::uint32_t> ShownAt(WindowGraphics& window, int width, int height) {
  SDL_Window* sdl = SDL_GetWindowFromID(window.WindowId());
  SDL_SetWindowSize(sdl, width, height);
  window.Pump();
  SDL_Surface* surface = SDL_GetWindowSurface(sdl);
  std::vector<std::uint32_t> rgb;
  if (surface == nullptr || surface->w != width || surface->h != height) return rgb;
  SDL_LockSurface(surface);
  for (int y = 0; y < height; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < width; ++x) {
      Uint32 pixel;
      std::memcpy(&pixel, row + x * surface->format->BytesPerPixel, sizeof pixel);
      Uint8 r, g, b;
      SDL_GetRGB(pixel, surface->format, &r, &g, &b);
      rgb.push_back(std::uint32_t{r} << 16 | std::uint32_t{g} << 8 | b);
    }
  }
  SDL_UnlockSurface(surface);
  return rgb;
}

TEST_F(OffscreenWindowTest, OnePixelLinesSurviveASmallerWindow) {
  // Lines one pixel thin on even and odd rows and columns: a window of half
  // the size that picked every second pixel would lose half of them.
  window->SetColour(kWhite);
  window->Line(100, 40, 300, 40);
  window->Line(500, 41, 700, 41);
  window->Line(200, 300, 200, 500);
  window->Line(601, 300, 601, 500);
  const auto shown = ShownAt(*window, 400, 300);
  ASSERT_EQ(shown.size(), 400u * 300u);
  // Somewhere within a pixel of where the line falls at half size, and
  // away from its ends.
  auto seen = [&](int x1, int y1, int x2, int y2) {
    for (int y = y1; y <= y2; ++y) {
      for (int x = x1; x <= x2; ++x) {
        if (shown[static_cast<std::size_t>(y) * 400 + x] != 0) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(seen(100, 19, 100, 21)) << "row 40";
  EXPECT_TRUE(seen(300, 19, 300, 21)) << "row 41";
  EXPECT_TRUE(seen(99, 200, 101, 200)) << "column 200";
  EXPECT_TRUE(seen(299, 200, 301, 200)) << "column 601";
}

TEST_F(OffscreenWindowTest, FullSizeOrLargerShowsCrispPixels) {
  window->SetColour(kLightGreen);
  window->Circle(400, 300, 123);
  window->Line(100, 41, 700, 41);
  const std::uint32_t green = 0x55FF55, black = 0;
  for (const auto& [width, height] : {std::pair{800, 600}, std::pair{1600, 1200}, std::pair{1000, 700}}) {
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
    const auto shown = ShownAt(*window, width, height);
    ASSERT_EQ(shown.size(), static_cast<std::size_t>(width) * height);
    // Every pixel is a picture colour: no blend of green and black.
    std::size_t greens = 0;
    for (std::uint32_t p : shown) {
      ASSERT_TRUE(p == green || p == black) << std::hex << p;
      greens += p == green;
    }
    EXPECT_GT(greens, 600u);
  }
}

TEST_F(OffscreenWindowTest, EndingTheProgramTakesTheWindowDown) {
  const auto exit = testing::CatchExit([] { ExitProgram(kExitWindowMisuse); });
  ASSERT_TRUE(exit.has_value());
  EXPECT_FALSE(window->Shown());
  window->Flush();  // harmless after the window went
  window.reset();   // and so is the end of the object
}

TEST(OffscreenWindow, IdleHookGoesWithTheWindow) {
  ScopedEnv driver("SDL_VIDEODRIVER", "offscreen");
  FakeConsole console("x");
  std::string error;
  auto window = WindowGraphics::Create(console, "TIVROTEST", Fonts(), &error);
  ASSERT_NE(window, nullptr) << error;
  window.reset();
  EXPECT_EQ(console.ReadKey(), 'x');  // no hook left pointing at it
}

TEST(NoDisplay, ProgramsDrawOffScreenAndSaySoOnce) {
  ScopedEnv display("DISPLAY", nullptr), wayland("WAYLAND_DISPLAY", nullptr),
      driver("SDL_VIDEODRIVER", nullptr);
  FakeConsole console("y");
  ::testing::internal::CaptureStderr();
  auto g = OpenGraphicsWindow(console, "TIVROTEST");
  g->Open();
  g->SetColour(kCyan);
  g->Rectangle(100, 20, 779, 549);
  g->Flush();
  g->Close();
  g->Open();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "TIVROTEST: no graphics display (DISPLAY is not set); plots are drawn off-screen.\n");
  EXPECT_EQ(console.ReadKey(), 'y');
}

TEST(NoDisplay, UnreachableDisplayIsNamed) {
  // A DISPLAY left over from a session that is gone: SDL would quietly
  // fall back to its off-screen driver and no window would ever show.
  testing::TempDir runtime;  // no Wayland socket in it either
  ScopedEnv display("DISPLAY", ":4871"), wayland("WAYLAND_DISPLAY", nullptr),
      driver("SDL_VIDEODRIVER", nullptr), xdg("XDG_RUNTIME_DIR", runtime.path().c_str());
  FakeConsole console("y");
  ::testing::internal::CaptureStderr();
  auto g = OpenGraphicsWindow(console, "TIVROTEST");
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "TIVROTEST: cannot open a graphics window on display :4871; plots are drawn off-screen.\n");
  EXPECT_EQ(dynamic_cast<WindowGraphics*>(g.get()), nullptr);
  g->Open();
  g->PutPixel(3, 4, kRed);
  EXPECT_EQ(g->Picture().At(3, 4), kRed);
  EXPECT_EQ(console.ReadKey(), 'y');  // no idle hook left behind
}

TEST(NoDisplay, WindowThatCannotOpenFallsBackOffScreen) {
  ScopedEnv driver("SDL_VIDEODRIVER", "nosuchdriver");
  FakeConsole console;
  ::testing::internal::CaptureStderr();
  auto g = OpenGraphicsWindow(console, "TIVROTEST");
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("TIVROTEST: the graphics window cannot be opened ("), std::string::npos)
      << said;
  EXPECT_NE(said.find("plots are drawn off-screen."), std::string::npos);
  g->Open();
  g->PutPixel(1, 2, kRed);
  EXPECT_EQ(g->Picture().At(1, 2), kRed);
}

}  // namespace
}  // namespace tivro
