// Temporary server directories for tests: a fresh Mir200 with its Envir
// tree under a temporary root, removed again when the test ends, plus
// byte-exact file helpers.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A temporary <root>/Mir200/Envir tree (with UserData and MonUseItems),
// removed with everything in it when the object goes away.
struct TempServer {
  TempServer();
  ~TempServer();
  TempServer(const TempServer&) = delete;
  TempServer& operator=(const TempServer&) = delete;

  std::string root;    // the temporary directory
  std::string mir200;  // root + "/Mir200": the program's directory
  std::string envir;   // mir200 + "/Envir"

  // mir200 + "/" + relative (forward slashes).
  std::string path(std::string_view relative) const;
};

// Writes `bytes` to the host file `path`, creating its directories.
void writeBytes(const std::string& path, std::string_view bytes);

// The bytes of the host file `path`; the empty string when it can not be read.
std::string readBytes(const std::string& path);

// True when the host path `path` exists.
bool pathExists(const std::string& path);

// The regular files below the host directory `directory`, as paths
// relative to it with "/" between components, sorted; none when it does
// not exist.
//   filesBelow(server.mir200 + "/Envir") holds "MonUseItems/a.txt"
std::vector<std::string> filesBelow(const std::string& directory);

// The names of the entries of the host directory `directory`, sorted;
// none when it does not exist.
std::vector<std::string> namesIn(const std::string& directory);

// Makes drive D: of a Wine prefix of the test's own (under server.root)
// point at server.root + "/D", sets WINEPREFIX to that prefix, and
// creates and returns the host directory of D:\Mirserver\Mud2\DB.
std::string makeItemDatabaseDir(const TempServer& server);
