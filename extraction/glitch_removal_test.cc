#include "extraction/glitch_removal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/canvas_graphics.h"
#include "platform/fake_console.h"
#include "platform/testing/temp_dir.h"

namespace tivro {
namespace {

TEST(ArrangeMarkers, SortsWidensAndKeepsInsideTheData) {
  struct Case {
    std::array<int, 4> set;
    int n;
    GlitchMarkers want;
  } cases[] = {
      {{9, 9, 29, 29}, 50, {8, 9, 29, 30}},      // 10,10,30,30 counted from 1 -> 9,10,30,31
      {{39, 9, 29, 19}, 50, {9, 19, 29, 39}},    // set in any order
      {{0, 0, 10, 12}, 50, {0, 1, 10, 12}},      // one point at the start grows inwards
      {{3, 5, 49, 49}, 50, {3, 5, 48, 49}},      // and at the end
  };
  for (const auto& c : cases) {
    GlitchMarkers m;
    ASSERT_EQ(ArrangeMarkers(c.set, c.n, m), "");
    EXPECT_EQ(m.m1, c.want.m1);
    EXPECT_EQ(m.m2, c.want.m2);
    EXPECT_EQ(m.m3, c.want.m3);
    EXPECT_EQ(m.m4, c.want.m4);
  }
  // Inner markers that meet or cross: the two sides would share points.
  const std::array<int, 4> overlapping[] = {{5, 10, 10, 15}, {7, 7, 7, 7}, {4, 5, 5, 5}};
  for (const auto& set : overlapping) {
    GlitchMarkers m;
    EXPECT_NE(ArrangeMarkers(set, 50, m), "") << set[0] << set[1] << set[2] << set[3];
  }
}

TEST(ReplaceGlitch, SplineAndPolynomialRestoreASmoothCurve) {
  std::vector<double> k, y;
  for (int i = 0; i < 40; ++i) k.push_back(0.1 * i), y.push_back(1 + k.back() * k.back());
  const std::vector<double> clean = y;
  for (int i = 15; i <= 20; ++i) y[i] += 5;
  // Powers outside 0..15 (and above the support's points - 1) are clamped:
  // 99 becomes 9 for the ten support points, -4 becomes 0, their mean.
  double mean = 0;
  for (int i : {10, 11, 12, 13, 14, 21, 22, 23, 24, 25}) mean += y[i] / 10;
  struct Case {
    int power;
    double tol;
    bool flat;
  } cases[] = {{2, 1e-9, false}, {3, 1e-9, false}, {99, 1e-4, false}, {-4, 1e-12, true}};
  for (const auto& c : cases) {
    std::vector<double> z = y;
    ReplaceGlitch(k, z, {10, 14, 21, 25}, false, c.power);
    for (int i = 14; i <= 21; ++i) EXPECT_NEAR(z[i], c.flat ? mean : clean[i], c.tol) << c.power;
    for (int i = 0; i < 14; ++i) EXPECT_EQ(z[i], y[i]);
  }
  std::vector<double> s = y;
  ReplaceGlitch(k, s, {10, 14, 21, 25}, true, 0);
  for (int i = 14; i <= 21; ++i) EXPECT_NEAR(s[i], clean[i], 1e-3);
}

// A glitch planted in ifeffit's measured chi(k) of Cu foil (k^2 weighted,
// k 2..15) and removed by a marker session typed at the keyboard.
TEST(GlitchRemoval, ScriptedMarkerSessionRemovesAPlantedGlitch) {
  std::ifstream in("/usr/share/doc/ifeffit/examples/data/cu10k.chi");
  if (!in) GTEST_SKIP() << "ifeffit-doc is not installed";
  std::vector<double> k, clean;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    double kk = 0, chi = 0;
    f >> kk >> chi;
    if (kk >= 2 && kk <= 15) k.push_back(kk), clean.push_back(chi * kk * kk);
  }
  const int n = static_cast<int>(k.size());
  const int c0 = n / 2 - 1;  // the cursor starts on point N/2 (from 1)
  std::vector<double> y = clean;
  for (int i = c0 + 10; i <= c0 + 12; ++i) y[i] += 5;  // the glitch, about the signal's amplitude
  // Ctrl+Right to c0+20, then markers at c0+18, +13, +9, +4 (moving left):
  // clean sides 4..9 and 13..18, points 9..13 replaced by the spline.
  const std::string L = "\x1b[D";
  std::string keys = "\x1b[1;5C";
  for (int moves : {2, 5, 4, 5}) {
    for (int i = 0; i < moves; ++i) keys += L;
    keys += " ";
  }
  keys += "1\n";
  FakeConsole con(keys);
  CanvasGraphics g(nullptr);
  PlotArea area;
  GlitchRemoval(con, g, area, k, y);
  for (int i = 0; i < n; ++i) {
    if (i < c0 + 9 || i > c0 + 13) {
      EXPECT_EQ(y[i], clean[i]) << i;
    } else {
      // The spline bridges five points of a measured signal that moves by
      // about 1 from point to point here: a tenth of the glitch is left.
      EXPECT_NEAR(y[i], clean[i], 0.5) << "point " << i << " of the replaced interval";
    }
  }
  EXPECT_NE(con.Transcript().find("use space key to set a marker"), std::string::npos);
  EXPECT_NE(con.Transcript().find("Enter: 1 for Spline or 0 for Polynomial interpolation: "), std::string::npos);
}

TEST(GlitchRemoval, OverlappingMarkersAreSetAgain) {
  std::vector<double> k, y;
  for (int i = 0; i < 30; ++i) k.push_back(i), y.push_back(i);
  // Four spaces on the same point are refused; then a proper set.
  const std::string R = "\x1b[C";
  FakeConsole con("    " + R + " " + R + R + R + " " + R + " " + R + R + R + R + " 0\n1\n");
  CanvasGraphics g(nullptr);
  GlitchRemoval(con, g, PlotArea{}, k, y);
  EXPECT_NE(con.Transcript().find("set them again"), std::string::npos) << con.Transcript();
  for (int i = 0; i < 30; ++i) EXPECT_NEAR(y[i], i, 1e-9);
}

}  // namespace
}  // namespace tivro
