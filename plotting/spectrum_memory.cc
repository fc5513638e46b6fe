/*
 * Guards the twenty memory slots. Every lookup by memory number, and the default colour lookup,
 * checks that the number lies in 1..20, ends the program through BadNumber otherwise, and then
 * indexes element n - 1.
 */
#include "plotting/spectrum_memory.h"

#include <string>

#include "platform/fatal.h"

namespace tivro::graph {

namespace {

constexpr std::array<int, kSlots> kSlotColourTable{15, 2,  14, 4,  1,  5, 6, 3,  7,  8,
                                                   9,  10, 11, 12, 13, 1, 2, 14, 4, 15};

[[noreturn]] void BadNumber(int n) {
  Terminate(kExitDomain, "TIVROGRAPH: memory number " + std::to_string(n) + " outside 1..20");
}

}  // namespace

int SlotColour(int memory_number) {
  if (!SpectrumMemory::ValidNumber(memory_number)) BadNumber(memory_number);
  // Memory 3 gives table element 2, colour 14.
  return kSlotColourTable[static_cast<std::size_t>(memory_number - 1)];
}

SpectrumMemory::SpectrumMemory() = default;

MemorySlot& SpectrumMemory::operator[](int n) {
  if (!ValidNumber(n)) BadNumber(n);
  return slots_[static_cast<std::size_t>(n - 1)];
}

const MemorySlot& SpectrumMemory::operator[](int n) const {
  if (!ValidNumber(n)) BadNumber(n);
  return slots_[static_cast<std::size_t>(n - 1)];
}

// Scans in increasing number, so the result is already sorted.
std::vector<int> SpectrumMemory::Occupied() const {
  std::vector<int> numbers;
  for (int n = 1; n <= kSlots; ++n) {
    if (slots_[static_cast<std::size_t>(n - 1)].occupied) numbers.push_back(n);
  }
  return numbers;
}

void StorePoints(MemorySlot& slot, std::vector<double> x, std::vector<double> y) {
  // Only count, x and y change; count follows the size of x, and the size of y is not checked
  // against it.
  slot.count = static_cast<int>(x.size());
  slot.x = std::move(x);
  slot.y = std::move(y);
}

}  // namespace tivro::graph
