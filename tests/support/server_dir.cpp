// Temporary server directories and byte-exact file helpers for tests.
#include "tests/support/server_dir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace fs = std::filesystem;

#ifdef _WIN32
#include <random>

namespace {

// mkdtemp for Windows: a new directory named by the pattern with its six
// X replaced by random digits.
char* mkdtemp(char* pattern) {
  // The generator is seeded once per process, so later calls continue the same sequence instead of
  // starting it again.
  static std::mt19937 random{std::random_device{}()};
  const std::size_t length = std::char_traits<char>::length(pattern);
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Only the last six characters change, so the pattern must be at least six long; with fewer,
    // length - 6 would wrap around.
    for (std::size_t i = length - 6; i < length; ++i) pattern[i] = char('0' + random() % 10);
    std::error_code error;
    // An existing directory makes create_directory return false, so a name already taken leads to
    // another try; after 100 tries the result is null.
    if (fs::create_directory(pattern, error)) return pattern;
  }
  return nullptr;
}

// The third argument, the overwrite flag of POSIX, is ignored: _putenv_s replaces an existing
// value in any case.
int setenv(const char* name, const char* value, int) { return _putenv_s(name, value); }

}  // namespace
#endif

namespace {

// The tests spell host paths in UTF-8 on every host; on Windows a narrow
// path would otherwise go through the system's ANSI code page.
fs::path hostFsPath(const std::string& path) {
#ifdef _WIN32
  return fs::path(std::u8string(path.begin(), path.end()));
#else
  return fs::path(path);
#endif
}

}  // namespace

TempServer::TempServer() {
  std::string pattern = (fs::temp_directory_path() / "server-XXXXXX").string();
  // mkdtemp writes the chosen name into the string's own buffer, so root may be copied from
  // pattern only after this call.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  root = pattern;
  mir200 = root + "/Mir200";
  envir = mir200 + "/Envir";
  fs::create_directories(envir + "/UserData");
  fs::create_directories(envir + "/MonUseItems");
}

TempServer::~TempServer() {
  // Every step here takes an error code, because an exception leaving a destructor would end the
  // test program.
  std::error_code ignored;
  // Tests make files read-only; give the owner write access back first.
  for (auto it = fs::recursive_directory_iterator(root, ignored);
       it != fs::recursive_directory_iterator(); it.increment(ignored)) {
    // The entry is changed before the iterator advances, so a directory gets its rights back
    // before the walk goes down into it.
    fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  fs::remove_all(root, ignored);
}

std::string TempServer::path(std::string_view relative) const {
  return mir200 + "/" + std::string(relative);
}

void writeBytes(const std::string& path, std::string_view bytes) {
  const fs::path p = hostFsPath(path);
  // A bare file name has no parent, and create_directories would fail on the empty path.
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open is caught here too, since writing to a stream that is not open sets its error
  // state.
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string readBytes(const std::string& path) {
  // Opening at the end lets tellg give the size, and binary mode keeps CR LF as two bytes on
  // Windows.
  std::ifstream in(hostFsPath(path), std::ios::binary | std::ios::ate);
  if (!in) return {};
  const std::streamoff size = in.tellg();
  if (size <= 0) return {};
  std::string bytes(static_cast<std::size_t>(size), '\0');
  in.seekg(0);
  in.read(bytes.data(), size);
  bytes.resize(static_cast<std::size_t>(in.gcount()));
  return bytes;
}

bool pathExists(const std::string& path) {
  std::error_code ignored;
  // The link itself is examined, not its target, so a dangling symbolic link counts as existing.
  return fs::exists(fs::symlink_status(hostFsPath(path), ignored));
}

namespace {

// The UTF-8 spelling of a path the tests read from the host.
std::string utf8Of(const fs::path& path) {
  const std::u8string name = path.generic_u8string();
  return std::string(name.begin(), name.end());
}

}  // namespace

std::vector<std::string> filesBelow(const std::string& directory) {
  std::vector<std::string> files;
  std::error_code ignored;
  const fs::path top = hostFsPath(directory);
  for (auto it = fs::recursive_directory_iterator(top, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored)) {
    if (it->is_regular_file(ignored)) files.push_back(utf8Of(fs::relative(it->path(), top, ignored)));
  }
  // Directory iteration has no defined order; sorting lets tests compare whole lists.
  std::sort(files.begin(), files.end());
  return files;
}

std::vector<std::string> namesIn(const std::string& directory) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (auto it = fs::directory_iterator(hostFsPath(directory), ignored); it != fs::directory_iterator();
       it.increment(ignored)) {
    names.push_back(utf8Of(it->path().filename()));
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string makeItemDatabaseDir(const TempServer& server) {
  const std::string prefix = server.root + "/wine";
  fs::create_directories(prefix + "/dosdevices");
  fs::create_directories(server.root + "/D");
  std::error_code ignored;
  // Removes a link left by an earlier call for the same server, as creating it again would throw;
  // the directory it points to stays.
  fs::remove(prefix + "/dosdevices/d:", ignored);
  fs::create_directory_symlink(server.root + "/D", prefix + "/dosdevices/d:");
  // The environment belongs to the whole process, so a later call for another server redirects
  // drive D: for everything that reads the variable afterwards.
  setenv("WINEPREFIX", prefix.c_str(), 1);
  const std::string db = server.root + "/D/Mirserver/Mud2/DB";
  fs::create_directories(db);
  return db;
}
