/*
 * Reads the data of PWA files and finds their absorption edge. ReadPwaData skips lines up to the
 * trimmed start marker. Each later line is split by ParsePwaLine, its angle is turned into an
 * energy by PwaEnergy, and its ordinate is made according to the source. Points are added until
 * the end marker, the end of the text, or a refusal from AddPoint. Lines with no usable energy
 * count in skipped, and refused ratios count in stats.dropped. EdgePoint and EdgeLine work on the
 * finished ordinates, and CrystalTableLines only supplies the text printed before 2d is asked.
 */
#include "converter/pwa.h"

#include <cmath>
#include <numbers>

#include "shared/number_format.h"
#include "shared/text_scanner.h"

namespace tivro {
namespace {

// Strips spaces, tabs and CR from both ends; a line of only those gives an empty view, which the
// callers take as blank.
std::string_view Trim(std::string_view s) {
  const std::size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string_view::npos) return {};
  const std::size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

}  // namespace

std::vector<std::string> CrystalTableLines() {
  return {"",
          " Crystal        2d, A   (General rule: 2d = 2a / (h^2 + k^2 + l^2)^0.5):",
          "",
          " Si(111)       6.271      Ge(111)   6.532      LiF(220)    2.848",
          " Si(220)       3.840      Ge(220)   4.000      LiF(200)    4.027",
          " Si(311)       3.275      Ge(311)   3.412      ",
          " Si(422)       2.217      Ge(400)   2.829      C(0002)     6.708",
          " CaF2(111)     6.306      Ge(422)   2.310      InSb(111)   7.481",
          " CaF2(220)     3.862      Ge(511)   2.178 ",
          " quartz(1011)  6.672      quartz(0001)  3.594  Cu(111)     4.174",
          " quartz(1010)  8.492      quartz(1120)  4.888  Al(111)     4.678",
          " NH4H2PO4  (ADP) (200)   7.500    K2O 3Al2O3 6SiO2 2H2O (Mica) (002)  19.840",
          " NH4H2PO4  (ADP) (101)  10.640    C6H4(COOH)(COO)Tl     (TAP)  (001)  25.763",
          " C(CH2OH)4 (PET) (002)   8.742",
          ""};
}

// Each pass reads the field up to the next comma; for the third field a missing comma takes the
// rest of the line, while a present one leaves any later fields unread. "12000,1000" fails at k =
// 1, and an empty field fails in ParseReal.
bool ParsePwaLine(std::string_view line, PwaFields& f) {
  double* const out[3] = {&f.t, &f.p, &f.q};
  for (int k = 0; k < 3; ++k) {
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos && k < 2) return false;
    if (!ParseReal(Trim(line.substr(0, comma)), *out[k])) return false;
    line = comma == std::string_view::npos ? std::string_view{} : line.substr(comma + 1);
  }
  return true;
}

// Rejects 2d that is zero, negative or NaN. For t = 12000 the angle is 12° ≈ 0.2094 rad, giving
// about 9509.10 eV for 2d = 6.271; t = 0 divides by zero and a negative t gives a negative energy,
// and both fail the final check.
bool PwaEnergy(double t, double two_d, double& e) {
  if (!(two_d > 0)) return false;
  const double theta = t / 1000.0 * std::numbers::pi / 180.0;
  e = kHcElectronVoltAngstrom / (two_d * std::sin(theta));
  return std::isfinite(e) && e > 0;
}

// The nameless reader is used only for whole lines. The start marker must come first; if it never
// does, start_found stays false and no point is read.
PwaData ReadPwaData(std::string_view text, int source, double two_d) {
  PwaData d;
  RecordReader in(text, "");
  std::string line;
  while (in.ReadLine(line, kLongLine)) {
    if (Trim(line) == kPwaStart) {
      d.start_found = true;
      break;
    }
  }
  if (!d.start_found) return d;
  std::vector<double> cols(1);
  while (in.ReadLine(line, kLongLine)) {
    const std::string_view body = Trim(line);
    // The end marker is tested before blank and comment lines, and stops reading even when more
    // data follows.
    if (body == kPwaEnd) break;
    if (body.empty() || body[0] == '#') continue;
    PwaFields f;
    double e = 0;
    if (!ParsePwaLine(body, f) || !PwaEnergy(f.t, two_d, e)) {
      ++d.skipped;
      continue;
    }
    // Source 1 gives ln(I0/I) and any other source I/I0; a refused ratio leaves cols[0] as it was
    // and only counts the point as dropped.
    const bool kept = source == 1 ? LogRatio(f.p, f.q, cols[0]) : Ratio(f.q, f.p, cols[0]);
    if (!kept) {
      ++d.stats.dropped;
    } else if (!AddPoint(d.s, e, cols, d.stats)) {
      break;
    }
  }
  return d;
}

// at(i) is y_i counted from 1, with at(0) = 0. A later jump replaces the current one only when
// strictly larger, which keeps the first of equal jumps. For {0, 0.1, 0.2, 1.2, 2.0} the jumps are
// 0.1, 0.1, 1.0 and 0.8, so j = 3; since 0.8 > 0.1, the jump into point 3, j becomes 4.
int EdgePoint(const std::vector<double>& y) {
  const int n = static_cast<int>(y.size());
  const auto at = [&](int i) { return i == 0 ? 0.0 : y[static_cast<std::size_t>(i - 1)]; };
  if (n < 2) return 1;
  int j = 1;
  double jump = at(2) - at(1);
  for (int i = 2; i <= n - 1; ++i) {
    if (at(i + 1) - at(i) > jump) {
      jump = at(i + 1) - at(i);
      j = i;
    }
  }
  // The point after the largest jump has no successor at the end of the data.
  if (j + 2 <= n && at(j + 2) - at(j + 1) > at(j) - at(j - 1)) ++j;
  return j;
}

// The energy is written in a field of 10 with two decimals and the point number in a field of 4,
// as in "    8979.12" and "  17".
std::string EdgeLine(double e, int j) {
  return "The absorption edge= " + FormatFixed(e, 10, 2) + " eV  (point number " + FormatInt(j, 4) + ").";
}

}  // namespace tivro
