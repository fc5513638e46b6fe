/*
 * Runs one TIVROEDGE session from the command line to the result files. The command-line arguments
 * become an EdgeMode, and the EdgeSession keeps the console, file system, graphics, answers and
 * plot area that every step shares. A batch run loads and checks its answer file first. An
 * interactive run shows the title and opens the plot window only after the spectrum is read. The
 * spectrum is read and its defaults are found before the background, edge, atomic, range, grid,
 * cursor and recording steps run in that fixed order.
 */
#include "xanes/tivroedge.h"

#include <algorithm>
#include <cctype>

#include "platform/fatal.h"
#include "shared/console_dialogue.h"
#include "shared/spectrum_files_read.h"
#include "shared/spectrum_files_write.h"
#include "xanes/edge_dialogue.h"
#include "xanes/edge_plots.h"
#include "xanes/edge_run.h"

namespace tivro {

// Points a spectrum needs: two for the background, three for the range.
inline constexpr int kEdgeMinPoints = 4;

EdgeMode EdgeModeFromArguments(FileSystem& fs, const std::vector<std::string>& args) {
  const AnswerFileArgument arg = ParseAnswerFileArgument(fs, args);
  EdgeMode mode;
  mode.batch = arg.batch;
  mode.answer_file = arg.answer_file;
  mode.autosave = arg.letter_f;
  return mode;
}

EdgeSession::EdgeSession(Console& console, FileSystem& file_system, Graphics& graphics, EdgeMode m)
    : con(console), fs(file_system), g(graphics), mode(std::move(m)),
      files(FileSettingsFor(FileProgram::kEdge)), area(EdgePlotArea()) {
  // The shared spectrum-file settings follow the run's mode.
  files.batch = mode.batch;
}

namespace {

void LoadAnswerFile(EdgeSession& s) {
  s.answers = ParseEdgeAnswers(ReadFileOrDie(s.fs, s.mode.answer_file));
  const EdgeAnswerCheck check = CheckEdgeAnswers(s.answers, s.mode.answer_file);
  // An empty message means the answers passed; refused values exit with kExitBadData, other
  // problems with kExitBadNumber.
  if (!check.message.empty()) Terminate(check.refused ? kExitBadData : kExitBadNumber, check.message);
}

void ShowTitle(EdgeSession& s) {
  s.con.ClearScreen();
  s.con.SetTextColour(kYellow);
  if (s.mode.autosave) s.con.Write("Autosave mode is ON!!!\n\n\n");
  const auto lines = TitleBoxLines(
      62, {"", "TIVROEDGE", "", "Version 4.4", "", kCreditLine1, kCreditLine2, ""});
  for (const std::string& line : lines) s.con.WriteLine(line);
  s.con.Write("\n\n");
  s.con.SetTextColour(kWhite);
  s.con.Write("Enter filename of the absorption spectrum: ");
}

void ReadAbsorption(EdgeSession& s, EdgeData& d) {
  if (s.mode.batch) {
    // In batch mode the name comes from the answer line, or, for a line asked at the keyboard, is
    // read without a prompt.
    s.files.batch_name =
        AskedAtKeyboard(s.answers, kEdgeSpectrum) ? ReadFileName(s.con) : EdgeNameOf(s.answers, kEdgeSpectrum);
  }
  for (;;) {
    Spectrum sp(CheckedReadCapacity(s.fs, s.files));
    const CheckedFile f = ReadSpectrumChecked(s.con, s.fs, s.files, sp);
    // Shorter spectra are refused and the name is asked again.
    if (sp.n >= kEdgeMinPoints) {
      d.E.assign(sp.x.begin(), sp.x.begin() + sp.n);
      d.mu.assign(sp.y.begin(), sp.y.begin() + sp.n);
      // Only the base name and extension are kept, so the directory is dropped from the title.
      std::string name = SplitPath(f.path).base + SplitPath(f.path).extension;
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      s.file_title = name;
      return;
    }
    Refuse(s, kEdgeSpectrum, f.display_name + " holds " + std::to_string(sp.n) +
                                 " points; the XANES steps need at least " + std::to_string(kEdgeMinPoints) + ".");
    s.con.Write("Enter filename of the absorption spectrum: ");
  }
}

}  // namespace

int RunTivroEdge(EdgeSession& s) {
  if (s.mode.batch) {
    LoadAnswerFile(s);
  } else {
    ShowTitle(s);
  }
  EdgeData d;
  ReadAbsorption(s, d);
  d.defaults = FindEdgeDefaults(d.E, d.mu);
  if (!s.mode.batch) {
    initPlotWindow(s.g);
    s.area = EdgePlotArea();
  }
  RunBackgroundStep(s, d);
  RunEdgeStep(s, d);
  RunAtomicStep(s, d);
  RunRangeStep(s, d);
  RunGridStep(s, d);
  RunCursorDisplay(s, d);
  RecordResults(s, d);
  // Only interactive runs write their answers to tivroedge.dat; a batch run leaves its own answer
  // file as it was.
  if (!s.mode.batch) {
    WriteNamedFile(s.con, s.fs, "tivroedge.dat", EdgeAnswersText(s.answers));
    s.con.ClearScreen();
  }
  return 0;
}

}  // namespace tivro
