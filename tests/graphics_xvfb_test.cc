// The real graphics window on an X server: CTest runs this under
// tests/run_with_xvfb.sh (a virtual X screen of its own), and the test looks
// at a screenshot of the whole X screen for the plot's frame colour.
// Without an X display it is skipped.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "platform/fake_console.h"
#include "platform/graphics_window.h"
#include "platform/sdl_window.h"
#include "shared/plot_engine.h"

// Last: Xlib defines macros (None, Status, Bool) that clash with C++ names.
#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tivro {
namespace {

struct Rgb8 {
  int r, g, b;
};
constexpr Rgb8 kFrameCyan{0, 170, 170};  // palette entry 3

// A screenshot of the root window, as 0xRRGGBB values.
class Screenshot {
 public:
  explicit Screenshot(Display* display) {
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    width = attributes.width;
    height = attributes.height;
    XImage* image = XGetImage(display, root, 0, 0, width, height, AllPlanes, ZPixmap);
    pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const unsigned long p = XGetPixel(image, x, y);
        auto channel = [p](unsigned long mask) {
          int shift = 0;
          while (mask != 0 && (mask & 1) == 0) mask >>= 1, ++shift;
          return static_cast<int>((p >> shift) & mask) * 255 / static_cast<int>(mask);
        };
        pixels[static_cast<std::size_t>(y) * width + x] =
            Rgb8{channel(image->red_mask), channel(image->green_mask), channel(image->blue_mask)};
      }
    }
    XDestroyImage(image);
  }
  bool Is(int x, int y, Rgb8 c) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    const Rgb8& p = pixels[static_cast<std::size_t>(y) * width + x];
    return p.r == c.r && p.g == c.g && p.b == c.b;
  }
  int Count(Rgb8 c) const {
    int n = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) n += Is(x, y, c);
    }
    return n;
  }

  int width = 0, height = 0;
  std::vector<Rgb8> pixels;
};

class XvfbWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (std::getenv("DISPLAY") == nullptr) GTEST_SKIP() << "no X display: run through tests/run_with_xvfb.sh";
    display = XOpenDisplay(nullptr);
    ASSERT_NE(display, nullptr);
    graphics = OpenGraphicsWindow(console, "TIVROXVFB");
    window = dynamic_cast<WindowGraphics*>(graphics.get());
    ASSERT_NE(window, nullptr) << "no on-screen window although DISPLAY is set";
  }
  void TearDown() override {
    graphics.reset();
    if (display != nullptr) XCloseDisplay(display);
  }
  // Pumps the window until `done` holds for a screenshot (at most 5 s).
  bool WaitFor(const std::function<bool(const Screenshot&)>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < until) {
      window->Pump();
      XSync(display, False);
      if (done(Screenshot(display))) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  Window XWindow() {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_GetWindowWMInfo(SDL_GetWindowFromID(window->WindowId()), &info);
    return info.info.x11.window;
  }
  // Where the window's top-left pixel is on the screen.
  void Origin(int& x, int& y) {
    Window child;
    XTranslateCoordinates(display, XWindow(), DefaultRootWindow(display), 0, 0, &x, &y, &child);
  }
  void DrawPlot() {
    const PlotArea area = initPlotWindow(*graphics);
    graphics->SetColour(kCyan);
    drawAxes(*graphics, true, {2.0, 16.0, -0.5, 1.5}, area);
    drawAxisTitles(*graphics, 0, std::string("Wavenumber k (1/") + '\x8F' + ")", "EXAFS", area);
    graphics->Flush();
  }

  Display* display = nullptr;
  FakeConsole console;
  std::unique_ptr<Graphics> graphics;
  WindowGraphics* window = nullptr;
};

TEST_F(XvfbWindowTest, PlotFrameShowsOnTheScreen) {
  DrawPlot();
  // The frame alone is 2*(679 + 529) cyan pixels.
  ASSERT_TRUE(WaitFor([](const Screenshot& s) { return s.Count(kFrameCyan) > 2416; }));
  int x0, y0;
  Origin(x0, y0);
  const Screenshot shot(display);
  for (int y = 20; y <= 549; y += 37) EXPECT_TRUE(shot.Is(x0 + 100, y0 + y, kFrameCyan)) << y;
  EXPECT_TRUE(shot.Is(x0 + 779, y0 + 549, kFrameCyan));
}

TEST_F(XvfbWindowTest, WiderWindowKeepsTheAspectWithBarsAtTheSides) {
  DrawPlot();
  ASSERT_TRUE(WaitFor([](const Screenshot& s) { return s.Count(kFrameCyan) > 2416; }));
  // As if the user dragged the window 200 pixels wider: the picture stays
  // 800 x 600, centred between black bars of 100 pixels.
  XResizeWindow(display, XWindow(), 1000, 600);
  XSync(display, False);
  int x0, y0;
  ASSERT_TRUE(WaitFor([&](const Screenshot& s) {
    Origin(x0, y0);
    return s.Is(x0 + 200, y0 + 300, kFrameCyan) && !s.Is(x0 + 100, y0 + 300, kFrameCyan);
  }));
}

TEST_F(XvfbWindowTest, CloseButtonHidesTheWindowAndTheNextPlotBringsItBack) {
  DrawPlot();
  ASSERT_TRUE(WaitFor([](const Screenshot& s) { return s.Count(kFrameCyan) > 2416; }));
  // What a window manager sends when the user clicks the close button.
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = XWindow();
  close.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, XWindow(), False, NoEventMask, &close);
  XSync(display, False);
  ASSERT_TRUE(WaitFor([](const Screenshot& s) { return s.Count(kFrameCyan) == 0; }));
  EXPECT_FALSE(window->Shown());
  DrawPlot();
  EXPECT_TRUE(WaitFor([](const Screenshot& s) { return s.Count(kFrameCyan) > 2416; }));
}

}  // namespace
}  // namespace tivro
