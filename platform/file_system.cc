/*
 * Code shared by every FileSystem. It joins names to the working directory, splits paths, formats
 * timestamps, and wraps Read and Write so that a non-zero code ends the program through
 * RuntimeError, worded by DescribeFileError.
 */
#include "platform/file_system.h"

#include "platform/exit_codes.h"
#include "platform/fatal.h"

namespace tivro {

const char* DescribeFileError(int code) {
  switch (code) {
    case kExitFileNotFound: return "file not found";
    case kExitPathNotFound: return "path not found";
    case kExitAccessDenied: return "access denied";
    case kExitReadError: return "read error";
    // Every code not listed above, kExitWriteError included, gets this wording.
    default: return "cannot create or write";
  }
}

std::string FileSystem::FullPath(const std::string& name) {
  // An absolute name is returned as is. An empty name gives the directory itself with no trailing
  // slash. Otherwise "/work" and "cu.dat" give "/work/cu.dat".
  if (!name.empty() && name[0] == '/') return name;
  std::string dir = CurrentDirectory();
  if (name.empty()) return dir;
  if (dir.empty() || dir.back() != '/') dir += '/';
  return dir + name;
}

PathParts SplitPath(const std::string& path) {
  PathParts parts;
  const auto slash = path.rfind('/');
  const std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
  parts.directory = path.substr(0, name_start);
  const std::string name = path.substr(name_start);
  // The dot is searched for in the name only, so "a.b/c" has no extension. "x.tar.gz" gives base
  // "x.tar" and extension ".gz", and "dir/" gives an empty base.
  const auto dot = name.rfind('.');
  if (dot == std::string::npos || dot == 0) {
    parts.base = name;
  } else {
    parts.base = name.substr(0, dot);
    parts.extension = name.substr(dot);
  }
  return parts;
}

std::string FormatTimeStamp(std::time_t t) {
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  // The 16-character result fits the 32-byte buffer.
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

std::string ReadFileOrDie(FileSystem& fs, const std::string& path) {
  std::string content;
  if (int code = fs.Read(path, content); code != 0) {
    // RuntimeError never returns, so the content is returned only after a successful read. A
    // failed read gives "Runtime error 2: file not found: nothing.dat".
    RuntimeError(code, std::string(DescribeFileError(code)) + ": " + path);
  }
  return content;
}

void WriteFileOrDie(FileSystem& fs, const std::string& path, const std::string& content) {
  if (int code = fs.Write(path, content); code != 0) {
    RuntimeError(code, std::string(DescribeFileError(code)) + ": " + path);
  }
}

}  // namespace tivro
