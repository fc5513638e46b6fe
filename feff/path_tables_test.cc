#include "feff/path_tables.h"

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "shared/number_format.h"

namespace tivro {
namespace {

// A spline with these end conditions reproduces any cubic, so a table of a
// quadratic comes back from the grid to within rounding.
constexpr double kReproduced = 1e-11;

TEST(PathGrid, EachPointIsTheProductNotARunningSum) {
  double sum = 0;
  int sum_differs = 0;
  for (int i = 1; i <= kPathGridPoints; ++i) {
    EXPECT_EQ(PathGridK(i), static_cast<double>(i) * 0.05) << i;
    sum += 0.05;
    sum_differs += sum != PathGridK(i);
  }
  ASSERT_GT(sum_differs, 0);  // the distinction is observable at all
  // As the files show them: the sum would print 4.999999999999999E-001 at
  // i = 10; the product's own rounding shows at i = 12.
  EXPECT_EQ(FormatReal(PathGridK(10)), " 5.000000000000000E-001");
  EXPECT_EQ(FormatReal(PathGridK(12)), " 6.000000000000001E-001");
  EXPECT_EQ(PathGridK(1), 0.05);
  EXPECT_EQ(PathGridK(kPathGridPoints), 25.0);
}

TEST(PathOutputNames, DropTheFirstFourCharactersOfTheFileName) {
  const struct {
    const char* input;
    const char* amp;
    const char* pha;
    const char* chi;
  } cases[] = {
      {"feff0012.dat", "amp0012.dat", "pha0012.dat", "chi0012.dat"},
      {"path.dat", "amp.dat", "pha.dat", "chi.dat"},
      {"feffcu01.dat", "ampcu01.dat", "phacu01.dat", "chicu01.dat"},
      {"feff", "amp", "pha", "chi"},
      {"p1", "amp", "pha", "chi"},
      // Only the file name counts; the files go to the working directory.
      {"../feff/feff0003.dat", "amp0003.dat", "pha0003.dat", "chi0003.dat"},
      {"./feff0003.dat", "amp0003.dat", "pha0003.dat", "chi0003.dat"},
      {"/tmp/cu.k/path.dat", "amp.dat", "pha.dat", "chi.dat"},
      {"runs/feff", "amp", "pha", "chi"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const PathFileNames names = PathOutputNames(c.input);
    EXPECT_EQ(names.amplitude, c.amp);
    EXPECT_EQ(names.phase, c.pha);
    EXPECT_EQ(names.chi, c.chi);
  }
}

TEST(PathColumn, OrdinateBlankAbscissaInTheDefaultLayout) {
  const std::vector<double> y{-0.012345678901234567, 2.385}, k{0.05, 25.0};
  EXPECT_EQ(FormatPathColumn(y, k),
            "-1.234567890123457E-002  5.000000000000000E-002\n"
            " 2.385000000000000E+000  2.500000000000000E+001\n");
}

double Amplitude(double k) { return 0.4 - 0.0123 * k; }
double Phase(double k) { return -2.385 - 0.71 * k + 0.0049 * k * k; }

TEST(PathTables, SplineOnTheGridExtrapolationAndChi) {
  // Uneven knots up to 20.0: the grid beyond takes the last cubic.
  FeffTable table;
  for (double k = 0.0; k <= 20.0 + 1e-9; k += k < 3 ? 0.1 : 0.5) {
    table.k.push_back(k);
    table.amplitude.push_back(Amplitude(k));
    table.phase.push_back(Phase(k));
  }
  const double n = 6.0, reff = 2.4917;
  const PathTables t = ComputePathTables(table, n, reff);
  ASSERT_EQ(t.k.size(), static_cast<std::size_t>(kPathGridPoints));
  for (int i = 0; i < kPathGridPoints; ++i) {
    const double k = t.k[i];
    SCOPED_TRACE(k);
    EXPECT_NEAR(t.amplitude[i], Amplitude(k), kReproduced);
    EXPECT_NEAR(t.phase[i], Phase(k), kReproduced * 10);
    const double chi = n * Amplitude(k) * std::sin(2 * k * reff + Phase(k)) / (k * reff * reff);
    EXPECT_NEAR(t.chi[i], chi, kReproduced * 10 / k);
  }
  EXPECT_EQ(FirstNonFinitePoint(t), 0);
}

TEST(PathTables, OnePointGivesConstantTables) {
  const FeffTable table{{2.385}, {-1.25}, {0.0377}};
  const PathTables t = ComputePathTables(table, 4.0, 3.61);
  EXPECT_EQ(t.amplitude.front(), 0.0377);
  EXPECT_EQ(t.phase.back(), -1.25);
}

TEST(PathTables, FirstNonFinitePointCountsFromOne) {
  PathTables t{{0.05, 0.1, 0.15}, {1, 2, 3}, {0, 0, 0}, {0, 0, 0}};
  EXPECT_EQ(FirstNonFinitePoint(t), 0);
  t.chi[2] = std::numeric_limits<double>::infinity();
  EXPECT_EQ(FirstNonFinitePoint(t), 3);
  t.phase[1] = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(FirstNonFinitePoint(t), 2);
}

}  // namespace
}  // namespace tivro
