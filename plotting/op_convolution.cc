/*
 * Smooths a spectrum for option 27 by convolving it with a unit-area Gaussian or Lorentzian. For
 * each point, the kernel centred there is summed over neighbours inside a window of a fixed number
 * of sigmas, and each term is weighted by the gap to the next point. ConvolutionOption copies the
 * slot and stores the result under a new name.
 */
#include "plotting/op_convolution.h"

#include "plotting/op_dialogue.h"
#include "plotting/op_functions.h"
#include "shared/console_dialogue.h"

namespace tivro::graph {

Checked<Curve> Convolve(const Curve& c, int kernel, double sigma) {
  if (kernel != 0 && kernel != 1) return Fail<Curve>("The kernel is 1 (Gaussian) or 0 (Lorentzian).");
  if (!(sigma > 0)) return Fail<Curve>("Sigma must be positive.");
  if (c.size() < 2) return Fail<Curve>("A convolution needs at least 2 points.");
  const double half = (kernel == 1 ? kGaussianWindow : kLorentzianWindow) * sigma;
  const std::size_t n = c.x.size();
  Curve r = c;
  for (std::size_t i = 0; i < n; ++i) {
    // lo steps back to the first point at or left of x_i - half, and hi stops at the first point
    // past x_i + half or at the last point. With spacing 1, x_i = 5 and half = 3, lo stops at x =
    // 2 and hi at x = 9, so the rectangles start at x = 2 to 8. j < hi keeps c.x[j + 1] valid.
    std::size_t lo = i, hi = i;
    while (lo > 0 && c.x[lo] > c.x[i] - half) --lo;
    while (hi + 1 < n && c.x[hi] <= c.x[i] + half) ++hi;
    double sum = 0;
    for (std::size_t j = lo; j < hi; ++j) {
      const double k = kernel == 1 ? Gaussian(c.x[j], c.x[i], sigma, 1) : Lorentzian(c.x[j], c.x[i], sigma, 1);
      sum += c.y[j] * (c.x[j + 1] - c.x[j]) * k;
    }
    // The sums read only c, never r, so smoothed values do not feed the later points; the x values
    // are kept from c.
    r.y[i] = sum;
  }
  return {r, ""};
}

void ConvolutionOption(GraphSession& s) {
  s.con.WriteLine("**** Convolution ****");
  const int n = AskSlot(s, "Enter memory number: ");
  if (!s.memory[n].occupied) return;
  const int r = AskSlot(s, "Enter number of memory for the result: ");
  const int kernel = AskInt(s.con, "Enter 1 for Gaussian or 0 for Lorenzian: ");
  const double sigma = AskReal(s.con, "Enter Sigma: ");
  StoreResult(s, r, Convolve(CurveOf(s.memory[n]), kernel, sigma), "Conv of #" + Number2(n));
}

}  // namespace tivro::graph
