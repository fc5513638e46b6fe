/*
 * Edits stored spectra point by point. It can resample one spectrum onto another's abscissae by
 * spline, merge several slots into one curve sorted by x, set or delete the points inside an x
 * interval, replace noisy points with a back-transformed reference, and form amplitude times the
 * sine of phase. Each computing function works on copies and returns a Checked curve. The dialogue
 * options collect slot numbers, copy the curves out with CurveOf before the call, and pass the
 * result to StoreResult for the chosen slot.
 */
#include "plotting/op_points.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "plotting/op_dialogue.h"
#include "shared/console_dialogue.h"

namespace tivro::graph {
namespace {

// Filled by FindInterval; both ends are inclusive, so an interval holding one point has first ==
// last.
struct Interval {
  std::size_t first = 0, last = 0;  // from 0, inclusive
};

// The first point with x >= xmin and the last with x <= xmax; refused when
// no point lies between.
Checked<Interval> FindInterval(const Curve& c, double xmin, double xmax) {
  // The negated tests also step past NaN abscissae from either end.
  std::size_t first = 0;
  while (first < c.x.size() && !(c.x[first] >= xmin)) ++first;
  // Signed so that the backward scan can reach -1 when every x exceeds xmax.
  std::ptrdiff_t last = static_cast<std::ptrdiff_t>(c.x.size()) - 1;
  while (last >= 0 && !(c.x[static_cast<std::size_t>(last)] <= xmax)) --last;
  // first > last also refuses xmin > xmax, and an interval that falls between two neighbours: x =
  // 1, 2 with xmin = 1.2 and xmax = 1.8 gives first = 1 and last = 0.
  if (first == c.x.size() || last < 0 || static_cast<std::ptrdiff_t>(first) > last) {
    return Fail<Interval>("No point lies between Xmin and Xmax.");
  }
  return {{first, static_cast<std::size_t>(last)}, ""};
}

}  // namespace

Checked<Curve> InterpolateOnto(const Curve& c, const Curve& etalon) {
  if (std::string why = SplineProblem(c, "the interpolated spectrum"); !why.empty()) return Fail<Curve>(why);
  const CurveSpline spline(c);
  Curve r;
  r.x = etalon.x;
  // Only the abscissae of etalon are used; its y values are ignored.
  for (double x : etalon.x) r.y.push_back(spline(x));
  return {r, ""};
}

Checked<Curve> SortedUnion(const std::vector<Curve>& parts) {
  std::size_t total = 0;
  for (const Curve& c : parts) total += c.x.size();
  // Checked before anything is copied, so an oversized request allocates nothing.
  if (total > static_cast<std::size_t>(kSlotCapacity)) {
    return Fail<Curve>("The spectra hold " + std::to_string(total) + " points together: a memory holds at most " +
                       std::to_string(kSlotCapacity) + ".");
  }
  Curve all;
  for (const Curve& c : parts) {
    all.x.insert(all.x.end(), c.x.begin(), c.x.end());
    all.y.insert(all.y.end(), c.y.begin(), c.y.end());
  }
  std::vector<std::size_t> order(all.x.size());
  std::iota(order.begin(), order.end(), 0);
  // Sorting indices with stable_sort keeps each x with its own y and leaves points of equal x in
  // the order the parts were listed.
  std::stable_sort(order.begin(), order.end(), [&all](std::size_t a, std::size_t b) { return all.x[a] < all.x[b]; });
  Curve sorted;
  for (std::size_t i : order) {
    sorted.x.push_back(all.x[i]);
    sorted.y.push_back(all.y[i]);
  }
  return {sorted, ""};
}

Checked<Curve> SetInterval(Curve c, double xmin, double xmax, double v) {
  const Checked<Interval> in = FindInterval(c, xmin, xmax);
  if (!in.ok()) return Fail<Curve>(in.why);
  // Only the two ends are tested against the limits, so on unsorted x this index range can include
  // points outside [xmin, xmax].
  for (std::size_t i = in.value.first; i <= in.value.last; ++i) c.y[i] = v;
  return {c, ""};
}

Checked<Curve> DeleteInterval(Curve c, double xmin, double xmax) {
  const Checked<Interval> in = FindInterval(c, xmin, xmax);
  if (!in.ok()) return Fail<Curve>(in.why);
  const auto a = static_cast<std::ptrdiff_t>(in.value.first), b = static_cast<std::ptrdiff_t>(in.value.last) + 1;
  // b - a counts the points in the range; when it equals the size, the whole spectrum would go.
  if (b - a == c.size()) return Fail<Curve>("Deleting every point would leave an empty spectrum.");
  c.x.erase(c.x.begin() + a, c.x.begin() + b);
  c.y.erase(c.y.begin() + a, c.y.begin() + b);
  return {c, ""};
}

Checked<Curve> ReduceNoise(const Curve& e, const Curve& b, double v) {
  if (std::string why = SplineProblem(b, "the back-FT spectrum"); !why.empty()) return Fail<Curve>(why);
  const CurveSpline spline(b);
  Curve r = e;
  for (std::size_t i = 0; i < r.x.size(); ++i) {
    const double s = spline(e.x[i]);
    // Written negated so that a NaN difference also takes the spline value; with v = 0.1, y = 1.0
    // and a spline value of 1.25, the point becomes 1.25.
    if (!(std::fabs(v) >= std::fabs(s - e.y[i]))) r.y[i] = s;
  }
  return {r, ""};
}

Checked<Curve> AmplitudeSinPhase(const Curve& a, const Curve& p) {
  int bad = 0;
  if (!SameAbscissae(a, p, &bad)) {
    return Fail<Curve>("Amplitude and phase differ in k at point " + std::to_string(bad) +
                       ": put one on the other's grid with option 11 first.");
  }
  Curve r;
  // The shorter of the two sets the length, so extra points of the longer one are dropped.
  const auto n = static_cast<std::size_t>(std::min(a.size(), p.size()));
  r.x.assign(a.x.begin(), a.x.begin() + static_cast<std::ptrdiff_t>(n));
  for (std::size_t i = 0; i < n; ++i) r.y.push_back(a.y[i] * std::sin(p.y[i]));
  return {r, ""};
}

void InterpolationOption(GraphSession& s) {
  const int n = AskSlot(s, "Enter memory number for interpolating spectrum: ");
  const int m = AskSlot(s, "Enter memory number for etalon spectrum: ");
  if (!s.memory[n].occupied || !s.memory[m].occupied) return;
  // Both copied before slot n, the spline's own knots, is overwritten.
  const Checked<Curve> r = InterpolateOnto(CurveOf(s.memory[n]), CurveOf(s.memory[m]));
  StoreResult(s, n, r, s.memory[n].name);
}

void SortingOption(GraphSession& s) {
  // The result slot is asked first but written only after the list ends.
  const int r = AskSlot(s, "Enter memory number for the result: ");
  s.con.WriteLine("Enter 0 for end !!!");
  std::vector<Curve> parts;
  for (;;) {
    const int n = AskInt(s.con, "Enter memory number for sorting: ");
    if (n == 0) break;
    // An out-of-range number is refused and the loop asks again; a valid but empty slot is skipped
    // without a message.
    if (!SpectrumMemory::ValidNumber(n)) {
      RefuseAnswer(s.con, "Memory numbers run from 1 to 20 (0 ends the list).");
      continue;
    }
    // Copied now: slot r may be listed too and is written only at the end.
    if (s.memory[n].occupied) parts.push_back(CurveOf(s.memory[n]));
  }
  // An empty list reaches SortedUnion as well and yields an empty curve.
  StoreResult(s, r, SortedUnion(parts), "sort-result");
}

void EliminationOption(GraphSession& s) {
  for (const char* line : {"Choose: ", " 1. Elimination of points in specific interval", " 2. Automatic noise reduction"}) {
    s.con.WriteLine(line);
  }
  // Any answer other than 1 takes the noise-reduction branch.
  if (AskInt(s.con, "") == 1) {
    const int n = AskSlot(s, "Enter memory number with data: ");
    if (!s.memory[n].occupied) return;
    s.con.WriteLine("Enter Xmin and Xmax:");
    const std::vector<double> v = AskReals(s.con, "", 2);
    const int q = AskInt(s.con, " 0 - Change to Constant, 1 - Delete points :");
    const Curve c = CurveOf(s.memory[n]);
    // The constant is asked only when q is 0; every other q deletes.
    const Checked<Curve> r = q == 0 ? SetInterval(c, v[0], v[1], AskReal(s.con, "Enter a constant: "))
                                    : DeleteInterval(c, v[0], v[1]);
    StoreResult(s, n, r, s.memory[n].name);
    return;
  }
  const int e = AskSlot(s, "Enter memory number with experimental spectrum: ");
  const int b = AskSlot(s, "Enter memory number with back-FT spectrum: ");
  const int r = AskSlot(s, "Enter memory number for the result: ");
  const double v = AskReal(s.con, "Enter the maximum value of allowed noise: ");
  // All four answers are asked before the occupancy check, so an empty slot ends the option only
  // after the noise limit has been typed.
  if (!s.memory[e].occupied || !s.memory[b].occupied) return;
  // Copies first: r may be e or b.
  const Checked<Curve> result = ReduceNoise(CurveOf(s.memory[e]), CurveOf(s.memory[b]), v);
  // The name is built from the characters for slots e and b around "n.r.".
  StoreResult(s, r, result, std::string{NumberChar(e), '_'} + "n.r._" + NumberChar(b));
}

void ASinPOption(GraphSession& s) {
  const int a = AskSlot(s, "Enter memory number with amplitude: ");
  const int p = AskSlot(s, "Enter memory number with phase: ");
  const int r = AskSlot(s, "Enter memory number for the result: ");
  if (!s.memory[a].occupied || !s.memory[p].occupied) return;
  // Read before StoreResult, so slot r keeps its earlier name even when it is also a or p.
  const std::string name = s.memory[r].name;  // kept
  StoreResult(s, r, AmplitudeSinPhase(CurveOf(s.memory[a]), CurveOf(s.memory[p])), name);
}

}  // namespace tivro::graph
