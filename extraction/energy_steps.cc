// The preparation, STEP #1 (pre-edge background) and STEP #2 (first
// atomic absorption) in energy space.
#include <algorithm>

#include "extraction/extract_dialogue.h"
#include "extraction/extract_plots.h"
#include "extraction/extraction_run.h"
#include "fourier/fourier_plots.h"
#include "shared/number_format.h"

namespace tivro {

// Runs before RunStep1 and RunStep2, which both read d.edge: for DefaultE1, for DefaultE2 and for
// the starting E_0. mu is changed in place before the edge is searched on it.
void RunPreparation(ExtractData& d) {
  LiftNegativeAbsorption(d.mu);
  d.edge = FindEdge(d.E, d.mu);
}

namespace {

void PlotStep1(ExtractSession& s, const ExtractData& d, bool with_fit) {
  // No plot in batch mode, where s.area and the graphics window are never set up.
  if (s.mode.batch) return;
  std::vector<YCurve> curves = {{d.mu, kLightBlue}};
  Range r = RangeOf({d.mu});
  if (with_fit) {
    curves.push_back({d.bkg, kLightGreen});
    // With the fit shown, the y range spans both curves, so a background above or below the data
    // stays inside the plot.
    r = RangeOf({d.mu, d.bkg});
  }
  DrawEnergyPlot(s.g, s.area, s.file_title, d.E, curves, r.min, r.max, {{d.E1, "E_1"}});
}

void PlotStep2(ExtractSession& s, const std::vector<double>& E, const std::vector<double>& mu_bkg,
               const std::vector<double>* mu0_1, const ExtractData& d) {
  if (s.mode.batch) return;
  std::vector<YCurve> curves = {{mu_bkg, kLightBlue}};
  // mu0_1 is null while the energies are being asked, before any atomic fit exists.
  if (mu0_1 != nullptr) curves.push_back({*mu0_1, kLightGreen});
  const Range r = RangeOf({mu_bkg});
  // The top is 1.1 times the maximum, leaving a tenth of headroom above the highest point.
  DrawEnergyPlot(s.g, s.area, s.file_title, E, curves, r.min, 1.1 * r.max,
                 {{d.E0, "E_0"}, {d.E2, "E_2"}, {d.E3, "E_3"}});
}

// One fit of the background; false (after the refusal) when E_1 cannot work.
bool FitStep1(ExtractSession& s, ExtractData& d) {
  // FitBackground reports an unusable E_1 through its error text; Refuse then asks again or, in
  // batch mode, ends the run.
  const Background b = FitBackground(d.E, d.mu, d.E1);
  if (!b.error.empty()) {
    Refuse(s, kLineE1, b.error);
    return false;
  }
  // One warning line is printed for each zero term the fit reports.
  for (int i = 0; i < b.zero_terms; ++i) s.con.WriteLine("!!! Division on zero !!!");
  d.bkg = b.bkg;
  d.mu_bkg = b.mu_bkg;
  return true;
}

}  // namespace

// Asks E_1 until the background fit works and the user keeps it. In batch mode E_1 comes from its
// answer line and AskAnyKey answers N, so the loop runs once, or Refuse ends the run on a bad E_1.
void RunStep1(ExtractSession& s, ExtractData& d) {
  StepHeader(s, "STEP #1: \"Background removal\"", false);
  if (!s.mode.batch) {
    s.area = ExtractPlotArea();
    initPlotWindow(s.g);
  }
  // This default is shown as the "old value" in the first prompt; later passes show the last typed
  // E_1.
  d.E1 = DefaultE1(d.E, d.edge);
  for (;;) {
    PlotStep1(s, d, false);
    std::string prompt;
    if (!s.mode.batch) {
      s.con.WriteLine("Enter the energy E_1 corresponding to the end of ");
      // In batch mode the prompt stays empty, and echo_batch is false, so nothing is printed.
      prompt = "the background contribution [in eV] (old value E1=" + FormatFixed(d.E1, 8, 2) + "): \n";
    }
    d.E1 = AskRealAnswer(s, kLineE1, prompt, false);
    if (!s.mode.batch) s.g.ClearDevice();
    if (!FitStep1(s, d)) continue;
    PlotStep1(s, d, true);
    const char key = AskAnyKey(s, "Do you want to change the value of E_1 ?(Y/N) ", false);
    if (!s.mode.batch) s.g.ClearDevice();
    // Only 'Y' asks again; AskAnyKey upper-cases, so a typed 'y' counts too.
    if (key != 'Y') break;
  }
  // With full_output, both curves are offered for saving after the loop, with the fit the user
  // kept.
  if (s.mode.full_output) {
    s.con.WriteLine("");
    OfferCurve(s, "**** Save Experimental Spectrum ****", d.E, d.mu);
    OfferCurve(s, "**** Save Victoreen Background ****", d.E, d.bkg);
  }
}

namespace {

// Asks E_0, E_2 and E_3 until they make a grid and a range that work.
EnergyGrid AskEnergies(ExtractSession& s, ExtractData& d, const std::vector<double>& E,
                       const std::vector<double>& mu_bkg) {
  for (;;) {
    // The defaults are recomputed each pass from the saved points and the current E_0, so after a
    // refusal the prompts offer fresh E_2 and E_3 defaults, not the values typed before.
    d.E2 = DefaultE2(E, d.edge, d.E0);
    d.E3 = E.back();
    PlotStep2(s, E, mu_bkg, nullptr, d);
    s.con.WriteLine("");
    d.E0 = AskRealAnswer(s, kLineE0, "Enter the value of E_0 [in eV] (old value E_0= " +
                                         FormatFixed(d.E0, 8, 2) + " eV): ");
    s.con.WriteLine("");
    s.con.WriteLine("Enter the range of atomiclike contribution");
    d.E2 = AskRealAnswer(s, kLineE2, "  E_2 [in eV] (old value E_2= " + FormatFixed(d.E2, 8, 2) + " eV): ");
    d.E3 = AskRealAnswer(s, kLineE3, "  E_3 [in eV] (old value E_3= " + FormatFixed(d.E3, 8, 2) + " eV): ");
    // The cut uses E_0 and E_3 on the original points; a failure is charged to the E_0 line.
    EnergyGrid grid = CutAndRegrid(E, mu_bkg, d.E0, d.E3);
    if (!grid.error.empty()) {
      Refuse(s, kLineE0, grid.error);
      continue;
    }
    // E_2 is checked on the new grid, and a failure is charged to the E_2 line.
    const std::string range = CheckAtomicRange(grid.E, d.E2, 1);
    if (!range.empty()) {
      Refuse(s, kLineE2, range);
      continue;
    }
    // E_3 becomes the energy the grid actually ends at, which can differ from the typed value.
    d.E3 = grid.E3;
    return grid;
  }
}

}  // namespace

// Copies of E and mu_bkg are taken first because d.mu_bkg is replaced by the regridded curve;
// every retry cuts from these originals rather than from the previous cut. The inner loop retries
// only the polynomial power, and the outer loop redoes the energies.
void RunStep2(ExtractSession& s, ExtractData& d) {
  StepHeader(s, "STEP #2: \"Atomic contribution removal\" ", false);
  const std::vector<double> saved_E = d.E, saved_mu_bkg = d.mu_bkg;
  // The starting E_0 is the energy at the edge index found in RunPreparation.
  d.E0 = d.E[d.edge.i_edge];
  for (;;) {
    EnergyGrid grid = AskEnergies(s, d, saved_E, saved_mu_bkg);
    d.grid_E = std::move(grid.E);
    d.mu_bkg = std::move(grid.mu_bkg);
    // correct.txt, mu_1.txt and mu0_1.txt have fixed names and are rewritten on each pass.
    WriteFixedFile(s, "correct.txt", d.grid_E, d.mu_bkg);
    FirstAtomic f;
    for (;;) {
      s.con.WriteLine("");
      const int typed = AskWholeAnswer(
          s, kLinePower1, "Enter the power of a polynom for the 1st-step Mu_0 removal (<=15) [=3]: ");
      // The power is clamped to 1..15: a typed 0 becomes 1 and a typed 20 becomes 15, while the
      // answer line keeps the typed value.
      f = FitFirstAtomic(d.grid_E, d.mu_bkg, d.E2, std::clamp(typed, 1, 15));
      if (f.error.empty()) break;
      // A failed fit asks for the power again only; the energies stay.
      Refuse(s, kLinePower1, f.error);
    }
    WriteFixedFile(s, "mu_1.txt", f.u, f.v);
    d.mu0_1 = std::move(f.mu0_1);
    WriteFixedFile(s, "mu0_1.txt", d.grid_E, d.mu0_1);
    PlotStep2(s, d.grid_E, d.mu_bkg, &d.mu0_1, d);
    // Here print_in_batch is left true, so a batch run prints the question followed by N, and the
    // loop ends.
    if (AskAnyKey(s, "Do you want to change the values of E_0, E_2 or E_3  ?(Y/N) ") != 'Y') break;
  }
}

}  // namespace tivro
