#pragma once
// Copying all estimate or budget lines of one job to another job that has none yet, with
// the target's totals in the same transaction; and the copy screen the estimate copy
// (TTR133F) and the budget copy (TTR132F) share, the differences given as options.

#include "production/LineEditorBase.h"

class QPushButton;
class TWriteTx;

// What differs between the estimate copy and the budget copy.
struct TJobCopyKind {
    bool budget = false;
    QString table() const { return budget ? QStringLiteral("tr130t") : QStringLiteral("tr120t"); }
    QString prefix() const { return budget ? QStringLiteral("gs_") : QStringLiteral("gb_"); }
    QString document() const { return budget ? QStringLiteral("예산서") : QStringLiteral("견적서"); }
    QString content() const { return budget ? QStringLiteral("예산내용") : QStringLiteral("견적내용"); }
};

namespace JobCopy {

// The target's lines of revision "0" (the copy asks for none).
int countTargetLines(const TJobCopyKind &kind, const QString &krno);
// Inserts a copy of every revision-"0" line of the source for the target and writes the
// target's totals: estimate ga_gjm1 = ga_gjm3 = the sum, ga_gjd1 = copyDate, every line
// dated copyDate; budget ga_ysmt = the sum, ga_ysdt = loginDate, the lines keep their
// dates. Confirmation marks are not carried over. Returns the sum.
double copyLines(TWriteTx &tx, const TJobCopyKind &kind, const QString &source, const QString &target, const QString &copyDate,
                 const QString &sabn, const QString &loginDate);

} // namespace JobCopy

class TJobCopyScreen : public TLineEditorBase
{
    Q_OBJECT
public:
    void ReceiveMsg(const QString &code, TValueList &params) override;

    QComboBox *ac_tpcd2 = nullptr, *ac_year2 = nullptr, *ac_mnth2 = nullptr;
    QLineEdit *ac_ilno2 = nullptr;
    QLineEdit *ac_mddt = nullptr; // estimate only
    QPushButton *ExecBTN = nullptr;
    QAction *ExcelDown = nullptr;

    QString targetJob() const;
    void LoadLines(const QString &krno);
    void View1CellClick(int record) { Q_UNUSED(record); }
    void View2CellClick(int record);
    void ExecBTNClick();
    void ExcelDownClick();

protected:
    TJobCopyScreen(const TJobCopyKind &kind, QWidget *parent);
    void onSerialEnter() override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

    TJobCopyKind m_kind;
};
