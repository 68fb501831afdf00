#pragma once
// The client master: searches and lists every counterparty, edits one in its entry panel,
// shows its brands and media codes, deletes clients that no business data uses, and
// offers the client list print and the client import template.

#include "core/MsgForm.h"
#include "master/ClientLogic.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TGridView;

class TAE301F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TAE301F(QWidget *parent = nullptr);
    ~TAE301F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QString mode() const { return m_mode; }
    int NumberKind = 0;

    // search panel (tag 1)
    QComboBox *ac_skubn = nullptr;
    QLineEdit *ac_search = nullptr, *ac_sercd = nullptr, *ac_ssaup = nullptr;
    TGridView *View1 = nullptr;
    // entry panel (tag 0)
    QGroupBox *entryPanel = nullptr;
    QComboBox *ac_kubn = nullptr, *ac_segm = nullptr, *ac_prod = nullptr;
    QLineEdit *ac_keys = nullptr, *ac_sply = nullptr, *ac_gucd = nullptr, *ac_gunm = nullptr, *ac_ennm = nullptr,
              *ac_saup = nullptr, *ac_jumn = nullptr, *ac_name = nullptr, *ac_post = nullptr, *ac_juso1 = nullptr,
              *ac_juso2 = nullptr, *ac_phon = nullptr, *ac_faxi = nullptr, *ac_home = nullptr, *ac_upte = nullptr,
              *ac_jong = nullptr, *ac_stdt = nullptr, *ac_bncd = nullptr, *ac_tmcd = nullptr, *ac_tmnm = nullptr,
              *ac_sabn = nullptr, *ac_aenm = nullptr, *ac_bigo = nullptr, *ac_bknm = nullptr, *ac_bkno = nullptr,
              *ac_bklm = nullptr, *ac_sgnm = nullptr, *ac_mail = nullptr, *ac_sgpo = nullptr, *ac_work = nullptr;
    QCheckBox *CB1 = nullptr, *CB2 = nullptr, *CB3 = nullptr, *ac_jick = nullptr, *ac_stat = nullptr;
    QCheckBox *CB_33 = nullptr, *CB_44 = nullptr, *CB_66 = nullptr, *CB_88 = nullptr;
    QPushButton *btnNumber = nullptr, *btnZip = nullptr;
    TGridView *View2 = nullptr;

    void SearchClients(ClientLogic::TClientSearch trigger);
    void LoadClient(const QString &code);
    void ShowLinkedCodes(const QString &code);
    void SaveClient();
    void DeleteTickedClients();
    void WriteImportTemplate();
    // Enter in the group code and employee name fields.
    void GroupCodeEnter();
    void EmployeeEnter();
    // The vendor class list as it is rebuilt each time the field is entered.
    void RefreshVendorClasses();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    void setMode(const QString &mode);
    void setNumberKind(int kind);
    ClientLogic::TClientEntry readEntry() const;
    void focusField(const QString &name);
    void openClientList();

    QString m_mode;
    bool m_loading = false;
    QLabel *m_modeLabel = nullptr;
    ClientLogic::TClientSearch m_lastTrigger = ClientLogic::TClientSearch::Kind;
    QString m_lastText;
    bool m_listOpen = false;
};
