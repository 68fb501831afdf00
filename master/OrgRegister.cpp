/*
 * Keeps the headquarters (pe200t) and team (pe201t) registers: listing, saving, stopping,
 * restoring and deleting, plus moving an employee to another team. A row in use has the end date
 * orgOpenEnd() and an empty status; a stopped one has its stop date and "*", with a copy in the
 * history table. OrgHq and OrgTeam make their checks and ask their questions first, then write
 * inside staffWrite through stopRow, restoreRow and deleteRows, which serve both registers by way
 * of TOrgTable. firstUsage answers for both whether a code is still used elsewhere.
 */
#include "master/OrgRegister.h"

#include "core/entry/TypedDate.h"
#include "core/Db.h"
#include "core/PublicFuncDate.h"
#include "core/Text.h"

#include <QSqlQuery>

namespace {


const QString kStopped = QStringLiteral("*");

// Both save methods call this before anything else, so whatever is neither insert nor update
// further down can only be the stop.
bool knownMode(const QString &mode)
{
    return mode == S("입력") || mode == S("수정") || mode == S("중지");
}

// A headquarters or team as its stop and restore write it: the register, its history and
// the columns; names are fixed here, never typed.
struct TOrgTable {
    // The register and its history share these column names, which lets stopRow and restoreRow
    // build the statements for both from one description.
    QString table, history;
    QStringList keys; // the code columns before the end date
    QString name, head;
};

// One code column, so the code lists passed along with this table start with the headquarters
// code.
const TOrgTable &hqTable()
{
    static const TOrgTable t{QStringLiteral("pe200t"), QStringLiteral("pe202t"), {QStringLiteral("pe_bncd")},
                             QStringLiteral("pe_bnnm"), QStringLiteral("pe_bnjg")};
    return t;
}

const TOrgTable &teamTable()
{
    // Two code columns, because a team code is unique only within its headquarters. Code lists
    // must give the headquarters first, then the team.
    static const TOrgTable t{QStringLiteral("pe201t"), QStringLiteral("pe203t"),
                             {QStringLiteral("pe_bncd"), QStringLiteral("pe_tmcd")}, QStringLiteral("pe_tmnm"),
                             QStringLiteral("pe_tmjg")};
    return t;
}

// "pe_bncd = :p_pe_bncd AND ..." over the code columns, with their values bound.
QString keyWhere(const TOrgTable &t, const QStringList &codes, TBinds *binds)
{
    // codes is matched to the key columns by position. Extra entries are ignored, which deleteRows
    // uses to carry the end date behind the codes; a missing entry would bind an empty string. For
    // a team the result is "pe_bncd = :p_pe_bncd AND pe_tmcd = :p_pe_tmcd".
    QStringList cond;
    for (int i = 0; i < t.keys.size(); ++i) {
        cond << t.keys.at(i) + QStringLiteral(" = :p_") + t.keys.at(i);
        binds->push_back({QStringLiteral(":p_") + t.keys.at(i), codes.value(i)});
    }
    return cond.join(QStringLiteral(" AND "));
}

// The stop: the row in use is marked "*" with the stop date, and the history keeps it with
// the start date it has in the register, read here inside the write, so neither the list's
// focused row nor another user's change meanwhile can give it another one.
void stopRow(TWriteTx &tx, const TOrgTable &t, const QStringList &codes, const QString &stop, const QString &name,
             const QString &head)
{
    TBinds key;
    const QString where = keyWhere(t, codes, &key);
    // Three bind lists grow from the same key: open finds the row in use, hist fills the history
    // row and mark updates the register. They are kept apart because :p_pe_endt means the open end
    // in open and mark, but the stop date in hist.
    TBinds open = key;
    open.push_back({QStringLiteral(":p_pe_endt"), orgOpenEnd()});
    const QVariant stdt = tx.scalar(QStringLiteral("SELECT pe_stdt FROM %1 WHERE %2 AND pe_endt = :p_pe_endt "
                                                   "AND COALESCE(pe_stat, '') = ''")
                                        .arg(t.table, where),
                                    open);
    // No row means that the code is unknown or already stopped. Throwing here leaves before the
    // history insert, so no history row appears without a stop.
    if (!stdt.isValid())
        throw TStaffRefusal(staffNoRowUpdated());
    TBinds hist = key;
    hist.push_back({QStringLiteral(":p_pe_endt"), stop});
    hist.push_back({QStringLiteral(":p_pe_stdt"), stdt.toString()});
    hist.push_back({QStringLiteral(":p_") + t.name, name});
    hist.push_back({QStringLiteral(":p_") + t.head, head});
    // Column names and placeholders come from the same list, so they cannot drift apart. A further
    // history column needs an entry in cols and a bind in hist under ":p_" plus its name.
    QStringList cols = t.keys, params;
    cols << QStringLiteral("pe_endt") << QStringLiteral("pe_stdt") << t.name << t.head;
    for (const QString &c : cols)
        params << QStringLiteral(":p_") + c;
    tx.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.history, cols.join(QStringLiteral(", ")), params.join(QStringLiteral(", "))),
            hist);
    // The update needs the old and the new end date at once, hence the second name :p_pe_stop
    // beside :p_pe_endt.
    TBinds mark = open;
    mark.push_back({QStringLiteral(":p_pe_stop"), stop});
    // The name and head given by the caller go to the history only; the register row keeps its
    // own. execExpect reports the refusal text when the row no longer matches.
    tx.execExpect(QStringLiteral("UPDATE %1 SET pe_endt = :p_pe_stop, pe_stat = '*' WHERE %2 AND pe_endt = :p_pe_endt").arg(t.table, where),
                  mark, staffNoRowUpdated());
}

// The restore: the stopped row of that end date is in use again and leaves the history.
void restoreRow(TWriteTx &tx, const TOrgTable &t, const QStringList &codes, const QString &endt)
{
    TBinds key;
    const QString where = keyWhere(t, codes, &key);
    // endt is the stop date that stopRow wrote to both tables, so the same key finds the stopped
    // register row and its history copy.
    key.push_back({QStringLiteral(":p_pe_endt"), endt});
    TBinds open = key;
    // As in the stop, the new end date needs its own name, because :p_pe_endt already holds the
    // one searched for.
    open.push_back({QStringLiteral(":p_pe_open"), orgOpenEnd()});
    tx.execExpect(QStringLiteral("UPDATE %1 SET pe_endt = :p_pe_open, pe_stat = '' WHERE %2 AND pe_endt = :p_pe_endt "
                                 "AND pe_stat = '*'")
                      .arg(t.table, where),
                  open, staffNoRowUpdated());
    // Only the history row of this stop goes; rows of the same code with other end dates stay. The
    // update runs first, so a row that is not stopped fails before anything is removed here.
    tx.exec(QStringLiteral("DELETE FROM %1 WHERE %2 AND pe_endt = :p_pe_endt").arg(t.history, where), key);
}

// Deletes the ticked rows by their code and end date; a row gone meanwhile fails the whole
// delete, so "삭제 되었습니다" never stands for a row that was not there.
void deleteRows(TWriteTx &tx, const TOrgTable &t, const QList<QStringList> &rows)
{
    for (const QStringList &r : rows) {
        TBinds key;
        const QString where = keyWhere(t, r, &key);
        // The end date follows the codes, so its index equals the number of key columns: 1 in
        // {headquarters, end date}, 2 in {headquarters, team, end date}.
        key.push_back({QStringLiteral(":p_pe_endt"), r.value(t.keys.size())});
        tx.execExpect(QStringLiteral("DELETE FROM %1 WHERE %2 AND pe_endt = :p_pe_endt").arg(t.table, where), key,
                      Db::msgNoRowToDelete());
    }
}

} // namespace

// Asks all checks in a single query and returns the label of the first one, in list order, that
// finds a record; empty when none does. params holds placeholder names with their values, and the
// columns of each check must stand in the same order as params.
QString firstUsage(const QList<TUsageColumn> &checks, const QList<QPair<QString, QString>> &params)
{
    QStringList parts;
    TBinds binds;
    for (const auto &p : params)
        binds.push_back({p.first, p.second});
    int order = 0;
    QStringList labels;
    for (const TUsageColumn &c : checks) {
        // The number is counted and the label stored before the table test, so skipped tables keep
        // their place. With the second of three tables absent, the selects carry 1 and 3, and a
        // hit of 3 still reads the third label.
        ++order;
        labels << c.label;
        if (!Db::tableExists(c.table))
            continue; // a module that is not installed holds no records
        QStringList cond;
        for (int i = 0; i < c.columns.size() && i < params.size(); ++i)
            cond << c.columns.at(i) + QStringLiteral(" = ") + params.at(i).first;
        // RDB$DATABASE is Firebird's system table with exactly one row, so each select yields its
        // number once or not at all, however many records match.
        parts << QStringLiteral("SELECT %1 AS ord FROM RDB$DATABASE WHERE EXISTS (SELECT 1 FROM %2 WHERE %3)")
                     .arg(order)
                     .arg(c.table, cond.join(QStringLiteral(" AND ")));
    }
    // With none of the tables installed there is nothing to ask, and an empty union would not be
    // valid SQL.
    if (parts.isEmpty())
        return {};
    // Several checks may hit; sorting by the number makes the earliest in the list win, so the
    // order of the checks decides which label the user sees.
    const QVariant hit = Db::scalar(QStringLiteral("SELECT FIRST 1 ord FROM (") + parts.join(QStringLiteral(" UNION ALL ")) +
                                        QStringLiteral(") ORDER BY ord"),
                                    binds);
    if (!hit.isValid() || hit.isNull())
        return {};
    return labels.value(hit.toInt() - 1);
}

// ---------------------------------------------------------------- headquarters

namespace OrgHq {

QSqlQuery list(bool stoppedOnly, bool all)
{
    // TKEY joins code and end date into one row key. The COALESCE is needed because joining with
    // NULL gives NULL in SQL. The left join keeps headquarters without a head in the list.
    QString sql = QStringLiteral(
        "SELECT a.pe_bncd AS BNCD, a.pe_bnnm AS BNNM, b.pe_name AS BNJGNM, a.pe_stdt AS STDT, a.pe_endt AS ENDT, "
        "a.pe_bnjg AS BNJG, TRIM(CASE WHEN a.pe_stat = '*' THEN '%1' ELSE '' END) AS SAYONG, "
        "a.pe_bncd || COALESCE(a.pe_endt, '') AS TKEY "
        "FROM pe200t a LEFT JOIN pe101t b ON b.pe_sabn = a.pe_bnjg")
                      .arg(S("중지"));
    // stoppedOnly wins over all; with neither set, the stopped rows are left out.
    if (stoppedOnly)
        sql += QStringLiteral(" WHERE a.pe_stat = '*'");
    else if (!all)
        sql += QStringLiteral(" WHERE COALESCE(a.pe_stat, '') <> '*'");
    return Db::exec(sql + QStringLiteral(" ORDER BY a.pe_bncd"));
}

QString usageOf(const QString &bncd)
{
    // Staff and teams come first: a headquarters they still name cannot go, or their
    // division code would point at nothing.
    static const QList<TUsageColumn> checks = {
        {QStringLiteral("pe101t"), {QStringLiteral("pe_bncd")}, S("인사데이터")},
        {QStringLiteral("pe201t"), {QStringLiteral("pe_bncd")}, S("부서등록")},
        {QStringLiteral("tr110t"), {QStringLiteral("ga_aebn")}, S("제작기획본부")},
        {QStringLiteral("tr110t"), {QStringLiteral("ga_crbn")}, S("제작CR본부")},
        {QStringLiteral("tr110t"), {QStringLiteral("ga_pdbn")}, S("제작PD 본부")},
        {QStringLiteral("me110t"), {QStringLiteral("bm_bncd")}, S("매체전파데이터")},
        {QStringLiteral("me120t"), {QStringLiteral("pm_bncd")}, S("매체인쇄데이터")},
        {QStringLiteral("me140t"), {QStringLiteral("it_bncd")}, S("매체인터넷데이터")},
        {QStringLiteral("me150t"), {QStringLiteral("oy_bncd")}, S("매체옥외데이터에")},
        {QStringLiteral("kb210t"), {QStringLiteral("kb_bncd")}, S("경비입력데이터")},
    };
    // The single parameter is compared with the one column of each check. tr110t stands in the
    // list three times so that the refusal can name the role in which the code is used.
    return firstUsage(checks, {{QStringLiteral(":p_pe_bncd"), bncd}});
}

TStaffOutcome save(const QString &mode, const THeadquarters &typed, const TStaffAsk &ask)
{
    // The start date read as a date and written "yyyy-mm-dd" ("2026-3-5" is the 5th of March).
    THeadquarters hq = typed;
    // Text that cannot be read as a date stays as typed, and the Get_date check below then judges
    // it.
    hq.stdt = TypedDate::normalized(typed.stdt).value_or(typed.stdt);
    if (!knownMode(mode))
        return TStaffOutcome::refused(S("입력인지 수정인지 알수 없습니다. !!"));
    if (hq.bncd.trimmed().isEmpty())
        return TStaffOutcome::refused(S("본부코드가 없습니다.!!"), QStringLiteral("ac_bncd"));
    if (!TPublicFUNC_Date::Get_date(hq.stdt))
        return TStaffOutcome::refused(S("시작일이 정확하지 않습니다. ^_^ "), QStringLiteral("ac_stdt"));
    if (hq.bnnm.trimmed().isEmpty())
        return TStaffOutcome::refused(S("본부명이 없습니다.!!"), QStringLiteral("ac_bnnm"));
    // A missing head is allowed once the user confirms it. Stopping a headquarters without a head
    // therefore asks two questions, and No to either ends the save before any write.
    if (hq.bnjg.trimmed().isEmpty() && !ask(S("본부장이 없습니까 ?")))
        return TStaffOutcome::declined();
    // The end date is not part of the condition, so the code of a stopped headquarters counts as
    // taken too. That keeps one register row per code.
    if (mode == S("입력") &&
        Db::exists(QStringLiteral("SELECT 1 FROM pe200t WHERE pe_bncd = :p_pe_bncd"), {{":p_pe_bncd", hq.bncd}}))
        return TStaffOutcome::refused(S("이미 등록된 [본부코드] 입니다.!"), QStringLiteral("ac_bncd"));
    if (mode == S("중지") && !ask(QStringLiteral("[") + hq.bncd + QStringLiteral(" ") + hq.bnnm + S("]을(를) 사용중지 하시겠습니까 ?")))
        return TStaffOutcome::declined();

    // Insert and update share these binds, and each statement uses all five names; a new column
    // has to go into the binds and both statements.
    const TBinds row = {{":p_pe_bncd", hq.bncd},   {":p_pe_endt", orgOpenEnd()}, {":p_pe_stdt", hq.stdt},
                        {":p_pe_bnnm", hq.bnnm},   {":p_pe_bnjg", hq.bnjg}};
    if (mode == S("입력")) {
        return staffWrite(
            [&](TWriteTx &tx) {
                tx.exec(QStringLiteral("INSERT INTO pe200t (pe_bncd, pe_endt, pe_stdt, pe_bnnm, pe_bnjg) "
                                       "VALUES (:p_pe_bncd, :p_pe_endt, :p_pe_stdt, :p_pe_bnnm, :p_pe_bnjg)"),
                        row);
            },
            S("입력 되었습니다"));
    }
    if (mode == S("수정")) {
        return staffWrite(
            [&](TWriteTx &tx) {
                // Only the row with the open end date is matched. A stopped row carries its stop
                // date instead, so editing one ends in the refusal rather than a silent change.
                tx.execExpect(QStringLiteral("UPDATE pe200t SET pe_stdt = :p_pe_stdt, pe_bnnm = :p_pe_bnnm, "
                                             "pe_bnjg = :p_pe_bnjg WHERE pe_bncd = :p_pe_bncd AND pe_endt = :p_pe_endt"),
                              row, staffNoRowUpdated());
            },
            S("수정 되었습니다"));
    }
    // Stop: the date field holds the stop date.
    return staffWrite([&](TWriteTx &tx) { stopRow(tx, hqTable(), {hq.bncd}, hq.stdt, hq.bnnm, hq.bnjg); },
                      S("중지 처리 되었습니다"));
}

TStaffOutcome restore(const QString &bncd, const QString &bnnm, const QString &endt, const TStaffAsk &ask)
{
    if (!ask(QStringLiteral("[") + bncd + QStringLiteral(" ") + bnnm + S("]의 사용중지를 복구 하시겠습니까 ?")))
        return TStaffOutcome::declined();
    // endt must be the end date shown in the row being restored, that is, its stop date; the open
    // end is put back by restoreRow.
    return staffWrite([&](TWriteTx &tx) { restoreRow(tx, hqTable(), {bncd}, endt); }, S("복구 처리 되었습니다"));
}

TStaffOutcome remove(const QList<QPair<QString, QString>> &rows, const TStaffAsk &ask)
{
    if (rows.isEmpty())
        return TStaffOutcome::refused(S("삭제할 본부코드를 Check 해 주세요"));
    // Every ticked code is checked before the question and before any delete, so one code in use
    // refuses the whole batch.
    for (const auto &r : rows) {
        const QString label = usageOf(r.first);
        if (!label.isEmpty())
            return TStaffOutcome::refused(label + S("에 해당본부 코드를 사용 중 입니다. 삭제 불가"));
    }
    if (!ask(S("Check한 본부코드 ") + QString::number(rows.size()) + S("건을 삭제 하시겠습니까 ?")))
        return TStaffOutcome::declined();
    return staffWrite(
        [&](TWriteTx &tx) {
            // Each pair is the code and the end date, in the order deleteRows expects. Only the
            // register is touched; history rows stay.
            QList<QStringList> keys;
            for (const auto &r : rows)
                keys << QStringList{r.first, r.second};
            deleteRows(tx, hqTable(), keys);
        },
        S("삭제 되었습니다"), S("삭제실패."));
}

} // namespace OrgHq

// ---------------------------------------------------------------- teams

namespace OrgTeam {

// bncd matters only when both flags are off: the stopped list and the full list run over every
// headquarters.
QSqlQuery list(const QString &bncd, bool stoppedOnly, bool all)
{
    QString sql = QStringLiteral(
        "SELECT a.pe_bncd AS BNCD, a.pe_tmcd AS TMCD, a.pe_tmnm AS TMNM, b.pe_name AS TMJGNM, a.pe_stdt AS STDT, "
        "a.pe_endt AS ENDT, a.pe_tmjg AS TMJG, TRIM(CASE WHEN a.pe_stat = '*' THEN '%1' ELSE '' END) AS SAYONG, "
        "a.pe_bncd || a.pe_tmcd || COALESCE(a.pe_endt, '') AS TKEY "
        "FROM pe201t a LEFT JOIN pe101t b ON b.pe_sabn = a.pe_tmjg")
                      .arg(S("중지"));
    TBinds binds;
    if (stoppedOnly) {
        sql += QStringLiteral(" WHERE a.pe_stat = '*'");
    } else if (!all) {
        sql += QStringLiteral(" WHERE a.pe_bncd = :p_pe_bncd AND COALESCE(a.pe_stat, '') = ''");
        // The value is bound only in the branch whose SQL contains the placeholder; the other two
        // run without binds.
        binds.push_back({QStringLiteral(":p_pe_bncd"), bncd});
    }
    return Db::exec(sql + QStringLiteral(" ORDER BY a.pe_bncd, a.pe_tmcd"), binds);
}

QSqlQuery members(const QString &bncd, const QString &tmcd)
{
    // An end date that is NULL, empty or just blanks counts as none, so people with an end date
    // entered are not listed.
    return Db::exec(QStringLiteral("SELECT pe_sabn AS PE_SABN, pe_name AS PE_NAME, pe_bncd AS PE_BNCD, pe_tmcd AS PE_TMCD "
                                   "FROM pe101t WHERE pe_bncd = :p_pe_bncd AND pe_tmcd = :p_pe_tmcd "
                                   "AND COALESCE(TRIM(pe_endt), '') = '' ORDER BY pe_sabn"),
                    {{":p_pe_bncd", bncd}, {":p_pe_tmcd", tmcd}});
}

QSqlQuery printRows()
{
    // There is no status filter, so stopped teams are printed as well. The headquarters is joined
    // by code alone, which gives one line per team because its save refuses a code already
    // registered; a second row for a code would double its teams.
    return Db::exec(QStringLiteral(
        "SELECT a.pe_bncd AS PE_BNCD, d.pe_bnnm AS PE_BNNM, a.pe_tmcd AS PE_TMCD, a.pe_tmnm AS PE_TMNM, "
        "a.pe_tmjg AS PE_TMJG, h.pe_name AS PE_NAME FROM pe201t a "
        "LEFT JOIN pe200t d ON d.pe_bncd = a.pe_bncd LEFT JOIN pe101t h ON h.pe_sabn = a.pe_tmjg "
        "ORDER BY a.pe_bncd, a.pe_tmcd"));
}

QString usageOf(const QString &bncd, const QString &tmcd)
{
    // The column pairs stand headquarters first, as the parameters do below. Both must match in
    // the same record, so team 01 of one headquarters is not held back by team 01 of another.
    static const QList<TUsageColumn> checks = {
        {QStringLiteral("pe101t"), {QStringLiteral("pe_bncd"), QStringLiteral("pe_tmcd")}, S("인사데이터")},
        {QStringLiteral("tr110t"), {QStringLiteral("ga_aebn"), QStringLiteral("ga_aetm")}, S("제작기획본부")},
        {QStringLiteral("tr110t"), {QStringLiteral("ga_crbn"), QStringLiteral("ga_crtm")}, S("제작CR본부")},
        {QStringLiteral("tr110t"), {QStringLiteral("ga_pdbn"), QStringLiteral("ga_pdtm")}, S("제작P D 본부")},
        {QStringLiteral("me110t"), {QStringLiteral("bm_bncd"), QStringLiteral("bm_tmcd")}, S("매체전파데이터")},
        {QStringLiteral("me120t"), {QStringLiteral("pm_bncd"), QStringLiteral("pm_tmcd")}, S("매체인쇄데이터")},
        {QStringLiteral("me140t"), {QStringLiteral("it_bncd"), QStringLiteral("it_tmcd")}, S("매체인터넷데이터")},
        {QStringLiteral("me150t"), {QStringLiteral("oy_bncd"), QStringLiteral("oy_tmcd")}, S("매체옥외데이터에")},
        {QStringLiteral("kb210t"), {QStringLiteral("kb_bncd"), QStringLiteral("kb_tmcd")}, S("경비입력데이터")},
    };
    return firstUsage(checks, {{QStringLiteral(":p_pe_bncd"), bncd}, {QStringLiteral(":p_pe_tmcd"), tmcd}});
}

TStaffOutcome save(const QString &mode, const TTeam &typed, const TStaffAsk &ask)
{
    // The start date read as a date and written "yyyy-mm-dd" ("2026-3-5" is the 5th of March).
    TTeam team = typed;
    // Normalizing comes before the checks, so the date that is checked is also the one written,
    // whether as start date or, in a stop, as stop date.
    team.stdt = TypedDate::normalized(typed.stdt).value_or(typed.stdt);
    if (!knownMode(mode))
        return TStaffOutcome::refused(S("입력인지 수정인지 알수 없습니다. !!"));
    if (team.bncd.trimmed().isEmpty())
        return TStaffOutcome::refused(S("본부코드가 없습니다.!!"), QStringLiteral("ac_bncd"));
    if (team.tmcd.trimmed().isEmpty())
        return TStaffOutcome::refused(S("팀코드가 없습니다.!!"), QStringLiteral("ac_tmcd"));
    if (!TPublicFUNC_Date::Get_date(team.stdt))
        return TStaffOutcome::refused(S("시작일이 정확하지 않습니다. ^_^ "), QStringLiteral("ac_stdt"));
    if (team.tmnm.trimmed().isEmpty())
        return TStaffOutcome::refused(S("팀명이 없습니다.!!"), QStringLiteral("ac_tmnm"));
    if (team.tmjg.trimmed().isEmpty() && !ask(S("팀장이 없습니까 ?")))
        return TStaffOutcome::declined();
    // This key serves the duplicate check, which ignores the end date: a stopped team still blocks
    // its code within the headquarters. The same team code under another headquarters is free.
    const TBinds key = {{":p_pe_bncd", team.bncd}, {":p_pe_tmcd", team.tmcd}};
    if (mode == S("입력")) {
        // A stopped headquarters still takes new teams; an unknown one does not.
        if (!Db::exists(QStringLiteral("SELECT 1 FROM pe200t WHERE pe_bncd = :p_pe_bncd"), {{":p_pe_bncd", team.bncd}}))
            return TStaffOutcome::refused(S("등록된 [본부코드: ") + team.bncd + S("] 가 없습니다.!"), QStringLiteral("ac_bncd"));
        if (Db::exists(QStringLiteral("SELECT 1 FROM pe201t WHERE pe_bncd = :p_pe_bncd AND pe_tmcd = :p_pe_tmcd"), key))
            return TStaffOutcome::refused(S("이미 등록된 [팀코드] 입니다.!"), QStringLiteral("ac_tmcd"));
    }
    if (mode == S("중지") &&
        !ask(QStringLiteral("[") + team.tmcd + QStringLiteral(" ") + team.tmnm + S("]을(를) 사용중지 하시겠습니까 ?")))
        return TStaffOutcome::declined();

    // One text serves all three modes, for example "[수정] 되었습니다." after an update.
    const QString done = QStringLiteral("[") + mode + S("] 되었습니다.");
    const TBinds row = {{":p_pe_bncd", team.bncd}, {":p_pe_tmcd", team.tmcd}, {":p_pe_endt", orgOpenEnd()},
                        {":p_pe_stdt", team.stdt}, {":p_pe_tmnm", team.tmnm}, {":p_pe_tmjg", team.tmjg}};
    if (mode == S("입력")) {
        return staffWrite(
            [&](TWriteTx &tx) {
                tx.exec(QStringLiteral("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_endt, pe_stdt, pe_tmnm, pe_tmjg) "
                                       "VALUES (:p_pe_bncd, :p_pe_tmcd, :p_pe_endt, :p_pe_stdt, :p_pe_tmnm, :p_pe_tmjg)"),
                        row);
            },
            done);
    }
    if (mode == S("수정")) {
        return staffWrite(
            [&](TWriteTx &tx) {
                // The codes and the open end date pick the row and are never changed here; giving
                // a team another code is not an update. A stopped team does not match and ends in
                // the refusal.
                tx.execExpect(QStringLiteral("UPDATE pe201t SET pe_stdt = :p_pe_stdt, pe_tmnm = :p_pe_tmnm, pe_tmjg = :p_pe_tmjg "
                                             "WHERE pe_bncd = :p_pe_bncd AND pe_tmcd = :p_pe_tmcd AND pe_endt = :p_pe_endt"),
                              row, staffNoRowUpdated());
            },
            done);
    }
    // The codes follow the key order of teamTable. The start date for the history is not passed,
    // since stopRow reads it from the register.
    return staffWrite([&](TWriteTx &tx) { stopRow(tx, teamTable(), {team.bncd, team.tmcd}, team.stdt, team.tmnm, team.tmjg); },
                      done);
}

TStaffOutcome restore(const QString &bncd, const QString &tmcd, const QString &tmnm, const QString &endt,
                      const TStaffAsk &ask)
{
    // The name appears in the question only; the row is found by both codes and the end date.
    if (!ask(QStringLiteral("[") + tmcd + QStringLiteral(" ") + tmnm + S("]의 사용중지를 복구 하시겠습니까 ?")))
        return TStaffOutcome::declined();
    return staffWrite([&](TWriteTx &tx) { restoreRow(tx, teamTable(), {bncd, tmcd}, endt); }, S("복구 처리 되었습니다"));
}

TStaffOutcome remove(const QList<TKey> &rows, const TStaffAsk &ask)
{
    if (rows.isEmpty())
        return TStaffOutcome::refused(S("삭제할 Data를 Check 해 주세요"));
    // As with headquarters, the first team in use refuses all ticked rows before the user is
    // asked. The check goes by the codes, without the end date.
    for (const TKey &r : rows) {
        const QString label = usageOf(r.bncd, r.tmcd);
        if (!label.isEmpty())
            return TStaffOutcome::refused(label + S("에 해당본부,팀 코드를 사용 중 입니다. 삭제 불가"));
    }
    if (!ask(S("Check한 항목 데이터 ") + QString::number(rows.size()) + S("건을 삭제 하시겠습니까 ?")))
        return TStaffOutcome::declined();
    return staffWrite(
        [&](TWriteTx &tx) {
            // Three values per row, with the end date last, where deleteRows looks for it behind
            // the two code columns.
            QList<QStringList> keys;
            for (const TKey &r : rows)
                keys << QStringList{r.bncd, r.tmcd, r.endt};
            deleteRows(tx, teamTable(), keys);
        },
        QString(), S("삭제실패."));
}

// Changes the headquarters and team in the employee's own record. name, bnnm and tmnm only word
// the question; the codes decide the target, and each refusal names the field to correct.
TStaffOutcome moveEmployee(const QString &sabn, const QString &name, const QString &bncd, const QString &bnnm,
                           const QString &tmcd, const QString &tmnm, const TStaffAsk &ask)
{
    if (sabn.trimmed().isEmpty())
        return TStaffOutcome::refused(S("부서 변경을 할 직원을 위 그리드에서 Click 해 주세요"), QStringLiteral("C_name"));
    if (bncd.trimmed().isEmpty())
        return TStaffOutcome::refused(S("변경 할 본부를 기록 해 주세요"), QStringLiteral("C_bncd"));
    if (tmcd.trimmed().isEmpty())
        return TStaffOutcome::refused(S("변경 할 부서를 기록 해 주세요"), QStringLiteral("C_tmcd"));
    // A typed target that was never looked up must still be a team in use.
    if (!Db::exists(QStringLiteral("SELECT 1 FROM pe201t WHERE pe_bncd = :p_pe_bncd AND pe_tmcd = :p_pe_tmcd "
                                   "AND COALESCE(pe_stat, '') = ''"),
                    {{":p_pe_bncd", bncd}, {":p_pe_tmcd", tmcd}}))
        return TStaffOutcome::refused(S("팀코드가 없습니다."), QStringLiteral("C_tmcd"));
    if (!ask(QStringLiteral("[") + name + S("]님을 ") + bnnm + QStringLiteral(" ") + tmnm + S(" 부서로\r\n변경 하시겠습니까?")))
        return TStaffOutcome::declined();
    return staffWrite(
        [&](TWriteTx &tx) {
            // Both codes are set in one statement, so the employee never has the new headquarters
            // with the old team. An employee number that matches no record ends in the refusal
            // instead of a success message.
            tx.execExpect(QStringLiteral("UPDATE pe101t SET pe_bncd = :p_pe_bncd, pe_tmcd = :p_pe_tmcd WHERE pe_sabn = :p_pe_sabn"),
                          {{":p_pe_bncd", bncd}, {":p_pe_tmcd", tmcd}, {":p_pe_sabn", sabn}}, staffNoRowUpdated());
        },
        S("변경 되었습니다"));
}

} // namespace OrgTeam
