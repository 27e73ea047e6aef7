// The item picker: its description and its handlers.
#include "setconv/item_picker.h"

#include <utility>

#include "common/text/gbk_chars.h"
#include "setconv/catalogue.h"
#include "setconv/kestrane_state.h"
#include "setconv/kestrane_texts.h"

namespace {

constexpr Rgb black{0, 0, 0};

// The most characters of a suit name the caption shows: a name of
// megabytes would make a caption the window system can not take.
constexpr std::size_t kCaptionNameChars = 60;

// `name` as the caption shows it: whole when it has at most
// kCaptionNameChars characters, else its first ones followed by "…".
Text captionName(const Text& name) {
  std::size_t end = 0;
  for (std::size_t chars = 0; end < name.size(); ++chars) {
    if (chars == kCaptionNameChars) return name.substr(0, end) + kestraneTexts().pickerCaptionCut;
    end += charLengthAt(name, end);
  }
  return name;
}

// Captions the picker with the current suit's name (cut short) and lists every
// equipment item of the item table, all unticked: the catalogue the start
// label's check has just read, or else the table read afresh.
void fillPicker() {
  KestraneState& state = kestrane();
  state.pickerNames.clear();
  const Text& suitName = state.suitTable.suitNames[suitIndex(state.suitCounter)];
  setText(itemPickerWindow, kestraneTexts().pickerCaptionStart + captionName(suitName) +
                               kestraneTexts().pickerCaptionEnd);
  if (state.checkedCatalogue) {
    state.pickerNames = std::move(*state.checkedCatalogue);
    state.checkedCatalogue.reset();
  } else {
    state.pickerNames = readCatalogue();
  }
  for (const Text& name : state.pickerNames) addItem(itemList, name);
}

// Lists again, unticked and in catalogue order, the names in which the
// search text occurs.
void searchChanged() {
  for (int32_t index = itemCount(itemList) - 1; index >= 0; --index) deleteItem(itemList, index);
  const Text searchText = getText(searchBox);
  for (const Text& name : kestrane().pickerNames) {
    if (positionOf(name, searchText) != -1) addItem(itemList, name);
  }
}

// Gives every listed item the select-all box's new check mark.
void selectAllClicked() {
  const bool state = isChecked(selectAllBox);
  const int32_t count = itemCount(itemList);
  for (int32_t index = 0; index < count; ++index) setItemChecked(itemList, index, state);
}

// Stores the ticked names, each followed by "|", as the suit's item text,
// closes the picker and reports it done to the run.
void doneClicked() {
  const int32_t count = itemCount(itemList);
  for (int32_t index = 0; index < count; ++index) {
    if (isItemChecked(itemList, index)) appendText(gatheringBox, itemText(itemList, index) + "|");
  }
  KestraneState& state = kestrane();
  state.suitTable.itemTexts[suitIndex(state.suitCounter)] = getText(gatheringBox);
  destroyWindow(itemPickerWindow);
  if (state.pickerDone) state.pickerDone();
}

const ControlDescription pickerControls[] = {
    {.name = "选择框1", .kind = ControlKind::CheckBox,
     .left = 112, .top = 480, .width = 56, .height = 16, .text = "全选",
     .clicked = selectAllClicked},
    {.name = "标签1", .kind = ControlKind::Label,
     .left = 0, .top = 0, .width = 56, .height = 16, .text = "查找物品",
     .textColour = black, .horizontal = Align::Near, .vertical = Align::Centre},
    {.name = "编辑框2", .kind = ControlKind::EditBox,
     .left = 0, .top = 16, .width = 176, .height = 20,
     .sunkenFrame = true, .textChanged = searchChanged},
    {.name = "编辑框1", .kind = ControlKind::EditBox,
     .left = 176, .top = 512, .width = 80, .height = 20},
    {.name = "按钮1", .kind = ControlKind::Button,
     .left = 0, .top = 472, .width = 96, .height = 24, .text = "选择完毕",
     .clicked = doneClicked},
    {.name = "选择列表框1", .kind = ControlKind::CheckListBox,
     .left = 0, .top = 40, .width = 176, .height = 432},
};

}  // namespace

const WindowDescription itemPickerWindow = {
    .name = "物品选择窗口",
    .caption = "选择套装内的物品",
    .width = 183,
    .height = 530,
    .border = Border::Fixed,
    .created = fillPicker,
    .controls = pickerControls,
};

const Control selectAllBox{&itemPickerWindow, "选择框1"};
const Control searchBox{&itemPickerWindow, "编辑框2"};
const Control gatheringBox{&itemPickerWindow, "编辑框1"};
const Control doneButton{&itemPickerWindow, "按钮1"};
const Control itemList{&itemPickerWindow, "选择列表框1"};

void openItemPicker(Handler whenDone) {
  kestrane().pickerDone = whenDone;
  loadWindow(itemPickerWindow, true);
}
