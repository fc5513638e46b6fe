// TIVROGRAPH's main menu: thirty numbered operations in one table, the
// list of the spectra in memory below it, and the loop that runs them.
//
// Adding an operation is one row of kMenuTable (graph_menu.cc) and a unit
// file with its function.
#ifndef TIVRO_PLOTTING_GRAPH_MENU_H_
#define TIVRO_PLOTTING_GRAPH_MENU_H_

#include <span>
#include <string>
#include <vector>

#include "plotting/tivrograph.h"

namespace tivro::graph {

struct MenuEntry {
  int option;
  const char* label;
  void (*run)(GraphSession&);
};

// Options 1..30 in order.
std::span<const MenuEntry> MenuTable();

// The sixteen lines of the menu: options 1..15 on the left, 16..30 on the
// right, then " 0. Quit".
std::vector<std::string> MenuLines();

// Where the j-th occupied slot (j from 1) is listed: column 1, 26 or 51
// and the row below the cursor row r (r + 1 .. r + 7).
struct ListPlace {
  int column;
  int row_offset;
};
ListPlace SlotListPlace(int j);

// The menu loop; returns when 0 is chosen.
void RunMainMenu(GraphSession& s);

}  // namespace tivro::graph

#endif  // TIVRO_PLOTTING_GRAPH_MENU_H_
