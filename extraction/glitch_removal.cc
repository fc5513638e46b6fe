/*
 * Removes a glitch from k-space data through a keyboard dialogue. SetMarkers moves a cursor line
 * over the plot and collects four point indices, and ArrangeMarkers sorts and checks them; the
 * session repeats until the markers bound two clean intervals. ReplaceGlitch then overwrites the
 * points from m2 to m3 with a spline or a least-squares polynomial fitted only to the two clean
 * intervals, so the inner marker points are replaced too.
 */
#include "extraction/glitch_removal.h"

#include <algorithm>

#include "extraction/extract_steps.h"
#include "extraction/fitting_routines.h"
#include "shared/console_dialogue.h"
#include "shared/numerics.h"

namespace tivro {

std::string ArrangeMarkers(std::array<int, 4> set, int n, GlitchMarkers& out) {
  std::sort(set.begin(), set.end());
  GlitchMarkers m{set[0], set[1], set[2], set[3]};
  // A one-point side grows outwards, or inwards at index 0: {9,9,29,29} with n = 50 becomes
  // 8,9,29,30.
  if (m.m1 == m.m2) {
    if (m.m1 > 0) --m.m1; else ++m.m2;
  }
  if (m.m3 == m.m4) {
    if (m.m4 < n - 1) ++m.m4; else --m.m3;
  }
  // After widening, m2 >= m3 means the sides share points, for example four markers on one point.
  if (m.m2 >= m.m3 || m.m1 < 0 || m.m4 > n - 1) {
    return "The markers leave no clean interval on each side of the glitch; set them again.";
  }
  out = m;
  return "";
}

void ReplaceGlitch(std::span<const double> k, std::vector<double>& y, const GlitchMarkers& m,
                   bool spline, int p) {
  std::vector<double> sx, sy;
  for (int i = m.m1; i <= m.m2; ++i) sx.push_back(k[i]), sy.push_back(y[i]);
  for (int i = m.m3; i <= m.m4; ++i) sx.push_back(k[i]), sy.push_back(y[i]);
  if (spline) {
    const SplineCoeffs s = SplineCoefficients(sx, sy);
    for (int i = m.m2; i <= m.m3; ++i) y[i] = SplineValue(k[i], sx, sy, s);
    return;
  }
  // The power is kept below the support size: ten support points clamp 99 to 9, and a negative
  // power gives 0, their mean.
  p = std::clamp(p, 0, std::min(kMaxPolyPower, static_cast<int>(sx.size()) - 1));
  const std::vector<double> coef = PolyFit(sx, sy, p);
  for (int i = m.m2; i <= m.m3; ++i) y[i] = PowerSeries(coef, k[i]);
}

namespace {

int ReadCode(Console& con) {
  const int key = con.ReadKey();
  // A zero key is followed by a second code for arrow keys, which is returned in its place.
  return key == 0 ? con.ReadKey() : key;
}

int Column(std::span<const double> k, int i, const PlotArea& a) {
  // Maps k linearly from its first to its last value onto the columns left..right.
  return Round((k[i] - k.front()) * (a.right - a.left) / (k.back() - k.front()) + a.left);
}

// One marker session: returns the four markers as set (indices from 0).
std::array<int, 4> SetMarkers(Console& con, Graphics& g, const PlotArea& a, std::span<const double> k) {
  const int n = static_cast<int>(k.size());
  int cur = n / 2;  // counted from 1
  std::array<int, 4> set{};
  int count = 0;
  while (count < 4) {
    const int x = Column(k, cur - 1, a);
    // The strip under the line is saved so that a move can restore it; after a space it is not
    // restored, so the set marker stays drawn.
    const Image strip = g.GetImage(x, a.top + 5, x + 1, a.bottom - 5);
    g.SetColour(kYellow);
    g.Line(x, a.top + 5, x, a.bottom - 5);
    g.Flush();
    const int code = ReadCode(con);
    if (code == ' ') {
      set[count++] = cur - 1;
      continue;
    }
    g.PutImage(x, a.top + 5, strip);
    if (code == kKeyLeft && cur >= 2) cur -= 1;
    if (code == kKeyRight && cur <= n - 1) cur += 1;
    if (code == kKeyCtrlLeft && cur >= 21) cur -= 20;
    if (code == kKeyCtrlRight && cur <= n - 20) cur += 20;
  }
  return set;
}

}  // namespace

void GlitchRemoval(Console& con, Graphics& g, const PlotArea& area, std::span<const double> k,
                   std::vector<double>& y) {
  con.WriteLine("");
  con.WriteLine("Set an interval before and after a glitch by 4 markers:");
  con.WriteLine("  -> use left and right arrow keys to move cursor line");
  con.WriteLine("  -> use space key to set a marker");
  con.WriteLine("");
  const int n = static_cast<int>(k.size());
  GlitchMarkers m;
  for (;;) {
    const std::string error = ArrangeMarkers(SetMarkers(con, g, area, k), n, m);
    if (error.empty()) break;
    con.SetTextColour(kLightRed);
    con.WriteLine(" " + error);
    con.SetTextColour(kWhite);
  }
  const int choice = AskInt(con, "Enter: 1 for Spline or 0 for Polynomial interpolation: ");
  int p = 0;
  if (choice != 1) p = AskInt(con, "Enter the power of the polynom [3]: ");
  ReplaceGlitch(k, y, m, choice == 1, p);
}

}  // namespace tivro
