#include "benchmark/tivrobench.h"

#include <string>
#include <vector>

#include "benchmark/bench_kernel.h"
#include "platform/exit_codes.h"
#include "shared/console_dialogue.h"
#include "shared/number_format.h"

namespace tivro {

// Where results are kept: the README's section on this program (the suite
// has no web address of its own).
const char* const kBenchResultsAddress = "README.md, section \"tivrobench\"";

void ShowBenchStart(Console& con) {
  con.SetTextColour(kYellow);
  con.WriteLine("");
  con.WriteLine(std::string(20, ' ') + "TIVRO BenchMark");
  con.WriteLine("");
  con.WriteLine(kCreditLine1);
  con.WriteLine("");
  con.SetTextColour(kLightGrey);
  con.WriteLine("This program measures the TIVRO Performance Index for your computer.");
  con.WriteLine("");
  con.WriteLine("The results for different computers can be found at:");
  con.WriteLine(std::string(14, ' ') + kBenchResultsAddress);
  con.WriteLine("");
  con.WriteLine("");
  con.Write("TIVRO BenchMark started. Please wait ");
}

int RunBenchmark(Platform& platform, const BenchSettings& settings) {
  Console& con = platform.console;
  ShowBenchStart(con);
  // A pause of no length hands what is written to the screen now, so each
  // mark shows while the next run (about 20 s) goes on.
  con.Pause(0);
  // Asking whether a key waits puts a terminal into its no-echo key mode,
  // so keys typed during the runs do not land on the progress line.
  (void)con.KeyPressed();
  std::vector<double> d(kBenchPoints);
  const BenchResult result = MeasureIndex(settings, platform.clock, d, [&con](char mark) {
    con.Write(std::string(1, mark));
    con.Pause(0);
  });
  con.WriteLine("");
  con.WriteLine("");
  con.Write("TIVRO Performance Index: ");
  con.SetTextColour(kWhite);
  con.WriteLine(FormatFixed(result.index, 7, 1));
  con.SetTextColour(kLightGrey);
  con.WriteLine("");
  con.WriteLine("Press any key to continue ");
  if (con.ReadKey() == 0) con.ReadKey();  // an extended key's code
  return kExitOk;
}

int RunTivrobench(Platform& platform) { return RunBenchmark(platform, BenchSettings{}); }

}  // namespace tivro
