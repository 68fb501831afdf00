/*
 * Declares the form as a set of public widgets, the actions that work on them and a few private
 * helpers that turn the boxes into a contract or a key. The actions take their input from the
 * widgets, so code that drives the form fills the boxes first and then calls the action.
 */
#pragma once
// Bus advertising contract entry: contracts are entered, searched by month or period and
// changed, with the option to carry a changed period over to the contract's postings.

#include "core/MsgForm.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class TGridView;
// Declared only by name: the functions returning TBusContract and TBusKey by value need the full
// types where they are defined, not here.
struct TBusContract;
struct TBusKey;
class TReport;

// The widget pointers do not own anything; the widgets are created under the form as parent, and
// Qt deletes them with it.
class TBS451F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TBS451F(QWidget *parent = nullptr);
    ~TBS451F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    // entry (tag 0)
    QGroupBox *EntryGroup = nullptr;
    QComboBox *ac_year = nullptr, *ac_mnth = nullptr;
    QLineEdit *ac_ilno = nullptr, *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_brcd = nullptr, *ac_brnm = nullptr,
              *ac_ctno = nullptr, *ac_aenm = nullptr, *ac_sabn = nullptr, *ac_tmnm = nullptr, *ac_tmcd = nullptr,
              *ac_bncd = nullptr, *ac_dhcd = nullptr, *ac_dhnm = nullptr, *ac_ujcd = nullptr, *ac_ujnm = nullptr,
              *ac_amnt = nullptr, *ac_amvt = nullptr, *ac_hpmt = nullptr, *ac_ctdt = nullptr, *ac_stdt = nullptr,
              *ac_endt = nullptr, *ac_desc = nullptr, *ac_hisu = nullptr, *ac_mnsu = nullptr, *ac_ctok = nullptr,
              *ac_dhmt = nullptr, *ac_cung = nullptr;
    QCheckBox *CB_ctpr = nullptr; // "계약기간수정"
    // search (tag 1)
    QLineEdit *ac_clcd2 = nullptr, *ac_clnm2 = nullptr, *ac_brcd2 = nullptr, *ac_brnm2 = nullptr;
    QComboBox *ac_styy = nullptr, *ac_stmm = nullptr, *ac_enyy = nullptr, *ac_enmm = nullptr;
    QPushButton *SearchBtn = nullptr;
    QPushButton *CtokBtn = nullptr, *AdokBtn = nullptr, *BillBtn = nullptr; // "확정", "광고종료", "청구등록"
    TGridView *View1 = nullptr;

    QString mode() const;
    void SearchContracts(const QString &searchMode);
    void SearchBtnClick();
    void View1CellClick(int record);
    void SaveContract();
    void DeleteContracts();
    void CtokBtnClick();
    void AdokBtnClick();
    void BillBtnClick();
    void PrintContract();
    bool prepareReport(TReport &rep, QString *error) const;
    bool listOpen() const { return m_listOpen; }
    // Field behaviour on Enter and on leaving.
    void ac_clcdEnter();
    void ac_brcdEnter();
    void ac_ujcdEnter();
    void ac_aenmEnter();
    void ac_dhcdEnter();
    void ac_clcd2Enter();
    void ac_brcd2Enter();
    void ac_amntExit();
    void ac_amvtExit();
    void ac_mnsuEnter();
    void ac_hisuEnter();

private:
    void setMode(const QString &m);
    TBusContract record() const;
    TBusKey key() const;
    bool keyGiven();
    void refreshAfterFlag(const TBusKey &k);
    // True after a completed search; a new search, a refused period and CANCEL set it back to
    // false.
    bool m_listOpen = false;
};
