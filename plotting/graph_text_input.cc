#include "plotting/graph_text_input.h"

#include <cctype>

namespace tivro::graph {

void OpenPopup(GraphWindows& w, int x1, int y1, int x2, int y2) {
  DefWindow(w, 1, x1, y1, x2, y2);
  ClearWindow(w, 1);
  SelWindow(w, 1);
  BorderWindow(w, 1, 15);
  w.graphics.Flush();
}

void ClosePopup(GraphWindows& w) {
  DelWindow(w, 1);
  w.graphics.Flush();
}

void ClearTextCells(Graphics& g, int x, int y, int chars) {
  const int kept = g.GetColour();
  g.SetColour(0);
  for (int row = 0; row < 8; ++row) g.Line(x, y + row, x + 8 * chars - 1, y + row);
  g.SetColour(kept);
}

namespace {

void Caret(Graphics& g, int x, int y, int colour) {
  const int kept = g.GetColour();
  g.SetColour(colour);
  g.Line(x, y + 7, x + 6, y + 7);
  g.SetColour(kept);
  g.Flush();
}

}  // namespace

std::string graphTextInput(Console& con, Graphics& g, int x, int y, std::string_view prompt) {
  const TextStyle kept_style = g.GetTextStyle();
  g.SetTextStyle({kBitmapFont, kHorizontal, 1});
  g.OutTextXY(x, y, prompt);
  int cx = x + g.TextWidth(prompt);
  const int origin = g.GetViewport().x1;
  std::string typed;
  Caret(g, cx, y, g.GetColour());
  while (static_cast<int>(typed.size()) < kMaxTypedChars) {
    const int key = con.ReadKey();
    if (key == 0) {
      con.ReadKey();  // an extended key: not part of a text
      continue;
    }
    if (key == kKeyEnter) break;
    if (key == kKeyBackspace || key == 127) {
      if (typed.empty()) continue;
      Caret(g, cx, y, 0);
      typed.pop_back();
      cx -= 8;
      ClearTextCells(g, cx, y, 1);
      Caret(g, cx, y, g.GetColour());
      continue;
    }
    if (key < 32 || key > 255) continue;
    if (origin + cx + 7 > kTypingRightEdge) continue;
    Caret(g, cx, y, 0);
    const char ch = static_cast<char>(key);
    g.OutTextXY(cx, y, std::string_view(&ch, 1));
    typed += ch;
    cx += 8;
    Caret(g, cx, y, g.GetColour());
  }
  Caret(g, cx, y, 0);
  g.SetTextStyle(kept_style);
  return typed;
}

char WaitForKey(Console& con, std::string_view allowed) {
  for (;;) {
    const int key = con.ReadKey();
    if (key == 0) {
      con.ReadKey();
      continue;
    }
    const char upper = static_cast<char>(std::toupper(key & 0xFF));
    if (key < 256 && allowed.find(upper) != std::string_view::npos) return upper;
  }
}

}  // namespace tivro::graph
