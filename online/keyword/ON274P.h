#pragma once
// Keyword expenses: documents per month with their numbered expense lines, the tax of a
// line proposed from its amount, a whole document paid or unpaid by "처리", and the
// printed expenditure resolution.

#include "core/MsgForm.h"
#include "online/banner/BannerFrame.h"
#include "online/keyword/KeywordExpense.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TGridView;
class TLoadedKey;
class TReport;

class TON274F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TON274F(QWidget *parent = nullptr);
    ~TON274F() override;
    void ReceiveMsg(const QString &code, TValueList &params) override;
    QString mode() const { return Group4->mode(); }

    // upper panel (tag 1)
    QComboBox *ac_bmyy = nullptr, *ac_bmmm = nullptr;
    QLineEdit *ac_ilno = nullptr, *ac_lino = nullptr, *ac_cgcd = nullptr, *ac_cgnm = nullptr;
    QPushButton *ExecBTN = nullptr;
    TGridView *View2 = nullptr; // documents
    // input group (tag 0)
    TBannerEntryGroup *Group4 = nullptr;
    QLineEdit *ac_aenm = nullptr, *ac_sabn = nullptr, *ac_tmcd = nullptr, *ac_tmnm = nullptr, *ac_bncd = nullptr,
              *ac_date = nullptr, *ac_desc = nullptr, *ac_wjcd = nullptr, *ac_wjnm = nullptr, *ac_redt = nullptr,
              *ac_bknm = nullptr, *ac_bkno = nullptr, *ac_bklm = nullptr, *ac_amnt = nullptr, *ac_vamt = nullptr,
              *ac_hamt = nullptr;
    QComboBox *ac_blku = nullptr;
    QCheckBox *CB_vat = nullptr, *CB_on1 = nullptr, *CB_no = nullptr;
    QLabel *lb_vamt = nullptr;
    TGridView *View3 = nullptr; // lines

    bool linesOpen() const { return m_linesOpen; }

    void LoadDocuments(const QString &yymm);
    void LoadLines(const QString &yymm, const QString &ilno);
    void View2CellClick(int record);
    void View3CellClick(int record);
    void ac_amntExit();
    void ac_vamtExit();
    void SaveInput();
    void DeleteTicked();
    void ExecBTNClick();
    void PrintDocument();
    // The resolution of the shown document, ready to preview or export; false with *error.
    bool prepareDocument(TReport &rep, QString *error);
    void BillingPartyEnter();
    void PersonEnter();
    void PayeeEnter();

private:
    QString yymm() const;
    QString taxKind() const;
    void reload(const QString &lino);

    bool m_documentsOpen = false;
    bool m_linesOpen = false;
    QString m_loadedYymm, m_loadedIlno;
    // The document whose lines are shown: "처리" and a line added to it act on it, never on a
    // month typed since.
    TLoadedKey *m_document = nullptr;
};
