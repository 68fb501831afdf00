#pragma once
// Moving a voucher with all its lines to another month or to another division and team:
// the line check and the month lock of the target, its budget, and a new voucher serial
// there, in one transaction.

#include "expense/VoucherLine.h"

#include <QDate>
#include <QString>

// The voucher on the screen.
struct TVoucherToMove {
    QString yymm, sabn, ilno, aenm, bncd, tmcd, accd, krno, itemName;
    bool job = false; // a progress-cost voucher (kind "J")
    double amount = 0; // its lines' amounts, VAT not included
};

namespace VoucherMove {
// Level "A", the ToolsUserId user or the expense manager ("csm").
bool mayMove();
// True when the month move was written; *newIlno takes the voucher's serial there.
bool moveMonth(const TVoucherToMove &v, TVoucherLine lineFields, const QString &newYear, const QString &newMonth,
               const QString &newBldt, QString *newIlno, const QDate &today = QDate::currentDate());
bool moveDepartment(const TVoucherToMove &v, TVoucherLine lineFields, const QString &newBncd, const QString &newTmcd,
                    const QString &newTmnm, QString *newIlno, const QDate &today = QDate::currentDate());
} // namespace VoucherMove
