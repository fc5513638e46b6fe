// Free-format reading of numbers from text, as the suite reads every file
// and every typed answer: blanks, tabs and line ends are skipped while a
// number is sought; a number is an optional sign, digits with an optional
// decimal point (".5" and "5." included) and an optional exponent (E or D,
// either case).  Anything else where a number is wanted is the run-time
// error 106, whose report names the file (or the keyboard) and the line.
#ifndef TIVRO_SHARED_TEXT_SCANNER_H_
#define TIVRO_SHARED_TEXT_SCANNER_H_

#include <string>
#include <string_view>

namespace tivro {

// Whether `token` is a whole number in the suite's notation, and its value.
// Values beyond the double range are refused, as are nan and inf.
bool ParseReal(std::string_view token, double& value);
// An optional sign and digits, within the 32-bit range.
bool ParseInt(std::string_view token, int& value);

class TextScanner {
 public:
  // `source` names the text in error reports ("file CU.DAT", "keyboard");
  // `first_line` is the number of the text's first line in that source, for
  // a scanner that reads one line cut out of a file.
  TextScanner(std::string_view text, std::string source, int first_line = 1);

  // Skips blanks and line ends; true when text remains (not at the end).
  bool SkipBlanks();
  // Reads the next number, skipping blanks and line ends before it.  Returns
  // false at the end of the text; a token that is not a number ends the
  // program with error 106.
  bool ReadReal(double& value);
  bool ReadInt(int& value);
  // Discards the rest of the current line, its line end included.
  void SkipLine();
  // Reads the rest of the current line (without its line end, "\r\n"
  // taken as one); false at the end of the text.
  bool ReadLine(std::string& line);
  // Whether nothing remains (not even blanks).
  bool AtEnd() const { return pos_ >= text_.size(); }
  // Whether only blanks and line ends remain.
  bool AtEndAfterBlanks() const;
  // The line the scanner is on, from 1.
  int line() const { return line_; }

 private:
  std::string_view NextToken();
  [[noreturn]] void BadNumber(std::string_view token) const;

  std::string_view text_;
  std::string source_;
  std::size_t pos_ = 0;
  int line_ = 1;
};

}  // namespace tivro

#endif  // TIVRO_SHARED_TEXT_SCANNER_H_
