/*
 * Runs one multi-shell fit session as a fixed sequence of steps on a shared Run record. It asks
 * for the parameter file and dR, parses the file and loads the shell model, and stops if there are
 * more free parameters than the Nyquist count. It then builds the initial state, writes the
 * experiment transform, draws the model and fits in a loop. Each step reads fields that earlier
 * steps filled, so the call order in RunTivroShell matters. Parse and load failures end the
 * program through Fail with one line. The optional error analysis is passed to the report, which
 * is written last.
 */
#include "fitting/tivroshell.h"

#include <cmath>
#include <string>
#include <vector>

#include "fitting/fit_engine.h"
#include "fitting/fit_model.h"
#include "fitting/fit_params.h"
#include "fitting/shell_display.h"
#include "fitting/shell_output.h"
#include "fourier/bessel_window.h"
#include "platform/exit_codes.h"
#include "platform/fatal.h"
#include "shared/console_dialogue.h"
#include "shared/file_picker.h"
#include "shared/number_format.h"
#include "shared/plot_engine.h"
#include "shared/spectrum_files_ft.h"

namespace tivro {
namespace {

// The shape parameter given to KWindow; it is used only for the displayed and written transforms,
// not for the fit itself.
constexpr double kDisplayWindowParameter = 2.0;  // Kaiser-Bessel

// Everything one run holds.
struct Run {
  Run(Console& c, FileSystem& f, Graphics& gr) : con(c), fs(f), g(gr) {}
  Console& con;
  FileSystem& fs;
  Graphics& g;
  std::string chosen;  // the parameter file as chosen
  // The back-transform range typed by the user; it is used only for the Nyquist count and the
  // report.
  double dr = 0;
  FitParameterFile file;
  ShellModel model;
  FitState state;
  int nyquist = 0;
  // window and r are filled once by WriteExperimentTransform and reused by every ShowModel. After
  // Modulus runs, exp_re and calc_re hold moduli rather than real parts.
  std::vector<double> window, r, exp_re, exp_im, calc_re, calc_im;
};

// Prefixes the program name and ends through Terminate with the error's own exit code, so no
// caller continues after a failed parse or load.
[[noreturn]] void Fail(const FitError& e) { Terminate(e.code, "TIVROSHELL: " + e.message); }

// Switches back to white after the line, so later output keeps the normal colour.
void Warn(Console& con, const std::string& text) {
  con.SetTextColour(kLightRed);
  con.WriteLine(text);
  con.SetTextColour(kWhite);
}

// The " Written:" line is printed only after WriteFileOrDie has returned.
void WriteNamed(Run& run, const std::string& name, const std::string& content) {
  WriteFileOrDie(run.fs, name, content);
  run.con.WriteLine(" Written: " + name);
}

class ConsoleProgress : public FitObserver {
 public:
  explicit ConsoleProgress(Console& con) : con_(con) {}
  // Writes without a newline, so Finished completes the same console line with the final error.
  void Started(int it, double e) override {
    con_.Write("Iteration #" + FormatInt(it, 3) + "  Starting error=" + FormatSci(e, 13));
  }
  void Finished(double e) override { con_.WriteLine("  Final error=" + FormatSci(e, 13)); }

 private:
  Console& con_;
};

void AskParameterFile(Run& run) {
  run.con.WriteLine("Enter name of a file with starting parameters: ");
  const PickedFile picked = ChooseFile(run.con, run.fs, "*.*");
  // A cancelled picker or an empty name ends with kExitFileNotFound before any file is read or
  // written.
  if (picked.cancelled || picked.name.empty()) {
    Terminate(kExitFileNotFound, "TIVROSHELL: no parameter file was chosen; nothing is fitted.");
  }
  run.chosen = picked.name;
  run.con.WriteLine("");
}

void AskRange(Run& run) {
  for (;;) {
    run.dr = AskReal(run.con,
                     "Enter back-Fourier transform range dR used in the fitting (in A): \n"
                     "            (required to check Nyquist criterion)\n");
    // Repeats until the value is finite and positive; an infinite value would pass the > 0 test
    // alone.
    if (std::isfinite(run.dr) && run.dr > 0) break;
    Warn(run.con, "dR must be above 0.");
  }
  run.con.WriteLine("");
}

// Parses, checks the shell domain, then loads the tables, each failure ending through Fail. The
// k-range warning compares the model grid with the data range: a grid of 1.00 - 14.00 on data of
// 2.00 - 16.00 warns, because 1.00 < 2.00.
void ReadParameterFile(Run& run) {
  const std::string text = ReadFileOrDie(run.fs, run.chosen);
  if (FitError e = ParseFitParameters(text, run.chosen, run.file); !e.ok()) Fail(e);
  const FitParameterFile& f = run.file;
  Console& con = run.con;
  con.WriteLine(" Number of shells = " + FormatInt(f.nshells, 4));
  con.WriteLine(" Maximum number of iterations = " + FormatInt(f.max_iterations, 4));
  if (f.iterations_limited) Warn(con, " A run performs at most 999 iterations: 999 are used.");
  con.WriteLine(" Absorber phase shift: " + f.absorber_name);
  con.WriteLine(" Backscattering amplitude: " + f.amplitude_line);
  con.WriteLine(" Backscattering phase shift: " + f.phase_line);
  if (FitError e = CheckShellDomain(f); !e.ok()) Fail(e);
  if (FitError e = LoadShellModel(run.fs, f, run.model); !e.ok()) Fail(e);
  const ShellModel& m = run.model;
  if (m.k.front() < m.data_kmin || m.k.back() > m.data_kmax) {
    Warn(con, " The fit's k range " + FormatFixed(m.k.front(), 0, 2) + " - " +
                  FormatFixed(m.k.back(), 0, 2) + " reaches beyond the data of " + f.spectrum_name +
                  " (" + FormatFixed(m.data_kmin, 0, 2) + " - " + FormatFixed(m.data_kmax, 0, 2) +
                  "): the signal there is extrapolated.");
  }
  if (run.model.absorber_missing) {
    Warn(con, " No file " + f.absorber_name + ": the constant absorber phase is used.");
  }
}

void CheckNyquist(Run& run) {
  int M = 0;
  // M counts only the parameters the file marks free; fixed ones do not use up degrees of freedom.
  for (int p = 0; p < run.file.parameters(); ++p) M += run.file.IsFree(p) ? 1 : 0;
  run.nyquist = NyquistCount(run.file.kmin, run.file.kmax, run.dr);
  // Equality is accepted. With four free parameters, a count of 4 passes and a count of 3 is
  // refused.
  if (M <= run.nyquist) return;
  run.con.SetTextColour(kRed);
  run.con.WriteLine("WARNING !!! The number of fitting parameters (" + FormatInt(M, 3) +
                    ") is greater than");
  run.con.WriteLine("the number of degrees of freedom (" + FormatInt(run.nyquist, 3) + ").");
  run.con.WriteLine("> PRESS ANY KEY TO CONTINUE <");
  run.con.SetTextColour(kWhite);
  // Waits for a key so the red warning is seen before Terminate; no file has been written at this
  // point.
  run.con.ReadKey();
  Terminate(kExitBadData, "TIVROSHELL: " + std::to_string(M) + " free parameters exceed the " +
                              std::to_string(run.nyquist) +
                              " independent points of the data; nothing was fitted or written.");
}

void Modulus(std::vector<double>& re, const std::vector<double>& im) {
  // Overwrites re in place with |re + i im| and leaves im unchanged; both vectors must have the
  // same length.
  for (std::size_t i = 0; i < re.size(); ++i) re[i] = std::sqrt(re[i] * re[i] + im[i] * im[i]);
}

void WriteExperimentTransform(Run& run) {
  const ShellModel& m = run.model;
  // The window spans exactly the model grid, from its first k to its last k.
  run.window = KWindow(kKaiserBessel, m.k, kDisplayWindowParameter, m.k.front(), m.k.back());
  run.r = TransformGrid(run.file);
  DisplayTransform(m.k, run.window, m.y, run.r, run.exp_re, run.exp_im);
  // Written before Modulus, so ft_exp.txt holds the real and imaginary parts; exp_re then holds
  // the modulus that ShowModel draws.
  WriteFTFileNamed(run.fs, "ft_exp.txt", run.r, run.exp_re, run.exp_im);
  run.con.WriteLine(" Written: ft_exp.txt");
  Modulus(run.exp_re, run.exp_im);
}

void ShowModel(Run& run) {
  // Recomputed from the current fitted curve on each call, so ft_calc.txt always matches the last
  // picture drawn.
  DisplayTransform(run.model.k, run.window, run.state.fitted, run.r, run.calc_re, run.calc_im);
  WriteFTFileNamed(run.fs, "ft_calc.txt", run.r, run.calc_re, run.calc_im);
  run.con.WriteLine(" Written: ft_calc.txt");
  Modulus(run.calc_re, run.calc_im);
  ShellPicture p;
  p.k = run.model.k;
  p.y = run.model.y;
  p.fitted = run.state.fitted;
  p.s = run.state.s;
  p.y_caption = ChiCaption(run.file.n);
  p.r = run.r;
  p.exp_modulus = run.exp_re;
  p.exp_im = run.exp_im;
  p.model_modulus = run.calc_re;
  p.model_im = run.calc_im;
  DrawShellPicture(run.g, p);
}

int AskIterations(Console& con) {
  const int n = AskInt(con, "    Enter new maximal number of iterations: ");
  // Only warns here; the typed value is returned unchanged, even when it is zero or negative.
  if (n > kMaxIterations) Warn(con, " A run performs at most 999 iterations: 999 are used.");
  return n;
}

void FitLoop(Run& run) {
  int max_iterations = run.file.max_iterations;
  // A file count of zero or less skips fitting entirely; the start values go straight to the
  // picture and the report.
  if (max_iterations <= 0) return;
  ConsoleProgress progress(run.con);
  for (;;) {
    run.con.WriteLine("");
    run.con.WriteLine(" Fitting started. Please wait ...");
    RunFit(run.model, run.state, max_iterations, progress);
    run.con.WriteLine(" Fitting done.");
    ShowModel(run);
    run.con.WriteLine("Error: " + FormatReal(run.state.best_error));
    run.con.WriteLine("");
    if (!AskYesNoEcho(run.con, "Do you want to continue fitting ?(y/n) ")) return;
    // Any typed count, including 0, is passed to RunFit on the next pass; the loop ends only on a
    // "no" answer.
    max_iterations = AskIterations(run.con);
  }
}

ErrorAnalysis Analyse(Run& run) {
  run.con.WriteLine("");
  run.con.WriteLine("Calculating covariance matrix ...");
  ErrorAnalysis ea = AnalyseErrors(run.model, run.state);
  // Every status other than kDone warns and returns early, so no matrix file is written and any
  // old one is left as it was.
  switch (ea.status) {
    case ErrorAnalysis::kSingular:
      Warn(run.con, "The normal matrix is singular: the errors are not determined, and no"
                    " matrix file is written.");
      return ea;
    case ErrorAnalysis::kTooMany:
      Warn(run.con, "The error analysis takes at most 80 free parameters, not " +
                        std::to_string(ea.M) + ": the errors are not determined.");
      return ea;
    case ErrorAnalysis::kNoneFree:
      run.con.WriteLine("No parameter is free: there is no matrix to write.");
      return ea;
    case ErrorAnalysis::kDone:
      break;
  }
  // Covariance and correlation are both M by M, where M is the number of free parameters.
  WriteNamed(run, "covar.dat", MatrixFileText(ea.V, ea.M));
  run.con.WriteLine("");
  run.con.WriteLine("Calculating correlation matrix ...");
  WriteNamed(run, "correl.dat", MatrixFileText(ea.C, ea.M));
  WriteNamed(run, "correl.asc", CorrelAscText(ea.C, ea.M));
  return ea;
}

void WriteResults(Run& run, const ErrorAnalysis* errors) {
  run.con.WriteLine("");
  run.con.WriteLine("Writing results on disk ...");
  const ShellModel& m = run.model;
  const FitState& st = run.state;
  // Everything is formatted before the first file is touched.
  ReportData d{run.chosen, &run.file, &m, &st, errors, run.dr, run.nyquist};
  const std::string fitted = CurveFileText(st.fitted, m.k, st.s);
  const std::string report = ReportText(d);
  const std::string rdf = DistributionFileText(ModelDistribution(m.nshells, st.P));
  std::vector<double> residual(m.npts(), 0.0);
  // Points below st.s stay 0. CurveFileText starts at s too, so with s = 1 only indices 1 and
  // above are written.
  for (int i = st.s; i < m.npts(); ++i) residual[i] = m.y[i] - st.fitted[i];
  const std::string res = CurveFileText(residual, m.k, st.s);
  WriteNamed(run, run.file.fit_name, fitted);
  WriteNamed(run, run.file.report_name, report);
  WriteNamed(run, run.file.rdf_name, rdf);
  WriteNamed(run, "residual.txt", res);
}

}  // namespace

int RunTivroShell(Console& con, FileSystem& fs, Graphics& g) {
  Run run(con, fs, g);
  ShowTitleScreen(con, 64, "TIVROSHELL", {}, "8.3");
  con.SetTextColour(kWhite);
  con.WriteLine("This is the Fitting Program for the EXAFS data analysis based on");
  con.WriteLine("Nonlinear Least-Squares Fitting Routine without Matrix Inversion.");
  con.WriteLine("");
  con.WriteLine("");
  AskParameterFile(run);
  AskRange(run);
  ReadParameterFile(run);
  CheckNyquist(run);
  // The initial state needs both the parsed file and the loaded model, and comes after the Nyquist
  // check.
  run.state = InitialState(run.file, run.model);
  // st.s is the first grid point with a real k'. If it reaches npts, there is nothing to fit or
  // transform.
  if (run.state.s >= run.model.npts()) {
    Fail({kExitBadData, run.file.path + ", line 18: the starting dE0 leaves no grid point with a "
                                        "real k'"});
  }
  WriteExperimentTransform(run);
  initPlotWindow(g);
  ShowModel(run);
  FitLoop(run);
  // The graphics window is closed before the matrix question, and no later step draws.
  g.Close();
  ErrorAnalysis ea;
  const bool analyse =
      AskYesNoEcho(con, "Do you want to calculate the covariance and correlation matrices ?(y/n) ");
  if (analyse) ea = Analyse(run);
  // A null pointer tells the report that no analysis was requested.
  WriteResults(run, analyse ? &ea : nullptr);
  return kExitOk;
}

}  // namespace tivro
