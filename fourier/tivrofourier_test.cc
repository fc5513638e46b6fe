#include "fourier/tivrofourier.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fourier/testing_reference.h"
#include "platform/canvas_graphics.h"
#include "platform/exit_codes.h"
#include "platform/fake_console.h"
#include "platform/file_system.h"
#include "platform/recording_graphics.h"
#include "platform/testing/program_exit.h"
#include "shared/number_format.h"
#include "shared/text_scanner.h"

namespace tivro {
namespace {

using testing::CatchExit;

// chi(k) of one shell at 2.385 A with a Debye-Waller damping, on a
// uniform k grid 0.5..15.5 at 0.05 (301 points), ordinate first.
std::string SyntheticChi() {
  std::string text;
  for (int i = 0; i <= 300; ++i) {
    const double k = 0.5 + 0.05 * i;
    const double chi = 0.8 * std::sin(2 * k * 2.385 + 0.3) * std::exp(-2 * 0.0049 * k * k) / (k * 2.385 * 2.385);
    text += FormatReal(chi) + " " + FormatReal(k) + "\n";
  }
  return text;
}

struct Columns {
  std::vector<std::vector<double>> col;
};

// The numbers of a text file, column by column (a header line starting
// with '#' skipped).
Columns ReadColumns(const std::string& text, int columns) {
  Columns c;
  c.col.resize(columns);
  TextScanner s(text, "test file");
  if (!text.empty() && text[0] == '#') s.SkipLine();
  double v = 0;
  while (s.SkipBlanks()) {
    for (int i = 0; i < columns; ++i) {
      EXPECT_TRUE(s.ReadReal(v));
      c.col[i].push_back(v);
    }
    s.SkipLine();
  }
  return c;
}

class TivroFourierTest : public ::testing::Test {
 protected:
  TivroFourierTest() : canvas_(LoadGraphicsFonts()), graphics_(canvas_) {
    fs_.Add("chi.dat", SyntheticChi());
  }

  // Runs the program on `script`; returns the exit code.
  int Run(const std::string& script) {
    console_ = std::make_unique<FakeConsole>(script);
    FourierSession session(*console_, fs_, graphics_);
    int code = -1;
    const auto exit = CatchExit([&] { code = RunTivroFourier(session); });
    return exit ? exit->code : code;
  }

  std::string Transcript() const { return console_->Transcript(); }

  VirtualFileSystem fs_;
  CanvasGraphics canvas_;
  RecordingGraphics graphics_;
  std::unique_ptr<FakeConsole> console_;
};

// FT of chi.dat with a rectangular window, k^2, 3..14, R 0..6 at 0.02,
// no corrections, recorded as `name`.
std::string ForwardScript(const std::string& corrections, const std::string& name) {
  return "0\n0\n2\nchi.dat\n3\n14\n" + corrections + "0.05\n0\n6\n0.02\n" + name + "\nn";
}

TEST_F(TivroFourierTest, MenusRefuseOutOfRangeAnswersAndQuitEnds) {
  EXPECT_EQ(Run("7\n2\n"), 0);
  EXPECT_NE(Transcript().find(" Enter number:  7\n Enter number:  2\n"), std::string::npos);
  EXPECT_EQ(Run("0\n9\n4\n"), kExitEndOfInput);
  // Type 9 asked again; type 4 asks no parameter but the power (after
  // the empty lines of the type and of the parameter step).
  EXPECT_NE(Transcript().find("(0-5):  9\n Enter type of the window (0-5):  4\n\n\n Enter power of k"),
            std::string::npos);
  EXPECT_EQ(Run("0\n3\n"), kExitEndOfInput);
  EXPECT_NE(Transcript().find(" Enter parameter of the window:  "), std::string::npos);
}

TEST_F(TivroFourierTest, ForwardPassWritesWindowAndTransformAsTheIntegralSays) {
  ASSERT_EQ(Run(ForwardScript("n", "cu.ft") + "2\n"), 0) << Transcript();
  // window.txt: the rectangular window on the kept points 3..14.
  const Columns window = ReadColumns(fs_.Content("window.txt"), 2);
  ASSERT_EQ(window.col[1].size(), 221u);
  EXPECT_EQ(window.col[1].front(), 3.0);
  EXPECT_EQ(window.col[1].back(), 14.0);
  for (double w : window.col[0]) EXPECT_EQ(w, 1.0);

  const std::string ft_text = fs_.Content("cu.ft");
  EXPECT_EQ(ft_text.substr(0, 76), "#Distance       FT_Real_Part         FT_Imaginary_Part          FT_Modulus \n");
  const Columns ft = ReadColumns(ft_text, 4);
  ASSERT_EQ(ft.col[0].size(), 301u);

  // The kept points weighted by k^2, transformed independently.
  const Columns chi = ReadColumns(fs_.Content("chi.dat"), 2);
  std::vector<double> k, v;
  for (std::size_t i = 0; i < chi.col[1].size(); ++i) {
    if (chi.col[1][i] >= 3 && chi.col[1][i] <= 14) {
      k.push_back(chi.col[1][i]);
      v.push_back(chi.col[0][i] * chi.col[1][i] * chi.col[1][i]);
    }
  }
  const auto ref = testing::ForwardReference(k, v, 0, 6, 301);
  double largest = 0;
  for (double m : ft.col[3]) largest = std::max(largest, m);
  for (int m = 0; m < 301; ++m) {
    EXPECT_NEAR(ft.col[0][m], ref.r[m], 5e-5) << m;  // R written with 4 decimals
    EXPECT_NEAR(ft.col[1][m], ref.re[m], 1e-12 * largest) << m;
    EXPECT_NEAR(ft.col[2][m], ref.im[m], 1e-12 * largest) << m;
  }
  // The shell at 2.385 A shows as the peak of the modulus (the phase of
  // 0.3 rad shifts it by 0.3/(2 k) ~ 0.02 A).
  int peak = 0;
  for (int m = 0; m < 301; ++m) if (ft.col[3][m] > ft.col[3][peak]) peak = m;
  EXPECT_NEAR(ft.col[0][peak], 2.385, 0.05);
}

TEST_F(TivroFourierTest, CorrectionsAnsweredNoTwiceEqualNoCorrection) {
  ASSERT_EQ(Run(ForwardScript("n", "plain.ft") + "2\n"), 0);
  ASSERT_EQ(Run(ForwardScript("ynn", "asked.ft") + "2\n"), 0) << Transcript();
  EXPECT_EQ(fs_.Content("plain.ft"), fs_.Content("asked.ft"));
}

TEST_F(TivroFourierTest, EdgeTypeZeroWithoutPhaseFilesTurnsThePhaseByPi) {
  ASSERT_EQ(Run(ForwardScript("n", "plain.ft") + "2\n"), 0);
  ASSERT_EQ(Run(ForwardScript("yny0\nnn", "turned.ft") + "2\n"), 0) << Transcript();
  const Columns plain = ReadColumns(fs_.Content("plain.ft"), 4);
  const Columns turned = ReadColumns(fs_.Content("turned.ft"), 4);
  double largest = 0;
  for (double m : plain.col[3]) largest = std::max(largest, m);
  for (std::size_t m = 0; m < plain.col[1].size(); ++m) {
    EXPECT_NEAR(turned.col[1][m], -plain.col[1][m], 1e-12 * largest);
    EXPECT_NEAR(turned.col[2][m], -plain.col[2][m], 1e-12 * largest);
  }
}

TEST_F(TivroFourierTest, ImpossibleIntervalsAreRefusedAndAskedAgain) {
  // Kmin beyond the signal, then an R grid of one point, then good answers.
  const std::string script = "0\n0\n2\nchi.dat\n20\n25\n3\n14\nn0.05\n0\n0\n0.02\n0\n6\n0.02\nft\nn2\n";
  ASSERT_EQ(Run(script), 0) << Transcript();
  const std::string t = Transcript();
  const auto first = t.find(" Enter K_min [in 1/A]: 20");
  const auto second = t.find(" Enter K_min [in 1/A]: 3");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_NE(t.find(" Enter R_min (e.g.,  0.0) [in A]:  0\n Enter R_max (e.g.,  6.0) [in A]:  0\n Enter    dR (e.g., 0.02) [in A]:  0.02\n "),
            std::string::npos);
  EXPECT_TRUE(fs_.Has("ft"));
}

TEST_F(TivroFourierTest, BackPassRecordsFilteredSignalAmplitudeAndPhase) {
  ASSERT_EQ(Run(ForwardScript("n", "cu.ft") + "2\n"), 0);
  // BFT, rectangular window, k^2; the R window asked twice (Y), then kept.
  const std::string script =
      "1\n0\n2\ncu.ft\n1\n2.8\n0.2\ny1.6\n3.2\n0.1\nn3\n14\n0.05\nf.chi\nnf.amp\nnf.pha\nn2\n";
  ASSERT_EQ(Run(script), 0) << Transcript();
  EXPECT_NE(Transcript().find(" Do you want to change parameters of the window ? (Y/N)  Y\n"),
            std::string::npos);

  const Columns ft = ReadColumns(fs_.Content("cu.ft"), 4);
  testing::ReferenceFT in{ft.col[0], ft.col[1], ft.col[2]};
  const auto ref = testing::BackReference(in, 1.6, 3.2, 0.1, 3, 14, 0.05, 2);
  const Columns exafs = ReadColumns(fs_.Content("f.chi"), 2);
  const Columns amp = ReadColumns(fs_.Content("f.amp"), 2);
  const Columns pha = ReadColumns(fs_.Content("f.pha"), 2);
  ASSERT_EQ(exafs.col[0].size(), ref.k.size());
  // Fixed layout: 6 decimals, so agreement to half a unit of the last.
  constexpr double kSixDecimals = 5.0001e-7;
  for (std::size_t i = 0; i < ref.k.size(); ++i) {
    EXPECT_NEAR(exafs.col[1][i], ref.k[i], 5.0001e-5);
    EXPECT_NEAR(exafs.col[0][i], ref.exafs[i], kSixDecimals) << i;
    EXPECT_NEAR(amp.col[0][i], ref.amplitude[i], kSixDecimals) << i;
    EXPECT_NEAR(pha.col[0][i], ref.phase[i], kSixDecimals) << i;
  }
  // The filtered shell returns its phase 2kR + 0.3 and is continuous.
  for (std::size_t i = 1; i < ref.k.size(); ++i) {
    EXPECT_LT(std::fabs(pha.col[0][i] - pha.col[0][i - 1]), 1.0) << i;
  }
}

TEST_F(TivroFourierTest, PlotsUseTheirColours) {
  ASSERT_EQ(Run(ForwardScript("n", "cu.ft") + "2\n"), 0);
  std::vector<int> colours;
  for (const DrawOp& op : graphics_.OpsOf(DrawOp::kLine)) colours.push_back(op.colour);
  // Frames in cyan; green signal, red windowed signal, light red window;
  // then the modulus in blue and -Im in green.
  for (int c : {kCyan, kGreen, kRed, kLightRed, kBlue}) {
    EXPECT_NE(std::find(colours.begin(), colours.end(), c), colours.end()) << c;
  }
  EXPECT_FALSE(graphics_.IsOpen());  // closed at the end of the pass
}

TEST_F(TivroFourierTest, EscapeInThePickerWithNothingHeldAsksAgain) {
  ASSERT_EQ(Run("0\n0\n2\n\n\x1b"), kExitEndOfInput);
  const std::string t = Transcript();
  EXPECT_NE(t.find("No file has been read yet: choose one."), std::string::npos);
}

TEST_F(TivroFourierTest, AnswersNoIntervalCanMendAreAskedWhereTheyCanBe) {
  // A Hamming width of 0 is asked again at once; a file with k first is
  // refused when read and another asked for; a power that overflows the
  // weighted signal ends the pass instead of trapping the user.
  std::string k_first;
  for (int i = 1; i <= 20; ++i) k_first += std::to_string(0.5 * i) + " " + std::to_string(0.01 * (20 - i)) + "\n";
  fs_.Add("kfirst.dat", k_first);
  ASSERT_EQ(Run("0\n3\n0\n1\n2\nkfirst.dat\nchi.dat\n3\n14\nn0.05\n0\n6\n0.02\nft\nn"
                "0\n0\n900\nchi.dat\n2\n"), 0) << Transcript();
  const std::string t = Transcript();
  EXPECT_NE(t.find("The Hamming window needs a taper width greater than 0\n Enter parameter of the window:  1\n"),
            std::string::npos);
  EXPECT_NE(t.find("do not increase at line 2: the ordinate must come first"), std::string::npos);
  EXPECT_NE(t.find("is not finite: choose another power of k."), std::string::npos);
  EXPECT_TRUE(fs_.Has("ft"));
}

}  // namespace
}  // namespace tivro
