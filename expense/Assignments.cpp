/*
 * Keeps the records of which account items are open to which team in a year, in one of two tables
 * with the same columns that table() picks. Three queries feed the lists of teams, items and
 * assignments; save(), remove() and copyYear() do the writing. Each writer runs its checks first,
 * shows a warning and returns false at the first that fails, and only then hands its SQL to
 * expenseWrite() as a lambda. remove() and copyYear() also ask the user before they write, and a
 * "no" returns false like a failed check.
 */
#include "expense/Assignments.h"

#include "core/Db.h"
#include "core/report/TypedPeriod.h"
#include "core/Resource.h"
#include "expense/Cost.h"
#include "expense/ExpenseWrite.h"

#include <QSqlQuery>

namespace {
// The bind names must stay equal to the placeholders in keyWhere() and in the INSERT of save(),
// since all three statements on a single row take their values from here.
TBinds assignKeyBinds(const TAssignKey &k)
{
    return {{":p_kb_year", k.year}, {":p_kb_bncd", k.bncd}, {":p_kb_tmcd", k.tmcd}, {":p_kb_accd", k.accd}};
}
const QString &keyWhere()
{
    // These four columns together identify one assignment. The text begins with a space because it
    // is appended directly to the table name.
    static const QString w = QStringLiteral(" WHERE kb_year = :p_kb_year AND kb_bncd = :p_kb_bncd AND kb_tmcd = :p_kb_tmcd "
                                            "AND kb_accd = :p_kb_accd");
    return w;
}
// The scope of a year copy: the division and the team when given.
QString scopeWhere(const QString &bncd, const QString &tmcd, TBinds &b)
{
    // The text starts with AND, so the caller's statement must already have a WHERE. Clause and
    // bind are added under the same condition, which keeps placeholders and values matched. With
    // both codes empty nothing is added and the scope is the whole year.
    QString w;
    if (!bncd.isEmpty()) {
        w += QStringLiteral(" AND kb_bncd = :p_kb_bncd");
        b.push_back({":p_kb_bncd", bncd});
    }
    if (!tmcd.isEmpty()) {
        w += QStringLiteral(" AND kb_tmcd = :p_kb_tmcd");
        b.push_back({":p_kb_tmcd", tmcd});
    }
    return w;
}
} // namespace

namespace Assignments {

// A table name can't be a bound parameter, so callers join it into the SQL; it is one of two
// constants and never typed text.
QString table(TAssignKind kind) { return kind == TAssignKind::Progress ? QStringLiteral("kb021t") : QStringLiteral("kb020t"); }

// Division and team names by code; a code stopped and restored has several rows, the one in
// use (or else the latest) names it.
const char *const kBnnm = "(SELECT FIRST 1 d.pe_bnnm FROM pe200t d WHERE d.pe_bncd = %1 ORDER BY COALESCE(d.pe_stat, ''), d.pe_endt DESC)";
// The markers take column names of the outer query, not values, which ties the subselect to the
// current row. COALESCE turns a null state into '', so null and empty rank alike, ahead of '*'.
const char *const kTmnm = "(SELECT FIRST 1 t.pe_tmnm FROM pe201t t WHERE t.pe_bncd = %1 AND t.pe_tmcd = %2 "
                          "ORDER BY COALESCE(t.pe_stat, ''), t.pe_endt DESC)";

QSqlQuery teams(TAssignKind kind, const QString &year)
{
    // The count is a subselect rather than a join, so a team without assignments in the year is
    // still listed, with 0. Teams whose state is '*' are left out.
    return Db::exec(QStringLiteral("SELECT t.pe_bncd AS bncd, ") + QString::fromLatin1(kBnnm).arg(QStringLiteral("t.pe_bncd")) +
                        QStringLiteral(" AS bnnm, t.pe_tmcd AS tmcd, t.pe_tmnm AS tmnm, (SELECT COUNT(*) FROM ") + table(kind) +
                        QStringLiteral(" a WHERE a.kb_bncd = t.pe_bncd AND a.kb_tmcd = t.pe_tmcd AND a.kb_year = :p_kb_year) AS cnt "
                                       "FROM pe201t t WHERE COALESCE(t.pe_stat, '') <> '*' ORDER BY t.pe_bncd, t.pe_tmcd"),
                    {{":p_kb_year", year}});
}

QSqlQuery items()
{
    // The five-character code is three characters of account and two of item: "10102" gives ACCD
    // "101" and HMCD "02", and its account name comes from row "10100". Codes ending in "00" are
    // the accounts themselves and are not listed.
    return Db::exec(QStringLiteral("SELECT SUBSTRING(a.kb_accd FROM 1 FOR 3) AS accd, b.kb_acnm AS acnm, "
                                   "SUBSTRING(a.kb_accd FROM 4 FOR 2) AS hmcd, a.kb_acnm AS hmnm FROM kb010t a "
                                   "LEFT JOIN kb010t b ON b.kb_accd = SUBSTRING(a.kb_accd FROM 1 FOR 3) || '00' "
                                   "WHERE SUBSTRING(a.kb_accd FROM 4 FOR 2) <> '00' AND COALESCE(a.kb_stat, '') = '' "
                                   "ORDER BY a.kb_accd"));
}

QSqlQuery assigned(TAssignKind kind, const QString &year, const QString &bncd, const QString &tmcd, bool all)
{
    // TKEY joins year, division, team and item into one string per row. The LEFT JOINs keep an
    // assignment in the list even when its code has no row in kb010t; the name is then null.
    QString sql = QStringLiteral("SELECT a.kb_year || a.kb_bncd || a.kb_tmcd || a.kb_accd AS tkey, a.kb_year AS kb_year, "
                                 "SUBSTRING(a.kb_accd FROM 1 FOR 3) AS accd, c.kb_acnm AS acnm, "
                                 "SUBSTRING(a.kb_accd FROM 4 FOR 2) AS hmcd, i.kb_acnm AS hmnm, a.kb_bncd AS bncd, ") +
                  QString::fromLatin1(kBnnm).arg(QStringLiteral("a.kb_bncd")) + QStringLiteral(" AS bnnm, a.kb_tmcd AS tmcd, ") +
                  QString::fromLatin1(kTmnm).arg(QStringLiteral("a.kb_bncd"), QStringLiteral("a.kb_tmcd")) +
                  QStringLiteral(" AS tmnm FROM ") +
                  table(kind) +
                  QStringLiteral(" a LEFT JOIN kb010t c ON c.kb_accd = SUBSTRING(a.kb_accd FROM 1 FOR 3) || '00' "
                                 "LEFT JOIN kb010t i ON i.kb_accd = a.kb_accd WHERE a.kb_year = :p_kb_year");
    TBinds b = {{":p_kb_year", year}};
    // Here both codes are compared as given. An empty team does not widen the result to the whole
    // division, as it would in scopeWhere().
    if (!all) {
        sql += QStringLiteral(" AND a.kb_bncd = :p_kb_bncd AND a.kb_tmcd = :p_kb_tmcd");
        b.push_back({":p_kb_bncd", bncd});
        b.push_back({":p_kb_tmcd", tmcd});
    }
    return Db::exec(sql + QStringLiteral(" ORDER BY a.kb_bncd, a.kb_tmcd, a.kb_accd"), b);
}

bool CheckItem(const QString &year, const QString &accd, const QString &hmcd)
{
    // A year is four digits: "20x4" or "이천" is none and gets the same answer as no year.
    if (!TypedPeriod::readYear(year)) {
        TfrmRs::Warning(QStringLiteral("연도가 없습니다."));
        return false;
    }
    // The two parts are joined to look up the full code, so accd must be the three-character
    // account and hmcd the two-character item.
    if (!Db::exists(QStringLiteral("SELECT 1 FROM kb010t WHERE kb_accd = :p_kb_accd"), {{":p_kb_accd", accd + hmcd}})) {
        TfrmRs::Warning(QStringLiteral("경비계정에 없는 코드 입니다."));
        return false;
    }
    return true;
}

bool CheckAssigned(TAssignKind kind, const QString &oper, const TAssignKey &key)
{
    // One lookup serves two opposite rules: an insert needs the row to be absent, any other
    // operation needs it to be present. The operation's word is also put into the second warning.
    const bool found = Db::exists(QStringLiteral("SELECT 1 FROM ") + table(kind) + keyWhere(), assignKeyBinds(key));
    const bool insert = oper == QStringLiteral("입력");
    if (found && insert) {
        TfrmRs::Warning(QStringLiteral("입력처리 할 [항목코드]가 이미 있습니다."));
        return false;
    }
    if (!found && !insert) {
        TfrmRs::Warning(oper + QStringLiteral("처리 할 [배정된 항목코드]가 없습니다."));
        return false;
    }
    return true;
}

bool save(TAssignKind kind, const QString &mode, const QString &year, const QString &bncd, const QString &tmcd,
          const QString &accd, const QString &hmcd)
{
    if (!Tcost::Code_Length(QStringLiteral("hmcd"), hmcd) || !Tcost::Code_Length(QStringLiteral("accd"), accd))
        return false;
    if (!CheckItem(year, accd.left(3), hmcd.left(2)))
        return false;
    const TAssignKey key{year, bncd, tmcd, accd + hmcd};
    if (!CheckAssigned(kind, QStringLiteral("입력"), key))
        return false;
    // With another mode the call ends here with true: the checks passed, but no row was written.
    if (mode != QStringLiteral("입력"))
        return true;
    const bool ok = expenseWrite(
        [&](TWriteTx &tx) {
            tx.exec(QStringLiteral("INSERT INTO ") + table(kind) +
                        QStringLiteral(" (kb_year, kb_bncd, kb_tmcd, kb_accd) VALUES (:p_kb_year, :p_kb_bncd, :p_kb_tmcd, "
                                       ":p_kb_accd)"),
                    assignKeyBinds(key));
        },
        QStringLiteral("처리실패."));
    if (ok)
        TfrmRs::DevMsg(QStringLiteral("입력 되었습니다"), QStringLiteral("안내메시지"));
    return ok;
}

bool remove(TAssignKind kind, const QList<TAssignKey> &rows)
{
    if (rows.isEmpty()) {
        TfrmRs::Warning(QStringLiteral("삭제할 Data를 Check 해 주세요"));
        return false;
    }
    // Every row is checked before the question is asked, so one missing assignment stops the whole
    // deletion and nothing has been removed yet.
    for (const TAssignKey &k : rows)
        if (!CheckAssigned(kind, QStringLiteral("삭제"), k))
            return false;
    if (!TfrmRs::Question(QStringLiteral("Check한 항목 데이터 ") + QString::number(rows.size()) +
                          QStringLiteral("건을 삭제 하시겠습니까 ?")))
        return false;
    return expenseWrite(
        [&](TWriteTx &tx) {
            // A row can disappear while the question is open, after the check above. The message
            // for a missing row is therefore passed along with each DELETE.
            for (const TAssignKey &k : rows)
                tx.execExpect(QStringLiteral("DELETE FROM ") + table(kind) + keyWhere(), assignKeyBinds(k), Db::msgNoRowToDelete());
        },
        QStringLiteral("삭제실패."));
}

bool copyYear(TAssignKind kind, const QString &from, const QString &to, const QString &bncd, const QString &tmcd,
              const QString &bnnm, const QString &tmnm)
{
    if (from.isEmpty()) {
        TfrmRs::Warning(QStringLiteral("Move 대상 년도가 없습니다."));
        return false;
    }
    if (to.isEmpty()) {
        TfrmRs::Warning(QStringLiteral("Move 시킬 연도가 없습니다."));
        return false;
    }
    // The target year must be empty only within the scope being copied. Copying one team is
    // refused if that team has rows there, while rows of other teams don't matter.
    TBinds target = {{":p_kb_year", to}};
    const QString targetScope = scopeWhere(bncd, tmcd, target);
    if (Db::exists(QStringLiteral("SELECT 1 FROM ") + table(kind) + QStringLiteral(" WHERE kb_year = :p_kb_year") + targetScope,
                   target)) {
        TfrmRs::Warning(to + QStringLiteral("년도에  배정된 데이터가 있습니다.\r\rMove 시킬 수 없습니다. 해당 데이터를 삭제 후 실행 해 주세요."));
        return false;
    }
    const QString scope = bncd.isEmpty() && tmcd.isEmpty() ? QStringLiteral("회사전체") : bnnm + QLatin1Char(' ') + tmnm;
    if (!TfrmRs::Question(from + QStringLiteral("년도  ") + scope + QStringLiteral(" (의)모든 Data를 ") + to +
                          QStringLiteral(" 년도로 Move 하시겠습니까 ?")))
        return false;
    // A second bind list is needed because this statement reads the source year, while the check
    // above looked at the target year. In the SELECT list :p_to has no column to take its type
    // from, hence the CAST. The source rows stay as they are.
    TBinds b = {{":p_to", to}, {":p_kb_year", from}};
    const QString where = scopeWhere(bncd, tmcd, b);
    // One statement inside one transaction: every row of the scope is copied, or none.
    const bool ok = expenseWrite(
        [&](TWriteTx &tx) {
            tx.exec(QStringLiteral("INSERT INTO ") + table(kind) +
                        QStringLiteral(" (kb_year, kb_bncd, kb_tmcd, kb_accd) SELECT CAST(:p_to AS VARCHAR(4)), kb_bncd, kb_tmcd, "
                                       "kb_accd FROM ") +
                        table(kind) + QStringLiteral(" WHERE kb_year = :p_kb_year") + where,
                    b);
        },
        QStringLiteral("Move 실패."));
    if (ok)
        TfrmRs::DevMsg(QStringLiteral("Move 되었습니다"), QStringLiteral("안내메시지"));
    return ok;
}

} // namespace Assignments
