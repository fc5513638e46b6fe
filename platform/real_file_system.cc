#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>

#include "platform/exit_codes.h"
#include "platform/file_system.h"

namespace tivro {
namespace {

int CodeOfErrno(int err, int fallback) {
  switch (err) {
    case ENOENT: return kExitFileNotFound;
    case ENOTDIR: return kExitPathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS: return kExitAccessDenied;
    default: return fallback;
  }
}

}  // namespace

bool RealFileSystem::IsFile(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

int RealFileSystem::Read(const std::string& path, std::string& content) {
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return CodeOfErrno(errno, kExitReadError);
  struct stat st{};
  if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    close(fd);
    return kExitAccessDenied;
  }
  content.clear();
  char chunk[65536];
  for (;;) {
    const ssize_t got = read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      close(fd);
      return kExitReadError;
    }
    if (got == 0) break;
    content.append(chunk, static_cast<std::size_t>(got));
  }
  close(fd);
  return 0;
}

namespace {

// Writes all of `content` to `fd` and closes it; 0 or kExitWriteError.
int WriteAllAndClose(int fd, const std::string& content) {
  std::size_t done = 0;
  while (done < content.size()) {
    const ssize_t n = write(fd, content.data() + done, content.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      close(fd);
      return kExitWriteError;
    }
    done += static_cast<std::size_t>(n);
  }
  // close() reports a delayed write failure (full disk on NFS, for one).
  return close(fd) == 0 ? 0 : kExitWriteError;
}

int WriteInPlace(const std::string& path, const std::string& content) {
  const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  // A file being created is missing only when its directory is.
  if (fd < 0) return errno == ENOENT ? kExitPathNotFound : CodeOfErrno(errno, kExitWriteError);
  return WriteAllAndClose(fd, content);
}

// Whether `path` exists as something other than a regular file: a link, a
// device (/dev/null, /dev/stdout), a pipe.  Those are written through.
bool IsSpecialFile(const std::string& path) {
  struct stat st{};
  return lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode) && !S_ISDIR(st.st_mode);
}

}  // namespace

// The text goes to a new file beside the target, which then replaces the
// target in one rename: a full disk or a failing device leaves the earlier
// file (or none) under the name, never a truncated one that a later program
// would read as a shorter spectrum.  A link, a device or a pipe is written
// through in place (a rename would replace the link or the device node
// itself), and so is a file in a directory that lets us write the file but
// not create another.
int RealFileSystem::Write(const std::string& path, const std::string& content) {
  if (IsSpecialFile(path)) return WriteInPlace(path, content);
  if (struct stat st{}; stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return kExitAccessDenied;
  std::string temp = path + ".tivro-XXXXXX";
  const int fd = mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return kExitPathNotFound;
    if (errno == EACCES || errno == EPERM) return WriteInPlace(path, content);
    return CodeOfErrno(errno, kExitWriteError);
  }
  // mkostemp creates the file 0600; give it the mode a plain creation would.
  const mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0644 & ~mask);
  if (const int code = WriteAllAndClose(fd, content); code != 0) {
    unlink(temp.c_str());
    return code;
  }
  if (rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    unlink(temp.c_str());
    return CodeOfErrno(err, kExitWriteError);
  }
  return 0;
}

std::vector<DirEntry> RealFileSystem::List(const std::string& directory) {
  std::vector<DirEntry> entries;
  DIR* dir = opendir(directory.c_str());
  if (dir == nullptr) return entries;
  std::string prefix = directory;
  if (!prefix.empty() && prefix.back() != '/') prefix += '/';
  while (dirent* e = readdir(dir)) {
    struct stat st{};
    if (stat((prefix + e->d_name).c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    entries.push_back({e->d_name, static_cast<std::int64_t>(st.st_size), st.st_mtime});
  }
  closedir(dir);
  std::sort(entries.begin(), entries.end(),
            [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
  return entries;
}

std::string RealFileSystem::CurrentDirectory() {
  char buffer[PATH_MAX];
  return getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string(".");
}

std::int64_t RealFileSystem::FreeSpace() {
  struct statvfs vfs{};
  if (statvfs(".", &vfs) != 0) return -1;
  return static_cast<std::int64_t>(vfs.f_bavail) * static_cast<std::int64_t>(vfs.f_frsize);
}

}  // namespace tivro
