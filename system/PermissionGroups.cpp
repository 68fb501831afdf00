/*
 * Stores permission groups in ad104t and their screen rights in ad107t, tied by the group code.
 * The reading functions run their own queries, while saving and deleting work inside a transaction
 * the caller passes in, so a group and its rights can be written together. Saves try an update
 * first and insert when no row matched.
 */
#include "system/PermissionGroups.h"

#include "core/Db.h"
#include "system/SystemRights.h"

#include <QSqlQuery>

namespace PermissionGroups {

namespace {
// A right is stored as "*" when granted and as empty text when not.
QString groupFlag(bool set) { return set ? QStringLiteral("*") : QString(); }
} // namespace

QStringList entries()
{
    QStringList out;
    // No ORDER BY, so callers can't rely on the order of the entries.
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_code, ad_cdnm FROM ad104t"));
    while (Db::next(q))
        out << q.value(0).toString().trimmed() + QLatin1Char(' ') + q.value(1).toString().trimmed();
    return out;
}

int rightCount(const QString &grup)
{
    return Db::scalar(QStringLiteral("SELECT COUNT(*) FROM ad107t WHERE ad_grup = :p_ad_grup"), {{":p_ad_grup", grup}}).toInt();
}

QSqlQuery groupRows()
{
    // The left join keeps groups without rights, and counting r.ad_fmnm skips their null, giving 0
    // where COUNT(*) would give 1. MAX is there because the name is not in the GROUP BY.
    return Db::exec(QStringLiteral("SELECT g.ad_code AS CODE, MAX(g.ad_cdnm) AS CDNM, COUNT(r.ad_fmnm) AS CNT "
                                   "FROM ad104t g LEFT JOIN ad107t r ON r.ad_grup = g.ad_code "
                                   "GROUP BY g.ad_code ORDER BY g.ad_code"));
}

// Returns true when an existing group was renamed and false when a new one was inserted; false is
// not a failure.
bool saveGroup(TWriteTx &tx, const QString &code, const QString &name)
{
    const TBinds binds = {{":p_ad_code", code}, {":p_ad_cdnm", name}};
    if (tx.execCount(QStringLiteral("UPDATE ad104t SET ad_cdnm = :p_ad_cdnm WHERE ad_code = :p_ad_code"), binds) > 0)
        return true;
    tx.exec(QStringLiteral("INSERT INTO ad104t (ad_code, ad_cdnm) VALUES (:p_ad_code, :p_ad_cdnm)"), binds);
    return false;
}

void deleteGroup(TWriteTx &tx, const QString &code)
{
    // This statement names ad104t alone; rows of ad107t are deleted through deleteRights.
    tx.execExpect(QStringLiteral("DELETE FROM ad104t WHERE ad_code = :p_ad_code"), {{":p_ad_code", code}},
                  Db::msgNoRowToDelete());
}

bool saveRight(TWriteTx &tx, const QString &grup, const SystemRights::TScreenRight &r)
{
    const TBinds binds = {{":p_ad_grup", grup},
                          {":p_ad_fmnm", r.fmnm},
                          {":p_ad_kubn", r.kubn},
                          {":p_ad_fmid", r.fmid},
                          {":p_ad_skil", r.skil},
                          {":p_ad_powe", groupFlag(r.powe)},
                          {":p_ad_inse", groupFlag(r.inse)},
                          {":p_ad_dele", groupFlag(r.dele)},
                          {":p_ad_prin", groupFlag(r.prin)},
                          {":p_ad_exce", groupFlag(r.exce)}};
    // Group, ad_fmnm and ad_kubn together pick the row, so a change in one of them saves as
    // another right instead of altering the old one. ad_mode, ad_appr and ad_canc are blanked here
    // as in the insert, so a saved right ends up the same by either path.
    if (tx.execCount(QStringLiteral("UPDATE ad107t SET ad_fmid = :p_ad_fmid, ad_skil = :p_ad_skil, ad_powe = :p_ad_powe, "
                                    "ad_inse = :p_ad_inse, ad_mode = '', ad_dele = :p_ad_dele, ad_prin = :p_ad_prin, "
                                    "ad_exce = :p_ad_exce, ad_appr = '', ad_canc = '' "
                                    "WHERE ad_grup = :p_ad_grup AND ad_fmnm = :p_ad_fmnm AND ad_kubn = :p_ad_kubn"),
                     binds) > 0)
        return true;
    tx.exec(QStringLiteral("INSERT INTO ad107t (ad_grup, ad_fmnm, ad_kubn, ad_fmid, ad_skil, ad_powe, ad_inse, ad_mode, "
                           "ad_dele, ad_prin, ad_exce, ad_appr, ad_canc) VALUES (:p_ad_grup, :p_ad_fmnm, :p_ad_kubn, "
                           ":p_ad_fmid, :p_ad_skil, :p_ad_powe, :p_ad_inse, '', :p_ad_dele, :p_ad_prin, :p_ad_exce, '', '')"),
            binds);
    return false;
}

void deleteRights(TWriteTx &tx, const QString &grup, const std::vector<std::pair<QString, QString>> &screens)
{
    // Each pair holds ad_kubn first and ad_fmnm second. Both are QString, so a swapped pair would
    // compile and look for the wrong row.
    for (const auto &[kubn, fmnm] : screens)
        tx.execExpect(QStringLiteral("DELETE FROM ad107t WHERE ad_grup = :p_ad_grup AND ad_fmnm = :p_ad_fmnm AND ad_kubn = :p_ad_kubn"),
                      {{":p_ad_grup", grup}, {":p_ad_fmnm", fmnm}, {":p_ad_kubn", kubn}}, Db::msgNoRowToDelete());
}

} // namespace PermissionGroups
