/*
 * Runs the interactive conversion of one FEFF path file into amplitude, phase and chi column
 * files. The name comes from the first argument or a prompt, is cut to kTivropathNameLength
 * characters and must name an existing file. The header and then the table are read, with a
 * refusal from either ending the run. The table is put on the k grid by ComputePathTables and
 * checked for non-finite values. All three outputs are formatted before any is written, so every
 * refusal leaves no file behind.
 */
#include "feff/tivropath.h"

#include <algorithm>

#include "feff/feff_path.h"
#include "feff/path_tables.h"
#include "platform/exit_codes.h"
#include "platform/fatal.h"
#include "shared/console_dialogue.h"
#include "shared/number_format.h"
#include "shared/text_scanner.h"

namespace tivro {
namespace {

// Ends the run: the file cannot be turned into tables.  Nothing has been
// written at this point.
[[noreturn]] void Refuse(Console& con, const std::string& message) {
  // The leading blank indents the reason under the echoed header.
  con.WriteLine(" " + message);
  ExitProgram(kExitBadData);
}

std::string AskFileName(Console& con) {
  con.WriteLine("Enter FEFFnnnn.dat filename: ");
  // Empty lines are read past without repeating the prompt; input that ends before a name ends the
  // program.
  return ReadNonEmptyLine(con);
}

}  // namespace

std::vector<std::string> TivropathTitleLines() {
  // The empty text becomes a blank row of the box, between the description and the version line.
  const std::vector<std::string> texts{"Calculate amplitude and phase files",
                                       "for TIVRO package  from FEFFnnnn.dat", "",
                                       "Version 1.1", kCreditLine2};
  return TitleBoxLines(kTivropathBoxWidth, texts, "*");
}

void ShowTivropathStart(Console& con) {
  con.ClearScreen();
  con.SetTextColour(kYellow);
  for (const std::string& line : TivropathTitleLines()) con.WriteLine(line);
  con.WriteLine("");
  con.WriteLine("N.B. Run \"tivropath feff0001.dat\"  or just \"tivropath\".");
  con.WriteLine("");
  con.SetTextColour(kWhite);
}

int RunTivropath(Platform& platform) {
  Console& con = platform.console;
  ShowTivropathStart(con);
  // Only the first argument is used; any further ones are ignored.
  std::string name = platform.args.empty() ? AskFileName(con) : platform.args[0];
  // A 300-character name becomes its first 255 characters, and that cut name is the one looked up
  // and reported.
  name.resize(std::min<std::size_t>(name.size(), kTivropathNameLength));
  if (!platform.files.IsFile(name)) {
    con.WriteLine(" No such file: " + name);
    ExitProgram(kExitNoSuchFile);
  }
  const std::string text = ReadFileOrDie(platform.files, name);
  TextScanner scan(text, "file " + name);

  FeffHeader header;
  if (std::string refusal = ReadFeffHeader(scan, name, header); !refusal.empty()) {
    Refuse(con, refusal);
  }
  // The echo is of header.shown as ReadFeffHeader filled it; the nleg/deg/reff path line is not
  // among these lines.
  for (const std::string& line : header.shown) con.WriteLine(line);
  con.WriteLine("");
  con.WriteLine("Please wait ...");
  con.WriteLine("");

  FeffTable table;
  // The table reader takes reff from the header, so the header must be read first.
  if (std::string refusal = ReadFeffTable(scan, name, header.reff, table); !refusal.empty()) {
    Refuse(con, refusal);
  }
  const PathTables tables = ComputePathTables(table, header.degeneracy, header.reff);
  // FirstNonFinitePoint counts from 1 and returns 0 when all values are finite, so bad = 1 reports
  // k = 0.05.
  if (const int bad = FirstNonFinitePoint(tables); bad != 0) {
    Refuse(con, name + ": the tables are not finite numbers at k =" + FormatReal(PathGridK(bad)));
  }

  // Every file's text is ready before the first is written.
  const PathFileNames names = PathOutputNames(name);
  // Each file member refers into names, which lives until the end of the function and so outlasts
  // this array.
  const struct {
    const char* what;
    const std::string& file;
    std::string text;
  } outputs[] = {
      {"amplitude", names.amplitude, FormatPathColumn(tables.amplitude, tables.k)},
      {"phase", names.phase, FormatPathColumn(tables.phase, tables.k)},
      {"chi", names.chi, FormatPathColumn(tables.chi, tables.k)},
  };
  con.WriteLine("");
  for (const auto& output : outputs) {
    con.WriteLine(std::string("Saving ") + output.what + " file: " + output.file);
    // Files are written in amplitude, phase, chi order, each announced on the console first.
    WriteFileOrDie(platform.files, output.file, output.text);
  }
  // This second clear leaves an empty screen at a normal finish.
  con.ClearScreen();
  return kExitOk;
}

}  // namespace tivro
