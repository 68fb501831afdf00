/*
 * Checks sheet rows and writes them to the database, for clients with their default brand and for
 * the buses of the routes. Each kind has a check that collects findings and an upload whose row
 * lambda runs inside runRows. The two share no state: the upload reads the cells again and tests
 * little more than its key values, so lengths and code forms are held by the check, which has to
 * run first. The template functions write or recognise rows that are examples and not data.
 */
#include "master/upload/ExcelUploadClients.h"

#include "core/Db.h"
#include "core/PublicFuncLookup.h"
#include "core/excel/Workbook.h"

#include <QSqlQuery>

namespace ExcelUpload {

namespace {

QString rowNo(int n) { return QString::number(n); }

// The fixed hint texts of the client import template (column C and G of rows 2 to 8).
// Compared without blanks, so a template typed with other spacing is still known.
QString squeeze(const QString &s)
{
    QString t = s;
    t.remove(u' ');
    return t;
}

} // namespace

bool IsClientTemplateRow(const QStringList &cells)
{
    // Both sides of a comparison have to be free of blanks, so "A, B, C,D,E,V 중 한개" still equals
    // the stored hint. A new hint that contains a blank needs squeeze here, or it would match
    // nothing.
    static const QStringList exampleHints = {squeeze(QStringLiteral("A,B,C,D,E,V 중 한개")),
                                             squeeze(QStringLiteral("1,2 중 한 개값"))};
    static const QStringList hintCells = {
        QStringLiteral("A:광고주"), QStringLiteral("B:매체사"), QStringLiteral("C:거래처"), QStringLiteral("D:개인"),
        QStringLiteral("E:은행"),   QStringLiteral("V:대행사"), squeeze(QStringLiteral("1 :사업자,2: 개인"))};
    // Columns count from 1 as in the sheet, and a row that ends early gives an empty text instead
    // of an index past the list.
    auto at = [&](int col) { return col <= cells.size() ? squeeze(cells.at(col - 1)) : QString(); };
    // The example row carries the hints of columns C and G in place of a kind and a
    // business kind; no client can have them (a kind is one letter).
    if (exampleHints.contains(at(3)) || exampleHints.contains(at(7)))
        return true;
    // Hint rows hold nothing but hint texts.
    bool any = false;
    // Blank cells are passed over, and the first text that is no hint ends the search with false.
    // A row with "A:광고주" alone is a hint row; with a client name beside it, it is data. A wholly
    // blank row leaves any at false.
    for (const QString &c : cells) {
        const QString s = squeeze(c);
        if (s.isEmpty())
            continue;
        if (!hintCells.contains(s))
            return false;
        any = true;
    }
    return any;
}

QString FormatRegistrationNo(const QString &number, const QString &businessKind)
{
    if (number.isEmpty() || number.contains(u'-'))
        return number;
    // "1234567890123" becomes "123456-7890123"; characters after the thirteenth are dropped.
    if (businessKind == u"2")
        return number.mid(0, 6) + u'-' + number.mid(6, 7);
    // "1234567890" becomes "123-45-67890". mid() past the end adds nothing, so a short "12"
    // becomes "12--"; UploadClients does not store a result under five characters.
    return number.mid(0, 3) + u'-' + number.mid(3, 2) + u'-' + number.mid(5, 5);
}

TUploadCheck CheckClients(const TUploadSheet &sheet, const TUploadContext &)
{
    TUploadCheck res;
    // The test of Get_clcd_stat, prepared once for the whole sheet (sheets run to thousands of rows).
    TUploadStatement exists(QStringLiteral("SELECT 1 FROM client WHERE ad_clcd = :p_ad_clcd"));
    // Runs the prepared statement with a new code. finish() gives up the result after the one row
    // that matters, so no cursor stays open until the next call.
    auto existing = [&](const QString &code) {
        QSqlQuery &q = exists.exec({code});
        const bool found = Db::next(q);
        q.finish();
        return found;
    };
    for (int i = 0; i < sheet.count(); ++i) {
        const int r = sheet.sheetRow(i);
        const QString n = rowNo(r);
        auto c = [&](int col) { return sheet.cell(i, col); };
        auto line = [&](const QString &t) { res.addLine(r, n + t); };
        const QString code = c(2), kind = c(3), name = c(4), ennm = c(5), rep = c(6), chek = c(7);

        // The length comes first, so startsWithCapital is asked only about a code of length 5, and
        // a wrong length does not bring a second line about the letter.
        if (len(code) != 5)
            line(QStringLiteral("번째 거래처 코드[") + code + QStringLiteral("]가 불명확 합니다. 5자리여야 합니다."));
        else if (!startsWithCapital(code))
            line(QStringLiteral("번째 거래처 코드의 첫 문자[") + code + QStringLiteral("]는 [A..Z] 사이의 값이어야 합니다."));

        const QString kindLine = QStringLiteral("번째 거래처 구분[") + kind + QStringLiteral("]이 불명확 합니다. 영문 1자리여야 합니다.");
        if (len(kind) != 1)
            line(kindLine);
        if (!kind.isEmpty() && !startsWithCapital(kind))
            line(kindLine);

        if (name.isEmpty())
            line(QStringLiteral("번째 거래처 명이 불명확 합니다. 거래쳐명이 있어야 합니다."));
        else if (len(name) > 40)
            line(QStringLiteral("번째 거래처 명[") + name + QStringLiteral("]이 너무 큽니다. 한글 20자 영문 40자 이내입니다."));

        if (len(ennm) > 40)
            line(QStringLiteral("번째 거래처 영문명[") + ennm + QStringLiteral("]이 너무 큽니다. 영문 40자 이내입니다."));

        if (rep.isEmpty())
            line(QStringLiteral("번째 대표자 명이 불명확 합니다. 대표자명이 있어야 합니다."));
        else if (len(rep) > 20)
            line(QStringLiteral("번째 대표자 명[") + rep + QStringLiteral("]이 너무 큽니다. 한글 10자 영문 20자 이내 이내입니다."));

        if (chek.isEmpty())
            line(QStringLiteral("번째 사업자 구분 값이 불명확 합니다. 숫자 1자리 이어야 합니다."));
        else if (chek.at(0) != u'1' && chek.at(0) != u'2')
            line(QStringLiteral("번째 사업자 구분 문자는 [1 또는 2] 이어야 합니다."));

        // From here on the cells are optional: an empty one passes, and only a text that is too
        // long is reported.
        if (len(c(8)) > 100)
            line(QStringLiteral("번째 주소값[") + c(8) + QStringLiteral("]이 너무 큽니다. 한글 50자 영문 100자 이내입니다."));
        if (len(c(9)) > 7)
            line(QStringLiteral("번째 우편번호값[") + c(9) + QStringLiteral("]이 너무 큽니다. 7자(000-000) 이내입니다."));
        if (len(c(10)) > 15)
            line(QStringLiteral("번째 사업자 번호[") + c(10) + QStringLiteral("]이 너무 큽니다.15자(000-00-00000) 이내 입니다."));
        if (len(c(11)) > 40)
            line(QStringLiteral("번째 업태값[") + c(11) + QStringLiteral("]이 너무 큽니다.한글 20자 이내 입니다."));
        if (len(c(12)) > 40)
            line(QStringLiteral("번째 종목값[") + c(12) + QStringLiteral("]이 너무 큽니다.한글 20자 이내 입니다."));
        if (len(c(16)) > 10)
            line(QStringLiteral("번째 t세금구분값[") + c(16) + QStringLiteral("]이 너무 큽니다.한글 5자 이내 입니다."));

        // The lookup does not depend on the tests above, so one row can collect several lines.
        if (existing(code))
            line(QStringLiteral("번째 거래처코드[") + code + QStringLiteral("]가 이미 데이터베이스에 있습니다."));
    }
    return res;
}

TUploadResult UploadClients(const TUploadSheet &sheet, const TUploadContext &, const TUploadProgress &progress)
{
    // Both statements outlive the single row: the lambda holds them by reference, creates each at
    // the first row that needs it and uses it again after that. A sheet without advertisers never
    // creates the brand insert.
    std::unique_ptr<TUploadStatement> insClient, insBrand;
    return runRows(sheet, QStringLiteral("실패.\r\r"), progress, [&](TWriteTx &, int i) {
        auto c = [&](int col) { return sheet.cell(i, col); };
        const QString code = c(2), kind = c(3), chek = c(7);
        const QString name = c(4).left(40);
        // A row without its key values cannot become a client; the whole run is undone.
        if (code.isEmpty() || name.isEmpty() || kind.isEmpty())
            throw TUploadRefusal(QStringLiteral("거래처코드 또는 거래처명 또는 거래처구분이 없습니다."));
        const QString gucd = kind == u"A" ? code : QStringLiteral("");
        // Only an exact "1" or "2" in column 7 leads to a registration number; with any other text
        // the value stays nullText().
        QVariant saup = nullText();
        if (chek == u"1" || chek == u"2") {
            const QString formatted = FormatRegistrationNo(c(10), chek);
            saup = len(formatted) >= 5 ? formatted : QStringLiteral("");
        }
        if (!insClient)
            insClient = std::make_unique<TUploadStatement>(QStringLiteral(
                "INSERT INTO client (ad_clcd, ad_clnm, ad_gucd, ad_ennm, ad_saup, ad_name, ad_post, ad_juso1, ad_juso2, "
                "ad_phon, ad_faxi, ad_home, ad_upte, ad_jong, ad_date, ad_chek, ad_segm, ad_jick, ad_stat, ad_naku, "
                "ad_youl, ad_bncd, ad_tmcd, ad_sabn, ad_prod, ad_bigo, ad_bknm, ad_bkno, ad_bklm, ad_sgnm, ad_mail, ad_sgpo) "
                "VALUES (:p_ad_clcd, :p_ad_clnm, :p_ad_gucd, :p_ad_ennm, :p_ad_saup, :p_ad_name, :p_ad_post, :p_ad_juso1, "
                ":p_ad_juso2, :p_ad_phon, :p_ad_faxi, :p_ad_home, :p_ad_upte, :p_ad_jong, :p_ad_date, :p_ad_chek, "
                ":p_ad_segm, :p_ad_jick, :p_ad_stat, :p_ad_naku, :p_ad_youl, :p_ad_bncd, :p_ad_tmcd, :p_ad_sabn, "
                ":p_ad_prod, :p_ad_bigo, :p_ad_bknm, :p_ad_bkno, :p_ad_bklm, :p_ad_sgnm, :p_ad_mail, :p_ad_sgpo)"));
        const QString e = QStringLiteral("");
        // The values follow the column list of the INSERT and not the sheet: column 9 (ad_post)
        // comes before 8 (ad_juso1), and 22 (ad_mail) before 21 (ad_sgpo). e fills the columns for
        // which no cell is read. A new column has to go to the same position in the column list,
        // the placeholders and this list.
        insClient->exec({code, name, gucd, c(5), saup, c(6), c(9), c(8), e, c(13), c(14), c(15), c(11), c(12), e,
                         chek == u"1" ? QStringLiteral("1") : QStringLiteral("2"), c(16), e, e, e, e, e, e, e, e, e,
                         c(17), c(18), c(19), c(20), c(22), c(21)});
        // Every advertiser has the brand "000" "기업PR".
        if (kind == u"A") {
            if (!insBrand)
                insBrand = std::make_unique<TUploadStatement>(QStringLiteral(
                    "INSERT INTO brand (br_clcd, br_brcd, br_brnm) VALUES (:p_br_clcd, :p_br_brcd, :p_br_brnm)"));
            // Comes after the client insert of the same row, so the client is there when its brand
            // is added.
            insBrand->exec({code, QStringLiteral("000"), QStringLiteral("기업PR")});
        }
    });
}

// ---- bus routes ----

TUploadCheck CheckBusRoutes(const TUploadSheet &sheet, const TUploadContext &)
{
    TUploadCheck res;
    for (int i = 0; i < sheet.count(); ++i) {
        const int r = sheet.sheetRow(i);
        // The message shows the data row number while stop() gets the sheet row, so the two can
        // differ.
        const QString n = rowNo(sheet.dataNo(i));
        auto c = [&](int col) { return sheet.cell(i, col); };
        const QString code = c(2);
        QString msg;
        // The first rule that fails decides the message. The database is asked only for a code
        // that begins with "B" and has length 5, and the cells after it count only once the
        // operator is known.
        if (!code.startsWith(u'B'))
            msg = n + QStringLiteral("번째 거래처 코드값 첫 자리는 [B]로 시작 해야 합니다.");
        else if (len(code) != 5)
            msg = n + QStringLiteral("번째 거래처 코드가 불명확 합니다. 5자리여야 합니다.");
        else if (!TPublicFUNC_Lookup::Get_clcd_stat(code))
            msg = n + QStringLiteral("번째 거래처코드(") + code + QStringLiteral(")가 데이터베이스에 없습니다.");
        else if (c(3).isEmpty())
            msg = n + QStringLiteral("번째 노선번호가 없습니다.");
        else if (c(4).isEmpty())
            msg = n + QStringLiteral("번째 SUBNO가 불명확 합니다. 2자리가 있어야 합니다.");
        else if (c(7).isEmpty())
            msg = n + QStringLiteral("번째 번스번호가 불명확 합니다.");
        else if (c(8).isEmpty())
            msg = n + QStringLiteral("버스구분 값이 불명확 합니다.");
        if (!msg.isEmpty()) {
            res.stop(r, msg);
            return res;
        }
    }
    return res;
}

TUploadResult UploadBusRoutes(const TUploadSheet &sheet, const TUploadContext &, const TUploadProgress &progress)
{
    std::unique_ptr<TUploadStatement> find, upd, ins;
    return runRows(sheet, QStringLiteral("실패.\r\r"), progress, [&](TWriteTx &, int i) {
        auto c = [&](int col) { return sheet.cell(i, col); };
        const QString mscd = c(2), nsno = c(3), sbno = c(4), nsnm = c(5).left(40), region = c(6), bus = c(7), kind = c(8);
        if (mscd.isEmpty() || nsno.isEmpty() || bus.isEmpty())
            throw TUploadRefusal(QStringLiteral("매체사코드 또는 노선번호 또는 버스번호가 없습니다."));
        if (!find) {
            // A bus is identified by operator, route, SUBNO and bus number together; the update
            // changes only the other columns. The three statements are created together, so
            // testing find is enough.
            find = std::make_unique<TUploadStatement>(QStringLiteral(
                "SELECT 1 FROM bs302t WHERE bs_mscd = :p_bs_mscd AND bs_nsno = :p_bs_nsno AND bs_sbno = :p_bs_sbno "
                "AND bs_bs01 = :p_bs_bs01"));
            upd = std::make_unique<TUploadStatement>(QStringLiteral(
                "UPDATE bs302t SET bs_bs02 = :p_bs_bs02, bs_nsnm = :p_bs_nsnm, bs_stat = :p_bs_stat, bs_endd = :p_bs_endd, "
                "bs_bsku = :p_bs_bsku WHERE bs_mscd = :p_bs_mscd AND bs_nsno = :p_bs_nsno AND bs_sbno = :p_bs_sbno "
                "AND bs_bs01 = :p_bs_bs01"));
            ins = std::make_unique<TUploadStatement>(QStringLiteral(
                "INSERT INTO bs302t (bs_mscd, bs_nsno, bs_sbno, bs_bs01, bs_bs02, bs_nsnm, bs_stat, bs_endd, bs_bsku) "
                "VALUES (:p_bs_mscd, :p_bs_nsno, :p_bs_sbno, :p_bs_bs01, :p_bs_bs02, :p_bs_nsnm, :p_bs_stat, :p_bs_endd, "
                ":p_bs_bsku)"));
        }
        const QString e = QStringLiteral("");
        // Buses written earlier in this run count as found: the transaction sees its own rows.
        const bool found = Db::next(find->exec({mscd, nsno, sbno, bus}));
        // The lists differ in order: the update takes its new values first and the four key values
        // last, as in its WHERE, while the insert starts with the key. A known bus also gets
        // bs_stat and bs_endd overwritten with e.
        if (found)
            upd->exec({region, nsnm, e, e, kind, mscd, nsno, sbno, bus});
        else
            ins->exec({mscd, nsno, sbno, bus, region, nsnm, e, e, kind});
    });
}

namespace {
// The order is the sheet layout that CheckBusRoutes and UploadBusRoutes read by number, for
// example 2 for the operator code and 7 for the bus number. Moving an entry means changing those
// numbers too.
const QList<TTemplateColumn> &busColumns()
{
    static const QList<TTemplateColumn> cols = {
        {QStringLiteral("No"), 4, false},      {QStringLiteral("운수회사"), 8, true}, {QStringLiteral("노선번호"), 8, true},
        {QStringLiteral("SUBNO"), 6, true},    {QStringLiteral("노선명"), 30, false}, {QStringLiteral("버스지역"), 10, false},
        {QStringLiteral("버스번호"), 8, true}, {QStringLiteral("구분"), 10, false}};
    return cols;
}
// WriteBusRouteTemplate writes this row and IsBusRouteTemplateRow looks for it, so both follow a
// change here. Its operator code "00001" does not begin with "B" and would stop CheckBusRoutes if
// the row were taken as data.
const QStringList &busExample()
{
    static const QStringList row = {QStringLiteral("1"),      QStringLiteral("00001"),        QStringLiteral("110"),
                                    QStringLiteral("00"),     QStringLiteral("시청-분당노선"), QStringLiteral("서울7거"),
                                    QStringLiteral("1456"),   QStringLiteral("시내버스")};
    return row;
}
} // namespace

std::shared_ptr<TWorkbook> WriteBusRouteTemplate()
{
    auto book = TWorkbook::create();
    TWorksheet *ws = book->activeSheet();
    writeTemplateHeader(ws, busColumns());
    // The list counts from 0 and the template cells from 1, hence c + 1.
    for (int c = 0; c < busExample().size(); ++c)
        writeTemplateCell(ws, 2, c + 1, busExample().at(c), c == 0);
    return book;
}

bool IsBusRouteTemplateRow(const QStringList &cells) { return sameRow(cells, busExample()); }

} // namespace ExcelUpload
