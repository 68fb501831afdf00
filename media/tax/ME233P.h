#pragma once
// The invoice upload form: candidate tax invoices of a month's media records, one per
// billing party and media company or one per record, and their issue into the register,
// the records' invoice stamps and the upload workbook of the chosen e-invoice provider.

#include "core/MsgForm.h"
#include "media/tax/TaxInvoiceIssue.h"

#include <QSqlQuery>
#include <QStringList>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TCheckComboBox;
class TGridView;
class TYearMonthBoxes;

namespace InvoiceUpload {

// The conditions of one search; the issue works on the rows that this search listed. The
// records are chosen by the issue screen's filter (medium, target, month, billing client,
// brand codes unquoted, media company and code, subject, serial and sequence ranges, and
// includeIssued for "처리된 건 포함"); the issue date, item and remark are not used here.
struct TSearch : TaxInvoiceIssue::TIssueFilter {
    TSearch() { target = QStringLiteral("1"); }
    bool trust = true;     // "위수탁", else "수수료(일반)"
    bool perRecord = false; // "건 별로 조회"
};

// The candidate rows: every searched value bound, the brands one parameter each. The
// medium's names, item text, source code and TKEY are filled by fillRows.
QSqlQuery candidates(const TSearch &s);
// Source code ("JP", "NM", ...) of a medium selector text; empty for an unknown one.
QString sourceCode(const QString &medium);
// Completes the loaded rows: TKEY, V_kubn, V_mekb, V_sjong, V_fmk1, V_bigo, V_cung.
void fillRows(TGridView &view, const TSearch &s);
// The ticked codes of a brand list value "'A01','A02'".
QStringList brandCodes(const QString &listValue);

} // namespace InvoiceUpload

class TME233F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TME233F(QWidget *parent = nullptr);
    ~TME233F() override;

    void ReceiveMsg(const QString &code, TValueList &params) override;

    TYearMonthBoxes *period = nullptr;
    QLineEdit *ac_clcd = nullptr, *ac_clnm = nullptr, *ac_mscd = nullptr, *ac_msnm = nullptr;
    QLineEdit *ac_mecd = nullptr, *ac_menm = nullptr, *ac_sjnm = nullptr;
    QLineEdit *ac_ilno1 = nullptr, *ac_ilno2 = nullptr, *ac_seq1 = nullptr, *ac_seq2 = nullptr;
    TCheckComboBox *ac_brcd = nullptr;
    QComboBox *ac_dskb = nullptr, *ac_mekb = nullptr, *CB_upclcd = nullptr;
    QCheckBox *CB_ustac = nullptr, *CB_susu = nullptr, *CB_sum = nullptr, *CB_gun = nullptr, *CB_execGn = nullptr;
    QCheckBox *CB_adcost = nullptr, *CB_sucost = nullptr;
    QLineEdit *ac_bldt = nullptr, *ac_pmok = nullptr, *ac_bigo = nullptr, *ac_path = nullptr;
    QPushButton *SearchBTN = nullptr, *OpenBTN = nullptr, *ExcelBtn = nullptr;
    TGridView *View1 = nullptr;

    void SearchBTNClick();
    void OpenBTNClick();
    void ExcelBtnClick();
    // The brand list's value: the ticked codes, each quoted, separated by ",".
    QString brandListValue() const;
    void refillBrands();
    bool searched() const { return m_open; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void closeGrid();
    void runSearch();
    QStringList m_brandCodes;
    InvoiceUpload::TSearch m_search;
    bool m_open = false;
};
