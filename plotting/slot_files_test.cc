/*
 * Checks ParseSlotFile on literal contents: the column order of each type, the exact message and
 * code for each kind of unreadable input, XRD angles built from start and step, truncation at
 * kSlotCapacity, and transform files in text and binary form. Each case table runs every entry
 * through the same assertions, so a new case needs only a new row.
 */
#include "plotting/slot_files.h"

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/exit_codes.h"
#include "plotting/spectrum_memory.h"

namespace tivro::graph {
namespace {

using V = std::vector<double>;

TEST(SlotFilesTest, ColumnTypesReadTheirOrder) {
  struct Case {
    int type;
    std::string text;
    V x, y;
  };
  const std::vector<Case> cases{
      {kYXFile, "2.5 10\n", {10}, {2.5}},
      {kXYFile, "2.5 10\n", {2.5}, {10}},
      {kYFile, "7\n8\n9\n", {1, 2, 3}, {7, 8, 9}},
      // Comments, blank lines, CR LF, extra numbers and a Ctrl+Z end.
      {kXYFile, "# E mu\n\n  # again\n1 2 99\r\n3 4\n\x1a" "5 6\n", {1, 3}, {2, 4}},
      {kYXFile, "1D2 -.5e1\n", {-5}, {100}},
  };
  // The Ctrl+Z case expects "5 6" to be dropped and the CR stripped; "1D2 -.5e1" shows ParseReal
  // taking D as an exponent letter, giving y 100 and x -5.
  for (const Case& c : cases) {
    const SlotFileData d = ParseSlotFile(c.type, c.text, "f.dat");
    ASSERT_TRUE(d.ok) << d.error;
    EXPECT_EQ(d.x, c.x) << c.text;
    EXPECT_EQ(d.y, c.y) << c.text;
    EXPECT_FALSE(d.truncated);
  }
}

TEST(SlotFilesTest, UnreadableTextIsReportedWithFileAndLine) {
  struct Case {
    int type;
    std::string text;
    int code;
    std::string error;
  };
  const std::vector<Case> cases{
      {kYXFile, "1 2\n3 abc\n", kExitBadNumber, "Line 2 of f.dat: \"abc\" is not a number."},
      {kYXFile, "1 2\n# c\n3\n", kExitBadNumber, "Line 3 of f.dat holds 1 number(s) where 2 are wanted."},
      {kYFile, "nan\n", kExitBadNumber, "Line 1 of f.dat: \"nan\" is not a number."},
      {kXrdFile, "title\n3\n0.5;80.5;0.01\n1\n2\n3\n", kExitBadData,
       "Line 3 of f.dat should hold start,final,step: two commas are wanted."},
      {kXrdFile, "title\n3\n0.5,80.5\n1\n2\n3\n", kExitBadData,
       "Line 3 of f.dat should hold start,final,step: two commas are wanted."},
      {kXrdFile, "title\nmany\n0,1,2\n", kExitBadNumber, "Line 2 of f.dat should give the number of points as a whole number."},
      {kXrdFile, "title\n3\n0.5,x,0.01\n", kExitBadNumber, "Line 3 of f.dat: \"x\" is not a number."},
      {kXrdFile, "title\n3\n0.5,80.5,0.01\n1\n2\n", kExitBadData, "f.dat holds 2 intensities where line 2 announces 3."},
      {kTransformFile, "#D header\n1 2\n", kExitBadNumber, "Line 2 of f.dat holds 2 number(s) where 3 are wanted."},
      {kTransformFile, std::string(25, '\0'), kExitBadData,
       "f.dat is not a transform file: neither \"#D\" text nor 24-byte records (25 bytes)."},
  };
  // Every failure must leave ok false, and the error text is compared whole. The 25 zero bytes do
  // not start with "#D", so they reach the binary reader and fail its size check.
  for (const Case& c : cases) {
    const SlotFileData d = ParseSlotFile(c.type, c.text, "f.dat");
    EXPECT_FALSE(d.ok) << c.text;
    EXPECT_EQ(d.error_code, c.code) << c.text;
    EXPECT_EQ(d.error, c.error);
  }
}

TEST(SlotFilesTest, XrdAnglesGrowByTheStepWhateverTheFinalAngle) {
  // final_angle is 80.5, but only start and step shape x, so x runs from 0.5 to 0.53.
  const SlotFileData d = ParseSlotFile(kXrdFile, "quartz\n4\n0.5,80.5,0.01\n10\n20\n30\n40\n", "q.xrd");
  ASSERT_TRUE(d.ok) << d.error;
  EXPECT_EQ(d.title, "quartz");
  EXPECT_EQ(d.declared, 4);
  EXPECT_EQ(d.final_angle, 80.5);
  ASSERT_EQ(d.x.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    // NEAR is used because the angles are summed step by step and carry rounding.
    EXPECT_NEAR(d.x[static_cast<std::size_t>(i)], 0.5 + 0.01 * i, 1e-12);
    EXPECT_EQ(d.y[static_cast<std::size_t>(i)], 10.0 * (i + 1));
  }
}

TEST(SlotFilesTest, FilesLongerThanASlotStopAtItsCapacity) {
  std::string column;
  // kSlotCapacity + 1 data lines, one more than a slot holds.
  for (int i = 0; i <= kSlotCapacity; ++i) column += "1\n";
  const SlotFileData d = ParseSlotFile(kYFile, column, "long.dat");
  ASSERT_TRUE(d.ok);
  EXPECT_TRUE(d.truncated);
  EXPECT_EQ(static_cast<int>(d.x.size()), kSlotCapacity);
  // For a Y file the last kept x equals its position, kSlotCapacity.
  EXPECT_EQ(d.x.back(), kSlotCapacity);

  // The XRD case relies on 150000 being above kSlotCapacity; the column supplies enough
  // intensities for the truncated read.
  const SlotFileData x = ParseSlotFile(kXrdFile, "big\n150000\n0,1,0.001\n" + column, "big.xrd");
  ASSERT_TRUE(x.ok) << x.error;
  EXPECT_EQ(x.declared, 150000);
  EXPECT_TRUE(x.truncated);
  EXPECT_EQ(static_cast<int>(x.x.size()), kSlotCapacity);
}

// Writes each double's bits low byte first, the layout LittleEndianDouble reads, whatever the
// host's byte order.
std::string Record(double re, double im, double r) {
  std::string bytes;
  for (double v : {re, im, r}) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof v);
    for (int i = 0; i < 8; ++i) bytes += static_cast<char>((bits >> (8 * i)) & 0xFF);
  }
  return bytes;
}

TEST(SlotFilesTest, TransformGivesModulusAndImaginaryPartAgainstR) {
  const std::string text =
      "#Distance       FT_Real_Part         FT_Imaginary_Part          FT_Modulus \n"
      "  0.0000  3.0E+000  4.0E+000  5.0E+000\n"
      "  0.0500 -1.0E+000  0.0E+000  1.0E+000\n";
  const SlotFileData t = ParseSlotFile(kTransformFile, text, "a.ft");
  ASSERT_TRUE(t.ok) << t.error;
  EXPECT_EQ(t.x, (V{0.0, 0.05}));
  // y holds the modulus computed from Re and Im (5 and 1), not the file's fourth column.
  EXPECT_EQ(t.y, (V{5.0, 1.0}));
  EXPECT_EQ(t.im, (V{4.0, 0.0}));

  // The same two points as records in Re, Im, R order, so Record(3, 4, 0) gives R 0, modulus 5 and
  // Im 4.
  const SlotFileData b = ParseSlotFile(kTransformFile, Record(3, 4, 0) + Record(-1, 0, 0.05), "a.bin");
  ASSERT_TRUE(b.ok) << b.error;
  EXPECT_EQ(b.x, t.x);
  EXPECT_EQ(b.y, t.y);
  EXPECT_EQ(b.im, t.im);

  // A single NaN field fails record 1.
  const SlotFileData bad = ParseSlotFile(kTransformFile, Record(1, NAN, 0), "n.bin");
  EXPECT_FALSE(bad.ok);
  EXPECT_EQ(bad.error, "Record 1 of n.bin holds a value that is not a finite number.");
}

}  // namespace
}  // namespace tivro::graph
