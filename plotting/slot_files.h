// Reading the five file types of TIVROGRAPH into plain arrays, without
// touching the memory and without ending the program: a file that cannot
// be read comes back as one line saying why, so that the spectra already
// in memory are never lost to a typing slip.
//
//   1 "Y and X"   one point a line, ordinate first
//   2 "X and Y"   one point a line, abscissa first
//   3 XRD data    line 1 a title, line 2 the number of points N, line 3
//                 "start,final,step" angles (two commas), then one
//                 intensity a line; x = start + (i - 1) step
//   4 "Y"         one number a line, x = 1, 2, 3, ...
//   0 transform   the Fourier-transform file: text (first two characters
//                 "#D", a header line, then R Re Im ... a line) or 24-byte
//                 records of little-endian doubles Re, Im, R; gives R, the
//                 modulus sqrt(Re^2 + Im^2) and Im
//
// In the text forms blank lines and lines whose first non-blank character
// is '#' are skipped, a Ctrl+Z byte ends the file, numbers after those
// wanted on a line are ignored.  At most kSlotCapacity points are kept.
#ifndef TIVRO_PLOTTING_SLOT_FILES_H_
#define TIVRO_PLOTTING_SLOT_FILES_H_

#include <string>
#include <string_view>
#include <vector>

namespace tivro::graph {

enum SlotFileType : int { kTransformFile = 0, kYXFile = 1, kXYFile = 2, kXrdFile = 3, kYFile = 4 };

struct SlotFileData {
  bool ok = false;
  int error_code = 0;     // kExitBadNumber or kExitBadData when !ok
  std::string error;      // one line naming the file (and the line)
  std::vector<double> x;  // type 0: R
  std::vector<double> y;  // type 0: the modulus
  std::vector<double> im;  // type 0: the imaginary part
  bool truncated = false;  // more points in the file than a slot holds
  // Type 3 only.
  std::string title;
  int declared = 0;  // N as line 2 gives it
  double start = 0, final_angle = 0, step = 0;
};

// `name` is how error lines name the file.
SlotFileData ParseSlotFile(int type, std::string_view content, const std::string& name);

}  // namespace tivro::graph

#endif  // TIVRO_PLOTTING_SLOT_FILES_H_
