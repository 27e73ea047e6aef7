// Tests of the Windows file layer: a temporary server directory made the
// current directory, the call table put back afterwards, and helpers to
// name files by their GBK names and to make calls of the table fail.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "tests/support/file_calls.h"
#include "common/text/gbk_wide.h"
#include "tests/support/server_dir.h"

class Win32FilesTest : public testing::Test {
 protected:
  void SetUp() override {
    wchar_t previous[MAX_PATH];
    ASSERT_NE(GetCurrentDirectoryW(MAX_PATH, previous), 0u);
    previousDir_ = previous;
    ASSERT_TRUE(SetCurrentDirectoryW(wide(server_.mir200).c_str()));
  }
  void TearDown() override {
    restoreFileSystem();
    ASSERT_TRUE(SetCurrentDirectoryW(previousDir_.c_str()));
  }

  // The wide form of a GBK (or ASCII) path.
  static std::wstring wide(const std::string& gbk) { return gbkToWide(gbk).value(); }

  // The bytes of the file at GBK path `path` (relative to Mir200).
  static std::string bytesAt(const std::string& path) {
    const HANDLE file = CreateFileW(wide(path).c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE) return "<missing>";
    std::string bytes(1 << 16, '\0');
    DWORD got = 0;
    ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr);
    CloseHandle(file);
    bytes.resize(got);
    return bytes;
  }

  // Writes `bytes` to the file at GBK path `path` (relative to Mir200).
  static void putBytes(const std::string& path, const std::string& bytes) {
    const HANDLE file = CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
    DWORD wrote = 0;
    ASSERT_TRUE(WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &wrote, nullptr));
    CloseHandle(file);
  }

  // The names in `directory` (relative to Mir200), other than "." and "..".
  static std::vector<std::wstring> entriesOf(const std::string& directory) {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW entry;
    const HANDLE find = FindFirstFileW(wide(directory + "\\*").c_str(), &entry);
    if (find == INVALID_HANDLE_VALUE) return names;
    do {
      const std::wstring name = entry.cFileName;
      if (name != L"." && name != L"..") names.push_back(name);
    } while (FindNextFileW(find, &entry));
    FindClose(find);
    return names;
  }

  TempServer server_;

 private:
  std::wstring previousDir_;
};
