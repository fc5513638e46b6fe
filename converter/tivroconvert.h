// TIVROCONVERT: one raw beamline file per run into the suite's two-column
// spectrum files.  Title box, the menu of the nineteen sources, the choice
// of the input file, the conversion of the chosen source, the end.
//
// Exit codes: 0 done; kExitBadNumber a word where a number belongs (typed,
// or in the input outside the sources that pass over unreadable records);
// kExitBadData an input that cannot be converted (a marker line missing,
// no point, an output name that is the input's), nothing written;
// kExitEndOfInput the keystrokes ran out; the run-time codes of
// file_system.h when a file cannot be read or written.
#ifndef TIVRO_CONVERTER_TIVROCONVERT_H_
#define TIVRO_CONVERTER_TIVROCONVERT_H_

#include <string>
#include <vector>

#include "platform/console.h"
#include "platform/program_main.h"

namespace tivro {

constexpr int kConvertBoxWidth = 62;

std::vector<std::string> ConvertTitleLines();
// The menu's twenty lines, the heading first.
std::vector<std::string> ConvertMenuLines();

int RunTivroConvert(Platform& platform);

}  // namespace tivro

#endif  // TIVRO_CONVERTER_TIVROCONVERT_H_
