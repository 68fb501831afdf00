/*
 * Decides whether an expense or progress cost fits its budget, and who may see or change whose
 * entries. Get_ma_Connect leads the budget check: the account must be assigned to the team and in
 * use, then overBudgetText compares the budget with what is spent. The account's term sets the
 * months that both sums cover, and it travels through the static members, so the term lookup has
 * to come before the sums. The rights checks go from the widest right to the narrowest and read
 * the employee's division and team from the shared EmpRet.
 */
#include "expense/Cost.h"

#include "core/Db.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/grid/Grid.h"

#include <QComboBox>
#include <QSqlError>
#include <QSqlQuery>

// Result of the latest term lookup. The next lookup overwrites the three together, so use them
// right after Get_Accd_Term_stat.
QString Tcost::AccountTerm;
QString Tcost::TermFrom;
QString Tcost::TermTo;
// Totals of the latest budget check, left here so that a caller can read them after the answer.
// The used total already includes the amount being checked.
double Tcost::BudgetTotal = 0;
double Tcost::UsedTotal = 0;

namespace {
// Built on first use and then kept. Both kind names also appear in the messages, so the text
// serves as key and as wording.
const QString &kExpense()
{
    static const QString k = S("경비");
    return k;
}
const QString &kProgress()
{
    static const QString k = S("진행비");
    return k;
}

// A column name cannot be bound as a parameter, so it is placed in the statement text. A missing
// row or null value gives an empty text, which the callers treat as nobody.
QString option(const char *column)
{
    // The column name is one of two fixed names, never input.
    const QVariant v = Db::scalar(QStringLiteral("SELECT %1 FROM trcont WHERE tr_kubn = '01'").arg(QLatin1String(column)));
    return v.isNull() ? QString() : v.toString().trimmed();
}

// SUM over no rows is null, which counts here as an amount of 0.
double sum(const QString &sql, const TBinds &binds)
{
    const QVariant v = Db::scalar(sql, binds);
    return v.isNull() ? 0.0 : v.toDouble();
}

// kb_sabn is the person represented and kb_exsa the one who acts for that person; swapping the
// arguments would reverse the right.
bool personalSubstitute(const QString &sabn, const QString &exsa)
{
    return Db::exists(QStringLiteral("SELECT 1 FROM kb301t WHERE kb_sabn = :p_kb_sabn AND kb_exsa = :p_kb_exsa"),
                      {{":p_kb_sabn", sabn}, {":p_kb_exsa", exsa}});
}

// This substitute acts for a whole team, so the division and team codes must both match.
bool departmentSubstitute(const QString &bncd, const QString &tmcd, const QString &exsa)
{
    return Db::exists(QStringLiteral("SELECT 1 FROM kb303t WHERE kb_bncd = :p_kb_bncd AND kb_tmcd = :p_kb_tmcd "
                                     "AND kb_exsa = :p_kb_exsa"),
                      {{":p_kb_bncd", bncd}, {":p_kb_tmcd", tmcd}, {":p_kb_exsa", exsa}});
}

bool isHeadTitle(const QString &title) { return title == S("본부장") || title == S("이사"); }

// The team table of a kind's assignments; the two names are fixed.
QString assignTable(const QString &kubn) { return kubn == kProgress() ? QStringLiteral("kb021t") : QStringLiteral("kb020t"); }

// The text "KB010T" in place of a year switches from the team assignments to the account master.
// Taccd is used for the item list only, and an unknown stat gives an empty list without a query.
QStringList listEntries(const QString &table, const QString &year, const QString &stat, const QString &bncd,
                        const QString &tmcd, const QString &Taccd)
{
    QString sql;
    TBinds binds;
    if (year == QLatin1String("KB010T")) {
        if (stat == QLatin1String("accd")) {
            // A code is three characters of account and two of item. Item "00" stands for the
            // account itself, so these rows carry the account names.
            sql = QStringLiteral("SELECT DISTINCT SUBSTRING(kb_accd FROM 1 FOR 3) AS accd, kb_acnm FROM kb010t "
                                 "WHERE SUBSTRING(kb_accd FROM 4 FOR 2) = '00' ORDER BY 1");
        } else if (stat == QLatin1String("hmcd")) {
            // Items marked "N" are left out; a null mark counts as usable.
            sql = QStringLiteral("SELECT DISTINCT SUBSTRING(kb_accd FROM 4 FOR 2) AS hmcd, kb_acnm FROM kb010t "
                                 "WHERE SUBSTRING(kb_accd FROM 1 FOR 3) = :p_kb_accd AND SUBSTRING(kb_accd FROM 4 FOR 2) <> '00' "
                                 "AND COALESCE(kb_stat, '') <> 'N' ORDER BY 1");
            binds.push_back({":p_kb_accd", Taccd});
        } else {
            return {};
        }
    } else {
        // An empty division or team adds no condition, so the list then covers all of them for the
        // year.
        QString where = QStringLiteral(" WHERE a.kb_year = :p_kb_year");
        binds.push_back({":p_kb_year", year});
        if (!bncd.isEmpty()) {
            where += QStringLiteral(" AND a.kb_bncd = :p_kb_bncd");
            binds.push_back({":p_kb_bncd", bncd});
        }
        if (!tmcd.isEmpty()) {
            where += QStringLiteral(" AND a.kb_tmcd = :p_kb_tmcd");
            binds.push_back({":p_kb_tmcd", tmcd});
        }
        if (stat == QLatin1String("accd")) {
            // The assignments hold full codes, so the account name is fetched through the "00"
            // row: "51102" is listed as "511" with the name of "51100". The left join keeps an
            // account whose master row is missing.
            sql = QStringLiteral("SELECT DISTINCT SUBSTRING(a.kb_accd FROM 1 FOR 3) AS accd, b.kb_acnm FROM ") + table +
                  QStringLiteral(" a LEFT JOIN kb010t b ON b.kb_accd = SUBSTRING(a.kb_accd FROM 1 FOR 3) || '00'") + where +
                  QStringLiteral(" ORDER BY 1");
        } else if (stat == QLatin1String("hmcd")) {
            sql = QStringLiteral("SELECT DISTINCT SUBSTRING(a.kb_accd FROM 4 FOR 2) AS hmcd, b.kb_acnm FROM ") + table +
                  QStringLiteral(" a LEFT JOIN kb010t b ON b.kb_accd = a.kb_accd") + where +
                  QStringLiteral(" AND SUBSTRING(a.kb_accd FROM 1 FOR 3) = :p_kb_accd ORDER BY 1");
            binds.push_back({":p_kb_accd", Taccd});
        } else {
            return {};
        }
    }
    QStringList out;
    QSqlQuery q = Db::exec(sql, binds);
    // Code and name are joined by one blank, so the code can be cut from the front of the entry.
    while (Db::next(q))
        out << q.value(0).toString().trimmed() + QLatin1Char(' ') + q.value(1).toString().trimmed();
    return out;
}
} // namespace

// ---- options and privilege ----

QString Tcost::ToolsUserId() { return option("tr_tlid"); }
QString Tcost::ExpenseManagerSabn() { return option("tr_exsb"); }

bool Tcost::isPrivileged()
{
    const TPublicVar &pv = PublicVar();
    if (pv.SessionLevel == QLatin1String("A"))
        return true;
    // An unset option must not match a session without a user id, hence the test for empty.
    const QString tools = ToolsUserId();
    return !tools.isEmpty() && tools == pv.SessionUserId.trimmed();
}

bool Tcost::isExpenseManager()
{
    const QString manager = ExpenseManagerSabn();
    return !manager.isEmpty() && manager == PublicVar().SessionSabn.trimmed();
}

// ---- account items ----

bool Tcost::accd_Code_Stat(const QString &Code, const QString &stat)
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT kb_accd, kb_stat FROM kb010t WHERE kb_accd = :p_kb_accd"),
                           {{":p_kb_accd", Code}});
    // stat is put before the message to name the action; Get_ma_Connect passes it empty.
    if (!Db::next(q)) {
        TfrmRs::Warning(stat + S("처리 할 계정코드가 없습니다."));
        return false;
    }
    if (q.value(1).toString().trimmed() == QLatin1String("N")) {
        TfrmRs::Warning(S("해당 항목은 사용하지 않는 항목 입니다."));
        return false;
    }
    return true;
}

// Any other kubn is accepted without a length check.
bool Tcost::Code_Length(const QString &kubn, const QString &Code)
{
    if (kubn == QLatin1String("accd") && Code.size() != 3) {
        TfrmRs::Warning(S("계정코드의 길이는 3자리 여야 합니다."));
        return false;
    }
    if (kubn == QLatin1String("hmcd") && Code.size() != 2) {
        TfrmRs::Warning(S("항목코드의 길이는 2자리 여야 합니다."));
        return false;
    }
    return true;
}

void Tcost::Get_Accd_Term_stat(const QString &accd, const QString &mnth)
{
    // COALESCE turns a null term into an empty text, so a null result can only mean that the item
    // does not exist.
    const QVariant term = Db::scalar(QStringLiteral("SELECT COALESCE(kb_term, '') FROM kb010t WHERE kb_accd = :p_kb_accd"),
                                     {{":p_kb_accd", accd}});
    // An item that is not there has no budget months at all, so nothing of the item
    // looked up before stays in force.
    TermFrom = TermTo = QStringLiteral("00");
    if (term.isNull()) {
        AccountTerm.clear();
        return;
    }
    // AccountTerm keeps the value as stored, or "0" for an empty one. The fallback for unknown
    // terms below changes the local copy only.
    AccountTerm = term.toString().trimmed();
    if (AccountTerm.isEmpty())
        AccountTerm = QStringLiteral("0");
    QString t = AccountTerm;
    if (t.size() != 1 || t < QLatin1String("0") || t > QLatin1String("4"))
        t = QStringLiteral("0"); // an unknown term is controlled month by month
    const int m = mnth.toInt();
    const bool monthOk = mnth.size() == 2 && m >= 1 && m <= 12;
    if (t == QLatin1String("0")) {
        TermFrom = TermTo = mnth;
    } else if (t == QLatin1String("1")) {
        // A month that is not "01" to "12" leaves the range at "00", which covers no month.
        if (monthOk) {
            // Integer division finds the first month of the quarter: for month 8, 7 / 3 is 2, and
            // 2 * 3 + 1 gives 7, so the range is "07" to "09".
            const int first = (m - 1) / 3 * 3 + 1;
            TermFrom = QStringLiteral("%1").arg(first, 2, 10, QLatin1Char('0'));
            TermTo = QStringLiteral("%1").arg(first + 2, 2, 10, QLatin1Char('0'));
        }
    } else if (t == QLatin1String("2")) {
        // Comparing as text works because the months have two digits with a leading zero.
        if (mnth <= QLatin1String("06")) {
            TermFrom = QStringLiteral("01");
            TermTo = QStringLiteral("06");
        } else {
            TermFrom = QStringLiteral("07");
            TermTo = QStringLiteral("12");
        }
    } else if (t == QLatin1String("3")) {
        TermFrom = QStringLiteral("01");
        TermTo = QStringLiteral("12");
    }
    // '4': "00"-"00", no month matches.
}

// ---- budget control ----

double Tcost::Get_yesn_Search(const QString &kubn, const QString &year, const QString &mnth, const QString &bncd,
                              const QString &tmcd, const QString &accd, const QString &krno)
{
    if (kubn == kExpense()) {
        // Must run before the binds are built, as they copy TermFrom and TermTo.
        Get_Accd_Term_stat(accd, mnth);
        const TBinds b = {{":p_kb_year", year}, {":p_from", TermFrom}, {":p_to", TermTo},
                          {":p_kb_bncd", bncd}, {":p_kb_tmcd", tmcd}, {":p_kb_accd", accd}};
        const QString where = QStringLiteral(" WHERE kb_year = :p_kb_year AND kb_mnth BETWEEN :p_from AND :p_to "
                                             "AND kb_bncd = :p_kb_bncd AND kb_tmcd = :p_kb_tmcd AND kb_accd = :p_kb_accd");
        // The budget is spread over two tables with the same key columns, so one condition and one
        // set of binds serve both.
        return sum(QStringLiteral("SELECT SUM(kb_amnt) FROM kb110t") + where, b) +
               sum(QStringLiteral("SELECT SUM(kb_amnt) FROM kb120t") + where, b);
    }
    // A progress budget belongs to the team and krno as a whole; year, month and account play no
    // part.
    if (kubn == kProgress())
        return sum(QStringLiteral("SELECT SUM(kb_amnt) FROM kb130t WHERE kb_bncd = :p_kb_bncd AND kb_tmcd = :p_kb_tmcd "
                                  "AND kb_krno = :p_kb_krno"),
                   {{":p_kb_bncd", bncd}, {":p_kb_tmcd", tmcd}, {":p_kb_krno", krno}});
    return 0;
}

double Tcost::Get_kubi_Search(const QString &kubn, const QString &year, const QString &mnth, const QString &bncd,
                              const QString &tmcd, const QString &accd, const QString &krno)
{
    if (kubn == kExpense()) {
        // The term is looked up again here, so this method does not depend on the budget search
        // having run for the same account.
        Get_Accd_Term_stat(accd, mnth);
        // kb_yymm holds year and month together, so the year is put before both ends: "2025" with
        // "07" to "09" becomes "202507" to "202509".
        return sum(QStringLiteral("SELECT SUM(kb_amnt) FROM kb210t WHERE kb_yymm BETWEEN :p_from AND :p_to "
                                  "AND kb_bncd = :p_kb_bncd AND kb_tmcd = :p_kb_tmcd AND kb_accd = :p_kb_accd"),
                   {{":p_from", year + TermFrom}, {":p_to", year + TermTo}, {":p_kb_bncd", bncd}, {":p_kb_tmcd", tmcd},
                    {":p_kb_accd", accd}});
    }
    if (kubn == kProgress())
        return sum(QStringLiteral("SELECT SUM(kb_amnt) FROM kb210t WHERE kb_kubn = 'J' AND kb_bncd = :p_kb_bncd "
                                  "AND kb_tmcd = :p_kb_tmcd AND kb_krno = :p_kb_krno"),
                   {{":p_kb_bncd", bncd}, {":p_kb_tmcd", tmcd}, {":p_kb_krno", krno}});
    return 0;
}

bool Tcost::Get_ma_Connect(const QString &kubn, const QString &year, const QString &mnth, const QString &bncd,
                           const QString &tmcd, const QString &accd, const QString &krno, double amnt, double modmt)
{
    // Cleared first, so a refusal before the sums does not leave the totals of an earlier check.
    BudgetTotal = 0;
    UsedTotal = 0;
    if (!Db::exists(QStringLiteral("SELECT 1 FROM ") + assignTable(kubn) +
                        QStringLiteral(" WHERE kb_year = :p_kb_year AND kb_bncd = :p_kb_bncd AND kb_tmcd = :p_kb_tmcd "
                                       "AND kb_accd = :p_kb_accd"),
                    {{":p_kb_year", year}, {":p_kb_bncd", bncd}, {":p_kb_tmcd", tmcd}, {":p_kb_accd", accd}})) {
        TfrmRs::Warning(S("사용하고자 하는 ") + kubn + S(" 계정과목이 없습니다.!"));
        return false;
    }
    // An account can be assigned to the team and still be withdrawn in the master, so both are
    // checked.
    if (!accd_Code_Stat(accd, QString()))
        return false;
    const QString over = overBudgetText(kubn, year, mnth, bncd, tmcd, accd, krno, amnt, modmt);
    if (!over.isEmpty()) {
        TfrmRs::Warning(over);
        return false;
    }
    return true;
}

QString Tcost::overBudgetText(const QString &kubn, const QString &year, const QString &mnth, const QString &bncd,
                              const QString &tmcd, const QString &accd, const QString &krno, double amnt, double modmt)
{
    // Empty means the amount fits. The text is only returned, not shown, so a caller can also use
    // it where a message box is not wanted.
    BudgetTotal = Get_yesn_Search(kubn, year, mnth, bncd, tmcd, accd, krno);
    // modmt is the stored amount of a line being changed. It is already in the sum and is taken
    // out so that the line is not counted twice. With 900,000 used, an old amount of 200,000 and a
    // new one of 350,000, the total is 1,050,000.
    UsedTotal = Get_kubi_Search(kubn, year, mnth, bncd, tmcd, accd, krno) + amnt - modmt;
    // Using up the budget exactly is allowed: against 1,000,000, a total of 1,000,000 passes and
    // 1,050,000 is refused as 50,000 too much.
    if (UsedTotal - BudgetTotal <= 0)
        return {};
    const QString f = QStringLiteral("###,###");
    return S("확정예산[") + TGridFormat::formatNumber(BudgetTotal, f) + S("]에 비해 해당") + kubn + QStringLiteral("[") +
           TGridFormat::formatNumber(UsedTotal, f) + S("]가 [") + TGridFormat::formatNumber(UsedTotal - BudgetTotal, f) +
           S("]원 많습니다.");
}

// WITH LOCK holds the rows until the transaction ends, so a second writer locking the same rows
// has to wait or fail. To be of use it must run in the writing transaction, before the budget is
// summed. Progress costs lock their budget rows, other kinds the team's account assignment.
void Tcost::lockBudget(TWriteTx &tx, const QString &kubn, const QString &year, const QString &bncd, const QString &tmcd,
                       const QString &accd, const QString &krno)
{
    // The rows are locked as they are fetched, so every one is fetched.
    QSqlQuery q = kubn == kProgress()
                      ? tx.exec(QStringLiteral("SELECT kb_amnt FROM kb130t WHERE kb_bncd = :p_kb_bncd AND kb_tmcd = :p_kb_tmcd "
                                               "AND kb_krno = :p_kb_krno WITH LOCK"),
                                {{":p_kb_bncd", bncd}, {":p_kb_tmcd", tmcd}, {":p_kb_krno", krno}})
                      : tx.exec(QStringLiteral("SELECT kb_accd FROM kb020t WHERE kb_year = :p_kb_year AND kb_bncd = :p_kb_bncd "
                                               "AND kb_tmcd = :p_kb_tmcd AND kb_accd = :p_kb_accd WITH LOCK"),
                                {{":p_kb_year", year}, {":p_kb_bncd", bncd}, {":p_kb_tmcd", tmcd}, {":p_kb_accd", accd}});
    while (Db::next(q)) {
    }
    // The loop ends the same way on the last row and on an error, so a failed lock shows up only
    // here.
    if (q.lastError().isValid())
        throw Db::failure(q.lastError());
}

// Gives the stored amount of one voucher line, the figure the budget check takes as modmt. A line
// not stored yet gives 0, which leaves the check unchanged.
double Tcost::Get_ModAmnt_Search(const QString &yymm, const QString &sabn, const QString &ilno, const QString &lino)
{
    return sum(QStringLiteral("SELECT kb_amnt FROM kb210t WHERE kb_yymm = :p_kb_yymm AND kb_sabn = :p_kb_sabn "
                              "AND kb_ilno = :p_kb_ilno AND kb_lino = :p_kb_lino"),
               {{":p_kb_yymm", yymm}, {":p_kb_sabn", sabn}, {":p_kb_ilno", ilno}, {":p_kb_lino", lino}});
}

// ---- drop-down lists ----

QStringList Tcost::kungbiEntries(const QString &year, const QString &stat, const QString &bncd, const QString &tmcd,
                                 const QString &Taccd)
{
    return listEntries(QStringLiteral("kb020t"), year, stat, bncd, tmcd, Taccd);
}

QStringList Tcost::jinhbiEntries(const QString &year, const QString &stat, const QString &bncd, const QString &tmcd,
                                 const QString &Taccd)
{
    // The progress-cost list always comes from the assignments.
    return listEntries(QStringLiteral("kb021t"), year == QLatin1String("KB010T") ? QString() : year, stat, bncd, tmcd, Taccd);
}

void Tcost::Get_kungbi_accd(const QString &year, const QString &stat, const QString &bncd, const QString &tmcd,
                            const QString &Taccd, const QString &, QComboBox *ComBoBox)
{
    const QStringList entries = kungbiEntries(year, stat, bncd, tmcd, Taccd);
    const bool master = year == QLatin1String("KB010T");
    // Taken before clear(), which also empties the edit field.
    const QString keep = ComBoBox->currentText();
    ComBoBox->clear();
    ComBoBox->addItems(entries);
    // The master list keeps what the user had typed. A list from the assignments starts blank, or
    // shows a notice in the field when nothing matches.
    if (master)
        ComBoBox->setEditText(keep);
    else
        ComBoBox->setEditText(entries.isEmpty() ? S("조건의계정/항목없음") : QString());
}

void Tcost::Get_Jinhbi_accd(const QString &year, const QString &stat, const QString &bncd, const QString &tmcd,
                            const QString &Taccd, const QString &, QComboBox *ComBoBox)
{
    // Unlike the expense list, this one puts the typed text back in every case, even when the list
    // is empty.
    const QString keep = ComBoBox->currentText();
    ComBoBox->clear();
    ComBoBox->addItems(jinhbiEntries(year, stat, bncd, tmcd, Taccd));
    ComBoBox->setEditText(keep);
}

// ---- rights ----

bool Tcost::Get_InsModDel_stat(const QString &Mysabn, const QString &Yousabn, const QString &, const QString &bncd,
                               const QString &tmcd)
{
    if (isPrivileged())
        return true;
    // Two empty numbers are equal, so the test for empty keeps a session without an employee
    // number from passing as the owner.
    if (!Mysabn.isEmpty() && Mysabn == Yousabn)
        return true;
    // Either kind of substitute is enough: one named for the person, or one named for the team.
    return personalSubstitute(Yousabn, Mysabn) || departmentSubstitute(bncd, tmcd, Mysabn);
}

bool Tcost::Get_user_srch2(const QString &sabn, const QString &exsa, const QString &bncd, const QString &tmcd,
                           const QString &)
{
    if (isPrivileged())
        return true;
    // sabn is the person whose data is asked for, exsa the one who asks.
    if (!exsa.isEmpty() && sabn == exsa)
        return true;
    // The call leaves its result in the shared EmpRet, where 3 is the division and 4 the team.
    // Both are copied at once, before another lookup can replace them.
    TPublicFUNC::Get_sabn_aenm(exsa);
    const QString ownB = PublicVar().EmpRet[3], ownT = PublicVar().EmpRet[4];
    // An unknown entrant has no division or team; empty codes match nobody.
    if (!ownB.isEmpty() && !ownT.isEmpty() && ownB == bncd && ownT == tmcd)
        return true;
    const QString title = TPublicFUNC::Get_sabn_jicg(exsa);
    if (title == S("팀장") && !ownT.isEmpty() && ownT == tmcd)
        return true;
    // A head sees each team of the own division, so the team code is not compared.
    if (isHeadTitle(title) && !ownB.isEmpty() && ownB == bncd)
        return true;
    if (title == S("임원"))
        return true;
    // Last resort for those whose post gives no right: a substitute for the person or for the
    // team.
    return personalSubstitute(sabn, exsa) || departmentSubstitute(bncd, tmcd, exsa);
}

// Decides on a search by division and team rather than by person. Each refusal shows its own
// message, so the caller only has to stop.
bool Tcost::Get_user_srch3(const QString &bncd, const QString &tmcd)
{
    const QString me = PublicVar().SessionSabn.trimmed();
    const QString title = TPublicFUNC::Get_sabn_jicg(me);
    // These users may leave both codes empty and see everything, so they are let through before
    // the codes are looked at.
    if (isPrivileged() || title == S("임원"))
        return true;
    if (bncd.isEmpty() && tmcd.isEmpty()) {
        TfrmRs::Warning(S("담당자와 임원 이외에는 전체조회를 할 수 없습니다.!!"));
        return false;
    }
    // A team code is only unique within its division: a team without its division could
    // be any division's team of that code.
    if (bncd.isEmpty()) {
        TfrmRs::Warning(S("본부코드 없이 팀만으로는 조회 할 수 없습니다.!!"));
        return false;
    }
    TPublicFUNC::Get_sabn_aenm(me);
    const QString ownB = PublicVar().EmpRet[3], ownT = PublicVar().EmpRet[4];
    // An employee without a division never counts as being in one, even if the lookup gives empty
    // codes.
    const bool ownDivision = !ownB.isEmpty() && bncd == ownB;
    // With a team given, the own team passes for everybody in it, and another team of the own
    // division only for its head.
    if (!tmcd.isEmpty()) {
        if (ownDivision && !ownT.isEmpty() && tmcd == ownT)
            return true;
        if (ownDivision) {
            if (isHeadTitle(title))
                return true;
            TfrmRs::Warning(S("다른 부서의 데이터는 해당 본부장이상만 조회 할 수 있습니다.!!"));
            return false;
        }
        // Another division's team never passes, whatever its code.
        TfrmRs::Warning(S("다른 본부의 데이터는 관리자와 임원 이외는  조회 할 수 있습니다.!!"));
        return false;
    }
    // Only a division is left at this point. It covers several teams, so belonging to it is not
    // enough and the title decides.
    if (ownDivision) {
        if (isHeadTitle(title))
            return true;
        TfrmRs::Warning(S("해당본부의 것은 본부장이상만 조회 할 수 있습니다.!!"));
        return false;
    }
    TfrmRs::Warning(S("해당본부 이외의 것은 조회 할 수 없습니다.!!"));
    return false;
}

// Takes two pairs of division and team codes. The own codes are compared with bncd and tmcd, while
// the leadership lookup is tried with both pairs.
bool Tcost::Get_user_srch4(const QString &Tbncd, const QString &Ttmcd, const QString &Tsabn, const QString &bncd,
                           const QString &tmcd)
{
    if (isPrivileged())
        return true;
    const QString me = PublicVar().SessionSabn.trimmed();
    if (!me.isEmpty() && Tsabn == me)
        return true;
    const QString title = TPublicFUNC::Get_sabn_jicg(me);
    if (title == S("팀장") || isHeadTitle(title)) {
        // Looked up only for the titles that need it; the others are judged without their own
        // codes.
        TPublicFUNC::Get_sabn_aenm(me);
        const QString ownB = PublicVar().EmpRet[3], ownT = PublicVar().EmpRet[4];
        // The plain comparison comes first, and the lookups run only when it fails. They cover a
        // leader who is in charge of a team other than the own one.
        if (title == S("팀장") && ((!ownT.isEmpty() && tmcd == ownT) || TPublicFUNC::Get_TmBn_Jang(bncd, tmcd, me, QStringLiteral("Tm")) ||
                                   TPublicFUNC::Get_TmBn_Jang(Tbncd, Ttmcd, me, QStringLiteral("Tm"))))
            return true;
        // The same pattern one level up, with the division in place of the team.
        if (isHeadTitle(title) && ((!ownB.isEmpty() && bncd == ownB) || TPublicFUNC::Get_TmBn_Jang(bncd, tmcd, me, QStringLiteral("Bn")) ||
                                   TPublicFUNC::Get_TmBn_Jang(Tbncd, Ttmcd, me, QStringLiteral("Bn"))))
            return true;
    }
    if (title == S("임원"))
        return true;
    // A substitute stands in for exactly one person.
    QSqlQuery q = Db::exec(QStringLiteral("SELECT kb_sabn FROM kb301t WHERE kb_exsa = :p_kb_exsa"), {{":p_kb_exsa", me}});
    QStringList persons;
    while (Db::next(q))
        persons << q.value(0).toString().trimmed();
    // Someone entered for two persons is refused for both of them, and someone entered for nobody
    // is refused as well.
    return persons.size() == 1 && persons.first() == Tsabn;
}

// True while no kb_adno is recorded. "Per" looks at the voucher as a whole and ignores lino; any
// other kind looks at the one line.
bool Tcost::Get_Junpyo_stat(const QString &kubn, const QString &yymm, const QString &sabn, const QString &ilno,
                            const QString &lino)
{
    QString sql = QStringLiteral("SELECT kb_adno FROM kb210t WHERE kb_yymm = :p_kb_yymm AND kb_sabn = :p_kb_sabn "
                                 "AND kb_ilno = :p_kb_ilno");
    TBinds b = {{":p_kb_yymm", yymm}, {":p_kb_sabn", sabn}, {":p_kb_ilno", ilno}};
    if (kubn != QLatin1String("Per")) {
        sql += QStringLiteral(" AND kb_lino = :p_kb_lino");
        b.push_back({":p_kb_lino", lino});
    }
    // Nulls sort first, then the empty text: the first value is empty when any line has none.
    QSqlQuery q = Db::exec(sql + QStringLiteral(" ORDER BY kb_adno"), b);
    // A voucher or line that is not stored has no number either, so it counts as open.
    if (!Db::next(q))
        return true;
    // A value of blanks counts as none. In a voucher of three lines with one still without a
    // number, that line sorts first and the answer is true.
    return q.value(0).toString().trimmed().isEmpty();
}
