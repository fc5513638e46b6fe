// tivropath as a user runs it: on real FEFF output, checked against a
// computation of the same formulas written here from their published
// sources, so that nothing of the program's own code is in the reference.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/reference_spline.h"

#include "platform/testing/run_program.h"
#include "platform/testing/temp_dir.h"

namespace tivro::testing {
namespace {

constexpr double kRelative = 1e-12;
// Near a zero of sin(2kR + phi) a relative difference of chi says nothing;
// values below this fraction of the column's largest compare to that floor.
constexpr double kFloorFraction = 1e-6;
const char kIfeffitExamples[] = "/usr/share/doc/ifeffit/examples/feff/";

bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path != nullptr ? path : "");
  for (std::string dir; std::getline(dirs, dir, ':');) {
    if (access((dir + "/" + program).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// A file of the source tree (not found from __FILE__, which is relative to
// the build directory when the compiler is called through a cache).
std::string SourceFile(const std::string& relative) { return SourcePath(relative); }

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::stringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// --- The reference -------------------------------------------------------

struct Reference {
  std::vector<double> k, amplitude, phase, chi;
};

// Reads the FEFF file the plain way and applies the formulas of the path
// expansion: phase = 2 delta_c + phase of f_eff, amplitude = |f_eff| times
// the reduction factor times the mean-free-path damping exp(-2 reff/lambda),
// chi = N A sin(2 k reff + phase) / (k reff^2).
Reference Compute(const std::string& feff_text) {
  const std::vector<std::string> lines = Lines(feff_text);
  std::size_t at = 0;
  while (lines.at(at).find(std::string(39, '-')) == std::string::npos) ++at;
  std::string path_line = lines.at(++at);
  if (path_line.find('#') != std::string::npos) path_line.erase(0, path_line.find('#') + 1);
  int legs = 0;
  double n = 0, reff = 0;
  EXPECT_EQ(std::sscanf(path_line.c_str(), "%d %lf %lf", &legs, &n, &reff), 3);
  while (lines.at(at).find("real[2*phc]") == std::string::npos) ++at;
  std::vector<double> ks, amps, phases;
  for (++at; at < lines.size(); ++at) {
    std::istringstream in(lines[at]);
    double k, phc, mag, pha, red, lambda, p;
    if (!(in >> k >> phc >> mag >> pha >> red >> lambda >> p)) continue;
    ks.push_back(k);
    phases.push_back(phc + pha);
    amps.push_back(mag * red * std::exp(-2.0 * reff / lambda));
  }
  const FmmSpline amp_spline(ks, amps), pha_spline(ks, phases);
  Reference r;
  for (int i = 1; i <= 500; ++i) {
    const double k = i * 0.05;
    r.k.push_back(k);
    r.amplitude.push_back(amp_spline(k));
    r.phase.push_back(pha_spline(k));
    r.chi.push_back(n * r.amplitude.back() * std::sin(2.0 * k * reff + r.phase.back()) / (k * reff * reff));
  }
  return r;
}

// " d.dddddddddddddddE+ddd" or "-d...": 23 characters.
bool IsDefaultReal(const std::string& f) {
  if (f.size() != 23 || (f[0] != ' ' && f[0] != '-') || f[2] != '.' || f[18] != 'E') return false;
  if (f[19] != '+' && f[19] != '-') return false;
  for (int i : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 20, 21, 22}) {
    if (f[i] < '0' || f[i] > '9') return false;
  }
  return true;
}

// The layout written out with the C library: sign or blank, 16 digits,
// a 3-digit exponent.
std::string Layout(double v) {
  char text[40];
  std::snprintf(text, sizeof text, "%.15E", std::fabs(v));
  std::string t(text);
  const std::size_t e = t.find('E');
  const int exponent = std::atoi(t.c_str() + e + 1);
  std::snprintf(text, sizeof text, "%c%03d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return (v < 0 ? "-" : " ") + t.substr(0, e + 1) + text;
}

// The file against the reference column, line by line.
void ExpectColumn(const std::string& file_text, const std::vector<double>& y, const std::vector<double>& k) {
  ASSERT_FALSE(file_text.empty());
  EXPECT_EQ(file_text.back(), '\n');
  const std::vector<std::string> lines = Lines(file_text);
  ASSERT_EQ(lines.size(), 500u);
  double largest = 0;
  for (double v : y) largest = std::max(largest, std::fabs(v));
  for (std::size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + lines[i]);
    ASSERT_EQ(lines[i].size(), 47u);
    ASSERT_EQ(lines[i][23], ' ');
    EXPECT_TRUE(IsDefaultReal(lines[i].substr(0, 23)));
    EXPECT_TRUE(IsDefaultReal(lines[i].substr(24)));
    const double value = std::strtod(lines[i].substr(0, 23).c_str(), nullptr);
    EXPECT_LE(std::fabs(value - y[i]), kRelative * std::max(std::fabs(y[i]), kFloorFraction * largest))
        << value << " vs " << y[i];
    EXPECT_EQ(lines[i].substr(24), Layout(k[i]));
  }
  EXPECT_EQ(lines.front().substr(24), " 5.000000000000000E-002");
  EXPECT_EQ(lines.back().substr(24), " 2.500000000000000E+001");
}

// Runs tivropath on `name` in `dir` and checks its three files.
void RunAndCompare(const TempDir& dir, const std::string& name, const std::string& suffix) {
  SCOPED_TRACE(name);
  const RunResult run = RunProgram(ProgramPath("tivropath"), {name}, "", dir.path(), 10);
  ASSERT_EQ(run.exit_code, 0) << run.err;
  EXPECT_EQ(run.err, "");
  // Header echoed, path line not.
  EXPECT_NE(run.out.find("real[2*phc]   mag[feff]  phase[feff]"), std::string::npos);
  EXPECT_EQ(run.out.find("nleg, deg, reff"), std::string::npos);
  EXPECT_NE(run.out.find("Saving chi file: chi" + suffix + "\n"), std::string::npos);
  const Reference r = Compute(dir.Read(name));
  ExpectColumn(dir.Read("amp" + suffix), r.amplitude, r.k);
  ExpectColumn(dir.Read("pha" + suffix), r.phase, r.k);
  ExpectColumn(dir.Read("chi" + suffix), r.chi, r.k);
}

TEST(TivropathOnFeffOutput, Feff6lCopperPathsAgreeWithTheFormulas) {
  if (!OnPath("feff6l")) GTEST_SKIP() << "feff6l is not installed";
  TempDir dir;
  dir.Write("feff.inp", ReadWholeFile(SourceFile("examples/cu/feff.inp")));
  ASSERT_FALSE(dir.Read("feff.inp").empty()) << SourceFile("examples/cu/feff.inp");
  const RunResult feff = RunProgram("/bin/sh", {"-c", "feff6l"}, "", dir.path(), 60);
  ASSERT_EQ(feff.exit_code, 0) << feff.out << feff.err;
  ASSERT_TRUE(dir.Exists("feff0001.dat")) << feff.out << feff.err;
  for (const char* suffix : {"0001.dat", "0002.dat", "0003.dat"}) {
    RunAndCompare(dir, std::string("feff") + suffix, suffix);
  }
}

TEST(TivropathOnFeffOutput, ShippedFeff6PathsBothHeaderForms) {
  // feffcu01.dat has plain header lines; feff0001.dat and feff0011.dat mark
  // every header line, the path line included, with '#'.
  if (!std::filesystem::exists(kIfeffitExamples)) GTEST_SKIP() << "no ifeffit examples";
  TempDir dir;
  for (const char* name : {"feffcu01.dat", "feff0001.dat", "feff0011.dat"}) {
    dir.Write(name, ReadWholeFile(std::string(kIfeffitExamples) + name));
    RunAndCompare(dir, name, std::string(name).substr(4));
  }
}

TEST(TivropathPiped, NameTypedAfterThePrompt) {
  TempDir dir;
  dir.Write("path.dat", ReadWholeFile(std::string(kIfeffitExamples) + "feffcu02.dat"));
  if (dir.Read("path.dat").empty()) GTEST_SKIP() << "no ifeffit examples";
  const RunResult run = RunProgram(ProgramPath("tivropath"), {}, "path.dat\n", dir.path(), 10);
  EXPECT_EQ(run.exit_code, 0) << run.err;
  EXPECT_NE(run.out.find("Enter FEFFnnnn.dat filename: \npath.dat\n"), std::string::npos) << run.out;
  for (const char* name : {"amp.dat", "pha.dat", "chi.dat"}) EXPECT_TRUE(dir.Exists(name)) << name;
}

TEST(TivropathPiped, FailuresEndNonZeroAndWriteNothing) {
  const std::string heading =
      "    k   real[2*phc]   mag[feff]  phase[feff] red factor   lambda      real[p]@#\n";
  const std::string head = " --------------------------------------------------\n   2  12.000   2.5527\n";
  const struct {
    const char* what;
    std::vector<std::string> args;
    std::string input;
    std::string file;
    int code;
    const char* out;
    const char* err;
  } cases[] = {
      {"script ends before a name", {}, "", "", 111, "Enter FEFFnnnn.dat filename: ", "End of input"},
      {"no such file", {"feff0007.dat"}, "", "", 109, " No such file: feff0007.dat\n", ""},
      {"no heading", {"feff0001.dat"}, "", head + " 0.1 1 2 3 4 5 6\n", 108, "no table heading", ""},
      {"no data", {"feff0001.dat"}, "", head + heading, 108, "no data lines", ""},
      {"bad number", {"feff0001.dat"}, "", head + heading + " 0.1 1 2 3 4 5 6\n 0.2 1 2 x 4 5 6\n", 106, "",
       "Runtime error 106: invalid number \"x\" in file feff0001.dat, line 5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    if (!c.file.empty()) dir.Write("feff0001.dat", c.file);
    const RunResult run = RunProgram(ProgramPath("tivropath"), c.args, c.input, dir.path(), 5);
    EXPECT_EQ(run.exit_code, c.code);
    EXPECT_LT(run.seconds, 1.0);
    EXPECT_NE(run.out.find(c.out), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    for (const char* name : {"amp0001.dat", "pha0001.dat", "chi0001.dat", "amp0007.dat"}) {
      EXPECT_FALSE(dir.Exists(name)) << name;
    }
  }
}

}  // namespace
}  // namespace tivro::testing
