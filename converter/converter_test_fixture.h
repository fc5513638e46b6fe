// What the converter's tests share: a run of the program's dialogue on a
// fake console and an in-memory file system, the committed fixtures, and
// an independent reader of the files written.
#ifndef TIVRO_CONVERTER_CONVERTER_TEST_FIXTURE_H_
#define TIVRO_CONVERTER_CONVERTER_TEST_FIXTURE_H_

#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "converter/tivroconvert.h"
#include "platform/clock.h"
#include "platform/fake_console.h"
#include "platform/file_system.h"
#include "platform/testing/program_exit.h"
#include "platform/testing/temp_dir.h"

namespace tivro::testing {

// A committed fixture of converter/testdata.
inline std::string Fixture(const std::string& name) {
  return ReadWholeFile(SourcePath("converter/testdata/" + name));
}

// One run of TIVROCONVERT on fakes; files are added under /work.
struct ConvertRun {
  explicit ConvertRun(std::string script) : con(std::move(script)) {}

  std::optional<ProgramExit> Go() {
    Platform platform{con, files, clock, {}};
    return CatchExit([&] { code = RunTivroConvert(platform); });
  }
  const std::string& Out(const std::string& name) const { return files.Content(name); }

  FakeConsole con;
  VirtualFileSystem files;
  RealClock clock;
  int code = -1;
};

// A point as written: the ordinate first, the energy second.
struct Written {
  double y = 0, e = 0;
};

// Reads "y E" lines with the standard library alone; `fields` numbers a
// line (the last is the energy, the first the ordinate).
inline std::vector<Written> ReadWritten(const std::string& text, std::size_t fields = 2) {
  std::vector<Written> points;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::vector<double> v;
    for (double x; words >> x;) v.push_back(x);
    if (v.size() != fields) {
      ADD_FAILURE() << "line \"" << line << "\" holds " << v.size() << " numbers, not " << fields;
      continue;
    }
    points.push_back({v.front(), v.back()});
  }
  return points;
}

// The spectrum the fixtures were made from: E and mu a line.
inline std::vector<std::pair<double, double>> ReferenceSpectrum() {
  std::vector<std::pair<double, double>> ref;
  std::istringstream in(Fixture("cu_reference.txt"));
  for (double e, mu; in >> e >> mu;) ref.emplace_back(e, mu);
  return ref;
}

}  // namespace tivro::testing

#endif  // TIVRO_CONVERTER_CONVERTER_TEST_FIXTURE_H_
