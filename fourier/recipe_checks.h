// Checks of the answers that drive the transforms, made before anything is
// computed: each returns one sentence for the user (the program prints it
// and asks the question again), or "" when the answers can be used.  Every
// refusal names the value at fault.  What they refuse:
//  - grids (R of the forward transform, k of the back transform): a step
//    <= 0, an upper end not above the lower, fewer than 2 points (the step
//    (hi - lo)/(count - 1) would divide by zero), or more than the capacity;
//  - the k interval: fewer than 2 points of the signal in [Kmin, Kmax]
//    (none at all, Kmin beyond the last k, or a single point), abscissae that
//    do not increase, a window outside its domain (KWindowError), and a
//    weighted signal that is not finite;
//  - corrections: a table of fewer than 2 points or not increasing, an
//    amplitude of 0 or a non-finite amplitude or phase at a kept k;
//  - the back transform: a transform of fewer than 2 points or not
//    increasing in R, an R interval that holds no point of it, and a k grid
//    where k^n*W underflows to 0 at a point where k and W are not 0.
// Non-finite answers are refused everywhere.
#ifndef TIVRO_FOURIER_RECIPE_CHECKS_H_
#define TIVRO_FOURIER_RECIPE_CHECKS_H_

#include <optional>
#include <span>
#include <string>

#include "fourier/fourier_recipes.h"

namespace tivro {

// The forward transform's R grid (step 8).
std::string RGridError(double rmin, double rmax, double dr, int max_points = kMaxGridPoints);

// Steps 1 to 4 of the forward transform: the interval, its points and the
// window on them.
std::string KIntervalError(std::span<const double> k, std::span<const double> chi, int power,
                           const WindowSettings& window, double kmin, double kmax);

// Steps 5 and 6 on the kept abscissae k.
std::string CorrectionsError(std::span<const double> k, const std::optional<Tabulated>& amplitude,
                             const std::optional<PhaseCorrection>& phase);

// All of the forward transform, in the order the program asks.
std::string ForwardError(const ForwardInput& input);

// The transform read for the back transform.
std::string TransformError(std::span<const double> r, std::span<const double> re,
                           std::span<const double> im);

// The R interval and window width of the back transform (steps 1 and 2).
std::string RWindowError(std::span<const double> r, double rmin, double rmax, double width,
                         int max_points = kMaxGridPoints);

// The k grid, window and weighting of the back transform (steps 3, 6, 7).
std::string KGridError(double kmin, double kmax, double dk, int power,
                       const WindowSettings& window, int max_points = kMaxGridPoints);

// All of the back transform, in the order the program asks.
std::string BackError(const BackInput& input);

}  // namespace tivro

#endif  // TIVRO_FOURIER_RECIPE_CHECKS_H_
