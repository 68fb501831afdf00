/*
 * Checks, saves, deletes and reads the lines of expense vouchers in kb210t. A save settles the
 * voucher's month, loads the content flags of the item, runs the field checks, then tests rights,
 * budget and card, and finally writes in one transaction that repeats the budget test and picks
 * the numbers. The line object is shared by these steps and changed on the way: checks clear
 * hidden fields and rewrite dates, and a successful save puts the new numbers back into it. The
 * order matters, since later steps rely on the flags and on the cleaned values.
 */
#include "expense/VoucherLine.h"

#include "core/Db.h"
#include "core/report/TypedPeriod.h"
#include "core/entry/TypedDate.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMoney.h"
#include "core/PublicFuncTraffic.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "expense/CarCost.h"
#include "expense/Cost.h"
#include "expense/Kubi.h"

#include <QSqlQuery>

namespace {

// These two words are what the screen shows and what the checks compare with; the table holds
// one-letter codes instead, translated by storedVast and shownVast.
const QString kTaxed = S("과세");
const QString kExempt = S("면세");

// Expects six characters: "202505" gives a message that starts with "2025-05".
QString lockMessage(const QString &yymm)
{
    return yymm.left(4) + QLatin1Char('-') + yymm.mid(4, 2) +
           S("월의 경비 DataBase가 잠금처리 되어 있습니다.!\r\rData를 처리 할 수 없습니다.!!");
}

const QString &rightsMessage()
{
    static const QString m = S("본인, 대체입력자,부서대체 입력자가 아니면 \n\r다른 직원의 데이터를 처리 할 수없습니다.! ");
    return m;
}

// The number itself is dropped, as just the fact that the text can be read matters: "12" passes,
// "" and "A1" do not.
bool isWholeNumber(const QString &t)
{
    bool ok = false;
    t.toInt(&ok);
    return ok;
}

// The line's columns as written; the content columns only where the item asks for them.
TBinds voucherLineBinds(const TVoucherLine &l, const QString &yymm, const char *userBind)
{
    // The payee column holds a card number when the payee kind is "1", so kb_cdno is filled just
    // for that kind and otherwise gets an empty value.
    const bool card = l.wjku == QLatin1String("1");
    const bool tr = l.flags.transport;
    // One list serves both statements. Department and employee are bound twice, to their own
    // columns and to kb_ysbc, kb_ystc and kb_yssa, so the two sets cannot differ after a save. The
    // last bind takes its name from the caller, which decides whether the session's user is
    // written to kb_insa or to kb_mosa.
    return {{":p_kb_yymm", yymm},
            {":p_kb_sabn", l.sabn},
            {":p_kb_ilno", l.ilno},
            {":p_kb_lino", l.lino},
            {":p_kb_bncd", l.bncd},
            {":p_kb_tmcd", l.tmcd},
            {":p_kb_kubn", l.kubn},
            {":p_kb_accd", l.accd},
            {":p_kb_bldt", l.bldt},
            {":p_kb_stdt", l.stdt},
            {":p_kb_sgdt", l.sgdt},
            {":p_kb_ysbc", l.bncd},
            {":p_kb_ystc", l.tmcd},
            {":p_kb_yssa", l.sabn},
            {":p_kb_titl", l.titl},
            {":p_kb_jubn", l.jubn},
            {":p_kb_amnt", l.amnt},
            {":p_kb_vamt", l.vamt},
            {":p_kb_vast", VoucherLine::storedVast(l.vast)},
            {":p_kb_wjst", l.wjku},
            {":p_kb_wjcd", l.wjcd},
            {":p_kb_grcd", l.grcd},
            {":p_kb_cdno", card ? l.wjnm : QString()},
            {":p_kb_jnso", l.flags.place ? l.jnso : QString()},
            {":p_kb_dnin", l.flags.own ? l.dnin : QString()},
            {":p_kb_tain", l.flags.other ? l.tain : QString()},
            {":p_kb_sudn", tr ? l.sudn : QString()},
            {":p_kb_stti", tr ? l.stti : QString()},
            {":p_kb_enti", tr ? l.enti : QString()},
            {":p_kb_stjs", tr ? l.stjs : QString()},
            {":p_kb_enjs", tr ? l.enjs : QString()},
            {":p_kb_juhg", tr ? l.juhg : 0.0},
            {":p_kb_krno", l.kubn == QLatin1String("J") ? l.krno : QString()},
            {QString::fromLatin1(userBind), PublicVar().SessionSabn.trimmed()}};
}

void insertLine(TWriteTx &tx, const TVoucherLine &l, const QString &yymm)
{
    tx.exec(QStringLiteral(
                "INSERT INTO kb210t (kb_yymm, kb_sabn, kb_ilno, kb_lino, kb_bncd, kb_tmcd, kb_kubn, kb_accd, kb_bldt, kb_stdt, "
                "kb_sgdt, kb_ysbc, kb_ystc, kb_yssa, kb_titl, kb_jubn, kb_amnt, kb_vamt, kb_vast, kb_wjst, kb_wjcd, kb_grcd, "
                "kb_cdno, kb_jnso, kb_dnin, kb_tain, kb_sudn, kb_stti, kb_enti, kb_stjs, kb_enjs, kb_juhg, kb_krno, kb_insa) "
                "VALUES (:p_kb_yymm, :p_kb_sabn, :p_kb_ilno, :p_kb_lino, :p_kb_bncd, :p_kb_tmcd, :p_kb_kubn, :p_kb_accd, "
                ":p_kb_bldt, :p_kb_stdt, :p_kb_sgdt, :p_kb_ysbc, :p_kb_ystc, :p_kb_yssa, :p_kb_titl, :p_kb_jubn, :p_kb_amnt, "
                ":p_kb_vamt, :p_kb_vast, :p_kb_wjst, :p_kb_wjcd, :p_kb_grcd, :p_kb_cdno, :p_kb_jnso, :p_kb_dnin, :p_kb_tain, "
                ":p_kb_sudn, :p_kb_stti, :p_kb_enti, :p_kb_stjs, :p_kb_enjs, :p_kb_juhg, :p_kb_krno, :p_kb_insa)"),
            voucherLineBinds(l, yymm, ":p_kb_insa"));
}

// The content columns of an item that does not ask for them keep their stored values.
int updateLine(TWriteTx &tx, const TVoucherLine &l, const QString &yymm)
{
    // The four key columns are absent from the SET part: they find the row in the WHERE clause, so
    // an edit cannot move a line to another voucher or month.
    QString set = QStringLiteral(
        "UPDATE kb210t SET kb_bncd = :p_kb_bncd, kb_tmcd = :p_kb_tmcd, kb_kubn = :p_kb_kubn, kb_accd = :p_kb_accd, "
        "kb_bldt = :p_kb_bldt, kb_stdt = :p_kb_stdt, kb_sgdt = :p_kb_sgdt, kb_ysbc = :p_kb_ysbc, kb_ystc = :p_kb_ystc, "
        "kb_yssa = :p_kb_yssa, kb_titl = :p_kb_titl, kb_jubn = :p_kb_jubn, kb_amnt = :p_kb_amnt, kb_vamt = :p_kb_vamt, "
        "kb_vast = :p_kb_vast, kb_wjst = :p_kb_wjst, kb_wjcd = :p_kb_wjcd, kb_grcd = :p_kb_grcd, kb_cdno = :p_kb_cdno, "
        "kb_krno = :p_kb_krno, kb_mosa = :p_kb_mosa");
    TBinds all = voucherLineBinds(l, yymm, ":p_kb_mosa");
    // Collects the bind names whose columns stay out of the statement. Every flag must either add
    // its columns to the text or its names to this list, or text and binds no longer agree.
    QStringList skip;
    if (l.flags.place)
        set += QStringLiteral(", kb_jnso = :p_kb_jnso");
    else
        skip << QStringLiteral(":p_kb_jnso");
    if (l.flags.own)
        set += QStringLiteral(", kb_dnin = :p_kb_dnin");
    else
        skip << QStringLiteral(":p_kb_dnin");
    if (l.flags.other)
        set += QStringLiteral(", kb_tain = :p_kb_tain");
    else
        skip << QStringLiteral(":p_kb_tain");
    if (l.flags.transport)
        set += QStringLiteral(", kb_sudn = :p_kb_sudn, kb_stti = :p_kb_stti, kb_enti = :p_kb_enti, kb_stjs = :p_kb_stjs, "
                              "kb_enjs = :p_kb_enjs, kb_juhg = :p_kb_juhg");
    else
        skip << QStringLiteral(":p_kb_sudn") << QStringLiteral(":p_kb_stti") << QStringLiteral(":p_kb_enti")
             << QStringLiteral(":p_kb_stjs") << QStringLiteral(":p_kb_enjs") << QStringLiteral(":p_kb_juhg");
    set += QStringLiteral(" WHERE kb_yymm = :p_kb_yymm AND kb_sabn = :p_kb_sabn AND kb_ilno = :p_kb_ilno AND kb_lino = :p_kb_lino");
    // Passes on just the binds that the finished text mentions. For an item that asks for the
    // place alone, kb_jnso stays and the eight binds for attendees and transport are dropped.
    TBinds binds;
    for (const auto &b : all)
        if (!skip.contains(b.first))
            binds.push_back(b);
    // The count goes back to the caller, for which zero means that the line no longer exists.
    return tx.execCount(set, binds);
}

// The kind of budget a line is booked against ("진행비", "경비"), or empty when its item is
// not under budget control (term '4').
QString controlledBudget(const TVoucherLine &l, const QString &mnth)
{
    // Kind "J" is under budget control whatever its account, so the term is not looked up for it.
    if (l.kubn == QLatin1String("J"))
        return S("진행비");
    // The answer is left in the shared Tcost::AccountTerm, so it must be read straight after this
    // call, before another lookup replaces it.
    Tcost::Get_Accd_Term_stat(l.accd, mnth);
    return Tcost::AccountTerm == QLatin1String("4") ? QString() : S("경비");
}

// oldAmount is what the line already has booked: 0 for a new line, the stored amount for an edit.
// A line outside budget control passes without a balance being read.
bool budgetAllows(const TVoucherLine &l, const QString &yymm, double oldAmount)
{
    const QString year = yymm.left(4), mnth = yymm.mid(4, 2);
    const QString kind = controlledBudget(l, mnth);
    if (kind.isEmpty())
        return true;
    return Tcost::Get_ma_Connect(kind, year, mnth, l.bncd, l.tmcd, l.accd, l.kubn == QLatin1String("J") ? l.krno : QString(),
                                 l.amnt, oldAmount);
}

// The balance once more inside the write, with the budget's rows locked: the check before
// the write read committed data, and another user's line may have been booked since.
// Returns the refusal, empty when the budget holds the line.
QString budgetRefusalInWrite(TWriteTx &tx, const TVoucherLine &l, const QString &yymm, bool edit)
{
    const QString year = yymm.left(4), mnth = yymm.mid(4, 2);
    const QString kind = controlledBudget(l, mnth);
    if (kind.isEmpty())
        return {};
    // The job number belongs to the budget key for kind "J" alone; for other kinds it is left
    // empty, so a leftover number on the line cannot select a different budget.
    const QString krno = l.kubn == QLatin1String("J") ? l.krno : QString();
    // The lock has to come before the balance is worked out. The other way round, a line booked by
    // someone else between the two steps would be missing from the balance.
    Tcost::lockBudget(tx, kind, year, l.bncd, l.tmcd, l.accd, krno);
    const double old = edit ? Tcost::Get_ModAmnt_Search(yymm, l.sabn, l.ilno, l.lino) : 0;
    return Tcost::overBudgetText(kind, year, mnth, l.bncd, l.tmcd, l.accd, krno, l.amnt, old);
}

// A card is tested only when both the evidence and the payee kind are "1"; any other mix passes at
// once. The first test also takes department and proposal date, the second just the number. When
// the first one refuses, no message is added here.
bool cardAllows(const TVoucherLine &l)
{
    if (l.jubn != QLatin1String("1") || l.wjku != QLatin1String("1"))
        return true;
    if (!TPublicFUNC::Get_Card_stat(l.wjnm, l.bncd, l.tmcd, l.bldt))
        return false;
    if (!TPublicFUNC::Get_CardNo_stat(l.wjnm)) {
        TfrmRs::Warning(S("맞지 않는 카드번호 입니다.."));
        return false;
    }
    return true;
}

// Tests the same lock as MonthOpen, but its message names the month. SaveLine and DeleteLines call
// it before they do anything else with the database.
bool monthOpen(const QString &yymm)
{
    if (TPublicFUNC::Get_DB_Lock(QStringLiteral("61"), yymm))
        return true;
    TfrmRs::Warning(lockMessage(yymm));
    return false;
}
} // namespace

// A voucher that has a number stays in the month it was picked from. With number "001" picked from
// "202505", typing month "06" still gives "202505"; without a number the typed year and month are
// joined, giving "202506".
QString TVoucherLine::voucherMonth() const
{
    if (!ilno.trimmed().isEmpty() && pickedYymm.size() == 6)
        return pickedYymm;
    return year.trimmed() + mnth.trimmed();
}

QString TVoucherLine::kindWord() const { return kubn == QLatin1String("J") ? S("진행비") : S("경비"); }

namespace VoucherLine {

// Any word that is not recognised, an empty one included, is stored as "N". The comparison is
// exact apart from blanks at the ends, so "yes" also becomes "N".
QString storedVast(const QString &shown)
{
    const QString t = shown.trimmed();
    if (t == QLatin1String("Yes"))
        return QStringLiteral("Y");
    if (t == kTaxed)
        return QStringLiteral("G");
    if (t == kExempt)
        return QStringLiteral("E");
    return QStringLiteral("N");
}

// The reverse of storedVast for its four codes; null, empty or unknown codes are shown as "No".
QString shownVast(const QString &stored)
{
    const QString t = stored.trimmed();
    if (t == QLatin1String("Y"))
        return QStringLiteral("Yes");
    if (t == QLatin1String("G"))
        return kTaxed;
    if (t == QLatin1String("E"))
        return kExempt;
    return QStringLiteral("No");
}

// A tenth of the amount, rounded down to a whole unit: 12,345 gives 1,234. The exempt word gives
// 0, which is also what CheckLine demands for it.
double vatFor(double amount, const QString &shownTreatment)
{
    if (shownTreatment.trimmed() == kExempt)
        return 0;
    return TMoney::multiply(amount, 0.1, TRound::Floor);
}

// The digit before the point is the code that the line stores as its payee kind, and it equals the
// evidence code. Evidence outside "1" to "3" proposes nothing.
QString payeeKindFor(const QString &evidence)
{
    if (evidence == QLatin1String("1"))
        return S("1.법인카드사");
    if (evidence == QLatin1String("2"))
        return S("2.거래처");
    if (evidence == QLatin1String("3"))
        return S("3.직원(현금)");
    return QString();
}

// A treatment that is already filled in wins, so changing the evidence afterwards does not
// overwrite the user's choice.
QString defaultVast(const QString &evidence, const QString &current)
{
    if (!current.trimmed().isEmpty())
        return current;
    if (evidence == QLatin1String("1"))
        return QStringLiteral("Yes");
    if (evidence == QLatin1String("2"))
        return kTaxed;
    return QString();
}

QList<QString> vastChoices(const QString &evidence)
{
    if (evidence == QLatin1String("1"))
        return {kTaxed};
    if (evidence == QLatin1String("2"))
        return {kTaxed, kExempt};
    return {};
}

// The filled-in amount and the one CheckLine compares with must come from the same formula, so
// both should go through here.
double carAmount(double km) { return CarCost::CalcCarCost(km); }

TContentFlags LoadContentFlags(const QString &accd)
{
    // The item has one row per content, and each row can only switch a flag on, so neither their
    // order nor a repeated row matters. Rows "1" and "4" ask for place and transport; other codes
    // are ignored.
    TContentFlags f;
    QSqlQuery q = Db::exec(QStringLiteral("SELECT kb_incd FROM kb011t WHERE kb_accd = :p_kb_accd"), {{":p_kb_accd", accd}});
    while (Db::next(q)) {
        const QString c = q.value(0).toString().trimmed();
        f.place = f.place || c == QLatin1String("1");
        f.own = f.own || c == QLatin1String("2");
        f.other = f.other || c == QLatin1String("3");
        f.transport = f.transport || c == QLatin1String("4");
    }
    return f;
}

// Stops at the first failure and returns its number, message and, for some checks, the field
// concerned; an empty result means the line passed. The flags must be loaded beforehand, as they
// decide which content fields are required. The line is changed too: hidden VAT fields are cleared
// early on, and the dates are rewritten at the end, once every check has passed.
TLineCheck CheckLine(TVoucherLine &l)
{
    auto fail = [](int n, const QString &m, const QString &field = QString()) { return TLineCheck{n, m, field}; };
    const bool edit = l.mode == S("수정");
    if (edit && (l.ilno.trimmed().isEmpty() || l.lino.trimmed().isEmpty()))
        return fail(1, S("수정하고자 하는 데이터를 위쪽 Grid or 아래쪽 Grid에서 클릭 하신 후 진행 하세요.!"));
    if (l.aenm.trimmed().isEmpty())
        return fail(2, S("발의자가 없습니다.!"), QStringLiteral("ac_aenm"));
    // The account key is three characters of account followed by two of item: "12345" is account
    // "123", item "45". Each half is tested on its own so that the message can name the missing
    // one.
    if (l.accd.left(3).trimmed().isEmpty())
        return fail(3, S("계정명이 없습니다.!"), QStringLiteral("ac_accd"));
    if (l.accd.mid(3, 2).trimmed().isEmpty())
        return fail(4, S("항목명이 없습니다.!"), QStringLiteral("ac_hmcd"));
    // Must run before the treatment checks: with "No", no VAT and no invoice date, a hidden group
    // passes them whatever was typed earlier.
    if (!l.vatShown) {
        // Hidden VAT groups hold nothing: what was typed before they were hidden is not
        // the line's.
        l.vast = QStringLiteral("No");
        l.vamt = 0;
        l.sgdt.clear();
        l.grcd.clear();
    }
    if (!TPublicFUNC::Get_date(l.bldt))
        return fail(5, S("발의일자가 정확하지 않습니다"));
    if (l.jubn.trimmed().isEmpty())
        return fail(6, S("증빙구분이 없습니다.!"), QStringLiteral("ac_jubn"));
    if (l.amnt == 0)
        return fail(7, S("금액이 없습니다.!"), QStringLiteral("ac_amnt"));
    if (l.wjku != QLatin1String("1") && l.wjku != QLatin1String("2") && l.wjku != QLatin1String("3"))
        return fail(8, S("지급처 상태를 반드시 선택 해야 합니다.!"));
    const QString vast = l.vast.trimmed();
    if (vast != kTaxed && vast != kExempt && vast != QLatin1String("No"))
        return fail(9, S("부가세 처리 값은 반드시 ( [과세] or [면세] or [No] ) 여야 합니다."));
    // The first two characters stand in for the whole card number here; whether the card is usable
    // is asked later, in cardAllows.
    if (l.jubn == QLatin1String("1") && !isWholeNumber(l.wjnm.left(2)))
        return fail(10, S("증빙이 [1.카드전표]면 카드번호가 있어야 합니다."));
    // A taxed line needs the VAT amount, a valid invoice date and a registered client. The blank
    // test comes before the date test, so a missing date and a wrong one get different messages.
    if (vast == kTaxed) {
        if (l.vamt == 0)
            return fail(11, S("부가세 처리 값이 [과세]면 부가세가 있어야 합니다."));
        if (TypedDate::isBlank(l.sgdt))
            return fail(12, S("부가세 처리 값이 [과세]면 계산서일자가 있어야 합니다."));
        if (!TPublicFUNC::Get_date(l.sgdt))
            return fail(13, S("계산서 일자가 정획하지 않습니다."));
        if (l.grcd.trimmed().isEmpty())
            return fail(14, S("부가세 처리 값이 [과세]면 거래처 코드가 있어야 합니다.!"));
        if (!TPublicFUNC::Get_clcd_stat(l.grcd.trimmed()))
            return fail(15, S("거래처 코드가 테이터베이스에 등록 되어 있지 않습니다."));
    } else if (vast == kExempt) {
        if (TypedDate::isBlank(l.sgdt))
            return fail(16, S("부가세 처리 값이 [면세]면 계산서일자가 있어야 합니다."));
        if (!TPublicFUNC::Get_date(l.sgdt))
            return fail(17, S("계산서 일자가 정획하지 않습니다."));
        if (l.vamt != 0)
            return fail(18, S("부가세 처리가 [면세]이면 부가세 금액은 필요 없습니다.!"));
    } else {
        // Up to four characters count as no date, so separators left in an empty date field, such
        // as "-  -", pass, while "2025-05-03" with its ten is refused.
        if (l.sgdt.trimmed().size() > 4)
            return fail(19, S("부가세 처리가 [No]이면 계산서일자는  필요없습니다.!"));
        if (l.vamt != 0)
            return fail(20, S("부가세 처리가 [No]이면 부가세 금액은 필요 없습니다.!"));
    }
    if (l.wjcd.trimmed().isEmpty())
        return fail(21, S("지급처 코드를 기록해 주세요!"));
    if (!TPublicFUNC::Get_clcd_stat(l.wjcd.trimmed()))
        return fail(22, S("지급처 코드가 테이터베이스에 등록 되어 있지 않습니다."));
    // Paying a client against a tax invoice cannot go without VAT treatment, so "No" is refused
    // here although it passed the checks above.
    if (l.jubn == QLatin1String("2") && l.wjku == QLatin1String("2") && vast == QLatin1String("No"))
        return fail(23, S("증빙이 [세금계산서], 지급처가 [거래처]이면 부가세 처리는 [Yes or 과세]여야 합니다.!"));
    if (!TPublicFUNC::Get_date(l.stdt))
        return fail(24, S("사용일자가 정확하지 않습니다"));
    if (l.titl.trimmed().isEmpty())
        return fail(25, S("내용은 반드시 기록해야 합니다."));
    if (l.flags.place && l.jnso.trimmed().isEmpty())
        return fail(26, S("장소가 기록되지 않았습니다."), QStringLiteral("ac_jnso"));
    if (l.flags.own && l.dnin.trimmed().isEmpty())
        return fail(27, S("당사 참석자가 기록되지 않았습니다."), QStringLiteral("ac_dnin"));
    if (l.flags.other && l.tain.trimmed().isEmpty())
        return fail(28, S("타사 참석자가 기록되지 않았습니다."), QStringLiteral("ac_tain"));
    if (l.flags.transport) {
        if (l.jubn == QLatin1String("2"))
            return fail(29, S("시내교통비는 증빙이 [세금계산서]가 될 수 없습니다."), QStringLiteral("ac_jubn"));
        if (l.sudn.trimmed().isEmpty())
            return fail(30, S("교통수단이 선택되지 않았습니다."), QStringLiteral("ac_sudn"));
        if (l.stjs.trimmed().isEmpty())
            return fail(31, S("출발지가 없습니다."), QStringLiteral("ac_stjs"));
        if (l.enjs.trimmed().isEmpty())
            return fail(32, S("도착지가 없습니다."), QStringLiteral("ac_enjs"));
        // The time must fill all five places: "09:15" passes, "9:15" has four and is refused.
        if (l.stti.trimmed().size() != 5)
            return fail(33, S("출발시간을 [15:15] Type으로 정확히 기록해 주세요."), QStringLiteral("ac_time"));
        if (l.enti.trimmed().size() != 5)
            return fail(34, S("도착시간을 [15:15] Type으로 정확히 기록해 주세요."), QStringLiteral("ac_tim2"));
        // For a private car the amount is not free: it must equal the result for the entered
        // distance exactly, without tolerance, and the message shows the expected figure.
        if (l.sudn.trimmed() == S("개인승용차")) {
            const double calc = carAmount(l.juhg);
            if (l.amnt != calc)
                return fail(35, S("개인승용차 교통비 금액이 저장된 계산방법 결과(") +
                                    TGridFormat::formatNumber(calc, QStringLiteral("###,###")) + S(")와 다릅니다."));
        }
    }
    // The dates are written as read ("2025-5-3" is stored "2025-05-03"), so that they sort,
    // compare with a card's limit and fall in their month.
    for (QString *d : {&l.bldt, &l.sgdt, &l.stdt})
        if (const std::optional<QString> n = TypedDate::normalized(*d); n && !n->isEmpty())
            *d = *n;
    return {};
}

// Four digits and two, as the voucher has always asked, and a month that exists: "13" is no
// month and gets the same answer, before any question or lock.
bool monthShaped(const QString &yymm)
{
    // The length is tested first, so a month typed as one digit is refused: "2025" and "5" join to
    // "20255", five characters.
    if (yymm.size() == 6 && TypedPeriod::readKey(yymm))
        return true;
    TfrmRs::Warning(S("[년도 4자리] 또는 [월 2자리] 여야 합니다"));
    return false;
}

// Gives a message without the month, unlike monthOpen. A save passes through both: this one runs
// again after the questions, during which the month may have been locked.
bool MonthOpen(const QString &yymm)
{
    if (TPublicFUNC::Get_DB_Lock(QStringLiteral("61"), yymm))
        return true;
    TfrmRs::Warning(S("해당월의 경비 DataBase가 잠금처리 되어 있습니다.!"));
    return false;
}

// Runs from the cheap tests to the full one: shape, the question for a distant month, the lock,
// then CheckLine. It passes on CheckLine's changes to the line, and shows the message of a failed
// check itself.
bool CheckPeriod(TVoucherLine &l, const QDate &today)
{
    const QString yymm = l.voucherMonth();
    const QString year = yymm.left(4), mnth = yymm.mid(4);
    if (!monthShaped(yymm))
        return false;
    const QString question = S("년,월이 [") + year + QLatin1Char('-') + mnth + S("]이  맞습니까?");
    // Months two or more away from today need a confirmation. On 2025-05-20 that is "202507" and
    // later here, "202503" and earlier below; "202504" to "202506" go through unasked. Comparing
    // as text works because monthShaped has already made sure of four year digits and two month
    // digits.
    if (yymm >= today.addMonths(2).toString(QStringLiteral("yyyyMM")) && !TfrmRs::Question(question))
        return false;
    if (yymm <= today.addMonths(-2).toString(QStringLiteral("yyyyMM")) && !TfrmRs::Question(question))
        return false;
    if (!MonthOpen(yymm))
        return false;
    const TLineCheck c = CheckLine(l);
    if (!c.ok())
        TfrmRs::Warning(c.message);
    return c.ok();
}

QSqlQuery vouchers(const QString &yymm, const QString &bncd, const QString &tmcd, const QString &sabn, const QString &acc3,
                   const QString &accd)
{
    QString where = QStringLiteral(" WHERE kb_yymm = :p_kb_yymm");
    TBinds b = {{":p_kb_yymm", yymm}};
    // Division and team filter only as a pair; if one is empty, neither is applied. Each filter
    // adds its condition and its bind together, since both must match when the statement runs.
    if (!bncd.isEmpty() && !tmcd.isEmpty()) {
        where += QStringLiteral(" AND kb_bncd = :p_kb_bncd AND kb_tmcd = :p_kb_tmcd");
        b.push_back({":p_kb_bncd", bncd});
        b.push_back({":p_kb_tmcd", tmcd});
    }
    if (!sabn.isEmpty()) {
        where += QStringLiteral(" AND kb_sabn = :p_kb_sabn");
        b.push_back({":p_kb_sabn", sabn});
    }
    if (!acc3.isEmpty()) {
        where += QStringLiteral(" AND SUBSTRING(kb_accd FROM 1 FOR 3) = :p_kb_acc3");
        b.push_back({":p_kb_acc3", acc3});
    }
    if (!accd.isEmpty()) {
        where += QStringLiteral(" AND kb_accd = :p_kb_accd");
        b.push_back({":p_kb_accd", accd});
    }
    // Groups the lines first and looks up the names afterwards. Account and department belong to
    // the grouping, so a voucher with lines on "12301" and "12302" gives two rows, each with its
    // own count and sums. kb010t is joined twice: "123" with "00" appended finds the account's
    // name, the full key the item's. The left joins keep vouchers whose account has no name, and
    // no row order is promised.
    return Db::exec(
        QStringLiteral("SELECT CASE g.kb_kubn WHEN 'K' THEN '") + S("경비") + QStringLiteral("' WHEN 'J' THEN '") + S("진행비") +
            QStringLiteral("' ELSE '' END AS KUNM, SUBSTRING(g.kb_yymm FROM 1 FOR 4) AS YEAR1, SUBSTRING(g.kb_yymm FROM 5 FOR 2) AS MNTH, "
                           "g.kb_ilno AS ILNO, g.cnt AS CNT, g.kb_bncd AS BNCD, g.kb_tmcd AS TMCD, "
                           "(SELECT MAX(t.pe_tmnm) FROM pe201t t WHERE t.pe_bncd = g.kb_bncd AND t.pe_tmcd = g.kb_tmcd) AS TMNM, "
                           "g.kb_sabn AS SABN, (SELECT MAX(p.pe_name) FROM pe101t p WHERE p.pe_sabn = g.kb_sabn) AS SANM, "
                           "SUBSTRING(g.kb_accd FROM 1 FOR 3) AS ACCD, c.kb_acnm AS ACNM, SUBSTRING(g.kb_accd FROM 4 FOR 2) AS HMCD, "
                           "d.kb_acnm AS HMNM, g.amnt AS AMNT, g.vamt AS VAMT, g.bldt AS BLDT, g.krno AS KRNO FROM "
                           "(SELECT kb_kubn, kb_yymm, kb_sabn, kb_ilno, kb_accd, kb_bncd, kb_tmcd, COUNT(*) AS cnt, "
                           "SUM(kb_amnt) AS amnt, SUM(kb_vamt) AS vamt, MAX(kb_bldt) AS bldt, MAX(kb_krno) AS krno FROM kb210t") +
            where +
            QStringLiteral(" GROUP BY kb_kubn, kb_yymm, kb_sabn, kb_ilno, kb_accd, kb_bncd, kb_tmcd) g "
                           "LEFT JOIN kb010t c ON c.kb_accd = SUBSTRING(g.kb_accd FROM 1 FOR 3) || '00' "
                           "LEFT JOIN kb010t d ON d.kb_accd = g.kb_accd"),
        b);
}

// The shown payee is the card number for kind "1" and the client's name for "2" and "3". The left
// join keeps lines whose payee code has no client row; their name is then null. No row order is
// set.
QSqlQuery voucherLines(const QString &yymm, const QString &sabn, const QString &ilno)
{
    return Db::exec(
        QStringLiteral("SELECT a.kb_lino AS LINO, a.kb_stdt AS STDT, a.kb_titl AS TITL, a.kb_jubn AS JUBN, "
                       "CASE a.kb_jubn WHEN '1' THEN '") +
            S("카드전표' WHEN '2' THEN '세금계산서' WHEN '3' THEN '영수증(간이계산서)' ELSE ' ' END AS JUNM, "
              "a.kb_wjst AS WJST, CASE a.kb_wjst WHEN '1' THEN '법인카드사' WHEN '2' THEN '거래처' WHEN '3' THEN '직원(현금)' "
              "ELSE ' ' END AS WJNM, a.kb_wjcd AS WJCD, CASE a.kb_wjst WHEN '1' THEN a.kb_cdno WHEN '2' THEN c.ad_clnm "
              "WHEN '3' THEN c.ad_clnm ELSE ' ' END AS CWJNM, CASE a.kb_vast WHEN 'Y' THEN 'Yes' WHEN 'G' THEN '과세' "
              "WHEN 'E' THEN '면세' ELSE 'No' END AS VAST, a.kb_amnt AS AMNT, a.kb_vamt AS VAMT, a.kb_jnso AS JNSO, "
              "a.kb_dnin AS DNIN, a.kb_tain AS TAIN FROM kb210t a LEFT JOIN client c ON c.ad_clcd = a.kb_wjcd "
              "WHERE a.kb_yymm = :p_kb_yymm AND a.kb_sabn = :p_kb_sabn AND a.kb_ilno = :p_kb_ilno"),
        {{":p_kb_yymm", yymm}, {":p_kb_sabn", sabn}, {":p_kb_ilno", ilno}});
}

QSqlQuery lineDetail(const QString &yymm, const QString &sabn, const QString &ilno, const QString &lino)
{
    return Db::exec(QStringLiteral("SELECT kb_sgdt AS SGDT, kb_grcd AS GRCD, kb_jnso AS JNSO, kb_dnin AS DNIN, kb_tain AS TAIN, "
                                   "kb_sudn AS SUDN, kb_stti AS STTI, kb_enti AS ENTI, kb_stjs AS STJS, kb_enjs AS ENJS, "
                                   "kb_juhg AS JUHG FROM kb210t WHERE kb_yymm = :p_kb_yymm AND kb_sabn = :p_kb_sabn "
                                   "AND kb_ilno = :p_kb_ilno AND kb_lino = :p_kb_lino"),
                    {{":p_kb_yymm", yymm}, {":p_kb_sabn", sabn}, {":p_kb_ilno", ilno}, {":p_kb_lino", lino}});
}

// Returns true once the line is stored, and false after a refusal, a declined question or a failed
// write. Rights, budget and card are asked before the transaction opens.
bool SaveLine(TVoucherLine &l, const QDate &today)
{
    // The voucher is named by its own month once it is on the screen, so a year or month
    // typed afterwards never writes into another voucher.
    const QString yymm = l.voucherMonth();
    if (!monthShaped(yymm) || !monthOpen(yymm))
        return false;
    // Loaded afresh from the line's own account, because both CheckLine and the written columns
    // depend on these flags.
    l.flags = LoadContentFlags(l.accd);
    if (!CheckPeriod(l, today))
        return false;
    if (l.kubn != QLatin1String("J"))
        l.krno.clear();
    // Has to follow CheckPeriod, which empties the client code when the VAT group is hidden; done
    // earlier, the payee code copied here would be wiped again.
    if (l.jubn != QLatin1String("2") && !l.vatShown)
        l.grcd = l.wjcd;
    const TPublicVar &pv = PublicVar();
    if (!Tcost::Get_InsModDel_stat(pv.SessionSabn.trimmed(), l.sabn, S("입력"), l.bncd, l.tmcd)) {
        TfrmRs::Warning(rightsMessage());
        return false;
    }
    const bool edit = l.mode == S("수정");
    if (!edit) {
        if (l.kubn == QLatin1String("J") && !TTraffic::Get_Job_Exist_check(l.krno))
            return false;
        if (!budgetAllows(l, yymm, 0) || !cardAllows(l))
            return false;
    } else {
        if (l.ilno.trimmed().isEmpty()) {
            TfrmRs::Warning(S("수정메뉴를 선택 하셨다면 위쪽 Grid에서 수정하고자 하는 Low를 선택 하셔야 합니다."));
            return false;
        }
        if (l.lino.trimmed().isEmpty()) {
            TfrmRs::Warning(S("수정메뉴를 선택 하셨다면 아래 Grid에서 수정하고자 하는 Low를 선택 하셔야 합니다."));
            return false;
        }
        // The stored amount goes into the budget test, so that an edit is not judged as if its
        // whole amount were new.
        const double old = Tcost::Get_ModAmnt_Search(yymm, l.sabn, l.ilno, l.lino);
        if (!budgetAllows(l, yymm, old) || !cardAllows(l))
            return false;
    }
    const QString keptIlno = l.ilno;
    // The write works on a copy, so the caller's line keeps its numbers if the save fails.
    TVoucherLine written = l;
    QString overBudget, error;
    const bool ok = runWrite(
        [&](TWriteTx &tx) {
            // The body may run more than once, so each attempt starts from the checked line again
            // and works out the budget refusal anew.
            written = l;
            overBudget = budgetRefusalInWrite(tx, l, yymm, edit);
            // The exception ends the write without storing anything; the text kept in overBudget
            // tells this refusal from other failures afterwards.
            if (!overBudget.isEmpty())
                throw TDbError(overBudget);
            if (!edit) {
                // Numbers are read inside the write, so a retry after another user's save
                // takes the new highest ones.
                written.ilno = keptIlno.trimmed().isEmpty() ? TKubi::Get_KBilno_Creat(tx, yymm, l.sabn) : keptIlno;
                // The line number depends on the serial, so it comes second. A new voucher starts
                // at line "001"; adding to voucher "001" whose highest line is "002" gives "003".
                written.lino = TKubi::Get_KBlino_Creat(tx, yymm, l.sabn, written.ilno);
                insertLine(tx, written, yymm);
            } else if (updateLine(tx, written, yymm) == 0) {
                throw TDbError(S("수정하고자 하는 데이터가 없습니다. 다른 사용자가 삭제했는지 확인해 주세요.!"));
            }
        },
        false, &error);
    if (!ok) {
        // A budget refusal is shown in its own words, any other failure through showWriteFailure.
        if (!overBudget.isEmpty())
            TfrmRs::Warning(overBudget);
        else
            showWriteFailure(error);
        return false;
    }
    // Handed back only after success. Together with the month they tie the line to its voucher, so
    // the next new line saved from the same object joins this voucher instead of opening another.
    l.ilno = written.ilno;
    l.lino = written.lino;
    l.pickedYymm = yymm;
    TfrmRs::DevMsg(edit ? S("수정 되었습니다") : S("입력 되었습니다"), S("안내메시지"));
    return true;
}

// Deletes the ticked lines of one voucher. An empty list, a locked month, missing rights or a
// declined question each end it before anything is written.
bool DeleteLines(const QString &yymm, const QString &sabn, const QString &ilno, const QString &bncd, const QString &tmcd,
                 const QList<QString> &linos)
{
    if (linos.isEmpty()) {
        TfrmRs::Warning(S("삭제할 Data를 Check 해 주세요"));
        return false;
    }
    if (!monthOpen(yymm))
        return false;
    if (!Tcost::Get_InsModDel_stat(PublicVar().SessionSabn.trimmed(), sabn, S("삭제"), bncd, tmcd)) {
        TfrmRs::Warning(rightsMessage());
        return false;
    }
    if (!TfrmRs::Question(S("Check한 경비관련 데이터 ") + QString::number(linos.size()) + S("건을 삭제 하시겠습니까 ?")))
        return false;
    // One transaction covers the whole list, so the ticked lines go together or not at all, and a
    // line that has already gone is reported with the no-row message.
    const bool ok = runWrite([&](TWriteTx &tx) {
        for (const QString &lino : linos)
            tx.execExpect(QStringLiteral("DELETE FROM kb210t WHERE kb_yymm = :p_kb_yymm AND kb_sabn = :p_kb_sabn "
                                         "AND kb_ilno = :p_kb_ilno AND kb_lino = :p_kb_lino"),
                          {{":p_kb_yymm", yymm}, {":p_kb_sabn", sabn}, {":p_kb_ilno", ilno}, {":p_kb_lino", lino}},
                          Db::msgNoRowToDelete());
    });
    if (ok)
        TfrmRs::DevMsg(S("삭제 되었습니다."), S("안내메시지"));
    return ok;
}

} // namespace VoucherLine
