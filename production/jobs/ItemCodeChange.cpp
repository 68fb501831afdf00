#include "production/jobs/ItemCodeChange.h"

#include "core/Db.h"
#include "core/PublicFuncTraffic.h"
#include "core/Text.h"

#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>
#include <map>

namespace {

// The run executes a handful of statements thousands of times: each is prepared once.
class TStatements
{
public:
    QSqlQuery &exec(const QString &sql, const TBinds &binds)
    {
        auto [it, added] = m_queries.try_emplace(sql, Db::conn());
        QSqlQuery &q = it->second;
        if (added) {
            q.setForwardOnly(true);
            if (!q.prepare(sql)) {
                const TDbError e = Db::failure(q.lastError());
                m_queries.erase(it);
                throw e;
            }
        }
        for (const auto &[name, value] : binds)
            q.bindValue(name, value);
        if (!q.exec())
            throw Db::failure(q.lastError());
        return q;
    }
    // Throws what the engine reported while the rows of q were read (a fetch ends with false).
    static void fetched(const QSqlQuery &q)
    {
        if (q.lastError().isValid())
            throw Db::failure(q.lastError());
    }
    int execCount(const QString &sql, const TBinds &binds) { return exec(sql, binds).numRowsAffected(); }
    QVariant scalar(const QString &sql, const TBinds &binds)
    {
        QSqlQuery &q = exec(sql, binds);
        if (Db::next(q))
            return q.value(0);
        if (q.lastError().isValid())
            throw Db::failure(q.lastError());
        return {};
    }

private:
    std::map<QString, QSqlQuery> m_queries;
};

QString number(int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); }

// A provisional payment's header row (ga_kubn "2") carries the placeholder code "0000" and
// line "00", not a cost item: it is never a line of any code and never moves.
QString lineOnly(const ItemCodeChange::TLineTable &t, const QString &alias = {})
{
    return QLatin1String(t.table) == QLatin1String("TR160T") ? QStringLiteral(" AND COALESCE(%1ga_kubn, '') <> '2'").arg(alias) : QString();
}

const ItemCodeChange::TLineTable &table(const QString &name)
{
    for (const auto &t : ItemCodeChange::lineTables())
        if (name == QLatin1String(t.table))
            return t;
    throw TDbError(QStringLiteral("no line table ") + name);
}

// The condition that the job of a row of table `of` has lines of the old code in any of
// the given tables: one look-up per table through its job-number index.
QString jobHasOld(const ItemCodeChange::TLineTable &of, const QStringList &tables)
{
    QStringList parts;
    for (const QString &name : tables) {
        const auto &t = table(name);
        parts << QStringLiteral("EXISTS (SELECT 1 FROM %1 o WHERE o.%2 = %3.%4 AND o.%5 = :p_old%6)")
                     .arg(L(t.table), L(t.krno), L(of.table), L(of.krno), L(t.hmcd), lineOnly(t, QStringLiteral("o.")));
    }
    return QLatin1Char('(') + parts.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

// The highest line number of the new code per job, over the given tables (all revisions),
// for the jobs with old-code lines in them: read once per table for the whole run. A
// number that is no whole number fails the run; only the jobs being changed are looked at.
QHash<QString, int> highest(TStatements &tx, const QStringList &tables, const QString &oldCode, const QString &newCode)
{
    QHash<QString, int> top;
    for (const QString &name : tables) {
        const auto &t = table(name);
        QSqlQuery &q = tx.exec(QStringLiteral("SELECT %1, MAX(CAST(%2 AS INTEGER)) FROM %3 WHERE %4 = :p_new%5 AND %6 GROUP BY %1")
                                   .arg(L(t.krno), L(t.hmno), L(t.table), L(t.hmcd), lineOnly(t), jobHasOld(t, tables)),
                               {{":p_new", newCode}, {":p_old", oldCode}});
        while (Db::next(q))
            if (!q.value(1).isNull()) {
                int &n = top[q.value(0).toString()];
                n = std::max(n, q.value(1).toInt());
            }
        TStatements::fetched(q);
    }
    return top;
}

struct TOldLine {
    QString revn, hmno, mark;
};
using TOldLines = QHash<QString, QList<TOldLine>>; // job -> its old-code lines

// Every job's old-code lines of a table, each job's in revision and number order; mark is
// the source kind of the line where the table has one. One read for the whole run.
TOldLines oldLines(TStatements &tx, const ItemCodeChange::TLineTable &t, const QString &code, const char *markColumn)
{
    QSqlQuery &q = tx.exec(QStringLiteral("SELECT %1, %2, %3, %4 FROM %5 WHERE %6 = :p_hmcd%7 ORDER BY 1, 2, 3")
                              .arg(L(t.krno), t.revn ? L(t.revn) : QStringLiteral("''"), L(t.hmno),
                                   markColumn ? L(markColumn) : QStringLiteral("''"), L(t.table), L(t.hmcd), lineOnly(t)),
                          {{":p_hmcd", code}});
    TOldLines lines;
    while (Db::next(q))
        lines[q.value(0).toString()] << TOldLine{q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
    TStatements::fetched(q);
    return lines;
}

void moveLine(TStatements &tx, const ItemCodeChange::TLineTable &t, const QString &krno, const TOldLine &l, const QString &oldCode,
              const QString &newCode, const QString &newNo)
{
    QString sql = QStringLiteral("UPDATE %1 SET %2 = :p_new, %3 = :p_newno WHERE %4 = :p_krno AND %2 = :p_old AND %3 = :p_hmno%5")
                      .arg(L(t.table), L(t.hmcd), L(t.hmno), L(t.krno), lineOnly(t));
    TBinds b{{":p_new", newCode}, {":p_newno", newNo}, {":p_krno", krno}, {":p_old", oldCode}, {":p_hmno", l.hmno}};
    if (t.revn) {
        sql += QStringLiteral(" AND %1 = :p_revn").arg(L(t.revn));
        b.push_back({":p_revn", l.revn});
    }
    if (tx.execCount(sql, b) != 1)
        throw TDbError(S("변경할 라인을 찾을 수 없습니다: ") + L(t.table) + QLatin1Char(' ') + krno + QLatin1Char(' ') + l.hmno);
}

// The settlement line mirrored from a payment line (mark "*" provisional, "#" advance).
void moveMirror(TStatements &tx, const QString &krno, const QString &oldNo, const QString &mark, const QString &oldCode,
                const QString &newCode, const QString &newNo)
{
    tx.exec(QStringLiteral("UPDATE tr140t SET gc_hmcd = :p_new, gc_hmno = :p_newno WHERE gc_krno = :p_krno AND gc_revn = '0' "
                           "AND gc_hmcd = :p_old AND gc_hmno = :p_hmno AND gc_ckcd = :p_ckcd"),
            {{":p_new", newCode}, {":p_newno", newNo}, {":p_krno", krno}, {":p_old", oldCode}, {":p_hmno", oldNo}, {":p_ckcd", mark}});
}

// What a run reads before it writes: the old lines of every table and the next free
// numbers, for all jobs at once rather than job by job.
class TRunReads
{
public:
    TRunReads(TStatements &tx, const QString &oldCode, const QString &newCode)
    {
        for (const auto &t : ItemCodeChange::lineTables())
            m_old[L(t.table)] = oldLines(tx, t, oldCode, QLatin1String(t.table) == QLatin1String("TR160T") ? "ga_kubn" : nullptr);
        for (const char *own : {"TR130T", "TR120T"})
            m_highest[L(own)] = highest(tx, {L(own)}, oldCode, newCode);
        m_highest[kGroup] = highest(tx, {QStringLiteral("TR140T"), QStringLiteral("TR160T"), QStringLiteral("TR170T")}, oldCode, newCode);
        QSqlQuery &m = tx.exec(QStringLiteral("SELECT gc_krno, gc_ckcd, gc_hmno FROM tr140t WHERE gc_revn = '0' "
                                              "AND gc_hmcd = :p_hmcd AND gc_ckcd IN ('*', '#')"),
                               {{":p_hmcd", oldCode}});
        while (Db::next(m))
            m_mirrors[m.value(0).toString()].insert(m.value(1).toString() + m.value(2).toString());
        TStatements::fetched(m);
    }
    const QList<TOldLine> &lines(const QString &tableName, const QString &krno) const
    {
        static const QList<TOldLine> none;
        const auto t = m_old.constFind(tableName);
        if (t == m_old.cend())
            return none;
        const auto j = t->constFind(krno);
        return j == t->cend() ? none : *j;
    }
    int next(const QString &numbering, const QString &krno) const { return m_highest.value(numbering).value(krno) + 1; }
    // Mark + number of the job's mirrored settlement lines of the old code.
    QSet<QString> mirrors(const QString &krno) const { return m_mirrors.value(krno); }

    static inline const QString kGroup = QStringLiteral("group");

private:
    QHash<QString, TOldLines> m_old;
    QHash<QString, QHash<QString, int>> m_highest;
    QHash<QString, QSet<QString>> m_mirrors;
};

// A table numbered on its own: budget or estimate lines.
void moveOwnTable(TStatements &tx, const TRunReads &reads, const ItemCodeChange::TLineTable &t, const QString &krno, const QString &oldCode,
                  const QString &newCode)
{
    int next = reads.next(L(t.table), krno);
    for (const TOldLine &l : reads.lines(L(t.table), krno))
        moveLine(tx, t, krno, l, oldCode, newCode, number(next++));
}

// The settlement sheet with its two payment tables: sources first, each with its mirror,
// then the sheet's own lines.
void moveSettlementGroup(TStatements &tx, const TRunReads &reads, const QString &krno, const QString &oldCode, const QString &newCode)
{
    int next = reads.next(TRunReads::kGroup, krno);
    const QSet<QString> mirrors = reads.mirrors(krno);
    QSet<QString> mirrored; // numbers of the sheet's lines already moved as mirrors
    for (const TOldLine &l : reads.lines(QStringLiteral("TR160T"), krno)) {
        const QString n = number(next++);
        moveLine(tx, table(QStringLiteral("TR160T")), krno, l, oldCode, newCode, n);
        // A settlement line of the payment is mirrored on the sheet.
        if (l.mark == QLatin1String("1") && mirrors.contains(QStringLiteral("*") + l.hmno)) {
            moveMirror(tx, krno, l.hmno, QStringLiteral("*"), oldCode, newCode, n);
            mirrored.insert(l.hmno);
        }
    }
    for (const TOldLine &l : reads.lines(QStringLiteral("TR170T"), krno)) {
        const QString n = number(next++);
        moveLine(tx, table(QStringLiteral("TR170T")), krno, l, oldCode, newCode, n);
        if (mirrors.contains(QStringLiteral("#") + l.hmno)) {
            moveMirror(tx, krno, l.hmno, QStringLiteral("#"), oldCode, newCode, n);
            mirrored.insert(l.hmno);
        }
    }
    // The sheet's lines read before the run, less the mirrors moved with their sources.
    for (const TOldLine &l : reads.lines(QStringLiteral("TR140T"), krno))
        if (!(l.revn.trimmed() == QLatin1String("0") && mirrored.contains(l.hmno)))
            moveLine(tx, table(QStringLiteral("TR140T")), krno, l, oldCode, newCode, number(next++));
}

} // namespace

namespace ItemCodeChange {

const QList<TLineTable> &lineTables()
{
    static const QList<TLineTable> tables = {
        {1, "TR130T", "gs_krno", "gs_hmcd", "gs_hmno", "gs_revn"}, {2, "TR120T", "gb_krno", "gb_hmcd", "gb_hmno", "gb_revn"},
        {3, "TR140T", "gc_krno", "gc_hmcd", "gc_hmno", "gc_revn"}, {4, "TR160T", "ga_krno", "ga_hmcd", "ga_hmno", "ga_revn"},
        {5, "TR170T", "jb_krno", "jb_hmcd", "jb_hmno", nullptr},
    };
    return tables;
}

QList<TWork> WorkList(TWriteTx &tx, const QString &oldCode)
{
    QStringList parts;
    for (const TLineTable &t : lineTables())
        parts << QStringLiteral("SELECT %1 AS ORD, CAST('%2' AS VARCHAR(10)) AS TNAME, %3 AS KRNO, COUNT(*) AS CNT FROM %2 WHERE %4 = :p_old%5 GROUP BY %3")
                     .arg(t.order)
                     .arg(L(t.table), L(t.krno), L(t.hmcd), lineOnly(t));
    QSqlQuery q = tx.exec(parts.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY 1, 3"), {{":p_old", oldCode}});
    QList<TWork> work;
    while (Db::next(q))
        work << TWork{q.value(0).toInt(), q.value(1).toString(), q.value(2).toString(), q.value(3).toInt()};
    // A read that failed part way would leave jobs unchanged while the run reports success.
    TStatements::fetched(q);
    return work;
}

QString Refusal(const QString &oldCode, const QString &newCode, QString *field)
{
    auto refuse = [&](const char *text, const char *f) {
        if (field)
            *field = L(f);
        return S(text);
    };
    if (oldCode.trimmed().isEmpty())
        return refuse("변경대상 항목코드가 없습니다.!", "old");
    if (newCode.trimmed().isEmpty())
        return refuse("변경 할 항목코드가 없습니다.!", "new");
    if (oldCode == newCode)
        return refuse("같은 항목코드로 변경하지 않습니다.!", "new");
    // Only lines carry item codes; any other code (the payment headers' "0000") would move
    // rows that are no lines.
    if (!TTraffic::Get_hmcd_stat(QStringLiteral("3"), oldCode)) {
        if (field)
            *field = QStringLiteral("old");
        return S("변경대상 [ ") + oldCode + S(" ] 항목코드가 항목 데이터베이스에 없습니다");
    }
    if (!TTraffic::Get_hmcd_stat(QStringLiteral("3"), newCode)) {
        if (field)
            *field = QStringLiteral("new");
        return S("변경 할 [ ") + newCode + S(" ] 항목코드가 항목 데이터베이스에 없습니다");
    }
    return {};
}

QString questionText(const QString &oldCode, const QString &newCode)
{
    return S("[") + oldCode + S("]이 항목코드를 [") + newCode + S("] 이 코드로 변경 하시겠습니까 ?");
}

int Run(TWriteTx &writeTx, const QString &oldCode, const QString &newCode, const std::function<void(int)> &progress)
{
    const QList<TWork> work = WorkList(writeTx, oldCode);
    TStatements tx;
    const TRunReads reads(tx, oldCode, newCode);
    QSet<QString> settled; // jobs whose settlement group is done
    int i = 0;
    for (const TWork &w : work) {
        if (progress)
            progress(i++ * 100 / std::max<qsizetype>(1, work.size()));
        if (w.order <= 2) {
            moveOwnTable(tx, reads, table(w.table), w.krno, oldCode, newCode);
        } else if (!settled.contains(w.krno)) {
            settled.insert(w.krno);
            moveSettlementGroup(tx, reads, w.krno, oldCode, newCode);
        }
    }
    return int(work.size());
}

} // namespace ItemCodeChange
