// Pop-up boxes over the plot and text typed into them, for the dialogues
// of the interactive plot.  Keys come from the console, which hands over
// keys pressed in the graphics window too.
#ifndef TIVRO_PLOTTING_GRAPH_TEXT_INPUT_H_
#define TIVRO_PLOTTING_GRAPH_TEXT_INPUT_H_

#include <string>
#include <string_view>

#include "platform/console.h"
#include "shared/graph_windows.h"

namespace tivro::graph {

// Window 1 over (x1, y1)-(x2, y2): the picture under it saved, cleared,
// selected (drawing relative to its corner) and framed in white.
void OpenPopup(GraphWindows& w, int x1, int y1, int x2, int y2);
// Puts the picture under window 1 back.
void ClosePopup(GraphWindows& w);

// Characters one input takes at most.
constexpr int kMaxTypedChars = 201;
// No character is drawn beyond this picture column.
constexpr int kTypingRightEdge = 623;

// Writes `prompt` at (x, y) of the current viewport in the 8 x 8 font and
// collects a line typed after it: printable characters (code page 437)
// are drawn 8 pixels apart behind an underscore caret, Backspace takes the
// last one back, other control keys and extended keys are ignored, as are
// characters that would pass column kTypingRightEdge.  Enter ends, and so
// does the 201st character.
std::string graphTextInput(Console& con, Graphics& g, int x, int y, std::string_view prompt);

// Fills the cells of `chars` characters at (x, y) of the viewport with
// colour 0 (the pixels an earlier answer took).
void ClearTextCells(Graphics& g, int x, int y, int chars);

// Waits for one of the keys of `allowed` (compared in upper case; the
// code of an extended key is read and ignored) and returns it.
char WaitForKey(Console& con, std::string_view allowed);

}  // namespace tivro::graph

#endif  // TIVRO_PLOTTING_GRAPH_TEXT_INPUT_H_
