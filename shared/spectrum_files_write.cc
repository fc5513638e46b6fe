/*
 * Turns two equally long spans into the text of a spectrum file and writes it, either under a name
 * the program holds or under names read from the keyboard. FixedText and SciText build the whole
 * text once, before any name is asked, so a refused name or a repeated recording writes the same
 * string without formatting it again. A name the program chose goes through WriteNamedFile, where
 * a failed write ends the program. A typed name goes through WriteAskedFile, which loops until the
 * file system accepts one.
 */
#include "shared/spectrum_files_write.h"

#include "platform/exit_codes.h"
#include "platform/fatal.h"
#include "shared/console_dialogue.h"
#include "shared/number_format.h"

namespace tivro {
namespace {

std::string FixedText(std::span<const double> x, std::span<const double> y) {
  std::string text;
  // A fixed line takes 21 characters (11 + 1 + 8 plus the line end), so the reservation is exact
  // for values that fit their widths.
  text.reserve(x.size() * 21);
  for (std::size_t i = 0; i < x.size(); ++i) text += FixedPointLine(x[i], y[i]);
  return text;
}

std::string SciText(std::span<const double> x, std::span<const double> y, SciWriterForm form) {
  std::string text;
  // A kExtract line takes 50 characters (24 + 1 + 24 plus the line end), which also covers the
  // shorter plain form.
  text.reserve(x.size() * 50);
  for (std::size_t i = 0; i < x.size(); ++i) text += SciPointLine(x[i], y[i], form);
  return text;
}

}  // namespace

void CheckSameLength(std::size_t a, std::size_t b, const char* routine) {
  if (a != b) Terminate(kExitDomain, std::string(routine) + ": arrays of different length");
}

std::string FixedPointLine(double x, double y) {
  return FormatFixed(y, 11, 6) + " " + FormatFixed(x, 8, 4) + "\n";
}

std::string SciPointLine(double x, double y, SciWriterForm form) {
  if (form == SciWriterForm::kExtract) return FormatReal16(y) + " " + FormatReal16(x) + "\n";
  return FormatReal(y) + " " + FormatReal(x) + "\n";
}

namespace {

bool HasControlCharacter(const std::string& name) {
  for (const char c : name) {
    // Bytes below 32 and DEL are refused; the cast to unsigned char keeps bytes above 127, such as
    // UTF-8, from reading as negative and being refused.
    if (static_cast<unsigned char>(c) < 32 || c == 127) return true;
  }
  return false;
}

}  // namespace

std::string ReadFileName(Console& con, std::string_view prompt) {
  for (;;) {
    const std::string line = con.ReadLine();
    // Blank lines are passed over with no prompt printed again. For "  a.txt " start is 2 and the
    // last kept character is at 6, so the name is the 5 characters "a.txt".
    const auto start = line.find_first_not_of(" \t");
    if (start == std::string::npos) continue;
    std::string name = line.substr(start, line.find_last_not_of(" \t") - start + 1);
    if (!HasControlCharacter(name)) return name;
    RefuseAnswer(con, "A file name cannot hold control characters (Esc, Tab, ...): type the name again.");
    con.Write(prompt);
  }
}

std::string WrittenLine(const std::string& name) { return "File written: " + name; }

std::string WriteAskedFile(Console& con, FileSystem& fs, std::string_view prompt,
                           const std::string& text) {
  con.Write(prompt);
  for (;;) {
    const std::string name = ReadFileName(con, prompt);
    // Zero means written; any other code is described and the name asked again, so the text
    // survives a bad path.
    const int code = fs.Write(name, text);
    if (code == 0) {
      con.WriteLine(WrittenLine(name));
      return name;
    }
    RefuseAnswer(con, "Cannot write " + name + ": " + DescribeFileError(code) + ". Type another name.");
    con.Write(prompt);
  }
}

void WriteNamedFile(Console& con, FileSystem& fs, const std::string& name, const std::string& text) {
  WriteFileOrDie(fs, name, text);
  con.WriteLine(WrittenLine(name));
}

void WriteSpectrum(Console& con, FileSystem& fs, std::span<const double> x,
                   std::span<const double> y, const std::string& default_name) {
  CheckSameLength(x.size(), y.size(), "WriteSpectrum");
  const std::string text = FixedText(x, y);
  if (!default_name.empty()) {
    WriteNamedFile(con, fs, default_name, text);
    return;
  }
  // The question follows each write, so at least one file is written.
  do {
    WriteAskedFile(con, fs, "Enter filename:  ", text);
  } while (AskYesNoEcho(con, "Do you want to repeat recording ?(y/n)  "));
}

void WriteSpectrumSci(Console& con, FileSystem& fs, const SpectrumFileSettings& settings,
                      std::span<const double> x, std::span<const double> y,
                      const std::string& file_name, const std::string& title) {
  CheckSameLength(x.size(), y.size(), "WriteSpectrumSci");
  const std::string text = SciText(x, y, settings.sci_form);
  // kPlain ignores both the title and the batch flag.
  if (settings.sci_form == SciWriterForm::kPlain) {
    WriteNamedFile(con, fs, file_name, text);
    return;
  }
  static constexpr char kRepeat[] = "Do you want to repeat recording ?(y/n) ";
  for (;;) {
    // The title stands on its own line and the name is typed below it; a
    // refused name brings the title back as its question.
    const std::string question = title.empty() ? "" : title + "\n";
    // Batch mode prints the title and the answer N itself, so its transcript reads like an
    // interactive run where N was typed, without reading the console.
    if (settings.batch) {
      if (!title.empty()) con.WriteLine(title);
      WriteNamedFile(con, fs, file_name, text);
      con.WriteLine(std::string(kRepeat) + "N");
      return;
    }
    WriteAskedFile(con, fs, question, text);
    if (!AskYesNoEcho(con, kRepeat)) return;
  }
}

}  // namespace tivro
