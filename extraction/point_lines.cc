#include "extraction/point_lines.h"

#include <charconv>
#include <cmath>

#include "shared/number_format.h"

namespace tivro {

void AppendReal16(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += FormatReal16(value);
    return;
  }
  char digits[48];
  // "d.dddddddddddddddde[+-]xx[x]": correctly rounded, like printf's %.16E.
  const char* end = std::to_chars(digits, digits + sizeof digits, std::fabs(value),
                                  std::chars_format::scientific, 16)
                        .ptr;
  // After one digit, the point and 16 digits: 'e', the sign, the exponent's
  // digits up to `end` (to_chars writes no terminating zero, so the exponent
  // is read only up to there).
  const char* sign = digits + 19;
  int magnitude = 0;
  std::from_chars(sign + 1, end, magnitude);
  const int exponent = *sign == '-' ? -magnitude : magnitude;
  out += value < 0 ? '-' : ' ';
  out.append(digits, 18);
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  if (magnitude < 100) out += '0';
  if (magnitude < 10) out += '0';
  char exp_text[8];
  const auto x = std::to_chars(exp_text, exp_text + sizeof exp_text, magnitude);
  out.append(exp_text, x.ptr);
}

std::string PointLines16(std::span<const double> x, std::span<const double> y) {
  std::string text;
  text.reserve(x.size() * 50);
  for (std::size_t i = 0; i < x.size(); ++i) {
    AppendReal16(text, y[i]);
    text += ' ';
    AppendReal16(text, x[i]);
    text += '\n';
  }
  return text;
}

}  // namespace tivro
