#include "shared/console_dialogue.h"

#include <cctype>

#include "platform/exit_codes.h"
#include "platform/fatal.h"
#include "shared/text_scanner.h"

namespace tivro {

const char* const kCreditLine1 = "TIVRO - X-ray absorption spectroscopy suite";
const char* const kCreditLine2 = "Free software by the TIVRO project";

std::vector<std::string> TitleBoxLines(int width, const std::vector<std::string>& texts,
                                       const std::string& border) {
  std::vector<std::string> lines;
  lines.emplace_back(width, '*');
  const int inner = width - 2 * static_cast<int>(border.size());
  for (const std::string& text : texts) {
    const int len = static_cast<int>(text.size());
    const int left = len < inner ? (inner - len) / 2 : 0;
    const int right = len < inner ? inner - len - left : 0;
    lines.push_back(border + std::string(left, ' ') + text + std::string(right, ' ') + border);
  }
  lines.emplace_back(width, '*');
  return lines;
}

void ShowTitleScreen(Console& con, int width, const std::string& name,
                     const std::vector<std::string>& subtitles, const std::string& version) {
  std::vector<std::string> texts{"", name};
  texts.insert(texts.end(), subtitles.begin(), subtitles.end());
  texts.insert(texts.end(), {"", "Version " + version, "", kCreditLine1, kCreditLine2, ""});
  con.ClearScreen();
  con.SetTextColour(kYellow);
  for (const std::string& line : TitleBoxLines(width, texts)) con.WriteLine(line);
  con.Write("\n\n\n");
  con.SetTextColour(kWhite);
}

void PrintHeading(Console& con, std::string_view title) {
  con.WriteLine("**** " + std::string(title) + " ****");
}

char AskYesNo(Console& con) {
  for (;;) {
    const int key = con.ReadKey();
    const int upper = std::toupper(key & 0xFF);
    if (key != 0 && (upper == 'Y' || upper == 'N')) return static_cast<char>(upper);
    if (key == 0) con.ReadKey();  // the code of an extended key
  }
}

bool AskYesNoEcho(Console& con, std::string_view question) {
  con.Write(question);
  const char answer = AskYesNo(con);
  con.WriteLine(std::string(1, answer));
  return answer == 'Y';
}

namespace {

// The first token of the next line that has one.
std::string ReadToken(Console& con) {
  for (;;) {
    const std::string line = con.ReadLine();
    const auto start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos) continue;
    const auto end = line.find_first_of(" \t\r", start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
  }
}

// The answer shown in a refusal: at most 40 characters, control bytes as '?'
// so that a stray escape sequence cannot repaint the terminal.
std::string Shown(const std::string& token) {
  std::string shown = token.substr(0, 40);
  for (char& c : shown) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  }
  return shown;
}

// Reads with `parse` until a token parses; each refused token costs one line
// in the refusal colour, then the prompt is shown again.  A typing slip must
// not end a session holding many answers, so the keyboard never ends the
// program here (only the end of input does, in the console).
template <typename T, typename Parse>
T ReadTyped(Console& con, std::string_view prompt, Parse parse, std::string_view expected) {
  for (;;) {
    const std::string token = ReadToken(con);
    T value{};
    if (parse(token, value)) return value;
    RefuseAnswer(con, "\"" + Shown(token) + "\" is not " + std::string(expected) + ": please type it again.");
    con.Write(prompt);
  }
}

constexpr std::string_view kExpectReal = "a number (for example 2.5 or -1.2E-3)";
constexpr std::string_view kExpectInt = "a whole number (for example 2)";

}  // namespace

double ReadReal(Console& con) { return AskReal(con, ""); }

int ReadInt(Console& con) { return AskInt(con, ""); }

double AskReal(Console& con, std::string_view prompt) {
  con.Write(prompt);
  return ReadTyped<double>(con, prompt, ParseReal, kExpectReal);
}

int AskInt(Console& con, std::string_view prompt) {
  con.Write(prompt);
  return ReadTyped<int>(con, prompt, ParseInt, kExpectInt);
}

int AskMenu(Console& con, std::string_view prompt, int lo, int hi) {
  for (;;) {
    const int choice = AskInt(con, prompt);
    if (choice >= lo && choice <= hi) return choice;
  }
}

void RefuseAnswer(Console& con, std::string_view why) {
  con.SetTextColour(kLightRed);
  con.WriteLine(" " + std::string(why));
  con.SetTextColour(kWhite);
}

std::string ReadNonEmptyLine(Console& con) {
  for (;;) {
    std::string line = con.ReadLine();
    if (!line.empty()) return line;
  }
}

void ResetTextColours(Console& con) {
  con.SetBackground(kBlack);
  con.SetTextColour(kWhite);
}

void ErrorExit(Console& con, std::string_view routine) {
  ResetTextColours(con);
  con.WriteLine("ERROR in procedure (or function) " + std::string(routine) + " !!!");
  ExitProgram(kExitWindowMisuse);
}

}  // namespace tivro
