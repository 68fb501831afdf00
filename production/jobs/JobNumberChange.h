#pragma once
// Giving an existing production job another job number. The job row, its number history
// and every row of every table that is keyed by the job number move to the new number in
// one transaction; the old number ceases to exist.
//
// A table that names a job joins the list in JobNumberChange.cpp (movedColumns); a table
// of a module that a database may lack is marked optional and is skipped when absent.

#include <QSqlQuery>
#include <QString>
#include <vector>

namespace JobNumberChange {

struct TMovedColumn {
    const char *table;
    const char *column;
    bool optional; // moved only when the catalogue holds the table
};
// Every job-keyed column the change moves, in the order it moves them.
const std::vector<TMovedColumn> &movedColumns();

// The refusal of a new number: ten characters, a production type of TR050T (not the "T" of
// all types), four-digit year, month 01-12, serial 001-999. Empty when it is well-formed.
QString newNumberRefusal(const QString &newKrno);

// The checks of the change after the list test, in order: the new number is no job yet,
// the old one is, the new one is well-formed. The first refusal's text; empty when none.
QString changeRefusal(const QString &oldKrno, const QString &newKrno);

// The question asked before the change.
QString questionText(const QString &oldKrno, const QString &newKrno);

// The change itself in one transaction; now is "yyyy-mm-dd hh:mm:ss", taken once by the
// caller. Returns true when committed; on failure *error holds the engine's or our text
// and nothing is written. sabn is the user who changes it (the history's stamps).
bool Change(const QString &oldKrno, const QString &newKrno, const QString &sabn, const QString &now, QString *error);

// The number history TR180T, newest number first, with the names of the three users and
// ASCII aliases JOBNO, STDT, STNM, MDDT, MDNM, NENO, DEDT, DENM. kind "T" (or empty) is
// every kind; an empty year or month does not restrict.
QSqlQuery History(const QString &kind, const QString &year, const QString &month);

} // namespace JobNumberChange
