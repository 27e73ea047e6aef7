// The ten numbered monster files of the restore and killed-run tests
// (Linux and Windows): m0.txt to m9.txt, each in the source form, and
// what each becomes once converted.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tests/monconv/talmere_server.h"
#include "tests/support/server_dir.h"

inline constexpr int kFiles = 10;

inline std::string oldContent(int i) { return "[BaseInfo]\r\nName=m" + std::to_string(i) + "\r\nDressName=x\r\n"; }
inline std::string newContent(int i) { return "[Info]\r\nName=m" + std::to_string(i) + "\r\nUseItems0=x\r\n"; }

// "m<i>.txt"; built by appending (GCC 12 reports a false -Wrestrict for a
// literal joined to a temporary string).
inline std::string nameOf(int i) {
  std::string name = "m";
  return name.append(std::to_string(i)).append(".txt");
}

// Its path relative to Mir200.
inline std::string relativeOf(int i) {
  std::string path = "Envir/MonUseItems/";
  return path.append(nameOf(i));
}

// The relative paths of the numbered files of `server` that hold their
// converted content, sorted: the files a run replaced.
inline std::vector<std::string> replacedFiles(const TempServer& server) {
  std::vector<std::string> replaced;
  for (int i = 0; i < kFiles; ++i) {
    if (readBytes(monsterFile(server, nameOf(i))) == newContent(i)) replaced.push_back(relativeOf(i));
  }
  std::sort(replaced.begin(), replaced.end());
  return replaced;
}
