/*
 * Reads and maintains the accounts and their items, which share the table kb010t: characters 1 to
 * 3 of the key are the account, 4 and 5 the item, and "00" marks the account itself. A save or
 * delete first checks its input and the existing rows, then writes through expenseWrite, whose
 * result is returned to the caller. CheckCode is the common gate for insert, update and delete.
 * Since those checks run before the write, the updates and deletes also look at the rows they
 * affect.
 */
#include "expense/AccountItems.h"

#include "core/Db.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "expense/Cost.h"
#include "expense/ExpenseWrite.h"

#include <QSqlQuery>

namespace {

bool ask(const QString &text) { return TfrmRs::Question(text); }

// Gives a Null that still carries the string type, so the column is stored as Null and not as an
// empty text.
QVariant nullIfEmpty(const QString &s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); }

} // namespace

namespace AccountItems {

// The length test comes first because the comparisons are made on text: "12" also sorts between
// "0" and "4", and would otherwise be read as unit 1. A valid "3" becomes index 3, while blanks
// around the digit are ignored.
QString termLabel(const QString &term)
{
    static const QStringList labels = {S("월단위"), S("분기단위"), S("반기단위"), S("년단위"), S("구분안함")};
    const QString t = term.trimmed();
    if (t.size() == 1 && t >= QLatin1String("0") && t <= QLatin1String("4"))
        return labels.at(t.at(0).unicode() - '0');
    return labels.at(0);
}

// The digit must stay the first character of an entry, because saveItem takes the unit back from
// there: "2.반기단위" is stored as "2".
QStringList termEntries()
{
    QStringList e;
    for (int i = 0; i < 5; ++i)
        e << QString::number(i) + QLatin1Char('.') + termLabel(QString::number(i));
    return e;
}

// SU counts the account rows up to this one in the whole table and not in the result. If a search
// leaves only the third account, it still shows 3, so a number stays with its account whatever the
// filter. NULLIF turns a count of 0 into Null, which leaves the cell empty.
QSqlQuery accounts(const QString &search)
{
    QString sql = QStringLiteral(
        "SELECT (SELECT COUNT(*) FROM kb010t b WHERE SUBSTRING(b.kb_accd FROM 4 FOR 2) = '00' AND b.kb_accd <= a.kb_accd) AS su, "
        "SUBSTRING(a.kb_accd FROM 1 FOR 3) AS accd, a.kb_acnm AS acnm, "
        "(SELECT NULLIF(COUNT(*), 0) FROM kb010t c WHERE SUBSTRING(c.kb_accd FROM 1 FOR 3) = SUBSTRING(a.kb_accd FROM 1 FOR 3) "
        "AND SUBSTRING(c.kb_accd FROM 4 FOR 2) <> '00') AS cnt "
        "FROM kb010t a WHERE SUBSTRING(a.kb_accd FROM 4 FOR 2) = '00'");
    TBinds b;
    if (!search.isEmpty()) {
        // CONTAINING is Firebird's substring test. It ignores case and has no wildcards, so a
        // percent sign in the search text is matched as such.
        sql += QStringLiteral(" AND a.kb_acnm CONTAINING :p_kb_acnm");
        b.push_back({":p_kb_acnm", search});
    }
    return Db::exec(sql + QStringLiteral(" ORDER BY a.kb_accd"), b);
}

// The running number restarts in each account, because the inner count is limited to the same
// three characters. A blank or Null unit is returned as "0" with the label of unit 0, the same
// fallback as termLabel. The casts give the label parameters a type, which Firebird cannot derive
// from a CASE made of bare parameters.
QSqlQuery items(const QString &accd)
{
    return Db::exec(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM kb010t b WHERE SUBSTRING(b.kb_accd FROM 1 FOR 3) = :p_kb_accd "
                       "AND SUBSTRING(b.kb_accd FROM 4 FOR 2) <> '00' AND b.kb_accd <= a.kb_accd) AS su, "
                       "SUBSTRING(a.kb_accd FROM 4 FOR 2) AS hmcd, a.kb_acnm AS acnm, a.kb_stat AS stat, "
                       "COALESCE(NULLIF(TRIM(a.kb_term), ''), '0') AS term, "
                       "CASE COALESCE(TRIM(a.kb_term), '') WHEN '1' THEN CAST(:p_l1 AS VARCHAR(20)) WHEN '2' THEN CAST(:p_l2 AS VARCHAR(20)) WHEN '3' THEN CAST(:p_l3 AS VARCHAR(20)) "
                       "WHEN '4' THEN CAST(:p_l4 AS VARCHAR(20)) ELSE CAST(:p_l0 AS VARCHAR(20)) END AS ysperiod "
                       "FROM kb010t a WHERE SUBSTRING(a.kb_accd FROM 1 FOR 3) = :p_kb_accd "
                       "AND SUBSTRING(a.kb_accd FROM 4 FOR 2) <> '00' ORDER BY a.kb_accd"),
        {{":p_kb_accd", accd}, {":p_l0", termLabel("0")}, {":p_l1", termLabel("1")}, {":p_l2", termLabel("2")},
         {":p_l3", termLabel("3")}, {":p_l4", termLabel("4")}});
}

// An account counts as found when any row starts with its three characters, so items without their
// account row also block an insert. An item is looked up by its full key. Insert needs the code to
// be absent, the other operations need it to be present, and only a delete goes on to the
// assignment tables.
bool CheckCode(const QString &kind, const QString &code, const QString &oper)
{
    const bool account = kind == QLatin1String("accd");
    const bool found =
        account ? Db::exists(QStringLiteral("SELECT 1 FROM kb010t WHERE SUBSTRING(kb_accd FROM 1 FOR 3) = :p_kb_accd"),
                             {{":p_kb_accd", code}})
                : Db::exists(QStringLiteral("SELECT 1 FROM kb010t WHERE kb_accd = :p_kb_accd"), {{":p_kb_accd", code}});
    const bool insert = oper == S("입력");
    if (!found && !insert) {
        TfrmRs::Warning(oper + S("처리 할 계정코드가 없습니다."));
        return false;
    }
    if (found && insert) {
        TfrmRs::Warning(S("입력처리 할 계정코드가 이미 등록되어 있습니다."));
        return false;
    }
    if (oper != S("삭제"))
        return true;
    // Assignments keep their items: an assigned account or item cannot go.
    struct Use {
        const char *table;
        const char *label;
    };
    // Table names cannot be bound as parameters, so they are joined into the statement from this
    // fixed list, while the code itself is bound. For an account, one assigned item under it is
    // enough to refuse the delete.
    for (const Use &u : {Use{"kb020t", "팀별경비계정배정"}, Use{"kb021t", "팀별진행비계정배정"}}) {
        const QString table = QLatin1String(u.table);
        const bool used =
            account ? Db::exists(QStringLiteral("SELECT 1 FROM ") + table +
                                     QStringLiteral(" WHERE SUBSTRING(kb_accd FROM 1 FOR 3) = :p_kb_accd"),
                                 {{":p_kb_accd", code}})
                    : Db::exists(QStringLiteral("SELECT 1 FROM ") + table + QStringLiteral(" WHERE kb_accd = :p_kb_accd"),
                                 {{":p_kb_accd", code}});
        if (used) {
            const QString head = QStringLiteral("[") + S(u.label) + S("] Table에 해당 코드");
            TfrmRs::Warning(account ? head + QStringLiteral("[") + code + S("]를 사용했습니다.삭제 할 수 없습니다.")
                                    : head + S("를 사용했습니다.삭제 할 수 없습니다."));
            return false;
        }
    }
    return true;
}

// The length is checked first because the key is built by appending "00": account "100" is stored
// as "10000", and a shorter code would break the split into three and two characters. A mode other
// than insert or update returns false without a message here.
bool saveAccount(const QString &mode, const QString &accd, const QString &acnm)
{
    if (!Tcost::Code_Length(QStringLiteral("accd"), accd))
        return false;
    const bool insert = mode == S("입력");
    if (!insert && mode != S("수정"))
        return false;
    if (!CheckCode(QStringLiteral("accd"), accd, mode))
        return false;
    const bool ok = expenseWrite(
        [&](TWriteTx &tx) {
            if (insert)
                tx.exec(QStringLiteral("INSERT INTO kb010t (kb_accd, kb_acnm) VALUES (:p_kb_accd, :p_kb_acnm)"),
                        {{":p_kb_accd", accd + QStringLiteral("00")}, {":p_kb_acnm", acnm}});
            else if (tx.execCount(QStringLiteral("UPDATE kb010t SET kb_acnm = :p_kb_acnm WHERE kb_accd = :p_kb_accd"),
                                  {{":p_kb_accd", accd + QStringLiteral("00")}, {":p_kb_acnm", acnm}}) == 0)
                // The account row went meanwhile (only its items were left).
                throw TDbError(S("수정처리 할 계정코드가 없습니다."));
        },
        S("처리실패."));
    if (ok)
        TfrmRs::DevMsg(QStringLiteral("[") + mode + S("] 되었습니다."), S("안내메시지"));
    return ok;
}

bool deleteAccounts(const QStringList &codes)
{
    if (codes.isEmpty()) {
        TfrmRs::Warning(S("삭제할 Data를 Check 해 주세요"));
        return false;
    }
    // The codes are checked before the question is asked, so one refused account stops the whole
    // command with nothing deleted. The delete below removes the "00" row alone; an account that
    // still has items is refused here, or they would be left without their account.
    for (const QString &code : codes) {
        if (!CheckCode(QStringLiteral("accd"), code, S("삭제")))
            return false;
        if (Db::exists(QStringLiteral("SELECT 1 FROM kb010t WHERE SUBSTRING(kb_accd FROM 1 FOR 3) = :p_kb_accd "
                                      "AND SUBSTRING(kb_accd FROM 4 FOR 2) <> '00'"),
                       {{":p_kb_accd", code}})) {
            TfrmRs::Warning(S("계정에 딸린 하위코드가 있습니다. 삭제 할 수 없습니다."));
            return false;
        }
    }
    if (!ask(S("Check한 계정 데이터 ") + QString::number(codes.size()) + S("건을 삭제 하시겠습니까 ?")))
        return false;
    return expenseWrite(
        [&](TWriteTx &tx) {
            // The rows go in a single write. The last argument is the message for a row that
            // disappeared between the check and the delete.
            for (const QString &code : codes)
                tx.execExpect(QStringLiteral("DELETE FROM kb010t WHERE kb_accd = :p_kb_accd"),
                        {{":p_kb_accd", code + QStringLiteral("00")}}, Db::msgNoRowToDelete());
        },
        S("삭제실패."));
}

bool saveItem(const QString &mode, const QString &accd, const QString &hmcd, const QString &hmnm, bool stopped,
              const QString &term)
{
    // Every key keeps its five characters: an item needs its account.
    if (accd.size() != 3) {
        TfrmRs::Warning(S("항목을 저장 할 계정을 먼저 선택 해 주세요."));
        return false;
    }
    if (!Tcost::Code_Length(QStringLiteral("hmcd"), hmcd))
        return false;
    const bool insert = mode == S("입력");
    if (!insert && mode != S("수정"))
        return false;
    const QString key = accd + hmcd;
    if (!CheckCode(QStringLiteral("hmcd"), key, mode))
        return false;
    // The field holds text such as "1.분기단위", and only its first character is the stored unit. An
    // empty field gives an empty text and is refused before the range test.
    const QString t = term.left(1);
    if (t.isEmpty()) {
        TfrmRs::Warning(S("예산기간을 선택 해 주세요."));
        return false;
    }
    if (t >= QLatin1String("5")) {
        TfrmRs::Warning(S("예산기간 적용 값은 [0..4]까지 입니다."));
        return false;
    }
    // One bind list serves both statements, so each must use the same four placeholders. A stopped
    // item is stored as "N" and an active one as Null.
    const TBinds b = {{":p_kb_accd", key}, {":p_kb_acnm", hmnm},
                      {":p_kb_stat", stopped ? QVariant(QStringLiteral("N")) : nullIfEmpty(QString())},
                      {":p_kb_term", t}};
    const bool ok = expenseWrite(
        [&](TWriteTx &tx) {
            if (insert)
                tx.exec(QStringLiteral("INSERT INTO kb010t (kb_accd, kb_acnm, kb_stat, kb_term) "
                                       "VALUES (:p_kb_accd, :p_kb_acnm, :p_kb_stat, :p_kb_term)"),
                        b);
            else if (tx.execCount(QStringLiteral("UPDATE kb010t SET kb_acnm = :p_kb_acnm, kb_stat = :p_kb_stat, "
                                                 "kb_term = :p_kb_term WHERE kb_accd = :p_kb_accd"),
                                  b) == 0)
                throw TDbError(S("수정처리 할 계정코드가 없습니다."));
        },
        S("처리실패."));
    if (ok)
        TfrmRs::DevMsg(insert ? S("입력 되었습니다") : S("수정 되었습니다"), S("안내메시지"));
    return ok;
}

bool deleteItems(const QString &accd, const QStringList &hmcds)
{
    if (hmcds.isEmpty()) {
        TfrmRs::Warning(S("삭제할 Data를 Check 해 주세요"));
        return false;
    }
    // The codes from the list are item parts alone, so the account goes in front: "100" and "01"
    // give the key "10001". As with accounts, the checks for the whole list come before the
    // question and the write.
    for (const QString &h : hmcds)
        if (!CheckCode(QStringLiteral("hmcd"), accd + h, S("삭제")))
            return false;
    if (!ask(S("Check한 항목 데이터 ") + QString::number(hmcds.size()) + S("건을 삭제 하시겠습니까 ?")))
        return false;
    return expenseWrite(
        [&](TWriteTx &tx) {
            for (const QString &h : hmcds)
                tx.execExpect(QStringLiteral("DELETE FROM kb010t WHERE kb_accd = :p_kb_accd"), {{":p_kb_accd", accd + h}}, Db::msgNoRowToDelete());
        },
        S("삭제실패."));
}

// Four quotes are SQL for a text of one apostrophe, which makes a spreadsheet take the code as
// text, so "01000" keeps its leading zero. COALESCE is needed because joining with Null gives
// Null, and the apostrophe would be lost too.
QSqlQuery exportQuery()
{
    return Db::exec(QStringLiteral("SELECT '''' || kb_accd AS accd, kb_acnm AS acnm, kb_stat AS stat, "
                                   "'''' || COALESCE(kb_term, '') AS term, kb_hccd AS hccd, kb_inte AS inte "
                                   "FROM kb010t ORDER BY kb_accd"));
}

// The six headings are matched to the query above by position, so a column added or moved there
// must be added or moved here as well.
QStringList exportHeadings()
{
    return {S("계정코드"), S("계정명"), S("사용여부"), S("예산적용"), S("회계매치계정"), S("전표처리여부")};
}

} // namespace AccountItems
