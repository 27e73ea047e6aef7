// The host's own calls, one for each entry of the call table
// (file_system.h), defined by posix/file_system.cpp or
// win32/file_system.cpp (the Windows replacement's own calls by
// win32/replace.cpp); file_system.cpp fills the table with them.
// A call the host lacks is a null pointer there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/files/file_system.h"

namespace hostCalls {

FileResult openFile(const char* path, OpenMode mode, FileHandle* file);
int64_t readFile(FileHandle file, uint64_t offset, void* buffer, std::size_t size);
int64_t writeFile(FileHandle file, const void* buffer, std::size_t size);
bool flushFile(FileHandle file);
bool closeFile(FileHandle file);
bool renameOver(const char* from, const char* to);
bool removeFile(const char* path);
bool linkFile(const char* existing, const char* name);
bool statFile(FileHandle file, FileInfo* info);
FileResult statPath(const char* path, bool followLink, FileInfo* info);
bool setPermissions(FileHandle to, const FileInfo& like);
bool setDirectoryPermissions(const char* path, const FileInfo& like);
bool setModifiedTime(FileHandle file, int64_t modifiedNs);
FileResult openListing(const char* path, FileHandle* listing);
bool nextEntry(FileHandle listing, std::string* name, FileKind* kind);
void closeListing(FileHandle listing);
uint64_t openFileLimit();
FileResult makeDirectory(const char* path);
bool mayWrite(const char* path);
bool removeDirectory(const char* path);
void keepFolders(bool keep);

extern bool (*const startWriteback)(FileHandle file);
extern bool (*const flushData)(FileHandle file);
extern bool (*const syncFileSystem)(FileHandle file);
extern const bool replacesHeldFile;
extern bool (*const lock)(FileHandle file, LockKind kind);
extern bool (*const resolveLink)(const char* path, std::string* resolved);

#ifdef _WIN32
// win32/replace.cpp
extern int(__stdcall* const replaceFileW)(const wchar_t* replaced, const wchar_t* replacement,
                                          const wchar_t* backup, unsigned long flags, void* exclude,
                                          void* reserved);
extern int(__stdcall* const moveFileW)(const wchar_t* from, const wchar_t* to, unsigned long flags);
bool readIdentity(const wchar_t* path, KeptIdentity* identity);
bool writeIdentity(const wchar_t* path, const KeptIdentity& identity);
#endif

}  // namespace hostCalls
