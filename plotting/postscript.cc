/*
 * Builds a figure's PostScript text line by line into PsSink::text. It covers integer formatting,
 * string escaping, colour lines from a 20-entry table, the fixed prologue and trailer, and psText,
 * which turns code page 437 text into runs of one font each. writeProlog must run before any body
 * line, since it defines the one-letter abbreviations such as c and m that later lines use, and
 * writeTrailer runs last. Inside psText, a TextRun gathers characters of one font and is flushed,
 * advancing x, whenever the font changes.
 */
#include "plotting/postscript.h"

#include <charconv>

#include "plotting/spectrum_memory.h"
#include "shared/number_format.h"

namespace tivro::graph {

// Element 0 is a placeholder, so a position 1..20 indexes the table directly.
const std::array<PsRgb, 21> kPsColourTable{{
    {0, 0, 0},                                                            // unused
    {0, 0, 255},     {0, 255, 0},     {255, 255, 0},   {255, 0, 0},       // 1-4
    {0, 0, 0},       {255, 0, 255},   {127, 63, 0},    {0, 255, 255},     // 5-8
    {191, 191, 191}, {127, 127, 127}, {0, 0, 127},     {0, 127, 0},       // 9-12
    {0, 127, 127},   {127, 0, 0},     {127, 0, 127},   {0, 127, 255},     // 13-16
    {0, 255, 127},   {255, 127, 0},   {255, 127, 127}, {127, 127, 0},     // 17-20
}};

// The 24-byte buffer holds any long long. Padding is width - n blanks when the digits are shorter,
// else a single blank: 5 gives "   5" and -1200 gives " -1200".
std::string PsInt(long long v, int width) {
  // Every point of every curve passes here: to_chars, not a stream.
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
  const auto n = static_cast<int>(end - digits);
  std::string s(static_cast<std::size_t>(n < width ? width - n : 1), ' ');
  s.append(digits, end);
  return s;
}

std::string PsEscape(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text) {
    if (ch == '\\' || ch == '(' || ch == ')') out += '\\';
    out += ch;
  }
  return out;
}

// Each component is written as (v + 1) / 256 with 3 decimals: 255 gives 1.000, 127 gives 0.500 and
// 0 gives 0.004.
std::string PsColourLine(const PsSink& ps, int j) {
  if (!ps.colour_mode || j < 1 || j > 20) return " 0.000 0.000 0.000 c";
  const PsRgb& c = kPsColourTable[static_cast<std::size_t>(j)];
  auto part = [](int v) { return FormatFixed((v + 1) / 256.0, 6, 3); };
  return part(c.r) + part(c.g) + part(c.b) + " c";
}

int PsColourIndexFor(int screen_colour, int previous) {
  // Scanning down from kSlots makes the highest memory number win when default colours repeat.
  for (int j = kSlots; j >= 1; --j) {
    if (SlotColour(j) == screen_colour) return j;
  }
  return previous;
}

void writeProlog(PsSink& ps) {
  ps.Line("% PostScript Output from the \"TIVRO\" Package");
  ps.Line("% Drawn by TIVROGRAPH, the plotting bench of the TIVRO suite");
  ps.Line("% ");
  for (const char* line :
       {"/c /setrgbcolor load def", "/m /moveto load def", "/n /rmoveto load def",
        "/l /lineto load def", "/r /rlineto load def", "/s /setlinewidth load def",
        "/t /stroke load def", " 90  rotate", " 80 -520  translate", " 0.8 0.8 scale",
        " 0.000 0.000 0.000 c", " /Helvetica-Bold findfont 17 scalefont setfont"}) {
    ps.Line(line);
  }
}

void writeTrailer(PsSink& ps) {
  ps.Line("showpage");
  ps.Line("%%Trailer");
}

namespace {

constexpr const char* kFont30 = " /Helvetica-Bold findfont 30 scalefont setfont";
constexpr const char* kFont20 = " /Helvetica-Bold findfont 20 scalefont setfont";
constexpr const char* kFont13 = " /Helvetica-Bold findfont 13 scalefont setfont";
constexpr const char* kSymbol30 = " /Symbol findfont 30 scalefont setfont";

// The Symbol-font letter of a code page 437 Greek character, or 0.
char GreekLetter(unsigned char ch) {
  switch (ch) {
    case 127: return 'c';  // chi (the program's own code for it)
    case 224: return 'a';
    case 225: return 'b';
    case 229: return 's';
    case 230: return 'm';
    case 231: return 'g';
    case 233: return 'q';
    case 234: return 'W';
    case 235: return 'd';
    default: return 0;
  }
}

char SuperscriptLetter(unsigned char ch) {
  switch (ch) {
    case 248: return 'o';  // degree sign
    case 252: return 'n';
    case 253: return '2';
    default: return 0;
  }
}

struct TextRun {
  TextRun(PsSink& sink, int at_x, int at_y) : ps(sink), x(at_x), y(at_y) {}
  PsSink& ps;
  int x, y;
  int mode = 1;  // 0 Helvetica, 1 after a superscript or Angstrom, 2 Symbol
  int raise = 0, shift = 0;
  std::string run;

  // The run is placed at y + raise, so a superscript run sits above the baseline.
  void Show(int at_x) {
    ps.Line(PsInt(at_x) + PsInt(y + raise) + " m (" + PsEscape(run) + ") show");
  }
  // An empty run emits nothing and leaves x as it is, but raise and shift are reset either way.
  void Flush() {
    if (!run.empty()) {
      Show(x + shift);
      x += 16 * static_cast<int>(run.size());
    }
    raise = shift = 0;
    run.clear();
  }
};

}  // namespace

void psText(PsSink& ps, int x, int y, std::string_view text) {
  TextRun t(ps, x, y);
  for (char c : text) {
    const auto ch = static_cast<unsigned char>(c);
    // Byte 127 is not below 127, so chi goes to the Greek branch. Because mode starts at 1, the
    // first ASCII character always writes black and the 30-point font.
    if (t.mode > 0 && ch < 127) {
      t.Flush();
      ps.Line(" 0.000 0.000 0.000 c");
      ps.Line(kFont30);
      t.mode = 0;
    }
    // Every superscript character flushes, so each one forms its own raised run.
    if (SuperscriptLetter(ch) != 0) {
      t.Flush();
      ps.Line(kFont20);
      t.mode = 1;
      t.raise = 15;
      t.shift = 2;
    }
    // The Angstrom sign is drawn at once and advances x by 20. Mode 1 makes the next ASCII
    // character switch back to Helvetica.
    if (ch == 143) {  // the Angstrom sign: an A with a small o above it
      t.Flush();
      ps.Line(std::string(kFont30) + PsInt(t.x) + PsInt(t.y) + " m (A) show");
      ps.Line(std::string(kFont13) + PsInt(t.x + 7) + PsInt(t.y + 21) + " m (o) show");
      t.mode = 1;
      t.x += 20;
    }
    // Once in Symbol mode, consecutive Greek letters share one run.
    if (t.mode < 2 && GreekLetter(ch) != 0) {
      t.Flush();
      ps.Line(kSymbol30);
      t.mode = 2;
    }
    if (ch < 127) {
      t.run += c;
    } else if (const char g = GreekLetter(ch)) {
      t.run += g;
    } else if (const char s = SuperscriptLetter(ch)) {
      t.run += s;
    }
  }
  // The last pending run is written here, with no advance since nothing follows.
  if (!t.run.empty()) t.Show(t.x);
}

}  // namespace tivro::graph
