// Raw files as they come: cut short, with CR LF ends, zero counters, words
// in number columns, markers that never come, names that would replace the
// input.  No case may crash, write a NaN, lose a record or leave a file.
#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "converter/converter_test_fixture.h"
#include "platform/exit_codes.h"

namespace tivro {
namespace {

using testing::ConvertRun;
using testing::Fixture;
using testing::ReadWritten;

// A record of m numbers: 1, 2, 3, ... except those given.
std::string Record(int m, const std::map<int, double>& set) {
  // std::to_string prints a double with six decimals, so Record(3, {{2, 0}}) gives "1.000000
  // 0.000000 3.000000\n"; fields are numbered from 1, like the #n columns of the readers, so an
  // untouched field k holds k.
  std::string line;
  for (int k = 1; k <= m; ++k) {
    const auto it = set.find(k);
    line += (k > 1 ? " " : "") + std::to_string(it == set.end() ? double(k) : it->second);
  }
  return line + "\n";
}

// Counts newline characters, so it equals the number of points written only while every written
// line ends in '\n'.
int Lines(const std::string& text) { return static_cast<int>(std::count(text.begin(), text.end(), '\n')); }

// The copy is lowercased so that "NaN", "INF" and "-Inf" all match; the layouts write only digits,
// signs, points, spaces and E, so these letters can only come from a non-finite value.
bool HasNonFinite(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text.find("nan") != std::string::npos || text.find("inf") != std::string::npos;
}

// Every LF becomes CR LF; a text without a final LF gets no CR LF at its end, which the ending "CR
// LF, no final line end" relies on.
std::string Crlf(std::string text) {
  std::string out;
  for (char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return out;
}

// Each fixture is run under five endings; "no final line end" drops the last character, taking for
// granted that the fixture ends in '\n'. The count of 77 and the last energy from the reference
// spectrum check that the last record survives every ending; unreadable is 1 only for source 9,
// whose fixture holds one record that cannot be read.
TEST(LastRecord, KeptWhateverTheFileEndsWith) {
  const struct {
    int source;
    std::string fixture, answers, output;
    int unreadable;
  } sources[] = {
      {9, "bm29_abs.dat", "4\nout\n", "out.txt", 1},
      {10, "bm29_multi.dat", "out\n", "out.txt", 0},
      {11, "bm29_two.dat", "2\nout\n", "out.a", 0},
      {14, "bm29_fluo.dat", "out\n", "out.txt", 0},
      {6, "gilda.dat", "out\n", "out.txt", 0},
      {17, "desy_c_abs.dat", "out\n", "out.txt", 0},
  };
  const struct {
    const char* name;
    std::string (*change)(std::string);
  } endings[] = {
      {"as written", [](std::string t) { return t; }},
      {"no final line end", [](std::string t) { return t.substr(0, t.size() - 1); }},
      {"trailing blank lines", [](std::string t) { return t + "\n  \n\t\n"; }},
      {"CR LF", [](std::string t) { return Crlf(t); }},
      {"CR LF, no final line end", [](std::string t) { return Crlf(t.substr(0, t.size() - 1)); }},
  };
  for (const auto& s : sources) {
    for (const auto& ending : endings) {
      SCOPED_TRACE(s.fixture + ", " + ending.name);
      // The answers to the prompts are one string: the source number, the input name, then what
      // that source asks; the transcript names the input as /work/in.dat.
      ConvertRun run(std::to_string(s.source) + "\nin.dat\n" + s.answers);
      run.files.Add("in.dat", ending.change(Fixture(s.fixture)));
      ASSERT_FALSE(run.Go().has_value()) << run.con.Transcript();
      const auto got = ReadWritten(run.Out(s.output));
      ASSERT_EQ(got.size(), 77u);
      EXPECT_NEAR(got.back().e, testing::ReferenceSpectrum().back().first, 1e-6) << "the last record of the scan";
      const bool told = run.con.Transcript().find("1 record(s) of /work/in.dat could not be read") != std::string::npos;
      // Comparing with == checks both ways: the notice must appear for source 9 and must stay out
      // for every other source.
      EXPECT_EQ(told, s.unreadable == 1);
    }
  }
}

// Source 6 reads four numbers per record; the third line has only two of them, so two points are
// written and the last record is named as cut short instead of being silently lost.
TEST(LastRecord, CutShortIsToldAndLeftOut) {
  ConvertRun run("6\nin.dat\nout\n");
  run.files.Add("in.dat", "8000 100 50 1\n8010 100 50 1\n8020 100\n");
  ASSERT_FALSE(run.Go().has_value());
  EXPECT_EQ(Lines(run.Out("out.txt")), 2);
  EXPECT_NE(run.con.Transcript().find("The last record of /work/in.dat is cut short and was left out."),
            std::string::npos);
}

// The fifth column is 0 in the first record, yet the point stays with ordinate 0 instead of being
// dropped; both output files are checked, and 8.0 becoming 8000 shows the reading from keV to eV.
TEST(Bm29, ZeroCounterKeepsThePointWithZeroOrdinates) {
  ConvertRun run("9\nin.dat\n0\nout\n");
  run.files.Add("in.dat", "8.0 1 100 50 0\n8.1 1 100 50 25\n");
  ASSERT_FALSE(run.Go().has_value()) << run.con.Transcript();
  for (const char* file : {"out.txt", "out.ref"}) {
    const auto got = ReadWritten(run.Out(file));
    ASSERT_EQ(got.size(), 2u) << file;
    EXPECT_EQ(got[0].y, 0.0);
    EXPECT_EQ(got[0].e, 8000.0);
    EXPECT_NEAR(got[1].y, 0.6931471805599453, 1e-15);
    EXPECT_EQ(got[1].e, 8100.0);
  }
}

// For source 0 the answers are the lines to skip, the mode, the column count and the columns: mode
// 0 gives ln(100/50) and ln(100/25). Source 14 leaves column 18 (99) out, and ten channels of 4
// over I0 = 2 give 2. Source 12 numbers its outputs by energy scan: the empty first scan still
// uses .1, so the points go to out.2.
TEST(EdgeCases, SourceRulesOnSmallFiles) {
  const struct {
    const char* what;
    int source;
    std::string text, answers, output;
    std::vector<testing::Written> expected;
  } cases[] = {
      {"source 0 with no line skipped reads the first line", 0, "8000 100 50\n8010 100 25\n",
       "0\n0\n3\n1\n2\n3\nout\n", "out.txt", {{0.6931471805599453, 8000}, {1.3862943611198906, 8010}}},
      {"source 14: I0 = 2, ten channels of 4", 14,
       std::string(24, '\n') + Record(26, {{1, 9.0}, {3, 2}, {15, 4}, {16, 4}, {17, 4}, {18, 99}, {19, 4},
                                           {20, 4}, {21, 4}, {22, 4}, {23, 4}, {24, 4}, {25, 4}}),
       "out\n", "out.txt", {{2, 9000}}},
      {"source 3 in fluorescence: #2/#3", 3, "Fluorescence/Absorption: F\nENERGY\n8000 30 120\n", "out\n",
       "out.txt", {{0.25, 8000}}},
      {"source 3 in absorption: ln(#3/#2)", 3, "Fluorescence/Absorption: A\nENERGY\n8000 30 60\n", "out\n",
       "out.txt", {{0.6931471805599453, 8000}}},
      {"source 12: an empty energy scan keeps its number", 12,
       "head\n\n#L Energy\n#L Energy\n" + Record(41, {{1, 9.0}, {10, 2}, {34, 1}}), "out\n", "out.2", {{0.5, 9000}}},
      {"source 12: #34 = 0 gives 0 even over a zero I0", 12,
       "head\n\n#L Energy\n" + Record(41, {{1, 9.0}, {10, 0}, {34, 0}}), "out\n", "out.1", {{0, 9000}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ConvertRun run(std::to_string(c.source) + "\nin.dat\n" + c.answers);
    run.files.Add("in.dat", c.text);
    ASSERT_FALSE(run.Go().has_value()) << run.con.Transcript();
    const auto got = ReadWritten(run.Out(c.output));
    ASSERT_EQ(got.size(), c.expected.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].y, c.expected[i].y, 1e-15);
      // Energies are compared exactly because each is a plain product such as 9.0 × 1000.
      EXPECT_EQ(got[i].e, c.expected[i].e);
    }
  }
}

// Each case holds zero divisors, zero or negative quotients under a logarithm, and one good
// record. For example, source 0 keeps "1 100 50" and "5 100 25" and drops three, while source 0
// with mode 1 drops "1 0 50" because 50/0 has no value. Source 12 drops #34/#10 = 5/0, and source
// 15 drops a zero in column 60 and one in column 59.
TEST(BadValues, ZeroDivisorsAndLogarithmsOfNonPositiveQuotientsAreDroppedAndCounted) {
  const struct {
    int source;
    std::string text, answers, output;
    int kept, dropped;
  } cases[] = {
      {0, "1 100 50\n2 100 0\n3 -5 50\n4 0 50\n5 100 25\n", "0\n0\n3\n1\n2\n3\nout\n", "out.txt", 2, 3},
      {0, "1 0 50\n2 100 50\n", "0\n1\n3\n1\n2\n3\nout\n", "out.txt", 1, 1},
      {1, "\"@@@\"\n12000,1000,0\n12100,0,500\n12200,1000,500\n", "6.271\nout\n", "out.txt", 1, 2},
      {2, "\"@@@\"\n12000,0,500\n12200,1000,500\n", "6.271\nout\n", "out.txt", 1, 1},
      {4, "t\n1 100 0\n2 -1 50\n3 100 50\n", "1\nout\n", "out.txt", 1, 2},
      {5, "t\n1 0 50\n3 100 50\n", "1\nout\n", "out.txt", 1, 1},
      {6, "1 100 0 1\n2 0 50 1\n3 100 50 1\n", "out\n", "out.txt", 1, 2},
      {7, "1 0 50 1\n3 100 50 1\n", "out\n", "out.txt", 1, 1},
      {8, "1 0 0 0 5\n2 10 0 0 5\n", "5\n", "in.txt", 1, 1},
      {9, "8.0 1 0 50 25\n8.1 1 -100 50 25\n8.2 1 100 50 25\n", "0\nout\n", "out.txt", 1, 2},
      {12, "h\n\n#L Energy\n" + Record(41, {{10, 0}, {34, 5}}) + Record(41, {}), "out\n", "out.1", 1, 1},
      {14, std::string(24, '\n') + Record(26, {{3, 0}}) + Record(26, {}), "out\n", "out.txt", 1, 1},
      {15, "#L Energy\n" + Record(73, {{60, 0}}) + Record(73, {{59, 0}}) + Record(73, {}), "out.txt\n", "out.txt",
       1, 2},
      {16, "#L Energy\n" + Record(73, {{59, 0}}) + Record(73, {}), "out.txt\n", "out.txt", 1, 1},
      {18, "Col 19\n" + Record(19, {{4, 0}}) + Record(19, {}), "out\n", "out.dat", 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("source " + std::to_string(c.source) + ": " + c.text.substr(0, 40));
    ConvertRun run(std::to_string(c.source) + "\nin.dat\n" + c.answers);
    run.files.Add("in.dat", c.text);
    ASSERT_FALSE(run.Go().has_value()) << run.con.Transcript();
    // The file must exist before its lines are counted: every case keeps one point, so a file is
    // always written.
    ASSERT_TRUE(run.files.Has(c.output)) << run.con.Transcript();
    EXPECT_EQ(Lines(run.Out(c.output)), c.kept);
    EXPECT_FALSE(HasNonFinite(run.Out(c.output))) << run.Out(c.output);
    // The dropped count is read from the transcript line, so a point that vanished without being
    // counted fails here even when kept is right.
    EXPECT_NE(run.con.Transcript().find(std::to_string(c.dropped) + " point(s) of /work/in.dat dropped"),
              std::string::npos)
        << run.con.Transcript();
  }
}

// Markers must match whole: "@@" is not "@@@", "#L Energ" is not "#L Energy" and "Col 18" is not
// "Col 19". Each run must end with kExitBadData and a one-line message naming the marker, and no
// file may be written.
TEST(MissingMarker, NamedOnOneLineNothingWritten) {
  const struct {
    int source;
    std::string text, answers, marker;
  } cases[] = {
      {1, "\"@@\"\n12000,1000,500\n", "6.271\n", "\"@@@\""},
      {2, "", "6.271\n", "\"@@@\""},
      {3, "PULS\nENERGY\n8000 1 2\n", "", "Fluorescence/Absorption:"},
      {3, "Fluorescence/Absorption: A\n8000 1 2\n", "", "ENERGY"},
      {13, "Col 11\n" + Record(12, {}), "", "Col 12"},
      {15, "#L Energ\n" + Record(73, {}), "out\n", "#L Energy"},
      {16, "#S 1\n", "out\n", "#L Energy"},
      {17, "Col 1\n", "", "Col 11"},
      {18, "Col 1\nCol 18\n" + Record(19, {}), "", "Col 19"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("source " + std::to_string(c.source) + " without " + c.marker);
    ConvertRun run(std::to_string(c.source) + "\nin.dat\n" + c.answers);
    run.files.Add("in.dat", c.text);
    const auto exit = run.Go();
    ASSERT_TRUE(exit.has_value());
    EXPECT_EQ(exit->code, kExitBadData);
    EXPECT_EQ(exit->message, "The line \"" + c.marker + "\" was not found in /work/in.dat: nothing written.");
    EXPECT_EQ(run.files.writes(), 0);
  }
}

// The header of source 12 ends only at an empty line; without one the whole file is header, so
// even a "#L Energy" line gives no scan. Energy scans without readable records, files of only
// comments and files of only blank lines are refused with a different message, again writing
// nothing.
TEST(MissingMarker, NoEnergyScanAndNoPointAreRefusedToo) {
  const struct {
    int source;
    std::string text, answers, message;
  } cases[] = {
      {12, "h\n\n#L Theta\n" + Record(41, {}), "out\n",
       "No scan of /work/in.dat has \"Energy\" in its #L line: nothing written."},
      {12, "header without its empty line\n#L Energy\n", "out\n",
       "No scan of /work/in.dat has \"Energy\" in its #L line: nothing written."},
      {12, "h\n\n#L Energy\nnone\n#L Energy\n", "out\n", "No points could be read from /work/in.dat: nothing written."},
      {6, "# only a comment\n\n", "", "No points could be read from /work/in.dat: nothing written."},
      {10, std::string(30, '\n'), "", "No points could be read from /work/in.dat: nothing written."},
  };
  for (const auto& c : cases) {
    ConvertRun run(std::to_string(c.source) + "\nin.dat\n" + c.answers);
    run.files.Add("in.dat", c.text);
    const auto exit = run.Go();
    ASSERT_TRUE(exit.has_value());
    EXPECT_EQ(exit->code, kExitBadData);
    EXPECT_EQ(exit->message, c.message);
    EXPECT_EQ(run.files.writes(), 0);
  }
}

// 100005 records are held to 100000, with a line telling so. Source 8 refuses 4 and 25 columns and
// takes 7, which leaves 3 channels after energy, I0 and two more, so the files run to scan.3 and
// no further.
TEST(Limits, CapacityChannelsAndModeAreHeldWithALine) {
  std::string big;
  for (int i = 1; i <= 100005; ++i) big += std::to_string(i) + " 3 1 1\n";
  ConvertRun run("6\nbig.dat\nout\n");
  run.files.Add("big.dat", big);
  ASSERT_FALSE(run.Go().has_value());
  EXPECT_EQ(Lines(run.Out("out.txt")), 100000);
  EXPECT_NE(run.con.Transcript().find("Only the first 100000 points of /work/big.dat were read: the program holds no more."),
            std::string::npos);

  ConvertRun gilda("8\nscan.gil\n4\n25\n7\n");
  gilda.files.Add("scan.gil", Record(7, {}));
  ASSERT_FALSE(gilda.Go().has_value());
  const std::string refusal = " The file has 5 to 24 columns: energy, I0, two more and 1 to 20 channels.\n";
  EXPECT_NE(gilda.con.Transcript().find("columns: 4\n" + refusal), std::string::npos) << gilda.con.Transcript();
  EXPECT_NE(gilda.con.Transcript().find("columns: 25\n" + refusal), std::string::npos);
  EXPECT_TRUE(gilda.files.Has("scan.3"));
  EXPECT_FALSE(gilda.files.Has("scan.4"));

  // The mode prompt refuses 3 and -1 and takes 2; in mode 2 the ordinate is the column value
  // itself, 1.5.
  ConvertRun arbitrary("0\nin.dat\n0\n3\n-1\n2\n2\n1\n2\nout\n");
  arbitrary.files.Add("in.dat", "8000 1.5\n");
  ASSERT_FALSE(arbitrary.Go().has_value());
  const std::string& t = arbitrary.con.Transcript();
  EXPECT_NE(t.find("2 for absorption coefficient\n3\n The mode is 0, 1 or 2.\n-1\n The mode is 0, 1 or 2.\n2\n"),
            std::string::npos)
      << t;
  EXPECT_EQ(ReadWritten(arbitrary.Out("out.txt"))[0].y, 1.5);
}

TEST(BadNumber, OutsideTheCatchingSourcesEndsNamingFileAndLine) {
  const struct {
    int source;
    std::string text, answers, message;
  } cases[] = {
      {6, "1 2 3 4\n5 x 7 8\n", "", "Runtime error 106: invalid number \"x\" in file /work/in.dat, line 2"},
      {8, "1 2 3 4 5\n6 7 8 9 1O\n", "5\n", "Runtime error 106: invalid number \"1O\" in file /work/in.dat, line 2"},
      {13, "x\nCol 12\n\n" + Record(12, {}) + "1 2 3 4 5 6 7 8 9 10 11 **\n", "",
       "Runtime error 106: invalid number \"**\" in file /work/in.dat, line 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    ConvertRun run(std::to_string(c.source) + "\nin.dat\n" + c.answers);
    run.files.Add("in.dat", c.text);
    const auto exit = run.Go();
    ASSERT_TRUE(exit.has_value());
    EXPECT_EQ(exit->code, kExitBadNumber);
    EXPECT_EQ(exit->message, c.message);
    EXPECT_EQ(run.files.writes(), 0);
  }
}

// Source 8 names its outputs after the input, so "scan7.txt" and "scan7.2" match names it would
// write; the run ends before any write, leaving the input as it was.
TEST(InputProtected, NoOutputNameReplacesTheInput) {
  // Source 8 names its files after the input: stop before anything.
  for (const char* input : {"scan7.txt", "scan7.2"}) {
    ConvertRun run(std::string("8\n") + input + "\n7\n");
    run.files.Add(input, Record(7, {}));
    const auto exit = run.Go();
    ASSERT_TRUE(exit.has_value()) << input;
    EXPECT_EQ(exit->code, kExitBadData);
    EXPECT_NE(exit->message.find("would replace the input file"), std::string::npos);
    EXPECT_EQ(run.files.writes(), 0);
    EXPECT_EQ(run.Out(input), Record(7, {}));
  }
  // The prompts ask again.
  const struct {
    int source;
    std::string input, text, answers, refused, written;
  } cases[] = {
      {6, "run5.txt", "1 2 3 4\n", "run5\nother\n", "run5.txt", "other.txt"},
      {6, "run5.xas", "1 2 3 4\n", "run5.xas\nrun5\n", "run5.xas", "run5.txt"},
      {9, "x.ref", "8 1 2 3 4\n", "0\nx.raw\ny\n", "x.ref", "y.ref"},
      {11, "s.rb", Record(17, {}), "0\ns\nt\n", "s.rb", "t.rb"},
      {12, "scan.2", "h\n\n#L Energy\n" + Record(41, {}), "scan\nnew\n", "scan.2", "new.1"},
      {14, "d.txt", std::string(24, '\n') + Record(26, {}), "d.dat\ne\n", "d.txt", "e.txt"},
      {15, "a.dat", "#L Energy\n" + Record(73, {}), "a.dat\nb.dat\n", "a.dat", "b.dat"},
      {18, "c.dat", "Col 19\n" + Record(19, {}), "c\nd\n", "c.dat", "d.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    ConvertRun run(std::to_string(c.source) + "\n" + c.input + "\n" + c.answers);
    run.files.Add(c.input, c.text);
    ASSERT_FALSE(run.Go().has_value()) << run.con.Transcript();
    EXPECT_NE(run.con.Transcript().find(c.refused + " is the input file: give another name."), std::string::npos)
        << run.con.Transcript();
    // The input must be unchanged after the run, and the second answer must be the name actually
    // used.
    EXPECT_EQ(run.Out(c.input), c.text);
    EXPECT_TRUE(run.files.Has(c.written));
  }
}

// Both 0 and -6.271 are asked again. Of the three data lines, ",1000,500" has no angle and
// "12000,1000" has no I, so both are skipped and counted; the one point left, at 9509.10 eV, is
// also the edge.
TEST(PwaAnswers, TwoDThatIsNotPositiveIsAskedAgain) {
  ConvertRun run("1\nin.dat\n0\n-6.271\n6.271\nout\n");
  run.files.Add("in.dat", "\"@@@\"\n12000,1000,500\n,1000,500\n12000,1000\n");
  ASSERT_FALSE(run.Go().has_value());
  const std::string& t = run.con.Transcript();
  EXPECT_NE(t.find("Enter parameter 2d:0\n 2d is the crystal's spacing in A: a positive number.\n"
                   "Enter parameter 2d:-6.271\n 2d is the crystal's spacing in A: a positive number.\n"
                   "Enter parameter 2d:6.271\n"),
            std::string::npos)
      << t;
  EXPECT_NE(t.find("2 line(s) of /work/in.dat are not \"angle,I0,I\" giving a positive energy and were skipped."),
            std::string::npos);
  EXPECT_NE(t.find("File: /work/in.dat  Length:      1\n"
                   "The absorption edge=    9509.10 eV  (point number    1).\n"
                   "Emin=    9509.10 eV   Emax=    9509.10 eV.\n"),
            std::string::npos)
      << t;
}

}  // namespace
}  // namespace tivro
