/*
 * Builds and checks the R grid: the recommended point count, the even grid, the default Gaussian
 * start, and a reader for starting files that keeps positive R and checks even spacing. It also
 * holds the pieces each iteration uses: composite integration weights, seven-point smoothing and
 * the edge taper. The reader returns only what CheckEven accepts, because the smoothing and the
 * weights assume at least seven evenly spaced points.
 */
#include "rdf/rdf_grid.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/exit_codes.h"
#include "shared/numerics.h"
#include "shared/text_scanner.h"

namespace tivro {

int RecommendedPoints(double rmin, double rmax) {
  const double n = (rmax - rmin) / 0.01 + 1;
  // A NaN or infinite count also fails the test and gives 1000. Example: 1 to 3 gives 201, and 2
  // to 2.02 gives 3, which is raised to 7.
  if (!(n < kMaxRPoints)) return kMaxRPoints;
  return std::clamp(Round(n), kMinRPoints, kMaxRPoints);
}

std::vector<double> RGrid(double rmin, double rmax, int n) {
  std::vector<double> r(n);
  const double dr = (rmax - rmin) / (n - 1);
  for (int i = 0; i < n; ++i) r[i] = rmin + i * dr;
  return r;
}

std::vector<double> GaussianStart(std::span<const double> r) {
  const double rc = (r.front() + r.back()) / 2;
  std::vector<double> g(r.size());
  for (std::size_t i = 0; i < r.size(); ++i) {
    const double d = r[i] - rc;
    // At the window edge the Gaussian has fallen to 20 exp(-4.5), about 0.22, just above the 0.2
    // used outside the window.
    g[i] = (rc - 0.3 <= r[i] && r[i] <= rc + 0.3) ? 20 * std::exp(-d * d / (2 * 0.01)) : 0.2;
  }
  return g;
}

namespace {

FitError Fail(int code, const std::string& name, int line, const std::string& what) {
  return {code, name + (line > 0 ? ", line " + std::to_string(line) : "") + ": " + what};
}

// The number words of one data line; false when the line holds no data.
bool DataWords(std::string_view row, std::vector<std::string>& words) {
  words.clear();
  std::size_t p = row.find_first_not_of(" \t\r\f\v");
  if (p == std::string_view::npos || row[p] == '#') return false;
  while (p != std::string_view::npos && words.size() < 2) {
    const auto q = std::min(row.find_first_of(" \t\r\f\v", p), row.size());
    words.emplace_back(row.substr(p, q - p));
    p = row.find_first_not_of(" \t\r\f\v", q);
  }
  return true;
}

FitError CheckEven(const StartFile& s, const std::string& name) {
  const int n = static_cast<int>(s.r.size());
  if (n < kMinRPoints) {
    return Fail(kExitBadData, name, 0, std::to_string(n) +
                                           " points at R > 0; the smoothing needs at least 7");
  }
  const double dr = (s.r.back() - s.r.front()) / (n - 1);
  for (int i = 0; i < n; ++i) {
    const double even = s.r.front() + i * dr;
    // Example: 7 points from 1.00 to 1.06 have a step of 0.01, so each R may stray 0.001 + 0.00005
    // = 0.00105 from 1.00 + 0.01 i.
    if ((i > 0 && !(s.r[i] > s.r[i - 1])) || std::fabs(s.r[i] - even) > 0.1 * dr + 5e-5) {
      return Fail(kExitBadData, name, 0,
                  "R = " + std::to_string(s.r[i]) + " (point " + std::to_string(i + 1) +
                      ") is off the even grid from R_1 to R_n; the integration needs even steps");
    }
  }
  return {};
}

}  // namespace

FitError ParseStartFile(std::string_view text, const std::string& name, StartFile& out) {
  text = text.substr(0, text.find('\x1A'));
  StartFile s;
  std::vector<std::string> words;
  int line = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view row = text.substr(pos, end - pos);
    pos = end + 1;
    ++line;
    if (!DataWords(row, words)) continue;
    if (words.size() < 2) return Fail(kExitBadNumber, name, line, "a point needs two numbers, G and R");
    double g = 0, r = 0;
    for (int w = 0; w < 2; ++w) {
      if (!ParseReal(words[w], w == 0 ? g : r)) {
        return Fail(kExitBadNumber, name, line, "\"" + words[w] + "\" is not a number");
      }
    }
    // A NaN R is dropped as well. Dropped points are counted before the 1000-point check, so they
    // take no slot.
    if (!(r > 0)) {
      ++s.dropped;
      continue;
    }
    if (static_cast<int>(s.r.size()) == kMaxRPoints) {
      s.truncated = true;
      break;
    }
    if (!(g > 0)) {
      g = kTinySample;
      ++s.raised;
    } else if (g > kMaxSample) {
      g = kMaxSample;
      ++s.clamped;
    }
    s.g.push_back(g);
    s.r.push_back(r);
  }
  // out is replaced only after the whole file passes, so on error the caller's StartFile is
  // unchanged.
  if (FitError e = CheckEven(s, name); !e.ok()) return e;
  out = std::move(s);
  return {};
}

std::vector<double> IntegrationWeights(int n) {
  std::vector<double> c(n, 0.0);
  int from = 0;
  // Even n has an odd number of intervals, which Simpson's rule cannot cover alone. The 3/8 rule
  // takes the first three intervals, and index 3 is shared, so for n = 8 its weight is 3/8 + 1/3.
  if (n % 2 == 0) {
    const double w38[4] = {3.0 / 8, 9.0 / 8, 9.0 / 8, 3.0 / 8};
    for (int i = 0; i < 4; ++i) c[i] += w38[i];
    from = 3;
  }
  // Simpson from `from` to n-1 (an even number of intervals).
  for (int i = from; i < n - 1; i += 2) {
    c[i] += 1.0 / 3;
    c[i + 1] += 4.0 / 3;
    c[i + 2] += 1.0 / 3;
  }
  return c;
}

void Smooth7(std::span<const double> g, std::span<double> out) {
  const int n = static_cast<int>(g.size());
  static const double kEnd[3][7] = {{39, 8, -4, -4, 1, 4, -2},
                                    {8, 19, 16, 6, -4, -7, 4},
                                    {-4, 16, 19, 12, 2, -4, 1}};
  // Pass e fills out[e] from the first seven samples and out[n-1-e] from the last seven taken in
  // reverse, so one table serves both ends.
  for (int e = 0; e < 3; ++e) {
    double head = 0, tail = 0;
    for (int j = 0; j < 7; ++j) {
      head += kEnd[e][j] * g[j];
      tail += kEnd[e][j] * g[n - 1 - j];
    }
    out[e] = head / 42;
    out[n - 1 - e] = tail / 42;
  }
  for (int i = 3; i < n - 3; ++i) {
    out[i] = (-2 * g[i - 3] + 3 * g[i - 2] + 6 * g[i - 1] + 7 * g[i] + 6 * g[i + 1] + 3 * g[i + 2] -
              2 * g[i + 3]) /
             21;
  }
}

double Taper(double r, double r1, double rn) {
  const double d = 0.05 * (rn - r1);
  // Example with R1 = 1 and Rn = 3: d = 0.1, and the taper is 0.05 at R = 1, 0.525 at 1.05 and 1
  // from 1.1 to 2.9.
  if (r > rn - d) return 0.025 + 0.5 * (1 + 0.95 * std::cos(std::numbers::pi * (r - rn + d) / d));
  if (r < r1 + d) return 0.025 + 0.5 * (1 - 0.95 * std::cos(std::numbers::pi * (r - r1) / d));
  return 1;
}

}  // namespace tivro
