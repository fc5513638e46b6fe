// ReadFTFile on arbitrary bytes (the 8-byte form unless they start with
// "#D"): a refused file leaves the record untouched; an accepted one holds
// size / 24 points up to the capacity, all finite.
#include <bit>
#include <cmath>
#include <cstring>

#include "platform/exit_codes.h"
#include "platform/fake_console.h"
#include "platform/file_system.h"
#include "shared/fuzz/fuzz_harness.h"
#include "shared/spectrum_files_ft.h"

using namespace tivro;

namespace {

constexpr double kMarker = 2.385;  // what the caller held before

// The oracle: whether one of the first `records` records holds a value
// that is no finite number, decoded with memcpy on this little-endian host
// (not with the reader's own decoding).
static_assert(std::endian::native == std::endian::little);
bool HasNonFinite(const std::string& bytes, std::size_t records) {
  for (std::size_t i = 0; i < records * 3; ++i) {
    double v;
    std::memcpy(&v, bytes.data() + 8 * i, 8);
    if (!std::isfinite(v)) return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzInput input = fuzz::SplitInput(data, size);
  VirtualFileSystem fs;
  fs.Add("ft.bin", input.file);
  FakeConsole con("ft.bin\n");
  FTRecord ft(fuzz::SmallCapacity(input.options));
  ft.n = 1;
  ft.R[0] = ft.Re[0] = ft.Im[0] = kMarker;
  bool read = false;
  const auto code = fuzz::RunCatchingExit([&] { read = ReadFTFile(con, fs, {}, ft); });
  const bool text_form = input.file.starts_with("#D");
  if (code) {
    if (!text_form || *code != kExitBadNumber) fuzz::Fail("unexpected program end");
    return 0;
  }
  if (!read) {
    if (ft.n != 1 || ft.R[0] != kMarker || ft.Re[0] != kMarker || ft.Im[0] != kMarker) {
      fuzz::Fail("a refused file changed the caller's record");
    }
    const std::size_t records = input.file.size() / 24;
    const std::size_t kept = records < static_cast<std::size_t>(ft.capacity()) ? records : ft.capacity();
    if (text_form || (input.file.size() % 24 == 0 && !HasNonFinite(input.file, kept))) {
      fuzz::Fail("a readable file was refused");
    }
    return 0;
  }
  if (!text_form) {
    if (input.file.size() % 24 != 0) fuzz::Fail("a file of partial records was read");
    const std::size_t records = input.file.size() / 24;
    const std::size_t want = records < static_cast<std::size_t>(ft.capacity()) ? records : ft.capacity();
    if (static_cast<std::size_t>(ft.n) != want) fuzz::Fail("point count is not size / 24 up to the capacity");
  }
  for (int i = 0; i < ft.n; ++i) {
    if (!std::isfinite(ft.R[i]) || !std::isfinite(ft.Re[i]) || !std::isfinite(ft.Im[i])) {
      fuzz::Fail("a point that is no finite number");
    }
  }
  return 0;
}
