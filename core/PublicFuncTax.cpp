/*
 * Turns the ticked rows of an invoice grid into numbered register entries, stamps the records they
 * cover, and fills an Excel upload sheet from the same rows. Set_Electronic_tax does the recording
 * in one transaction; it stamps either by the record keys a row carries or, without them, through
 * Set_Electronic_taxNo, which reads its conditions from the shared PublicVar().RetInfo array.
 * Excel_Down_Ebill touches no table and hands each row to writeEbillRow. Helpers report trouble by
 * throwing TDbError, which these two entry points catch and show as a message. The remaining
 * functions check a record for existing stamps and load a client's tax attributes.
 */
#include "core/PublicFuncTax.h"
#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Running.h"
#include "core/excel/ExcelFiles.h"
#include "core/excel/TemplateFiller.h"
#include "core/grid/Grid.h"
#include "core/tax/TaxRegister.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <array>

namespace {

// "yyyymmdd" -> "yyyy-mm-dd"; anything that is not a real calendar date is refused, so
// that no invoice number is built from a malformed date.
QString issueDate(const QString &yyyymmdd)
{
    // The digit test accepts ASCII digits alone, because QChar::isDigit is also true for the
    // digits of other scripts. QDate then rejects impossible days: "20240531" becomes
    // "2024-05-31", while "20240231" passes the digit test and still throws.
    const QString t = yyyymmdd.trimmed();
    bool digits = t.size() == 8;
    for (const QChar c : t)
        digits = digits && c.isDigit() && c.unicode() < 128;
    if (!digits || !QDate::fromString(t, QStringLiteral("yyyyMMdd")).isValid())
        throw TDbError(QStringLiteral("발행일자가 올바르지 않습니다: '%1'").arg(yyyymmdd));
    return t.left(4) + QLatin1Char('-') + t.mid(4, 2) + QLatin1Char('-') + t.mid(6, 2);
}

// One record of the calling grid, read by column field name.
class TRowReader
{
public:
    // Keeps a reference to the grid, so a reader must not outlive it. Nothing is cached: every
    // read goes to the grid again.
    TRowReader(const TGridView &view, int record) : m_view(view), m_record(record) {}

    // A Null cell reads as an empty string, but a field the grid has no column for throws in
    // column(), so a missing column is not mistaken for an empty value.
    QString text(const QString &field) const
    {
        const QVariant v = m_view.value(m_record, column(field));
        return v.isNull() ? QString() : v.toString();
    }
    // A Null or a non-number counts 0.
    double number(const QString &field) const
    {
        bool ok = false;
        const double d = m_view.value(m_record, column(field)).toDouble(&ok);
        return ok ? d : 0.0;
    }
    // The key column goes by one of two names and View1TKEY wins when both exist. With neither,
    // the lookup of TKEY throws.
    QString rowKey() const
    {
        const QString name = m_view.columnIndex(QStringLiteral("View1TKEY")) >= 0 ? QStringLiteral("View1TKEY")
                                                                                  : QStringLiteral("TKEY");
        return text(name);
    }

private:
    // Every read passes through here, which turns the index below 0 of an unknown field into an
    // error naming that field.
    int column(const QString &field) const
    {
        const int c = m_view.columnIndex(field);
        if (c < 0)
            throw TDbError(QStringLiteral("그리드에 '%1' 항목이 없습니다.").arg(field));
        return c;
    }
    const TGridView &m_view;
    int m_record;
};

// Cells of one sheet row addressed by column letters.
class TSheetRow
{
public:
    // Cell addresses are built by joining the letters and the row number, so "AB" on row 7 is
    // "AB7". The filler is held by reference and must outlive this object.
    TSheetRow(TTemplateFiller &filler, int row) : m_filler(filler), m_row(row) {}
    void text(const char *col, const QString &value) { m_filler.setText(QLatin1String(col) + QString::number(m_row), value); }
    // Only when there is something to write: an empty value keeps the template's cell.
    void textIfAny(const char *col, const QString &value)
    {
        if (!value.isEmpty())
            text(col, value);
    }
    void number(const char *col, double value) { m_filler.setNumber(QLatin1String(col) + QString::number(m_row), value); }
    // An amount of the grid: a number stays a number; an empty value an empty cell.
    void amount(const char *col, const TRowReader &r, const QString &field)
    {
        // The text is tried as a number first, so that Excel can calculate with the cell. Text
        // that does not convert is written as it stands rather than as 0, which is where this
        // differs from TRowReader::number.
        const QString t = r.text(field);
        bool ok = false;
        const double d = t.toDouble(&ok);
        if (ok)
            number(col, d);
        else
            text(col, t);
    }

private:
    TTemplateFiller &m_filler;
    int m_row;
};

// One party's seven fields (registration number, name, representative, address,
// business type, business item, e-mail) into seven columns.
void party(TSheetRow &out, const TRowReader &r, const char *who, const std::array<const char *, 7> &cols)
{
    // The order here must match the order of the seven letters in each caller's cols. A field name
    // is "V_" + party + suffix, so "my" and "saup" read V_mysaup; a grid lacking one of the seven
    // throws.
    static const char *const fields[7] = {"saup", "clnm", "name", "addr", "upte", "jong", "mail"};
    for (int i = 0; i < 7; ++i)
        out.text(cols[size_t(i)], r.text(QStringLiteral("V_%1%2").arg(QLatin1String(who), QLatin1String(fields[i]))));
}

// Tax kind of the e-invoice service from a party's segment.
QString taxKind(const QString &segm)
{
    // Anything but the two named segments, an empty one included, gets "T".
    if (segm == QStringLiteral("영세"))
        return QStringLiteral("P");
    if (segm == QStringLiteral("면세"))
        return QStringLiteral("F");
    return QStringLiteral("T");
}

// "yyyymmdd" -> "yyyy-mm-dd" as the e-invoice service writes dates.
QString dashed(const QString &d) { return d.left(4) + QLatin1Char('-') + d.mid(4, 2) + QLatin1Char('-') + d.mid(6, 2); }

// Writes one ticked record into one sheet row. D_kubn picks the form, Jong the layout within it
// ("01" ordinary, "02" trust), and for ordinary invoices cgku picks the other party and the
// amounts. A Jong outside these two writes no cell. Since cells are addressed by fixed letters, a
// template with moved columns needs the letters here changed with it.
void writeEbillRow(TSheetRow &out, const TRowReader &r, const QString &D_kubn, const QString &D_date,
                   const QString &pmok, const QString &bigo, const QString &Jong, const QString &cgku)
{
    // Both flags matter in the ordinary layouts alone. There "AD" takes the advertiser's fields
    // and the V_cg amounts, "SU" the V_ms fields and the V_su amounts. With any other cgku the
    // party and amount cells are not written and keep what the template holds.
    const bool ad = cgku == QStringLiteral("AD");
    const bool su = cgku == QStringLiteral("SU");
    const char *billed = ad ? "ad" : "ms";
    const QString itemName = pmok.isEmpty() ? r.text(QStringLiteral("V_fmk1")) : pmok;

    if (D_kubn == QStringLiteral("01")) { // the tax service's bulk-upload form
        // A typed date wins over the row's own. Both go into the sheet as they come, without the
        // dashes the other form puts into the row's date.
        const QString date = D_date.isEmpty() ? r.text(QStringLiteral("V_date")) : D_date;
        if (Jong == QStringLiteral("01")) {
            out.text("A", r.text(QStringLiteral("V_sjong")));
            out.text("B", date);
            // The letters jump from C to E on purpose: column D is not among the seven fields, and
            // the template's cell there stays as it is. The party blocks below leave out L and U
            // in the same way.
            party(out, r, "my", {"C", "E", "F", "G", "H", "I", "J"});
            if (ad || su) {
                party(out, r, billed, {"K", "M", "N", "O", "P", "Q", "R"});
                out.amount("T", r, ad ? QStringLiteral("V_cgmt") : QStringLiteral("V_sumt"));
                out.amount("U", r, ad ? QStringLiteral("V_cgvt") : QStringLiteral("V_suvt"));
            }
            out.textIfAny("V", bigo);
            out.text("W", r.text(QStringLiteral("V_day1")));
            out.text("X", itemName);
            if (ad || su) {
                out.amount("AB", r, ad ? QStringLiteral("V_cgmt1") : QStringLiteral("V_sumt1"));
                out.amount("AC", r, ad ? QStringLiteral("V_cgvt1") : QStringLiteral("V_suvt1"));
            }
            out.text("BG", r.text(QStringLiteral("V_cung")));
        } else if (Jong == QStringLiteral("02")) {
            out.text("A", r.text(QStringLiteral("V_sjong")));
            out.text("B", date);
            // A trust invoice names three parties, and cgku plays no part in it: the amounts are
            // the V_cg ones whatever was passed.
            party(out, r, "ms", {"C", "E", "F", "G", "H", "I", "J"});  // supplier
            party(out, r, "ad", {"K", "M", "N", "O", "P", "Q", "R"});  // buyer
            party(out, r, "my", {"T", "V", "W", "X", "Y", "Z", "AA"}); // trustee
            out.amount("AB", r, QStringLiteral("V_cgmt"));
            out.textIfAny("AC", bigo);
            out.text("AD", r.text(QStringLiteral("V_day1")));
            out.text("AE", itemName);
            out.amount("AI", r, QStringLiteral("V_cgmt1"));
            out.text("BJ", r.text(QStringLiteral("V_cung")));
        }
        return;
    }

    // The private e-invoice service's form.
    const QString ownDate = dashed(r.text(QStringLiteral("V_date")));
    // The row's own date is worked out even when a typed one replaces it, because column W further
    // down needs it: "2024-05-31" gives "0531" there.
    const QString date = D_date.isEmpty() ? ownDate : D_date;
    // Adds supply and VAT through number(), where an empty cell counts 0, so the total is written
    // as a number even if one part is blank: 100000 and an empty VAT give 100000.
    auto total = [&](const char *col, const QString &supply, const QString &vat) {
        out.number(col, r.number(supply) + r.number(vat));
    };
    if (Jong == QStringLiteral("02")) {
        out.text("A", QStringLiteral("$$$1"));
        out.text("B", r.text(QStringLiteral("V_mssaup")));
        out.text("D", r.text(QStringLiteral("V_msmail")));
        out.text("E", r.text(QStringLiteral("V_adsaup")));
        out.text("G", r.text(QStringLiteral("V_admail")));
        out.text("J", taxKind(r.text(QStringLiteral("V_adsegm"))));
        out.text("L", date);
        out.amount("M", r, QStringLiteral("V_cgmt"));
        out.amount("N", r, QStringLiteral("V_cgvt"));
        total("O", QStringLiteral("V_cgmt"), QStringLiteral("V_cgvt"));
        out.textIfAny("P", bigo);
        out.text("S", QStringLiteral("18"));
    } else if (Jong == QStringLiteral("01")) {
        // The party prefix is spliced into the field names, so "ad" reads V_adsaup and "ms" reads
        // V_mssaup.
        const QString p = QLatin1String(billed);
        out.text("A", QStringLiteral("$$$1"));
        if (ad || su) {
            out.text("B", r.text(QStringLiteral("V_%1saup").arg(p)));
            out.text("D", r.text(QStringLiteral("V_%1mail").arg(p)));
        }
        // Without a known cgku there is no party whose segment could be read, so the tax kind
        // falls back to "T", the same value taxKind gives an ordinary segment.
        out.text("G", ad || su ? taxKind(r.text(QStringLiteral("V_%1segm").arg(p))) : QStringLiteral("T"));
        out.text("I", date);
        // For a cgku that is neither "AD" nor "SU" these names fall to the V_su fields, but the
        // test below then keeps them from being used.
        const QString supply = ad ? QStringLiteral("V_cgmt") : QStringLiteral("V_sumt");
        const QString vat = ad ? QStringLiteral("V_cgvt") : QStringLiteral("V_suvt");
        if (ad || su) {
            out.amount("J", r, supply);
            out.amount("K", r, vat);
            total("L", supply, vat);
        }
        out.textIfAny("M", bigo);
        out.text("P", QStringLiteral("18"));
        // Month and day of the row's own date, also when a date was typed.
        out.text("W", ownDate.mid(5, 2) + ownDate.mid(8, 2));
        out.text("X", itemName);
        if (ad || su) {
            out.amount("AB", r, ad ? QStringLiteral("V_cgmt1") : QStringLiteral("V_sumt1"));
            out.amount("AC", r, ad ? QStringLiteral("V_cgvt1") : QStringLiteral("V_suvt1"));
        }
    }
}

// Builds the error and leaves the throw to the caller, so that both stamping functions refuse with
// the same wording.
TDbError coverFailure(const QString &key)
{
    return TDbError(QStringLiteral("[%1] 계산서를 발행할 자료가 없거나 그 사이 처리된 자료가 있습니다. "
                                   "다시 조회 해 주세요.")
                        .arg(key));
}

// Stamps the records a media row covers, named by its V_keys ("yyyymm" + serial each,
// comma-separated), in the table of its source code. Every one of them must still be open:
// a row whose records were stamped or deleted since the search refuses the whole run.
void stampCoveredRecords(TWriteTx &tx, const TRowReader &row, TaxRegister::TInvoiceType type, const QString &stamp)
{
    // Splits V_keys by month, stamps each month's serials with one call, and compares the total
    // with the number of keys. For "2024050001,2024050002,2024060001" the map holds two serials
    // under 202405 and one under 202406, and three records must come back stamped.
    const QString key = row.rowKey();
    const TaxRegister::TStampTable *t = TaxRegister::stampTableOf(row.text(QStringLiteral("V_kubn")));
    if (!t)
        throw TDbError(QStringLiteral("[%1] 매체 구분이 올바르지 않습니다: '%2'").arg(key, row.text(QStringLiteral("V_kubn"))));
    QMap<QString, QStringList> byMonth;
    // Counts distinct records. A key listed twice can be stamped just once, so counting it twice
    // would make the comparison at the end fail for a row that is in order.
    int covered = 0;
    for (const QString &k : row.text(QStringLiteral("V_keys")).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString recordKey = k.trimmed();
        // Six characters of month plus four of serial. Any other length would split at the wrong
        // place, so it is refused before a record is touched.
        if (recordKey.size() != 10)
            throw TDbError(QStringLiteral("[%1] 자료 번호가 올바르지 않습니다: '%2'").arg(key, recordKey));
        QStringList &ilnos = byMonth[recordKey.left(6)];
        if (!ilnos.contains(recordKey.mid(6))) {
            ilnos << recordKey.mid(6);
            ++covered;
        }
    }
    int stamped = 0;
    for (auto it = byMonth.cbegin(); it != byMonth.cend(); ++it)
        stamped += TaxRegister::stampRecords(tx, *t, type, stamp, it.key(), it.value());
    // The test for 0 is needed on its own: an empty V_keys gives 0 stamped of 0 covered, which
    // would pass as equal and leave a register entry without records. The throw leaves the
    // caller's transaction uncommitted, so months already stamped are undone too.
    if (covered == 0 || stamped != covered)
        throw coverFailure(key);
}

// Stamps the billing lines a production row sums, named by its V_keys; as with the media
// rows, a line invoiced or deleted since the search refuses the whole run, naming the job.
void stampCoveredLines(TWriteTx &tx, const TRowReader &row, const QString &job, const QString &stamp)
{
    // A list that cannot be parsed is reported separately from one whose lines are no longer open,
    // since searching again helps only in the second case.
    QList<TaxRegister::TBillingLine> lines;
    if (!TaxRegister::billingLines(row.text(QStringLiteral("V_keys")), &lines))
        throw TDbError(QStringLiteral("[%1] 청구 자료 번호가 올바르지 않습니다: '%2'").arg(job, row.text(QStringLiteral("V_keys"))));
    // The empty list is refused explicitly for the same reason as with the media records: 0
    // stamped would equal 0 lines.
    if (lines.isEmpty() || TaxRegister::stampBillingLines(tx, stamp, lines) != int(lines.size()))
        throw coverFailure(job);
}

} // namespace

// For each ticked row this settles the date, draws a serial, inserts the register row and stamps
// the covered records, in that order, because the stamp is made from the date and serial. The
// first row that fails ends the loop, and the commit comes after the last one, so the run is kept
// whole or not at all.
bool TPublicFUNC_Tax::Set_Electronic_tax(TGridView &View, const QString &D_kubn, const QString &E_path,
                                         const QString &D_date, const QString &pmok, const QString &bigo,
                                         const QString &Jong, const QString &cgku)
{
    Q_UNUSED(D_kubn);
    Q_UNUSED(E_path);
    Q_UNUSED(bigo);

    TFmRuning::open()->setStage(QStringLiteral("전자계산서관련 내용을 저장하고 있습니다.!!"));
    View.beginUpdate();
    // Errors are turned into text instead of leaving the function, so that endUpdate and
    // closeCurrent below still balance the calls above before the message appears.
    QString failure;
    bool ok = false;
    try {
        // Stays uncommitted until the loop is through. Leaving the block by a throw therefore
        // drops the register rows and stamps of the rows handled before the failing one.
        TWriteTx tx;
        {
            // An invoice of no known kind would be recorded but never written to a sheet.
            if (Jong != QStringLiteral("01") && Jong != QStringLiteral("02"))
                throw TDbError(QStringLiteral("계산서 종류가 올바르지 않습니다: '%1'").arg(Jong));
            // Checked once before the loop, so a mistyped date refuses the run before a serial is
            // drawn. Empty means that each row brings its own date.
            const QString fixedDate = D_date.trimmed().isEmpty() ? QString() : issueDate(D_date);
            // A trust invoice takes the V_cg amounts whatever cgku says; cgku decides for ordinary
            // invoices only. If neither flag below is set, the four amounts stay 0.
            const bool trust = Jong == QStringLiteral("02");
            const bool billed = trust || cgku == QStringLiteral("AD");
            const bool commission = !trust && cgku == QStringLiteral("SU");
            TPublicVar &pv = PublicVar();
            // A grid that carries each row's record keys has them stamped exactly; the
            // production upload finds its records by the search conditions instead.
            const bool withKeys = View.columnIndex(QStringLiteral("V_keys")) >= 0;

            for (int rec = 0; rec < View.rowCount(); ++rec) {
                if (!View.value(rec, 0).toBool())
                    continue;
                const TRowReader row(View, rec);
                // Production rows go into register kind "T" with the fixed medium "9", all others
                // into kind "M" with the letter of their medium. The kind also separates the
                // serials.
                const bool production = row.text(QStringLiteral("V_kubn")) == QStringLiteral("TR");
                const QString cgkb = production ? QStringLiteral("T") : QStringLiteral("M");
                // The row's date passes the same check as a typed one, and a bad date in one row
                // fails the run.
                const QString date = fixedDate.isEmpty() ? issueDate(row.text(QStringLiteral("V_date"))) : fixedDate;
                const QString mekb =
                    production ? QStringLiteral("9") : TaxRegister::mediumLetter(row.text(QStringLiteral("V_mekb")));
                double amnt = 0, amvt = 0, amn1 = 0, amv1 = 0;
                if (billed) {
                    amnt = row.number(QStringLiteral("V_cgmt"));
                    amvt = row.number(QStringLiteral("V_cgvt"));
                    amn1 = row.number(QStringLiteral("V_cgmt1"));
                    amv1 = row.number(QStringLiteral("V_cgvt1"));
                } else if (commission) {
                    amnt = row.number(QStringLiteral("V_sumt"));
                    amvt = row.number(QStringLiteral("V_suvt"));
                    amn1 = row.number(QStringLiteral("V_sumt1"));
                    amv1 = row.number(QStringLiteral("V_suvt1"));
                }
                const QString fmk1 = pmok.isEmpty() ? row.text(QStringLiteral("V_fmk1")) : pmok;
                // Names the row in error messages and, without V_keys, also tells
                // Set_Electronic_taxNo what to stamp. Media rows need it uncut there, as their
                // serial sits behind the tenth character's position.
                QString key = row.rowKey();
                if (production)
                    key = key.left(10); // the job number

                // Serials are counted within one register kind and issue date, so both must be
                // final here. Drawing and inserting share the transaction, which keeps a refused
                // run from leaving its number in the register.
                const QString ilno = TaxRegister::nextSerial(tx, cgkb, date);
                TaxRegister::TRegisterRow reg;
                reg.cgkb = cgkb;
                reg.date = date;
                reg.ilno = ilno;
                reg.type = trust ? TaxRegister::TInvoiceType::Trust : TaxRegister::TInvoiceType::Ordinary;
                reg.mekb = mekb;
                reg.kubn = cgkb;
                reg.clcd = row.text(QStringLiteral("V_clcd"));
                reg.brcd = row.text(QStringLiteral("V_brcd"));
                reg.cgcd = row.text(QStringLiteral("V_cgcd"));
                reg.mscd = row.text(QStringLiteral("V_mscd"));
                reg.amnt = amnt;
                reg.amvt = amvt;
                reg.amn1 = amn1;
                reg.amv1 = amv1;
                reg.fmk1 = fmk1;
                // Relies on the dashed form of the date: "2024-05-31" gives "05".
                reg.ymm1 = date.mid(5, 2);
                reg.ydd1 = row.text(QStringLiteral("V_day1"));
                TaxRegister::insertRow(tx, reg);

                const QString stamp = TaxRegister::invoiceStamp(date, ilno);
                // Rows with keys are finished here and skip the RetInfo route. Running both would
                // fail, because the second would look for open records that the first has just
                // stamped.
                if (withKeys) {
                    if (production)
                        stampCoveredLines(tx, row, key, stamp);
                    else
                        stampCoveredRecords(tx, row, reg.type, stamp);
                    continue;
                }
                // Only these three entries change from row to row; the others keep the search
                // conditions the calling screen put there. They must be set before the call below,
                // which takes nothing but the stamp as its argument.
                pv.RetInfo[5] = row.text(QStringLiteral("V_cgcd"));
                pv.RetInfo[8] = row.text(QStringLiteral("V_mscd"));
                pv.RetInfo[12] = key;
                // An invoice that covers no record (all already invoiced, or none match)
                // must not enter the register: the whole run is refused.
                if (Set_Electronic_taxNo(stamp) == 0)
                    throw TDbError(QStringLiteral("[%1] 계산서를 발행할 자료가 없습니다. 이미 계산서를 발행했거나 "
                                                  "해당 자료가 없습니다.")
                                       .arg(key));
            }
        }
        // The flag is set after the commit, so a commit that throws is reported as a failure as
        // well.
        tx.commit();
        ok = true;
    } catch (const TDbError &e) {
        failure = e.message;
    } catch (const std::exception &e) {
        failure = QString::fromStdString(e.what());
    }
    // The transaction guard has rolled everything back when we get here with a failure.
    View.endUpdate();
    TFmRuning::closeCurrent();
    if (ok)
        return true;
    TfrmRs::Error(QStringLiteral("전자계산서 정보저장 실패.!!\r\r") + failure);
    return false;
}

// Opens the template, writes the ticked rows and then either shows the copy or saves it under a
// new name. The database is not involved, so the sheet can be produced before or after the
// invoices are committed; with keptFile the caller decides what becomes of it.
bool TPublicFUNC_Tax::Excel_Down_Ebill(TGridView &View, const QString &D_kubn, const QString &E_path,
                                       const QString &D_date, const QString &pmok, const QString &bigo,
                                       const QString &Jong, const QString &cgku, QString *keptFile)
{
    // Cleared before anything can fail, so the caller cannot take a path left from an earlier run
    // for the result of this one.
    if (keptFile)
        keptFile->clear();
    TFmRuning::open()->setStage(QStringLiteral("Down 받고 있습니다.!!"));
    View.beginUpdate();
    QString failure;
    bool ok = false;
    try {
        TTemplateFiller filler;
        if (!filler.open(E_path, &failure))
            throw TDbError(failure);
        // Stays empty for any other D_kubn. The rows are then skipped, but the template copy is
        // still shown or saved.
        QString sheet;
        if (D_kubn == QStringLiteral("01"))
            sheet = QStringLiteral("엑셀업로드양식");
        else if (D_kubn == QStringLiteral("02"))
            sheet = QStringLiteral("1.세금계산서");
        if (!sheet.isEmpty()) {
            if (!filler.selectSheet(sheet, &failure))
                throw TDbError(failure);
            // Counted in a pass of its own because the progress needs the total first: with three
            // ticked rows it shows 33, 66 and 100.
            int marked = 0;
            for (int rec = 0; rec < View.rowCount(); ++rec)
                marked += View.value(rec, 0).toBool() ? 1 : 0;
            int row = 7, done = 0;
            for (int rec = 0; rec < View.rowCount(); ++rec) {
                if (!View.value(rec, 0).toBool())
                    continue;
                ++done;
                if (TFmRuning *r = TFmRuning::current())
                    r->setProgress(done * 100 / qMax(marked, 1));
                TSheetRow out(filler, row);
                writeEbillRow(out, TRowReader(View, rec), D_kubn, D_date, pmok, bigo, Jong, cgku);
                // Advances for ticked records only, so the sheet has no gaps: ticked records 2 and
                // 5 land in rows 7 and 8.
                ++row;
            }
        }
        if (keptFile) {
            // Written whole and left closed: the caller opens it once what it belongs to is
            // committed, or drops it.
            const QString file = TExcelFiles::newFile(QFileInfo(E_path).completeBaseName(), filler.format(), &failure);
            if (file.isEmpty())
                throw TDbError(failure);
            // A save that fails may leave part of a file behind, so it is removed before the error
            // goes out. The path reaches the caller after a complete save only.
            if (!filler.saveAs(file, &failure)) {
                QFile::remove(file);
                throw TDbError(failure);
            }
            TExcelFiles::noteWritten(file);
            *keptFile = file;
        } else if (!filler.show(QString(), &failure)) {
            throw TDbError(failure);
        }
        ok = true;
    } catch (const TDbError &e) {
        failure = e.message;
    } catch (const std::exception &e) {
        failure = QString::fromStdString(e.what());
    }
    View.endUpdate();
    TFmRuning::closeCurrent();
    // The reason is appended only if there is one, so the message does not end in an empty line.
    if (!ok)
        TfrmRs::Error(QStringLiteral("Excel Down 실패") + (failure.isEmpty() ? QString() : QStringLiteral("\r\n") + failure));
    return ok;
}

bool TPublicFUNC_Tax::Show_Ebill(const QString &file)
{
    if (TExcelFiles::openWithDesktop(file))
        return true;
    TfrmRs::Error(QStringLiteral("Excel Down 실패\r\n엑셀 파일을 열 프로그램이 없습니다: ") + file);
    return false;
}

void TPublicFUNC_Tax::Drop_Ebill(const QString &file)
{
    // An empty path is accepted, which is what keptFile holds after a failed download, so a caller
    // may drop without testing first.
    if (!file.isEmpty())
        TExcelFiles::removeOwnFile(file);
}

// Builds one UPDATE from the RetInfo entries and returns how many records it changed. A kind or
// invoice type it does not know gives 0 instead of an error, and Set_Electronic_tax refuses the
// run on 0. Table, column and prefix names are spliced in from TaxRegister's table or from
// literals here, while the values from RetInfo are bound.
int TPublicFUNC_Tax::Set_Electronic_taxNo(const QString &Tkey)
{
    const TPublicVar &pv = PublicVar();
    const QString kind = pv.RetInfo[2];
    // Only records without a number are stamped: a record already invoiced keeps its
    // invoice, and an invoice never silently takes over another one's records.
    if (kind == QStringLiteral("TR")) {
        // Finds billing lines by the job number, which the caller has already cut to ten
        // characters. The client code narrows the search when there is one; otherwise all open
        // lines of the job are taken.
        QString sql = QStringLiteral("UPDATE TR121T SET cg_blhn = :p_cg_blhn WHERE cg_krno = :p_cg_krno "
                                     "AND (cg_blhn IS NULL OR cg_blhn = '')");
        TBinds binds{{":p_cg_blhn", Tkey}, {":p_cg_krno", pv.RetInfo[12]}};
        if (!pv.RetInfo[5].isEmpty()) {
            sql += QStringLiteral(" AND cg_cgcd = :p_cg_cgcd");
            binds.push_back({":p_cg_cgcd", pv.RetInfo[5]});
        }
        return Db::exec(sql, binds).numRowsAffected();
    }

    const TaxRegister::TStampTable *found = TaxRegister::stampTableOf(kind);
    // The upload forms invoice the ten issue media; AOR has no upload form.
    if (!found || found->table == QLatin1String("ME180T"))
        return 0;
    const TaxRegister::TStampTable &t = *found;
    // Trust and ordinary invoices have separate stamp columns. The same column is both written and
    // tested for being open, so the other kind's stamp does not stand in the way.
    QString stamp;
    if (pv.RetInfo[1] == QStringLiteral("02"))
        stamp = t.trustCol;
    else if (pv.RetInfo[1] == QStringLiteral("01"))
        stamp = t.ordinaryCol;
    else
        return 0;

    // The prefix carries its underscore: with "bm_" the month column below becomes bm_yymm.
    const QString p = t.prefix;
    QString sql = QStringLiteral("UPDATE %1 SET %2 = :p_blno WHERE %3yymm = :p_yymm AND %4")
                      .arg(t.table, stamp, p, TaxRegister::openCondition(stamp));
    TBinds binds{{":p_blno", Tkey}, {":p_yymm", pv.RetInfo[4]}};
    if (pv.RetInfo[14] == QStringLiteral("gun")) {
        // One grid row is one record: its serial is part of the row key.
        sql += QStringLiteral(" AND %1ilno = :p_ilno").arg(p);
        // The serial is taken from the ninth to the twelfth character of the key, so a change to
        // the key's layout in the grid has to be followed here.
        binds.push_back({":p_ilno", pv.RetInfo[12].mid(8, 4)});
    } else {
        // The medium within its table; the upload forms' CATV means cable, not satellite.
        QString kindCol = t.kindCol, kindValue = t.kindValue;
        if (t.table == QLatin1String("ME130T")) {
            kindCol = QStringLiteral("ca_mekb");
            kindValue = QStringLiteral("1");
        }
        // A table holding a single medium has no kind column, and the condition is then left out.
        if (!kindCol.isEmpty()) {
            sql += QStringLiteral(" AND %1 = :p_extra").arg(kindCol);
            binds.push_back({":p_extra", kindValue});
        }
        // Client and medium company are compared even when their entries are empty; unlike the
        // conditions further down, an empty value does not drop the filter.
        sql += QStringLiteral(" AND %1cgcd = :p_cgcd").arg(p);
        binds.push_back({":p_cgcd", pv.RetInfo[5]});
        if (t.table == QStringLiteral("ME170T"))
            // Digital records are billed through their rep company when they have one.
            sql += QStringLiteral(" AND (CASE WHEN dt_rpcd IS NULL OR dt_rpcd = '' THEN dt_mscd ELSE dt_rpcd END)"
                                  " = :p_mscd");
        else
            sql += QStringLiteral(" AND %1mscd = :p_mscd").arg(p);
        binds.push_back({":p_mscd", pv.RetInfo[8]});
        // The serial range counts only when both ends are given. One end alone is ignored.
        if (!pv.RetInfo[10].isEmpty() && !pv.RetInfo[11].isEmpty()) {
            sql += QStringLiteral(" AND %1ilno BETWEEN :p_ilno1 AND :p_ilno2").arg(p);
            binds.push_back({":p_ilno1", pv.RetInfo[10]});
            binds.push_back({":p_ilno2", pv.RetInfo[11]});
        }
        if (!pv.RetInfo[7].isEmpty()) {
            sql += QStringLiteral(" AND %1sjnm = :p_sjnm").arg(p);
            binds.push_back({":p_sjnm", pv.RetInfo[7]});
        }
        if (!pv.RetInfo[6].isEmpty()) {
            // The brand list comes as codes separated by commas, possibly quoted ('A01','A02');
            // each code is bound on its own.
            QStringList marks;
            for (QString code : pv.RetInfo[6].split(QLatin1Char(','))) {
                code = code.trimmed();
                if (code.size() >= 2 && code.startsWith(QLatin1Char('\'')) && code.endsWith(QLatin1Char('\'')))
                    code = code.mid(1, code.size() - 2);
                if (code.isEmpty())
                    continue;
                // Numbered by the marks collected so far, so skipped blanks leave no gaps: "'A01',
                // ,A02" binds A01 to :p_brcd0 and A02 to :p_brcd1.
                const QString mark = QStringLiteral(":p_brcd%1").arg(marks.size());
                marks << mark;
                binds.push_back({mark, code});
            }
            // A list of nothing but commas and blanks ends without marks. The condition is then
            // omitted, because IN () is not valid SQL.
            if (!marks.isEmpty())
                sql += QStringLiteral(" AND %1brcd IN (%2)").arg(p, marks.join(QStringLiteral(", ")));
        }
        if (!pv.RetInfo[9].isEmpty()) {
            sql += QStringLiteral(" AND %1mecd = :p_mecd").arg(p);
            binds.push_back({":p_mecd", pv.RetInfo[9]});
        }
    }
    return Db::exec(sql, binds).numRowsAffected();
}

// Reads all stamp columns of one record in a single query and sorts the filled ones into ad-cost
// and commission. A record that does not exist shows no stamp and therefore gives true, so this
// does not replace a check for existence.
bool TPublicFUNC_Tax::Get_Electronic_Conf(const QString &yymm, const QString &ilno, const QString &mekb)
{
    // Each medium's stamp columns, the ad-cost invoice's first: digital and AOR records carry
    // their own stamps, digital a further one written by the invoice numbering.
    static const struct {
        const char *name;
        const char *table;
        const char *adCost;   // the trust or ad-cost invoice stamps, comma-separated
        const char *commission;
    } media[] = {{"전파", "ME110T", "bm_blhn", "bm_blsu"},         {"CATV", "ME130T", "ca_blhn", "ca_blsu"},
                 {"인쇄", "ME120T", "pm_blhn", "pm_blsu"},         {"인터넷", "ME140T", "it_blhn", "it_blsu"},
                 {"옥외", "ME150T", "oy_blhn", "oy_blsu"},         {"IPTV", "ME160T", "ip_blhn", "ip_blsu"},
                 {"디지털", "ME170T", "dt_adno,dt_sgno", "dt_sdno"}, {"AOR", "ME180T", "bm_adno", "bm_sdno"}};
    const char *table = nullptr;
    QStringList adCost, commission;
    for (const auto &m : media)
        if (mekb == QString::fromUtf8(m.name)) {
            table = m.table;
            adCost = QString::fromLatin1(m.adCost).split(QLatin1Char(','));
            commission = QString::fromLatin1(m.commission).split(QLatin1Char(','));
        }
    if (!table)
        throw TDbError(QStringLiteral("매체 구분이 올바르지 않습니다: '%1'").arg(mekb));

    // The first three characters of a stamp column are the table's prefix: "bm_blhn" gives "bm_",
    // used for the month and serial columns.
    const QString prefix = adCost.first().left(3);
    // The ad-cost columns come first, and the loop below depends on that order. For digital there
    // are three columns: 0 and 1 count as ad cost, 2 as commission.
    QStringList cols;
    for (const QString &c : adCost + commission)
        cols << QStringLiteral("COALESCE(%1, '')").arg(c);
    QSqlQuery q = Db::exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3yymm = :p_yymm AND %3ilno = :p_ilno")
                               .arg(cols.join(QStringLiteral(", ")), QString::fromLatin1(table), prefix),
                           {{":p_yymm", yymm}, {":p_ilno", ilno}});
    bool adCostIssued = false, commissionIssued = false;
    if (Db::next(q))
        for (int i = 0; i < cols.size(); ++i)
            if (!q.value(i).toString().isEmpty())
                (i < adCost.size() ? adCostIssued : commissionIssued) = true;
    // The two messages are independent, so a record with both stamps shows one after the other.
    if (adCostIssued)
        TfrmRs::Warning(QStringLiteral("위수탁 계산서를 발행했습니다. 처리 할 수 없습니다 "));
    if (commissionIssued)
        TfrmRs::Warning(QStringLiteral("수수료 계산서를 발행했습니다. 처리 할 수 없습니다 "));
    return !adCostIssued && !commissionIssued;
}

// Writes into the shared record rather than returning a value, so the next call overwrites the
// result.
void TPublicFUNC_Tax::Get_clcd_TexInfo(const QString &clcd)
{
    TaxInfoRecord &info = PublicVar().TaxInfoValue;
    // Cleared before the query, so an unknown client leaves blank fields and not those of the
    // client looked up before.
    info = TaxInfoRecord();
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_chek, ad_segm, ad_youl, ad_naku FROM client WHERE ad_clcd = :p_ad_clcd"),
                           {{":p_ad_clcd", clcd}});
    if (!Db::next(q))
        return;
    info.str1 = q.value(0).toString();
    info.str2 = q.value(1).toString();
    info.str3 = q.value(2).toString();
    info.str4 = q.value(3).toString();
    // An individual without a withholding class is withheld at 3.3 % unless exempt.
    if (info.str3.isEmpty() && info.str1 == QStringLiteral("2") && info.str2 != QStringLiteral("면세"))
        info.str3 = QStringLiteral("2");
}
