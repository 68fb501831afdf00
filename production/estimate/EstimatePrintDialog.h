#pragma once
// The print dialog of a job's estimate or execution budget, opened modally with the job
// number in STRP1: the job's header and amount, the print options (two of them kept per
// user and shared with the other print dialogs), preview and print on the default
// printer, three copies on request. TTR121F and TTR131F are this dialog with their kind.

#include "core/MsgForm.h"
#include "production/estimate/EstimatePrint.h"

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPushButton;

class TEstimatePrintDialog : public TMsgForm
{
    Q_OBJECT
public:
    TEstimatePrintDialog(TPrintKind kind, QWidget *parent);
    ~TEstimatePrintDialog() override;

    QComboBox *ac_tpcd = nullptr, *ac_year = nullptr, *ac_mnth = nullptr;
    QLineEdit *ac_ilno = nullptr;
    QLineEdit *ac_clnm = nullptr, *ac_brnm = nullptr, *ac_gunm = nullptr, *ac_jbnm = nullptr, *ac_aenm = nullptr;
    QDoubleSpinBox *ac_gjmt = nullptr, *ac_vamt = nullptr, *ac_hptt = nullptr; // VAT and 총계: estimate only
    QLineEdit *ac_printdt = nullptr;                                              // estimate only
    QCheckBox *CB1 = nullptr, *CB2 = nullptr, *CB3 = nullptr, *CB4 = nullptr, *CB5 = nullptr;
    QPushButton *PrtBtn = nullptr, *ViewBtn = nullptr, *CloseBtn = nullptr;

    TPrintKind kind() const { return m_kind; }
    QString jobNo() const;
    // Loads the job of the four boxes; false (and the message) when it has none.
    bool LoadJob();
    // "인쇄" (preview false) or "미리보기" (preview true).
    void PrtBtnClick(bool preview);
    void vamtEnter();
    void StoreOptions() const;
    const QString &loadedJob() const { return m_loaded; }

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    bool checkBeforePrint();
    TPrintKind m_kind;
    TPrintHeader m_header;
    QString m_loaded;
};
