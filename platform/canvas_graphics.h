// Graphics on an in-memory picture: the drawing state (colour, viewport,
// text style) and every operation, with no window.  It is what a program
// draws on when there is no display, what tests draw on, and the core of
// the on-screen window (platform/sdl_window.h).
#ifndef TIVRO_PLATFORM_CANVAS_GRAPHICS_H_
#define TIVRO_PLATFORM_CANVAS_GRAPHICS_H_

#include <memory>

#include "platform/canvas.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/graphics_fonts.h"

namespace tivro {

class CanvasGraphics : public Graphics {
 public:
  explicit CanvasGraphics(std::shared_ptr<const GraphicsFonts> fonts);

  void Open() override;
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  void Flush() override {}

  void SetColour(int colour) override { colour_ = colour & 0xFF; }
  int GetColour() const override { return colour_; }
  void SetViewport(const Viewport& viewport) override { viewport_ = viewport; }
  Viewport GetViewport() const override { return viewport_; }
  void SetTextStyle(const TextStyle& style) override { style_ = NormalStyle(style); }
  TextStyle GetTextStyle() const override { return style_; }

  void Line(int x1, int y1, int x2, int y2) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Circle(int x, int y, int radius) override;
  void PutPixel(int x, int y, int colour) override;
  void OutTextXY(int x, int y, std::string_view text) override;
  int TextWidth(std::string_view text) const override { return TextLength(style_, text.size()); }
  int TextHeight(std::string_view) const override { return TextThickness(style_); }

  void ClearViewport() override;
  void ClearDevice() override;
  Image GetImage(int x1, int y1, int x2, int y2) const override;
  void PutImage(int x, int y, const Image& image) override;

  const Canvas& Picture() const override { return canvas_; }

 protected:
  Canvas& MutablePicture() { return canvas_; }

 private:
  static constexpr int kGraphicsDefaultColour = kWhite;

  // Whole-picture coordinates of a viewport-relative point.
  std::int64_t AbsX(int x) const { return std::int64_t{viewport_.x1} + x; }
  std::int64_t AbsY(int y) const { return std::int64_t{viewport_.y1} + y; }
  ClipRect Clip() const { return ClipOf(viewport_, viewport_.clip); }

  std::shared_ptr<const GraphicsFonts> fonts_;
  Canvas canvas_;
  bool open_ = false;
  int colour_ = kGraphicsDefaultColour;
  Viewport viewport_;
  TextStyle style_;
};

}  // namespace tivro

#endif  // TIVRO_PLATFORM_CANVAS_GRAPHICS_H_
