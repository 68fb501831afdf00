/*
 * Keeps the personnel data: code tables, the staff register with its accounts, team and
 * headquarters entries and photos, and client rows made for employees. The writing functions share
 * one path: they test the input and look up conflicts, put a question to the user through the ask
 * callback where one is needed, and then run their statements on one TWriteTx inside staffWrite.
 * What stops them before the write is returned as a refused or declined outcome, often with the
 * name of the input concerned; what is found during the write is thrown from the lambda. Reading
 * functions go straight to Db and return a query or a filled record.
 */
#include "master/StaffMaster.h"

#include "core/entry/TypedDate.h"
#include "core/Db.h"
#include "core/PublicFuncCheck.h"
#include "core/PublicFuncDate.h"
#include "core/Rights.h"
#include "core/Text.h"
#include "master/OrgRegister.h"

#include <QDate>
#include <QFile>
#include <QSqlQuery>

namespace {


// An empty string becomes a null variant that still has the string type, so the bound column
// receives NULL instead of ''. Other text passes through unchanged, blanks included.
QVariant nullIfEmpty(const QString &s) { return s.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(s); }

// Compares against the ASCII ranges on purpose: QChar's own digit and letter tests would also let
// through other scripts' digits and Hangul. Lower case does not count as a code character.
bool isCodeChar(QChar c) { return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z')); }

// The rights rows and the login account of an employee; tables of an absent
// administration module are skipped.
void removeLoginAndRights(TWriteTx &tx, const QString &sabn)
{
    // Works on the caller's transaction, so the account and the rights go together with the change
    // to the staff row that made them obsolete.
    if (Db::tableExists(QStringLiteral("bimil")))
        tx.exec(QStringLiteral("DELETE FROM bimil WHERE ga_sabn = :p_ga_sabn"), {{":p_ga_sabn", sabn}});
    for (const char *t : {"ad101t", "ad102t", "ad105t"}) {
        // A table name cannot be a bind parameter, so it is put into the statement text; it comes
        // from the fixed list above, while the employee number stays bound.
        const QString table = QString::fromLatin1(t);
        if (Db::tableExists(table))
            tx.exec(QStringLiteral("DELETE FROM %1 WHERE ad_sabn = :p_ad_sabn").arg(table), {{":p_ad_sabn", sabn}});
    }
}

} // namespace

// ---------------------------------------------------------------- personnel code tables

const TStaffCodeTable &staffCodeTable(TStaffCodeKind kind)
{
    // The descriptions are built on the first call and live until the program ends, so callers may
    // hold on to the returned reference. Table and column names from here go directly into SQL
    // text, which is why they must remain plain identifiers fixed in code.
    static const TStaffCodeTable position{QStringLiteral("pe302t"), QStringLiteral("pe_jicw"), QStringLiteral("pe_jinm"),
                                          S("직위"), S("직위명"), S("Check된 데이터 ")};
    static const TStaffCodeTable grade{QStringLiteral("pe303t"), QStringLiteral("pe_jicg"), QStringLiteral("pe_jigm"),
                                       S("직급"), S("직급명"), S("Check된 직급코드데이터 ")};
    static const TStaffCodeTable function{QStringLiteral("pe301t"), QStringLiteral("pe_jccd"), QStringLiteral("pe_jcnm"),
                                          S("직능"), S("직능명"), S("Check된 직능코드데이터 ")};
    switch (kind) {
    case TStaffCodeKind::Grade:
        return grade;
    case TStaffCodeKind::Function:
        return function;
    // Position leaves the switch and shares the final return, which also gives a value outside the
    // enumeration a valid table.
    case TStaffCodeKind::Position:
        break;
    }
    return position;
}

namespace StaffCodes {

QSqlQuery list(TStaffCodeKind kind)
{
    const TStaffCodeTable &t = staffCodeTable(kind);
    // The column names vary by table, but the aliases CODE and NAME do not, so a caller reads each
    // of the three lists alike. For Position the text becomes "SELECT pe_jicw AS CODE, pe_jinm AS
    // NAME FROM pe302t ORDER BY pe_jicw".
    return Db::exec(QStringLiteral("SELECT %1 AS CODE, %2 AS NAME FROM %3 ORDER BY %1").arg(t.codeColumn, t.nameColumn, t.table));
}

TStaffOutcome save(TStaffCodeKind kind, const QString &mode, const QString &code, const QString &name)
{
    const TStaffCodeTable &t = staffCodeTable(kind);
    // Trimming serves only the test for blank input; code and name are bound below exactly as they
    // were passed in.
    if (code.trimmed().isEmpty())
        return TStaffOutcome::refused(t.codeWord + S("코드가 없습니다. !"), QStringLiteral("code"));
    if (name.trimmed().isEmpty())
        return TStaffOutcome::refused(t.codeWord + S("명이 없습니다. !"), QStringLiteral("name"));
    // The parameter names are made from the column names: "pe_jicw" gives ":p_pe_jicw", which is
    // what ":p_%2" expands to in the statements below. The code must stay the first entry, because
    // the duplicate check binds binds[0] alone.
    const TBinds binds = {{":p_" + t.codeColumn, code}, {":p_" + t.nameColumn, name}};
    if (mode == S("입력")) {
        // Every table gets the same duplicate check, so a second insert of a code is
        // refused here instead of failing on the key.
        if (Db::exists(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :p_%2").arg(t.table, t.codeColumn), {binds[0]}))
            return TStaffOutcome::refused(S("같은 코드가 이미 있습니다.!"), QStringLiteral("code"));
        return staffWrite(
            [&](TWriteTx &tx) {
                tx.exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (:p_%2, :p_%3)").arg(t.table, t.codeColumn, t.nameColumn),
                        binds);
            },
            S("입력되었습니다."));
    }
    if (mode == S("수정")) {
        return staffWrite(
            [&](TWriteTx &tx) {
                // An UPDATE that matches no row is not an SQL error, so execExpect is used with a
                // message for the case that the code has gone or was never there.
                tx.execExpect(QStringLiteral("UPDATE %1 SET %3 = :p_%3 WHERE %2 = :p_%2").arg(t.table, t.codeColumn, t.nameColumn),
                              binds, staffNoRowUpdated());
            },
            S("수정되었습니다."));
    }
    return TStaffOutcome::declined();
}

TStaffOutcome remove(TStaffCodeKind kind, const QStringList &codes, const TStaffAsk &ask)
{
    const TStaffCodeTable &t = staffCodeTable(kind);
    if (codes.isEmpty())
        return TStaffOutcome::refused(S("삭제할 Data를 Check 해 주세요"));
    // The whole selection is tested before the question is asked, so a single code in use refuses
    // the request and the unused ones stay as well. The staff table names these columns as the
    // code tables do (pe_jicw, pe_jicg, pe_jccd), so codeColumn serves both.
    for (const QString &code : codes) {
        if (Db::exists(QStringLiteral("SELECT 1 FROM pe101t WHERE %1 = :p_%1").arg(t.codeColumn), {{":p_" + t.codeColumn, code}}))
            return TStaffOutcome::refused(S("삭제 하고자 하는 ") + t.codeWord + S("코드 [") + code +
                                          S("]는 인사 Table에서 사용 되었습니다.\r\n삭제 할 수 없습니다."));
    }
    if (!ask(t.confirmPrefix + QString::number(codes.size()) + S("건을 삭제 하시겠습니까 ?")))
        return TStaffOutcome::declined();
    return staffWrite(
        [&](TWriteTx &tx) {
            // The deletes share one transaction, and a code whose row is no longer there ends the
            // loop with the message for a missing row instead of being passed over.
            for (const QString &code : codes)
                tx.execExpect(QStringLiteral("DELETE FROM %1 WHERE %2 = :p_%2").arg(t.table, t.codeColumn),
                              {{":p_" + t.codeColumn, code}}, Db::msgNoRowToDelete());
        },
        S("삭제 되었습니다."));
}

} // namespace StaffCodes

// ---------------------------------------------------------------- staff register

QString ComboCode(const QString &text)
{
    // The empty box has to be handled first, since it yields "00" while other text without a code
    // yields "". For example "02.x" gives "02", "A1" gives "A1", and both "7" and "a1.x" give "".
    // The size test in the next condition keeps at(1) within the text.
    if (text.isEmpty())
        return QStringLiteral("00");
    if (text.size() >= 2 && isCodeChar(text.at(0)) && isCodeChar(text.at(1)))
        return text.left(2);
    return {};
}

namespace StaffMaster {

QSqlQuery search(const QString &mode, const QString &text, bool orderBySabn)
{
    // The left join keeps employees whose team has no row in pe201t; their TMNM is then NULL.
    // Headquarters and team code are both needed in the join, because the team row is looked up by
    // the pair.
    QString sql = QStringLiteral("SELECT a.pe_sabn AS SABN, a.pe_name AS NAME, a.pe_tmcd AS TMCD, b.pe_tmnm AS TMNM "
                                 "FROM pe101t a LEFT JOIN pe201t b ON b.pe_bncd = a.pe_bncd AND b.pe_tmcd = a.pe_tmcd WHERE ");
    TBinds binds;
    // The leavers' list ignores text. Leavers and employed are told apart only by pe_endt, where
    // NULL, an empty string and blanks all mean still employed.
    if (mode == QLatin1String("Sendt")) {
        sql += QStringLiteral("COALESCE(TRIM(a.pe_endt), '') <> ''");
    } else {
        sql += QStringLiteral("COALESCE(TRIM(a.pe_endt), '') = ''");
        if (mode == QLatin1String("Year")) {
            // A prefix match on the stored text: "2024" finds the hire date "2024-03-05". It works
            // because save stores the dates it can read with the year in front.
            sql += QStringLiteral(" AND a.pe_stdt STARTING WITH :p_pe_stdt");
            binds.push_back({":p_pe_stdt", text});
        } else if (mode == QLatin1String("Name")) {
            sql += QStringLiteral(" AND a.pe_name CONTAINING :p_pe_name");
            binds.push_back({":p_pe_name", text});
        } else if (mode == QLatin1String("Sabn")) {
            sql += QStringLiteral(" AND a.pe_sabn CONTAINING :p_pe_sabn");
            binds.push_back({":p_pe_sabn", text});
        } else if (mode == QLatin1String("Tmnm")) {
            // This condition is on the joined table, and a NULL team name cannot satisfy it, so in
            // this mode employees without a team row drop out despite the left join.
            sql += QStringLiteral(" AND b.pe_tmnm CONTAINING :p_pe_tmnm");
            binds.push_back({":p_pe_tmnm", text});
        }
    }
    // Names can repeat, so the number follows as the second key and keeps people of the same name
    // in a fixed order.
    sql += orderBySabn ? QStringLiteral(" ORDER BY a.pe_sabn") : QStringLiteral(" ORDER BY a.pe_name, a.pe_sabn");
    return Db::exec(sql, binds);
}

TStaffRecord load(const QString &sabn)
{
    TStaffRecord r;
    QSqlQuery q = Db::exec(QStringLiteral("SELECT pe_sabn, pe_name, pe_nmhn, pe_nmen, pe_bncd, pe_tmcd, pe_jicw, pe_jicm, "
                                          "pe_jicg, pe_jccd, pe_chyg, pe_stdt, pe_endt, pe_jmin, pe_bday, pe_bkub, pe_thom, "
                                          "pe_tcor, pe_than, pe_pos1, pe_add1, pe_pos2, pe_add2 FROM pe101t WHERE pe_sabn = :p_pe_sabn"),
                           {{":p_pe_sabn", sabn}});
    if (!Db::next(q))
        return r;
    // The pointers stand in the order of the SELECT columns: index 0 is pe_sabn, 12 is pe_endt, 22
    // is pe_add2. A column added, removed or moved must change in the query, in this array and in
    // the loop's count of 23 together, or values land in the wrong fields without an error. A NULL
    // column ends up as an empty string.
    QString *f[] = {&r.sabn, &r.name, &r.nmhn, &r.nmen, &r.bncd, &r.tmcd, &r.jicw, &r.jicm, &r.jicg, &r.jccd, &r.chyg, &r.stdt,
                    &r.endt, &r.jmin, &r.bday, &r.bkub, &r.thom, &r.tcor, &r.than, &r.pos1, &r.add1, &r.pos2, &r.add2};
    for (int i = 0; i < 23; ++i)
        *f[i] = q.value(i).toString().trimmed();
    return r;
}

TStaffOutcome save(const QString &mode, const TStaffRecord &typed, const TStaffAsk &ask)
{
    // The date of entry read as a date and written "yyyy-mm-dd" ("2026-3-5" is the 5th of March).
    TStaffRecord rec = typed;
    // Text that cannot be read as a date is kept as typed, so that Get_date below judges it and
    // the user gets the message for the hire date.
    rec.stdt = TypedDate::normalized(typed.stdt).value_or(typed.stdt);
    if (rec.sabn.trimmed().isEmpty())
        return TStaffOutcome::refused(S("사번이 없습니다."), QStringLiteral("ac_sabn2"));
    if (rec.name.trimmed().isEmpty())
        return TStaffOutcome::refused(S("성명이 없습니다."), QStringLiteral("ac_name2"));
    if (rec.bncd.trimmed().isEmpty())
        return TStaffOutcome::refused(S("본부코드가 없습니다."), QStringLiteral("ac_bncd"));
    if (rec.tmcd.trimmed().isEmpty())
        return TStaffOutcome::refused(S("팀코드가 없습니다."), QStringLiteral("ac_tmcd2"));
    if (!TPublicFUNC_Date::Get_date(rec.stdt))
        return TStaffOutcome::refused(S("입사일이 정확하지 않습니다. ^_^ "), QStringLiteral("ac_stdt"));
    if (mode == S("입력")) {
        // The new employee's account takes the number as its identifier.
        if (Rights::isConfiguredLoginId(rec.sabn))
            return TStaffOutcome::refused(Rights::msgConfiguredLoginId(), QStringLiteral("ac_sabn2"));
        // Reads the name along with the number so that the refusal can show who already has it.
        // The update needs no such lookup, since its own statement reports a missing row.
        QSqlQuery q = Db::exec(QStringLiteral("SELECT pe_sabn, pe_name FROM pe101t WHERE pe_sabn = :p_pe_sabn"),
                               {{":p_pe_sabn", rec.sabn}});
        if (Db::next(q))
            return TStaffOutcome::refused(S("이미 등록된 [사원번호] 입니다.!\r\n") + q.value(0).toString().trimmed() +
                                              QStringLiteral(" ") + q.value(1).toString().trimmed(),
                                          QStringLiteral("ac_sabn2"));
    } else if (mode != S("수정")) {
        return TStaffOutcome::refused(S("입력인지 수정인지 알수 없습니다. !!"));
    }
    // Joins characters 0 to 5 and 7 to 13 and leaves out the separator at index 6:
    // "AAAAAA-BBBBBBB" becomes the 13 characters "AAAAAABBBBBBB". Only the check uses this form;
    // rec.jmin is stored as it was given.
    const QString digits = (rec.jmin.mid(0, 6) + rec.jmin.mid(7, 7)).trimmed();
    // A number that fails the check is not refused outright: the user may go on with it, and a
    // number that passes raises no question. The outcome is built by hand because this refusal to
    // continue also names the input to return to.
    if (!TPublicFUNC_Check::Get_juminNo(digits) && !ask(S("잘못된 주민번호 입니다.\r\r계속 하시겠습니까?")))
        return {TStaffOutcome::Declined, {}, QStringLiteral("ac_jmin")};

    // One list serves both the INSERT and the UPDATE, and both use each of its parameters. pe_endt
    // is left out deliberately: the INSERT writes NULL itself, and the UPDATE must not touch a
    // leave date that retire has set.
    const TBinds row = {{":p_pe_sabn", rec.sabn}, {":p_pe_name", rec.name}, {":p_pe_nmhn", rec.nmhn},
                        {":p_pe_nmen", rec.nmen}, {":p_pe_bncd", rec.bncd}, {":p_pe_tmcd", rec.tmcd},
                        {":p_pe_jicw", rec.jicw}, {":p_pe_jicm", rec.jicm}, {":p_pe_jicg", rec.jicg},
                        {":p_pe_jccd", rec.jccd}, {":p_pe_chyg", rec.chyg}, {":p_pe_stdt", rec.stdt},
                        {":p_pe_jmin", rec.jmin}, {":p_pe_bday", rec.bday}, {":p_pe_bkub", nullIfEmpty(rec.bkub)},
                        {":p_pe_thom", rec.thom}, {":p_pe_tcor", rec.tcor}, {":p_pe_than", rec.than},
                        {":p_pe_pos1", rec.pos1}, {":p_pe_add1", rec.add1}, {":p_pe_pos2", rec.pos2},
                        {":p_pe_add2", rec.add2}};
    // Called as the last step of both writes, in the same transaction as the staff row. Grade "02"
    // enters the number in the team row found by headquarters and team code, "03" in the
    // headquarters row; other grades change neither table. The lambda refers to rec, so it may be
    // used only while save is running.
    auto leaderAndHead = [&](TWriteTx &tx) {
        // One leader per team, one head per headquarters: the newest saved replaces the former.
        if (rec.jicg.left(2) == QLatin1String("02"))
            tx.exec(QStringLiteral("UPDATE pe201t SET pe_tmjg = :p_pe_tmjg WHERE pe_bncd = :p_pe_bncd AND pe_tmcd = :p_pe_tmcd"),
                    {{":p_pe_tmjg", rec.sabn}, {":p_pe_bncd", rec.bncd}, {":p_pe_tmcd", rec.tmcd}});
        if (rec.jicg.left(2) == QLatin1String("03"))
            tx.exec(QStringLiteral("UPDATE pe200t SET pe_bnjg = :p_pe_bnjg WHERE pe_bncd = :p_pe_bncd"),
                    {{":p_pe_bnjg", rec.sabn}, {":p_pe_bncd", rec.bncd}});
    };
    // Any mode other than the two known ones was refused above, so what does not enter this branch
    // is the update.
    if (mode == S("입력")) {
        return staffWrite(
            [&](TWriteTx &tx) {
                // The staff row, the account and the leader entries are written on one
                // transaction. A TStaffRefusal thrown further down leaves the lambda at once, so
                // none of the later statements run.
                tx.exec(QStringLiteral(
                            "INSERT INTO pe101t (pe_sabn, pe_name, pe_nmhn, pe_nmen, pe_bncd, pe_tmcd, pe_jicw, pe_jicm, pe_jicg, "
                            "pe_jccd, pe_chyg, pe_stdt, pe_endt, pe_jmin, pe_bday, pe_bkub, pe_thom, pe_tcor, pe_than, pe_pos1, "
                            "pe_add1, pe_pos2, pe_add2) VALUES (:p_pe_sabn, :p_pe_name, :p_pe_nmhn, :p_pe_nmen, :p_pe_bncd, "
                            ":p_pe_tmcd, :p_pe_jicw, :p_pe_jicm, :p_pe_jicg, :p_pe_jccd, :p_pe_chyg, :p_pe_stdt, NULL, :p_pe_jmin, "
                            ":p_pe_bday, :p_pe_bkub, :p_pe_thom, :p_pe_tcor, :p_pe_than, :p_pe_pos1, :p_pe_add1, :p_pe_pos2, "
                            ":p_pe_add2)"),
                        row);
                // The login account: identifier = number, no password until an administrator
                // gives one (the login then asks for it to be created). Another employee may
                // have renamed his own account to this number: a second one would shut both out.
                // The engine's unique index refuses it too when the rename is committed while
                // this save runs.
                const QString idTaken = S("ID [") + rec.sabn +
                                        S("] 를 다른 직원이 쓰고 있어 계정을 만들 수 없습니다.\r\n그 직원의 ID를 먼저 바꿔 주세요.!!");
                // The number becomes a login identifier: one with a character nobody sees is not
                // written, and it is kept composed as the login looks it up.
                if (Rights::loginIdInvisible(rec.sabn))
                    throw TStaffRefusal(Rights::msgLoginIdInvisible());
                // The account keeps two forms of the number: ga_sabn holds it as given, to match
                // pe101t, and ga_id holds the stored login form. The search for another holder
                // must use the latter, as that is the value about to be inserted.
                const QString loginId = Rights::loginIdStored(rec.sabn);
                if (Rights::loginIdHeldByOther(tx, loginId, rec.sabn))
                    throw TStaffRefusal(idTaken);
                // A row left in bimil under this number would give the employee two accounts, so
                // it is removed before the insert. It must come after the check above, which
                // decides whether the account may be created at all. Unlike removeLoginAndRights,
                // this path needs bimil to exist.
                tx.exec(QStringLiteral("DELETE FROM bimil WHERE ga_sabn = :p_ga_sabn"), {{":p_ga_sabn", rec.sabn}});
                // A false result is answered with the same text as the check above, so the user
                // reads one explanation whichever of the two found the identifier taken.
                if (!Rights::execAccountWrite(tx,
                                              QStringLiteral("INSERT INTO bimil (ga_sabn, ga_id, ga_npas, ga_date) "
                                                             "VALUES (:p_ga_sabn, :p_ga_id, '', :p_ga_date)"),
                                              {{":p_ga_sabn", rec.sabn},
                                               {":p_ga_id", loginId},
                                               {":p_ga_date", QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))}}))
                    throw TStaffRefusal(idTaken);
                leaderAndHead(tx);
            },
            S("입력 되었습니다"));
    }
    return staffWrite(
        [&](TWriteTx &tx) {
            // The number appears only in the WHERE clause: it selects the row and cannot be
            // changed here. The account in bimil is not touched either, so an employee keeps the
            // present login identifier when the data is edited.
            tx.execExpect(QStringLiteral(
                                 "UPDATE pe101t SET pe_name = :p_pe_name, pe_nmhn = :p_pe_nmhn, pe_nmen = :p_pe_nmen, "
                                 "pe_bncd = :p_pe_bncd, pe_tmcd = :p_pe_tmcd, pe_jicw = :p_pe_jicw, pe_jicm = :p_pe_jicm, "
                                 "pe_jicg = :p_pe_jicg, pe_jccd = :p_pe_jccd, pe_chyg = :p_pe_chyg, pe_stdt = :p_pe_stdt, "
                                 "pe_jmin = :p_pe_jmin, pe_bday = :p_pe_bday, pe_bkub = :p_pe_bkub, pe_thom = :p_pe_thom, "
                                 "pe_tcor = :p_pe_tcor, pe_than = :p_pe_than, pe_pos1 = :p_pe_pos1, pe_add1 = :p_pe_add1, "
                                 "pe_pos2 = :p_pe_pos2, pe_add2 = :p_pe_add2 WHERE pe_sabn = :p_pe_sabn"),
                          row, staffNoRowUpdated());
            leaderAndHead(tx);
        },
        S("수정 되었습니다"));
}

TStaffOutcome retire(const QString &sabn, const QString &name, const QString &typedEndt, const TStaffAsk &ask)
{
    // The leaving date read as a date and written "yyyy-mm-dd", so that the year searches find it.
    const QString endt = TypedDate::normalized(typedEndt).value_or(typedEndt);
    if (sabn.trimmed().isEmpty())
        return TStaffOutcome::refused(S("사번이 없습니다."), QStringLiteral("ac_sabn2"));
    // Tests the normalised date, the same text that is written below. A date that could not be
    // normalised arrives here as typed.
    if (!TPublicFUNC_Date::Get_date(endt))
        return TStaffOutcome::refused(S("퇴사일이 정확하지 않습니다. ^_^ "), QStringLiteral("ac_endt"));
    if (!ask(S("사번:[") + sabn + S("] 성명:[") + name + S("] 님을 퇴사처리 하시겠습니까? ?")))
        return TStaffOutcome::declined();
    return staffWrite(
        [&](TWriteTx &tx) {
            // The staff row stays; the filled pe_endt alone moves the employee from the employed
            // searches to the "Sendt" list. The update runs first, so a number without a row fails
            // before account and rights are removed.
            tx.execExpect(QStringLiteral("UPDATE pe101t SET pe_name = :p_pe_name, pe_endt = :p_pe_endt WHERE pe_sabn = :p_pe_sabn"),
                          {{":p_pe_name", name}, {":p_pe_endt", endt}, {":p_pe_sabn", sabn}}, staffNoRowUpdated());
            removeLoginAndRights(tx, sabn);
        },
        S("퇴사처리 되었습니다.!"), S("퇴사처리 실패."));
}

// The entries for tr110t differ in the column, so each role is reported under its own label. The
// list is built once, on the first call, and a new table that stores employee numbers needs an
// entry here or remove will not notice its use.
QString usageOf(const QString &sabn)
{
    // The business records first, then the organisation: a team leader or headquarters head
    // who is deleted would leave the register pointing at nobody.
    static const QList<TUsageColumn> checks = {
        {QStringLiteral("tr110t"), {QStringLiteral("ga_aesb")}, S("제작기획담당")},
        {QStringLiteral("tr110t"), {QStringLiteral("ga_crsb")}, S("제작CR담당")},
        {QStringLiteral("tr110t"), {QStringLiteral("ga_pdsb")}, S("제작PD 담당")},
        {QStringLiteral("tr140t"), {QStringLiteral("gc_sabn")}, S("제작정산담당")},
        {QStringLiteral("tr130t"), {QStringLiteral("gs_sabn")}, S("제작예산담당")},
        {QStringLiteral("tr120t"), {QStringLiteral("gb_sabn")}, S("제작견적담당")},
        {QStringLiteral("tr160t"), {QStringLiteral("ga_sabn")}, S("제작가지급담당")},
        {QStringLiteral("tr170t"), {QStringLiteral("jb_sabn")}, S("제작선지급담당")},
        {QStringLiteral("me110t"), {QStringLiteral("bm_sabn")}, S("매체전파데이터")},
        {QStringLiteral("me120t"), {QStringLiteral("pm_sabn")}, S("매체인쇄데이터")},
        {QStringLiteral("me140t"), {QStringLiteral("it_sabn")}, S("매체인터넷데이터")},
        {QStringLiteral("me150t"), {QStringLiteral("oy_sabn")}, S("매체옥외데이터에")},
        {QStringLiteral("kb210t"), {QStringLiteral("kb_sabn")}, S("경비입력데이터")},
        {QStringLiteral("pe201t"), {QStringLiteral("pe_tmjg")}, S("부서등록")},
        {QStringLiteral("pe200t"), {QStringLiteral("pe_bnjg")}, S("본부등록")},
    };
    return firstUsage(checks, {{QStringLiteral(":p_pe_sabn"), sabn}});
}

TStaffOutcome remove(const QStringList &sabns, const TStaffAsk &ask)
{
    if (sabns.isEmpty())
        return TStaffOutcome::refused(S("왼편 Grid에서 삭제 하고자하는 직원을 Check 해 주세요"));
    // All selected employees are tested before the question, so one who is still in use stops the
    // deletion of the others too. The message carries the label of the place of use.
    for (const QString &sabn : sabns) {
        const QString label = usageOf(sabn);
        if (!label.isEmpty())
            return TStaffOutcome::refused(label + S("에 해당직원 코드를 사용 중 입니다. 삭제 불가"));
    }
    if (!ask(S("선택된 직원 데이터 ") + QString::number(sabns.size()) + S("건을 삭제 하시겠습니까 ?")))
        return TStaffOutcome::declined();
    return staffWrite(
        [&](TWriteTx &tx) {
            for (const QString &sabn : sabns) {
                // An employee another user deleted meanwhile fails the whole delete.
                tx.execExpect(QStringLiteral("DELETE FROM pe101t WHERE pe_sabn = :p_pe_sabn"), {{":p_pe_sabn", sabn}},
                              Db::msgNoRowToDelete());
                // An employee need not have a photo, so this is a plain exec; only the staff row
                // above is required to exist.
                tx.exec(QStringLiteral("DELETE FROM pe102t WHERE pe_sabn = :p_pe_sabn"), {{":p_pe_sabn", sabn}});
                removeLoginAndRights(tx, sabn);
            }
        },
        S("삭제 되었습니다."));
}

TStaffOutcome storePhoto(const QString &sabn, const QString &filePath, bool hasPicture, const TStaffAsk &ask)
{
    if (sabn.trimmed().isEmpty())
        return TStaffOutcome::refused(S("사원번호가 없습니다.!!"));
    // The bytes are read from the file, not from the picture on display, so a picture without a
    // path cannot be stored.
    if (!hasPicture || filePath.isEmpty())
        return TStaffOutcome::refused(S("사진이 없습니다.!!"));
    // The question comes up only when a photo is already stored; the first photo of an employee is
    // saved without asking.
    if (Db::exists(QStringLiteral("SELECT 1 FROM pe102t WHERE pe_sabn = :p_pe_sabn"), {{":p_pe_sabn", sabn}}) &&
        !ask(S("해당사번의 이미지가 이미 저장되어 있습니다. 계속하시겠습니까?")))
        return TStaffOutcome::declined();
    return staffWrite(
        [&](TWriteTx &tx) {
            // Delete and insert together act as a replacement and keep one row per employee,
            // whether or not there was a photo before.
            tx.exec(QStringLiteral("DELETE FROM pe102t WHERE pe_sabn = :p_pe_sabn"), {{":p_pe_sabn", sabn}});
            // The file's own bytes, whatever picture format it is: the readers decode by content.
            QFile f(filePath);
            // Thrown as TDbError so that a file that cannot be opened ends the write the way a
            // failed statement does, after the old row's DELETE but before the INSERT.
            if (!f.open(QIODevice::ReadOnly))
                throw TDbError(f.errorString());
            const QByteArray bytes = f.readAll();
            tx.exec(QStringLiteral("INSERT INTO pe102t (pe_sabn, pe_imag) VALUES (:p_pe_sabn, :p_pe_imag)"),
                    {{":p_pe_sabn", sabn}, {":p_pe_imag", bytes}});
        },
        S("사진이 저장 되었습니다.!"), S("입력실패."));
}

} // namespace StaffMaster

// ---------------------------------------------------------------- client row of an employee

namespace StaffClient {

QString clientName(const QString &employeeName) { return employeeName.trimmed() + S("(직원)"); }

QSqlQuery list(bool byNumber, const QString &text)
{
    // Each branch sorts by the column it searches. The text may occur anywhere in the value, since
    // CONTAINING is not tied to the start.
    if (byNumber)
        return Db::exec(QStringLiteral("SELECT ad_clnm AS AD_CLNM, ad_saup AS AD_SAUP FROM client "
                                       "WHERE ad_saup CONTAINING :p_ad_saup ORDER BY ad_saup"),
                        {{":p_ad_saup", text}});
    return Db::exec(QStringLiteral("SELECT ad_clnm AS AD_CLNM, ad_saup AS AD_SAUP FROM client "
                                   "WHERE ad_clnm CONTAINING :p_ad_clnm ORDER BY ad_clnm"),
                    {{":p_ad_clnm", text}});
}

TStaffOutcome registerClient(const QString &kubn, const QString &code, const QString &name, const QString &jmin)
{
    // Only the first character counts, so "C.거래처" and "C" are equal here. An empty value gives an
    // empty k and is refused, as is a lower-case letter.
    const QString k = kubn.left(1);
    if (k != QLatin1String("C") && k != QLatin1String("D"))
        return TStaffOutcome::refused(S("구분 값은 [C.거래처 또는 D.개인] 이어야 합니다."), QStringLiteral("ac_kubn"));
    // No code is generated here: the caller must have looked one up beforehand, and the message
    // sends the user to that button.
    if (code.trimmed().isEmpty())
        return TStaffOutcome::refused(S("[코드찾기] 버튼을 눌러 코드값을 찾으세요."), QStringLiteral("ac_code"));
    // The name fills both ad_clnm and ad_name. The number goes into ad_saup, the column that list
    // searches when byNumber is set, so the new row can be found either way.
    return staffWrite(
        [&](TWriteTx &tx) {
            // ad_chek "2": the number in ad_saup is a resident registration number.
            tx.exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm, ad_saup, ad_name, ad_chek) "
                                   "VALUES (:p_ad_clcd, :p_ad_clnm, :p_ad_saup, :p_ad_name, '2')"),
                    {{":p_ad_clcd", code}, {":p_ad_clnm", name}, {":p_ad_saup", jmin}, {":p_ad_name", name}});
        },
        S("OK 거래처로 등록 되었습니다."));
}

} // namespace StaffClient
