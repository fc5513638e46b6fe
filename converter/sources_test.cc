// Every source converts a fixture written the way its instrument writes
// files back into the Cu K-edge spectrum the fixture was made from.
#include "converter/sources.h"

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "converter/converter_test_fixture.h"
#include "platform/exit_codes.h"

namespace tivro {
namespace {

using testing::ConvertRun;
using testing::Fixture;
using testing::ReadWritten;
using testing::ReferenceSpectrum;

// One output file: the ordinate is `factor` times mu over points
// [first, first + count) of the reference (count -1: to the end).
struct Output {
  std::string file;
  double factor = 1;
  int first = 0;
  int count = -1;
};

struct RoundTrip {
  int source;
  std::string fixture;
  std::string answers;  // after the menu number and the file name
  std::vector<Output> outputs;
  // Sources 1 and 2 get 1e-4 eV, because their records give angles that are turned into energies
  // with the 2d typed in.
  double energy_tolerance = 1e-6;  // eV
};

const double kMuTolerance = 1e-7;

std::vector<RoundTrip> RoundTrips() {
  // The ID22 fixture holds two scans; since 77 / 2 is 38, out.1 gets reference points 0..37 and
  // out.2 points 38..76.
  const int half = 77 / 2;
  return {
      {0, "arbitrary.dat", "3\n0\n4\n1\n2\n3\nout.txt\n", {{"out.txt"}}},
      {1, "pwa_abs.dat", "6.271\nout\n", {{"out.txt"}}, 1e-4},
      {2, "pwa_fluo.dat", "6.271\nout.txt\n", {{"out.txt"}}, 1e-4},
      {3, "puls_abs.dat", "out.txt\n", {{"out.txt"}}},
      {3, "puls_fluo.dat", "out.txt\n", {{"out.txt"}}},
      {4, "lure_abs.dat", "3\nout.txt\n", {{"out.txt"}}},
      {5, "lure_fluo.dat", "3\nout.txt\n", {{"out.txt"}}},
      {6, "gilda.dat", "out.txt\n", {{"out.txt"}}},
      {7, "gilda.dat", "out.txt\n", {{"out.txt"}}},
      {8, "scan7.gil", "7\n", {{"scan7.txt"}, {"scan7.1", 0.9}, {"scan7.2", 1.0}, {"scan7.3", 1.1}}},
      {9, "bm29_abs.dat", "4\nout\n", {{"out.txt"}, {"out.ref"}}},
      {10, "bm29_multi.dat", "out\n", {{"out.txt"}, {"out.ref", 0.8}}},
      {11, "bm29_two.dat", "2\nout\n", {{"out.a"}, {"out.b", 0.5}, {"out.ra", 0.9}, {"out.rb", 1.1}}},
      {12, "id22_scans.dat", "out\n", {{"out.1", 1, 0, half}, {"out.2", 1, half, -1}}},
      {13, "desy_x.dat", "out\n", {{"out.txt"}, {"out.ref", 0.7}}},
      {14, "bm29_fluo.dat", "out\n", {{"out.txt"}}},
      {15, "anka.dat", "out.txt\n", {{"out.txt"}}},
      {16, "anka.dat", "out.txt\n", {{"out.txt"}}},
      {17, "desy_c_abs.dat", "out\n", {{"out.txt"}, {"out.ref", 0.7}}},
      {18, "desy_c_fluo.dat", "out\n", {{"out.txt"}}},
  };
}

TEST(RoundTrip, EverySourceGivesBackTheSpectrumItsFixtureWasMadeFrom) {
  const auto ref = ReferenceSpectrum();
  ASSERT_EQ(ref.size(), 77u);
  for (const RoundTrip& t : RoundTrips()) {
    SCOPED_TRACE("source " + std::to_string(t.source) + " on " + t.fixture);
    // The script is the menu number, the fixture name, then t.answers; for source 8, an answer of
    // 7 total columns leaves 7 - 4 = 3 channels, hence scan7.1 to scan7.3.
    ConvertRun run(std::to_string(t.source) + "\n" + t.fixture + "\n" + t.answers);
    run.files.Add(t.fixture, Fixture(t.fixture));
    const auto exit = run.Go();
    // gtest evaluates the streamed message only when the assertion fails, which is the only case
    // in which exit holds a value.
    ASSERT_FALSE(exit.has_value()) << exit->code << " " << exit->message << "\n" << run.con.Transcript();
    EXPECT_EQ(run.code, kExitOk);
    for (const Output& o : t.outputs) {
      SCOPED_TRACE(o.file);
      ASSERT_TRUE(run.files.Has(o.file)) << run.con.Transcript();
      // Each written file must also be named in the transcript, followed by " (".
      EXPECT_NE(run.con.Transcript().find(o.file + " ("), std::string::npos);
      const auto got = ReadWritten(run.Out(o.file));
      // A count of -1 with first 38 gives 77 - 38 = 39 points.
      const int count = o.count < 0 ? static_cast<int>(ref.size()) - o.first : o.count;
      ASSERT_EQ(static_cast<int>(got.size()), count);
      for (int i = 0; i < count; ++i) {
        const auto& [e, mu] = ref[static_cast<std::size_t>(o.first + i)];
        EXPECT_NEAR(got[static_cast<std::size_t>(i)].e, e, t.energy_tolerance) << i;
        // Ordinates are compared with factor times mu, so a reference file written at 0.7 must
        // match 0.7 mu.
        EXPECT_NEAR(got[static_cast<std::size_t>(i)].y, o.factor * mu, kMuTolerance) << i;
      }
    }
  }
}

TEST(RoundTrip, ArbitrarySourceOnTheIfeffitFileIsItsColumnSwap) {
  // cu.xmu: E and mu a line under '#' comments; mode 2 takes mu as it is.
  ConvertRun run("0\ncu.xmu\n0\n2\n2\n1\n2\nswapped\n");
  run.files.Add("cu.xmu", Fixture("cu.xmu"));
  ASSERT_FALSE(run.Go().has_value()) << run.con.Transcript();
  std::vector<testing::Written> expected;
  std::istringstream in(Fixture("cu.xmu"));
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    double e, mu;
    // A line counts only if it has no '#' and two numbers can be read from it.
    if (line.find('#') == std::string::npos && words >> e >> mu) expected.push_back({mu, e});
  }
  const auto got = ReadWritten(run.Out("swapped.txt"));
  ASSERT_EQ(got.size(), expected.size());
  // The size floor keeps the comparison from passing on a nearly empty file.
  ASSERT_GT(got.size(), 600u);
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_DOUBLE_EQ(got[i].y, expected[i].y) << i;
    EXPECT_DOUBLE_EQ(got[i].e, expected[i].e) << i;
  }
  // The summary is compared exactly, widths included: 612 points from 8786.20 to 11362.47 eV.
  EXPECT_NE(run.con.Transcript().find("Length:    612\nEmin=    8786.20 eV   Emax=   11362.47 eV.\n"),
            std::string::npos)
      << run.con.Transcript();
}

TEST(RoundTrip, MultiChannelFilesGlueTheirColumnsAndStillSplit) {
  // Source 8 writes the mean in layout LB and the channels in LA (no
  // character between value and energy); source 18's channel file holds
  // seven channels and the energy, one channel negative after the offset.
  ConvertRun gilda("8\nscan7.gil\n7\n");
  gilda.files.Add("scan7.gil", Fixture("scan7.gil"));
  ASSERT_FALSE(gilda.Go().has_value());
  const std::string first_mean = gilda.Out("scan7.txt").substr(0, gilda.Out("scan7.txt").find('\n'));
  // The mean line in layout LB is 46 characters; the channel line in LA is 48.
  EXPECT_EQ(first_mean.size(), 46u) << first_mean;
  const std::string first_channel = gilda.Out("scan7.1").substr(0, gilda.Out("scan7.1").find('\n'));
  EXPECT_EQ(first_channel.size(), 48u) << first_channel;
  // The long layout: 16 decimals and a 4-digit exponent, then the energy's blank.
  EXPECT_EQ(first_channel[19], 'E');
  EXPECT_EQ(first_channel.substr(25, 2), " 8") << first_channel;

  ConvertRun desy("18\ndesy_c_fluo.dat\nout\n");
  desy.files.Add("desy_c_fluo.dat", Fixture("desy_c_fluo.dat"));
  ASSERT_FALSE(desy.Go().has_value());
  const auto ref = ReferenceSpectrum();
  std::istringstream in(desy.Out("out.dat"));
  std::size_t i = 0;
  for (std::string line; std::getline(in, line); ++i) {
    std::istringstream words(line);
    std::vector<double> v;
    for (double x; words >> x;) v.push_back(x);
    ASSERT_EQ(v.size(), 8u) << line;
    // Channel 1 reads -0.002 on every line.
    EXPECT_NEAR(v[0], -0.002, 1e-12) << line;
    // Channels 2 to 7 are mu times k/28, so channel 7 is a quarter of mu.
    for (int k = 2; k <= 7; ++k) EXPECT_NEAR(v[static_cast<std::size_t>(k - 1)], ref[i].second * k / 28.0, 1e-9);
    // The eighth number is the energy, after the blank that ConvertDesyFluorescence puts before
    // it.
    EXPECT_NEAR(v[7], ref[i].first, 1e-6);
  }
  EXPECT_EQ(i, ref.size());
}

TEST(Damaged, TruncatedOrCorruptedFixturesEndCleanlyAndWriteNoNaN) {
  for (const RoundTrip& t : RoundTrips()) {
    const std::string whole = Fixture(t.fixture);
    std::vector<std::string> damaged;
    // Four truncations: a third, a half, all but the last 7 bytes, and the first 40 bytes.
    for (const std::size_t cut : {whole.size() / 3, whole.size() / 2, whole.size() - 7, std::size_t{40}}) {
      damaged.push_back(whole.substr(0, cut));
    }
    // Each of the five bytes is written at positions size/2 and size/3 of a fresh whole copy.
    for (const char byte : {'x', '\0', '-', '\n', ','}) {
      std::string text = whole;
      text[text.size() / 2] = byte;
      text[text.size() / 3] = byte;
      damaged.push_back(text);
    }
    for (std::size_t d = 0; d < damaged.size(); ++d) {
      SCOPED_TRACE("source " + std::to_string(t.source) + " on " + t.fixture + ", damage " + std::to_string(d));
      ConvertRun run(std::to_string(t.source) + "\nin.dat\n" + t.answers);
      run.files.Add("in.dat", damaged[d]);
      const auto exit = run.Go();
      if (exit.has_value()) {
        // A run may end, but only with the bad-number or bad-data code and a one-line message.
        EXPECT_TRUE(exit->code == kExitBadNumber || exit->code == kExitBadData) << exit->code << " " << exit->message;
        EXPECT_EQ(exit->message.find('\n'), std::string::npos) << "one line";
      }
      for (const Output& o : t.outputs) {
        // The damaged text is stored as in.dat, so outputs that source 8 names after the input
        // base become in.txt, in.1 and so on.
        const std::string file = o.file.rfind("scan7", 0) == 0 ? "in" + o.file.substr(5) : o.file;
        if (!run.files.Has(file)) continue;
        std::string text = run.Out(file);
        // Lowercasing lets one search catch "NaN", "nan", "INF" and "Infinity" alike.
        for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_EQ(text.find("nan"), std::string::npos) << file;
        EXPECT_EQ(text.find("inf"), std::string::npos) << file;
      }
    }
  }
}

}  // namespace
}  // namespace tivro
