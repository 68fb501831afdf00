/*
 * Turns a driven distance into a payment in won, using a rate rule kept as a single database row.
 * CalcCarCost loads that row through read and hands it to amount, which works on its arguments
 * alone, so a rule can also be priced before it is saved. save checks the rule for its kind first
 * and opens the write after that.
 */
#include "expense/CarCost.h"

#include "core/Db.h"
#include "core/Resource.h"

#include <QSqlQuery>
#include <cmath>

namespace CarCost {

TCarRule read()
{
    TCarRule r;
    QSqlQuery q = Db::exec(QStringLiteral("SELECT kb_kubn, kb_stkm, kb_stam, kb_enkm, kb_enam FROM kb302t"));
    // With no row the defaults stay: kubn is empty, exists() is false and amount pays 0.
    if (Db::next(q)) {
        r.kubn = q.value(0).toString().trimmed();
        r.stkm = q.value(1).toDouble();
        r.stam = q.value(2).toDouble();
        r.enkm = q.value(3).toDouble();
        r.enam = q.value(4).toDouble();
    }
    return r;
}

double amount(const TCarRule &rule, double km)
{
    if (km <= 0 || !rule.exists())
        return 0;
    double won = 0;
    // With stkm 10, stam 200 and enam 100, rule A pays 10 km as 2,000 and 25 km as 10 * 200 + 15 *
    // 100 = 3,500.
    if (rule.kubn == QLatin1String("B") || km <= rule.stkm)
        won = km * rule.stam;
    else
        won = rule.stkm * rule.stam + (km - rule.stkm) * rule.enam;
    // Amounts are whole won; a fractional distance is paid to the nearest won.
    return std::round(won);
}

double CalcCarCost(double km, bool *hasRule)
{
    const TCarRule r = read();
    if (hasRule)
        *hasRule = r.exists();
    return amount(r, km);
}

bool save(const TCarRule &rule)
{
    if (rule.kubn == QLatin1String("A")) {
        const std::pair<double, const char *> checks[] = {{rule.stkm, "A의 시작 Km수를 입력해 주세요"},
                                                          {rule.stam, "A의 시작 Km당 금액을 입력해 주세요"},
                                                          {rule.enkm, "A의 ~이상 Km수를 입력해 주세요"},
                                                          {rule.enam, "A의 ~이상 Km당 금액을 입력해 주세요"}};
        // The first zero ends the check, so the user gets one message at a time, in field order.
        for (const auto &c : checks)
            if (c.first == 0) {
                TfrmRs::Warning(QString::fromUtf8(c.second));
                return false;
            }
        if (rule.enkm <= rule.stkm) {
            TfrmRs::Warning(QStringLiteral("A의 ~이상 Km수는 시작 Km수보다 커야 합니다."));
            return false;
        }
    } else if (rule.kubn == QLatin1String("B")) {
        if (rule.stam == 0) {
            TfrmRs::Warning(QStringLiteral("B의 Km당 금액을 입력해 주세요"));
            return false;
        }
    } else {
        // Nothing ticked: nothing to save, and no success to announce.
        TfrmRs::Warning(QStringLiteral("(A) Km 구분 또는 (B) Km 구분 없음을 선택 해 주세요."));
        return false;
    }
    // Rule B has a single rate, so figures left over from rule A are written as 0.
    const bool a = rule.kubn == QLatin1String("A");
    const TBinds b = {{":p_kb_kubn", rule.kubn},
                      {":p_kb_stkm", a ? rule.stkm : 0.0},
                      {":p_kb_stam", rule.stam},
                      {":p_kb_enkm", a ? rule.enkm : 0.0},
                      {":p_kb_enam", a ? rule.enam : 0.0}};
    const bool ok = runWrite([&](TWriteTx &tx) {
        // The update has no WHERE because the table holds one row. A count of 0 means it is still
        // empty, and the insert then uses the same binds.
        if (tx.execCount(QStringLiteral("UPDATE kb302t SET kb_kubn = :p_kb_kubn, kb_stkm = :p_kb_stkm, kb_stam = :p_kb_stam, "
                                        "kb_enkm = :p_kb_enkm, kb_enam = :p_kb_enam"),
                         b) == 0)
            tx.exec(QStringLiteral("INSERT INTO kb302t (kb_kubn, kb_stkm, kb_stam, kb_enkm, kb_enam) "
                                   "VALUES (:p_kb_kubn, :p_kb_stkm, :p_kb_stam, :p_kb_enkm, :p_kb_enam)"),
                    b);
    });
    if (ok)
        TfrmRs::DevMsg(QStringLiteral("입력 되었습니다"), QStringLiteral("안내메시지"));
    return ok;
}

} // namespace CarCost
