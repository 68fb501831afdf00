#pragma once
// "결재자현황": the approver lists of the printed forms, listed, added, changed and deleted.

#include "core/MsgForm.h"

class QGroupBox;
class QLineEdit;
class TGridView;
class TLoadedKey;

class TAD408F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAD408F(QWidget *parent = nullptr);

    TGridView *View1 = nullptr;
    QGroupBox *EntryGroup = nullptr; // its caption is the mode, "입력" or "수정"
    QLineEdit *ac_ilno = nullptr, *ac_name = nullptr, *ac_list = nullptr;

    void ReceiveMsg(const QString &code, TValueList &params) override;
    void View1CellClick(int record);
    void AddMode();
    void SaveList();
    void DeleteList();
    QString mode() const;

private:
    void reload(const QString &select);
    bool allowed(int flag) const;
    void setMode(const QString &mode);
    // The list taken from the grid for "수정": SAVE and DELETE act on it alone.
    TLoadedKey *m_list = nullptr;
};
