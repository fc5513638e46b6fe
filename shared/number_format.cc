#include "shared/number_format.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace tivro {
namespace {

std::string PadLeft(std::string text, int width) {
  if (static_cast<int>(text.size()) < width) text.insert(0, width - text.size(), ' ');
  return text;
}

// NaN and infinities, or an empty string for a finite value.
std::string NonFinite(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  return "";
}

// Blank or minus, d.ddd (decimals digits), E, exponent sign, exp_digits.
std::string FormatExponential(double value, int decimals, int exp_digits) {
  const int width = 1 + 1 + 1 + decimals + 2 + exp_digits;
  if (std::string special = NonFinite(value); !special.empty()) return PadLeft(special, width);
  char mantissa[64];
  // %E rounds the mantissa first, so 9.9999996 at 6 decimals carries into
  // the exponent ("1.000000E+01") exactly as the layout wants.
  std::snprintf(mantissa, sizeof mantissa, "%.*E", decimals, std::fabs(value));
  std::string text(mantissa);
  const auto e = text.find('E');
  const int exponent = std::atoi(text.c_str() + e + 1);
  char exp_text[16];
  std::snprintf(exp_text, sizeof exp_text, "%c%0*d", exponent < 0 ? '-' : '+', exp_digits,
                std::abs(exponent));
  return (value < 0 ? "-" : " ") + text.substr(0, e + 1) + exp_text;
}

}  // namespace

std::string FormatReal(double value) { return FormatExponential(value, 15, 3); }

std::string FormatReal16(double value) { return FormatExponential(value, 16, 3); }

std::string FormatRealLong(double value) { return FormatExponential(value, 16, 4); }

std::string FormatSci(double value, int width) {
  if (width < 9) width = 9;
  return FormatExponential(value, width - 8, 3);
}

std::string FormatFixed(double value, int width, int decimals) {
  if (std::string special = NonFinite(value); !special.empty()) return PadLeft(special, width);
  char text[400];
  std::snprintf(text, sizeof text, "%*.*f", width, decimals, value);
  return text;
}

std::string FormatInt(long long value, int width) {
  return PadLeft(std::to_string(value), width);
}

}  // namespace tivro
