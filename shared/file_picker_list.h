// The file picker's list without its screen: which names a mask admits,
// and how the selection and the first row shown follow the keys.
#ifndef TIVRO_SHARED_FILE_PICKER_LIST_H_
#define TIVRO_SHARED_FILE_PICKER_LIST_H_

#include <cstdint>
#include <string_view>

namespace tivro {

// Rows of the list area (screen rows 2..19).
constexpr std::int64_t kPickerPageRows = 18;

// Whether `name` matches `mask`: '*' stands for any run of characters, '?'
// for one, other characters for themselves (case-sensitive, as the file
// system is).  "*.*" admits every name, those without a dot too, as the
// callers mean by it.
bool MatchesMask(std::string_view name, std::string_view mask);

// The keys the list obeys.  The plain characters with the same codes act
// the same: G Home, H Up, I PageUp, O End, P Down, Q PageDown.
enum class PickerKey { kOther, kEnter, kEsc, kHome, kUp, kPageUp, kEnd, kDown, kPageDown };
PickerKey PickerKeyOf(int code);

// Selection and first row shown, entries counted from 1; with an empty
// list the selection is 0.
struct PickerState {
  std::int64_t count = 0;     // entries in the list
  std::int64_t selected = 1;  // 1..count (0 when count is 0)
  std::int64_t first = 1;     // entry shown on the top row
};

// A fresh state for `count` entries: the first entry selected and shown.
PickerState StartPicker(std::int64_t count);
// The entry shown on the bottom row: min(first + 17, count).
std::int64_t LastShown(const PickerState& state);
// Moves the selection for a key (Enter, Esc and other keys change nothing)
// and scrolls so that the selection stays on screen.
void ApplyPickerKey(PickerState& state, PickerKey key);

}  // namespace tivro

#endif  // TIVRO_SHARED_FILE_PICKER_LIST_H_
