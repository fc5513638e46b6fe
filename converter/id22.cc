/*
 * Converts ID22 files. The header is echoed up to its first blank line; SeekScan then finds each
 * "#L" line, and ReadScan reads that scan's records into a Series. One numbered file is written
 * for each scan whose #L line contains "Energy". Other scans are still read, so the reader moves
 * past their records. One ReadStats is shared by all scans, so the closing loss lines sum every
 * scan.
 */
#include "converter/id22.h"

#include "converter/sources.h"
#include "platform/exit_codes.h"
#include "platform/fatal.h"

namespace tivro {

bool SeekScan(RecordReader& in, bool& wanted) {
  std::string line;
  while (in.ReadLine(line, kLongLine)) {
    if (line.rfind("#L", 0) == 0) {
      wanted = line.find("Energy") != std::string::npos;
      return true;
    }
  }
  return false;
}

void ReadScan(RecordReader& in, Series& s, ReadStats& stats) {
  std::vector<double> v;
  std::vector<double> y(1);
  for (;;) {
    const RecordReader::Outcome out = in.Read(kId22RecordLength, v, /*skip_comments=*/false);
    // A bad record ends the scan; stepping back to its line start lets SeekScan read that line
    // whole.
    if (out.status == RecordReader::Status::kBad) in.BackToLineStart();
    if (out.status != RecordReader::Status::kRecord) return;
    if (s.n() >= kConvertCapacity) {
      stats.full = true;
      return;
    }
    const Rec r(v);
    y[0] = 0;
    // A zero in field 34 keeps the ordinate at 0. Otherwise the ordinate is field 34 over field
    // 10, and the point is dropped when that quotient is not finite.
    if (r(34) != 0 && !Ratio(r(34), r(10), y[0])) {
      ++stats.dropped;
      continue;
    }
    AddPoint(s, 1000.0 * r(1), y, stats);
  }
}

void ConvertId22(const ConvertJob& job) {
  Console& con = job.con;
  con.WriteLine("");
  const std::string base = AskBaseP5(job);
  RecordReader in(job.text, job.input);
  std::string line;
  while (in.ReadLine(line, kLongLine)) {
    con.WriteLine(line);
    if (line.find_first_not_of(" \t") == std::string::npos) break;
  }
  int wanted_scans = 0;
  int written = 0;
  ReadStats stats;
  bool wanted = false;
  while (SeekScan(in, wanted)) {
    Series s(1);
    ReadScan(in, s, stats);
    if (!wanted) continue;
    // Files are numbered by the energy scans of the file, so that name.3 is
    // the third however many came out empty.
    const std::string path = base + "." + std::to_string(++wanted_scans);
    if (s.n() == 0) {
      con.WriteLine(path + " not written: its scan holds no point.");
      continue;
    }
    WriteOutput(job, path, ColumnTextL(s, 0), s.n());
    ++written;
  }
  ReportStats(job, stats);
  // No energy scan at all is refused first; energy scans that all came out empty are refused after
  // it.
  if (wanted_scans == 0) {
    Terminate(kExitBadData, "No scan of " + job.input + " has \"Energy\" in its #L line: nothing written.");
  }
  if (written == 0) RefuseNoPoints(job);
}

}  // namespace tivro
