/*
 * TempDir makes a unique directory under the system temporary directory and removes it with its
 * contents when destroyed. Its members write, read and test files in it by name. The free helpers
 * read whole files and build paths from environment variables, falling back to build-time
 * defaults.
 */
#include "platform/testing/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tivro::testing {

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "tivro-test-XXXXXX").string();
  // mkdtemp replaces the XXXXXX in place, hence the writable buffer of a local string.
  if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing.
  std::filesystem::remove_all(path_, ignored);
}

void TempDir::Write(const std::string& name, const std::string& content) const {
  std::ofstream out(Path(name), std::ios::binary);
  out << content;
}

std::string TempDir::Read(const std::string& name) const { return ReadWholeFile(Path(name)); }

bool TempDir::Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }

std::string ReadWholeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  // A file that cannot be opened reads as an empty string.
  text << in.rdbuf();
  return text.str();
}

std::string ProgramPath(const std::string& name) {
  const char* bin = std::getenv("TIVRO_BIN");
  // TIVRO_BIN, when set, takes the place of the compiled-in directory.
  return std::string(bin != nullptr ? bin : TIVRO_DEFAULT_BIN) + "/" + name;
}

std::string SourcePath(const std::string& relative) {
  const char* src = std::getenv("TIVRO_SOURCE");
  return std::string(src != nullptr ? src : TIVRO_DEFAULT_SOURCE) + "/" + relative;
}

}  // namespace tivro::testing
