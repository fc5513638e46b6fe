#include "shared/fuzz/fuzz_harness.h"

#include <cstdio>
#include <cstdlib>

#include "platform/fatal.h"

namespace tivro::fuzz {
namespace {

struct ProgramEnded {
  int code;
};

}  // namespace

FuzzInput SplitInput(const std::uint8_t* data, std::size_t size) {
  FuzzInput input;
  if (size == 0) return input;
  input.options = data[0];
  input.file.assign(reinterpret_cast<const char*>(data + 1), size - 1);
  return input;
}

int SmallCapacity(unsigned options) { return 1 + static_cast<int>(options & 31u); }

std::optional<int> RunCatchingExit(const std::function<void()>& body) {
  // A thrown exception unwinds the reader's vectors and strings, so an
  // ending leaks nothing (a longjmp would, and LeakSanitizer would say so).
  SetExitHandler([](int code, const std::string&) { throw ProgramEnded{code}; });
  std::optional<int> code;
  try {
    body();
  } catch (const ProgramEnded& ended) {
    code = ended.code;
  }
  SetExitHandler(DefaultExitHandler());
  return code;
}

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  std::abort();
}

}  // namespace tivro::fuzz
