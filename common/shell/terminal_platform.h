// The system calls of the terminal mode, as each platform makes them
// (common/posix/posix_terminal.cpp, common/win32/win32_terminal.cpp):
// the command line, the directory the run works in, the terminal's text.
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

enum class TerminalStream { Output, Error };

// Writes `utf8` (lines ended by LF) to standard output or standard error
// in the terminal's encoding, with the platform's line ends.
void writeTerminal(TerminalStream stream, std::string_view utf8);
