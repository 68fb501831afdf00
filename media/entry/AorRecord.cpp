/*
 * Checks, stores, deletes and searches the records of me180t and lays a search result out as a
 * printable sheet. Saving and deleting test the month's lock before they look further into a
 * record, put their question (a delete or an update has one) after the refusals, and then write in
 * one transaction. A record is identified by its year-month and its serial; the serial is drawn
 * during the insert, and an update changes neither. For output, search returns a query, linesOf
 * turns its rows into plain lines, and printLayout places those lines on the sheet.
 */
#include "media/entry/AorRecord.h"

#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMoney.h"
#include "core/Resource.h"
#include "core/entry/TypedDate.h"
#include "core/excel/Workbook.h"

#include <QDateTime>
#include <cmath>

using namespace MediaRecord;

namespace Aor {

namespace {

const TMediaTable &table() { return mediaTable(TMediaKind::Aor); }

// The position is the stored letter: index 0 is A, index 9 is J. Moving an entry would rename the
// media of records already stored, and the loops over the list count to ten.
const char *const kMedia[] = {"TV", "Radio", "CATV", "신문", "잡지", "옥외", "인터넷", "IPTV", "디지털", "극장"};

// Builds a CASE that turns a stored code into its name and appends the values to binds. With p as
// k, the first pair becomes :p_kc0 for the code and :p_kn0 for the name; the prefix keeps two such
// expressions in one statement apart. pairs must not be empty, or the CASE would have no branch.
QString caseOf(const QString &column, const QList<QPair<QString, QString>> &pairs, TBinds &binds, const QString &p)
{
    QStringList whens;
    for (int i = 0; i < pairs.size(); ++i) {
        binds.push_back({QStringLiteral(":p_%1c%2").arg(p).arg(i), pairs[i].first});
        binds.push_back({QStringLiteral(":p_%1n%2").arg(p).arg(i), pairs[i].second});
        // The casts give the parameters a type, which Firebird cannot infer where a bare parameter
        // is a CASE result.
        whens << QStringLiteral("WHEN %1 = CAST(:p_%2c%3 AS VARCHAR(1)) THEN CAST(:p_%2n%3 AS VARCHAR(20))")
                     .arg(column, p)
                     .arg(i);
    }
    return QStringLiteral("COALESCE(CASE %1 END, '')").arg(whens.join(QLatin1Char(' ')));
}

// Stops at the first objection. The question comes last, so the user is not asked to confirm a
// change that these checks would refuse.
TWriteResult check(const TAorEntry &e, const TAsk &ask)
{
    if (e.kubn.isEmpty())
        return refused(QStringLiteral("제작대행, 매체대행,기타정구중 한개는 Check 되어야 합니다"));
    if (e.yymm().isEmpty())
        return refused(QStringLiteral("년/월 중 한곳이 없습니다. "), "ac_year");
    if (e.mekb.trimmed().isEmpty())
        return refused(QStringLiteral("매체구분이 없습니다"), "ac_mekb");
    if (e.clcd.trimmed().isEmpty())
        return refused(QStringLiteral("광고주 코드를 기록 해 주세요."), "ac_clcd");
    if (e.brcd.trimmed().isEmpty())
        return refused(QStringLiteral("브랜드 코드를 기록 해 주세요."), "ac_brcd");
    if (e.gucd.trimmed().isEmpty())
        return refused(QStringLiteral("거래처 코드를 기록 해 주세요."), "ac_gucd");
    const QString clcd = e.clcd.trimmed(), brcd = e.brcd.trimmed(), gucd = e.gucd.trimmed();
    if (!TPublicFUNC::Get_clcd_stat(clcd))
        return refused(QStringLiteral("[%1] 이 광고주 코드는 DB에 없거나, 사용중지된 코드 입니다.").arg(clcd));
    if (!TPublicFUNC::Get_brcd_stat(clcd, brcd))
        return refused(QStringLiteral("[%1] 이 브랜드 코드는 DB에 없거나, 사용중지된 코드 입니다.").arg(brcd));
    if (!TPublicFUNC::Get_clcd_stat(gucd))
        return refused(QStringLiteral("[%1] 이 거래처 코드는 DB에 없거나, 사용중지된 코드 입니다.").arg(gucd));
    const QString bncd = e.bncd.trimmed(), tmcd = e.tmcd.trimmed();
    // Without a team the lookup is for the division alone, so that a wrong division is not
    // reported as a wrong team.
    if (!TPublicFUNC::Get_tmcd_stat(bncd, QString()))
        return refused(QStringLiteral("[%1] 이 본부 코드는 DB에 없거나, 사용중지된 코드 입니다.").arg(bncd));
    if (!TPublicFUNC::Get_tmcd_stat(bncd, tmcd))
        return refused(QStringLiteral("[%1] 이 팀 코드는 DB에 없거나, 사용중지된 코드 입니다.").arg(tmcd));
    if (!TypedDate::read(e.sgdt))
        return refused(QStringLiteral("계산서 일자가 정확하지 않습니다"), "ac_sgdt");
    if (e.notx && e.suvt != 0)
        return refused(QStringLiteral("[부가세처리안함]에 체크하면 \r\n부가세는 0 이어야 합니다"), "ac_suvt");
    // The key here must be the one saveAor writes with: the loaded month if there is one, not the
    // month now in the boxes. Otherwise the check could find one record and the update another.
    if (e.mode == ClientLogic::kModeUpdate) {
        const QString yymm = e.loadedYymm.isEmpty() ? e.yymm() : e.loadedYymm;
        if (!Db::exists("SELECT 1 FROM me180t WHERE bm_yymm = :p_yymm AND bm_ilno = :p_ilno",
                        {{":p_yymm", yymm}, {":p_ilno", e.ilno.trimmed()}}))
            return refused(QStringLiteral("수정 할 일련번호의 Data가 없습니다.!!"));
        if (!ask(QStringLiteral("[%1-%2-%3] 해당 데이터를 수정 하시겠습니까 ?").arg(yymm.left(4), yymm.mid(4), e.ilno.trimmed())))
            return declined();
    }
    return {};
}

} // namespace

QString kindName(const QString &code)
{
    if (code == QLatin1String("J"))
        return QStringLiteral("제작대행");
    if (code == QLatin1String("M"))
        return QStringLiteral("매체대행");
    if (code == QLatin1String("K"))
        return QStringLiteral("기타청구");
    return QString();
}

const QStringList &mediaItems()
{
    // Each item puts the letter first, from A:TV to J:극장; saveAor stores only that first
    // character. The list is built once, at the first call.
    static const QStringList items = [] {
        QStringList l;
        for (int i = 0; i < 10; ++i)
            l << QString(QChar(u'A' + i)) + QLatin1Char(':') + QString::fromUtf8(kMedia[i]);
        return l;
    }();
    return items;
}

// The fee is rounded down; the tax is a tenth of the fee passed in, with halves going to the even
// neighbour. saveAor calls neither and stores the susu and suvt it is given.
double feeOf(double base, double rate) { return TMoney::percent(base, rate, TRound::Floor); }
double feeVatOf(double fee) { return TMoney::multiply(fee, 0.1, TRound::HalfEven); }

TWriteResult saveAor(const TAorEntry &e, const TAsk &ask, QString *savedIlno)
{
    const bool update = e.mode == ClientLogic::kModeUpdate;
    // The boxes are read before the lock is asked: a month that is none is no key.
    if (e.kubn.isEmpty())
        return refused(QStringLiteral("제작대행, 매체대행,기타정구중 한개는 Check 되어야 합니다"));
    if (e.yymm().isEmpty())
        return refused(QStringLiteral("년/월 중 한곳이 없습니다. "), "ac_year");
    // A loaded record stays in its own month.
    const QString yymm = update && !e.loadedYymm.isEmpty() ? e.loadedYymm : e.yymm();
    // The lock tested is that of the month the record will stand in. If a record loaded from
    // 202403 is saved with 202404 in the boxes, 202403 is tested and stays its key.
    if (!monthOpen(table().lockKind, yymm))
        return refused(lockMessage(table(), yymm.left(4), yymm.mid(4), e.mode + QStringLiteral("할 수 없습니다.!!")));
    if (TWriteResult r = check(e, ask); !r.done())
        return r;
    const double youl = rateOf(e.youl.isEmpty() ? QStringLiteral("0") : e.youl);
    QString ilno = e.ilno.trimmed();
    int touched = 0;
    const bool ok = runWrite([&](TWriteTx &tx) {
        // Shared by both statements; only the key is added below. mekb may be the whole item, of
        // which the first character is kept, so D:신문 is stored as D.
        TBinds b = {{":p_kubn", e.kubn},
                    {":p_mekb", e.mekb.trimmed().left(1)},
                    {":p_clcd", e.clcd.trimmed()},
                    {":p_brcd", e.brcd.trimmed()},
                    {":p_bncd", e.bncd.trimmed()},
                    {":p_tmcd", e.tmcd.trimmed()},
                    {":p_gucd", e.gucd.trimmed()},
                    {":p_sabn", e.sabn.trimmed()},
                    {":p_amnt", e.amnt},
                    {":p_dsmt", e.dsmt},
                    {":p_youl", youl},
                    {":p_susu", e.susu},
                    {":p_suvt", e.suvt},
                    {":p_neyg", e.neyg},
                    {":p_sgdt", TypedDate::normalized(e.sgdt).value_or(QString())},
                    {":p_notx", e.notx ? QStringLiteral("N") : QString(QLatin1String(""))}};
        if (!update) {
            // The serial is drawn inside the transaction that inserts the row, so that number and
            // record belong to the same write; whatever the caller had in ilno is replaced.
            ilno = nextSerial(tx, table(), yymm);
            b.push_back({":p_yymm", yymm});
            b.push_back({":p_ilno", ilno});
            touched = tx.execCount(
                "INSERT INTO me180t (bm_yymm, bm_ilno, bm_kubn, bm_mekb, bm_clcd, bm_brcd, bm_bncd, bm_tmcd, bm_gucd, "
                "bm_sabn, bm_amnt, bm_dsmt, bm_youl, bm_susu, bm_suvt, bm_neyg, bm_sgdt, bm_notx) VALUES (:p_yymm, "
                ":p_ilno, :p_kubn, :p_mekb, :p_clcd, :p_brcd, :p_bncd, :p_tmcd, :p_gucd, :p_sabn, :p_amnt, :p_dsmt, "
                ":p_youl, :p_susu, :p_suvt, :p_neyg, :p_sgdt, :p_notx)",
                b);
        } else {
            // The key has its own parameter names and appears only in the WHERE clause, so an
            // update cannot move a record to another month or serial.
            b.push_back({":p_key_yymm", yymm});
            b.push_back({":p_key_ilno", ilno});
            touched = tx.execCount(
                "UPDATE me180t SET bm_kubn = :p_kubn, bm_mekb = :p_mekb, bm_clcd = :p_clcd, bm_brcd = :p_brcd, "
                "bm_bncd = :p_bncd, bm_tmcd = :p_tmcd, bm_gucd = :p_gucd, bm_sabn = :p_sabn, bm_amnt = :p_amnt, "
                "bm_dsmt = :p_dsmt, bm_youl = :p_youl, bm_susu = :p_susu, bm_suvt = :p_suvt, bm_neyg = :p_neyg, "
                "bm_sgdt = :p_sgdt, bm_notx = :p_notx WHERE bm_yymm = :p_key_yymm AND bm_ilno = :p_key_ilno",
                b);
        }
    });
    if (!ok)
        return failed();
    if (touched == 0)
        return refused(QStringLiteral("수정 할 일련번호의 Data가 없습니다.!!"));
    if (savedIlno)
        *savedIlno = ilno;
    TfrmRs::DevMsg(e.mode + QStringLiteral("되었습니다."), QStringLiteral("안내메시지"));
    return {};
}

TWriteResult deleteAor(const QList<TRecordKey> &rows, const TAsk &ask)
{
    if (rows.isEmpty())
        return refused(QStringLiteral("삭제할 대행 Data를 Check 해 주세요"));
    // The period search spans months: each record answers to its own month's lock.
    for (const TRecordKey &r : rows)
        if (!monthOpen(table().lockKind, r.first))
            return refused(lockMessage(table(), r.first.left(4), r.first.mid(4), QStringLiteral("Data를 삭제할 수 없습니다.!!")));
    // Why a record may not be deleted, empty when it may: asked before the question and again
    // through the delete's transaction, so a voucher or invoice made in between stops it.
    const auto refusal = [](const TRecordKey &r) -> QString {
        const QString adno = Db::scalar("SELECT bm_adno FROM me180t WHERE bm_yymm = :p_yymm AND bm_ilno = :p_ilno",
                                        {{":p_yymm", r.first}, {":p_ilno", r.second}})
                                 .toString()
                                 .trimmed();
        if (!adno.isEmpty())
            return QStringLiteral("Check(선택)된 [%1-%2-%3] 해당번호의 데이터는\r\n전표처리 된 건 입니다.")
                .arg(r.first.left(4), r.first.mid(4), r.second);
        // The commission invoice's record is its evidence as well.
        if (!stampFree(table(), r.first, r.second))
            return QStringLiteral("[%1-%2 %3] 계산서가 발행된 Data는 삭제 할 수 없습니다.").arg(r.first.left(4), r.first.mid(4), r.second);
        return {};
    };
    for (const TRecordKey &r : rows)
        if (const QString why = refusal(r); !why.isEmpty())
            return refused(why);
    if (!ask(QStringLiteral("Check된 대행 데이터 %1건을 삭제 하시겠습니까 ?").arg(rows.size())))
        return declined();
    const bool ok = runWrite([&](TWriteTx &tx) {
        for (const TRecordKey &r : rows) {
            // Throwing leaves the lambda in the middle of the batch, with the reason carried in
            // the exception. The rows share one transaction: if the third of five has gained a
            // voucher since the question, the two deletes before it are not to be kept either.
            if (const QString why = refusal(r); !why.isEmpty())
                throw TRowMissing(why, true);
            tx.execExpect("DELETE FROM me180t WHERE bm_yymm = :p_yymm AND bm_ilno = :p_ilno", {{":p_yymm", r.first}, {":p_ilno", r.second}},
                          Db::msgNoRowToDelete());
        }
    });
    if (!ok)
        return failed();
    TfrmRs::DevMsg(QStringLiteral("삭제 되었습니다."), QStringLiteral("안내메시지"));
    return {};
}

// Returns the text to show, or an empty string when search may run with this filter. SR covers a
// period and needs both ends as year-months; the other modes need a year, and a blank month means
// the whole year.
QString searchRefusal(const TAorFilter &f)
{
    if (f.mode != QLatin1String("SR")) {
        // The entered month filters by its year and, when given, its month, read as numbers.
        if (!TypedPeriod::readYear(f.year) || (!f.month.trimmed().isEmpty() && !TypedPeriod::readMonth(f.month)))
            return TypedPeriod::refusal();
        return {};
    }
    if (!TypedPeriod::readKey(f.from.trimmed()))
        return QStringLiteral("조회 시작년월이 부족 합니다.");
    if (!TypedPeriod::readKey(f.to.trimmed()))
        return QStringLiteral("조회 종료년월이 부족 합니다.");
    return {};
}

QSqlQuery search(const TAorFilter &f)
{
    TBinds b;
    // These pairs name the codes in the result and also translate the SR filter, which arrives as
    // a name, back to its code.
    QList<QPair<QString, QString>> kinds = {{"J", kindName("J")}, {"M", kindName("M")}, {"K", kindName("K")}}, media;
    for (int i = 0; i < 10; ++i)
        media << qMakePair(QString(QChar(u'A' + i)), QString::fromUtf8(kMedia[i]));
    // Outer joins keep a record whose client, brand or other joined row is missing. The brand is
    // joined on client and brand code together. HPSU replaces NULL by 0 because a sum with one
    // NULL part would be NULL.
    QString sql =
        QStringLiteral("SELECT a.bm_yymm || a.bm_ilno AS TKEY, SUBSTRING(a.bm_yymm FROM 1 FOR 4) AS TYEAR, "
                       "SUBSTRING(a.bm_yymm FROM 5 FOR 2) AS TMNTH, a.bm_ilno AS ILNO, %1 AS KUBN, %2 AS MEKB, "
                       "a.bm_clcd AS CLCD, b.ad_clnm AS CLNM, a.bm_brcd AS BRCD, c.br_brnm AS BRNM, a.bm_gucd AS GUCD, "
                       "e.ad_clnm AS GUNM, a.bm_bncd AS BNCD, a.bm_tmcd AS TMCD, d.pe_tmnm AS TMNM, a.bm_sabn AS SABN, "
                       "f.pe_name AS AENM, a.bm_amnt AS AMNT, a.bm_dsmt AS DSMT, a.bm_youl AS YOUL, a.bm_susu AS SUSU, "
                       "a.bm_suvt AS SUVT, CAST(COALESCE(a.bm_susu, 0) + COALESCE(a.bm_suvt, 0) AS BIGINT) AS HPSU, "
                       "a.bm_neyg AS NEYG, a.bm_sgdt AS SGDT, a.bm_notx AS NOTX FROM me180t a "
                       "LEFT OUTER JOIN client b ON b.ad_clcd = a.bm_clcd "
                       "LEFT OUTER JOIN brand c ON c.br_clcd = a.bm_clcd AND c.br_brcd = a.bm_brcd "
                       "LEFT OUTER JOIN pe201t d ON d.pe_bncd = a.bm_bncd AND d.pe_tmcd = a.bm_tmcd "
                       "LEFT OUTER JOIN client e ON e.ad_clcd = a.bm_gucd "
                       "LEFT OUTER JOIN pe101t f ON f.pe_sabn = a.bm_sabn WHERE 1 = 1 ")
            .arg(caseOf("a.bm_kubn", kinds, b, "k"), caseOf("a.bm_mekb", media, b, "m"));
    if (f.mode == QLatin1String("SR")) {
        // Both ends are included, and since the year-months are six-digit text, text order is date
        // order: 202312 comes before 202401.
        sql += QStringLiteral("AND a.bm_yymm BETWEEN :p_from AND :p_to ");
        b.push_back({":p_from", f.from.trimmed()});
        b.push_back({":p_to", f.to.trimmed()});
        // A filter text that is none of the three names, such as an empty one, adds no condition.
        for (const auto &k : kinds)
            if (k.second == f.kindFilter) {
                sql += QStringLiteral("AND a.bm_kubn = :p_kubn ");
                b.push_back({":p_kubn", k.first});
            }
    } else {
        sql += QStringLiteral("AND SUBSTRING(a.bm_yymm FROM 1 FOR 4) = :p_year ");
        // A year that cannot be read becomes 0, which equals no four-character year, so the search
        // finds nothing instead of everything.
        b.push_back({":p_year", QString::number(TypedPeriod::readYear(f.year).value_or(0))});
        // The month is padded to match the stored text: 3 becomes 03. If none can be read, the
        // condition is left out and the whole year is listed.
        if (const auto month = TypedPeriod::readMonth(f.month)) {
            sql += QStringLiteral("AND SUBSTRING(a.bm_yymm FROM 5 FOR 2) = :p_month ");
            b.push_back({":p_month", QStringLiteral("%1").arg(*month, 2, 10, QLatin1Char('0'))});
        }
        if (!f.kubn.isEmpty()) {
            sql += QStringLiteral("AND a.bm_kubn = :p_kubn ");
            b.push_back({":p_kubn", f.kubn});
        }
    }
    // Each name serves as column suffix and parameter name, so clcd gives a.bm_clcd = :p_clcd.
    // These filters apply in every mode, and a blank one is skipped.
    for (const auto &[value, column] : {std::pair{f.clcd, "clcd"}, std::pair{f.brcd, "brcd"}, std::pair{f.gucd, "gucd"}})
        if (!value.trimmed().isEmpty()) {
            sql += QStringLiteral("AND a.bm_%1 = :p_%1 ").arg(QString::fromLatin1(column));
            b.push_back({QStringLiteral(":p_") + QString::fromLatin1(column), value.trimmed()});
        }
    sql += f.mode == QLatin1String("IM")
               ? QStringLiteral("ORDER BY a.bm_yymm, a.bm_kubn, a.bm_bncd, a.bm_tmcd, a.bm_clcd, a.bm_brcd")
               : QStringLiteral("ORDER BY a.bm_yymm DESC, a.bm_ilno DESC");
    return Db::exec(sql, b);
}

// The braces fill TAorLine by position, so this order must follow its fields. KUBN and MEKB are
// names here, not letters, and a NULL amount becomes 0. The query is read to its end.
std::vector<TAorLine> linesOf(QSqlQuery &q)
{
    std::vector<TAorLine> lines;
    auto t = [&q](const char *f) { return q.value(f).toString(); };
    auto n = [&q](const char *f) { return q.value(f).toDouble(); };
    while (Db::next(q))
        lines.push_back({t("TYEAR"), t("TMNTH"), t("ILNO"), t("KUBN"), t("MEKB"), t("CLNM"), t("GUNM"), t("NEYG"),
                         t("TMNM"), t("AENM"), n("AMNT"), n("DSMT"), n("YOUL"), n("SUSU"), n("SUVT"), n("HPSU")});
    return lines;
}

QString printedAt(const QDateTime &now)
{
    const QTime t = now.time();
    // On a twelve-hour clock hours 0 and 12 both show as 12, so 00:05:09 becomes 오전 12:05:09 and
    // 13:05:09 becomes 오후 01:05:09.
    const int hour12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    return now.date().toString(QStringLiteral("yyyy-MM-dd")) +
           (t.hour() < 12 ? QStringLiteral(" 오전 ") : QStringLiteral(" 오후 ")) +
           QStringLiteral("%1:%2:%3").arg(hour12, 2, 10, QLatin1Char('0')).arg(t.minute(), 2, 10, QLatin1Char('0'))
               .arg(t.second(), 2, 10, QLatin1Char('0'));
}

// Builds the workbook and returns it without saving it. sums must hold five values in the order of
// the totals row: amnt, dsmt, susu, suvt, hpsu. The array parameter is a plain pointer, so the
// compiler does not check its length.
std::shared_ptr<TWorkbook> printLayout(const std::vector<TAorLine> &lines, const double sums[5], const QString &year,
                                       const QString &month, const QString &logoFile, const QDateTime &now)
{
    auto book = TWorkbook::create();
    TWorksheet *ws = book->activeSheet() ? book->activeSheet() : book->addSheet();
    auto range = [](const QString &a) { return *TCellRange::parse(a); };
    // A merged area shows the value of its top left cell, so the value goes there while the format
    // covers the whole area.
    auto put = [ws, &range](const QString &area, const QString &typed, const TCellFormat &f = {}) {
        const TCellRange r = range(area);
        if (r.row1 != r.row2 || r.col1 != r.col2)
            ws->merge(r);
        ws->setValue(r.row1, r.col1, typed);
        ws->format(r, f);
    };
    TCellFormat centre, bold22, bold9, left, right, hair, fill, number, vertical;
    centre.hAlign = THAlign::Center;
    centre.vAlign = TVAlign::Center;
    left.hAlign = THAlign::Left;
    right.hAlign = THAlign::Right;
    bold22 = centre;
    bold22.fontSize = 22;
    bold22.bold = true;
    bold9 = centre;
    bold9.fontSize = 9;
    bold9.bold = true;
    hair.border = true;
    hair.hairline = true;
    fill.fillColor = QColor(255, 255, 217);
    number.numberFormat = QStringLiteral("###,###");
    vertical = centre;
    vertical.vertical = true;

    ws->setGridlinesHidden(true);
    ws->setMargins(30, 20, 35, -1);
    TCellFormat base;
    base.fontName = QStringLiteral("굴림");
    base.fontSize = 8;
    ws->formatColumns(1, 35, base);
    for (int c = 1; c <= 35; ++c)
        ws->setColumnWidth(c, 3);
    // Columns M to R and T to AB hold amounts. S, the rate, is left out because ###,### shows no
    // decimals: 7.5 would appear as 8. In this pattern a 0 shows as nothing.
    ws->formatColumns(13, 18, number);
    ws->formatColumns(20, 28, number);

    put("A1:AI2", QStringLiteral("AOR"), bold22);
    ws->setRowHeight(3, 13.5);
    put("A3:AI3", QStringLiteral("'(") + year + QLatin1Char('-') + month + QLatin1Char(')'), bold9);
    ws->setRowHeight(4, 16.5);
    ws->setRowHeight(5, 12);
    ws->setRowHeight(6, 12);
    put("Y4:Y6", QStringLiteral("결 재"), vertical);
    const char *const titles[] = {"매체담당", "기획담당", "기획팀장", "재무담당", "재무팀장"};
    const char *const heads[] = {"Z4:AA4", "AB4:AC4", "AD4:AE4", "AF4:AG4", "AH4:AI4"};
    const char *const boxes[] = {"Z5:AA6", "AB5:AC6", "AD5:AE6", "AF5:AG6", "AH5:AI6"};
    for (int i = 0; i < 5; ++i) {
        put(QString::fromLatin1(heads[i]), QString::fromUtf8(titles[i]), centre);
        ws->merge(range(QString::fromLatin1(boxes[i])));
    }
    ws->format(range("Y4:AI6"), hair);
    put("O6:U6", QStringLiteral("'출력일 : ") + printedAt(now), left);
    put("V6:W6", QStringLiteral("(단위:원)"), centre);
    // The member pointer chooses which side of the area gets a line, so each call sets one side
    // and leaves the others unset in its format.
    auto edge = [ws, &range](const char *area, std::optional<bool> TCellFormat::*side) {
        TCellFormat f;
        f.*side = true;
        f.hairline = true;
        ws->format(range(QString::fromLatin1(area)), f);
    };
    edge("A1:AI1", &TCellFormat::borderTop);
    edge("A1:A6", &TCellFormat::borderLeft);
    edge("AI1:AI6", &TCellFormat::borderRight);
    edge("A7:AI7", &TCellFormat::borderTop);

    // The columns here must match those written per record below. Headings split over rows 7 and
    // 8, such as client over trading party, mirror the two rows of a record; the rest span both.
    const char *const heading[][2] = {{"A7:B7", "년 월"},   {"A8:B8", "ilno"},    {"C7:E7", "대행구분"},
                                      {"C8:E8", "매체구분"}, {"F7:L7", "광고주명"}, {"F8:L8", "거래처명"},
                                      {"M7:O8", "광고비"},   {"P7:R8", "대상금액"}, {"S7:S8", "요율"},
                                      {"T7:V8", "수수료"},   {"W7:Y8", "부가세"},   {"Z7:AB8", "합계"},
                                      {"AC7:AF8", "내용"},   {"AG7:AI7", "담당팀"}, {"AG8:AI8", "담당자"}};
    for (const auto &h : heading)
        put(QString::fromLatin1(h[0]), QString::fromUtf8(h[1]));
    TCellFormat headFormat = centre;
    headFormat.fillColor = fill.fillColor;
    ws->format(range("A7:AI8"), headFormat);

    // Two rows per record; texts keep their apostrophe so a month or serial stays text.
    auto num = [](double v) { return QString::number(v, 'f', v == std::floor(v) ? 0 : 2); };
    auto text = [](const QString &v) { return QStringLiteral("'") + v; };
    // Rows 7 and 8 hold the headings, so records begin at 9. num writes whole values without
    // decimals and others with two: 1500 stays 1500, 12.5 becomes 12.50.
    int r = 9;
    for (const TAorLine &l : lines) {
        // Record n, counted from 0, takes rows 9 + 2n and the next: the third one stands in 13 and
        // 14. Amounts and the content merge both rows, the paired texts take one each.
        const QString a = QString::number(r), b = QString::number(r + 1);
        put("A" + a + ":B" + a, text(l.year + QLatin1Char(' ') + l.month), centre);
        put("A" + b + ":B" + b, text(l.ilno), centre);
        put("C" + a + ":E" + a, text(l.kubn));
        put("C" + b + ":E" + b, text(l.mekb));
        put("F" + a + ":L" + a, text(l.clnm));
        put("F" + b + ":L" + b, text(l.gunm));
        put("M" + a + ":O" + b, num(l.amnt));
        put("P" + a + ":R" + b, num(l.dsmt));
        put("S" + a + ":S" + b, num(l.youl));
        put("T" + a + ":V" + b, num(l.susu));
        put("W" + a + ":Y" + b, num(l.suvt));
        put("Z" + a + ":AB" + b, num(l.hpsu));
        put("AC" + a + ":AF" + b, text(l.neyg));
        put("AG" + a + ":AI" + a, text(l.tmnm));
        put("AG" + b + ":AI" + b, text(l.aenm));
        r += 2;
    }
    // The totals row follows the last record: three records put it at row 15, none at row 9.
    const QString t = QString::number(r);
    put("A" + t + ":L" + t, QStringLiteral("합 계"), right);
    const char *const totals[] = {"M%1:O%1", "P%1:R%1", "T%1:V%1", "W%1:Y%1", "Z%1:AB%1"};
    // The rate has no total, so column S is skipped. A sum of 0 leaves its cell empty.
    for (int i = 0; i < 5; ++i)
        put(QString::fromLatin1(totals[i]).arg(t), sums[i] == 0 ? QString() : num(sums[i]));
    ws->merge(range("AC" + t + ":AI" + t));
    ws->format(range("A" + t + ":AI" + t), fill);
    ws->format(range("A7:AI" + t), hair);
    // The logo under the totals; a missing or broken file leaves the workbook without it.
    if (!logoFile.isEmpty())
        ws->insertPicture(r + 1, 17, logoFile, 107, 49, nullptr, 0, 3);
    return book;
}

} // namespace Aor
