// The README's pictures: the worked example of TIVROEXTRACT and
// TIVROFOURIER run with its keystrokes, as the README pipes them, on a
// canvas that saves each picture as a PNG just before the program clears it
// for the next plot (and the last one at the end), in the directory named
// on the command line:
//
//   build/bin/readme_pictures DIR      (cu.xmu of ifeffit-doc must exist)
//
// writes DIR/extract-NN.png, fourier-NN.png, edge-NN.png, shell-NN.png and
// dist-NN.png; the README shows a few.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "extraction/tivroextract.h"
#include "fitting/tivroshell.h"
#include "fourier/tivrofourier.h"
#include "rdf/tivrodist.h"
#include "xanes/tivroedge.h"
#include "platform/canvas_graphics.h"
#include "platform/fake_console.h"
#include "platform/fatal.h"
#include "platform/file_system.h"
#include "platform/graphics_fonts.h"
#include "platform/png_file.h"

namespace tivro {
namespace {

class SavingCanvas : public CanvasGraphics {
 public:
  SavingCanvas(std::string prefix) : CanvasGraphics(LoadGraphicsFonts()), prefix_(std::move(prefix)) {}
  void ClearDevice() override {
    if (drawn_) Save();
    CanvasGraphics::ClearDevice();
    drawn_ = false;
  }
  void Line(int x1, int y1, int x2, int y2) override {
    drawn_ = true;
    CanvasGraphics::Line(x1, y1, x2, y2);
  }
  void Save() {
    char name[64];
    std::snprintf(name, sizeof name, "%s-%02d.png", prefix_.c_str(), ++count_);
    std::string error;
    if (!SavePng(Picture(), name, &error)) std::fprintf(stderr, "%s: %s\n", name, error.c_str());
  }
  bool drawn() const { return drawn_; }

 private:
  std::string prefix_;
  bool drawn_ = false;
  int count_ = 0;
};

struct End {};

// Runs a program that takes the console, files and graphics directly.
void RunScriptedPlain(const std::string& prefix, const std::string& keys,
                      int (*run)(Console&, FileSystem&, Graphics&)) {
  FakeConsole con(keys);
  RealFileSystem files;
  SavingCanvas canvas(prefix);
  SetExitHandler([](int, const std::string&) { throw End{}; });
  try {
    run(con, files, canvas);
  } catch (const End&) {
  }
  if (canvas.drawn()) canvas.Save();
  SetExitHandler(DefaultExitHandler());
}

// A file of the source tree copied into the working directory.
void CopySource(const std::string& relative, const std::string& name) {
  std::ifstream in(std::string(TIVRO_SOURCE_DIR) + "/" + relative, std::ios::binary);
  std::ofstream(name, std::ios::binary) << in.rdbuf();
}

template <typename Session>
void RunScripted(const std::string& prefix, const std::string& keys, int (*run)(Session&)) {
  FakeConsole con(keys);
  RealFileSystem files;
  SavingCanvas canvas(prefix);
  SetExitHandler([](int, const std::string&) { throw End{}; });
  try {
    Session s(con, files, canvas);
    run(s);
  } catch (const End&) {
  }
  if (canvas.drawn()) canvas.Save();
  SetExitHandler(DefaultExitHandler());
}


}  // namespace
}  // namespace tivro

int main(int argc, char** argv) {
  using namespace tivro;
  if (argc != 2 || chdir(argv[1]) != 0) {
    std::fprintf(stderr, "usage: readme_pictures DIR (an existing directory)\n");
    return 9;
  }
  std::ifstream xmu("/usr/share/doc/ifeffit/examples/data/cu.xmu");
  std::ofstream cu("cu.txt");
  for (std::string line; std::getline(xmu, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    std::string e, mu;
    in >> e >> mu;
    cu << mu << " " << e << "\n";
  }
  cu.close();
  struct Extract : ExtractSession {
    Extract(Console& c, FileSystem& f, Graphics& g) : ExtractSession(c, f, g, {}) {}
  };
  RunScripted<Extract>("extract", "cu.txt\n8900\nn8982.61\n9000\n10000\n3\nn0\n16\n2\n2\nnn6000\nnnn2\n2\ncu.chi\nn",
                       [](Extract& s) { return RunTivroExtract(s); });
  RunScripted<FourierSession>("fourier", "0\n0\n0\ncu.chi\n3\n15\nn0.05\n0\n6\n0.02\ncu.ft\nn2\n",
                              [](FourierSession& s) { return RunTivroFourier(s); });
  struct Edge : EdgeSession {
    Edge(Console& c, FileSystem& f, Graphics& g) : EdgeSession(c, f, g, {}) {}
  };
  RunScripted<Edge>("edge", "cu.txt\n8970\nn8977.35\nn8990\n3\nn8950\n9050\nn501\n\rcu_xanes.txt\ncu_d1.txt\ncu_d2.txt\n",
                    [](Edge& s) { return RunTivroEdge(s); });
  // The first-shell fit and the distribution of the README's examples, on
  // ifeffit's own chi(k) of the same foil with the FEFF tables of its
  // nearest Cu-Cu path; the fit's signal is the back transform of R 1.8-2.9.
  {
    std::ifstream chi("/usr/share/doc/ifeffit/examples/data/cu10k.chi");
    std::ofstream out("cu10k.chi");
    for (std::string line; std::getline(chi, line);) {
      std::istringstream in(line);
      std::string k, c;
      if (line.empty() || line[0] == '#' || !(in >> k >> c)) continue;
      out << c << " " << k << "\n";
    }
  }
  for (const char* table : {"ampcu01.dat", "phacu01.dat"}) CopySource(std::string("fitting/testdata/") + table, table);
  CopySource("rdf/testdata/zero_phase.dat", "zero_phase.dat");
  CopySource("fitting/example/cu_first_shell.par", "cu_first_shell.par");
  CopySource("rdf/example/cu_dist.inp", "cu_dist.inp");
  RunScripted<FourierSession>(
      "bft", "0\n3\n1\n2\ncu10k.chi\n2\n17\nn0.05\n0\n6\n0.02\ncu10k.ft\nn1\n0\n2\ncu10k.ft\n1.8\n2.9\n0.1\nn2\n17\n0.05\nf.chi\nnf.amp\nnf.pha\nn2\n",
      [](FourierSession& s) { return RunTivroFourier(s); });
  RunScriptedPlain("shell", "cu_first_shell.par\n1.1\nN\nY\n", RunTivroShell);
  std::rename("cu10k.chi", "cu.chi");
  RunScriptedPlain("dist", "cu_dist.inp\nNNN", RunTivroDist);
  return 0;
}
