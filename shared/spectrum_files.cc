#include "shared/spectrum_files.h"

#include <algorithm>
#include <iterator>

#include "platform/exit_codes.h"
#include "platform/fatal.h"

namespace tivro {

Spectrum::Spectrum(int capacity)
    : x(static_cast<std::size_t>(std::max(capacity, 0))),
      y(static_cast<std::size_t>(std::max(capacity, 0))) {}

FTRecord::FTRecord(int capacity)
    : R(static_cast<std::size_t>(std::max(capacity, 0))),
      Re(static_cast<std::size_t>(std::max(capacity, 0))),
      Im(static_cast<std::size_t>(std::max(capacity, 0))) {}

namespace {

struct ProgramRow {
  FileProgram program;
  int capacity;
  int point_limit;
  bool comment_lines;
  bool show_length;
  SciWriterForm sci_form;
  bool expand_typed_name;
};

// One row per program.  Every program skips '#' comment lines: the chi(k)
// and mu(E) files of other XAFS packages start with such headers.  Only
// TIVROEXTRACT writes 24-character numbers (17 significant digits: its curves read back
// bit for bit); TIVROEDGE prints the length of what it read and tests a
// typed file name as typed.
constexpr ProgramRow kRows[] = {
    {FileProgram::kFourier, kCapacityFourier, 0, true, false, SciWriterForm::kPlain, true},
    {FileProgram::kShell, kCapacityShell, 0, true, false, SciWriterForm::kPlain, true},
    {FileProgram::kExtract, kCapacityExtract, kPointLimitExtract, true, false, SciWriterForm::kExtract, true},
    {FileProgram::kEdge, kCapacityEdge, kPointLimitEdge, true, true, SciWriterForm::kPlain, false},
    {FileProgram::kPath, kCapacityPath, 0, true, false, SciWriterForm::kPlain, true},
    {FileProgram::kDist, kCapacityDist, 0, true, false, SciWriterForm::kPlain, true},
    {FileProgram::kGraph, kCapacityGraph, 0, true, false, SciWriterForm::kPlain, true},
    {FileProgram::kConvert, kCapacityConvert, 0, true, false, SciWriterForm::kPlain, true},
};

}  // namespace

SpectrumFileSettings FileSettingsFor(FileProgram program) {
  const auto row = std::find_if(std::begin(kRows), std::end(kRows),
                                [program](const ProgramRow& r) { return r.program == program; });
  if (row == std::end(kRows)) Terminate(kExitDomain, "FileSettingsFor: no settings for this program");
  SpectrumFileSettings s;
  s.capacity = row->capacity;
  s.point_limit = row->point_limit;
  s.comment_lines = row->comment_lines;
  s.show_length = row->show_length;
  s.sci_form = row->sci_form;
  s.picker.expand_typed_name = row->expand_typed_name;
  return s;
}

std::string KeptDataLine(const std::string& source, int n) {
  if (source.empty() || n <= 0) return "No file chosen, and none read before.";
  return "No file chosen: still holding " + source + " (" + std::to_string(n) + " points).";
}

int EffectiveLimit(const SpectrumFileSettings& settings, int capacity) {
  const int cap = std::max(capacity, 0);
  if (settings.point_limit <= 0) return cap;
  return std::min(settings.point_limit, cap);
}

}  // namespace tivro
