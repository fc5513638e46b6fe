// A fresh directory for a test's files, removed with its contents after.
#ifndef TIVRO_PLATFORM_TESTING_TEMP_DIR_H_
#define TIVRO_PLATFORM_TESTING_TEMP_DIR_H_

#include <string>

namespace tivro::testing {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  std::string Path(const std::string& name) const { return path_ + "/" + name; }
  void Write(const std::string& name, const std::string& content) const;
  std::string Read(const std::string& name) const;
  bool Exists(const std::string& name) const;

 private:
  std::string path_;
};

// Reads any file whole (empty if it cannot be read).
std::string ReadWholeFile(const std::string& path);

// The directory of the built programs and of the sources (build-time
// defaults; the environment variables TIVRO_BIN and TIVRO_SOURCE override).
std::string ProgramPath(const std::string& name);
std::string SourcePath(const std::string& relative);

}  // namespace tivro::testing

#endif  // TIVRO_PLATFORM_TESTING_TEMP_DIR_H_
