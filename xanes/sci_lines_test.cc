#include "xanes/sci_lines.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "shared/number_format.h"

namespace tivro {
namespace {

// The fast writer must give the very text of the suite's default layout.
TEST(SciLines, GivesTheDefaultRealLayoutDigitForDigit) {
  const double values[] = {0.0123456789, -0.0123456789, 0.0, -0.0, 1.0, 9.9999999999999999e-1,
                           8979.123456789012, -1e-300, 1e300, 4.9e-324, 123456789012345678.0,
                           std::nan(""), std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity(), 0.99999999999999995, 1e-5};
  for (double v : values) {
    std::string got;
    AppendReal23(got, v);
    EXPECT_EQ(got, FormatReal(v)) << v;
  }
}

// The fast path (integer arithmetic for 1e-7 < |v| < 2^52) against printf
// through FormatReal: random values over the whole range of a spectrum
// file, random bit patterns, and the exact ties at the 16th digit (printf
// rounds them to even).
TEST(SciLines, FastDigitsAgreeWithPrintfEverywhere) {
  std::mt19937_64 rng(20261212);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  std::uniform_int_distribution<int> exponent(-10, 17);
  std::vector<double> values = {1125899906842624.5, 1125899906842625.5, 2251799813685247.5,
                                4503599627370495.5, 4503599627370495.0, 9999999999999999.0,
                                999999999999999.9, 9.9999999999999995e-8, 1e-7, 1.0000000000000002e-7,
                                0.5, 0.1, 0.3, 8979.5, 8950.038, 2.0 / 3, 9.999999999999999e14,
                                1e15, 1e16, 99999999999999.99};
  for (int i = 0; i < 50000; ++i) values.push_back(mantissa(rng) * std::pow(10.0, exponent(rng)));
  for (int i = 0; i < 50000; ++i) {
    double v = 0;
    const std::uint64_t bits = rng();
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
  }
  int mismatches = 0;
  for (double v : values) {
    for (double s : {v, -v}) {
      std::string got;
      AppendReal23(got, s);
      if (got != FormatReal(s) && ++mismatches <= 5) ADD_FAILURE() << got << " != " << FormatReal(s);
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(SciLines, PutsTheOrdinateFirst) {
  const std::vector<double> x = {8979.5, 8979.7}, y = {0.25, -1.5};
  EXPECT_EQ(SciLines(x, y), FormatReal(0.25) + " " + FormatReal(8979.5) + "\n" + FormatReal(-1.5) + " " +
                                FormatReal(8979.7) + "\n");
}

}  // namespace
}  // namespace tivro
