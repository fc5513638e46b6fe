// ReadSpectrumChecked in batch mode on arbitrary file text: the points it
// returns have strictly increasing abscissae and there is at least one; an
// unreadable or empty file ends the program with its code.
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
  FakeConsole con;
  SpectrumFileSettings settings =
      FileSettingsFor((input.options & 32u) != 0 ? FileProgram::kExtract : FileProgram::kEdge);
  settings.batch = true;
  // Asked as "in" half of the time, to go through the default extensions.
  settings.batch_name = (input.options & 64u) != 0 ? "in" : "in.dat";
  settings.point_limit = 1 + static_cast<int>((input.options >> 1) & 15u);
  Spectrum s(fuzz::SmallCapacity(input.options));
  const auto code = fuzz::RunCatchingExit([&] { ReadSpectrumChecked(con, fs, settings, s); });
  if (code) {
    if (*code != kExitBadNumber && *code != kExitBadData) fuzz::Fail("unexpected exit code");
    return 0;
  }
  if (s.n < 1 || s.n > s.capacity() || s.n > settings.point_limit) fuzz::Fail("point count out of range");
  for (int i = 1; i < s.n; ++i) {
    if (!(s.x[i] > s.x[i - 1])) fuzz::Fail("abscissae not strictly increasing");
  }
  return 0;
}
