#pragma once
// Client contacts: clients (individuals excluded) with their number of contacts, the
// clicked client's registration data and the contact persons kept for it.

#include "core/MsgForm.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class TGridView;

class TAE303F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAE303F(QWidget *parent = nullptr);
    ~TAE303F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;
    QString mode() const { return m_mode; }

    QLineEdit *ac_search = nullptr, *ac_sercd = nullptr, *ac_ssaup = nullptr;
    QCheckBox *CB_code = nullptr, *CB_clnm = nullptr;
    TGridView *View1 = nullptr, *View2 = nullptr;
    QGroupBox *entryPanel = nullptr;
    // client (tag 0, read only)
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_saup = nullptr, *ac_name = nullptr, *ac_addr = nullptr,
              *ac_upte = nullptr, *ac_jmok = nullptr;
    // contact (tag 2)
    QLineEdit *ac_ilno = nullptr, *ac_jbum = nullptr, *ac_jnam = nullptr, *ac_jpho = nullptr, *ac_jhnd = nullptr,
              *ac_jfax = nullptr, *ac_jmal = nullptr;

    void SearchContactClients(int trigger, const QString &text);
    void ClickClient(int record);
    void ListContacts(const QString &code);
    void ClickContact(int record);
    void SaveContact();
    void DeleteTickedContacts();

private:
    void setMode(const QString &mode);
    QString m_mode;
    bool m_contactsOpen = false;
};
