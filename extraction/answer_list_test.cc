/*
 * Tests the answer list: reading with line cuts and CRLF ends, the thirteen-line text written
 * back, and CheckAnswerList's first-fault message for empty lines, numbers with trailing text,
 * reals in whole-number lines and a short file.
 */
#include "extraction/answer_list.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tivro {
namespace {

TEST(AnswerList, ReadsThirteenLinesCutTo255Characters) {
  const std::string long_line(300, 'x');
  const AnswerList list = ParseAnswerFile("a\r\n" + long_line + "\n3\n");
  EXPECT_EQ(list.lines_read, 3);
  EXPECT_EQ(list[1], "a");
  EXPECT_EQ(list[2].size(), 255u);
  EXPECT_EQ(list[4], "");
  const std::string text = AnswerFileText(list);
  EXPECT_EQ(text.substr(0, 2), "a\n");
  // The text has thirteen line ends even though only three lines were read.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 13);
}

TEST(AnswerList, CheckNamesTheFirstBadLineAndWhatItShouldHold) {
  const std::string good = "cu.txt\n8900\n 8.9826100000000006E+003\n9000\n10000\n3\n0\n16\n2\n2\n0\n2\nout.chi\n";
  EXPECT_EQ(CheckAnswerList(ParseAnswerFile(good), "r.dat").message, "");
  const AnswerList list = ParseAnswerFile(good);
  EXPECT_DOUBLE_EQ(RealOf(list, kLineE0), 8982.61);
  EXPECT_EQ(WholeOf(list, kLinePower1), 3);
  EXPECT_EQ(NameOf(list, kLineOutput), "out.chi");
  struct Case {
    int line;
    std::string text, says;
  } cases[] = {
      {2, "", "r.dat line 2 is empty; it should hold E_1"},
      {8, "16 1/A", "r.dat line 8: \"16 1/A\" is not a number; it should hold K_max in 1/A."},
      {9, "2.0", "line 9: \"2.0\" is not a number; it should hold the power n of k, a whole number."},
      {13, "  ", "r.dat line 13 is empty; it should hold the name of the EXAFS output file."},
      {11, "1.5D3", ""},  // Fortran exponents are numbers
  };
  for (const auto& c : cases) {
    // Each case starts from the good list and spoils one line, so the message can only name that
    // line.
    AnswerList l = ParseAnswerFile(good);
    l[c.line] = c.text;
    const AnswerCheck check = CheckAnswerList(l, "r.dat");
    const std::string& got = check.message;
    EXPECT_EQ(check.name_missing, c.line == 13) << c.line;
    if (c.says.empty()) {
      EXPECT_EQ(got, "");
    } else {
      EXPECT_NE(got.find(c.says), std::string::npos) << got;
    }
  }
  EXPECT_EQ(CheckAnswerList(ParseAnswerFile("cu.txt\n1\n"), "r.dat").message,
            "r.dat has 2 lines; an answer file needs 13 (line 3: E_0, the edge energy in eV).");
}

}  // namespace
}  // namespace tivro
