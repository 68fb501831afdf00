/*
 * Searches, reads and writes the change lines kept in tr1401t under a job, a vendor and a change
 * number. write is the centre: it checks or deletes the group, then insertLine takes the next free
 * numbers and stores the entry. All of its statements run on the caller's TWriteTx, so the numbers
 * are read in the transaction that uses them. refusalBefore needs no database and is meant to be
 * asked before write, which does not repeat the amount check.
 */
#include "production/contracts/ContractChange.h"

#include "master/StaffCommon.h"

#include <QSqlQuery>

namespace ContractChange {

namespace {

// A null maximum means no line is stored yet and gives "01"; 8 gives "09". Two digits are the
// minimum width, not a limit.
QString twoDigits(const QVariant &largest)
{
    const int next = largest.isNull() ? 1 : largest.toInt() + 1;
    return QStringLiteral("%1").arg(next, 2, 10, QLatin1Char('0'));
}

TBinds keyBinds(const TKey &k) { return {{":p_krno", k.krno}, {":p_wjcd", k.wjcd}, {":p_ilno", k.ilno}}; }

void insertLine(TWriteTx &tx, const TEntry &e, TWritten *w)
{
    // A copy, because an empty change number is filled in here and the line number below must be
    // looked up under the completed key.
    TKey key = e.key;
    if (key.ilno.isEmpty())
        key.ilno = nextChangeNo(tx, key.krno, key.wjcd);
    w->ilno = key.ilno;
    w->lino = nextLineNo(tx, key);
    // ct_desc is stored empty, so an update, which deletes and inserts, does not carry over a
    // description the old line had.
    tx.exec(QStringLiteral("INSERT INTO tr1401t (ct_krno, ct_wjcd, ct_ilno, ct_lino, ct_desc, ct_amt1, ct_amt2, ct_sauu, ct_jsdt) "
                           "VALUES (:p_krno, :p_wjcd, :p_ilno, :p_lino, '', :p_amt1, :p_amt2, :p_sauu, :p_jsdt)"),
            {{":p_krno", key.krno}, {":p_wjcd", key.wjcd}, {":p_ilno", key.ilno}, {":p_lino", w->lino}, {":p_amt1", e.before},
             {":p_amt2", e.after}, {":p_sauu", e.reason}, {":p_jsdt", e.jsdt}});
}

// The lines of the group must be there: a group another user removed meanwhile, or a job
// and vendor that never had a change line, fails the write with the screen's message.
void deleteLines(TWriteTx &tx, const TKey &key, const QString &missing)
{
    tx.execExpect(QStringLiteral("DELETE FROM tr1401t WHERE ct_krno = :p_krno AND ct_wjcd = :p_wjcd AND ct_ilno = :p_ilno"), keyBinds(key),
                  missing);
}

} // namespace

QSqlQuery search(const TFilter &f)
{
    TBinds binds;
    const QString where = ServiceContract::filterCondition(f, QStringLiteral("ct_jsdt"), QStringLiteral("ct_krno"), QStringLiteral("ct_wjcd"), &binds);
    // The joined client row is optional, so a group whose vendor code has no client still appears,
    // with an empty name. The name, reason and date are not grouped, hence MAX. A key "G202403001"
    // shows as "G-2024-03-001". The sort positions 3, 4 and 5 are KRNO, WJCD and ILNO and must
    // follow any change in the column order.
    return Db::exec(QStringLiteral("SELECT ct_krno || ct_wjcd || ct_ilno AS TKEY, SUBSTRING(ct_krno FROM 1 FOR 1) || '-' || "
                                   "SUBSTRING(ct_krno FROM 2 FOR 4) || '-' || SUBSTRING(ct_krno FROM 6 FOR 2) || '-' || "
                                   "SUBSTRING(ct_krno FROM 8 FOR 3) AS JOBNO, ct_krno AS KRNO, ct_wjcd AS WJCD, ct_ilno AS ILNO, "
                                   "MAX(ad_clnm) AS WJNM, SUM(ct_amt1) AS AMNT1, SUM(ct_amt2) AS AMNT2, MAX(ct_sauu) AS SAUU, "
                                   "MAX(ct_jsdt) AS JSDT FROM tr1401t LEFT JOIN client ON ad_clcd = ct_wjcd WHERE %1 "
                                   "GROUP BY ct_krno, ct_wjcd, ct_ilno ORDER BY 3, 4, 5")
                        .arg(where),
                    binds);
}

QSqlQuery lines(const TKey &key)
{
    return Db::exec(QStringLiteral("SELECT ct_krno AS CT_KRNO, ct_wjcd AS CT_WJCD, ct_ilno AS CT_ILNO, ct_lino AS CT_LINO, "
                                   "ct_desc AS CT_DESC, ct_amt1 AS CT_AMT1, ct_amt2 AS CT_AMT2, ct_sauu AS CT_SAUU, ct_jsdt AS CT_JSDT "
                                   "FROM tr1401t WHERE ct_krno = :p_krno AND ct_wjcd = :p_wjcd AND ct_ilno = :p_ilno ORDER BY ct_lino"),
                    keyBinds(key));
}

QString nextChangeNo(TWriteTx &tx, const QString &krno, const QString &wjcd)
{
    // The cast makes the comparison numeric: as text "99" would rank above "100", and the next
    // number would be "100" a second time.
    return twoDigits(tx.scalar(QStringLiteral("SELECT MAX(CAST(ct_ilno AS INTEGER)) FROM tr1401t WHERE ct_krno = :p_krno AND ct_wjcd = :p_wjcd"),
                               {{":p_krno", krno}, {":p_wjcd", wjcd}}));
}

QString nextLineNo(TWriteTx &tx, const TKey &key)
{
    return twoDigits(tx.scalar(QStringLiteral("SELECT MAX(CAST(ct_lino AS INTEGER)) FROM tr1401t "
                                              "WHERE ct_krno = :p_krno AND ct_wjcd = :p_wjcd AND ct_ilno = :p_ilno"),
                               keyBinds(key)));
}

bool actionOf(const QString &caption, TAction *action)
{
    if (caption == QStringLiteral("입력"))
        *action = TAction::Insert;
    else if (caption == QStringLiteral("수정"))
        *action = TAction::Update;
    else if (caption == QStringLiteral("삭제"))
        *action = TAction::Delete;
    else
        return false;
    return true;
}

QString refusalBefore(TAction action, const TEntry &entry)
{
    // A delete needs no amount, so it passes with an after-amount of 0.
    if (action != TAction::Delete && entry.after == 0)
        return msgNoAfter();
    return {};
}

TWritten write(TWriteTx &tx, TAction action, const TEntry &e)
{
    TWritten w;
    switch (action) {
    case TAction::Insert:
        // The lines as the database holds them now, not as the grid showed them: another
        // user may have entered the job and vendor meanwhile (and a rerun of this write
        // after a key collision lands here with that user's line in sight).
        if (!e.key.ilno.isEmpty() &&
            tx.scalar(QStringLiteral("SELECT COUNT(*) FROM tr1401t WHERE ct_krno = :p_krno AND ct_wjcd = :p_wjcd AND ct_ilno = :p_ilno"),
                      keyBinds(e.key))
                    .toInt() > 0)
            throw TStaffRefusal(msgExisting());
        // With no change number given the check above is skipped, since insertLine then takes one
        // above the largest stored.
        insertLine(tx, e, &w);
        break;
    case TAction::Update:
        // The delete must come first: nextLineNo then finds the group empty and the new line gets
        // "01". The transaction keeps the two together, so a failed insert can be undone along
        // with the delete.
        deleteLines(tx, e.key, msgNoUpdate());
        insertLine(tx, e, &w);
        break;
    case TAction::Delete:
        deleteLines(tx, e.key, msgNoDelete());
        // The line number stays empty, as no line was written.
        w.ilno = e.key.ilno;
        break;
    }
    return w;
}

} // namespace ContractChange
