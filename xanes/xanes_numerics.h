// The numerics of TIVROEDGE as pure functions on plain data: the default
// energies, the atomic absorption above the edge, the normalisation to a
// unit edge step, the XANES range, the grid of the XANES range and its first
// and second derivatives, and the cursor that explores them.
//
// Units: energies in eV, absorption in any unit (the normalised XANES has
// none).  Arrays are vectors numbered from 0; the indices returned are from
// 0 as well (point i of the formulas, counted from 1, is element i - 1).
// A value that makes a step impossible is reported in `error` (one line,
// empty when all is well); the dialogue refuses it and asks again.
#ifndef TIVRO_XANES_XANES_NUMERICS_H_
#define TIVRO_XANES_XANES_NUMERICS_H_

#include <span>
#include <string>
#include <vector>

namespace tivro {

// Points of the grid at most, and the step of the suggested grid (eV).
inline constexpr int kXanesMaxPoints = 100000;
inline constexpr double kSuggestedStep = 0.2;
// Powers of the atomic-absorption polynomial (the normal equations hold 16).
inline constexpr int kMaxAtomicPower = 15;
// Measured points a XANES range needs: the second derivative at a point
// needs both neighbours.
inline constexpr int kMinRangePoints = 3;

// Defaults right after reading: E_1 at the last smallest absorption (the
// end of the pre-edge region), E_0 at the last point at or below half-way
// between the smallest and the first largest absorption, sought up to that
// largest one (beyond it lies the EXAFS, not the edge).
struct EdgeDefaults {
  int i_max = 0, i_min = 0, i_half = 0;
  double E1 = 0, E0 = 0;
};
EdgeDefaults FindEdgeDefaults(std::span<const double> E, std::span<const double> mu);

// Index of the last energy below `e`, 0 when there is none.
int LastBelow(std::span<const double> E, double e);

// The atomic absorption mu0 above the edge: a polynomial of power p
// (0..15) fitted by least squares to mu_bkg0 from the last point below E_2
// to the last point, 0 below the last point below E_0 (i_e0).
//
// The fit is made in t = (E - c)/s, c and s the middle and half-width of
// the fitted energies: the same least-squares polynomial as one in the raw
// energy, but with normal equations whose sums stay near 1 instead of
// E^(2p) ~ 1e24 at p = 3 on a copper edge (9000 eV).  For p <= 3 the two
// agree to 3e-10 on the Cu foil; at p = 8..15 the raw fit misses an exact
// polynomial by 1e-2, the scaled one by 1e-11 (xanes_numerics_test.cc).
struct AtomicAbsorption {
  std::string error;
  int i_2 = 0, i_e0 = 0;
  std::vector<double> mu0;
};
AtomicAbsorption FitAtomicAbsorption(std::span<const double> E, std::span<const double> mu_bkg0,
                                     double E0, double E2, int p);

// The normalised XANES: mu0 held at mu0[i_e0] below i_e0 (in place), then
// (mu_bkg0 - (mu0 - mu0[i_e0]))/mu0[i_e0] at every point: the slope of the
// atomic absorption removed and the edge step at 1.  mu0[i_e0] != 0.
std::vector<double> NormaliseXanes(std::span<const double> mu_bkg0, std::vector<double>& mu0, int i_e0);

// The range examples before the first question: E_0 - 100 and E_0 + 150,
// within the measured energies.
struct XanesRange {
  double E_min = 0, E_max = 0;
};
XanesRange DefaultRange(std::span<const double> E, double E0);
// The range after the answers: E_min raised to the first energy, E_max
// lowered to the last, and E_min reset to the first energy when above E_max.
XanesRange ClampRange(std::span<const double> E, double E_min, double E_max);

// The measured points of a range: i_lo and i_hi the first points at or
// above E_min and E_max, n_cur = i_hi - i_lo + 1, and the suggested number
// of points for a 0.2 eV step (rounded half to even, at most 100,000).
struct RangePoints {
  std::string error;  // fewer than kMinRangePoints measured points
  int i_lo = 0, i_hi = 0, n_cur = 0, n_sug = 0;
};
RangePoints CountRangePoints(std::span<const double> E, const XanesRange& range);

// The XANES range on its grid: energies u, values v, first derivative d1 =
// dv/dE (1/eV) and second derivative d2 = d2v/dE2 (1/eV^2).
//
// n > n_cur: a uniform grid of n points from E[i_lo] to E[i_hi] on the
// interpolating spline through all points, d2 the second difference
// (v[j+1] - 2 v[j] + v[j-1])/h^2.  Otherwise the measured points of the
// range, d2 the divided second difference.  Both give the usual d2v/dE2
// (the same sign on both grids); d1 is the central difference of width 2h
// on the cubic of the point's own spline interval; d2 at the ends repeats
// its neighbour.  n is limited to 100,000; r.n_cur >= 3.
struct XanesGrid {
  std::vector<double> u, v, d1, d2;
};
XanesGrid BuildGrid(std::span<const double> E, std::span<const double> xanes, const RangePoints& r,
                    int n);

// The cursor: starts at the first largest d1; moves by keys (the codes of
// platform/console.h) within limits that keep it 20 points (Ctrl: 30) from
// the ends.  `cur` is counted from 1 as on the screen of the original
// layout: left moves when cur >= 20, right when cur <= n - 20, Ctrl+left
// (20 points) when cur >= 30, Ctrl+right when cur <= n - 30.
int CursorStart(std::span<const double> d1);  // from 1
int MoveCursor(int cur, int n, int key_code);

}  // namespace tivro

#endif  // TIVRO_XANES_XANES_NUMERICS_H_
