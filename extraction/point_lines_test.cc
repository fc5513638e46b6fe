/*
 * Checks AppendReal16 against FormatReal16 on edge values (signed zero, subnormals, the largest
 * double, a rounding carry, NaN and infinities) and on 20,000 random values with exponents from
 * -300 to 300. It then checks that PointLines16 writes the ordinate first, one line per point, as
 * SciPointLine does in its extract form.
 */
#include "extraction/point_lines.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "shared/number_format.h"
#include "shared/spectrum_files_write.h"

namespace tivro {
namespace {

// The fast layout must give exactly the suite's own text.
TEST(PointLines, SameTextAsTheSuitesLayout) {
  const double inf = std::numeric_limits<double>::infinity();
  const double cases[] = {0.0, -0.0, 1.0, -1.0, 8982.61, 0.0123456789, 9.99999999999999999, 1e-310,
                          -4.9e-324, 1.7976931348623157e308, 123456789012345678.0, 1e100, 1e-100,
                          0.5, 2.5e-5, std::nan(""), inf, -inf};
  for (double v : cases) {
    std::string got;
    AppendReal16(got, v);
    EXPECT_EQ(got, FormatReal16(v)) << v;
  }
  // The fixed seed makes every run test the same values, so a failure can be repeated.
  std::mt19937_64 rng(42);
  std::uniform_real_distribution<double> mant(-10, 10);
  std::uniform_int_distribution<int> ex(-300, 300);
  for (int i = 0; i < 20000; ++i) {
    const double v = mant(rng) * std::pow(10.0, ex(rng));
    std::string got;
    AppendReal16(got, v);
    ASSERT_EQ(got, FormatReal16(v)) << v;
  }
}

TEST(PointLines, OrdinateFirstOneLineAPoint) {
  const double x[] = {1, 2}, y[] = {-0.5, 3};
  EXPECT_EQ(PointLines16(x, y), SciPointLine(1, -0.5, SciWriterForm::kExtract) +
                                    SciPointLine(2, 3, SciWriterForm::kExtract));
}

}  // namespace
}  // namespace tivro
