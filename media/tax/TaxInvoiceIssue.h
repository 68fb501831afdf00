#pragma once
// The tax-invoice issue of the national tax service's bulk upload, without widgets: which
// media records of a month are still open for an invoice type, how they become invoice
// rows (one per record, or one per media company and billing client), the sheet layout of
// those rows, and the issue run that writes them into copies of the upload template, ten
// invoices a workbook, then stamps the records and registers the run in one transaction.
//
// A search keeps, for every invoice row, the serials of the records behind it, so the run
// stamps exactly what it wrote: a record stamped by someone else since the search stops
// the run before anything is written, a record added since stays open.

#include "core/grid/Grid.h"
#include "core/tax/TaxRegister.h"
#include "media/MediaRecord.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace TaxInvoiceIssue {

enum class TIssueKind { Trust, Commission };
TaxRegister::TInvoiceType invoiceType(TIssueKind kind);

// The filter as the search captured it; the run works with these values only.
struct TIssueFilter {
    QString medium;    // "전파", "TV", ... "디지털"
    QString target;    // "A" all, "1" executed, "2" service, "3" invoice
    QString yymm;
    QString clcd;      // billing client (advertiser for broadcast)
    QStringList brands; // brand codes chosen
    QString mscd, mecd, sjnm;
    QString ilno1, ilno2, seq1, seq2;
    QString issueDate; // "yyyy-mm-dd"
    QString pmok, bigo;
    bool includeIssued = false;

    QString date8() const; // yyyymmdd
    // The brand list as the register keeps it: each code in single quotes, joined by ",".
    QString brandText() const;
};

// What a medium's records are selected by.
struct TMediumSelection {
    QString medium;
    const TaxRegister::TStampTable *stamps = nullptr;
    const MediaRecord::TMediaTable *media = nullptr; // the medium's table as the entries know it
    QString clientCol;         // the billing client's column
    bool mecdTrust = true;     // the media-code filter applies to trust searches ...
    bool mecdCommission = true; // ... and to commission searches
    bool alwaysGrouped = false; // broadcast: one invoice per media company and client in both modes
    QString commissionClientCol; // grouping client of commission invoices
    bool hasSeqn = true;

    QString col(const QString &suffix) const { return stamps->col(suffix); }
    // The media company: digital records are billed through their rep company when they have one.
    QString mscdExpr() const { return media->billedCompany(); }
};
// The eleven media of the screen's list; nullptr for any other text.
const TMediumSelection *selectionOf(const QString &medium);
const QStringList &mediaNames();

// One column of the upload sheet, in sheet order from A.
struct TSheetColumn {
    QString field;
    QString caption;
    bool amount = false; // a number in "#,##0"; zero is an empty cell
};
const QList<TSheetColumn> &sheetColumns(TIssueKind kind); // 66 trust, 58 commission
// The grid's columns: the sheet columns, then the hidden YYMM, ILNO, MSCD, CLCD (trust) and
// CUNG ("영수청구").
QList<TGridColumn> gridColumns(TIssueKind kind);

// One invoice row with the records behind it.
struct TInvoice {
    TGridRow row;      // in gridColumns order
    QStringList keys;  // serials of the records (month = the filter's)
    double amount = 0, vat = 0;
};

// The ordered checks of the search screen happen before; this is the query and grouping.
// Throws TDbError on a database error.
std::vector<TInvoice> search(const TIssueFilter &filter, TIssueKind kind, bool grouped);

// The record selection as SQL over the medium's table (values into binds): the month, the
// open stamp (unless issued records are included), the medium kind, the target and the
// given filters. The amount condition is the caller's.
QString selectionWhere(const TIssueFilter &filter, const TMediumSelection &m, TIssueKind kind, TBinds &binds,
                       bool includeIssued);
// The same selection as the upload form searches it too: the invoice type's open stamp, the
// billing client in clientCol, the media-code filter only where withMecd says so.
QString selectionWhere(const TIssueFilter &filter, const TMediumSelection &m, TaxRegister::TInvoiceType type,
                       const QString &clientCol, bool withMecd, TBinds &binds, bool includeIssued);

// The sheet value of a business number: its digits without the dashes; one blank when empty.
QString businessNumber(const QString &stored);

struct TRunOptions {
    QString folder;          // the chosen folder
    int fileNameOption = 1;  // 1 "년-월-일-일련번호", 2 "...-광고주명"
    QString clientName;      // the billing-client name field, for option 2
    QString templateFolder;  // default: ExcelFile/ of the program folder
};

// One issue run over the invoices in grid order.
class TIssueRun
{
public:
    TIssueRun(const TIssueFilter &filter, TIssueKind kind, std::vector<TInvoice> invoices, TRunOptions options);

    // Refusals before anything is written (false with the message): no invoice, a record
    // stamped or gone since the search. Reads the run's serial.
    bool prepare(QString *message);
    // The workbooks, each saved whole into the folder. On failure the workbooks of this run
    // are removed again and the error text is returned.
    bool writeWorkbooks(QString *error, const std::function<void(int percent)> &progress = {});
    // Stamps and registers in one transaction; false with the error text, nothing kept.
    bool record(QString *error);

    QString serial() const { return m_serial; }
    QString stamp() const;
    QStringList files() const { return m_files; }
    QString templatePath() const;
    // The file of the workbook that ends with invoice n.
    QString fileName(int n) const;
    double amount() const;
    double vat() const;

private:
    TIssueFilter m_filter;
    TIssueKind m_kind;
    std::vector<TInvoice> m_invoices;
    TRunOptions m_options;
    const TMediumSelection *m_sel = nullptr;
    QString m_serial;
    QString m_ext = QStringLiteral("xls");
    QStringList m_files;
};

} // namespace TaxInvoiceIssue
