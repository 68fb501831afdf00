#pragma once
// Account items assigned to teams per year: kb020t (expense items) and kb021t (progress-
// cost items), same columns. One row says the item is open to that team in that year.

#include <QList>
#include <QString>

class QSqlQuery;

enum class TAssignKind { Expense, Progress };

struct TAssignKey {
    QString year, bncd, tmcd, accd; // accd: the five-character item key
};

namespace Assignments {
QString table(TAssignKind kind); // "kb020t" or "kb021t"

// Teams in use with their division and the year's number of assignments: BNCD, BNNM, TMCD,
// TMNM, CNT.
QSqlQuery teams(TAssignKind kind, const QString &year);
// Items in use (empty state): ACCD, ACNM (account), HMCD, HMNM (item).
QSqlQuery items();
// all: every row of the year; else those of the division and team. Fields TKEY, KB_YEAR,
// ACCD, ACNM, HMCD, HMNM, BNCD, BNNM, TMCD, TMNM.
QSqlQuery assigned(TAssignKind kind, const QString &year, const QString &bncd, const QString &tmcd, bool all);

bool CheckItem(const QString &year, const QString &accd, const QString &hmcd);
bool CheckAssigned(TAssignKind kind, const QString &oper, const TAssignKey &key);
// mode: the caption of the item group; only "입력" inserts.
bool save(TAssignKind kind, const QString &mode, const QString &year, const QString &bncd, const QString &tmcd,
          const QString &accd, const QString &hmcd);
bool remove(TAssignKind kind, const QList<TAssignKey> &rows);
// Copies every row of the source year within the scope (division and team when given)
// to the target year. Names are for the question only.
bool copyYear(TAssignKind kind, const QString &from, const QString &to, const QString &bncd, const QString &tmcd,
              const QString &bnnm, const QString &tmnm);
} // namespace Assignments
