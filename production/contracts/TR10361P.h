#pragma once
// TTR10361F, the settlement-contract change entry: the recorded changes of a range of
// settlement months on the left, the lines of one job, vendor and change number with their
// entry fields and the buttons "입력", "수정" and "삭제" on the right. Opened modally from the
// subcontract document screen with ChangeEntryParams.

#include "core/MsgForm.h"
#include "production/contracts/ContractChange.h"

class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;
class TGridView;
class TLoadedKey;

// The opening values, filled by the caller before it opens the pop-up; they stay until the
// next opening.
struct ChangeEntryParams {
    QString jobno;           // with dashes
    QString wjcd, wjnm;
    QString ilno = QStringLiteral("01");
    QString tpcd;            // the caller's type letter ("T" all)
    QString year1, mnth1, year2, mnth2;
    QString jsdt;
    double wjmt = 0;
};
ChangeEntryParams &changeEntryParams();

class TTR10361F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TTR10361F(QWidget *parent = nullptr);

    QComboBox *S_tpcd = nullptr, *S_year = nullptr, *S_mnth = nullptr, *S_year2 = nullptr, *S_mnth2 = nullptr;
    QLineEdit *S_wjcd = nullptr, *S_wjnm = nullptr;
    QPushButton *SearchBTN = nullptr, *CloseBTN = nullptr;
    QComboBox *ac_tpcd = nullptr, *ac_year = nullptr, *ac_mnth = nullptr;
    QLineEdit *ac_srno = nullptr, *ac_wjcd = nullptr, *ac_wjnm = nullptr, *ac_ilno = nullptr, *ac_sauu = nullptr;
    QLineEdit *ac_jsdt = nullptr, *ac_lino = nullptr;
    QDoubleSpinBox *ac_wjmt = nullptr, *ac_amB1 = nullptr, *ac_amA1 = nullptr;
    QPushButton *InsertBTN = nullptr, *UpdateBTN = nullptr, *DeleltleBTN = nullptr;
    TGridView *View1 = nullptr, *View2 = nullptr;

    void ReceiveMsg(const QString &code, TValueList &params) override;
    void LoadLines(const ContractChange::TKey &key);
    void SearchChanges();
    // The three buttons: the write named by the caption.
    void ProcessLine(const QString &action);
    // A double-click on a group of the left list, and on the lines grid.
    void TakeGroup(int record);
    void TakeLine();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString jobNumber() const;
    // The lines of key shown in the lines grid: that group is the one "수정" and "삭제" act on.
    void showGroup(const ContractChange::TKey &key);
    bool m_shown = false;
    // The job, vendor and change number whose lines are shown (the opening values or the group
    // taken from the list), as its boxes showed them; dropped as soon as a box names another.
    TLoadedKey *m_group = nullptr;
};
