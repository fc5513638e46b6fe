// TIVRODIST driven by keystroke scripts on files in memory.
#include "rdf/tivrodist.h"

#include <gtest/gtest.h>

#include <cmath>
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
  double Model(double k, const std::vector<std::vector<double>>& rdf) const {
    const int nr = static_cast<int>(rdf.size());
    EXPECT_EQ(nr % 2, 1);
    const double dr = (rdf.back()[1] - rdf.front()[1]) / (nr - 1);
    double sum = 0;
    for (int i = 0; i < nr; ++i) {
      const double c = (i == 0 || i == nr - 1) ? 1.0 / 3 : (i % 2 == 1 ? 4.0 / 3 : 2.0 / 3);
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
