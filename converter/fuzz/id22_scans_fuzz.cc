// The scan seeker and scan reader of the ID22 source on arbitrary text:
// each scan ends, the reader always moves on, and every point is finite.
#include <cmath>

#include "converter/id22.h"
#include "shared/fuzz/fuzz_harness.h"

using namespace tivro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzInput input = fuzz::SplitInput(data, size);
  RecordReader in(input.file, "fuzz");
  bool wanted = false;
  std::size_t scans = 0;
  while (SeekScan(in, wanted)) {
    // Each scan consumes its "#L" line at least: no more scans than lines.
    if (++scans > input.file.size() + 1) fuzz::Fail("the seeker does not move on");
    Series s(1);
    ReadStats stats;
    ReadScan(in, s, stats);
    if (s.n() > kConvertCapacity) fuzz::Fail("more points than the capacity");
    for (int i = 0; i < s.n(); ++i) {
      const auto k = static_cast<std::size_t>(i);
      if (!std::isfinite(s.e[k]) || !std::isfinite(s.col[0][k])) fuzz::Fail("a point that is no finite number");
    }
  }
  return 0;
}
