/*
 * Tests the FEFF path readers on the fixture's shortened path file and on variants built from its
 * lines. The variants cover header values and kept lines, '#'-marked headers, cut long lines, the
 * phase and amplitude arithmetic, CRLF endings, every refusal message, the table capacity, and an
 * unreadable number ending the program. Parse runs the two readers in the order a caller must, so
 * each case sees either the first refusal or a full table.
 */
#include "feff/feff_path.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "feff/feff_test_fixture.h"
#include "platform/exit_codes.h"
#include "platform/testing/program_exit.h"

namespace tivro {
namespace {

using testing::CatchExit;
using testing::kFeffData;
using testing::kFeffHeader;

struct Parsed {
  std::string refusal;
  FeffHeader header;
  FeffTable table;
};

// The scanner is named "file feff0003.dat" for its exit messages, while the readers get
// "feff0003.dat" for refusals. The bad-number case expects the former.
Parsed Parse(const std::string& text) {
  Parsed p;
  TextScanner scan(text, "file feff0003.dat");
  p.refusal = ReadFeffHeader(scan, "feff0003.dat", p.header);
  // The table is read only after the header succeeded, from the same scanner position and with the
  // header's reff.
  if (p.refusal.empty()) p.refusal = ReadFeffTable(scan, "feff0003.dat", p.header.reff, p.table);
  return p;
}

TEST(FeffHeader, PathValuesAndShownLinesWithoutThePathLine) {
  const Parsed p = Parse(kFeffHeader + kFeffData);
  ASSERT_EQ(p.refusal, "");
  EXPECT_EQ(p.header.legs, 2);
  EXPECT_EQ(p.header.degeneracy, 6.0);
  EXPECT_EQ(p.header.reff, 2.4917);
  // Six kept lines: the three lines through the separator, the two atom-list lines and the
  // heading. The path line is not among them.
  ASSERT_EQ(p.header.shown.size(), 6u);
  EXPECT_EQ(p.header.shown[0].substr(0, 17), " Ni fcc test path");
  EXPECT_EQ(p.header.shown[2].substr(0, 4), " ---");
  EXPECT_EQ(p.header.shown[3], "        x         y         z   pot at#");
  EXPECT_NE(p.header.shown[5].find(kFeffTableHeading), std::string::npos);
}

TEST(FeffHeader, HeaderLinesMarkedWithHashAsSomeFeff6BuildsWriteThem) {
  std::string text;
  // Each fixture line's first character, a blank, is replaced by '#'. This relies on every fixture
  // line starting with a blank and ending in '\n'.
  for (std::size_t start = 0; start < kFeffHeader.size();) {
    const std::size_t end = kFeffHeader.find('\n', start) + 1;
    text += "#" + kFeffHeader.substr(start + 1, end - start - 1);
    start = end;
  }
  const Parsed p = Parse(text + kFeffData);
  ASSERT_EQ(p.refusal, "");
  EXPECT_EQ(p.header.degeneracy, 6.0);
  EXPECT_EQ(p.header.reff, 2.4917);
  EXPECT_EQ(p.header.shown.size(), 6u);
  EXPECT_EQ(p.table.k.size(), 3u);
}

TEST(FeffHeader, LongLinesAreCutTo255Characters) {
  // Cut, the first line is shown short; a separator that starts beyond
  // column 255 is not seen at all.
  const std::string long_line = " " + std::string(299, 'x') + "\n";
  const Parsed p = Parse(long_line + kFeffHeader + kFeffData);
  ASSERT_EQ(p.refusal, "");
  // The 300-character first line (a blank and 299 x's) comes back cut to 255.
  EXPECT_EQ(p.header.shown[0].size(), 255u);
  const std::string late_hyphens = std::string(230, ' ') + std::string(79, '-') + "\n";
  const Parsed q = Parse(" title\n" + late_hyphens + "   2 6.0 2.4917\n" +
                         kFeffHeader.substr(kFeffHeader.find("        x")) + kFeffData);
  EXPECT_NE(q.refusal.find("no line of 39 hyphens"), std::string::npos) << q.refusal;
}

TEST(FeffTable, PhaseSumAndDampedAmplitude) {
  const Parsed p = Parse(kFeffHeader + kFeffData);
  ASSERT_EQ(p.refusal, "");
  ASSERT_EQ(p.table.k.size(), 3u);
  EXPECT_EQ(p.table.k[1], 0.2);
  // The exact comparisons hold because the test repeats the reader's own arithmetic in the same
  // order.
  EXPECT_EQ(p.table.phase[1], 3.5127 + -6.1250);
  // The amplitude at k = 0 is 0 because mag[feff] is 0 there.
  EXPECT_EQ(p.table.amplitude[0], 0.0);
  EXPECT_EQ(p.table.amplitude[2], 1.2819E-01 * 0.9885 * std::exp(-2.0 * 2.4917 / 15.900));
}

TEST(FeffTable, HugeMeanFreePathLeavesMagnitudeTimesReduction) {
  const Parsed p = Parse(kFeffHeader + "  1.385  3.5E+00  2.385E-01 -6.0E+00  0.9377E+00  1.0E+30  1.8E+00\n");
  ASSERT_EQ(p.refusal, "");
  // With lambda = 1e30, exp(-2 * 2.4917 / 1e30) rounds to exactly 1.0, so the product is mag times
  // red factor alone.
  EXPECT_EQ(p.table.amplitude[0], 2.385E-01 * 0.9377);
}

TEST(FeffTable, CrLfLinesAndBlankLinesAtTheEnd) {
  std::string text = kFeffHeader + kFeffData;
  // Inserting '\r' puts it at i and moves the '\n' to i + 1, so i += 2 resumes the search past
  // both.
  for (std::size_t i = 0; (i = text.find('\n', i)) != std::string::npos; i += 2) text.insert(i, "\r");
  const Parsed p = Parse(text + "\r\n   \n\n");
  ASSERT_EQ(p.refusal, "");
  EXPECT_EQ(p.table.k.size(), 3u);
  // Equality with no trailing '\r' shows that CRLF endings are stripped from kept lines.
  EXPECT_EQ(p.header.shown[3], "        x         y         z   pot at#");
}

TEST(FeffRefusals, EachNamesWhatIsWrong) {
  const std::string heading = kFeffHeader.substr(kFeffHeader.find("    k   real"));
  const std::string before_path = kFeffHeader.substr(0, kFeffHeader.find("   2   6.000"));
  const struct {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"no separator", " just a title\n" + heading + kFeffData, "no line of 39 hyphens"},
      {"file ends at the separator", before_path, "lacks the number of legs"},
      {"path line too short", before_path + "  2  6.000\n" + heading + kFeffData, "line 4: the path line lacks"},
      {"reff zero", before_path + "  2  6.000  0.0\n" + heading + kFeffData, "reff = 0.000000000000000E+000 is not"},
      {"no heading", kFeffHeader.substr(0, kFeffHeader.find("    k   real")) + kFeffData, "no table heading"},
      {"heading one blank short", before_path + "  2 6.0 2.49\n    k  real[2*phc]   mag[feff]  phase[feff]\n" + kFeffData,
       "no table heading"},
      {"no data", kFeffHeader + "\n  \n", "no data lines"},
      {"k repeated", kFeffHeader + kFeffData + kFeffData.substr(kFeffData.rfind("  0.400")), "line 11: k = 4.000000000000000E-001 does not"},
      {"ends inside a line", kFeffHeader + kFeffData + "  0.600  3.5E+00  1.7E-01 -7.8E+00\n", "line 11: the file ends inside"},
      {"word in the path line", before_path + "   2   6.OOO 2.4917\n" + heading + kFeffData,
       "line 4: \"6.OOO\" stands where the degeneracy should: not a FEFF path file"},
      // A chi(k) file of another package: dashes, then its column heading.
      {"chi file", "# Cu foil\n#" + std::string(69, '-') + "\n#     k   chi(k)\n 0.0 0.0\n",
       "line 3: \"k\" stands where the number of legs should: not a FEFF path file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Parsed p = Parse(c.text);
    EXPECT_NE(p.refusal.find(c.message), std::string::npos) << p.refusal;
    // Every refusal must begin with the file name, at position 0.
    EXPECT_EQ(p.refusal.find("feff0003.dat"), 0u) << p.refusal;
  }
}

TEST(FeffRefusals, CapacityOfTheTable) {
  const auto table_of = [](int lines) {
    std::string text = kFeffHeader;
    // Each line's k equals its index, so k strictly increases and only the count can cause a
    // refusal.
    for (int i = 0; i < lines; ++i) text += std::to_string(i) + " 1 0.2 3 0.9 15 1\n";
    return text;
  };
  const Parsed full = Parse(table_of(kFeffMaxPoints));
  EXPECT_EQ(full.refusal, "");
  EXPECT_EQ(full.table.k.size(), static_cast<std::size_t>(kFeffMaxPoints));
  const Parsed over = Parse(table_of(kFeffMaxPoints + 1));
  EXPECT_NE(over.refusal.find("more than 100000 data lines"), std::string::npos) << over.refusal;
  EXPECT_NE(over.refusal.find("line 100008"), std::string::npos) << over.refusal;
}

TEST(FeffBadNumbers, EndWithError106NamingFileAndLine) {
  const struct {
    const char* what;
    std::string text;
    const char* message;
  } cases[] = {
      {"data", kFeffHeader + kFeffData + "  0.6O0  3.5E+00  1.7E-01 -7.8E+00 0.99 16.2 1.9\n", "\"0.6O0\" in file feff0003.dat, line 11"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The letter O in "0.6O0" makes the number unreadable, which ends the program with
    // kExitBadNumber instead of returning a refusal. CatchExit captures that exit.
    const auto exit = CatchExit([&] { Parse(c.text); });
    ASSERT_TRUE(exit.has_value());
    EXPECT_EQ(exit->code, kExitBadNumber);
    EXPECT_NE(exit->message.find(c.message), std::string::npos) << exit->message;
  }
}

}  // namespace
}  // namespace tivro
