// STEP #3 (k-space conversion, polynomial zero-line, glitches) and STEP #4
// (smoothing-spline zero-line with its Fourier-transform check).
#include <algorithm>
#include <cmath>

#include "extraction/extract_dialogue.h"
#include "extraction/extract_plots.h"
#include "extraction/extraction_run.h"
#include "extraction/fitting_routines.h"
#include "extraction/glitch_removal.h"
#include "shared/number_format.h"

namespace tivro {
namespace {

// Draws chi_w against k with the current power d.n; a batch run draws nothing here.
void PlotK(ExtractSession& s, const ExtractData& d) {
  if (!s.mode.batch) DrawKPlot(s.g, s.area, s.file_title, d.k, d.chi_w, d.n);
}

// Asks the k range and the power of k until the range holds enough points.
KGrid AskKRange(ExtractSession& s, ExtractData& d) {
  // The wave number of the last grid energy above E0 is only shown in the prompt as the largest
  // K_max; neither answer is limited to it here.
  const double kmax_default = WaveNumber(d.grid_E.back(), d.E0);
  for (;;) {
    s.con.WriteLine("");
    s.con.WriteLine("Enter the range of the EXAFS spectrum in k-space:");
    const double kmin = AskRealAnswer(s, kLineKmin, "      K_min [in 1/A] (minimum value= " +
                                                       FormatFixed(0.0, 6, 3) + "): ");
    const double kmax = AskRealAnswer(s, kLineKmax, "      K_max [in 1/A] (maximum value= " +
                                                       FormatFixed(kmax_default, 6, 3) + "): ");
    s.con.WriteLine("");
    s.con.WriteLine("Enter the power n (k^n) which you plan");
    // The power is kept within 0..4 whatever the prompt says: 7 becomes 4 and -2 becomes 0. It is
    // stored in d before the conversion, and a refused range asks it again.
    d.n = std::clamp(AskWholeAnswer(s, kLineN, "to use in the EXAFS analysis (1,2,3): "), 0, 4);
    // A non-empty error means the range cannot be used, and the loop asks the range and power
    // again.
    KGrid g = ToKSpace(d.grid_E, d.mu_bkg, d.mu0_1, d.E0, kmin, kmax, d.n);
    if (g.error.empty()) return g;
    // When K_max lies above K_min, the fault is taken to be too few points, so the K_min answer is
    // blamed; otherwise it is the K_max answer.
    Refuse(s, kmax > kmin ? kLineKmin : kLineKmax, g.error);
  }
}

// Fits a polynomial zero-line of power 0..15 to chi_w over k and shows it over the plot until the
// answer is N; only the last fit is returned, and chi_w is left untouched.
std::vector<double> SecondZeroLine(ExtractSession& s, ExtractData& d) {
  std::vector<double> mu0_2;
  do {
    PlotK(s, d);
    if (!s.mode.batch) {
      s.con.WriteLine("");
      s.con.WriteLine("Enter the power of the polynom for");
    }
    const int p2 = std::clamp(
        AskWholeAnswer(s, kLinePower2, "the 2nd-step zero-line correction (<=15): ", false), 0, 15);
    mu0_2 = PolynomialZeroLine(d.k, d.chi_w, p2);
    if (!s.mode.batch) {
      Curve c;
      c.colour = kLightGreen;
      // Curve c takes the index of its last point; k and mu0_2 have the same length.
      c.last = static_cast<int>(d.k.size()) - 1;
      c.x = d.k;
      c.y = mu0_2;
      // The window spans the whole k range and chi_w's extremes, which needs a non-empty grid.
      const auto [lo, hi] = std::minmax_element(d.chi_w.begin(), d.chi_w.end());
      DataWindow w{d.k.front(), d.k.back(), *lo, *hi};
      drawCurve(s.g, c, w, s.area);
      s.g.Flush();
    }
  } while (AskAnyKey(s, "Do you want to use another polynom ?(Y/N) ") != 'N');
  return mu0_2;
}

}  // namespace

// Saves the intermediate curves, converts to k, removes the polynomial zero-line, then offers
// glitch removal on the weighted signal.
void RunStep3(ExtractSession& s, ExtractData& d) {
  StepHeader(s, "STEP #3: \"First correction of atomic contribution\"", false);
  if (s.mode.full_output) {
    s.con.WriteLine("");
    OfferCurve(s, "**** Save Experiment - Victoreen Background ****", d.grid_E, d.mu_bkg);
    OfferCurve(s, "**** Save atomic absorption (Mu0_1) ****", d.grid_E, d.mu0_1);
  }
  // This comes after the offers above, so the curve saved as "Experiment - Victoreen Background"
  // still holds the atomic part.
  for (std::size_t i = 0; i < d.mu_bkg.size(); ++i) d.mu_bkg[i] -= d.mu0_1[i];
  KGrid g = AskKRange(s, d);
  d.k = std::move(g.k);
  d.chi_w = std::move(g.chi_w);
  d.m1 = std::move(g.m1);
  // mu0_12 starts from the atomic absorption on the k grid and gains the unweighted second
  // zero-line below.
  d.mu0_12 = d.m1;
  const std::vector<double> mu0_2 = SecondZeroLine(s, d);
  OfferCurve(s, "**** Save Exp - Victoreen Background - Mu0_1 ****", d.k, d.chi_w);
  OfferCurve(s, "**** Save Correction for Mu0_2 ****", d.k, mu0_2);
  for (std::size_t i = 0; i < d.k.size(); ++i) {
    // chi_w carries k^n, so the zero-line is divided back before it joins mu0_12: with k = 2, n =
    // 2 and mu0_2 = 0.8, it adds 0.2.
    d.mu0_12[i] += DivideByPower(mu0_2[i], d.k[i], d.n);
    d.chi_w[i] -= mu0_2[i];
  }
  // Each pass replots; Y edits chi_w in place, keys other than Y and N just ask again, and only N
  // leaves.
  for (;;) {
    PlotK(s, d);
    const char key = AskAnyKey(s, "Do you want to eliminate glitches ?(Y/N) ");
    if (key == 'N') break;
    if (key == 'Y') GlitchRemoval(s.con, s.g, s.area, d.k, d.chi_w);
  }
}

void RunStep4(ExtractSession& s, ExtractData& d) {
  StepHeader(s, "STEP #4: \"Second correction of atomic contribution\" ", true);
  // Here n is the number of k points, not the power d.n.
  const int n = static_cast<int>(d.k.size());
  for (;;) {
    // The smoothing parameter is chosen against this sum of squares.
    s.con.WriteLine("(The sum of squares of the weighted signal is " +
                    FormatSci(SumOfSquares(d.chi_w), 13) + ")");
    s.con.WriteLine("Enter parameter of smoothing for the 3rd zero-line correction");
    const double S = AskRealAnswer(s, kLineSmoothing, "(0=don't perform smoothing): ");
    // Any S not above 0 gives a zero-line of zeros, which leaves chi_w unchanged by the
    // subtraction below.
    d.mu0_3 = S > 0 ? SmoothingSpline(d.k, d.chi_w, 1, S) : std::vector<double>(n, 0.0);
    if (!s.mode.batch) {
      const FTCheck ft = FourierCheck(d.k, d.chi_w, d.mu0_3);
      DrawFourierCheck(s.g, s.area, d.k, d.chi_w, d.mu0_3, d.n, ft);
      OfferCurve(s, "**** Save FT after Mu0_2 subtraction ****", ft.R, ft.signal);
      OfferCurve(s, "**** Save FT after Mu0_3 subtraction ****", ft.R, ft.corrected);
    }
    char key = 'N';
    if (!s.mode.batch) {
      s.con.Write("Do you want to repeat smoothing ?(Y/N) ");
      int code = s.con.ReadKey();
      // A zero code means a two-part key. Its second part is read and dropped, and the key becomes
      // a blank, which is not N, so the question repeats.
      if (code == 0) code = (s.con.ReadKey(), ' ');
      key = static_cast<char>(std::toupper(code));
    } else {
      s.con.Write("Do you want to repeat smoothing ?(Y/N) ");
    }
    s.con.WriteLine(std::string(1, key));
    s.con.WriteLine("");
    if (key == 'N') break;
  }
  OfferCurve(s, "**** Save Exp - Victoreen - Mu0_1 -Mu0_2 ****", d.k, d.chi_w);
  OfferCurve(s, "**** Save Mu0_3 ****", d.k, d.mu0_3);
  d.chi.resize(n);
  d.mu0_total.resize(n);
  for (int i = 0; i < n; ++i) {
    // chi leaves the k^n weighting: with chi_w 3, mu0_3 1, k 2 and n 2, chi is 0.5.
    d.chi[i] = DivideByPower(d.chi_w[i] - d.mu0_3[i], d.k[i], d.n);
    d.mu0_total[i] = DivideByPower(d.mu0_3[i], d.k[i], d.n) + d.mu0_12[i];
  }
  if (s.mode.full_output) {
    std::vector<double> energy(n);
    // Inverts the k conversion to put Mu0_total back on an energy axis.
    for (int i = 0; i < n; ++i) energy[i] = d.E0 + kEnergyPerK2 * d.k[i] * d.k[i];
    OfferCurve(s, "**** Save Mu0_total ****", energy, d.mu0_total);
  }
}

}  // namespace tivro
