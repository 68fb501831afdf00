// The bus status views over one fixture: contract and collection status with their filters,
// printouts and exports; the fleet occupancy counted by hand; billing and posting status per
// contract; postings by contract, by company and the free buses of a day; postings by end date.

#include "BusFixture.h"

#include "bus/BS461P.h"
#include "bus/BS462P.h"
#include "bus/BS463P.h"
#include "bus/BS464P.h"
#include "bus/BS466P.h"
#include "bus/BS467P.h"
#include "bus/BusStatus.h"
#include "bus/BusContractStatusForm.h"
#include "core/ClassRegistry.h"
#include "core/PublicVar.h"
#include "core/excel/ExcelFiles.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/grid/GridModel.h"
#include "core/report/Report.h"
#include "tests/core/ExcelTestPython.h"
#include "tests/support/RepeatOutputs.h"

#include <QBrush>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <functional>
#include <memory>

using namespace BusTest;

namespace {

// Reads the named field of every remaining row in query order. Values are trimmed so that blanks
// padding a column do not decide a comparison; the query is used up afterwards.
QStringList column(QSqlQuery q, const char *field)
{
    QStringList out;
    while (q.next())
        out << q.value(QString::fromLatin1(field)).toString().trimmed();
    return out;
}

// Walks the shown positions and turns each into its record through recordAt, so the list has the
// order the user sees and not the order in which the records were loaded.
QStringList gridColumn(const TGridView *g, const char *field)
{
    QStringList out;
    for (int p = 0; p < g->recordCount(); ++p)
        out << g->value(g->recordAt(p), QString::fromLatin1(field)).toString().trimmed();
    return out;
}

// Inserts a contract with values the tests can calculate from: the tax is a tenth of the amount,
// so 1,000,000 gives a total of 1,100,000. Only contracts of month "01" are marked
// billing-confirmed. An empty adok or ujcd is stored as NULL, and adok "*" marks the contract as
// ended.
void contract(const QString &y, const QString &m, const QString &i, const QString &clcd, const QString &desc,
              const QString &stdt, const QString &endt, double amnt, const QString &adok = {},
              const QString &sabn = "100001", const QString &ujcd = {})
{
    Db::exec("INSERT INTO bs110t (bs_year, bs_mnth, bs_ilno, bs_clcd, bs_brcd, bs_desc, bs_ujku, bs_ujcd, bs_ctdt, bs_stdt, "
             "bs_endt, bs_mnsu, bs_amnt, bs_amvt, bs_hisu, bs_sabn, bs_bncd, bs_tmcd, bs_adok, bs_cgok) VALUES (:p_y, :p_m, "
             ":p_i, :p_c, '001', :p_d, 'A', :p_u, '2015-01-10', :p_s, :p_e, '12', :p_a, :p_v, '3', :p_sabn, 'B100', 'T110', "
             ":p_ok, :p_cg)",
             {{":p_y", y}, {":p_m", m}, {":p_i", i}, {":p_c", clcd}, {":p_d", desc}, {":p_u", ujcd.isEmpty() ? QVariant() : QVariant(ujcd)},
              {":p_s", stdt}, {":p_e", endt}, {":p_a", amnt}, {":p_v", amnt / 10}, {":p_sabn", sabn},
              {":p_ok", adok.isEmpty() ? QVariant() : QVariant(adok)}, {":p_cg", m == "01" ? QVariant("*") : QVariant()}});
}

// The route name and plate region are the same for every bus; what tells buses apart here is
// company, route, sub-number, number and kind. An empty kind is stored as empty text, not as NULL.
void bus(const QString &mscd, const QString &nsno, const QString &sbno, const QString &bs01, const QString &bsku)
{
    Db::exec("INSERT INTO bs302t (bs_mscd, bs_nsno, bs_sbno, bs_bs01, bs_bs02, bs_nsnm, bs_bsku) VALUES (:p_m, :p_n, :p_s, "
             ":p_b, '서울70사', '노선', :p_k)",
             {{":p_m", mscd}, {":p_n", nsno}, {":p_s", sbno}, {":p_b", bs01}, {":p_k", bsku}});
}

// An empty end date is stored as NULL, which gives the views a posting without an end. Position,
// dates and bus are the values the counts depend on; region, business type and advertisement text
// are fixed.
void posting(const QString &mscd, const QString &ctno, const QString &ilno, const QString &nsno, const QString &sbno,
             const QString &bs01, const QString &stdt, const QString &endt, const QString &posi, const QString &bsku)
{
    Db::exec("INSERT INTO bs210t (bs_mscd, bs_ctno, bs_ilno, bs_nsno, bs_sbno, bs_bs01, bs_stdt, bs_endt, bs_area, bs_work, "
             "bs_posi, bs_adve, bs_bsku) VALUES (:p_m, :p_c, :p_i, :p_n, :p_s, :p_b, :p_st, :p_en, '010', '010', :p_p, "
             "'여름 광고', :p_k)",
             {{":p_m", mscd}, {":p_c", ctno}, {":p_i", ilno}, {":p_n", nsno}, {":p_s", sbno}, {":p_b", bs01},
              {":p_st", stdt}, {":p_en", endt.isEmpty() ? QVariant() : QVariant(endt)}, {":p_p", posi}, {":p_k", bsku}});
}

// The texts of the pages that "PRINT" prepares; the pages go to pdf and the first to
// <name>.png among the grabs.
QStringList printed(TMsgForm &f, const QString &name, const QString &pdf)
{
    // The hook runs while PRINT is being sent and fills the list. When the screen refuses to
    // print, the hook is not reached and the list comes back empty, so callers look for texts they
    // expect.
    QStringList texts;
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        EXPECT_TRUE(TestSupport::reportFits(rep));
        for (const TPreparedPage &p : rep.preparedPages())
            texts += p.texts();
        rep.exportPdf(pdf);
        rep.exportPng(0, TestSupport::grabFile(name + ".png"));
        return true;
    });
    send(f, "PRINT");
    // The hook refers to this function's local list and parameters, so it must be gone before the
    // function returns.
    TReport::setOutputHook({});
    return texts;
}

// The active sheet of the workbook last handed to the desktop, read by openpyxl: "a1", "n"
// (rows) and "rows" (every row's cells as text).
QJsonObject lastWorkbook()
{
    // Cells are turned into text by Python, so a number may arrive as "5" or "5.0" and an empty
    // cell as "None". The row list counts from 0 with the title first and the captions second,
    // which puts the first data row at index 2.
    return ExcelTestPython::runJson("import sys, json, openpyxl\n"
                                    "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                    "print(json.dumps({'a1': ws['A1'].value, 'n': ws.max_row,"
                                    " 'rows': [[str(c.value) for c in r] for r in ws.iter_rows()]}))\n",
                                    {TExcelFiles::lastOpenedFile()});
}

// Three contracts (one ended, one of an advertiser and person no longer there), three
// transport companies with city and intercity buses, two bookable positions and postings
// around the reference date 2015-06-30.
class StatusViewTest : public BusDbTest
{
protected:
    // Builds the data that the expected numbers of all tests below are counted from. A row added
    // or changed here shifts counts, sums, footers and workbook sizes in many of them.
    void SetUp() override
    {
        BusDbTest::SetUp();
        TExcelFiles::setDesktopOpenEnabled(false);
        // Gives the session a fixed date, so tests do not depend on the day they run. The end date
        // screen is expected to open with it.
        PublicVar().SessionLoginDate = "2015-06-30";
        contract("2015", "01", "001", "A0001", "COLA 여름 캠페인", "2015-01-15", "2015-12-20", 1000000);
        // The amount of 3,000,000,000 lies beyond 2,147,483,647, the largest 32-bit integer, so a
        // sum calculated in that type would fail. The contract is also the only ended one.
        contract("2015", "02", "001", "A0001", "한빛 봄", "2015-02-01", "2015-03-31", 3000000000.0, "*");
        contract("2015", "03", "001", "A0002", "두리 겨울", "2014-12-01", "2015-06-30", 500000, {}, "100002", "010");
        // The two lines bill the whole contract: 440,000 and 660,000 with tax make 1,100,000. The
        // first is confirmed and the second is not, and the collection covers only the first,
        // leaving 660,000 open.
        insertLine("201501001", "001", 400000, 40000);
        insertLine("201501001", "002", 600000, 60000, {});
        insertCollection("201501001", "001", "001", 400000, 40000);
        Db::exec("INSERT INTO bs304t (bs_kubn, bs_code, bs_name) VALUES ('A', '010', '식품')");
        Db::exec("INSERT INTO bs307t (bs_kubn, bs_code, bs_name) VALUES ('A', '010', '서울')");
        // Of these four codes only 110 and 120 get rows in the occupancy view; 100 and 111 are
        // there to show that they are left out.
        for (auto [code, name] : {std::pair{"100", "외부면"}, {"110", "앞면"}, {"111", "앞면소"}, {"120", "뒷면"}})
            Db::exec("INSERT INTO bs305t (bs_kubn, bs_code, bs_name) VALUES ('A', :p_c, :p_n)", {{":p_c", code}, {":p_n", name}});

        makeClient("B0001", "서울운수");
        makeClient("B0002", "경기교통");
        makeClient("B0003", "대한고속");
        // City buses number four for B0001 and two for B0002, six in all; intercity buses number
        // two for B0002 and three for B0003, five in all. These are the bus counts of the
        // occupancy rows, together 11.
        for (const char *n : {"1001", "1002", "1003", "1004"})
            bus("B0001", "R1", "00", n, "시내버스");
        bus("B0002", "R2", "00", "2001", "시내버스");
        bus("B0002", "R2", "00", "2002", "마을버스");
        bus("B0002", "R2", "00", "2003", ""); // no kind: counted in no group
        bus("B0002", "R9", "01", "7001", "시외버스");
        bus("B0002", "R9", "01", "7002", "고속버스");
        for (const char *n : {"7001", "7002", "7003"})
            bus("B0003", "R9", "01", n, "고속버스");

        const char *t = "시내버스";
        // The postings surround 2015-06-30 on purpose: one bus posted twice, a posting ending on
        // the day, one starting the day after, one of an ended contract and one without an end
        // date. Contract 2015-01-001 owns eight of them, the other two contracts one each.
        posting("B0001", "201501001", "00001", "R1", "00", "1001", "2015-01-15", "2015-12-20", "110", t);
        posting("B0001", "201501001", "00002", "R1", "00", "1001", "2015-06-01", "2015-06-30", "110", t); // same bus again
        posting("B0001", "201501001", "00003", "R1", "00", "1002", "2015-01-15", "2015-06-30", "110", t); // ends on the day
        posting("B0001", "201501001", "00004", "R1", "00", "1003", "2015-07-01", "2015-12-20", "110", t); // starts after
        posting("B0001", "201502001", "00005", "R1", "00", "1004", "2015-02-01", "2015-07-31", "120", t); // ended contract
        posting("B0002", "201501001", "00001", "R2", "00", "2001", "2015-01-15", "2015-12-20", "110", t);
        posting("B0002", "201501001", "00002", "R9", "01", "7001", "2015-01-15", "2015-12-20", "110", "시외버스");
        // B0003's 7001 has B0002's route, sub-number and number: one bus over all companies.
        posting("B0003", "201501001", "00001", "R9", "01", "7001", "2015-01-15", "2015-12-20", "110", "고속버스");
        posting("B0003", "201501001", "00002", "R9", "01", "7002", "2015-03-01", "2015-09-30", "110", "고속버스");
        posting("B0003", "201503001", "00003", "R9", "01", "7003", "2015-01-01", "", "110", "고속버스"); // no end date
    }
};

// ---------------------------------------------------------------- contract and collection status

TEST(StatusViewScreens, OpenFromTheirMenuCodes)
{
    // Needs no database, so it is a plain test outside the fixture: it only asks whether each
    // screen's class name is known to the registry.
    for (const char *name : {"TBS461F", "TBS462F", "TBS463F", "TBS464F", "TBS466F", "TBS467F"})
        EXPECT_TRUE(TClassRegistry::instance().IsRegistered(QString::fromLatin1(name))) << name;
}

// One row of the filter table: what the user set, the message expected for it, and the contracts
// left when the search runs. A case with a message has no keys, as its search is not carried out.
struct FilterCase {
    const char *name;
    TBusStatusFilter filter;
    const char *refusal; // empty: the search runs
    QStringList keys;    // contract keys listed by the contract view
};

TEST_F(StatusViewTest, ContractFiltersSelectTheirContracts)
{
    const QString c1 = "201501001", c2 = "201502001", c3 = "201503001";
    // Starts from an empty filter and lets the case set only the fields it is about, so every
    // other field is certain to be unset.
    auto F = [](auto fill) {
        TBusStatusFilter f;
        fill(f);
        return f;
    };
    // The date cases need both ends of the contract inside the period. From 2015-01-01 to
    // 2015-12-31 the third contract drops out because it starts on 2014-12-01; with the end moved
    // to 2015-06-30 the first drops out too, as it runs until 2015-12-20.
    const std::vector<FilterCase> cases = {
        {"no filter", {}, "", {c1, c2, c3}},
        {"months", F([](auto &f) { f.from = "201502"; f.to = "201503"; }), "", {c2, c3}},
        {"first month alone sets no period", F([](auto &f) { f.from = "201502"; }), "", {c1, c2, c3}},
        {"advertiser", F([](auto &f) { f.clcd = "A0001"; }), "", {c1, c2}},
        {"lower-case Latin finds capitals", F([](auto &f) { f.desc = "cola"; }), "", {c1}},
        {"Korean part", F([](auto &f) { f.desc = "봄"; }), "", {c2}},
        {"wholly inside the dates", F([](auto &f) { f.stdt = "2015-01-01"; f.endt = "2015-12-31"; }), "", {c1, c2}},
        {"ends after the end date", F([](auto &f) { f.stdt = "2015-01-01"; f.endt = "2015-06-30"; }), "", {c2}},
        {"short date refused, not left out", F([](auto &f) { f.stdt = "2015-01"; }), "계약기간 중 시작일이 정확하지 않습니다", {}},
        {"one-digit date read as the date", F([](auto &f) { f.stdt = "2015-1-1"; f.endt = "2015-6-30"; }), "", {c2}},
        {"month 13 refused", F([](auto &f) { f.from = "201513"; f.to = "201503"; }), "조회년월을 확인해 주세요.", {}},
        {"joined text refused", F([](auto &f) { f.from = "20153"; f.to = "201503"; }), "조회년월을 확인해 주세요.", {}},
        {"business type", F([](auto &f) { f.ujcd = "010"; }), "", {c3}},
        {"person", F([](auto &f) { f.sabn = "100002"; }), "", {c3}},
        {"brand without advertiser", F([](auto &f) { f.brcd = "001"; }), "광고주코드없이 브랜드코드만 선택 할 수 없습니다.", {}},
        {"bad start date", F([](auto &f) { f.stdt = "2015-13-45"; }), "계약기간 중 시작일이 정확하지 않습니다", {}},
        {"bad end date", F([](auto &f) { f.endt = "2015-02-30"; }), "계약기간 중 종료일이 정확하지 않습니다", {}},
    };
    for (const FilterCase &c : cases) {
        // normalise checks the filter and also rewrites it, turning "2015-1-1" into the date the
        // query compares. It therefore works on a copy, and the same copy has to go into both
        // queries afterwards.
        TBusStatusFilter f = c.filter;
        EXPECT_EQ(f.normalise(), QString::fromUtf8(c.refusal)) << c.name;
        if (*c.refusal)
            continue;
        EXPECT_EQ(column(BusStatus::contractStatus(f), "TKEY"), c.keys) << c.name;
        // The collection view has the same filters but the person.
        QStringList keys;
        QSqlQuery q = BusStatus::collectionStatus(f);
        while (q.next())
            keys << q.value("BS_YEAR").toString() + q.value("BS_MNTH").toString() + q.value("ILNO").toString();
        const QStringList all = {c1, c2, c3};
        // The collection view ignores the person, so the case for person 100002 lists one contract
        // in the contract view and all three here.
        EXPECT_EQ(keys, f.sabn.isEmpty() ? c.keys : all) << c.name;
    }
}

TEST_F(StatusViewTest, ContractRowsCarryCountsStateAndMissingNames)
{
    QSqlQuery q = BusStatus::contractStatus({});
    // Keeps the rows by contract key, so the checks below do not depend on the order of the query.
    std::map<QString, QSqlRecord> rows;
    while (q.next())
        rows[q.value("TKEY").toString()] = q.record();
    EXPECT_EQ(rows["201501001"].value("CGCNT").toInt(), 2);
    EXPECT_EQ(rows["201502001"].value("CGCNT").toInt(), 0);
    EXPECT_EQ(rows["201502001"].value("ADST").toString(), "종료");
    // A running contract has a single blank as its state, not empty text, so the comparison is
    // with " ".
    EXPECT_EQ(rows["201501001"].value("ADST").toString(), " ");
    EXPECT_EQ(rows["201501001"].value("HPMT").toDouble(), 1100000.0);
    EXPECT_EQ(rows["201501001"].value("SANM").toString(), "김담당");
    EXPECT_EQ(rows["201501001"].value("TMNM").toString(), "광고1팀");
    // Advertiser and person no longer there: listed with empty names.
    EXPECT_TRUE(rows["201503001"].value("CLNM").isNull());
    EXPECT_TRUE(rows["201503001"].value("SANM").isNull());
    EXPECT_EQ(rows["201503001"].value("UJNM").toString(), "식품");
}

// Checks five figures per contract: total, billed, collected, billed minus total and collected
// minus billed. All are whole numbers that a double holds exactly, so they can be compared for
// equality.
TEST_F(StatusViewTest, CollectionSumsAreWholeWonPastTheIntegerRange)
{
    QSqlQuery q = BusStatus::collectionStatus({});
    std::map<QString, std::vector<double>> rows;
    while (q.next())
        rows[q.value("BS_YEAR").toString() + q.value("BS_MNTH").toString()] = {
            q.value("CTAMT").toDouble(), q.value("CGAMT").toDouble(), q.value("SGAMT").toDouble(),
            q.value("CG_CT").toDouble(), q.value("SG_CG").toDouble()};
    // Billed 440,000 + 660,000 equals the total of 1,100,000, so the first difference is 0.
    // Collected 440,000 minus billed 1,100,000 gives -660,000.
    EXPECT_EQ(rows["201501"], (std::vector<double>{1100000, 1100000, 440000, 0, -660000}));
    // No billing lines: billed 0 and billed − contract minus the whole total.
    EXPECT_EQ(rows["201502"], (std::vector<double>{3300000000.0, 0, 0, -3300000000.0, 0}));
}

// The months as a user types them into the screen's boxes: read as months, or refused with
// the screen's word and nothing listed.
TEST_F(StatusViewTest, ContractStatusScreenReadsTypedMonths)
{
    const QString c1 = "201501001", c2 = "201502001", c3 = "201503001";
    const QString longText(200, QLatin1Char('3'));
    // Each case fills the four period boxes as typed text. An empty key list stands for a refusal,
    // so a valid period that happens to find nothing cannot be described in this table.
    const struct {
        const char *name;
        QString sy, sm, ey, em;
        QStringList keys; // empty: refused
    } cases[] = {
        {"one digit", "2015", "1", "2015", "2", {c1, c2}},
        {"two digits", "2015", "02", "2015", "03", {c2, c3}},
        {"march alone", "2015", "3", "2015", "3", {c3}},
        {"month 13", "2015", "01", "2015", "13", {}},
        {"month 0", "2015", "0", "2015", "03", {}},
        {"letter", "2015", "x", "2015", "03", {}},
        {"blanks", "2015", "  ", "2015", "03", {}},
        {"Korean month", "2015", QString::fromUtf8("삼월"), "2015", "03", {}},
        {"year 20x4", "20x4", "01", "2015", "03", {}},
        {"Korean year", QString::fromUtf8("이천"), "01", "2015", "03", {}},
        {"long text", "2015", longText, "2015", "03", {}},
    };
    for (const auto &c : cases) {
        TBS461F f;
        f.ac_styy->setCurrentText(c.sy);
        f.ac_stmm->setCurrentText(c.sm);
        f.ac_enyy->setCurrentText(c.ey);
        f.ac_enmm->setCurrentText(c.em);
        TestMessages::clear();
        f.searchBTNClick();
        QStringList keys;
        for (int r = 0; r < f.View1->rowCount(); ++r)
            keys << f.View1->value(f.View1->recordAt(r), "TKEY").toString();
        keys.sort();
        EXPECT_EQ(keys, c.keys) << c.name;
        // Works in both directions: a refused period must show the message, and an accepted one
        // must not.
        EXPECT_EQ(TestMessages::contains(QString::fromUtf8("조회년월을 확인해 주세요.")), c.keys.isEmpty()) << c.name;
    }
}

// Takes the screen through a session: outputs before a search, a refused search, one without
// results, a good one, and then the printout, the workbook and CANCEL. The outputs need the rows
// of the good search, so the order matters.
TEST_F(StatusViewTest, ContractStatusScreenSearchesPrintsAndExports)
{
    installTemplate("BS461FR");
    TBS461F f;
    send(f, "PRINT");
    EXPECT_TRUE(TestMessages::contains("먼저 조회를 한신 후 Click해 주세요.!!"));
    send(f, "EXCEL");
    EXPECT_TRUE(TestMessages::contains("먼저 조회를 해 주세요."));

    f.ac_styy->setCurrentText("2015");
    f.ac_stmm->setCurrentText("01");
    f.ac_enyy->setCurrentText("2015");
    f.ac_enmm->setCurrentText("03");
    f.ac_brcd->setText("001");
    f.searchBTNClick();
    EXPECT_TRUE(TestMessages::contains("광고주코드없이 브랜드코드만 선택 할 수 없습니다."));
    f.ac_brcd->clear();
    // A text that occurs in no description. The search runs and finds nothing, which has a message
    // of its own, different from a refusal.
    f.ac_desc->setText("zzz");
    TestMessages::clear();
    f.searchBTNClick();
    EXPECT_TRUE(TestMessages::contains("조회결과가 없습니다."));
    f.ac_desc->clear();
    f.searchBTNClick();
    ASSERT_EQ(f.View1->rowCount(), 3);
    // The sum of the three totals with tax: 1,100,000 + 3,300,000,000 + 550,000.
    EXPECT_EQ(f.View1->footerText(f.View1->columnIndex("HPMT")), "3,301,650,000");
    f.resize(1400, 500);
    f.grab().save(TestSupport::grabFile("BS461F.png"));

    const QString pdf = TestSupport::grabFile("BS461FR.pdf");
    const QStringList texts = printed(f, "BS461FR", pdf);
    for (const char *t : {"계 약 현 황", "(조회월: 2015.01-2015.03)", "COLA 여름 캠페인", "2015-01-001", "합 계",
                          "3,301,650,000", "대표이사"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << " in " << texts.join("|").toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 1000);

    // Queues the yes for the question that this screen asks before it exports.
    TestMessages::answerNext({true});
    send(f, "EXCEL");
    EXPECT_TRUE(TestMessages::contains("현재 조회된 버스광고 계약 현황 Data를 Excel로 내리시겠습니까?"));
    const QJsonObject o = lastWorkbook();
    EXPECT_EQ(o["a1"].toString(), "버스광고 계약 현황");
    EXPECT_TRUE(o["rows"].toArray()[1].toArray().contains(QJsonValue("청구수")));
    EXPECT_TRUE(o["rows"].toArray()[2].toArray().contains(QJsonValue("COLA 여름 캠페인")));
    EXPECT_EQ(o["n"].toInt(), 2 + 3 + 1); // with the count and sum line under the data

    // CANCEL on this screen empties the period boxes as well as the grid.
    send(f, "CANCEL");
    EXPECT_EQ(f.View1->rowCount(), 0);
    EXPECT_TRUE(f.ac_styy->currentText().isEmpty());
}

// Both status screens print their rows as often as asked and export them twice; a search
// refused after a good one (month "13") shows, prints and exports nothing of it.
TEST_F(StatusViewTest, StatusScreensOutputTheirRowsAgainAndNothingAfterARefusal)
{
    const struct {
        const char *name;
        // A factory instead of an object, so each screen is created only when its turn comes and
        // starts with empty boxes.
        std::function<std::unique_ptr<TBusContractStatusForm>()> make;
    } screens[] = {
        {"BS461FR", [] { return std::make_unique<TBS461F>(); }},
        {"BS464FR", [] { return std::make_unique<TBS464F>(); }},
    };
    for (const auto &c : screens) {
        SCOPED_TRACE(c.name);
        installTemplate(c.name);
        auto f = c.make();
        f->ac_styy->setCurrentText("2015");
        f->ac_stmm->setCurrentText("01");
        f->ac_enyy->setCurrentText("2015");
        f->ac_enmm->setCurrentText("03");
        f->searchBTNClick();
        ASSERT_EQ(f->View1->rowCount(), 3);
        const QStringList first = printed(*f, c.name, TestSupport::grabFile(QStringLiteral("%1-1.pdf").arg(c.name)));
        EXPECT_TRUE(first.contains("2015-01-001")) << first.join('|').toStdString();
        // The contract screen asks before exporting and the collection screen does not; a standing
        // yes lets both go through the same steps.
        TestMessages::setDefaultAnswer(true);
        send(*f, "EXCEL");
        const int rows = lastWorkbook()["n"].toInt();
        send(*f, "EXCEL");
        EXPECT_EQ(lastWorkbook()["n"].toInt(), rows);
        EXPECT_EQ(printed(*f, c.name, TestSupport::grabFile(QStringLiteral("%1-2.pdf").arg(c.name))), first);

        // Month 13 makes the next search fail its check after a good one. The rows of the good
        // search must go away, or the outputs would still offer them under a period that was
        // refused.
        f->ac_enmm->setCurrentText("13");
        TestMessages::clear();
        f->searchBTNClick();
        EXPECT_EQ(f->View1->rowCount(), 0);
        EXPECT_FALSE(f->isOpen());
        // Remembers the last workbook's path. If it is unchanged after EXCEL, no new file was
        // handed over.
        const QString exported = TExcelFiles::lastOpenedFile();
        TestMessages::clear();
        send(*f, "EXCEL");
        send(*f, "PRINT");
        EXPECT_EQ(TestMessages::texts(), (QStringList{"먼저 조회를 해 주세요.", "먼저 조회를 한신 후 Click해 주세요.!!"}));
        EXPECT_EQ(TExcelFiles::lastOpenedFile(), exported) << "no workbook after the refusal";
        // Takes the standing yes back, so that it does not carry over beyond this screen.
        TestMessages::setDefaultAnswer(false);
    }
}

TEST_F(StatusViewTest, CollectionStatusScreenPrintsAndExportsAtOnce)
{
    installTemplate("BS464FR");
    TBS464F f;
    // This screen has no box for the person, in keeping with its query, which ignores that filter.
    // Code shared with the contract screen has to expect a null pointer here.
    EXPECT_EQ(f.ac_aenm, nullptr);
    // Advertiser A0001 leaves the first two contracts; the third belongs to A0002.
    f.ac_clcd->setText("A0001");
    f.ac_styy->setCurrentText("2015");
    f.ac_stmm->setCurrentText("01");
    f.ac_enyy->setCurrentText("2015");
    f.ac_enmm->setCurrentText("12");
    f.searchBTNClick();
    ASSERT_EQ(f.View1->rowCount(), 2);
    f.resize(1400, 400);
    f.grab().save(TestSupport::grabFile("BS464F.png"));
    // The subtitle names the period of the search, not the boxes as they stand now.
    f.ac_stmm->setCurrentText("06");

    const QString pdf = TestSupport::grabFile("BS464FR.pdf");
    const QStringList texts = printed(f, "BS464FR", pdf);
    for (const char *t : {"계약별 수금 현황", "(조회월: 2015.01-2015.12)", "한빛 봄", "-3,300,000,000", "440,000", "합 계"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << " in " << texts.join("|").toStdString();
    EXPECT_GT(QFileInfo(pdf).size(), 1000);

    // Cleared so that the check after the export sees only what the export itself says, which must
    // be nothing.
    TestMessages::clear();
    send(f, "EXCEL"); // no question
    EXPECT_TRUE(TestMessages::all().empty());
    const QJsonObject o = lastWorkbook();
    EXPECT_EQ(o["a1"].toString(), "버스광고 계약별 수금 현황");
    const QJsonArray rows = o["rows"].toArray();
    ASSERT_EQ(rows.size(), 5); // title, captions, two contracts and the count and sum line
    const QJsonArray c2 = rows[3].toArray();
    // The cell comes back as text whose form depends on whether the number was stored whole or
    // with decimals, so both spellings are accepted.
    EXPECT_TRUE(c2.contains(QJsonValue("-3300000000")) || c2.contains(QJsonValue("-3300000000.0"))) << o["rows"].toString().toStdString();
}

// The longest values of a line: a 40-byte advertiser name, the longest brand and
// description, 13-digit amounts (negative in the differences) and the widest dates.
TEST_F(StatusViewTest, CollectionPrintoutFitsTheLongestValues)
{
    installTemplate("BS464FR");
    // Eighteen syllables and two more make 20 characters, which are 40 bytes at two bytes per
    // Korean syllable.
    const QString longName = QString(u'가').repeated(18) + QStringLiteral("주식");
    makeClient("A0009", longName);
    makeStaff("100009", QString(u'다').repeated(5));
    // The tax is a tenth, so the total is 9,900,000,000,000. The line below bills 990,000,000,000
    // with tax, and billed minus total is the widest figure, -8,910,000,000,000.
    contract("2015", "12", "999", "A0009", QString(u'라').repeated(100), "2015-12-31", "2099-12-31", 9000000000000.0, {}, "100009");
    insertLine("201512999", "001", 900000000000.0, 90000000000.0);
    insertCollection("201512999", "001", "001", 900000000000.0, 90000000000.0);
    TBS464F f;
    // Without any month the search has no period limit, so the advertiser alone finds the contract
    // of December 2015.
    f.ac_clcd->setText("A0009");
    f.searchBTNClick();
    ASSERT_EQ(f.View1->rowCount(), 1);
    const QStringList texts = printed(f, "BS464FR-long", TestSupport::grabFile("BS464FR-long.pdf"));
    for (const char *t : {"9,900,000,000,000", "-8,910,000,000,000", "2015-12-31 ~ 2099-12-31", "2015-12-999"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(t))) << t << " in " << texts.join("|").toStdString();
    EXPECT_TRUE(texts.contains(longName));
}

// ---------------------------------------------------------------- fleet occupancy

TEST_F(StatusViewTest, OccupancyMatchesAHandCount)
{
    const BusStatus::TBusOccupancy occ = BusStatus::occupancy("2015-06-30");
    QStringList fields, captions;
    for (const auto &c : occ.columns) {
        fields << c.field;
        captions << c.caption;
    }
    // City companies come first with their sum, then the intercity ones with theirs, then the
    // total. B0002 owns both kinds of bus and therefore has a column in each group.
    EXPECT_EQ(fields, (QStringList{"POGI", "GUBN", "C_B0001", "C_B0002", "CITYSUM", "I_B0002", "I_B0003", "INTERSUM", "TOTAL"}));
    EXPECT_EQ(captions, (QStringList{"POGI", "구분", "서울운수", "경기교통", "시내합계", "경기교통(시외)", "대한고속(시외)",
                                     "시외합계", "총계"}));
    auto row = [](const QVariantList &r) {
        QStringList s;
        for (const QVariant &v : r)
            s << v.toString();
        return s.join(' ');
    };
    // The attached row adds up the companies, while the rates of the sum columns count a shared
    // bus once. For 앞면 the intercity columns 1 and 2 give 3, but 7001 is in both, so the rate is 2
    // of 5, or 40%. In the same way the total shows 6 attached and a rate of 5 of 11, cut to 45%.
    // The remaining row is the bus count minus the attached row. B0003's 7003, posted without an
    // end date, is not counted.
    const QStringList expected = {
        // 앞면 (110): B0001 1001 twice and 1002 ending on the day, not 1003 starting after;
        // city distinct 3 of 6; intercity per company 1 + 2, distinct 2 of 5; overall 5 of 11.
        "앞면 차량수 4 2 6 2 3 5 11",
        "앞면 부착수 2 1 3 1 2 3 6",
        "앞면 잔여수 2 1 3 1 1 2 5",
        "앞면 부착율 50% 50% 50% 50% 66% 40% 45%",
        // 뒷면 (120): B0001 1004 of the ended contract.
        "뒷면 차량수 4 2 6 2 3 5 11",
        "뒷면 부착수 1 0 1 0 0 0 1",
        "뒷면 잔여수 3 2 5 2 3 5 10",
        "뒷면 부착율 25% 0% 16% 0% 0% 0% 9%",
    };
    QStringList got;
    for (const QVariantList &r : occ.rows)
        got << row(r);
    EXPECT_EQ(got, expected);

    // A day later the posting that ended leaves; the one starting then arrives.
    const BusStatus::TBusOccupancy next = BusStatus::occupancy("2015-07-01");
    // The figures stay the same although the buses differ: B0001 now counts 1001 and 1003 where it
    // counted 1001 and 1002 the day before.
    EXPECT_EQ(row(next.rows[1]), "앞면 부착수 2 1 3 1 2 3 6");

    // Rates: truncated, none below one bus or one attachment.
    for (auto [att, buses, r] : {std::tuple{2.0, 3.0, 66}, {1.0, 6.0, 16}, {0.0, 5.0, 0}, {3.0, 0.0, 0}, {5.0, 5.0, 100}})
        EXPECT_EQ(BusStatus::rate(att, buses), r) << att << "/" << buses;
}

TEST_F(StatusViewTest, OccupancyWithoutIntercityOrPositions)
{
    // Removes the intercity buses but leaves their postings in place. The sums must still be 0, so
    // a posting counts only through a bus that exists.
    Db::exec("DELETE FROM bs302t WHERE bs_bsku IN ('시외버스', '고속버스')");
    BusStatus::TBusOccupancy occ = BusStatus::occupancy("2015-06-30");
    ASSERT_EQ(occ.columns.size(), 7u); // POGI, 구분, two city companies, 시내합계, 시외합계, 총계
    // No intercity company: the intercity sums are 0 and the total equals the city sum.
    for (int kind = 0; kind < 3; ++kind) {
        // The first three rows of a block hold numbers. The fourth holds the rate as text with a
        // percent sign, so it is checked separately as "0%".
        EXPECT_EQ(occ.rows[size_t(kind)][5].toDouble(), 0.0) << kind;
        EXPECT_EQ(occ.rows[size_t(kind)][6].toDouble(), occ.rows[size_t(kind)][4].toDouble()) << kind;
    }
    EXPECT_EQ(occ.rows[3][5].toString(), "0%");

    // Without positions there are no rows, but the columns remain, as they come from the
    // companies.
    Db::exec("DELETE FROM bs305t");
    occ = BusStatus::occupancy("2015-06-30");
    EXPECT_EQ(occ.columns.size(), 7u);
    EXPECT_TRUE(occ.rows.empty());
}

TEST_F(StatusViewTest, OccupancyScreenMergesPositionsAndColoursTotals)
{
    TBS463F f;
    // An incomplete date and a complete one that names no day have different messages, so both are
    // tried. Neither search may open a result, which the refused export then confirms.
    f.ac_date->setText("2015-06");
    f.searchBTNClick();
    EXPECT_TRUE(TestMessages::contains("기준일자를 기록 해 주세요. 기준일자가 있어야 합니다."));
    f.ac_date->setText("2015-06-31");
    f.searchBTNClick();
    EXPECT_TRUE(TestMessages::contains("기준일자를 확인 해 주세요. 기준일자가 잘못 되었습니다."));
    send(f, "EXCEL");
    EXPECT_TRUE(TestMessages::contains("먼저 조회를 해 주세요."));

    f.ac_date->setText("2015-06-30");
    f.searchBTNClick();
    // Two positions with four rows each: buses, attached, remaining and rate.
    ASSERT_EQ(f.View1->rowCount(), 8);
    EXPECT_EQ(f.View1->column(2).caption, "서울운수");
    // One column shows both kinds of value, the rate with its percent sign and the count without
    // one.
    EXPECT_EQ(f.View1->displayText(3, f.View1->columnIndex("TOTAL")), "45%");
    EXPECT_EQ(f.View1->displayText(1, f.View1->columnIndex("TOTAL")), "6");
    // The position once per block of four rows.
    EXPECT_EQ(f.View1->tableView()->rowSpan(0, 0), 4);
    EXPECT_EQ(f.View1->tableView()->rowSpan(4, 0), 4);
    EXPECT_EQ(f.View1->tableView()->rowSpan(0, 1), 1);
    TGridModel *m = f.View1->model();
    const int city = f.View1->columnIndex("CITYSUM"), total = f.View1->columnIndex("TOTAL");
    // The city sum and the overall total have colours of their own, taken from the shared styles.
    // The plain company column checked after them must have no background at all.
    EXPECT_EQ(m->data(m->index(2, city), Qt::BackgroundRole).value<QBrush>().color(), TfrmRs::style("sumColor1").color);
    EXPECT_EQ(m->data(m->index(2, total), Qt::BackgroundRole).value<QBrush>().color(), TfrmRs::style("sumColor2").color);
    EXPECT_FALSE(m->data(m->index(2, 2), Qt::BackgroundRole).isValid());
    f.resize(1000, 320);
    f.grab().save(TestSupport::grabFile("BS463F.png"));

    send(f, "EXCEL");
    const QJsonObject o = lastWorkbook();
    EXPECT_EQ(o["a1"].toString(), "버스광고 계약 현황");
    EXPECT_TRUE(o["rows"].toArray()[1].toArray().contains(QJsonValue("대한고속(시외)")));
    // Row 3 of the sheet is the second data row, after the title, the captions and the bus counts.
    EXPECT_EQ(o["rows"].toArray()[3].toArray()[1].toString(), "부착수");
}

// A search that loses its connection leaves no grid of the search before: nothing shown,
// nothing exported.
TEST_F(StatusViewTest, FailedOccupancySearchLeavesNothingOld)
{
    {
        TBS463F f;
        f.ac_date->setText("2015-06-30");
        f.searchBTNClick();
        ASSERT_EQ(f.View1->rowCount(), 8);
        // The connection goes only after a good search, so the screen has rows that a failed
        // search could leave behind. The same search is repeated unchanged, which makes the lost
        // connection the sole reason for its failure.
        TestSupport::disconnect();
        TestMessages::clear();
        f.searchBTNClick();
        // The user is told exactly once, not once for each statement or grid that could not be
        // read.
        EXPECT_EQ(TestMessages::all().size(), 1u) << TestMessages::texts().join('|').toStdString();
        EXPECT_EQ(f.View1->rowCount(), 0);
        TestMessages::clear();
        send(f, "EXCEL");
        EXPECT_EQ(TestMessages::texts(), QStringList{"먼저 조회를 해 주세요."});
    }
}

TEST_F(StatusViewTest, FailedContractSearchLeavesNoContractsOrLines)
{
    {
        TBS462F f;
        f.search.ac_styy->setCurrentText("2015");
        f.search.ac_stmm->setCurrentText("01");
        f.search.ac_enyy->setCurrentText("2015");
        f.search.ac_enmm->setCurrentText("03");
        f.SearchContracts();
        ASSERT_EQ(f.View1->rowCount(), 3);
        // The click fills both lower grids, so the failed search has billing lines and postings to
        // clear as well as contracts.
        f.View1CellClick(f.View1->locate({"TKEY"}, {"201501001"}));
        ASSERT_EQ(f.View2->rowCount(), 8);
        TestSupport::disconnect();
        TestMessages::clear();
        f.SearchContracts();
        EXPECT_EQ(TestMessages::all().size(), 1u) << TestMessages::texts().join('|').toStdString();
        EXPECT_EQ(f.View1->rowCount(), 0);
        EXPECT_EQ(f.View2->rowCount(), 0);
        EXPECT_EQ(f.View3->rowCount(), 0);
        EXPECT_FALSE(f.billingsOpen() || f.postingsOpen());
        const QString before = TExcelFiles::lastOpenedFile();
        TestMessages::clear();
        // A yes is ready in case the screen asks, so an unchanged file path cannot be explained by
        // a question left unanswered.
        TestMessages::answerNext({true});
        send(f, "EXCEL");
        EXPECT_EQ(TExcelFiles::lastOpenedFile(), before); // no workbook of the old lines
    }
}

// ---------------------------------------------------------------- billing and posting status per contract

TEST_F(StatusViewTest, PerContractViewShowsCountsDetailsAndBothGrids)
{
    TBS462F f;
    f.search.ac_styy->setCurrentText("2015");
    f.search.ac_stmm->setCurrentText("01");
    f.search.ac_enyy->setCurrentText("2015");
    f.search.ac_enmm->setCurrentText("03");
    f.SearchContracts();
    ASSERT_EQ(gridColumn(f.View1, "TKEY"), (QStringList{"201501001", "201502001", "201503001"}));
    EXPECT_EQ(gridColumn(f.View1, "CGCNT"), (QStringList{"2", "0", "0"}));
    // Counts the postings of every company, including those already over or not yet started: four
    // of B0001, two of B0002 and two of B0003 for the first contract.
    EXPECT_EQ(gridColumn(f.View1, "BSCNT"), (QStringList{"8", "1", "1"}));
    // Only the contract of month "01" was inserted as billing-confirmed.
    EXPECT_EQ(gridColumn(f.View1, "CGOK"), (QStringList{"OK", "", ""}));

    f.View1CellClick(f.View1->locate({"TKEY"}, {"201501001"}));
    EXPECT_EQ(f.panel.ac_desc->text(), "COLA 여름 캠페인");
    EXPECT_EQ(f.panel.ac_hpmt->text(), "1,100,000");
    EXPECT_EQ(f.View3->rowCount(), 2);
    // The state belongs to the line and not to the contract: the second line is open although the
    // contract itself shows OK.
    EXPECT_EQ(gridColumn(f.View3, "CGST"), (QStringList{"OK", ""}));
    EXPECT_EQ(f.View2->rowCount(), 8);
    EXPECT_EQ(f.View2->footerText(f.View2->columnIndex("ILNO")), "8");
    EXPECT_EQ(gridColumn(f.View2, "CTKEY").first(), "2015-01-001");
    f.resize(1400, 700);
    f.grab().save(TestSupport::grabFile("BS462F.png"));

    // Two workbooks: the billing lines, then the postings.
    TestMessages::answerNext({true});
    // One yes covers both workbooks. The postings are written last, so the workbook read here is
    // theirs: title, captions, eight rows and the count line.
    send(f, "EXCEL");
    const QJsonObject o = lastWorkbook();
    EXPECT_EQ(o["a1"].toString(), "게재 조회현황");
    EXPECT_EQ(o["n"].toInt(), 2 + 8 + 1);

    // A contract without lines or postings: empty lower grids, counts 0.
    f.View1CellClick(f.View1->locate({"TKEY"}, {"201502001"}));
    EXPECT_EQ(f.View3->rowCount(), 0);
    // CANCEL here closes the lower grids and empties the contract panel but keeps the contract
    // list and the period, unlike the contract status screen, which clears everything.
    send(f, "CANCEL");
    EXPECT_EQ(f.View1->rowCount(), 3);
    EXPECT_FALSE(f.billingsOpen() || f.postingsOpen());
    EXPECT_TRUE(f.panel.ac_desc->text().isEmpty());
    EXPECT_EQ(f.search.ac_styy->currentText(), "2015");
}

// ---------------------------------------------------------------- posting status

TEST_F(StatusViewTest, PostingStatusByContract)
{
    TBS466F f;
    f.cxButton1Click(); // no mode: nothing
    // Setting a box from code does not run the screen's click handler in this test, so the handler
    // is called right after it. The screen switches its mode there and not in the box itself.
    f.CB_gyka->setChecked(true);
    f.CB_gykaClick();
    EXPECT_FALSE(f.CB_nosn->isEnabled());
    f.cxButton1Click(); // no contract clicked yet
    EXPECT_TRUE(TestMessages::contains("게재내용 조회결과가 없습니다."));
    f.SearchBtnClick();
    ASSERT_EQ(f.View1->rowCount(), 3);

    // The cases run on one form and set every box they depend on, so none inherits the date or the
    // tick of the case before. With 2015-06-30 only postings 00002 and 00003 of B0001 remain, the
    // two that end on that day.
    struct Case {
        const char *ctno, *endt;
        bool withEnded;
        int rows;
    } cases[] = {
        {"201501001", "", false, 8},
        {"201501001", "2015-06-30", false, 2},
        {"201502001", "", false, 0}, // ended contract left out ...
        {"201502001", "", true, 1},  // ... unless "광고종료포함"
    };
    for (const Case &c : cases) {
        f.View1CellClick(f.View1->locate({"TKEY"}, {QString::fromLatin1(c.ctno)}));
        f.ac_endt->setText(c.endt);
        f.CB_adok->setChecked(c.withEnded);
        f.cxButton1Click();
        EXPECT_EQ(f.View3->rowCount(), c.rows) << c.ctno << " " << c.endt;
    }
    f.resize(1400, 600);
    f.grab().save(TestSupport::grabFile("BS466F.png"));
    TestMessages::answerNext({true});
    send(f, "EXCEL");
    const QJsonObject o = lastWorkbook();
    EXPECT_EQ(o["a1"].toString(), "계약번호별 게재 조회현황");
    // The workbook holds the result of the last case, the single posting of the ended contract.
    EXPECT_EQ(o["n"].toInt(), 3); // title, captions, one row; no count and sum line
}

TEST_F(StatusViewTest, PostingStatusByCompanyAndFreeBuses)
{
    TBS466F f;
    f.CB_mscd->setChecked(true);
    f.CB_mscdClick();
    EXPECT_EQ(f.L_clnm->text(), "매체사명");
    f.SearchBtnClick();
    EXPECT_EQ(gridColumn(f.View2, "CODE"), (QStringList{"B0001", "B0002", "B0003"}));
    // These are numbers of buses, not of postings: B0002 has five buses, one of them without a
    // kind, but only two postings.
    EXPECT_EQ(gridColumn(f.View2, "CNT"), (QStringList{"4", "5", "3"}));
    // The company list alone is not a result to export. The message asks for a company's postings
    // to be searched first.
    send(f, "EXCEL");
    EXPECT_TRUE(TestMessages::contains("먼저 운수회사별 게제 현황을 조회 해 주세요."));

    f.View2CellClick(f.View2->locate({"CODE"}, {"B0001"}));
    // All four buses of B0001 run on route R1, so the route list has a single entry.
    EXPECT_EQ(f.CB_nosn->count(), 1);
    f.cxButton1Click();
    // Every bus with its postings: 1001 twice, the ended contract's 1004 left out.
    EXPECT_EQ(gridColumn(f.View4, "BSNO"), (QStringList{"1001", "1001", "1002", "1003"}));
    f.CB_adok->setChecked(true);
    f.cxButton1Click();
    EXPECT_EQ(f.View4->rowCount(), 5);
    // "게재현황": postings ending on or after the date at the position, ended contracts included.
    f.CB_adok->setChecked(false);
    f.CB_over->setChecked(true);
    f.CB_overClick();
    EXPECT_TRUE(f.CB_posi->isEnabled());
    // The posting of bus 1004 at 뒷면 runs until 2015-07-31 and so still counts on this date. Its
    // contract has ended and the box for ended contracts is off, which shows that this mode does
    // not look at that box.
    f.ac_ovdt->setText("2015-07-01");
    f.CB_posi->setCurrentIndex(f.CB_posi->findText("120 뒷면"));
    f.cxButton1Click();
    EXPECT_EQ(gridColumn(f.View4, "BSNO"), (QStringList{"1004"}));

    // A bus is free when no posting covers the day at the chosen position. 1004 is taken over all
    // positions but free at 110, because it is posted at 120. 7003 is free although its posting
    // started in January: a posting without an end date does not occupy the bus.
    struct Case {
        const char *mscd, *posi, *date;
        QStringList free;
    } cases[] = {
        // No company chosen: buses posted by any company are not free.
        // B0002's 7002 is free although B0003 posts a bus of that number.
        {"", "999 전체", "2015-06-30", {"1003", "2002", "2003", "7002", "7003"}},
        {"", "110 앞면", "2015-06-30", {"1003", "1004", "2002", "2003", "7002", "7003"}},
        {"B0001", "999 전체", "2015-06-30", {"1003"}},
        // The day after: 1002's posting ended, 1003's started.
        {"B0001", "999 전체", "2015-07-01", {"1002"}},
    };
    for (const Case &c : cases) {
        f.CB_empty->setChecked(true);
        f.CB_emptyClick();
        // Asking for free buses takes the tick off the box set earlier, as the two modes exclude
        // each other.
        EXPECT_FALSE(f.CB_over->isChecked());
        f.ac_mscd->setText(c.mscd);
        f.ac_empty->setText(c.date);
        f.CB_posi->setCurrentIndex(f.CB_posi->findText(QString::fromUtf8(c.posi)));
        f.cxButton1Click();
        // Free buses have a grid of their own, and the export follows whichever grid is the
        // current result.
        EXPECT_EQ(f.resultView(), f.View5);
        QStringList got = gridColumn(f.View5, "BS_BS01");
        EXPECT_EQ(got, c.free) << c.mscd << " " << c.posi << " " << c.date;
    }
    // Index -1 leaves no position selected. The search needs one, and "999 전체" is the entry for
    // all of them.
    f.CB_posi->setCurrentIndex(-1);
    f.cxButton1Click();
    EXPECT_TRUE(TestMessages::contains("조회 할 위치코드를 선택해 주세요"));
    f.resize(1400, 600);
    f.grab().save(TestSupport::grabFile("BS466F-free.png"));

    TestMessages::answerNext({true});
    send(f, "EXCEL");
    const QJsonObject o = lastWorkbook();
    EXPECT_EQ(o["a1"].toString(), "운수회사별 빈 노선 조회현황");

    // Leaving the mode brings back the posting grid and locks the position list again, which only
    // these special searches use.
    f.CB_empty->setChecked(false);
    f.CB_emptyClick();
    EXPECT_EQ(f.resultView(), f.View4);
    EXPECT_FALSE(f.CB_posi->isEnabled());
}

// ---------------------------------------------------------------- end dates

TEST_F(StatusViewTest, PostingsByEndDate)
{
    TBS467F f;
    f.show();
    EXPECT_EQ(f.ac_endt->text(), "2015-06-30");
    // The operator compares the end date, so B0003/00003, which has none, is in no list. The two
    // bounds work only together and take postings lying wholly inside them, both days included:
    // 00005 starts on 2015-02-01 and B0003/00002 ends on 2015-09-30, and both are found.
    // B0001/00004 starts inside but ends on 2015-12-20 and is left out.
    struct Case {
        const char *op, *endt, *frdt, *todt;
        bool withEnded;
        QStringList ilnos; // "company/serial"
    } cases[] = {
        {"=", "2015-06-30", "", "", false, {"B0001/00002", "B0001/00003"}},
        {"<", "2015-08-01", "", "", false, {"B0001/00002", "B0001/00003"}},
        {"<", "2015-08-01", "", "", true, {"B0001/00002", "B0001/00003", "B0001/00005"}},
        {">", "2015-12-19", "", "", false, {"B0001/00001", "B0001/00004", "B0002/00001", "B0002/00002", "B0003/00001"}},
        {">", "2015-01-01", "2015-02-01", "", false, // a start bound alone is ignored
         {"B0001/00001", "B0001/00002", "B0001/00003", "B0001/00004", "B0002/00001", "B0002/00002", "B0003/00001",
          "B0003/00002"}},
        {">", "2015-01-01", "2015-02-01", "2015-09-30", true, {"B0001/00002", "B0001/00005", "B0003/00002"}},
    };
    for (const Case &c : cases) {
        f.CB_stat->setCurrentText(c.op);
        f.ac_endt->setText(c.endt);
        f.ac_frdt->setText(c.frdt);
        f.ac_todt->setText(c.todt);
        f.CB_adok->setChecked(c.withEnded);
        f.cxButton1Click();
        QStringList got;
        for (int p = 0; p < f.View3->recordCount(); ++p)
            got << f.View3->value(f.View3->recordAt(p), "MSCD").toString() + "/" +
                       f.View3->value(f.View3->recordAt(p), "ILNO").toString();
        // Sorted because the cases list company and number in text order, whatever order the grid
        // shows.
        got.sort();
        EXPECT_EQ(got, c.ilnos) << c.op << " " << c.endt << " " << c.frdt << "~" << c.todt;
    }
    // The memo shows the statement with its parameter names, never the values.
    EXPECT_TRUE(f.Memo1->toPlainText().contains(":p_bs_endt"));
    EXPECT_FALSE(f.Memo1->toPlainText().contains("2015-01-01"));

    // The boxes still hold the last case, which found three postings. Company and bus kind narrow
    // these to B0003/00002.
    f.ac_mscd->setText("B0003");
    f.ac_bsku->setCurrentText("고속버스");
    f.cxButton1Click();
    EXPECT_EQ(f.View3->rowCount(), 1);
    EXPECT_EQ(f.View3->value(0, "TDESC").toString(), "COLA 여름 캠페인");
    f.resize(1300, 500);
    f.grab().save(TestSupport::grabFile("BS467F.png"));

    // Each case breaks one date and leaves the earlier ones valid, so the message names the right
    // box. "20150101" is refused because it has no dashes. The bounds are checked even when only
    // one of them is filled in.
    for (auto [endt, frdt, todt, text] :
         {std::tuple{"", "", "", "종료일을 기록해 주세요."}, {"2015-02-30", "", "", "종료일자가 정확하지 않습니다"},
          {"2015-06-30", "2015-13-01", "", "시작 조회기간이 정확하지 않습니다"},
          {"2015-06-30", "", "20150101", "종료 조회기간이 정확하지 않습니다"}}) {
        f.ac_endt->setText(endt);
        f.ac_frdt->setText(frdt);
        f.ac_todt->setText(todt);
        TestMessages::clear();
        f.cxButton1Click();
        EXPECT_TRUE(TestMessages::contains(QString::fromUtf8(text))) << text;
    }
    // Resets every box to the first case, which lists two postings, so the size of the workbook is
    // known: title, captions and two rows without a sum line.
    f.CB_stat->setCurrentText("=");
    f.CB_adok->setChecked(false);
    f.ac_endt->setText("2015-06-30");
    f.ac_frdt->clear();
    f.ac_todt->clear();
    f.ac_mscd->clear();
    f.ac_bsku->setCurrentIndex(0);
    f.cxButton1Click();
    TestMessages::answerNext({true});
    send(f, "EXCEL");
    const QJsonObject o = lastWorkbook();
    EXPECT_EQ(o["a1"].toString(), "계약번호별 게재 조회현황");
    EXPECT_EQ(o["n"].toInt(), 4);
}

} // namespace

namespace {

// A status screen of the fixture searched as the user does, with the outputs it has.
struct TBusRepeatCase {
    const char *name;
    // The functions take the common form type so that screens of different classes fit into one
    // table. Each search and rows function casts back to the class its own make function creates,
    // so the three must always name the same class.
    std::function<std::unique_ptr<TMsgForm>()> make;
    std::function<void(TMsgForm &)> search;
    std::function<int(TMsgForm &)> rows;
    TestSupport::TOutputs outputs = TestSupport::kExcelOnly;
    // Needed only by screens that print; null means there is no template to install.
    const char *templ = nullptr;
};

// A template because the four period boxes sit directly on some screens and in the search part of
// another; anything with boxes of these names can be passed.
template <class F>
void contractPeriod(F &f)
{
    f.ac_styy->setCurrentText("2015");
    f.ac_stmm->setCurrentText("01");
    f.ac_enyy->setCurrentText("2015");
    f.ac_enmm->setCurrentText("03");
}

// Builds the case for the two screens that share their boxes and search handler. Both have EXCEL
// and PRINT, so the report template's name is passed along.
template <class F>
TBusRepeatCase contractStatus(const char *name, const char *templ)
{
    return {name, [] { return std::make_unique<F>(); },
            [](TMsgForm &m) {
                auto &f = static_cast<F &>(m);
                contractPeriod(f);
                f.searchBTNClick();
            },
            [](TMsgForm &m) { return static_cast<F &>(m).View1->rowCount(); }, TestSupport::kExcelAndPrint, templ};
}

} // namespace

// Every status screen with EXCEL or PRINT: a good search, EXCEL twice, PRINT after EXCEL and
// PRINT twice, each output the rows of the first.
TEST_F(StatusViewTest, ExcelAndPrintRepeatTheRowsOfTheFirst)
{
    const TBusRepeatCase cases[] = {
        contractStatus<TBS461F>("TBS461F", "BS461FR"),
        contractStatus<TBS464F>("TBS464F", "BS464FR"),
        {"TBS462F", [] { return std::make_unique<TBS462F>(); },
         [](TMsgForm &m) {
             auto &f = static_cast<TBS462F &>(m);
             contractPeriod(f.search);
             f.SearchContracts();
             // The export writes the billings and postings of the contract clicked.
             f.View1CellClick(f.View1->locate({"TKEY"}, {"201501001"}));
         },
         [](TMsgForm &m) { return static_cast<TBS462F &>(m).View2->rowCount(); }},
        {"TBS463F", [] { return std::make_unique<TBS463F>(); },
         [](TMsgForm &m) {
             auto &f = static_cast<TBS463F &>(m);
             f.ac_date->setText("2015-06-30");
             f.searchBTNClick();
         },
         [](TMsgForm &m) { return static_cast<TBS463F &>(m).View1->rowCount(); }},
        {"TBS466F", [] { return std::make_unique<TBS466F>(); },
         [](TMsgForm &m) {
             auto &f = static_cast<TBS466F &>(m);
             f.CB_mscd->setChecked(true);
             f.CB_mscdClick();
             f.SearchBtnClick();
             // The export writes the postings of the company clicked.
             f.View2CellClick(f.View2->locate({"CODE"}, {"B0001"}));
             // The company click only selects; this search fills the grid that is exported and
             // counted.
             f.cxButton1Click();
         },
         [](TMsgForm &m) { return static_cast<TBS466F &>(m).View4->rowCount(); }},
        {"TBS467F", [] { return std::make_unique<TBS467F>(); },
         [](TMsgForm &m) {
             auto &f = static_cast<TBS467F &>(m);
             // An end date later than the first day of 2015 takes in every posting that has an end
             // date, apart from the one of the ended contract.
             f.CB_stat->setCurrentText(">");
             f.ac_endt->setText("2015-01-01");
             f.cxButton1Click();
         },
         [](TMsgForm &m) { return static_cast<TBS467F &>(m).View3->rowCount(); }},
    };
    // The screens differ in whether they ask before exporting, and each exports more than once, so
    // a standing yes replaces single queued answers.
    TestMessages::setDefaultAnswer(true);
    for (const TBusRepeatCase &c : cases) {
        SCOPED_TRACE(c.name);
        if (c.templ)
            installTemplate(c.templ);
        auto f = c.make();
        TestMessages::clear();
        c.search(*f);
        // Stops when the search found nothing, because empty outputs would repeat perfectly and
        // prove nothing.
        ASSERT_GT(c.rows(*f), 0) << TestMessages::texts().join('|').toStdString();
        // Another user doubles the contract and posting amounts behind the screen after the
        // first outputs: the next ones still write the rows shown (and the amounts are put
        // back after).
        EXPECT_TRUE(TestSupport::outputsRepeat(*f, c.outputs, [] {
            // Doubles the amount but not the tax, so an output that read the first contract again
            // would show 2,100,000 in place of 1,100,000.
            Db::exec("UPDATE bs110t SET bs_amnt = bs_amnt * 2");
            Db::exec("UPDATE bs210t SET bs_amnt = bs_amnt * 2");
        }));
        // Halving brings back the fixture's amounts before the next screen searches.
        Db::exec("UPDATE bs110t SET bs_amnt = bs_amnt / 2");
        Db::exec("UPDATE bs210t SET bs_amnt = bs_amnt / 2");
    }
    TestMessages::setDefaultAnswer(false);
}
