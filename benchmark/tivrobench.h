// TIVRO BenchMark: measures the TIVRO Performance Index of the computer
// with a timed floating-point loop and shows it.
//
//   tivrobench        (no arguments, no files; about a minute and a half)
//
// Exit codes: 0 after the closing key press; kExitEndOfInput when the input
// ends before that key; kExitOutOfMemory when the work arrays cannot be had.
#ifndef TIVRO_BENCHMARK_TIVROBENCH_H_
#define TIVRO_BENCHMARK_TIVROBENCH_H_

#include "benchmark/bench_measure.h"
#include "platform/console.h"
#include "platform/program_main.h"

namespace tivro {

// Where the results of different computers are collected.
extern const char* const kBenchResultsAddress;

// The opening texts up to "TIVRO BenchMark started. Please wait " (no line
// end): the title in yellow, the explanation in light grey.
void ShowBenchStart(Console& con);

// The whole program with the given settings (tests shorten the runs).
int RunBenchmark(Platform& platform, const BenchSettings& settings);

// The program as main() runs it: RunBenchmark with the standard settings.
int RunTivrobench(Platform& platform);

}  // namespace tivro

#endif  // TIVRO_BENCHMARK_TIVROBENCH_H_
