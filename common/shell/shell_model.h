// The shell's model of every live window instance and its controls: the
// authority on texts (GBK), check marks, list items and pending
// destruction. Backends only mirror it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/shell/shell.h"

struct WindowInstance;

// One item of a check-list box.
struct ListItem {
  Text text;
  bool checked = false;
};

// The live state of one control of a window instance.
struct ControlState {
  const ControlDescription* description = nullptr;
  WindowInstance* owner = nullptr;
  Text text;                    // caption or edit box content, GBK
  bool checked = false;         // check boxes
  std::vector<ListItem> items;  // check-list boxes
  uint64_t itemsChanged = 0;    // check-list boxes: items added or removed so far
};

// One live instance of a window description.
struct WindowInstance {
  const WindowDescription* description = nullptr;
  uint64_t serial = 0;  // unique for the life of the process
  Text caption;
  std::vector<ControlState> controls;  // in the description's order
  bool pendingDestruction = false;
  bool modal = false;
  bool shown = false;
  void* view = nullptr;  // the backend's window object, if any
};

// The live instance of `window`, or nullptr.
WindowInstance* findInstance(const WindowDescription& window);

// The live instance with `serial`, or nullptr (it has been destroyed).
WindowInstance* findInstanceBySerial(uint64_t serial);

// The state of `control` in the live instance of its window; nullptr when
// the window is not open or has no control of that name.
//   findControl({&mainWindow, "编辑框2"})->text
ControlState* findControl(Control control);

// A fresh instance of `window` with every control as the description
// gives it (initial texts turned into GBK). The caller makes sure no other
// instance of `window` is live.
WindowInstance& addInstance(const WindowDescription& window);

// Forgets `instance`; references to it and its controls become invalid.
void removeInstance(WindowInstance& instance);

// Every live instance, oldest first.
const std::vector<std::unique_ptr<WindowInstance>>& liveInstances();

// Forgets every instance without telling anyone (end of a headless run).
void clearInstances();
