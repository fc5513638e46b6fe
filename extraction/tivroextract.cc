/*
 * Builds the session from the command-line mode and runs the extraction as one fixed sequence: the
 * answer file in batch mode, the title, the spectrum, a preparation step, then steps one to five.
 * The session's answer list is shared by every step. Batch runs read each answer from it, and the
 * steps write answers into it, such as the power applied in step five. An interactive run saves
 * that list as tivroextract.dat so it can be replayed in batch mode.
 */
#include "extraction/tivroextract.h"

#include <algorithm>
#include <cctype>

#include "extraction/extract_dialogue.h"
#include "extraction/extract_plots.h"
#include "extraction/extract_steps.h"
#include "extraction/extraction_run.h"
#include "platform/fatal.h"
#include "shared/console_dialogue.h"
#include "shared/spectrum_files_read.h"
#include "shared/spectrum_files_write.h"

namespace tivro {

ExtractMode ModeFromArguments(FileSystem& fs, const std::vector<std::string>& args) {
  const AnswerFileArgument arg = ParseAnswerFileArgument(fs, args);
  ExtractMode mode;
  mode.batch = arg.batch;
  mode.answer_file = arg.answer_file;
  mode.full_output = arg.letter_f;
  return mode;
}

ExtractSession::ExtractSession(Console& console, FileSystem& file_system, Graphics& graphics,
                               ExtractMode m)
    : con(console), fs(file_system), g(graphics), mode(std::move(m)),
      files(FileSettingsFor(FileProgram::kExtract)), area(ExtractPlotArea()) {
  // Spectrum reading learns from this copy whether it may ask again.
  files.batch = mode.batch;
}

namespace {

void LoadAnswerFile(ExtractSession& s) {
  s.answers = ParseAnswerFile(ReadFileOrDie(s.fs, s.mode.answer_file));
  const AnswerCheck check = CheckAnswerList(s.answers, s.mode.answer_file);
  // A missing name ends the run with the bad-data code; any other faulty answer ends it with the
  // bad-number code.
  if (!check.message.empty()) Terminate(check.name_missing ? kExitBadData : kExitBadNumber, check.message);
  s.files.batch_name = NameOf(s.answers, kLineSpectrum);
}

void ShowTitle(ExtractSession& s) {
  ShowTitleScreen(s.con, 63, "TIVROEXTRACT",
                  {"", "Extraction of the EXAFS signal", "from x-ray absorption spectrum"}, "9.9");
}

// Reads the spectrum; one with too few points for the five steps is
// refused (interactively the question comes back).
void ReadAbsorption(ExtractSession& s, ExtractData& d) {
  for (;;) {
    s.con.WriteLine("Enter filename for the absorption spectrum:");
    Spectrum sp(CheckedReadCapacity(s.fs, s.files));
    const CheckedFile f = ReadSpectrumChecked(s.con, s.fs, s.files, sp);
    // A spectrum with too few points is refused against the spectrum answer line.
    if (sp.n >= kExtractMinPoints) {
      d.E.assign(sp.x.begin(), sp.x.begin() + sp.n);
      d.mu.assign(sp.y.begin(), sp.y.begin() + sp.n);
      // The title keeps only the file's base name and extension, in upper case.
      std::string name = SplitPath(f.path).base + SplitPath(f.path).extension;
      for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      s.file_title = name;
      return;
    }
    Refuse(s, kLineSpectrum,
           f.display_name + " holds " + std::to_string(sp.n) + " points; the extraction needs at least " +
               std::to_string(kExtractMinPoints) + ".");
  }
}

}  // namespace

int RunTivroExtract(ExtractSession& s) {
  // Loaded before anything else, because every later prompt in a batch run reads from it.
  if (s.mode.batch) LoadAnswerFile(s);
  ShowTitle(s);
  ExtractData d;
  ReadAbsorption(s, d);
  RunPreparation(d);
  RunStep1(s, d);
  RunStep2(s, d);
  RunStep3(s, d);
  RunStep4(s, d);
  RunStep5(s, d);
  // A batch run leaves its own answer file as it was and writes no new one.
  if (!s.mode.batch) {
    WriteNamedFile(s.con, s.fs, "tivroextract.dat", AnswerFileText(s.answers));
  }
  s.con.ClearScreen();
  return 0;
}

}  // namespace tivro
