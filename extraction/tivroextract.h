// TIVROEXTRACT: extraction of the EXAFS signal chi(k)*k^n from an X-ray
// absorption spectrum in five steps (pre-edge background, atomic
// absorption, two zero-line corrections checked on a Fourier transform,
// normalisation), interactively with plots or in batch mode from an answer
// file.
#ifndef TIVRO_EXTRACTION_TIVROEXTRACT_H_
#define TIVRO_EXTRACTION_TIVROEXTRACT_H_

#include <string>
#include <vector>

#include "extraction/answer_list.h"
#include "platform/console.h"
#include "platform/file_system.h"
#include "platform/graphics.h"
#include "shared/plot_engine.h"
#include "shared/spectrum_files.h"

namespace tivro {

// What the command line asks for.
struct ExtractMode {
  bool batch = false;        // an existing answer file was named
  bool full_output = false;  // text starting with "F": offer every curve
  std::string answer_file;
};
ExtractMode ModeFromArguments(FileSystem& fs, const std::vector<std::string>& args);

struct ExtractSession {
  ExtractSession(Console& console, FileSystem& file_system, Graphics& graphics, ExtractMode mode);

  Console& con;
  FileSystem& fs;
  Graphics& g;
  ExtractMode mode;
  SpectrumFileSettings files;
  AnswerList answers;
  PlotArea area;
  std::string file_title;  // the spectrum's name in upper case
};

// The whole run; returns the exit code.  Failures of a batch run end the
// program (one line on standard error, a non-zero code) before the EXAFS
// file is written.
int RunTivroExtract(ExtractSession& s);

}  // namespace tivro

#endif  // TIVRO_EXTRACTION_TIVROEXTRACT_H_
