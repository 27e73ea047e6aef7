// Sparse files for tests of the text file size limit: a file that claims
// far more bytes than the disk holds, on POSIX and on Windows alike.
#pragma once

#include <cstdint>
#include <string>

// Sets the size of the existing host file `path` (UTF-8) to `size` bytes
// without writing them: the added bytes read as zeros and take no disk
// space. False when the host refuses. (std::filesystem::resize_file will
// not do on Windows: MinGW's runtime refuses a size beyond the free disk
// space.)
//   ASSERT_TRUE(makeSparse(merchantListPath(server), std::uint64_t{200} << 30));
bool makeSparse(const std::string& path, std::uint64_t size);
