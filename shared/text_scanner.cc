/*
 * Reads numbers and lines from a text it only views, keeping a line count for error reports.
 * ParseReal and ParseInt judge one whole token. TextScanner walks a position through the text:
 * NextToken skips blanks and line ends, then cuts a token that ends at the next blank or line end.
 * ReadReal and ReadInt pass that token to the parsers, and one that fails ends the program through
 * BadNumber. SkipLine and ReadLine move by whole lines and keep the line count in step.
 */
#include "shared/text_scanner.h"

#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "platform/exit_codes.h"
#include "platform/fatal.h"

namespace tivro {
namespace {

// Line ends are not blanks here, so the callers that cross them can count lines.
bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\r' || ch == '\f' || ch == '\v'; }
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }

// Length of a run of digits starting at `i`.
std::size_t Digits(std::string_view s, std::size_t i) {
  std::size_t n = 0;
  while (i + n < s.size() && IsDigit(s[i + n])) ++n;
  return n;
}

}  // namespace

bool ParseReal(std::string_view token, double& value) {
  std::size_t i = 0;
  if (i < token.size() && (token[i] == '+' || token[i] == '-')) ++i;
  const std::size_t whole = Digits(token, i);
  i += whole;
  std::size_t fraction = 0;
  if (i < token.size() && token[i] == '.') {
    fraction = Digits(token, i + 1);
    i += 1 + fraction;
  }
  // A bare sign or point has no digits and is refused, which also turns away "nan", "inf" and
  // "e5".
  if (whole + fraction == 0) return false;
  // Only the mantissa is copied, and the exponent is rebuilt with 'E' because strtod does not read
  // a D exponent; for example "2.385D2" becomes "2.385E2" and gives 238.5.
  std::string text(token.substr(0, i));
  if (i < token.size() && (token[i] == 'E' || token[i] == 'e' || token[i] == 'D' || token[i] == 'd')) {
    std::size_t j = i + 1;
    if (j < token.size() && (token[j] == '+' || token[j] == '-')) ++j;
    const std::size_t exp_digits = Digits(token, j);
    if (exp_digits == 0) return false;
    text += 'E';
    text += token.substr(i + 1, j + exp_digits - i - 1);
    i = j + exp_digits;
  }
  // Any character left over, as in "1.2.3" or "0x10", refuses the whole token.
  if (i != token.size()) return false;
  errno = 0;
  const double v = std::strtod(text.c_str(), nullptr);
  // Underflow to zero or a denormal is a fine small number; overflow is not.
  if (std::isinf(v)) return false;
  value = v;
  return true;
}

bool ParseInt(std::string_view token, int& value) {
  if (token.empty()) return false;
  // from_chars takes a '-' but not a '+', so a leading '+' is stepped over, and a '-' right after
  // it is refused to keep "+-5" out.
  std::size_t start = token[0] == '+' ? 1 : 0;
  if (start == token.size() || (start == 1 && token[1] == '-')) return false;
  int v = 0;
  const auto [end, ec] = std::from_chars(token.data() + start, token.data() + token.size(), v);
  // from_chars reports an out-of-range value such as 2147483648 as an error.
  if (ec != std::errc() || end != token.data() + token.size()) return false;
  value = v;
  return true;
}

// text_ only views the caller's characters, so they must outlive the scanner.
TextScanner::TextScanner(std::string_view text, std::string source, int first_line)
    : text_(text), source_(std::move(source)), line_(first_line) {}

bool TextScanner::SkipBlanks() {
  while (pos_ < text_.size()) {
    const char ch = text_[pos_];
    if (ch == '\n') {
      ++line_;
    } else if (!IsBlank(ch)) {
      return true;
    }
    ++pos_;
  }
  return false;
}

bool TextScanner::AtEndAfterBlanks() const {
  for (std::size_t i = pos_; i < text_.size(); ++i) {
    if (text_[i] != '\n' && !IsBlank(text_[i])) return false;
  }
  return true;
}

std::string_view TextScanner::NextToken() {
  // SkipBlanks stops only on a non-blank character, so an empty token means the text is used up.
  if (!SkipBlanks()) return {};
  // The token stops before any line end and leaves it for the next skip, so line_ is still the
  // token's own line when an error is reported.
  const std::size_t start = pos_;
  while (pos_ < text_.size() && text_[pos_] != '\n' && !IsBlank(text_[pos_])) ++pos_;
  return text_.substr(start, pos_ - start);
}

void TextScanner::BadNumber(std::string_view token) const {
  // At most 40 characters of the token are shown.
  std::string shown(token.substr(0, 40));
  RuntimeError(kExitBadNumber, "invalid number \"" + shown + "\" in " + source_ + ", line " +
                                   std::to_string(line_));
}

bool TextScanner::ReadReal(double& value) {
  const std::string_view token = NextToken();
  if (token.empty()) return false;
  // BadNumber does not return, so true here always means value was set.
  if (!ParseReal(token, value)) BadNumber(token);
  return true;
}

bool TextScanner::ReadInt(int& value) {
  const std::string_view token = NextToken();
  if (token.empty()) return false;
  if (!ParseInt(token, value)) BadNumber(token);
  return true;
}

// On a last line without a line end, the rest of the text is consumed and line_ stays as it is.
void TextScanner::SkipLine() {
  while (pos_ < text_.size()) {
    if (text_[pos_++] == '\n') {
      ++line_;
      return;
    }
  }
}

bool TextScanner::ReadLine(std::string& line) {
  if (pos_ >= text_.size()) return false;
  const std::size_t start = pos_;
  while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
  std::size_t end = pos_;
  // Only one '\r' right before the line end is dropped, so "a\r\n" gives "a".
  if (end > start && text_[end - 1] == '\r') --end;
  line.assign(text_.substr(start, end - start));
  // A last line with no line end is still returned, without raising line_.
  if (pos_ < text_.size()) {
    ++pos_;
    ++line_;
  }
  return true;
}

}  // namespace tivro
