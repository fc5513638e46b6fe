/*
 * Walks a view of the text with one cursor, tracking the line number and where the current line
 * starts, so whole-line reads, token reads and the rewind all share one position. Read pulls m
 * tokens through SkipToToken and NextToken, parses each one, then drops the rest of the line.
 * ReadRecordOrDie turns a bad token into a run-time error that names the file and the line.
 */
#include "converter/record_reader.h"

#include "platform/exit_codes.h"
#include "platform/fatal.h"
#include "shared/text_scanner.h"

namespace tivro {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

}  // namespace

RecordReader::RecordReader(std::string_view text, std::string file_name)
    : text_(text.substr(0, text.find('\x1a'))), file_name_(std::move(file_name)) {}

bool RecordReader::ReadLine(std::string& line, std::size_t cut) {
  if (AtEnd()) return false;
  std::size_t end = text_.find('\n', pos_);
  const std::size_t next = end == std::string_view::npos ? text_.size() : end + 1;
  if (end == std::string_view::npos) end = text_.size();
  // Drops one '\r' before the '\n', so "ab\r\n" yields "ab".
  if (end > pos_ && text_[end - 1] == '\r') --end;
  line.assign(text_.substr(pos_, std::min(end - pos_, cut)));
  // A line is counted only when a '\n' was consumed, so a final line without a line end leaves
  // line_ unchanged.
  if (next > 0 && text_[next - 1] == '\n') ++line_;
  pos_ = next;
  line_start_ = pos_;
  token_on_line_ = false;
  return true;
}

void RecordReader::SkipLine() {
  while (pos_ < text_.size()) {
    if (text_[pos_++] == '\n') {
      ++line_;
      line_start_ = pos_;
      token_on_line_ = false;
      return;
    }
  }
}

void RecordReader::BackToLineStart() {
  pos_ = line_start_;
  token_on_line_ = false;
}

bool RecordReader::SkipToToken(bool skip_comments) {
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    if (c == '\n') {
      SkipLine();
    } else if (IsBlank(c)) {
      ++pos_;
    } else if (c == '#' && skip_comments && !token_on_line_) {
      SkipLine();
    } else {
      return true;
    }
  }
  return false;
}

std::string_view RecordReader::NextToken() {
  const std::size_t start = pos_;
  while (pos_ < text_.size() && text_[pos_] != '\n' && !IsBlank(text_[pos_])) ++pos_;
  token_on_line_ = true;
  return text_.substr(start, pos_ - start);
}

RecordReader::Outcome RecordReader::Read(int m, std::vector<double>& values, bool skip_comments) {
  values.assign(static_cast<std::size_t>(m), 0.0);
  Outcome out;
  for (int k = 0; k < m; ++k) {
    if (!SkipToToken(skip_comments)) {
      // No token at all is a clean end; running out after k of the m numbers is kIncomplete, with
      // got = k.
      out.status = k == 0 ? Status::kEnd : Status::kIncomplete;
      return out;
    }
    const std::string_view token = NextToken();
    if (!ParseReal(token, values[static_cast<std::size_t>(k)])) {
      bad_token_.assign(token.substr(0, 40));
      out.status = Status::kBad;
      return out;
    }
    out.got = k + 1;
  }
  // The rest of the line after the m-th number is dropped, so trailing text never starts the next
  // record.
  SkipLine();
  out.status = Status::kRecord;
  return out;
}

std::string RecordReader::BadNumberText() const {
  return "invalid number \"" + bad_token_ + "\" in file " + file_name_ + ", line " + std::to_string(line_);
}

RecordReader::Outcome ReadRecordOrDie(RecordReader& in, int m, std::vector<double>& values) {
  const RecordReader::Outcome out = in.Read(m, values);
  // Only kBad stops the program; kEnd and kIncomplete go back to the caller.
  if (out.status == RecordReader::Status::kBad) RuntimeError(kExitBadNumber, in.BadNumberText());
  return out;
}

}  // namespace tivro
