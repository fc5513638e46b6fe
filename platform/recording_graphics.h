// Graphics that writes down every drawing operation before passing it on,
// so that a test can check what a routine drew (which lines, in which
// colour, in which viewport) rather than only the pixels.
#ifndef TIVRO_PLATFORM_RECORDING_GRAPHICS_H_
#define TIVRO_PLATFORM_RECORDING_GRAPHICS_H_

#include <string>
#include <vector>

#include "platform/graphics.h"

namespace tivro {

struct DrawOp {
  enum Kind { kLine, kRectangle, kCircle, kPixel, kText, kClearViewport, kClearDevice, kPutImage };
  Kind kind;
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;  // corners; circle: centre and radius in x2
  int colour = 0;                      // the colour it was drawn in
  Viewport viewport;                   // the viewport at the time
  TextStyle style;                     // for text
  std::string text;
  // One line such as "line 100,20-779,20 c3" for failure messages.
  std::string ToString() const;
};

class RecordingGraphics : public Graphics {
 public:
  // Passes every call on to `inner`, which must outlive this.
  explicit RecordingGraphics(Graphics& inner) : inner_(inner) {}

  const std::vector<DrawOp>& Ops() const { return ops_; }
  void ClearOps() { ops_.clear(); }
  // The operations of one kind.
  std::vector<DrawOp> OpsOf(DrawOp::Kind kind) const;

  void Open() override { inner_.Open(); }
  void Close() override { inner_.Close(); }
  bool IsOpen() const override { return inner_.IsOpen(); }
  void Flush() override { inner_.Flush(); }
  void SetColour(int colour) override { inner_.SetColour(colour); }
  int GetColour() const override { return inner_.GetColour(); }
  void SetViewport(const Viewport& v) override { inner_.SetViewport(v); }
  Viewport GetViewport() const override { return inner_.GetViewport(); }
  void SetTextStyle(const TextStyle& s) override { inner_.SetTextStyle(s); }
  TextStyle GetTextStyle() const override { return inner_.GetTextStyle(); }

  void Line(int x1, int y1, int x2, int y2) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void Circle(int x, int y, int radius) override;
  void PutPixel(int x, int y, int colour) override;
  void OutTextXY(int x, int y, std::string_view text) override;
  int TextWidth(std::string_view text) const override { return inner_.TextWidth(text); }
  int TextHeight(std::string_view text) const override { return inner_.TextHeight(text); }
  void ClearViewport() override;
  void ClearDevice() override;
  Image GetImage(int x1, int y1, int x2, int y2) const override {
    return inner_.GetImage(x1, y1, x2, y2);
  }
  void PutImage(int x, int y, const Image& image) override;
  const Canvas& Picture() const override { return inner_.Picture(); }

 private:
  void Record(DrawOp::Kind kind, int x1, int y1, int x2, int y2, std::string_view text = {},
              int colour = -1);

  Graphics& inner_;
  std::vector<DrawOp> ops_;
};

}  // namespace tivro

#endif  // TIVRO_PLATFORM_RECORDING_GRAPHICS_H_
