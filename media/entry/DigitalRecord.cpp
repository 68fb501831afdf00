/*
 * Supplies the checks and stored values of a digital placement and two of its derived amounts.
 * saveRules hands period, check and value to the shared saving code as one table. check goes from
 * required fields to codes that must exist, then to questions and tax rules, and stops at the
 * first failure; value translates the digital columns and leaves the rest to commonValue. The two
 * amount functions keep no state and give 0 for an invoice placement.
 */
#include "media/entry/DigitalRecord.h"

#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicFuncMoney.h"

using namespace MediaRecord;

namespace Digital {

namespace {

// The kind and the month, the first checks of a save: a month that is none is refused before
// the lock is asked.
TWriteResult period(const TMediaEntry &e)
{
    // The kind comes before the month, so an entry lacking both is sent to ac_kubn.
    if (e.value("kubn").isEmpty())
        return refused(QStringLiteral("구분 값이 부족 합니다. "), "ac_kubn");
    return periodCheck(e);
}

// The checks of a digital save in their order.
TWriteResult check(const TMediaTable &, const TMediaEntry &e, const TAsk &ask)
{
    if (TWriteResult r = period(e); !r.done())
        return r;
    if (e.mode == ClientLogic::kModeUpdate && e.ilno.trimmed().isEmpty())
        return refused(QStringLiteral("수정 할 일련번호가 부족합니다. Grid에서 선택 후 처리 하세요"));
    // Required codes and, where given, their existence, in the screen's order.
    const struct {
        // A null "unknown" text marks a field that has only to be filled: brand code and campaign
        // name are not looked up here.
        const char *suffix, *missing, *unknown, *focus;
    } codes[] = {{"clcd", "광고주 코드가 없습니다. ", "광고주 코드가 DataBase에 없습니다", "ac_clcd"},
                 {"brcd", "브랜드코드가 없습니다. ", nullptr, "ac_brcd"},
                 {"sjnm", "캠페인명이 없습니다. ", nullptr, "ac_sjnm"},
                 {"cgcd", "청구처 코드가 없습니다. ", "청구처 코드가 DataBase에 없습니다", "ac_cgcd"},
                 {"mecd", "상품명 코드가 없습니다. ", "상품명 코드가 DataBase에 없습니다", "ac_mecd"},
                 {"mscd", "매체사 코드가 없습니다. ", "매체사 코드가 DataBase에 없습니다", "ac_mscd"}};
    for (const auto &c : codes) {
        const QString suffix = QString::fromLatin1(c.suffix), v = e.value(suffix);
        if (v.isEmpty())
            return refused(QString::fromUtf8(c.missing), QString::fromLatin1(c.focus));
        if (!c.unknown)
            continue;
        // The product code has a look-up of its own; the other codes that reach this line are
        // client codes.
        const bool known = suffix == QLatin1String("mecd") ? TMedia::Get_mecd_Exist(v) : TPublicFUNC::Get_clcd_stat(v);
        if (!known)
            return refused(QString::fromUtf8(c.unknown));
    }
    const QString mscd = e.value("mscd");
    // Stands after the loop because both codes are by then filled and known. A "no" counts as
    // declined, so no refusal text is shown.
    if (!linkedCompanyAgreed(e.value("mecd"), mscd, ask))
        return declined();
    // The rep code is optional and looked up only when given.
    const QString rpcd = e.value("rpcd");
    if (!rpcd.isEmpty() && !TPublicFUNC::Get_clcd_stat(rpcd))
        return refused(QStringLiteral("랩사 코드가 DataBase에 없습니다"));
    if (e.value("tmcd").isEmpty())
        return refused(QStringLiteral("팀코드가 없습니다. 담당자 입력 후 Enter를 눌러 주세요."), "ac_aenm");
    if (e.value("bncd").isEmpty())
        return refused(QStringLiteral("본부코드가 없습니다. 담당자 입력 후 Enter를 눌러 주세요."), "ac_bncd");
    if (!TPublicFUNC::Get_date(e.value("cgdt")))
        return refused(QStringLiteral("청구일자가 정확하지 않습니다"), "ac_cgdt");
    const QString exec = e.value("exec");
    if (exec != QStringLiteral("집행") && exec != QStringLiteral("서비스"))
        return refused(QStringLiteral("집행구분이 없습니다.반드시 [집행 or 서비스]여야 합니다.!!"), "ac_exec");
    if (e.amnt == 0 && !ask(QStringLiteral("광고비가 [0] 입니까 ?")))
        return declined();
    // A tax-exempt billing party may carry no VAT on the advertising cost; the next check holds
    // the media company to the same rule for the commission VAT. A zero VAT skips the look-up.
    if (e.amvt != 0 && TMedia::Get_vamt(QStringLiteral("A"), e.value("cgcd")))
        return refused(QStringLiteral("해당청구처의 세금구분이 [면세] 이므로 광고비의부가세가 [ 0 ] 이어야 합니다."));
    if (e.suvt != 0 && TMedia::Get_vamt(QStringLiteral("B"), mscd))
        return refused(QStringLiteral("해당매체사의 세금구분이 [면세] 이므로 수수료의부가세가 [ 0 ] 이어야 합니다."));
    return {};
}

QVariant value(const QString &suffix, const TMediaEntry &e)
{
    if (suffix == QLatin1String("wjmt") || suffix == QLatin1String("wjvt") || suffix == QLatin1String("mksu"))
        return e.number.value(suffix);
    // The rate is typed as text and goes through rateOf before it is stored.
    if (suffix == QLatin1String("mkul"))
        return rateOf(e.value("mkul"));
    // The "미청구" boxes are stored as '1' and '0'.
    if (suffix == QLatin1String("cgku") || suffix == QLatin1String("rpku"))
        return e.value(suffix) == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("0");
    // The suffixes above have to be caught before this line, which gives the remaining columns
    // their shared treatment.
    return commonValue(suffix, e);
}

// Sets three callbacks; the other members of TSaveRules, the lock texts among them, keep their
// defaults.
TSaveRules buildRules()
{
    TSaveRules r;
    r.period = period;
    r.check = check;
    r.value = value;
    return r;
}

} // namespace

const TSaveRules &saveRules()
{
    static const TSaveRules r = buildRules();
    return r;
}

// Halves go to the even neighbour: 12345 gives 1234.5 and so 1234, while 12355 gives 1235.5 and so
// 1236.
double roundedVatOf(double amount, bool invoice) { return invoice ? 0 : TMoney::multiply(amount, 0.1, TRound::HalfEven); }

double markupOf(double amnt, double rate, bool invoice)
{
    // 12345 at 15 % is 1851.75 and gives 1851. Floor goes downwards for negative amounts as well,
    // so -12345 gives -1852.
    return invoice ? 0 : TMoney::percent(amnt, rate, TRound::Floor);
}

} // namespace Digital
