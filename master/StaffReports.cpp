/*
 * Computes the figures for two staff reports: length of service by band and position, and head
 * count by team and headquarters. For the first, viewPeople reads the staff and gives each person
 * a band; summary counts the result and detail lists it, so both agree when called with the same
 * view, year and day. For the second, rows reads the employed staff once, adds count rows as new
 * teams and headquarters appear and sorts everything into print order. dataSet then turns those
 * rows into the table for the report.
 */
#include "master/StaffReports.h"

#include "core/Db.h"
#include "core/PublicFuncDate.h"
#include "core/Text.h"
#include "core/report/Report.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace {



// One employee as the tenure functions need it. band is 0 only until viewPeople sets it;
// afterwards it runs from 1 to 8, and band - 1 is the index into tenureBands().
struct Person {
    QString sabn, name, stdt, jicw, jinm;
    int band = 0;
};

// The staff of a view with their band. A hire date that is no date cannot be placed in a
// band, so such a row is left out of every count.
QList<Person> viewPeople(bool leavers, const QString &year, const QDate &today)
{
    QString sql = QStringLiteral("SELECT a.pe_sabn, a.pe_name, a.pe_stdt, a.pe_endt, a.pe_jicw, p.pe_jinm FROM pe101t a "
                                 "LEFT JOIN pe302t p ON p.pe_jicw = a.pe_jicw WHERE ");
    TBinds binds;
    if (leavers) {
        // Only the year part is used, so "2024-05" also selects everyone who left in 2024. The
        // match relies on pe_endt being stored with the year first.
        sql += QStringLiteral("a.pe_endt STARTING WITH :p_pe_endt");
        binds.push_back({":p_pe_endt", year.left(4)});
    } else {
        sql += QStringLiteral("COALESCE(TRIM(a.pe_endt), '') = ''");
    }
    QSqlQuery q = Db::exec(sql, binds);
    QList<Person> out;
    while (Db::next(q)) {
        const QDate hired = TPublicFUNC_Date::parseDate(q.value(2).toString().trimmed());
        if (!hired.isValid())
            continue;
        // A leaver's tenure ends on the leaving day; only a leaving date that is no date
        // falls back to today.
        QDate until = today;
        if (leavers) {
            const QDate left = TPublicFUNC_Date::parseDate(q.value(3).toString().trimmed());
            if (left.isValid())
                until = left;
        }
        Person p;
        p.sabn = q.value(0).toString().trimmed();
        p.name = q.value(1).toString().trimmed();
        // Written back in one fixed form, so that the plain text comparison in detail sorts by
        // date however the column was filled.
        p.stdt = hired.toString(QStringLiteral("yyyy-MM-dd"));
        p.jicw = q.value(4).toString().trimmed();
        p.jinm = q.value(5).toString().trimmed();
        p.band = tenureBandOf(int(hired.daysTo(until)));
        out << p;
    }
    return out;
}

} // namespace

const QList<TTenureBand> &tenureBands()
{
    // maxDays is the last day count that still belongs to the band, and -1 marks the open end. The
    // entries must stay in ascending order with numbers running from 1 without a gap, because the
    // search takes the first match and summary and detail use number - 1 as an index.
    static const QList<TTenureBand> bands = {
        {1, S("1년미만"), 365},  {2, S("1~2년"), 730},    {3, S("3년"), 1460},      {4, S("4년"), 1825},
        {5, S("5년~6년"), 2190}, {6, S("7년~9년"), 3285}, {7, S("10년이상"), 4380}, {8, S("15년이상"), -1},
    };
    return bands;
}

int tenureBandOf(int days)
{
    // The limit is inclusive: 365 days give band 1, 366 give band 2. From 2020-01-01 to 2021-01-01
    // is 366 days because of the leap day, hence band 2. A negative count, from a hire date after
    // the end day, falls into band 1.
    for (const TTenureBand &b : tenureBands())
        if (b.maxDays < 0 || days <= b.maxDays)
            return b.number;
    return 8;
}

namespace StaffTenure {

TTenureSummary summary(bool leavers, const QString &year, const QDate &today)
{
    TTenureSummary s;
    // At most 50 positions become columns, the lowest codes first. Their order here fixes the
    // index of each position in the counts of every row.
    QSqlQuery pq = Db::exec(QStringLiteral("SELECT FIRST 50 pe_jicw, pe_jinm FROM pe302t ORDER BY pe_jicw"));
    while (Db::next(pq))
        s.positions << TTenurePosition{pq.value(0).toString().trimmed(), pq.value(1).toString().trimmed()};
    if (s.positions.isEmpty()) {
        s.refusal = S("직위코드 테이블에 등록된 직위코드가 없습니다.");
        return s;
    }
    const QList<Person> people = viewPeople(leavers, year, today);
    s.total = int(people.size());
    // Leaving here also protects the share calculation below from dividing by zero. The positions
    // are cleared so that a refused summary has neither columns nor rows.
    if (s.total == 0) {
        s.refusal = S("인사 테이블에 등록된 재(이)직자가 없습니다.");
        s.positions.clear();
        return s;
    }
    QHash<QString, int> column;
    for (int i = 0; i < s.positions.size(); ++i)
        column.insert(s.positions.at(i).code, i);

    // Every band gets its row even when nobody is in it, in band order, so that rows[band - 1]
    // below is the right one.
    for (const TTenureBand &b : tenureBands())
        s.rows << TTenureRow{QString::number(b.number), b.label, QList<int>(s.positions.size(), 0), 0, 0};
    TTenureRow total{QStringLiteral("aa"), S("계"), QList<int>(s.positions.size(), 0), 0, 0};
    for (const Person &p : people) {
        TTenureRow &row = s.rows[p.band - 1];
        ++row.sum;
        ++total.sum;
        // Someone whose position is not among the columns still counts in sum but in no column, so
        // the columns of a row can add up to less than its sum.
        const auto it = column.constFind(p.jicw);
        if (it != column.constEnd()) {
            ++row.counts[*it];
            ++total.counts[*it];
        }
    }
    // The total joins the rows only now: it gets its own share of 100.0 in the loop below, and the
    // references into rows taken above were never disturbed by an append.
    s.rows << total;
    // count x 100.00 / N with two decimals kept and the rest dropped, in whole numbers so
    // that 500 / 32 gives 15.62 exactly.
    for (TTenureRow &r : s.rows)
        r.share = r.sum > 0 ? double((qint64(r.sum) * 10000) / s.total) / 100.0 : 0.0;
    return s;
}

QList<TTenurePerson> detail(bool leavers, const QString &year, const QString &band, const QString &position,
                            const QDate &today)
{
    QList<Person> people = viewPeople(leavers, year, today);
    QList<TTenurePerson> out;
    // "aa" and "계" are the key and label of the summary's total row, so a caller can pass on what
    // was chosen there and get everyone. Any other band is compared as text, and an unknown one
    // gives an empty list.
    const bool everyBand = band == QLatin1String("aa");
    const bool everyPosition = position == S("계");
    for (const Person &p : people) {
        if (!everyBand && QString::number(p.band) != band)
            continue;
        if (!everyPosition && p.jicw != position)
            continue;
        out << TTenurePerson{p.stdt, tenureBands().at(p.band - 1).label, p.sabn, p.name, p.jicw, p.jinm};
    }
    // Sorts by hire date, then name; people equal in both keep the order in which the query
    // returned them.
    std::stable_sort(out.begin(), out.end(), [](const TTenurePerson &a, const TTenurePerson &b) {
        return a.stdt != b.stdt ? a.stdt < b.stdt : a.name < b.name;
    });
    return out;
}

} // namespace StaffTenure

namespace StaffHeadCount {

QList<THeadCountRow> rows(const QString &bncd, const QString &tmcd)
{
    QString sql = QStringLiteral(
        "SELECT a.pe_sabn, a.pe_name, a.pe_jicw, p.pe_jinm, a.pe_bncd, d.pe_bnnm, a.pe_tmcd, t.pe_tmnm FROM pe101t a "
        "LEFT JOIN pe302t p ON p.pe_jicw = a.pe_jicw LEFT JOIN pe200t d ON d.pe_bncd = a.pe_bncd "
        "LEFT JOIN pe201t t ON t.pe_bncd = a.pe_bncd AND t.pe_tmcd = a.pe_tmcd WHERE COALESCE(TRIM(a.pe_endt), '') = ''");
    TBinds binds;
    // An empty code means no restriction. A team code given alone matches teams with that code in
    // every headquarters.
    if (!bncd.isEmpty()) {
        sql += QStringLiteral(" AND a.pe_bncd = :p_pe_bncd");
        binds.push_back({":p_pe_bncd", bncd});
    }
    if (!tmcd.isEmpty()) {
        sql += QStringLiteral(" AND a.pe_tmcd = :p_pe_tmcd");
        binds.push_back({":p_pe_tmcd", tmcd});
    }
    QSqlQuery q = Db::exec(sql, binds);
    QList<THeadCountRow> out;
    // The maps hold positions in out, not pointers, because appending may move the elements. The
    // positions are valid only until the sort, so all counting is done before it.
    QHash<QString, int> teamRow, divRow;
    THeadCountRow all;
    all.str = QStringLiteral("zzz");
    all.name = S("[전 체 계]");
    all.bncd = all.tmcd = QStringLiteral("9999");
    // Count rows are created behind the first person who needs them. Two people of one team give
    // person, team row, headquarters row, person; the team row at index 1 and the headquarters row
    // at index 2 both reach 2, as does the final total.
    while (Db::next(q)) {
        THeadCountRow p;
        p.str = QStringLiteral("abc");
        p.sabn = q.value(0).toString().trimmed();
        p.name = q.value(1).toString().trimmed();
        p.jicw = q.value(2).toString().trimmed();
        p.jinm = q.value(3).toString().trimmed();
        p.bncd = q.value(4).toString().trimmed();
        p.bnnm = q.value(5).toString().trimmed();
        p.tmcd = q.value(6).toString().trimmed();
        p.tmnm = q.value(7).toString().trimmed();
        out << p;
        // The separator keeps pairs apart that would otherwise read the same: "1" with "23" and
        // "12" with "3".
        const QString tk = p.bncd + QChar(1) + p.tmcd;
        if (!teamRow.contains(tk)) {
            THeadCountRow t;
            t.str = QStringLiteral("abd");
            t.name = S("[팀    계]");
            t.bncd = p.bncd;
            t.bnnm = p.bnnm;
            t.tmcd = p.tmcd;
            t.tmnm = p.tmnm;
            teamRow.insert(tk, int(out.size()));
            out << t;
        }
        ++out[teamRow.value(tk)].count;
        if (!divRow.contains(p.bncd)) {
            THeadCountRow d;
            d.str = QStringLiteral("abe");
            d.name = S("[본 부 계]");
            d.bncd = p.bncd;
            d.bnnm = p.bnnm;
            d.tmcd = QStringLiteral("9999");
            divRow.insert(p.bncd, int(out.size()));
            out << d;
        }
        ++out[divRow.value(p.bncd)].count;
        ++all.count;
    }
    // Appended even when nobody was found, so the result is never empty and then holds just this
    // row with its count.
    out << all;
    // The order of the printed list: each team's people (by position, then number) and its
    // count row, the headquarters' count row after its teams, the final count row last. The
    // count rows are placed by their kind, not by the sentinel "9999", so that codes which
    // sort after "9999" (letters) cannot push a count row in among the people.
    std::stable_sort(out.begin(), out.end(), [](const THeadCountRow &a, const THeadCountRow &b) {
        const bool az = a.str == QLatin1String("zzz"), bz = b.str == QLatin1String("zzz");
        if (az != bz)
            return bz;
        if (a.bncd != b.bncd)
            return a.bncd < b.bncd;
        const bool ae = a.str == QLatin1String("abe"), be = b.str == QLatin1String("abe");
        if (ae != be)
            return be;
        if (a.tmcd != b.tmcd)
            return a.tmcd < b.tmcd;
        // Within a team the kind decides: "abc" for people sorts before "abd" for the team's count
        // row. The kinds "zzz" and "abe" were already dealt with above.
        if (a.str != b.str)
            return a.str < b.str;
        if (a.jicw != b.jicw)
            return a.jicw < b.jicw;
        return a.sabn < b.sabn;
    });
    return out;
}

TReportDataSet dataSet(const QList<THeadCountRow> &rows)
{
    // The ten names and the ten values in addRow go together by position, so a new column must be
    // put at the same place in both.
    TReportDataSet ds({QStringLiteral("STR"), S("사번"), S("성명"), QStringLiteral("JICW"), S("직위"), QStringLiteral("BNCD"),
                       S("본부명"), QStringLiteral("TMCD"), S("팀 명"), S("인원")});
    for (const THeadCountRow &r : rows)
        ds.addRow({r.str, r.sabn, r.name, r.jicw, r.jinm, r.bncd, r.bnnm, r.tmcd, r.tmnm, double(r.count)});
    return ds;
}

} // namespace StaffHeadCount
