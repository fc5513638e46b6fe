/*
 * Implements Graphics on a Canvas: each call adds the viewport's top-left corner to its int
 * coordinates, takes the clip from the current viewport, and passes the current colour on to the
 * Canvas operation. Open resets colour, viewport and text style and blanks the picture.
 */
#include "platform/canvas_graphics.h"

#include <utility>

namespace tivro {

CanvasGraphics::CanvasGraphics(std::shared_ptr<const GraphicsFonts> fonts)
    : fonts_(std::move(fonts)) {}

void CanvasGraphics::Open() {
  open_ = true;
  colour_ = kGraphicsDefaultColour;
  viewport_ = Viewport{};
  style_ = TextStyle{};
  canvas_.Fill(ClipRect{}, 0);
}

void CanvasGraphics::Line(int x1, int y1, int x2, int y2) {
  canvas_.DrawLine(AbsX(x1), AbsY(y1), AbsX(x2), AbsY(y2), static_cast<std::uint8_t>(colour_),
                   Clip());
}

void CanvasGraphics::Rectangle(int x1, int y1, int x2, int y2) {
  Line(x1, y1, x2, y1);
  Line(x2, y1, x2, y2);
  Line(x2, y2, x1, y2);
  Line(x1, y2, x1, y1);
}

void CanvasGraphics::Circle(int x, int y, int radius) {
  canvas_.DrawCircle(AbsX(x), AbsY(y), radius, static_cast<std::uint8_t>(colour_), Clip());
}

void CanvasGraphics::PutPixel(int x, int y, int colour) {
  // Only the low byte of the colour is kept, so 258 draws colour 2.
  canvas_.Set(AbsX(x), AbsY(y), static_cast<std::uint8_t>(colour & 0xFF), Clip());
}

void CanvasGraphics::OutTextXY(int x, int y, std::string_view text) {
  DrawText(canvas_, *fonts_, style_, AbsX(x), AbsY(y), text, static_cast<std::uint8_t>(colour_),
           Clip());
}

// Clears the viewport's area even when its clip flag is off.
void CanvasGraphics::ClearViewport() { canvas_.Fill(ClipOf(viewport_, true), 0); }

void CanvasGraphics::ClearDevice() { canvas_.Fill(ClipRect{}, 0); }

Image CanvasGraphics::GetImage(int x1, int y1, int x2, int y2) const {
  // Bounded by the picture only, not by the viewport.
  return canvas_.Capture(AbsX(x1), AbsY(y1), AbsX(x2), AbsY(y2));
}

void CanvasGraphics::PutImage(int x, int y, const Image& image) {
  canvas_.Paste(AbsX(x), AbsY(y), image, Clip());
}

}  // namespace tivro
