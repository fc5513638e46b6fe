/*
 * Smooths or de-noises the y values of a curve for options 21 and 30. SmoothValues checks the
 * method and point count, then runs the seven-point cubic filter, the five-point running mean or a
 * smoothing spline that also needs strictly increasing x. The filters read only the input, so no
 * smoothed value feeds another. Denoise keeps a point only when it lies within s standard
 * deviations of its four neighbours. The options read slots and parameters, work on a CurveOf
 * copy, and pass the result with any refusal text to StoreResult.
 */
#include "plotting/op_smooth.h"

#include <array>

#include "extraction/fitting_routines.h"
#include "plotting/op_dialogue.h"
#include "shared/console_dialogue.h"

namespace tivro::graph {
namespace {

// Weights of the cubic least-squares fit through seven points at the first
// three of them (/42) and at the centre (/21): Savitzky and Golay, Anal.
// Chem. 36 (1964) 1627.
constexpr std::array<std::array<double, 7>, 3> kSevenEnds{{{39, 8, -4, -4, 1, 4, -2},
                                                            {8, 19, 16, 6, -4, -7, 4},
                                                            {-4, 16, 19, 12, 2, -4, 1}}};
// Every row sums to its divisor (42 for the end rows, 21 here), so a constant passes unchanged.
constexpr std::array<double, 7> kSevenCentre{-2, 3, 6, 7, 6, 3, -2};

std::vector<double> SevenPoint(const std::vector<double>& y) {
  const std::size_t n = y.size();
  std::vector<double> out(n);
  // Needs n >= 7, which SmoothValues checks; the end loop reads y[0..6] and y[n-7..n-1].
  for (std::size_t i = 3; i + 3 < n; ++i) {
    double sum = 0;
    for (std::size_t j = 0; j < 7; ++j) sum += kSevenCentre[j] * y[i - 3 + j];
    out[i] = sum / 21;
  }
  for (std::size_t e = 0; e < 3; ++e) {
    double head = 0, tail = 0;
    for (std::size_t j = 0; j < 7; ++j) {
      head += kSevenEnds[e][j] * y[j];
      tail += kSevenEnds[e][j] * y[n - 1 - j];  // the mirror image
    }
    out[e] = head / 42;
    out[n - 1 - e] = tail / 42;
  }
  return out;
}

// The running mean of five, and the straight line through the first
// (last) five points at the two end points.
std::vector<double> FivePoint(const std::vector<double>& y) {
  const std::size_t n = y.size();
  std::vector<double> out(n);
  for (std::size_t i = 2; i + 2 < n; ++i) out[i] = (y[i - 2] + y[i - 1] + y[i] + y[i + 1] + y[i + 2]) / 5;
  auto end = [&y, n](bool tail, std::size_t j) { return tail ? y[n - 1 - j] : y[j]; };
  for (bool tail : {false, true}) {
    // These are the least-squares line through five equally spaced points, taken at the first
    // point (weights 3, 2, 1, 0, -1 over 5) and at the second (4, 3, 2, 1, 0 over 10): y = 0, 1,
    // 2, 3, 4 gives 0 and 1.
    const double first = (3 * end(tail, 0) + 2 * end(tail, 1) + end(tail, 2) - end(tail, 4)) / 5;
    const double second = (4 * end(tail, 0) + 3 * end(tail, 1) + 2 * end(tail, 2) + end(tail, 3)) / 10;
    out[tail ? n - 1 : 0] = first;
    out[tail ? n - 2 : 1] = second;
  }
  return out;
}

}  // namespace

Checked<std::vector<double>> SmoothValues(const Curve& c, int method, double S) {
  using R = std::vector<double>;
  // Method 0 needs 3 points; an invalid method gets 3 here but is refused on the next line first.
  const int needed = method == 1 ? 7 : method == 2 ? 5 : 3;
  if (method < 0 || method > 2) return Fail<R>("The smoothing method is 0, 1 or 2.");
  if (c.size() < needed) {
    return Fail<R>("The spectrum has " + std::to_string(c.size()) + " points: this smoothing needs " +
                   std::to_string(needed) + ".");
  }
  if (method == 1) return {SevenPoint(c.y), ""};
  if (method == 2) return {FivePoint(c.y), ""};
  if (!(S > 0)) return Fail<R>("The parameter of smoothing must be positive.");
  int bad = 0;
  if (!StrictlyIncreasing(c.x, &bad)) {
    return Fail<R>("The x values do not increase at point " + std::to_string(bad + 1) + " (sort with option 15).");
  }
  return {SmoothingSpline(c.x, c.y, 1.0, S), ""};
}

Checked<Curve> Denoise(const Curve& c, double s) {
  const std::size_t n = c.x.size();
  if (n < 5) return Fail<Curve>("De-noising needs at least 5 points; the spectrum has " + std::to_string(n) + ".");
  Curve r;
  for (std::size_t i = 0; i < n; ++i) {
    bool pass = true;
    // Points with fewer than two neighbours on either side pass untested.
    if (i >= 2 && i + 2 < n) {
      const std::array<double, 4> v{c.y[i - 2], c.y[i - 1], c.y[i + 1], c.y[i + 2]};
      const double mean = (v[0] + v[1] + v[2] + v[3]) / 4;
      double var = 0;
      // The variance of the four neighbours is taken with divisor 4: neighbours 0, 0, 2, 2 give
      // mean 1 and variance 1, so with s = 3 the point passes when |y - 1| <= 3.
      for (double a : v) var += (a - mean) * (a - mean) / 4;
      const double dev = c.y[i] - mean;
      // The test is in squares, so a negative s acts as |s|; over equal neighbours only an equal
      // point passes.
      pass = s * s * var >= dev * dev;
    }
    if (pass) {
      r.x.push_back(c.x[i]);
      r.y.push_back(c.y[i]);
    }
  }
  return {r, ""};
}

void SmoothingOption(GraphSession& s) {
  const int n = AskSlot(s, "Enter memory number with data: ");
  // An empty source slot ends the option before the other questions, whereas DenoiseOption asks
  // all three first.
  if (!s.memory[n].occupied) return;
  const int r = AskSlot(s, "Enter memory number for the result: ");
  const int method = AskInt(s.con, "Spline (0), 7-point non-linear (1) or  5-point linear (2) smoothing: ");
  double S = 0;
  if (method == 0) {
    s.con.WriteLine("Enter parameter of smoothing: ");
    S = AskReal(s.con, "");
  }
  Curve c = CurveOf(s.memory[n]);
  Checked<std::vector<double>> y = SmoothValues(c, method, S);
  c.y = std::move(y.value);
  StoreResult(s, r, {c, y.why}, "Smoothed #" + Number2(n));
}

void DenoiseOption(GraphSession& s) {
  const int d = AskSlot(s, "Enter memory number for de-noising: ");
  const int r = AskSlot(s, "Enter memory number for the result: ");
  const double amount = AskReal(s.con, "Enter amount of de-noising in sigma [3]: ");
  if (!s.memory[d].occupied) return;
  const std::string name = "_" + s.memory[d].name;
  // Every window reads the copy, also when r = d.
  if (StoreResult(s, r, Denoise(CurveOf(s.memory[d]), amount), name)) DefaultLook(s, r);
}

}  // namespace tivro::graph
