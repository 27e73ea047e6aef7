// A program that imports a function Windows 7 lacks (GetDpiForWindow,
// Windows 10 version 1607): win7_imports_check.py must refuse it. Built
// only for that check, never run.
#include <windows.h>

// Declared here: the build targets Windows 7, whose headers leave it out.
extern "C" __declspec(dllimport) UINT WINAPI GetDpiForWindow(HWND window);

int main() { return static_cast<int>(GetDpiForWindow(GetDesktopWindow())); }
