// The FT pass of TIVROFOURIER: chi(k) read, weighted by k^n, cut to the
// typed K interval and windowed, optionally divided by a scattering
// amplitude and corrected by phase shifts, transformed into R-space,
// plotted and recorded.
#include <cmath>
#include <numbers>
#include <optional>
#include <span>

#include "fourier/fourier_plots.h"
#include "fourier/fourier_recipes.h"
#include "fourier/recipe_checks.h"
#include "fourier/tivrofourier.h"
#include "shared/console_dialogue.h"
#include "shared/number_format.h"
#include "shared/numerics.h"
#include "shared/spectrum_files_ft.h"
#include "shared/spectrum_files_read.h"
#include "shared/spectrum_files_write.h"

namespace tivro {
namespace {

// Only the first n entries of a Spectrum are points, so every view is cut to n.
std::span<const double> Xs(const Spectrum& s) { return std::span<const double>(s.x).first(s.n); }
std::span<const double> Ys(const Spectrum& s) { return std::span<const double>(s.y).first(s.n); }

// NaN or infinity gives false, and an empty span gives true.
bool AllFinite(std::span<const double> v) {
  for (double x : v) {
    if (!std::isfinite(x)) return false;
  }
  return true;
}

// The copies let the recipe keep its data when the same Spectrum is read into again later.
Tabulated TableOf(const Spectrum& s) {
  return Tabulated{std::vector<double>(Xs(s).begin(), Xs(s).end()),
                   std::vector<double>(Ys(s).begin(), Ys(s).end())};
}

// Why a curve cannot serve as a function of k, or "".
std::string CurveError(const Spectrum& curve) {
  // The checks run in this order so that each message fits: no file, then too few points, then k
  // not increasing.
  if (curve.n == 0) return "No file has been read yet: choose one.";
  if (curve.n < 2) return "The file holds a single point; at least two are needed: choose another.";
  if (int bad = 0; !StrictlyIncreasing(Xs(curve), &bad)) {
    return "The k values (second column) do not increase at line " + std::to_string(bad + 1) +
           ": the ordinate must come first. Choose another file.";
  }
  return "";
}

// Reads a curve through the picker; with the picker left, the curve held
// from an earlier reading is used.  The question comes back until the
// program holds a curve with increasing k.
void ReadCurve(FourierSession& s, const char* question, Spectrum& curve) {
  for (;;) {
    s.con.WriteLine(question);
    ReadSpectrum(s.con, s.fs, s.files, curve);
    // The loop ends only on an empty error, so the caller always gets at least two strictly
    // increasing k values.
    const std::string error = CurveError(curve);
    if (error.empty()) return;
    RefuseAnswer(s.con, error);
    curve.n = 0;  // a refused file is not kept for the next pass
  }
}

struct KInterval {
  double kmin = 0, kmax = 0;
};

KInterval AskKInterval(FourierSession& s, const PassSettings& pass) {
  const Spectrum& sig = s.signal;
  s.con.WriteLine("");
  PrintHeading(s.con, "K-space interval");
  // The signal's first and last k are shown so the user can type an interval inside them.
  s.con.WriteLine("K_min=" + FormatFixed(sig.x[0], 6, 3) + "    K_max=" + FormatFixed(sig.x[sig.n - 1], 6, 3));
  s.con.WriteLine("");
  const WindowSettings window{pass.window_type, pass.window_parameter};
  for (;;) {
    KInterval k;
    k.kmin = AskReal(s.con, " Enter K_min [in 1/A]: ");
    k.kmax = AskReal(s.con, " Enter K_max [in 1/A]: ");
    // The check uses the same power and window that CutAndWindow and ForwardTransform use later,
    // so an accepted interval cannot make them end the program.
    const std::string error = KIntervalError(Xs(sig), Ys(sig), pass.power, window, k.kmin, k.kmax);
    if (error.empty()) return k;
    RefuseAnswer(s.con, error);
  }
}

// The corrections the user asks for; nothing when none is wanted.
struct Corrections {
  // An empty optional leaves that correction out: no division by an amplitude, and phi = 0.
  std::optional<Tabulated> amplitude;
  std::optional<PhaseCorrection> phase;
};

Corrections AskCorrections(FourierSession& s) {
  Corrections c;
  s.con.WriteLine("");
  // Answering no here returns both corrections empty without asking the other questions.
  if (!AskYesNoEcho(s.con, "Do you want to use phase or amplitude correction ?(y/n)  ")) return c;
  s.con.WriteLine("");
  if (AskYesNoEcho(s.con, "    Do you want to use amplitude correction ?(y/n)  ")) {
    ReadCurve(s, "Enter filename for the scattering amplitude: ", s.amplitude);
    // Copying is sound only after ReadCurve has accepted the curve.
    c.amplitude = TableOf(s.amplitude);
  }
  s.con.WriteLine("");
  const bool phase = AskYesNoEcho(s.con, "    Do you want to use phase correction ?(y/n)  ");
  s.con.WriteLine("");
  if (!phase) return c;
  // With phase asked but no phase file chosen, only the edge type counts: phi = (L - 1)*pi, so
  // edge 0 gives -pi everywhere.
  PhaseCorrection p;
  p.edge_type = AskInt(s.con, "Enter type of the edge (0 - K,L1, 1 - L2,L3):  ");
  s.con.WriteLine("");
  if (AskYesNoEcho(s.con, "    Do you want to use Central Atom Phase correction ?(y/n)  ")) {
    ReadCurve(s, "Enter filename for the central atom phase shift: ", s.central);
    p.central = TableOf(s.central);
    s.con.WriteLine("");
  }
  if (AskYesNoEcho(s.con, "    Do you want to use Backscattering Atom Phase correction ?(y/n)  ")) {
    ReadCurve(s, "Enter filename for the backscattering atom phase shift: ", s.backscattering);
    p.backscattering = TableOf(s.backscattering);
    s.con.WriteLine("");
  }
  c.phase = p;
  return c;
}

struct RInterval {
  double rmin = 0, rmax = 0, dr = 0;
};

RInterval AskRInterval(Console& con) {
  con.SetTextColour(kWhite);
  con.WriteLine("");
  // Asked for the user's records of the pass; the transform itself works
  // on the points of the signal, whatever their step.
  AskReal(con, " Enter minimal step in k-space (e.g., 0.05) [in 1/A]:  ");
  con.WriteLine("");
  PrintHeading(con, "R-space interval");
  con.WriteLine("");
  for (;;) {
    RInterval r;
    r.rmin = AskReal(con, " Enter R_min (e.g.,  0.0) [in A]:  ");
    r.rmax = AskReal(con, " Enter R_max (e.g.,  6.0) [in A]:  ");
    r.dr = AskReal(con, " Enter    dR (e.g., 0.02) [in A]:  ");
    // An R grid is returned only after RGridError accepts it.
    const std::string error = RGridError(r.rmin, r.rmax, r.dr);
    if (error.empty()) return r;
    RefuseAnswer(con, error);
  }
}

}  // namespace

// The stages follow the recipe order: read, weight, plot, choose the K interval, cut and window,
// choose corrections, choose the R grid, transform, plot and record. Each stage check runs as its
// question is asked, so ForwardTransform receives input it accepts and nothing is written for a
// refused answer.
void RunForwardPass(FourierSession& s, const PassSettings& pass) {
  ReadCurve(s, "Enter filename for the EXAFS signal: ", s.signal);
  const std::vector<double> weighted = WeightSignal(Xs(s.signal), Ys(s.signal), pass.power);
  // A large power can overflow k^n; returning here leaves no partial output.
  if (!AllFinite(weighted)) {
    // No interval can mend that: the pass ends and the menu asks anew.
    RefuseAnswer(s.con, "The signal times k^" + std::to_string(pass.power) +
                            " is not finite: choose another power of k.");
    s.con.Pause(1500);
    return;
  }

  PlotArea area = initPlotWindow(s.g);
  area.top += 10;
  area.bottom -= 10;
  // The weighted signal over its full k range is plotted before the interval is asked, so the user
  // can choose it.
  Range y = RangeOf({weighted});
  RedrawPlot(s.g, area, {s.signal.x[0], s.signal.x[s.signal.n - 1], y.min, y.max}, kTitleK,
             kTitleExafs, {{Xs(s.signal), weighted, kGreen}});

  ForwardInput in;
  in.k.assign(Xs(s.signal).begin(), Xs(s.signal).end());
  in.chi.assign(Ys(s.signal).begin(), Ys(s.signal).end());
  in.power = pass.power;
  in.window = WindowSettings{pass.window_type, pass.window_parameter};
  const KInterval k = AskKInterval(s, pass);
  in.kmin = k.kmin;
  in.kmax = k.kmax;

  // The cut is computed here for window.txt and the plot; ForwardTransform repeats it from in.
  const WindowedSignal cut = CutAndWindow(in.k, weighted, in.window, in.kmin, in.kmax);
  WriteSpectrum(s.con, s.fs, cut.k, cut.window, "window.txt");
  y = RangeOf({cut.weighted, cut.windowed});
  std::vector<double> shown_window = cut.window;
  // The window runs from 0 to 1, so it is scaled by the data's maximum to be visible beside the
  // signals.
  for (double& w : shown_window) w *= y.max;
  RedrawPlot(s.g, area, {cut.k.front(), cut.k.back(), 1.1 * y.min, 1.1 * y.max}, kTitleK,
             kTitleExafs,
             {{cut.k, cut.weighted, kGreen}, {cut.k, cut.windowed, kRed}, {cut.k, shown_window, kLightRed}});

  // A refused set of corrections asks every question again from the start.
  for (;;) {
    Corrections c = AskCorrections(s);
    const std::string error = CorrectionsError(cut.k, c.amplitude, c.phase);
    if (error.empty()) {
      in.amplitude = std::move(c.amplitude);
      in.phase = std::move(c.phase);
      break;
    }
    RefuseAnswer(s.con, error);
  }

  const RInterval r = AskRInterval(s.con);
  in.rmin = r.rmin;
  in.rmax = r.rmax;
  in.dr = r.dr;
  const ForwardResult result = ForwardTransform(in);
  // The plot shows -Im, while WriteFTFile below records Im as computed.
  std::vector<double> minus_im = result.transform.im;
  for (double& v : minus_im) v = -v;
  const Range modulus = RangeOf({result.modulus});
  const Range shown_im = RangeOf({minus_im});
  RedrawPlot(s.g, area, {in.rmin, in.rmax, 1.1 * shown_im.min, 1.1 * modulus.max}, kTitleR, kTitleFT,
             {{result.r, result.modulus, kBlue}, {result.r, minus_im, kGreen}});

  s.con.SetTextColour(kWhite);
  s.con.WriteLine("");
  PrintHeading(s.con, "Fourier Transform recording");
  WriteFTFile(s.con, s.fs, result.r, result.transform.re, result.transform.im);
}

}  // namespace tivro
