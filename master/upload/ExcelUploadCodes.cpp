/*
 * Checks and inserts rows for several code tables along one path: a check walks the sheet, and the
 * matching upload hands insertRows an INSERT text and a lambda that gives the values of row i. The
 * uploads do not repeat the rules on the cells, so the check has to run first. Some sheets are
 * read by fixed column numbers; others find columns by heading, and there check and upload each
 * look the heading up and give up when it is missing. The production lists share one pair of
 * functions, steered by a ProductionList entry.
 */
#include "master/upload/ExcelUploadCodes.h"

#include "core/Db.h"
#include "core/PublicFuncLookup.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicFuncOnline.h"
#include "core/excel/Workbook.h"

#include <QSqlQuery>

namespace ExcelUpload {

namespace {

QString missingHeading(const QString &heading)
{
    return QStringLiteral("Sheet 첫 행에 [") + heading + QStringLiteral("] 제목의 열이 없습니다.");
}

// Rows inserted one statement per row, values taken from the row by `values`.
TUploadResult insertRows(const TUploadSheet &sheet, const QString &failureText, const TUploadProgress &progress,
                         const QString &sql, const std::function<QList<QVariant>(int index)> &values)
{
    // The statement is created at the first row and kept for the rest of the run. values has to
    // give one entry per placeholder, in the order of the placeholders.
    std::unique_ptr<TUploadStatement> ins;
    return runRows(sheet, failureText, progress, [&](TWriteTx &, int i) {
        if (!ins)
            ins = std::make_unique<TUploadStatement>(sql);
        ins->exec(values(i));
    });
}

} // namespace

// ---- form register ----

bool FormRegistered(const QString &kubn, const QString &fmnm)
{
    // Both columns have to match, so the same class name under another program area does not count
    // as registered.
    return Db::exists(QStringLiteral("SELECT 1 FROM adform WHERE ad_kubn = :p_ad_kubn AND ad_fmnm = :p_ad_fmnm"),
                      {{":p_ad_kubn", kubn}, {":p_ad_fmnm", fmnm}});
}

TUploadCheck CheckFormRegister(const TUploadSheet &sheet, const TUploadContext &)
{
    TUploadCheck res;
    for (int i = 0; i < sheet.count(); ++i) {
        const QString n = QString::number(sheet.dataNo(i));
        auto c = [&](int col) { return sheet.cell(i, col); };
        // Column 2 is read by neither the check nor the write. Column 7 goes into ad_mana without
        // a test here.
        const QString kubn = c(1), fmnm = c(3), titl = c(4), fmid = c(5), skil = c(6);
        QString msg;
        // The order matters: each at(0) comes after the test for an empty text, and FormRegistered
        // comes last, so the database is asked only for rows that pass the other rules. Of the
        // one-character areas "7" and "Z" pass, while "A" stops the check.
        if (kubn.isEmpty())
            msg = QStringLiteral("번째 프로그램 구분값이 불명확 합니다. 1자리여야 합니다.");
        else if (len(kubn) == 1 && !kubn.at(0).isDigit() && kubn != u"Z")
            msg = QStringLiteral("번째 프로그램 구분의  첫 문자는 [0..9] or [Z] 사이의 값이어야 합니다.");
        else if (fmnm.isEmpty())
            msg = QStringLiteral("번째 클래스 이름이 없습니다.");
        else if (len(fmnm) > 10)
            msg = QStringLiteral("번째 클래스 이름이 불명확 합니다. 영문 10자리이내 이어야 합니다.");
        else if (titl.isEmpty())
            msg = QStringLiteral("번째 폼 설명이 있어야 합니다.");
        else if (len(titl) > 100)
            msg = QStringLiteral("번째 폼 설명이 너무 깁니다. 한글 50자 영문 100자 이내입니다.");
        else if (fmid.isEmpty())
            msg = QStringLiteral("번째 폼 treeID가 있어야 합니다.");
        else if (len(fmid) > 4)
            msg = QStringLiteral("번째 폼 treeID가  너무 큽니다. 숫자 4자 이내입니다.");
        else if (skil.isEmpty())
            msg = QStringLiteral("번째 기능 값(숫자)이 있어야 합니다.");
        else if (skil.at(0) != u'1' && skil.at(0) != u'2' && skil.at(0) != u'3')
            msg = QStringLiteral("번째 기능의 문자는 [1..3] 사이의 값이어야 합니다.");
        else if (len(skil) > 1)
            msg = QStringLiteral("번째 기능의 값이 너무 큽니다 숫자 1자 이내 이내입니다.");
        else if (FormRegistered(kubn, fmnm))
            msg = QStringLiteral("번째 클래스 (구분코드:") + kubn + QStringLiteral("클래스 이름:") + fmnm +
                  QStringLiteral(")가 이미 데이터베이스에 있습니다.");
        if (!msg.isEmpty()) {
            res.stop(sheet.sheetRow(i), n + msg);
            return res;
        }
    }
    return res;
}

TUploadResult UploadFormRegister(const TUploadSheet &sheet, const TUploadContext &, const TUploadProgress &progress)
{
    return insertRows(sheet, QStringLiteral("처리실패.ADFORM Table\r\r"), progress,
                      QStringLiteral("INSERT INTO adform (ad_kubn, ad_fmnm, ad_titl, ad_fmid, ad_skil, ad_mana, ad_stat) "
                                     "VALUES (:p_ad_kubn, :p_ad_fmnm, :p_ad_titl, :p_ad_fmid, :p_ad_skil, :p_ad_mana, :p_ad_stat)"),
                      [&](int i) -> QList<QVariant> {
                          auto c = [&](int col) { return sheet.cell(i, col); };
                          return {c(1), c(3), c(4), c(5), c(6), c(7), QStringLiteral("")};
                      });
}

// ---- expense accounts ----

namespace {
// The position in this list carries meaning: entry 0 is the code column whose length the check
// tests, and entries 0 to 3 go in turn into kb_accd, kb_acnm, kb_term and kb_stat.
const QStringList &expenseHeadings()
{
    static const QStringList h = {QStringLiteral("계정코드"), QStringLiteral("계정명"), QStringLiteral("예산적용"),
                                  QStringLiteral("사용여부")};
    return h;
}
} // namespace

TUploadCheck CheckExpenseAccounts(const TUploadSheet &sheet, const TUploadContext &)
{
    TUploadCheck res;
    // The write reads these four columns by heading; a sheet without one of them cannot pass.
    for (const QString &h : expenseHeadings())
        if (!sheet.headerColumn(h)) {
            // headerColumn gives 0 for a missing heading, as columns count from 1. The finding is
            // put on row 1, where the headings stand.
            res.stop(1, missingHeading(h));
            return res;
        }
    const int col = sheet.headerColumn(expenseHeadings().at(0));
    for (int i = 0; i < sheet.count(); ++i) {
        const QString code = sheet.cell(i, col);
        if (len(code) != 5) {
            res.stop(sheet.sheetRow(i), QStringLiteral("[") + code + QStringLiteral("] 계정코드는 5자리 여야 합니다."));
            return res;
        }
    }
    return res;
}

TUploadResult UploadExpenseAccounts(const TUploadSheet &sheet, const TUploadContext &, const TUploadProgress &progress)
{
    // The columns are looked up again, as the check hands nothing on. The sheet may have them in
    // any order, because each value is later taken through its heading's number.
    QList<int> cols;
    for (const QString &h : expenseHeadings())
        cols << sheet.headerColumn(h);
    // Without this test the column number 0 would reach sheet.cell. The result is filled by hand
    // because the run that otherwise builds it is never started; no row has been inserted at this
    // point.
    for (int k = 0; k < cols.size(); ++k)
        if (!cols.at(k)) {
            TUploadResult res;
            res.error = missingHeading(expenseHeadings().at(k));
            res.message = QStringLiteral("실패.\r\r") + res.error;
            res.memo << res.error;
            return res;
        }
    return insertRows(sheet, QStringLiteral("실패.\r\r"), progress,
                      QStringLiteral("INSERT INTO kb010t (kb_accd, kb_acnm, kb_term, kb_stat) "
                                     "VALUES (:p_kb_accd, :p_kb_acnm, :p_kb_term, :p_kb_stat)"),
                      [&](int i) -> QList<QVariant> {
                          return {sheet.cell(i, cols[0]), sheet.cell(i, cols[1]), sheet.cell(i, cols[2]),
                                  sheet.cell(i, cols[3])};
                      });
}

// ---- media codes ----

TUploadCheck CheckMediaCodes(const TUploadSheet &sheet, const TUploadContext &)
{
    TUploadCheck res;
    for (int i = 0; i < sheet.count(); ++i) {
        const QString n = QString::number(sheet.dataNo(i));
        auto c = [&](int col) { return sheet.cell(i, col); };
        QString msg;
        // An empty media company in column 4 is allowed; a filled one may be at most 5 long and
        // has to be known as a client. The test for an existing media code comes last, so a row
        // that breaks several rules shows the earliest one in this chain.
        if (c(1).isEmpty())
            msg = QStringLiteral("번째 매체코드값이 불명확 합니다. 5자리여야 합니다.");
        else if (c(2).isEmpty())
            msg = QStringLiteral("번째 매체명이 없습니다.");
        else if (len(c(2)) > 40)
            msg = QStringLiteral("번째 매체명이 너무 큽니다. 한글 20자 영문 40자 이내입니다.");
        else if (len(c(3)) > 40)
            msg = QStringLiteral("번째 영문명이 너무 큽니다. 영문 40자 이내입니다.");
        else if (len(c(4)) > 5)
            msg = QStringLiteral("번째 매체사코드가  너무 큽니다. 5자 이내입니다.");
        else if (!c(4).isEmpty() && !TPublicFUNC_Lookup::Get_clcd_stat(c(4)))
            msg = QStringLiteral("번째 매체사코드가  데이터 베이스에 없습니다.");
        else if (TMedia::Get_mecd_Exist(c(1)))
            msg = QStringLiteral("번째 매체코드(") + c(1) + QStringLiteral(")가 이미 데이터베이스에 있습니다.");
        if (!msg.isEmpty()) {
            res.stop(sheet.sheetRow(i), n + msg);
            return res;
        }
    }
    return res;
}

TUploadResult UploadMediaCodes(const TUploadSheet &sheet, const TUploadContext &, const TUploadProgress &progress)
{
    return insertRows(sheet, QStringLiteral("처리실패.\r\r"), progress,
                      QStringLiteral("INSERT INTO me010t (mc_mecd, mc_menm, mc_enme, mc_mscd) "
                                     "VALUES (:p_mc_mecd, :p_mc_menm, :p_mc_enme, :p_mc_mscd)"),
                      [&](int i) -> QList<QVariant> {
                          auto c = [&](int col) { return sheet.cell(i, col); };
                          // The texts go in uncut: the limits of 40 for the names and 5 for the
                          // media company are held by CheckMediaCodes alone.
                          return {c(1), c(2), c(3), c(4)};
                      });
}

namespace {
// WriteMediaCodeTemplate writes this row and IsMediaCodeTemplateRow looks for it, so both follow a
// change here.
const QStringList &mediaExample()
{
    static const QStringList row = {QStringLiteral("23256"), QStringLiteral("한빛일보"), QStringLiteral("Hanbit Ilbo"),
                                    QStringLiteral("B2001")};
    return row;
}
} // namespace

std::shared_ptr<TWorkbook> WriteMediaCodeTemplate()
{
    auto book = TWorkbook::create();
    TWorksheet *ws = book->activeSheet();
    // The four headings have to stay in the order in which the check and the upload read columns 1
    // to 4.
    writeTemplateHeader(ws, {{QStringLiteral("코드"), 8, true},
                             {QStringLiteral("매체명"), 50, false},
                             {QStringLiteral("영문명"), 50, false},
                             {QStringLiteral("매체사"), 10, false}});
    for (int c = 0; c < mediaExample().size(); ++c)
        writeTemplateCell(ws, 2, c + 1, mediaExample().at(c), false);
    return book;
}

bool IsMediaCodeTemplateRow(const QStringList &cells) { return sameRow(cells, mediaExample()); }

// ---- production code lists ----

namespace {

// Holds what differs between three lists kept in the one table tr010t, where cd_iden tells their
// rows apart. checkProduction and uploadProduction do the common work, so a further list of this
// shape needs only another entry and its two thin callers.
struct ProductionList {
    const char *iden;    // cd_iden
    const char *heading; // the code column's heading
    int length;          // the code's length
    // Korean text converted with fromUtf8, so the literal has to be UTF-8 in the program; iden and
    // heading go through fromLatin1 and have to stay within Latin-1.
    const char *name;    // 항목 / 종목 / 규격
    bool item;           // item codes also carry the English item name (column 8)
};

// Only the item list looks for "CD_CODE". The other two both look for "CODE" and differ in length:
// a size code such as "001" on a sheet checked as job kinds stops at once, because 3 is not 2.
const ProductionList itemList{"3", "CD_CODE", 4, "항목", true};
const ProductionList jobKindList{"1", "CODE", 2, "종목", false};
const ProductionList specList{"2", "CODE", 3, "규격", false};

TUploadCheck checkProduction(const TUploadSheet &sheet, const ProductionList &list)
{
    TUploadCheck res;
    const QString heading = QString::fromLatin1(list.heading);
    const int col = sheet.headerColumn(heading);
    if (!col) {
        res.stop(1, missingHeading(heading));
        return res;
    }
    for (int i = 0; i < sheet.count(); ++i) {
        const QString code = sheet.cell(i, col);
        if (len(code) != list.length) {
            // arg() applies to the last piece only, so a "%1" typed into the code cell is left
            // alone. For the item code "12" the text reads "[12] 항목코드는 4자리 여야 합니다."
            res.stop(sheet.sheetRow(i), QStringLiteral("[") + code + QStringLiteral("] ") + QString::fromUtf8(list.name) +
                                            QStringLiteral("코드는 %1자리 여야 합니다.").arg(list.length));
            return res;
        }
    }
    return res;
}

TUploadResult uploadProduction(const TUploadSheet &sheet, const ProductionList &list, const TUploadProgress &progress)
{
    // The code is taken from the same column the check examined.
    const QString heading = QString::fromLatin1(list.heading);
    // Only the code is found by its heading; columns 3, 4 and 8 below are read by number and have
    // to keep their place in the sheet.
    const int col = sheet.headerColumn(heading);
    if (!col) {
        TUploadResult res;
        res.error = missingHeading(heading);
        res.message = QStringLiteral("실패.\r\r") + res.error;
        res.memo << QStringLiteral("Error : ") + res.error;
        return res;
    }
    const QString e = QStringLiteral("");
    TUploadResult res = insertRows(
        sheet, QStringLiteral("실패.\r\r"), progress,
        list.item ? QStringLiteral("INSERT INTO tr010t (cd_iden, cd_code, cd_des1, cd_des2, cd_ens1, cd_ens2, cd_accd, cd_stat) "
                                   "VALUES (:p_cd_iden, :p_cd_code, :p_cd_des1, :p_cd_des2, :p_cd_ens1, :p_cd_ens2, "
                                   ":p_cd_accd, :p_cd_stat)")
                  : QStringLiteral("INSERT INTO tr010t (cd_iden, cd_code, cd_des1, cd_des2, cd_stat) "
                                   "VALUES (:p_cd_iden, :p_cd_code, :p_cd_des1, :p_cd_des2, :p_cd_stat)"),
        [&](int i) -> QList<QVariant> {
            auto c = [&](int k) { return sheet.cell(i, k); };
            const QString iden = QString::fromLatin1(list.iden);
            // list.item also chose the INSERT above: eight columns with it, five without. Each
            // value list has to match its statement in number and order.
            if (list.item)
                return {iden, c(col), c(3), c(4), e, c(8), e, e};
            return {iden, c(col), c(3), c(4), e};
        });
    // Only a failed item upload gets this extra memo line; the job kind and size uploads return
    // the result of insertRows as it is.
    if (!res.ok && list.item)
        res.memo << QStringLiteral("Error : ") + res.error;
    return res;
}

} // namespace

TUploadCheck CheckItemCodes(const TUploadSheet &sheet, const TUploadContext &) { return checkProduction(sheet, itemList); }
TUploadResult UploadItemCodes(const TUploadSheet &sheet, const TUploadContext &, const TUploadProgress &progress)
{
    return uploadProduction(sheet, itemList, progress);
}
TUploadCheck CheckJobKindCodes(const TUploadSheet &sheet, const TUploadContext &) { return checkProduction(sheet, jobKindList); }
TUploadResult UploadJobKindCodes(const TUploadSheet &sheet, const TUploadContext &, const TUploadProgress &progress)
{
    return uploadProduction(sheet, jobKindList, progress);
}
TUploadCheck CheckSpecCodes(const TUploadSheet &sheet, const TUploadContext &) { return checkProduction(sheet, specList); }
TUploadResult UploadSpecCodes(const TUploadSheet &sheet, const TUploadContext &, const TUploadProgress &progress)
{
    return uploadProduction(sheet, specList, progress);
}

// ---- keyword accounts of a media company ----

TUploadCheck CheckMediaAccounts(const TUploadSheet &sheet, const TUploadContext &ctx)
{
    TUploadCheck res;
    QString previous;
    for (int i = 0; i < sheet.count(); ++i) {
        const int r = sheet.sheetRow(i);
        const QString n = QString::number(r);
        auto line = [&](const QString &t) { res.addLine(r, n + t); };
        const QString code = sheet.cell(i, 1), clcd = sheet.cell(i, 3);
        // Each code is compared with the row directly above: for "A1", "A1" the second row gets
        // the finding. Without i > 0 an empty code in the first row would equal the still empty
        // previous.
        if (i > 0 && code == previous)
            line(QStringLiteral("번째 계정코드(") + code + QStringLiteral(")와 같은것이 Excel에 있습니다."));
        if (len(code) > 12)
            line(QStringLiteral("번째 계정코드(") + code + QStringLiteral(")의 길이는 영문 12자까지 입니다."));
        // The media company comes from ctx, as no cell of the sheet is read for it. This test does
        // not depend on the others, so one row can give several lines.
        if (TOnline::Get_ON_gjcd_Exist(ctx.mediaCompany, code))
            line(QStringLiteral("번째 계정코드값[") + code + QStringLiteral("]이 이미 매체사 계정코드에 있습니다."));
        if (clcd.isEmpty())
            line(QStringLiteral("번째 광고주코드값[") + clcd + QStringLiteral("]이 불명확 합니다. 5자리여야 합니다."));
        if (!TPublicFUNC_Lookup::Get_clcd_stat(clcd))
            line(QStringLiteral("번째 광고주코드(") + clcd + QStringLiteral(")가 데이터베이스에 없습니다."));
        previous = code;
    }
    return res;
}

TUploadResult UploadMediaAccounts(const TUploadSheet &sheet, const TUploadContext &ctx, const TUploadProgress &progress)
{
    // One media company serves all rows, so it is converted once before the run.
    const QString mscd = text(ctx.mediaCompany);
    TUploadResult res = insertRows(sheet, QStringLiteral("실패.\r\r"), progress,
                                   QStringLiteral("INSERT INTO me502t (in_mscd, in_gjcd, in_clcd, in_jigb, in_chng, in_blku) "
                                                  "VALUES (:p_in_mscd, :p_in_gjcd, :p_in_clcd, :p_in_jigb, :p_in_chng, :p_in_blku)"),
                                   [&](int i) -> QList<QVariant> {
                                       auto c = [&](int col) { return sheet.cell(i, col); };
                                       return {mscd, c(1), c(3), c(4), c(5), c(6)};
                                   });
    // With failedRow at 0 there is no row to name, and the message of insertRows stays.
    if (!res.ok && res.failedRow) {
        // The failure names the media company and the account of the failing row.
        int index = 0;
        // failedRow is a sheet row while cell() takes the data index, so the index is searched
        // for. If the data fills sheet rows from 2 on without gaps, a failure in row 4 gives index
        // 2, and the message names the account in column 1 of that row.
        while (index < sheet.count() && sheet.sheetRow(index) != res.failedRow)
            ++index;
        res.message = QStringLiteral("실패.[") + mscd + u' ' + sheet.cell(index, 1) + QStringLiteral("] \r\r") +
                      QStringLiteral("%1번째 Record : ").arg(res.failedRow) + res.error;
    }
    return res;
}

} // namespace ExcelUpload
