// The nineteen sources of TIVROCONVERT, each a conversion of one raw
// beamline file (already read whole into the job) into the suite's
// two-column spectrum files.
#ifndef TIVRO_CONVERTER_SOURCES_H_
#define TIVRO_CONVERTER_SOURCES_H_

#include "converter/conversion.h"

namespace tivro {

constexpr int kSourceCount = 19;  // 0 .. 18

// Runs source `source` (0..18) on the job: its dialogue, the reading, the
// summary, the name prompt and the files.  Ends the program (non-zero
// code, one line on stderr, nothing written) when the input cannot be
// converted.
void ConvertSource(int source, const ConvertJob& job);

// The sources, grouped by the files they read.
void ConvertArbitrary(const ConvertJob& job);             // 0
void ConvertPwa(const ConvertJob& job, int source);       // 1, 2
void ConvertPuls(const ConvertJob& job);                  // 3
void ConvertLure(const ConvertJob& job, int source);      // 4, 5
void ConvertGilda(const ConvertJob& job, int source);     // 6, 7
void ConvertGildaMulti(const ConvertJob& job);            // 8
void ConvertBm29Absorption(const ConvertJob& job);        // 9
void ConvertBm29Multi(const ConvertJob& job);             // 10
void ConvertBm29TwoSamples(const ConvertJob& job);        // 11
void ConvertId22(const ConvertJob& job);                  // 12
void ConvertDesyX(const ConvertJob& job);                 // 13
void ConvertBm29Fluorescence(const ConvertJob& job);      // 14
void ConvertAnka(const ConvertJob& job, int source);      // 15, 16
void ConvertDesyC(const ConvertJob& job, int source);     // 17, 18

}  // namespace tivro

#endif  // TIVRO_CONVERTER_SOURCES_H_
