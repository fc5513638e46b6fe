/*
 * Runs the whole TIVRODIST dialogue, from choosing a parameter file to writing the fitted signal,
 * the report, the distribution and "residual.txt". One Run value carries all state by reference
 * through the steps, which RunTivroDist calls in a fixed order. The order is parameter file, then
 * parse, echo and table loading, then the starting distribution with its grid and taper, then the
 * kernel, one evaluation, the fit loop or a single display, and finally the files. Each step reads
 * what the earlier ones filled: the kernel needs k, r and the loaded slots, and the writer needs
 * the state left by the fit. Any failure ends the program through Fail or Terminate with one line.
 */
#include "rdf/tivrodist.h"

#include <cmath>
#include <string>
#include <vector>

#include "fitting/fit_model.h"
#include "platform/exit_codes.h"
#include "platform/fatal.h"
#include "rdf/rdf_display.h"
#include "rdf/rdf_grid.h"
#include "rdf/rdf_iteration.h"
#include "rdf/rdf_kernel.h"
#include "rdf/rdf_output.h"
#include "rdf/rdf_params.h"
#include "shared/console_dialogue.h"
#include "shared/file_picker.h"
#include "shared/number_format.h"
#include "shared/spectrum_files_write.h"

namespace tivro {
namespace {

// Everything one run holds.
struct Run {
  // Only references are kept, so the console, file system and graphics must outlive the Run.
  Run(Console& c, FileSystem& f, Graphics& gr) : con(c), fs(f), g(gr) {}
  Console& con;
  FileSystem& fs;
  Graphics& g;
  // The picked name serves as the path for parse messages and is copied into the report.
  std::string chosen;
  RdfParameterFile file;
  std::vector<double> k, y;
  FitTable absorber;
  std::vector<FitTable> amp_slots, pha_slots;
  // For pair p, amp_slots[amp_of[p]] and pha_slots[pha_of[p]] are its tables, as BuildKernel reads
  // them.
  std::vector<int> amp_of, pha_of;
  std::vector<double> r, taper;
  double rmin = 0, rmax = 0, dr = 0;
  RdfKernel kernel;
  RdfState state;
};

// Every failure message gets the program's name in front, and the error's own code becomes the
// exit code.
[[noreturn]] void Fail(const FitError& e) { Terminate(e.code, "TIVRODIST: " + e.message); }

// The colour is set back to white so that text written after a warning is not red.
void Warn(Console& con, const std::string& text) {
  con.SetTextColour(kLightRed);
  con.WriteLine(text);
  con.SetTextColour(kWhite);
}

const char kIterationsLimited[] = " A run performs at most 14999 iterations: 14999 are used.";

// Esc or an empty name ends the run with kExitFileNotFound before any file is read.
void AskParameterFile(Run& run) {
  run.con.WriteLine("Enter name of a file with starting parameters [*.inp]: ");
  const PickedFile picked = ChooseFile(run.con, run.fs, "*.*");
  if (picked.cancelled || picked.name.empty()) {
    Terminate(kExitFileNotFound, "TIVRODIST: no parameter file was chosen; nothing is computed.");
  }
  run.chosen = picked.name;
  run.con.WriteLine("");
}

// The echo comes before LoadTables, so the parameters are on screen even when a table then fails.
void EchoParameters(Run& run) {
  const RdfParameterFile& f = run.file;
  Console& con = run.con;
  con.WriteLine(" Maximum number of iterations = " + FormatInt(f.max_iterations, 4));
  if (f.iterations_limited) Warn(con, kIterationsLimited);
  con.WriteLine("");
  con.WriteLine(" Experimental EXAFS signal is multiplied by k^" + std::to_string(f.m));
  con.WriteLine(" Fit will be performed for EXAFS signals multiplied by k^" + std::to_string(f.n));
  con.WriteLine("");
  con.WriteLine(" Absorber phase shift: " + f.absorber_name);
  con.WriteLine(" Backscattering amplitude: " + f.amplitude_line);
  con.WriteLine(" Backscattering phase shift: " + f.phase_line);
}

// A table's failure, prefixed with the parameter file and its line.
void Check(const Run& run, FitError e, int line) {
  if (e.ok()) return;
  e.message = run.file.path + ", line " + std::to_string(line) + ": " + e.message;
  Fail(e);
}

void LoadTables(Run& run) {
  const RdfParameterFile& f = run.file;
  bool missing = false;
  // An absent absorber file is reported through `missing`, not as an error, which is why the next
  // line turns it into one.
  Check(run, LoadAbsorberPhase(run.fs, f.absorber_name, f.edge, run.absorber, missing), 3);
  // Unlike the shell fit, there is no constant phase to fall back on.
  if (missing) Check(run, {kExitFileNotFound, f.absorber_name + ": no such file"}, 3);
  Check(run, LoadSlots(run.fs, f.amplitude_names, nullptr, run.amp_slots, run.amp_of), 5);
  // Only the phase slots are given the absorber table.
  Check(run, LoadSlots(run.fs, f.phase_names, &run.absorber, run.pha_slots, run.pha_of), 6);
  // The k grid must exist before LoadExperiment, which fills y on it; 3 to 16 by 0.05 gives 261
  // points.
  run.k = FitGrid(f.kmin, f.kmax, f.dk);
  Check(run, LoadExperiment(run.fs, f.spectrum_name, f.m, f.n, run.k, run.y), 8);
}

void ReadParameterFile(Run& run) {
  const std::string text = ReadFileOrDie(run.fs, run.chosen);
  // Parse errors already name the file and line, so they go straight to Fail rather than through
  // Check.
  if (FitError e = ParseRdfParameters(text, run.chosen, run.file); !e.ok()) Fail(e);
  EchoParameters(run);
  LoadTables(run);
  const RdfParameterFile& f = run.file;
  Console& con = run.con;
  con.WriteLine("");
  con.WriteLine(" Intervals of the fit:");
  con.WriteLine("    Rmin = " + FormatFixed(f.rmin, 6, 2) + " A    Kmin = " + FormatFixed(f.kmin, 6, 2) + " 1/A");
  con.WriteLine("    Rmax = " + FormatFixed(f.rmax, 6, 2) + " A    Kmax = " + FormatFixed(f.kmax, 6, 2) + " 1/A");
  con.WriteLine("");
}

// The question repeats until the answer lies in kMinRPoints..500; e.g. 600 and 5 are refused and
// 101 is taken.
int AskPointCount(Console& con, int recommended) {
  con.WriteLine("");
  con.WriteLine("Recommended number of points in R-space: " + FormatInt(recommended, 3));
  if (!AskYesNoEcho(con, "Do you want to change it ?(y/n)  ")) return recommended;
  for (;;) {
    const int n = AskInt(con, "Enter new value (<=500): ");
    if (n > 500) {
      RefuseAnswer(con, "At most 500 points.");
    } else if (n < kMinRPoints) {
      RefuseAnswer(con, "At least 7 points: the smoothing takes seven neighbours.");
    } else {
      return n;
    }
  }
}

void GaussianGrid(Run& run) {
  // The recommendation depends only on Rmin and Rmax: 2.0..2.6 gives 61 and 1.0..3.0 gives 201.
  const int nr = AskPointCount(run.con, RecommendedPoints(run.file.rmin, run.file.rmax));
  run.rmin = run.file.rmin;
  run.rmax = run.file.rmax;
  run.r = RGrid(run.rmin, run.rmax, nr);
  run.state.g = GaussianStart(run.r);
  run.con.WriteLine("");
  run.con.WriteLine("The starting distribution will be taken as a Gaussian");
  run.con.WriteLine("function with a position of its maximum at " +
                    FormatFixed((run.rmin + run.rmax) / 2, 6, 2) + " A.");
}

// Reads the starting file; false when none was chosen.
bool StartFromFile(Run& run) {
  run.con.WriteLine(" Enter filename: ");
  const PickedFile picked = ChooseFile(run.con, run.fs, "*.*");
  if (picked.cancelled || picked.name.empty()) {
    Warn(run.con, " No starting distribution was chosen.");
    return false;
  }
  // An unreadable or malformed start file ends the program; only Esc or no name brings the
  // question back.
  const std::string text = ReadFileOrDie(run.fs, picked.name);
  StartFile s;
  if (FitError e = ParseStartFile(text, picked.name, s); !e.ok()) Fail(e);
  const std::string& n = picked.name;
  if (s.truncated) {
    Warn(run.con, "Only the first 1000 points of " + n + " were read: the program holds no more.");
  }
  if (s.dropped > 0) Warn(run.con, " " + std::to_string(s.dropped) + " points at R <= 0 were left out.");
  if (s.raised > 0) Warn(run.con, " " + std::to_string(s.raised) + " values <= 0 start at 1e-11.");
  if (s.clamped > 0) Warn(run.con, " " + std::to_string(s.clamped) + " values above 10000 start at 10000.");
  run.state.g = s.g;
  run.r = s.r;
  // Points at R <= 0 have already been dropped, so a file starting at 0, 2.01, … gives rmin =
  // 2.01.
  run.rmin = s.r.front();
  run.rmax = s.r.back();
  return true;
}

// The loop exists because a cancelled start-file picker asks the yes/no question again.
void ChooseStart(Run& run) {
  for (;;) {
    if (!AskYesNoEcho(run.con, "Do you want to use starting RDF function ?(y/n)  ")) {
      GaussianGrid(run);
      break;
    }
    if (StartFromFile(run)) break;
  }
  const int nr = static_cast<int>(run.r.size());
  // dr assumes even spacing between the ends: 61 points over 2.0..2.6 give 0.6 / 60 = 0.01.
  run.dr = (run.rmax - run.rmin) / (nr - 1);
  run.taper.resize(nr);
  // The taper takes the grid's own first and last R, so it follows a start file's range too.
  for (int i = 0; i < nr; ++i) run.taper[i] = Taper(run.r[i], run.r.front(), run.r.back());
}

void BuildKernel(Run& run) {
  Console& con = run.con;
  con.WriteLine("");
  // Only two pairs can have rdist2 above 0, because the parser sets it to 0 for one pair.
  if (run.file.rdist2 > 0) {
    Warn(con, " N.B. Two different amplitudes will be used because rdist2=" +
                  FormatFixed(run.file.rdist2, 6, 3) + " >0 !");
  }
  con.WriteLine("");
  KernelInput in;
  in.k = run.k;
  in.n = run.file.n;
  in.de0 = run.file.de0;
  in.r = run.r;
  in.pairs = run.file.pairs();
  in.rdist2 = run.file.rdist2;
  // The pointers point into the slot vectors, which must not be resized while the kernel is being
  // built.
  for (int p = 0; p < in.pairs; ++p) {
    in.amplitude[p] = &run.amp_slots[run.amp_of[p]];
    in.phase[p] = &run.pha_slots[run.pha_of[p]];
  }
  const std::string label = " Initialization of arrays: ";
  con.Write(label);
  // Progress is rewritten in place after the label on the same row. For nr = 61, the first call (i
  // = 0) shows 1/61 × 100 ≈ 1.6, printed as "   2 %".
  const int row = con.WhereY();
  const int nr = static_cast<int>(run.r.size());
  run.kernel = tivro::BuildKernel(in, [&](int i) {
    con.GotoXY(static_cast<int>(label.size()) + 1, row);
    con.Write(FormatFixed((i + 1) * 100.0 / nr, 4, 0) + " %");
  });
  con.WriteLine("");
}

class IterationLines : public RdfObserver {
 public:
  explicit IterationLines(Console& con) : con_(con) {}
  // The counter comes from the state, so it runs on across continued fits (20 then 5 give lines #1
  // to #25).
  void Iteration(const IterationLine& l) override {
    con_.WriteLine("Iteration #" + FormatInt(l.counter, 3) + "    " + FormatSci(l.e_old, 12) +
                   "     " + FormatSci(l.e_before, 12) + "  " + FormatSci(l.e_after, 12));
  }

 private:
  Console& con_;
};

void Show(Run& run) {
  RdfPicture p;
  p.k = run.k;
  p.y = run.y;
  p.chi = run.state.chi;
  p.y_caption = ChiAxisCaption(run.file.n);
  p.r = run.r;
  // shown is the distribution before this fit and g is the one after it; the picture draws both.
  p.before = run.state.shown;
  p.after = run.state.g;
  DrawRdfPicture(run.g, p);
}

int AskIterations(Console& con) {
  for (;;) {
    const int n = AskInt(con, "Enter new maximal number of iterations: ");
    // Any count up to kRdfMaxIterations is taken, and larger ones are asked again.
    if (n <= kRdfMaxIterations) return n;
    RefuseAnswer(con, "A run performs at most 14999 iterations.");
  }
}

void FitLoop(Run& run) {
  int max_iterations = run.file.max_iterations;
  IterationLines lines(run.con);
  for (;;) {
    run.con.WriteLine("");
    run.con.WriteLine("                  Starting error           Final error");
    run.con.WriteLine("                                      before         after");
    run.con.WriteLine("                                     smoothing     smoothing");
    // Each pass continues from run.state, so a continued fit resumes where the last one stopped.
    const RunSummary s = RunRdfFit(run.kernel, run.y, run.taper, max_iterations, run.state, &lines);
    // A positive capped count means smoothing pushed samples above 10000 and they were held there.
    if (s.capped > 0) {
      Warn(run.con, " The smoothing took some samples above 10000: they were held at 10000.");
    }
    Show(run);
    run.con.WriteLine("");
    if (!AskYesNoEcho(run.con, "Do you want to continue fitting ?(y/n) ")) return;
    max_iterations = AskIterations(run.con);
  }
}

void WriteResults(Run& run) {
  const RdfState& s = run.state;
  RdfReport rep;
  rep.chosen = run.chosen;
  rep.file = &run.file;
  rep.k_first = run.k.front();
  rep.k_last = run.k.back();
  rep.rmin = run.rmin;
  rep.rmax = run.rmax;
  rep.dr = run.dr;
  rep.nr = static_cast<int>(run.r.size());
  rep.best_error = s.error;
  // Everything is formatted before the first file is touched.
  const std::string fitted = SignalFileText(s.chi, run.k);
  const std::string report = ReportFileText(rep);
  const std::string dist = DistributionFileText(s.g, run.r);
  const std::string residual = SignalFileText(s.residual, run.k);
  WriteNamedFile(run.con, run.fs, run.file.fit_name, fitted);
  WriteNamedFile(run.con, run.fs, run.file.report_name, report);
  WriteNamedFile(run.con, run.fs, run.file.rdf_name, dist);
  // This name is fixed and relative, so the file lands in the current working directory.
  WriteNamedFile(run.con, run.fs, "residual.txt", residual);
}

}  // namespace

int RunTivroDist(Console& con, FileSystem& fs, Graphics& g) {
  Run run(con, fs, g);
  ShowTitleScreen(con, 62, "TIVRODIST", {"for two shells"}, "8.5");
  con.SetTextColour(kWhite);
  con.WriteLine(" Model-independent Radial Distribution Function determination");
  con.WriteLine("    from the EXAFS signal by regularization-like technique.");
  con.WriteLine("");
  con.WriteLine("");
  AskParameterFile(run);
  ReadParameterFile(run);
  ChooseStart(run);
  BuildKernel(run);
  // Evaluating the start fills chi and the residual, so the picture and the files are valid even
  // with 0 iterations.
  Evaluate(run.kernel, run.y, run.state);
  // The "before" curve of the first picture is the starting distribution.
  run.state.shown = run.state.g;
  // With 0 iterations the start is only shown and a key awaited; the files are still written.
  if (run.file.max_iterations > 0) {
    FitLoop(run);
  } else {
    Show(run);
    con.WriteLine("");
    con.Write("-- Press any key to continue -- ");
    con.ReadKey();
    con.WriteLine("");
  }
  WriteResults(run);
  // The graphics window is closed only after all files have been written.
  g.Close();
  return kExitOk;
}

}  // namespace tivro
