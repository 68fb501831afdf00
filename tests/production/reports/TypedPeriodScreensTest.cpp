// The period boxes of the production report screens read as numbers: a month of one digit is
// that month, a month or year that is no number is refused before any read and lets go of the
// rows shown, on every screen that reads the boxes.

#include "core/Paths.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/reports/QuickSearch.h"
#include "production/reports/TR1003P.h"
#include "production/reports/TR1007P.h"
#include "production/reports/TR1008P.h"
#include "production/reports/TR1009P.h"
#include "production/reports/TR1011P.h"
#include "production/reports/TR1014P.h"
#include "production/reports/TR1015P.h"
#include "production/reports/TR1016P.h"
#include "production/reports/TR1018P.h"
#include "production/reports/TR1019P.h"
#include "production/reports/TR1020P.h"
#include "production/reports/TR1021P.h"
#include "production/reports/TR1022P.h"
#include "production/reports/TR1023P.h"
#include "production/reports/TR1024P.h"
#include "production/reports/TR1025P.h"
#include "production/reports/TR1026P.h"
#include "production/reports/TR1027P.h"
#include "production/reports/TR1028P.h"
#include "production/reports/TR1029P.h"
#include "production/reports/TR1030P.h"
#include "production/reports/TR1031P.h"
#include "production/reports/TR1034P.h"
#include "production/reports/TR1037P.h"
#include "production/reports/TR1038P.h"
#include "production/reports/TR1040P.h"
#include "production/reports/TR1041P.h"
#include "tests/production/ProductionFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace ProdTest;

namespace {

// Gives each test three jobs in January, March and November 2016, and the helpers that fill the
// period boxes, read the grid and catch what a print puts on paper. The helpers are static and
// take the form, so one set serves forms of different classes.
class TypedPeriodScreensTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeType("A", U("광고제작"));
        makeClient("A0001", U("한빛상사"));
        makeBrand("A0001", "001", U("한빛"));
        Db::exec("INSERT INTO pe200t (pe_bncd, pe_bnnm) VALUES ('1000', :p_n)", {{":p_n", U("제작본부")}});
        Db::exec("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm) VALUES ('1000', '1100', :p_n)", {{":p_n", U("제작1팀")}});
        makeEmployee("100001", U("김하나"), "1000", "1100");
        // January, March and November: a March typed "3" compared as text would take November in.
        for (auto [krno, day, amount] : {std::tuple{"A201601001", "2016-01-10", 1000}, std::tuple{"A201603002", "2016-03-10", 2000},
                                         std::tuple{"A201611003", "2016-11-10", 4000}}) {
            TJobSpec s{QString::fromLatin1(krno)};
            // Billing date and settlement date are the same day, so a screen that selects by
            // either finds the job in the same month.
            s.cgdt = QString::fromLatin1(day);
            s.jsdt = QString::fromLatin1(day);
            // 1000, 2000 and 4000 add up to a different sum for each choice of jobs: January and
            // March give 3000, and November let in by mistake gives 7000.
            s.cgmt = amount;
            s.wjmt = 0;
            s.aesb = s.crsb = QStringLiteral("100001");
            makeJob(s);
        }
    }
    // Every cell of the grid, row by row.
    static QStringList gridText(TGridView *v) { return TestSupport::gridCells(v); }
    // Puts the template from the source tree into the report folder. QFile::copy does not
    // overwrite, so an older copy is removed first. ASSERT_TRUE leaves only this helper when the
    // copy fails; the calling test goes on.
    static void installTemplate(const QString &name)
    {
        QDir().mkpath(TPaths::reportFolder());
        QFile::remove(TPaths::reportFile(name));
        ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR "/reports/") + name + ".fr3", TPaths::reportFile(name)));
    }
    // The printed texts of the memo on the first page of "PRINT", empty when nothing printed.
    static QString printed(TProdReportForm &f, const QString &memo)
    {
        // Stays empty both when no print reaches the hook and when the page has no such memo; a
        // test that expects empty text has to show elsewhere that the memo exists.
        QString text;
        TReport::setOutputHook([&](TReport &rep, TReportOutput) {
            const TPreparedPage &p = rep.preparedPages().front();
            if (const auto *m = p.find(memo))
                text = m->text;
            return true;
        });
        send(f, "PRINT");
        // The hook holds a reference to the local text; left in place, a later print would write
        // to a variable that is gone.
        TReport::setOutputHook({});
        return text;
    }
    // Compares the visible caption, since the check box is known here only through the base form.
    // A caption that matches nothing leaves the form as it was, without a failure.
    static void tick(TProdReportForm &f, const char *caption)
    {
        for (QCheckBox *b : f.findChildren<QCheckBox *>())
            if (b->text() == U(caption))
                b->setChecked(true);
    }
    // Writes the edit text of the boxes, which need not be an entry of their lists, so "x", "13"
    // or an empty month can be entered. No search is started: the caller clicks the button itself,
    // or leaves it to test retyped boxes.
    static void type(TProdReportForm &f, const char *y1, const char *m1, const char *y2, const char *m2)
    {
        f.ac_year->setEditText(QString::fromUtf8(y1));
        f.ac_mnth->setEditText(QString::fromUtf8(m1));
        f.ac_year2->setEditText(QString::fromUtf8(y2));
        f.ac_mnth2->setEditText(QString::fromUtf8(m2));
    }
};

// Takes each screen through the same steps: a March search as the reference, the month as one
// digit, four end periods that must be refused, then an empty end month, where the screens differ.
TEST_F(TypedPeriodScreensTest, OneDigitMonthIsThatMonthAndNoMonthIsRefusedBeforeAnyRead)
{
    // Refused means the message and a closed, empty grid. NoRows keeps the data open, and is
    // checked only as a listing other than the March one. ThisMonth means the screen fills the
    // empty box and searches.
    enum class TEmpty { Refused, NoRows, ThisMonth };
    const char *ours = "조회년월을 확인해 주세요.";
    struct {
        const char *name;
        std::function<TProdReportForm *()> make;
        const char *refusal;
        TEmpty empty;
        bool lists = true; // the fixture's jobs show on the screen
        // Left out in most rows, which leaves an empty std::function; the loop tests for that,
        // because calling an empty one throws.
        std::function<void(TProdReportForm &)> prepare = {};
    } screens[] = {
        {"1003", [] { return new TTR1003F; }, ours, TEmpty::Refused, false},
        {"1007", [] { return new TTR1007F; }, ours, TEmpty::Refused},
        {"1008", [] { return new TTR1008F; }, ours, TEmpty::Refused, false,
         [](TProdReportForm &f) { f.findChild<QComboBox *>("ac_shku")->setCurrentText(U("선지급조회")); }},
        {"1009", [] { return new TTR1009F; }, ours, TEmpty::Refused, false},
        {"1011", [] { return new TTR1011F; }, "날짜가 부족 합니다.!", TEmpty::Refused},
        {"1014", [] { return new TTR1014F; }, ours, TEmpty::ThisMonth},
        {"1015", [] { return new TTR1015F; }, ours, TEmpty::ThisMonth},
        {"1016", [] { return new TTR1016F; }, ours, TEmpty::ThisMonth, false},
        {"1018", [] { return new TTR1018F; }, ours, TEmpty::ThisMonth, false},
        {"1019", [] { return new TTR1019F; }, ours, TEmpty::ThisMonth},
        {"1020", [] { return new TTR1020F; }, ours, TEmpty::NoRows},
        {"1021", [] { return new TTR1021F; }, ours, TEmpty::NoRows},
        {"1022", [] { return new TTR1022F; }, ours, TEmpty::NoRows},
        {"1025", [] { return new TTR1025F; }, ours, TEmpty::ThisMonth},
        {"1026", [] { return new TTR1026F; }, ours, TEmpty::ThisMonth},
        {"1027", [] { return new TTR1027F; }, ours, TEmpty::ThisMonth, true, [](TProdReportForm &f) { tick(f, "광고주별"); }},
        {"1028", [] { return new TTR1028F; }, ours, TEmpty::ThisMonth, true, [](TProdReportForm &f) { tick(f, "건별"); }},
        {"1029", [] { return new TTR1029F; }, ours, TEmpty::ThisMonth},
        {"1030", [] { return new TTR1030F; }, ours, TEmpty::Refused},
        {"1031", [] { return new TTR1031F; }, ours, TEmpty::Refused, false},
        {"1034", [] { return new TTR1034F; }, ours, TEmpty::Refused},
        {"1037", [] { return new TTR1037F; }, ours, TEmpty::NoRows},
        {"1038", [] { return new TTR1038F; }, "청구월이 부족 합니다.!", TEmpty::Refused, false},
        {"1040", [] { return new TTR1040F; }, ours, TEmpty::ThisMonth, false},
        {"1041", [] { return new TTR1041F; }, ours, TEmpty::Refused},
    };
    for (const auto &s : screens) {
        std::unique_ptr<TProdReportForm> f(s.make());
        f->show();
        if (s.prepare)
            s.prepare(*f);
        // Searches from January 2016 to the given end and returns the grid. Clearing the messages
        // first makes texts() afterwards hold just what this search said.
        auto search = [&](const char *y2, const char *m2) {
            type(*f, "2016", "01", y2, m2);
            TestMessages::clear();
            f->ProBTN->click();
            return gridText(f->View1);
        };
        const QStringList twoDigits = search("2016", "03");
        ASSERT_TRUE(f->isOpen()) << s.name << " " << TestMessages::texts().join('|').toStdString();
        // Widening the end to December must change the listing, which shows that the grid follows
        // the period and the comparison with "3" below means something. Screens with lists false
        // do not show the fixture's jobs, so there is no difference to ask for.
        if (s.lists)
            EXPECT_NE(twoDigits, search("2016", "12")) << s.name << ": the fixture's November job shows in no period";
        // As text "2016-11" lies before "2016-3", so a text comparison would add November here.
        // Where lists is set the grid held the December search just before, so equal rows cannot
        // be left over.
        EXPECT_EQ(search("2016", "3"), twoDigits) << s.name;
        EXPECT_TRUE(f->isOpen()) << s.name;

        // Refused before any read: the message, and the rows of the search before let go of.
        for (auto [y2, m2] : {std::pair{"2016", "13"}, std::pair{"2016", "x"}, std::pair{"20x6", "03"}, std::pair{"2016", "0"}}) {
            // A good search first, so that the form is open and the refusal has something to let
            // go of; the search before this one was refused in all rounds but the first.
            search("2016", "03");
            const QStringList shown = search(y2, m2);
            // Comparing the whole list asks for exactly one message: a second notice, such as one
            // for no rows found, would fail.
            EXPECT_EQ(TestMessages::texts(), QStringList{U(s.refusal)}) << s.name << " " << y2 << "/" << m2;
            EXPECT_FALSE(f->isOpen()) << s.name << " " << y2 << "/" << m2;
            EXPECT_TRUE(shown.isEmpty()) << s.name << " " << y2 << "/" << m2;
        }
        // An empty month: the screen's own rule.
        search("2016", "03");
        const QStringList empty = search("2016", "");
        switch (s.empty) {
        case TEmpty::Refused:
            EXPECT_EQ(TestMessages::texts(), QStringList{U(s.refusal)}) << s.name;
            EXPECT_FALSE(f->isOpen()) << s.name;
            EXPECT_TRUE(empty.isEmpty()) << s.name;
            break;
        case TEmpty::NoRows:
            EXPECT_TRUE(f->isOpen()) << s.name;
            EXPECT_NE(empty, twoDigits) << s.name;
            break;
        case TEmpty::ThisMonth:
            EXPECT_TRUE(f->isOpen()) << s.name << " " << TestMessages::texts().join('|').toStdString();
            // type() left this box empty, so text in it was put there by the screen. Which month
            // it is goes unchecked.
            EXPECT_FALSE(f->ac_mnth2->currentText().isEmpty()) << s.name;
            break;
        }
    }
}

// Search one period, type another without searching, print: the page carries the period of
// the search, its months as numbers, over the rows of the search.
TEST_F(TypedPeriodScreensTest, PrintedPeriodIsTheSearchedOneNotTheBoxesRetyped)
{
    struct {
        const char *name;
        std::function<TProdReportForm *()> make;
        // Template file and the memo that carries the period. The names are not uniform: 1008 uses
        // FR_titleSubA, 1040 FR_titlesub, and 1028 has its per-job template.
        const char *templ, *memo;
        std::function<void(TProdReportForm &)> prepare = {};
    } screens[] = {
        {"1007", [] { return new TTR1007F; }, "TR1007FR", "FR_titleSub"},
        {"1008", [] { return new TTR1008F; }, "TR1008FR", "FR_titleSubA",
         [](TProdReportForm &f) { f.findChild<QComboBox *>("ac_shku")->setCurrentText(U("선지급조회")); }},
        {"1011", [] { return new TTR1011F; }, "TR1011FR", "FR_titleSub"},
        {"1014", [] { return new TTR1014F; }, "TR1014FR", "FR_titleSub"},
        {"1015", [] { return new TTR1015F; }, "TR1015FR", "FR_titleSub"},
        {"1021", [] { return new TTR1021F; }, "TR1021FR", "FR_titleSub"},
        {"1022", [] { return new TTR1022F; }, "TR1022FR", "FR_titleSub"},
        {"1025", [] { return new TTR1025F; }, "TR1025FR", "FR_titleSub"},
        {"1026", [] { return new TTR1026F; }, "TR1026FR", "FR_titleSub"},
        {"1027", [] { return new TTR1027F; }, "TR1027FR", "FR_titleSub", [](TProdReportForm &f) { tick(f, "광고주별"); }},
        {"1028", [] { return new TTR1028F; }, "TR1028GFR", "FR_titleSub", [](TProdReportForm &f) { tick(f, "건별"); }},
        {"1029", [] { return new TTR1029F; }, "TR1029FR", "FR_titleSub"},
        {"1030", [] { return new TTR1030F; }, "TR1030FR", "FR_titleSub"},
        {"1037", [] { return new TTR1037F; }, "TR1037FR", "FR_titleSub"},
        {"1040", [] { return new TTR1040F; }, "TR1040FR", "FR_titlesub"},
        {"1041", [] { return new TTR1041F; }, "TR1041FR", "FR_titleSub"},
    };
    for (const auto &s : screens) {
        installTemplate(QString::fromLatin1(s.templ));
        std::unique_ptr<TProdReportForm> f(s.make());
        f->show();
        if (s.prepare)
            s.prepare(*f);
        // Searched with one-digit months, so the 2016.01~2016.03 expected on the page also shows
        // that the months were read as numbers and padded to two digits.
        type(*f, "2016", "1", "2016", "3");
        f->ProBTN->click();
        ASSERT_TRUE(f->isOpen()) << s.name;
        const QStringList rows = gridText(f->View1);
        // No click follows: from here the boxes say November to December while the grid holds
        // January to March.
        type(*f, "2016", "11", "2016", "12");
        const QString sub = printed(*f, QString::fromLatin1(s.memo));
        EXPECT_TRUE(sub.contains("2016.01~2016.03")) << s.name << " " << sub.toStdString();
        EXPECT_FALSE(sub.contains("2016.11")) << s.name << " " << sub.toStdString();
        EXPECT_EQ(gridText(f->View1), rows) << s.name;
        // A refused search leaves nothing of the one before to print.
        type(*f, "2016", "01", "2016", "13");
        f->ProBTN->click();
        // The memo was asked for its text a few lines above on the same form, so an empty result
        // here means that no page was printed.
        EXPECT_TRUE(printed(*f, QString::fromLatin1(s.memo)).isEmpty()) << s.name;
    }
}

// Two grids, each searched over its own period, print each under its own.
TEST_F(TypedPeriodScreensTest, PerJobAndPerClassViewsPrintTheirOwnPeriods)
{
    installTemplate("TR1028GFR");
    installTemplate("TR1028HFR");
    TTR1028F f;
    f.show();
    f.CB_gun->setChecked(true);
    type(f, "2016", "01", "2016", "01");
    f.ProBTN->click();
    ASSERT_TRUE(f.isOpen());
    f.CB_hap->setChecked(true);
    type(f, "2016", "04", "2016", "11");
    f.ProBTN->click();
    ASSERT_GT(f.View2->rowCount(), 0);
    type(f, "2016", "06", "2016", "06");
    EXPECT_EQ(printed(f, "FR_titleSub"), U("(청구월: 2016.04~2016.11)"));
    // Back to the per-job view without a search: January must come back with it, so one period
    // shared by the form would fail.
    f.CB_gun->setChecked(true);
    EXPECT_EQ(printed(f, "FR_titleSub"), U("(청구월: 2016.01~2016.01)"));
    // A refused per-job search lets go of the per-job rows alone.
    type(f, "2016", "x", "2016", "01");
    f.ProBTN->click();
    EXPECT_EQ(f.View1->rowCount(), 0);
    EXPECT_TRUE(printed(f, "FR_titleSub").isEmpty());
    f.CB_hap->setChecked(true);
    EXPECT_EQ(printed(f, "FR_titleSub"), U("(청구월: 2016.04~2016.11)"));
    // A refused per-class search lets go of the per-class rows alone.
    type(f, "2016", "01", "2016", "01");
    // Fills the per-job grid again, since the refusal above emptied it, so that the refusal of the
    // other view can be seen to leave it alone.
    f.CB_gun->setChecked(true);
    f.ProBTN->click();
    const int jobs = f.View1->rowCount();
    ASSERT_GT(jobs, 0);
    f.CB_hap->setChecked(true);
    type(f, "2016", "13", "2016", "01");
    f.ProBTN->click();
    EXPECT_EQ(f.View2->rowCount(), 0);
    EXPECT_TRUE(printed(f, "FR_titleSub").isEmpty());
    EXPECT_EQ(f.View1->rowCount(), jobs);
    f.CB_gun->setChecked(true);
    EXPECT_EQ(printed(f, "FR_titleSub"), U("(청구월: 2016.01~2016.01)"));
}

// A look-up's answer goes into its code box whole, whatever length the box was made for typing.
TEST_F(TypedPeriodScreensTest, LookUpAnswersAreNeverCut)
{
    TTR1028F f;
    auto *jbcd = f.findChild<QLineEdit *>("ac_jbcd");
    ASSERT_TRUE(jbcd);
    TValueList p;
    p.setValues("JBCD", "01234");
    p.setValues("JBNM", U("인쇄광고"));
    f.ReceiveMsg("VJBCD0", p);
    // QLineEdit cuts text set by code to its maxLength as well, so a limit meant for typing would
    // drop the last digit here.
    EXPECT_EQ(jbcd->text(), "01234");
    TTR1025F t;
    TValueList team;
    team.setValues("TMCD", "11000");
    team.setValues("TMNM", U("제작1팀"));
    team.setValues("BNCD", "1000");
    t.ReceiveMsg("VTMCD0", team);
    // One digit longer than the fixture's team code 1100, so a limit of four would show as 1100.
    EXPECT_EQ(t.findChild<QLineEdit *>("ac_tmcd")->text(), "11000");
}

// The year-over-year screens read their one year and month the same way.
TEST_F(TypedPeriodScreensTest, YearOverYearScreensReadTheMonthAsANumber)
{
    struct {
        const char *name;
        std::function<TYearOverYearForm *()> make;
    } screens[] = {{"1023", [] { return new TTR1023F; }}, {"1024", [] { return new TTR1024F; }}};
    for (const auto &s : screens) {
        std::unique_ptr<TYearOverYearForm> f(s.make());
        f->show();
        auto search = [&](const char *year, const char *month) {
            f->ac_styy->setEditText(QString::fromUtf8(year));
            f->ac_stmm->setEditText(QString::fromUtf8(month));
            TestMessages::clear();
            f->ProBTN->click();
            return gridText(f->View1);
        };
        const QStringList march = search("2016", "03");
        ASSERT_TRUE(f->isOpen()) << s.name;
        EXPECT_NE(march, search("2016", "12")) << s.name;
        EXPECT_EQ(search("2016", "3"), march) << s.name;
        // "216" is a number and "03" a month, yet the pair is refused: being a number is not
        // enough for a year.
        for (auto [year, month] : {std::pair{"2016", "13"}, std::pair{"2016", "0"}, std::pair{"2016", "x"}, std::pair{"20x6", "03"},
                                   std::pair{"216", "03"}}) {
            search("2016", "03");
            const QStringList shown = search(year, month);
            // One text for all five cases, also for those that are numbers but out of range, such
            // as 13 and 0.
            EXPECT_EQ(TestMessages::texts(), QStringList{U("조회년월은 숫자로 입력해 주세요.")}) << s.name << " " << year << month;
            EXPECT_FALSE(f->isOpen()) << s.name << " " << year << month;
        }
    }
}

} // namespace
