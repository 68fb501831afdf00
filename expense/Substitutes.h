#pragma once
// Substitute entrants: who may enter vouchers in another employee's name (kb301t) or in a
// department's name (kb303t). Rows are only inserted and deleted.

#include <QList>
#include <QString>

class QSqlQuery;

struct TExecPair {
    QString sabn, exsa;
};
struct TDeptPair {
    QString bncd, tmcd, exsa;
};

namespace Substitutes {
// TKEY, KB_SABN, SANM (the employee's name), KB_EXSA, EXNM (the substitute's name).
QSqlQuery execList();
// TKEY, KB_BNCD, BNNM, KB_TMCD, TMNM, KB_EXSA, EXNM.
QSqlQuery deptList();

// The field a refusal names, for the focus: "ac_aenm", "ac_Dsanm", "ac_Dsabn", "ac_tmcd".
bool saveExec(const QString &aenm, const TExecPair &p, const QString &dsanm, QString *focus = nullptr);
bool saveDept(const TDeptPair &p, const QString &dsanm, QString *focus = nullptr);
bool removeExec(const QList<TExecPair> &rows);
bool removeDept(const QList<TDeptPair> &rows);
} // namespace Substitutes
