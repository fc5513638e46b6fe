/*
 * Shared question-and-answer steps of the operations and the final storing of their results.
 * Memory numbers are asked through AskMemoryNumber, and real numbers are split by Tokens and
 * parsed by ParseReal; refusals and notes print a line and pause for kNoteMs. StoreResult joins
 * the pieces: the operation's own refusal, or a Storable failure, is shown through RefuseOperation
 * and leaves the slot untouched. Otherwise StoreCurve writes the points and marks the slot
 * occupied before the name is set.
 */
#include "plotting/op_dialogue.h"

#include <algorithm>
#include <cctype>

#include "plotting/memory_dialogues.h"
#include "shared/console_dialogue.h"
#include "shared/text_scanner.h"

namespace tivro::graph {
namespace {

// How long a refusal or a note stays before the menu clears the console.
constexpr int kNoteMs = 2000;

std::vector<std::string> Tokens(const std::string& line) {
  std::vector<std::string> t;
  std::size_t pos = 0;
  for (;;) {
    // Space, tab, CR and comma all separate tokens: "1.5, 2" gives "1.5" and "2", and a run of
    // separators makes no empty token.
    const auto a = line.find_first_not_of(" \t\r,", pos);
    if (a == std::string::npos) return t;
    const auto b = line.find_first_of(" \t\r,", a);
    t.push_back(line.substr(a, b == std::string::npos ? std::string::npos : b - a));
    if (b == std::string::npos) return t;
    pos = b;
  }
}

std::string Shown(std::string token) {
  // The token is cut to 40 characters, and control characters become '?', before it is echoed in
  // the refusal.
  token.resize(std::min<std::size_t>(token.size(), 40));
  for (char& c : token) {
    if (static_cast<unsigned char>(c) < 32 || c == 127) c = '?';
  }
  return token;
}

}  // namespace

int AskSlot(GraphSession& s, std::string_view prompt) { return AskMemoryNumber(s, std::string(prompt), kSlots); }

int AskSlotLine(GraphSession& s, std::string_view prompt) {
  s.con.WriteLine(prompt);
  return AskMemoryNumber(s, "", kSlots);
}

std::vector<double> AskReals(Console& con, std::string_view prompt, int n) {
  con.Write(prompt);
  std::vector<double> v;
  // Numbers may span several lines, so "3" then "4" fills n = 2. A bad token drops every number
  // read so far, including earlier lines, and starts over; tokens after the n-th on a line are
  // ignored.
  while (static_cast<int>(v.size()) < n) {
    for (const std::string& token : Tokens(con.ReadLine())) {
      double value = 0;
      if (!ParseReal(token, value)) {
        RefuseAnswer(con, "\"" + Shown(token) + "\" is not a number: please type the " + std::to_string(n) +
                              " numbers again.");
        con.Write(prompt);
        v.clear();
        break;
      }
      v.push_back(value);
      if (static_cast<int>(v.size()) == n) break;
    }
  }
  return v;
}

void RefuseOperation(GraphSession& s, const std::string& why) {
  Refuse(s.con, why + " Nothing in memory was changed.");
  s.con.Pause(kNoteMs);
}

void NoteAndPause(GraphSession& s, const std::string& note) {
  s.con.WriteLine(note);
  s.con.Pause(kNoteMs);
}

void PressAnyKey(GraphSession& s) {
  s.con.WriteLine("Press any key");
  s.con.ReadKey();
}

char AskKeyEcho(GraphSession& s, std::string_view question) {
  s.con.Write(question);
  const int key = s.con.ReadKey();
  if (key == 0) s.con.ReadKey();  // an extended key: its code follows, no answer
  // Space, control codes and extended keys all become ' ', which is neither 'Y' nor 'N'.
  const char c = key > 32 && key < 127 ? static_cast<char>(std::toupper(key)) : ' ';
  s.con.WriteLine(std::string(1, c));
  return c;
}

void StoreCurve(GraphSession& s, int n, Curve c) {
  MemorySlot& slot = s.memory[n];
  StorePoints(slot, std::move(c.x), std::move(c.y));
  slot.occupied = true;
}

std::string Storable(const Curve& c, const std::string& what) {
  if (c.size() < 1) return "The result " + what + " would hold no point.";
  // The checks run in order: no point, too many points, then a non-finite value; the first failure
  // is the reason given.
  if (c.size() > kSlotCapacity) {
    return "The result " + what + " would hold " + std::to_string(c.size()) + " points: a memory holds at most " +
           std::to_string(kSlotCapacity) + ".";
  }
  return NotFinite(c, what);
}

void DefaultLook(GraphSession& s, int n) {
  MemorySlot& slot = s.memory[n];
  // The colour is always reset, while a figure already chosen (non-zero) is kept.
  slot.colour = SlotColour(n);
  if (slot.figure == 0) slot.figure = 2;
}

bool StoreResult(GraphSession& s, int r, const Checked<Curve>& result, const std::string& name) {
  std::string why = result.why;
  // Storable is consulted only when the operation itself succeeded, so the operation's own reason
  // is shown first.
  if (why.empty()) why = Storable(result.value, "for memory " + std::to_string(r));
  if (!why.empty()) {
    RefuseOperation(s, why);
    return false;
  }
  StoreCurve(s, r, result.value);
  s.memory[r].name = name;
  return true;
}

}  // namespace tivro::graph
