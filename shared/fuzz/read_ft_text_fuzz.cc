// ReadFTFile on arbitrary text after a "#D" start (the text form).
#include <cmath>

#include "platform/exit_codes.h"
#include "platform/fake_console.h"
#include "platform/file_system.h"
#include "shared/fuzz/fuzz_harness.h"
#include "shared/spectrum_files_ft.h"

using namespace tivro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzInput input = fuzz::SplitInput(data, size);
  VirtualFileSystem fs;
  // The "#D" prefix forces the text form, so every input exercises the text parser and never the
  // binary one.
  fs.Add("ft.txt", "#D" + input.file);
  FakeConsole con("ft.txt\n");
  // The capacity comes from the low five bits of the options byte (1..32), so short inputs can
  // fill it.
  FTRecord ft(fuzz::SmallCapacity(input.options));
  bool read = false;
  const auto code = fuzz::RunCatchingExit([&] { read = ReadFTFile(con, fs, {}, ft); });
  if (code) {
    // Error 106 (kExitBadNumber) is the only accepted ending.
    if (*code != kExitBadNumber) fuzz::Fail("ReadFTFile ended with a code other than 106");
    return 0;
  }
  // A text-form file that ends without error 106 is expected to be read.
  if (!read) fuzz::Fail("a text-form file was refused without error 106");
  // The count must stay within 0..capacity even when the text holds more points.
  if (ft.n < 0 || ft.n > ft.capacity()) fuzz::Fail("point count outside 0..capacity");
  for (int i = 0; i < ft.n; ++i) {
    if (!std::isfinite(ft.R[i]) || !std::isfinite(ft.Re[i]) || !std::isfinite(ft.Im[i])) {
      fuzz::Fail("a point that is no finite number");
    }
  }
  return 0;
}
