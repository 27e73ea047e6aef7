// The names a directory listing delivered, each tied to the exact host
// entry it came from. A name is only a name: a path whose last component
// is a name delivered by the listing of its directory reaches exactly
// that entry, never split at a backslash it may hold (a Linux name may),
// never another entry whose name gives the same GBK text, never one found
// by letter case. Both hosts' path mappings look here first.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/text/text.h"

// Forgets what earlier listings of the directory `directory` (a Windows
// path as the program wrote it, ending in its separator or empty)
// delivered; a new listing of it begins.
void forgetListedNames(std::string_view directory);

// The text a listing of `directory` delivers for the entry `hostName` of
// the host directory `hostDirectory`, whose GBK text is `name`: `name`
// itself, or when an entry delivered before gave that text already, the
// first of name~2, name~3, ... (before the extension: "a~2.txt") not yet
// delivered. Records the text so that hostPath reaches that entry.
//   deliverListedName(".\\Envir\\MonUseItems\\", "a.txt", "./Envir/MonUseItems", "a.txt") == "a.txt"
Text deliverListedName(std::string_view directory, const Text& name, const std::string& hostDirectory,
                       const std::string& hostName);

// The host path of the entry that a listing delivered as the last
// component of `path`, when it did; nothing otherwise.
//   listedHostPath(".\\Envir\\MonUseItems\\..\\x.txt") == "./Envir/MonUseItems/..\\x.txt"
//   (after a listing delivered that name for that entry)
std::optional<std::string> listedHostPath(std::string_view path);
