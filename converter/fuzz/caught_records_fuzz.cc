// The error-catching record reader of the BM29 sources on arbitrary text:
// it never ends the program, never loops, and keeps only finite points, no
// more than the capacity.
#include <cmath>

#include "converter/conversion.h"
#include "shared/fuzz/fuzz_harness.h"

using namespace tivro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzInput input = fuzz::SplitInput(data, size);
  const int m = 1 + static_cast<int>(input.options % 27);
  RecordReader in(input.file, "fuzz");
  Series s(2);
  ReadStats stats;
  const auto code = fuzz::RunCatchingExit([&] {
    ReadRecords(in, m, RecordErrors::kCaught,
                [m](const Rec& r, double& e, std::vector<double>& y) {
                  e = 1000.0 * r(1);
                  return LogRatio(r(m), r(1), y[0]) && Ratio(r(1), r(m), y[1]);
                },
                s, stats);
  });
  if (code) fuzz::Fail("the error-catching reader ended the program");
  if (s.n() > kConvertCapacity) fuzz::Fail("more points than the capacity");
  for (int i = 0; i < s.n(); ++i) {
    const auto k = static_cast<std::size_t>(i);
    if (!std::isfinite(s.e[k]) || !std::isfinite(s.col[0][k]) || !std::isfinite(s.col[1][k])) {
      fuzz::Fail("a point that is no finite number");
    }
  }
  return 0;
}
