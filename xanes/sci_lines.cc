#include "xanes/sci_lines.h"

#include <charconv>
#include <cmath>

#include "shared/number_format.h"

namespace tivro {

void AppendReal23(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += FormatReal(value);
    return;
  }
  char digits[48];
  // "d.ddddddddddddddde[+-]xx[x]"
  // to_chars writes no terminating zero: the exponent is read up to `end`.
  const char* end =
      std::to_chars(digits, digits + sizeof digits, std::fabs(value), std::chars_format::scientific, 15).ptr;
  const char* e = digits + 17;  // after one digit, the point and 15 digits
  const bool negative_exponent = e[1] == '-';
  int magnitude = 0;
  std::from_chars(e + 2, end, magnitude);
  const int exponent = negative_exponent ? -magnitude : magnitude;
  out += std::signbit(value) && value != 0 ? '-' : ' ';
  out.append(digits, 17);
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  if (magnitude < 100) out += '0';
  if (magnitude < 10) out += '0';
  char exp_text[8];
  const auto x = std::to_chars(exp_text, exp_text + sizeof exp_text, magnitude);
  out.append(exp_text, x.ptr);
}

std::string FormatColumn(std::span<const double> x) {
  std::string column;
  column.reserve(x.size() * kReal23Width);
  for (const double v : x) AppendReal23(column, v);
  return column;
}

std::string SciLines(const std::string& x_column, std::span<const double> y) {
  std::string text;
  text.reserve(y.size() * (2 * kReal23Width + 2));
  for (std::size_t i = 0; i < y.size(); ++i) {
    AppendReal23(text, y[i]);
    text += ' ';
    text.append(x_column, i * kReal23Width, kReal23Width);
    text += '\n';
  }
  return text;
}

std::string SciLines(std::span<const double> x, std::span<const double> y) {
  return SciLines(FormatColumn(x), y);
}

}  // namespace tivro
