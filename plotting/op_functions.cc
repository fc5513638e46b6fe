/*
 * Builds model curves for a graph session. It evaluates Lorentzian, Gaussian or arctangent-edge
 * shapes at the abscissae of an existing slot, or a radial distribution that sums one Gaussian per
 * stored distance on a grid of fixed step. MathFunctionOption asks for the slot and the choice,
 * gathers the parameters, calls ModelFunction or RdfOfDistances, and hands the Checked result to
 * StoreResult for that same slot.
 */
#include "plotting/op_functions.h"

#include <cmath>
#include <numbers>

#include "platform/cp437.h"
#include "plotting/op_dialogue.h"
#include "shared/console_dialogue.h"

namespace tivro::graph {
namespace {

constexpr double kRdfStep = 0.01;  // A

}  // namespace

// At x = x0 this gives A / (pi w): with w = 0.5 and A = 2 that is 1.273, and at one unit away t =
// 2, so the value falls by a factor of 1 + 4 = 5.
double Lorentzian(double x, double x0, double w, double A) {
  const double t = (x - x0) / w;
  return A / (std::numbers::pi * w * (1 + t * t));
}

// The peak value is A / (w sqrt(2 pi)), which is 0.398942 for w = 1 and A = 1.
double Gaussian(double x, double x0, double w, double A) {
  const double t = (x - x0) / w;
  return A / (w * std::sqrt(2 * std::numbers::pi)) * std::exp(-t * t / 2);
}

// At x = x0 this gives h/2; at x = x0 - w/2, atan(-1) = -pi/4 gives h/4, so with x0 = 1, w = 2 and
// h = 4 the value at 0 is 1.
double ArctanEdge(double x, double x0, double w, double h) {
  return h * (0.5 + std::atan(2 * (x - x0) / w) / std::numbers::pi);
}

Checked<Curve> ModelFunction(Curve c, int function, double x0, double w, double A) {
  if (w == 0) return Fail<Curve>("A width of 0 gives no function.");
  for (std::size_t i = 0; i < c.x.size(); ++i) {
    const double x = c.x[i];
    // Every code other than 1 and 2 falls through to the edge; y is overwritten in place, so c.y
    // needs at least as many entries as c.x.
    c.y[i] = function == 1 ? Lorentzian(x, x0, w, A) : function == 2 ? Gaussian(x, x0, w, A) : ArctanEdge(x, x0, w, A);
  }
  return {c, ""};
}

Checked<Curve> RdfOfDistances(const Curve& distances, double sigma2, double rmin, double rmax) {
  if (!(sigma2 > 0)) return Fail<Curve>("sigma^2 must be positive.");
  if (!(rmax >= rmin)) return Fail<Curve>("R_max lies below R_min.");
  // Rmin = 1.5 and Rmax = 2.5 give 100 steps plus the end point, 101 in all; the capacity test
  // uses the count before rounding.
  const double points = (rmax - rmin) / kRdfStep + 1;
  if (points > kSlotCapacity) {
    return Fail<Curve>("The grid would hold more than " + std::to_string(kSlotCapacity) + " points.");
  }
  const int count = Round(points);
  const double sigma = std::sqrt(sigma2);
  Curve r;
  for (int i = 0; i < count; ++i) {
    const double x = kRdfStep * i + rmin;
    double y = 0;
    // Each distance R_j with weight N_j adds a Gaussian of area N_j and standard deviation sigma,
    // so the work is grid points times distances.
    for (std::size_t j = 0; j < distances.x.size(); ++j) y += Gaussian(x, distances.x[j], sigma, distances.y[j]);
    r.x.push_back(x);
    r.y.push_back(y);
  }
  return {r, ""};
}

void MathFunctionOption(GraphSession& s) {
  const int n = AskSlot(s, "Enter memory number with data: ");
  if (!s.memory[n].occupied) return;
  for (const char* line : {"Choose the function:", "  1. Lorenzian", "  2. Gaussian", "  3. Arctg",
                           "  4. RDF from a set of distances"}) {
    s.con.WriteLine(line);
  }
  const int f = AskInt(s.con, "");
  if (f < 1 || f > 4) return;
  Checked<Curve> r;
  if (f == 4) {
    s.con.WriteLine(std::string("Enter sigma^2 (in ") + kAngstrom + "^2):");
    const double sigma2 = AskReal(s.con, "");
    // Copied before StoreResult replaces slot n with the distribution.
    const Curve distances = CurveOf(s.memory[n]);  // the pairs (R_j, N_j), kept
    s.con.WriteLine(std::string("Enter R_min (in ") + kAngstrom + "):");
    const double rmin = AskReal(s.con, "");
    s.con.WriteLine(std::string("Enter R_max (in ") + kAngstrom + "):");
    const double rmax = AskReal(s.con, "");
    r = RdfOfDistances(distances, sigma2, rmin, rmax);
  } else {
    s.con.WriteLine(f == 3 ? "Enter position of the edge, width and value of the jump :"
                           : "Enter position, width and amplitude :");
    const std::vector<double> v = AskReals(s.con, "", 3);
    r = ModelFunction(CurveOf(s.memory[n]), f, v[0], v[1], v[2]);
  }
  StoreResult(s, n, r, s.memory[n].name);
}

}  // namespace tivro::graph
