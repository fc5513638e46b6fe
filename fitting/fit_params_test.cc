/*
 * Tests ParseFitParameters, FitGrid and CheckShellDomain on text produced by ParamFileText from a
 * ParamDraft. TwoShells supplies one valid two-shell file; each refusal case changes a single line
 * with WithLine or a single field of the draft, then checks the exit code, that the message names
 * the path and the line, and that the output object is left untouched. Further tests cover
 * half-to-even grid counts, the iteration cap, the shell domain rules and accepted comments and
 * CRLF line endings.
 */
#include "fitting/fit_params.h"

#include <gtest/gtest.h>

#include "fitting/fit_test_fixture.h"
#include "platform/exit_codes.h"

namespace tivro {
namespace {

using testing::ParamDraft;
using testing::ParamFileText;

// One parameter's value and limits; the tests apply it with a tolerance of 0.
struct ParamRowPatch {
  double value, lower, upper;
};

// Covers the three kinds of parameter: shell 1's free distance, shell 2's const DW^2 (equal
// limits) and shell 2's fixed dE0 (lower above upper).
ParamDraft TwoShells() {
  ParamDraft f;
  testing::ShellRows a = testing::FixedShell(8, 2.5, 0.004, 0);
  a[1] = {2.5, 2.3, 2.7, 1e-5};  // free distance
  testing::ShellRows b = testing::FixedShell(4, 3.6, 0.006, 1);
  b[2] = {0.006, 0.006, 0.006, 0};  // const
  b[3] = {1, 2, 0, 0};              // fixed, lower above upper
  f.shells = {a, b};
  // Only the first two words become names; the whole line must still be kept exactly as written.
  f.amplitude_line = "amp1.dat amp2.dat   trailing comment words";
  f.phase_line = "pha.dat pha.dat";
  return f;
}

TEST(FitParams, ReadsEveryLineInItsPlace) {
  FitParameterFile p;
  const std::string text = ParamFileText(TwoShells());
  ASSERT_TRUE(ParseFitParameters(text, "fit.par", p).ok());
  EXPECT_EQ(p.nshells, 2);
  EXPECT_EQ(p.max_iterations, 50);
  EXPECT_DOUBLE_EQ(p.kmin, 3);
  EXPECT_DOUBLE_EQ(p.kmax, 14);
  EXPECT_DOUBLE_EQ(p.dk, 0.05);
  EXPECT_EQ(p.n, 2);
  EXPECT_EQ(p.edge, 2);
  EXPECT_EQ(p.m, 2);
  // 8 parameters for each of the 2 shells plus Gamma: 17.
  ASSERT_EQ(p.parameters(), 17);
  EXPECT_DOUBLE_EQ(p.value[ParamIndex(1, kAmplitude)], 4);
  EXPECT_DOUBLE_EQ(p.value[ParamIndex(1, kDistance)], 3.6);
  EXPECT_TRUE(p.IsFree(ParamIndex(0, kDistance)));
  EXPECT_DOUBLE_EQ(p.tolerance[ParamIndex(0, kDistance)], 1e-5);
  // Const (equal limits) versus fixed (lower above upper): both not free,
  // only the first marked.
  EXPECT_TRUE(p.IsConst(ParamIndex(1, kDW2)));
  EXPECT_FALSE(p.IsFree(ParamIndex(1, kDE0)));
  EXPECT_FALSE(p.IsConst(ParamIndex(1, kDE0)));
  EXPECT_EQ(p.amplitude_names, (std::vector<std::string>{"amp1.dat", "amp2.dat"}));
  EXPECT_EQ(p.phase_names, (std::vector<std::string>{"pha.dat", "pha.dat"}));
  EXPECT_EQ(p.amplitude_line, "amp1.dat amp2.dat   trailing comment words");
  EXPECT_EQ(p.spectrum_name, "exp.chi");
  EXPECT_EQ(p.rdf_name, "rdf.txt");
}

TEST(FitParams, GridCountsRoundHalfToEven) {
  // (14 - 3)/0.05 = 220, plus one point.
  EXPECT_EQ(FitGrid(3, 14, 0.05).size(), 221u);
  EXPECT_EQ(FitGrid(0, 2.5, 1).size(), 3u);  // 2.5 -> 2, + 1
  EXPECT_EQ(FitGrid(0, 3.5, 1).size(), 5u);  // 3.5 -> 4, + 1
  // k_10 = 3 + 10*0.05.
  EXPECT_DOUBLE_EQ(FitGrid(3, 14, 0.05)[10], 3.5);
}

TEST(FitParams, IterationsBeyondTheHistoryAreLimited) {
  ParamDraft f = TwoShells();
  // Above kMaxIterations (999), so the value is cut rather than refused.
  f.max_iterations = 5000;
  FitParameterFile p;
  ASSERT_TRUE(ParseFitParameters(ParamFileText(f), "fit.par", p).ok());
  EXPECT_EQ(p.max_iterations, kMaxIterations);
  EXPECT_TRUE(p.iterations_limited);
}

// Replaces line `line` (from 1) of the text.
std::string WithLine(std::string text, int line, const std::string& content) {
  std::size_t b = 0;
  // Skips line - 1 newlines to reach the start of the wanted line.
  for (int i = 1; i < line; ++i) b = text.find('\n', b) + 1;
  const std::size_t e = text.find('\n', b);
  return text.replace(b, e - b, content);
}

TEST(FitParams, RefusesBadFilesNamingTheLine) {
  const std::string good = ParamFileText(TwoShells());
  std::string short_text = good.substr(0, good.find("pha.dat pha.dat"));
  ParamDraft too_many;
  // 21 shells, one more than kMaxShells.
  too_many.shells.assign(21, testing::FixedShell(1, 2, 0.003, 0));
  too_many.amplitude_line = too_many.phase_line = "a";
  ParamDraft outside = TwoShells();
  // A free distance starting at 2.9, above its upper limit 2.7, reported on shell 1's distance
  // value line, 10.
  outside.shells[0][1] = {2.9, 2.3, 2.7, 0};
  ParamDraft gamma_outside = TwoShells();
  gamma_outside.gamma = {0.5, 0, 0.1, 0};
  struct Case {
    const char* what;
    std::string text;
    int code;
    const char* where;
  } cases[] = {
      {"too few lines", short_text, kExitBadData, "line 39"},
      {"a word for a number", WithLine(good, 10, "8 eight"), kExitBadNumber, "line 10"},
      {"one value for two shells", WithLine(good, 7, "2.3"), kExitBadNumber, "line 7"},
      {"a word for N", WithLine(good, 1, "two"), kExitBadNumber, "line 1"},
      {"zero shells", WithLine(good, 1, "0"), kExitBadData, "line 1"},
      {"more than 20 shells", ParamFileText(too_many), kExitBadData, "line 1"},
      {"dk of zero", WithLine(good, 3, "3 14 0 2 2 2"), kExitBadData, "line 3"},
      {"negative dk", WithLine(good, 3, "3 14 -0.05 2 2 2"), kExitBadData, "line 3"},
      {"a real for n", WithLine(good, 3, "3 14 0.05 2.5 2 2"), kExitBadNumber, "line 3"},
      {"a one-point grid", WithLine(good, 3, "3 3 0.05 2 2 2"), kExitBadData, "line 3"},
      {"a grid beyond 10010", WithLine(good, 3, "0 20 0.001 2 2 2"), kExitBadData, "line 3"},
      {"fewer names than shells", WithLine(good, 38, "amp1.dat"), kExitBadData, "line 38"},
      {"an empty spectrum name", WithLine(good, 40, "  "), kExitBadData, "line 40"},
      {"a free start outside its limits", ParamFileText(outside), kExitBadData, "line 10"},
      {"Gamma outside its limits", ParamFileText(gamma_outside), kExitBadData, "line 5"},
      {"nan as a value", WithLine(good, 5, "nan 0 0 0"), kExitBadNumber, "line 5"},
  };
  for (const Case& c : cases) {
    FitParameterFile p;
    // A sentinel: any write to p on a refused file would change it.
    p.nshells = -7;
    const FitError e = ParseFitParameters(c.text, "dir/fit.par", p);
    EXPECT_EQ(e.code, c.code) << c.what;
    EXPECT_NE(e.message.find("dir/fit.par"), std::string::npos) << c.what << ": " << e.message;
    EXPECT_NE(e.message.find(c.where), std::string::npos) << c.what << ": " << e.message;
    EXPECT_EQ(p.nshells, -7) << c.what << ": the output is left alone";
  }
}

TEST(FitParams, DistancesAndDisorderOutsideTheModelsDomainAreRefused) {
  struct Case {
    int kind;
    ParamRowPatch row;
    const char* where;
  };
  // Each case patches shell 2 only; the distance lines are 10 and 11 and the DW^2 lines are 14 and
  // 15.
  const Case cases[] = {
      {kDistance, {0.0, 0.0, 0.0}, "line 10"},     // fixed R = 0
      {kDistance, {2.5, 0.0, 3.0}, "line 11"},     // free R that may reach 0
      {kDW2, {-0.001, -0.001, -0.001}, "line 14"}, // fixed negative sigma^2
      {kDW2, {0.003, -0.01, 0.02}, "line 15"},     // free, lower limit below 0
  };
  for (const Case& c : cases) {
    ParamDraft draft = TwoShells();
    draft.shells[1][c.kind] = {c.row.value, c.row.lower, c.row.upper, 0};
    FitParameterFile p;
    // These files parse, since the layout allows them; only CheckShellDomain refuses them.
    ASSERT_TRUE(ParseFitParameters(ParamFileText(draft), "fit.par", p).ok());
    const FitError e = CheckShellDomain(p);
    EXPECT_EQ(e.code, kExitBadData) << c.where;
    EXPECT_NE(e.message.find(std::string("fit.par, ") + c.where + ": shell 2"), std::string::npos)
        << e.message;
  }
  FitParameterFile p;
  ASSERT_TRUE(ParseFitParameters(ParamFileText(TwoShells()), "fit.par", p).ok());
  EXPECT_TRUE(CheckShellDomain(p).ok());
}

TEST(FitParams, CommentsAfterTheNumbersAndCrLfAreAccepted) {
  std::string text = ParamFileText(TwoShells());
  text = WithLine(text, 3, "3.0 14.0 0.05 2 2 2 k range, weight, edge, file weight");
  std::string crlf;
  // Every line break becomes CR LF, including those of the output names on the last lines.
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  FitParameterFile p;
  ASSERT_TRUE(ParseFitParameters(crlf, "fit.par", p).ok());
  EXPECT_EQ(p.m, 2);
  EXPECT_EQ(p.rdf_name, "rdf.txt");
}

}  // namespace
}  // namespace tivro
