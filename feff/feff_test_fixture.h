// A shortened FEFF 6 path file for the tests: header, separator, path line
// (line 4: 2 legs, N = 6, reff = 2.4917 Å), atom list, table heading
// (line 7) and three data lines.
#ifndef TIVRO_FEFF_FEFF_TEST_FIXTURE_H_
#define TIVRO_FEFF_FEFF_TEST_FIXTURE_H_

#include <string>

namespace tivro::testing {

inline const std::string kFeffHeader =
    " Ni fcc test path                                           Feff 6L.02  potph 4.12\n"
    " Path    3      icalc       2                           Feff 6L.02  genfmt 1.44\n"
    " -------------------------------------------------------------------------------\n"
    "   2   6.000   2.4917    2.6377   -5.51298 nleg, deg, reff, rnrmav(bohr), edge\n"
    "        x         y         z   pot at#\n"
    "     0.0000    0.0000    0.0000  0  28 Ni       absorbing atom\n"
    "    k   real[2*phc]   mag[feff]  phase[feff] red factor   lambda      real[p]@#\n";

inline const std::string kFeffData =
    "  0.000  3.5105E+00  0.0000E+00 -5.1431E+00  0.9866E+00  1.5572E+01  1.7996E+00\n"
    "  0.200  3.5127E+00  6.7336E-02 -6.1250E+00  0.9871E+00  1.5662E+01  1.8103E+00\n"
    "  0.400  3.5187E+00  1.2819E-01 -7.0299E+00  0.9885E+00  1.5900E+01  1.8418E+00\n";

}  // namespace tivro::testing

#endif  // TIVRO_FEFF_FEFF_TEST_FIXTURE_H_
