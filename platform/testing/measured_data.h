// The measured spectra of ifeffit-doc that the tests run the programs on:
// Cu foil mu(E) (cu.xmu), chi(k) at 10 K and 150 K (cu10k.chi, cu150k.chi),
// FeO and MnO mu(E).  Those files put the abscissa first; the suite's files
// put the ordinate first.
#ifndef TIVRO_PLATFORM_TESTING_MEASURED_DATA_H_
#define TIVRO_PLATFORM_TESTING_MEASURED_DATA_H_

#include <string>

namespace tivro::testing {

// "/usr/share/doc/ifeffit/examples/data/" + name.
std::string MeasuredFile(const std::string& name);
// Whether the file is installed (package ifeffit-doc).
bool HaveMeasuredFile(const std::string& name);

// The file's lines with their first two columns swapped into the suite's
// order, the numbers exactly as written (no rounding through a double);
// '#' comment lines and lines with fewer than two fields are left out.
std::string SwappedColumns(const std::string& path);

}  // namespace tivro::testing

#endif  // TIVRO_PLATFORM_TESTING_MEASURED_DATA_H_
