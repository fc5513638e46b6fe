// A TIVROGRAPH session on a fake console, for the tests of the operations:
// slots filled by the test, a keystroke script run through the menu.
#ifndef TIVRO_PLOTTING_OP_TESTING_H_
#define TIVRO_PLOTTING_OP_TESTING_H_

#include <memory>
#include <string>
#include <vector>

#include "platform/canvas_graphics.h"
#include "platform/fake_console.h"
#include "platform/file_system.h"
#include "platform/testing/program_exit.h"
#include "plotting/op_common.h"
#include "plotting/tivrograph.h"

namespace tivro::graph::testing {

class OpSession {
 public:
  OpSession() : canvas_(LoadGraphicsFonts()) {}

  // Fills slot n with `c` under `name`.
  void Put(int n, const Curve& c, const std::string& name = "") {
    MemorySlot& slot = memory_[n];
    StorePoints(slot, c.x, c.y);
    slot.name = name.empty() ? "s" + std::to_string(n) : name;
    slot.occupied = true;
    slot.colour = SlotColour(n);
  }
  // Runs the program on `script` (the banner's key before it, Quit after
  // it) with the memory as it stands; returns the exit code.
  int Run(const std::string& script) {
    console_ = std::make_unique<FakeConsole>("x" + script + "0\n");
    session_ = std::make_unique<GraphSession>(*console_, fs_, canvas_);
    session_->memory = memory_;
    int code = -1;
    const auto exit = ::tivro::testing::CatchExit([&] { code = RunTivroGraph(*session_, {}); });
    memory_ = session_->memory;
    return exit ? exit->code : code;
  }
  const MemorySlot& Slot(int n) const { return memory_[n]; }
  Curve Points(int n) const { return CurveOf(memory_[n]); }
  bool Says(const std::string& text) const { return Transcript().find(text) != std::string::npos; }
  const std::string& Transcript() const { return console_->Transcript(); }
  SpectrumMemory& Memory() { return memory_; }
  VirtualFileSystem& Files() { return fs_; }

 private:
  VirtualFileSystem fs_;
  CanvasGraphics canvas_;
  std::unique_ptr<FakeConsole> console_;
  std::unique_ptr<GraphSession> session_;
  SpectrumMemory memory_;
};

// x0, x0 + h, ... n points with y = f(x).
template <typename F>
Curve Sampled(double x0, double h, int n, F f) {
  Curve c;
  for (int i = 0; i < n; ++i) {
    c.x.push_back(x0 + h * i);
    c.y.push_back(f(c.x.back()));
  }
  return c;
}

}  // namespace tivro::graph::testing

#endif  // TIVRO_PLOTTING_OP_TESTING_H_
