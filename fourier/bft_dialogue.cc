// The BFT pass of TIVROFOURIER: a recorded Fourier transform read, an R
// interval chosen with a cosine-edged window (shown over the transform
// until the user keeps it), the interval transformed back into k-space,
// and the filtered EXAFS with its amplitude and phase plotted and recorded.
#include <cmath>
#include <span>

#include "fourier/fourier_plots.h"
#include "fourier/fourier_recipes.h"
#include "fourier/recipe_checks.h"
#include "fourier/tivrofourier.h"
#include "shared/console_dialogue.h"
#include "shared/spectrum_files_ft.h"
#include "shared/spectrum_files_write.h"

namespace tivro {
namespace {

// The view covers the first n elements of v; n must not exceed v.size().
std::span<const double> First(const std::vector<double>& v, int n) {
  return std::span<const double>(v).first(n);
}

// Reads the transform through the picker until the program holds one the
// back transform can use (the previous one when the picker is left).
void ReadTransform(FourierSession& s) {
  for (;;) {
    s.con.WriteLine("Enter filename for the Fourier transform signal: ");
    ReadFTFile(s.con, s.fs, s.files, s.transform);
    const FTRecord& t = s.transform;
    // An n of 0 means no transform is held, which includes a refused earlier file.
    if (t.n == 0) {
      RefuseAnswer(s.con, "No Fourier transform has been read yet: choose a file.");
      continue;
    }
    // Only the first n entries are checked; the arrays may hold more.
    const std::string error = TransformError(First(t.R, t.n), First(t.Re, t.n), First(t.Im, t.n));
    if (error.empty()) return;
    // A file without the "#D" header is read as 8-byte binary records.
    RefuseAnswer(s.con, error + ". Is it a Fourier-transform file?");
    // Dropping the refused transform makes the next turn require a new choice instead of keeping
    // it.
    s.transform.n = 0;
  }
}

struct RWindowAnswer {
  double rmin = 0, rmax = 0, width = 0;
};

// Asks again until RWindowError accepts the interval and width on the transform's own R grid.
RWindowAnswer AskRWindow(FourierSession& s, std::span<const double> r) {
  s.con.SetTextColour(kWhite);
  s.con.WriteLine("");
  PrintHeading(s.con, "R-space interval");
  for (;;) {
    RWindowAnswer a;
    a.rmin = AskReal(s.con, " Enter R_min [in A]: ");
    a.rmax = AskReal(s.con, " Enter R_max [in A]: ");
    a.width = AskReal(s.con, " Enter parameter for R-space window (e.g., 0.1) [in A]: ");
    const std::string error = RWindowError(r, a.rmin, a.rmax, a.width);
    if (error.empty()) return a;
    RefuseAnswer(s.con, error);
  }
}

struct KGridAnswer {
  double kmin = 0, kmax = 0, dk = 0;
};

// The grid is checked against the pass's power and k-window, so only an accepted grid reaches
// BackTransform.
KGridAnswer AskKGrid(Console& con, const PassSettings& pass) {
  con.WriteLine("");
  PrintHeading(con, "K-space interval");
  con.SetTextColour(kLightRed);
  con.WriteLine(" WARNING !!!");
  con.SetTextColour(kWhite);
  con.WriteLine(" K_min and K_max must have the same values as in the FT");
  con.WriteLine(" if NON Rectangular window is used.");
  con.WriteLine("");
  const WindowSettings window{pass.window_type, pass.window_parameter};
  for (;;) {
    KGridAnswer a;
    a.kmin = AskReal(con, " Enter K_min (e.g.,  2.0) [in 1/A]:  ");
    a.kmax = AskReal(con, " Enter K_max (e.g., 16.0) [in 1/A]:  ");
    a.dk = AskReal(con, " Enter    dK (e.g., 0.05) [in 1/A]:  ");
    const std::string error = KGridError(a.kmin, a.kmax, a.dk, pass.power, window);
    if (error.empty()) return a;
    RefuseAnswer(con, error);
  }
}

std::vector<double> Modulus(std::span<const double> re, std::span<const double> im) {
  std::vector<double> m(re.size());
  for (std::size_t i = 0; i < m.size(); ++i) m[i] = std::sqrt(re[i] * re[i] + im[i] * im[i]);
  return m;
}

// Prints the heading and then hands the k values and y to WriteSpectrum for writing.
void Record(FourierSession& s, const char* title, std::span<const double> k, std::span<const double> y) {
  s.con.WriteLine("");
  PrintHeading(s.con, title);
  WriteSpectrum(s.con, s.fs, k, y, "");
}

}  // namespace

// Reads a usable transform, copies its first n points into BackInput, and plots modulus and
// imaginary part. It then loops on the R window until the user keeps it, asks the k grid, runs
// BackTransform, plots EXAFS, amplitude and amplitude times sine of phase, and records three
// spectra.
void RunBackPass(FourierSession& s, const PassSettings& pass) {
  ReadTransform(s);
  const FTRecord& t = s.transform;
  BackInput in;
  in.r.assign(t.R.begin(), t.R.begin() + t.n);
  in.re.assign(t.Re.begin(), t.Re.begin() + t.n);
  in.im.assign(t.Im.begin(), t.Im.begin() + t.n);
  const std::vector<double> modulus = Modulus(in.re, in.im);
  // The y range uses 1.1 times the largest modulus and the smallest imaginary part, so both curves
  // fit with a margin.
  const double ymax = 1.1 * RangeOf({modulus}).max;
  const double ymin = 1.1 * RangeOf({in.im}).min;
  // The R axis runs from the first to the last point; ReadTransform returns only with n > 0, so
  // front() and back() exist.
  const DataWindow r_window{in.r.front(), in.r.back(), ymin, ymax};

  PlotArea area = initPlotWindow(s.g);
  for (;;) {
    // Each turn redraws the plain transform, so curves of an earlier window are cleared before the
    // new ones are drawn.
    RedrawPlot(s.g, area, r_window, kTitleR, kTitleFT, {{in.r, modulus, kBlue}, {in.r, in.im, kGreen}});
    const RWindowAnswer a = AskRWindow(s, in.r);
    // These are rewritten on every turn, so the window the user finally keeps is the one
    // BackTransform uses.
    in.rmin = a.rmin;
    in.rmax = a.rmax;
    in.r_width = a.width;
    const WindowedTransform w = ApplyRWindow(in.r, in.re, in.im, a.rmin, a.rmax, a.width);
    std::vector<double> shown_window = w.window;
    // The window is scaled to 0.95 of the plot's top, so its flat part stays visible just under
    // the frame.
    for (double& v : shown_window) v *= 0.95 * ymax;
    const std::vector<double> windowed_modulus = Modulus(w.re, w.im);
    for (const PlotCurve& c : {PlotCurve{in.r, shown_window, kRed}, PlotCurve{in.r, windowed_modulus, kLightBlue},
                               PlotCurve{in.r, w.im, kLightGreen}}) {
      // Each overlay curve is drawn from index 0 to its last point on the same axes as the
      // transform.
      Curve curve{c.figure, c.colour, 0, static_cast<int>(c.x.size()) - 1, c.x, c.y, 0, 0};
      drawCurve(s.g, curve, r_window, area);
    }
    s.g.Flush();
    s.g.SetColour(kWhite);
    if (!AskYesNoEcho(s.con, " Do you want to change parameters of the window ? (Y/N)  ")) break;
  }
  area.top -= 10;

  const KGridAnswer k = AskKGrid(s.con, pass);
  in.kmin = k.kmin;
  in.kmax = k.kmax;
  in.dk = k.dk;
  in.power = pass.power;
  in.window = WindowSettings{pass.window_type, pass.window_parameter};
  // BackTransform repeats the full check and recomputes the R window from the kept answers.
  const BackResult result = BackTransform(in);
  const Range y = RangeOf({result.exafs});
  // The y range is 1.1 times the EXAFS range; amplitude and its sine-weighted curve share that
  // scale.
  RedrawPlot(s.g, area, {in.kmin, in.kmax, 1.1 * y.min, 1.1 * y.max}, kTitleK, kTitleExafs,
             {{result.k, result.exafs, kGreen},
              {result.k, result.amplitude, kRed},
              {result.k, result.amp_sin_phase, kYellow, 1}});

  s.con.SetTextColour(kWhite);
  // The three recordings come in this order: EXAFS, amplitude, then phase; the phase is in radians
  // from UnwrapPhase.
  Record(s, "EXAFS function recording", result.k, result.exafs);
  Record(s, "EXAFS amplitude recording", result.k, result.amplitude);
  Record(s, "EXAFS phase recording", result.k, result.phase);
}

}  // namespace tivro
