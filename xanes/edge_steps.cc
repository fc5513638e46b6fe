// STEP #1 to STEP #4: background, edge, atomic absorption and
// normalisation, XANES range.
#include <algorithm>

#include "extraction/extract_steps.h"
#include "shared/console_dialogue.h"
#include "shared/number_format.h"
#include "xanes/edge_dialogue.h"
#include "xanes/edge_plots.h"
#include "xanes/edge_run.h"

namespace tivro {
namespace {

// Batch runs draw nothing. The y-range covers every curve shown, so a fitted background or Mu_0
// shares the spectrum's scale.
void Plot(EdgeSession& s, const std::vector<double>& E, const std::vector<EdgeCurve>& curves,
          const std::vector<EdgeMarker>& markers, int title_colour) {
  if (s.mode.batch) return;
  std::vector<std::span<const double>> ys;
  for (const EdgeCurve& c : curves) ys.push_back(c.y);
  DrawEnergyPlot(s.g, s.area, s.file_title, title_colour, E, curves, RangeOfCurves(ys), markers);
  s.g.Flush();
}

void Clear(EdgeSession& s) {
  if (!s.mode.batch) s.g.ClearDevice();
}

// Energies in the prompts are fixed-point, in a field 8 wide with 2 decimals.
std::string Ev8(double e) { return FormatFixed(e, 8, 2); }

}  // namespace

void RunBackgroundStep(EdgeSession& s, EdgeData& d) {
  // E_1 starts at the default. On each later pass the prompt shows the last value entered.
  d.E1 = d.defaults.E1;
  for (int pass = 0;; ++pass) {
    // The file title is yellow on the first pass and light red on every pass after a change or a
    // refusal.
    Plot(s, d.E, {{d.mu, kLightBlue}}, {{d.E1, "E_1"}}, pass == 0 ? kYellow : kLightRed);
    if (!s.mode.batch) {
      StepHeader(s, "STEP #1: \"Background removal\"");
      s.con.WriteLine("Enter the energy E_1 corresponding to the end of ");
    }
    // With prompt_on_query false, a "?" line reads the value without printing the prompt again.
    d.E1 = AnswerReal(s, kEdgeE1, "the background contribution [in eV] (old value E1=" + Ev8(d.E1) + "): ",
                      false);
    Clear(s);
    // At least two points and finite A and B: one point (E_1 at the first
    // energy, the default when the spectrum falls from its start) leaves
    // the normal equations singular.
    Background b = FitBackground(d.E, d.mu, d.E1);
    // Refuse reports the fit error, ending a batch run with kExitBadData. An interactive run loops
    // back and asks for E_1 again.
    if (!b.error.empty()) {
      Refuse(s, kEdgeE1, b.error);
      continue;
    }
    d.bkg = std::move(b.bkg);
    d.mu_bkg = std::move(b.mu_bkg);
    Plot(s, d.E, {{d.mu, kLightBlue}, {d.bkg, kLightGreen}}, {{d.E1, "E_1"}}, kLightRed);
    const char key = AskAnyKey(s, "Do you want to change the value of E_1 ?(Y/N) ");
    Clear(s);
    // Any key but Y keeps E_1 and leaves the loop. A batch run's key is always N.
    if (key != 'Y') break;
  }
  // These are written only in autosave mode, each under a name typed for it.
  OfferCurve(s, "**** Save Experimental Spectrum ****", d.E, d.mu);
  OfferCurve(s, "**** Save Victoreen Background ****", d.E, d.bkg);
  OfferCurve(s, "**** Save Experiment - Victoreen Background ****", d.E, d.mu_bkg);
}

void RunEdgeStep(EdgeSession& s, EdgeData& d) {
  d.E0 = d.defaults.E0;
  for (;;) {
    Plot(s, d.E, {{d.mu_bkg, kLightBlue}}, {{d.E0, "E_0"}}, kLightRed);
    if (!s.mode.batch) StepHeader(s, "STEP #2: \"Setting of the edge position\"");
    d.E0 = AnswerReal(s, kEdgeE0, "Enter the energy E_0 [in eV] (old value E_0=" + Ev8(d.E0) + "): \n", false);
    Clear(s);
    Plot(s, d.E, {{d.mu_bkg, kLightBlue}}, {{d.E0, "E_0"}}, kLightRed);
    const char key = AskAnyKey(s, "Do you want to change the value of E_0 ?(Y/N) ");
    Clear(s);
    if (key != 'Y') break;
  }
  // mu_bkg0 starts as a copy of the background-subtracted spectrum for step 3. E_2 defaults to 10
  // eV above the chosen E_0.
  d.mu_bkg0 = d.mu_bkg;
  d.E2 = d.E0 + 10;
}

namespace {

// The power of the Mu_0 polynom: the normal equations hold powers 0..15.
int AskPower(EdgeSession& s) {
  if (!s.mode.batch) s.con.WriteLine("");
  const int typed = AnswerWhole(s, kEdgePower, "Enter the power of a polynom for the Mu_0 removal (<=15) [=3]: ",
                                true);
  // A power outside 0..15 is clamped, so 20 becomes 15 and -1 becomes 0. The message is printed in
  // batch mode too. Only a keyboard answer is rewritten, so the saved list holds the power used.
  const int p = std::clamp(typed, 0, kMaxAtomicPower);
  if (p != typed) {
    RefuseAnswer(s.con, "The power is limited to 0..15: " + std::to_string(p) + " is used.");
    if (FromKeyboard(s, kEdgePower)) s.answers[kEdgePower] = std::to_string(p);
  }
  return p;
}

}  // namespace

void RunAtomicStep(EdgeSession& s, EdgeData& d) {
  for (int pass = 0;; ++pass) {
    Plot(s, d.E, {{d.mu_bkg0, kLightBlue}}, {{d.E2, "E_2"}}, pass == 0 ? kYellow : kLightRed);
    if (!s.mode.batch) {
      StepHeader(s, "STEP #3: \"Atomic contribution removal\"");
      s.con.WriteLine("Enter the energy E_2 corresponding to the beginning of ");
    }
    d.E2 = AnswerReal(s, kEdgeE2, "the atomic contribution [in eV] (old value E_2=" + Ev8(d.E2) + "): \n", false);
    d.p = AskPower(s);
    Clear(s);
    // The fit uses E_0 from step 2 as well as E_2 and p. Its index i_e0 is kept for the
    // normalisation below.
    AtomicAbsorption a = FitAtomicAbsorption(d.E, d.mu_bkg0, d.E0, d.E2, d.p);
    if (!a.error.empty()) {
      Refuse(s, kEdgeE2, a.error);
      continue;
    }
    d.mu0 = std::move(a.mu0);
    d.i_e0 = a.i_e0;
    Plot(s, d.E, {{d.mu_bkg0, kLightBlue}, {d.mu0, kLightGreen}}, {{d.E2, "E_2"}}, kLightRed);
    const char key = AskAnyKey(s, "Do you want to change the value of E_2 ?(Y/N) ");
    Clear(s);
    if (key != 'Y') break;
  }
  OfferCurve(s, "**** Save atomic absorption (Mu_0) ****", d.E, d.mu0);
  // Normalisation needs mu0 and i_e0 from the last accepted fit, so it runs only after the loop.
  d.xanes = NormaliseXanes(d.mu_bkg0, d.mu0, d.i_e0);
  OfferCurve(s, "**** Save Normalized XANES ****", d.E, d.xanes);
}

void RunRangeStep(EdgeSession& s, EdgeData& d) {
  // The range starts from a default derived from the energies and E_0. Later passes show the last
  // range entered.
  d.range = DefaultRange(d.E, d.E0);
  for (;;) {
    if (!s.mode.batch) {
      s.g.ClearDevice();
      Plot(s, d.E, {{d.xanes, kLightBlue}}, {}, kLightRed);
      StepHeader(s, "STEP #4: \"Setting of the XANES range\"");
    }
    const double typed_min =
        AnswerReal(s, kEdgeEmin, "   Enter E_min (eV) [e.g. " + Ev8(d.range.E_min) + "]: ", false);
    // E_min is raised to the first energy, so 8900 typed for a spectrum starting at 8950 gives
    // 8950. ClampRange then limits the whole range to the spectrum.
    d.range.E_min = std::max(typed_min, d.E.front());
    const double typed_max =
        AnswerReal(s, kEdgeEmax, "   Enter E_max (eV) [e.g. " + Ev8(d.range.E_max) + "]: ", true);
    d.range = ClampRange(d.E, d.range.E_min, typed_max);
    if (!s.mode.batch) {
      DrawRangeLine(s.g, s.area, d.E, d.range.E_max);
      DrawRangeLine(s.g, s.area, d.E, d.range.E_min);
      s.g.Flush();
    }
    if (AskAnyKey(s, "Do you want to change the range ?(Y/N) ") == 'Y') continue;
    d.points = CountRangePoints(d.E, d.range);
    if (d.points.error.empty()) break;
    Refuse(s, kEdgeEmin, d.points.error);
  }
}

}  // namespace tivro
