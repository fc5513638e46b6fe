// TIVROGRAPH's memory: twenty numbered slots, each holding one spectrum
// (abscissa x, ordinate y) with how it is drawn.  Memory numbers run from
// 1 to 20 as the user types them; point i of a slot (from 1) is element
// i - 1 of its arrays.
#ifndef TIVRO_PLOTTING_SPECTRUM_MEMORY_H_
#define TIVRO_PLOTTING_SPECTRUM_MEMORY_H_

#include <array>
#include <string>
#include <vector>

#include "shared/spectrum_files.h"

namespace tivro::graph {

constexpr int kSlots = 20;
constexpr int kSlotCapacity = kCapacityGraph;  // points of one slot
constexpr int kFigureMax = 12;
constexpr int kFillShadeMax = 11;

struct MemorySlot {
  std::vector<double> x;  // abscissae, `count` of them
  std::vector<double> y;  // ordinates
  int count = 0;
  bool occupied = false;
  std::string name;
  int colour = 15;    // screen palette number 0..15
  int figure = 2;     // 0 not drawn, 1..12 the drawing figures
  int fillShade = 0;  // grey of filled figures in PostScript, 0..11
};

// The default colour of each memory number (palette numbers).
int SlotColour(int memory_number);

class SpectrumMemory {
 public:
  SpectrumMemory();
  // Slot `n`, 1..20 (checked: anything else ends the program with
  // kExitDomain, a fault of the caller, never of the user's typing).
  MemorySlot& operator[](int n);
  const MemorySlot& operator[](int n) const;
  static bool ValidNumber(int n) { return n >= 1 && n <= kSlots; }
  // The memory numbers of the occupied slots, in increasing order.
  std::vector<int> Occupied() const;

 private:
  std::array<MemorySlot, kSlots> slots_;
};

// Puts the points into slot n and names it; colour, figure and the
// occupied flag are the caller's.
void StorePoints(MemorySlot& slot, std::vector<double> x, std::vector<double> y);

}  // namespace tivro::graph

#endif  // TIVRO_PLOTTING_SPECTRUM_MEMORY_H_
