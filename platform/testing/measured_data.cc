/*
 * Locates the ifeffit-doc example spectra and rewrites a data file with its first two columns
 * swapped, copying each number's text unchanged.
 */
#include "platform/testing/measured_data.h"

#include <fstream>
#include <sstream>

#include "platform/testing/temp_dir.h"

namespace tivro::testing {

std::string MeasuredFile(const std::string& name) {
  return "/usr/share/doc/ifeffit/examples/data/" + name;
}

bool HaveMeasuredFile(const std::string& name) {
  return static_cast<bool>(std::ifstream(MeasuredFile(name)));
}

std::string SwappedColumns(const std::string& path) {
  std::istringstream in(ReadWholeFile(path));
  std::string line, text;
  while (std::getline(in, line)) {
    const auto first = line.find_first_not_of(" \t\r");
    // Skips blank lines and '#' lines.
    if (first == std::string::npos || line[first] == '#') continue;
    std::istringstream fields(line);
    std::string x, y;
    // Extra columns are dropped, and a line with fewer than two fields is skipped.
    if (fields >> x >> y) text += y + " " + x + "\n";
  }
  return text;
}

}  // namespace tivro::testing
