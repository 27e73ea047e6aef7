// The scale of the screen a window stands on, in dots per inch (96: 100 %),
// and the backend's pixel sizes at that scale. The windows are described in
// pixels at 96 DPI; each window is laid out at its own monitor's DPI.
// GetDpiForWindow and GetDpiForSystem are Windows 10's: they are looked up
// at run time, so the programs still start on Windows 7, where the screen's
// device context gives the system's DPI, the one every window then has.
#include "common/win32/win32_state.h"

namespace {

using DpiOfWindow = UINT(WINAPI*)(HWND);
using DpiOfSystem = UINT(WINAPI*)();

// A function of user32.dll by name, or nullptr where Windows lacks it.
template <typename Function>
Function user32Function(const char* name) {
  const HMODULE user32 = GetModuleHandleW(L"user32.dll");
  return user32 ? reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(user32, name)))
                : nullptr;
}

}  // namespace

int systemDpi() {
  static const DpiOfSystem ofSystem = user32Function<DpiOfSystem>("GetDpiForSystem");
  if (ofSystem) return static_cast<int>(ofSystem());
  const HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : kStandardDpi;
  if (screen) ReleaseDC(nullptr, screen);
  return dpi > 0 ? dpi : kStandardDpi;
}

int dpiOfWindow(HWND window) {
  static const DpiOfWindow ofWindow = user32Function<DpiOfWindow>("GetDpiForWindow");
  const int dpi = ofWindow && window ? static_cast<int>(ofWindow(window)) : 0;
  return dpi > 0 ? dpi : systemDpi();
}

int scaled(int pixels, int dpi) { return MulDiv(pixels, dpi, kStandardDpi); }

int unscaled(int pixels, int dpi) { return MulDiv(pixels, kStandardDpi, dpi); }
