#include "plotting/graph_text_input.h"

#include <cctype>

#include "platform/cp437.h"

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

// A character typed in a UTF-8 terminal (an A with its ring, a Greek
// letter) arrives as a lead byte and continuation bytes; keys typed in the
// graphics window arrive as code page 437 bytes already.  A lead byte with
// continuation bytes waiting behind it is read as UTF-8 and becomes its
// code page 437 byte (-1 when the page has none); anything else is taken
// as it is, the key read too far handed back.
int TypedCharacter(Console& con, int first) {
  if (first < 0xC2 || first > 0xF4 || !con.KeyPressed()) return first;
  const int extra = first >= 0xF0 ? 3 : first >= 0xE0 ? 2 : 1;
  char32_t code = static_cast<char32_t>(first & (0x3F >> extra));
  for (int i = 0; i < extra; ++i) {
    const int next = con.ReadKey();
    if (next < 0x80 || next > 0xBF) {
      con.PushKey(next);
      return i == 0 ? first : -1;
    }
    code = code << 6 | static_cast<char32_t>(next & 0x3F);
  }
  const unsigned char byte = UnicodeToCp437(code);
  return byte == '?' ? -1 : byte;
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
    const int typed_char = TypedCharacter(con, key);
    if (typed_char < 32 || typed_char > 255) continue;
    if (origin + cx + 7 > kTypingRightEdge) continue;
    Caret(g, cx, y, 0);
    const char ch = static_cast<char>(typed_char);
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
