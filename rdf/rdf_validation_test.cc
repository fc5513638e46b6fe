// A chi(k) made from a known distribution must give it back: one Gaussian
// shell of Cu (12 atoms at 2.55 Angstrom, sigma^2 = 0.004 Angstrom^2) over
// tivropath's tables of FEFF's first Cu-Cu path, k 3-16, n = 2, from the
// default Gaussian start.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/canvas_graphics.h"
#include "platform/fake_console.h"
#include "platform/file_system.h"
#include "platform/graphics_fonts.h"
#include "platform/recording_graphics.h"
#include "platform/testing/program_exit.h"
#include "rdf/rdf_test_fixture.h"
#include "rdf/tivrodist.h"

namespace tivro {
namespace {

using testing::ReadWholeFile;
using testing::Rows;
using testing::SourcePath;

struct Peak {
  double r = 0, height = 0, area = 0;
};

// The highest sample (refined by a parabola through its neighbours) and
// the trapezoid area within `half` Angstrom of it.
Peak FindPeak(const std::vector<std::vector<double>>& rdf, double half) {
  std::size_t top = 0;
  for (std::size_t i = 0; i < rdf.size(); ++i) {
    if (rdf[i][0] > rdf[top][0]) top = i;
  }
  Peak p;
  p.height = rdf[top][0];
  p.r = rdf[top][1];
  if (top > 0 && top + 1 < rdf.size()) {
    const double a = rdf[top - 1][0], b = rdf[top][0], c = rdf[top + 1][0];
    const double h = rdf[top + 1][1] - rdf[top][1];
    p.r += 0.5 * h * (a - c) / (a - 2 * b + c);
  }
  for (std::size_t i = 1; i < rdf.size(); ++i) {
    const double r0 = rdf[i - 1][1], r1 = rdf[i][1];
    if (std::fabs(r0 - p.r) <= half && std::fabs(r1 - p.r) <= half) {
      p.area += 0.5 * (rdf[i - 1][0] + rdf[i][0]) * (r1 - r0);
    }
  }
  return p;
}

// Runs TIVRODIST on `chi_text` ("chi k" lines, chi k^m) over R `rmin` ..
// `rmax` from the default Gaussian start, 300 iterations; the distribution.
std::vector<std::vector<double>> Distribution(const std::string& chi_text, int m, double rmin,
                                              double rmax) {
  testing::TempDir dir;
  dir.Write("exp.chi", chi_text);
  testing::RdfSpec spec;
  spec.max_iterations = 300;
  spec.line2 = "3.0 16.0 0.05 2 2 " + std::to_string(m) + " " + testing::Num(rmin) + " " +
               testing::Num(rmax);
  spec.absorber = SourcePath("rdf/testdata/zero_phase.dat");
  spec.amplitudes = SourcePath("rdf/testdata/ampcu01.dat");
  spec.phases = SourcePath("rdf/testdata/phacu01.dat");
  spec.spectrum = dir.Path("exp.chi");
  for (std::string* s : {&spec.fit, &spec.report, &spec.rdf}) *s = dir.Path(*s);
  dir.Write("cu.inp", testing::RdfParamText(spec));
  // "residual.txt" goes to the working directory: the test's own.
  const std::filesystem::path was = std::filesystem::current_path();
  std::filesystem::current_path(dir.path());
  RealFileSystem fs;
  FakeConsole con(dir.Path("cu.inp") + "\nNN" + "N");
  CanvasGraphics canvas(LoadGraphicsFonts());
  RecordingGraphics g(canvas);
  int code = -1;
  const auto exit = testing::CatchExit([&] { code = RunTivroDist(con, fs, g); });
  std::filesystem::current_path(was);
  EXPECT_FALSE(exit) << exit->message;
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(dir.Exists("residual.txt"));
  return Rows(dir.Read("rdf.txt"));
}

TEST(RdfValidation, GivesBackTheGaussianShellOfCopper) {
  const std::string amp = ReadWholeFile(SourcePath("rdf/testdata/ampcu01.dat"));
  const std::string pha = ReadWholeFile(SourcePath("rdf/testdata/phacu01.dat"));
  const auto rdf = Distribution(testing::GaussianShellText(testing::TableSpline(amp),
                                                           testing::TableSpline(pha), 12, 2.55,
                                                           0.004, 3.0, 16.0),
                                2, 1.5, 3.5);
  ASSERT_EQ(rdf.size(), 201u);
  const Peak p = FindPeak(rdf, 0.25);
  std::printf("Cu shell: peak at %.4f A, height %.2f, area within 0.25 A %.3f atoms\n", p.r,
              p.height, p.area);
  EXPECT_NEAR(p.r, 2.55, 0.02);
  EXPECT_NEAR(p.area, 12, 1.2);
}

// ifeffit's chi(k) of a Cu foil at 10 K (Debian's ifeffit-doc): the first
// peak at the Cu-Cu distance of FEFF's path (2.5478 A in feffcu01.dat), with
// about S0^2 x 12 atoms (S0^2 about 0.9: 0.897 in the shell fit of the same
// data).
TEST(RdfValidation, MeasuredCopperFoilPeaksAtTheCuCuDistance) {
  const std::string raw = ReadWholeFile("/usr/share/doc/ifeffit/examples/data/cu10k.chi");
  if (raw.empty()) GTEST_SKIP() << "ifeffit-doc is not installed";
  std::string swapped;  // k chi -> chi k
  for (const auto& row : Rows(raw)) {
    if (row.size() >= 2) swapped += testing::Num(row[1]) + " " + testing::Num(row[0]) + "\n";
  }
  const auto rdf = Distribution(swapped, 0, 1.8, 3.2);
  ASSERT_EQ(rdf.size(), 141u);
  const Peak p = FindPeak(rdf, 0.25);
  std::printf("Cu foil: peak at %.4f A, height %.2f, area within 0.25 A %.3f atoms\n", p.r,
              p.height, p.area);
  EXPECT_NEAR(p.r, 2.5478, 0.02);
  EXPECT_NEAR(p.area, 0.9 * 12, 1.5);
}

}  // namespace
}  // namespace tivro
