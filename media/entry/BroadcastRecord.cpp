/*
 * Gives the broadcast entry screen its save rules and runs the monthly commission over me110t. On
 * a save, check refuses or asks, and value then turns a column suffix into what is stored; both
 * reach the shared saving code through the TSaveRules table of saveRules. The jick mark divides
 * the rows: a direct deal brings its commission from entry, any other row is stored without one
 * until runCommission fills it. That run refuses, asks, and then sends the statements of
 * commissionUpdates in list order inside one transaction, because the first clears what the next
 * two fill. resultRows reads the month back per advertiser.
 */
#include "media/entry/BroadcastRecord.h"

#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/Running.h"

#include <QMetaType>

using namespace MediaRecord;

namespace Broadcast {

namespace {

bool direct(const TMediaEntry &e) { return !e.value("jick").isEmpty(); }

// The year and month boxes read as numbers: a year not of four digits is no year, a month
// outside 1-12 no month.
TWriteResult period(const TMediaEntry &e)
{
    // The year is tested before the month, so an entry with both wrong is sent to ac_year. An
    // empty result means nothing was refused; check relies on that when it tests done().
    if (!TypedPeriod::readYear(e.year))
        return refused(QStringLiteral("년도가 부족합니다"), "ac_year");
    if (!TypedPeriod::readMonth(e.month))
        return refused(QStringLiteral("월이 부족합니다"), "ac_mnth");
    return {};
}

// The checks of a broadcast save in their order.
TWriteResult check(const TMediaTable &, const TMediaEntry &e, const TAsk &ask)
{
    // The period is also registered as a rule of its own; repeating it here keeps check complete
    // when it is called by itself.
    if (TWriteResult r = period(e); !r.done())
        return r;
    // An insert passes without a serial; an update has no record to aim at without one.
    if (e.mode == ClientLogic::kModeUpdate && e.ilno.trimmed().isEmpty())
        return refused(QStringLiteral("수정 할 일련번호가 부족합니다"));
    // The order of the table is the order of the refusals, and the first empty code ends the save:
    // with advertiser and brand both empty, the user hears about the advertiser alone.
    const struct {
        const char *suffix, *message, *focus;
    } required[] = {{"clcd", "광고주코드가 없습니다.", "ac_clcd"}, {"cgcd", "청구처코드가 없습니다.", "ac_cgcd"},
                    {"brcd", "브랜드코드가 없습니다.", "ac_brcd"}, {"mscd", "매체사코드가 없습니다.", "ac_mscd"},
                    {"bncd", "본부코드가 없습니다.", "ac_bncd"},   {"tmcd", "팀코드가 없습니다.", "ac_tmcd"}};
    for (const auto &r : required)
        if (e.value(QString::fromLatin1(r.suffix)).isEmpty())
            return refused(QString::fromUtf8(r.message), QString::fromLatin1(r.focus));
    // Zero is a question, not a refusal, and a "no" ends the save as declined. Negative amounts
    // pass without a question.
    if (e.amnt == 0 && !ask(QStringLiteral("광고비가 [0] 입니까 ?")))
        return declined();
    // The list text "1.TV" is cut to "1", the same character value() stores. With nothing selected
    // the cut gives an empty text, which is refused below.
    const QString kind = e.value("mekb").left(1);
    if (kind != QLatin1String("1") && kind != QLatin1String("2"))
        return refused(QStringLiteral("(매체)구분의 앞 한 자리는 반드시 [1 or 2] 이어야 합니다."), "ac_mekb");
    // A direct deal is bought from the media company itself, without a rep.
    if (!direct(e) && !TPublicFUNC::Get_rscd_stat(e.value("rscd")))
        return refused(QStringLiteral("Rep사 코드가 DataBase에 없습니다"), "ac_rscd");
    // The agency code (dhcd) is optional, so an empty one is skipped in the loop; the other three
    // were already required above and are looked up in every case.
    const struct {
        const char *suffix, *message;
    } known[] = {{"clcd", "광고주 코드가 DataBase에 없습니다"}, {"mscd", "매체사 코드가 DataBase에 없습니다"},
                 {"dhcd", "대행사 코드가 DataBase에 없습니다"}, {"cgcd", "청구처 코드가 DataBase에 없습니다"}};
    for (const auto &k : known) {
        const QString code = e.value(QString::fromLatin1(k.suffix));
        if (!code.isEmpty() && !TPublicFUNC::Get_clcd_stat(code))
            return refused(QString::fromUtf8(k.message));
    }
    // Asked for direct deals alone, since value() stores no commission for the others whatever the
    // entry holds.
    if (direct(e) && e.susu == 0 && !ask(QStringLiteral("직거래에 체크 했습니다. 수수료가 [0] 입니까 ?")))
        return declined();
    return {};
}

// Turns a column suffix into the value to store. Special columns are caught first and the rest
// fall through to the entry's text. For a row that is not a direct deal susu becomes a null of
// type double, so the column holds NULL, not 0, until the commission run.
QVariant value(const QString &suffix, const TMediaEntry &e)
{
    if (suffix == QLatin1String("amnt") || suffix == QLatin1String("chco"))
        return e.amnt; // the billed amount is always the cost
    if (suffix == QLatin1String("cost"))
        return e.number.value(QStringLiteral("cost"));
    // QString(QLatin1String("")) is empty but not null, so Qt binds '' for it, where a default
    // QString would be bound as NULL.
    if (suffix == QLatin1String("jick"))
        return direct(e) ? QStringLiteral("1") : QString(QLatin1String(""));
    // Only a direct deal carries a commission from entry; the others wait for the run.
    if (suffix == QLatin1String("susu"))
        return direct(e) ? QVariant(e.susu) : QVariant(QMetaType(QMetaType::Double));
    if (suffix == QLatin1String("invo"))
        return e.invoice ? QStringLiteral("I") : QString(QLatin1String(""));
    if (suffix == QLatin1String("mekb"))
        return e.value("mekb").left(1);
    const QString v = e.value(suffix);
    // A field the screen left as a null string is stored as '' for the same reason.
    return v.isNull() ? QString(QLatin1String("")) : v;
}

TSaveRules buildRules()
{
    TSaveRules r;
    r.period = period;
    r.check = check;
    r.value = value;
    // The text is built from the month being saved and the mode, as in "2024-03월 ...", so one
    // function serves both insert and update.
    r.saveLockText = [](const TMediaEntry &e, const QString &year, const QString &month) {
        return year + QLatin1Char('-') + month + QStringLiteral("월 전파 DataBase 가 잠금처리 되었습니다.\r\r") + e.mode +
               QStringLiteral("할 수 없습니다");
    };
    // The first part of the key is the month as "yyyymm": "202403" is split into "2024" and "03"
    // for the message.
    r.deleteLockText = [](const TRecordKey &key) {
        return lockMessage(mediaTable(TMediaKind::Broadcast), key.first.left(4), key.first.mid(4),
                           QStringLiteral("전파 Data를 삭제할 수 없습니다.!!"));
    };
    r.doneSuffix = QStringLiteral("되었습니다.");
    r.refuseStampedChange = true;
    return r;
}

// The cost as an exact decimal to the cent.
const char *kAmnt = "CAST(COALESCE(bm_amnt, 0) AS NUMERIC(18,2))";
// Unlike the amount, the commission has no COALESCE: the CASE that uses it compares bm_susu first,
// so a null commission ends in the ELSE branch and its VAT stays NULL.
const char *kSusu = "CAST(bm_susu AS NUMERIC(18,2))";

} // namespace

const TSaveRules &saveRules()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const TSaveRules r = buildRules();
    return r;
}

double costOf(const QString &count, double unitCost)
{
    // The comparison is by characters. An empty count, "0" and "-2" (the minus sign sorts before
    // "0") all give the unit cost unchanged, while "00" is longer than "0", is converted and gives
    // 0. Count "3" at 1500.5 gives 4501.5.
    if (!(count > QLatin1String("0")))
        return unitCost;
    bool ok = false;
    // A text such as "1A" passes the comparison above and is caught by the conversion.
    const qlonglong n = count.toLongLong(&ok);
    if (!ok)
        throw TDbError(QStringLiteral("'%1' is not a valid integer value").arg(count));
    // The product is formed in long double and rounded to double once, which keeps more digits
    // where long double is the wider type.
    return static_cast<double>(static_cast<long double>(n) * static_cast<long double>(unitCost));
}

const QStringList &commissionUpdates()
{
    // The order counts: the first statement zeroes the ordinary and DMB rows, and rows the next
    // two pass over, such as an ordinary row without advertiser or amount, stay at 0. For 12345
    // with kind '1' the commission is 1666 (from 1666.575), its VAT 166 and the amount's VAT 1234;
    // as a DMB row the commission is 1604 (from 1604.85) and its VAT 160. arg() puts the cast in
    // at each %1.
    static const QStringList sql = [] {
        const QString amnt = QString::fromLatin1(kAmnt), susu = QString::fromLatin1(kSusu);
        return QStringList{
            // Ordinary and DMB rows start from nothing, so a second run gives the same figures.
            QStringLiteral("UPDATE me110t SET bm_amvt = 0, bm_susu = 0, bm_suvt = 0 WHERE bm_yymm = :p_yymm "
                           "AND COALESCE(bm_jick, '') = '' AND COALESCE(bm_invo, '') = ''"),
            // The commission VAT is taken from the unrounded commission.
            QStringLiteral("UPDATE me110t SET "
                           "bm_susu = CASE bm_mekb WHEN '1' THEN TRUNC(%1 * 0.1350) WHEN '2' THEN TRUNC(%1 * 0.1360) "
                           "ELSE 0 END, "
                           "bm_suvt = CASE bm_mekb WHEN '1' THEN TRUNC(%1 * 0.1350 * 0.1) "
                           "WHEN '2' THEN TRUNC(%1 * 0.1360 * 0.1) ELSE 0 END, "
                           "bm_amvt = TRUNC(%1 * 0.1) "
                           "WHERE bm_yymm = :p_yymm AND COALESCE(bm_jick, '') = '' AND COALESCE(bm_clcd, '') <> '' "
                           "AND COALESCE(bm_invo, '') = '' AND COALESCE(bm_dmba, '') <> 'D' AND bm_amnt <> 0")
                .arg(amnt),
            QStringLiteral("UPDATE me110t SET bm_susu = TRUNC(%1 * 0.13), bm_amvt = TRUNC(%1 * 0.1), "
                           "bm_suvt = TRUNC(%1 * 0.13 * 0.1) "
                           "WHERE bm_yymm = :p_yymm AND COALESCE(bm_dmba, '') = 'D' AND COALESCE(bm_jick, '') = '' "
                           "AND COALESCE(bm_invo, '') = ''")
                .arg(amnt),
            // Direct deals keep their commission; a zero amount has no VAT at all.
            QStringLiteral("UPDATE me110t SET "
                           "bm_amvt = CASE WHEN bm_amnt < 0 THEN CEILING(%1 * 0.1) WHEN bm_amnt > 0 THEN TRUNC(%1 * 0.1) "
                           "ELSE NULL END, "
                           "bm_suvt = CASE WHEN bm_susu < 0 THEN CEILING(%2 * 0.1) WHEN bm_susu > 0 THEN TRUNC(%2 * 0.1) "
                           "ELSE NULL END "
                           "WHERE bm_yymm = :p_yymm AND COALESCE(bm_jick, '') <> '' AND COALESCE(bm_invo, '') = ''")
                .arg(amnt, susu),
        };
    }();
    return sql;
}

TWriteResult runCommission(const QString &yearText, const QString &monthText, const TAsk &ask)
{
    // The month read as numbers ("3" is "03"); a month that is none is refused before any read.
    const QString yymm = TypedPeriod::keyOf(yearText, monthText);
    if (yymm.isEmpty())
        return refused(QStringLiteral("년 또는 월 이  없습니다, 입력 해 주십시오.!"), "ac_year");
    const QString year = yymm.left(4), month = yymm.mid(4);
    const TBinds binds = {{":p_yymm", yymm}};
    // MAX gives one row even when nothing matches, so a null result means there is no ordinary row
    // to work on. A month of direct deals and invoice rows alone is therefore refused too.
    if (Db::scalar("SELECT MAX(bm_ilno) FROM me110t WHERE bm_yymm = :p_yymm AND COALESCE(bm_jick, '') = '' "
                   "AND COALESCE(bm_invo, '') = ''",
                   binds)
            .isNull())
        return refused(QStringLiteral("수수료 계산 할 전파 데이터가 없습니다."));
    // A single ordinary row with bm_blhn above '2000' stops the whole month, since the run would
    // change figures an issued invoice already carries.
    if (Db::exists("SELECT 1 FROM me110t WHERE bm_yymm = :p_yymm AND bm_blhn > '2000' "
                   "AND COALESCE(bm_jick, '') = '' AND COALESCE(bm_invo, '') = ''",
                   binds))
        return refused(QStringLiteral("위수탁계산서를 발행한 데이터가 있습니다. 처리 할 수 없습니다."));
    // Tested before the question, so the user is not asked about a month that is locked.
    if (!monthOpen(mediaTable(TMediaKind::Broadcast).lockKind, yymm))
        return refused(QStringLiteral("전파 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"));
    if (!ask(year + QLatin1Char('-') + month + QStringLiteral(" 월의 수수료계산을 하시겠습니까 ?")))
        return declined();

    // Opened after the question, so a "no" leaves no progress window behind, and closed before the
    // result is looked at, on success and failure alike.
    TFmRuning *running = TFmRuning::open();
    running->setStage(QStringLiteral("전파데이타를 Open 하고 있습니다.!!"));
    const bool ok = runWriteAs(QStringLiteral("수수료계산 실패.!!\r\r"), [&binds](TWriteTx &tx) {
        for (const QString &sql : commissionUpdates())
            tx.exec(sql, binds);
    });
    running->close();
    if (!ok)
        return failed();
    TfrmRs::DevMsg(QStringLiteral("수수료 계산을 완료 하였습니다.!"), QStringLiteral("안내메시지"));
    return {};
}

// Grouped by the advertiser code alone, hence MAX around the name; the outer join keeps codes
// without a client record, with an empty name. TV and RADIO split AMNT by kind: 1000 of kind '1'
// and 500 of kind '2' give 1000, 500 and 1500.
QSqlQuery resultRows(const QString &yymm)
{
    return Db::exec(
        "SELECT a.bm_clcd AS CLCD, MAX(c.ad_clnm) AS CLNM, SUM(COALESCE(a.bm_amnt, 0)) AS AMNT, "
        "SUM(COALESCE(a.bm_amvt, 0)) AS AMVT, "
        "SUM(CASE WHEN a.bm_mekb = '1' THEN COALESCE(a.bm_amnt, 0) ELSE 0 END) AS TV, "
        "SUM(CASE WHEN a.bm_mekb = '2' THEN COALESCE(a.bm_amnt, 0) ELSE 0 END) AS RADIO, "
        "SUM(CASE WHEN a.bm_mekb = '1' THEN COALESCE(a.bm_susu, 0) ELSE 0 END) AS TVSUSU, "
        "SUM(CASE WHEN a.bm_mekb = '2' THEN COALESCE(a.bm_susu, 0) ELSE 0 END) AS RDSUSU, "
        "SUM(COALESCE(a.bm_susu, 0)) AS SUSU, SUM(COALESCE(a.bm_suvt, 0)) AS SUVT, COUNT(*) AS CNT "
        "FROM me110t a LEFT OUTER JOIN client c ON c.ad_clcd = a.bm_clcd WHERE a.bm_yymm = :p_yymm "
        "GROUP BY a.bm_clcd ORDER BY a.bm_clcd",
        {{":p_yymm", yymm}});
}

} // namespace Broadcast
