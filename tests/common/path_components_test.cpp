// Splitting a relative host path into the components its opened folders
// are keyed by, and joining them again.
#include "common/files/path_components.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

// The separators field is a set of characters, each splitting on its own: with "\\/" the path
// "Envir\\MonUseItems/a.txt" gives three parts.
struct Case {
  std::string_view path;
  std::string_view separators;
  std::vector<std::string_view> parts;
};

TEST(PathComponents, SplitAtEachSeparatorLeavingOutDotsAndEmptyParts) {
  // A "." part is dropped but ".." is kept, so the components still tell that a path climbs. A
  // backslash is an ordinary character where only "/" separates.
  const Case cases[] = {
      {"Envir/MonUseItems/a.txt", "/", {"Envir", "MonUseItems", "a.txt"}},
      {"./Envir//./a.txt/", "/", {"Envir", "a.txt"}},
      {"..", "/", {".."}},
      {"", "/", {}},
      {".", "/", {}},
      {"Envir\\MonUseItems/a.txt", "\\/", {"Envir", "MonUseItems", "a.txt"}},
      {"Envir\\a.txt", "/", {"Envir\\a.txt"}},
  };
  for (const Case& c : cases) EXPECT_EQ(pathComponents(c.path, c.separators), c.parts) << c.path;
}

TEST(PathComponents, JoinTheFirstOnesWithOneSeparator) {
  const std::vector<std::string_view> parts{"Envir", "MonUseItems", "a.txt"};
  EXPECT_EQ(joinedComponents(parts, 0, '/'), "");
  EXPECT_EQ(joinedComponents(parts, 2, '/'), "Envir/MonUseItems");
  EXPECT_EQ(joinedComponents(parts, 3, '\\'), "Envir\\MonUseItems\\a.txt");
  // A count beyond the three parts joins all of them instead of reading past the end.
  EXPECT_EQ(joinedComponents(parts, 9, '/'), "Envir/MonUseItems/a.txt");
}

TEST(PathComponents, AKeyAtOrBelowAnotherOnlyAtASeparator) {
  EXPECT_TRUE(isAtOrBelow("Envir", "Envir", '/'));
  EXPECT_TRUE(isAtOrBelow("Envir/MonUseItems", "Envir", '/'));
  EXPECT_TRUE(isAtOrBelow("Envir\\MonUseItems", "Envir", '\\'));
  // "Envir2" starts with the text of "Envir", but the next character is not the separator, so
  // comparing prefixes alone would wrongly accept it.
  EXPECT_FALSE(isAtOrBelow("Envir2", "Envir", '/'));
  EXPECT_FALSE(isAtOrBelow("Envir\\MonUseItems", "Envir", '/'));
  EXPECT_FALSE(isAtOrBelow("Env", "Envir", '/'));
}

}  // namespace
