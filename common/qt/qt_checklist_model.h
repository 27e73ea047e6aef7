// The list model behind a check-list box's QListView: it reads the items
// and check marks straight from the shell's model, and the operator's
// ticks go straight back into it.
#pragma once

#include <QAbstractListModel>

struct ControlState;

class ChecklistModel : public QAbstractListModel {
 public:
  explicit ChecklistModel(ControlState* list, QObject* parent = nullptr);

  // Takes the shell model's items as they are now (one reset for any
  // number of changes made since the last refresh).
  void refresh();
  // The control is gone: the list shows nothing from now on.
  void detach();

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  bool valid(const QModelIndex& index) const;
  ControlState* list_;
  int rows_ = 0;  // the row count the view knows of
};
