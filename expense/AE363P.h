#pragma once
// Entry contents of expense items: pick an account, then an item, and add or delete the
// item's contents (no change function: a content is deleted and added anew).

#include "core/MsgForm.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class TGridView;

class TAE363F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAE363F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *ac_search = nullptr;
    TGridView *View1 = nullptr, *View2 = nullptr, *View3 = nullptr;
    QGroupBox *EntryGroup = nullptr;
    QLineEdit *ac_accd = nullptr, *ac_acnm = nullptr, *ac_hmcd = nullptr, *ac_hmnm = nullptr;
    QComboBox *ac_innm = nullptr;

    QString mode() const;
    void ShowItems();
    void ShowContents(const QString &key);
    void View1CellClick(int record);
    void View2CellClick(int record);
    void View3CellClick(int record);
    void SaveContent();
    void DeleteContents();

private:
    void setMode(const QString &m);
};
