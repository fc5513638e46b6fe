// The steps of TIVROEDGE as dialogues over the arrays they hand on.
#ifndef TIVRO_XANES_EDGE_RUN_H_
#define TIVRO_XANES_EDGE_RUN_H_

#include <vector>

#include "xanes/tivroedge.h"
#include "xanes/xanes_numerics.h"

namespace tivro {

// Energies in eV; absorption in the unit of the file.
struct EdgeData {
  std::vector<double> E, mu;
  EdgeDefaults defaults;
  double E1 = 0, E0 = 0, E2 = 0;
  int p = 3;
  std::vector<double> bkg, mu_bkg, mu_bkg0, mu0, xanes;
  int i_e0 = 0;
  XanesRange range;
  RangePoints points;
  XanesGrid grid;
};

void RunBackgroundStep(EdgeSession& s, EdgeData& d);  // STEP #1
void RunEdgeStep(EdgeSession& s, EdgeData& d);        // STEP #2
void RunAtomicStep(EdgeSession& s, EdgeData& d);      // STEP #3 and the normalisation
void RunRangeStep(EdgeSession& s, EdgeData& d);       // STEP #4
void RunGridStep(EdgeSession& s, EdgeData& d);        // STEP #5
void RunCursorDisplay(EdgeSession& s, const EdgeData& d);
void RecordResults(EdgeSession& s, const EdgeData& d);

}  // namespace tivro

#endif  // TIVRO_XANES_EDGE_RUN_H_
