// Maps the programs' Windows paths onto the host's file system, and takes
// host paths apart (posix/host_paths.cpp; on Windows
// win32/host_paths.cpp, where the mapping is the identity).
//
// Backslashes separate components; a relative path resolves against the
// current directory. Each component is looked up as written and, when
// that does not exist, by a name equal to it without regard to ASCII
// letter case (server directories copied from Windows have mixed case).
// Names are GBK texts in the programs and UTF-8 on a Linux host; a name
// that does not convert passes through as raw bytes, so every file stays
// reachable. A drive letter "X:\rest" maps to $WINEPREFIX/dosdevices/x:/rest
// (prefix ~/.wine by default) when that exists, else to /mnt/x/rest.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/text/text.h"

// The host path of the Windows path `path`. Components that exist are
// spelled as on disk; the first one that does not is kept as written
// (converted to a host name), as is everything after it, so a new file is
// created with the name the program gave it.
//   hostPath(".\\Envir\\Merchant.txt") == "./Envir/Merchant.txt"
//   (or "./envir/Merchant.txt" when the directory is spelled so on disk)
std::string hostPath(std::string_view path);

// The host places where hostPath looks for the drive path `path`
// ("X:\\rest"), in its order, spelled as written: under the Wine prefix
// (dosdevices/x:) and under /mnt/x. Empty for a path without a drive
// letter, and on Windows, where a drive path is the host's own.
//   driveHostPlaces("D:\\DB\\StdItems.DB")
//     == {"/root/.wine/dosdevices/d:/DB/StdItems.DB", "/mnt/d/DB/StdItems.DB"}
std::vector<std::string> driveHostPlaces(std::string_view path);

// Whether the Windows path `path` names a directory (a link to one counts).
//   isDirectoryPath("D:\\Mirserver\\Mud2\\DB")
bool isDirectoryPath(std::string_view path);

// The host's spelling of one GBK name (UTF-8 on Linux; raw bytes when the
// name does not convert).
std::string hostNameOf(std::string_view name);

// The GBK text of one name listed by the host (raw bytes when the name
// does not convert).
Text textNameOf(std::string_view hostName);

// The directory part of the host path `path`, up to and without its last
// separator (kept when it is the root); "." when it has none.
//   hostDirectoryOf("./Envir/Merchant.txt") == "./Envir"
std::string hostDirectoryOf(const std::string& path);

// The host path of the entry `name` of the host directory `directory`.
//   hostPathIn("./Envir", "Merchant.txt") == "./Envir/Merchant.txt"
std::string hostPathIn(const std::string& directory, std::string_view name);

// The last component of the host path `path`.
//   hostBaseName("./Envir/Merchant.txt") == "Merchant.txt"
std::string hostBaseName(const std::string& path);

// The longest start of the host name `name` that is at most `most` bytes
// and ends at a character boundary (UTF-8 on Linux, GBK on Windows).
//   hostNamePrefix("\xE5\xA5\x97\xE8\xA3\x85.txt", 4) == "\xE5\xA5\x97"  (Linux)
std::string_view hostNamePrefix(std::string_view name, std::size_t most);
