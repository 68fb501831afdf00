/*
 * Lists, adds and removes the pairs that let someone enter vouchers for an employee (kb301t) or
 * for a department (kb303t). A save checks its fields in a fixed order, looks for the same pair,
 * then inserts it through runWrite; the first check that fails shows its message and hands back a
 * field name. A delete passes the ticked pairs to one shared template, which looks them up, asks
 * once and deletes them in a single write.
 */
#include "expense/Substitutes.h"

#include "core/Db.h"
#include "core/Resource.h"
#include "expense/ExpenseWrite.h"

#include <QSqlQuery>

namespace {
// %1 takes the column that holds an employee number, so one text serves both names of a list.
// FIRST 1 keeps it to one row, since a subquery used as a column fails when it returns several;
// without a match the name is null.
const char *const kName = "(SELECT FIRST 1 e.pe_name FROM pe101t e WHERE e.pe_sabn = %1)";

bool execExists(const TExecPair &p)
{
    return Db::exists(QStringLiteral("SELECT 1 FROM kb301t WHERE kb_sabn = :p_kb_sabn AND kb_exsa = :p_kb_exsa"),
                      {{":p_kb_sabn", p.sabn}, {":p_kb_exsa", p.exsa}});
}

bool deptExists(const TDeptPair &p)
{
    return Db::exists(QStringLiteral("SELECT 1 FROM kb303t WHERE kb_bncd = :p_kb_bncd AND kb_tmcd = :p_kb_tmcd AND kb_exsa = :p_kb_exsa"),
                      {{":p_kb_bncd", p.bncd}, {":p_kb_tmcd", p.tmcd}, {":p_kb_exsa", p.exsa}});
}

// The result is false in every case, so a check can show its message, name the field and leave the
// save in one statement. A caller that passes no focus gets just the message.
bool refuseSubstitute(const QString &msg, QString *focus, const char *field)
{
    TfrmRs::Warning(msg);
    if (focus)
        *focus = QString::fromLatin1(field);
    return false;
}

bool askDelete(int n)
{
    return TfrmRs::Question(QStringLiteral("Check한 항목 데이터 ") + QString::number(n) + QStringLiteral("건을 삭제 하시겠습니까 ?"));
}

// The delete of ticked pairs: none ticked, or one gone meanwhile, refuses; then the question
// and one transaction for all of them.
template <class Pair, class Exists, class Delete>
bool removeTicked(const QList<Pair> &rows, Exists exists, Delete del)
{
    if (rows.isEmpty()) {
        TfrmRs::Warning(QStringLiteral("삭제할 Data를 Check 해 주세요"));
        return false;
    }
    // Each pair is looked up before the question, so one missing pair stops the delete before
    // anything is removed. These reads lie outside the write below, which is why the deletes there
    // carry their own message for a row that has gone.
    for (const Pair &p : rows)
        if (!exists(p)) {
            TfrmRs::Warning(QStringLiteral("삭제처리 할 데이터가 없습니다."));
            return false;
        }
    if (!askDelete(rows.size()))
        return false;
    // One write holds the whole list: with three ticked pairs, a failure on the third also undoes
    // the first two.
    return expenseWrite(
        [&](TWriteTx &tx) {
            for (const Pair &p : rows)
                del(tx, p);
        },
        QStringLiteral("삭제실패."));
}
} // namespace

namespace Substitutes {

QSqlQuery execList()
{
    // ORDER BY 3, 4 counts the selected columns: the employee's name, then the substitute's
    // number. A column inserted before them would change the sort.
    return Db::exec(QStringLiteral("SELECT a.kb_sabn || a.kb_exsa AS tkey, a.kb_sabn AS kb_sabn, ") +
                    QString::fromLatin1(kName).arg(QStringLiteral("a.kb_sabn")) +
                    QStringLiteral(" AS sanm, a.kb_exsa AS kb_exsa, ") + QString::fromLatin1(kName).arg(QStringLiteral("a.kb_exsa")) +
                    QStringLiteral(" AS exnm FROM kb301t a ORDER BY 3, 4"));
}

QSqlQuery deptList()
{
    // Where a code has several rows in pe200t or pe201t, the one with the lowest status supplies
    // the name; a null status is compared as empty text.
    return Db::exec(QStringLiteral("SELECT a.kb_bncd || a.kb_tmcd || a.kb_exsa AS tkey, a.kb_bncd AS kb_bncd, "
                                   "(SELECT FIRST 1 d.pe_bnnm FROM pe200t d WHERE d.pe_bncd = a.kb_bncd ORDER BY COALESCE(d.pe_stat, '')) AS bnnm, "
                                   "a.kb_tmcd AS kb_tmcd, (SELECT FIRST 1 t.pe_tmnm FROM pe201t t WHERE t.pe_bncd = a.kb_bncd "
                                   "AND t.pe_tmcd = a.kb_tmcd ORDER BY COALESCE(t.pe_stat, '')) AS tmnm, a.kb_exsa AS kb_exsa, ") +
                    QString::fromLatin1(kName).arg(QStringLiteral("a.kb_exsa")) +
                    QStringLiteral(" AS exnm FROM kb303t a ORDER BY a.kb_bncd, a.kb_tmcd, a.kb_exsa"));
}

bool saveExec(const QString &aenm, const TExecPair &p, const QString &dsanm, QString *focus)
{
    if (aenm.isEmpty())
        return refuseSubstitute(QStringLiteral("임원성명이 없습니다.임원성명에서 이름을 기록하고 Enter를 치세요.!!"), focus, "ac_aenm");
    if (p.sabn.isEmpty())
        return refuseSubstitute(QStringLiteral("임원사번이 없습니다. 임원성명에서 이름을 기록하고 Enter를 치세요.!!"), focus, "ac_aenm");
    if (dsanm.isEmpty())
        return refuseSubstitute(QStringLiteral("입력자성명이 없습니다.임원성명에서 이름을 기록하고 Enter를 치세요.!!"), focus, "ac_Dsanm");
    if (p.exsa.isEmpty())
        return refuseSubstitute(QStringLiteral("입력자사번이 없습니다. 임원성명에서 이름을 기록하고 Enter를 치세요.!!"), focus, "ac_Dsabn");
    // Looked up before the write, so a repeated pair gets its own message and no insert is tried.
    if (execExists(p))
        return refuseSubstitute(QStringLiteral("입력하고자 하는 번호(임원,처리자)의 데이터가 있습니다."), focus, "ac_aenm");
    const bool ok = runWrite([&](TWriteTx &tx) {
        tx.exec(QStringLiteral("INSERT INTO kb301t (kb_sabn, kb_exsa) VALUES (:p_kb_sabn, :p_kb_exsa)"),
                {{":p_kb_sabn", p.sabn}, {":p_kb_exsa", p.exsa}});
    });
    if (ok)
        TfrmRs::DevMsg(QStringLiteral("입력 되었습니다"), QStringLiteral("안내메시지"));
    return ok;
}

bool saveDept(const TDeptPair &p, const QString &dsanm, QString *focus)
{
    if (p.tmcd.isEmpty())
        return refuseSubstitute(QStringLiteral("부서코드가 없습니다.부서코드를 기록 해 주세요.!!"), focus, "ac_tmcd");
    if (p.bncd.isEmpty())
        return refuseSubstitute(QStringLiteral("본부코드가 없습니다. 본부코드를 기록 해 주세요.!!"), focus, "ac_tmcd");
    if (dsanm.isEmpty())
        return refuseSubstitute(QStringLiteral("입력자성명이 없습니다.임원성명에서 이름을 기록하고 Enter를 치세요.!!"), focus, "ac_Dsanm");
    if (p.exsa.isEmpty())
        return refuseSubstitute(QStringLiteral("입력자사번이 없습니다. 임원성명에서 이름을 기록하고 Enter를 치세요.!!"), focus, "ac_Dsanm");
    // The three codes together form the pair, so one substitute can serve several departments and
    // a department can have several substitutes.
    if (deptExists(p))
        return refuseSubstitute(QStringLiteral("입력하고자 하는 번호(부서,처리자)의 데이터가 있습니다."), focus, "ac_tmcd");
    const bool ok = runWrite([&](TWriteTx &tx) {
        tx.exec(QStringLiteral("INSERT INTO kb303t (kb_bncd, kb_tmcd, kb_exsa) VALUES (:p_kb_bncd, :p_kb_tmcd, :p_kb_exsa)"),
                {{":p_kb_bncd", p.bncd}, {":p_kb_tmcd", p.tmcd}, {":p_kb_exsa", p.exsa}});
    });
    if (ok)
        TfrmRs::DevMsg(QStringLiteral("입력 되었습니다"), QStringLiteral("안내메시지"));
    return ok;
}

bool removeExec(const QList<TExecPair> &rows)
{
    // The lookup and the delete must match on the same columns, or a pair could pass the check and
    // the delete would hit different rows.
    return removeTicked(rows, execExists, [](TWriteTx &tx, const TExecPair &p) {
        tx.execExpect(QStringLiteral("DELETE FROM kb301t WHERE kb_sabn = :p_kb_sabn AND kb_exsa = :p_kb_exsa"),
                {{":p_kb_sabn", p.sabn}, {":p_kb_exsa", p.exsa}}, Db::msgNoRowToDelete());
    });
}

bool removeDept(const QList<TDeptPair> &rows)
{
    return removeTicked(rows, deptExists, [](TWriteTx &tx, const TDeptPair &p) {
        tx.execExpect(QStringLiteral("DELETE FROM kb303t WHERE kb_bncd = :p_kb_bncd AND kb_tmcd = :p_kb_tmcd AND kb_exsa = :p_kb_exsa"),
                {{":p_kb_bncd", p.bncd}, {":p_kb_tmcd", p.tmcd}, {":p_kb_exsa", p.exsa}}, Db::msgNoRowToDelete());
    });
}

} // namespace Substitutes
