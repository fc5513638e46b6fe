/*
 * Filters file names against a wildcard mask and keeps the file picker's selection and scroll
 * position as keys arrive, with no screen code. A caller maps a console key code to a PickerKey
 * with PickerKeyOf, builds a state with StartPicker and passes each key to ApplyPickerKey.
 * LastShown derives the bottom visible entry from the state, and ApplyPickerKey uses it to keep
 * the selection inside the 18-row window.
 */
#include "shared/file_picker_list.h"

#include <algorithm>

#include "platform/console.h"

namespace tivro {

bool MatchesMask(std::string_view name, std::string_view mask) {
  // Without this shortcut "*.*" would need a literal dot, so names such as "README" would be
  // refused.
  if (mask == "*.*") return true;
  // Iterative wildcard match: on a mismatch after a '*', let that '*' take
  // one more character and try again.  Linear in practice, never recursive.
  std::size_t n = 0, m = 0;
  std::size_t star = std::string_view::npos, star_n = 0;
  while (n < name.size()) {
    if (m < mask.size() && (mask[m] == '?' || mask[m] == name[n])) {
      ++n;
      ++m;
    } else if (m < mask.size() && mask[m] == '*') {
      // Remembers where the last '*' sits and where in the name it began. Only the most recent '*'
      // is ever retried.
      star = m++;
      star_n = n;
    } else if (star != std::string_view::npos) {
      // Backtracking example, "abcb" against "*b": 'c' fails after the first 'b' matched, so the
      // '*' absorbs up to index 3 and the final 'b' matches.
      m = star + 1;
      n = ++star_n;
    } else {
      return false;
    }
  }
  while (m < mask.size() && mask[m] == '*') ++m;
  return m == mask.size();
}

PickerKey PickerKeyOf(int code) {
  switch (code) {
    case kKeyEnter: return PickerKey::kEnter;
    case kKeyEsc: return PickerKey::kEsc;
    case kKeyHome: return PickerKey::kHome;
    case kKeyUp: return PickerKey::kUp;
    case kKeyPageUp: return PickerKey::kPageUp;
    case kKeyEnd: return PickerKey::kEnd;
    case kKeyDown: return PickerKey::kDown;
    case kKeyPageDown: return PickerKey::kPageDown;
    default: return PickerKey::kOther;
  }
}

PickerState StartPicker(std::int64_t count) {
  PickerState state;
  // A negative count is treated as an empty list.
  state.count = std::max<std::int64_t>(count, 0);
  state.selected = state.count > 0 ? 1 : 0;
  state.first = 1;
  return state;
}

std::int64_t LastShown(const PickerState& state) {
  // An empty list gives min(18, 0) = 0.
  return std::min(state.first + kPickerPageRows - 1, state.count);
}

void ApplyPickerKey(PickerState& state, PickerKey key) {
  // The bottom row is taken before the move, so scrolling compares the new selection with the old
  // window.
  const std::int64_t last = LastShown(state);
  switch (key) {
    case PickerKey::kUp:
      if (state.selected > 1) --state.selected;
      break;
    case PickerKey::kDown:
      if (state.selected < state.count) ++state.selected;
      break;
    case PickerKey::kPageUp: state.selected -= kPickerPageRows; break;
    case PickerKey::kPageDown: state.selected += kPickerPageRows; break;
    case PickerKey::kHome:
      state.selected = 1;
      state.first = 1;
      break;
    case PickerKey::kEnd: state.selected = state.count; break;
    default: return;
  }
  // The selection is clamped to 1 first and then to count, so an empty list gives 0 rather than 1.
  state.selected = std::min(std::max<std::int64_t>(state.selected, 1), state.count);
  // max keeps first at 1 when the selection is 0.
  if (state.selected < state.first) state.first = std::max<std::int64_t>(state.selected, 1);
  // Scrolls only as far as needed. PageDown from 1 with 20 entries selects 19, which is 1 past the
  // last shown (18), so first becomes 2.
  if (state.selected > last) state.first += state.selected - last;
}

}  // namespace tivro
