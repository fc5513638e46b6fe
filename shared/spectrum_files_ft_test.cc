/*
 * Tests the Fourier-transform file through a VirtualFileSystem and a FakeConsole whose scripted
 * input answers the picker and the yes/no question. The tests pin the exact header and point-line
 * layout, and they check that the asked and the named writer produce the same bytes. They read the
 * text form back within 16 significant digits and feed hand-built little-endian records to the
 * binary path. They also check that a refused file or a cancelled picker leaves the caller's
 * record unchanged.
 */
#include "shared/spectrum_files_ft.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "platform/exit_codes.h"
#include "platform/fake_console.h"
#include "platform/file_system.h"
#include "platform/testing/program_exit.h"

namespace tivro {
namespace {

using testing::CatchExit;

// The text form keeps 16 significant digits: read back, a value is within
// this relative distance of what was written.
constexpr double kSixteenDigits = 1e-15;

// 8.4 holds both distances exactly, so R is compared with EXPECT_EQ after a round trip, while Re
// and Im cover both signs and very different magnitudes.
const std::vector<double> kR{0.05, 2.385};
const std::vector<double> kRe{0.3, -1.234567890123e-4};
const std::vector<double> kIm{-0.4, 7.5e3};

TEST(FTLayout, HeaderAndPointLine) {
  EXPECT_EQ(std::string(kFTHeader).size(), 75u);
  EXPECT_EQ(std::string(kFTHeader).substr(0, 10), "#Distance ");
  // A 3-4-5 triangle: the modulus is exact.
  EXPECT_EQ(FTPointLine(2.385, 0.3, -0.4),
            "  2.3850  3.000000000000000E-001 -4.000000000000000E-001  5.000000000000000E-001\n");
  // Squares beyond the double range still give the modulus (extended range).
  EXPECT_EQ(FTPointLine(1, 3e200, 4e200).substr(57), " 5.000000000000000E+200\n");
}

TEST(WriteFTFile, AsksForANameAndWritesTheTextForm) {
  VirtualFileSystem fs;
  // The empty first line and the name appear in the transcript after the prompt; the final "n"
  // ends the repeat loop after one write and is echoed as "N".
  FakeConsole con("\nft.txt\nn");
  WriteFTFile(con, fs, kR, kRe, kIm);
  const std::string& text = fs.Content("ft.txt");
  EXPECT_EQ(text.substr(0, 76), std::string(kFTHeader) + "\n");
  // The header plus two point lines give exactly three line ends.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 3);
  EXPECT_EQ(con.Transcript(),
            "Input filename for recording:  \nft.txt\nFile written: ft.txt\nDo you want to repeat recording ?(y/n)  N\n");
}

TEST(WriteFTFile, NamedVariantWritesTheSameWithoutQuestions) {
  VirtualFileSystem fs;
  FakeConsole con("ft.txt\nn");
  WriteFTFile(con, fs, kR, kRe, kIm);
  WriteFTFileNamed(fs, "ft_exp.txt", kR, kRe, kIm);
  EXPECT_EQ(fs.Content("ft_exp.txt"), fs.Content("ft.txt"));
}

TEST(ReadFTFile, ReadsBackTheTextForm) {
  VirtualFileSystem fs;
  WriteFTFileNamed(fs, "ft_calc.txt", kR, kRe, kIm);
  FakeConsole con("ft_calc.txt\n");
  FTRecord ft(kCapacityFourier);
  // The typed name is shown under /work in the length line checked below.
  ASSERT_TRUE(ReadFTFile(con, fs, FileSettingsFor(FileProgram::kFourier), ft));
  ASSERT_EQ(ft.n, 2);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(ft.R[i], kR[i]);  // 8.4 holds these distances exactly
    EXPECT_NEAR(ft.Re[i], kRe[i], std::abs(kRe[i]) * kSixteenDigits);
    EXPECT_NEAR(ft.Im[i], kIm[i], std::abs(kIm[i]) * kSixteenDigits);
  }
  EXPECT_TRUE(con.Transcript().ends_with("File: /work/ft_calc.txt    Length: 2\n"));
}

// Least significant byte first, the order ReadFTBinary decodes whatever the host's order.
std::string Records(const std::vector<double>& values) {
  std::string bytes;
  for (double v : values) {
    const auto bits = std::bit_cast<std::uint64_t>(v);
    for (int i = 0; i < 8; ++i) bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
  }
  return bytes;
}

TEST(ReadFTFile, AnyOtherStartMeans24ByteRecords) {
  VirtualFileSystem fs;
  // Starts with '#', but not "#D": still records (this one's first byte is '#').
  const std::string bytes = Records({std::bit_cast<double>(std::uint64_t{0x3FF0000000000023}), -0.25, 2.385});
  ASSERT_EQ(bytes[0], '#');
  fs.Add("ft.bin", bytes);
  FakeConsole con("ft.bin\n");
  FTRecord ft(16);
  ASSERT_TRUE(ReadFTFile(con, fs, {}, ft));
  ASSERT_EQ(ft.n, 1);
  EXPECT_EQ(ft.Im[0], -0.25);
  EXPECT_EQ(ft.R[0], 2.385);
}

// One held point that each failed read below must leave unchanged in both count and values.
FTRecord HeldRecord() {
  FTRecord ft(4);
  ft.n = 1;
  ft.R[0] = 2.385;
  ft.Re[0] = 0.125;
  ft.Im[0] = -0.5;
  return ft;
}

void ExpectHeld(const FTRecord& ft) {
  EXPECT_EQ(ft.n, 1);
  EXPECT_EQ(ft.R[0], 2.385);
  EXPECT_EQ(ft.Re[0], 0.125);
  EXPECT_EQ(ft.Im[0], -0.5);
}

TEST(ReadFTFile, RefusedRecordsAndEscKeepTheCallersData) {
  VirtualFileSystem fs;
  // Three doubles plus a newline make 25 bytes, which is no multiple of 24, so the file is refused
  // with the size message.
  fs.Add("odd.bin", Records({1, 2, 3}) + "\n");
  FakeConsole con("odd.bin\n");
  FTRecord ft = HeldRecord();
  EXPECT_FALSE(ReadFTFile(con, fs, {}, ft));
  ExpectHeld(ft);
  EXPECT_EQ(con.Transcript(),
            "odd.bin\nFile /work/odd.bin is no Fourier transform: its 25 bytes are not whole records of "
            "24 bytes. Nothing read.\n");

  // Input ending in ESC leaves the picker without a choice; the printed line then names the held
  // source and its point count.
  FakeConsole esc("\n\x1b");
  ft.source = "/work/cu.ft";
  EXPECT_FALSE(ReadFTFile(esc, fs, {}, ft));
  ExpectHeld(ft);
  EXPECT_TRUE(esc.Transcript().ends_with("No file chosen: still holding /work/cu.ft (" + std::to_string(ft.n) +
                                         " points).\n"))
      << esc.Transcript();
}

TEST(ReadFTFile, TextThatIsNoNumberIsError106) {
  VirtualFileSystem fs;
  fs.Add("ft.txt", std::string(kFTHeader) + "\n  0.0500 1 2 3\n  0.1000 1 two 3\n");
  FakeConsole con("ft.txt\n");
  FTRecord ft(4);
  const auto exit = CatchExit([&] { ReadFTFile(con, fs, {}, ft); });
  ASSERT_TRUE(exit.has_value());
  EXPECT_EQ(exit->code, kExitBadNumber);
  EXPECT_NE(exit->message.find("file /work/ft.txt, line 3"), std::string::npos) << exit->message;
}

}  // namespace
}  // namespace tivro
