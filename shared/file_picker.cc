#include "shared/file_picker.h"

#include <vector>

#include "shared/file_picker_list.h"
#include "shared/file_picker_screen.h"

namespace tivro {
namespace {

constexpr int kNotAFileMs = 1500;

std::vector<DirEntry> MatchingFiles(FileSystem& fs, const std::string& mask) {
  std::vector<DirEntry> entries = fs.List(fs.CurrentDirectory());
  std::erase_if(entries, [&mask](const DirEntry& e) { return !MatchesMask(e.name, mask); });
  return entries;
}

// The next key the list obeys; all others (the 0 before an extended key's
// code included) are skipped.
PickerKey NextListKey(Console& con) {
  for (;;) {
    const PickerKey key = PickerKeyOf(con.ReadKey());
    if (key != PickerKey::kOther) return key;
  }
}

PickedFile ChooseFromList(Console& con, FileSystem& fs, const std::string& mask) {
  const std::vector<DirEntry> entries = MatchingFiles(fs, mask);
  DrawPickerFrame(con, fs.CurrentDirectory(), fs.FreeSpace());
  PickerState state = StartPicker(static_cast<std::int64_t>(entries.size()));
  for (;;) {
    DrawPickerList(con, entries, state);
    const PickerKey key = NextListKey(con);
    if (key == PickerKey::kEnter || key == PickerKey::kEsc) {
      con.ClearScreen();
      // An empty list has nothing to choose: Enter leaves it like Esc.
      if (key == PickerKey::kEsc || state.selected < 1) return {"", true};
      return {entries[static_cast<std::size_t>(state.selected - 1)].name, false};
    }
    ApplyPickerKey(state, key);
  }
}

}  // namespace

PickedFile ChooseFile(Console& con, FileSystem& fs, const std::string& mask,
                      const PickerSettings& settings) {
  const std::string typed = con.ReadLine();
  const std::string name = settings.expand_typed_name ? fs.FullPath(typed) : typed;
  // An empty line expands to the working directory, which is no file.
  if (!typed.empty() && fs.IsFile(name)) return {name, false};
  if (typed.find_first_not_of(" \t") != std::string::npos) {
    // Said before the list covers the screen, and left there long enough to
    // be read (the pause is skipped when the output is not a terminal).
    con.WriteLine("No file " + typed + " here: choose one from the list.");
    con.Pause(kNotAFileMs);
  }
  return ChooseFromList(con, fs, mask);
}

}  // namespace tivro
