// The numerics of the EXAFS extraction, step by step, as pure functions on
// plain data: the edge search, the pre-edge background, the fine grid just
// above the edge, the first atomic absorption, the conversion to k, the
// zero-line corrections and the normalisation.
//
// Units: energies E in eV, wavenumbers k in 1/Angstrom with
// k = sqrt((E - E0)*2/7.62) (E - E0 = 3.81 k^2, the free-electron relation
// hbar^2 k^2/2m = 3.81 eV A^2 k^2).  Arrays are vectors numbered from 0.
// A value that makes a step impossible is reported in `error` (one line,
// empty when all is well); the dialogue refuses it and asks again.
#ifndef TIVRO_EXTRACTION_EXTRACT_STEPS_H_
#define TIVRO_EXTRACTION_EXTRACT_STEPS_H_

#include <span>
#include <string>
#include <vector>

namespace tivro {

// Points the extraction holds at most (the fine grid may not push past it).
inline constexpr int kExtractCapacity = 100000;
// The fewest points a spectrum needs for the five steps.
inline constexpr int kExtractMinPoints = 10;
// eV A^2: E - E0 = kEnergyPerK2 * k^2.
inline constexpr double kEnergyPerK2 = 0.5 * 7.62;

double WaveNumber(double E, double E0);  // k for E >= E0

// Index (from 0) of the first energy above `e`, or N when there is none:
// the search stops at the end of the data.
int FirstAbove(std::span<const double> E, double e);
// Index of the first energy at or above `e`, or N.
int FirstAtOrAbove(std::span<const double> E, double e);

// Lifts a spectrum with negative absorption so that its minimum is 2.
// Returns the shift added (0 when none).
double LiftNegativeAbsorption(std::vector<double>& mu);

// The edge search: i_max the first largest absorption, i_min the last
// smallest at or before it, i_edge the steepest rise between them (moved
// one point up when the slope right of it beats the slope left of it; that
// test is skipped where a neighbour would lie outside the data).
struct EdgeIndices {
  int i_min = 0, i_max = 0, i_edge = 0;
};
EdgeIndices FindEdge(std::span<const double> E, std::span<const double> mu);

// Default energies the dialogue proposes.
double DefaultE1(std::span<const double> E, const EdgeIndices& edge);  // 0 when i_min is the first
double DefaultE2(std::span<const double> E, const EdgeIndices& edge, double E0);

// STEP #1: the Victoreen background A + B/E^3 fitted to the points with
// E <= E1, and mu - background at every point.
struct Background {
  std::string error;
  int i1 = 0;  // points in the fit
  int zero_terms = 0;
  double A = 0, B = 0;
  std::vector<double> bkg, mu_bkg;
};
Background FitBackground(std::span<const double> E, std::span<const double> mu, double E1);

// STEP #2 part one: cut at E3, then insert a grid of about 1 eV between E0
// and the first measured energy above it, valued by the interpolating
// spline through up to eight measured points around it (four below, three
// at or above; fewer near the ends).  When E0 is a measured energy nothing
// is inserted, so energies stay strictly increasing.
struct EnergyGrid {
  std::string error;
  double E3 = 0;  // the energy cut at
  std::vector<double> E, mu_bkg;
};
EnergyGrid CutAndRegrid(std::span<const double> E, std::span<const double> mu_bkg, double E0,
                        double E3);

// STEP #2 part two: the atomic-like region from the first energy above E2
// to the end, resampled uniformly (u, v) by the spline of all points, and
// the polynomial of power p fitted there in w = (E - E[first])/E[last],
// evaluated at every energy.
struct FirstAtomic {
  std::string error;
  std::vector<double> u, v, coef, mu0_1;
};
FirstAtomic FitFirstAtomic(std::span<const double> E, std::span<const double> mu_bkg, double E2,
                           int p);
// Whether E2 leaves at least two points (and p + 1 for the fit) above it.
std::string CheckAtomicRange(std::span<const double> E, double E2, int p);

// STEP #3: the measured points from k_min to k_max (no interpolation).
struct KGrid {
  std::string error;
  std::vector<double> k, chi_w, m1;
};
// The fewest points of the k range: the edge jump averages five.
inline constexpr int kMinKPoints = 5;
KGrid ToKSpace(std::span<const double> E, std::span<const double> residual,
               std::span<const double> mu0_1, double E0, double kmin, double kmax, int n);

// v/k^n; 0 at k = 0 for n > 0: a point at the edge itself carries no
// oscillation, and its weighted value k^n*v is 0 there too.
double DivideByPower(double v, double k, int n);

// The polynomial zero-line of power p2 fitted to chi_w resampled on a
// uniform grid of as many points, evaluated at the k points.
std::vector<double> PolynomialZeroLine(std::span<const double> k, std::span<const double> chi_w,
                                       int p2);

// sum of coef[j] x^j with the powers by repeated products.
double PowerSeries(std::span<const double> coef, double x);

// Sum of squares of a signal: the scale of the smoothing parameter.
double SumOfSquares(std::span<const double> y);

// The Fourier-transform check: moduli of the Kaiser-Bessel (w = 2)
// windowed sine/cosine sums on R = 0, 0.02, ..., 4 A.
struct FTCheck {
  std::vector<double> R, signal, corrected;
};
FTCheck FourierCheck(std::span<const double> k, std::span<const double> chi_w,
                     std::span<const double> mu0_3);

// Victoreen's true absorption relative to E0 along the k grid:
// V(E0 + 3.81 k^2)/V(E0), V(E) = C lambda^3 - D lambda^4 with the
// wavelength lambda = hc/E = 12398.52/E Angstrom for E in eV.
inline constexpr double kHcEvAngstrom = 12398.52;
std::vector<double> VictoreenEtalon(std::span<const double> k, double C, double D, double E0);

}  // namespace tivro

#endif  // TIVRO_EXTRACTION_EXTRACT_STEPS_H_
