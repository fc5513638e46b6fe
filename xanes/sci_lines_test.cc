#include "xanes/sci_lines.h"

#include <cmath>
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

TEST(SciLines, PutsTheOrdinateFirst) {
  const std::vector<double> x = {8979.5, 8979.7}, y = {0.25, -1.5};
  EXPECT_EQ(SciLines(x, y), FormatReal(0.25) + " " + FormatReal(8979.5) + "\n" + FormatReal(-1.5) + " " +
                                FormatReal(8979.7) + "\n");
}

}  // namespace
}  // namespace tivro
