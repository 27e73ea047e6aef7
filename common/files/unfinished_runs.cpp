// Clearing the folders of backup runs that were killed part way
// (backup_steps.h): a killed run may leave links to files it never
// replaced (the live files themselves, changed by every later edit) and
// copies cut off under their temporary names; neither is a backup.
#include <string>
#include <string_view>
#include <vector>

#include "common/files/backup_steps.h"
#include "common/files/host_paths.h"

namespace {

constexpr std::string_view kMarkerEnd = ".unfinished";

// The names in the host directory `host`; none when it can not be listed.
std::vector<std::string> entriesOf(const std::string& host) {
  std::vector<std::string> names;
  FileHandle listing = kNoFile;
  if (fileSystem().openListing(host.c_str(), &listing) != FileResult::Done) return names;
  std::string name;
  FileKind kind = FileKind::Unknown;
  while (fileSystem().nextEntry(listing, &name, &kind)) names.push_back(name);
  fileSystem().closeListing(listing);
  return names;
}

// True when the run folder `folder` ("<date>-<time> <tool>[ (n)]") is one
// of `toolName`'s.
bool isRunOf(std::string_view folder, std::string_view toolName) {
  constexpr std::size_t kStampLength = 16;  // "20261216-130522 "
  if (folder.size() <= kStampLength || folder[kStampLength - 1] != ' ') return false;
  const std::string_view tool = folder.substr(kStampLength);
  return tool == toolName || (tool.starts_with(toolName) && tool.substr(toolName.size()).starts_with(" (") && tool.ends_with(")"));
}

// A copy in the making: ".<name>.tmp" or ".<start>~<hash>.tmp" (temp_name.h).
bool isCutOffCopy(std::string_view name) { return name.size() > 5 && name.starts_with('.') && name.ends_with(".tmp"); }

// Removes from the backup directory `backup` every entry that is the file
// at the same place in the server directory `server`, and every cut-off
// copy, then the directory itself if that emptied it.
void clearDirectory(const std::string& backup, const std::string& server) {
  for (const std::string& name : entriesOf(backup)) {
    const std::string kept = hostPathIn(backup, name);
    FileInfo info;
    if (fileSystem().statPath(kept.c_str(), false, &info) != FileResult::Done) continue;
    const std::string live = hostPathIn(server, name);
    FileInfo liveInfo;
    if (info.kind == FileKind::Directory) {
      clearDirectory(kept, live);
    } else if ((info.kind == FileKind::Regular && isCutOffCopy(name)) ||
               (fileSystem().statPath(live.c_str(), false, &liveInfo) == FileResult::Done &&
                liveInfo.identity == info.identity)) {
      fileSystem().remove(kept.c_str());
    }
  }
  fileSystem().removeDirectory(backup.c_str());
}

}  // namespace

void clearUnfinishedRuns(std::string_view toolName) {
  const std::string backups = hostBackupsFolder();
  for (const std::string& name : entriesOf(backups)) {
    if (name.size() <= 1 + kMarkerEnd.size() || !name.starts_with('.') || !name.ends_with(kMarkerEnd)) continue;
    const std::string folder = name.substr(1, name.size() - 1 - kMarkerEnd.size());
    if (!isRunOf(folder, toolName)) continue;
    clearDirectory(hostPathIn(backups, folder), ".");
    fileSystem().remove(hostPathIn(backups, name).c_str());
  }
}
