#pragma once
// Expense accounts: the account rows of kb010t, their code and name, deletes of accounts
// without items or assignments, and the Excel upload of accounts and items.

#include "core/MsgForm.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class TGridView;
class TLoadedKey;

class TAE361F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAE361F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *ac_search = nullptr;
    TGridView *View1 = nullptr;
    QGroupBox *EntryGroup = nullptr;
    QLineEdit *ac_accd = nullptr, *ac_acnm = nullptr;
    QPushButton *UploadBtn = nullptr;

    QString mode() const;
    void ShowAccounts(const QString &search = QString());
    void View1CellClick(int record);
    void SaveAccount();
    void DeleteAccounts();
    void UploadBtnClick();

private:
    void setMode(const QString &m);
    // The row loaded for "수정": a code typed over it ends the change.
    TLoadedKey *m_row = nullptr;
};
