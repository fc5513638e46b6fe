/*
 * Runs the converter once from start to end: a title screen, the numbered source menu, a filename
 * loop, then a single call to ConvertSource. That call gets a job built from the console, the file
 * system, the chosen name, its split path and the whole file's text. RunTivroConvert returns after
 * that one conversion, so any keystrokes left over are never read. Text colours are reset before
 * the title box and again after the conversion.
 */
#include "converter/tivroconvert.h"

#include "converter/sources.h"
#include "platform/exit_codes.h"
#include "shared/console_dialogue.h"
#include "shared/file_picker.h"

namespace tivro {

std::vector<std::string> ConvertTitleLines() {
  // TitleBoxLines frames these eight rows in a box kConvertBoxWidth wide; the tests show a star
  // row above and below, giving ten lines of 62 characters.
  return TitleBoxLines(kConvertBoxWidth,
                       {"", "TIVROCONVERT", "", "Version 6.3", "", kCreditLine1, kCreditLine2, ""});
}

std::vector<std::string> ConvertMenuLines() {
  // The number on each line is the value AskMenu returns and ConvertSource receives, so the order
  // here must follow the numbering ConvertSource uses, and the last number must be kSourceCount -
  // 1.
  return {" Choose the source of your data: ",
          "    0. Arbitrary ASCII file ",
          "    1. PWA absorption (ADONE, Frascati) ",
          "    2. PWA fluorescence (ADONE, Frascati) ",
          "    3. PULS absorption (ADONE, Frascati) ",
          "    4. LURE absorption (DCI, Orsay) ",
          "    5. LURE fluorescence (DCI, Orsay) ",
          "    6. GILDA absorption (ESRF, Grenoble) ",
          "    7. GILDA fluorescence (ESRF, Grenoble) ",
          "    8. GILDA multi-detector fluorescence (ESRF, Grenoble) ",
          "    9. BM29  absorption (ESRF, Grenoble) for olvek ",
          "   10. BM29  multi-detector fluorescence (ESRF, Grenoble) ",
          "   11. BM29  with 2 samples (ESRF, Grenoble)",
          "   12. ID22  fluorescence (ESRF, Grenoble)",
          "   13. DESY X absorption (Hasylab, Hamburg)",
          "   14. BM29  fluorescence (ESRF, Grenoble)",
          "   15. ANKA absorption (KIT, Germany)",
          "   16. ANKA fluorescence (KIT, Germany)",
          "   17. DESY C absorption (Hasylab, Hamburg)",
          "   18. DESY C fluorescence (Hasylab, Hamburg)"};
}

namespace {

void ShowStart(Console& con) {
  ResetTextColours(con);
  con.ClearScreen();
  con.SetTextColour(kYellow);
  for (const std::string& line : ConvertTitleLines()) con.WriteLine(line);
  con.WriteLine("");
  con.WriteLine("");
  con.SetTextColour(kWhite);
}

// Asks until the picker returns an existing file.
std::string ChooseInput(Console& con, FileSystem& fs) {
  for (;;) {
    con.Write("Enter filename: ");
    const PickedFile picked = ChooseFile(con, fs, "*.*");
    // A cancelled pick (Esc) and a name that is not an existing file both fall through to the same
    // message and a new prompt; the loop ends only with a file that exists.
    if (!picked.cancelled && fs.IsFile(picked.name)) return picked.name;
    con.WriteLine(" File not found !!! ");
    con.WriteLine("");
  }
}

}  // namespace

int RunTivroConvert(Platform& platform) {
  Console& con = platform.console;
  ShowStart(con);
  for (const std::string& line : ConvertMenuLines()) con.WriteLine(line);
  // Numbers outside 0 to kSourceCount - 1 are read again without a message, as the tests show for
  // 19 and -1.
  const int source = AskMenu(con, "", 0, kSourceCount - 1);
  con.WriteLine("");
  const std::string name = ChooseInput(con, platform.files);
  // The whole input is read before ConvertSource runs, so a file that cannot be read ends the run
  // before any output name is asked.
  const ConvertJob job{con, platform.files, name, SplitPath(name), ReadFileOrDie(platform.files, name)};
  ConvertSource(source, job);
  ResetTextColours(con);
  return kExitOk;
}

}  // namespace tivro
