// The PostScript text of TIVROGRAPH's figures.  While a file is being
// written every drawing routine of graph_drawing.h appends its element here
// as well as drawing it on the screen.
//
// Coordinates in the body are screen pixels with y turned upwards:
// PostScript y = 599 - screen y.  The prologue turns the page to landscape
// (90 degrees), moves the origin by (80, -520) and scales by 0.8, so the
// 800 x 600 picture fills a Letter or A4 page at 0.8 point a pixel.
#ifndef TIVRO_PLOTTING_POSTSCRIPT_H_
#define TIVRO_PLOTTING_POSTSCRIPT_H_

#include <array>
#include <string>
#include <string_view>

namespace tivro::graph {

// PostScript y of a screen row.
constexpr int PsY(int screen_y) { return 599 - screen_y; }

// A colour of the page: red, green and blue components 0..255, each
// written as (v + 1)/256.
struct PsRgb {
  int r, g, b;
};
// Indexed 1..20 (element 0 unused).
extern const std::array<PsRgb, 21> kPsColourTable;

// The file being written and how it is written.
struct PsSink {
  bool colour_mode = false;  // B/W (false) or colour
  int colour_index = 1;      // position in kPsColourTable, 1..20
  std::string text;          // the file so far

  void Line(std::string_view line) {
    text += line;
    text += '\n';
  }
};

// The integer v right-aligned in `width` characters.  A value that fills
// the field gets a blank in front all the same, so that two numbers never
// run together into one token.
std::string PsInt(long long v, int width = 4);

// `text` made safe inside a PostScript string: backslash and both
// parentheses take a backslash in front (balanced text renders the same).
std::string PsEscape(std::string_view text);

// " r g b c" for position j (1..20) of the table, or black in B/W mode.
std::string PsColourLine(const PsSink& ps, int j);

// The highest position j of the memory numbers' default colours whose
// entry equals `screen_colour`, or `previous` when none does.
int PsColourIndexFor(int screen_colour, int previous);

// Start and end of the file.
void writeProlog(PsSink& ps);
void writeTrailer(PsSink& ps);

// Writes `text` (code page 437) at PostScript (x, y) in runs of 30-point
// Helvetica-Bold, 20-point raised superscripts (degree, superscript n and
// 2) and the Symbol font for the Greek letters chi, alpha, beta, sigma, mu,
// gamma, theta, Omega and delta; the Angstrom sign is composed of an A and
// a small o.  Every run advances 16 units a character.
void psText(PsSink& ps, int x, int y, std::string_view text);

}  // namespace tivro::graph

#endif  // TIVRO_PLOTTING_POSTSCRIPT_H_
