// The file system as the programs see it: whole text files read and written
// in one piece, existence tests, directory listings and path names.  The
// real one works on the process's working directory; VirtualFileSystem
// keeps files in memory for tests.
#ifndef TIVRO_PLATFORM_FILE_SYSTEM_H_
#define TIVRO_PLATFORM_FILE_SYSTEM_H_

#include <cstdint>
#include <ctime>
#include <map>
#include <string>
#include <vector>

namespace tivro {

struct DirEntry {
  std::string name;     // without a directory part
  std::int64_t size;    // bytes
  std::time_t mtime;    // last modification, seconds since the epoch
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;

  // Whether `path` names an existing regular file.
  virtual bool IsFile(const std::string& path) = 0;
  // Reads the whole file into `content`.  Returns 0, or the exit code of
  // the failure (kExitFileNotFound, kExitAccessDenied, kExitReadError, ...).
  virtual int Read(const std::string& path, std::string& content) = 0;
  // Creates or replaces the file with `content`.  Returns 0 or an exit code.
  virtual int Write(const std::string& path, const std::string& content) = 0;
  // The regular files of `directory`, sorted by name.
  virtual std::vector<DirEntry> List(const std::string& directory) = 0;
  virtual std::string CurrentDirectory() = 0;
  // Free bytes on the drive of the working directory, -1 if unknown.
  virtual std::int64_t FreeSpace() = 0;

  // `name` as a full path, relative names taken from the working directory.
  std::string FullPath(const std::string& name);
};

// Splits "dir/base.ext" into "dir/", "base" and ".ext" (either may be empty;
// a leading dot of a base name is not an extension).
struct PathParts {
  std::string directory;
  std::string base;
  std::string extension;
};
PathParts SplitPath(const std::string& path);

// "YYYY-MM-DD HH:MM" in local time.
std::string FormatTimeStamp(std::time_t t);

// What a file-system exit code means, in a few words ("path not found").
const char* DescribeFileError(int code);

// Reads a file or ends the program with the run-time error report.
std::string ReadFileOrDie(FileSystem& fs, const std::string& path);
// Writes a file or ends the program with the run-time error report.
void WriteFileOrDie(FileSystem& fs, const std::string& path, const std::string& content);

// The process's real file system.
class RealFileSystem : public FileSystem {
 public:
  bool IsFile(const std::string& path) override;
  int Read(const std::string& path, std::string& content) override;
  int Write(const std::string& path, const std::string& content) override;
  std::vector<DirEntry> List(const std::string& directory) override;
  std::string CurrentDirectory() override;
  std::int64_t FreeSpace() override;
};

// Files held in memory, for tests.  Paths are used as given; the working
// directory is "/work".
class VirtualFileSystem : public FileSystem {
 public:
  void Add(const std::string& path, std::string content, std::time_t mtime = 0);
  bool IsFile(const std::string& path) override;
  int Read(const std::string& path, std::string& content) override;
  int Write(const std::string& path, const std::string& content) override;
  std::vector<DirEntry> List(const std::string& directory) override;
  std::string CurrentDirectory() override { return cwd_; }
  std::int64_t FreeSpace() override { return free_space_; }

  void SetFreeSpace(std::int64_t bytes) { free_space_ = bytes; }
  bool Has(const std::string& path) const { return files_.count(Key(path)) != 0; }
  const std::string& Content(const std::string& path) const { return files_.at(Key(path)).content; }
  int writes() const { return writes_; }

 private:
  struct File {
    std::string content;
    std::time_t mtime;
  };
  std::string Key(const std::string& path) const;

  std::map<std::string, File> files_;
  std::string cwd_ = "/work";
  std::int64_t free_space_ = 1234567890;
  int writes_ = 0;
};

}  // namespace tivro

#endif  // TIVRO_PLATFORM_FILE_SYSTEM_H_
