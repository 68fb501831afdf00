/*
 * Builds the SQL for three views over the broadcast table me110t and shapes what comes back.
 * ManualVat lists a month with its subtotals as the database returns them and writes back three
 * typed amounts of one record. TrustResult pivots one grouped query into a grid with a column per
 * media company. CommissionItems lets a union query make the totals and adds the rate to the rows
 * itself. Filter values travel as bound parameters, with the WHERE text and the bind list grown
 * side by side. The functions keep nothing between calls and share only the table.
 */
#include "media/broadcast/BroadcastViews.h"
#include "core/entry/TypedAmount.h"

#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMoney.h"
#include "core/Resource.h"
#include "core/report/TypedPeriod.h"
#include "media/MediaRecord.h"

#include <QMap>
#include <QSqlRecord>

using MediaRecord::refused;

namespace ManualVat {

// A union of two selects: detail rows marked 'A' and group sums marked 'B'. ORDER BY goes by
// column position, 5 CLCD, 7 MSCD, 1 SRT, 4 ILNO, so a subtotal lands directly under its own
// details because 'A' sorts before 'B'. Moving a column in the SELECT means changing these
// numbers.
QSqlQuery rows(const QString &yymm, const QString &clcd, const QString &mscd)
{
    TBinds b{{":p_bm_yymm", yymm}};
    // This text goes into both halves of the union, so details and subtotals cover the same
    // records. A bind is listed once although its name then stands twice in the statement.
    QString where = QStringLiteral(" WHERE a.bm_yymm = :p_bm_yymm");
    if (!clcd.isEmpty()) {
        where += QStringLiteral(" AND a.bm_clcd = :p_bm_clcd");
        b.push_back({":p_bm_clcd", clcd});
    }
    if (!mscd.isEmpty()) {
        where += QStringLiteral(" AND a.bm_mscd = :p_bm_mscd");
        b.push_back({":p_bm_mscd", mscd});
    }
    // The joins both halves need: b names the advertiser, c the media company. The joins g, m and
    // r follow in the detail half alone, since a subtotal shows a caption or blanks in their
    // columns. Outer joins keep a record whose code has no match.
    const QString names = QStringLiteral(" FROM me110t a LEFT OUTER JOIN client b ON b.ad_clcd = a.bm_clcd "
                                         "LEFT OUTER JOIN client c ON c.ad_clcd = a.bm_mscd ");
    // The first SELECT names the columns for the whole union; the second must supply the same 21
    // values in the same order. The subtotal's caption sits in the MENM position.
    const QString sql =
        QStringLiteral("SELECT CAST('A' AS VARCHAR(1)) AS SRT, SUBSTRING(a.bm_yymm FROM 1 FOR 4) AS TYEAR, "
                       "SUBSTRING(a.bm_yymm FROM 5 FOR 2) AS TMNTH, CAST(a.bm_ilno AS VARCHAR(4)) AS ILNO, "
                       "a.bm_clcd AS CLCD, CAST(b.ad_clnm AS VARCHAR(100)) AS CLNM, a.bm_mscd AS MSCD, "
                       "CAST(c.ad_clnm AS VARCHAR(100)) AS MSNM, CAST(a.bm_mecd AS VARCHAR(6)) AS MECD, "
                       "CAST(m.mc_menm AS VARCHAR(100)) AS MENM, "
                       "CAST(TRIM(CASE a.bm_mekb WHEN '1' THEN 'TV' WHEN '2' THEN 'Radio' ELSE '' END) AS VARCHAR(5)) AS MEKU, "
                       "CAST(TRIM(CASE WHEN a.bm_dmba = 'D' THEN 'DMB' ELSE '' END) AS VARCHAR(3)) AS DMB, "
                       "a.bm_amnt AS AMNT, a.bm_amvt AS AMVT, a.bm_susu AS SUSU, a.bm_suvt AS SUVT, "
                       "CAST(a.bm_jick AS VARCHAR(1)) AS JICK, CAST(a.bm_cgcd AS VARCHAR(5)) AS CGCD, "
                       "CAST(g.ad_clnm AS VARCHAR(100)) AS CGNM, CAST(a.bm_rscd AS VARCHAR(4)) AS RSCD, "
                       "CAST(r.re_rsnm AS VARCHAR(100)) AS RSNM") +
        names +
        QStringLiteral("LEFT OUTER JOIN client g ON g.ad_clcd = a.bm_cgcd LEFT OUTER JOIN me010t m ON m.mc_mecd = "
                       "a.bm_mecd LEFT OUTER JOIN repsdb r ON r.re_code = a.bm_rscd") +
        where +
        QStringLiteral(" UNION ALL SELECT 'B', SUBSTRING(a.bm_yymm FROM 1 FOR 4), SUBSTRING(a.bm_yymm FROM 5 FOR 2), "
                       "'', a.bm_clcd, MAX(b.ad_clnm), a.bm_mscd, MAX(c.ad_clnm), '', '[소      계]', '', '', "
                       "SUM(COALESCE(a.bm_amnt, 0)), SUM(COALESCE(a.bm_amvt, 0)), SUM(COALESCE(a.bm_susu, 0)), "
                       "SUM(COALESCE(a.bm_suvt, 0)), '', '', '', '', ''") +
        names + where +
        QStringLiteral(" GROUP BY a.bm_yymm, a.bm_clcd, a.bm_mscd ORDER BY 5, 7, 1, 4");
    return Db::exec(sql, b);
}

namespace {
// Leaves *v as it was when the text is not an amount, so the result must be tested before the
// value is used.
bool amountOf(const QString &text, double *v)
{
    const std::optional<double> a = TypedAmount::read(text, TypedAmount::TKind::Won);
    if (a)
        *v = *a;
    return a.has_value();
}
} // namespace

// The refusals run in a fixed order: year, month, lock, serial, stamp, amounts. The first that
// applies returns before anything is written. The update sets bm_amvt, bm_susu and bm_suvt;
// bm_amnt stays as it is.
TWriteResult save(const TEntry &e)
{
    // Trimmed once, so a serial of blanks counts as missing and the stamp test and the update use
    // the same key.
    const QString ilno = e.ilno.trimmed();
    // The boxes are read before the lock is asked: a year not of four digits or a month
    // outside 1-12 is named as such, never looked up as a key.
    if (!TypedPeriod::readYear(e.year))
        return refused(QStringLiteral("년도가 부족합니다"));
    if (!TypedPeriod::readMonth(e.month))
        return refused(QStringLiteral("월이 부족합니다"));
    // The record's month read as a number ("5" is "05"), for its lock and its key alike.
    const QString yymm = TypedPeriod::keyOf(e.year, e.month);
    const auto &t = MediaRecord::mediaTable(MediaRecord::TMediaKind::Broadcast);
    if (!MediaRecord::monthOpen(t.lockKind, yymm))
        return refused(QStringLiteral("전파 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"));
    if (ilno.isEmpty())
        return refused(QStringLiteral("수정 할 일련번호가 부족합니다"));
    // An issued invoice fixed these amounts: the stamp test names the invoice and refuses.
    if (!MediaRecord::stampFree(t, yymm, ilno))
        return MediaRecord::declined();
    double amvt = 0, susu = 0, suvt = 0;
    // All three boxes are read before the transaction starts, so one bad amount stops the whole
    // save rather than part of it.
    if (!amountOf(e.amvt, &amvt) || !amountOf(e.susu, &susu) || !amountOf(e.suvt, &suvt))
        return refused(QStringLiteral("금액은 숫자여야 합니다."));
    QString error;
    const bool ok = runWrite(
        [&](TWriteTx &tx) {
            tx.execExpect("UPDATE me110t SET bm_amvt = :p_bm_amvt, bm_susu = :p_bm_susu, bm_suvt = :p_bm_suvt "
                          "WHERE bm_yymm = :p_bm_yymm AND bm_ilno = :p_bm_ilno",
                          {{":p_bm_amvt", amvt}, {":p_bm_susu", susu}, {":p_bm_suvt", suvt}, {":p_bm_yymm", yymm},
                           {":p_bm_ilno", ilno}},
                          QStringLiteral("수정 할 데이터가 없습니다.!!"));
        },
        true, &error);
    if (!ok)
        return MediaRecord::failed();
    TfrmRs::DevMsg(QStringLiteral("수정되었습니다."), QStringLiteral("안내메시지"));
    return {};
}

} // namespace ManualVat

namespace TrustResult {

namespace {
// One of the six lines of a block: its STR letter, its caption for an advertiser and for the grand
// total, the sum it shows and the bm_mekb it accepts. A null mekb switches the kind test off.
struct TCategory {
    const char *str, *advertiserLabel, *totalLabel;
    bool commission;  // bm_susu, else bm_amnt
    const char *mekb; // "1", "2" or all
};
// E and F are not added up from the lines above; they go through the cells again without a kind
// test. With 100 for kind 1, 50 for kind 2 and 10 for a blank kind, A shows 100, C shows 50 and E
// shows 160.
const TCategory kCategories[] = {
    {"A", "TV인정", "TV광고비", false, "1"},   {"B", "TV수수료", "TV수수료", true, "1"},
    {"C", "RD인정", "RD광고비", false, "2"},   {"D", "RD수수료", "RD수수료", true, "2"},
    {"E", "신탁계", "광고비계", false, nullptr}, {"F", "수수료계", "수수료계", true, nullptr},
};
} // namespace

// Works in three passes: the query yields one cell per DMB mark, advertiser, media company and
// kind; the cells settle the company columns and the blocks; then each block goes through the
// cells for its six lines. The columns must be complete before the first line is built, because
// the row width depends on the number of companies.
TResult rows(const TFilter &f)
{
    TBinds b{{":p_bm_yymm", f.yymm}, {":p_bm_rscd", f.rscd}};
    QString where = QStringLiteral("WHERE a.bm_yymm = :p_bm_yymm AND a.bm_rscd = :p_bm_rscd "
                                   "AND COALESCE(a.bm_jick, '') = ''");
    if (!f.clcd.isEmpty()) {
        where += QStringLiteral(" AND a.bm_clcd = :p_bm_clcd");
        b.push_back({":p_bm_clcd", f.clcd});
    }
    // Grouping goes by the coalesced columns, so a NULL code and an empty one fall into one group
    // and compare equal in the pivot below.
    QSqlQuery q = Db::exec(
        QStringLiteral("SELECT COALESCE(a.bm_dmba, '') AS DMBA, COALESCE(a.bm_clcd, '') AS CLCD, "
                       "COALESCE(a.bm_mscd, '') AS MSCD, COALESCE(a.bm_mekb, '') AS MEKB, "
                       "MAX(c.ad_clnm) AS CLNM, SUM(COALESCE(a.bm_amnt, 0)) AS AMNT, "
                       "SUM(COALESCE(a.bm_susu, 0)) AS SUSU FROM me110t a "
                       "LEFT OUTER JOIN client c ON c.ad_clcd = a.bm_clcd ") +
            where + QStringLiteral(" GROUP BY 1, 2, 3, 4"),
        b);
    struct TCell {
        QString dmba, clcd, mscd, mekb, clnm;
        double amnt, susu;
    };
    QList<TCell> cells;
    QMap<QString, int> companyIndex; // code -> column, in code order
    QMap<QPair<QString, QString>, QString> blocks; // (DMB mark, advertiser) -> name, in order
    while (Db::next(q)) {
        TCell c{q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                q.value(4).toString(), q.value(5).toDouble(), q.value(6).toDouble()};
        // The 0 is a placeholder. Column numbers can be given only after the last row, since a
        // later row may bring a code that sorts earlier.
        companyIndex.insert(c.mscd, 0);
        blocks.insert({c.dmba, c.clcd}, c.clnm.left(50));
        cells << c;
    }
    TResult r;
    int n = 0;
    for (auto it = companyIndex.begin(); it != companyIndex.end(); ++it) {
        // The index counts from 0 and the field name from 1, because n is raised before the name
        // is made. Codes read as 20, then 10 give 10 the index 0 and field M1, and 20 the index 1
        // and field M2.
        it.value() = n++;
        const QString name = TPublicFUNC::Get_clcd_clnm(it.key());
        r.companies << TCompany{it.key(), name.isEmpty() ? it.key() : name, QStringLiteral("M%1").arg(n)};
    }
    auto text = [](const char *field, const char *caption, int width) {
        TGridColumn c = TGridColumn::text(QString::fromLatin1(field), QString::fromUtf8(caption), width);
        c.alignment = Qt::AlignCenter;
        return c;
    };
    auto number = [](const QString &field, const QString &caption) {
        return TGridColumn::number(field, caption, QStringLiteral(",###.##"), 150);
    };
    // These six fixed columns are the 6 in the row width and in the company offset below; adding
    // one means changing both places.
    r.columns = {text("DMBA", "dmba", 40), text("CLCD", "clcd", 50), text("CLNM", "광고주", 200),
                 text("STR", "STR", 30), text("LABEL", "신탁구분", 70), number("TOTAL", QStringLiteral("합계"))};
    // Takes back the centring that text() gave, for the advertiser's name alone.
    r.columns[2].alignment = {};
    for (const TCompany &c : r.companies)
        r.columns << number(c.field, c.caption);

    // Appends the six lines of one block. With grand set, the block test is skipped, so the cells
    // of all advertisers count and fixed texts stand in for the codes.
    auto addBlock = [&](const QString &dmba, const QString &clcd, const QString &clnm, bool grand) {
        const int width = 6 + int(r.companies.size());
        for (const TCategory &cat : kCategories) {
            // Starting every cell at 0.0 lets the sums below read it back as a number and shows
            // zero for a company without a matching cell.
            TGridRow row(width, QVariant(0.0));
            row[0] = grand ? QStringLiteral("X") : dmba;
            row[1] = grand ? QStringLiteral("XXXX") : clcd;
            row[2] = grand ? QStringLiteral("[총    계]") : clnm;
            row[3] = QString::fromLatin1(cat.str);
            row[4] = QString::fromUtf8(grand ? cat.totalLabel : cat.advertiserLabel);
            double total = 0;
            for (const TCell &c : cells) {
                if ((!grand && (c.dmba != dmba || c.clcd != clcd)) || (cat.mekb && c.mekb != QLatin1String(cat.mekb)))
                    continue;
                const double v = cat.commission ? c.susu : c.amnt;
                const int col = 6 + companyIndex.value(c.mscd);
                // Added, not assigned, because several cells can meet in one column: line E takes
                // both kinds of one company, and the grand total takes all advertisers.
                row[col] = row[col].toDouble() + v;
                total += v;
            }
            row[5] = total;
            r.rows.push_back(row);
        }
    };
    // The map sorts by DMB mark first and advertiser code second, so the unmarked blocks come
    // before the marked ones.
    for (auto it = blocks.cbegin(); it != blocks.cend(); ++it)
        addBlock(it.key().first, it.key().second, it.value(), false);
    // Without cells there is no grand total: the result then has the six fixed columns and no
    // rows.
    if (!cells.isEmpty())
        addBlock({}, {}, {}, true);
    return r;
}

} // namespace TrustResult

namespace CommissionItems {

// The amount is tested first, so 0 of 0 gives null and not 0. A commission of 13,500 on 100,000
// gives 13.5; 1 on 3 gives 33.33.
QVariant rateOf(double susu, double amnt)
{
    if (amnt == 0)
        return QVariant(QMetaType(QMetaType::Double));
    if (susu == 0)
        return 0.0;
    return TMoney::divide(susu * 100, amnt); // to the hundredth
}

// The order must match the rows that rows() builds: eleven query values, then the rate. Hidden
// columns keep their place in that order.
QList<TGridColumn> columns()
{
    auto text = [](const char *field, const char *caption, int width, bool visible = true) {
        TGridColumn c = TGridColumn::text(QString::fromLatin1(field), QString::fromUtf8(caption), width);
        c.visible = visible;
        return c;
    };
    auto money = [](const char *field, const char *caption, const char *format) {
        return TGridColumn::number(QString::fromLatin1(field), QString::fromUtf8(caption), QString::fromLatin1(format));
    };
    QList<TGridColumn> c = {text("SRT", "SRT", 20, false), text("CLCD", "CLCD", 50, false),
                            text("CLNM", "광고주명", 150), text("BRCD", "BRCD", 40, false),
                            text("BRNM", "브랜드명", 150), text("MEKU", "구분", 40), text("ILNO", "일련번호", 60),
                            money("AMNT", "광고비", ",###"), money("AMVT", "광고비부가세", "###,###"),
                            money("SUSU", "수수료", ",###"), money("SUVT", "수수료부가세", "###,###"),
                            money("RATE", "수수료율", "0.00")};
    // Positions 5 and 6 are MEKU and ILNO, counted with the hidden columns.
    c[5].alignment = Qt::AlignCenter;
    c[6].alignment = Qt::AlignCenter;
    return c;
}

TResult rows(const TFilter &f)
{
    TBinds b{{":p_bm_yymm", f.yymm}};
    QString where = QStringLiteral(" WHERE a.bm_yymm = :p_bm_yymm");
    if (!f.clcd.isEmpty()) {
        where += QStringLiteral(" AND a.bm_clcd = :p_bm_clcd");
        b.push_back({":p_bm_clcd", f.clcd});
    }
    if (!f.brcd.isEmpty()) {
        where += QStringLiteral(" AND a.bm_brcd = :p_bm_brcd");
        b.push_back({":p_bm_brcd", f.brcd});
    }
    const QString sums = QStringLiteral("SUM(COALESCE(a.bm_amnt, 0)), SUM(COALESCE(a.bm_amvt, 0)), "
                                        "SUM(COALESCE(a.bm_susu, 0)), SUM(COALESCE(a.bm_suvt, 0))");
    // The WHERE is part of this text, so a brand filter narrows both kinds of total along with the
    // items.
    const QString from = QStringLiteral(" FROM me110t a") + where;
    // The sort keys SRT, CLCD, SRT2 place the totals: an item is 1, code, 2; its advertiser's
    // total 1, code, 3; the grand total 9, blank, 9. The grand total has no GROUP BY, so it yields
    // one row even when no record matches; its sums are then NULL, read as 0 below, and its rate
    // is null.
    const QString inner =
        QStringLiteral("SELECT CAST('1' AS VARCHAR(1)) AS SRT, CAST(a.bm_clcd AS VARCHAR(5)) AS CLCD, "
                       "CAST('2' AS VARCHAR(1)) AS SRT2, CAST(a.bm_brcd AS VARCHAR(3)) AS BRCD, "
                       "CAST(TRIM(CASE a.bm_mekb WHEN '1' THEN 'TV' WHEN '2' THEN 'RD' ELSE '' END) AS VARCHAR(2)) AS MEKU, "
                       "CAST(a.bm_ilno AS VARCHAR(4)) AS ILNO, COALESCE(a.bm_amnt, 0) AS AMNT, "
                       "COALESCE(a.bm_amvt, 0) AS AMVT, COALESCE(a.bm_susu, 0) AS SUSU, COALESCE(a.bm_suvt, 0) AS SUVT") +
        from + QStringLiteral(" UNION ALL SELECT '1', a.bm_clcd, '3', 'xxx', ' ', ' ', ") + sums + from +
        QStringLiteral(" GROUP BY a.bm_clcd UNION ALL SELECT '9', ' ', '9', 'zzz', ' ', ' ', ") + sums + from;
    // Names are joined outside the union, where the marks 'xxx' and 'zzz' get captions in place of
    // a brand name. SRT2 serves the sort and is not selected, which leaves eleven columns.
    QSqlQuery q = Db::exec(
        QStringLiteral("SELECT t.SRT, t.CLCD, CASE WHEN COALESCE(TRIM(t.CLCD), '') = '' THEN '[전  체   계]' ELSE "
                       "c.ad_clnm END AS CLNM, t.BRCD, CASE t.BRCD WHEN 'xxx' THEN '[광 고 주 계]' WHEN 'zzz' THEN "
                       "'[전  체   계]' ELSE br.br_brnm END AS BRNM, t.MEKU, t.ILNO, t.AMNT, t.AMVT, t.SUSU, t.SUVT "
                       "FROM (") +
            inner +
            QStringLiteral(") t LEFT OUTER JOIN client c ON c.ad_clcd = t.CLCD LEFT OUTER JOIN brand br ON "
                           "br.br_clcd = t.CLCD AND br.br_brcd = t.BRCD ORDER BY t.SRT, t.CLCD, t.SRT2, t.BRCD, "
                           "t.MEKU DESC"),
        b);
    TResult r;
    while (Db::next(q)) {
        TGridRow row;
        for (int i = 0; i < 11; ++i)
            row << q.value(i);
        // Value 9 is SUSU and 7 is AMNT. A total's rate comes from its own sums, not from the
        // rates above it: 10 on 100 and 60 on 300 are 10 and 20 percent, and their total 70 on 400
        // is 17.5.
        row << rateOf(q.value(9).toDouble(), q.value(7).toDouble());
        r.rows.push_back(row);
    }
    return r;
}

} // namespace CommissionItems
