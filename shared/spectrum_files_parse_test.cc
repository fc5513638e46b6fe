/*
 * Tests the console-free parsers directly on strings. ReadPointLines is driven by two tables. One
 * lists texts that must parse to exact x and y values under given options. The other lists texts
 * that must end the program with kExitBadNumber and a message naming the file and line; CatchExit
 * catches that end. Further tests cover stopping at the capacity or limit, and the FT text form
 * with its skipped header and discarded modulus. The binary form is tested for its fixed
 * little-endian order and for refusing bad sizes and non-finite values without touching the
 * record.
 */
#include "shared/spectrum_files_parse.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "platform/exit_codes.h"
#include "platform/testing/program_exit.h"

namespace tivro {
namespace {

using testing::CatchExit;

// One table row: the text, the options to read it with, and the expected abscissae and ordinates
// in kept order. x is listed first here, although each line holds "y x".
struct LineCase {
  const char* name;
  const char* text;
  PointReadOptions options;
  std::vector<double> x;
  std::vector<double> y;
};

// Presets in aggregate order {limit, comment_lines, drop_non_increasing}: Plain keeps every point,
// Comments also skips '#' lines, and Checked drops any point whose x does not rise.
PointReadOptions Plain(int limit = 50) { return {limit, false, false}; }
PointReadOptions Comments() { return {50, true, false}; }
PointReadOptions Checked(int limit = 50) { return {limit, false, true}; }

// In "backward step dropped", x runs 1, 2.385, 1.5, 2.4; 1.5 is dropped, and 2.4 is compared with
// 2.385 and kept. In "limit counts kept points" the repeated x = 1 is dropped before the limit of
// 2 is checked again, so (1, 10) and (2, 12) are kept. "free format" shows a D exponent and bare
// leading or trailing dots being accepted.
const LineCase kLineCases[] = {
    {"ordinate first", "2.5 8979.0\n", Plain(), {8979.0}, {2.5}},
    {"third column ignored", "2.5 8979.0 17.25\n-0.385 8981.5 x\n", Plain(), {8979.0, 8981.5}, {2.5, -0.385}},
    {"blank lines skipped", "\n1.25 3.5\n   \n\t\n2.75 4.5\n\n\n", Plain(), {3.5, 4.5}, {1.25, 2.75}},
    {"no final line end", "1.25 3.5\n2.75 4.5", Plain(), {3.5, 4.5}, {1.25, 2.75}},
    {"carriage returns", "1.25 3.5\r\n2.75 4.5\r\n\r\n", Plain(), {3.5, 4.5}, {1.25, 2.75}},
    {"free format", " +1.5D-3\t-2.e2\n.5 7.\n", Plain(), {-200.0, 7.0}, {1.5e-3, 0.5}},
    {"ctrl+z ends the text", "1.25 3.5\n\x1a garbage\n", Plain(), {3.5}, {1.25}},
    {"comment lines", "# Cu foil\n1.25 3.5\n#  energy  mu\n2.75 4.5\n", Comments(), {3.5, 4.5}, {1.25, 2.75}},
    {"indented comment lines", "  # Cu foil\n\t#---\n1.25 3.5\r\n \t# k chi\r\n2.75 4.5\n", Comments(), {3.5, 4.5},
     {1.25, 2.75}},
    {"repeated abscissa dropped", "10 1\n20 2\n25 2\n30 3\n", Checked(), {1, 2, 3}, {10, 20, 30}},
    {"backward step dropped", "10 1\n20 2.385\n25 1.5\n30 2.4\n", Checked(), {1, 2.385, 2.4}, {10, 20, 30}},
    {"repeats kept unless asked", "10 1\n20 2\n25 2\n", Plain(), {1, 2, 2}, {10, 20, 25}},
    {"limit counts kept points", "10 1\n11 1\n12 2\n13 3\n", Checked(2), {1, 2}, {10, 12}},
};

TEST(ReadPointLines, CasesAsATable) {
  for (const LineCase& c : kLineCases) {
    SCOPED_TRACE(c.name);
    // Capacity 8 is above every row's point count, so only the options and the text decide n.
    Spectrum s(8);
    const PointReadOutcome out = ReadPointLines(c.text, "file t.dat", c.options, s);
    ASSERT_EQ(out.n, static_cast<int>(c.x.size()));
    ASSERT_EQ(s.n, out.n);
    for (int i = 0; i < s.n; ++i) {
      // Text read back gives the same double as the literal: no tolerance.
      EXPECT_EQ(s.x[i], c.x[i]) << i;
      EXPECT_EQ(s.y[i], c.y[i]) << i;
    }
  }
}

TEST(ReadPointLines, StopsAtTheCapacityAndSaysSoOnlyWhenDataRemain) {
  const char* text = "1 1\n2 2\n3 3\n4 4\n";
  Spectrum small(3);
  PointReadOutcome out = ReadPointLines(text, "file t", Plain(1000), small);
  EXPECT_EQ(out.n, 3);
  EXPECT_TRUE(out.stopped);
  EXPECT_EQ(small.capacity(), 3);  // never grown

  Spectrum exact(4);
  // Exactly four points fill the capacity with only blank lines left, so stopped stays false: it
  // is set only when another data line arrives at the limit.
  out = ReadPointLines(std::string(text) + "\n  \n", "file t", Plain(1000), exact);
  EXPECT_EQ(out.n, 4);
  EXPECT_FALSE(out.stopped);  // trailing blank lines are no data

  Spectrum limited(10);
  out = ReadPointLines(text, "file t", Plain(2), limited);
  EXPECT_EQ(out.n, 2);
  EXPECT_TRUE(out.stopped);
}

struct BadCase {
  const char* name;
  const char* text;
  PointReadOptions options;
  const char* message_part;
};

const BadCase kBadCases[] = {
    {"word in data", "1.5 2.5\n1.5 abc\n", Plain(), "\"abc\" in file cu.dat, line 2"},
    {"lone ordinate", "1.5 2.5\n\n7.25\n3 4\n", Plain(), "missing abscissa in file cu.dat, line 3"},
    {"lone ordinate at the end", "1.5 2.5\n7.25", Plain(), "missing abscissa in file cu.dat, line 2"},
    {"comment without the option", "# energy mu\n1 2\n", Plain(), "\"#\" in file cu.dat, line 1"},
    {"hash after a number", "1 2\n3 # 4\n", Comments(), "\"#\" in file cu.dat, line 2"},
    {"not a number", "1.5 nan\n", Plain(), "\"nan\" in file cu.dat, line 1"},
    {"overflow", "1e999 2\n", Plain(), "line 1"},
};

TEST(ReadPointLines, BadTextEndsTheProgramNamingFileAndLine) {
  for (const BadCase& c : kBadCases) {
    SCOPED_TRACE(c.name);
    Spectrum s(8);
    // CatchExit turns the program's end into a returned value, so each row can check the code and
    // the message.
    const auto exit = CatchExit([&] { ReadPointLines(c.text, "file cu.dat", c.options, s); });
    ASSERT_TRUE(exit.has_value());
    EXPECT_EQ(exit->code, kExitBadNumber);
    EXPECT_NE(exit->message.find(c.message_part), std::string::npos) << exit->message;
  }
}

TEST(ReadFTTextLines, SkipsTheHeaderAndDiscardsTheModulus) {
  FTRecord ft(4);
  // The header line is skipped, and so are the blank line and the indented "# note". 9.9 is read
  // as the modulus without being compared to sqrt(Re² + Im²).
  const auto out = ReadFTTextLines("#Distance ...\n  0.0500  1.5E-002 -2.385E-001 9.9\n\n # note\n  0.1000 3 4 5\n",
                                   "file ft.txt", 100, ft);
  ASSERT_EQ(out.n, 2);
  EXPECT_EQ(ft.R[0], 0.05);
  EXPECT_EQ(ft.Re[0], 1.5e-2);
  EXPECT_EQ(ft.Im[0], -0.2385);
  EXPECT_EQ(ft.R[1], 0.1);

  // A line holding three numbers fails on the fourth: the modulus must be present even though it
  // is discarded.
  const auto exit = CatchExit([&] { ReadFTTextLines("#D\n0.05 1 2\n", "file ft.txt", 100, ft); });
  ASSERT_TRUE(exit.has_value());
  EXPECT_EQ(exit->code, kExitBadNumber);
  EXPECT_NE(exit->message.find("missing modulus in file ft.txt, line 2"), std::string::npos);
}

TEST(ReadFTTextLines, StopsAtTheCapacity) {
  FTRecord ft(1);
  // Capacity 1 caps the limit of 100, and the second data line arrives at that cap and sets
  // stopped.
  const auto out = ReadFTTextLines("#D\n1 2 3 4\n5 6 7 8\n", "f", 100, ft);
  EXPECT_EQ(out.n, 1);
  EXPECT_TRUE(out.stopped);
}

// Least significant byte first, matching the fixed order ReadFTBinary decodes.
void AppendDouble(std::string& bytes, double v) {
  const auto bits = std::bit_cast<std::uint64_t>(v);
  for (int i = 0; i < 8; ++i) bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

std::string Records(const std::vector<double>& values) {
  std::string bytes;
  for (double v : values) AppendDouble(bytes, v);
  return bytes;
}

TEST(ReadFTBinary, ReadsReImRRecordsLittleEndian) {
  FTRecord ft(4);
  // Six doubles make two records in Re, Im, R order, so each R is every third double.
  const auto out = ReadFTBinary(Records({0.125, -2.385, 0.05, 3.5, 4.25, 0.1}), 100, ft);
  ASSERT_EQ(out.status, BinaryFTStatus::kOk);
  ASSERT_EQ(out.n, 2);
  EXPECT_EQ(ft.Re[0], 0.125);
  EXPECT_EQ(ft.Im[0], -2.385);
  EXPECT_EQ(ft.R[0], 0.05);
  EXPECT_EQ(ft.R[1], 0.1);
  // The byte order is fixed, whatever the machine's: 1.0 is 3F F0 00 ..
  // stored last byte first.
  const std::string literal("\0\0\0\0\0\0\xF0\x3F" "\0\0\0\0\0\0\0\x40" "\0\0\0\0\0\0\xE0\x3F", 24);
  ASSERT_EQ(ReadFTBinary(literal, 100, ft).n, 1);
  EXPECT_EQ(ft.Re[0], 1.0);
  EXPECT_EQ(ft.Im[0], 2.0);
  EXPECT_EQ(ft.R[0], 0.5);
}

TEST(ReadFTBinary, RefusesBadFilesAndKeepsTheRecord) {
  // All kept values are checked before any is stored, so each refusal below must leave n = 1 and
  // R[0] = 7.5.
  FTRecord ft(4);
  ft.n = 1;
  ft.R[0] = 7.5;
  const double inf = std::numeric_limits<double>::infinity();
  // Records count from 1: the NaN is the fifth double, in record 4 / 3 + 1 = 2; a size refusal
  // leaves record at 0.
  struct {
    std::string bytes;
    BinaryFTStatus status;
    std::size_t record;
  } cases[] = {
      {Records({1, 2, 3}) + "x", BinaryFTStatus::kBadSize, 0},
      {std::string(23, '\0'), BinaryFTStatus::kBadSize, 0},
      {Records({1, 2, 3, 4, std::nan(""), 6}), BinaryFTStatus::kNotFinite, 2},
      {Records({inf, 2, 3}), BinaryFTStatus::kNotFinite, 1},
  };
  for (const auto& c : cases) {
    const auto out = ReadFTBinary(c.bytes, 100, ft);
    EXPECT_EQ(out.status, c.status);
    EXPECT_EQ(out.record, c.record);
    EXPECT_EQ(ft.n, 1);
    EXPECT_EQ(ft.R[0], 7.5);
  }
}

TEST(ReadFTBinary, StopsAtTheCapacityAndReadsAnEmptyFileAsNoPoints) {
  FTRecord ft(1);
  // Two records with capacity 1: only the first is kept, and its R is the third double, 3.0.
  auto out = ReadFTBinary(Records({1, 2, 3, 4, 5, 6}), 100, ft);
  EXPECT_EQ(out.n, 1);
  EXPECT_TRUE(out.stopped);
  EXPECT_EQ(ft.R[0], 3.0);
  // An empty input is zero whole records, so it succeeds and sets n to 0.
  out = ReadFTBinary("", 100, ft);
  EXPECT_EQ(out.status, BinaryFTStatus::kOk);
  EXPECT_EQ(ft.n, 0);
}

}  // namespace
}  // namespace tivro
