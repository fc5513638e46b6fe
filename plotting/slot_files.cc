/*
 * Turns the text of one spectrum file into x and y arrays (and im for transforms), plus the header
 * of an XRD file, and reports any failure as a SlotFileData with ok false instead of ending the
 * program. ParseSlotFile picks a reader by type: ReadColumns for the three column types, ReadXrd
 * for the titled angle format, and one of two transform readers chosen by a leading "#D". The text
 * readers walk the content with TextLines, split lines with Tokens and convert numbers with
 * LineNumbers, which builds the file-and-line error text. Every reader stops adding points at
 * kSlotCapacity and sets truncated.
 */
#include "plotting/slot_files.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/exit_codes.h"
#include "plotting/spectrum_memory.h"
#include "shared/text_scanner.h"

namespace tivro::graph {
namespace {

// The lines of a text file, each with its number (from 1), the Ctrl+Z
// byte ending the text.
struct TextLines {
  // Cutting at the first Ctrl+Z byte drops it and everything after it; with none, find gives npos
  // and the whole content is kept.
  explicit TextLines(std::string_view content) : text(content.substr(0, content.find('\x1a'))) {}
  // The next line, without its line end; false at the end.
  bool Next(std::string_view& line) {
    // A final '\n' leaves pos at the end, so no empty line is reported after it.
    if (pos >= text.size()) return false;
    const std::size_t end = text.find('\n', pos);
    line = text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
    pos = end == std::string_view::npos ? text.size() : end + 1;
    // Strips a CR so that CR LF files read like LF files.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // number counts every line, blank and comment lines too, so error messages name the line as an
    // editor shows it.
    ++number;
    return true;
  }
  // The next line that holds data (not blank, not a '#' comment).
  bool NextData(std::string_view& line) {
    while (Next(line)) {
      const std::size_t first = line.find_first_not_of(" \t");
      // A line of only blanks has no first non-blank character and is skipped like a '#' line.
      if (first != std::string_view::npos && line[first] != '#') return true;
    }
    return false;
  }
  std::string_view text;
  std::size_t pos = 0;
  int number = 0;
};

// Splits on spaces and tabs only; runs of them give no empty tokens, so " 2.5  10" yields two
// tokens.
std::vector<std::string_view> Tokens(std::string_view line) {
  std::vector<std::string_view> tokens;
  std::size_t pos = 0;
  while ((pos = line.find_first_not_of(" \t", pos)) != std::string_view::npos) {
    const std::size_t end = line.find_first_of(" \t", pos);
    tokens.push_back(line.substr(pos, end == std::string_view::npos ? end : end - pos));
    pos = end;
  }
  return tokens;
}

// Everything else keeps its default, so ok stays false and no points come back.
SlotFileData Fail(int code, std::string why) {
  SlotFileData d;
  d.error_code = code;
  d.error = std::move(why);
  return d;
}

std::string Where(const std::string& name, int line) {
  return "Line " + std::to_string(line) + " of " + name;
}

// Reads `wanted` numbers from the front of a data line into `values`.
bool LineNumbers(std::string_view line, std::size_t wanted, double* values, const std::string& name,
                 int number, SlotFileData& failure) {
  const auto tokens = Tokens(line);
  // Tokens are converted before the count is checked, so "3 abc" on a two-number line reports
  // "abc" rather than a shortage; tokens past `wanted` are never looked at.
  for (std::size_t i = 0; i < wanted && i < tokens.size(); ++i) {
    if (!ParseReal(tokens[i], values[i])) {
      // The bad token is quoted at most 40 characters long, so the message stays on one line.
      failure = Fail(kExitBadNumber, Where(name, number) + ": \"" +
                                         std::string(tokens[i].substr(0, 40)) + "\" is not a number.");
      return false;
    }
  }
  if (tokens.size() < wanted) {
    failure = Fail(kExitBadNumber, Where(name, number) + " holds " + std::to_string(tokens.size()) +
                                       " number(s) where " + std::to_string(wanted) + " are wanted.");
    return false;
  }
  return true;
}

SlotFileData ReadColumns(int type, std::string_view content, const std::string& name) {
  SlotFileData d;
  TextLines lines(content);
  std::string_view line;
  // A "Y" line needs only the ordinate; the other column types need two numbers, in the order the
  // type names.
  const std::size_t wanted = type == kYFile ? 1 : 2;
  while (lines.NextData(line)) {
    // Checked before converting the next data line, so exactly kSlotCapacity points are kept and
    // truncated is set only when another data line follows.
    if (static_cast<int>(d.x.size()) == kSlotCapacity) {
      d.truncated = true;
      break;
    }
    double v[2] = {0, 0};
    SlotFileData failure;
    // The first unreadable line discards everything read so far.
    if (!LineNumbers(line, wanted, v, name, lines.number, failure)) return failure;
    if (type == kYXFile) {
      d.y.push_back(v[0]);
      d.x.push_back(v[1]);
    } else if (type == kXYFile) {
      d.x.push_back(v[0]);
      d.y.push_back(v[1]);
    } else {
      d.y.push_back(v[0]);
      d.x.push_back(static_cast<double>(d.y.size()));
    }
  }
  d.ok = true;
  return d;
}

std::string_view Trimmed(std::string_view s) {
  const std::size_t a = s.find_first_not_of(" \t");
  if (a == std::string_view::npos) return {};
  // Once a non-blank is found at a, a last non-blank exists too, so the length is at least 1.
  return s.substr(a, s.find_last_not_of(" \t") - a + 1);
}

SlotFileData ReadXrd(std::string_view content, const std::string& name) {
  SlotFileData d;
  TextLines lines(content);
  std::string_view line;
  if (!lines.Next(line)) return Fail(kExitBadData, name + " is empty: an XRD file starts with a title line.");
  d.title = std::string(line);
  if (!lines.Next(line)) return Fail(kExitBadData, name + " ends after its title: line 2 should give the number of points.");
  const auto count_tokens = Tokens(line);
  if (count_tokens.empty() || !ParseInt(count_tokens[0], d.declared)) {
    return Fail(kExitBadNumber, Where(name, 2) + " should give the number of points as a whole number.");
  }
  // Zero or a negative count is refused before any intensity is read.
  if (d.declared < 1) return Fail(kExitBadData, Where(name, 2) + " announces no points.");
  if (!lines.Next(line)) return Fail(kExitBadData, name + " ends before line 3, the angles start,final,step.");
  const std::size_t c1 = line.find(',');
  // Only the first two commas split the line; everything after the second comma is the step text.
  const std::size_t c2 = c1 == std::string_view::npos ? c1 : line.find(',', c1 + 1);
  if (c2 == std::string_view::npos) {
    return Fail(kExitBadData, Where(name, 3) + " should hold start,final,step: two commas are wanted.");
  }
  const std::string_view parts[3] = {Trimmed(line.substr(0, c1)), Trimmed(line.substr(c1 + 1, c2 - c1 - 1)),
                                     Trimmed(line.substr(c2 + 1))};
  double* targets[3] = {&d.start, &d.final_angle, &d.step};
  for (int i = 0; i < 3; ++i) {
    if (!ParseReal(parts[i], *targets[i])) {
      return Fail(kExitBadNumber, Where(name, 3) + ": \"" + std::string(parts[i].substr(0, 40)) +
                                      "\" is not a number.");
    }
  }
  // At most kSlotCapacity intensities are read and the rest of the file is not looked at;
  // truncated records that the declared count was larger.
  const int n = d.declared < kSlotCapacity ? d.declared : kSlotCapacity;
  d.truncated = d.declared > kSlotCapacity;
  // x grows by repeated addition of step, so start 0.5 and step 0.01 give 0.5, 0.51, 0.52, … up to
  // rounding; final_angle plays no part.
  double angle = d.start;
  for (int i = 0; i < n; ++i) {
    if (!lines.NextData(line)) {
      return Fail(kExitBadData, name + " holds " + std::to_string(i) + " intensities where line 2 announces " +
                                    std::to_string(d.declared) + ".");
    }
    double v = 0;
    SlotFileData failure;
    if (!LineNumbers(line, 1, &v, name, lines.number, failure)) return failure;
    d.x.push_back(angle);
    d.y.push_back(v);
    angle += d.step;  // the angles of the instrument: each one step on
  }
  d.ok = true;
  return d;
}

void AddTransformPoint(SlotFileData& d, double r, double re, double im) {
  d.x.push_back(r);
  // The modulus is computed from Re and Im, not read from the file: Re 3 and Im 4 give 5.
  d.y.push_back(std::hypot(re, im));
  d.im.push_back(im);
}

SlotFileData ReadTransformText(std::string_view content, const std::string& name) {
  SlotFileData d;
  TextLines lines(content);
  std::string_view line;
  // The first line is taken as the header whatever it holds; ParseSlotFile sends only content
  // starting with "#D" here.
  lines.Next(line);  // the header
  while (lines.NextData(line)) {
    if (static_cast<int>(d.x.size()) == kSlotCapacity) {
      d.truncated = true;
      break;
    }
    double v[3] = {0, 0, 0};
    SlotFileData failure;
    // Each line needs R, Re and Im in that order; a fourth column is ignored.
    if (!LineNumbers(line, 3, v, name, lines.number, failure)) return failure;
    AddTransformPoint(d, v[0], v[1], v[2]);
  }
  d.ok = true;
  return d;
}

double LittleEndianDouble(const char* bytes) {
  std::uint64_t bits = 0;
  // Taking the bytes from last to first puts byte 0 in the low eight bits, so the result does not
  // depend on the host's byte order.
  for (int i = 7; i >= 0; --i) bits = (bits << 8) | static_cast<unsigned char>(bytes[i]);
  double v = 0;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

SlotFileData ReadTransformBinary(std::string_view content, const std::string& name) {
  constexpr std::size_t kRecord = 24;
  // A size that is not a whole number of records is refused before any point is read; empty
  // content gives zero points and ok.
  if (content.size() % kRecord != 0) {
    return Fail(kExitBadData, name + " is not a transform file: neither \"#D\" text nor 24-byte records (" +
                                  std::to_string(content.size()) + " bytes).");
  }
  SlotFileData d;
  for (std::size_t at = 0; at < content.size(); at += kRecord) {
    if (static_cast<int>(d.x.size()) == kSlotCapacity) {
      d.truncated = true;
      break;
    }
    const double re = LittleEndianDouble(content.data() + at);
    const double im = LittleEndianDouble(content.data() + at + 8);
    const double r = LittleEndianDouble(content.data() + at + 16);
    // NaN or infinity in any field fails the file, naming the record counted from 1.
    if (!std::isfinite(re) || !std::isfinite(im) || !std::isfinite(r)) {
      return Fail(kExitBadData, "Record " + std::to_string(at / kRecord + 1) + " of " + name +
                                    " holds a value that is not a finite number.");
    }
    // Records hold Re, Im, R, while AddTransformPoint takes R first.
    AddTransformPoint(d, r, re, im);
  }
  d.ok = true;
  return d;
}

}  // namespace

SlotFileData ParseSlotFile(int type, std::string_view content, const std::string& name) {
  switch (type) {
    case kYXFile:
    case kXYFile:
    case kYFile:
      return ReadColumns(type, content, name);
    case kXrdFile:
      return ReadXrd(content, name);
    case kTransformFile:
      // Content shorter than two characters never equals "#D" and goes to the binary reader.
      return content.substr(0, 2) == "#D" ? ReadTransformText(content, name)
                                          : ReadTransformBinary(content, name);
    default:
      // Unknown type numbers fail with kExitBadData rather than ending the program.
      return Fail(kExitBadData, "File type " + std::to_string(type) + " does not exist.");
  }
}

}  // namespace tivro::graph
