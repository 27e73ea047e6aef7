// Monster equipment files for Talmere's benchmarks: the same deterministic
// files on every run, 3 to 5 KB each, with the keywords in mixed case.
#pragma once

#include <string>
#include <vector>

// `count` files of 3 to 5 KB, the same on every run: monster sections
// (header, slot keys, skills, drops, a Chinese name and a comment, CR LF
// lines), keywords in mixed case.
//   makeMonsterFiles(2000).size() == 2000
std::vector<std::string> makeMonsterFiles(int count);

// The name of file `index`: "m<index>.txt".
//   monsterFileName(7) == "m7.txt"
std::string monsterFileName(int index);
