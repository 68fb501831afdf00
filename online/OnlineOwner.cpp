/*
 * Lists online records with their owner and rewrites that owner for chosen ones. list() adds one
 * SELECT for each kind and subkind of row, joins them with UNION ALL and looks the names up once
 * around the whole union. The SRT, SRT2 and PRNO of a listed row come back to change() as a
 * TRecord, which picks the table from the first two and the row from the third. The literals given
 * to head() and the way PRNO is put together must therefore stay in step with the branches of
 * change().
 */
#include "online/OnlineOwner.h"

#include "core/Db.h"

#include <QSqlError>
#include <map>

namespace OnlineOwner {

namespace {

// The filters of one member on its own columns, with parameter names of that member (each
// member binds its own copies, so no name is repeated in the statement).
QString filters(const TFilter &f, const QString &alias, const QString &tag, TBinds &b)
{
    // Each condition starts with " AND", so the text must follow a condition already in the WHERE
    // clause. With alias "k", tag "kc" and a client code " A01 " it adds " AND k.in_clcd =
    // :p_clcd_kc" and binds the trimmed "A01". Only values are bound; alias and column go into the
    // statement as text and must be constants of this unit.
    QString w;
    auto add = [&](const QString &value, const char *column, const char *name) {
        const QString v = value.trimmed();
        if (v.isEmpty())
            return;
        const QString p = QStringLiteral(":p_%1_%2").arg(QLatin1String(name), tag);
        w += QStringLiteral(" AND %1.%2 = %3").arg(alias, QLatin1String(column), p);
        b.push_back({p, v});
    };
    add(f.clcd, "in_clcd", "clcd");
    add(f.brcd, "in_brcd", "brcd");
    add(f.sabn, "in_aesb", "sabn");
    add(f.bncd, "in_aebn", "bncd");
    add(f.tmcd, "in_aetm", "tmcd");
    return w;
}

// The month range of a member whose month is in_yymm.
QString months(const QString &alias, const QString &tag, const TFilter &f, TBinds &b)
{
    // Both ends belong to the range. The months compare as text, which follows the calendar only
    // because each is six digits, year first.
    const QString lo = QStringLiteral(":p_from_") + tag, hi = QStringLiteral(":p_to_") + tag;
    b.push_back({lo, f.from});
    b.push_back({hi, f.to});
    return QStringLiteral("%1.in_yymm BETWEEN %2 AND %3").arg(alias, lo, hi);
}

// "yyyy-mm-" followed by the serial.
QString shownNumber(const QString &alias)
{
    // Month "202403" with serial "012" shows as "2024-03-012".
    return QStringLiteral("SUBSTRING(%1.in_yymm FROM 1 FOR 4) || '-' || SUBSTRING(%1.in_yymm FROM 5 FOR 2) || '-' || %1.in_ilno")
        .arg(alias);
}

// These fill clcd, brcd, neyg, sabn, tmcd and bncd of the union by position, the team before the
// division. The casts give the columns one type and width in each member, whichever table they
// come from.
const char *kOwnerColumns = "CAST(%1.in_clcd AS VARCHAR(10)), CAST(%1.in_brcd AS VARCHAR(10)), CAST(%1.in_desc AS VARCHAR(200)), "
                            "CAST(%1.in_aesb AS VARCHAR(10)), CAST(%1.in_aetm AS VARCHAR(10)), CAST(%1.in_aebn AS VARCHAR(10))";

QString owner(const QString &alias) { return QString::fromLatin1(kOwnerColumns).arg(alias); }

// Gives the first four columns of a member: srt, srnm, srt2 and srnm2. The arguments land inside
// SQL quotes, so they must be constants without a quote. The names are Korean and go through
// fromUtf8, as Latin-1 would garble them.
QString head(const char *srt, const char *srnm, const char *srt2, const char *srnm2)
{
    return QStringLiteral("SELECT CAST('%1' AS VARCHAR(1)), CAST('%2' AS VARCHAR(10)), CAST('%3' AS VARCHAR(1)), CAST('%4' AS VARCHAR(10)), ")
        .arg(QLatin1String(srt), QString::fromUtf8(srnm), QLatin1String(srt2), QString::fromUtf8(srnm2));
}

} // namespace

// At least one of banner, keyword and viral must be set, since the FROM clause consists only of
// the members they add. Each member uses a tag of its own for its parameters, and a new member
// needs an unused one.
QSqlQuery list(const TFilter &f)
{
    TBinds b;
    QStringList members;
    if (f.banner) {
        // A banner project's amounts are those of its rows in the banner view (none: null).
        b.push_back({QStringLiteral(":p_lo_b"), f.from + QStringLiteral("000")});
        // A period from 202401 to 202403 gives the bounds 202401000 and 202403999, which take in
        // each three-digit serial of those months. They limit the sums to the same projects that
        // the outer condition on the first six digits picks.
        b.push_back({QStringLiteral(":p_hi_b"), f.to + QStringLiteral("999")});
        b.push_back({QStringLiteral(":p_from_b"), f.from});
        b.push_back({QStringLiteral(":p_to_b"), f.to});
        // The view is summed per project before the join, so a project stays one row however many
        // banner rows it has. The last column is cgmt - jsmt + susu - dhmt: 1000, 700, 50 and 20
        // give 330. It is null as soon as one of the four sums is null.
        members << head("1", "배너", "", "") +
                       QStringLiteral("CAST(p.in_prno AS VARCHAR(20)), CAST(SUBSTRING(p.in_prno FROM 1 FOR 4) || '-' || "
                                      "SUBSTRING(p.in_prno FROM 5 FOR 2) || '-' || SUBSTRING(p.in_prno FROM 7 FOR 3) AS VARCHAR(20)), ") +
                       owner(QStringLiteral("p")) +
                       QStringLiteral(", a.cgmt, a.jsmt, a.cgmt - a.jsmt + a.susu - a.dhmt FROM me510t p "
                                      "LEFT JOIN (SELECT prno, SUM(cgmt) AS cgmt, SUM(jsmt) AS jsmt, SUM(susu) AS susu, SUM(dhmt) AS dhmt "
                                      "FROM banner_ad2 WHERE prno BETWEEN :p_lo_b AND :p_hi_b GROUP BY prno) a ON a.prno = p.in_prno "
                                      "WHERE SUBSTRING(p.in_prno FROM 1 FOR 6) BETWEEN :p_from_b AND :p_to_b") +
                       filters(f, QStringLiteral("p"), QStringLiteral("b"), b);
    }
    // One me610t record can be listed twice, as billing and as charge, when it meets both
    // conditions. The two rows share PRNO and differ in SRT2, which keeps their TKEY apart. In the
    // settlement member the CASE has no ELSE, so an in_cgst other than '1' or '2' leaves CGMT
    // null.
    if (f.keyword) {
        const QString key = QStringLiteral("CAST(k.in_yymm || k.in_ilno AS VARCHAR(20)), CAST(%1 AS VARCHAR(20)), ");
        // A record marked 'A' is listed even with a zero amount, and one with another mark only
        // when its billing amount is not zero. COALESCE makes a null amount count as zero.
        members << head("2", "키워드", "1", "청구") + key.arg(shownNumber(QStringLiteral("k"))) + owner(QStringLiteral("k")) +
                       QStringLiteral(", k.in_cgmt, CAST(0 AS DOUBLE PRECISION), CAST(0 AS DOUBLE PRECISION) FROM me610t k WHERE ") +
                       months(QStringLiteral("k"), QStringLiteral("kc"), f, b) +
                       QStringLiteral(" AND (k.in_chng = 'A' OR COALESCE(k.in_cgmt, 0) <> 0)") +
                       filters(f, QStringLiteral("k"), QStringLiteral("kc"), b);
        // The same rule for the charge, with mark 'B' and in_wjmt, which goes to JSMT while CGMT
        // is zero.
        members << head("2", "키워드", "2", "충전") + key.arg(shownNumber(QStringLiteral("k"))) + owner(QStringLiteral("k")) +
                       QStringLiteral(", CAST(0 AS DOUBLE PRECISION), k.in_wjmt, CAST(0 AS DOUBLE PRECISION) FROM me610t k WHERE ") +
                       months(QStringLiteral("k"), QStringLiteral("kw"), f, b) +
                       QStringLiteral(" AND (k.in_chng = 'B' OR COALESCE(k.in_wjmt, 0) <> 0)") +
                       filters(f, QStringLiteral("k"), QStringLiteral("kw"), b);
        // The settlement's shown number has no dash before its serial.
        members << head("2", "정산", "3", "정산") +
                       QStringLiteral("CAST(k.in_yymm || k.in_ilno AS VARCHAR(20)), CAST(SUBSTRING(k.in_yymm FROM 1 FOR 4) || '-' || "
                                      "SUBSTRING(k.in_yymm FROM 5 FOR 2) || k.in_ilno AS VARCHAR(20)), ") +
                       owner(QStringLiteral("k")) +
                       QStringLiteral(", CASE WHEN k.in_cgst = '2' THEN k.in_wjmt WHEN k.in_cgst = '1' THEN CAST(0 AS DOUBLE PRECISION) END, "
                                      "k.in_wjmt, k.in_sumt FROM me620t k WHERE ") +
                       months(QStringLiteral("k"), QStringLiteral("ks"), f, b) + filters(f, QStringLiteral("k"), QStringLiteral("ks"), b);
    }
    if (f.viral) {
        // The deposits are summed in a subquery rather than a join, so a project with several
        // me652t lines remains one row with its in_amnt counted once. Without lines JSMT is null,
        // not zero.
        members << head("3", "바이럴", "1", "바이럴") +
                       QStringLiteral("CAST(v.in_yymm || v.in_ilno AS VARCHAR(20)), CAST(%1 AS VARCHAR(20)), ").arg(shownNumber(QStringLiteral("v"))) +
                       owner(QStringLiteral("v")) +
                       QStringLiteral(", v.in_amnt, (SELECT SUM(l.in_dhmt) FROM me652t l WHERE l.in_yymm = v.in_yymm AND l.in_ilno = v.in_ilno), "
                                      "CAST(0 AS DOUBLE PRECISION) FROM me651t v WHERE ") +
                       months(QStringLiteral("v"), QStringLiteral("v"), f, b) + filters(f, QStringLiteral("v"), QStringLiteral("v"), b);
    }
    // The list after u names the columns by position, so every member must deliver these fifteen
    // in this order. The LEFT JOINs keep a record whose codes have no match and leave the name
    // null. ORDER BY counts the outer columns, where 2, 4 and 7 are SRT, SRT2 and PRONO; a column
    // put in before them shifts the sort.
    const QString sql =
        QStringLiteral("SELECT u.srt || u.srt2 || u.prno AS TKEY, u.srt AS SRT, u.srnm AS SRNM, u.srt2 AS SRT2, u.srnm2 AS SRNM2, "
                       "u.prno AS PRNO, u.prono AS PRONO, u.clcd AS CLCD, c.ad_clnm AS CLNM, u.brcd AS BRCD, r.br_brnm AS BRNM, "
                       "u.neyg AS NEYG, u.sabn AS SABN, e.pe_name AS SANM, u.tmcd AS TMCD, t.pe_tmnm AS TMNM, u.bncd AS BNCD, "
                       "d.pe_bnnm AS BNNM, u.cgmt AS CGMT, u.jsmt AS JSMT, u.nasu AS NASU FROM (") +
        members.join(QStringLiteral(" UNION ALL ")) +
        QStringLiteral(") u (srt, srnm, srt2, srnm2, prno, prono, clcd, brcd, neyg, sabn, tmcd, bncd, cgmt, jsmt, nasu) "
                       "LEFT JOIN client c ON c.ad_clcd = u.clcd LEFT JOIN brand r ON r.br_clcd = u.clcd AND r.br_brcd = u.brcd "
                       "LEFT JOIN pe101t e ON e.pe_sabn = u.sabn LEFT JOIN pe201t t ON t.pe_bncd = u.bncd AND t.pe_tmcd = u.tmcd "
                       "LEFT JOIN pe200t d ON d.pe_bncd = u.bncd ORDER BY 2, 4, 7");
    return Db::exec(sql, b);
}

bool change(const QList<TRecord> &records, const TOwner &owner, QString *error, const std::function<void(int)> &progress)
{
    // Without a person, in_aesb is left out of the SET clause altogether, so each record keeps its
    // own. Division and team are written in either case, even when they are blank.
    const bool person = !owner.aesb.trimmed().isEmpty();
    const QString set = person ? QStringLiteral("SET in_aesb = :p_aesb, in_aebn = :p_aebn, in_aetm = :p_aetm")
                               : QStringLiteral("SET in_aebn = :p_aebn, in_aetm = :p_aetm");
    return runWrite(
        [&](TWriteTx &tx) {
            // One prepared statement per table serves every record of the run.
            std::map<QString, QSqlQuery> updates;
            // The where text counts only when a table is first met; later calls get the statement
            // already prepared. A table must therefore always come with the same condition. The
            // owner is bound here and the key by the caller, before each execution.
            auto statement = [&](const QString &table, const QString &where) -> QSqlQuery & {
                auto it = updates.find(table);
                if (it == updates.end()) {
                    QSqlQuery q(Db::conn());
                    if (!q.prepare(QStringLiteral("UPDATE ") + table + QLatin1Char(' ') + set + QStringLiteral(" WHERE ") + where))
                        throw Db::failure(q.lastError());
                    it = updates.emplace(table, std::move(q)).first;
                }
                QSqlQuery &q = it->second;
                q.bindValue(QStringLiteral(":p_aebn"), owner.aebn.trimmed());
                q.bindValue(QStringLiteral(":p_aetm"), owner.aetm.trimmed());
                if (person)
                    q.bindValue(QStringLiteral(":p_aesb"), owner.aesb.trimmed());
                return q;
            };
            for (int i = 0; i < records.size(); ++i) {
                if (progress)
                    progress(i);
                const TRecord &r = records.at(i);
                QString table;
                // Billing and charge rows both lead to me610t, so changing one of them moves the
                // other too; if both are chosen, the second update writes the same owner again. An
                // unknown kind throws, which ends the run instead of skipping the record.
                if (r.srt == u"1")
                    table = QStringLiteral("me510t");
                else if (r.srt == u"2")
                    table = r.srt2 == u"3" ? QStringLiteral("me620t") : QStringLiteral("me610t");
                else if (r.srt == u"3")
                    table = QStringLiteral("me651t");
                else
                    throw TDbError(QStringLiteral("알 수 없는 구분입니다: %1").arg(r.srt));
                QSqlQuery *q;
                // A banner project is found by its whole number. The other tables split the key
                // that list() joined: "202403012" becomes month "202403" and serial "012".
                if (r.srt == u"1") {
                    q = &statement(table, QStringLiteral("in_prno = :p_prno"));
                    q->bindValue(QStringLiteral(":p_prno"), r.prno);
                } else {
                    q = &statement(table, QStringLiteral("in_yymm = :p_yymm AND in_ilno = :p_ilno"));
                    q->bindValue(QStringLiteral(":p_yymm"), r.prno.left(6));
                    q->bindValue(QStringLiteral(":p_ilno"), r.prno.mid(6));
                }
                // A record deleted since the list was read stops the whole change.
                tx.execExpect(*q, QStringLiteral("변경 할 데이터가 없습니다. 다시 조회 후 처리 하세요 [") + r.prno + QLatin1Char(']'));
            }
        },
        false, error);
}

} // namespace OnlineOwner
