// The file picker's screen on the 80 x 24 console: the double-line frame,
// the directory in its top edge, the help and free-space lines, and the
// list rows with the selected one highlighted.
#ifndef TIVRO_SHARED_FILE_PICKER_SCREEN_H_
#define TIVRO_SHARED_FILE_PICKER_SCREEN_H_

#include <cstdint>
#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/file_system.h"
#include "shared/file_picker_list.h"

namespace tivro {

// The help line of row 21 as plain text (62 characters, arrows as the
// code-page-437 bytes 27, 24, 25, 26).
std::string PickerHelpText();

// One list row, 78 characters: a blank, the name right-aligned in 48, a
// blank, the size in 10, a blank, the date and time in 16, a blank.  A
// name or size too long for its field is shortened ("..." and its last
// characters) so the row never runs over the frame.
std::string PickerRowText(const DirEntry& entry);

// Clears the console and draws the frame with `directory` in its top edge,
// the help line and "Free Space on Disk: <bytes> Bytes" (-1 if unknown).
void DrawPickerFrame(Console& con, const std::string& directory, std::int64_t free_bytes);

// Draws entries first..LastShown(state) on rows 2.. (the selected one black
// on white, the others white on black) and leaves white on black.
void DrawPickerList(Console& con, const std::vector<DirEntry>& entries, const PickerState& state);

}  // namespace tivro

#endif  // TIVRO_SHARED_FILE_PICKER_SCREEN_H_
