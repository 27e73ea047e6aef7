// Clearing the folders of backup runs that were killed part way
// (backup_steps.h): a killed run may leave links to files it never
// replaced (the live files themselves, changed by every later edit) and
// copies cut off under their temporary names; neither is a backup. Only
// what is proven to be one of those goes: the folders are walked as they
// are (a link among them, of any kind, is left alone and logged, never
// followed), each step through folders opened without following a link.
#include <string>
#include <string_view>
#include <vector>

#include "common/files/backup_steps.h"
#include "common/files/files.h"
#include "common/files/host_paths.h"
#include "common/files/run_name.h"
#include "common/files/temp_name.h"
#include "common/text/gbk.h"

namespace {

// The names in the host directory `host`; none when it can not be listed
// (a link is never listed through).
std::vector<std::string> entriesOf(const std::string& host) {
  std::vector<std::string> names;
  FileHandle listing = kNoFile;
  if (fileCalls().openListing(host.c_str(), &listing) != FileResult::Done) return names;
  std::string name;
  FileKind kind = FileKind::Unknown;
  while (fileCalls().nextEntry(listing, &name, &kind)) names.push_back(name);
  fileCalls().closeListing(listing);
  return names;
}

// The file `live` in the server directory is the file `kept`: looked at
// without following a link; where the live name is a link (a fixed name
// the operator linked, whose backup is a link to the file it names), the
// file it names counts too. Only the kept name is ever removed, so a
// match loses nothing: the file lives on under its live name.
bool isLiveFile(const std::string& live, const FileInfo& kept) {
  FileInfo info;
  if (fileCalls().statPath(live.c_str(), false, &info) != FileResult::Done) return false;
  if (info.kind == FileKind::Regular) return info.identity == kept.identity;
  return info.kind == FileKind::Link && fileCalls().statPath(live.c_str(), true, &info) == FileResult::Done &&
         info.kind == FileKind::Regular && info.identity == kept.identity;
}

// True when `name` is the temporary name of an entry of the server
// directory `server` that is no directory: the place of a backup, beside
// which a copy was being written.
bool isCutOffCopy(const std::string& name, const std::string& server) {
  for (const std::string& entry : entriesOf(server)) {
    FileInfo info;
    if (isTempNameOf(name, entry) &&
        fileCalls().statPath(hostPathIn(server, entry).c_str(), false, &info) == FileResult::Done &&
        info.kind != FileKind::Directory) {
      return true;
    }
  }
  return false;
}

// The log line of a link left alone at `shown` (GBK, 转换备份\...).
Text linkLine(const Text& shown) { return shown + gbkText(" 是链接，未清理\r\n"); }

// Removes from the backup directory `backup` every regular file that is
// the live file at the same place in the server directory `server`, and
// every cut-off copy beside such a place, then each directory emptied by
// that; links are logged in `log` and left alone, anything else stays.
// True when something below `backup` went.
bool clearDirectory(const std::string& backup, const std::string& server, const Text& shown, Text* log) {
  bool removed = false;
  for (const std::string& name : entriesOf(backup)) {
    const std::string kept = hostPathIn(backup, name);
    const std::string live = hostPathIn(server, name);
    const Text shownKept = shown + "\\" + textNameOf(name);
    FileInfo info;
    if (fileCalls().statPath(kept.c_str(), false, &info) != FileResult::Done) continue;
    if (info.kind == FileKind::Link) {
      *log += linkLine(shownKept);
    } else if (info.kind == FileKind::Directory) {
      // Removed only when that emptied it: a directory that was empty
      // already is not known to be the run's.
      if (clearDirectory(kept, live, shownKept, log)) {
        fileCalls().removeDirectory(kept.c_str());
        removed = true;
      }
    } else if (info.kind == FileKind::Regular && (isLiveFile(live, info) || isCutOffCopy(name, server))) {
      removed = fileCalls().remove(kept.c_str()) || removed;
    }
  }
  return removed;
}

}  // namespace

Text clearUnfinishedRuns(std::string_view toolName, const std::string& backups, const Text& shownBackups) {
  Text log;
  // Each folder of the walk is opened once and used while it lasts.
  fileCalls().keepFolders(true);
  for (const std::string& name : entriesOf(backups)) {
    const std::optional<std::string> folder = folderOfMarker(name);
    if (!folder || !isRunFolderOf(*folder, toolName)) continue;
    const std::string host = hostPathIn(backups, *folder);
    FileInfo info;
    if (fileCalls().statPath(host.c_str(), false, &info) != FileResult::Done) continue;
    const Text shown = shownBackups + "\\" + textNameOf(*folder);
    if (info.kind == FileKind::Link) {
      log += linkLine(shown);
      continue;
    }
    if (info.kind != FileKind::Directory) continue;
    if (clearDirectory(host, ".", shown, &log)) fileCalls().removeDirectory(host.c_str());
    fileCalls().remove(hostPathIn(backups, name).c_str());
  }
  fileCalls().keepFolders(false);
  return log;
}
