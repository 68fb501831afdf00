#pragma once
// Voucher numbering of kb210t: the next voucher serial of a proposer's month and the next
// line number of a voucher. Both read the highest number inside the caller's writing
// transaction, so a save sees its own new lines; nothing is reserved, and the table's key
// decides between two users who take the same number at once.

#include <QHash>
#include <QString>
#include <QStringList>

class TWriteTx;

class TKubi
{
public:
    // "001" for the first voucher; then the highest serial + 1, at least three digits
    // ("999" is followed by "1000").
    static QString Get_KBilno_Creat(TWriteTx &tx, const QString &yymm, const QString &sabn);
    // The next serial (as a number, 1 for the first voucher) of each of the proposer's
    // months, read for all of them at once: a run numbering vouchers in many months.
    static QHash<QString, int> nextSerials(TWriteTx &tx, const QStringList &months, const QString &sabn);
    static QString Get_KBlino_Creat(TWriteTx &tx, const QString &yymm, const QString &sabn, const QString &ilno);
};
