/*
 * Checks every text layout of numbers against literal strings. Each row of kCases gives one value
 * with its expected 23-, 24- and 25-character forms, and the table test checks all three for each
 * row. The other tests check FormatSci's digit count and its width floor, FormatFixed's widening,
 * FormatInt's padding, and NaN and infinities right-aligned in an unchanged field. The -2.385 row
 * shows %E rounding the stored binary value: 15 decimals give 2.385000000000000, but 16 give
 * 2.3849999999999998.
 */
#include "shared/number_format.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

namespace tivro {
namespace {

// One value with its expected text in each of the three real layouts.
struct FormatCase {
  double value;
  const char* real23;
  const char* real24;
  const char* long25;
};

// Negative, tiny, huge, zero, and values whose rounding carries into the
// exponent.
const FormatCase kCases[] = {
    {0.0123456789, " 1.234567890000000E-002", " 1.2345678900000000E-002", " 1.2345678900000000E-0002"},
    {-2.385, "-2.385000000000000E+000", "-2.3849999999999998E+000", "-2.3849999999999998E+0000"},
    {0.0, " 0.000000000000000E+000", " 0.0000000000000000E+000", " 0.0000000000000000E+0000"},
    {4.9e-324, " 4.940656458412465E-324", " 4.9406564584124654E-324", " 4.9406564584124654E-0324"},
    {1.7976931348623157e308, " 1.797693134862316E+308", " 1.7976931348623157E+308", " 1.7976931348623157E+0308"},
    {9.99999999999999999e-3, " 1.000000000000000E-002", " 1.0000000000000000E-002", " 1.0000000000000000E-0002"},
    {-1e100, "-1.000000000000000E+100", "-1.0000000000000000E+100", "-1.0000000000000000E+0100"},
    {8979.0, " 8.979000000000000E+003", " 8.9790000000000000E+003", " 8.9790000000000000E+0003"},
};

TEST(NumberFormat, RealLayoutsAsATable) {
  for (const FormatCase& c : kCases) {
    // The trace tags any failure with the row's 23-character string, so the failing row can be
    // found.
    SCOPED_TRACE(c.real23);
    EXPECT_EQ(FormatReal(c.value), c.real23);
    EXPECT_EQ(FormatReal16(c.value), c.real24);
    EXPECT_EQ(FormatRealLong(c.value), c.long25);
  }
}

// The widths are 23 = sign + digit + point + 15 decimals + E + exponent sign + 3 exponent digits;
// the other two layouts add one decimal, and then one exponent digit.
TEST(NumberFormat, RealLayoutWidths) {
  EXPECT_EQ(FormatReal(-1.5).size(), 23u);
  EXPECT_EQ(FormatReal16(-1.5).size(), 24u);
  EXPECT_EQ(FormatRealLong(-1.5).size(), 25u);
}

// FormatSci uses width - 8 decimals: a width of 13 gives 5 decimals, so 1.23457. A width of 3 is
// raised to 9, giving 1 decimal. 9.96 at 1 decimal rounds to 10.0, which becomes 1.0E+001. A width
// of 15 gives 7 decimals.
TEST(NumberFormat, SciKeepsWidthMinusSevenDigits) {
  EXPECT_EQ(FormatSci(0.0123456789, 13), " 1.23457E-002");
  EXPECT_EQ(FormatSci(-0.0123456789, 13), "-1.23457E-002");
  // Below 9 the width counts as 9: two significant digits.
  EXPECT_EQ(FormatSci(0.0123456789, 3), " 1.2E-002");
  EXPECT_EQ(FormatSci(0.0123456789, 9), " 1.2E-002");
  EXPECT_EQ(FormatSci(9.96, 9), " 1.0E+001");  // rounding carries into the exponent
  EXPECT_EQ(FormatSci(2.385, 15), " 2.3850000E+000");
}

TEST(NumberFormat, FixedRightAlignsAndWidens) {
  EXPECT_EQ(FormatFixed(-0.0123, 11, 6), "  -0.012300");
  EXPECT_EQ(FormatFixed(2.05, 8, 4), "  2.0500");
  EXPECT_EQ(FormatFixed(1.5, 6, 3), " 1.500");
  EXPECT_EQ(FormatFixed(-12.5, 6, 2), "-12.50");
  EXPECT_EQ(FormatFixed(1234, 6, 0), "  1234");
  EXPECT_EQ(FormatFixed(123456.25, 6, 1), "123456.2");  // half to even on the binary value
  EXPECT_EQ(FormatFixed(400.0, 7, 1), "  400.0");
}

// The default width of 0 adds no padding, and 123456 is longer than 3, so it is printed unpadded.
TEST(NumberFormat, Integers) {
  EXPECT_EQ(FormatInt(42, 3), " 42");
  EXPECT_EQ(FormatInt(-42), "-42");
  EXPECT_EQ(FormatInt(123456, 3), "123456");
}

// The padding fills the same field as a finite value: 23 - 3 = 20 blanks before NaN, 19 blanks
// before -Inf, and 10 blanks in FormatSci's field of 13.
TEST(NumberFormat, NonFiniteValuesKeepTheField) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(FormatReal(nan), std::string(20, ' ') + "NaN");
  EXPECT_EQ(FormatReal(-inf), std::string(19, ' ') + "-Inf");
  EXPECT_EQ(FormatFixed(inf, 8, 4), "     Inf");
  EXPECT_EQ(FormatSci(nan, 13), "          NaN");
}

}  // namespace
}  // namespace tivro
