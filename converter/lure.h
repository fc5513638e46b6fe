// LURE files (sources 4 and 5) repeat an energy when the monochromator
// stops twice at the same angle: the file written holds strictly
// increasing energies, a pair of equal energies averaged into one line.
#ifndef TIVRO_CONVERTER_LURE_H_
#define TIVRO_CONVERTER_LURE_H_

#include <string>

#include "converter/conversion.h"

namespace tivro {

struct LureMerge {
  std::string text;  // the output file
  int lines = 0;     // points written
  int left_out = 0;  // points at or below the last energy written
};

// Goes through the points of column 0 in order, the last written energy
// starting at 0: a point whose energy equals the next one's, and lies above
// the last written, is written with the mean of the two values (layout LA)
// and the pair is passed; otherwise a point above the last written energy
// is written as it is (layout L); any other point is left out.
LureMerge MergeLure(const Series& s);

}  // namespace tivro

#endif  // TIVRO_CONVERTER_LURE_H_
