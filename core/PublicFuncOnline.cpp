/*
 * Looks up codes, accounts, products and projects of the online tables, with one parameterised
 * query in each function that reads the database. Results come back as return values, except that
 * Get_KLGU_BLKU_Result leaves its labels in the shared PublicVar().CodeRet and SET_RET_info clears
 * the shared RetInfo. The two list functions build their text through codeList, and
 * Get_ON_ygyk_Value takes an item of such a list apart again.
 */
#include "core/PublicFuncOnline.h"

#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/Text.h"

#include <QStringList>

namespace {


// Expects the code in column 0 and the name in column 1, so a SELECT passed here must keep that
// order. Without rows the text is empty.
QString codeList(QSqlQuery &q)
{
    QStringList items;
    while (Db::next(q)) {
        QString name = columnText(q, 1);
        name.remove(QLatin1Char(' '));
        items << (columnText(q, 0) + QLatin1Char('.') + name).trimmed();
    }
    return items.join(QLatin1Char('\r'));
}

QString paymentLabel(const QString &jigb)
{
    static const char16_t *labels[] = {u"1.선불(당사)", u"2.선불(광고주)", u"3.후불(당사)", u"4.후불(광고주)"};
    // The label index is the distance from '1': "3" gives 2 and so "3.후불(당사)". "0" gives -1 and
    // "5" gives 4; both fail the range test below and yield an empty text, as does any text that
    // is not one character long.
    const int i = jigb.size() == 1 ? jigb.at(0).unicode() - '1' : -1;
    return i >= 0 && i < 4 ? QString::fromUtf16(labels[i]) : QString();
}

QString chargeLabel(const QString &chng)
{
    if (chng == QLatin1String("1"))
        return QStringLiteral("1.충전");
    if (chng == QLatin1String("2"))
        return QStringLiteral("2.비충전");
    return {};
}

} // namespace

QString TOnline::Get_ON_kubn_Result(const QString &kubn)
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT in_code, in_cdnm FROM me501t WHERE in_kubn = :p_in_kubn ORDER BY in_code"),
                           {{":p_in_kubn", kubn}});
    return codeList(q);
}

QString TOnline::Get_ON_ygyk_Result(const QString &kubn)
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT in_code, in_cdnm FROM me505t WHERE in_kubn = :p_in_kubn ORDER BY in_code"),
                           {{":p_in_kubn", kubn}});
    return codeList(q);
}

QString TOnline::Get_ON_ygyk_Value(const QString &ygyk)
{
    // Only the first dot counts, so a name may contain dots but a code must not: "12.a.b" gives
    // "12".
    const int dot = ygyk.indexOf(QLatin1Char('.'));
    return dot < 0 ? QString() : ygyk.left(dot);
}

bool TOnline::Get_KubnCode_stat(const QString &kubn, const QString &code)
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT in_code FROM me501t WHERE in_kubn = :p_in_kubn AND in_code = :p_in_code"),
                           {{":p_in_kubn", kubn}, {":p_in_code", code}});
    if (!Db::next(q))
        return false;
    // The code must be read before the second Db::next, which moves the query off this row. The
    // comparison with code is exact here, whatever rules the database applies to its own "=".
    const QString found = columnText(q, 0);
    // A code held twice under one kind is ambiguous and refused.
    return !Db::next(q) && found == code;
}

bool TOnline::Get_ON_ygyk_Exist(const QString &ygyk)
{
    // The kind is fixed at '1', so a code that Get_ON_ygyk_Result lists under another kind alone
    // is not found.
    return Db::exists(QStringLiteral("SELECT 1 FROM me505t WHERE in_kubn = '1' AND in_code = :p_in_code"), {{":p_in_code", ygyk}});
}

bool TOnline::Get_ON_gjcd_Exist(const QString &mscd, const QString &gjcd)
{
    return Db::exists(QStringLiteral("SELECT 1 FROM me502t WHERE in_mscd = :p_in_mscd AND in_gjcd = :p_in_gjcd"),
                      {{":p_in_mscd", mscd}, {":p_in_gjcd", gjcd}});
}

QString TOnline::Get_ON_gjnm(const QString &mscd, const QString &gjcd)
{
    const QString name = Db::scalar(QStringLiteral("SELECT in_clnm FROM me502t WHERE in_mscd = :p_in_mscd AND in_gjcd = :p_in_gjcd"),
                                    {{":p_in_mscd", mscd}, {":p_in_gjcd", gjcd}})
                             .toString();
    // An account with an empty name gets this placeholder too, so the result does not tell whether
    // the account exists; Get_ON_gjcd_Exist does.
    return name.isEmpty() ? QStringLiteral("계정명 없음") : name;
}

void TOnline::Get_KLGU_BLKU_Result(const QString &mscd, const QString &gjcd)
{
    TPublicVar &v = PublicVar();
    // Cleared before the query, so an unknown account leaves three empty labels instead of those
    // of the account asked for before.
    for (int i = 1; i <= 3; ++i)
        v.CodeRet[i].clear();
    // The LEFT JOIN keeps the account's row when its in_blku has no entry under kind '4'; the
    // first two labels are then still set and the third stays empty.
    QSqlQuery q = Db::exec(QStringLiteral("SELECT a.in_jigb, a.in_chng, a.in_blku, k.in_cdnm FROM me502t a "
                                          "LEFT JOIN me501t k ON k.in_kubn = '4' AND k.in_code = a.in_blku "
                                          "WHERE a.in_mscd = :p_in_mscd AND a.in_gjcd = :p_in_gjcd"),
                           {{":p_in_mscd", mscd}, {":p_in_gjcd", gjcd}});
    if (!Db::next(q))
        return;
    v.CodeRet[1] = paymentLabel(columnText(q, 0));
    v.CodeRet[2] = chargeLabel(columnText(q, 1));
    const QString blku = columnText(q, 2), blnm = columnText(q, 3);
    if (!blku.isEmpty() && !blnm.isEmpty())
        v.CodeRet[3] = blku + QLatin1Char('.') + blnm;
}

QString TOnline::Get_ON_mesbnm(const QString &mecd, const QString &sbcd)
{
    return Db::scalar(QStringLiteral("SELECT in_sbnm FROM me503t WHERE in_mecd = :p_in_mecd AND in_sbcd = :p_in_sbcd"),
                      {{":p_in_mecd", mecd}, {":p_in_sbcd", sbcd}})
        .toString();
}

bool TOnline::Get_ON_sbcd_Exist(const QString &mecd, const QString &sbcd)
{
    // COALESCE makes a NULL name count as an empty one, so a product without a name is treated as
    // not existing.
    return Db::exists(QStringLiteral("SELECT 1 FROM me503t WHERE in_mecd = :p_in_mecd AND in_sbcd = :p_in_sbcd "
                                     "AND COALESCE(in_sbnm, '') <> ''"),
                      {{":p_in_mecd", mecd}, {":p_in_sbcd", sbcd}});
}

bool TOnline::Get_prno_stat(const QString &prno)
{
    if (prno.size() != 9)
        return false;
    return Db::exists(QStringLiteral("SELECT 1 FROM me510t WHERE in_prno = :p_in_prno"), {{":p_in_prno", prno}});
}

bool TOnline::Get_prno_Magm_stat(const QString &prno)
{
    // True means open, the opposite sense of Get_B_prno_Magm_stat. Existence is a separate
    // question, answered by Get_prno_stat.
    return Db::scalar(QStringLiteral("SELECT in_magm FROM me510t WHERE in_prno = :p_in_prno"), {{":p_in_prno", prno}})
        .toString()
        .isEmpty();
}

bool TOnline::Get_B_prno_stat(const QString &yymm, const QString &ilno)
{
    return Db::exists(QStringLiteral("SELECT 1 FROM me651t WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno"),
                      {{":p_in_yymm", yymm}, {":p_in_ilno", ilno}});
}

bool TOnline::Get_B_prno_Magm_stat(const QString &yymm, const QString &ilno)
{
    return !Db::scalar(QStringLiteral("SELECT in_jsdt FROM me651t WHERE in_yymm = :p_in_yymm AND in_ilno = :p_in_ilno"),
                       {{":p_in_yymm", yymm}, {":p_in_ilno", ilno}})
                .toString()
                .isEmpty();
}

void TOnline::SET_RET_info()
{
    // Slots are counted from 1, as with CodeRet.
    for (int i = 1; i <= 15; ++i)
        PublicVar().RetInfo[i].clear();
}
