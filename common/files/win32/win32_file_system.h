// The table of Win32 calls through which the Windows file layer reaches
// the file system (the same idea as file_system.h on POSIX). Tests
// replace entries to make a call fail, with SetLastError telling why, and
// restore the table afterwards; the programs never change it.
#pragma once

#include <windows.h>

struct Win32FileCalls {
  HANDLE(WINAPI* createFile)(LPCWSTR path, DWORD access, DWORD share, LPSECURITY_ATTRIBUTES,
                             DWORD disposition, DWORD flags, HANDLE templateFile);
  BOOL(WINAPI* readFile)(HANDLE, LPVOID buffer, DWORD size, LPDWORD read, LPOVERLAPPED);
  BOOL(WINAPI* writeFile)(HANDLE, LPCVOID buffer, DWORD size, LPDWORD written, LPOVERLAPPED);
  BOOL(WINAPI* flushFileBuffers)(HANDLE);
  BOOL(WINAPI* closeHandle)(HANDLE);
  BOOL(WINAPI* getFileSizeEx)(HANDLE, PLARGE_INTEGER size);
  DWORD(WINAPI* getFileType)(HANDLE);
  DWORD(WINAPI* getFileAttributes)(LPCWSTR path);
  BOOL(WINAPI* moveFileEx)(LPCWSTR from, LPCWSTR to, DWORD flags);
  BOOL(WINAPI* deleteFile)(LPCWSTR path);
  HANDLE(WINAPI* findFirstFile)(LPCWSTR pattern, LPWIN32_FIND_DATAW entry);
  BOOL(WINAPI* findNextFile)(HANDLE, LPWIN32_FIND_DATAW entry);
  BOOL(WINAPI* findClose)(HANDLE);
};

// The table in use. Tests assign entries, for example
//   win32FileSystem().writeFile = [](HANDLE, LPCVOID, DWORD, LPDWORD, LPOVERLAPPED) -> BOOL WINAPI {
//     SetLastError(ERROR_DISK_FULL); return FALSE; };
Win32FileCalls& win32FileSystem();

// The table of the system's own calls.
const Win32FileCalls& hostWin32FileSystem();

// Puts every entry of the table in use back to the system's own call.
void restoreWin32FileSystem();
