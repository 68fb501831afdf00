#pragma once
// The job amounts inquiry: for one job, the lines behind one of its amounts (estimate
// lines, provisional settlement rows, advance payments, settlement lines, billing lines),
// opened modally from the screens that show a job's amounts. It writes nothing, answers no
// message and offers no toolbar button.

#include "core/Db.h"
#include "core/MsgForm.h"

#include <QSqlQuery>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class TGridView;

namespace JobAmounts {
// 1 estimate, 2 provisional settlement, 3 advance, 4 settlement, 5 billing; 0 for any other.
int kindOfWord(const QString &word);
QString kindItem(int kind);  // "1.견적내역조회" ...
QString kindTitle(int kind); // "견적내역조회" ...
// The rows of one kind for the job (billing: one row made from the job when it has no bill).
QSqlQuery rows(int kind, const QString &krno);
} // namespace JobAmounts

class TTR1101F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TTR1101F(QWidget *parent = nullptr);
    ~TTR1101F() override;

    QComboBox *ac_kubn = nullptr, *ac_tpcd = nullptr, *ac_year = nullptr;
    QLineEdit *ac_mnth = nullptr, *ac_srno = nullptr;
    QPushButton *cxButton1 = nullptr;
    QGroupBox *Group = nullptr;
    QStackedWidget *cxGrid1 = nullptr;
    TGridView *View[6] = {}; // 1..5

    QString jobNo() const;
    int shownKind() const { return m_shown; }
    void cxButton1Click();
    // Shows the kind's view and loads it for the job.
    void load(int kind, const QString &krno);

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    int m_shown = 0;
};
