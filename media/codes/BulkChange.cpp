/*
 * Lists the records of one medium over a range of months and writes one of five kinds of change
 * into chosen records. The medium's entry in media() decides the table, the record filter, the
 * agency column and the lock kind, so the SQL is put together from metadata while the values are
 * bound. A change goes through medium(), then refusal(), then apply(); apply() repeats none of the
 * refusals, so it needs an empty answer from refusal() first. afterChange() then turns the search
 * conditions into ones that records() can use to show the result. The special cases for AOR,
 * outdoor and digital recur across these functions and have to stay in step.
 */
#include "media/codes/BulkChange.h"

#include "core/Db.h"
#include "core/PublicFunc.h"

#include <QDate>

#include <cmath>
#include <memory>

using MediaRecord::TMediaKind;

namespace BulkChange {

// Built once on first use and constant afterwards, so the pointers medium() hands out into this
// list stay valid while the program runs.
const QList<TMedium> &media()
{
    static const QList<TMedium> list = {
        {QStringLiteral("TV"), TMediaKind::Broadcast, "mekb", "1", "01"},
        {QStringLiteral("RD"), TMediaKind::Broadcast, "mekb", "2", "01"},
        {QStringLiteral("CATV"), TMediaKind::Catv, {}, {}, "02"},
        {QStringLiteral("신문"), TMediaKind::Print, "ingu", "1", "11"},
        {QStringLiteral("잡지"), TMediaKind::Print, "ingu", "2", "12"},
        {QStringLiteral("인터넷"), TMediaKind::Internet, {}, {}, "31"},
        {QStringLiteral("옥외"), TMediaKind::Outdoor, {}, {}, "21"},
        {QStringLiteral("IPTV"), TMediaKind::Iptv, {}, {}, "32"},
        {QStringLiteral("디지털"), TMediaKind::Digital, {}, {}, "33"},
        {QStringLiteral("AOR"), TMediaKind::Aor, {}, {}, "34"},
    };
    return list;
}

// The match is exact, including case. An unknown or empty text gives null, which refusal() reports
// as no medium chosen.
const TMedium *medium(const QString &text)
{
    for (const TMedium &m : media())
        if (m.text == text)
            return &m;
    return nullptr;
}

// Column names are joined into the SQL from the table's metadata, and the months and search values
// go in as binds. The look-ups are outer joins, so a record whose client, team or person code has
// no master row is still listed, with an empty name.
QSqlQuery records(const TMedium &m, const QString &start, const QString &end, const TConditions &c)
{
    const MediaRecord::TMediaTable &t = m.table();
    auto a = [&t](const char *suffix) { return QStringLiteral("a.") + t.col(QString::fromLatin1(suffix)); };
    const QString agency = QStringLiteral("a.") + m.agencyColumn();
    QString sql = QStringLiteral("SELECT %1 || %2 AS TKEY, %1 AS YYMM, %2 AS ILNO, b.ad_clnm AS CLNM, "
                                 "c.br_brnm AS BRNM, %3 AS SJNM, d.pe_tmnm AS TMNM, e.pe_name AS SANM, "
                                 "CAST(COALESCE(%4, 0) AS NUMERIC(13)) AS AMNT, CAST(COALESCE(%5, 0) AS NUMERIC(13)) "
                                 "AS AMVT, CAST(COALESCE(%4, 0) + COALESCE(%5, 0) AS NUMERIC(13)) AS TOTL, ")
                      .arg(a("yymm"), a("ilno"), a("sjnm"), a("amnt"), a("amvt"));
    // The agency join with alias f is left out for AOR below, so the column is filled with an
    // empty text here to keep the same result columns for the grid.
    sql += m.aor() ? QStringLiteral("CAST('' AS VARCHAR(100)) AS DHNM, ") : QStringLiteral("f.ad_clnm AS DHNM, ");
    sql += QStringLiteral("g.ad_clnm AS CGNM, ") +
           (m.outdoor() ? QStringLiteral("a.oy_menm AS MENM") : QStringLiteral("h.mc_menm AS MENM"));
    // A brand is looked up by advertiser and brand code together; joining on the brand code alone
    // could multiply a record when two advertisers use the same code.
    sql += QStringLiteral(" FROM %1 a LEFT OUTER JOIN client b ON b.ad_clcd = %2 LEFT OUTER JOIN brand c ON "
                          "c.br_clcd = %2 AND c.br_brcd = %3 LEFT OUTER JOIN pe201t d ON d.pe_bncd = %4 AND "
                          "d.pe_tmcd = %5 LEFT OUTER JOIN pe101t e ON e.pe_sabn = %6 ")
               .arg(t.table, a("clcd"), a("brcd"), a("bncd"), a("tmcd"), a("sabn"));
    if (!m.aor())
        sql += QStringLiteral("LEFT OUTER JOIN client f ON f.ad_clcd = %1 ").arg(agency);
    // AOR takes its advertiser code for this join, so CGNM shows the advertiser there.
    sql += QStringLiteral("LEFT OUTER JOIN client g ON g.ad_clcd = %1 LEFT OUTER JOIN me010t h ON h.mc_mecd = %2 ")
               .arg(m.aor() ? a("clcd") : a("cgcd"), a("mecd"));
    sql += QStringLiteral("WHERE %1 BETWEEN :p_start AND :p_end").arg(a("yymm"));
    TBinds b{{":p_start", start}, {":p_end", end}};
    // TV and RD share one table and differ in this filter: "1" for TV, "2" for RD. Without it each
    // would list the other's records.
    if (!m.filterSuffix.isEmpty()) {
        sql += QStringLiteral(" AND %1 = :p_filter").arg(QStringLiteral("a.") + t.col(m.filterSuffix));
        b.push_back({":p_filter", m.filterValue});
    }
    // Adds one condition and its bind together, so the SQL and the binds cannot drift apart. A
    // blank value adds neither, which means a search for blank fields is not possible through
    // here.
    auto cond = [&](const QString &column, const QString &value, const char *param) {
        if (value.trimmed().isEmpty())
            return;
        sql += QStringLiteral(" AND %1 = %2").arg(column, QString::fromLatin1(param));
        b.push_back({QString::fromLatin1(param), value.trimmed()});
    };
    cond(a("clcd"), c.clcd, ":p_clcd");
    cond(a("brcd"), c.brcd, ":p_brcd");
    cond(a("bncd"), c.bncd, ":p_bncd");
    cond(a("tmcd"), c.tmcd, ":p_tmcd");
    cond(a("sabn"), c.sabn, ":p_sabn");
    // For AOR these conditions are passed over even when the screen has filled them.
    if (!m.aor()) {
        cond(a("sjnm"), c.sjnm, ":p_sjnm");
        cond(a("cgcd"), c.cgcd, ":p_cgcd");
        cond(agency, c.dhcd, ":p_dhcd");
        cond(a("mecd"), c.mecd, ":p_mecd");
        if (m.outdoor())
            cond(QStringLiteral("a.oy_menm"), c.menm, ":p_menm");
    }
    sql += QStringLiteral(" ORDER BY %1, %2, %3, %4, %5").arg(a("clcd"), a("brcd"), a("bncd"), a("tmcd"), a("sabn"));
    return Db::exec(sql, b);
}

// Starts from the search and replaces what the change wrote. A blank person after a team change
// drops the person condition, which fits apply() leaving the persons as they were.
TConditions afterChange(TGroup g, const TMedium &m, const TConditions &s, const TNewValues &v)
{
    TConditions c = s;
    switch (g) {
    case TGroup::Team:
        c.bncd = v.bncd;
        c.tmcd = v.tmcd;
        c.sabn = v.sabn;
        break;
    case TGroup::Client:
        c.clcd = v.clcd;
        c.brcd = v.brcd;
        c.cgcd = m.aor() ? QString() : v.cgcd;
        break;
    case TGroup::Agency:
        // A blanked agency gives an empty condition, which records() skips, so the list is then
        // not narrowed by agency at all. The blanked material below works the same way.
        c.dhcd = v.blankAgency ? QString() : v.dhcd;
        break;
    case TGroup::Medium:
        // Outdoor records get a medium name instead of a code, so the name takes the code's place
        // as the condition.
        if (m.outdoor()) {
            c.mecd.clear();
            c.menm = v.menm;
        } else {
            c.mecd = v.mecd;
        }
        break;
    case TGroup::Material:
        c.sjnm = v.blankMaterial ? QString() : v.sjnm;
        break;
    }
    return c;
}

// Takes "yyyymm" and gives the months in the same form, the start month first. The list is empty
// when either text does not make a real month.
QStringList rangeMonths(const QString &start, const QString &end)
{
    const QDate s(start.left(4).toInt(), start.mid(4, 2).toInt(), 1), e(end.left(4).toInt(), end.mid(4, 2).toInt(), 1);
    QStringList out;
    if (!s.isValid() || !e.isValid())
        return out;
    // Days divided by the average month length, then rounded, give the number of steps. From
    // 202401 to 202403 there are 60 days, 60 / 30.4375 is 1.97, so n is 2 and the loop yields
    // three months.
    const int n = int(std::lround(std::abs(double(s.daysTo(e))) / 30.4375));
    for (int i = 0; i <= n; ++i)
        out << s.addMonths(i).toString(QStringLiteral("yyyyMM"));
    return out;
}

// The first refusal found is the one returned. The medium is tested before all else because the
// later tests read through the pointer.
QString refusal(TGroup g, const TMedium *m, const QString &start, const QString &end, const TNewValues &v, int ticked)
{
    if (!m)
        return QStringLiteral("매체구분을 선택 해 주세요");
    if (start.size() != 6)
        return QStringLiteral("시작 년월이 잘못 되었습니다.");
    if (end.size() != 6)
        return QStringLiteral("종료 년월이 잘못 되었습니다.");
    // A false answer from Get_DB_Lock counts as locked, and one locked month refuses the whole
    // range.
    for (const QString &month : rangeMonths(start, end))
        if (!TPublicFUNC::Get_DB_Lock(m->lockKind, month))
            return start + QStringLiteral(" 월의 ") + m->text +
                   QStringLiteral(" DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다");
    auto empty = [](const QString &s) { return s.trimmed().isEmpty(); };
    switch (g) {
    case TGroup::Team:
        // Only broadcast may leave the person blank; apply() then changes the division and team
        // and keeps each record's person.
        if (empty(v.sabn) && !m->broadcast())
            return QStringLiteral("담당자 사번이 없습니다.");
        if (empty(v.bncd) || empty(v.tmcd))
            return QStringLiteral("본부코드 or 팀코드가 없습니다.");
        break;
    case TGroup::Client:
        if (empty(v.clcd))
            return QStringLiteral("광고주코드가 없습니다.");
        if (empty(v.brcd))
            return QStringLiteral("브랜드코드가 없습니다.");
        if (empty(v.cgcd))
            return m->aor() ? QStringLiteral("AOR은 청구처코드가 없습니다.") : QStringLiteral("청구처코드가 없습니다.");
        break;
    case TGroup::Agency:
        if (m->aor())
            return QStringLiteral("AOR은 대행처가 없습니다.");
        // An empty code passes only with the blank flag set, so an agency is not wiped by a field
        // left empty by mistake.
        if (!v.blankAgency && empty(v.dhcd))
            return QStringLiteral("대행처코드가 없습니다.");
        break;
    case TGroup::Medium:
        if (m->aor())
            return QStringLiteral("AOR은 매체코드가 없습니다.");
        if (m->outdoor() && empty(v.menm))
            return QStringLiteral("매체명이 없습니다.");
        if (!m->outdoor() && empty(v.mecd))
            return QStringLiteral("매체코드가 없습니다.");
        break;
    case TGroup::Material:
        if (m->aor())
            return QStringLiteral("AOR은 소재명이 없습니다.");
        if (!v.blankMaterial && empty(v.sjnm))
            return QStringLiteral("소재명이 없습니다.");
        break;
    }
    if (ticked == 0)
        return QStringLiteral("변경 할 Data를 Check 해 주세요");
    return {};
}

// The columns to write are gathered first, so that one statement fits all five changes and runs
// once per ticked record.
bool apply(TGroup g, const QString &caption, const TMedium &m, const TNewValues &v,
           const QList<MediaRecord::TRecordKey> &rows, const std::function<void()> &relist)
{
    const MediaRecord::TMediaTable &t = m.table();
    QList<QPair<QString, QVariant>> sets; // column, value
    switch (g) {
    case TGroup::Team:
        if (!v.sabn.trimmed().isEmpty())
            sets.append({t.col("sabn"), v.sabn.trimmed()});
        sets.append({t.col("bncd"), v.bncd.trimmed()});
        sets.append({t.col("tmcd"), v.tmcd.trimmed()});
        break;
    case TGroup::Client:
        sets.append({t.col("clcd"), v.clcd.trimmed()});
        sets.append({t.col("brcd"), v.brcd.trimmed()});
        if (!m.aor())
            sets.append({t.col("cgcd"), v.cgcd.trimmed()});
        break;
    case TGroup::Agency:
        // Blanking writes a single space, not an empty text.
        sets.append({m.agencyColumn(), v.blankAgency ? QStringLiteral(" ") : v.dhcd.trimmed()});
        break;
    case TGroup::Medium:
        if (m.outdoor())
            sets.append({QStringLiteral("oy_menm"), v.menm.trimmed()});
        else
            sets.append({t.col("mecd"), v.mecd.trimmed()});
        break;
    case TGroup::Material:
        sets.append({t.col("sjnm"), v.blankMaterial ? QStringLiteral(" ") : v.sjnm.trimmed()});
        break;
    }
    QStringList assign;
    // The number in the placeholder is the position in sets, and the binding loop below relies on
    // it. A team change with a person gives :p_v0 for the person, :p_v1 for the division and :p_v2
    // for the team; without a person the division becomes :p_v0.
    for (int i = 0; i < sets.size(); ++i)
        assign << QStringLiteral("%1 = :p_v%2").arg(sets[i].first).arg(i);
    // Month and number identify the record. None of the five changes writes these two columns, so
    // the keys read with the list still fit after the update.
    const QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = :p_yymm AND %4 = :p_ilno")
                            .arg(t.table, assign.join(QStringLiteral(", ")), t.col("yymm"), t.col("ilno"));
    BulkRun::TOptions options;
    options.question = QStringLiteral("Check된 데이터 ") + QString::number(rows.size()) + QStringLiteral("건에 대한 \r\n") + m.text +
                       QStringLiteral(" 매체의 ") + caption.trimmed() + QStringLiteral("을 하시겠습니까 ?");
    options.stage = QStringLiteral("Data를 변경 하고 있습니다.!!");
    options.failure = QStringLiteral("변경실패.\r\r");
    const bool done = BulkRun::run(options, [&](TWriteTx &tx, const BulkRun::TProgress &progress) {
        // One prepared statement for the run, gone before the transaction ends.
        QSqlQuery u(Db::conn());
        // Throwing leaves the work function before any row has been updated.
        if (!u.prepare(sql))
            throw Db::failure(u.lastError());
        for (int i = 0; i < int(rows.size()); ++i) {
            // Reported before the row is written: three rows give 0, 33 and 66.
            progress(i * 100 / int(rows.size()));
            for (int k = 0; k < sets.size(); ++k)
                u.bindValue(QStringLiteral(":p_v%1").arg(k), sets[k].second);
            u.bindValue(":p_yymm", rows[i].first);
            u.bindValue(":p_ilno", rows[i].second);
            // A record deleted since the list was read stops the whole change.
            tx.execExpect(u, QStringLiteral("[%1-%2 %3] 변경 할 데이터가 없습니다. 다시 조회 후 처리 하세요")
                                 .arg(rows[i].first.left(4), rows[i].first.mid(4), rows[i].second));
        }
    });
    // relist may be left empty; calling an empty std::function would throw.
    if (done && relist)
        relist();
    return done;
}

} // namespace BulkChange
