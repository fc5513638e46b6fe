// TIVRODIST driven by keystroke scripts on files in memory.
#include "rdf/tivrodist.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <regex>

#include "fitting/fit_test_fixture.h"
#include "platform/canvas_graphics.h"
#include "platform/exit_codes.h"
#include "platform/fake_console.h"
#include "platform/file_system.h"
#include "platform/graphics_fonts.h"
#include "platform/recording_graphics.h"
#include "platform/testing/program_exit.h"
#include "rdf/rdf_test_fixture.h"

namespace tivro {
namespace {

using testing::RdfSpec;
using testing::Rows;

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = text.find('\n', pos);
    out.push_back(text.substr(pos, end - pos));
    if (end == std::string::npos) break;
    pos = end + 1;
  }
  return out;
}

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

class TivroDistTest : public ::testing::Test {
 protected:
  TivroDistTest()
      : amp_(testing::TableSpline(testing::TableText(testing::FakeAmplitude))),
        pha_(testing::TableSpline(testing::TableText(testing::FakePhase))),
        canvas_(LoadGraphicsFonts()),
        graphics_(canvas_) {
    SetUpFiles();
  }
  void SetUpFiles() {
    fs_.Add("amp.dat", testing::TableText(testing::FakeAmplitude));
    fs_.Add("amp2.dat", testing::TableText([](double k) { return 2 * testing::FakeAmplitude(k); }));
    fs_.Add("pha.dat", testing::TableText(testing::FakePhase));
    fs_.Add("zero.dat", "0 0.05\n0 20\n");
    fs_.Add("exp.chi", testing::GaussianShellText(amp_, pha_, 6, 2.3, 0.005, 3.0, 16.0));
  }

  int Run(const RdfSpec& spec, const std::string& answers) {
    fs_.Add("dist.inp", testing::RdfParamText(spec));
    return RunScript("dist.inp\n" + answers);
  }
  int RunScript(const std::string& script) {
    console_ = std::make_unique<FakeConsole>(script);
    int code = -1;
    const auto exit = testing::CatchExit([&] { code = RunTivroDist(*console_, fs_, graphics_); });
    message_ = exit ? exit->message : "";
    return exit ? exit->code : code;
  }
  std::string File(const std::string& name) const { return fs_.Content(name); }
  std::string Transcript() const { return console_->Transcript(); }

  // chi_a k^2 = sum_i c_i K[i][a] G_i written out again: Simpson's weights,
  // the kernel from the reference spline of the tables (dE0 = 0, n = 2).
  // An even count takes the three-eighths rule over the first three
  // intervals.
  double Model(double k, const std::vector<std::vector<double>>& rdf) const {
    const int nr = static_cast<int>(rdf.size());
    const int s = nr % 2 == 0 ? 3 : 0;
    const double dr = (rdf.back()[1] - rdf.front()[1]) / (nr - 1);
    double sum = 0;
    for (int i = 0; i < nr; ++i) {
      const int j = i - s;
      double c = j < 0 ? 0 : (j == 0 || i == nr - 1) ? 1.0 / 3 : (j % 2 == 1 ? 4.0 / 3 : 2.0 / 3);
      if (s == 3 && i <= 3) c += (i == 0 || i == 3) ? 3.0 / 8 : 9.0 / 8;
      const double R = rdf[0][1] + i * dr;
      sum += c * rdf[i][0] * k * k * amp_(k) * std::sin(2 * k * R + pha_(k)) * dr / (k * R * R);
    }
    return sum;
  }

  testing::FmmSpline amp_, pha_;
  VirtualFileSystem fs_;
  CanvasGraphics canvas_;
  RecordingGraphics graphics_;
  std::unique_ptr<FakeConsole> console_;
  std::string message_;
};

TEST_F(TivroDistTest, ScriptedRunWritesEveryFileInItsLayout) {
  RdfSpec spec;
  spec.max_iterations = 20;
  spec.line2 = "3.0 16.0 0.05 2 2 2 2.0 2.6";
  // No start file, keep nRec; 20 iterations, then 5 more, then stop.
  ASSERT_EQ(Run(spec, "NN" "Y5\nN"), 0) << message_;
  const std::string t = Transcript();
  for (const char* line :
       {"TIVRODIST", "for two shells", "Version 8.5",
        " Model-independent Radial Distribution Function determination",
        " Maximum number of iterations =   20", " Experimental EXAFS signal is multiplied by k^2",
        " Fit will be performed for EXAFS signals multiplied by k^2", " Absorber phase shift: zero.dat",
        " Backscattering amplitude: amp.dat", " Backscattering phase shift: pha.dat",
        "    Rmin =   2.00 A    Kmin =   3.00 1/A", "    Rmax =   2.60 A    Kmax =  16.00 1/A",
        "Do you want to use starting RDF function ?(y/n)  N",
        "Recommended number of points in R-space:  61", "Do you want to change it ?(y/n)  N",
        "function with a position of its maximum at   2.30 A.", " Initialization of arrays:    2 %", " 100 %\n",
        "                  Starting error           Final error",
        "Do you want to continue fitting ?(y/n) Y", "Enter new maximal number of iterations: ",
        "File written: fit.chi", "File written: report.txt", "File written: rdf.txt",
        "File written: residual.txt"}) {
    EXPECT_TRUE(Has(t, line)) << line;
  }
  // Twenty-five iteration lines, the counter running on into the second run.
  const std::regex iteration(R"(Iteration #( {0,2}\d+)    ([ -]\d\.\d{4}E[-+]\d{3})     ([ -]\d\.\d{4}E[-+]\d{3})  ([ -]\d\.\d{4}E[-+]\d{3}))");
  int count = 0;
  double last_after = -1;
  for (const std::string& line : Lines(t)) {
    std::smatch m;
    if (!std::regex_match(line, m, iteration)) continue;
    ++count;
    EXPECT_EQ(std::stoi(m[1]), count);
    if (last_after >= 0) {
      EXPECT_EQ(std::stod(m[2]), last_after) << line;
    }
    last_after = std::stod(m[4]);
  }
  EXPECT_EQ(count, 25);

  // The distribution: 61 points, R = 2.00 .. 2.60 by 0.01, G in 23 + 8.4.
  const auto rdf = Rows(File("rdf.txt"));
  ASSERT_EQ(rdf.size(), 61u);
  EXPECT_EQ(Lines(File("rdf.txt"))[0].size(), 31u);
  for (int i = 0; i < 61; ++i) {
    EXPECT_NEAR(rdf[i][1], 2.0 + 0.01 * i, 5e-5);
    EXPECT_GE(rdf[i][0], 0);
  }
  // The fitted signal is the model of that distribution, evaluated here;
  // with the residual it gives back the data.
  const auto fit = Rows(File("fit.chi"));
  const auto res = Rows(File("residual.txt"));
  const auto data = Rows(File("exp.chi"));
  ASSERT_EQ(fit.size(), 261u);
  ASSERT_EQ(res.size(), 261u);
  EXPECT_EQ(Lines(File("fit.chi"))[0].size(), 21u);
  EXPECT_EQ(Lines(File("residual.txt"))[0].size(), 21u);
  double sum2 = 0;
  for (int a = 0; a < 261; ++a) {
    const double k = 3 + 0.05 * a;
    EXPECT_NEAR(fit[a][1], k, 5e-5);
    EXPECT_NEAR(fit[a][0], Model(k, rdf), 2e-6) << k;
    EXPECT_NEAR(fit[a][0] + res[a][0], data[a][0], 2e-6) << k;
    sum2 += (data[a][0] - Model(k, rdf)) * (data[a][0] - Model(k, rdf));
  }
  // The report.
  const auto rep = Lines(File("report.txt"));
  ASSERT_EQ(rep.size(), 9u);
  EXPECT_EQ(rep[0], "Name of file with starting parameters: /work/dist.inp");
  EXPECT_EQ(rep[1], "Experimental spectrum: exp.chi");
  EXPECT_EQ(rep[2], "Kmin=  3.000   Kmax= 16.000   n(k^n)=  2   Delta R = 0.60");
  EXPECT_EQ(rep[3], "Rmin=  2.000    Rmax=  2.600      dR =  0.01");
  EXPECT_EQ(rep[4], "Total number of fitting parameters:  61");
  EXPECT_EQ(rep[5], "");
  EXPECT_EQ(rep[6], "   dE0     (eV) =   0.000");
  EXPECT_EQ(rep[7], "");
  ASSERT_EQ(rep[8].substr(0, 17), "Best Fit ERROR = ");
  EXPECT_EQ(rep[8].size(), 17u + 23u);
  EXPECT_NEAR(std::stod(rep[8].substr(17)), sum2 / 261, 1e-3 * sum2 / 261 + 1e-10);
  EXPECT_NEAR(std::stod(rep[8].substr(17)), last_after, 1e-5 * last_after);
}

}  // namespace
}  // namespace tivro

namespace tivro {
namespace {

struct BadCase {
  const char* what;
  std::function<void(testing::RdfSpec&, VirtualFileSystem&)> change;
  int code;
  std::string named;  // what the message must name
};

TEST_F(TivroDistTest, BadInputEndsWithOneLineNamingFileAndLineAndWritesNothing) {
  const BadCase cases[] = {
      {"missing absorber phase", [](auto& s, auto&) { s.absorber = "nothere.dat"; }, kExitFileNotFound,
       "line 3: nothere.dat"},
      {"missing amplitude", [](auto& s, auto&) { s.amplitudes = "amp.dat gone.dat"; s.phases = "pha.dat pha.dat"; },
       kExitFileNotFound, "line 5: gone.dat"},
      {"word on line 2", [](auto& s, auto&) { s.line2 = "3.0 16.0 x 2 2 2 2.0 2.6"; }, kExitBadNumber,
       "line 2: \"x\""},
      {"three amplitudes", [](auto& s, auto&) { s.amplitudes = "amp.dat amp.dat amp.dat"; }, kExitBadData,
       "line 5"},
      {"three phases", [](auto& s, auto&) { s.phases = "pha.dat pha.dat pha.dat"; }, kExitBadData, "line 6"},
      {"two amplitudes, one phase", [](auto& s, auto&) { s.amplitudes = "amp.dat amp2.dat"; }, kExitBadData,
       "line 6"},
      {"Rmin 0", [](auto& s, auto&) { s.line2 = "3.0 16.0 0.05 2 2 2 0 2.6"; }, kExitBadData, "line 2"},
      {"dE0 makes k' imaginary", [](auto& s, auto&) { s.de0 = -40; }, kExitBadData, "line 4"},
      {"dE0 makes k' zero", [](auto& s, auto&) { s.de0 = -9 * 7.62 / 2; }, kExitBadData, "line 4"},
      {"word in the spectrum", [](auto&, auto& fs) { fs.Add("exp.chi", "0.1 3.0\n0.2 abc\n0.3 3.1\n"); },
       kExitBadNumber, "exp.chi, line 2"},
      {"word in a table", [](auto&, auto& fs) { fs.Add("pha.dat", "1 0.05\n1 0.1\nphase 0.15\n"); },
       kExitBadNumber, "pha.dat, line 3"},
      {"empty output name", [](auto& s, auto&) { s.rdf = " "; }, kExitBadData, "line 11"},
  };
  for (const BadCase& c : cases) {
    fs_ = VirtualFileSystem();
    TivroDistTest::SetUpFiles();
    testing::RdfSpec spec;
    c.change(spec, fs_);
    EXPECT_EQ(Run(spec, "NN"), c.code) << c.what << ": " << message_;
    EXPECT_TRUE(Has(message_, c.named)) << c.what << ": " << message_;
    EXPECT_TRUE(Has(message_, "dist.inp") || Has(message_, ".dat") || Has(message_, ".chi")) << message_;
    EXPECT_EQ(message_.find('\n'), std::string::npos) << message_;
    for (const char* out : {"fit.chi", "report.txt", "rdf.txt", "residual.txt"}) {
      EXPECT_FALSE(fs_.Has(out)) << c.what << " " << out;
    }
  }
  // A parameter file of ten lines, and an Esc at the picker.
  fs_.Add("short.inp", "1\n3 16 0.05 2 2 2 2 2.6\nzero.dat\n0\namp.dat\npha.dat\n0\nexp.chi\na\nb\n");
  EXPECT_EQ(RunScript("short.inp\n"), kExitBadData);
  EXPECT_TRUE(Has(message_, "11")) << message_;
  EXPECT_EQ(RunScript("\n\x1b"), kExitFileNotFound);
  EXPECT_TRUE(Has(message_, "no parameter file")) << message_;
}

TEST_F(TivroDistTest, KeyboardRefusalsAndTheLimitsOfARun) {
  testing::RdfSpec spec;
  spec.max_iterations = 20000;  // limited to 14999, said so
  spec.line2 = "3.0 16.0 0.05 2 2 2 1.0 3.0";
  // Change the count: 600 and 5 are refused, 101 taken; then 2 more
  // iterations after refusing 20000.
  spec.max_iterations = 1;
  ASSERT_EQ(Run(spec, "NY600\n5\n101\nY20000\n2\nN"), 0) << message_;
  const std::string t = Transcript();
  EXPECT_TRUE(Has(t, "Recommended number of points in R-space: 201"));
  EXPECT_TRUE(Has(t, "At most 500 points."));
  EXPECT_TRUE(Has(t, "At least 7 points"));
  EXPECT_TRUE(Has(t, "A run performs at most 14999 iterations."));
  EXPECT_TRUE(Has(t, "Iteration #  3"));
  EXPECT_FALSE(Has(t, "Iteration #  4"));
  EXPECT_EQ(Lines(File("report.txt"))[4], "Total number of fitting parameters: 101");
  EXPECT_EQ(Rows(File("rdf.txt")).size(), 101u);
  spec.max_iterations = 20000;
  fs_.Add("dist.inp", testing::RdfParamText(spec));
  // The parameter file's 20000 is limited and said so (no run is made here:
  // the end of input after the echo ends the program).
  EXPECT_EQ(RunScript("dist.inp\n"), kExitEndOfInput);
  EXPECT_TRUE(Has(Transcript(), " A run performs at most 14999 iterations: 14999 are used."));
}

TEST_F(TivroDistTest, TwoPairsSayTheBoundaryOneLeavesRdist2Out) {
  testing::RdfSpec spec;
  spec.max_iterations = 2;
  spec.line2 = "3.0 16.0 0.05 2 2 2 2.0 2.6";
  spec.rdist2 = 2.35;
  ASSERT_EQ(Run(spec, "NNN"), 0) << message_;
  EXPECT_FALSE(Has(Transcript(), "N.B."));  // a single pair: rdist2 is 0
  EXPECT_EQ(Lines(File("report.txt")).size(), 9u);
  spec.amplitudes = "amp.dat amp2.dat";
  spec.phases = "pha.dat pha.dat";
  ASSERT_EQ(Run(spec, "NNN"), 0) << message_;
  EXPECT_TRUE(Has(Transcript(), " N.B. Two different amplitudes will be used because rdist2= 2.350 >0 !"));
  const auto rep = Lines(File("report.txt"));
  ASSERT_EQ(rep.size(), 10u);
  EXPECT_EQ(rep[5], " N.B. Two different amplitudes were used during the fit because rdist2= 2.350 >0 !");
}

TEST_F(TivroDistTest, StartFileNonPositiveValuesAndTheShellFitsDistributionFromZero) {
  // TIVROSHELL's distribution starts at r = 0: that point is left out.
  std::string start;
  for (int i = 0; i <= 60; ++i) {
    const double r = 2.0 + 0.01 * i - (i == 0 ? 2.0 : 0.0);
    const double g = i == 5 ? -1.0 : (i == 6 ? 0.0 : 3.0);
    start += testing::Num(g) + " " + testing::Num(i == 0 ? 0.0 : r) + "\n";
  }
  fs_.Add("start.rdf", start);
  testing::RdfSpec spec;
  spec.max_iterations = 0;  // the display of the start, a key, the files
  ASSERT_EQ(Run(spec, "Ystart.rdf\nx"), 0) << message_;
  const std::string t = Transcript();
  EXPECT_TRUE(Has(t, " 1 points at R <= 0 were left out."));
  EXPECT_TRUE(Has(t, " 2 values <= 0 start at 1e-11."));
  EXPECT_TRUE(Has(t, "-- Press any key to continue -- "));
  EXPECT_FALSE(Has(t, "Iteration #"));
  const auto rdf = Rows(File("rdf.txt"));
  ASSERT_EQ(rdf.size(), 60u);
  EXPECT_NEAR(rdf[0][1], 2.01, 1e-9);
  EXPECT_EQ(rdf[4][0], 1e-11);
  EXPECT_EQ(rdf[5][0], 1e-11);
  EXPECT_EQ(rdf[6][0], 3.0);
  const auto rep = Lines(File("report.txt"));
  EXPECT_EQ(rep[3], "Rmin=  2.010    Rmax=  2.600      dR =  0.01");
  EXPECT_EQ(rep[4], "Total number of fitting parameters:  60");
  // The fitted signal is the model of the start.
  const auto fit = Rows(File("fit.chi"));
  ASSERT_EQ(fit.size(), 261u);
  for (int a = 0; a < 261; a += 5) EXPECT_NEAR(fit[a][0], Model(3 + 0.05 * a, rdf), 2e-6);
  // Esc at the start file's picker asks the question again.
  spec.line2 = "3.0 16.0 0.05 2 2 2 2.0 2.6";
  ASSERT_EQ(Run(spec, "Y\n\x1bNNx"), 0) << message_;
  EXPECT_TRUE(Has(Transcript(), " No starting distribution was chosen."));
  EXPECT_EQ(Rows(File("rdf.txt")).size(), 61u);
}

}  // namespace
}  // namespace tivro

namespace tivro {
namespace {

// The picture: both panels' frames, the captions where this program puts
// them (left of the panel by 68 pixels, below it by 24), the curves in
// their colours and the legend in pieces.
TEST_F(TivroDistTest, PictureHasBothPanelsCaptionsCurvesAndLegend) {
  testing::RdfSpec spec;
  spec.max_iterations = 3;
  spec.line2 = "3.0 16.0 0.05 2 2 2 2.0 2.6";
  graphics_.ClearOps();
  ASSERT_EQ(Run(spec, "NNN"), 0) << message_;
  EXPECT_FALSE(graphics_.IsOpen());  // closed at the end
  std::map<std::string, DrawOp> texts;
  for (const DrawOp& op : graphics_.OpsOf(DrawOp::kText)) texts[op.text] = op;
  // Left panel 100..389, right panel 489..778, both 20..549.
  // Half-way values round to even (the default rounding mode).
  auto across = [](int x1, int x2, const std::string& t) {
    return static_cast<int>(std::nearbyint((x1 + x2 - 12.0 * (t.size() + 2)) / 2)) - 10;
  };
  auto up = [](const std::string& t) {
    return static_cast<int>(std::nearbyint((20 + 549 - 12.0 * t.size()) / 2));
  };
  const std::string kx = "Wavenumber k (1/\x8F)", ky = "EXAFS CHI(k)k^2";
  const std::string rx = "Distance R (\x8F)", ry = "RDF (atoms/\x8F)";
  const struct {
    std::string text;
    int x, y, direction;
  } captions[] = {
      {kx, across(100, 389, kx), 549 + 24, kHorizontal},
      {ky, 100 - 68, up(ky), kVertical},
      {rx, across(489, 778, rx), 549 + 24, kHorizontal},
      {ry, 489 - 68, up(ry), kVertical},
  };
  EXPECT_EQ(captions[0].x, 114);  // 124.5 rounds to 124
  EXPECT_EQ(captions[1].y, 194);  // 194.5 rounds to 194
  for (const auto& c : captions) {
    ASSERT_TRUE(texts.count(c.text)) << c.text;
    const DrawOp& op = texts[c.text];
    EXPECT_EQ(op.x1, c.x) << c.text;
    EXPECT_EQ(op.y1, c.y) << c.text;
    EXPECT_EQ(op.style.font, kSansSerifFont) << c.text;
    EXPECT_EQ(op.style.direction, c.direction) << c.text;
    EXPECT_EQ(op.colour, kCyan) << c.text;
  }
  const struct {
    std::string text;
    int colour;
  } legend[] = {{"BLUE", kLightBlue}, {" - experiment   ", kCyan}, {"GREEN", kGreen},
                {" - theory   ", kCyan}, {"RED", kLightRed},      {" - residual", kCyan}};
  int x = -1;
  for (const auto& piece : legend) {
    ASSERT_TRUE(texts.count(piece.text)) << piece.text;
    const DrawOp& op = texts[piece.text];
    EXPECT_EQ(op.colour, piece.colour) << piece.text;
    EXPECT_EQ(op.y1, 5);
    EXPECT_EQ(op.style.direction, kHorizontal) << piece.text;
    if (x >= 0) {
      EXPECT_EQ(op.x1, x) << piece.text;
    }
    x = op.x1 + 8 * static_cast<int>(piece.text.size());
  }
  // Centred: as much room left of the legend as right of it.
  EXPECT_NEAR(texts["BLUE"].x1 + (x - texts["BLUE"].x1) / 2.0, 400, 4);
  // Curves: experiment blue, theory green, residual red on the left; the
  // distribution before regularisation yellow and after green on the right.
  std::map<int, int> left, right;
  for (const DrawOp& op : graphics_.OpsOf(DrawOp::kLine)) {
    if (op.viewport.x1 == 100 && op.viewport.x2 == 389) ++left[op.colour];
    if (op.viewport.x1 == 489 && op.viewport.x2 == 778) ++right[op.colour];
  }
  // A segment per pair of points: 260 of 261 k points, 60 of 61 R points.
  EXPECT_GE(left[kBlue], 260);
  EXPECT_GE(left[kGreen], 260);
  EXPECT_GE(left[kRed], 260);
  EXPECT_GE(right[kYellow], 60);
  EXPECT_GE(right[kGreen], 60);
}

}  // namespace
}  // namespace tivro

namespace tivro {
namespace {

// A start file above the cap is held at 10000 when read; a plateau at the
// cap overshoots it when smoothed (25/21 at its edge) and is held again,
// each said on a line.
TEST_F(TivroDistTest, SamplesAboveTheCapAreHeldAndSaidSo) {
  std::string start;
  for (int i = 0; i <= 60; ++i) {
    const double g = (i >= 20 && i < 25) ? 20000.0 : (i >= 25 && i < 40 ? 10000.0 : 0.0);
    start += testing::Num(g) + " " + testing::Num(2.0 + 0.01 * i) + "\n";
  }
  fs_.Add("start.rdf", start);
  testing::RdfSpec spec;
  spec.max_iterations = 0;
  ASSERT_EQ(Run(spec, "Ystart.rdf\nx"), 0) << message_;
  const std::string t = Transcript();
  EXPECT_TRUE(Has(t, " 5 values above 10000 start at 10000."));
  EXPECT_TRUE(Has(t, " 41 values <= 0 start at 1e-11."));
  // Data that are the model of the start itself: the steps are next to
  // nothing, and the smoothing alone takes the plateau's edge above 10000.
  fs_.Add("exp.chi", File("fit.chi"));
  spec.max_iterations = 1;
  ASSERT_EQ(Run(spec, "Ystart.rdf\nN"), 0) << message_;
  EXPECT_TRUE(Has(Transcript(), " The smoothing took some samples above 10000: they were held at 10000."));
  for (const auto& row : Rows(File("rdf.txt"))) {
    EXPECT_GE(row[0], 0);
    EXPECT_LE(row[0], 10000);
  }
}

}  // namespace
}  // namespace tivro
