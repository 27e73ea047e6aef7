// Large memory pages for the whole-file buffers.
//
// The tools hold whole files in memory: the merchant list and its
// converted text, a set list of hundreds of suits, each monster file.
// Backing such buffers with 4 KB pages costs one page fault per 4 KB on
// first touch, which on virtual machines can cost more than the
// conversion itself (64 MB: about half a second). glibc backs its large
// allocations with transparent huge pages when its tunable
// glibc.malloc.hugetlb is 1; tunables are read only at process start, so
// the program starts itself once more with the tunable set.
#pragma once

// Called first thing in main, before any other work: when the tunable is
// not set yet, sets it and replaces the process with a fresh start of the
// same program file with the same arguments. Returns (and the program
// goes on with ordinary pages) when that is not possible or not needed:
// not Linux with glibc, the tunable already set (or set to something
// else by the user), or the restart failed.
//   int main(int argc, char** argv) { useLargePages(argv); ... }
void useLargePages(char** argv);
