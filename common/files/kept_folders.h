// How long the opened folders on the way to paths stay open, the same on
// every host (posix/opened_folders.cpp, win32/opened_folders.cpp): from
// the first holder's keep (a batch, the walk of the killed runs' clean-up)
// until the last holder lets go.
#pragma once

// Counts a holder in (`keep`) or out of `holders`; true when the last one
// went out, so the kept folders are to be closed. A holder let go that
// never came in is ignored.
//   if (lastHolderLeft(state.holders, keepThem)) closeKeptFolders();
inline bool lastHolderLeft(int& holders, bool keep) {
  if (keep) {
    ++holders;
    return false;
  }
  return holders > 0 && --holders == 0;
}
