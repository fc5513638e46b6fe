// Sources 13 and 15 to 18: the Hasylab and ANKA files, whose text headers
// end with a line naming the columns.
#include "converter/sources.h"
#include "shared/number_format.h"

namespace tivro {
namespace {

// The DESY C fluorescence detector: seven channels in #10 to #16.
constexpr int kDesyChannels = 7;

void EchoToMarker(const ConvertJob& job, RecordReader& in, const std::string& marker) {
  // The marker is read with the long line width and echo on; a false return means the marker line
  // never came, and the input is refused.
  if (!ReadUntilMarker(job, in, marker, kLongLine, true)) RefuseMissingMarker(job, marker);
}

// Sample (column 0) in .txt and reference (column 1) in .ref.
void WriteSampleAndReference(const ConvertJob& job, const Series& s) {
  PrintS2(job, s);
  // The same Series feeds both files: column 0 goes to base.txt and column 1 to base.ref.
  const std::string base = AskBaseP3(job, true, {".txt", ".ref"});
  WriteOutput(job, base + ".txt", ColumnTextL(s, 0), s.n());
  WriteOutput(job, base + ".ref", ColumnTextL(s, 1), s.n());
}

// DESY absorption: energy in column `energy`, sample #2, reference #3.
void ConvertDesyAbsorption(const ConvertJob& job, const std::string& marker, int m, int energy) {
  RecordReader in(job.text, job.input);
  EchoToMarker(job, in, marker);
  job.con.WriteLine("");
  Series s(2);
  ReadStats stats;
  ReadRecords(in, m, RecordErrors::kFatal,
              [&](const Rec& r, double& e, std::vector<double>& y) {
                // The energy column varies by caller: column 1 for source 13 and column 9 for
                // source 17.
                e = r(energy);
                y[0] = r(2);
                y[1] = r(3);
                return true;
              },
              s, stats);
  FinishReading(job, s, stats);
  WriteSampleAndReference(job, s);
}

void ConvertDesyFluorescence(const ConvertJob& job) {
  RecordReader in(job.text, job.input);
  EchoToMarker(job, in, "Col 19");
  job.con.WriteLine("");
  // #4 is I0, #17 the summed fluorescence, #10..#16 the single channels.
  Series s(1 + kDesyChannels);
  ReadStats stats;
  ReadRecords(in, 19, RecordErrors::kFatal,
              [](const Rec& r, double& e, std::vector<double>& y) {
                e = r(9);
                // Returns false on a zero I0 before any division, so no channel is divided by
                // zero.
                if (r(4) == 0) return false;
                y[0] = r(17) / r(4);
                // y[1] to y[7] take columns 10 to 16: k = 1 gives r(10) and k = 7 gives r(16).
                for (int k = 1; k <= kDesyChannels; ++k) y[static_cast<std::size_t>(k)] = r(9 + k) / r(4);
                return true;
              },
              s, stats);
  FinishReading(job, s, stats);
  PrintS2(job, s);
  const std::string base = AskBaseP3(job, false, {".txt", ".dat"});
  WriteOutput(job, base + ".txt", ColumnTextL(s, 0), s.n());
  std::string channels;
  for (std::size_t i = 0; i < s.e.size(); ++i) {
    std::string line;
    // Each .dat line holds the seven channels joined by Glue, then a blank and the energy.
    for (int k = 1; k <= kDesyChannels; ++k) line = Glue(line, FormatReal(s.col[static_cast<std::size_t>(k)][i]));
    channels += line + " " + FormatReal(s.e[i]) + "\n";
  }
  WriteOutput(job, base + ".dat", channels, s.n());
}

}  // namespace

// Source 13 uses the marker "Col 12", records of 12 numbers, and energy in column 1.
void ConvertDesyX(const ConvertJob& job) { ConvertDesyAbsorption(job, "Col 12", 12, 1); }

void ConvertDesyC(const ConvertJob& job, int source) {
  if (source == 17) {
    // Source 17 uses records of 11 numbers with energy in column 9; any other source number here
    // runs the fluorescence conversion.
    ConvertDesyAbsorption(job, "Col 11", 11, 9);
  } else {
    ConvertDesyFluorescence(job);
  }
}

void ConvertAnka(const ConvertJob& job, int source) {
  Console& con = job.con;
  con.WriteLine(job.input);
  con.WriteLine("");
  con.WriteLine("");
  // The output name is asked before the input is read, unlike in the DESY sources.
  const std::string path = AskNameP6(job);
  RecordReader in(job.text, job.input);
  EchoToMarker(job, in, "#L Energy");
  // #56 the fluorescence, #59 I0, #60 the transmitted beam.
  Series s(1);
  ReadStats stats;
  // Each ANKA record is 73 numbers, which the reader may take from several lines.
  ReadRecords(in, 73, RecordErrors::kFatal,
              [&](const Rec& r, double& e, std::vector<double>& y) {
                // The ANKA energy is in keV; multiplying by 1000 gives eV.
                e = 1000.0 * r(1);
                // Source 15 gives ln(#59/#60) from I0 and the transmitted beam; any other source
                // gives the fluorescence ratio #56/#59.
                return source == 15 ? LogRatio(r(59), r(60), y[0]) : Ratio(r(56), r(59), y[0]);
              },
              s, stats);
  FinishReading(job, s, stats);
  WriteOutput(job, path, ColumnTextL(s, 0), s.n());
}

void ConvertSource(int source, const ConvertJob& job) {
  switch (source) {
    case 0: return ConvertArbitrary(job);
    case 1:
    case 2: return ConvertPwa(job, source);
    case 3: return ConvertPuls(job);
    case 4:
    case 5: return ConvertLure(job, source);
    case 6:
    case 7: return ConvertGilda(job, source);
    case 8: return ConvertGildaMulti(job);
    case 9: return ConvertBm29Absorption(job);
    case 10: return ConvertBm29Multi(job);
    case 11: return ConvertBm29TwoSamples(job);
    case 12: return ConvertId22(job);
    case 13: return ConvertDesyX(job);
    case 14: return ConvertBm29Fluorescence(job);
    case 15:
    case 16: return ConvertAnka(job, source);
    case 17:
    case 18: return ConvertDesyC(job, source);
    // Source numbers outside 0..18 do nothing here.
    default: return;
  }
}

}  // namespace tivro
