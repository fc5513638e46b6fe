// Measured spectra from the ifeffit examples (Cu foil absorption and its
// EXAFS at 10 K), written and read back through the real file system.
// Those files hold the abscissa first and '#' header lines; each test first
// moves the ordinate to the front, as the suite's files have it.
#include <cmath>
#include <cstdlib>
#include <sstream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/fake_console.h"
#include "platform/file_system.h"
#include "platform/testing/temp_dir.h"
#include "shared/spectrum_files_read.h"
#include "shared/spectrum_files_write.h"

namespace tivro {
namespace {

using testing::ReadWholeFile;
using testing::TempDir;

const char kDataDir[] = "/usr/share/doc/ifeffit/examples/data/";

// What each layout keeps: the 23-character form 16 significant digits, the
// fixed one 6 decimals of y and 4 of x: half a unit of the last one, and a
// hair more, since a tie such as -0.1068175 of cu10k.chi is no exact binary
// value and the rounding error of reading it back adds to the half unit.
constexpr double kSixteenDigits = 1.1e-15;
constexpr double kFixedY = 0.5e-6 * (1 + 1e-6);
constexpr double kFixedX = 0.5e-4 * (1 + 1e-6);

struct Points {
  std::vector<double> x, y;
  std::string swapped;  // "y x" lines, header lines kept
};

// The data lines of a file of "x y" lines, read with the C library (not
// with the readers under test), and the same text with the columns swapped.
Points SwapColumns(const std::string& text) {
  Points p;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') {
      p.swapped += line + "\n";
      continue;
    }
    char* end = nullptr;
    const double x = std::strtod(line.c_str(), &end);
    const double y = std::strtod(end, nullptr);
    p.x.push_back(x);
    p.y.push_back(y);
    const std::string x_text = line.substr(0, static_cast<std::size_t>(end - line.c_str()));
    p.swapped += std::string(end) + " " + x_text + "\n";
  }
  return p;
}

Spectrum ReadTyped(FileSystem& fs, const std::string& path) {
  FakeConsole con(path + "\n");
  Spectrum s(kCapacityFourier);
  EXPECT_TRUE(ReadSpectrum(con, fs, FileSettingsFor(FileProgram::kFourier), s));
  return s;
}

class MeasuredSpectra : public ::testing::TestWithParam<const char*> {};

TEST_P(MeasuredSpectra, ReadAndWrittenBackInEveryLayout) {
  const std::string original = ReadWholeFile(std::string(kDataDir) + GetParam());
  if (original.empty()) GTEST_SKIP() << "ifeffit examples not installed";
  const Points p = SwapColumns(original);
  ASSERT_GE(p.x.size(), 500u);  // 612 and 500 points
  TempDir dir;
  dir.Write("in.dat", p.swapped);
  RealFileSystem fs;

  // The comment lines are skipped by TIVROEXTRACT's reader only.
  SpectrumFileSettings extract = FileSettingsFor(FileProgram::kExtract);
  extract.batch = true;
  extract.batch_name = dir.Path("in");  // ".dat" is tried
  FakeConsole con;
  Spectrum s(kCapacityExtract);
  ReadSpectrumChecked(con, fs, extract, s);
  ASSERT_EQ(s.n, static_cast<int>(p.x.size()));
  for (int i = 0; i < s.n; ++i) {
    ASSERT_EQ(s.x[i], p.x[i]) << i;
    ASSERT_EQ(s.y[i], p.y[i]) << i;
  }
  const auto x = std::span<const double>(s.x).first(static_cast<std::size_t>(s.n));
  const auto y = std::span<const double>(s.y).first(static_cast<std::size_t>(s.n));

  // 24 characters carry 17 digits: every double comes back exactly.
  WriteSpectrumSci(con, fs, extract, x, y, dir.Path("sci24.txt"));
  const Spectrum s24 = ReadTyped(fs, dir.Path("sci24.txt"));
  ASSERT_EQ(s24.n, s.n);
  for (int i = 0; i < s.n; ++i) {
    ASSERT_EQ(s24.x[i], s.x[i]) << i;
    ASSERT_EQ(s24.y[i], s.y[i]) << i;
  }

  WriteSpectrumSci(con, fs, FileSettingsFor(FileProgram::kEdge), x, y, dir.Path("sci23.txt"));
  const Spectrum s23 = ReadTyped(fs, dir.Path("sci23.txt"));
  ASSERT_EQ(s23.n, s.n);
  for (int i = 0; i < s.n; ++i) {
    ASSERT_NEAR(s23.x[i], s.x[i], std::abs(s.x[i]) * kSixteenDigits) << i;
    ASSERT_NEAR(s23.y[i], s.y[i], std::abs(s.y[i]) * kSixteenDigits) << i;
  }

  WriteSpectrum(con, fs, x, y, dir.Path("fixed.txt"));
  const Spectrum sf = ReadTyped(fs, dir.Path("fixed.txt"));
  ASSERT_EQ(sf.n, s.n);
  for (int i = 0; i < s.n; ++i) {
    ASSERT_NEAR(sf.x[i], s.x[i], kFixedX) << i;
    ASSERT_NEAR(sf.y[i], s.y[i], kFixedY) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(IfeffitExamples, MeasuredSpectra, ::testing::Values("cu.xmu", "cu10k.chi"),
                         [](const auto& info) { return std::string(info.param[3] == 'x' ? "Cu_mu" : "Cu_chi"); });

}  // namespace
}  // namespace tivro
