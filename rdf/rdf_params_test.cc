// The eleven-line parameter file: what is read, what is limited, what is
// refused and the line each refusal names.
#include "rdf/rdf_params.h"

#include <gtest/gtest.h>

#include <functional>
#include <tuple>

#include "platform/exit_codes.h"
#include "rdf/rdf_test_fixture.h"

namespace tivro {
namespace {

TEST(ParseRdfParameters, ReadsEveryLine) {
  testing::RdfSpec s;
  s.max_iterations = 20000;
  s.line2 = "2.5 15.0 0.05 3 1 2 1.7 3.1   a comment";
  s.de0 = -3.5;
  s.amplitudes = "a1.dat  a2.dat";
  s.phases = " p1.dat p2.dat ";
  s.rdist2 = 2.4;
  s.spectrum = "  my data.chi  ";
  RdfParameterFile f;
  const FitError e = ParseRdfParameters(testing::RdfParamText(s), "x.inp", f);
  ASSERT_TRUE(e.ok()) << e.message;
  // A count above the cap is lowered to 14999 and flagged, which lets the program warn when it
  // echoes the parameters.
  EXPECT_EQ(f.max_iterations, 14999);
  EXPECT_TRUE(f.iterations_limited);
  EXPECT_EQ(f.kmin, 2.5);
  EXPECT_EQ(f.kmax, 15.0);
  EXPECT_EQ(f.dk, 0.05);
  EXPECT_EQ(f.n, 3);
  EXPECT_EQ(f.edge, 1);
  EXPECT_EQ(f.m, 2);
  EXPECT_EQ(f.rmin, 1.7);
  EXPECT_EQ(f.rmax, 3.1);
  EXPECT_EQ(f.de0, -3.5);
  EXPECT_EQ(f.pairs(), 2);
  EXPECT_EQ(f.amplitude_names, (std::vector<std::string>{"a1.dat", "a2.dat"}));
  EXPECT_EQ(f.phase_names, (std::vector<std::string>{"p1.dat", "p2.dat"}));
  EXPECT_EQ(f.rdist2, 2.4);
  EXPECT_EQ(f.spectrum_name, "my data.chi");  // a name line is taken whole
  // One pair: rdist2 is 0 whatever line 7 holds.
  s.amplitudes = "a1.dat";
  s.phases = "p1.dat";
  // Parsing into the same f again also shows that the earlier 2.4 does not survive.
  ASSERT_TRUE(ParseRdfParameters(testing::RdfParamText(s), "x.inp", f).ok());
  EXPECT_EQ(f.rdist2, 0);
}

// Each case changes one line of the default spec. Bad number text gives kExitBadNumber, and values
// out of range or missing names give kExitBadData; the message must also name the line.
TEST(ParseRdfParameters, RefusesWithTheLine) {
  const struct {
    const char* what;
    std::function<void(testing::RdfSpec&)> change;
    int code;
    const char* line;
  } cases[] = {
      {"seven numbers on line 2", [](auto& s) { s.line2 = "3 16 0.05 2 2 2 1"; }, kExitBadNumber, "line 2"},
      {"n not whole", [](auto& s) { s.line2 = "3 16 0.05 2.5 2 2 1 3"; }, kExitBadNumber, "line 2"},
      {"dk 0", [](auto& s) { s.line2 = "3 16 0 2 2 2 1 3"; }, kExitBadData, "line 2"},
      {"Rmin negative", [](auto& s) { s.line2 = "3 16 0.05 2 2 2 -1 3"; }, kExitBadData, "line 2"},
      {"Rmax below Rmin", [](auto& s) { s.line2 = "3 16 0.05 2 2 2 3 2"; }, kExitBadData, "line 2"},
      {"no absorber name", [](auto& s) { s.absorber = "  "; }, kExitBadData, "line 3"},
      {"k' imaginary", [](auto& s) { s.de0 = -35; }, kExitBadData, "line 4"},
      {"grid through k = 0, dE0 < 0", [](auto& s) { s.line2 = "-1 16 0.05 2 2 2 1 3"; s.de0 = -0.1; },
       kExitBadData, "line 4"},
      {"no amplitude", [](auto& s) { s.amplitudes = ""; }, kExitBadData, "line 5"},
      {"no output name", [](auto& s) { s.report = ""; }, kExitBadData, "line 10"},
  };
  for (const auto& c : cases) {
    // A fresh spec and a fresh file for each case keep one change from leaking into the next.
    testing::RdfSpec s;
    c.change(s);
    RdfParameterFile f;
    const FitError e = ParseRdfParameters(testing::RdfParamText(s), "x.inp", f);
    EXPECT_EQ(e.code, c.code) << c.what << ": " << e.message;
    EXPECT_NE(e.message.find(std::string("x.inp, ") + c.line), std::string::npos) << e.message;
  }
  // Words where numbers belong, on lines 1, 4 and 7.
  std::string text = testing::RdfParamText(testing::RdfSpec{});
  // The searched texts match what RdfParamText writes for the default spec: 100 iterations, dE0 0
  // and rdist2 0.
  for (const auto& [from, to, line] : {std::tuple{"100   iterations", "many", "line 1"},
                                      std::tuple{"0  dE0", "none", "line 4"},
                                      std::tuple{"0  rdist2", "far", "line 7"}}) {
    std::string t = text;
    // The number and its label are replaced together, so the line holds only the word.
    t.replace(t.find(from), std::string(from).size(), to);
    RdfParameterFile f;
    const FitError e = ParseRdfParameters(t, "x.inp", f);
    EXPECT_EQ(e.code, kExitBadNumber) << t;
    // Only the line is checked here, not the file name in front of it.
    EXPECT_NE(e.message.find(line), std::string::npos) << e.message;
  }
}

}  // namespace
}  // namespace tivro
