// TIVROGRAPH: twenty spectra in memory, numbered operations on them, an
// interactive plot of all of them together and its PostScript figure.
#ifndef TIVRO_PLOTTING_TIVROGRAPH_H_
#define TIVRO_PLOTTING_TIVROGRAPH_H_

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/graphics.h"
#include "plotting/spectrum_memory.h"
#include "shared/file_picker.h"
#include "shared/graph_windows.h"

namespace tivro::graph {

// What the program holds from one menu option to the next.
struct GraphSession {
  GraphSession(Console& console, FileSystem& file_system, Graphics& graphics)
      : con(console), fs(file_system), g(graphics), windows(graphics, console) {}
  Console& con;
  FileSystem& fs;
  Graphics& g;
  GraphWindows windows;
  SpectrumMemory memory;
  // Axis titles of the interactive plot, kept between plots.
  std::string x_title = " ";
  std::string y_title = " ";
  PickerSettings picker;
};

// The whole program: banner, command line, graphics window, menu loop.
// Returns the exit code (0 after Quit); a malformed argument ends the
// program with "Error In ComLine" and kExitCommandLine.
int RunTivroGraph(GraphSession& session, const std::vector<std::string>& args);

// A refused answer: the reason on one console line in light red.
void Refuse(Console& con, const std::string& why);

}  // namespace tivro::graph

#endif  // TIVRO_PLOTTING_TIVROGRAPH_H_
