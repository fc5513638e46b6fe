// ReadSpectrum on arbitrary file text: it keeps at most the capacity and
// either reads points or ends the program with error 106.
#include <cmath>

#include "platform/exit_codes.h"
#include "platform/fake_console.h"
#include "platform/file_system.h"
#include "shared/fuzz/fuzz_harness.h"
#include "shared/spectrum_files_read.h"

using namespace tivro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzInput input = fuzz::SplitInput(data, size);
  VirtualFileSystem fs;
  fs.Add("in.dat", input.file);
  // The console input answers the name prompt with the file that was added.
  FakeConsole con("in.dat\n");
  SpectrumFileSettings settings = FileSettingsFor(FileProgram::kFourier);
  // Bit 5 switches comment lines on and off independently of the capacity, which uses bits 0..4.
  settings.comment_lines = (input.options & 32u) != 0;
  Spectrum s(fuzz::SmallCapacity(input.options));
  bool read = false;
  // read records whether ReadSpectrum returned normally; code is set only when it ended the
  // program.
  const auto code = fuzz::RunCatchingExit([&] { read = ReadSpectrum(con, fs, settings, s); });
  if (code) {
    if (*code != kExitBadNumber) fuzz::Fail("ReadSpectrum ended with a code other than 106");
    return 0;
  }
  // The named file always exists here, so a false return is counted as a failure.
  if (!read) fuzz::Fail("ReadSpectrum gave up on an existing file");
  // Input longer than the capacity must be cut off at the capacity, not overrun.
  if (s.n < 0 || s.n > s.capacity()) fuzz::Fail("point count outside 0..capacity");
  for (int i = 0; i < s.n; ++i) {
    // Every kept point must hold finite numbers, whatever text produced it.
    if (!std::isfinite(s.x[i]) || !std::isfinite(s.y[i])) fuzz::Fail("a point that is no finite number");
  }
  return 0;
}
