// Scratch folders and files, through the wide functions: a path any code page
// cannot hold works as well. Paths are UTF-8.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kestrove::driver {

// The temporary folder, without a trailing "\".
std::string TempFolder();

// A fresh, empty folder, removed with all it holds on destruction.
class ScratchDir {
 public:
  // A folder of its own under the temporary folder.
  ScratchDir();
  // The folder `path` (full path, no trailing "\"), emptied first when it is
  // left over from an earlier run. Missing parent folders are created, and
  // removed again on destruction when nothing else is in them.
  explicit ScratchDir(const std::string& path);
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::string& Path() const { return path_; }  // no trailing "\"
  std::string File(const std::string& name) const { return path_ + "\\" + name; }

 private:
  std::string path_;
  std::vector<std::string> created_parents_;  // outermost first
};

// `stem` with a number never used before in this run. Wine keeps profile
// files cached for a while: every case of a profile test needs a new name.
std::string FreshName(const std::string& stem);

void WriteFileBytes(const std::string& path, const std::string& bytes);
// The file's bytes, or nothing when it cannot be opened (missing, a folder).
// The read lets any other handle write, rename or delete the file meanwhile.
std::optional<std::string> ReadFileBytes(const std::string& path);
bool FileExists(const std::string& path);  // a file, not a folder
void RemoveFile(const std::string& path);  // no error when missing
void CopyFileTo(const std::string& from, const std::string& to);
// A new folder whose parent exists.
void CreateFolder(const std::string& path);
// Removes an empty folder; no error when missing.
void RemoveFolder(const std::string& path);
// A symbolic link `link` to the file `target` (a path relative to the link's
// folder, "\\" between its parts). Windows makes it with CreateSymbolicLinkW
// (which needs the right to); Wine's answers success and makes nothing, so
// under Wine the link is a Unix one, made by the system's ln, which Wine
// follows as Windows follows its own. False when neither way made one.
bool MakeSymbolicLink(const std::string& link, const std::string& target);
// Removes the link made by MakeSymbolicLink, not the file it points to.
bool RemoveSymbolicLink(const std::string& link);
// The path of the file that `path` names, links followed, as the system
// gives it ("\\?\" and the full path); empty when it cannot be opened.
std::string FinalPath(const std::string& path);
// Removes the folder with everything in it. Nothing is reported when a part
// cannot be removed.
void RemoveTree(const std::string& path);

}  // namespace kestrove::driver
