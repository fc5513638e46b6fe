// TIVROCONVERT: raw beamline files into two-column spectra.
#include "converter/tivroconvert.h"
#include "platform/program_main.h"

int main(int argc, char** argv) { return tivro::RunMain(argc, argv, tivro::RunTivroConvert); }
