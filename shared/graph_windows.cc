/*
 * Keeps a table of up to kGraphWindowCount rectangular windows on the graphics picture, each with
 * an image of the picture it covers. DefWindow records a window and saves what lies beneath it,
 * MovWindow swaps that saved background while shifting the window, and DelWindow puts it back.
 * Every public call checks the window number through Entry, which ends the program naming the
 * routine. Image and rectangle work switches to kWholePicture around each call and then restores
 * the caller's viewport, so the selected window does not shift or clip these absolute coordinates.
 */
#include "shared/graph_windows.h"

#include <string_view>

#include "shared/console_dialogue.h"

namespace tivro {
namespace {

constexpr Viewport kWholePicture{};

// The entry of window i, ending the program in `routine`'s name when the
// number is outside 1..6 or, with `need_defined`, the window is undefined.
std::size_t Entry(GraphWindows& w, int i, std::string_view routine, bool need_defined) {
  // Window numbers are 1-based; e is the 0-based table index.
  if (i < 1 || i > kGraphWindowCount) ErrorExit(w.console, routine);
  const auto e = static_cast<std::size_t>(i - 1);
  if (need_defined && !w.table[e].defined) ErrorExit(w.console, routine);
  return e;
}

Image Save(Graphics& g, const GraphWindow& r) {
  // The caller's viewport is kept and restored so that saving does not change the selected window.
  const Viewport kept = g.GetViewport();
  g.SetViewport(kWholePicture);
  Image image = g.GetImage(r.x1, r.y1, r.x2, r.y2);
  g.SetViewport(kept);
  return image;
}

// Puts `image` back at (x, y) and releases it.
void Restore(Graphics& g, Image& image, int x, int y) {
  const Viewport kept = g.GetViewport();
  g.SetViewport(kWholePicture);
  g.PutImage(x, y, image);
  // Replacing the image with an empty one releases the saved picture once it is back on screen.
  image = Image{};
  g.SetViewport(kept);
}

bool OnPicture(int x1, int y1, int x2, int y2) {
  // The corners must be ordered and lie on the picture, so x1 > x2 or a negative coordinate is
  // refused.
  return 0 <= x1 && x1 <= x2 && x2 <= kGraphicsMaxX && 0 <= y1 && y1 <= y2 && y2 <= kGraphicsMaxY;
}

}  // namespace

void DefWindow(GraphWindows& w, int i, int x1, int y1, int x2, int y2) {
  const std::size_t e = Entry(w, i, "DefWindow", false);
  if (!OnPicture(x1, y1, x2, y2)) ErrorExit(w.console, "DefWindow");
  w.table[e] = {true, x1, y1, x2, y2};
  // The background is saved right after the rectangle is recorded, before anything is drawn in the
  // window.
  w.covered[e] = Save(w.graphics, w.table[e]);
}

GraphWindow SizeWindow(GraphWindows& w, int i) {
  return w.table[Entry(w, i, "SizeWindow", true)];
}

void SelWindow(GraphWindows& w, int i) {
  const GraphWindow& r = w.table[Entry(w, i, "SelWindow", true)];
  w.graphics.SetViewport({r.x1, r.y1, r.x2, r.y2, true});
}

void ClearWindow(GraphWindows& w, int i) {
  // The number is checked before the viewport is saved, so an invalid number ends the program
  // before anything changes.
  Entry(w, i, "ClearWindow", true);
  const Viewport kept = w.graphics.GetViewport();
  SelWindow(w, i);
  w.graphics.ClearViewport();
  w.graphics.SetViewport(kept);
}

void BorderWindow(GraphWindows& w, int i, int colour) {
  const GraphWindow& r = w.table[Entry(w, i, "BorderWindow", true)];
  Graphics& g = w.graphics;
  const Viewport kept = g.GetViewport();
  const int kept_colour = g.GetColour();
  g.SetColour(colour);
  g.SetViewport(kWholePicture);
  // The border runs along the window's own outermost pixels. Colour and viewport are then put
  // back.
  g.Rectangle(r.x1, r.y1, r.x2, r.y2);
  g.SetColour(kept_colour);
  g.SetViewport(kept);
}

void MovWindow(GraphWindows& w, int i, int dx, int dy) {
  const std::size_t e = Entry(w, i, "MovWindow", true);
  GraphWindow& r = w.table[e];
  // Order matters: grab the window's contents, restore its old background, save the background at
  // the new place, then draw the contents there. Reversing the last two steps would save the
  // window's own pixels as background.
  w.scratch = Save(w.graphics, r);
  Restore(w.graphics, w.covered[e], r.x1, r.y1);
  // 64-bit sums: a shift by any int cannot overflow the test.
  const long long x1 = 0LL + r.x1 + dx, x2 = 0LL + r.x2 + dx;
  const long long y1 = 0LL + r.y1 + dy, y2 = 0LL + r.y2 + dy;
  // A shift that would push any edge off the picture is ignored, and the window is redrawn where
  // it was.
  if (x1 >= 0 && x2 <= kGraphicsMaxX && y1 >= 0 && y2 <= kGraphicsMaxY) {
    r = {true, static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2),
         static_cast<int>(y2)};
  }
  w.covered[e] = Save(w.graphics, r);
  Restore(w.graphics, w.scratch, r.x1, r.y1);
}

void DelWindow(GraphWindows& w, int i) {
  const std::size_t e = Entry(w, i, "SizeWindow", true);
  const GraphWindow r = w.table[e];
  // The viewport is left as the whole picture after the delete, not restored.
  w.graphics.SetViewport(kWholePicture);
  Restore(w.graphics, w.covered[e], r.x1, r.y1);
  // Only the flag is cleared; the coordinates stay, and later calls except DefWindow refuse the
  // number.
  w.table[e].defined = false;
  w.graphics.Flush();
}

}  // namespace tivro
