// The call table: the host's own calls (host_calls.h), and the table in
// use, which starts as those and which only tests change.
#include "common/files/file_system.h"

#include "common/files/host_calls.h"

const FileSystemCalls& hostFileSystem() {
  static const FileSystemCalls calls = {
      .open = hostCalls::openFile,
      .read = hostCalls::readFile,
      .write = hostCalls::writeFile,
      .flush = hostCalls::flushFile,
      .startWriteback = hostCalls::startWriteback,
      .flushData = hostCalls::flushData,
      .syncFileSystem = hostCalls::syncFileSystem,
      .close = hostCalls::closeFile,
      .replace = hostCalls::replaceFile,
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

namespace {

FileSystemCalls& table() {
  static FileSystemCalls calls = hostFileSystem();
  return calls;
}

}  // namespace

FileSystemCalls& fileSystem() { return table(); }

void restoreFileSystem() { table() = hostFileSystem(); }
