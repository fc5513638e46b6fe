// The pieces with the most logic, on small cases whose answers are worked
// out by hand: the record reader, the PWA lines and energies, the edge
// line, the LURE merge and the glued layouts.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "converter/conversion.h"
#include "converter/id22.h"
#include "converter/lure.h"
#include "converter/pwa.h"
#include "converter/record_reader.h"

namespace tivro {
namespace {

using Status = RecordReader::Status;

// Reading stops at the first status other than kRecord, so an incomplete or bad record ends the
// list.
std::vector<std::vector<double>> AllRecords(const std::string& text, int m) {
  RecordReader in(text, "t");
  std::vector<std::vector<double>> out;
  std::vector<double> v;
  while (in.Read(m, v).status == Status::kRecord) out.push_back(v);
  return out;
}

TEST(RecordReader, EveryRecordWhateverTheFileEndsWith) {
  const std::vector<std::vector<double>> expected{{1, 2}, {3, 4}, {5, 6}};
  // Blank, indented-comment and CR LF lines are passed over. A record may take numbers from
  // several lines, and the rest of a line after a record's last number is ignored ("extra words").
  // The input stops at \x1a, so "7 8" is never read.
  for (const std::string text : {"1 2\n3 4\n5 6\n", "1 2\n3 4\n5 6", "1 2\n3 4\n5 6\n\n  \n\n",
                                 "1 2\r\n3 4\r\n5 6\r\n", "1 2\r\n3 4\r\n5 6", "# head\n1 2\n  # c\n3 4\n5 6\n",
                                 "1\n2 extra words\n3 4\n5 6\x1a" "7 8\n", "1 2\n3 4\n5 6\r\n\r\n"}) {
    EXPECT_EQ(AllRecords(text, 2), expected) << text;
  }
}

// An incomplete record reports how many numbers it got (2) and is followed by kEnd. After kBad,
// SkipLine passes the rest of the bad line, so its "9" is not read and the next record is {5, 6}.
TEST(RecordReader, EndIncompleteAndBadAreTold) {
  std::vector<double> v;
  RecordReader in("1 2 3\n4 5\n", "f.dat");
  EXPECT_EQ(in.Read(3, v).status, Status::kRecord);
  const auto cut = in.Read(3, v);
  EXPECT_EQ(cut.status, Status::kIncomplete);
  EXPECT_EQ(cut.got, 2);
  EXPECT_EQ(in.Read(3, v).status, Status::kEnd);

  RecordReader bad("1 2\n3 x4 9\n5 6\n", "f.dat");
  EXPECT_EQ(bad.Read(2, v).status, Status::kRecord);
  EXPECT_EQ(bad.Read(2, v).status, Status::kBad);
  EXPECT_EQ(bad.BadNumberText(), "invalid number \"x4\" in file f.dat, line 2");
  bad.SkipLine();
  ASSERT_EQ(bad.Read(2, v).status, Status::kRecord);
  EXPECT_EQ(v, (std::vector<double>{5, 6}));
}

// ReadLine keeps the first 255 characters and drops the rest of the line. With skip_comments
// false, "#L x" is read as data and fails, and BackToLineStart returns to that line's start so it
// can still be read as text.
TEST(RecordReader, LinesAreCutAndCommentsCanBeData) {
  const std::string text = std::string(300, 'a') + "\r\n#L x\n";
  RecordReader in(text, "f");
  std::string line;
  ASSERT_TRUE(in.ReadLine(line, kLongLine));
  EXPECT_EQ(line.size(), 255u);
  std::vector<double> v;
  EXPECT_EQ(in.Read(1, v, /*skip_comments=*/false).status, Status::kBad);
  in.BackToLineStart();
  ASSERT_TRUE(in.ReadLine(line, kLongLine));
  EXPECT_EQ(line, "#L x");
  EXPECT_FALSE(in.ReadLine(line, kLongLine));
}

TEST(Pwa, TheLineOf12000And1000And500) {
  PwaFields f;
  ASSERT_TRUE(ParsePwaLine("12000,1000,500", f));
  double e = 0;
  ASSERT_TRUE(PwaEnergy(f.t, 6.271, e));
  // theta = 12 degrees: 12398.1 / (6.271 sin 12 deg).
  EXPECT_NEAR(e, 9509.10, 0.005);
  const PwaData d = ReadPwaData("\"@@@\"\n12000,1000,500\n", 1, 6.271);
  ASSERT_EQ(d.s.n(), 1);
  EXPECT_NEAR(d.s.col[0][0], 0.693147, 5e-7);
  EXPECT_NEAR(ReadPwaData("\"@@@\"\n12000,1000,500\n", 2, 6.271).s.col[0][0], 0.5, 1e-15);
}

// Spaces and CR around fields are trimmed and a fourth field is ignored. A missing or empty field,
// a word, or 5e999, which cannot be read as a double, fails to parse; angle 0 gives no finite
// energy and a negative angle a negative one.
TEST(Pwa, LinesThatMakeNoEnergyAreSkippedAndCounted) {
  const struct {
    const char* line;
    bool read;
  } cases[] = {
      {"12000, 1000 , 500 \r", true}, {"12000,1000,500,77", true}, {",1000,500", false},
      {"abc,1000,500", false},        {"12000,1000", false},       {"12000,,500", false},
      {"0,1000,500", false},          {"-12000,1000,500", false},  {"12000,1000,5e999", false},
  };
  for (const auto& c : cases) {
    const PwaData d = ReadPwaData(std::string("\"@@@\"\n") + c.line + "\n", 1, 6.271);
    EXPECT_EQ(d.s.n(), c.read ? 1 : 0) << c.line;
    EXPECT_EQ(d.skipped, c.read ? 0 : 1) << c.line;
  }
  double e = 0;
  EXPECT_FALSE(PwaEnergy(12000, 0, e));
  EXPECT_FALSE(PwaEnergy(12000, -6.271, e));
}

// "@@" does not start the data but the spaced " "@@@" " does. The blank and # lines are passed
// over, 1000/0 under ln is dropped, and nothing after "@@@@@" is read, which leaves 2 points.
TEST(Pwa, TheEndMarkerEndsTheDataAndZeroDivisorsAreDropped) {
  const PwaData d = ReadPwaData(
      "header\n\"@@\"\n \"@@@\" \n12000,1000,500\n\n# note\n12100,1000,0\n12200,1000,400\n\"@@@@@\"\n13000,1000,500\n", 1,
      6.271);
  EXPECT_TRUE(d.start_found);
  EXPECT_EQ(d.s.n(), 2);
  EXPECT_EQ(d.stats.dropped, 1);
  EXPECT_FALSE(ReadPwaData("no marker\n12000,1000,500\n", 1, 6.271).start_found);
}

TEST(EdgeLine, LargestJumpFirstOfEqualsAndTheStepAfter) {
  const struct {
    std::vector<double> y;
    int j;
  } cases[] = {
      {{0, 1, 1, 2, 2}, 1},        // equal largest jumps: the first; the jump after it (0) is no larger
      {{5, 5, 6, 6, 7}, 2},        // equal jumps at 2 and 4: the first
      {{0, 0.1, 0.2, 1.2, 2.0}, 4},  // largest at 3 (1.0), the next jump 0.8 > 0.1 before: one up
      {{0, 0.1, 0.2, 1.2, 1.25}, 3},  // the next jump is smaller: stays
      {{0, 0, 0, 5}, 3},           // largest at the end: nothing after it to read
      {{3}, 1},
      {{3, 1}, 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EdgePoint(c.y), c.j) << ::testing::PrintToString(c.y);
  }
  EXPECT_EQ(EdgeLine(8979.123, 17), "The absorption edge=    8979.12 eV  (point number   17).");
}

// A one-column Series whose energies and ordinates are given directly, so MergeLure can be tried
// without reading a file.
Series Points(const std::vector<double>& e, const std::vector<double>& y) {
  Series s(1);
  s.e = e;
  s.col[0] = y;
  return s;
}

// 100,100 pair into mean 2 at 100 (layout LA), 101 gives 5 and 100.5 is below 101 so it is left
// out, then 102 gives 9. For {-5, 0, 3} only 3 lies above the starting last energy 0.
TEST(LureMerge, RepeatedEnergiesAveragedAndBackStepsLeftOut) {
  const LureMerge m = MergeLure(Points({100, 100, 101, 100.5, 102}, {1, 3, 5, 7, 9}));
  EXPECT_EQ(m.text, " 2.0000000000000000E+0000 1.000000000000000E+002\n"
                    " 5.000000000000000E+000  1.010000000000000E+002\n"
                    " 9.000000000000000E+000  1.020000000000000E+002\n");
  EXPECT_EQ(m.lines, 3);
  EXPECT_EQ(m.left_out, 1);
  // The last point has no successor to pair with; a last pair still pairs.
  EXPECT_EQ(MergeLure(Points({100, 101, 101}, {1, 2, 4})).lines, 2);
  EXPECT_EQ(MergeLure(Points({100}, {1})).lines, 1);
  EXPECT_EQ(MergeLure(Points({-5, 0, 3}, {1, 1, 1})).lines, 1);
}

// Glue adds a space only when the second field does not already begin with one, so a minus sign
// never touches the field before it; LA writes the ordinate with sixteen decimals and a four-digit
// exponent.
TEST(Layouts, GluedFieldsAlwaysSplit) {
  EXPECT_EQ(LineLB(0.0123456789, 9000), " 1.234567890000000E-002 9.000000000000000E+003\n");
  EXPECT_EQ(LineLB(-0.5, -1), "-5.000000000000000E-001 -1.000000000000000E+000\n");
  EXPECT_EQ(LineLA(0.0123456789, 9000), " 1.2345678900000000E-0002 9.000000000000000E+003\n");
  EXPECT_EQ(LineL(-2, 9000), "-2.000000000000000E+000  9.000000000000000E+003\n");
  EXPECT_EQ(Glue(" 1.0E+000", "-2.0E+000"), " 1.0E+000 -2.0E+000");
  EXPECT_EQ(Glue(" 1.0E+000", " 2.0E+000"), " 1.0E+000 2.0E+000");
}

// Zero or negative values under the logarithm, a zero divisor, and 1e300/1e-300, which overflows,
// are all refused, and the earlier 7 is kept.
TEST(Ratios, NoNaNNoInfinity) {
  double y = 7;
  EXPECT_FALSE(LogRatio(1, 0, y));
  EXPECT_FALSE(LogRatio(0, 1, y));
  EXPECT_FALSE(LogRatio(-1, 2, y));
  EXPECT_FALSE(Ratio(1, 0, y));
  EXPECT_FALSE(Ratio(1e300, 1e-300, y));
  EXPECT_EQ(y, 7) << "a refused ratio leaves the ordinate alone";
  ASSERT_TRUE(LogRatio(2, 1, y));
  EXPECT_DOUBLE_EQ(y, std::log(2.0));
}

TEST(Id22Scans, SeekerAndScanReader) {
  const std::string row = [] {
    std::string r;
    for (int k = 1; k <= 41; ++k) r += k == 1 ? "9.0 " : k == 10 ? "2 " : k == 34 ? "4 " : "0 ";
    return r + "\n";
  }();
  // Three scans, "Energy I0" (2 rows), "Theta" (1 row) and "Energy" (3 rows): ReadScan also runs
  // on the unwanted scan so that the seeker goes on from after its rows. Each row gives E = 9.0 ×
  // 1000 and y = 4/2.
  const std::string text =
      "#S 1\n#L Energy I0\n" + row + row + "\n#S 2\n#L Theta\n" + row + "#L Energy\n" + row + row + row;
  RecordReader in(text, "f");
  bool wanted = false;
  const int expected[][2] = {{1, 2}, {0, 1}, {1, 3}};
  for (const auto& [want, points] : expected) {
    ASSERT_TRUE(SeekScan(in, wanted));
    EXPECT_EQ(wanted, want == 1);
    Series s(1);
    ReadStats stats;
    ReadScan(in, s, stats);
    ASSERT_EQ(s.n(), points);
    EXPECT_EQ(s.e[0], 9000.0);
    EXPECT_EQ(s.col[0][0], 2.0);
  }
  EXPECT_FALSE(SeekScan(in, wanted));
}

}  // namespace
}  // namespace tivro
