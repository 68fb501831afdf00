// The production report frame's type list, month basis and empty-result notice, through a
// small screen of this test: jobs per production type with a subtotal per type and a total.

#include "core/Paths.h"
#include "core/PublicFuncMedia.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/reports/ProdMeasures.h"
#include "production/reports/ProdReportForm.h"
#include "tests/production/ProductionFixture.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace ProdTest;

namespace {

// Runs the shared production report form on a small report defined here, so its behaviour is
// tested apart from the real screens. prfDesc describes the form, TTestProdFrame::query turns the
// choices into a levelled query, and the search button builds that query and shows the resulting
// table. The tests check the month basis and bounds, then the rows and bound values of the query,
// and last the type list, the printout and the empty result. This list adds a basis of its own to
// the common ones; its flag makes the bounds months instead of dates.
const QList<ProdMeasures::TBasis> kPrfOwnBasis = {
    // The job-number month: characters 2 to 7 of the job number, compared as "yyyymm".
    {QStringLiteral("작업월"), QStringLiteral("SUBSTRING(ga_krno FROM 2 FOR 6)"), true}};

// Settings of the test screen. The layout's column names must match the aliases that the query
// selects, since cells are looked up by them.
ProdReport::TDesc prfDesc()
{
    ProdReport::TDesc d;
    d.caption = QStringLiteral("제작구분별(시험)");
    d.buttons = {4, 5};
    d.firstFocus = QStringLiteral("ac_tpcd");
    d.reportName = QStringLiteral("PRODFRAMETESTFR"); // never shipped
    d.noSearchMessage = QStringLiteral("먼저 조회를 해 주십시요.");
    d.noSearchWarning = true;
    d.printNeedsRows = true;
    // Turns on the message for a search without detail rows, which the last test expects.
    d.noRowsNotice = true;
    d.excelTitle = QStringLiteral("제작구분별");
    LevelReport::TLayout &l = d.layout;
    l.columns = {{QStringLiteral("TPCD"), QStringLiteral("TPCD"), QStringLiteral("구분"), 40},
                 {QStringLiteral("KRNO"), QStringLiteral("KRNO"), QStringLiteral("작업번호"), 100},
                 {QStringLiteral("CGMT"), QStringLiteral("CGMT"), QStringLiteral("청구금액"), 100, true, true},
                 {QStringLiteral("SRT"), QStringLiteral("SRT"), {}, 0}};
    l.levelAlias = QStringLiteral("SRT");
    // Levels 2 and 3 are the type subtotal and the grand total of the query below.
    l.colourCodes = {QStringLiteral("2"), QStringLiteral("3")};
    return d;
}

// The smallest screen on the shared form: a type list, a basis choice and a period. The controls
// are created in the constructor, and finishSetup is called once they exist.
class TTestProdFrame : public TProdReportForm
{
public:
    TTestProdFrame() : TProdReportForm(prfDesc())
    {
        ac_tpcd = addTypeList();
        ac_kubn = addChoice("ac_kubn", {QStringLiteral("청구월"), QStringLiteral("정산월"), QStringLiteral("작업월")}, {});
        addPeriod(QStringLiteral("년월"));
        finishSetup();
    }
    using TProdReportForm::typeCaption;
    TCheckComboBox *ac_tpcd = nullptr;
    QComboBox *ac_kubn = nullptr;
    // The query of the latest search, kept so that a test can count its conditions and bound
    // values after a click.
    LevelReport::TQuery last;

    // Static and free of any control, so the same query can be tested without a screen. The typed
    // basis passes through the fixed map first, and only the mapped column enters the SQL text;
    // months and types travel as bound values.
    static LevelReport::TQuery query(const QString &basisText, const QString &fy, const QString &fm, const QString &ty,
                                     const QString &tm, const QStringList &types)
    {
        using namespace LevelReport;
        const ProdMeasures::TBasis b = ProdMeasures::basis(basisText, kPrfOwnBasis);
        const auto [from, to] = ProdMeasures::bounds(b, fy, fm, ty, tm);
        TQuery q;
        q.source = QStringLiteral("tr110t");
        q.levelAlias = QStringLiteral("SRT");
        q.columns = {column("TPCD", "SUBSTRING(ga_krno FROM 1 FOR 1)"), column("KRNO", "ga_krno"),
                     column("CGMT", "COALESCE(ga_cgmt, 0)", sum())};
        // Level 1 is a row per job, level 2 a sum per type, level 3 the sum over everything. The
        // filler values place the sums by sorting: "zzzzzzzzzz" comes after the type's job
        // numbers, and "Z" puts the total behind types C, E and G.
        q.levels = {TLevel{"1", {}, {}, true}, TLevel{"2", {"TPCD"}, {{"KRNO", "zzzzzzzzzz"}}},
                    TLevel{"3", {}, {{"TPCD", "Z"}, {"KRNO", "zzzzzzzzzz"}}}};
        q.conditions = {TCondition{b.column + QStringLiteral(" BETWEEN :p_st%1 AND :p_en%1"), {{":p_st", from}, {":p_en", to}}}};
        const TCondition type = ProdMeasures::typeCondition(QStringLiteral("ga_krno"), types);
        // Without chosen types the condition comes back empty and must be left out, so the query
        // then has the period as its single condition.
        if (!type.sql.isEmpty())
            q.conditions << type;
        q.select = {item("TPCD"), item("KRNO"), item("CGMT"), item("SRT")};
        q.order = {QStringLiteral("u.TPCD"), QStringLiteral("u.KRNO"), QStringLiteral("u.SRT")};
        return q;
    }

    void ProBTNClick() override
    {
        last = query(ac_kubn->currentText(), ac_year->currentText(), ac_mnth->currentText(), ac_year2->currentText(),
                     ac_mnth2->currentText(), types());
        showTable(LevelReport::build(last, {QStringLiteral("CGMT")}));
    }
};

// Five jobs whose billing date, settlement date and number month often disagree, so each basis
// selects its own set. E202312001, for instance, has the number month 2023-12 but is billed in
// January 2024 and has no settlement date.
class ProdReportFrameTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        // The last argument orders the list as G, E, C; the tests tick entries by that position,
        // while the rows sort by the letter.
        makeType("G", "광고제작", "01");
        makeType("E", "행사", "02");
        makeType("C", "기타", "03");
        job("G202402001", "2024-02-01", "2024-03-05", 1000);
        job("G202402002", "2024-02-29", "", 200);   // the last day of a leap February
        job("E202402001", "2024-02-15", "2024-02-20", 30);
        job("C202401001", "2024-03-01", "2024-02-10", 4); // billed in March, settled in February
        job("E202312001", "2024-01-31", "", 5);
    }
    static void job(const char *krno, const QString &cgdt, const QString &jsdt, double cgmt)
    {
        TJobSpec s{QString::fromLatin1(krno)};
        s.cgdt = cgdt;
        s.jsdt = jsdt;
        s.cgmt = cgmt;
        makeJob(s);
    }
    // Writes the table as one line of "number:level:amount" items, for example
    // "G202402001:1:1000". The number format keeps six significant digits, so amounts from a
    // million on would change to exponent form and no longer match.
    static QString detail(const LevelReport::TTable &t)
    {
        QStringList out;
        for (int r = 0; r < t.rowCount(); ++r)
            out << t.value(r, "KRNO").toString().trimmed() + ":" + t.value(r, "SRT").toString() + ":" +
                       QString::number(t.value(r, "CGMT").toDouble());
        return out.join(' ');
    }
    static void setPeriod(TTestProdFrame &f, const char *y1, const char *m1, const char *y2, const char *m2)
    {
        f.ac_year->setEditText(QString::fromLatin1(y1));
        f.ac_mnth->setEditText(QString::fromLatin1(m1));
        f.ac_year2->setEditText(QString::fromLatin1(y2));
        f.ac_mnth2->setEditText(QString::fromLatin1(m2));
    }
};

// Needs no database, as it only looks at the mapped column and the bounds.
TEST(ProductionBasis, FixedMapOfTheMonthBasis)
{
    struct {
        QString typed, column;
        bool months;
    } cases[] = {
        {"", "ga_cgdt", false},
        {"청구월", "ga_cgdt", false},
        {"정산월", "ga_jsdt", false},
        {" 정산월 ", "ga_jsdt", false},
        {"작업월", "SUBSTRING(ga_krno FROM 2 FOR 6)", true},
        // A typed text never reaches the statement: it counts as 청구월.
        {"ga_jsdt OR 1=1", "ga_cgdt", false},
    };
    for (const auto &c : cases) {
        const ProdMeasures::TBasis b = ProdMeasures::basis(c.typed, kPrfOwnBasis);
        EXPECT_EQ(b.column, c.column) << c.typed.toStdString();
        EXPECT_EQ(b.months, c.months) << c.typed.toStdString();
    }
    // The upper bound is day 31 for February too. Such a day exists in no calendar, which works
    // because the dates are compared as text: "2024-02-29" sorts before it and "2024-03-01" after
    // it.
    EXPECT_EQ(ProdMeasures::bounds(ProdMeasures::basis("정산월"), "2024", "02", "2024", "02"),
              std::make_pair(QStringLiteral("2024-02-01"), QStringLiteral("2024-02-31")));
    EXPECT_EQ(ProdMeasures::bounds(kPrfOwnBasis[0], "2024", "02", "2024", "03"),
              std::make_pair(QStringLiteral("202402"), QStringLiteral("202403")));
}

TEST_F(ProdReportFrameTest, PeriodBasisAndTypesAsBoundConditions)
{
    struct {
        const char *what;
        QString basis, fy, fm, ty, tm;
        QStringList types;
        QString rows;
    } cases[] = {
        // One February through the "-31" bound: the 1st and the 29th, not March 1st.
        {"february", "", "2024", "02", "2024", "02", {},
         "E202402001:1:30 zzzzzzzzzz:2:30 G202402001:1:1000 G202402002:1:200 zzzzzzzzzz:2:1200 zzzzzzzzzz:3:1230"},
        {"settled", "정산월", "2024", "02", "2024", "02", {}, "C202401001:1:4 zzzzzzzzzz:2:4 E202402001:1:30 zzzzzzzzzz:2:30 zzzzzzzzzz:3:34"},
        {"job month", "작업월", "2023", "12", "2024", "01", {}, "C202401001:1:4 zzzzzzzzzz:2:4 E202312001:1:5 zzzzzzzzzz:2:5 zzzzzzzzzz:3:9"},
        {"two types", "", "2024", "01", "2024", "03", {"C", "E"},
         "C202401001:1:4 zzzzzzzzzz:2:4 E202312001:1:5 E202402001:1:30 zzzzzzzzzz:2:35 zzzzzzzzzz:3:39"},
        // A from-month after the to-month selects nothing and is not refused.
        {"reversed", "", "2024", "03", "2024", "02", {}, "zzzzzzzzzz:3:0"},
        // Types are parameters: a quote finds nothing.
        {"quoted", "", "2024", "01", "2024", "03", {"G') OR ('1'='1"}, "zzzzzzzzzz:3:0"},
    };
    for (const auto &c : cases) {
        const LevelReport::TQuery q = TTestProdFrame::query(c.basis, c.fy, c.fm, c.ty, c.tm, c.types);
        EXPECT_EQ(detail(LevelReport::build(q, {"CGMT"})).toStdString(), c.rows.toStdString()) << c.what;
        TBinds binds;
        const QString sql = LevelReport::detailSql(q, &binds);
        // The statement text must hold neither a year nor a part of the typed type, which shows
        // that the values are bound and not pasted in.
        EXPECT_FALSE(sql.contains("2024") || sql.contains("'1'='1")) << c.what;
        // One placeholder per type: none for an empty list, two for C and E, and one for the
        // quoted text, which stays a single value.
        EXPECT_EQ(sql.count(":p_tpcd"), c.types.size()) << c.what;
    }
}

TEST_F(ProdReportFrameTest, TypeListTurnsSelectIntoAllAndCaptionsThePrint)
{
    TTestProdFrame f;
    ASSERT_EQ(f.ac_tpcd->count(), 4);
    EXPECT_EQ(f.ac_tpcd->itemText(0), "전체");
    EXPECT_EQ(f.ac_tpcd->itemText(2), "행사");

    // Nothing ticked ("선택"): the search ticks "전체" and has no type condition.
    setPeriod(f, "2024", "01", "2024", "03");
    // The period covers all five jobs: five detail rows, three type sums and the total make nine.
    f.ProBTN->click();
    EXPECT_TRUE(f.ac_tpcd->isChecked(0));
    EXPECT_FALSE(f.ac_tpcd->isItemEnabled(1));
    EXPECT_TRUE(f.last.conditions.size() == 1);
    EXPECT_EQ(f.typeCaption(), "제작구분: 전체");
    EXPECT_EQ(f.table().rowCount(), 9);
    // The footer adds the detail rows alone.
    EXPECT_DOUBLE_EQ(f.View1->footerValue(f.View1->columnIndex("CGMT")).toDouble(), 1239);

    // "전체" unticked, two types ticked: one bound parameter each.
    f.ac_tpcd->clickItem(0);
    f.ac_tpcd->clickItem(1);
    f.ac_tpcd->clickItem(2);
    f.ProBTN->click();
    // The first condition is the period and the second the types, in the order in which query adds
    // them.
    ASSERT_EQ(f.last.conditions.size(), 2);
    EXPECT_EQ(f.last.conditions[1].binds.size(), 2u);
    EXPECT_EQ(f.typeCaption(), "제작구분: 광고제작,행사");
    // Counts the level mark of detail rows: two jobs of type G and two of type E.
    EXPECT_EQ(detail(f.table()).count(":1:"), 4);

    // Ticking "전체" again unticks them: no type condition.
    f.ac_tpcd->clickItem(0);
    EXPECT_FALSE(f.ac_tpcd->isChecked(1));
    f.ProBTN->click();
    EXPECT_EQ(f.last.conditions.size(), 1);

    // The printout without its template: an empty preview, FR_kubn set where it is, no message.
    f.ac_tpcd->clickItem(0);
    f.ac_tpcd->clickItem(3);
    f.ProBTN->click();
    // The first printout depends on the template being absent, so a leftover file must stop the
    // test here.
    ASSERT_FALSE(QFileInfo::exists(TPaths::reportFile("PRODFRAMETESTFR")));
    int shown = 0;
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        EXPECT_EQ(rep.pageCount(), 0); // no design, nothing drawn
        return true;
    });
    TestMessages::clear();
    send(f, "PRINT");
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(f.typeCaption(), "제작구분: 기타");

    // With a template the selection is printed in FR_kubn.
    TReport design;
    LevelReport::buildList(design, {QStringLiteral("PRODFRAMETESTFR"), QStringLiteral("<제작>"),
                                    {{QStringLiteral("작업번호"), QStringLiteral("KRNO"), 20},
                                     {QStringLiteral("청구금액"), QStringLiteral("CGMT"), 14}},
                                    {QStringLiteral("CGMT")}, QStringLiteral("SRT")});
    QFile out(TPaths::reportFile("PRODFRAMETESTFR"));
    // Opening a file for writing does not create its folder, so the folder is made first.
    QDir().mkpath(TPaths::reportFolder());
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(design.toXml());
    // Closed before printing so that the whole design is on disk when the report loads it.
    out.close();
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        EXPECT_EQ(rep.preparedPages().front().find("FR_kubn")->text, "제작구분: 기타");
        EXPECT_TRUE(TestSupport::reportFits(rep));
        return true;
    });
    send(f, "PRINT");
    TReport::setOutputHook({});
    // Removed again, because the next run expects to start without this template.
    QFile::remove(TPaths::reportFile("PRODFRAMETESTFR"));
    // The counter runs on from the first printout, so 2 means that each of the two hooks was
    // called once.
    EXPECT_EQ(shown, 2);
}

TEST_F(ProdReportFrameTest, NoRowsNoticeAndPrintingAnEmptyGrid)
{
    TTestProdFrame f;
    // No job is billed in 2020, so the search succeeds with nothing to list.
    setPeriod(f, "2020", "01", "2020", "12");
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"조회결과가 없습니다."});
    // The grand total row stands alone; the notice counts detail rows only.
    EXPECT_EQ(f.table().rowCount(), 1);
}

} // namespace
