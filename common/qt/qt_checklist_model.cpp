// ChecklistModel: a QListView's model over a check-list box's items.
#include "common/qt/qt_checklist_model.h"

#include "common/qt/qt_state.h"

// Presents a ControlState's items to Qt without copying them: only the row count is stored, and
// reads and ticks go through list_ at each call. That count starts at 0, so the view stays empty
// until refresh runs.
ChecklistModel::ChecklistModel(ControlState* list, QObject* parent)
    : QAbstractListModel(parent), list_(list) {}

void ChecklistModel::refresh() {
  beginResetModel();
  rows_ = list_ ? static_cast<int>(list_->items.size()) : 0;
  endResetModel();
}

void ChecklistModel::detach() {
  beginResetModel();
  list_ = nullptr;
  rows_ = 0;
  endResetModel();
}

bool ChecklistModel::valid(const QModelIndex& index) const {
  // Items may have gone since the last refresh: with rows_ at 5 and 3 items left, row 3 passes the
  // first bound and only the second stops it.
  return list_ && index.isValid() && index.row() < rows_ &&
         static_cast<size_t>(index.row()) < list_->items.size();
}

int ChecklistModel::rowCount(const QModelIndex& parent) const {
  // A valid parent is an item, and items in a flat list have no children.
  return parent.isValid() ? 0 : rows_;
}

QVariant ChecklistModel::data(const QModelIndex& index, int role) const {
  if (!valid(index)) return {};
  const ListItem& item = list_->items[index.row()];
  if (role == Qt::DisplayRole) return displayText(item.text);
  if (role == Qt::CheckStateRole) return item.checked ? Qt::Checked : Qt::Unchecked;
  return {};
}

bool ChecklistModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::CheckStateRole || !valid(index)) return false;
  list_->items[index.row()].checked = value.toInt() == Qt::Checked;
  emit dataChanged(index, index, {Qt::CheckStateRole});
  return true;
}

Qt::ItemFlags ChecklistModel::flags(const QModelIndex& index) const {
  if (!valid(index)) return Qt::NoItemFlags;
  return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
}
