// The system's own file calls, gathered in the replaceable table.
#include "common/files/win32/win32_file_system.h"

namespace {

constexpr Win32FileCalls kHostCalls = {
    CreateFileW,      ReadFile,          WriteFile,   FlushFileBuffers, CloseHandle,
    GetFileSizeEx,    GetFileType,       GetFileAttributesW,
    MoveFileExW,      DeleteFileW,       FindFirstFileW, FindNextFileW, FindClose,
};

Win32FileCalls calls = kHostCalls;

}  // namespace

Win32FileCalls& win32FileSystem() { return calls; }

const Win32FileCalls& hostWin32FileSystem() { return kHostCalls; }

void restoreWin32FileSystem() { calls = kHostCalls; }
