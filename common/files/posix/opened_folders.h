// Paths inside the current directory (the server directory) reached
// through its folders, each opened relative to the one before it without
// following a symbolic link, so that every later call is an *at call on a
// folder that was opened and can not be swapped for a link meanwhile. An
// absolute path (drive D:, the item table through Wine's dosdevices) is
// used as it is. While kept (keep, the call table's keepFolders), the
// folders opened stay open for the next call that passes them: a batch
// opens each once.
#pragma once

#include <string>

namespace openedFolders {

// Where the last component of `path` lies: an open folder and the name in
// it. For an absolute path the folder is AT_FDCWD and the name the path.
// Folders opened only for this place are closed with it.
class Place {
 public:
  // `keepOnTheWay` false: the folders opened on the way are not kept even
  // while folders are kept (a listing holds only its own).
  explicit Place(const char* path, bool keepOnTheWay = true);
  ~Place();
  Place(const Place&) = delete;
  Place& operator=(const Place&) = delete;
  // False when a folder on the way is missing, no directory, or a link
  // (error() says which errno).
  bool ok() const { return error_ == 0; }
  int error() const { return error_; }
  int folder() const { return folder_; }
  // A path inside the current directory, not an absolute one.
  bool inside() const { return inside_; }
  const char* name() const { return name_.c_str(); }

 private:
  int folder_;
  bool owned_ = false;  // folder_ was opened for this place only
  bool inside_ = true;
  int error_ = 0;
  std::string name_;
};

// Keeps folders opened from now on (true) until as many releases (false);
// the last release closes them.
void keep(bool keepThem);

// Lends the open listing `folder` of the directory `path` to the calls on
// its entries until takeBack: each entry's look needs no second open.
void lend(const std::string& path, int folder);
void takeBack(int folder);

// Forgets the opened folder `path` and every folder under it (one that
// was removed or renamed).
void forget(const std::string& path);

// The folder just made at `path` (the entry `name` of `folder`): opened
// right away without following a link and noted only when it is a
// directory of this process's user, held until the next folder is made,
// the kept folders are let go, or takeMade takes it; while folders are
// kept, the later calls below it use it too.
void noteMade(const std::string& path, int folder, const char* name);

// The descriptor of the folder made last at `path`, or -1 when the last
// one made is another; the caller closes it.
int takeMade(const std::string& path);

}  // namespace openedFolders
