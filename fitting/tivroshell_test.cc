// TIVROSHELL driven by a keystroke script on files in memory.
#include "fitting/tivroshell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <sstream>

#include "fitting/fit_test_fixture.h"
#include "platform/canvas_graphics.h"
#include "platform/exit_codes.h"
#include "platform/fake_console.h"
#include "platform/file_system.h"
#include "platform/graphics_fonts.h"
#include "platform/recording_graphics.h"
#include "platform/testing/program_exit.h"

namespace tivro {
namespace {

using testing::CatchExit;
using testing::ParamDraft;
using testing::ParamFileText;
using testing::ParamRow;
using testing::Reference;

// S, R, sigma^2, dE0 of the synthetic data, and the C3 .. Gamma left at 0.
const double kTruth[9] = {8.0, 2.55, 0.0045, -2.5, 0, 0, 0, 0, 0};

// Parses each line into the numbers it holds; skip_lines drops headers such as the "#D" line of a
// transform file. A blank line yields an empty row.
std::vector<std::vector<double>> Columns(const std::string& text, int skip_lines = 0) {
  std::vector<std::vector<double>> rows;
  std::istringstream in(text);
  std::string line;
  for (int i = 0; i < skip_lines; ++i) std::getline(in, line);
  while (std::getline(in, line)) {
    std::istringstream f(line);
    std::vector<double> row;
    double v;
    while (f >> v) row.push_back(v);
    rows.push_back(row);
  }
  return rows;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

// Four free rows: amplitude, distance, sigma^2 and dE0. Each starts off the truth (7 vs 8, 2.53 vs
// 2.55) inside the limits given by its second and third numbers. The other rows stay as FixedShell
// sets them.
ParamDraft OneFreeShell(int iterations = 300) {
  ParamDraft f;
  f.max_iterations = iterations;
  testing::ShellRows s = testing::FixedShell(0, 0, 0, 0);
  s[0] = {7.0, 1, 20, 1e-7};
  s[1] = {2.53, 2.3, 2.8, 1e-9};
  s[2] = {0.006, 0, 0.02, 1e-10};
  s[3] = {0.5, -10, 10, 1e-7};
  f.shells = {s};
  return f;
}

class TivroShellTest : public ::testing::Test {
 protected:
  TivroShellTest() : canvas_(LoadGraphicsFonts()), graphics_(canvas_) { AddInputs(); }

  // A fresh file system holding the tables and the synthetic data.
  void AddInputs() {
    // Starts from a new file system, so a test that runs twice begins with the input files only
    // and a write count of zero.
    fs_ = VirtualFileSystem();
    data_.clear();
    fs_.Add("amp.dat", testing::TableText(testing::FakeAmplitude));
    fs_.Add("pha.dat", testing::TableText(testing::FakePhase));
    // chi(k) k^2 of the truth on k = 2..16 by 0.025, chi first.
    std::string text;
    // 561 points on k = 2..16 by 0.025, with chi written before k, wider than the fit's 3..14
    // range.
    for (int i = 0; i <= 560; ++i) {
      const double k = 2 + 0.025 * i;
      // A little deterministic noise, so that the errors are not 0.
      const double y = ref_.Chi(k, kTruth) + 0.002 * std::sin(37.0 * i);
      data_.push_back(y);
      text += testing::Num(y) + " " + testing::Num(k) + "\n";
    }
    fs_.Add("exp.chi", text);
  }

  int Run(const ParamDraft& draft, const std::string& answers) {
    // The parameter file is added first; its name is then the first answer in the script.
    fs_.Add("fit.par", ParamFileText(draft));
    return RunScript("fit.par\n" + answers);
  }
  int RunScript(const std::string& script) {
    console_ = std::make_unique<FakeConsole>(script);
    // -1 remains only if RunTivroShell neither returns nor exits; CatchExit turns Terminate into a
    // code and a message.
    int code = -1;
    const auto exit = CatchExit([&] { code = RunTivroShell(*console_, fs_, graphics_); });
    message_ = exit ? exit->message : "";
    return exit ? exit->code : code;
  }
  std::string File(const std::string& name) const { return fs_.Content(name); }
  std::string Transcript() const { return console_->Transcript(); }

  // The data at k = 3 + 0.05 i (every other point of the file).
  double Data(int i) const { return data_.at(40 + 2 * i); }

  Reference ref_;
  std::vector<double> data_;
  VirtualFileSystem fs_;
  CanvasGraphics canvas_;
  RecordingGraphics graphics_;
  std::unique_ptr<FakeConsole> console_;
  std::string message_;
};

TEST_F(TivroShellTest, ScriptedRunRecoversTheTruthAndWritesEveryFile) {
  // The answers are dR = 1.2, no further fitting, and yes to the matrices.
  ASSERT_EQ(Run(OneFreeShell(), "1.2\nN\nY\n"), 0) << message_;
  for (const char* name : {"ft_exp.txt", "ft_calc.txt", "fit.chi", "report.txt", "rdf.txt",
                           "residual.txt", "covar.dat", "correl.dat", "correl.asc"}) {
    EXPECT_TRUE(fs_.Has(name)) << name;
    EXPECT_NE(Transcript().find(std::string(" Written: ") + name), std::string::npos) << name;
  }
  const auto report = Lines(File("report.txt"));
  // Six header lines, eleven parameter lines for the single shell, then the Gamma line, a blank
  // line and the error line.
  ASSERT_EQ(report.size(), 6u + 11u + 3u);
  EXPECT_EQ(report[0], "Name of file with starting parameters: /work/fit.par");
  EXPECT_EQ(report[1], "Experimental spectrum: exp.chi");
  EXPECT_EQ(report[2], "Kmin=  3.000   Kmax= 14.000   n(k^n)=  2   Delta R = 1.20");
  // round(2 * 11 * 1.2 / pi) = round(8.40) = 8 for k 3..14.
  EXPECT_EQ(report[3], "Max number of parameters according to the Nyquist theorem:   8");
  EXPECT_EQ(report[4], "Total number of fitting parameters:   4");
  EXPECT_EQ(report[5], "   Absorber phase shift: ");
  EXPECT_EQ(report[6], "Shell #  1");
  EXPECT_EQ(report[7], "   Scattering amplitude: amp.dat");
  EXPECT_EQ(report[8], "   Scattering phase: pha.dat");
  // Value and error in their fields, the 0xF1 byte between.
  auto value_and_error = [&](const std::string& line, const std::string& label, int w) {
    EXPECT_EQ(line.substr(0, label.size()), label) << line;
    EXPECT_EQ(line.substr(label.size() + w, 2), " \xF1") << line;
    return std::pair(std::stod(line.substr(label.size(), w)), std::stod(line.substr(label.size() + w + 2)));
  };
  const auto [S, dS] = value_and_error(report[9], "   Amplitude    = ", 9);
  const auto [R, dR] = value_and_error(report[10], "   Distance (A) = ", 12);
  const auto [s2, ds2] = value_and_error(report[11], "   DW^2   (A^2) = ", 11);
  const auto [e0, de0] = value_and_error(report[12], "   dE0     (eV) = ", 9);
  // Within about two of their own errors of the truth, the errors small.
  EXPECT_NEAR(S, kTruth[0], 2.5 * dS);
  EXPECT_NEAR(R, kTruth[1], 2.5 * dR);
  EXPECT_NEAR(s2, kTruth[2], 2.5 * ds2);
  EXPECT_NEAR(e0, kTruth[3], 2.5 * de0);
  EXPECT_LT(dS, 0.1);
  EXPECT_LT(dR, 0.002);
  EXPECT_LT(ds2, 1e-4);
  EXPECT_LT(de0, 0.3);
  EXPECT_EQ(report[13], "   Cumulant3    =  0.00000E+000 \xF1" " 0.00000E+000 Const");
  EXPECT_EQ(report[17], "");
  EXPECT_EQ(report[18], "Amplitude reduction factor (Gamma) =   0.00000 \xF1  0.00000 Const");
  EXPECT_EQ(report[19].substr(0, 17), "Best Fit ERROR = ");

  // The fitted signal and the residual: one line per grid point, 13.6 and
  // 8.4; together they give back the data.
  const auto fit = Columns(File("fit.chi"));
  const auto res = Columns(File("residual.txt"));
  // (14 - 3) / 0.05 + 1 = 221 grid points, with none skipped, because dE0 leaves every k' real.
  ASSERT_EQ(fit.size(), 221u);
  ASSERT_EQ(res.size(), 221u);
  // A value field of 13 characters plus a k field of 8 characters makes 21.
  EXPECT_EQ(Lines(File("fit.chi"))[0].size(), 21u);
  for (std::size_t i = 0; i < fit.size(); ++i) {
    const double k = 3 + 0.05 * i;
    EXPECT_NEAR(fit[i][1], k, 5e-5);
    // Fit plus residual gives back the data within the six-decimal rounding of both files.
    EXPECT_NEAR(fit[i][0] + res[i][0], Data(static_cast<int>(i)), 2e-6) << k;
    EXPECT_NEAR(fit[i][0], ref_.Chi(k, kTruth), 2e-3) << k;
  }

  // The radial distribution: a Gaussian of area S at R, from r = 0 to 6.
  const auto rdf = Columns(File("rdf.txt"));
  // r = 0..6 by 0.01 gives 601 rows; each Gaussian is cut to zero beyond 3 sigma.
  ASSERT_EQ(rdf.size(), 601u);
  EXPECT_EQ(Lines(File("rdf.txt"))[0].size(), 31u);
  for (const auto& row : rdf) {
    const double r = row[1];
    const double g = std::fabs(r - R) <= 3 * std::sqrt(s2)
                         ? S / std::sqrt(2 * std::numbers::pi * s2) * std::exp(-(r - R) * (r - R) / (2 * s2))
                         : 0.0;
    EXPECT_NEAR(row[0], g, 1e-3 * (1 + g)) << r;
  }

  // The transform of the data with the Kaiser-Bessel window (w = 2),
  // evaluated here with the standard library's I0.
  const auto ft = Columns(File("ft_exp.txt"), 1);
  EXPECT_EQ(Lines(File("ft_exp.txt"))[0].substr(0, 2), "#D");
  // lround((2.53 + 2) / 0.02 + 1) = lround(227.5) = 228 rows on r from 0 by 0.02.
  ASSERT_EQ(ft.size(), static_cast<std::size_t>(std::lround((2.53 + 2) / 0.02 + 1)));
  for (std::size_t m = 0; m < ft.size(); m += 17) {
    const double r = 0.02 * m;
    double re = 0, im = 0;
    // Trapezoid rule over the 220 intervals of width 0.05, written as 0.025 times the sum of each
    // pair of end values. The I0 ratio is 1 where t = 0, at k = 8.5.
    for (int i = 0; i < 220; ++i) {
      auto q = [&](int j, bool sine) {
        const double k = 3 + 0.05 * j;
        const double t = 1 - k / 8.5;
        const double w = std::cyl_bessel_i(0.0, 2 * std::numbers::pi * std::sqrt(std::max(0.0, 1 - t * t))) /
                         std::cyl_bessel_i(0.0, 2 * std::numbers::pi);
        const double f = w * Data(j);
        return sine ? f * std::sin(2 * r * k) : f * std::cos(2 * r * k);
      };
      re += 0.025 * (q(i, false) + q(i + 1, false));
      im += 0.025 * (q(i, true) + q(i + 1, true));
    }
    // The expected transform carries a factor of -sqrt(2/pi) on both parts.
    re *= -std::sqrt(2 / std::numbers::pi);
    im *= -std::sqrt(2 / std::numbers::pi);
    EXPECT_NEAR(ft[m][0], r, 5e-5);
    EXPECT_NEAR(ft[m][1], re, 1e-4 * (1 + std::fabs(re))) << r;
    EXPECT_NEAR(ft[m][2], im, 1e-4 * (1 + std::fabs(im))) << r;
    // The fourth column is the modulus, checked against hypot of the recomputed parts.
    EXPECT_NEAR(ft[m][3], std::hypot(re, im), 1e-4 * (1 + std::hypot(re, im))) << r;
  }
  // The model's transform after the fit matches that of the data.
  const auto calc = Columns(File("ft_calc.txt"), 1);
  ASSERT_EQ(calc.size(), ft.size());
  // Only the moduli are compared, within 1e-3, after the fit has converged.
  for (std::size_t m = 0; m < ft.size(); ++m) EXPECT_NEAR(calc[m][3], ft[m][3], 1e-3);

  // correl.asc for four free parameters: a header and 16 entries.
  const auto asc = Lines(File("correl.asc"));
  // Four free parameters give 4 x 4 = 16 entries plus one header line.
  ASSERT_EQ(asc.size(), 17u);
  EXPECT_EQ(asc[0], " \"X\"  \"Y\"  \"Correlation Matrix\" ");
  EXPECT_EQ(asc[1], "  1  1     1.000000");
  EXPECT_EQ(Lines(File("covar.dat")).size(), 4u);
  // covar.dat's diagonal is the square of the report's error (to its six
  // decimals); correl.dat has ones on its diagonal and is symmetric.
  const auto cov = Columns(File("covar.dat"));
  // The first diagonal entry is the amplitude's variance, matching the report's dS to 1e-6.
  EXPECT_NEAR(cov[0][0], dS * dS, 1e-6);
  const auto cor = Columns(File("correl.dat"));
  ASSERT_EQ(cor.size(), 4u);
  for (int a = 0; a < 4; ++a) {
    EXPECT_EQ(cor[a][a], 1.0);
    for (int b = 0; b < 4; ++b) EXPECT_EQ(cor[a][b], cor[b][a]);
  }
}

TEST_F(TivroShellTest, DisplayShowsBothPanelsAndTheLegend) {
  // Three iterations, then no to continuing and no to the matrices; only the drawing is checked.
  ASSERT_EQ(Run(OneFreeShell(3), "1.2\nN\nN\n"), 0) << message_;
  std::vector<std::pair<std::string, int>> legend;
  for (const DrawOp& op : graphics_.OpsOf(DrawOp::kText)) legend.emplace_back(op.text, op.colour);
  auto has = [&](const std::string& text, int colour) {
    for (const auto& [t, c] : legend) {
      if (t == text && c == colour) return true;
    }
    return false;
  };
  EXPECT_TRUE(has("BLUE", kLightBlue));
  EXPECT_TRUE(has(" - experiment, ", kCyan));
  EXPECT_TRUE(has("GREEN", kGreen));
  EXPECT_TRUE(has("RED", kLightRed));
  EXPECT_TRUE(has("Wavenumber k (1/\x8F)", kCyan));
  EXPECT_TRUE(has("Distance R (\x8F)", kCyan));
  EXPECT_TRUE(has("Fourier Transform", kCyan));
  EXPECT_TRUE(has("EXAFS CHI(k)k^2", kCyan));
  // Lines in the curve colours on both halves of the window.
  bool left_blue = false, right_green = false, residual = false;
  for (const DrawOp& op : graphics_.OpsOf(DrawOp::kLine)) {
    // Line coordinates are relative to their viewport, so adding the viewport origin places them
    // in the window: below 390 is the left panel, above 489 the right.
    const int x = op.x1 + op.viewport.x1;
    left_blue = left_blue || (op.colour == kLightBlue && x < 390);
    right_green = right_green || (op.colour == kGreen && x > 489);
    residual = residual || op.colour == kLightRed;
  }
  EXPECT_TRUE(left_blue);
  EXPECT_TRUE(right_green);
  EXPECT_TRUE(residual);
}

TEST_F(TivroShellTest, NoIterationsAndNoMatricesReportTheStartWithZeroErrors) {
  // With zero iterations and the matrices declined, an older covar.dat must stay exactly as it
  // was.
  fs_.Add("covar.dat", "old\n");
  ASSERT_EQ(Run(OneFreeShell(0), "1.2\nN\n"), 0) << message_;
  EXPECT_EQ(Transcript().find("Fitting started"), std::string::npos);
  EXPECT_EQ(File("covar.dat"), "old\n");
  EXPECT_FALSE(fs_.Has("correl.asc"));
  const auto report = Lines(File("report.txt"));
  EXPECT_EQ(report[9], "   Amplitude    =   7.00000 \xF1  0.00000");
  EXPECT_EQ(report[10], "   Distance (A) =   2.53000000 \xF1  0.00000000");
}

TEST_F(TivroShellTest, ContinuingRunsAtLeastOneIteration) {
  // "Y0" continues with a new count of 0 and "NN" then declines both questions. The test still
  // expects a second "Iteration #" line.
  ASSERT_EQ(Run(OneFreeShell(1), "1.2\nY0\nNN"), 0) << message_;
  const std::string t = Transcript();
  EXPECT_NE(t.find("    Enter new maximal number of iterations: 0"), std::string::npos);
  std::size_t count = 0;
  for (std::size_t p = t.find("Iteration #"); p != std::string::npos; p = t.find("Iteration #", p + 1)) ++count;
  EXPECT_EQ(count, 2u);
}

TEST_F(TivroShellTest, NyquistBoundaryAcceptsEqualAndRefusesOneMore) {
  // Four free parameters on k 3..14: 22 dR/pi = 3.5 rounds to 4 (accepted),
  // 3.15 to 3 (refused).
  ASSERT_EQ(Run(OneFreeShell(0), std::to_string(3.5 * std::numbers::pi / 22) + "\nN\n"), 0)
      << message_;
  AddInputs();
  // 22 * 0.45 / pi = 3.15 rounds to 3, below the 4 free parameters; "x" is the key that the
  // warning waits for.
  EXPECT_EQ(Run(OneFreeShell(5), "0.45\nx"), kExitBadData);
  EXPECT_NE(Transcript().find("WARNING !!! The number of fitting parameters (  4) is greater than\n"
                              "the number of degrees of freedom (  3).\n> PRESS ANY KEY TO CONTINUE <"),
            std::string::npos);
  // The refusal comes before any transform or result file is written.
  EXPECT_EQ(fs_.writes(), 0);
  EXPECT_NE(message_.find("nothing was fitted"), std::string::npos);
}

// Replaces line `line` (from 1) of a parameter file.
std::string WithLine(std::string text, int line, const std::string& content) {
  std::size_t b = 0;
  // Moves b past line - 1 newlines, so it lands on the first character of the requested line.
  for (int i = 1; i < line; ++i) b = text.find('\n', b) + 1;
  return text.replace(b, text.find('\n', b) - b, content);
}

TEST_F(TivroShellTest, BadInputEndsWithOneLineAndWritesNothing) {
  const std::string good = ParamFileText(OneFreeShell());
  ParamDraft fixed_de0 = OneFreeShell();
  fixed_de0.shells[0][3] = {-40, -40, -40, 0};  // k^2 + 2 dE0/7.62 = 9 - 10.5 at Kmin
  ParamDraft negative_s2 = OneFreeShell();
  negative_s2.shells[0][2] = {0.001, -0.01, 0.02, 0};
  ParamDraft two_shells = OneFreeShell();
  two_shells.shells.push_back(two_shells.shells[0]);
  struct Case {
    const char* what;
    std::string text;
    int code;
    std::string where;
  } cases[] = {
      {"a word for a number", WithLine(good, 6, "seven"), kExitBadNumber, "fit.par, line 6"},
      {"too few lines", good.substr(0, good.find("exp.chi")), kExitBadData, "fit.par, line 40"},
      {"dk of zero", WithLine(good, 3, "3 14 0 2 2 2"), kExitBadData, "fit.par, line 3"},
      {"a missing amplitude file", WithLine(good, 38, "nothere.dat"), kExitFileNotFound, "fit.par, line 38: nothere.dat"},
      {"a missing spectrum", WithLine(good, 40, "gone.chi"), kExitFileNotFound, "fit.par, line 40: gone.chi"},
      {"fewer names than shells", ParamFileText(two_shells), kExitBadData, "fit.par, line 38"},
      {"a fixed dE0 below the grid", ParamFileText(fixed_de0), kExitBadData, "fit.par, line 18"},
      {"a negative DW^2 limit", ParamFileText(negative_s2), kExitBadData, "fit.par, line 15"},
  };
  // Each case rebuilds the inputs, so the write count and files start fresh. Each case must end
  // with its own code, a single message line naming the place, and no writes.
  for (const Case& c : cases) {
    AddInputs();
    fs_.Add("fit.par", c.text);
    EXPECT_EQ(RunScript("fit.par\n1.2\nN\nN\n"), c.code) << c.what;
    EXPECT_NE(message_.find(c.where), std::string::npos) << c.what << ": " << message_;
    EXPECT_EQ(message_.find('\n'), std::string::npos) << c.what;
    EXPECT_EQ(fs_.writes(), 0) << c.what;
  }
}

TEST_F(TivroShellTest, AMissingAbsorberFileIsWarnedAndMarked) {
  ParamDraft f = OneFreeShell(2);
  f.absorber = "absorber.dat";
  ASSERT_EQ(Run(f, "1.2\nN\nN\n"), 0) << message_;
  EXPECT_NE(Transcript().find(" No file absorber.dat: the constant absorber phase is used."),
            std::string::npos);
  EXPECT_EQ(Lines(File("report.txt"))[5],
            "   Absorber phase shift: absorber.dat   (no such file: constant phase used)");
}

TEST_F(TivroShellTest, AGridBeyondTheDataIsWarned) {
  ParamDraft f = OneFreeShell(0);
  ASSERT_EQ(Run(f, "1.2\nN\n"), 0) << message_;
  EXPECT_EQ(Transcript().find("reaches beyond the data"), std::string::npos);
  f.line3 = "1.0 14.0 0.05 2 2 2";
  // A Kmin of 1.0 lies below the data's first k of 2.00; dR is raised to 2.0 so the Nyquist check
  // still passes.
  ASSERT_EQ(Run(f, "2.0\nN\n"), 0) << message_;
  EXPECT_NE(Transcript().find(" The fit's k range 1.00 - 14.00 reaches beyond the data of exp.chi "
                              "(2.00 - 16.00): the signal there is extrapolated."),
            std::string::npos);
}

TEST_F(TivroShellTest, TableNamesAreCutToTwelveCharactersInTheReport) {
  fs_.Add("amplitude_of_copper.dat", fs_.Content("amp.dat"));
  ParamDraft f = OneFreeShell(0);
  f.amplitude_line = "amplitude_of_copper.dat";
  ASSERT_EQ(Run(f, "1.2\nN\n"), 0) << message_;
  // "amplitude_of" is the first twelve characters of the longer name.
  EXPECT_EQ(Lines(File("report.txt"))[7], "   Scattering amplitude: amplitude_of");
}

TEST_F(TivroShellTest, ASingularMatrixLeavesErrorsUndeterminedAndNoMatrixFiles) {
  // Two shells on the same tables and parameters, both amplitudes free:
  // their derivative columns are equal.
  ParamDraft f;
  f.max_iterations = 0;
  testing::ShellRows s = testing::FixedShell(4, 2.55, 0.0045, -2.5);
  // Both shells have equal tables and values with only S free, so their derivative columns match
  // and the normal matrix has no inverse.
  s[0] = {4, 0, 20, 0};
  f.shells = {s, s};
  f.amplitude_line = "amp.dat amp.dat";
  f.phase_line = "pha.dat pha.dat";
  // No iterations; yes to the matrices, so the singular branch is the one taken.
  ASSERT_EQ(Run(f, "1.2\nY\n"), 0) << message_;
  EXPECT_NE(Transcript().find("The normal matrix is singular"), std::string::npos);
  EXPECT_FALSE(fs_.Has("covar.dat"));
  EXPECT_FALSE(fs_.Has("correl.asc"));
  const auto report = Lines(File("report.txt"));
  EXPECT_EQ(report[9], "   Amplitude    =   4.00000 \xF1not determined");
  EXPECT_EQ(report[10], "   Distance (A) =   2.55000000 \xF1  0.00000000 Const");
}

}  // namespace
}  // namespace tivro
