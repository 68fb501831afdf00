#pragma once
// The job sheet print dialog of the job register: prints the sheet of one job (one copy per
// ticked keeper box) and keeps the job's expected outsourcing lines.

#include "core/MsgForm.h"
#include "production/jobs/JobSheet.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TGridView;
class TLoadedKey;

class TTr111F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TTr111F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *ac_tpcd = nullptr, *ac_year = nullptr, *ac_mnth = nullptr, *ac_ilno = nullptr;
    QLineEdit *ac_clnm = nullptr, *ac_brnm = nullptr, *ac_gunm = nullptr, *ac_jbnm = nullptr, *ac_aenm = nullptr;
    QPushButton *PrtBtn = nullptr, *ViewBtn = nullptr, *CloseBtn = nullptr, *BasicBTN = nullptr;
    QCheckBox *CB1 = nullptr, *CB2 = nullptr;
    QLineEdit *ed1 = nullptr, *ed2 = nullptr;
    QGroupBox *MemoGroup = nullptr, *EntryGroup = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QLineEdit *ac_hmcd = nullptr, *ac_hmnm = nullptr, *ac_hmno = nullptr, *ac_wjcd = nullptr, *ac_wjnm = nullptr, *ac_name = nullptr,
              *ac_amnt = nullptr, *ac_desc = nullptr;
    QPushButton *intBtn = nullptr, *ModBtn = nullptr, *DelBtn = nullptr;
    TGridView *View1 = nullptr;

    QString jobNumber() const;
    bool linesLoaded() const { return m_linesLoaded; }
    bool entryMode() const;

    void LoadLines();
    void View1CellClick(int record);
    void LineAction(JobSheet::TLineAction action);
    // 인쇄 (print true) or 미리보기: one copy per ticked keeper box.
    void PrintSheets(bool print);
    void SwitchToEntry();

protected:
    void showEvent(QShowEvent *ev) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    void clearEntry();
    bool m_linesLoaded = false;
    bool m_shown = false;
    // The line clicked: another item code typed over it leaves no line to change or delete,
    // so "수정" and "삭제" never reach the same-numbered line of that item.
    TLoadedKey *m_line = nullptr;
};
