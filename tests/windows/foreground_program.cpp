// Prints the program file of the process whose window is in the
// foreground (the active window as the Windows side sees it, which a
// virtual X display without a window manager does not show), e.g.
// "Z:\tmp\one_copy\a\Dovrin.exe"; prints nothing when no window is.
#include <windows.h>

#include <cstdio>

int main() {
  const HWND foreground = GetForegroundWindow();
  DWORD process = 0;
  if (!foreground || !GetWindowThreadProcessId(foreground, &process)) return 0;
  const HANDLE handle = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process);
  if (!handle) return 0;
  wchar_t path[MAX_PATH * 4];
  DWORD length = sizeof path / sizeof path[0];
  if (QueryFullProcessImageNameW(handle, 0, path, &length)) std::printf("%ls\n", path);
  CloseHandle(handle);
  return 0;
}
