/*
 * Holds a static table of each program's name, summary, usage lines and details, built once on
 * first use. FindProgramHelp matches argv[0] by its base name. HelpRequest answers --help or
 * --version only when it is the sole argument and the program is in the table, and returns nothing
 * otherwise, so the caller runs normally.
 */
#include "platform/program_help.h"

#include <cctype>

namespace tivro {

const std::vector<ProgramHelp>& ProgramHelpTable() {
  // HelpText adds the capital letter and the full stop, so summaries start lower-case and have
  // none. Usage lines are split at '\n', and the details end with a newline.
  static const std::vector<ProgramHelp> table = {
      {"tivroconvert", "convert raw beamline files into two-column absorption spectra",
       "tivroconvert",
       "Asks for the source format (eighteen beamline formats, or any column file), the raw\n"
       "file and its columns, and writes the absorption spectrum as a two-column file:\n"
       "absorption first, energy in eV second.  Everything is asked in the terminal.\n"
       "\n"
       "Files read: the raw beamline files named in the dialogue.\n"
       "Files written: the two-column spectrum, under the name typed.\n"},
      {"tivroextract", "extract the EXAFS signal chi(k)*k^n from an X-ray absorption spectrum",
       "tivroextract\ntivroextract F\ntivroextract ANSWER_FILE",
       "Five steps: pre-edge background, atomic absorption, two zero-line corrections\n"
       "checked on a Fourier transform, normalisation.  Without an argument the run is\n"
       "interactive, with plots in a graphics window; an argument starting with F offers\n"
       "every intermediate curve for saving; the name of an existing file runs in batch\n"
       "mode, without a window, with the answers of that 13-line answer file (the\n"
       "spectrum on line 1, the output name on line 13).\n"
       "\n"
       "Files read: the absorption spectrum (absorption first, energy in eV second), the\n"
       "answer file.\n"
       "Files written: the chi(k)*k^n file (name typed, or line 13), correct.txt, mu_1.txt,\n"
       "mu0_1.txt in the working directory, tivroextract.dat (the answers of an\n"
       "interactive run).  tivrobatch runs whole series.\n"},
      {"tivroedge", "normalise the XANES of an absorption spectrum, with its derivatives",
       "tivroedge\ntivroedge F\ntivroedge ANSWER_FILE",
       "Removes the pre-edge background, fixes the edge, removes the atomic absorption,\n"
       "normalises to a unit edge step, puts the XANES range on a finer grid and computes\n"
       "its first and second derivatives.  Without an argument the run is interactive;\n"
       "an argument starting with F saves every intermediate curve (autosave); the name\n"
       "of an existing file runs in batch mode with that 11-line answer file.\n"
       "\n"
       "Files read: the absorption spectrum, the answer file.\n"
       "Files written: the XANES and its two derivatives (names typed, or answer lines 9 to\n"
       "11), tivroedge.dat (the answers of an interactive run).\n"},
      {"tivrofourier", "Fourier transform of chi(k)*k^n and back transform of an R interval",
       "tivrofourier",
       "Each pass is a Fourier transform of chi(k)*k^n into R-space (six windows, optional\n"
       "amplitude and phase corrections) or a back transform of an R interval of a recorded\n"
       "transform into the filtered chi(k), its amplitude and its phase.\n"
       "\n"
       "Files read: chi(k) files, amplitude and phase tables, transform files.\n"
       "Files written: the transform file, window.txt, the filtered chi(k), amplitude and\n"
       "phase, under the names typed.\n"},
      {"tivroshell", "least-squares fit of up to twenty EXAFS shells",
       "tivroshell",
       "Fits chi(k)*k^n with up to twenty shells built from amplitude and phase tables,\n"
       "shows data, model and residual with their transforms, and reports the parameters\n"
       "with their errors and correlations.\n"
       "\n"
       "Files read: the fit parameter file, the chi(k) file, amplitude and phase tables.\n"
       "Files written: the fit, the report, the residual and the covariance, under the\n"
       "names typed.\n"},
      {"tivrodist", "model-independent radial distribution of one or two shells",
       "tivrodist",
       "Determines the radial distribution function of one or two shells from chi(k) by a\n"
       "regularised iteration.\n"
       "\n"
       "Files read: the parameter file, the chi(k) file, amplitude and phase tables.\n"
       "Files written: the distribution, under the name typed.\n"},
      {"tivrograph", "twenty spectra in memory, operations, interactive plots and PostScript",
       "tivrograph [L:LISTFILE ...]",
       "Holds twenty spectra, applies the operations of its main menu to them, plots them\n"
       "interactively and prints plots as PostScript.  L:LISTFILE loads the files the list\n"
       "names, one a line, into memories 1, 2, 3, ...\n"
       "\n"
       "Files read: any of the suite's files, list files.\n"
       "Files written: spectra and PostScript files, under the names typed.\n"},
      {"tivropath", "turn a FEFF path file into amplitude, phase and chi tables",
       "tivropath [feffNNNN.dat]",
       "Reads a FEFF scattering-path file feffNNNN.dat (named on the command line, or\n"
       "asked for) and writes its amplitude, phase and chi(k) tables.\n"
       "\n"
       "Files read: feffNNNN.dat.\n"
       "Files written: ampNNNN.dat, phaNNNN.dat, chiNNNN.dat.\n"},
      {"tivrobench", "measure the TIVRO Performance Index of this computer",
       "tivrobench",
       "Times a fixed mix of the suite's numerical kernels and reports the TIVRO\n"
       "Performance Index of this computer.\n"
       "\n"
       "Files read and written: none.\n"},
  };
  return table;
}

const ProgramHelp* FindProgramHelp(std::string_view argv0) {
  // Only the part after the last '/' is compared, so "/usr/bin/tivroedge" and "./tivroedge" both
  // match. The comparison is exact and case-sensitive; an unknown name gives nullptr.
  const std::size_t slash = argv0.find_last_of('/');
  if (slash != std::string_view::npos) argv0.remove_prefix(slash + 1);
  for (const ProgramHelp& p : ProgramHelpTable()) {
    if (argv0 == p.name) return &p;
  }
  return nullptr;
}

std::string VersionText(const ProgramHelp& p) { return std::string(p.name) + " (TIVRO) 1.0\n"; }

std::string HelpText(const ProgramHelp& p) {
  std::string usage = p.usage;
  std::string text = "Usage: ";
  // The loop runs while pos <= size so that the last line, which has no newline, is still emitted.
  // For tivroedge it gives "Usage: tivroedge", then "  or:  tivroedge F" and "  or:  tivroedge
  // ANSWER_FILE".
  for (std::size_t pos = 0, n = 0; pos <= usage.size(); ++n) {
    std::size_t end = usage.find('\n', pos);
    if (end == std::string::npos) end = usage.size();
    text += (n == 0 ? "" : "  or:  ") + usage.substr(pos, end - pos) + "\n";
    pos = end + 1;
  }
  std::string summary = p.summary;
  // Capitalises the summary's first letter to open a sentence.
  summary[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(summary[0])));
  // The details already end with a newline, so the "\n" added here leaves one blank line before
  // Options.
  text += summary + ".\n\n" + p.details +
          "\n"
          "Options:\n"
          "  --help     display this help and exit\n"
          "  --version  output version information and exit\n"
          "\n"
          "Exit codes:\n"
          "  0    done\n"
          "  2    a file to read does not exist (3: its directory; 5: access denied)\n"
          "  9    a malformed command-line argument\n"
          "  100  a read failed part-way; 101: a file could not be written\n"
          "  106  a number could not be read, from the keyboard or a file\n"
          "  108  input data refused (x-scale, file layout, impossible answers in batch mode)\n"
          "  109  a file named on the command line is missing\n"
          "  110  a mathematical routine called outside its domain\n"
          "  111  end of input while the program waited for it\n"
          "  112  out of memory; 130: interrupted (Ctrl+C)\n";
  return text;
}

std::optional<std::string> HelpRequest(std::string_view argv0, const std::vector<std::string>& args) {
  // With no arguments, or with --help alongside others, this returns nothing and the program runs
  // as usual.
  if (args.size() != 1) return std::nullopt;
  const ProgramHelp* p = FindProgramHelp(argv0);
  // A program name not in the table gets no help, even for --help.
  if (p == nullptr) return std::nullopt;
  if (args[0] == "--help") return HelpText(*p);
  if (args[0] == "--version") return VersionText(*p);
  return std::nullopt;
}

}  // namespace tivro
