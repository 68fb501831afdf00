/*
 * Supplies the print medium's part of saving and deleting: the checks, column values, lock kinds
 * and messages that the shared record layer reaches through a TSaveRules table. buildRules() fills
 * that table and saveRules() hands it out. The first character of the kind decides the lock kind,
 * the wording and the stored value: "1" is newspaper, "2" magazine. costOf() stands apart and
 * works out an amount from plain numbers.
 */
#include "media/entry/PrintRecord.h"

#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicFuncMoney.h"

using namespace MediaRecord;

namespace Print {

namespace {

// A year not of four digits or a month outside 1-12 is no month to write or lock.
TWriteResult period(const TMediaEntry &e)
{
    if (!TypedPeriod::read(e.year, e.month))
        return refused(QStringLiteral("년,월이 없습니다. "), "ac_year");
    // An empty result counts as done(), which is how check() tells a passed test from a refusal.
    return {};
}

// The tests run in order and the first failure ends the save. A refusal carries a message and
// often the field to return to; declined() means the user answered no. Questions sit between the
// tests, so a yes can still be followed by a refusal further down.
TWriteResult check(const TMediaTable &, const TMediaEntry &e, const TAsk &ask)
{
    if (TWriteResult r = period(e); !r.done())
        return r;
    if (e.mode == ClientLogic::kModeUpdate && e.ilno.trimmed().isEmpty())
        return refused(QStringLiteral("수정 할 일련번호가 부족합니다"));
    if (e.value("ingu").isEmpty())
        return refused(QStringLiteral("인쇄구분이 없습니다. "), "ac_ingu");
    if (TWriteResult r = requireClient(e.value("clcd"), QStringLiteral("광고주 코드가 없습니다. "),
                                       QStringLiteral("광고주 코드가 DataBase에 없습니다"), "ac_clcd");
        !r.done())
        return r;
    if (e.value("brcd").isEmpty())
        return refused(QStringLiteral("브랜드코드가 없습니다. "), "ac_brcd");
    const QString mscd = e.value("mscd");
    if (TWriteResult r = requireClient(mscd, QStringLiteral("매체사코드가 없습니다. "),
                                       QStringLiteral("매체사 코드가 DataBase에 없습니다"), "ac_mscd");
        !r.done())
        return r;
    if (e.value("mecd").isEmpty())
        return refused(QStringLiteral("매체코드가 없습니다. "), "ac_mecd");
    if (!linkedCompanyAgreed(e.value("mecd"), mscd, ask))
        return declined();
    if (TWriteResult r = requireClient(e.value("cgcd"), QStringLiteral("청구처 코드가 없습니다. "),
                                       QStringLiteral("청구처 코드가 DataBase에 없습니다"), "ac_cgcd");
        !r.done())
        return r;
    // The agency is optional: a blank code skips the look-up, but a filled one must exist.
    const QString dhcd = e.value("dhcd");
    if (!dhcd.isEmpty() && !TPublicFUNC::Get_clcd_stat(dhcd))
        return refused(QStringLiteral("대행처 코드가 DataBase에 없습니다"));
    // The refusal names the person field because Enter there is what fills the team code.
    if (e.value("tmcd").isEmpty())
        return refused(QStringLiteral("팀코드가 없습니다. 담당자 입력 후 Enter를 눌러 주세요."), "ac_aenm");
    if (e.value("bncd").isEmpty())
        return refused(QStringLiteral("본부코드가 없습니다. 담당자 입력 후 Enter를 눌러 주세요."));
    const QString exec = e.value("exec");
    if (exec != QStringLiteral("집행") && exec != QStringLiteral("서비스"))
        return refused(QStringLiteral("집행구분이 없습니다.반드시 [집행 or 서비스]여야 합니다.!!"), "ac_exec");
    if (!TPublicFUNC::Get_date(e.value("cgdt")))
        return refused(QStringLiteral("청구일자가 정확하지 않습니다"), "ac_cgdt");
    if (e.amnt == 0 && !ask(QStringLiteral("광고비가 [0] 입니까 ?")))
        return declined();
    // A zero VAT amount skips the company look-up altogether.
    if (e.amvt != 0 && TMedia::Get_vamt(QStringLiteral("B"), mscd))
        return refused(QStringLiteral("해당매체사의 세금구분이 [면세] 이므로 광고비의부가세가 [ 0 ] 이어야 합니다."));
    // The fields of the other kind's tab would be saved under this kind.
    if (e.value("ingu").left(1) != e.value("tab"))
        return refused(QStringLiteral("인쇄 구분값 [") + e.value("ingu") +
                       QStringLiteral("] 과(와)  댑 바의 선택된 [신문/잡지] 값이 다릅니다"));
    return {};
}

// The suffix is the column name without its prefix. Only the print-specific columns are answered
// here; the rest fall through to commonValue().
QVariant value(const QString &suffix, const TMediaEntry &e)
{
    if (suffix == QLatin1String("siz1") || suffix == QLatin1String("siz2") || suffix == QLatin1String("dnga"))
        return e.number.value(suffix);
    if (suffix == QLatin1String("ingu"))
        return e.value("ingu").left(1);
    return commonValue(suffix, e);
}

TSaveRules buildRules()
{
    TSaveRules r;
    r.period = period;
    r.check = check;
    r.value = value;
    r.doneSuffix = QStringLiteral("되었습니다.");
    // A save is locked by the kind on the panel, whereas a delete goes by the kind stored in the
    // record.
    r.saveLockKind = [](const TMediaEntry &e) { return lockKindOf(e.value("ingu")); };
    r.saveLockText = [](const TMediaEntry &e, const QString &year, const QString &month) {
        return year + QLatin1Char('-') + month + QStringLiteral("월의 ") + kindWord(e.value("ingu")) +
               QStringLiteral(" DataBase가 잠금처리 되어 있습니다.!\r\r") + e.mode + QStringLiteral(" 할 수 없습니다.!!");
    };
    // A record is guarded by the lock of its own kind.
    auto kindOf = [](const TRecordKey &key) {
        return Db::scalar("SELECT pm_ingu FROM me120t WHERE pm_yymm = :p_yymm AND pm_ilno = :p_ilno",
                          {{":p_yymm", key.first}, {":p_ilno", key.second}})
            .toString();
    };
    // kindOf is captured by copy because these rules outlive buildRules(). Each call queries the
    // record again.
    r.rowLockKind = [kindOf](const TRecordKey &key) { return lockKindOf(kindOf(key)); };
    r.deleteLockText = [kindOf](const TRecordKey &key) {
        const QString word = kindWord(kindOf(key));
        // The key's first part is year and month run together: "202403" shows as "2024-03".
        return key.first.left(4) + QLatin1Char('-') + key.first.mid(4) + QStringLiteral("월의 ") + word +
               QStringLiteral(" DataBase가 잠금처리 되어 있습니다.!\r\r") + word + QStringLiteral(" Data를 삭제할 수 없습니다.!!");
    };
    return r;
}

} // namespace

const TSaveRules &saveRules()
{
    // Built on the first call and kept for the program's life, so callers may hold the reference.
    static const TSaveRules r = buildRules();
    return r;
}

QString lockKindOf(const QString &kind)
{
    if (kind.startsWith(QLatin1Char('1')))
        return QStringLiteral("11");
    if (kind.startsWith(QLatin1Char('2')))
        return QStringLiteral("12");
    // A kind that is blank or starts with anything else has no lock kind.
    return QString(QLatin1String(""));
}

// There is no blank case here: whatever does not start with "2", even empty text, reads as
// newspaper.
QString kindWord(const QString &kind) { return kind.startsWith(QLatin1Char('2')) ? QStringLiteral("잡지") : QStringLiteral("신문"); }

// Size counts only for newspapers. With size 2, count 3 and price 1000.5, a newspaper costs 6 x
// 1000.5 = 6003; a magazine takes 3 x 1000.5 = 3001.5, floored to 3001.
double costOf(bool newspaper, double size, qint64 count, double unitPrice)
{
    const double factor = newspaper ? TMoney::multiply(size, double(count)) : double(count);
    return TMoney::multiply(factor, unitPrice, TRound::Floor);
}

} // namespace Print
