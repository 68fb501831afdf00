/*
 * Maintains the bus register bs302t and carries its changes over to the postings in bs210t. Both
 * tables identify a bus by company, route, sub-number and bus number in columns of the same names,
 * so one WHERE text and one set of binds serve both. The writing functions test their input, ask
 * where a question is needed and only then write inside busWrite(). Stopping a bus or moving it to
 * another route changes register and postings in the same write, since the postings would
 * otherwise keep a wrong end or lose their bus.
 */
#include "bus/BusRoutes.h"

#include <algorithm>

#include "bus/BusSql.h"
#include "core/entry/TypedDate.h"
#include "core/Db.h"
#include "master/ClientLogic.h"
#include "core/PublicFunc.h"
#include "core/Text.h"

#include <QSqlQuery>

namespace {


// Supplies exactly the four names used in kRouteKeyWhere; the two must be changed together.
TBinds routeKeyBinds(const TBusRoute &b)
{
    return {{":p_bs_mscd", b.mscd}, {":p_bs_nsno", b.nsno}, {":p_bs_sbno", b.sbno}, {":p_bs_bs01", b.bs01}};
}

// The columns carry no table alias, so the text fits a plain SELECT, UPDATE or DELETE on either
// table.
const char *kRouteKeyWhere = "bs_mscd = :p_bs_mscd AND bs_nsno = :p_bs_nsno AND bs_sbno = :p_bs_sbno AND bs_bs01 = :p_bs_bs01";

bool busExists(const TBusRoute &b)
{
    return Db::exists(QStringLiteral("SELECT 1 FROM bs302t WHERE ") + kRouteKeyWhere, routeKeyBinds(b));
}

// A bus is in service while its stop date is null or empty text.
const char *kInService = "COALESCE(b.bs_endt, '') = ''";

} // namespace

namespace BusRoutes {

QSqlQuery companies(const QString &text, bool includeStopped)
{
    // An empty service condition brings in the stopped buses too. Transport companies are
    // recognised here by a client code beginning with 'B'.
    QString sql = BusSql::companiesSql("CLNM", includeStopped ? QString() : QString::fromLatin1(kInService),
                                       QStringLiteral("SUBSTRING(c.ad_clcd FROM 1 FOR 1) = 'B'"));
    TBinds b;
    if (!text.isEmpty()) {
        // Typed text as the client search compares it: "%" and "_" stand for themselves.
        sql += QStringLiteral(" AND ") + containsUpper(QStringLiteral("c.ad_clnm"), QStringLiteral(":p_ad_clnm"));
        b.push_back({":p_ad_clnm", text.left(200)});
    }
    return Db::exec(sql + QStringLiteral(" ORDER BY c.ad_clcd"), b);
}

QSqlQuery buses(const QString &mscd, bool includeStopped)
{
    // STAT shows 'NO' for a stopped bus, so the rows stay distinguishable when includeStopped lets
    // both sorts in. The condition is appended with AND, which relies on the shared SELECT already
    // having its WHERE clause.
    return Db::exec(BusSql::companyBusesSql(QString::fromLatin1(BusSql::kBusKey) +
                                            QStringLiteral(" AS TKEY, b.bs_mscd AS BS_MSCD, "
                                                           "c.ad_clnm AS MSNM, b.bs_nsno AS NSNO, b.bs_sbno AS SBNO, b.bs_bs02 AS BS02, "
                                                           "b.bs_bs01 AS BS01, b.bs_nsnm AS NSNM, b.bs_bsku AS BSKU, "
                                                           "CASE WHEN COALESCE(b.bs_endt, '') <> '' THEN CAST('NO' AS VARCHAR(2)) ELSE "
                                                           "CAST(' ' AS VARCHAR(2)) END AS STAT")) +
                        (includeStopped ? QString() : QStringLiteral(" AND ") + kInService) +
                        QStringLiteral(" ORDER BY b.bs_nsno, b.bs_bs01"),
                    {{":p_bs_mscd", mscd}});
}

// Checks the required fields, then inserts or updates by the four-part key. An update cannot
// change that key, because its parts only select the row; a change of route goes through
// moveRoute().
TBusOutcome save(const QString &mode, const TBusRoute &bus)
{
    using O = TBusOutcome;
    if (bus.mscd.isEmpty())
        return O::refused(S("운수회사코드가 없습니다."), "ac_clcd");
    if (bus.nsno.isEmpty())
        return O::refused(S("노선번호가 없습니다."), "ac_nsno");
    if (bus.sbno.isEmpty())
        return O::refused(S("SUB N0가 없습니다."), "ac_sbno");
    if (bus.bs02.isEmpty())
        return O::refused(S("버스번호 앞자리의 한글이 없습니다."), "ac_bs02");
    if (bus.bs01.isEmpty())
        return O::refused(S("버스번호 뒷자리의 숫자가 없습니다."), "ac_bs01");
    if (bus.bsku.isEmpty())
        return O::refused(S("운행구분값이 없습니다."), "ac_bsku");
    const bool insert = mode != S("수정");
    // Looked up before the write so that a duplicate or a missing bus gets a clear message rather
    // than a database error.
    const bool exists = busExists(bus);
    if (insert && exists)
        return O::refused(S("이미 등록된 노선,버스코드가 있습니다.!"));
    if (!insert && !exists)
        return O::refused(S("수정 할  코드가 없습니다. 수정 메뉴를 선택한 후 입력 하세요!"));
    TBinds b = routeKeyBinds(bus);
    b.insert(b.end(), {{":p_bs_bs02", bus.bs02}, {":p_bs_nsnm", bus.nsnm}, {":p_bs_bsku", bus.bsku}});
    return busWrite(
        [&](TWriteTx &tx) {
            // Neither statement writes bs_endt, so editing a stopped bus does not bring it back
            // into service. The count is tested because the bus may have been deleted since
            // busExists() saw it.
            if (insert)
                tx.exec("INSERT INTO bs302t (bs_mscd, bs_nsno, bs_sbno, bs_bs01, bs_bs02, bs_nsnm, bs_stat, bs_endd, bs_bsku) "
                        "VALUES (:p_bs_mscd, :p_bs_nsno, :p_bs_sbno, :p_bs_bs01, :p_bs_bs02, :p_bs_nsnm, '', '', :p_bs_bsku)",
                        b);
            else if (tx.execCount(QStringLiteral("UPDATE bs302t SET bs_bs02 = :p_bs_bs02, bs_nsnm = :p_bs_nsnm, "
                                                 "bs_bsku = :p_bs_bsku, bs_stat = '', bs_endd = '' WHERE ") +
                                      kRouteKeyWhere,
                                  b) == 0)
                throw TBusRefusal(S("수정 할  코드가 없습니다. 수정 메뉴를 선택한 후 입력 하세요!"));
        },
        insert ? S("입력 되었습니다") : S("수정 되었습니다"));
}

// Ends a bus's service on endt and cuts its postings back to that day. With a stop on 2026-03-05,
// a posting running to 2026-03-31 or without an end now ends on 2026-03-05, while one that ended
// on 2026-02-28 is left alone.
TBusOutcome stop(const TBusRoute &bus, const QString &endt, const TBusAsk &ask)
{
    if (!TPublicFUNC::Get_date(endt))
        return TBusOutcome::refused(S("사용중지 일자가 정확하지 않습니다"), "ac_endt");
    if (!busExists(bus))
        return TBusOutcome::refused(S("중지 처리할 버스번호가 데이터베이스에 없습니다."));
    if (!ask(QStringLiteral("[") + bus.mscd + '-' + bus.nsno + '-' + bus.sbno + '-' + bus.bs01 + QStringLiteral("] \r\n") +
             S("해당 버스를 중지 처리 하시겠습니까?")))
        return TBusOutcome::declined();
    // Unpadded, "2026-3-5" would compare as later than "2026-03-31", because '3' follows '0' at
    // the sixth character, and that posting would run on past the stop.
    TBinds b = routeKeyBinds(bus);
    // Compared with the postings' ends as text: written in the stored form.
    b.push_back({":p_bs_endt", TypedDate::normalized(endt).value_or(endt)});
    return busWrite(
        [&](TWriteTx &tx) {
            // The register row must exist, and its absence is reported with the message given. The
            // postings below go through a plain exec(), since a bus without any is a normal case.
            tx.execExpect(QStringLiteral("UPDATE bs302t SET bs_endt = :p_bs_endt WHERE ") + kRouteKeyWhere, b, S("중지 처리할 버스번호가 데이터베이스에 없습니다."));
            // Postings that ended before the stop keep their own end.
            tx.exec(QStringLiteral("UPDATE bs210t SET bs_endt = :p_bs_endt WHERE ") + kRouteKeyWhere +
                        QStringLiteral(" AND (COALESCE(bs_endt, '') = '' OR bs_endt > :p_bs_endt)"),
                    b);
        },
        {});
}

TBusOutcome remove(const QList<TBusRoute> &ticked, const TBusAsk &ask)
{
    if (ticked.isEmpty())
        return TBusOutcome::refused(S("삭제할 Data를 Check 해 주세요"));
    // Every ticked bus is tested before the question is asked, and a single one with postings
    // refuses the whole request. Deleting it would leave those postings pointing at a bus that is
    // no longer registered.
    for (const TBusRoute &t : ticked)
        if (Db::exists(QStringLiteral("SELECT 1 FROM bs210t WHERE ") + kRouteKeyWhere, routeKeyBinds(t)))
            return TBusOutcome::refused(S("광고게제등록 테이블에서 현재의 코드를 사용 하였습니다. ") + QStringLiteral("\r\n[") +
                                        t.bs01 + S("] 이 코드를 해제 한 후 처리 하세요.!"));
    if (!ask(S("Check한 데이터 ") + QString::number(ticked.size()) + S("건을 삭제 하시겠습니까 ?")))
        return TBusOutcome::declined();
    return busWrite(
        [&](TWriteTx &tx) {
            for (const TBusRoute &t : ticked)
                tx.execExpect(QStringLiteral("DELETE FROM bs302t WHERE ") + kRouteKeyWhere, routeKeyBinds(t), Db::msgNoRowToDelete());
        },
        {}, S("삭제실패."));
}

// The names stand in the order of the seven columns that printRows() selects; change both
// together.
QStringList printFields() { return {"BS_MSCD", S("운수회사"), S("노선"), S("버스지역"), S("버스번호"), S("노선이름"), S("버스종류")}; }

// An empty mscd prints the buses of all companies. Stopped buses are included, and the outer join
// keeps a bus whose company has no client row.
QSqlQuery printRows(const QString &mscd)
{
    QString sql = QStringLiteral("SELECT b.bs_mscd, c.ad_clnm, b.bs_nsno, b.bs_bs02, b.bs_bs01, b.bs_nsnm, b.bs_bsku "
                                 "FROM bs302t b LEFT OUTER JOIN client c ON c.ad_clcd = b.bs_mscd");
    TBinds bind;
    if (!mscd.isEmpty()) {
        sql += QStringLiteral(" WHERE b.bs_mscd = :p_bs_mscd");
        bind.push_back({":p_bs_mscd", mscd});
    }
    return Db::exec(sql + QStringLiteral(" ORDER BY b.bs_nsno, b.bs_bs01"), bind);
}

// ---------------------------------------------------------------- route change

QSqlQuery routeBuses(const TRouteFilter &f)
{
    // The join gives one row per posting, so a bus with three postings appears three times with
    // the same TKEY, and a bus without any appears once with empty posting columns. CTNO is split
    // for display: "202603001" becomes "2026-03-001", the form that removeContractPostings() takes
    // apart again.
    QString sql = QStringLiteral(
        "SELECT b.bs_mscd || b.bs_nsno || b.bs_sbno || b.bs_bs01 AS TKEY, b.bs_mscd AS BS_MSCD, b.bs_nsno AS NSNO, "
        "b.bs_bs02 AS BS02, b.bs_bs01 AS BSNO, b.bs_sbno AS SBNO, c.bs_desc AS TDESC, "
        "CASE WHEN b.bs_endt IS NOT NULL THEN CAST('NO' AS VARCHAR(2)) ELSE CAST(' ' AS VARCHAR(2)) END AS TSTAT, "
        "p.bs_stdt AS TSTDT, p.bs_endt AS TENDT, "
        "CASE WHEN p.bs_ctno IS NULL THEN NULL ELSE SUBSTRING(p.bs_ctno FROM 1 FOR 4) || '-' || SUBSTRING(p.bs_ctno FROM 5 FOR 2) "
        "|| '-' || SUBSTRING(p.bs_ctno FROM 7 FOR 3) END AS CTNO "
        "FROM bs302t b LEFT OUTER JOIN bs210t p ON p.bs_mscd = b.bs_mscd AND p.bs_nsno = b.bs_nsno AND p.bs_sbno = b.bs_sbno "
        "AND p.bs_bs01 = b.bs_bs01 LEFT OUTER JOIN bs110t c ON c.bs_year || c.bs_mnth || c.bs_ilno = p.bs_ctno "
        "WHERE b.bs_mscd = :p_bs_mscd");
    TBinds b{{":p_bs_mscd", f.mscd}};
    BusSql::andIf(sql, b, f.route, "b.bs_nsno = :p_bs_nsno", ":p_bs_nsno");
    if (!f.includeStopped)
        sql += QStringLiteral(" AND (b.bs_endt IS NULL OR b.bs_endt = '')");
    // With targetOnly the posting filters are all skipped; company, route and service state still
    // apply.
    if (!f.targetOnly) {
        if (f.posted)
            sql += QStringLiteral(" AND p.bs_endt IS NOT NULL");
        if (f.unposted)
            sql += QStringLiteral(" AND p.bs_ctno IS NULL");
        // Skipped for unposted buses, whose end date is NULL: BETWEEN is not true for NULL and
        // would empty the list. Both ends of the period are needed, otherwise there is no date
        // limit.
        if (!f.unposted && !f.from.isEmpty() && !f.to.isEmpty()) {
            sql += QStringLiteral(" AND p.bs_endt BETWEEN :p_from AND :p_to");
            b.push_back({":p_from", f.from});
            b.push_back({":p_to", f.to});
        }
        // The NULL branch also keeps rows with no contract at all, so buses without postings
        // survive this filter.
        if (!f.includeEnded)
            sql += QStringLiteral(" AND (c.bs_adok IS NULL OR c.bs_adok = '')");
    }
    return Db::exec(sql + QStringLiteral(" ORDER BY b.bs_nsno, b.bs_bs01"), b);
}

TBusOutcome moveRoute(const QList<TRouteBus> &ticked, const QString &target, const TBusAsk &ask)
{
    if (ticked.isEmpty())
        return TBusOutcome::refused(S("변경 할 노선/버스 Data를 Check 해 주세요"));
    if (target.isEmpty())
        return TBusOutcome::refused(S("이동 할 노선/버스 가 없습니다. 기록 해 주세요"));
    // One bus already on the target route refuses the whole move, as two register rows would get
    // the same key. A bus whose present route is the target finds itself here and is refused as
    // well.
    for (const TRouteBus &t : ticked)
        if (Db::exists(QStringLiteral("SELECT 1 FROM bs302t WHERE bs_mscd = :p_bs_mscd AND bs_nsno = :p_bs_nsno AND bs_sbno = :p_bs_sbno "
                                      "AND bs_bs01 = :p_bs_bs01"),
                       {{":p_bs_mscd", t.mscd}, {":p_bs_nsno", target}, {":p_bs_sbno", t.sbno}, {":p_bs_bs01", t.bs01}}))
            return TBusOutcome::refused(S("이동 하고자 하는 [") + t.bs01 + S("] 해당 버스가 [") + target + S("] 이 노선에 있습니다."));
    // The number in the question counts ticked rows, which can be more than the buses that move.
    if (!ask(S("Check된 노선/버스 데이터 ") + QString::number(ticked.size()) + S("건을\r\n[") + target + S("]이 노선으로 이동 하시겠습니까 ?")))
        return TBusOutcome::declined();
    // Act once per bus: a bus with several postings stands as several ticked rows, and the
    // bus moves once, with every posting it has.
    QList<TRouteBus> buses;
    // Keeps the first row of each four-part key. If a bus with three postings stayed in three
    // times, the first pass would change its route and the second would no longer find it under
    // the old one, failing the move.
    for (const TRouteBus &t : ticked)
        if (std::none_of(buses.begin(), buses.end(), [&](const TRouteBus &b) {
                return b.mscd == t.mscd && b.nsno == t.nsno && b.sbno == t.sbno && b.bs01 == t.bs01;
            }))
            buses.push_back(t);
    return busWrite(
        [&](TWriteTx &tx) {
            for (const TRouteBus &t : buses) {
                // The new route has its own placeholder because both updates still look for the
                // row under the old route in :p_bs_nsno.
                const TBinds b{{":p_target", target}, {":p_bs_mscd", t.mscd}, {":p_bs_nsno", t.nsno}, {":p_bs_sbno", t.sbno},
                               {":p_bs_bs01", t.bs01}};
                const QString where = QStringLiteral(" WHERE bs_mscd = :p_bs_mscd AND bs_nsno = :p_bs_nsno AND bs_sbno = :p_bs_sbno "
                                                     "AND bs_bs01 = :p_bs_bs01");
                // The bus itself must be found; the postings after it may number none, so they are
                // updated without that demand.
                tx.execExpect(QStringLiteral("UPDATE bs302t SET bs_nsno = :p_target") + where, b, S("이동 할 버스번호가 데이터베이스에 없습니다."));
                tx.exec(QStringLiteral("UPDATE bs210t SET bs_nsno = :p_target") + where, b);
            }
        },
        S("이동 되었습니다."));
}

// Deletes all postings of the contract shown on a row, whichever company or bus they belong to,
// which is why the question names the contract and their number.
TBusOutcome removeContractPostings(const QString &shownCtno, const TBusAsk &ask)
{
    const QString shown = shownCtno.trimmed();
    // Positions 4 and 7 hold the dashes and are skipped: "2026-03-001" gives "2026", "03" and
    // "001", joined to "202603001" as bs_ctno stores it. A row without a posting has no contract
    // number, gives an empty key and is refused below.
    const QString key = shown.mid(0, 4) + shown.mid(5, 2) + shown.mid(8, 3);
    if (key.isEmpty())
        return TBusOutcome::refused(S("게첨된 계약이 없는 버스입니다. 계약번호가 있는 행을 Check 해 주세요."));
    // This count only informs the user; the delete goes by contract number and also takes postings
    // added in the meantime.
    const int n = Db::scalar(QStringLiteral("SELECT COUNT(*) FROM bs210t WHERE bs_ctno = :p_bs_ctno"), {{":p_bs_ctno", key}}).toInt();
    if (!ask(S("[") + shown + S("] 이 계약번호에는 운수회사 구별 없이 ") + QString::number(n) + S("건의 게첨 데이터가 등록 되어 있습니다.") +
             QStringLiteral("\r\n") + S("삭제 하시겠습니까 ?")))
        return TBusOutcome::declined();
    return busWrite([&](TWriteTx &tx) { tx.exec(QStringLiteral("DELETE FROM bs210t WHERE bs_ctno = :p_bs_ctno"), {{":p_bs_ctno", key}}); },
                    S("삭제 되었습니다."), S("삭제실패."));
}

} // namespace BusRoutes
