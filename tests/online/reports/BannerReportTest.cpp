// Banner performance reports: every member's levels, labels, order and sums over one
// fixture of two divisions, three teams, three advertisers and two months; the period
// cases; the filters; the grid's colours and footer; the printout and the workbook.

#include "tests/support/RepeatOutputs.h"
#include "tests/online/OnlineFixture.h"
#include "tests/online/LevelReportUnion.h"
#include "tests/online/OnlineFixture.h"

#include "core/Paths.h"
#include "core/excel/ExcelFiles.h"
#include "core/excel/Workbook.h"
#include "core/PublicFuncExcel.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "online/reports/BannerReport.h"
#include "online/reports/BannerRows.h"
#include "core/db/FbFetch.h"
#include "online/reports/BannerReportForm.h"
#include "online/reports/ON281P.h"
#include "online/reports/ON282P.h"
#include "online/reports/ON283P.h"
#include "online/reports/ON284P.h"
#include "online/reports/ON285P.h"
#include "online/reports/ON286P.h"
#include "online/reports/ON287P.h"
#include "online/reports/ON288P.h"
#include "tests/core/ExcelTestPython.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <map>
#include <memory>

using namespace OnlineTest;

namespace {

void project(const QString &prno, const QString &clcd, const QString &bncd, const QString &tmcd, const QString &sabn)
{
    Db::exec("INSERT INTO me510t (in_prno, in_clcd, in_brcd, in_desc, in_aesb, in_aetm, in_aebn, in_indt, in_insb) "
             "VALUES (:p_p, :p_c, '001', '배너', :p_s, :p_t, :p_b, '2026-01-05', 'S0001')",
             {{":p_p", prno}, {":p_c", clcd}, {":p_s", sabn}, {":p_t", tmcd}, {":p_b", bncd}});
}

struct TLine {
    const char *prno, *ilno, *dtno, *kubn, *cgcd, *mscd, *dhcd;
    double cgmt, wjmt, sumt, dhmt;
    const char *cgdt, *done;
};

// Billing rows carry their date and billing stamp; purchase rows their payment stamp.
void line(const TLine &l)
{
    const bool billing = QLatin1String(l.dtno) == QLatin1String("00");
    auto v = [](const char *s) { return *s ? QVariant(QString::fromUtf8(s)) : QVariant(); };
    Db::exec("INSERT INTO me530t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_desc, in_cgcd, in_mscd, in_dhcd, in_cgmt, in_cgvt, "
             "in_wjmt, in_wjvt, in_sumt, in_suvt, in_dhmt, in_dhvt, in_cgdt, in_cgst, in_jist) "
             "VALUES (:p_p, :p_i, :p_d, :p_y, :p_k, '배너', :p_cg, :p_ms, :p_dh, :p_cgmt, 0, :p_wj, 0, :p_su, 0, :p_dhmt, 0, :p_dt, "
             ":p_cgst, :p_jist)",
             {{":p_p", l.prno}, {":p_i", l.ilno}, {":p_d", l.dtno}, {":p_y", QString::fromLatin1(l.prno).left(6)}, {":p_k", l.kubn},
              {":p_cg", QString::fromLatin1(l.cgcd)}, {":p_ms", v(l.mscd)}, {":p_dh", v(l.dhcd)}, {":p_cgmt", l.cgmt}, {":p_wj", l.wjmt},
              {":p_su", l.sumt}, {":p_dhmt", l.dhmt}, {":p_dt", v(l.cgdt)}, {":p_cgst", billing ? v(l.done) : QVariant()},
              {":p_jist", billing ? QVariant() : v(l.done)}});
}

// The view rows of January and February 2026 (25), one purchase of a project never billed
// and one billing of March. Hand sums of the 25: billing 10,550, settlement 7,200
// (6,800 purchases + 270 provisional + 130 advance), commission 700, re-agency 475,
// payable 6,500, own revenue 3,575.
void fixture()
{
    Db::exec("INSERT INTO pe200t (pe_bncd, pe_bnnm) VALUES ('B1', '제1본부')");
    Db::exec("INSERT INTO pe200t (pe_bncd, pe_bnnm) VALUES ('B2', '제2본부')");
    makeTeam("B1", "T2", "온라인2팀");
    makeTeam("B2", "T3", "온라인3팀");
    makeEmployee("S0002", "이담당", "B1", "T2");
    makeEmployee("S0003", "박담당", "B2", "T3");
    makeClient("A0002", "가람식품");
    makeClient("A0003", "다온화장품");
    makeClient("A0009", "청구대행사");
    makeClient("M0001", "포털미디어");
    makeClient("M0002", "검색미디어");
    makeClient("R0001", "재대행일");
    makeClient("R0002", "재대행이");
    project("202601001", "A0001", "B1", "T1", "S0001");
    project("202601002", "A0002", "B1", "T1", "S0001");
    project("202601003", "A0001", "B1", "T2", "S0002");
    project("202602001", "A0003", "B2", "T3", "S0003");
    project("202602002", "A0002", "B2", "T3", "S0003");
    project("202602003", "A0003", "B1", "T2", "S0002");
    project("202603001", "A0001", "B1", "T1", "S0001");
    const TLine lines[] = {
        {"202601001", "001", "00", "A", "A0001", "M0001", "", 1000, 0, 0, 0, "2026-01-10", "*"},
        {"202601001", "001", "01", "A", "A0001", "M0001", "", 0, 600, 60, 0, "", "*"},
        {"202601001", "001", "02", "A", "", "M0002", "R0001", 0, 200, 0, 50, "", ""},
        {"202601001", "002", "00", "B", "A0009", "M0001", "", 500, 0, 0, 0, "2026-02-05", ""},
        {"202601001", "002", "01", "B", "", "M0001", "", 0, 300, 30, 0, "", "*"},
        {"202601002", "001", "00", "A", "A0002", "", "", 2000, 0, 0, 0, "2026-01-20", "*"},
        {"202601002", "001", "01", "A", "", "M0002", "R0001", 0, 1500, 150, 100, "", ""},
        {"202601002", "002", "00", "B", "A0002", "", "", 600, 0, 0, 0, "2026-02-25", "*"},
        {"202601002", "002", "01", "B", "", "M0002", "", 0, 450, 45, 0, "", ""},
        {"202601003", "001", "00", "B", "A0001", "", "", 800, 0, 0, 0, "2026-01-25", ""},
        {"202601003", "001", "01", "B", "", "M0001", "", 0, 0, 40, 10, "", "*"},
        {"202601003", "002", "00", "A", "A0001", "", "", 700, 0, 0, 0, "2026-02-10", "*"},
        {"202601003", "002", "01", "A", "", "M0002", "", 0, 400, 40, 0, "", "*"},
        {"202602001", "001", "00", "A", "A0003", "", "", 3000, 0, 0, 0, "2026-02-01", "*"},
        {"202602001", "001", "01", "A", "", "M0001", "R0002", 0, 2000, 200, 300, "", "*"},
        {"202602001", "002", "00", "B", "A0003", "", "", 400, 0, 0, 0, "2026-02-15", ""},
        {"202602001", "002", "01", "B", "", "M0002", "", 0, 250, 25, 0, "", ""},
        {"202602002", "001", "00", "A", "A0002", "", "", 1200, 0, 0, 0, "2026-02-20", "*"},
        {"202602002", "001", "01", "A", "", "M0001", "", 0, 900, 90, 0, "", "*"},
        {"202602002", "002", "00", "A", "A0009", "", "", 350, 0, 0, 0, "2026-01-30", ""},
        {"202602002", "002", "01", "A", "", "M0001", "R0001", 0, 200, 20, 15, "", ""},
        {"202602003", "001", "01", "A", "", "M0001", "", 0, 100, 0, 0, "", ""},
        {"202603001", "001", "00", "A", "A0001", "", "", 999, 0, 0, 0, "2026-03-05", "*"},
    };
    for (const TLine &l : lines)
        line(l);
    // Provisional settlements (the charge row "00" is no view row) and advance payments.
    for (auto [prno, dtno, amount, done] : {std::tuple{"202601001", "00", 500.0, ""}, {"202601001", "01", 150.0, "*"},
                                            {"202602001", "01", 120.0, ""}})
        Db::exec("INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_mscd2, in_desc2, in_wjmt, in_wjmt2, in_wjvt2, "
                 "in_jist2) VALUES (:p_p, '001', :p_d, '202601', 'A', 'M0001', '가정산', 500, :p_a, 0, :p_j)",
                 {{":p_p", prno}, {":p_d", dtno}, {":p_a", amount}, {":p_j", *done ? QVariant(done) : QVariant()}});
    for (auto [prno, kubn, mscd, amount, done] :
         {std::tuple{"202601002", "A", "M0002", 50.0, ""}, {"202602002", "B", "M0001", 80.0, "*"}})
        Db::exec("INSERT INTO me550t (in_prno, in_ilno, in_yymm, in_kubn, in_mscd, in_desc, in_wjmt, in_wjvt, in_jist) "
                 "VALUES (:p_p, '001', '202601', :p_k, :p_m, '선금', :p_a, 0, :p_j)",
                 {{":p_p", prno}, {":p_k", kubn}, {":p_m", mscd}, {":p_a", amount}, {":p_j", *done ? QVariant(done) : QVariant()}});
}

BannerReport::TFilter period(const char *start = "2026-01-01", const char *end = "2026-02-31")
{
    BannerReport::TFilter f;
    f.start = start;
    f.end = end;
    f.kubn = "Z";
    return f;
}

const QStringList kAmounts{"CGMT", "JSMT", "SUSU", "JIMT", "DHMT", "NASU"};

double amount(const LevelReport::TTable &t, int r, const QString &a) { return t.value(r, a).toDouble(); }

// Walks the rows in their order: every total row must equal the sum of the rows it closes
// (the detail rows, or the subtotals of the level below, since the last total of its own or
// a higher level), so the check covers the sums and the order at once. Returns the level
// sequence compressed ("1x3 2 1x2 2 3 ... 9").
QString walk(const LevelReport::TTable &t, const QStringList &levels, QStringList *errors)
{
    // Accumulators per level: what has been seen below it since it was last closed.
    std::map<QString, std::map<QString, double>> open;
    QStringList seq;
    QString last;
    int run = 0;
    auto flush = [&] {
        if (run)
            seq << (run > 1 ? last + "x" + QString::number(run) : last);
    };
    for (int r = 0; r < t.rowCount(); ++r) {
        const QString level = t.value(r, "SRT1").toString();
        if (level == last) {
            ++run;
        } else {
            flush();
            last = level;
            run = 1;
        }
        const int rank = levels.indexOf(level);
        if (rank < 0) {
            *errors << "unknown level " + level;
            continue;
        }
        if (rank > 0) {
            for (const QString &a : kAmounts)
                if (qAbs(open[level][a] - amount(t, r, a)) > 0.5)
                    *errors << QStringLiteral("row %1 level %2 %3: %4 != %5").arg(r).arg(level, a).arg(amount(t, r, a)).arg(open[level][a]);
            open[level].clear();
        }
        // A row counts towards the next level up only; detail rows towards the first total.
        if (rank + 1 < levels.size())
            for (const QString &a : kAmounts)
                open[levels[rank + 1]][a] += amount(t, r, a);
    }
    flush();
    return seq.join(' ');
}

class BannerReportTest : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        TExcelFiles::setDesktopOpenEnabled(false);
        fixture();
    }
    static LevelReport::TTable rows(const char *form, const BannerReport::TFilter &f)
    {
        return BannerReport::rows(BannerReport::member(form), f);
    }
    static int count(const LevelReport::TTable &t, const QString &level)
    {
        int n = 0;
        for (int r = 0; r < t.rowCount(); ++r)
            n += t.value(r, "SRT1").toString() == level;
        return n;
    }
    static QStringList labels(const LevelReport::TTable &t)
    {
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r) {
            const QString p = t.value(r, "PRNO").toString();
            if (t.value(r, "SRT1").toString() != "1" && !out.contains(p))
                out << p;
        }
        return out;
    }
    static void installReports()
    {
        QDir().mkpath(TPaths::reportFolder());
        for (const BannerReport::TMember &m : BannerReport::members()) {
            const QString src = QStringLiteral(TOVANEL_SOURCE_DIR) + "/reports/" + m.reportFile + ".fr3";
            QFile::remove(TPaths::reportFile(m.reportFile));
            ASSERT_TRUE(QFile::copy(src, TPaths::reportFile(m.reportFile))) << src.toStdString();
        }
    }
    static void setPeriod(TBannerReportForm &f, const QString &sy, const QString &sm, const QString &ey, const QString &em)
    {
        f.ac_styy->setCurrentText(sy);
        f.ac_stmm->setCurrentText(sm);
        f.ac_enyy->setCurrentText(ey);
        f.ac_enmm->setCurrentText(em);
    }
};

std::unique_ptr<TBannerReportForm> open(const QString &form)
{
    if (form == "TON281F") return std::make_unique<TON281F>();
    if (form == "TON282F") return std::make_unique<TON282F>();
    if (form == "TON283F") return std::make_unique<TON283F>();
    if (form == "TON284F") return std::make_unique<TON284F>();
    if (form == "TON285F") return std::make_unique<TON285F>();
    if (form == "TON286F") return std::make_unique<TON286F>();
    if (form == "TON287F") return std::make_unique<TON287F>();
    return std::make_unique<TON288F>();
}

// Each member over January and February: the level order of its ranks, the rows per level,
// the labels of its total rows, the first rows' keys and the grand total by hand.
TEST_F(BannerReportTest, MembersBuildTheirLevelsInOrderWithTheirSums)
{
    struct Case {
        const char *form;
        QStringList ranks; // levels from detail up to the grand total
        QStringList labels;
        std::map<QString, int> perLevel;
        double cgmt, jsmt, susu, dhmt, nasu; // grand total
        const char *firstKey, *keyAlias;     // the first row's leading key
        int mismatches = 0;
    };
    const Case cases[] = {
        // 281: a detail row of 0 + 0 + 0 is not listed (24 of 25); months 2, teams 3 in Jan
        // (T1, T2 of B1; T3 of B2: 202602002 line 2 was billed in January), 3 in Feb.
        {"TON281F", {"1", "2", "3", "9"}, {"[부 서 계]", "[본 부 계]", "[전 체 계]"}, {{"1", 24}, {"2", 6}, {"3", 4}, {"9", 1}},
         10550, 7200, 700, 475, 3575, "2026-01", "CGMN", 4},
        {"TON282F", {"1", "2", "3", "4", "9"}, {"[부 서 계]", "[본 부 계]", "[광고주계]", "[전 체 계]"},
         {{"1", 25}, {"2", 9}, {"3", 7}, {"4", 3}, {"9", 1}}, 10550, 7200, 700, 475, 3575, "A0001", "CLCD"},
        // 283: purchase, provisional and advance rows carry no billing party: their own key.
        {"TON283F", {"1", "2", "3", "4", "9"}, {"[부 서 계]", "[본 부 계]", "[청구처계]", "[전 체 계]"},
         {{"1", 25}, {"2", 15}, {"3", 12}, {"4", 5}, {"9", 1}}, 10550, 7200, 700, 475, 3575, "", "CGCD"},
        {"TON284F", {"1", "2", "3", "4", "9"}, {"[부 서 계]", "[본 부 계]", "[매체사계]", "[전 체 계]"},
         {{"1", 25}, {"2", 15}, {"3", 11}, {"4", 3}, {"9", 1}}, 10550, 7200, 700, 475, 3575, "", "MSCD"},
        {"TON285F", {"1", "2", "3", "4", "9"}, {"[부 서 계]", "[본 부 계]", "[대행처계]", "[전 체 계]"},
         {{"1", 25}, {"2", 9}, {"3", 7}, {"4", 3}, {"9", 1}}, 10550, 7200, 700, 475, 3575, "", "DHCD"},
        {"TON286F", {"1", "2", "4", "9"}, {"[매체사계]", "[광고주계]", "[전 체 계]"}, {{"1", 25}, {"2", 15}, {"4", 3}, {"9", 1}},
         10550, 7200, 700, 475, 3575, "A0001", "CLCD"},
        // 287 without its done box: the rows not done ("NO") alone.
        {"TON287F", {"1", "2", "3", "4", "9"}, {"[부 서 계]", "[본 부 계]", "[매체사계]", "[전 체 계]"},
         {{"1", 11}, {"2", 8}, {"3", 8}, {"4", 3}, {"9", 1}}, 2050, 2770, 240, 165, -645, "", "MSCD"},
        {"TON288F", {"1", "2", "9"}, {"[구 분 계]", "[전 쳬 계]"}, {{"1", 25}, {"2", 2}, {"9", 1}}, 10550, 7200, 700, 475, 3575, "A",
         "KUBN"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.form);
        const LevelReport::TTable t = rows(c.form, period());
        QStringList errors;
        const QString seq = walk(t, c.ranks, &errors);
        // In 281 the team subtotal of the row left out still holds its commission and fee
        // (commission, payable, fee and own revenue differ from its listed rows).
        EXPECT_EQ(errors.size(), c.mismatches) << errors.join('\n').toStdString() << "\n" << seq.toStdString();
        for (const auto &[level, n] : c.perLevel)
            EXPECT_EQ(count(t, level), n) << "level " << level.toStdString() << ": " << seq.toStdString();
        EXPECT_EQ(labels(t), c.labels);
        const int g = t.rowCount() - 1;
        ASSERT_GE(g, 0);
        EXPECT_EQ(t.value(g, "SRT1").toString(), "9");
        EXPECT_EQ(amount(t, g, "CGMT"), c.cgmt);
        EXPECT_EQ(amount(t, g, "JSMT"), c.jsmt);
        EXPECT_EQ(amount(t, g, "SUSU"), c.susu);
        EXPECT_EQ(amount(t, g, "DHMT"), c.dhmt);
        EXPECT_EQ(amount(t, g, "JIMT"), c.jsmt - c.susu);
        EXPECT_EQ(amount(t, g, "NASU"), c.nasu);
        EXPECT_EQ(t.value(0, c.keyAlias).toString().trimmed(), QString::fromUtf8(c.firstKey));
        EXPECT_TRUE(t.value(0, "PRNO").toString().startsWith("P-2026-0")) << t.value(0, "PRNO").toString().toStdString();
    }
}

// The grid of every member: row colours by its level codes, the footer over detail rows.
TEST_F(BannerReportTest, GridColoursTotalsAndFootsDetailRowsOnly)
{
    for (const BannerReport::TMember &m : BannerReport::members()) {
        SCOPED_TRACE(m.formClass.toStdString());
        auto f = open(m.formClass);
        setPeriod(*f, "2026", "01", "2026", "02");
        if (f->ac_kubn) {
            f->ac_kubnEnter();
            f->ac_kubn->setCurrentIndex(f->ac_kubn->count() - 1); // "Z.전체조회"
        }
        f->searchBTNClick();
        ASSERT_TRUE(f->isOpen());
        TGridView *v = f->View1;
        const LevelReport::TTable &t = f->table();
        ASSERT_EQ(v->rowCount(), t.rowCount());
        double detail = 0;
        for (int r = 0; r < v->rowCount(); ++r) {
            const QString level = v->value(r, "SRT1").toString();
            const int i = m.layout.colourCodes.indexOf(level);
            EXPECT_EQ(v->summarySkip(r), level != "1");
            if (level == "1")
                detail += v->value(r, "NASU").toDouble();
            EXPECT_EQ(LevelReport::styleOf(m.layout, level), i < 0 ? QString() : QString("sumColor%1").arg(i + 1));
        }
        const int nasu = v->columnIndex("NASU");
        EXPECT_EQ(v->footerValue(nasu).toDouble(), detail);
        const double grand = t.value(t.rowCount() - 1, "NASU").toDouble();
        if (m.menu == 281)
            EXPECT_EQ(detail, grand - 30); // the listed-out row's commission 40 less its fee 10
        else
            EXPECT_EQ(detail, grand);
        // The grand total is coloured only where the member lists "9".
        EXPECT_EQ(LevelReport::styleOf(m.layout, "9").isEmpty(), m.menu == 283 || m.menu == 287 || m.menu == 288);
    }
}

TEST_F(BannerReportTest, PeriodChecksAndTheGrandTotalAlone)
{
    struct Case {
        const char *form, *sy, *sm, *ey, *em;
        const char *message; // empty: searched
    };
    const Case cases[] = {
        {"TON282F", "26", "01", "2026", "02", "시작년월이 맞지 않습니다."},
        {"TON282F", "2026", "13", "2026", "02", "시작년월이 맞지 않습니다."},
        {"TON282F", "2026", "1", "2026", "02", ""}, // "1" is January
        {"TON282F", "2026", "01", "20x6", "02", "종료년월이 맞지 않습니다."},
        {"TON282F", "2026", "01", "2026", "", "종료년월이 맞지 않습니다."},
        {"TON288F", "2026", "01", "206", "02", "종료년월이 맞지 않습니다."},
        {"TON287F", "", "", "", "", "시작년월이 맞지 않습니다."},
        {"TON286F", "2026", "", "2026", "02", ""}, // no message: an incomplete period is dropped
        // A period box that holds no month is refused, never dropped into a search of every row.
        {"TON286F", "2026", "13", "2026", "02", "시작년월이 맞지 않습니다."},
        {"TON286F", "2026", "01", "20x6", "02", "종료년월이 맞지 않습니다."},
        {"TON286F", "", "삼월", "", "", "시작년월이 맞지 않습니다."},
        {"TON286F", "2026", "1", "2026", "2", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + c.sy + c.sm + "-" + c.ey + c.em);
        auto f = open(c.form);
        setPeriod(*f, c.sy, c.sm, c.ey, c.em);
        TestMessages::clear();
        f->searchBTNClick();
        if (*c.message) {
            EXPECT_EQ(TestMessages::texts(), QStringList{QString::fromUtf8(c.message)});
            EXPECT_FALSE(f->isOpen());
        } else {
            EXPECT_TRUE(TestMessages::texts().isEmpty());
            EXPECT_TRUE(f->isOpen());
        }
    }
    // A start after the end finds nothing but the grand total, its amounts empty.
    for (const BannerReport::TMember &m : BannerReport::members()) {
        if (m.shape == BannerReport::TShape::PerItem)
            continue;
        const LevelReport::TTable t = BannerReport::rows(m, period("2026-03-01", "2026-02-31"));
        ASSERT_EQ(t.rowCount(), 1) << m.formClass.toStdString();
        EXPECT_EQ(t.value(0, "SRT1").toString(), "9");
        EXPECT_TRUE(t.value(0, "CGMT").isNull());
        EXPECT_TRUE(t.value(0, "JIMT").isNull());
    }
}

TEST_F(BannerReportTest, PerItemReportWithoutPeriodAndItsMarkers)
{
    const BannerReport::TMember &m = BannerReport::member("TON286F");
    BannerReport::TFilter all; // no period: every row with a project number
    LevelReport::TTable t = BannerReport::rows(m, all);
    EXPECT_EQ(count(t, "1"), 27);
    // The purchase of the project never billed has no month: its own month group, first
    // among the advertiser's rows.
    int first = 0;
    while (first < t.rowCount() && t.value(first, "CLCD").toString() != "A0003")
        ++first;
    ASSERT_LT(first, t.rowCount());
    EXPECT_EQ(t.value(first, "PRNO").toString(), "P-2026-02-003");
    EXPECT_TRUE(t.value(first, "CGMN").toString().isEmpty());
    EXPECT_EQ(t.value(first + 1, "PRNO").toString(), "[매체사계]");
    for (int r = 0; r < t.rowCount(); ++r) {
        const bool detail = t.value(r, "SRT1").toString() == "1";
        EXPECT_EQ(t.value(r, "CGMK").toString().trimmed(), detail && amount(t, r, "CGMT") != 0 ? "지급" : "") << r;
        EXPECT_EQ(t.value(r, "JIMK").toString().trimmed(), detail && amount(t, r, "JSMT") != 0 ? "지급" : "") << r;
    }
    // One advertiser, a blank before it.
    auto f = open("TON286F");
    f->keyCode->setText(" A0002");
    EXPECT_EQ(f->keyCode->text(), " A000"); // at most 5 characters
    f->keyCode->setText("A0002");
    f->searchBTNClick();
    t = f->table();
    EXPECT_EQ(count(t, "4"), 1);
    EXPECT_EQ(amount(t, t.rowCount() - 1, "CGMT"), 2000 + 600 + 1200 + 350);
    EXPECT_EQ(amount(t, t.rowCount() - 1, "NASU"), 1160);
}

TEST_F(BannerReportTest, FiltersOfTheMembers)
{
    struct Case {
        const char *form, *why;
        std::function<void(BannerReport::TFilter &)> set;
        int details;
        double cgmt, jsmt;
    };
    const Case cases[] = {
        {"TON281F", "team with its division", [](auto &f) { f.bncd = "B1"; f.tmcd = "T2"; }, 3, 1500, 400},
        {"TON281F", "team without the division does not filter", [](auto &f) { f.tmcd = "T2"; }, 24, 10550, 7200},
        {"TON281F", "person", [](auto &f) { f.sabn = "S0003"; }, 10, 4950, 3550},
        {"TON282F", "done rows only", [](auto &f) { f.cb1 = true; }, 14, 8500, 4430},
        {"TON282F", "one advertiser", [](auto &f) { f.key = "A0003"; }, 5, 3400, 2370},
        {"TON284F", "media company", [](auto &f) { f.key = "M0002"; }, 6, 0, 2850},
        {"TON285F", "re-agency rows only: billing amounts vanish", [](auto &f) { f.cb2 = true; }, 4, 0, 3900},
        {"TON287F", "done rows", [](auto &f) { f.cb2 = true; }, 14, 8500, 4430},
        {"TON287F", "undone rows with a media company", [](auto &f) { f.cb1 = true; }, 7, 500, 2650},
        {"TON288F", "one kind", [](auto &f) { f.kubn = "B"; }, 9, 2300, 1080},
        {"TON288F", "the box never entered: kind empty", [](auto &f) { f.kubn = ""; }, 0, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.form) + ": " + c.why);
        BannerReport::TFilter f = period();
        c.set(f);
        const LevelReport::TTable t = rows(c.form, f);
        EXPECT_EQ(count(t, "1"), c.details);
        EXPECT_EQ(amount(t, t.rowCount() - 1, "CGMT"), c.cgmt);
        EXPECT_EQ(amount(t, t.rowCount() - 1, "JSMT"), c.jsmt);
    }
}

TEST_F(BannerReportTest, TeamAndPersonBoxesAndCancel)
{
    TON281F f;
    f.ac_tmcd->setText("T3");
    QMetaObject::invokeMethod(f.ac_tmcd, "returnPressed");
    EXPECT_EQ(f.ac_tmnm->text(), "온라인3팀");
    EXPECT_EQ(f.ac_bncd->text(), "B2");
    f.ac_tmcd->setText("T9");
    EXPECT_TRUE(f.ac_bncd->text().isEmpty()); // a change empties the name and division
    TestMessages::clear();
    QMetaObject::invokeMethod(f.ac_tmcd, "returnPressed");
    EXPECT_EQ(TestMessages::texts(), QStringList{"팀코드가 없습니다."});
    EXPECT_TRUE(f.ac_tmcd->text().isEmpty());
    f.ac_aenm->setText("박담당");
    QMetaObject::invokeMethod(f.ac_aenm, "returnPressed");
    EXPECT_EQ(f.ac_aesb->text(), "S0003");
    f.ac_aenm->setText("없는사람");
    QMetaObject::invokeMethod(f.ac_aenm, "returnPressed");
    EXPECT_TRUE(f.ac_aesb->text().isEmpty());
    setPeriod(f, "2026", "01", "2026", "02");
    f.searchBTNClick();
    EXPECT_EQ(count(f.table(), "1"), 24); // a name not found: no person filter
    send(f, "CANCEL");
    EXPECT_FALSE(f.isOpen());
    EXPECT_EQ(f.View1->rowCount(), 0);
    TestMessages::clear();
    send(f, "PRINT");
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), (QStringList{"먼저 조회를 한신 후 Click해 주세요.!!", "먼저 조회를 해 주세요."}));
}

// Every member prints through its template (coloured total lines, the title memos) and
// exports a workbook without a formula footer that openpyxl reads back.
// A search that loses its connection shows, prints and exports nothing of the one before.
TEST_F(BannerReportTest, FailedSearchLeavesNothingOld)
{
    auto f = open(QStringLiteral("TON282F"));
    setPeriod(*f, "2026", "01", "2026", "02");
    f->searchBTNClick();
    ASSERT_TRUE(f->isOpen());
    ASSERT_GT(f->View1->rowCount(), 0);
    TestSupport::disconnect();
    TestMessages::clear();
    f->searchBTN->click();
    EXPECT_EQ(TestMessages::all().size(), 1u) << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(f->View1->rowCount(), 0);
    EXPECT_FALSE(f->isOpen());
    EXPECT_EQ(f->table().rowCount(), 0);
    TestMessages::clear();
    send(*f, "PRINT");
    send(*f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), (QStringList{"먼저 조회를 한신 후 Click해 주세요.!!", "먼저 조회를 해 주세요."}));
}

TEST_F(BannerReportTest, PrintsAndExportsEveryMember)
{
    installReports();
    for (const BannerReport::TMember &m : BannerReport::members()) {
        SCOPED_TRACE(m.formClass.toStdString());
        auto f = open(m.formClass);
        setPeriod(*f, "2026", "1", "2026", "2");
        if (f->ac_kubn) {
            f->ac_kubnEnter();
            f->ac_kubn->setCurrentIndex(f->ac_kubn->count() - 1);
        }
        if (f->CB1)
            f->CB1->setChecked(m.menu == 285);
        f->searchBTNClick();
        // Boxes retyped without a search: the page still carries the searched months and conditions.
        setPeriod(*f, "2026", "05", "2026", "05");
        if (f->CB1)
            f->CB1->setChecked(!f->CB1->isChecked());
        if (f->ac_kubn)
            f->ac_kubn->setCurrentIndex(1);
        TReport rep;
        ASSERT_TRUE(f->prepareReport(rep)) << rep.lastError().toStdString();
        EXPECT_TRUE(TestSupport::reportFits(rep));
        const TPreparedPage &p = rep.preparedPages().front();
        ASSERT_TRUE(p.find("FR_title"));
        EXPECT_EQ(p.find("FR_title")->text, m.printTitle);
        EXPECT_EQ(p.find("FR_titleSub")->text, "(조회월: 2026.01-2026.02)");
        if (m.menu == 288) {
            EXPECT_EQ(p.find("FR_kubn")->text, "정산구분: 전체조회");
        } else if (m.menu == 285) {
            EXPECT_EQ(p.find("FR_kubn")->text.trimmed(), "청구,지급OK 恨");
        }
        const QStringList texts = p.texts();
        EXPECT_TRUE(texts.contains(m.menu == 286 ? "[매체사계]" : m.menu == 288 ? "[구 분 계]" : "[부 서 계]"));
        // Total lines print on light yellow, detail lines on white.
        int shaded = 0;
        for (const TPreparedObject &o : p.objects)
            shaded += o.band == "MasterData1" && o.fill == QColor(0xFF, 0xFF, 0xE1);
        EXPECT_GT(shaded, 0);
        if (m.menu == 282 || m.menu == 288)
        {
            EXPECT_TRUE(rep.exportPdf(TestSupport::grabFile(m.reportFile + ".pdf"), 120));
            EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile(m.reportFile + ".png"), 110));
        }

        auto book = TPublicFUNC_Excel::GridDownWorkbook(f->View1, m.excelTitle, "No");
        const QString file = TestSupport::grabFile(m.formClass + ".xlsx");
        QString error;
        ASSERT_TRUE(book->saveAs(file, &error)) << error.toStdString();
        const QJsonObject o = ExcelTestPython::runJson(
            "import sys, json, openpyxl\n"
            "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
            "rows = [[c.value for c in r] for r in ws.iter_rows()]\n"
            "print(json.dumps({'title': rows[0][0], 'head': rows[1], 'n': len(rows), 'last': rows[-1]}, default=str))\n",
            {file});
        EXPECT_EQ(o["title"].toString(), m.excelTitle);
        EXPECT_EQ(o["n"].toInt(), 2 + f->View1->rowCount()); // no formula footer
        const QJsonArray head = o["head"].toArray();
        EXPECT_TRUE(head.contains(QJsonValue("내수")));
    }
}

// Every banner report screen after a good search: EXCEL twice, PRINT after EXCEL and PRINT
// twice, each the rows of the first, whatever changed behind the screen since.
TEST_F(BannerReportTest, ExcelAndPrintRepeatTheRowsOfTheFirst)
{
    installReports();
    TestMessages::setDefaultAnswer(true);
    for (const BannerReport::TMember &m : BannerReport::members()) {
        SCOPED_TRACE(m.formClass.toStdString());
        auto f = open(m.formClass);
        setPeriod(*f, "2026", "1", "2026", "2");
        if (f->ac_kubn) {
            f->ac_kubnEnter();
            f->ac_kubn->setCurrentIndex(f->ac_kubn->count() - 1);
        }
        f->searchBTNClick();
        ASSERT_GT(f->View1->rowCount(), 0) << TestMessages::texts().join('|').toStdString();
        // Another user doubles the billings behind the screen after the first outputs: the
        // next ones still write the figures shown (and the amounts are put back after).
        EXPECT_TRUE(TestSupport::outputsRepeat(*f, TestSupport::kExcelAndPrint,
                                               [] { Db::exec("UPDATE me530t SET in_cgmt = in_cgmt * 2"); }));
        Db::exec("UPDATE me530t SET in_cgmt = in_cgmt / 2");
    }
}

} // namespace

namespace {

// Screens built on one report base keep their grid layouts apart: each is stored under the
// screen's own class name, not the base's.
TEST_F(BannerReportTest, EachReportScreenKeepsItsOwnGridLayout)
{
    auto widthOfFirst = [](TReportForm &f) {
        QCoreApplication::processEvents(); // the stored layout is read once the form is built
        return f.View1->column(0).width;
    };
    int designed = 0;
    {
        TON283F f;
        designed = widthOfFirst(f);
        f.View1->setColumnWidth(0, designed + 77);
    }
    {
        TON285F other;
        EXPECT_EQ(widthOfFirst(other), designed);
    }
    TON283F again;
    EXPECT_EQ(widthOfFirst(again), designed + 77);
}

} // namespace

// The one-pass build gives every member's table as the union of one query per level gave
// it, cell for cell, over the whole fixture and under the filters that leave rows out.
TEST_F(BannerReportTest, OnePassEqualsTheUnionOfLevelQueries)
{
    for (const BannerReport::TMember &m : BannerReport::members()) {
        SCOPED_TRACE(m.formClass.toStdString());
        std::vector<BannerReport::TFilter> filters{period(), period("2026-01-01", "2026-03-31")};
        BannerReport::TFilter narrowed = period();
        narrowed.cb1 = narrowed.cb2 = true;
        narrowed.kubn = "A";
        filters.push_back(narrowed);
        BannerReport::TFilter keyed = period();
        keyed.key = m.key == "CLCD" ? "A0001" : m.key == "MSCD" ? "M0001" : m.key == "DHCD" ? "R0001" : "A0002";
        keyed.kubn = "Z";
        keyed.bncd = "B1";
        keyed.tmcd = "T2";
        filters.push_back(keyed);
        if (m.shape == BannerReport::TShape::PerItem)
            filters.push_back(BannerReport::TFilter{});
        for (const BannerReport::TFilter &f : filters) {
            const QString diff = LevelReportUnion::compare(BannerReport::query(m, f), BannerReport::moneyFields());
            EXPECT_TRUE(diff.isEmpty() || diff.startsWith("too few")) << diff.toStdString() << " " << f.start.toStdString();
        }
        EXPECT_EQ(LevelReportUnion::compare(BannerReport::query(m, period()), BannerReport::moneyFields()), QString());
    }
}

// The banner view joins each line's billing date from the grouped lines instead of looking
// it up per row, and sorts nothing: over the fixture it gives the rows its correlated form
// gave, cell for cell.
TEST_F(BannerReportTest, BannerViewGivesTheRowsOfItsCorrelatedForm)
{
    Db::exec(
        "CREATE VIEW banner_ad2_before (prno, ilno, dtno, kubn, yymm, clcd, cgcd, mscd, mecd, dhcd, "
        "  bncd, tmcd, sabn, jong, srt, neyg, cgmt, cgvt, cgtt, jsmt, jsvt, jstt, susu, sumt, sutt, "
        "  dhmt, dhvt, dhtt, nasu, tdate, cgdt, jigb, brcd, chmt, chtt) AS "
        "SELECT u.prno, u.ilno, u.dtno, u.kubn, u.yymm, p.in_clcd, u.cgcd, u.mscd, u.mecd, u.dhcd, "
        "       p.in_aebn, p.in_aetm, p.in_aesb, u.jong, u.srt, u.neyg, "
        "       u.cgmt, u.cgvt, u.cgtt, u.jsmt, u.jsvt, u.jstt, u.susu, u.sumt, u.sutt, u.dhmt, u.dhvt, u.dhtt, "
        "       u.cgmt - u.jsmt + u.susu - u.dhmt, "
        "       u.tdate, u.cgdt, "
        "       CASE WHEN u.flag = '*' THEN 'OK' WHEN u.flag IS NULL OR u.flag = '' THEN 'NO' ELSE NULL END, "
        "       p.in_brcd, CAST(0 AS DOUBLE PRECISION), CAST(0 AS DOUBLE PRECISION) "
        "FROM ( "
        "  SELECT a.in_prno prno, a.in_ilno ilno, a.in_dtno dtno, a.in_kubn kubn, a.in_yymm yymm, "
        "         a.in_cgcd cgcd, a.in_mscd mscd, a.in_mecd mecd, CAST(' ' AS VARCHAR(10)) dhcd, "
        "         'CG' jong, '1' srt, a.in_desc neyg, "
        "         a.in_cgmt cgmt, a.in_cgvt cgvt, a.in_cgmt + a.in_cgvt cgtt, "
        "         CAST(0 AS DOUBLE PRECISION) jsmt, CAST(0 AS DOUBLE PRECISION) jsvt, CAST(0 AS DOUBLE PRECISION) jstt, "
        "         CAST(0 AS DOUBLE PRECISION) susu, CAST(0 AS DOUBLE PRECISION) sumt, CAST(0 AS DOUBLE PRECISION) sutt, "
        "         CAST(0 AS DOUBLE PRECISION) dhmt, CAST(0 AS DOUBLE PRECISION) dhvt, CAST(0 AS DOUBLE PRECISION) dhtt, "
        "         a.in_cgdt tdate, a.in_cgdt cgdt, a.in_cgst flag "
        "  FROM me530t a WHERE a.in_dtno = '00' "
        "  UNION ALL "
        "  SELECT a.in_prno, a.in_ilno, a.in_dtno, a.in_kubn, a.in_yymm, a.in_cgcd, a.in_mscd, a.in_mecd, a.in_dhcd, "
        "         'JS', '1', a.in_desc, 0, 0, 0, "
        "         a.in_wjmt, a.in_wjvt, a.in_wjmt + a.in_wjvt, "
        "         a.in_sumt, a.in_suvt, a.in_sumt + a.in_suvt, "
        "         a.in_dhmt, a.in_dhvt, a.in_dhmt + a.in_dhvt, "
        "         a.in_jidt, "
        "         (SELECT MAX(b.in_cgdt) FROM me530t b WHERE b.in_prno = a.in_prno AND b.in_ilno = a.in_ilno), "
        "         a.in_jist "
        "  FROM me530t a WHERE a.in_dtno <> '00' "
        "  UNION ALL "
        "  SELECT c.in_prno, c.in_ilno, c.in_dtno, c.in_kubn, c.in_yymm, ' ', c.in_mscd, c.in_mecd, ' ', "
        "         'GS', '3', c.in_desc, 0, 0, 0, "
        "         c.in_wjmt2, c.in_wjvt2, c.in_wjmt2 + c.in_wjvt2, "
        "         0, 0, 0, 0, 0, 0, "
        "         c.in_jidt2, "
        "         (SELECT MAX(b.in_cgdt) FROM me530t b WHERE b.in_prno = c.in_prno), "
        "         c.in_jist2 "
        "  FROM me540t c WHERE c.in_dtno <> '00' "
        "  UNION ALL "
        "  SELECT s.in_prno, s.in_ilno, ' ', s.in_kubn, s.in_yymm, ' ', s.in_mscd, s.in_mecd, ' ', "
        "         'SN', '4', s.in_desc, 0, 0, 0, "
        "         s.in_wjmt, s.in_wjvt, s.in_wjmt + s.in_wjvt, "
        "         0, 0, 0, 0, 0, 0, "
        "         s.in_jidt, "
        "         (SELECT MAX(b.in_cgdt) FROM me530t b WHERE b.in_prno = s.in_prno), "
        "         s.in_jist "
        "  FROM me550t s "
        ") u LEFT OUTER JOIN me510t p ON p.in_prno = u.prno ");
    const QString order = QStringLiteral(" ORDER BY prno, srt, ilno, dtno, jong, mscd, cgmt, jsmt");
    const QStringList money = {"cgmt", "cgvt", "cgtt", "jsmt", "jsvt", "jstt", "susu", "sumt", "sutt", "dhmt", "dhvt", "dhtt", "nasu", "chmt", "chtt"};
    const LevelReport::TTable now = LevelReport::run(QStringLiteral("SELECT * FROM banner_ad2") + order, {}, money);
    const LevelReport::TTable before = LevelReport::run(QStringLiteral("SELECT * FROM banner_ad2_before") + order, {}, money);
    EXPECT_GE(now.rowCount(), 25);
    EXPECT_EQ(LevelReportUnion::difference(before, now), QString());
    // The provisional and advance rows take the latest billing date of their project.
    int dated = 0;
    for (int r = 0; r < now.rowCount(); ++r)
        dated += now.value(r, "srt").toString() != "1" && !now.value(r, "cgdt").isNull();
    EXPECT_GT(dated, 0);
}

// The report frames read the banner rows from a derived table that looks a purchase row's
// billing date up through the key instead of grouping every line: it gives the view's rows,
// cell for cell, and so every member's table under its filters. Beside the fixture: a line
// whose purchase rows carry later and earlier dates of their own (the latest of the line
// counts), a line of purchases without any billing, payments on several dates, a provisional
// settlement of a project with no lines and an advance of a project with no project row.
TEST_F(BannerReportTest, RowsSourceGivesTheViewsRowsAndReports)
{
    const TLine more[] = {
        {"202601001", "003", "00", "A", "A0001", "M0001", "", 900, 0, 0, 0, "2026-01-12", "*"},
        {"202601001", "003", "01", "A", "", "M0001", "", 0, 300, 30, 0, "2026-02-02", "*"},
        {"202601001", "003", "02", "A", "", "M0002", "R0002", 0, 120, 0, 20, "2026-01-05", ""},
        {"202601002", "003", "01", "B", "", "M0002", "", 0, 75, 5, 0, "", "*"},
        {"202601002", "003", "02", "B", "", "M0001", "R0001", 0, 60, 0, 6, "", ""},
    };
    for (const TLine &l : more)
        line(l);
    int day = 0;
    for (const char *key : {"202601001|003|01", "202601001|003|02", "202601002|003|01"})
        Db::exec("UPDATE me530t SET in_jidt = :p_j WHERE in_prno || '|' || in_ilno || '|' || in_dtno = :p_k",
                 {{":p_j", QStringLiteral("2026-02-%1").arg(++day * 7, 2, 10, QLatin1Char('0'))}, {":p_k", key}});
    Db::exec("INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_mscd2, in_desc2, in_wjmt, in_wjmt2, in_wjvt2, "
             "in_jist2) VALUES ('202604009', '001', '01', '202604', 'A', 'M0002', '가정산', 0, 90, 9, '*')");
    Db::exec("INSERT INTO me550t (in_prno, in_ilno, in_yymm, in_kubn, in_mscd, in_desc, in_wjmt, in_wjvt, in_jist) "
             "VALUES ('202609001', '001', '202609', 'A', 'M0001', '선금', 40, 4, '')");
    Db::exec("INSERT INTO me550t (in_prno, in_ilno, in_yymm, in_kubn, in_mscd, in_desc, in_wjmt, in_wjvt, in_jist) "
             "VALUES ('202603001', '002', '202603', 'B', 'M0002', '선금', 30, 3, '*')");

    const QStringList money = {"cgmt", "cgvt", "cgtt", "jsmt", "jsvt", "jstt", "susu", "sumt", "sutt", "dhmt", "dhvt", "dhtt", "nasu", "chmt", "chtt"};
    const QString order = QStringLiteral(" ORDER BY prno, srt, ilno, dtno, jong, mscd, dhcd, cgmt, jsmt, tdate, kubn");
    const LevelReport::TTable view = LevelReport::run(QStringLiteral("SELECT * FROM banner_ad2") + order, {}, money);
    const LevelReport::TTable free = LevelReport::run(QStringLiteral("SELECT * FROM ") + BannerReport::rowsSource() + order, {}, money);
    EXPECT_GE(view.rowCount(), 33);
    EXPECT_EQ(LevelReportUnion::difference(view, free), QString());
    // What the dates must be: the latest of the line, of the project, or none at all.
    auto cgdtOf = [&](const char *prno, const char *ilno, const char *dtno, const char *jong) {
        for (int r = 0; r < free.rowCount(); ++r)
            if (free.value(r, "prno").toString() == prno && free.value(r, "ilno").toString() == ilno &&
                free.value(r, "dtno").toString().trimmed() == dtno && free.value(r, "jong").toString().trimmed() == jong)
                return free.value(r, "cgdt");
        return QVariant(QStringLiteral("(no row)"));
    };
    EXPECT_EQ(cgdtOf("202601001", "003", "02", "JS"), QVariant("2026-02-02"));
    EXPECT_EQ(cgdtOf("202601001", "003", "00", "CG"), QVariant("2026-01-12"));
    EXPECT_TRUE(cgdtOf("202601002", "003", "01", "JS").isNull());
    EXPECT_TRUE(cgdtOf("202604009", "001", "01", "GS").isNull());
    EXPECT_EQ(cgdtOf("202603001", "002", "", "SN"), QVariant("2026-03-05"));

    for (const BannerReport::TMember &m : BannerReport::members()) {
        SCOPED_TRACE(m.formClass.toStdString());
        BannerReport::TFilter keyed = period("2026-01-01", "2026-03-31");
        keyed.key = m.key == "CLCD" ? "A0001" : m.key == "MSCD" ? "M0002" : m.key == "DHCD" ? "R0001" : "A0001";
        BannerReport::TFilter done = period("2026-01-01", "2026-12-31");
        done.cb1 = done.cb2 = true;
        BannerReport::TFilter kind = period("2026-02-01", "2026-02-31");
        kind.kubn = "B";
        for (const BannerReport::TFilter &f : {period("2026-01-01", "2026-12-31"), done, keyed, kind}) {
            LevelReport::TQuery q = BannerReport::query(m, f);
            for (const LevelReport::TColumn &c : q.columns)
                q.order << QStringLiteral("u.") + c.alias;
            const LevelReport::TTable now = LevelReport::build(q, BannerReport::moneyFields());
            q.source = QStringLiteral("banner_ad2");
            const LevelReport::TTable before = LevelReport::build(q, BannerReport::moneyFields());
            EXPECT_GT(before.rowCount(), 1) << f.start.toStdString();
            EXPECT_EQ(LevelReportUnion::difference(before, now), QString()) << f.start.toStdString();
        }
    }
}

namespace {

// Beside the fixture, the cases the base rows must join exactly as the view does: empty
// amounts, codes and keys with trailing blanks (a purchase row of a line spelt with a blank
// joins the line and the project), a line whose dated purchase row falls after the period,
// a line dated on the period's last day, billing rows on both bounds, a line of purchases
// never billed, a billing row without a date, half won and the engine's tolerance below it,
// payment stamps blank, odd and empty, blank and empty media and re-agency codes, a
// provisional settlement of a project without lines and an advance without a project row.
void edgeCases()
{
    project("20260110", "A0002", "B1", "T2", "S0002");
    project("202601011", "A002 ", "B1", "T1", "S0001");
    const TLine more[] = {
        {"20260110", "01", "00", "A ", "A09 ", "M01 ", "", 1000.5, 0, 0, 0, "2026-01-01", "*"},
        {"20260110 ", "01", "01", "A", "", "M01", "R0001 ", 0, 400.5, 40.5, 0.5, "", "*"},
        {"20260110", "01 ", "02", "A", "", "  ", "", 0, -2.5, 0, 0, "", " "},
        {"20260110", "02", "00", "B", "A09", "", "", -0.5, 0, 0, 0, "2026-02-31", "X"},
        {"20260110", "02", "01", "B", "", "M01", " ", 0, 2.49999999999999, 0, 0, "", ""},
        {"20260110", "03", "00", "A", "A0001", "", "", 300, 0, 0, 0, "2026-02-20", "*"},
        {"20260110", "03", "01", "A", "", "M0001", "", 0, 100, 10, 0, "2026-03-01", "*"},
        {"20260110", "04", "00", "A", "A0001", "", "", 200, 0, 0, 0, "", "*"},
        {"20260110", "04", "01", "A", "", "M0001", "", 0, 50, 5, 0, "", "*"},
        {"20260110", "05", "01", "A", "", "M0001", "", 0, 70, 7, 0, "2026-02-31", "*"},
        {"202601011", "001", "00", "A", "A0001", "M0002", "", 650, 0, 0, 0, "2026-02-01", "*"},
        {"202601011", "001", "01", "A", "", "M0002", "R0002", 0, 325, 30, 20, "", "*"},
        {"202601011", "002", "01", "B", "", "M0002", "", 0, 15, 1, 0, "", ""},
    };
    for (const TLine &l : more)
        line(l);
    Db::exec("UPDATE me530t SET in_cgmt = NULL WHERE in_prno = '20260110' AND in_ilno = '03' AND in_dtno = '00'");
    Db::exec("UPDATE me530t SET in_wjmt = NULL, in_dhmt = NULL WHERE in_prno = '202601011' AND in_ilno = '002'");
    Db::exec("UPDATE me530t SET in_sumt = NULL, in_kubn = NULL WHERE in_prno = '20260110' AND in_ilno = '04' AND in_dtno = '01'");
    Db::exec("INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_mscd, in_desc, in_wjmt2, in_wjvt2, in_jist2) "
             "VALUES ('20260110 ', '001', '01', '202601', 'A', 'M01', '가정산', NULL, 3, '*')");
    Db::exec("INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_mscd, in_desc, in_wjmt2, in_wjvt2, in_jist2) "
             "VALUES ('202604009', '001', '01', '202604', 'A', 'M0002', '가정산', 90, 9, '*')");
    Db::exec("INSERT INTO me550t (in_prno, in_ilno, in_yymm, in_kubn, in_mscd, in_desc, in_wjmt, in_wjvt, in_jist) "
             "VALUES ('202609001', '001', '202609', 'A', 'M0001', '선금', 40, 4, '')");
    Db::exec("INSERT INTO me550t (in_prno, in_ilno, in_yymm, in_kubn, in_mscd, in_desc, in_wjmt, in_wjvt, in_jist) "
             "VALUES ('202601011', '009', '202601', 'B', ' ', '선금', 30.5, 3, NULL)");
}

} // namespace

// The banner rows read from the base tables and joined in memory are the view's rows: over
// every period case they give the view's rows, every column with the type and value Qt's
// driver gives, and in the order the statement over rowsSource() reads them (whose text
// literals come padded to their byte length, the view's not).
TEST_F(BannerReportTest, BaseRowsJoinedInMemoryAreTheViewsRows)
{
    edgeCases();
    QList<int> all;
    for (int c = 0; c < BannerRows::kColumns; ++c)
        all << c;
    struct TCase {
        bool given;
        const char *start, *end;
    };
    for (const TCase &p : {TCase{true, "2026-01-01", "2026-02-31"}, TCase{true, "2026-02-31", "2026-02-31"},
                           TCase{true, "2026-01-01", "2026-01-01"}, TCase{true, "2026-02-01", "2026-12-31"},
                           TCase{true, "", ""}, TCase{true, "2027-01-01", "2027-12-31"}, TCase{false, "", ""}}) {
        SCOPED_TRACE(std::string(p.start) + ".." + p.end);
        const QString where = p.given ? QStringLiteral(" WHERE cgdt BETWEEN :p_st AND :p_en") : QString();
        const TBinds binds = p.given ? TBinds{{":p_st", p.start}, {":p_en", p.end}} : TBinds{};
        auto read = [&](const QString &source, const QString &order) {
            LevelReport::TTable t;
            FbFetch::TRows rows(QStringLiteral("SELECT * FROM ") + source + where + order, binds);
            for (int c = 0; c < rows.columns(); ++c)
                t.fields << rows.name(c);
            while (rows.next()) {
                QVariantList row;
                for (int c = 0; c < rows.columns(); ++c)
                    row << rows.value(c);
                t.rows.push_back(row);
            }
            return t;
        };
        LevelReport::TTable mine;
        for (int c = 0; c < BannerRows::kColumns; ++c)
            mine.fields << BannerRows::nameOf(c);
        BannerRows::TReader reader({p.given, p.start, p.end}, all);
        while (reader.next()) {
            QVariantList row;
            for (int c = 0; c < BannerRows::kColumns; ++c)
                row << reader.value(c);
            mine.rows.push_back(row);
        }
        const LevelReport::TTable free = read(BannerReport::rowsSource() + QStringLiteral(" u"), {});
        EXPECT_EQ(LevelReportUnion::exactDifference(free, mine, true), QString());
        if (p.given && QLatin1String(p.start) == QLatin1String("2026-01-01") && QLatin1String(p.end) == QLatin1String("2026-02-31"))
            EXPECT_GE(mine.rowCount(), 35);
        // The view itself, both sorted on every column.
        const LevelReport::TTable view = read(QStringLiteral("banner_ad2"), {});
        auto sorted = [](LevelReport::TTable t) {
            std::stable_sort(t.rows.begin(), t.rows.end(), [](const QVariantList &x, const QVariantList &y) {
                for (qsizetype c = 0; c < x.size(); ++c)
                    if (const auto o = QVariant::compare(x.at(c), y.at(c)); o != QPartialOrdering::Equivalent)
                        return o == QPartialOrdering::Less;
                return false;
            });
            return t;
        };
        EXPECT_EQ(LevelReportUnion::exactDifference(sorted(view), sorted(mine)), QString());
    }
}

// Every member's table from the base rows equals, cell for cell and in order, the one the
// engine's statement over the view gives (and, but for the padding of its text literals, the
// one over rowsSource()), under each filter: the period's bounds, keys matched without their
// trailing blanks, team and person, kind, the switches, no period at all, an empty period
// and a key longer than its column.
TEST_F(BannerReportTest, EveryMemberFromTheBaseRowsEqualsItsStatement)
{
    edgeCases();
    for (const BannerReport::TMember &m : BannerReport::members()) {
        SCOPED_TRACE(m.formClass.toStdString());
        std::vector<BannerReport::TFilter> filters{period(), period("2026-01-01", "2026-12-31"), period("2026-02-31", "2026-02-31"),
                                                   period("", "")};
        BannerReport::TFilter done = period("2026-01-01", "2026-12-31");
        done.cb1 = done.cb2 = true;
        BannerReport::TFilter open = done;
        open.cb2 = false;
        BannerReport::TFilter keyed = period();
        keyed.key = m.key == "CLCD" ? "A002" : m.key == "CGCD" ? "A09" : m.key == "MSCD" ? "M01" : m.key == "DHCD" ? "R0001" : "A0002";
        keyed.kubn = "A";
        keyed.bncd = "B1";
        keyed.tmcd = "T2";
        BannerReport::TFilter person = period("2026-01-01", "2026-12-31");
        person.sabn = "S0002";
        BannerReport::TFilter blankKey = period();
        blankKey.key = " ";
        blankKey.kubn = "";
        BannerReport::TFilter tooLong = period();
        tooLong.key = tooLong.sabn = tooLong.kubn = "A0001234567";
        filters.insert(filters.end(), {done, open, keyed, person, blankKey, tooLong, BannerReport::TFilter{}});
        int compared = 0;
        for (const BannerReport::TFilter &f : filters) {
            SCOPED_TRACE((f.start + ".." + f.end + " " + f.key + " " + f.kubn).toStdString());
            LevelReport::TQuery q = BannerReport::query(m, f);
            const LevelReport::TTable free = LevelReport::build(q, BannerReport::moneyFields(), LevelReport::gridOrder(m.layout));
            q.source = QStringLiteral("banner_ad2");
            const LevelReport::TTable statement = LevelReport::build(q, BannerReport::moneyFields(), LevelReport::gridOrder(m.layout));
            const LevelReport::TTable program = BannerReport::rows(m, f);
            EXPECT_EQ(LevelReportUnion::exactDifference(statement, program), QString());
            EXPECT_EQ(LevelReportUnion::exactDifference(free, program, true), QString());
            compared += statement.rowCount() > 3;
        }
        EXPECT_GE(compared, 4);
    }
}

namespace {

class BannerWholeWonTest : public BannerTest
{
};

// A level row holds the whole won of the exact sum it shows, as a detail row holds its
// amount's: 50.5 and 50.25 show 51 and 50, and their subtotals and total hold 101 (the whole
// won of 100.75), on the grid and in what print and the workbook take.
TEST_F(BannerWholeWonTest, LevelRowsHoldTheWholeWonOfTheirExactSums)
{
    makeProject("202601001");
    makeLine("202601001", "001", "00", 50.5, 0, {}, "*");
    makeLine("202601001", "002", "00", 50.25, 0, {}, "*");
    BannerReport::TFilter f;
    f.start = "2026-01-01";
    f.end = "2026-01-31";
    for (const char *form : {"TON281F", "TON282F", "TON283F", "TON284F"}) {
        SCOPED_TRACE(form);
        const LevelReport::TTable t = BannerReport::rows(BannerReport::member(form), f);
        QList<double> detail;
        int levels = 0;
        for (int r = 0; r < t.rowCount(); ++r) {
            const QVariant cg = t.value(r, "CGMT");
            if (t.value(r, "SRT1").toString() == "1") {
                detail << cg.toDouble();
                continue;
            }
            ++levels;
            EXPECT_EQ(cg, QVariant(101.0)) << "level " << t.value(r, "SRT1").toString().toStdString();
            EXPECT_EQ(t.value(r, "NASU"), QVariant(101.0)) << "level " << t.value(r, "SRT1").toString().toStdString();
        }
        std::sort(detail.begin(), detail.end());
        EXPECT_EQ(detail, (QList<double>{50, 51}));
        EXPECT_GE(levels, 2);
    }
}

} // namespace
