// Whether a program path names a directory (host_paths.h): its host path
// looked at with isHostDirectory, the one look through the call table
// that the host path mapping uses too (file_system.cpp).
#include "common/files/file_system.h"
#include "common/files/host_paths.h"

bool isDirectoryPath(std::string_view path) { return isHostDirectory(hostPath(path)); }
