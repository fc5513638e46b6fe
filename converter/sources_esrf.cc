// Sources 8 to 12 and 14: the ESRF files of GILDA, BM29 and ID22, with many
// detector channels a record.
#include "converter/sources.h"
#include "platform/exit_codes.h"
#include "platform/fatal.h"
#include "shared/console_dialogue.h"

namespace tivro {
namespace {

// GILDA multi-detector records: energy, I0, two unused numbers, channels.
constexpr int kGildaFixedColumns = 4;
constexpr int kGildaMaxChannels = 20;
// The BM29 multi-channel files begin with 24 lines of header.
constexpr int kBm29HeaderLines = 24;
// keV in the BM29, ID22 and ANKA files.
constexpr double kEvPerKev = 1000.0;

void WriteColumns(const ConvertJob& job, const Series& s, const std::string& base,
                  const std::vector<std::string>& extensions) {
  for (std::size_t c = 0; c < extensions.size(); ++c) {
    WriteOutput(job, base + extensions[c], ColumnTextL(s, static_cast<int>(c)), s.n());
  }
}

void ReadCaught(const ConvertJob& job, RecordReader& in, int m, const PointRule& rule, Series& s) {
  ReadStats stats;
  ReadRecords(in, m, RecordErrors::kCaught, rule, s, stats);
  FinishReading(job, s, stats);
}

}  // namespace

void ConvertGildaMulti(const ConvertJob& job) {
  Console& con = job.con;
  con.WriteLine("");
  const int total = AskIntInRange(con, "Enter total number of columns: ", kGildaFixedColumns + 1,
                                  kGildaFixedColumns + kGildaMaxChannels,
                                  "The file has 5 to 24 columns: energy, I0, two more and 1 to 20 channels.");
  const int m = total - kGildaFixedColumns;
  const std::string base = job.parts.directory + job.parts.base;
  std::vector<std::string> paths{base + ".txt"};
  for (int j = 1; j <= m; ++j) paths.push_back(base + "." + std::to_string(j));
  for (const std::string& path : paths) {
    if (IsInputPath(job, path)) {
      Terminate(kExitBadData, path + " would replace the input file: nothing written; rename the input.");
    }
  }
  // Column 0 the mean of the channels over I0, columns 1..m each channel.
  Series s(m + 1);
  ReadStats stats;
  RecordReader in(job.text, job.input);
  ReadRecords(in, total, RecordErrors::kFatal,
              [&](const Rec& r, double& e, std::vector<double>& y) {
                e = r(1);
                if (r(2) == 0) return false;
                double sum = 0;
                for (int j = 1; j <= m; ++j) sum += y[static_cast<std::size_t>(j)] = r(kGildaFixedColumns + j) / r(2);
                y[0] = sum / m;
                return true;
              },
              s, stats);
  FinishReading(job, s, stats);
  std::string average;
  for (int i = 0; i < s.n(); ++i) average += LineLB(s.col[0][static_cast<std::size_t>(i)], s.e[static_cast<std::size_t>(i)]);
  WriteOutput(job, paths[0], average, s.n());
  for (int j = 1; j <= m; ++j) {
    std::string text;
    for (int i = 0; i < s.n(); ++i) {
      text += LineLA(s.col[static_cast<std::size_t>(j)][static_cast<std::size_t>(i)], s.e[static_cast<std::size_t>(i)]);
    }
    WriteOutput(job, paths[static_cast<std::size_t>(j)], text, s.n());
  }
  PrintS1(job, s);
}

void ConvertBm29Absorption(const ConvertJob& job) {
  Console& con = job.con;
  RecordReader in(job.text, job.input);
  const int k = AskInt(con, "Enter number of title lines: ");
  ReadTitleLines(job, in, k, kLongLine, true);
  con.WriteLine("");
  // #3 the incident beam, #4 after the sample, #5 after the reference:
  // sample ln(#3/#4), reference ln(#4/#5).  A record with a zero counter
  // stays as a point with both ordinates 0.
  Series s(2);
  ReadCaught(job, in, 5,
             [](const Rec& r, double& e, std::vector<double>& y) {
               e = kEvPerKev * r(1);
               if (r(4) == 0 || r(5) == 0) return true;
               return LogRatio(r(3), r(4), y[0]) && LogRatio(r(4), r(5), y[1]);
             },
             s);
  PrintS2(job, s);
  WriteColumns(job, s, AskBaseP3(job, true, {".txt", ".ref"}), {".txt", ".ref"});
}

void ConvertBm29Multi(const ConvertJob& job) {
  RecordReader in(job.text, job.input);
  ReadTitleLines(job, in, kBm29HeaderLines, kLongLine, false);
  Series s(2);
  ReadCaught(job, in, 27,
             [](const Rec& r, double& e, std::vector<double>& y) {
               e = kEvPerKev * r(1);
               y[0] = r(2);
               y[1] = r(22);
               return true;
             },
             s);
  PrintS2(job, s);
  WriteColumns(job, s, AskBaseP3(job, true, {".txt", ".ref"}), {".txt", ".ref"});
}

void ConvertBm29TwoSamples(const ConvertJob& job) {
  Console& con = job.con;
  RecordReader in(job.text, job.input);
  const int k = AskInt(con, "Enter number of title lines: ");
  ReadTitleLines(job, in, k, kLongLine, true);
  con.WriteLine("");
  Series s(4);
  ReadCaught(job, in, 17,
             [](const Rec& r, double& e, std::vector<double>& y) {
               e = kEvPerKev * r(1);
               y[0] = r(3);
               y[1] = r(2);
               y[2] = r(16);
               y[3] = r(17);
               return true;
             },
             s);
  PrintS2(job, s);
  const std::vector<std::string> ext{".a", ".b", ".ra", ".rb"};
  WriteColumns(job, s, AskBaseP3(job, false, ext), ext);
}

void ConvertBm29Fluorescence(const ConvertJob& job) {
  RecordReader in(job.text, job.input);
  ReadTitleLines(job, in, kBm29HeaderLines, kLongLine, false);
  // #3 is I0; #15 to #25 are eleven detector channels of which #18 is
  // left out (a dead element): the mean of ten channels over I0.
  Series s(1);
  ReadCaught(job, in, 26,
             [](const Rec& r, double& e, std::vector<double>& y) {
               e = kEvPerKev * r(1);
               if (r(3) == 0) return false;
               double sum = 0;
               for (int q = 15; q <= 25; ++q) {
                 if (q != 18) sum += r(q) / r(3);
               }
               y[0] = sum / 10;
               return true;
             },
             s);
  PrintS2(job, s);
  const std::string path = AskNameP4(job);
  WriteOutput(job, path, ColumnTextL(s, 0), s.n());
}

}  // namespace tivro
