// Online-wide performance reports: banner, keyword and viral rows of two teams over two
// months, every member's rows, subtotals and totals against hand counts, the completed-only
// switch per member, the period and filter cases, the grid's colours and footers, the
// printout without a report file, the workbook, and an owner change seen at once.

#include "tests/online/OnlineFixture.h"
#include "tests/online/LevelReportUnion.h"
#include "tests/online/OnlineWideFixture.h"

#include "core/excel/ExcelFiles.h"
#include "core/excel/Workbook.h"
#include "core/Paths.h"
#include "core/PublicFuncExcel.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "online/reports/ON2911P.h"
#include "online/reports/ON2912P.h"
#include "online/reports/ON2913P.h"
#include "online/reports/ON2914P.h"
#include "online/reports/ON2915P.h"
#include "online/OnlineOwner.h"
#include "online/reports/OnlineReport.h"
#include "online/reports/OnlineRows.h"
#include "core/db/FbFetch.h"
#include "tests/core/ExcelTestPython.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <cmath>
#include <functional>
#include <memory>

using namespace OnlineTest;

namespace {

class OnlineReportTest : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        TExcelFiles::setDesktopOpenEnabled(false);
        onlineFixture();
    }
    static LevelReport::TTable rows(const char *form, OnlineReport::TFilter f = {})
    {
        if (f.start.isEmpty()) {
            f.start = "202601";
            f.end = "202602";
        }
        return OnlineReport::rows(OnlineReport::member(form), f);
    }
    static OnlineReport::TFilter completed()
    {
        OnlineReport::TFilter f;
        f.completed = true;
        return f;
    }
    // The first row whose columns hold the values.
    static int find(const LevelReport::TTable &t, const QList<std::pair<const char *, QString>> &keys)
    {
        for (int r = 0; r < t.rowCount(); ++r) {
            bool all = true;
            for (const auto &[c, v] : keys)
                all = all && t.value(r, c).toString().trimmed() == v;
            if (all)
                return r;
        }
        return -1;
    }
    static double sum(const LevelReport::TTable &t, const char *level, const QString &code, const char *field)
    {
        double s = 0;
        for (int r = 0; r < t.rowCount(); ++r)
            if (t.value(r, level).toString() == code)
                s += t.value(r, field).toDouble();
        return s;
    }
    static void setPeriod(TOnlineReportForm &f, const QString &sy, const QString &sm, const QString &ey, const QString &em)
    {
        f.ac_styy->setCurrentText(sy);
        f.ac_stmm->setCurrentText(sm);
        f.ac_enyy->setCurrentText(ey);
        f.ac_enmm->setCurrentText(em);
    }
};

void expectMessage(const QString &text, const std::function<void()> &fn)
{
    TestMessages::clear();
    fn();
    EXPECT_EQ(TestMessages::texts(), QStringList{text});
}

std::unique_ptr<TOnlineReportForm> openOnlineReport(const QString &form)
{
    if (form == "TON2911F") return std::make_unique<TON2911F>();
    if (form == "TON2912F") return std::make_unique<TON2912F>();
    if (form == "TON2913F") return std::make_unique<TON2913F>();
    if (form == "TON2914F") return std::make_unique<TON2914F>();
    return std::make_unique<TON2915F>();
}

struct TSums {
    double cg, js, su, dh, ch;
};
void expectSums(const LevelReport::TTable &t, int r, const char *js, const TSums &want, const char *nasu = "NASU")
{
    ASSERT_GE(r, 0);
    EXPECT_DOUBLE_EQ(t.value(r, "CGMT").toDouble(), want.cg) << "row " << r;
    EXPECT_DOUBLE_EQ(t.value(r, js).toDouble(), want.js) << "row " << r;
    EXPECT_DOUBLE_EQ(t.value(r, "SUSU").toDouble(), want.su) << "row " << r;
    EXPECT_DOUBLE_EQ(t.value(r, "DHMT").toDouble(), want.dh) << "row " << r;
    EXPECT_DOUBLE_EQ(t.value(r, "CHMT").toDouble(), want.ch) << "row " << r;
    EXPECT_DOUBLE_EQ(t.value(r, nasu).toDouble(), (want.cg - want.js) + (want.su - want.dh)) << "row " << r;
}

// By division, team and person: detail rows of all three businesses, the subtotals in place,
// the all-months totals after the months, and the switch on every business.
TEST_F(OnlineReportTest, PersonReportRowsSubtotalsAndSwitch)
{
    const auto t = rows("TON2911F");
    // 12 detail rows: banner 4 (the purchase without amount left out), keyword 3, viral 5.
    int detail = 0;
    for (int r = 0; r < t.rowCount(); ++r)
        detail += t.value(r, "SRTT2").toString() == "1";
    EXPECT_EQ(detail, 12);
    EXPECT_DOUBLE_EQ(sum(t, "SRTT2", "1", "CGMT"), 14500);
    EXPECT_EQ(find(t, {{"SRTT3", "배너"}, {"SUSU", "30"}}), -1);

    struct Case { const char *srtt, *srtt2, *yy, *mm, *sabn, *dess; TSums s; };
    const Case cases[] = {
        // 김담당's January re-agency: the banner's 20; the viral agency's 2,700 is settlement.
        {"1", "2", "2026", "01", "S0001", "[개 인 계]", {11200, 4500, 150, 20, 500}},
        {"1", "3", "2026", "01", "xxxx", "[부 서 계]", {11200, 4500, 150, 20, 500}},
        {"1", "2", "2026", "03", "S0001", "[개 인 계]", {400, 0, 0, 0, 0}}, // billed in February, booked in March
        {"1", "2", "2026", "02", "S0002", "[개 인 계]", {2900, 800, 110, 30, 0}},
        {"6", "2", "9999", "99", "S0001", "[전체개인계]", {11600, 4500, 150, 20, 500}},
        {"7", "3", "9999", "99", "", "[전체부서계]", {2900, 800, 110, 30, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.srtt) + c.srtt2 + c.mm + c.sabn);
        const int r = find(t, {{"SRTT", c.srtt}, {"SRTT2", c.srtt2}, {"NYY", c.yy}, {"NMM", c.mm}, {"SABN", c.sabn},
                               {"TMCD", QString(c.sabn) == "S0001" || QString(c.sabn) == "xxxx" ? "T1" : "T2"}});
        ASSERT_GE(r, 0);
        EXPECT_EQ(t.value(r, "DESS").toString(), QString::fromUtf8(c.dess));
        expectSums(t, r, "WJMT", c.s);
    }
    // Order: a person's detail rows, the person's subtotal, then the team's.
    const int kimSub = find(t, {{"SRTT", "1"}, {"SRTT2", "2"}, {"NMM", "01"}, {"SABN", "S0001"}});
    const int teamSub = find(t, {{"SRTT", "1"}, {"SRTT2", "3"}, {"NMM", "01"}, {"TMCD", "T1"}});
    EXPECT_EQ(teamSub, kimSub + 1);
    for (int r = 0; r < kimSub; ++r)
        EXPECT_EQ(t.value(r, "SABN").toString(), "S0001");
    EXPECT_EQ(t.value(t.rowCount() - 1, "SRTT").toString(), "7");
    // Names, the banner number with the row's month, the kind names.
    const int banner = find(t, {{"SRTT3", "배너"}, {"NMM", "03"}, {"SABN", "S0001"}});
    ASSERT_GE(banner, 0);
    EXPECT_EQ(t.value(banner, "TPRNO").toString(), "2026-03-001"); // January's project, the row's own month
    EXPECT_EQ(t.value(banner, "BNNM").toString(), "온라인본부");
    EXPECT_EQ(t.value(banner, "SANM").toString(), "김담당");
    EXPECT_EQ(t.value(banner, "CLNM").toString(), "한빛전자");
    EXPECT_EQ(t.value(banner, "GUBUN").toString(), "광고비");
    const int vir = find(t, {{"SRTT3", "바이럴"}, {"CGMT", "5000"}});
    ASSERT_GE(vir, 0);
    EXPECT_EQ(t.value(vir, "TPRNO").toString(), "2026-01-001");
    EXPECT_EQ(t.value(vir, "GUBUN").toString(), "블로그");
    EXPECT_DOUBLE_EQ(t.value(vir, "CGTT").toDouble(), 5500);

    // The switch: banner rows stamped OK, keyword rows billed, viral completed amounts.
    const auto c = rows("TON2911F", completed());
    expectSums(c, find(c, {{"SRTT", "1"}, {"SRTT2", "2"}, {"NMM", "01"}, {"SABN", "S0001"}}), "WJMT", {10200, 3800, 150, 20, 500});
    expectSums(c, find(c, {{"SRTT", "6"}, {"SRTT2", "2"}, {"SABN", "S0002"}}), "WJMT", {2900, 0, 0, 0, 0});

    // Team and person filters.
    OnlineReport::TFilter team;
    team.bncd = "B2";
    team.tmcd = "T2";
    const auto p = rows("TON2911F", team);
    EXPECT_DOUBLE_EQ(sum(p, "SRTT2", "1", "CGMT"), 2900);
    team.bncd.clear(); // a team not confirmed: no team filter
    EXPECT_DOUBLE_EQ(sum(rows("TON2911F", team), "SRTT2", "1", "CGMT"), 14500);
    OnlineReport::TFilter person;
    person.sabn = "S0001";
    EXPECT_DOUBLE_EQ(sum(rows("TON2911F", person), "SRTT2", "1", "CGMT"), 11600);
}

// By advertiser and by billing party: detail rows per business, monthly subtotals, the
// margin recomputed, keyword content with " 외" (blank by billing party).
TEST_F(OnlineReportTest, AdvertiserAndBillingPartyReports)
{
    const auto a = rows("TON2912F");
    expectSums(a, find(a, {{"SRT", "Z"}, {"CLCD", "A0001"}, {"NMM", "01"}}), "JSMT", {11200, 4500, 150, 20, 500});
    expectSums(a, find(a, {{"SRT", "Z"}, {"CLCD", "A0002"}, {"NMM", "02"}}), "JSMT", {2900, 800, 110, 30, 0});
    EXPECT_EQ(a.value(find(a, {{"SRT", "Z"}, {"CLCD", "A0001"}, {"NMM", "01"}}), "CLNM").toString(), "[광 고 주 계]");
    const int kw = find(a, {{"SRT", "B"}, {"CLCD", "A0001"}, {"CGMT", "3000"}});
    ASSERT_GE(kw, 0);
    EXPECT_EQ(a.value(kw, "DESS").toString(), "키워드 외");
    EXPECT_EQ(a.value(kw, "JONG").toString(), "키워드");
    EXPECT_EQ(a.value(kw, "BRNM").toString(), "한빛TV");
    const int bn = find(a, {{"SRT", "A"}, {"CLCD", "A0001"}, {"CGMT", "1000"}});
    ASSERT_GE(bn, 0);
    EXPECT_EQ(a.value(bn, "PRNO").toString(), "P-2026-01-001");
    EXPECT_EQ(a.value(bn, "JONG").toString(), "청구");
    EXPECT_EQ(a.value(bn, "CLNM").toString(), "한빛전자");
    // Banner rows by their month: the row billed in February but booked in March is March's.
    EXPECT_EQ(find(a, {{"SRT", "A"}, {"CGMT", "400"}}), -1);
    // Each advertiser: banner, keyword, viral rows, then its monthly subtotals.
    QString seq;
    for (int r = 0; r < a.rowCount() && a.value(r, "CLCD").toString() == "A0001"; ++r)
        seq += a.value(r, "SRT").toString();
    EXPECT_EQ(seq, "AABBCCCCZ");
    // The switch on all three businesses.
    const auto c = rows("TON2912F", completed());
    expectSums(c, find(c, {{"SRT", "Z"}, {"CLCD", "A0001"}, {"NMM", "01"}}), "JSMT", {10200, 3800, 150, 20, 500});
    // One advertiser.
    OnlineReport::TFilter one;
    one.key = "A0002";
    const auto o = rows("TON2912F", one);
    EXPECT_EQ(find(o, {{"CLCD", "A0001"}}), -1);
    EXPECT_GT(o.rowCount(), 0);

    const auto b = rows("TON2913F");
    const int z = find(b, {{"SRT", "Z"}, {"CGCD", "A0002"}, {"NMM", "02"}});
    expectSums(b, z, "JSMT", {2900, 800, 110, 30, 0});
    EXPECT_EQ(b.value(z, "CGNM").toString(), "[청 구 처 계]");
    const int kb = find(b, {{"SRT", "B"}, {"CGCD", "A0001"}, {"CGMT", "3000"}});
    ASSERT_GE(kb, 0);
    EXPECT_EQ(b.value(kb, "DESS").toString(), "");
    EXPECT_EQ(b.field("BRNM"), -1);
}

// By media company and re-agency: cost rows kept by their amount, subtotals of their own
// columns, the grand total over every row of the period.
TEST_F(OnlineReportTest, MediaCompanyAndReAgencyReports)
{
    const auto m = rows("TON2914F");
    EXPECT_EQ(find(m, {{"SRT", "C"}}), -1); // viral has no media company
    const int y1 = find(m, {{"SRT", "Y"}, {"MSCD", "B0001"}});
    ASSERT_GE(y1, 0);
    EXPECT_DOUBLE_EQ(m.value(y1, "JSMT").toDouble(), 1400);
    EXPECT_DOUBLE_EQ(m.value(y1, "SUSU").toDouble(), 130);
    EXPECT_DOUBLE_EQ(m.value(y1, "CHMT").toDouble(), 0);
    EXPECT_EQ(m.value(y1, "MSNM").toString(), "[매 체 사 계]");
    const int y3 = find(m, {{"SRT", "Y"}, {"MSCD", "B0003"}});
    EXPECT_DOUBLE_EQ(m.value(y3, "JSMT").toDouble(), 1200);
    // Banner rows by their month here: the row booked in March is not in the period.
    const TSums grand{14100, 5300, 260, 50, 500}; // re-agency: banner 20, keyword 30
    const int z = m.rowCount() - 1;
    EXPECT_EQ(m.value(z, "SRT").toString(), "Z");
    EXPECT_EQ(m.value(z, "MSNM").toString(), "[전   체   계]");
    expectSums(m, z, "JSMT", grand);
    // The grand total ignores the media company filter and the switch.
    OnlineReport::TFilter f = completed();
    f.key = "B0003";
    const auto mf = rows("TON2914F", f);
    EXPECT_EQ(find(mf, {{"MSCD", "B0001"}}), -1);
    ASSERT_GT(mf.rowCount(), 0);
    expectSums(mf, mf.rowCount() - 1, "JSMT", grand);
    const auto mc = rows("TON2914F", completed());
    EXPECT_DOUBLE_EQ(mc.value(find(mc, {{"SRT", "Y"}, {"MSCD", "B0001"}}), "JSMT").toDouble(), 600);

    const auto d = rows("TON2915F");
    const int yd = find(d, {{"SRT", "Y"}, {"DHCD", "B0002"}});
    ASSERT_GE(yd, 0);
    // The agency's re-agency amounts: banner 20, keyword 30; what the viral agency is paid is
    // the project's settlement, so no viral row carries a re-agency amount. The detail rows
    // add up to their subtotal.
    EXPECT_DOUBLE_EQ(d.value(yd, "DHMT").toDouble(), 50);
    double details = 0;
    for (int r = 0; r < d.rowCount(); ++r) {
        if (d.value(r, "DHCD").toString() != "B0002" || d.value(r, "SRT").toString() > "C")
            continue;
        details += d.value(r, "DHMT").toDouble();
    }
    EXPECT_EQ(find(d, {{"SRT", "C"}}), -1);
    EXPECT_DOUBLE_EQ(details, d.value(yd, "DHMT").toDouble());
    EXPECT_DOUBLE_EQ(d.value(yd, "SUSU").toDouble(), 0);
    EXPECT_EQ(d.value(yd, "DHNM").toString(), "[대 행 처 계]");
    const int kd = find(d, {{"SRT", "B"}, {"DHCD", "B0002"}});
    ASSERT_GE(kd, 0);
    EXPECT_DOUBLE_EQ(d.value(kd, "SUSU").toDouble(), 80);
    EXPECT_DOUBLE_EQ(d.value(kd, "JSMT").toDouble(), 0);
    expectSums(d, d.rowCount() - 1, "JSMT", grand);
    // With the switch the grand total takes the completed viral amounts.
    const auto dc = rows("TON2915F", completed());
    expectSums(dc, dc.rowCount() - 1, "JSMT", {13100, 4600, 260, 50, 500});
    EXPECT_EQ(find(dc, {{"SRT", "C"}}), -1);
    EXPECT_EQ(find(dc, {{"SRT", "B"}}), -1); // the settlement with a re-agency is not billed
}

// Every member: an end before the start gives nothing; a refused period empties the result.
TEST_F(OnlineReportTest, PeriodCasesOnTheScreens)
{
    for (const OnlineReport::TMember &m : OnlineReport::members()) {
        SCOPED_TRACE(m.formClass.toStdString());
        OnlineReport::TFilter f;
        f.start = "202602";
        f.end = "202601";
        EXPECT_EQ(OnlineReport::rows(m, f).rowCount(), 0);
        auto s = openOnlineReport(m.formClass);
        setPeriod(*s, "2026", "01", "2026", "02");
        s->searchBTNClick();
        const int n = s->View1->rowCount();
        EXPECT_GT(n, 0);
        setPeriod(*s, "2026", "13", "2026", "02");
        expectMessage("시작년월이 맞지 않습니다.", [&] { s->searchBTNClick(); });
        setPeriod(*s, "2026", "01", "26", "02");
        expectMessage("종료년월이 맞지 않습니다.", [&] { s->searchBTNClick(); });
        EXPECT_EQ(s->View1->rowCount(), 0);
        EXPECT_FALSE(s->isOpen());
        setPeriod(*s, "2026", "01", "2026", "02");
        s->searchBTNClick();
        EXPECT_EQ(s->View1->rowCount(), n);
        send(*s, "CANCEL");
        EXPECT_FALSE(s->isOpen());
        EXPECT_TRUE(s->ac_styy->currentText().isEmpty());
        expectMessage("시작년월이 맞지 않습니다.", [&] { s->searchBTNClick(); });
        expectMessage("먼저 조회를 해 주세요.", [&] { send(*s, "EXCEL"); });
        expectMessage("먼저 조회를 한신 후 Click해 주세요.!!", [&] { send(*s, "PRINT"); });
    }
}

// The screens: row colours by kind, footers over the counted rows only, the printout laid
// out by the screen when its report file is missing, and the workbook without totals row.
TEST_F(OnlineReportTest, GridPrintAndWorkbookOfEveryMember)
{
    for (const OnlineReport::TMember &m : OnlineReport::members()) {
        SCOPED_TRACE(m.formClass.toStdString());
        QFile::remove(TPaths::reportFile(m.reportFile));
        auto f = openOnlineReport(m.formClass);
        setPeriod(*f, "2026", "1", "2026", "2");
        f->CB1->setChecked(m.menu == 2915);
        f->searchBTNClick();
        ASSERT_TRUE(f->isOpen());
        // Boxes retyped without a search: the page still carries the searched months and condition.
        setPeriod(*f, "2026", "05", "2026", "05");
        f->CB1->setChecked(m.menu != 2915);
        TGridView *v = f->View1;
        const QString level = m.layout.levelAlias;
        double counted = 0;
        int coloured = 0;
        for (int r = 0; r < v->rowCount(); ++r) {
            const QString code = v->value(r, level).toString();
            EXPECT_EQ(v->summarySkip(r), code != m.layout.detailCode);
            if (code == m.layout.detailCode)
                counted += v->value(r, "CGMT").toDouble();
            coloured += !LevelReport::styleOf(m.layout, code).isEmpty();
        }
        EXPECT_GT(coloured, 0);
        EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex("CGMT")).toDouble(), counted);
        // The footer equals the detail rows (by person), every subtotal (by advertiser and
        // billing party) or the grand total (by media company and re-agency).
        EXPECT_DOUBLE_EQ(counted, m.menu == 2911 ? 14500 : m.menu == 2915 ? 13100 : 14100);

        TReport rep;
        ASSERT_TRUE(f->prepareReport(rep)) << rep.lastError().toStdString();
        EXPECT_TRUE(TestSupport::reportFits(rep));
        const TPreparedPage &p = rep.preparedPages().front();
        ASSERT_TRUE(p.find("FR_title"));
        EXPECT_EQ(p.find("FR_title")->text, m.printTitle);
        EXPECT_EQ(p.find("FR_titleSub")->text, "(조회월: 2026.01-2026.02)");
        EXPECT_EQ(p.find("FR_kubn")->text, m.menu == 2915 ? "청구,지급OK 恨" : "");
        int shaded = 0;
        for (const TPreparedObject &o : p.objects)
            shaded += o.band == "MasterData1" && o.fill == QColor(0xFF, 0xFF, 0xE1);
        EXPECT_GT(shaded, 0);
        if (m.menu == 2911 || m.menu == 2914)
            EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile(m.reportFile + ".png"), 110));
        // The same through the report file the program ships.
        const QString src = QStringLiteral(TOVANEL_SOURCE_DIR) + "/reports/" + m.reportFile + ".fr3";
        QDir().mkpath(TPaths::reportFolder());
        ASSERT_TRUE(QFile::copy(src, TPaths::reportFile(m.reportFile))) << src.toStdString();
        TReport shipped;
        ASSERT_TRUE(f->prepareReport(shipped)) << shipped.lastError().toStdString();
        EXPECT_TRUE(TestSupport::reportFits(shipped));
        EXPECT_EQ(shipped.preparedPages().front().find("FR_title")->text, m.printTitle);
        EXPECT_EQ(shipped.preparedPages().front().texts(), p.texts());
        QFile::remove(TPaths::reportFile(m.reportFile));

        auto book = TPublicFUNC_Excel::GridDownWorkbook(v, m.excelTitle, "No");
        const QString file = TestSupport::grabFile(m.formClass + ".xlsx");
        QString error;
        ASSERT_TRUE(book->saveAs(file, &error)) << error.toStdString();
        const QJsonObject o = ExcelTestPython::runJson(
            "import sys, json, openpyxl\n"
            "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
            "rows = [[c.value for c in r] for r in ws.iter_rows()]\n"
            "print(json.dumps({'title': rows[0][0], 'head': rows[1], 'n': len(rows)}, default=str))\n",
            {file});
        EXPECT_EQ(o["title"].toString(), m.excelTitle);
        EXPECT_EQ(o["n"].toInt(), 2 + v->rowCount()); // no totals row
        EXPECT_TRUE(o["head"].toArray().contains(QJsonValue("내수")));
        EXPECT_TRUE(o["head"].toArray().contains(QJsonValue("청구금액")));
    }
    auto f = openOnlineReport("TON2911F");
    setPeriod(*f, "2026", "01", "2026", "02");
    f->searchBTNClick();
    f->resize(1400, 600);
    EXPECT_TRUE(f->grab().save(TestSupport::grabFile("ON2911F.png")));
}

// The counterpart boxes: a team confirmed with Enter filters division and team together, a
// team not found says so; a name not found applies no person filter; a client code that is
// not found leaves the look-up's text and finds nothing; typed codes are bound, not spliced.
TEST_F(OnlineReportTest, CounterpartBoxes)
{
    TON2911F f;
    setPeriod(f, "2026", "01", "2026", "02");
    f.ac_tmcd->setText("T2");
    QMetaObject::invokeMethod(f.ac_tmcd, "returnPressed");
    EXPECT_EQ(f.ac_tmnm->text(), "디지털2팀");
    EXPECT_EQ(f.ac_bncd->text(), "B2");
    f.searchBTNClick();
    EXPECT_DOUBLE_EQ(f.View1->footerValue(f.View1->columnIndex("CGMT")).toDouble(), 2900);
    f.ac_tmcd->setText("T9");
    EXPECT_TRUE(f.ac_bncd->text().isEmpty());
    expectMessage("팀코드가 없습니다.", [&] { QMetaObject::invokeMethod(f.ac_tmcd, "returnPressed"); });
    f.ac_aenm->setText("박새담");
    QMetaObject::invokeMethod(f.ac_aenm, "returnPressed");
    EXPECT_EQ(f.ac_aesb->text(), "S0002");
    f.searchBTNClick(); // the team box holds no confirmed team: only the person applies
    EXPECT_DOUBLE_EQ(f.View1->footerValue(f.View1->columnIndex("CGMT")).toDouble(), 2900);
    f.ac_aenm->setText("없는사람");
    QMetaObject::invokeMethod(f.ac_aenm, "returnPressed");
    EXPECT_TRUE(f.ac_aesb->text().isEmpty());
    f.searchBTNClick();
    EXPECT_DOUBLE_EQ(f.View1->footerValue(f.View1->columnIndex("CGMT")).toDouble(), 14500);

    TON2912F a;
    setPeriod(a, "2026", "01", "2026", "02");
    a.keyCode->setText("A0002");
    QMetaObject::invokeMethod(a.keyCode, "returnPressed");
    EXPECT_EQ(a.keyName->text(), "가람식품");
    a.searchBTNClick();
    EXPECT_DOUBLE_EQ(a.View1->footerValue(a.View1->columnIndex("CGMT")).toDouble(), 2900);
    for (const char *code : {"Z9999", "A'0 OR 1=1"}) {
        a.keyCode->setText(code);
        QMetaObject::invokeMethod(a.keyCode, "returnPressed");
        EXPECT_EQ(a.keyName->text(), "해당코드값이 없습니다");
        a.searchBTNClick();
        EXPECT_EQ(a.View1->rowCount(), 0) << code;
    }
}

// A new owner shows at once in the report by person: the January project, keyword rows and
// viral project of 김담당 moved to 박새담's team.
TEST_F(OnlineReportTest, OwnerChangeShowsInTheReportByPerson)
{
    const QList<OnlineOwner::TRecord> records{
        {"1", "", "202601001"}, {"2", "1", "202601001"}, {"2", "3", "202601002"}, {"3", "1", "202601001"}};
    QString error;
    ASSERT_TRUE(OnlineOwner::change(records, {"S0002", "B2", "T2"}, &error)) << error.toStdString();
    const auto t = rows("TON2911F");
    EXPECT_EQ(find(t, {{"SABN", "S0001"}}), -1);
    expectSums(t, find(t, {{"SRTT", "6"}, {"SRTT2", "2"}, {"SABN", "S0002"}}), "WJMT", {14500, 5300, 260, 50, 500});
}

// Banner, keyword and viral rows of one person and month with cents in every amount.
void onlineCents()
{
    Db::exec("INSERT INTO me510t (in_prno, in_clcd, in_brcd, in_desc, in_aesb, in_aetm, in_aebn) "
             "VALUES ('202601001', 'A0001', '001', '봄', 'S0001', 'T1', 'B1')");
    bannerLine("202601001", "001", "00", "202601", "A0001", "B0001", "", 1000.5, 0.0, 0, 0, "2026-01-20", true);
    bannerLine("202601001", "001", "01", "202601", "A0001", "B0001", "B0002", 0.0, 600.5, 50.5, 20.5, "", true);
    keyword("me610t", "202601", "001", "A0001", "A0001", "B0001", "", kKim, 3000.5, 300.5, 500.5, 50.5, 0, 0, "2");
    keyword("me620t", "202601", "002", "A0001", "A0001", "B0001", "B0002", kKim, 0, 0, 1200.5, 0.5, 100.5, 30.5, "2");
    viral("202601", "A0001", kKim);
    viralBilling("202601", "001", 1000.5, 100.5, true);
    viralPayment("202601", "001", 700.5, 70.5, true);
}

// Hand-worked figures of the online-wide screens, one small fixture per case: each screen's
// row named by its keys carries the amounts and the margin (billed - settled) + (fee -
// re-agency amount) that the rows beneath it make.
class OnlineWideFiguresTest : public OnlineReportTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        TExcelFiles::setDesktopOpenEnabled(false);
        makeClient("B0002", "다온재대행");
        makeKind("2", "K", "검색광고");
        makeKind("6", "V", "블로그");
    }
};

TEST_F(OnlineWideFiguresTest, EveryScreenAddsMoneyPaidOnce)
{
    struct TWant {
        const char *form;
        QList<std::pair<const char *, QString>> keys;
        const char *js;
        TSums sums;
    };
    struct TCase {
        const char *what;
        std::function<void()> fixture;
        QList<TWant> want;
    };
    const TCase cases[] = {
        {"a viral project billed 1,000 and paid 700 has a margin of 300",
         [] {
             viral("202601", "A0001", kKim);
             viralBilling("202601", "001", 1000, 100, true);
             viralPayment("202601", "001", 700, 70, true);
         },
         {{"TON2911F", {{"SRTT", "1"}, {"SRTT2", "2"}, {"NMM", "01"}, {"SABN", "S0001"}}, "WJMT", {1000, 700, 0, 0, 0}},
          {"TON2911F", {{"SRTT", "7"}, {"SRTT2", "3"}}, "WJMT", {1000, 700, 0, 0, 0}},
          {"TON2912F", {{"SRT", "Z"}, {"CLCD", "A0001"}, {"NMM", "01"}}, "JSMT", {1000, 700, 0, 0, 0}},
          {"TON2913F", {{"SRT", "Z"}, {"CGCD", "A0001"}, {"NMM", "01"}}, "JSMT", {1000, 700, 0, 0, 0}},
          {"TON2914F", {{"SRT", "Z"}}, "JSMT", {1000, 700, 0, 0, 0}},
          {"TON2915F", {{"SRT", "Z"}}, "JSMT", {1000, 700, 0, 0, 0}}}},
        // Billing: banner 1,001, keyword 3,001 and its billed settlement 1,201, viral 1,001;
        // settlement: banner 601, keyword
        // 1,201, viral 701; fees 51 + 101; re-agency 21 + 31; the keyword charge 501.
        {"cents in every amount: each total adds the whole won its rows show",
         onlineCents,
         {{"TON2911F", {{"SRTT", "1"}, {"SRTT2", "2"}, {"NMM", "01"}, {"SABN", "S0001"}}, "WJMT", {6204, 2503, 152, 52, 501}},
          {"TON2911F", {{"SRTT", "7"}, {"SRTT2", "3"}}, "WJMT", {6204, 2503, 152, 52, 501}},
          {"TON2912F", {{"SRT", "Z"}, {"CLCD", "A0001"}, {"NMM", "01"}}, "JSMT", {6204, 2503, 152, 52, 501}},
          {"TON2913F", {{"SRT", "Z"}, {"CGCD", "A0001"}, {"NMM", "01"}}, "JSMT", {6204, 2503, 152, 52, 501}},
          {"TON2914F", {{"SRT", "Z"}}, "JSMT", {6204, 2503, 152, 52, 501}},
          {"TON2915F", {{"SRT", "Z"}}, "JSMT", {6204, 2503, 152, 52, 501}}}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        for (const char *table : {"me530t", "me510t", "me610t", "me620t", "me652t", "me653t", "me651t"})
            Db::exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
        c.fixture();
        for (const TWant &w : c.want) {
            SCOPED_TRACE(w.form);
            const auto t = rows(w.form);
            expectSums(t, find(t, w.keys), w.js, w.sums);
            // Every amount shown is whole won.
            for (int r = 0; r < t.rowCount(); ++r)
                for (const char *a : {"CGMT", "SUSU", "DHMT", "CHMT", "NASU", w.js})
                    EXPECT_EQ(std::fmod(t.value(r, a).toDouble(), 1.0), 0.0) << a << " row " << r;
        }
    }
}

// Over cents, every screen's workbook carries the whole won its grid shows, row by row.
TEST_F(OnlineWideFiguresTest, CentsWorkbooksCarryTheGridsFigures)
{
    onlineCents();
    for (const OnlineReport::TMember &m : OnlineReport::members()) {
        SCOPED_TRACE(m.formClass.toStdString());
        auto f = openOnlineReport(m.formClass);
        setPeriod(*f, "2026", "01", "2026", "01");
        f->searchBTNClick();
        ASSERT_TRUE(f->isOpen());
        TGridView *v = f->View1;
        auto book = TPublicFUNC_Excel::GridDownWorkbook(v, m.excelTitle, "No");
        const QString file = TestSupport::grabFile(m.formClass + "-cents.xlsx");
        QString error;
        ASSERT_TRUE(book->saveAs(file, &error)) << error.toStdString();
        const QJsonArray rows = ExcelTestPython::runJson("import sys, json, openpyxl\n"
                                                         "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                                         "print(json.dumps({'rows': [[c.value for c in r] for r in ws.iter_rows()]}, default=str))\n",
                                                         {file})["rows"]
                                    .toArray();
        ASSERT_EQ(rows.size(), 2 + v->recordCount());
        const QList<int> cols = v->visibleColumns();
        int amounts = 0;
        for (int k = 0; k < v->recordCount(); ++k)
            for (int p = 0; p < cols.size(); ++p) {
                const QVariant grid = v->value(v->recordAt(k), cols.at(p));
                if (grid.typeId() != QMetaType::Double)
                    continue;
                ++amounts;
                EXPECT_EQ(std::fmod(grid.toDouble(), 1.0), 0.0) << "row " << k << " column " << p;
                EXPECT_DOUBLE_EQ(rows.at(2 + k).toArray().at(p).toDouble(), grid.toDouble()) << "row " << k << " column " << p;
            }
        EXPECT_GT(amounts, 0);
    }
}

} // namespace

// The one-pass build gives every member's table as its union statement gave it.
TEST_F(OnlineReportTest, OnePassEqualsTheUnionOfLevelQueries)
{
    for (const OnlineReport::TMember &m : OnlineReport::members()) {
        SCOPED_TRACE(m.formClass.toStdString());
        OnlineReport::TFilter all;
        all.start = "202601";
        all.end = "202612";
        OnlineReport::TFilter done = all;
        done.completed = true;
        OnlineReport::TFilter keyed = all;
        keyed.key = m.key == "CLCD" || m.key == "CGCD" ? "A0001" : "M0001";
        for (const OnlineReport::TFilter &f : {all, done, keyed}) {
            const QString diff = LevelReportUnion::compare(OnlineReport::query(m, f), OnlineReport::moneyFields());
            EXPECT_TRUE(diff.isEmpty() || diff.startsWith("too few")) << diff.toStdString() << f.completed;
        }
        EXPECT_EQ(LevelReportUnion::compare(OnlineReport::query(m, all), OnlineReport::moneyFields()), QString());
    }
}

namespace {

OnlineReport::TFilter year(bool completed = false)
{
    OnlineReport::TFilter f;
    f.start = "202601";
    f.end = "202612";
    f.completed = completed;
    return f;
}
OnlineReport::TFilter month(const char *yymm)
{
    OnlineReport::TFilter f;
    f.start = f.end = yymm;
    return f;
}

// Every member's table under each filter filters gives it equals, cell for cell, in order and
// with each cell's type, the one its statement over the three views gives; counts the tables
// of more than three rows and, where asked, those of none.
void expectMembersEqualTheirStatement(const std::function<QList<OnlineReport::TFilter>(const OnlineReport::TMember &)> &filters,
                                      int *compared, int *empty = nullptr)
{
    for (const OnlineReport::TMember &m : OnlineReport::members()) {
        SCOPED_TRACE(m.formClass.toStdString());
        for (const OnlineReport::TFilter &f : filters(m)) {
            SCOPED_TRACE((f.start + ".." + f.end + " [" + f.key + "] [" + f.tmcd + "] [" + f.sabn + "]").toStdString());
            const LevelReport::TTable statement =
                LevelReport::build(OnlineReport::query(m, f), OnlineReport::moneyFields(), LevelReport::gridOrder(m.layout));
            const LevelReport::TTable program = OnlineReport::rows(m, f);
            EXPECT_EQ(LevelReportUnion::exactDifference(statement, program), QString());
            *compared += statement.rowCount() > 3;
            if (empty)
                *empty += statement.rowCount() == 0;
        }
    }
}

} // namespace

// The online-wide reports read their banner rows from the base tables and the keyword and
// viral rows through their statement: every member's table equals, cell for cell, in order
// and with each cell's type, the one its statement over the three views gives, under each
// filter (the months' bounds, the counterpart with and without trailing blanks, the switch,
// team and person). The person report's kinds come from a code table without a key: a code
// named twice lists its row twice.
// Beside the fixture: empty amounts, half won, codes with trailing blanks, blank and odd
// payment stamps, a line of purchases never billed, blank media and re-agency codes, a
// provisional settlement and an advance payment, a month outside the period, and two
// projects whose purchases name no media company, billing party or re-agency, one by Null
// and one by '' (two values).
TEST_F(OnlineReportTest, MembersFromTheBaseRowsEqualTheirStatement)
{
    makeKind("1", "B", "제작비");
    Db::exec("INSERT INTO me510t (in_prno, in_clcd, in_brcd, in_desc, in_aesb, in_aetm, in_aebn) "
             "VALUES ('20260300', 'A0001', '001 ', '가을', 'S0001', 'T1', 'B1')");
    bannerLine("20260300", "01", "00", "202603", "A0002 ", "B0001 ", "", 700.5, 0.0, 0, 0, "2026-03-02", true);
    bannerLine("20260300 ", "01", "01", "202603", "A0002", "B0001", "B0002 ", 0.0, 300.5, 20.5, 9.5, "", true);
    bannerLine("20260300", "02", "00", "202604", "A0001", "", "", QVariant(), 0.0, 0, 0, "2026-04-01", false);
    bannerLine("20260300", "02", "01", "202604", "A0001", "  ", " ", 0.0, -2.5, 0, 0, "", false);
    bannerLine("20260300", "03", "01", "202612", "A0001", "B0003", "", 0.0, 2.49999999999999, 1, 0, "", true);
    bannerLine("20260300", "04", "00", "202701", "A0001", "B0001", "", 100.0, 0.0, 0, 0, "2027-01-05", true);
    bannerLine("20260300", "05", "00", "202603", "A0001", "B0001", "", 80.0, 0.0, 0, 0, "2026-12-31", true);
    bannerLine("20260300", "05", "01", "202603", "A0001", "B0001", "", 0.0, 60.0, 0, 0, "2027-01-01", true);
    // A line's purchase row stored before its billing row, both of one month: the view still
    // gives the billing row first among rows of equal keys.
    bannerLine("20260300", "06", "01", "202605", "A0001", "B0001", "", 0.0, 40.0, 100, 0, "", true);
    bannerLine("20260300", "06", "00", "202605", "A0001", "B0001", "", 100.0, 0.0, 0, 0, "2026-05-02", true);
    Db::exec("UPDATE me530t SET in_kubn = 'B ' WHERE in_prno = '20260300' AND in_ilno = '05'");
    Db::exec("UPDATE me530t SET in_cgst = ' ' WHERE in_prno = '20260300' AND in_ilno = '02' AND in_dtno = '00'");
    Db::exec("UPDATE me530t SET in_jist = 'X' WHERE in_prno = '20260300' AND in_ilno = '02' AND in_dtno = '01'");
    Db::exec("INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_mscd, in_desc, in_wjmt2, in_wjvt2, in_jist2) "
             "VALUES ('20260300', '001', '01', '202603', 'A', 'B0001', '가정산', 55.5, 5, '*')");
    Db::exec("INSERT INTO me550t (in_prno, in_ilno, in_yymm, in_kubn, in_mscd, in_desc, in_wjmt, in_wjvt, in_jist) "
             "VALUES ('20260300', '001', '202605', 'A', 'B0003', '선금', 40, 4, NULL)");
    Db::exec("INSERT INTO me550t (in_prno, in_ilno, in_yymm, in_kubn, in_mscd, in_desc, in_wjmt, in_wjvt, in_jist) "
             "VALUES ('202609009', '001', '202609', 'A', 'B0001', '선금', 30, 3, '*')");
    for (const char *prno : {"202608001", "202608002"})
        Db::exec("INSERT INTO me510t (in_prno, in_clcd, in_brcd, in_desc, in_aesb, in_aetm, in_aebn) "
                 "VALUES (:p_p, 'A0001', '001', '매체없음', 'S0001', 'T1', 'B1')",
                 {{":p_p", QString::fromLatin1(prno)}});
    bannerLine("202608001", "001", "01", "202608", "", "", "", 0.0, 40.0, 0, 5, "", true);
    bannerLine("202608002", "001", "01", "202608", "", "", "", 0.0, 80.0, 10, 7, "", true);
    Db::exec("UPDATE me530t SET in_mscd = NULL, in_cgcd = NULL WHERE in_prno = '202608001'");
    Db::exec("UPDATE me530t SET in_dhcd = '' WHERE in_prno = '202608002'");
    {
        const LevelReport::TTable t = rows("TON2914F", month("202608"));
        QStringList subtotals;
        for (int r = 0; r < t.rowCount(); ++r)
            if (t.value(r, "SRT").toString() == "Y")
                subtotals << QStringLiteral("%1/%2").arg(t.value(r, "JSMT").toDouble()).arg(t.value(r, "SUSU").toDouble());
        EXPECT_EQ(t.rowCount(), 5);
        EXPECT_EQ(subtotals, (QStringList{"40/0", "80/10"}));
    }
    int compared = 0;
    expectMembersEqualTheirStatement([](const OnlineReport::TMember &m) {
        const OnlineReport::TFilter all = year(), done = year(true), march = month("202603"), august = month("202608");
        OnlineReport::TFilter keyed = all;
        keyed.key = m.key == "CLCD" || m.key == "CGCD" ? "A0002" : m.key == "MSCD" ? "B0001" : "B0002";
        OnlineReport::TFilter blank = done;
        blank.key = " ";
        OnlineReport::TFilter tooLong = all;
        tooLong.key = tooLong.sabn = "A00012345678";
        OnlineReport::TFilter team = done;
        team.bncd = "B1";
        team.tmcd = "T1";
        OnlineReport::TFilter person = all;
        person.sabn = "S0002";
        return QList<OnlineReport::TFilter>{all, done, march, august, keyed, blank, tooLong, team, person};
    }, &compared);
    EXPECT_GE(compared, 20);
}

namespace {

// Keyword and viral rows beside the fixture: empty amounts, half won, codes with trailing
// blanks, blank, odd and empty stamps, months on and off the period's bounds, a blank and a
// short month, lines without their project, a project found only through its key's trailing
// blanks, a project without advertiser or kind, and kinds named twice or not at all.
void keywordViralEdges()
{
    const QVariant none;
    makeKind("2", "K", "검색광고2");
    makeKind("6", "V", "체험단");
    auto kw = [&](const char *table, const char *yymm, const char *ilno, QList<std::pair<QString, QVariant>> v) {
        v << std::pair<QString, QVariant>{"in_yymm", yymm} << std::pair<QString, QVariant>{"in_ilno", ilno};
        insert(table, v);
    };
    kw("me610t", "202603", "101", {{"in_clcd", "A0002"}, {"in_cgcd", "A01  "}, {"in_brcd", "01 "}, {"in_mscd", "B0001"}, {"in_kubn", "K  "},
                                   {"in_desc", "반올림"}, {"in_aesb", "S0001"}, {"in_aetm", "T1"}, {"in_aebn", "B1"}, {"in_cgmt", 1000.5},
                                   {"in_cgvt", -2.5}, {"in_wjmt", none}, {"in_wjvt", 0.5}, {"in_cgst", "2"}});
    kw("me610t", "202612", "102", {{"in_clcd", "A0001"}, {"in_mscd", "B0003"}, {"in_kubn", "Q"}, {"in_aesb", "S0002"}, {"in_aetm", "T2"},
                                   {"in_aebn", "B2"}, {"in_cgmt", none}, {"in_cgvt", 10.0}, {"in_wjmt", 2.49999999999999}, {"in_wjvt", 0.0},
                                   {"in_cgst", "1"}});
    kw("me610t", "", "103", {{"in_clcd", "A0001"}, {"in_aesb", "S0001"}, {"in_cgmt", 50.0}, {"in_cgvt", 5.0}});
    kw("me610t", "2026", "104", {{"in_clcd", "A0001"}, {"in_aesb", "S0001"}, {"in_cgmt", 60.0}, {"in_cgvt", 6.0}});
    kw("me610t", "202701", "105", {{"in_clcd", "A0001"}, {"in_aesb", "S0001"}, {"in_cgmt", 70.0}, {"in_cgvt", 7.0}});
    kw("me620t", "202603", "101", {{"in_clcd", "A0002"}, {"in_cgcd", "A0002"}, {"in_mscd", "B01 "}, {"in_dhcd", "B0002"}, {"in_kubn", "K"},
                                   {"in_aesb", "S0001"}, {"in_aetm", "T1"}, {"in_aebn", "B1"}, {"in_wjmt", none}, {"in_wjvt", 3.5},
                                   {"in_sumt", 20.5}, {"in_dhmt", none}, {"in_cgst", "2"}});
    kw("me620t", "202612", "102", {{"in_clcd", "A0001"}, {"in_mscd", "B0001"}, {"in_dhcd", " "}, {"in_desc", "12월"}, {"in_aesb", "S0002"},
                                   {"in_aetm", "T2"}, {"in_aebn", "B2"}, {"in_wjmt", 300.5}, {"in_wjvt", 30.0}, {"in_sumt", none},
                                   {"in_dhmt", 5.5}, {"in_cgst", none}});
    kw("me620t", "202601", "103", {{"in_clcd", "A0001"}, {"in_mscd", "B0001"}, {"in_dhcd", "B0002"}, {"in_aesb", "S0001"},
                                   {"in_aetm", "T1"}, {"in_aebn", "B1"}, {"in_wjmt", -0.5}, {"in_wjvt", 0.0}, {"in_sumt", 1.5},
                                   {"in_dhmt", 0.5}, {"in_cgst", "2"}});
    kw("me620t", "202512", "104", {{"in_clcd", "A0001"}, {"in_aesb", "S0001"}, {"in_wjmt", 1.0}, {"in_sumt", 1.0}, {"in_dhmt", 1.0}});
    auto project = [&](const char *yymm, const char *ilno, const QVariant &kubn, const QVariant &clcd, const TOwner &o) {
        insert("me651t", {{"in_yymm", yymm}, {"in_ilno", ilno}, {"in_kubn", kubn}, {"in_clcd", clcd}, {"in_brcd", "01 "},
                          {"in_cgcd", "A0001"}, {"in_desc", "바이럴"}, {"in_aesb", o.sabn}, {"in_aetm", o.tmcd}, {"in_aebn", o.bncd}});
    };
    project("202603", "01  ", "V", "A0002", kPark);
    project("202612", "0002", none, none, kKim);
    project("202604", "0003", "Z", "A0001", kKim); // no lines
    auto billing = [&](const char *yymm, const char *ilno, const char *lino, const QVariant &cgmt, const QVariant &cgvt,
                       const QVariant &ipst) {
        insert("me653t", {{"in_yymm", yymm}, {"in_ilno", ilno}, {"in_lino", lino}, {"in_desc", "청구"}, {"in_cgmt", cgmt},
                          {"in_cgvt", cgvt}, {"in_ipst", ipst}});
    };
    billing("202603", "01", "001", 500.5, 50.5, "*");
    billing("202603", "01", "002", none, 5.0, " ");
    billing("202612", "0002", "001", 7.5, none, "*");
    billing("202604", "0009", "001", 100.0, 10.0, "*");
    billing("202701", "01", "001", 1.0, 1.0, "*");
    auto payment = [&](const char *yymm, const char *ilno, const char *lino, const QVariant &wjcd, const QVariant &dhmt,
                       const QVariant &dhvt, const QVariant &jist) {
        insert("me652t", {{"in_yymm", yymm}, {"in_ilno", ilno}, {"in_lino", lino}, {"in_desc", "지급"}, {"in_wjcd", wjcd},
                          {"in_dhmt", dhmt}, {"in_dhvt", dhvt}, {"in_jist", jist}});
    };
    payment("202603", "01  ", "001", "B0002", 200.5, 20.0, "*");
    payment("202603", "01", "002", "B02 ", none, 3.0, "X");
    payment("202612", "0002", "001", none, 2.5, -0.5, none);
    payment("202605", "0077", "001", "B0002", 80.0, 8.0, "*");
    payment("202601", "001", "003", "B0002", 0.0, 0.0, "*");
}

} // namespace

// The keyword and viral rows read from the base tables are the views' rows: every column
// each view has, in order, with its type and value, over the whole year, one month and a
// period from an empty month (the keyword view leaves blank months out).
TEST_F(OnlineReportTest, KeywordAndViralRowsFromTheBaseTablesEqualTheirViews)
{
    keywordViralEdges();
    for (const OnlineRows::TView view : {OnlineRows::TView::Keyword, OnlineRows::TView::Viral}) {
        const QString name = view == OnlineRows::TView::Keyword ? QStringLiteral("keyword_permt2") : QStringLiteral("viral_permt2");
        SCOPED_TRACE(name.toStdString());
        QList<int> columns;
        QStringList names;
        for (const char *c : {"yy", "mm", "prno", "clcd", "cgcd", "brcd", "mscd", "dhcd", "dess", "bncd", "tmcd", "sabn", "kubn",
                              "cgst", "cgmt", "cgvt", "cgmt2", "cgvt2", "chmt", "chvt", "wjmt", "wjvt", "wjmt2", "wjvt2", "susu", "dhmt",
                              "nasu"})
            if (const int at = OnlineRows::columnOf(view, QString::fromLatin1(c)); at >= 0) {
                columns << at;
                names << QString::fromLatin1(c);
            }
        EXPECT_EQ(names.size(), view == OnlineRows::TView::Keyword ? 22 : 26);
        for (const auto &[st, en] : {std::pair<QString, QString>{"202601", "202612"}, {"202603", "202603"}, {"", "202612"}}) {
            SCOPED_TRACE((st + ".." + en).toStdString());
            FbFetch::TRows want(QStringLiteral("SELECT ") + names.join(", ") + " FROM " + name +
                                    " WHERE yy || mm >= :p_st AND yy || mm <= :p_en",
                                {{":p_st", st}, {":p_en", en}});
            OnlineRows::TReader got(view, st, en, columns);
            int rows = 0;
            while (want.next()) {
                ASSERT_TRUE(got.next()) << "row " << rows;
                for (int i = 0; i < int(columns.size()); ++i) {
                    const QVariant w = want.value(i), g = got.value(columns[i]);
                    EXPECT_EQ(g.typeId(), w.typeId()) << names[i].toStdString() << " row " << rows;
                    EXPECT_EQ(g.isNull(), w.isNull()) << names[i].toStdString() << " row " << rows;
                    if (!w.isNull())
                        EXPECT_EQ(g, w) << names[i].toStdString() << " row " << rows;
                }
                ++rows;
            }
            EXPECT_FALSE(got.next());
            EXPECT_GE(rows, st.isEmpty() ? 9 : 2);
        }
    }
}

// Every member over the keyword and viral edge rows equals, cell for cell, what its statement
// over the three views gives, under each filter; a value bound longer than the narrowest
// column it is compared with (a viral project's team has four characters, its person six)
// finds nothing in the whole statement, banner rows included.
TEST_F(OnlineReportTest, MembersOverKeywordAndViralEdgesEqualTheirStatement)
{
    keywordViralEdges();
    int compared = 0, empty = 0;
    expectMembersEqualTheirStatement([](const OnlineReport::TMember &m) {
        const OnlineReport::TFilter all = year(), done = year(true), march = month("202603");
        OnlineReport::TFilter keyed = done;
        keyed.key = m.key == "CLCD" ? "A0002" : m.key == "CGCD" ? "A01" : m.key == "MSCD" ? "B01" : "B02";
        OnlineReport::TFilter padded = all;
        padded.key = m.key == "DHCD" ? "B0002 " : "A0002 ";
        OnlineReport::TFilter team = all;
        team.bncd = "B2";
        team.tmcd = "T2";
        OnlineReport::TFilter wideTeam = all;
        wideTeam.bncd = "B1";
        wideTeam.tmcd = "T1   ";
        OnlineReport::TFilter widePerson = done;
        widePerson.sabn = "S0001  ";
        OnlineReport::TFilter person = done;
        person.sabn = "S0001 ";
        return QList<OnlineReport::TFilter>{all, done, march, keyed, padded, team, wideTeam, widePerson, person};
    }, &compared, &empty);
    EXPECT_GE(compared, 25);
    EXPECT_GE(empty, 2);
}
