// The two transforms of the Fourier analysis program, as pure functions on
// plain data: the forward transform of a k-weighted, windowed and optionally
// amplitude- and phase-corrected EXAFS signal chi(k) into R-space, and the
// back transform of a windowed R interval into the filtered EXAFS signal
// with its amplitude and unwrapped phase.  Each result also carries the
// intermediate arrays the program plots and records.
//
// k in 1/Angstrom, R in Angstrom, phases in radians; arrays 0-based.
//
// Contract of both recipes: the input passes the checks of recipe_checks.h
// (ForwardError / BackError return ""); otherwise the recipe ends the
// program with kExitDomain and the check's message.  The dialogue runs the
// stage checks as it asks its questions, so that a refused answer is asked
// again and nothing half-computed is written.
#ifndef TIVRO_FOURIER_FOURIER_RECIPES_H_
#define TIVRO_FOURIER_FOURIER_RECIPES_H_

#include <optional>
#include <span>
#include <vector>

#include "fourier/bessel_window.h"
#include "fourier/fourier_quadrature.h"
#include "shared/spectrum_files.h"

namespace tivro {

// Points a grid of the Fourier program may hold (its array capacity).
inline constexpr int kMaxGridPoints = kCapacityFourier;
// Step of the uniform R grid the back transform resamples onto, so that its
// accuracy does not depend on the step of the transform file (Angstrom).
inline constexpr double kResampleStep = 0.005;

// A tabulated function read from a file (amplitude or phase against k),
// used through its interpolating spline; x strictly increasing.
struct Tabulated {
  std::vector<double> x, y;
};

struct WindowSettings {
  int type = kRectangular;  // KWindowType
  double parameter = 0.0;   // w, for types 1, 2 and 3
};

// phi(k) = (L - 1)*pi + phi_c(k) + phi_b(k), each phase file optional.
struct PhaseCorrection {
  int edge_type = 0;                        // L: 0 K and L1 edges, 1 L2 and L3
  std::optional<Tabulated> central;         // central-atom phase shift
  std::optional<Tabulated> backscattering;  // backscattering-atom phase shift
};

// ---- Forward transform ----------------------------------------------------

struct ForwardInput {
  std::vector<double> k, chi;  // the EXAFS signal
  int power = 0;               // n of the k^n weight
  WindowSettings window;
  double kmin = 0.0, kmax = 0.0;         // the interval as typed
  std::optional<Tabulated> amplitude;    // divide by its spline when present
  std::optional<PhaseCorrection> phase;  // phi = 0 when absent
  double rmin = 0.0, rmax = 0.0, dr = 0.0;
  int max_points = kMaxGridPoints;       // capacity of the R grid
};

// The weighted signal cut to [Kmin, Kmax] with its window.
struct WindowedSignal {
  int first = 0;                 // index in the signal of the first kept point
  std::vector<double> k;         // kept abscissae
  std::vector<double> weighted;  // y = chi*k^n
  std::vector<double> window;    // W (recorded as "window.txt")
  std::vector<double> windowed;  // v = y*W
};

// The complex signal that is transformed.
struct ComplexSignal {
  std::vector<double> corrected;  // v, divided by the amplitude when asked
  std::vector<double> phase;      // phi
  std::vector<double> re, im;     // B = v*cos phi, C = -v*sin phi
};

struct ForwardResult {
  std::vector<double> weighted;  // y at every point of the signal (first plot)
  WindowedSignal cut;
  ComplexSignal signal;
  std::vector<double> r;         // R grid
  FourierResult transform;       // Re, Im (Im as computed; the plot shows -Im)
  std::vector<double> modulus;
};

// Step 1: y_j = chi_j*IntPower(k_j, n).  k and chi of equal length.
std::vector<double> WeightSignal(std::span<const double> k, std::span<const double> chi,
                                 int power);

// Step 2: the first index with k >= Kmin, then upwards while k <= Kmax,
// stopping at the last point; count 0 when no point lies in [Kmin, Kmax].
struct KRange {
  int first = 0;
  int count = 0;
};
KRange FindKRange(std::span<const double> k, double kmin, double kmax);

// Steps 2 to 4 on the weighted signal (checked by KIntervalError).
WindowedSignal CutAndWindow(std::span<const double> k, std::span<const double> weighted,
                            const WindowSettings& window, double kmin, double kmax);

// Steps 5 to 7 on the cut signal (checked by CorrectionsError).
ComplexSignal CorrectSignal(std::span<const double> k, std::span<const double> windowed,
                            const std::optional<Tabulated>& amplitude,
                            const std::optional<PhaseCorrection>& phase);

// Points of a grid from lo to hi at about `step`: round-half-even of
// (hi - lo)/step + 1, as a double so that a huge count cannot overflow.
double GridCount(double lo, double hi, double step);
// `count` >= 2 points lo + i*(hi - lo)/(count - 1), i = 0..count-1.
std::vector<double> UniformGrid(double lo, double hi, int count);

// The whole forward transform (steps 1 to 10) with FourierSpline, s = -1.
ForwardResult ForwardTransform(const ForwardInput& input, const QuadratureOptions& options = {});

// ---- Back transform -------------------------------------------------------

struct BackInput {
  std::vector<double> r, re, im;  // the transform read from a file
  double rmin = 0.0, rmax = 0.0;  // the R interval
  double r_width = 0.0;           // width of the R window's cosine edges
  double kmin = 0.0, kmax = 0.0, dk = 0.0;
  int power = 0;                  // the same n and window as the forward
  WindowSettings window;          // transform, with the same Kmin and Kmax
  int max_points = kMaxGridPoints;
};

// Step 1: the R window on the file's grid and the windowed parts.
struct WindowedTransform {
  std::vector<double> window, re, im;
};
WindowedTransform ApplyRWindow(std::span<const double> r, std::span<const double> re,
                               std::span<const double> im, double rmin, double rmax,
                               double width);

// Step 2: the splines through the windowed parts on the uniform grid of
// step about kResampleStep from Rmin to Rmax.
struct FineTransform {
  std::vector<double> r, re, im;
};
FineTransform ResampleTransform(std::span<const double> r, std::span<const double> re,
                                std::span<const double> im, double rmin, double rmax);

// Step 5: the phase of the transform (A, B), unwrapped by counting sign
// changes of A, each adding pi, and turned by pi when its sine is not
// positive where A is largest.  When A_1 = B_1 = 0 the start sign is +1.
std::vector<double> UnwrapPhase(std::span<const double> a, std::span<const double> b);

struct BackResult {
  WindowedTransform windowed;   // for the plot of the R window
  FineTransform fine;
  std::vector<double> k;        // k grid
  FourierResult raw;            // A, B before unweighting
  std::vector<double> phase;    // phi (recorded)
  std::vector<double> window;   // W on the k grid
  std::vector<double> exafs;    // A unweighted: the filtered EXAFS (recorded)
  std::vector<double> imaginary;  // B unweighted
  std::vector<double> amplitude;  // sqrt(A^2 + B^2) (recorded)
  std::vector<double> amp_sin_phase;  // Amp*sin(phi), for display only
};

// The whole back transform (steps 1 to 9) with FourierTrapezoid, s = +1.
BackResult BackTransform(const BackInput& input, const QuadratureOptions& options = {});

}  // namespace tivro

#endif  // TIVRO_FOURIER_FOURIER_RECIPES_H_
