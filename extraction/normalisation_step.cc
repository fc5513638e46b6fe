// STEP #5: normalisation by the edge jump and an atomic absorption (the
// program's own Mu_0 or an etalon), the k^n weighting and the recording.
#include <algorithm>

#include "extraction/extract_dialogue.h"
#include "extraction/extract_plots.h"
#include "extraction/extraction_run.h"
#include "extraction/fitting_routines.h"
#include "shared/console_dialogue.h"
#include "shared/number_format.h"
#include "shared/numerics.h"
#include "shared/spectrum_files_read.h"
#include "shared/spectrum_files_write.h"

namespace tivro {
namespace {

// The closing options 0, 1 and 2 match the branches of ReplaceByEtalon.
const char* const kWarning[] = {
    " You choose the replacement of the current Mu_0 by the etalon Mu_0 function.",
    "",
    " In this code, the 1st-step Mu_0 is used to determine the edge jump utilized ",
    " in the normalization procedure of the EXAFS signal, therefore the incorrect ",
    " calculation of the 1st-step Mu_0 for the current or etalon spectra can lead",
    " to VERY BIG ERRORS of the EXAFS amplitude !!!",
    "",
    " So, be sure about what you are doing !!!",
    " I suggest never use this option if your experimental data are good.",
    " Please, read the TIVRO User's Manual for details.",
    "",
    "",
    "Do you want to use:",
    "  (0) An etalon Mu_0 from disk",
    "  (1) Victoreen's true absorption coefficient",
    "  (2) An absorption jump",
};

// A batch run answers N without reading a key; the letter is echoed, and only Y gives true.
bool AskYesNoAnswer(ExtractSession& s, const char* question) {
  s.con.Write(question);
  const char c = s.mode.batch ? 'N' : AskYesNo(s.con);
  s.con.WriteLine(std::string(1, c));
  return c == 'Y';
}

// The etalon chosen by the user (only outside batch mode, where the
// question is answered N).
void ReplaceByEtalon(ExtractSession& s, ExtractData& d, std::vector<double>& etalon) {
  s.con.WriteLine("");
  s.con.WriteLine("");
  s.con.SetTextColour(kLightRed);
  s.con.WriteLine("WARNING !!!");
  s.con.SetTextColour(kWhite);
  for (const char* line : kWarning) s.con.WriteLine(line);
  // Any other option leaves etalon as the copy of the normalised Mu_0, so the division below is
  // unchanged.
  const int option = AskInt(s.con, "");
  if (option == 0) {
    s.con.ClearScreen();
    s.con.WriteLine("Enter filename for the etalon Mu_0 function:");
    Spectrum sp(s.files.capacity);
    const CheckedFile f = ReadSpectrumChecked(s.con, s.fs, s.files, sp);
    s.con.ClearScreen();
    // Only the sp.n points read are splined, and each k of the signal is interpolated; etalon
    // already has one entry per k.
    const std::span<const double> x(sp.x.data(), sp.n), y(sp.y.data(), sp.n);
    const SplineCoeffs c = SplineCoefficients(x, y);
    for (std::size_t i = 0; i < d.k.size(); ++i) etalon[i] = SplineValue(d.k[i], x, y, c);
    // Later plots carry the etalon's name as their title.
    s.file_title = f.display_name;
  } else if (option == 1) {
    const double C = AskReal(s.con, "Enter coefficient C: ");
    const double D = AskReal(s.con, "Enter coefficient D: ");
    // Option 1 overwrites d.E0 itself, not only the etalon's.
    d.E0 = AskReal(s.con, "Enter the value of the energy origin E0 [in eV]: ");
    etalon = VictoreenEtalon(d.k, C, D, d.E0);
  } else if (option == 2) {
    // A flat 1 leaves chi divided by the edge jump J alone.
    std::fill(etalon.begin(), etalon.end(), 1.0);
  }
}

// Always weights d.chi afresh, so typing 2 then 3 gives k^3, not k^5. A negative power returns the
// previous weighting unchanged, and 0 gives chi itself.
std::vector<double> Weighted(const ExtractData& d, int n, const std::vector<double>& previous) {
  if (n < 0) return previous;
  std::vector<double> w(d.chi.size());
  for (std::size_t i = 0; i < w.size(); ++i) w[i] = n > 0 ? RaisePower(d.k[i], n) * d.chi[i] : d.chi[i];
  return w;
}

}  // namespace

void RunStep5(ExtractSession& s, ExtractData& d) {
  const int n = static_cast<int>(d.k.size());
  double J = 0;
  // The edge jump J is the mean of the first kMinKPoints values of the atomic absorption on the k
  // grid, so the grid must hold at least that many points.
  for (int i = 0; i < kMinKPoints; ++i) J += d.m1[i];
  J /= kMinKPoints;
  // Dividing by J brings the recorded Mu_0 near 1 above the edge.
  for (double& v : d.mu0_total) v /= J;
  StepHeader(s, "STEP #5: \"EXAFS function normalization\" ", true);
  if (AskYesNoAnswer(s, "Do you want to record Mu_0 ?(Y/N) ")) {
    RecordCurve(s, "Enter filename: ", d.k, d.mu0_total);
  }
  std::vector<double> etalon = d.mu0_total;
  if (AskYesNoAnswer(s, "Do you want to replace Mu_0 by the etalon function ?(Y/N) ")) {
    ReplaceByEtalon(s, d, etalon);
  }
  // With the default etalon, chi is divided by J times Mu_0 / J; for example, J = 2 and an etalon
  // of 0.5 divide chi by 1.
  for (int i = 0; i < n; ++i) d.chi[i] /= J * etalon[i];

  // The weighting: n starts at 0; a negative n keeps the weighting shown.
  // `applied` is the power the signal actually carries, which the answer
  // list stores so that a batch replay records the same file.
  int typed = 0, applied = 0;
  std::vector<double> chi_w = Weighted(d, 0, d.chi);
  if (s.mode.batch) {
    s.con.WriteLine("Current n-factor (k^n) is equal to 0.");
    s.con.Write("  Enter new n-factor (enter the same value as before to finish): ");
    // A negative batch answer leaves chi unweighted, and 0 is recorded as the power applied.
    typed = WholeOf(s.answers, kLineFinalN);
    s.con.WriteLine(FormatInt(typed, 2));
  } else {
    for (;;) {
      chi_w = Weighted(d, typed, chi_w);
      if (typed >= 0) applied = typed;
      DrawKPlot(s.g, s.area, s.file_title, d.k, chi_w, applied);
      s.con.WriteLine("Current n-factor (k^n) is equal to " + std::to_string(typed) + ".");
      const int before = typed;
      typed = AskInt(s.con, "  Enter new n-factor (enter the same value as before to finish): ");
      // Typing 2, then -1 and -1: the first -1 keeps k^2, and the second equals the one before it,
      // which ends the loop with applied 2.
      if (typed == before) break;
    }
  }
  // In batch mode this is where the answer is applied; interactively it repeats the last
  // weighting.
  chi_w = Weighted(d, typed, chi_w);
  if (typed >= 0) applied = typed;
  s.answers[kLineFinalN] = std::to_string(applied);
  s.con.SetTextColour(kYellow);
  s.con.WriteLine("");
  s.con.WriteLine("-------- Recording EXAFS signal ----------");
  s.con.SetTextColour(kWhite);
  if (s.mode.batch) {
    // The name comes from the answer list and nobody could answer the
    // repeat question: write once.
    const std::string name = NameOf(s.answers, kLineOutput);
    s.con.WriteLine("Enter filename: ");
    // Written once, with no question about repeating.
    WriteFixedFile(s, name, d.k, chi_w);
  } else {
    RecordCurve(s, "Enter filename: ", d.k, chi_w);
  }
}

}  // namespace tivro
