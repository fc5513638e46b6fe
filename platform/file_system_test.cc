/*
 * Tests SplitPath on a table of cases and RealFileSystem inside a temporary directory: reads,
 * writes, error codes, listings, whole-file replacement, modes and symbolic links. Through
 * VirtualFileSystem, whose working directory is "/work", it also tests the report ReadFileOrDie
 * ends with and FullPath.
 */
#include "platform/file_system.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/exit_codes.h"
#include "platform/testing/program_exit.h"
#include "platform/testing/temp_dir.h"

namespace tivro {
namespace {

TEST(SplitPath, DirectoryBaseAndExtension) {
  const struct {
    const char* path;
    const char* dir;
    const char* base;
    const char* ext;
  } cases[] = {
      {"/data/cu.xmu", "/data/", "cu", ".xmu"},
      {"CU", "", "CU", ""},
      {"a.b/c", "a.b/", "c", ""},
      {".hidden", "", ".hidden", ""},
      {"x/feff0001.dat", "x/", "feff0001", ".dat"},
  };
  for (const auto& c : cases) {
    const PathParts p = SplitPath(c.path);
    EXPECT_EQ(p.directory, c.dir) << c.path;
    EXPECT_EQ(p.base, c.base) << c.path;
    EXPECT_EQ(p.extension, c.ext) << c.path;
  }
}

TEST(RealFileSystem, ReadWriteListAndErrors) {
  testing::TempDir dir;
  RealFileSystem fs;
  EXPECT_EQ(fs.Write(dir.Path("b.txt"), "2.5 8979.0\n"), 0);
  EXPECT_EQ(fs.Write(dir.Path("a.dat"), ""), 0);
  std::string content;
  EXPECT_EQ(fs.Read(dir.Path("b.txt"), content), 0);
  EXPECT_EQ(content, "2.5 8979.0\n");
  // A missing file gives kExitFileNotFound. The directory itself read as a file gives
  // kExitAccessDenied. Writing below missing directories gives kExitPathNotFound.
  EXPECT_EQ(fs.Read(dir.Path("missing"), content), kExitFileNotFound);
  EXPECT_EQ(fs.Read(dir.path(), content), kExitAccessDenied);
  EXPECT_EQ(fs.Write(dir.Path("no/such/dir/x"), "x"), kExitPathNotFound);
  EXPECT_TRUE(fs.IsFile(dir.Path("a.dat")));
  EXPECT_FALSE(fs.IsFile(dir.path()));
  const auto entries = fs.List(dir.path());
  // List returns the two regular files sorted by name. Size 11 is "2.5" (3), a space (1), "8979.0"
  // (6) and "\n" (1).
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].name, "a.dat");
  EXPECT_EQ(entries[1].name, "b.txt");
  EXPECT_EQ(entries[1].size, 11);
}

// A file is replaced whole: a shorter text leaves nothing of the longer one,
// no temporary file stays behind, links are written through, a directory
// is refused, and a device that fails the write reports it.
TEST(RealFileSystem, WritesReplaceWholeFilesAndLeaveNoTemporaries) {
  testing::TempDir dir;
  RealFileSystem fs;
  std::string content;
  ASSERT_EQ(fs.Write(dir.Path("chi.txt"), std::string(5000, 'x') + "\n"), 0);
  // The first write is 5001 bytes and the second 4, so reading back exactly "1 2\n" shows no tail
  // of the longer text survives.
  ASSERT_EQ(fs.Write(dir.Path("chi.txt"), "1 2\n"), 0);
  ASSERT_EQ(fs.Read(dir.Path("chi.txt"), content), 0);
  EXPECT_EQ(content, "1 2\n");
  struct stat st{};
  ASSERT_EQ(stat(dir.Path("chi.txt").c_str(), &st), 0);
  // umask cannot be read without being set, so it is set to 0 and restored at once. With a mask of
  // 022 the expected mode is 0644.
  const mode_t mask = umask(0);
  umask(mask);
  EXPECT_EQ(st.st_mode & 0777, 0644 & ~mask);

  ASSERT_EQ(symlink("chi.txt", dir.Path("link.txt").c_str()), 0);
  ASSERT_EQ(fs.Write(dir.Path("link.txt"), "3 4\n"), 0);
  ASSERT_EQ(lstat(dir.Path("link.txt").c_str(), &st), 0);
  // After writing through the link, lstat still sees a link and its target holds the new text, so
  // the write went through the link rather than replacing it with a file.
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  ASSERT_EQ(fs.Read(dir.Path("chi.txt"), content), 0);
  EXPECT_EQ(content, "3 4\n");

  ASSERT_EQ(mkdir(dir.Path("sub").c_str(), 0755), 0);
  EXPECT_EQ(fs.Write(dir.Path("sub"), "x"), kExitAccessDenied);
  // A directory as the target is refused as access denied. /dev/full fails every write, which
  // gives kExitWriteError.
  EXPECT_EQ(fs.Write("/dev/full", "x"), kExitWriteError);

  const auto entries = fs.List(dir.path());
  // Only the two names remain, so the replacing writes left nothing else in the directory.
  ASSERT_EQ(entries.size(), 2u);  // no "*.tivro-XXXXXX" left beside them
  EXPECT_EQ(entries[0].name, "chi.txt");
  EXPECT_EQ(entries[1].name, "link.txt");
}

TEST(FileSystem, ReadOrDieReportsTheRunTimeError) {
  VirtualFileSystem fs;
  // The ending is caught, with its code and message, instead of ending the test process.
  const auto exit = testing::CatchExit([&] { ReadFileOrDie(fs, "nothing.dat"); });
  ASSERT_TRUE(exit.has_value());
  EXPECT_EQ(exit->code, kExitFileNotFound);
  EXPECT_EQ(exit->message, "Runtime error 2: file not found: nothing.dat");
}

TEST(FileSystem, FullPathAndTimeStamp) {
  VirtualFileSystem fs;
  EXPECT_EQ(fs.FullPath("cu.dat"), "/work/cu.dat");
  EXPECT_EQ(fs.FullPath("/tmp/x"), "/tmp/x");
  EXPECT_EQ(fs.FullPath(""), "/work");
  // Only the length is checked because the local time of epoch 0 depends on the time zone.
  EXPECT_EQ(FormatTimeStamp(0).size(), 16u);  // YYYY-MM-DD HH:MM
}

}  // namespace
}  // namespace tivro
