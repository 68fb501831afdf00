/*
 * Keeps the billing lines of a bus contract in table bs120t: listing, entering, changing and
 * deleting them, marking them as billed, and confirming the billing of the whole contract. Lines
 * come in one at a time through saveLine, or in bulk, where propose computes them, recompute
 * follows edits and saveProposed writes them. Two states guard the data: '*' in bs_cgst marks one
 * line as OK, and the "CGNO" state of the contract blocks saving and deleting. Writes go through
 * busWrite, and refusals travel back as TBusOutcome.
 */
#include "bus/BusBilling.h"

#include "bus/BusContract.h"
#include "core/report/TypedPeriod.h"
#include "core/entry/TypedDate.h"
#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMoney.h"
#include "core/Text.h"

#include <QDate>
#include <QSqlQuery>

namespace {


const QString kBillingConfirmed = QStringLiteral("해당 데이터는 청구확정되었습니다. 처리 할 수 없습니다");

// The names must match the placeholders in kBillingKeyWhere. Callers that need more values append
// them to the returned list.
TBinds billingKeyBinds(const TBusKey &k)
{
    return {{":p_bs_year", k.year}, {":p_bs_mnth", k.mnth}, {":p_bs_ilno", k.ilno}};
}

const char *kBillingKeyWhere = "bs_year = :p_bs_year AND bs_mnth = :p_bs_mnth AND bs_ilno = :p_bs_ilno";

// Must run in the transaction that inserts the line, so that it also counts lines that transaction
// has already added. The cast makes MAX compare numbers, since as text "9" would rank above "10".
// The message is for a contract whose numbers are used up to 999.
QString nextLineNumber(TWriteTx &tx, const TBusKey &key)
{
    return BusRules::nextSerial(tx, QStringLiteral("SELECT MAX(CAST(bs_cgno AS INTEGER)) FROM bs120t WHERE ") + kBillingKeyWhere,
                                billingKeyBinds(key),
                                S("해당 계약의 청구번호가 999번까지 모두 사용되었습니다. 더 이상 등록 할 수 없습니다."));
}


// Answers two questions with one read: exists tells whether the line is there, and the result
// whether it is stamped '*'. With no row the value is not read at all and the result is false.
bool lineIsOk(const TBusKey &key, const QString &cgno, bool *exists)
{
    TBinds b = billingKeyBinds(key);
    b.push_back({":p_bs_cgno", cgno});
    QSqlQuery q = Db::exec(QStringLiteral("SELECT bs_cgst FROM bs120t WHERE ") + kBillingKeyWhere +
                               QStringLiteral(" AND bs_cgno = :p_bs_cgno"),
                           b);
    *exists = Db::next(q);
    return *exists && q.value(0).toString() == u"*";
}

} // namespace

// Reports the first missing part of the key. A result of done means that all three parts are
// filled, not that such a contract exists.
TBusOutcome contractKeyCheck(const TBusKey &key)
{
    if (key.year.isEmpty())
        return TBusOutcome::refused(S("계약내용의 년도가 없습니다. 왼쪽 Grid에서 선택 해 주세요."));
    if (key.mnth.isEmpty())
        return TBusOutcome::refused(S("계약내용의 월이 없습니다. 왼쪽 Grid에서 선택 해 주세요."));
    if (key.ilno.isEmpty())
        return TBusOutcome::refused(S("계약내용의 ilno가 없습니다. 왼쪽 Grid에서 선택 해 주세요."));
    return TBusOutcome::done();
}

namespace BusBilling {

QSqlQuery lines(const TBusKey &key)
{
    // The total treats a missing amount or VAT as zero, so 100,000 with no VAT gives 100,000
    // instead of NULL. A state that is NULL has its own branch and stays NULL.
    return Db::exec(QStringLiteral("SELECT bs_year || bs_mnth || bs_ilno || bs_cgno AS TKEY, bs_year AS BS_YEAR, "
                                   "bs_mnth AS BS_MNTH, bs_ilno AS BS_ILNO, bs_cgno AS CGNO, bs_desc AS DESCR, "
                                   "bs_amnt AS AMNT, bs_amvt AS AMVT, COALESCE(bs_amnt, 0) + COALESCE(bs_amvt, 0) AS HPMT, "
                                   "bs_cgdt AS CGDT, CASE WHEN bs_cgst = '*' THEN CAST('OK' AS VARCHAR(2)) WHEN bs_cgst IS NULL THEN NULL "
                                   "ELSE '' END AS CGST FROM bs120t WHERE ") +
                        kBillingKeyWhere + QStringLiteral(" ORDER BY bs_cgno"),
                    billingKeyBinds(key));
}

QSqlQuery contracts(const QString &from, const QString &to, const QString &clcd, const QString &desc)
{
    // CGCNT counts the billing lines per contract in a subquery, so contracts without any are
    // still listed, with 0. The condition 1 = 1 gives the statement a WHERE for the list filter to
    // extend.
    QString sql = QStringLiteral(
        "SELECT a.bs_year || a.bs_mnth || a.bs_ilno AS TKEY, a.bs_year AS BS_YEAR, a.bs_mnth AS BS_MNTH, "
        "a.bs_ilno AS BS_ILNO, a.bs_desc AS DESCR, CASE WHEN a.bs_ctok = '*' THEN CAST('OK' AS VARCHAR(2)) ELSE ' ' END AS CTOK, "
        "CASE WHEN a.bs_cgok = '*' THEN CAST('OK' AS VARCHAR(2)) ELSE ' ' END AS CGOK, "
        "(SELECT COUNT(*) FROM bs120t g WHERE g.bs_year = a.bs_year AND g.bs_mnth = a.bs_mnth "
        "AND g.bs_ilno = a.bs_ilno) AS CGCNT FROM bs110t a WHERE 1 = 1");
    TBinds b;
    BusContract::appendListFilter(sql, b, from, to, clcd, desc);
    return Db::exec(sql, b);
}

// Checks a single line before it is written and returns the first refusal, with the name of the
// field at fault where there is one. It changes nothing itself.
TBusOutcome checkLine(const TBusKey &key, bool cgokShown, const QString &mode, const TBusLine &line)
{
    if (TBusOutcome k = contractKeyCheck(key); !k.ok())
        return k;
    // The flag from the screen settles it without a query; otherwise the database is asked,
    // because the contract may have been confirmed after the screen was filled.
    if (cgokShown || TBusLoad::Get_BSDeci_stat("CGNO", key.year, key.mnth, key.ilno))
        return TBusOutcome::refused(kBillingConfirmed);
    // A change needs the number to find its row, while a new line is given one in saveLine.
    if (mode == S("수정") && line.cgno.isEmpty())
        return TBusOutcome::refused(S("청구번호가 없습니다. 아래 Grid에서 선택 해 주세요."));
    // Blank means empty after trimming, but the length check that follows counts the text as
    // typed, including outer spaces.
    if (line.desc.trimmed().isEmpty())
        return TBusOutcome::refused(S("청구내용 없습니다. 기록 해 주세요."), "cg_desc");
    if (line.desc.size() > kDescMax)
        return TBusOutcome::refused(S("청구내용은 50자까지 기록 할 수 있습니다."), "cg_desc");
    if (!TPublicFUNC::Get_date(line.cgdt))
        return TBusOutcome::refused(S("청구일자가 정확하지 않습니다"), "cg_cgdt");
    if (line.amnt == 0)
        return TBusOutcome::refused(S("청구금액이 없습니다. 기록 해 주세요."), "cg_amnt");
    return TBusOutcome::done();
}

// Updates the caller's line as it goes: the date is rewritten in its normal form before the write,
// and the number is filled in only after success.
TBusOutcome saveLine(const TBusKey &key, bool cgokShown, const QString &mode, TBusLine &line)
{
    if (TBusOutcome c = checkLine(key, cgokShown, mode, line); !c.ok())
        return c;
    // Written as read, so that a billing month finds the line.
    line.cgdt = TypedDate::normalized(line.cgdt).value_or(line.cgdt);
    // Any mode other than the word for change counts as a new line.
    const bool insert = mode != S("수정");
    // A working copy, so that a failed insert does not leave the caller's line with a number that
    // was never stored.
    QString cgno = line.cgno;
    const TBusOutcome r = busWrite(
        [&](TWriteTx &tx) {
            if (insert)
                cgno = nextLineNumber(tx, key);
            TBinds b = billingKeyBinds(key);
            b.insert(b.end(), {{":p_bs_cgno", cgno},
                               {":p_bs_desc", line.desc},
                               {":p_bs_amnt", line.amnt},
                               {":p_bs_amvt", line.amvt},
                               {":p_bs_cgdt", line.cgdt}});
            if (insert) {
                // A line entered by hand is billed ("OK") at once.
                tx.exec("INSERT INTO bs120t (bs_year, bs_mnth, bs_ilno, bs_cgno, bs_desc, bs_amnt, bs_amvt, bs_cgdt, bs_cgst) "
                        "VALUES (:p_bs_year, :p_bs_mnth, :p_bs_ilno, :p_bs_cgno, :p_bs_desc, :p_bs_amnt, :p_bs_amvt, "
                        ":p_bs_cgdt, '*')",
                        b);
            } else if (tx.execCount(QStringLiteral("UPDATE bs120t SET bs_desc = :p_bs_desc, bs_amnt = :p_bs_amnt, "
                                                   "bs_amvt = :p_bs_amvt, bs_cgdt = :p_bs_cgdt WHERE ") +
                                        kBillingKeyWhere + QStringLiteral(" AND bs_cgno = :p_bs_cgno"),
                                    b) == 0) {
                // No row matched, for instance because the line was deleted after the list was
                // read. Throwing ends the callback, so the success text is not reached.
                throw TBusRefusal(S("수정할 청구내역이 없습니다. 목록을 다시 조회해 주세요."));
            }
        },
        insert ? S("입력 되었습니다") : S("수정 되었습니다"));
    if (r.ok())
        line.cgno = cgno;
    return r;
}

// Refuses an empty selection, a confirmed contract and lines shown as OK, in that order, and asks
// the user only when all of these pass.
TBusOutcome deleteLines(const TBusKey &key, bool cgokShown, const QList<TBusTickedLine> &ticked, const TBusAsk &ask)
{
    if (ticked.isEmpty())
        return TBusOutcome::refused(S("삭제할 Data를 Check 해 주세요"));
    if (cgokShown || TBusLoad::Get_BSDeci_stat("CGNO", key.year, key.mnth, key.ilno))
        return TBusOutcome::refused(kBillingConfirmed);
    // One OK line among those ticked refuses the whole selection, and the message names the first
    // one found.
    for (const TBusTickedLine &t : ticked)
        if (t.ok)
            return TBusOutcome::refused(QStringLiteral("[") + t.cgno + S("] 청구 OK 된 데이터가 있습니다. 삭제불가 !!"));
    if (!ask(S("Check한 항목 데이터 ") + QString::number(ticked.size()) + S("건을 삭제 하시겠습니까 ?")))
        return TBusOutcome::declined();
    return busWrite(
        [&](TWriteTx &tx) {
            // Each line is deleted by its own statement within one transaction, so that a refusal
            // can name the line. COALESCE is needed because NULL <> '*' is not true in SQL, and
            // lines without a state would otherwise never match.
            for (const TBusTickedLine &t : ticked) {
                TBinds b = billingKeyBinds(key);
                b.push_back({":p_bs_cgno", t.cgno});
                // A line stamped OK since the list was read is kept.
                tx.execExpect(QStringLiteral("DELETE FROM bs120t WHERE ") + kBillingKeyWhere +
                                  QStringLiteral(" AND bs_cgno = :p_bs_cgno AND COALESCE(bs_cgst, '') <> '*'"),
                              b, QStringLiteral("[") + t.cgno + S("] 삭제 할 데이터가 없거나 청구 OK 된 데이터 입니다. 삭제불가 !!"));
            }
        },
        {}, S("삭제실패."));
}

// Flips the billed mark of one line according to what the database holds, not what the list shows.
// Only taking the mark away asks for confirmation; setting it goes ahead at once.
TBusOutcome toggleLineState(const TBusKey &key, const QString &cgno, const TBusAsk &ask)
{
    bool exists = false;
    const bool ok = lineIsOk(key, cgno, &exists);
    if (!exists)
        return TBusOutcome::refused(S("청구처리 할 코드가 없습니다. 청구처리 할 Data를 선택한 후 처리 하세요!"));
    if (ok && !ask(S("[청구취소] 처리를 하시겠습니까 ?")))
        return TBusOutcome::declined();
    TBinds b = billingKeyBinds(key);
    b.push_back({":p_bs_cgno", cgno});
    b.push_back({":p_bs_cgst", ok ? QString(QLatin1String("")) : QStringLiteral("*")});
    return busWrite(
        [&](TWriteTx &tx) {
            tx.execExpect(QStringLiteral("UPDATE bs120t SET bs_cgst = :p_bs_cgst WHERE ") + kBillingKeyWhere +
                        QStringLiteral(" AND bs_cgno = :p_bs_cgno"),
                    b, S("청구처리 할 코드가 없습니다. 청구처리 할 Data를 선택한 후 처리 하세요!"));
        },
        {}, S("실패."));
}

// The state shown on the screen picks the direction: not confirmed leads to confirming, confirmed
// to cancelling. Declined is returned both when the user says no and when the setter fails, so
// callers cannot tell the two apart.
TBusOutcome toggleConfirmation(const TBusKey &key, bool cgokShown, const TBusAsk &ask)
{
    if (key.year.isEmpty())
        return TBusOutcome::refused(S("년도가 없습니다. 선택 해 주세요."), "ac_year");
    if (key.mnth.isEmpty())
        return TBusOutcome::refused(S("월이 없습니다. 선택 해 주세요."), "ac_mnth");
    if (key.ilno.isEmpty())
        return TBusOutcome::refused(S("일련번호가 없습니다. 왼쪽 Grid에서 선택 해 주세요."), "ac_ilno");
    const QString shown = key.shown();
    if (!cgokShown) {
        if (!ask(S("현재 선택된 [") + shown + S("]번을 청구확정 하시겠습니까?")))
            return TBusOutcome::declined();
        // The setter shows its own failure.
        if (!TBusLoad::Set_BSDeci_stat("CGNO", "OK", key.year, key.mnth, key.ilno))
            return TBusOutcome::declined();
        return TBusOutcome::done(S("확정 하였습니다."));
    }
    if (!ask(S("현재 선택된 [") + shown + S("]번의 청구확정을 취소 하시겠습니까?")))
        return TBusOutcome::declined();
    if (!TBusLoad::Set_BSDeci_stat("CGNO", "NO", key.year, key.mnth, key.ilno))
        return TBusOutcome::declined();
    return TBusOutcome::done(S("취소 하였습니다."));
}

// Computes the instalments of a contract for the user to look over and writes nothing to the
// database. The list is cleared first, so a refusal leaves it empty.
TBusOutcome propose(const TBusBulkInput &in, std::vector<TBusProposedLine> &out)
{
    out.clear();
    if (in.cgstShown)
        return TBusOutcome::refused(S("해당계약번호는 청구확정되었습니다 처리 할 수 없습니다."));
    if (TBusLoad::Get_BSDeci_stat("CGNO", in.key.year, in.key.mnth, in.key.ilno))
        return TBusOutcome::refused(kBillingConfirmed);
    if (in.key.year.isEmpty())
        return TBusOutcome::refused(S("계약년도가 없습니다."), "ac_year");
    if (in.key.mnth.isEmpty())
        return TBusOutcome::refused(S("계약월이 없습니다."), "ac_mnth");
    if (in.key.ilno.isEmpty())
        return TBusOutcome::refused(S("계약년월의 일련번호가 없습니다."), "ac_ilno");
    if (in.hisu.trimmed().isEmpty())
        return TBusOutcome::refused(S("청구횟수가 없습니다."), "ac_hisu");
    bool whole = false;
    // Only whole numbers get through: "12" is taken, "3.5" and "-1" are refused. Zero is allowed
    // here and returns below with no lines, before the amount is divided by it.
    const int n = in.hisu.trimmed().toInt(&whole);
    if (!whole || n < 0)
        return TBusOutcome::refused(S("청구횟수는 숫자로 기록 해 주세요."), "ac_hisu");
    if (!TPublicFUNC::Get_date(in.stdt))
        return TBusOutcome::refused(S("계약기간 시작일이 정확하지 않습니다."), "ac_stdt");
    const QString dayText = in.cgday.trimmed();
    // Zero stands for no billing day given and is passed on to BusRules::billingDate like that. A
    // day that is typed must lie between 1 and 31.
    int day = 0;
    if (!dayText.isEmpty()) {
        bool digits = !dayText.isEmpty();
        // Checked character by character because toInt alone would also take a sign, as in "+5".
        for (QChar ch : dayText)
            digits = digits && ch.isDigit();
        day = dayText.toInt();
        if (!digits || day < 1 || day > 31)
            return TBusOutcome::refused(S("청구일은 1에서 31 사이의 숫자로 기록 해 주세요."), "ac_cgday");
    }
    if (n == 0)
        return TBusOutcome::done();
    // The remainder of an amount that does not divide evenly is not billed.
    const double a = TMoney::divide(in.amnt, n, TRound::Floor);
    // VAT is proposed from the amount of one instalment, not split from a total, so all lines
    // carry the same figures. For 1,200,000 in 12 instalments, each line is based on 100,000.
    const double vat = BusRules::proposedVat(a);
    const QDate start = TPublicFUNC::parseDate(in.stdt);
    const QString desc = in.desc.trimmed();
    for (int i = 1; i <= n; ++i) {
        // Counted from the start date each time, not from the month before. A start of 2024-01-31
        // gives 2024-02-29 and then 2024-03-31; stepping from the previous result would stay on
        // the 29th.
        const QString month = start.addMonths(i - 1).toString(QStringLiteral("yyyy-MM-dd"));
        out.push_back({i, BusRules::billingDate(month, day), a, vat, a + vat, desc});
    }
    return TBusOutcome::done();
}

// Call after an amount or VAT is edited. VAT becomes a tenth of the amount, rounded down, unless
// it was typed by hand: 100,000 gives 10,000 and a total of 110,000. A zero amount leaves the VAT
// as it was.
void recompute(TBusProposedLine &row, bool vatByHand)
{
    if (row.amnt != 0 && !vatByHand)
        row.vamt = TMoney::multiply(row.amnt, 0.1, TRound::Floor);
    row.hpmt = row.amnt + row.vamt;
}

// Adds the proposed lines after any the contract already has; existing lines are not replaced.
// Checks and question come before the transaction, so a refusal there writes nothing.
TBusOutcome saveProposed(const TBusKey &key, const std::vector<TBusProposedLine> &rows, const TBusAsk &ask)
{
    if (key.year.isEmpty())
        return TBusOutcome::refused(S("년도가 없습니다. 선택 해 주세요."), "ac_year");
    if (key.mnth.isEmpty())
        return TBusOutcome::refused(S("월이 없습니다. 선택 해 주세요."), "ac_mnth");
    if (key.ilno.isEmpty())
        return TBusOutcome::refused(S("일련번호가 없습니다."), "ac_ilno");
    // A false result is treated as locked. The lock is looked up for the year and month of the
    // contract, not for the billing dates.
    if (!TPublicFUNC::Get_DB_Lock("46", TypedPeriod::keyOf(key.year, key.mnth)))
        return TBusOutcome::refused(S("버스광고 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"));
    if (TBusLoad::Get_BSDeci_stat("CGNO", key.year, key.mnth, key.ilno))
        return TBusOutcome::refused(kBillingConfirmed);
    // Decides which rows count: a date that is not blank and an amount other than zero. The checks
    // and the write share it, so a row with amount 0 is skipped and cannot cause a refusal,
    // however long its text.
    auto stored = [](const TBusProposedLine &r) {
        return !QString(r.cgdt).remove(QLatin1Char(' ')).isEmpty() && r.amnt != 0;
    };
    // A line's content holds 50 characters: refuse before anything is written.
    for (const TBusProposedLine &r : rows)
        if (stored(r) && r.desc.size() > kDescMax)
            return TBusOutcome::refused(QString::number(r.id) + S("번째 줄의 청구내용이 50자를 넘습니다. 줄여 주세요."));
    // A billing date typed over in the grid must be a day of the calendar; it is written as read.
    for (const TBusProposedLine &r : rows)
        if (stored(r) && !TypedDate::read(r.cgdt))
            return TBusOutcome::refused(S("청구일자가 정확하지 않습니다"));
    if (!ask(QStringLiteral("[") + key.shown() + S("] 해당 번호의 청구내역을 저장 하시겠습니까? ")))
        return TBusOutcome::declined();
    return busWrite(
        [&](TWriteTx &tx) {
            for (const TBusProposedLine &r : rows) {
                if (!stored(r))
                    continue;
                TBinds b = billingKeyBinds(key);
                // The number is fetched anew for each row and sees the row inserted just before.
                // If the highest number is 3, two rows become 4 and 5, in the order of the list.
                b.insert(b.end(), {{":p_bs_cgno", nextLineNumber(tx, key)},
                                   {":p_bs_desc", r.desc},
                                   {":p_bs_amnt", r.amnt},
                                   {":p_bs_amvt", r.vamt},
                                   {":p_bs_cgdt", TypedDate::normalized(r.cgdt).value_or(r.cgdt)}});
                // Unlike saveLine, this sets no bs_cgst, so the lines are not stamped OK here;
                // toggleLineState does that later, line by line.
                tx.exec("INSERT INTO bs120t (bs_year, bs_mnth, bs_ilno, bs_cgno, bs_desc, bs_amnt, bs_amvt, bs_cgdt) "
                        "VALUES (:p_bs_year, :p_bs_mnth, :p_bs_ilno, :p_bs_cgno, :p_bs_desc, :p_bs_amnt, :p_bs_amvt, :p_bs_cgdt)",
                        b);
            }
        },
        S("저장 되었습니다."));
}

} // namespace BusBilling
