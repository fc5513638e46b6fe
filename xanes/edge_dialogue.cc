/*
 * Turns each TIVROEDGE prompt into one call that serves both an interactive and a batch run,
 * branching on s.mode.batch and, through FromKeyboard, on "?" answer lines. Whatever is typed at
 * the keyboard is written back into s.answers, so by the end the list holds the values the run
 * used. Batch values come straight from the answer list. Refuse turns a rejected value into the
 * end of a batch run. RecordCurve and OfferCurve write result curves through s.fs.
 */
#include "xanes/edge_dialogue.h"

#include <cctype>

#include "platform/fatal.h"
#include "shared/console_dialogue.h"
#include "shared/number_format.h"
#include "shared/spectrum_files_write.h"
#include "xanes/sci_lines.h"

namespace tivro {

bool FromKeyboard(const EdgeSession& s, int line) {
  return !s.mode.batch || AskedAtKeyboard(s.answers, line);
}

double AnswerReal(EdgeSession& s, int line, std::string_view prompt, bool prompt_on_query) {
  if (!FromKeyboard(s, line)) return EdgeRealOf(s.answers, line);
  const bool show = !s.mode.batch || prompt_on_query;
  const double v = show ? AskReal(s.con, prompt) : ReadReal(s.con);
  // FormatReal stores the typed value in the default real layout, so a list written after the run
  // reads back as this value.
  s.answers[line] = FormatReal(v);
  return v;
}

int AnswerWhole(EdgeSession& s, int line, std::string_view prompt, bool prompt_on_query) {
  if (!FromKeyboard(s, line)) return EdgeWholeOf(s.answers, line);
  const bool show = !s.mode.batch || prompt_on_query;
  const int v = show ? AskInt(s.con, prompt) : ReadInt(s.con);
  s.answers[line] = std::to_string(v);
  return v;
}

void Refuse(EdgeSession& s, int line, const std::string& why) {
  if (s.mode.batch) {
    Terminate(kExitBadData, s.mode.answer_file + " line " + std::to_string(line) + ": " + why);
  }
  RefuseAnswer(s.con, why);
}

char AskAnyKey(EdgeSession& s, std::string_view question) {
  if (s.mode.batch) return 'N';
  s.con.WriteLine(question);
  int key = s.con.ReadKey();
  // A zero key is followed by a second code. That code is read and dropped, and the answer becomes
  // a blank, which callers comparing against 'Y' treat as no.
  if (key == 0) {
    s.con.ReadKey();  // an extended key: its code is not a letter
    key = ' ';
  }
  const char c = static_cast<char>(std::toupper(key));
  s.con.WriteLine(std::string(1, c));
  return c;
}

void StepHeader(EdgeSession& s, std::string_view header) {
  s.con.WriteLine("");
  s.con.SetTextColour(kYellow);
  s.con.WriteLine(header);
  s.con.SetTextColour(kWhite);
}

void RecordCurve(EdgeSession& s, int line, const char* title, const std::string& x_column,
                 std::span<const double> y) {
  const std::string text = SciLines(x_column, y);
  // In batch mode the line itself is the file name. A "?" line or an interactive run asks for the
  // name and stores the typed one back.
  if (!FromKeyboard(s, line)) {
    WriteNamedFile(s.con, s.fs, EdgeNameOf(s.answers, line), text);
    return;
  }
  s.con.SetTextColour(kYellow);
  s.con.WriteLine("");
  s.con.WriteLine(title);
  s.con.SetTextColour(kWhite);
  s.answers[line] = WriteAskedFile(s.con, s.fs, "Enter filename: \n", text);
}

void OfferCurve(EdgeSession& s, const char* title, std::span<const double> x, std::span<const double> y) {
  if (!s.mode.autosave) return;
  s.con.WriteLine("");
  s.con.WriteLine(title);
  WriteAskedFile(s.con, s.fs, "Enter filename: \n", SciLines(x, y));
}

}  // namespace tivro
