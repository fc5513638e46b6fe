#include "xanes/sci_lines.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "shared/number_format.h"

namespace tivro {
namespace {

// The 16 significant digits of a positive finite v, correctly rounded (ties
// to even, as printf rounds), as an integer 10^15 <= digits < 10^16 with v
// ~ digits * 10^(exp10 - 15).  v = M * 2^e exactly (M < 2^53); for
// 10^-7 < v < 2^52 the product M * 10^k, k = 15 - exp10 <= 22, fits in 128
// bits and one shift with its remainder rounds exactly.  Returns false
// outside that range (the caller uses to_chars): some 60 instructions
// instead of the 700 of to_chars' general fixed-precision path.
bool Digits16(double v, std::uint64_t& digits, int& exp10) {
  static constexpr std::uint64_t kPow10[] = {
      1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL, 100000000ULL,
      1000000000ULL, 10000000000ULL, 100000000000ULL, 1000000000000ULL, 10000000000000ULL,
      100000000000000ULL, 1000000000000000ULL, 10000000000000000ULL, 100000000000000000ULL,
      1000000000000000000ULL, 10000000000000000000ULL};
  using U128 = unsigned __int128;
  if (!(v > 1e-7 && v < 4503599627370496.0)) return false;
  int e2 = 0;
  const double m = std::frexp(v, &e2);  // v = m * 2^e2, 0.5 <= m < 1
  const auto M = static_cast<std::uint64_t>(std::ldexp(m, 53));
  const int shift = 53 - e2;  // v = M / 2^shift, shift >= 1
  if (shift > 120) return false;
  // floor(log10 v) from the binary exponent, within one (corrected below).
  int E = static_cast<int>(std::floor((e2 - 1) * 0.30102999566398120));
  for (int attempt = 0; attempt < 4; ++attempt) {
    const int k = 15 - E;
    if (k < 0 || k > 22) return false;
    const U128 p10 = k <= 19 ? U128{kPow10[k]} : U128{kPow10[19]} * kPow10[k - 19];
    const U128 P = U128{M} * p10;
    U128 q = P >> shift;
    if (q < kPow10[15]) {
      --E;
      continue;
    }
    if (q >= kPow10[16]) {
      ++E;
      continue;
    }
    const U128 rem = P - (q << shift), half = U128{1} << (shift - 1);
    if (rem > half || (rem == half && (q & 1) != 0)) ++q;
    if (q == kPow10[16]) {
      q = kPow10[15];
      ++E;
    }
    digits = static_cast<std::uint64_t>(q);
    exp10 = E;
    return true;
  }
  return false;
}

// "E+ddd" into text[0..4]; |exponent| < 1000.
void PutExponent(char* text, int exponent) {
  const int magnitude = std::abs(exponent);
  text[0] = 'E';
  text[1] = exponent < 0 ? '-' : '+';
  text[2] = static_cast<char>('0' + magnitude / 100);
  text[3] = static_cast<char>('0' + magnitude / 10 % 10);
  text[4] = static_cast<char>('0' + magnitude % 10);
}

}  // namespace

void AppendReal23(std::string& out, double value) {
  if (!std::isfinite(value)) {
    out += FormatReal(value);
    return;
  }
  std::uint64_t q = 0;
  int exp10 = 0;
  if (Digits16(std::fabs(value), q, exp10)) {
    char text[kReal23Width];
    text[0] = value < 0 ? '-' : ' ';
    for (int i = 17; i >= 3; --i, q /= 10) text[i] = static_cast<char>('0' + q % 10);
    text[2] = '.';
    text[1] = static_cast<char>('0' + q);
    PutExponent(text + 18, exp10);
    out.append(text, kReal23Width);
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
