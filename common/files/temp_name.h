// The one temporary name of a file a replacement or a backup copy writes
// first: ".<name>.tmp" beside it, or for a name too long for that, the
// start of the name and a hash of all of it: ".<start>~<hash>.tmp". The
// name ends in ".tmp", so it never matches "*.txt".
#pragma once

#include <string>

//   tempPathOf("./Envir/Merchant.txt") == "./Envir/.Merchant.txt.tmp"
std::string tempPathOf(const std::string& target);

// The temporary name beside the host name `name`, in the same directory.
//   tempNameOf("Merchant.txt") == ".Merchant.txt.tmp"
std::string tempNameOf(std::string_view name);

// True when `candidate` is exactly the temporary name of `name`.
//   isTempNameOf(".Merchant.txt.tmp", "Merchant.txt") == true
bool isTempNameOf(std::string_view candidate, std::string_view name);
