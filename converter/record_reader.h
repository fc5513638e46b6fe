// Reading a raw beamline file: whole text lines for headers and markers,
// and records of m free-format numbers that may run over several lines.
//
// A record is m numbers separated by blanks, tabs or line ends; the rest of
// the line after the m-th number is skipped.  Lines whose first non-blank
// character is '#' are comments between records (unless asked otherwise),
// CR LF line ends read as LF, and a Ctrl+Z byte ends the text as it ends a
// file on the systems that wrote many of these files.
#ifndef TIVRO_CONVERTER_RECORD_READER_H_
#define TIVRO_CONVERTER_RECORD_READER_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tivro {

class RecordReader {
 public:
  enum class Status {
    kRecord,      // m numbers read
    kEnd,         // only blanks (and comments) remained
    kIncomplete,  // the text ended after `got` of the m numbers
    kBad,         // a token is not a number; see BadToken()
  };
  struct Outcome {
    Status status = Status::kEnd;
    int got = 0;  // numbers read before the end or the bad token
  };

  // `file_name` names the text in messages.  The reader keeps a view of
  // `text`, which must outlive it (a temporary string is refused).
  RecordReader(std::string_view text, std::string file_name);
  RecordReader(const char* text, std::string file_name)
      : RecordReader(std::string_view(text), std::move(file_name)) {}
  RecordReader(std::string&& text, std::string file_name) = delete;

  // The rest of the current line, without its line end, cut to `cut`
  // characters; false when nothing remains.
  bool ReadLine(std::string& line, std::size_t cut);
  // Whether nothing remains.
  bool AtEnd() const { return pos_ >= text_.size(); }

  // Reads the next record of m >= 1 numbers into `values` (resized to m).
  // After kBad the reader stands just past the bad token: SkipLine() goes
  // on with the next line, BackToLineStart() gives the whole line back.
  Outcome Read(int m, std::vector<double>& values, bool skip_comments = true);
  // Discards the rest of the current line with its line end.
  void SkipLine();
  // Moves back to the start of the current line.
  void BackToLineStart();

  // The bad token of the last kBad (cut to 40 characters) and its line.
  const std::string& BadToken() const { return bad_token_; }
  int line() const { return line_; }
  const std::string& file_name() const { return file_name_; }
  // "invalid number "abc" in file NAME, line 12": the run-time error text.
  std::string BadNumberText() const;

 private:
  bool SkipToToken(bool skip_comments);
  std::string_view NextToken();

  std::string_view text_;
  std::string file_name_;
  std::size_t pos_ = 0;
  std::size_t line_start_ = 0;
  int line_ = 1;
  bool token_on_line_ = false;
  std::string bad_token_;
};

// Reads one record or ends the program with the run-time error 106 naming
// the file and the line.
RecordReader::Outcome ReadRecordOrDie(RecordReader& in, int m, std::vector<double>& values);

}  // namespace tivro

#endif  // TIVRO_CONVERTER_RECORD_READER_H_
