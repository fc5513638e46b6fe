#include "converter/lure.h"

namespace tivro {

LureMerge MergeLure(const Series& s) {
  LureMerge m;
  const std::vector<double>& e = s.e;
  const std::vector<double>& y = s.col[0];
  const std::size_t n = e.size();
  double last = 0;
  for (std::size_t i = 0; i < n;) {
    // The point after the last has no energy: it never pairs.
    if (i + 1 < n && e[i] == e[i + 1] && e[i] > last) {
      m.text += LineLA((y[i] + y[i + 1]) / 2, e[i]);
      last = e[i];
      ++m.lines;
      i += 2;
      continue;
    }
    if (e[i] > last) {
      m.text += LineL(y[i], e[i]);
      last = e[i];
      ++m.lines;
    } else {
      ++m.left_out;
    }
    ++i;
  }
  return m;
}

}  // namespace tivro
