/*
 * Checks which tokens ParseReal and ParseInt accept and which they refuse. It also checks how a
 * TextScanner moves over blanks, lines and line ends while counting lines. A bad token must end
 * the program with error 106, naming both the source and the line.
 */
#include "shared/text_scanner.h"

#include <gtest/gtest.h>

#include "platform/exit_codes.h"
#include "platform/testing/program_exit.h"

namespace tivro {
namespace {

using testing::CatchExit;

// "1e-400" underflows and is accepted as 0, while D exponents and a missing whole or fraction part
// are all taken.
TEST(ParseReal, AcceptsTheSuitesNotation) {
  const struct {
    const char* token;
    double value;
  } cases[] = {
      {"2.5", 2.5},     {"8979.0", 8979.0}, {"-0.0123", -0.0123}, {"+3", 3.0},
      {".5", 0.5},      {"5.", 5.0},        {"1.5E-3", 1.5e-3},   {"1.5e+03", 1500.0},
      {"2.385D2", 238.5}, {"-7d-1", -0.7},  {"1e-400", 0.0},
  };
  for (const auto& c : cases) {
    double v = -99;
    EXPECT_TRUE(ParseReal(c.token, v)) << c.token;
    EXPECT_DOUBLE_EQ(v, c.value) << c.token;
  }
}

// "1e400" overflows to infinity and is refused, and "1e" and "1e+" have an exponent without
// digits.
TEST(ParseReal, RefusesWhatIsNotANumber) {
  for (const char* token : {"", "abc", "-", ".", "1e", "1e+", "1.2.3", "nan", "inf", "0x10",
                            "1e400", "2,5", "3a", "--1", "e5"}) {
    double v = 0;
    EXPECT_FALSE(ParseReal(token, v)) << token;
  }
}

TEST(ParseInt, WholeNumbersIn32Bits) {
  int v = 0;
  EXPECT_TRUE(ParseInt("-17", v));
  EXPECT_EQ(v, -17);
  EXPECT_TRUE(ParseInt("+2", v));
  EXPECT_EQ(v, 2);
  // "2147483648" is one past the largest int, and "+-5" and "-+5" carry two signs.
  for (const char* token : {"2.0", "1e3", "2147483648", "", "+", "x", "+-5", "-+5"}) {
    EXPECT_FALSE(ParseInt(token, v)) << token;
  }
}

TEST(TextScanner, ReadsFreeFormatAndSkipsLineRests) {
  TextScanner s("  2.5 8979.0 extra words\n\n\t-1 2e1\r\n", "file T");
  double a = 0, b = 0;
  ASSERT_TRUE(s.ReadReal(a));
  ASSERT_TRUE(s.ReadReal(b));
  EXPECT_EQ(a, 2.5);
  EXPECT_EQ(b, 8979.0);
  s.SkipLine();
  ASSERT_TRUE(s.ReadReal(a));  // blank line skipped while seeking
  EXPECT_EQ(s.line(), 3);
  ASSERT_TRUE(s.ReadReal(b));
  EXPECT_EQ(a, -1);
  EXPECT_EQ(b, 20);
  s.SkipLine();
  EXPECT_TRUE(s.AtEnd());
  EXPECT_FALSE(s.ReadReal(a));
}

TEST(TextScanner, BadTokenIsError106NamingFileAndLine) {
  TextScanner s("1 2\n3 x4\n", "file CU.DAT");
  double v = 0;
  const auto exit = CatchExit([&] {
    for (int i = 0; i < 4; ++i) s.ReadReal(v);
  });
  ASSERT_TRUE(exit.has_value());
  EXPECT_EQ(exit->code, kExitBadNumber);
  EXPECT_EQ(exit->message, "Runtime error 106: invalid number \"x4\" in file CU.DAT, line 2");
}

TEST(TextScanner, ReadLineHandlesCrLfAndLastLine) {
  TextScanner s("a\r\nb\nc", "t");
  std::string line;
  std::vector<std::string> lines;
  while (s.ReadLine(line)) lines.push_back(line);
  EXPECT_EQ(lines, (std::vector<std::string>{"a", "b", "c"}));
  // Blanks and line ends alone count as the end, but a digit after them does not.
  EXPECT_TRUE(TextScanner(" \n\t\n", "t").AtEndAfterBlanks());
  EXPECT_FALSE(TextScanner(" \n1", "t").AtEndAfterBlanks());
}

}  // namespace
}  // namespace tivro
