#pragma once
// TTR1002F, the vendor payment statement: for a range of months, what the agency owes each
// vendor for production work, line by line with job subtotals ("건별"), one row per job
// ("Job단위") or one row per vendor ("합계"), with the tax, the advance already paid, the
// amount still to pay, its due date and the vendor's bank account.

#include "production/reports/ProdReportForm.h"

#include <cstdint>

class QCheckBox;
class QComboBox;
class QLineEdit;

namespace TR1002 {

enum class TView { None, Line, Job, Vendor };

struct TFilter {
    TView view = TView::Line;
    QString basis = QStringLiteral("1"); // "0" billing date, "1" settlement date, "2" the line's payment date
    QString from, to;                    // "yyyy-mm-01", "yyyy-mm-31"
    QString type = QStringLiteral("T");  // job-number letter; "T" every type
    QString jbcd;                        // item class; empty: all (the vendor view ignores it)
    QString wjcd;                        // vendor; empty: all
    QString chek;                        // vendor kind "1" or "2"; anything else: all
    int term = 59;                       // payment term in days
};

// The amounts of one settlement line in all views: whole won, held in cents.
struct TLineAmounts {
    std::int64_t wjmt = 0, vamt = 0, sjmt = 0;
};
TLineAmounts lineAmounts(const QString &vtkb, double amnt, double vamt, double givt, bool advance);
// What is left to pay from (summed) parts: whole won, rounded down.
std::int64_t toPay(const TLineAmounts &a);
// The due date of a line: its payment date, else its advance date, else the receipt date
// plus the term; empty unless at least 1 won is left to pay.
QString dueDate(const QString &jymd, const QString &sndt, const QString &mjdt, int term, std::int64_t jbmt);

// The statement's lines read once in vendor and job order, with their joins and conditions.
QString detailSql(const TFilter &filter, TBinds *binds);
// The rows of the filter's view with its level rows: "건별" and "Job단위" (KUBN, SRT as the
// grid View1 and the data set "FRDSTRA" take them), "합계" (View2, "FRDSTRB").
LevelReport::TTable rows(const TFilter &filter);
const LevelReport::TLayout &jobLayout();
const LevelReport::TLayout &vendorLayout();

} // namespace TR1002

class TTR1002F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1002F(QWidget *parent = nullptr);

    QComboBox *ac_tpcd = nullptr, *ac_selt = nullptr, *CB_saup = nullptr;
    QCheckBox *CB_gun = nullptr, *CB_job = nullptr, *CB_hap = nullptr, *CB_kulje = nullptr;
    QLineEdit *ac_wjcd = nullptr, *ac_wjnm = nullptr, *ac_jbcd = nullptr, *ac_jbnm = nullptr;
    TGridView *View2 = nullptr;

    TR1002::TView view() const;
    void ProBTNClick() override;
    void ReceiveMsg(const QString &code, TValueList &params) override;
    void PrintStatement();

private:
    void viewTicked(QCheckBox *box);
    void jbcdEnter();
    void excel();

    LevelReport::TTable m_gun, m_hap;
    bool m_gunOpen = false, m_hapOpen = false;
    // The printed header is the one of the search that made the rows.
    QString m_basis, m_period, m_typeName;
};
