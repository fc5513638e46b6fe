// The fit against chi(k) made by an established XAFS package (xraylarch)
// from FEFF's Cu paths, with tivropath's tables of the same paths
// (testdata/make_larch_cu.py tells how the files were made).
#include <gtest/gtest.h>

#include <cmath>

#include "fitting/fit_engine.h"
#include "fitting/fit_model.h"
#include "fitting/fit_params.h"
#include "fitting/fit_test_fixture.h"
#include "platform/file_system.h"
#include "platform/testing/temp_dir.h"

namespace tivro {
namespace {

using testing::ParamDraft;
using testing::SourcePath;

struct Quiet : FitObserver {
  void Started(int, double) override {}
  void Finished(double) override {}
};

std::string Data(const std::string& name) { return SourcePath("fitting/testdata/" + name); }

// One Cu shell from feffcu01.dat: S, R, sigma^2, dE0 free; k 3..16, n = 2.
ParamDraft CopperFirstShell(int edge, double amplitude_lower) {
  ParamDraft f;
  f.max_iterations = 400;
  f.line3 = "3.0 16.0 0.05 2 " + std::to_string(edge) + " 0";
  testing::ShellRows s = testing::FixedShell(0, 0, 0, 0);
  s[0] = {10, amplitude_lower, 30, 1e-6};
  s[1] = {2.55, 2.3, 2.8, 1e-7};
  s[2] = {0.005, 0, 0.03, 1e-8};
  s[3] = {0, -15, 15, 1e-6};
  f.shells = {s};
  f.amplitude_line = Data("ampcu01.dat");
  f.phase_line = Data("phacu01.dat");
  f.spectrum = Data("larch_cu1.chi");
  return f;
}

struct Fitted {
  FitState state;
  FitRunResult run;
};

Fitted Fit(const ParamDraft& draft) {
  RealFileSystem fs;
  FitParameterFile f;
  EXPECT_TRUE(ParseFitParameters(testing::ParamFileText(draft), "cu.par", f).ok());
  ShellModel m;
  const FitError e = LoadShellModel(fs, f, m);
  EXPECT_TRUE(e.ok()) << e.message;
  Fitted out{InitialState(f, m), {}};
  Quiet quiet;
  out.run = RunFit(m, out.state, draft.max_iterations, quiet);
  return out;
}

TEST(FitValidation, LarchCopperFirstShellLandsWhereTheModelDifferenceSays) {
  // Truth: N S0^2 = 12 * 0.9, R = 2.5478 + 0.008, sigma^2 = 0.0035, E0
  // shift -2 eV.  xraylarch evaluates the phase and Debye-Waller terms at
  // FEFF's complex momentum; the suite's model uses the real k, and lands
  // at S/N = 0.87, R = 2.553, sigma^2 = 0.00343, dE0 = +1.9 (opposite sign
  // convention to larch's E0 shift).
  const Fitted r = Fit(CopperFirstShell(2, 1));
  EXPECT_NEAR(r.state.P[kAmplitude] / 12, 0.87, 0.01);
  EXPECT_NEAR(r.state.P[kDistance], 2.553, 0.001);
  EXPECT_NEAR(r.state.P[kDW2], 0.00343, 0.00005);
  EXPECT_NEAR(r.state.P[kDE0], 1.9, 0.2);
  EXPECT_LT(r.run.error, 1e-4);  // of chi k^2, whose peaks are near 1
}

TEST(FitValidation, TheEdgeConstantOnTotalPhaseTablesFlipsTheAmplitude) {
  // tivropath's phase is FEFF's total phase, l*pi included: edge code 1
  // adds -pi a second time, and the fit can only answer with S < 0.
  const Fitted wrong = Fit(CopperFirstShell(1, -30));
  EXPECT_NEAR(wrong.state.P[kAmplitude] / 12, -0.87, 0.01);
  // With S kept positive it cannot fit at all.
  const Fitted refused = Fit(CopperFirstShell(1, 1));
  EXPECT_GT(refused.run.error, 100 * Fit(CopperFirstShell(2, 1)).run.error);
}

TEST(FitValidation, FourLarchPathsOfCopperTogether) {
  // The first four FEFF paths of fcc Cu (two single-scattering shells and
  // two triple-scattering paths at 3.82 and 4.35 A), summed by xraylarch
  // with S0^2 = 0.9, E0 shift -2 eV and the deltaR, sigma^2 below; fitted
  // with S, R, sigma^2 free per path and dE0 fixed at the single shell's
  // +1.9 eV.  The first path lands where it does alone; the others, whose
  // signals overlap in R, within the model difference and their mutual
  // correlation.
  const double reff[4] = {2.5478, 3.6032, 3.8218, 4.3494};
  const double degeneracy[4] = {12, 6, 48, 48};
  const double delta_r[4] = {0.008, 0.010, 0.012, 0.014};
  const double sigma2[4] = {0.0035, 0.0050, 0.0055, 0.0060};
  const char* paths[4] = {"cu01", "0002", "0003", "0004"};
  ParamDraft f;
  f.max_iterations = 999;
  f.line3 = "3.0 16.0 0.05 2 2 0";
  f.amplitude_line = f.phase_line = "";
  for (int j = 0; j < 4; ++j) {
    testing::ShellRows s = testing::FixedShell(0, 0, 0, 0);
    s[0] = {0.85 * degeneracy[j], 0, 100, 1e-6};
    s[1] = {reff[j], reff[j] - 0.2, reff[j] + 0.2, 1e-7};
    s[2] = {0.005, 0, 0.03, 1e-8};
    s[3] = {1.9, 1.9, 1.9, 0};
    f.shells.push_back(s);
    f.amplitude_line += Data(std::string("amp") + paths[j] + ".dat") + " ";
    f.phase_line += Data(std::string("pha") + paths[j] + ".dat") + " ";
  }
  f.spectrum = Data("larch_cu4.chi");
  const Fitted r = Fit(f);
  const double* P = r.state.P.data();
  EXPECT_NEAR(P[kAmplitude] / 12, 0.87, 0.01);
  EXPECT_NEAR(P[kDistance], 2.553, 0.001);
  EXPECT_NEAR(P[kDW2], 0.00343, 0.00005);
  for (int j = 1; j < 4; ++j) {
    EXPECT_NEAR(P[ParamIndex(j, kAmplitude)] / degeneracy[j], 0.9, 0.08) << j;
    EXPECT_NEAR(P[ParamIndex(j, kDistance)] - reff[j], delta_r[j], 0.006) << j;
    EXPECT_NEAR(P[ParamIndex(j, kDW2)], sigma2[j], 0.0015) << j;
  }
  EXPECT_LT(r.run.error, 1e-4);
}

}  // namespace
}  // namespace tivro
