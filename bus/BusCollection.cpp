/*
 * Lists contracts with their billed and collected sums, and keeps the collections booked against
 * each billing line. Contracts come from bs110t, billing lines from bs120t and collections from
 * bs130t, tied by year, month and ILNO; a collection's bs_sgno holds the bs_cgno of its line, and
 * bs_sgil numbers the collections within that line. Save runs check before it writes, and both
 * save and remove write inside busWrite. For printing, printFields supplies the column names and
 * printRows the matching values.
 */
#include "bus/BusCollection.h"

#include "bus/BusContract.h"
#include "core/entry/TypedDate.h"
#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/Text.h"

#include <QSqlQuery>

namespace {


// Returns a fresh list each time, so save and remove can append their own binds to it.
TBinds collectionKeyBinds(const TBusKey &k)
{
    return {{":p_bs_year", k.year}, {":p_bs_mnth", k.mnth}, {":p_bs_ilno", k.ilno}};
}

// Sums are whole won; NUMERIC(18,0) holds them past the 2,147,483,647 that a NUMERIC
// without precision would hold on Firebird 3.
const char *kBilledOfContract =
    "CAST((SELECT SUM(COALESCE(g.bs_amnt, 0) + COALESCE(g.bs_amvt, 0)) FROM bs120t g WHERE g.bs_year = a.bs_year "
    "AND g.bs_mnth = a.bs_mnth AND g.bs_ilno = a.bs_ilno) AS NUMERIC(18,0))";
// Refers to the outer contract by the alias a, so it fits only into a query that names bs110t so.
// The sum is null when the contract has no collections.
const char *kCollectedOfContract =
    "CAST((SELECT SUM(COALESCE(s.bs_amnt, 0) + COALESCE(s.bs_amvt, 0)) FROM bs130t s WHERE s.bs_year = a.bs_year "
    "AND s.bs_mnth = a.bs_mnth AND s.bs_ilno = a.bs_ilno) AS NUMERIC(18,0))";
// The same sum for a single billing line, which the outer query must call l. The extra match of
// bs_sgno to bs_cgno keeps the collections of other lines out.
const char *kCollectedOfLine =
    "CAST((SELECT SUM(COALESCE(s.bs_amnt, 0) + COALESCE(s.bs_amvt, 0)) FROM bs130t s WHERE s.bs_year = l.bs_year "
    "AND s.bs_mnth = l.bs_mnth AND s.bs_ilno = l.bs_ilno AND s.bs_sgno = l.bs_cgno) AS NUMERIC(18,0))";

} // namespace

namespace BusCollection {

// Appends its binds to *b, which must not be null. DIFF repeats both subqueries because a select
// list cannot refer to its own aliases, and COALESCE makes a missing side count as 0: billed
// 110,000 and collected 60,000 give -50,000, so a negative DIFF is money still open. "WHERE 1 = 1"
// gives the filter a condition to add to.
QString contractsSql(const QString &from, const QString &to, const QString &clcd, const QString &desc, TBinds *b)
{
    QString sql = QStringLiteral("SELECT a.bs_year || a.bs_mnth || a.bs_ilno AS TKEY, a.bs_year AS BS_YEAR, "
                                 "a.bs_mnth AS BS_MNTH, a.bs_ilno AS BS_ILNO, a.bs_desc AS DESCR, "
                                 "CASE WHEN a.bs_cgok = '*' THEN CAST('OK' AS VARCHAR(2)) ELSE ' ' END AS CGOK, "
                                 "(SELECT COUNT(*) FROM bs120t c WHERE c.bs_year = a.bs_year AND c.bs_mnth = a.bs_mnth "
                                 "AND c.bs_ilno = a.bs_ilno) AS CGCNT, ") +
                  kBilledOfContract + QStringLiteral(" AS CG_AMT, ") + kCollectedOfContract +
                  QStringLiteral(" AS SG_AMT, CAST(COALESCE(") + kCollectedOfContract + QStringLiteral(", 0) - COALESCE(") +
                  kBilledOfContract + QStringLiteral(", 0) AS NUMERIC(18,0)) AS DIFF FROM bs110t a WHERE 1 = 1");
    BusContract::appendListFilter(sql, *b, from, to, clcd, desc);
    return sql;
}

QSqlQuery contracts(const QString &from, const QString &to, const QString &clcd, const QString &desc)
{
    TBinds b;
    // Kept as a statement of its own: the call fills b, and inside the argument list of Db::exec
    // the order of evaluation would not be fixed.
    const QString sql = contractsSql(from, to, clcd, desc, &b);
    return Db::exec(sql, b);
}

// A line without collections shows a null SG_AMT, yet its DIFF is still computed: 100,000 plus
// 10,000 tax gives -110,000. CGST is an empty text for a line that is not OK.
QSqlQuery billingLines(const TBusKey &key)
{
    return Db::exec(QStringLiteral("SELECT l.bs_year || l.bs_mnth || l.bs_ilno || l.bs_cgno AS TKEY, l.bs_year AS BS_YEAR, "
                                   "l.bs_mnth AS BS_MNTH, l.bs_ilno AS BS_ILNO, l.bs_cgno AS CGNO, l.bs_desc AS DESCR, "
                                   "l.bs_amnt AS AMNT, l.bs_amvt AS AMVT, "
                                   "COALESCE(l.bs_amnt, 0) + COALESCE(l.bs_amvt, 0) AS HPMT, l.bs_cgdt AS CGDT, "
                                   "CASE WHEN l.bs_cgst = '*' THEN CAST('OK' AS VARCHAR(2)) ELSE '' END AS CGST, ") +
                        kCollectedOfLine + QStringLiteral(" AS SG_AMT, CAST(COALESCE(") + kCollectedOfLine +
                        QStringLiteral(", 0) - (COALESCE(l.bs_amnt, 0) + COALESCE(l.bs_amvt, 0)) AS NUMERIC(18,0)) AS DIFF "
                                       "FROM bs120t l WHERE l.bs_year = :p_bs_year AND l.bs_mnth = :p_bs_mnth "
                                       "AND l.bs_ilno = :p_bs_ilno ORDER BY l.bs_cgno"),
                    collectionKeyBinds(key));
}

// Joins pe101t twice, once for the name of the collector (bs_sgsa) and once for that of the user
// who entered the row (bs_insa). The outer joins keep a collection whose number has no match
// there.
QSqlQuery collections(const TBusKey &key)
{
    return Db::exec("SELECT s.bs_year || s.bs_mnth || s.bs_ilno || s.bs_sgno || s.bs_sgil AS TKEY, s.bs_year AS BS_YEAR, "
                    "s.bs_mnth AS BS_MNTH, s.bs_ilno AS BS_ILNO, s.bs_sgno AS SGNO, s.bs_sgil AS SGIL, "
                    "s.bs_amnt AS AMNT, s.bs_amvt AS AMVT, COALESCE(s.bs_amnt, 0) + COALESCE(s.bs_amvt, 0) AS HPMT, "
                    "s.bs_sgdt AS SGDT, s.bs_desc AS DESCR, s.bs_sgsa AS SGSA, p.pe_name AS SGNM, s.bs_insa AS INSA, "
                    "q.pe_name AS INNM, CASE WHEN s.bs_sgst = '*' THEN CAST('OK' AS VARCHAR(2)) ELSE '' END AS SGST FROM bs130t s "
                    "LEFT OUTER JOIN pe101t p ON p.pe_sabn = s.bs_sgsa "
                    "LEFT OUTER JOIN pe101t q ON q.pe_sabn = s.bs_insa "
                    "WHERE s.bs_year = :p_bs_year AND s.bs_mnth = :p_bs_mnth AND s.bs_ilno = :p_bs_ilno "
                    "ORDER BY s.bs_sgno, s.bs_sgil",
                    collectionKeyBinds(key));
}

// Stops at the first failed rule, and most refusals name the box to correct. The collection number
// is required for "수정" alone, because save assigns it for a new entry.
TBusOutcome check(const TBusKey &key, const QString &mode, const TBusCollection &c)
{
    using O = TBusOutcome;
    if (TBusOutcome k = contractKeyCheck(key); !k.ok())
        return k;
    if (mode == S("수정") && c.sgil.isEmpty())
        return O::refused(S("수금 일련번호가 없습니다. 맨 아래 수금 Grid에서 선택 해 주세요."));
    if (c.sgsa.isEmpty())
        return O::refused(S("수금자가 없습니다. 기록 해 주세요."), "sg_name");
    if (c.desc.trimmed().isEmpty())
        return O::refused(S("수금내용 없습니다. 기록 해 주세요."), "sg_desc");
    // Counts the text as typed, outer spaces included, since save stores it untrimmed; the test
    // for emptiness above ignores such spaces.
    if (c.desc.size() > 50)
        return O::refused(S("수금내용은 50자까지 기록 할 수 있습니다."), "sg_desc");
    if (!TPublicFUNC::Get_date(c.sgdt))
        return O::refused(S("수금일자가 정확하지 않습니다"), "sg_sgdt");
    // Refuses zero only. A negative amount passes, and the tax is not looked at.
    if (c.amnt == 0)
        return O::refused(S("수금금액이 없습니다. 기록 해 주세요."), "sg_amnt");
    return O::done();
}

TBusOutcome save(const TBusKey &key, const QString &mode, TBusCollection &c, const QString &insa)
{
    if (TBusOutcome r = check(key, mode, c); !r.ok())
        return r;
    // Written as read, so that a collection month finds it.
    c.sgdt = TypedDate::normalized(c.sgdt).value_or(c.sgdt);
    // As in BusCodes::save, everything but "수정" inserts. The number goes into a local copy, so
    // c.sgil stays untouched while the write can still fail.
    const bool insert = mode != S("수정");
    QString sgil = c.sgil;
    const TBusOutcome r = busWrite(
        [&](TWriteTx &tx) {
            TBinds b = collectionKeyBinds(key);
            b.push_back({":p_bs_sgno", c.sgno});
            if (insert) {
                // Numbers run separately for each billing line. With "007" as the highest the next
                // is "008"; with no rows MAX is null, toInt() gives 0 and the first becomes "001".
                // Gaps are not filled, but the highest number is given out again once its row is
                // deleted. The cast compares the numbers as integers, not as text.
                const QVariant max = tx.scalar("SELECT MAX(CAST(bs_sgil AS INTEGER)) FROM bs130t WHERE bs_year = :p_bs_year "
                                               "AND bs_mnth = :p_bs_mnth AND bs_ilno = :p_bs_ilno AND bs_sgno = :p_bs_sgno",
                                               b);
                // A 1000th collection gets four digits, which the three-character key refuses.
                sgil = QStringLiteral("%1").arg(max.toInt() + 1, 3, 10, QLatin1Char('0'));
            }
            // Added only now because :p_bs_sgil needs the final number. The key and line binds
            // already in b serve the MAX query and the write alike. :p_user lands in bs_insa on an
            // insert and in bs_mosa on an update, so an edit keeps the name of who entered the
            // row.
            b.insert(b.end(), {{":p_bs_sgil", sgil},
                               {":p_bs_amnt", c.amnt},
                               {":p_bs_amvt", c.amvt},
                               {":p_bs_sgsa", c.sgsa},
                               {":p_bs_desc", c.desc},
                               {":p_bs_sgdt", c.sgdt},
                               {":p_user", insa}});
            if (insert) {
                tx.exec("INSERT INTO bs130t (bs_year, bs_mnth, bs_ilno, bs_sgno, bs_sgil, bs_amnt, bs_amvt, bs_sgsa, bs_desc, "
                        "bs_sgdt, bs_insa) VALUES (:p_bs_year, :p_bs_mnth, :p_bs_ilno, :p_bs_sgno, :p_bs_sgil, :p_bs_amnt, "
                        ":p_bs_amvt, :p_bs_sgsa, :p_bs_desc, :p_bs_sgdt, :p_user)",
                        b);
            } else if (tx.execCount("UPDATE bs130t SET bs_amnt = :p_bs_amnt, bs_amvt = :p_bs_amvt, bs_desc = :p_bs_desc, "
                                    "bs_sgdt = :p_bs_sgdt, bs_sgsa = :p_bs_sgsa, bs_mosa = :p_user WHERE bs_year = :p_bs_year "
                                    "AND bs_mnth = :p_bs_mnth AND bs_ilno = :p_bs_ilno AND bs_sgno = :p_bs_sgno "
                                    "AND bs_sgil = :p_bs_sgil",
                                    b) == 0) {
                // No row carries this key any more, for instance after another user deleted it;
                // without the throw the save would be reported as done.
                throw TBusRefusal(S("수정할 수금내역이 없습니다. 목록을 다시 조회해 주세요."));
            }
        },
        mode + S(" 되었습니다"));
    // The caller learns the new number only after a successful write. The normalized date, by
    // contrast, is already in c even if the write failed.
    if (r.ok())
        c.sgil = sgil;
    return r;
}

TBusOutcome remove(const TBusKey &key, const QList<TBusTickedCollection> &ticked, const TBusAsk &ask)
{
    if (ticked.isEmpty())
        return TBusOutcome::refused(S("삭제할 Data를 Check 해 주세요"));
    // One collection marked OK refuses the whole selection before the question, and the message
    // names it by line and collection number, such as "[002-001]".
    for (const TBusTickedCollection &t : ticked)
        if (t.ok)
            return TBusOutcome::refused(QStringLiteral("[") + t.sgno + QLatin1Char('-') + t.sgil +
                                        S("] 해당 번호에 수금 OK 된 데이터가 있습니다. 삭제불가 !!"));
    if (!ask(S("Check한 항목 데이터 ") + QString::number(ticked.size()) + S("건을 삭제 하시겠습니까 ?")))
        return TBusOutcome::declined();
    return busWrite(
        [&](TWriteTx &tx) {
            // The binds are rebuilt for each row, as the line and collection numbers change while
            // the contract key stays the same. The whole loop is one transaction.
            for (const TBusTickedCollection &t : ticked) {
                TBinds b = collectionKeyBinds(key);
                b.push_back({":p_bs_sgno", t.sgno});
                b.push_back({":p_bs_sgil", t.sgil});
                tx.execExpect("DELETE FROM bs130t WHERE bs_year = :p_bs_year AND bs_mnth = :p_bs_mnth AND bs_ilno = :p_bs_ilno "
                        "AND bs_sgno = :p_bs_sgno AND bs_sgil = :p_bs_sgil",
                        b, Db::msgNoRowToDelete());
            }
        },
        {}, S("삭제실패."));
}

// Seventeen names in the column order of the SELECT in printRows. The two are matched by position,
// so a column added or moved in one must follow in the other.
QStringList printFields()
{
    return {S("년"),     S("월"),       S("ILNO"),     S("CGNO"),     S("CGIL"),     S("청구내용"),
            S("청구일"), S("청구금액"), S("청구부가세"), S("청구합계"), S("수금내용"), S("수금일"),
            S("SABN"),   S("수금자"),   S("수금금액"), S("수금부가세"), S("수금합계")};
}

std::vector<QVariantList> printRows(const TBusKey &key)
{
    // A billing line shares its row with its first collection; every other collection,
    // and one whose line does not exist, is a row of its own. No merging by MAX, so a
    // negative amount prints as it is.
    QSqlQuery q = Db::exec(
        "SELECT l.bs_year, l.bs_mnth, l.bs_ilno, l.bs_cgno AS CGNO, CAST('001' AS VARCHAR(3)) AS CGIL, "
        "l.bs_desc AS CG_DESC, l.bs_cgdt AS CG_CGDT, COALESCE(l.bs_amnt, 0) AS CG_AMNT, COALESCE(l.bs_amvt, 0) AS CG_AMVT, "
        "COALESCE(l.bs_amnt, 0) + COALESCE(l.bs_amvt, 0) AS CG_HPMT, s.bs_desc AS SG_DESC, s.bs_sgdt AS SG_SGDT, "
        "s.bs_sgsa AS SABN, p.pe_name AS SG_NAME, COALESCE(s.bs_amnt, 0) AS SG_AMNT, COALESCE(s.bs_amvt, 0) AS SG_AMVT, "
        "COALESCE(s.bs_amnt, 0) + COALESCE(s.bs_amvt, 0) AS SG_HPMT FROM bs120t l "
        "LEFT OUTER JOIN bs130t s ON s.bs_year = l.bs_year AND s.bs_mnth = l.bs_mnth AND s.bs_ilno = l.bs_ilno "
        "AND s.bs_sgno = l.bs_cgno AND s.bs_sgil = '001' "
        "LEFT OUTER JOIN pe101t p ON p.pe_sabn = s.bs_sgsa "
        "WHERE l.bs_year = :p_bs_year AND l.bs_mnth = :p_bs_mnth AND l.bs_ilno = :p_bs_ilno "
        "UNION ALL "
        "SELECT s.bs_year, s.bs_mnth, s.bs_ilno, s.bs_sgno, s.bs_sgil, CAST('' AS VARCHAR(100)), CAST('' AS VARCHAR(10)), "
        "CAST(0 AS DOUBLE PRECISION), CAST(0 AS DOUBLE PRECISION), CAST(0 AS DOUBLE PRECISION), s.bs_desc, s.bs_sgdt, "
        "s.bs_sgsa, p.pe_name, COALESCE(s.bs_amnt, 0), COALESCE(s.bs_amvt, 0), "
        "COALESCE(s.bs_amnt, 0) + COALESCE(s.bs_amvt, 0) FROM bs130t s "
        "LEFT OUTER JOIN pe101t p ON p.pe_sabn = s.bs_sgsa "
        "WHERE s.bs_year = :p_bs_year AND s.bs_mnth = :p_bs_mnth AND s.bs_ilno = :p_bs_ilno "
        "AND NOT (s.bs_sgil = '001' AND EXISTS (SELECT 1 FROM bs120t l WHERE l.bs_year = s.bs_year "
        "AND l.bs_mnth = s.bs_mnth AND l.bs_ilno = s.bs_ilno AND l.bs_cgno = s.bs_sgno)) "
        "ORDER BY 4, 5",
        collectionKeyBinds(key));
    std::vector<QVariantList> rows;
    while (Db::next(q)) {
        QVariantList r;
        // The bound is the number of selected columns and must change with them. Nulls, such as
        // the collector's name on an uncollected line, become empty texts.
        for (int i = 0; i < 17; ++i)
            r << (q.value(i).isNull() ? QVariant(QString()) : q.value(i));
        rows.push_back(r);
    }
    return rows;
}

} // namespace BusCollection
