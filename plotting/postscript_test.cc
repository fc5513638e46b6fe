/*
 * Checks postscript.cc against exact expected output with GoogleTest. The tests cover the fixed
 * prologue and trailer, escaping, PsInt padding, colour selection and colour lines, and psText's
 * font switches. Lines splits PsSink::text back into lines for comparison.
 */
#include "plotting/postscript.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tivro::graph {
namespace {

// Every Line call ends in '\n', so the text splits into exactly the lines written, with no empty
// element at the end.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find('\n', pos);
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return lines;
}

TEST(PostScriptTest, PrologueAndTrailerAreTheFixedLines) {
  PsSink ps;
  writeProlog(ps);
  writeTrailer(ps);
  const auto lines = Lines(ps.text);
  // Three comment lines, twelve prologue lines and two trailer lines make 17.
  ASSERT_EQ(lines.size(), 17u);
  EXPECT_EQ(lines[0], "% PostScript Output from the \"TIVRO\" Package");
  // Only the start of the second comment line is checked.
  EXPECT_EQ(lines[1].substr(0, 2), "% ");
  EXPECT_EQ(lines[2], "% ");
  const std::vector<std::string> body{
      "/c /setrgbcolor load def", "/m /moveto load def", "/n /rmoveto load def", "/l /lineto load def",
      "/r /rlineto load def", "/s /setlinewidth load def", "/t /stroke load def", " 90  rotate",
      " 80 -520  translate", " 0.8 0.8 scale", " 0.000 0.000 0.000 c",
      " /Helvetica-Bold findfont 17 scalefont setfont", "showpage", "%%Trailer"};
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 3, lines.end()), body);
}

TEST(PostScriptTest, StringsEscapeBackslashAndParentheses) {
  EXPECT_EQ(PsEscape("k (1/A)"), "k \\(1/A\\)");
  EXPECT_EQ(PsEscape("a\\b"), "a\\\\b");
  EXPECT_EQ(PsEscape("("), "\\(");
  EXPECT_EQ(PsEscape("plain"), "plain");
}

TEST(PostScriptTest, NumbersNeverRunTogether) {
  EXPECT_EQ(PsInt(5), "   5");
  EXPECT_EQ(PsInt(-120), " -120");
  EXPECT_EQ(PsInt(-1200), " -1200");  // a full field still gets its blank
  EXPECT_EQ(PsInt(1234), " 1234");
  EXPECT_EQ(PsInt(12, 6), "    12");
}

TEST(PostScriptTest, ColourOfASlotComesFromTheHighestMatchingMemoryNumber) {
  // 15 is the default of memories 1 and 20: position 20, olive.
  EXPECT_EQ(PsColourIndexFor(15, 7), 20);
  // Each expected position is the highest memory number whose default colour is the given screen
  // colour; likewise, 6 gives 7 below.
  EXPECT_EQ(PsColourIndexFor(2, 7), 17);
  EXPECT_EQ(PsColourIndexFor(14, 7), 18);
  EXPECT_EQ(PsColourIndexFor(4, 7), 19);
  EXPECT_EQ(PsColourIndexFor(1, 7), 16);
  EXPECT_EQ(PsColourIndexFor(6, 1), 7);
  EXPECT_EQ(PsColourIndexFor(0, 9), 9);  // no memory is black: kept
  PsSink ps;
  ps.colour_mode = true;
  // Position 20 is (127, 127, 0): (127 + 1) / 256 = 0.500, and (0 + 1) / 256 rounds to 0.004.
  EXPECT_EQ(PsColourLine(ps, 20), " 0.500 0.500 0.004 c");
  EXPECT_EQ(PsColourLine(ps, 1), " 0.004 0.004 1.000 c");
  ps.colour_mode = false;
  EXPECT_EQ(PsColourLine(ps, 20), " 0.000 0.000 0.000 c");
}

TEST(PostScriptTest, TextWithAngstromSwitchesFontsAndEscapesTheParentheses) {
  PsSink ps;
  // From x = 100, the five characters "k (1/" advance x to 180, where the A is drawn, with the o
  // at (187, 71). x then moves to 200. The closing parenthesis comes after the Angstrom's mode 1,
  // so black and the 30-point font are written again.
  psText(ps, 100, 50, "k (1/\x8f)");
  const std::vector<std::string> want{
      " 0.000 0.000 0.000 c",
      " /Helvetica-Bold findfont 30 scalefont setfont",
      " 100  50 m (k \\(1/) show",
      " /Helvetica-Bold findfont 30 scalefont setfont 180  50 m (A) show",
      " /Helvetica-Bold findfont 13 scalefont setfont 187  71 m (o) show",
      " 0.000 0.000 0.000 c",
      " /Helvetica-Bold findfont 30 scalefont setfont",
      " 200  50 m (\\)) show",
  };
  EXPECT_EQ(Lines(ps.text), want);
}

TEST(PostScriptTest, TextRaisesSuperscriptsAndUsesSymbolForGreek) {
  PsSink ps;
  // After the one-character superscript run placed at 16, x reaches 32 for " x".
  psText(ps, 0, 0, "\xe5\xfd x");  // sigma, superscript 2, " x"
  const std::vector<std::string> want{
      " /Symbol findfont 30 scalefont setfont",
      "   0   0 m (s) show",  // the Greek run, flushed at the superscript
      " /Helvetica-Bold findfont 20 scalefont setfont",
      "  18  15 m (2) show",  // raised 15 and shifted 2 (x = 16 after s)
      " 0.000 0.000 0.000 c",
      " /Helvetica-Bold findfont 30 scalefont setfont",
      "  32   0 m ( x) show",
  };
  // The first run starts in mode 1; sigma switches to Symbol before any
  // Helvetica line.
  EXPECT_EQ(Lines(ps.text), want);
}

}  // namespace
}  // namespace tivro::graph
