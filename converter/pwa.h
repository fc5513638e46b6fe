// PWA files (sources 1 and 2): the analyser-crystal table, the data lines
// "angle,I0,I" between the markers "@@@" and "@@@@@", the Bragg
// angle-to-energy conversion and the edge line.
#ifndef TIVRO_CONVERTER_PWA_H_
#define TIVRO_CONVERTER_PWA_H_

#include <string>
#include <string_view>
#include <vector>

#include "converter/conversion.h"

namespace tivro {

// hc in eV·Å: E = 12398.1 / (2d sin θ) with 2d in Å.
constexpr double kHcElectronVoltAngstrom = 12398.1;

// The table printed before 2d is asked (empty lines included).
std::vector<std::string> CrystalTableLines();

// The three fields of a data line, split at commas: the angle t in
// millidegrees, I0 (p) and I (q).  Fields after the third are ignored.
// False when there are fewer than three fields or one is not a number.
struct PwaFields {
  double t = 0, p = 0, q = 0;
};
bool ParsePwaLine(std::string_view line, PwaFields& f);

// E = 12398.1 / (2d · sin(t/1000 °)) in eV for 2d in Å; false when 2d <= 0
// or the angle gives no positive finite energy (t = 0, for one).
bool PwaEnergy(double t, double two_d, double& e);

// The data of a PWA file after its start marker: source 1 makes
// y = ln(I0/I) (absorption), source 2 y = I/I0 (fluorescence).  Lines that
// are blank or comments are passed over, lines that cannot be read are
// counted; the end marker ends the data.
struct PwaData {
  Series s{1};
  ReadStats stats;
  int skipped = 0;           // lines that are not "number,number,number"
  bool start_found = false;  // the "@@@" line came
};
PwaData ReadPwaData(std::string_view text, int source, double two_d);

// The marker lines, quotes included.
constexpr std::string_view kPwaStart = "\"@@@\"";
constexpr std::string_view kPwaEnd = "\"@@@@@\"";

// The edge point j (from 1) of y_1..y_n: the start of the largest jump
// y_(i+1) - y_i (the first of equal ones), moved one point up when the jump
// after it, y_(j+2) - y_(j+1), is larger than the jump into it,
// y_j - y_(j-1) with y_0 = 0.  n >= 1.
int EdgePoint(const std::vector<double>& y);
// "The absorption edge= ... eV  (point number ...)."
std::string EdgeLine(double e, int j);

}  // namespace tivro

#endif  // TIVRO_CONVERTER_PWA_H_
