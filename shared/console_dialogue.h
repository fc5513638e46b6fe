// The dialogue conventions every program shares: the start-up title box,
// prompts with free-format numeric answers, section headings, single-key
// yes/no questions and the error exit of misused window routines.
#ifndef TIVRO_SHARED_CONSOLE_DIALOGUE_H_
#define TIVRO_SHARED_CONSOLE_DIALOGUE_H_

#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace tivro {

// The two credit lines of every title box.
extern const char* const kCreditLine1;
extern const char* const kCreditLine2;

// The lines of a title box `width` characters wide: a row of asterisks,
// each text centred between two `border`s (blank-filled; an odd remainder
// goes to the right), a closing row of asterisks.
std::vector<std::string> TitleBoxLines(int width, const std::vector<std::string>& texts,
                                       const std::string& border = "**");

// The start-up screen of the analysis programs: clears the console and
// prints, in yellow, the box with an empty line, the program name, its
// subtitles, an empty line, "Version <version>", an empty line, the two
// credit lines and an empty line; then three empty lines, and white.
void ShowTitleScreen(Console& con, int width, const std::string& name,
                     const std::vector<std::string>& subtitles, const std::string& version);

// "**** title ****" on a line of its own.
void PrintHeading(Console& con, std::string_view title);

// Waits for Y or N (either case; other keys are ignored) without echo.
char AskYesNo(Console& con);
// Prints `question`, waits for AskYesNo, echoes the letter and ends the
// line.  Returns true for Y.
bool AskYesNoEcho(Console& con, std::string_view question);

// Reads a number typed at the keyboard: empty lines are skipped, the rest
// of the line after the number is discarded.  Text that is not a number
// (an integer for the Int forms: "2.0" is refused) is refused with one line
// in light red saying what is expected, and the question is asked again;
// only the end of input ends the program (exit 111, in the console).
double ReadReal(Console& con);
int ReadInt(Console& con);
// Prints `prompt` and reads a number; a refused answer prints the prompt
// again after the refusal line.
double AskReal(Console& con, std::string_view prompt);
int AskInt(Console& con, std::string_view prompt);
// Prints `prompt` and reads a whole number until it lies in lo..hi.
int AskMenu(Console& con, std::string_view prompt, int lo, int hi);
// Reads lines until one is not empty.
std::string ReadNonEmptyLine(Console& con);

// A refused answer: the reason on one line in light red (the console's
// warning colour), then white again; the caller asks the question again.
void RefuseAnswer(Console& con, std::string_view why);

// Text mode back to white on black.
void ResetTextColours(Console& con);

// Misuse of a pop-up window routine: resets the colours, prints
// "ERROR in procedure (or function) <routine> !!!" and ends the program
// with kExitWindowMisuse.
[[noreturn]] void ErrorExit(Console& con, std::string_view routine);

}  // namespace tivro

#endif  // TIVRO_SHARED_CONSOLE_DIALOGUE_H_
