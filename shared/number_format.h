// The suite's layouts of numbers in text.
//
// Every layout is right-aligned in its field; a value that does not fit
// widens the field.  Not-a-number prints as "NaN", infinities as "Inf" and
// "-Inf", right-aligned in the same field, so a column stays a column and a
// reader of the suite refuses the value rather than misreading it.
#ifndef TIVRO_SHARED_NUMBER_FORMAT_H_
#define TIVRO_SHARED_NUMBER_FORMAT_H_

#include <string>

namespace tivro {

// The default real layout, 23 characters: a blank or minus sign, one digit,
// the point, 15 digits, E, the exponent sign and 3 exponent digits.
// 0.0123456789 -> " 1.234567890000000E-002".
std::string FormatReal(double value);

// The 24-character layout with 16 digits after the point.
// 0.0123456789 -> " 1.2345678900000000E-002".
std::string FormatReal16(double value);

// The 25-character long layout: 16 digits after the point, 4 exponent digits.
// 0.0123456789 -> " 1.2345678900000000E-0002".
std::string FormatRealLong(double value);

// w.d: `width` characters with `decimals` digits after the point.
std::string FormatFixed(double value, int width, int decimals);

// sci w: scientific notation in `width` characters with width - 7
// significant digits and a 3-digit exponent; a width below 9 counts as 9.
// FormatSci(0.0123456789, 13) -> " 1.23457E-002".
std::string FormatSci(double value, int width);

// An integer right-aligned in `width` characters (0: no padding).
std::string FormatInt(long long value, int width = 0);

}  // namespace tivro

#endif  // TIVRO_SHARED_NUMBER_FORMAT_H_
