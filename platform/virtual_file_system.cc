/*
 * An in-memory file system that stores each file under an absolute key: Key joins a relative path
 * to cwd_, so Add, Read, Write and List all look entries up in the same form. Write counts its
 * calls in writes_ and stores the file with mtime 0. List returns only the direct children of a
 * directory, with their sizes and times.
 */
#include "platform/exit_codes.h"
#include "platform/file_system.h"

namespace tivro {

std::string VirtualFileSystem::Key(const std::string& path) const {
  if (!path.empty() && path[0] == '/') return path;
  return cwd_ + "/" + path;
}

void VirtualFileSystem::Add(const std::string& path, std::string content, std::time_t mtime) {
  files_[Key(path)] = File{std::move(content), mtime};
}

bool VirtualFileSystem::IsFile(const std::string& path) { return Has(path); }

int VirtualFileSystem::Read(const std::string& path, std::string& content) {
  auto it = files_.find(Key(path));
  if (it == files_.end()) return kExitFileNotFound;
  content = it->second.content;
  return 0;
}

int VirtualFileSystem::Write(const std::string& path, const std::string& content) {
  ++writes_;
  files_[Key(path)] = File{content, 0};
  return 0;
}

std::vector<DirEntry> VirtualFileSystem::List(const std::string& directory) {
  std::string prefix = Key(directory);
  // The trailing slash keeps "/d" from matching "/data/x". A directory given with a slash keeps
  // just that one slash. Key never returns an empty string, so back() has a character to read.
  if (prefix.back() != '/') prefix += '/';
  std::vector<DirEntry> entries;
  for (const auto& [path, file] : files_) {
    if (path.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string name = path.substr(prefix.size());
    // A slash left in the remainder means the file lies in a subdirectory, so it is not listed.
    if (name.find('/') != std::string::npos) continue;
    entries.push_back({name, static_cast<std::int64_t>(file.content.size()), file.mtime});
  }
  return entries;  // std::map keeps them sorted by name
}

}  // namespace tivro
