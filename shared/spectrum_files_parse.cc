#include "shared/spectrum_files_parse.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

#include "platform/exit_codes.h"
#include "platform/fatal.h"
#include "shared/text_scanner.h"

namespace tivro {
namespace {

constexpr char kCtrlZ = '\x1A';
constexpr std::size_t kRecordBytes = 24;

bool IsBlankLine(std::string_view line) {
  return line.find_first_not_of(" \t\r\f\v") == std::string_view::npos;
}

// Calls `take(line, number)` for each line that carries data (not blank,
// not a comment -- first non-blank character '#' -- when `comment_lines`),
// from line `first_line` on, until it returns false.
template <typename Take>
void ForEachDataLine(std::string_view text, int first_line, bool comment_lines, Take take) {
  text = text.substr(0, text.find(kCtrlZ));
  int number = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = std::min(text.find('\n', pos), text.size());
    const std::string_view line = text.substr(pos, end - pos);
    pos = end + 1;
    if (++number < first_line || IsBlankLine(line)) continue;
    if (comment_lines && line[line.find_first_not_of(" \t\r\f\v")] == '#') continue;
    if (!take(line, number)) return;
  }
}

[[noreturn]] void MissingNumber(const std::string& source, int line, const char* what) {
  RuntimeError(kExitBadNumber, std::string("missing ") + what + " in " + source + ", line " +
                                   std::to_string(line));
}

// Reads the next number of a line that must still hold one.
double NeedReal(TextScanner& scan, const std::string& source, int line, const char* what) {
  double value = 0;
  if (!scan.ReadReal(value)) MissingNumber(source, line, what);
  return value;
}

double LittleEndianDouble(const char* p) {
  std::uint64_t bits = 0;
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(p[i]);
  return std::bit_cast<double>(bits);
}

}  // namespace

PointReadOutcome ReadPointLines(std::string_view text, const std::string& source,
                                const PointReadOptions& options, Spectrum& s) {
  PointReadOutcome out;
  const int limit = std::clamp(options.limit, 0, s.capacity());
  int n = 0;
  ForEachDataLine(text, 1, options.comment_lines, [&](std::string_view line, int number) {
    if (n >= limit) {
      out.stopped = true;
      return false;
    }
    TextScanner scan(line, source, number);
    const double y = NeedReal(scan, source, number, "ordinate");
    const double x = NeedReal(scan, source, number, "abscissa");
    s.y[n] = y;
    s.x[n] = x;
    ++n;
    // Keep the abscissae strictly increasing: a repeated or backward step
    // (an overlap of two scans, a monochromator jumping back) is dropped.
    if (options.drop_non_increasing && n >= 2 && s.x[n - 2] >= s.x[n - 1]) --n;
    return true;
  });
  s.n = out.n = n;
  return out;
}

PointReadOutcome ReadFTTextLines(std::string_view text, const std::string& source, int limit,
                                 FTRecord& ft) {
  PointReadOutcome out;
  limit = std::clamp(limit, 0, ft.capacity());
  int n = 0;
  // The "#D..." header is line 1; comment lines after it are skipped too.
  ForEachDataLine(text, 2, true, [&](std::string_view line, int number) {
    if (n >= limit) {
      out.stopped = true;
      return false;
    }
    TextScanner scan(line, source, number);
    ft.R[n] = NeedReal(scan, source, number, "distance");
    ft.Re[n] = NeedReal(scan, source, number, "real part");
    ft.Im[n] = NeedReal(scan, source, number, "imaginary part");
    NeedReal(scan, source, number, "modulus");
    ++n;
    return true;
  });
  ft.n = out.n = n;
  return out;
}

BinaryFTOutcome ReadFTBinary(std::string_view bytes, int limit, FTRecord& ft) {
  BinaryFTOutcome out;
  if (bytes.size() % kRecordBytes != 0) {
    out.status = BinaryFTStatus::kBadSize;
    return out;
  }
  const std::size_t records = bytes.size() / kRecordBytes;
  const std::size_t kept = std::min(records, static_cast<std::size_t>(std::clamp(limit, 0, ft.capacity())));
  // Check before storing anything, so a refused file leaves `ft` as it was.
  for (std::size_t i = 0; i < kept * 3; ++i) {
    if (!std::isfinite(LittleEndianDouble(bytes.data() + 8 * i))) {
      out.status = BinaryFTStatus::kNotFinite;
      out.record = i / 3 + 1;
      return out;
    }
  }
  for (std::size_t i = 0; i < kept; ++i) {
    const char* record = bytes.data() + i * kRecordBytes;
    ft.Re[i] = LittleEndianDouble(record);
    ft.Im[i] = LittleEndianDouble(record + 8);
    ft.R[i] = LittleEndianDouble(record + 16);
  }
  ft.n = out.n = static_cast<int>(kept);
  out.stopped = kept < records;
  return out;
}

}  // namespace tivro
