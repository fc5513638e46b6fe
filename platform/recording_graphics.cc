/*
 * Each drawing call is written down as a DrawOp, with the colour, viewport and text style the
 * inner graphics holds at that moment, and only then forwarded; setters and queries pass straight
 * through, so only drawing leaves a record for tests to read back.
 */
#include "platform/recording_graphics.h"

#include <algorithm>

namespace tivro {

std::string DrawOp::ToString() const {
  // Indexed by kind, so the order must follow the DrawOp::Kind enum.
  static const char* const kNames[] = {"line", "rectangle", "circle",      "pixel",
                                       "text", "clear",     "cleardevice", "putimage"};
  auto pt = [](int x, int y) { return std::to_string(x) + "," + std::to_string(y); };
  std::string s = std::string(kNames[kind]) + " " + pt(x1, y1);
  if (kind == kLine || kind == kRectangle) s += "-" + pt(x2, y2);
  if (kind == kCircle) s += " r" + std::to_string(x2);
  if (kind == kText) s += " \"" + text + "\" font " + std::to_string(style.font);
  s += " c" + std::to_string(colour);
  s += " vp " + pt(viewport.x1, viewport.y1) + "-" + pt(viewport.x2, viewport.y2);
  return s;
}

std::vector<DrawOp> RecordingGraphics::OpsOf(DrawOp::Kind kind) const {
  std::vector<DrawOp> out;
  std::copy_if(ops_.begin(), ops_.end(), std::back_inserter(out),
               [kind](const DrawOp& op) { return op.kind == kind; });
  return out;
}

void RecordingGraphics::Record(DrawOp::Kind kind, int x1, int y1, int x2, int y2,
                               std::string_view text, int colour) {
  // A negative colour, the default, takes the inner graphics' current colour; Record runs before
  // the forwarded call, so the captured state is the one this draw used.
  DrawOp op{kind, x1, y1, x2, y2, colour < 0 ? inner_.GetColour() : colour,
            inner_.GetViewport(), inner_.GetTextStyle(), std::string(text)};
  ops_.push_back(std::move(op));
}

void RecordingGraphics::Line(int x1, int y1, int x2, int y2) {
  Record(DrawOp::kLine, x1, y1, x2, y2);
  inner_.Line(x1, y1, x2, y2);
}

void RecordingGraphics::Rectangle(int x1, int y1, int x2, int y2) {
  Record(DrawOp::kRectangle, x1, y1, x2, y2);
  inner_.Rectangle(x1, y1, x2, y2);
}

void RecordingGraphics::Circle(int x, int y, int radius) {
  Record(DrawOp::kCircle, x, y, radius, 0);
  inner_.Circle(x, y, radius);
}

void RecordingGraphics::PutPixel(int x, int y, int colour) {
  // Only the low byte is recorded: colour 0x103 is written down as 3, while the inner graphics
  // still receives 0x103.
  Record(DrawOp::kPixel, x, y, x, y, {}, colour & 0xFF);
  inner_.PutPixel(x, y, colour);
}

void RecordingGraphics::OutTextXY(int x, int y, std::string_view text) {
  Record(DrawOp::kText, x, y, x, y, text);
  inner_.OutTextXY(x, y, text);
}

void RecordingGraphics::ClearViewport() {
  Record(DrawOp::kClearViewport, 0, 0, 0, 0, {}, 0);
  inner_.ClearViewport();
}

void RecordingGraphics::ClearDevice() {
  Record(DrawOp::kClearDevice, 0, 0, 0, 0, {}, 0);
  inner_.ClearDevice();
}

void RecordingGraphics::PutImage(int x, int y, const Image& image) {
  // The recorded corners are inclusive: a 10 by 4 image put at 5,5 is recorded as 5,5-14,8.
  Record(DrawOp::kPutImage, x, y, x + image.width - 1, y + image.height - 1, {}, 0);
  inner_.PutImage(x, y, image);
}

}  // namespace tivro
