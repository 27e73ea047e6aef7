// Crafted item tables beyond the reader's limits: gigabyte files (sparse,
// so they cost no disk) and headers stating more records than any item
// table holds. The catalogue refuses each one, and refusing it takes no
// more memory than a real table would: a child process reads the
// catalogue under an address-space limit and must end normally.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

#include "setconv/catalogue.h"
#include "setconv/paradox/paradox_limits.h"
#include "tests/paradox/table_files.h"
#include "tests/support/server_dir.h"

namespace {

constexpr uint64_t kMiB = uint64_t{1} << 20;
constexpr uint64_t kGiB = uint64_t{1} << 30;

// items_v5.DB (header 0x800 bytes, 1 KB blocks, 200 records of 24 bytes,
// fields at 0x78) made into a table of one-byte records (one alpha field
// of width 1) in 32 KB blocks, its first block full.
void makeOneByteRecords(ByteBuffer& file) {
  putU16(file, 0x00, 1);     // record size
  file[0x05] = 32;           // 32 KB blocks
  putU16(file, 0x21, 1);     // one field
  file[0x78] = 0x01;         // alpha
  file[0x79] = 1;            // of width 1
  putU16(file, 0x800, 0);    // block 1 is the last
  putU16(file, 0x804, 32761);  // and full: 32762 records
}

struct Crafted {
  const char* what;
  std::function<void(ByteBuffer&)> patch;  // applied to items_v5.DB
  uint64_t fileSize;                       // the file stretched to this size
  bool read;                               // whether the catalogue reads it
  uint64_t memory;                         // address space it may take
};

void PrintTo(const Crafted& c, std::ostream* out) { *out << c.what; }

const Crafted kCrafted[] = {
    {"2 GiB, header stating 10^9 records", [](ByteBuffer& f) { putU32(f, 0x06, 1'000'000'000); },
     2 * kGiB, false, 16 * kMiB},
    {"1 GiB, header stating 10^9 one-byte records",
     [](ByteBuffer& f) { makeOneByteRecords(f), putU32(f, 0x06, 1'000'000'000); }, kGiB, false,
     16 * kMiB},
    {"one byte over the size limit", [](ByteBuffer&) {}, kMaxTableFileBytes + 1, false, 16 * kMiB},
    {"within the size limit, header stating 10^9 records",
     [](ByteBuffer& f) { putU32(f, 0x06, 1'000'000'000); }, 32 * kMiB, false, 16 * kMiB},
    {"within both limits, stating more records than the file holds",
     [](ByteBuffer& f) { makeOneByteRecords(f), putU32(f, 0x06, kMaxTableRecords); }, 512 * 1024,
     false, 16 * kMiB},
    // Blocks of zeros after the chain are no records: a sound table, its
    // first item made an equipment item (StdMode 5).
    {"a sound table at the size limit",
     [](ByteBuffer& f) { f[0x806 + 14] = '\x80', f[0x806 + 15] = 5; }, kMaxTableFileBytes, true,
     96 * kMiB},
};

// Lays out the crafted table as D:\Mirserver\Mud2\DB\StdItems.DB of `server`.
void layOut(const TempServer& server, const Crafted& crafted) {
  ByteBuffer file = fixtureBytes("items_v5.DB");
  ASSERT_FALSE(file.empty());
  crafted.patch(file);
  const std::string path = makeItemDatabaseDir(server) + "/StdItems.DB";
  writeBytes(path, file);
  ASSERT_EQ(truncate(path.c_str(), static_cast<off_t>(crafted.fileSize)), 0);
}

// The address space the process holds now, in bytes.
uint64_t addressSpaceInUse() {
  std::ifstream statm("/proc/self/statm");
  uint64_t pages = 0;
  statm >> pages;
  return pages * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

// How the child that reads the catalogue under the bound ends.
constexpr int kRefused = 0;         // empty catalogue
constexpr int kRead = 1;            // names delivered
constexpr int kNoLimit = 2;         // the bound could not be set
constexpr int kBeyondTheBound = 3;  // an allocation failed

class CraftedTableTest : public testing::TestWithParam<Crafted> {};

TEST_P(CraftedTableTest, CatalogueReadsOnlyASoundTable) {
  TempServer server;
  layOut(server, GetParam());
  EXPECT_EQ(!readCatalogue().empty(), GetParam().read);
}

// AddressSanitizer reserves terabytes of address space for itself, so an
// address-space limit says nothing under it.
#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ADDRESS_SANITIZER 1
#endif
#endif

TEST_P(CraftedTableTest, CatalogueStaysWithinAMemoryBound) {
#ifdef UNDER_ADDRESS_SANITIZER
  GTEST_SKIP() << "address-space limits do not apply under AddressSanitizer";
#endif
  TempServer server;
  layOut(server, GetParam());
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlim_t limit = addressSpaceInUse() + GetParam().memory;
    const rlimit bound{limit, limit};
    if (setrlimit(RLIMIT_AS, &bound) != 0) _exit(kNoLimit);
    // An allocation beyond the bound throws std::bad_alloc. The child
    // catches it itself: GoogleTest would catch it and run the remaining
    // tests in the child too.
    int code = kBeyondTheBound;
    try {
      code = readCatalogue().empty() ? kRefused : kRead;
    } catch (...) {
    }
    _exit(code);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
  ASSERT_NE(WEXITSTATUS(status), kNoLimit) << "setrlimit failed";
  ASSERT_NE(WEXITSTATUS(status), kBeyondTheBound) << "an allocation went beyond the bound";
  EXPECT_EQ(WEXITSTATUS(status), GetParam().read ? kRead : kRefused);
}

INSTANTIATE_TEST_SUITE_P(Tables, CraftedTableTest, testing::ValuesIn(kCrafted));

}  // namespace
