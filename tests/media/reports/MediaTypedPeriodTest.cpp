// The media report screens read the period boxes as numbers and print the period they
// searched; the team box holds the whole team code its look-up answers.

#include "tests/media/MediaFixture.h"
#include "tests/support/RepeatOutputs.h"

#include "core/PublicFuncMedia.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "media/reports/ME217P.h"
#include "media/reports/ME218P.h"
#include "media/reports/ME219P.h"
#include "media/reports/ME221P.h"
#include "media/reports/ME222P.h"
#include "media/reports/ME225P.h"
#include "media/reports/ME232P.h"
#include "media/reports/ME255P.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

using namespace MediaTest;

namespace {

// Seeds one media company, two advertisers and two teams so that a change of period or team
// changes which rows a screen lists. The helpers drive a form as a user would: type into the
// period boxes, tick the media kind, press search, then read the grid or catch one memo of the
// printed report.
class MediaTypedPeriodTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001", "A");
        // The month an empty end box falls back to: the first test expects 202403 from it.
        PublicVar().SessionLoginDate = "2024-03-05";
        makeClient("A0001", "한빛상사");
        makeClient("A0002", "가람식품");
        makeClient("B0001", "나래방송");
        makeBrand("A0001", "001", "봄신상");
        makeMediaCode("10001", "나래TV", "B0001");
        makeStaff("1001", "홍길동", "1000", "1100", "매체1팀");
        Db::exec("INSERT INTO pe200t (pe_bncd, pe_bnnm) VALUES ('1000', '매체본부')");
        // Team 1200 has no staff member here, so its name row is inserted directly.
        Db::exec("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm) VALUES ('1000', '1200', '매체2팀')");
        // Team 1100 in January, March and November; team 1200 in March with the other advertiser.
        const struct {
            const char *yymm, *ilno, *clcd, *tmcd;
            // Each amount is double the one before, so a sum tells which rows went into it:
            // January to March gives 1000 + 2000 + 8000 = 11000, and a search up to December adds
            // November's 4000 for 15000.
            int amnt;
        } rows[] = {{"202401", "0001", "A0001", "1100", 1000},
                    {"202403", "0001", "A0001", "1100", 2000},
                    {"202411", "0001", "A0001", "1100", 4000},
                    {"202403", "0002", "A0002", "1200", 8000}};
        for (const auto &r : rows)
            insertRow("me110t", "bm",
                      {{"yymm", r.yymm}, {"ilno", r.ilno}, {"mekb", "1"}, {"clcd", r.clcd}, {"brcd", "001"}, {"bncd", "1000"},
                       {"tmcd", r.tmcd}, {"sabn", "1001"}, {"mscd", "B0001"}, {"mecd", "10001"}, {"amnt", r.amnt},
                       {"susu", r.amnt / 10}, {"exec", "집행"}});
    }
    static QStringList gridText(TGridView *v) { return TestSupport::gridCells(v); }
    // Sets the edit text and not a list item, so values the lists need not offer, such as "x" or
    // "20x4", reach the form as typed. Nothing is searched until the caller presses the button.
    static void type(TMediaReportForm &f, const char *y1, const char *m1, const char *y2, const char *m2)
    {
        f.ac_year->setEditText(QString::fromUtf8(y1));
        f.ac_mnth->setEditText(QString::fromUtf8(m1));
        f.ac_year2->setEditText(QString::fromUtf8(y2));
        f.ac_mnth2->setEditText(QString::fromUtf8(m2));
    }
    // Clicks item 0 only while it is unchecked, so a screen that opens with it ticked keeps its
    // tick.
    static void tickAll(TMediaReportForm &f)
    {
        if (!f.ac_mekb->isChecked(0))
            f.ac_mekb->clickItem(0);
    }
    // Prints and returns the text of one memo on the first page. The result is empty both when
    // nothing was printed and when the page has no such memo, so a caller that expects no print
    // must first have seen the memo filled.
    static QString printed(TMediaReportForm &f, const QString &memo)
    {
        QString text;
        TReport::setOutputHook([&](TReport &rep, TReportOutput) {
            if (const auto *m = rep.preparedPages().front().find(memo))
                text = m->text;
            return true;
        });
        send(f, "PRINT");
        // The hook writes into the local text, so it has to be gone before this function returns;
        // a later report would otherwise write to a dead variable.
        TReport::setOutputHook({});
        return text;
    }
};

struct TScreen {
    const char *name;
    // Returns a new form that the caller owns; the tests put it straight into a unique_ptr.
    std::function<TMediaReportForm *()> make;
    const char *endRefusal; // the message for an end that holds no month
    const char *templ;      // the shipped template, or null
};

// Screens that share the four period boxes and differ here only in the refusal's wording, where
// 222 has its own, and in the template. 255 has a single year and month and is tested apart.
const TScreen kScreens[] = {
    {"217", [] { return new TME217F; }, "조회년월을 확인해 주세요.", "ME217FR"},
    {"218", [] { return new TME218F; }, "조회년월을 확인해 주세요.", "ME218FR"},
    {"219", [] { return new TME219F; }, "조회년월을 확인해 주세요.", "ME219FR"},
    {"222", [] { return new TME222F; }, "종료년월이 잘못 되었습니다.", "ME222FR"},
    {"232", [] { return new TME232F; }, "조회년월을 확인해 주세요.", "ME232FR"},
};

TEST_F(MediaTypedPeriodTest, OneDigitMonthIsThatMonthAndNoMonthIsRefusedBeforeAnyRead)
{
    for (const TScreen &s : kScreens) {
        std::unique_ptr<TMediaReportForm> f(s.make());
        tickAll(*f);
        // The start stays at 2024.01 and only the end varies. Messages are cleared before the
        // button is pressed, so what is read afterwards belongs to this search alone.
        auto search = [&](const char *y2, const char *m2) {
            type(*f, "2024", "01", y2, m2);
            TestMessages::clear();
            f->ProBTNClick();
            return gridText(f->View1);
        };
        const QStringList twoDigits = search("2024", "03");
        ASSERT_TRUE(f->isOpen()) << s.name << " " << TestMessages::texts().join('|').toStdString();
        // Proves that the grid reacts to the end month at all: December lets in November's 4000.
        // Without this difference the equality on the next line could hold for a screen that
        // ignores its end.
        EXPECT_NE(twoDigits, search("2024", "12")) << s.name;
        // Compared as text, the end "20243" would sort after "202411" and let November in; read as
        // a number it is March, and the rows equal those of "03".
        EXPECT_EQ(search("2024", "3"), twoDigits) << s.name;
        EXPECT_EQ(f->searched().to, "202403") << s.name;
        // One bad end of each sort: a month above twelve, a month that is no number, a year that
        // is no number, and a number below the first month.
        for (auto [y2, m2] : {std::pair{"2024", "13"}, std::pair{"2024", "x"}, std::pair{"20x4", "03"}, std::pair{"2024", "0"}}) {
            // A good search comes first so that the screen is open and has rows. The refusal then
            // has something to clear, and the checks cannot pass on what the previous refusal
            // left.
            search("2024", "03");
            const QStringList shown = search(y2, m2);
            EXPECT_EQ(TestMessages::texts(), QStringList{QString::fromUtf8(s.endRefusal)}) << s.name << " " << y2 << m2;
            EXPECT_FALSE(f->isOpen()) << s.name << " " << y2 << m2;
            EXPECT_TRUE(shown.isEmpty()) << s.name << " " << y2 << m2;
        }
        // An empty end takes the login month and shows it.
        search("", "");
        EXPECT_TRUE(f->isOpen()) << s.name << " " << TestMessages::texts().join('|').toStdString();
        EXPECT_EQ(f->searched().to, "202403") << s.name;
        EXPECT_EQ(f->ac_mnth2->currentText(), "03") << s.name;
    }
}

// The boxes are changed between search and print, so a period read from the boxes at print time
// would show up as 2024.11 in the subtitle.
TEST_F(MediaTypedPeriodTest, PrintedPeriodIsTheSearchedOne)
{
    for (const TScreen &s : kScreens) {
        ASSERT_TRUE(installReport(QString::fromLatin1(s.templ))) << s.name;
        std::unique_ptr<TMediaReportForm> f(s.make());
        tickAll(*f);
        type(*f, "2024", "1", "2024", "3");
        f->ProBTNClick();
        ASSERT_TRUE(f->isOpen()) << s.name;
        const QStringList rows = gridText(f->View1);
        type(*f, "2024", "11", "2024", "12");
        const QString sub = printed(*f, "FR_titleSub");
        EXPECT_TRUE(sub.contains("2024.01~2024.03")) << s.name << " " << sub.toStdString();
        EXPECT_FALSE(sub.contains("2024.11")) << s.name << " " << sub.toStdString();
        // Printing must not search again either: the boxes now say November to December, yet the
        // rows are still those of January to March.
        EXPECT_EQ(gridText(f->View1), rows) << s.name;
        // A refused search leaves nothing to print or export.
        type(*f, "2024", "01", "2024", "13");
        f->ProBTNClick();
        TestMessages::clear();
        // The same memo held text in the print above, so an empty answer here means that no report
        // came out, not that the memo is missing.
        EXPECT_TRUE(printed(*f, "FR_titleSub").isEmpty()) << s.name;
        EXPECT_EQ(f->View1->rowCount(), 0) << s.name;
    }
}

// This screen has one year box and one month box, and the month works as the end of the counted
// span. That is why month 12 differs from month 3, and why "3" and "03" must give the same grid.
TEST_F(MediaTypedPeriodTest, YearOverYearReadsTheMonthAsANumber)
{
    TME255F f;
    auto search = [&](const char *year, const char *month) {
        f.ac_styy->setEditText(QString::fromUtf8(year));
        f.ac_stmm->setEditText(QString::fromUtf8(month));
        TestMessages::clear();
        f.ProBTN->click();
        return gridText(f.View1);
    };
    const QStringList march = search("2024", "03");
    ASSERT_TRUE(f.isOpen());
    EXPECT_NE(march, search("2024", "12")); // November counts only up to December
    EXPECT_EQ(search("2024", "3"), march);
    for (auto [year, month] : {std::pair{"2024", "13"}, std::pair{"2024", "x"}, std::pair{"20x4", "03"}}) {
        search("2024", "03");
        const QStringList shown = search(year, month);
        EXPECT_EQ(TestMessages::texts(), QStringList{"조회년월을 확인해 주세요."}) << year << month;
        EXPECT_FALSE(f.isOpen()) << year << month;
        EXPECT_TRUE(shown.isEmpty()) << year << month;
    }
}

// Team 1100 chosen in the look-up: the box keeps its four characters and the search finds
// the team's placements, not the other team's.
TEST_F(MediaTypedPeriodTest, TeamFromTheLookUpIsKeptWholeAndFindsItsPlacements)
{
    struct {
        const char *name;
        std::function<TMediaReportForm *()> make;
        // Picks the media kind, which 225 does through a box with a current index instead of
        // ticks. The cast there is valid only because the same entry's make builds a TME225F.
        std::function<void(TMediaReportForm &)> kind;
    } screens[] = {
        {"219", [] { return new TME219F; }, [](TMediaReportForm &f) { tickAll(f); }},
        {"221", [] { return new TME221F; }, [](TMediaReportForm &f) { tickAll(f); }},
        {"225", [] { return new TME225F; }, [](TMediaReportForm &f) { static_cast<TME225F &>(f).ac_mekb->setCurrentIndex(1); }},
    };
    for (const auto &s : screens) {
        std::unique_ptr<TMediaReportForm> f(s.make());
        s.kind(*f);
        // Joins the cells of every grid under the form, at any depth, so the check does not depend
        // on which grid a screen puts its placements in.
        auto shown = [&] {
            QStringList all;
            for (TGridView *v : f->findChildren<TGridView *>())
                all << gridText(v);
            return all.join('\n');
        };
        // Plays the look-up's answer: the same values arrive twice, first as the team message and
        // then as the bureau message. The team box is checked after both, so the second may not
        // disturb what the first filled in.
        auto chooseTeam = [&](const char *tmcd, const char *tmnm) {
            TValueList p;
            p.setValues("TMCD", tmcd);
            p.setValues("TMNM", tmnm);
            p.setValues("BNCD", "1000");
            f->ReceiveMsg("VTMCD0", p);
            f->ReceiveMsg("VBNCD0", p);
        };
        chooseTeam("1100", "매체1팀");
        EXPECT_EQ(f->ac_tmcd->text(), "1100") << s.name;
        type(*f, "2024", "01", "2024", "03");
        f->ProBTNClick();
        ASSERT_TRUE(f->isOpen()) << s.name;
        // The code has to reach the search whole: one cut to "11" would equal no stored tmcd,
        // since the rows hold "1100" and "1200".
        EXPECT_EQ(f->searched().tmcd, "1100") << s.name;
        const QString team1100 = shown();
        EXPECT_TRUE(team1100.contains("한빛상사")) << s.name << " " << team1100.toStdString();
        EXPECT_FALSE(team1100.contains("가람식품")) << s.name;
        // The second choice is made on the same form with the period left as typed, so it also
        // shows that a new team replaces the old one in the filter.
        chooseTeam("1200", "매체2팀");
        f->ProBTNClick();
        const QString team1200 = shown();
        EXPECT_TRUE(team1200.contains("가람식품")) << s.name;
        EXPECT_FALSE(team1200.contains("한빛상사")) << s.name;
    }
}

} // namespace

// EXCEL twice, PRINT after EXCEL and PRINT twice after a search of three months: each output
// has the rows of the first, whatever changed behind the screen since.
TEST_F(MediaTypedPeriodTest, ExcelAndPrintRepeatTheRowsOfTheFirst)
{
    TestMessages::setDefaultAnswer(true);
    for (const TScreen &s : kScreens) {
        ASSERT_TRUE(installReport(QString::fromLatin1(s.templ))) << s.name;
        std::unique_ptr<TMediaReportForm> f(s.make());
        tickAll(*f);
        type(*f, "2024", "01", "2024", "03");
        f->ProBTNClick();
        // Empty outputs would repeat each other trivially, so the comparison needs rows to start
        // from.
        ASSERT_GT(f->View1->rowCount(), 0) << s.name << " " << TestMessages::texts().join('|').toStdString();
        TestMessages::clear();
        // The 219 family's Excel is its choice list's first sheet.
        TMediaReportForm &g = *f;
        const auto excel = QString::fromLatin1(s.name) == "219" ? std::function<void()>([&g] { send(g, "MANY_EXCEL", 1); })
                                                                 : TestSupport::command(g, "EXCEL");
        // Another user doubles every amount behind the screen after the first outputs: the
        // next ones still write the figures shown (and the amounts are put back after).
        EXPECT_TRUE(TestSupport::outputsRepeat(excel, TestSupport::command(g, "PRINT"),
                                               [] { Db::exec("UPDATE me110t SET bm_amnt = bm_amnt * 2, bm_susu = bm_susu * 2"); }))
            << s.name << " " << TestMessages::texts().join('|').toStdString();
        // Halving restores the seeded amounts only if the doubling ran exactly once, 1000 to 2000
        // and back. The next screen searches the same table and relies on it.
        Db::exec("UPDATE me110t SET bm_amnt = bm_amnt / 2, bm_susu = bm_susu / 2");
    }
}
