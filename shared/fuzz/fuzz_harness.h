// What the libFuzzer targets of the file readers share: the input split
// into an options byte and the file's bytes, and program endings turned
// into a return, so that a reader refusing a file (error 106, a missing
// abscissa, an x-scale error, the end of the keystroke script) is an
// expected outcome while a crash, a hang or a sanitizer report is not.
#ifndef TIVRO_SHARED_FUZZ_FUZZ_HARNESS_H_
#define TIVRO_SHARED_FUZZ_FUZZ_HARNESS_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tivro::fuzz {

struct FuzzInput {
  unsigned options = 0;  // the first byte, 0 when the input is empty
  std::string file;      // the rest: the content of the file read
};
FuzzInput SplitInput(const std::uint8_t* data, std::size_t size);

// A small capacity from the options byte (1..32 points), so that inputs
// reach the capacity and the code that stops there.
int SmallCapacity(unsigned options);

// Runs `body`; returns the exit code if it ended the program through
// Terminate, nothing if it returned.
std::optional<int> RunCatchingExit(const std::function<void()>& body);

// A broken promise of the code under test: report and abort, so libFuzzer
// keeps the input as a crash.
[[noreturn]] void Fail(const char* what);

}  // namespace tivro::fuzz

#endif  // TIVRO_SHARED_FUZZ_FUZZ_HARNESS_H_
