// The system calls of the terminal mode, as each platform makes them
// (common/posix/posix_terminal.cpp, common/win32/win32_terminal.cpp):
// the command line, the directory the run works in, the terminal's text,
// the operator's Ctrl-C.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// The program's arguments after its name, as UTF-8.
#ifdef _WIN32
std::vector<std::string> programArguments();  // from the process's command line
#else
std::vector<std::string> programArguments(int argc, char** argv);
#endif

// Makes the directory of the program file the current directory; false
// when it can not be found or entered.
bool enterProgramDirectory();

// Makes `path` (UTF-8) the current directory; false when it is no
// directory that can be entered.
bool enterDirectory(const std::string& path);

// Reads the whole file `path` (UTF-8, the host's form, relative to the
// directory the program was started in) into `bytes`; false when it can
// not be opened or read.
bool readArgumentFile(const std::string& path, std::string* bytes);

// The current directory (UTF-8), in the platform's spelling; empty when
// it can not be told.
std::string currentDirectoryPath();

// The separator of the components of a path, as the platform writes it.
char platformPathSeparator();

enum class TerminalStream { Output, Error };

// Writes `utf8` (lines ended by LF) to standard output or standard error
// in the terminal's encoding (the locale's on POSIX systems; the
// console's code page on Windows, UTF-8 where there is no console), with
// the platform's line ends. False when it could not be written whole (a
// full disk, a closed pipe); there is nothing to write to: true.
bool writeTerminal(TerminalStream stream, std::string_view utf8);

// From now on Ctrl-C and the requests to end the process (SIGINT and
// SIGTERM; on Windows Ctrl-C, Ctrl-Break and the console's close) ask the
// run to stop (run_stop.h) instead of ending the process, and a closed
// pipe makes a write fail instead of ending it.
void catchStopRequests();

// The run has ended: a close of the console that waits for it may now
// end the process.
void runEndedForStopRequests();
