/*
 * Table-driven gtest cases for wildcard matching, key mapping, paging and the start state of the
 * file picker list. Each row states its inputs and expected result, and the printed row shows
 * which case failed.
 */
#include "shared/file_picker_list.h"

#include <gtest/gtest.h>

namespace tivro {
namespace {

// "CU.XMU" fails because matching is case-sensitive. "abcbd" fails against "*b" because the mask
// must end where the name ends. "a" fails against "a?" because '?' needs exactly one character.
TEST(MatchesMask, WildcardsAsATable) {
  struct {
    const char* name;
    const char* mask;
    bool match;
  } cases[] = {
      {"cu.xmu", "*.*", true},      {"README", "*.*", true},        {"cu.xmu", "*.xmu", true},
      {"cu.chi", "*.xmu", false},   {"CU.XMU", "*.xmu", false},     {"cu10k.chi", "cu??k.chi", true},
      {"cu1k.chi", "cu??k.chi", false}, {"", "*", true},            {"abcb", "*b", true},
      {"abcbd", "*b", false},       {"a.b.c", "a*c", true},         {"ab", "a?", true},
      {"a", "a?", false},           {"feff0001.dat", "feff*.dat", true},
  };
  // Streaming name and mask into the failure message identifies the failing row of the table.
  for (const auto& c : cases) {
    EXPECT_EQ(MatchesMask(c.name, c.mask), c.match) << c.name << " ~ " << c.mask;
  }
}

// 'G' has code 71, the same code as Home, so both give kHome. The lowercase 'g' has a different
// code and falls to kOther, as does 'K' (75).
TEST(PickerKeyOf, KeysAndTheirPlainLetterTwins) {
  struct {
    int code;
    PickerKey key;
  } cases[] = {
      {13, PickerKey::kEnter}, {27, PickerKey::kEsc},    {71, PickerKey::kHome}, {'G', PickerKey::kHome},
      {'H', PickerKey::kUp},   {'I', PickerKey::kPageUp}, {'O', PickerKey::kEnd}, {'P', PickerKey::kDown},
      {'Q', PickerKey::kPageDown}, {0, PickerKey::kOther}, {75, PickerKey::kOther}, {'g', PickerKey::kOther},
  };
  for (const auto& c : cases) EXPECT_EQ(PickerKeyOf(c.code), c.key) << c.code;
}

// Each row is a state before one key and the expected selection and first row after it. For
// example, PageUp from 20 with first 3 subtracts 18 to get 2, which lies above the window, so
// first moves to 2.
TEST(ApplyPickerKey, PagingAsATable) {
  struct {
    std::int64_t count, selected, first;
    PickerKey key;
    std::int64_t want_selected, want_first;
  } cases[] = {
      {20, 1, 1, PickerKey::kPageDown, 19, 2},  // shows 2..19
      {20, 19, 2, PickerKey::kEnd, 20, 3},      // shows 3..20
      {20, 20, 3, PickerKey::kHome, 1, 1},      // shows 1..18
      {20, 1, 1, PickerKey::kUp, 1, 1},
      {20, 20, 3, PickerKey::kDown, 20, 3},
      {20, 20, 3, PickerKey::kPageUp, 2, 2},
      {20, 2, 2, PickerKey::kPageUp, 1, 1},
      {20, 18, 1, PickerKey::kDown, 19, 2},
      {20, 3, 3, PickerKey::kUp, 2, 2},
      {20, 5, 1, PickerKey::kEnter, 5, 1},
      {5, 1, 1, PickerKey::kPageDown, 5, 1},
      {5, 1, 1, PickerKey::kEnd, 5, 1},
      {0, 0, 1, PickerKey::kDown, 0, 1},
      {0, 0, 1, PickerKey::kHome, 0, 1},
      {2000, 1, 1, PickerKey::kEnd, 2000, 1983},
  };
  for (const auto& c : cases) {
    // Aggregate initialisation follows the field order count, selected, first.
    PickerState state{c.count, c.selected, c.first};
    ApplyPickerKey(state, c.key);
    EXPECT_EQ(state.selected, c.want_selected) << c.count << " " << c.selected;
    EXPECT_EQ(state.first, c.want_first) << c.count << " " << c.selected;
  }
}

// With 20 entries the bottom row starts at entry 18, one full page. An empty list selects 0 and
// shows up to entry 0.
TEST(StartPicker, FirstEntrySelectedOrNoneWhenEmpty) {
  EXPECT_EQ(StartPicker(20).selected, 1);
  EXPECT_EQ(LastShown(StartPicker(20)), 18);
  EXPECT_EQ(StartPicker(0).selected, 0);
  EXPECT_EQ(LastShown(StartPicker(0)), 0);
}

}  // namespace
}  // namespace tivro
