/*
 * Routes each question of an extraction through the session's mode. Interactive answers are typed
 * and written back into the answer list, while batch answers are read from that list and
 * single-key questions answer N. Refuse is where the modes part on a bad value: an interactive run
 * shows a red line and the caller tries again, while a batch run ends. The file helpers format
 * their point pairs with PointLines16.
 */
#include "extraction/extract_dialogue.h"

#include <cctype>

#include "extraction/point_lines.h"
#include "platform/fatal.h"
#include "shared/console_dialogue.h"
#include "shared/number_format.h"
#include "shared/spectrum_files_write.h"

namespace tivro {

double AskRealAnswer(ExtractSession& s, int line, std::string_view prompt, bool echo_batch) {
  if (s.mode.batch) {
    if (echo_batch) s.con.WriteLine(prompt);
    return RealOf(s.answers, line);
  }
  const double v = AskReal(s.con, prompt);
  // The value is stored in FormatReal16's layout, not as the typed text, so a later batch run
  // reads back the same number.
  s.answers[line] = FormatReal16(v);
  return v;
}

int AskWholeAnswer(ExtractSession& s, int line, std::string_view prompt, bool echo_batch) {
  if (s.mode.batch) {
    if (echo_batch) s.con.WriteLine(prompt);
    return WholeOf(s.answers, line);
  }
  const int v = AskInt(s.con, prompt);
  s.answers[line] = std::to_string(v);
  return v;
}

void Refuse(ExtractSession& s, int line, const std::string& why) {
  if (s.mode.batch) {
    // The run ends here, so batch mode never reaches the red line below.
    Terminate(kExitBadData, s.mode.answer_file + " line " + std::to_string(line) + ": " + why);
  }
  s.con.SetTextColour(kLightRed);
  s.con.WriteLine(" " + why);
  s.con.SetTextColour(kWhite);
}

char AskAnyKey(ExtractSession& s, std::string_view question, bool print_in_batch) {
  if (s.mode.batch) {
    if (print_in_batch) {
      s.con.WriteLine(question);
      s.con.WriteLine("N");
    }
    return 'N';
  }
  s.con.WriteLine(question);
  int key = s.con.ReadKey();
  // A zero code starts a two-code key; the second code is read and dropped, and the key counts as
  // a blank, so it is neither Y nor N.
  if (key == 0) {
    s.con.ReadKey();  // an extended key: its code is not Y or N
    key = ' ';
  }
  // Upper-casing makes 'y' match callers that compare with 'Y'.
  const char c = static_cast<char>(std::toupper(key));
  s.con.WriteLine(std::string(1, c));
  return c;
}

void StepHeader(ExtractSession& s, std::string_view header, bool empty_line_after) {
  s.con.SetTextColour(kYellow);
  s.con.WriteLine("");
  s.con.WriteLine(header);
  s.con.SetTextColour(kWhite);
  if (empty_line_after) s.con.WriteLine("");
}

void RecordCurve(ExtractSession& s, const char* title, std::span<const double> x,
                 std::span<const double> y) {
  const std::string text = PointLines16(x, y);
  // The points are formatted once and written under each name asked, until the user declines to
  // repeat.
  do {
    WriteAskedFile(s.con, s.fs, std::string(title) + "\n", text);
  } while (AskYesNoEcho(s.con, "Do you want to repeat recording ?(y/n) "));
}

void OfferCurve(ExtractSession& s, const char* title, std::span<const double> x,
                std::span<const double> y) {
  // Without full_output nothing is asked and nothing is written.
  if (s.mode.full_output) RecordCurve(s, title, x, y);
}

void WriteFixedFile(ExtractSession& s, const std::string& name, std::span<const double> x,
                    std::span<const double> y) {
  WriteNamedFile(s.con, s.fs, name, PointLines16(x, y));
}

}  // namespace tivro
