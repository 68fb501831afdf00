/*
 * Builds a job-by-job outsourcing list with job, advertiser and grand totals from two reads.
 * Settlement lines are first collected in a hash by job number; the jobs are then walked once in
 * advertiser and job order, each writing its lines and subtotal while the higher totals
 * accumulate. Both reads share one condition builder, so they apply the same filter. A single
 * row-writing lambda decides what each level shows or hides. The form turns its controls into the
 * filter, shows the table and keeps the period text for the printed subtitle.
 */
#include "production/reports/TR1030P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/reports/ProdMeasures.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <algorithm>
#include <cmath>

TOVANEL_REGISTER_FORM(TTR1030F);

namespace {

ProdReport::TDesc tr1030Desc()
{
    ProdReport::TDesc d = ProdReport::listDesc(QStringLiteral("광고주건별 외주처실적(TR1030F)"), QStringLiteral("TR1030FR"),
                                               QStringLiteral("광고주건별 외주처실적"), QStringLiteral("먼저 조회를 해 주십시요."));
    d.noSearchWarning = true;
    d.layout = TR1030::layout();
    d.firstFocus = QStringLiteral("ac_tpcd");
    d.noRowsNotice = true;
    return d;
}

// The conditions on the job (alias j) every read shares, parameters bound.
QString tr1030Where(const TR1030::TFilter &f, TBinds *binds)
{
    QList<LevelReport::TCondition> c;
    c << LevelReport::TCondition{QStringLiteral("j.") + ProdMeasures::basisColumn(f.basis) + QStringLiteral(" BETWEEN :p_from%1 AND :p_to%1"),
                                 {{":p_from", f.from}, {":p_to", f.to}}};
    ProdMeasures::addEqual(c, QStringLiteral("j.ga_clcd"), QStringLiteral("clcd"), f.clcd);
    if (!f.types.isEmpty())
        c << ProdMeasures::typeCondition(QStringLiteral("j.ga_krno"), f.types);
    return ProdMeasures::whereText(c, QString(), binds);
}

// One settlement line held in memory. Lines that are not listed are kept as well, because they
// still count in the positions of the others.
struct TTr1030Line {
    QString key;    // vendor + item + line number, the order of the job's lines
    QString wjcd, hmnm, wjnm;
    qint64 amnt = 0;
    bool listed = false; // a vendor and an amount
};

} // namespace

namespace TR1030 {

const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        using ProdReport::output;
        l.columns = {output("CLCD", "CLCD", "", 0),        output("SRT", "SRT", "", 0),
                     output("JOBNO", "JOBNO", "", 0),      output("TITL", "TITL", "", 0),
                     output("CLNM", "CLNM", "광고주", 130), output("JOBNO2", "JOBNO2", "JOB NO", 100),
                     output("TITL2", "TITL2", "JOB Title", 200), output("CGMT2", "CGMT2", "청구금액", 100, ",##0", true),
                     output("HMNM", "HMNM", "외주항목", 100), output("WJCD", "WJCD", "", 0),
                     output("WJNM", "WJNM", "외주처", 130), output("WJMT", "WJMT", "외주금액", 100, ",##0", true),
                     output("NASU", "NASU", "내수금액", 100, ",##0", true), output("YOUL", "YOUL", "내수율(%)", 70, ",###.##;-"),
                     output("SUU", "수", "", 0)};
        // Rows of position 0 (job subtotals, the grand total) are coloured; the footer adds
        // the job subtotals alone.
        l.levelAlias = QStringLiteral("SUU");
        l.colourCodes = {QString(), QStringLiteral("0")};
        // The advertiser and grand totals repeat the money of the subtotals, so adding them too
        // would count each billing several times.
        l.footerAlias = QStringLiteral("SRT");
        l.footerCodes = {QStringLiteral("3")};
        return l;
    }();
    return l;
}

QString jobSql(const TFilter &f, TBinds *binds)
{
    return QStringLiteral("SELECT j.ga_clcd, j.ga_krno, j.ga_desc, CAST(COALESCE(j.ga_cgmt, 0) AS NUMERIC(18, 0)), "
                          "CAST(COALESCE(j.ga_wjmt, 0) AS NUMERIC(18, 0)), c.ad_clnm FROM tr110t j "
                          "LEFT JOIN client c ON c.ad_clcd = j.ga_clcd WHERE ") +
           tr1030Where(f, binds) + QStringLiteral(" ORDER BY j.ga_clcd, j.ga_krno");
}

// The inner join to the job lets the shared conditions on alias j apply here. The left joins, with
// the cd_iden test inside ON, keep a line whose vendor or item has no name. No order is requested,
// since rows() sorts the lines of each job itself.
QString lineSql(const TFilter &f, TBinds *binds)
{
    return QStringLiteral("SELECT l.gc_krno, COALESCE(l.gc_clcd, ''), COALESCE(l.gc_hmcd, ''), COALESCE(l.gc_hmno, ''), "
                          "CAST(COALESCE(l.gc_amnt, 0) AS NUMERIC(18, 0)), v.ad_clnm, h.cd_des2 FROM tr140t l "
                          "JOIN tr110t j ON j.ga_krno = l.gc_krno LEFT JOIN client v ON v.ad_clcd = l.gc_clcd "
                          "LEFT JOIN tr010t h ON h.cd_iden = '3' AND h.cd_code = l.gc_hmcd WHERE COALESCE(j.ga_wjmt, 0) <> 0 AND ") +
           tr1030Where(f, binds);
}

LevelReport::TTable rows(const TFilter &f)
{
    // Every line of the covered jobs, by job: its position among the job's lines is counted
    // after one sort per job, never by comparing each line with every other.
    QHash<QString, std::vector<TTr1030Line>> lines;
    {
        TBinds b;
        QSqlQuery q = Db::exec(lineSql(f, &b), b);
        while (Db::next(q)) {
            TTr1030Line l;
            l.wjcd = q.value(1).toString();
            l.key = l.wjcd + q.value(2).toString() + q.value(3).toString();
            l.amnt = q.value(4).toLongLong();
            l.wjnm = q.value(5).toString();
            l.hmnm = q.value(6).toString();
            l.listed = !l.wjcd.trimmed().isEmpty() && l.amnt != 0;
            lines[q.value(0).toString()].push_back(std::move(l));
        }
    }

    LevelReport::TTable t;
    t.fields = {QStringLiteral("CLCD"), QStringLiteral("SRT"),  QStringLiteral("JOBNO"), QStringLiteral("TITL"), QStringLiteral("CLNM"),
                QStringLiteral("JOBNO2"), QStringLiteral("TITL2"), QStringLiteral("CGMT2"), QStringLiteral("HMNM"), QStringLiteral("WJCD"),
                QStringLiteral("WJNM"), QStringLiteral("WJMT"), QStringLiteral("NASU"), QStringLiteral("YOUL"), QStringLiteral("SUU")};
    const QString blank = QStringLiteral(" ");
    auto dashed = [](const QString &k) {
        // Only ten-character numbers are split, as 1-4-2-3: C202401001 becomes C-2024-01-001.
        // Another length is shown unchanged.
        return k.size() == 10 ? k.left(1) + QLatin1Char('-') + k.mid(1, 4) + QLatin1Char('-') + k.mid(5, 2) + QLatin1Char('-') + k.mid(7, 3) : k;
    };
    // The outer select's rules: what a position hides, the margin and the rate of totals.
    auto add = [&](const QVariant &clcd, const char *srt, const QString &jobno, const QString &titl, const QString &clnm, qint64 cgmt,
                   const QString &hmnm, const QVariant &wjcd, const QString &wjnm, const QVariant &wjmt, int suu, bool noLine = false) {
        // Level codes are single digits, so a text comparison orders them. Levels 3 to 5 get a
        // margin and a rate; a vendor line gets 0 and an empty rate. A total of 1,000,000 billed
        // and 700,000 outsourced has a margin of 300,000.
        const bool total = qstrcmp(srt, "3") >= 0;
        const bool hidden = suu > 1;
        QVariant youl, nasu = 0.0;
        if (total) {
            const qint64 w = wjmt.toLongLong();
            nasu = double(cgmt - w);
            const std::optional<double> r = ProdMeasures::rate(ProdMeasures::TRateRule::InternalCreditZero, cgmt, w);
            youl = r ? QVariant(*r) : QVariant();
        }
        // The position steers visibility: above 1 it blanks the advertiser name, job number, title
        // and billing, so later lines do not repeat them. At 0 the advertiser name is blanked,
        // which is why advertiser totals pass 1. The plain JOBNO and TITL fields stay filled
        // either way.
        const bool jobShown = !hidden && qstrcmp(srt, "4") < 0 && !noLine;
        // The values are positional and must keep the order of t.fields.
        t.rows.push_back({clcd, QString::fromLatin1(srt), jobno, titl, hidden || suu == 0 ? blank : clnm,
                          jobShown ? dashed(jobno) : blank, hidden ? blank : titl, hidden ? 0.0 : double(cgmt), hmnm, wjcd, wjnm,
                          wjmt.isNull() ? QVariant() : QVariant(wjmt.toDouble()), nasu, youl, suu});
    };

    TBinds b;
    QSqlQuery q = Db::exec(jobSql(f, &b), b);
    QVariant adv, maxClcd;
    QString advName, advMaxJob, maxJob;
    // Sums stay whole-won integers and become doubles only when a row is written.
    qint64 advB = 0, advW = 0, allB = 0, allW = 0;
    bool anyAdv = false, any = false;
    // Runs at each change of advertiser and once after the loop; anyAdv keeps the first call, when
    // no advertiser is open yet, from writing an empty total.
    auto closeAdvertiser = [&] {
        if (anyAdv)
            add(adv, "4", advMaxJob, QStringLiteral("[광 고 주 계]"), advName, advB, QString(), blank, blank, double(advW), 1);
    };
    while (Db::next(q)) {
        const QVariant clcd = q.value(0);
        const QString krno = q.value(1).toString(), desc = q.value(2).toString(), clnm = q.value(5).toString();
        const qint64 cgmt = q.value(3).toLongLong(), wjmt = q.value(4).toLongLong();
        // Relies on the read being ordered by advertiser: a code that came back later would open a
        // second block with its own total.
        if (!anyAdv || !LevelReport::sameCode(clcd, adv)) {
            closeAdvertiser();
            adv = clcd;
            advName = clnm;
            advB = advW = 0;
            advMaxJob.clear();
            anyAdv = true;
        }
        qint64 lineSum = 0;
        if (wjmt != 0) {
            std::vector<TTr1030Line> &mine = lines[krno];
            std::sort(mine.begin(), mine.end(), [](const TTr1030Line &a, const TTr1030Line &b) { return a.key > b.key; });
            bool listedAny = false;
            // Lines of equal keys count one another: the position of a run of equal keys is
            // its last line's place.
            for (size_t i = 0; i < mine.size();) {
                size_t end = i;
                while (end < mine.size() && mine[end].key == mine[i].key)
                    ++end;
                for (size_t k = i; k < end; ++k) {
                    const TTr1030Line &l = mine[k];
                    if (!l.listed)
                        continue;
                    listedAny = true;
                    lineSum += l.amnt;
                    add(clcd, "2", krno, desc, clnm, cgmt, l.hmnm, l.wjcd, l.wjnm, double(l.amnt), int(end));
                }
                i = end;
            }
            // A job with an outsourcing total but no line to show still has its line row.
            if (!listedAny)
                add(clcd, "2", krno, desc, clnm, cgmt, QString(), QVariant(), QString(), QVariant(), 0, true);
        }
        // Jobs without outsourcing get this row too, their margin then being the full billing. The
        // amount sums the listed lines, whereas the higher totals add the job's own wjmt: a job
        // with wjmt 500 and one listed line of 300 shows 300 here and adds 500 there.
        add(clcd, "3", krno, QStringLiteral("[소        계]"), clnm, cgmt, QString(), blank, blank, double(lineSum), 0);
        advB += cgmt;
        advW += wjmt;
        allB += cgmt;
        allW += wjmt;
        advMaxJob = std::max(advMaxJob, krno);
        maxJob = std::max(maxJob, krno);
        if (!any || clcd.toString() > maxClcd.toString())
            maxClcd = clcd;
        any = true;
    }
    // No change of code follows the last advertiser, so it is closed here, ahead of the grand
    // total. Without any job neither row is written and the table stays empty.
    closeAdvertiser();
    if (any)
        add(maxClcd, "5", maxJob, QStringLiteral("[전   체   계]"), QString(), allB, QString(), blank, blank, double(allW), 0);
    return t;
}

} // namespace TR1030

TTR1030F::TTR1030F(QWidget *parent) : TProdReportForm(tr1030Desc(), parent)
{
    addLabel(QStringLiteral("제작구분"));
    ac_tpcd = addTypeCheck();
    addPeriod(QStringLiteral("년월"), "ac_styy", "ac_stmm", "ac_enyy", "ac_enmm");
    addLabel(QStringLiteral("월구분"));
    ac_kubn = addChoice("ac_kubn", {QStringLiteral("청구월"), QStringLiteral("정산월")}, QStringLiteral("정산월"));
    addLabel(QStringLiteral("광고주"));
    addClientPair(&ac_clcd, &ac_clnm, "ac_clcd", "ac_clnm", 0, QStringLiteral("A"), nullptr);
    finishSetup();
}

void TTR1030F::ProBTNClick()
{
    TR1030::TFilter f;
    f.basis = placingMonth(ac_kubn);
    if (!typedBounds(false, &f.from, &f.to))
        return;
    f.types = types();
    f.clcd = ac_clcd->text().trimmed();
    showTable(TR1030::rows(f));
    // Refused bounds return before this point, so the subtitle keeps naming the period of the last
    // completed search.
    m_period = periodTitle(f.basis);
}

void TTR1030F::fillReport(TReport &rep)
{
    rep.setMemoText(QStringLiteral("FR_title"), QStringLiteral("광고주별 건별 외주처현황"));
    rep.setMemoText(QStringLiteral("FR_titleSub"), m_period);
}
