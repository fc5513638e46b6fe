// The answer list: reading an answer file, and the check a batch run makes
// before it starts.
#include "xanes/edge_answers.h"

#include <string>

#include <gtest/gtest.h>

namespace tivro {
namespace {

// A complete answer file with eleven lines in EdgeLine order. Every number on it reads, and each
// line ends with a newline, so writing the parsed list back gives exactly this text.
const char kGood[] = "cu.txt\n8970\n8977.35\n8990\n3\n8950\n9050\n501\nx.txt\nd1.txt\nd2.txt\n";

TEST(EdgeAnswers, ReadsElevenLinesCutTo255CharactersAndWritesThemBack) {
  const std::string long_name(300, 'a');
  const EdgeAnswers a = ParseEdgeAnswers("cu.txt\r\n" + long_name + "\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n");
  EXPECT_EQ(a.lines_read, 11);
  EXPECT_EQ(a[kEdgeSpectrum], "cu.txt");
  EXPECT_EQ(a[kEdgeE1].size(), 255u);
  EXPECT_EQ(a[kEdgeSecondFile], "11");
  // The round trip only matches because EdgeAnswersText puts a line end after each of the eleven
  // lines, the last one included.
  EXPECT_EQ(EdgeAnswersText(ParseEdgeAnswers(kGood)), kGood);
  EXPECT_EQ(EdgeRealOf(ParseEdgeAnswers(kGood), kEdgeE0), 8977.35);
  EXPECT_EQ(EdgeWholeOf(ParseEdgeAnswers(kGood), kEdgePoints), 501);
}

// The check goes through the lines in order and reports only the first bad one. A blanks-only name
// is refused, while an empty or unreadable number gives a message with refused false. A "?" line,
// with or without text after it, passes unchecked, and a D exponent reads as a number.
TEST(EdgeAnswers, TheCheckNamesTheFirstBadLine) {
  const struct {
    const char* what;
    int line;         // the line replaced, 0: the last line dropped
    const char* text;
    const char* message;  // "" for none
    bool refused;
  } cases[] = {
      {"a good file", 1, "cu.txt", "", false},
      {"ten lines", 0, "", "run.dat has 10 lines; an answer file needs 11 (line 11: the name of the second-derivative file).", true},
      {"empty E_1", 2, "", "run.dat line 2 is empty; it should hold E_1, the end of the background region in eV.", false},
      {"blanks for the spectrum", 1, "   ", "run.dat line 1 is empty; it should hold the name of the absorption spectrum file.", true},
      {"a word for E_max", 7, "9050eV", "run.dat line 7: \"9050eV\" is not a number; it should hold E_max of the XANES range in eV.", false},
      {"a real for the power", 5, "3.0", "run.dat line 5: \"3.0\" is not a number; it should hold the power of the Mu_0 polynom, a whole number 0..15.", false},
      {"asked at the keyboard", 5, "?", "", false},
      {"a name asked at the keyboard", 9, "? xanes", "", false},
      {"Fortran exponent", 3, "8.97735D+03", "", false},
  };
  for (const auto& c : cases) {
    EdgeAnswers a = ParseEdgeAnswers(kGood);
    if (c.line == 0) {
      // Cutting kGood just before "d2.txt" leaves ten full lines and no eleventh, so lines_read is
      // 10 and the check refuses the file.
      a = ParseEdgeAnswers(std::string(kGood).substr(0, std::string(kGood).rfind("d2.txt")));
    } else {
      // Every other case replaces one line of the good list, so that line is the only one that can
      // be named.
      a[c.line] = c.text;
    }
    const EdgeAnswerCheck check = CheckEdgeAnswers(a, "run.dat");
    EXPECT_EQ(check.message, c.message) << c.what;
    EXPECT_EQ(check.refused, c.refused) << c.what;
  }
}

}  // namespace
}  // namespace tivro
