/*
 * Starts the benchmark program through the shared RunMain entry point.
 */
#include "benchmark/tivrobench.h"
#include "platform/program_main.h"

int main(int argc, char** argv) { return tivro::RunMain(argc, argv, tivro::RunTivrobench); }
