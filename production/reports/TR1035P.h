#pragma once
// TTR1035F, the production tax-invoice upload sheet: the billing of jobs per job and billed
// client that has no invoice yet; the ticked rows (at most 100) are filled into the upload
// workbook of the chosen e-invoice service, recorded in the invoice register with their
// billing lines stamped, and only then is the sheet opened.

#include "production/reports/ProdReportForm.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
struct TGridColumn;

namespace TR1035 {

struct TFilter {
    QString type;            // first letter of the job number; empty or "T": every type
    QString year, month, ilno; // characters 2-5, 6-7 and 8-10 of the job number; empty: any
    QString cgcd, brcd;      // billed client and brand of the lines; empty: any
    QString from, to;        // billing dates "yyyy-mm-dd", only when both are given
    bool withIssued = false; // also lines that carry an invoice number
};

// The grid items the invoice functions read, in grid order after the tick column.
QStringList fields();
// One row per job and billed client of the lines that pass the filter, ordered by job
// number and billed client (so that serials within a date follow that order); each row
// carries the keys of the lines it sums in V_keys.
LevelReport::TTable rows(const TFilter &filter);
// The billing lines' statement alone, with its parameters.
QString detailSql(const TFilter &filter, TBinds *binds);
QList<TGridColumn> columns();

} // namespace TR1035

class TTR1035F : public TProdReportForm
{
    Q_OBJECT
public:
    explicit TTR1035F(QWidget *parent = nullptr);

    QComboBox *ac_tpcd = nullptr, *CB_upclcd = nullptr;
    QLineEdit *ac_ilno = nullptr, *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_brcd = nullptr, *ac_brnm = nullptr;
    QLineEdit *ac_stdt = nullptr, *ac_endt = nullptr, *ac_bldt = nullptr, *ac_pmok = nullptr, *ac_bigo = nullptr,
              *ac_path = nullptr;
    QCheckBox *CB_execGn = nullptr;
    QPushButton *SeatchBTN = nullptr, *OpenBtn = nullptr, *ExcelDownBTN = nullptr;

    void ProBTNClick() override;
    void OpenBtnClick();
    void ExcelDownBTNClick();
    bool searched() const { return m_searched; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void closeRows();
    bool m_searched = false;
};
