/*
 * Fills the spectrum memory from files chosen on the console or listed in files named on the
 * command line, clears slots, and writes one slot out as text. loadSpectrumFile is the common
 * path: choose the file type, read, parse with ParseSlotFile, then store into slot n, or into n
 * and n+1 for a transform, with the modulus in n and the imaginary part in n+1. With quiet set
 * (autoload), a failed read or parse goes to Terminate. Otherwise the failure is shown, a key is
 * awaited and false is returned. Console messages stay for kMessageMs before the menu comes back.
 */
#include "plotting/memory_dialogues.h"

#include "platform/fatal.h"
#include "plotting/graph_text_input.h"
#include "plotting/slot_files.h"
#include "shared/console_dialogue.h"
#include "shared/number_format.h"
#include "shared/spectrum_files_read.h"

namespace tivro::graph {
namespace {

// How long a message stays before the menu clears the console.
constexpr int kMessageMs = 2000;

void OccupiedMessage(GraphSession& s, int n) {
  s.con.WriteLine(" You have already spectrum in the memory " + FormatInt(n, 2) + " !!!");
  s.con.WriteLine(" Before reading another spectrum you must delete old one !");
  s.con.Pause(kMessageMs);
}

// A file that could not be loaded: why, then a key, so that the line can
// be read before the menu comes back.
bool NotLoaded(GraphSession& s, bool quiet, int code, const std::string& why) {
  // Quiet loads pass the read or parse error code on to Terminate.
  if (quiet) Terminate(code, "TIVROGRAPH: " + why);
  Refuse(s.con, why + " Nothing was loaded.");
  s.con.WriteLine("Press any key");
  s.con.ReadKey();
  return false;
}

int AskFileType(GraphSession& s) {
  for (const char* line : {"", "Enter file type:", " 1. Y and X", " 2. X and Y", " 3. XRD data (Trento Univ.)",
                           " 4. Y", " 0. Special Format: only for Fourier Transform !"}) {
    s.con.WriteLine(line);
  }
  // WaitForKey returns only one of '0'..'4', so the type is 0..4.
  return WaitForKey(s.con, "01234") - '0';
}

void ShowXrdHeader(GraphSession& s, const SlotFileData& d) {
  Console& con = s.con;
  con.WriteLine("");
  con.WriteLine("The first line of the file:");
  con.WriteLine("\" " + d.title + " \"");
  con.WriteLine("");
  con.Write("  Number of points: " + FormatInt(d.declared, 4));
  if (d.truncated) con.Write(" WARNING !!! Only first " + FormatInt(kSlotCapacity, 5) + " points will be used.");
  con.WriteLine("");
  con.WriteLine("  Starting angle: " + FormatFixed(d.start, 7, 3));
  con.WriteLine("  Final angle: " + FormatFixed(d.final_angle, 7, 3));
  con.WriteLine("  Step: " + FormatFixed(d.step, 7, 3));
  con.WriteLine("");
  con.WriteLine("");
  con.WriteLine("*** Press any key ***");
  con.ReadKey();
}

void PrepareSlot(MemorySlot& slot, int n) {
  slot.colour = SlotColour(n);
  // A figure of 0 is replaced by 2; any other figure already set for this slot is kept.
  if (slot.figure == 0) slot.figure = 2;
}

// Where a transform goes: slots n and n+1 must both be free.  Memory 20
// has no neighbour, so its number is asked again below 20.
bool TransformSlots(GraphSession& s, int& n) {
  // Only memory 20 is asked again, with 19 as the highest, so n + 1 never passes 20; the new n is
  // checked here because the caller checked the old one.
  if (n == kSlots) {
    Refuse(s.con, "A transform fills two memories, n and n+1: memory 20 has no neighbour.");
    n = AskMemoryNumber(s, "Enter memory number for the new spectrum: (1<=n<=19) ", kSlots - 1);
    if (s.memory[n].occupied) {
      OccupiedMessage(s, n);
      return false;
    }
  }
  // Below 20, the caller has already checked slot n, so only its neighbour is left to check.
  if (s.memory[n + 1].occupied) {
    OccupiedMessage(s, n + 1);
    return false;
  }
  return true;
}

}  // namespace

int AskMemoryNumber(GraphSession& s, const std::string& prompt, int highest) {
  for (;;) {
    const int n = AskInt(s.con, prompt);
    if (n >= 1 && n <= highest) return n;
    Refuse(s.con, "Memory numbers run from 1 to " + std::to_string(highest) + ".");
  }
}

bool loadSpectrumFile(GraphSession& s, const std::string& path, bool quiet, int n) {
  // Quiet loads skip the dialogue and always read the file as kYXFile, so TransformSlots is never
  // reached for them.
  const int type = quiet ? kYXFile : AskFileType(s);
  if (type == kTransformFile && !TransformSlots(s, n)) return false;
  std::string content;
  if (const int code = s.fs.Read(path, content); code != 0) {
    return NotLoaded(s, quiet, code, "The file " + path + " cannot be read (error " + std::to_string(code) + ").");
  }
  SlotFileData d = ParseSlotFile(type, content, path);
  if (!d.ok) return NotLoaded(s, quiet, d.error_code, d.error);
  if (type == kXrdFile) ShowXrdHeader(s, d);
  const int count = static_cast<int>(d.x.size());
  // For XRD files, ShowXrdHeader has already reported the cut.
  if (d.truncated && type != kXrdFile) s.con.WriteLine(PointsKeptNote(count, path));
  const PathParts parts = SplitPath(path);
  // The slot name keeps only the base and extension of the path.
  const std::string file_name = parts.base + parts.extension;
  MemorySlot& slot = s.memory[n];
  PrepareSlot(slot, n);
  if (type == kTransformFile) {
    MemorySlot& im = s.memory[n + 1];
    // d.x is passed here before it is moved into slot n below. Swapping the two calls would give
    // the imaginary part a moved-from vector.
    StorePoints(im, d.x, std::move(d.im));
    im.name = "Im " + file_name;
    im.occupied = true;
    im.colour = SlotColour(n + 1);
    StorePoints(slot, std::move(d.x), std::move(d.y));
    slot.name = "Mod " + file_name;
  } else {
    StorePoints(slot, std::move(d.x), std::move(d.y));
    slot.name = file_name;
  }
  if (!quiet) s.con.WriteLine("Length of spectrum= " + std::to_string(count));
  // The slot becomes occupied only after its points and name are in place.
  slot.occupied = true;
  return true;
}

void autoLoad(GraphSession& s, const std::string& list_path) {
  s.con.Write("         AutoLoad Procedure : ");
  std::string list;
  if (const int code = s.fs.Read(list_path, list); code != 0) {
    s.con.WriteLine("");
    Terminate(code, "TIVROGRAPH: the list file " + list_path + " cannot be read (error " + std::to_string(code) + ").");
  }
  // Memory numbers follow the listed files, 1 upward. A failed load terminates the program, so no
  // number is skipped.
  int slot = 0;
  std::size_t pos = 0;
  while (pos < list.size()) {
    const std::size_t end = list.find('\n', pos);
    std::string name = list.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    pos = end == std::string::npos ? list.size() : end + 1;
    // Lists with CRLF line ends lose the CR here.
    if (!name.empty() && name.back() == '\r') name.pop_back();
    const auto first = name.find_first_not_of(" \t");
    // Blank lines and lines whose first non-blank character is '#' use no memory.
    if (first == std::string::npos || name[first] == '#') continue;
    // A 21st file name stops the list, and the earlier 20 stay loaded.
    if (slot == kSlots) {
      s.con.WriteLine("");
      s.con.Write("Only the first 20 files of " + list_path + " were loaded: the memory holds no more.");
      break;
    }
    ++slot;
    loadSpectrumFile(s, name, true, slot);
  }
  s.con.WriteLine(" Done.");
}

void ProcessCommandLine(GraphSession& s, const std::vector<std::string>& args) {
  for (const std::string& arg : args) {
    // Each argument must look like "L:list.txt"; well-formed arguments with letters other than L
    // or l are accepted and ignored.
    if (arg.size() < 2 || arg[1] != ':') {
      s.con.WriteLine("Error In ComLine");
      Terminate(kExitCommandLine, "TIVROGRAPH: the argument \"" + arg + "\" is not of the form letter:text.");
    }
    if (arg[0] == 'L' || arg[0] == 'l') autoLoad(s, arg.substr(2));
  }
}

void OpenFileOption(GraphSession& s) {
  s.con.WriteLine("------------- FILE READING ---------------");
  const int n = AskMemoryNumber(s, "Enter memory number for the new spectrum: (1<=n<=20) ", kSlots);
  if (s.memory[n].occupied) {
    OccupiedMessage(s, n);
    return;
  }
  s.con.WriteLine("Enter filename: ");
  const PickedFile f = ChooseFile(s.con, s.fs, "*.*", s.picker);
  if (f.cancelled || f.name.empty()) {
    s.con.WriteLine("No file chosen: memory " + std::to_string(n) + " stays empty.");
    s.con.Pause(kMessageMs);
    return;
  }
  loadSpectrumFile(s, f.name, false, n);
}

void ClearMemoryOption(GraphSession& s) {
  s.con.WriteLine("------------ CLEAR MEMORY ---------------");
  const int n = AskMemoryNumber(s, "Enter memory number to clear: ", kSlots);
  // The slot is cleared whether or not it held a spectrum; the message only warns.
  if (!s.memory[n].occupied) {
    s.con.WriteLine(" You do not have a spectrum in the memory " + std::to_string(n) + " !!!");
    s.con.Pause(kMessageMs);
  }
  // Only the flag is reset. The points, name, colour and figure stay until a later load replaces
  // them, and PrepareSlot keeps a non-zero figure.
  s.memory[n].occupied = false;
}

std::string SlotFileText(const MemorySlot& slot) {
  std::string text;
  for (int i = 0; i < slot.count; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // Each line holds y, then x, in scientific format of width 16. A slot with count 0 gives empty
    // text.
    text += " " + FormatSci(slot.y[k], 16) + " " + FormatSci(slot.x[k], 16) + "\n";
  }
  return text;
}

void SaveSpectrumOption(GraphSession& s) {
  s.con.WriteLine("Enter memory number for recording: ");
  // The prompt is empty because the question was written on the line before.
  const int n = AskMemoryNumber(s, "", kSlots);
  std::string name;
  while (name.empty()) {
    s.con.WriteLine("Enter name of file: ");
    name = s.con.ReadLine();
    const auto a = name.find_first_not_of(' ');
    // Leading and trailing blanks are cut; an all-blank answer becomes empty and is asked again.
    name = a == std::string::npos ? std::string() : name.substr(a, name.find_last_not_of(' ') - a + 1);
  }
  // The whole text is written at once: a failure leaves no half file.
  if (const int code = s.fs.Write(name, SlotFileText(s.memory[n])); code != 0) {
    Refuse(s.con, "The file " + name + " could not be written (error " + std::to_string(code) + ").");
  } else {
    s.con.WriteLine("Memory " + std::to_string(n) + " written: " + name);
  }
  // The pause follows both outcomes, so the line can be read before the menu returns.
  s.con.Pause(kMessageMs);
}

}  // namespace tivro::graph
