// ChooseFile: how a program's user names an input file.  The caller prints
// its own prompt; the user types a name, or presses Enter (or types a name
// that is no file) and chooses from a full-screen list of the working
// directory's files.
//
// List keys: Enter chooses, Esc leaves without a choice, Up/Down move one
// entry, PageUp/PageDown 18, Home/End go to the first/last entry.  The
// list looks at key codes only, so the plain characters with the same
// codes act the same (G Home, H Up, I PageUp, O End, P Down, Q PageDown);
// no other key does anything.
#ifndef TIVRO_SHARED_FILE_PICKER_H_
#define TIVRO_SHARED_FILE_PICKER_H_

#include <string>

#include "platform/console.h"
#include "platform/file_system.h"

namespace tivro {

struct PickerSettings {
  // true: a typed name is expanded to a full path, tested and returned
  // expanded; false (TIVROEDGE): tested and returned as typed.
  bool expand_typed_name = true;
};

struct PickedFile {
  std::string name;        // empty when cancelled
  bool cancelled = false;  // Esc, or Enter on an empty list
};

// Reads one line.  If it names an existing regular file, returns that name
// (see PickerSettings) at once, the console untouched.  A typed name that is
// no file is said to be so on one line (and a pause to read it).  Otherwise
// -- and after that line -- lists the
// regular files of the working directory whose names match `mask` (sorted
// by name; all of them: the table grows as needed) and returns the chosen
// name as listed, without a directory part.  The console is cleared when
// the list is left.
PickedFile ChooseFile(Console& con, FileSystem& fs, const std::string& mask,
                      const PickerSettings& settings = {});

}  // namespace tivro

#endif  // TIVRO_SHARED_FILE_PICKER_H_
