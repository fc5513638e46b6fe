// The five steps of TIVROEXTRACT as dialogues over the arrays they hand on.
#ifndef TIVRO_EXTRACTION_EXTRACTION_RUN_H_
#define TIVRO_EXTRACTION_EXTRACTION_RUN_H_

#include <vector>

#include "extraction/extract_steps.h"
#include "extraction/tivroextract.h"

namespace tivro {

// The arrays that pass from step to step (energies in eV, k in 1/A).
struct ExtractData {
  std::vector<double> E, mu;  // the spectrum (absorption lifted when negative)
  EdgeIndices edge;
  double E0 = 0, E1 = 0, E2 = 0, E3 = 0;
  std::vector<double> bkg;        // STEP #1, on the measured energies
  std::vector<double> grid_E;     // STEP #2: the energies cut at E3, refined above E0
  std::vector<double> mu_bkg;     // mu - background there (less Mu0_1 from STEP #3 on)
  std::vector<double> mu0_1;      // first atomic absorption there
  int n = 0;                      // the power of k
  std::vector<double> k, chi_w, m1, mu0_12, mu0_3;  // STEP #3 and #4
  std::vector<double> chi, mu0_total;               // STEP #4 result
};

void RunPreparation(ExtractData& d);
void RunStep1(ExtractSession& s, ExtractData& d);
void RunStep2(ExtractSession& s, ExtractData& d);
void RunStep3(ExtractSession& s, ExtractData& d);
void RunStep4(ExtractSession& s, ExtractData& d);
void RunStep5(ExtractSession& s, ExtractData& d);

}  // namespace tivro

#endif  // TIVRO_EXTRACTION_EXTRACTION_RUN_H_
