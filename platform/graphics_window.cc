#include "platform/graphics_window.h"

#include <cstdio>
#include <cstdlib>

#include "platform/canvas_graphics.h"
#include "platform/graphics_fonts.h"
#include "platform/sdl_window.h"

namespace tivro {
namespace {

bool Set(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool DisplayNamed() {
  return Set("DISPLAY") || Set("WAYLAND_DISPLAY") || Set("SDL_VIDEODRIVER");
}

std::unique_ptr<Graphics> OpenGraphicsWindow(Console& console, const std::string& title) {
  auto fonts = LoadGraphicsFonts();
  // Without a named display SDL would fall back to the Linux framebuffer
  // and take over the text console: keep the picture in memory instead.
  if (!DisplayNamed()) {
    std::fprintf(stderr, "%s: no graphics display (DISPLAY is not set); plots are drawn off-screen.\n",
                 title.c_str());
    return std::make_unique<CanvasGraphics>(fonts);
  }
  std::string error;
  if (auto window = WindowGraphics::Create(console, title, fonts, &error)) return window;
  std::fprintf(stderr, "%s: %s; plots are drawn off-screen.\n", title.c_str(), error.c_str());
  return std::make_unique<CanvasGraphics>(fonts);
}

}  // namespace tivro
