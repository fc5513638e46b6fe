// TIVROEDGE: the near-edge part (XANES) of an X-ray absorption spectrum,
// normalised to a unit edge step, on a finer grid, with its first and
// second derivatives; interactively with plots, or in batch mode from an
// answer file.
#ifndef TIVRO_XANES_TIVROEDGE_H_
#define TIVRO_XANES_TIVROEDGE_H_

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/graphics.h"
#include "shared/plot_engine.h"
#include "shared/spectrum_files.h"
#include "xanes/edge_answers.h"

namespace tivro {

// What the command line asks for.
struct EdgeMode {
  bool batch = false;     // an existing answer file was named
  bool autosave = false;  // text starting with "F": offer every intermediate curve
  std::string answer_file;
};
EdgeMode EdgeModeFromArguments(FileSystem& fs, const std::vector<std::string>& args);

struct EdgeSession {
  EdgeSession(Console& console, FileSystem& file_system, Graphics& graphics, EdgeMode mode);

  Console& con;
  FileSystem& fs;
  Graphics& g;
  EdgeMode mode;
  SpectrumFileSettings files;
  EdgeAnswers answers;
  PlotArea area;
  std::string file_title;  // the spectrum's name in upper case
};

// The whole run; returns the exit code.  A batch run that meets a value it
// cannot use ends (one line on standard error naming the answer line, a
// non-zero code) before any result file is written.
int RunTivroEdge(EdgeSession& s);

}  // namespace tivro

#endif  // TIVRO_XANES_TIVROEDGE_H_
