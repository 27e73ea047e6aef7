// The call table: the host's own calls (host_calls.h), where the table
// in use is, which starts as those and which only tests change, and the
// look whether a host path names a directory through it.
#include "common/files/file_system.h"

#include "common/files/host_calls.h"

// The table is built at the first call and lives on in the function, so the reference stays good
// for callers that keep its address, as callsInUse does.
const FileSystemCalls& hostFileSystem() {
  // Designators must keep the member order of FileSystemCalls, and a member left out becomes null
  // or false without an error. Entries that may be null, such as lock, are tested before the call,
  // as openLockedForRead does.
  static const FileSystemCalls calls = {
      .open = hostCalls::openFile,
      .read = hostCalls::readFile,
      .write = hostCalls::writeFile,
      .flush = hostCalls::flushFile,
      .startWriteback = hostCalls::startWriteback,
      .flushData = hostCalls::flushData,
      .syncFileSystem = hostCalls::syncFileSystem,
      .close = hostCalls::closeFile,
      .replace = hostCalls::renameOver,
#ifdef _WIN32
      .replaceFileW = hostCalls::replaceFileW,
      .moveFileW = hostCalls::moveFileW,
      .readIdentity = hostCalls::readIdentity,
      .writeIdentity = hostCalls::writeIdentity,
#endif
      .replacesHeldFile = hostCalls::replacesHeldFile,
      .remove = hostCalls::removeFile,
      .link = hostCalls::linkFile,
      .lock = hostCalls::lock,
      .stat = hostCalls::statFile,
      .statPath = hostCalls::statPath,
      .resolveLink = hostCalls::resolveLink,
      .setPermissions = hostCalls::setPermissions,
      .setDirectoryPermissions = hostCalls::setDirectoryPermissions,
      .setModifiedTime = hostCalls::setModifiedTime,
      .openListing = hostCalls::openListing,
      .nextEntry = hostCalls::nextEntry,
      .closeListing = hostCalls::closeListing,
      .openFileLimit = hostCalls::openFileLimit,
      .makeDirectory = hostCalls::makeDirectory,
      .mayWrite = hostCalls::mayWrite,
      .removeDirectory = hostCalls::removeDirectory,
      .keepFolders = hostCalls::keepFolders,
  };
  return calls;
}

// Gives the pointer itself by reference: assigning to it redirects every later fileCalls(), even
// the close of a handle that the previous table opened.
const FileSystemCalls*& callsInUse() {
  static const FileSystemCalls* calls = &hostFileSystem();
  return calls;
}

// False also covers a missing path and a failed look, so it does not prove that the name is free.
bool isHostDirectory(const std::string& host) {
  FileInfo info;
  return fileCalls().statPath(host.c_str(), true, &info) == FileResult::Done && info.kind == FileKind::Directory;
}
