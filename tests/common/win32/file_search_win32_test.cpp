// firstMatchingFile and nextMatchingFile on Windows: the system's listing
// order, directories passed over, hidden files and GBK names delivered,
// names matched without regard to case and never through short names.
#include <algorithm>
#include <vector>

#include "common/files/files.h"
#include "tests/common/win32/win32_file_fixture.h"
#include "tests/support/files_testing.h"

namespace {

using SearchWin32 = Win32FilesTest;

std::vector<Text> everyMatch(const Text& pattern) {
  std::vector<Text> names;
  FileSearch search;
  for (ListedFile file = firstMatchingFile(pattern, search); !file.name.empty();
       file = nextMatchingFile(search)) {
    names.push_back(file.name);
  }
  EXPECT_EQ(nextMatchingFile(search).name, "");  // stays ended
  return names;
}

TEST_F(SearchWin32, ListsMatchingFilesInDirectoryOrder) {
  const std::string dir = "Envir\\MonUseItems\\";
  for (const char* name : {"b.txt", "A.TXT", "h.txt", "\xBC\xD7.txt", "c.doc", "d.txt2"}) {
    putBytes(dir + name, "x");
  }
  ASSERT_TRUE(CreateDirectoryW(L"Envir\\MonUseItems\\x.txt", nullptr));
  ASSERT_TRUE(SetFileAttributesW(L"Envir\\MonUseItems\\h.txt", FILE_ATTRIBUTE_HIDDEN));

  std::vector<Text> expected;  // the system's own order, filtered as the search must
  for (const std::wstring& name : entriesOf("Envir\\MonUseItems")) {
    const Text gbk = wideToGbk(name).value();
    if (gbk.size() >= 4 && _stricmp(gbk.c_str() + gbk.size() - 4, ".txt") == 0 && gbk != "x.txt") {
      expected.push_back(gbk);
    }
  }
  ASSERT_EQ(expected.size(), 4u);
  EXPECT_EQ(everyMatch(".\\Envir\\MonUseItems\\*.txt"), expected);
}

TEST_F(SearchWin32, AMissingDirectoryOrNoMatchGivesNothing) {
  putBytes("Envir\\MonUseItems\\a.doc", "x");
  EXPECT_EQ(everyMatch(".\\Envir\\Nothing\\*.txt"), std::vector<Text>{});
  EXPECT_EQ(everyMatch(".\\Envir\\MonUseItems\\*.txt"), std::vector<Text>{});
}

TEST_F(SearchWin32, AnEndedSearchDeliversNothing) {
  putBytes("Envir\\MonUseItems\\a.txt", "x");
  putBytes("Envir\\MonUseItems\\b.txt", "x");
  FileSearch search;
  EXPECT_NE(firstMatchingFile(".\\Envir\\MonUseItems\\*.txt", search).name, "");
  endFileSearch(search);
  EXPECT_EQ(nextMatchingFile(search).name, "");
}

}  // namespace
