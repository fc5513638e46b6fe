/*
 * Runs the main menu of TIVROGRAPH. A fixed table of thirty options maps each number to a handler
 * that takes the session. RunMainMenu loops: it clears the screen, prints the table in two
 * columns, lists the occupied memory slots, reads an option and runs the matching handler. The
 * loop repeats until the answer is 0.
 */
#include "plotting/graph_menu.h"

#include <array>

#include "plotting/interactive_plot.h"
#include "plotting/memory_dialogues.h"
#include "plotting/op_arithmetic.h"
#include "plotting/op_convolution.h"
#include "plotting/op_corrections.h"
#include "plotting/op_derivative.h"
#include "plotting/op_fit.h"
#include "plotting/op_functions.h"
#include "plotting/op_integral.h"
#include "plotting/op_points.h"
#include "plotting/op_ratio.h"
#include "plotting/op_smooth.h"
#include "plotting/op_transform.h"
#include "shared/number_format.h"
#include "shared/text_scanner.h"

namespace tivro::graph {
namespace {

// Prints the key hint in yellow, then hands the session to the interactive plot.
void PlotOption(GraphSession& s) {
  s.con.SetTextColour(14);
  s.con.WriteLine("    Press one of the keys: S, L, A, C, Z, P, or Q");
  s.con.SetTextColour(15);
  RunInteractivePlot(s);
}

// Options 1..30 are in table order. MenuLines prints entries 0..14 on the left and pairs each with
// entry i + 15 on the right.
constexpr std::array<MenuEntry, 30> kMenuTable{{
    {1, "Open file with a spectrum", OpenFileOption},
    {2, "Clear memory", ClearMemoryOption},
    {3, "Plot data", PlotOption},
    {4, "Save spectrum on disk", SaveSpectrumOption},
    {5, "Amplitude ratio analysis", AmplitudeRatioOption},
    {6, "Phase difference analysis", PhaseDifferenceOption},
    {7, "Add/Sub/Mul/Div", ArithmeticOption},
    {8, "Subtraction of 2kR function", Subtract2kROption},
    {9, "Calculator", CalculatorOption},
    {10, "Multiplication by x^n", PowerOfXOption},
    {11, "Spline interpolation", InterpolationOption},
    {12, "X-axis correction", XCorrectionOption},
    {13, "Ln/Exp/Log/10^/^n/ARCSIN", TransformOption},
    {14, "Y-axis correction (cascade)", CascadeOption},
    {15, "Sorting", SortingOption},
    {16, "E<->k and 2Theta<->Q/d scale change", ScaleChangeOption},
    {17, "Debye-Waller correction", DebyeWallerOption},
    {18, "Elimination of points", EliminationOption},
    {19, "Math-functions calculation", MathFunctionOption},
    {20, "Integral calculation", IntegralOption},
    {21, "Spline/polynomial smoothing", SmoothingOption},
    {22, "Least-square comparison", ComparisonOption},
    {23, "Least-square fitting", PolynomialOption},
    {24, "First derivative", DerivativeOption},
    {25, "Core-hole correction", CoreHoleOption},
    {26, "Victoreen polynomial", VictoreenOption},
    {27, "Convolution", ConvolutionOption},
    {28, "Moments of radial distribution", MomentsOption},
    {29, "A(k) sin[P(k)]", ASinPOption},
    {30, "De-noising", DenoiseOption},
}};

constexpr int kLeftColumnChars = 39;

void ListSlots(GraphSession& s) {
  const std::vector<int> slots = s.memory.Occupied();
  if (slots.empty()) return;
  // Row r stays as it is; the entries take rows r+1..r+7, the prompt r+8.
  std::array<std::string, 7> plain{};
  Console& con = s.con;
  con.WriteLine("");
  for (int row = 0; row < 7; ++row) {
    int column = 1;
    // Slots run down the columns: row r takes the slots j = r+1, r+8, r+15 and so on. With 10
    // slots, row 0 shows slots 1 and 8.
    for (int j = row + 1; j <= static_cast<int>(slots.size()); j += 7) {
      const ListPlace place = SlotListPlace(j);
      const int n = slots[static_cast<std::size_t>(j - 1)];
      // column tracks the cursor, so only the gap up to the next column is padded with spaces.
      if (place.column > column) con.Write(std::string(static_cast<std::size_t>(place.column - column), ' '));
      std::string name = s.memory[n].name;
      // A long name stops where the next column starts, as if overwritten.
      const bool next = j + 7 <= static_cast<int>(slots.size());
      // A name is cut only when a later column follows on the same row; the last column keeps its
      // full name.
      if (next && name.size() > 20) name.resize(20);
      con.SetTextColour(15);
      con.Write(FormatInt(n, 2) + " - ");
      con.SetTextColour(14);
      con.Write(name);
      // 5 is the width of the "NN - " prefix.
      column = place.column + 5 + static_cast<int>(name.size());
    }
    con.SetTextColour(15);
    con.WriteLine("");
  }
}

// "Choose option: " on its own row until the answer is a whole number.
int ChooseOption(Console& con) {
  // The row is remembered so that a refused answer can be blanked out and the prompt rewritten in
  // place.
  const int row = con.WhereY();
  for (bool again = false;; again = true) {
    if (again) {  // the refused answer is blanked out
      con.GotoXY(1, row);
      con.Write(std::string(46, ' '));
      con.GotoXY(1, row);
    }
    con.Write("Choose option: ");
    const std::string line = con.ReadLine();
    // Only the first word is parsed, so "12 abc" gives 12. A blank line or a word that is not a
    // whole number asks again.
    const auto a = line.find_first_not_of(' ');
    int option = 0;
    if (a != std::string::npos) {
      const auto b = line.find(' ', a);
      if (ParseInt(line.substr(a, b == std::string::npos ? b : b - a), option)) return option;
    }
  }
}

}  // namespace

std::span<const MenuEntry> MenuTable() { return kMenuTable; }

std::vector<std::string> MenuLines() {
  std::vector<std::string> lines;
  for (int i = 0; i < 15; ++i) {
    const MenuEntry& l = kMenuTable[static_cast<std::size_t>(i)];
    const MenuEntry& r = kMenuTable[static_cast<std::size_t>(i + 15)];
    std::string left = FormatInt(l.option, 3) + ". " + l.label;
    // The left column is padded or cut to 39 characters, so the right column always starts at the
    // same place.
    left.resize(kLeftColumnChars, ' ');
    lines.push_back(left + FormatInt(r.option, 2) + ". " + r.label);
  }
  lines.push_back(" 0. Quit");
  return lines;
}

// Seven slots per column, at screen columns 1, 26 and 51. Every j from 15 on goes to column 51.
ListPlace SlotListPlace(int j) {
  if (j <= 7) return {1, j};
  if (j <= 14) return {26, j - 7};
  return {51, j - 14};
}

void RunMainMenu(GraphSession& s) {
  for (;;) {
    s.con.ClearScreen();
    s.g.SetViewport(Viewport{});
    s.g.ClearDevice();
    s.g.Flush();
    s.con.SetTextColour(15);
    for (const std::string& line : MenuLines()) s.con.WriteLine(line);
    s.con.WriteLine("");
    ListSlots(s);
    const int option = ChooseOption(s.con);
    s.con.WriteLine("");
    // A number that matches no entry simply redraws the menu.
    if (option == 0) return;
    for (const MenuEntry& e : kMenuTable) {
      // Every entry with that number and a handler runs. The loop then redraws the menu.
      if (e.option == option && e.run != nullptr) e.run(s);
    }
  }
}

}  // namespace tivro::graph
