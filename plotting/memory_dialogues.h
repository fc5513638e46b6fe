// Filling, clearing and saving the memory slots: menu options 1, 2 and 4,
// the loading of one file into a slot, and the list files named on the
// command line ("L:list").
#ifndef TIVRO_PLOTTING_MEMORY_DIALOGUES_H_
#define TIVRO_PLOTTING_MEMORY_DIALOGUES_H_

#include <string>
#include <vector>

#include "plotting/tivrograph.h"

namespace tivro::graph {

// Asks `prompt` until the answer is a memory number 1..`highest`; a number
// outside is refused with a line and asked again.
int AskMemoryNumber(GraphSession& s, const std::string& prompt, int highest);

// Reads `path` into slot n (type 0: slots n and n+1).  Without `quiet` the
// file type is asked and the length reported; with it the type is 1 and
// only a shortened read is reported.  A file that cannot be read or is
// refused leaves every slot as it was: without `quiet` the reason is shown
// and the function returns false after a key; with `quiet` (start-up, when
// nothing is in memory yet) the program ends with the reason and its code.
bool loadSpectrumFile(GraphSession& s, const std::string& path, bool quiet, int n);

// Loads the files a list file names, one a line (blank lines and lines
// starting with '#' skipped), into slots 1, 2, 3, ...; names beyond the
// twentieth are left with a line saying so.
void autoLoad(GraphSession& s, const std::string& list_path);

// The command line: every argument is a letter, a colon and text; "L:" or
// "l:" loads a list, other letters are ignored.  Anything else ends the
// program with "Error In ComLine" and kExitCommandLine.
void ProcessCommandLine(GraphSession& s, const std::vector<std::string>& args);

void OpenFileOption(GraphSession& s);      // 1
void ClearMemoryOption(GraphSession& s);   // 2
void SaveSpectrumOption(GraphSession& s);  // 4

// The text of a slot as option 4 writes it: " y x" a line, each number in
// 16 characters of scientific notation (9 significant digits).
std::string SlotFileText(const MemorySlot& slot);

}  // namespace tivro::graph

#endif  // TIVRO_PLOTTING_MEMORY_DIALOGUES_H_
