// The PWA data reader on arbitrary text: it never crashes, and every point
// it keeps has a positive finite energy and a finite ordinate.
#include <cmath>
#include <cstring>

#include "converter/pwa.h"
#include "shared/fuzz/fuzz_harness.h"

using namespace tivro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzInput input = fuzz::SplitInput(data, size);
  // The options byte picks the source and a 2d from the crystal table or a
  // refused one.
  const double two_ds[] = {6.271, 3.84, 25.763, 0.0, -1.0, 1e-300, 1e300, 2.217};
  const double two_d = two_ds[input.options % 8];
  const int source = (input.options & 8u) != 0 ? 2 : 1;
  const PwaData d = ReadPwaData(input.file, source, two_d);
  if (d.s.n() < 0 || d.s.n() > kConvertCapacity) fuzz::Fail("point count outside 0..capacity");
  if (!(two_d > 0) && d.s.n() != 0) fuzz::Fail("points made with 2d <= 0");
  for (int i = 0; i < d.s.n(); ++i) {
    const double e = d.s.e[static_cast<std::size_t>(i)];
    if (!std::isfinite(e) || !(e > 0)) fuzz::Fail("an energy that is not positive and finite");
    if (!std::isfinite(d.s.col[0][static_cast<std::size_t>(i)])) fuzz::Fail("an ordinate that is not finite");
  }
  if (d.s.n() > 0) {
    const int j = EdgePoint(d.s.col[0]);
    if (j < 1 || j > d.s.n()) fuzz::Fail("edge point outside 1..n");
  }
  return 0;
}
