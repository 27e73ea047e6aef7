// Storage and lookup of live window instances and their controls.
#include "common/shell/shell_model.h"

#include <algorithm>
#include <cstring>

#include "common/text/gbk.h"

namespace {

// Holds the live window instances in one process-wide list in creation order and finds them by
// linear search. Each instance is allocated on its own, so its address stays the same while others
// come and go. Pointers from the lookups are good until removeInstance or clearInstances drops the
// instance.
struct ModelStore {
  std::vector<std::unique_ptr<WindowInstance>> instances;
  uint64_t nextSerial = 1;
};

ModelStore& store() {
  static ModelStore model;
  return model;
}

bool sameName(const char* a, const char* b) {
  // Compares the text, so a name from another literal matches; two null names also count as equal.
  return a == b || (a && b && std::strcmp(a, b) == 0);
}

}  // namespace

WindowInstance* findInstance(const WindowDescription& window) {
  for (auto& instance : store().instances)
    if (instance->description == &window) return instance.get();
  return nullptr;
}

WindowInstance* findInstanceBySerial(uint64_t serial) {
  for (auto& instance : store().instances)
    if (instance->serial == serial) return instance.get();
  return nullptr;
}

ControlState* findControl(Control control) {
  WindowInstance* instance = control.window ? findInstance(*control.window) : nullptr;
  if (!instance) return nullptr;
  for (ControlState& state : instance->controls)
    if (sameName(state.description->name, control.name)) return &state;
  return nullptr;
}

WindowInstance& addInstance(const WindowDescription& window) {
  ModelStore& model = store();
  auto instance = std::make_unique<WindowInstance>();
  instance->description = &window;
  instance->serial = model.nextSerial++;
  instance->caption = gbkText(window.caption ? window.caption : "");
  // Sized once, before pointers to elements are handed out; a later resize would invalidate them
  // and the index that controlChanged computes from them.
  instance->controls.resize(window.controls.size());
  for (size_t i = 0; i < window.controls.size(); ++i) {
    ControlState& state = instance->controls[i];
    state.description = &window.controls[i];
    state.owner = instance.get();
    state.text = gbkText(window.controls[i].text ? window.controls[i].text : "");
  }
  model.instances.push_back(std::move(instance));
  return *model.instances.back();
}

void removeInstance(WindowInstance& instance) {
  ModelStore& model = store();
  auto at = std::find_if(model.instances.begin(), model.instances.end(),
                         [&](const auto& live) { return live.get() == &instance; });
  if (at == model.instances.end()) return;
  model.instances.erase(at);
}

const std::vector<std::unique_ptr<WindowInstance>>& liveInstances() { return store().instances; }

void clearInstances() {
  // The serial counter keeps running, so a serial kept from an earlier run finds nothing.
  store().instances.clear();
}
