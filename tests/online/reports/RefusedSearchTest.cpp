// Every online report screen after a good search of a year: a search refused for its end
// month empties the grid and its footer, and the printout and the export that follow have
// nothing to write, so no row of the year stands under boxes that now say something else.

#include "tests/online/OnlineWideFixture.h"

#include "core/excel/ExcelFiles.h"
#include "core/grid/Grid.h"
#include "online/reports/ON281P.h"
#include "online/reports/ON282P.h"
#include "online/reports/ON283P.h"
#include "online/reports/ON284P.h"
#include "online/reports/ON285P.h"
#include "online/reports/ON286P.h"
#include "online/reports/ON287P.h"
#include "online/reports/ON288P.h"
#include "online/reports/ON2911P.h"
#include "online/reports/ON2912P.h"
#include "online/reports/ON2913P.h"
#include "online/reports/ON2914P.h"
#include "online/reports/ON2915P.h"
#include "online/reports/ON2918P.h"
#include "online/reports/ON291P.h"
#include "online/reports/ON292P.h"
#include "online/reports/ON2931P.h"
#include "online/reports/ON2932P.h"
#include "online/reports/ON2933P.h"
#include "online/reports/ON2934P.h"
#include "online/reports/ON2935P.h"
#include "online/reports/ON2936P.h"
#include "online/reports/ON293P.h"
#include "online/reports/ON294P.h"
#include "online/reports/ON295P.h"
#include "online/reports/ON296P.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <functional>
#include <memory>

using namespace OnlineTest;

namespace {

// Type-erased handle on one report form, so a single loop can drive forms that have no shared
// search interface here. The factory below builds the form and binds lambdas to its boxes, button
// and grid; the test sets a period, searches, then reads the grid and open state through them. The
// form member and the lambdas share ownership, so copying a case still points at the same live
// form.
struct TScreenCase {
    const char *name;
    std::shared_ptr<TMsgForm> form;
    std::function<void(const QString &endMonth)> period; // 2026-01 to 2026-<endMonth>
    std::function<void()> search;
    std::function<TGridView *()> view;
    std::function<bool()> open;
};

// F must derive from TMsgForm and have the four period boxes, searchBTN, View1 and isOpen(), or
// the instantiation does not compile. An empty prepare is skipped; a given one runs once, so what
// it sets holds for both searches.
template <class F>
TScreenCase screen(const char *name, std::function<void(F &)> prepare = {})
{
    auto f = std::make_shared<F>();
    if (prepare)
        prepare(*f);
    return {name, f,
            [f](const QString &endMonth) {
                // On a combo box that is not editable, setCurrentText ignores text missing from
                // its list, so "13" needs an editable box or a listed 13.
                f->ac_styy->setCurrentText("2026");
                f->ac_stmm->setCurrentText("01");
                f->ac_enyy->setCurrentText("2026");
                f->ac_enmm->setCurrentText(endMonth);
            },
            [f] { f->searchBTN->click(); }, [f] { return f->View1; }, [f] { return f->isOpen(); }};
}

// Builds all the forms at once, so call it only after SetUp has run. A new report screen is
// covered only once it is added here.
std::vector<TScreenCase> screens()
{
    return {
        screen<TON281F>("TON281F"), screen<TON282F>("TON282F"), screen<TON283F>("TON283F"), screen<TON284F>("TON284F"),
        screen<TON285F>("TON285F"), screen<TON286F>("TON286F"), screen<TON287F>("TON287F"), screen<TON288F>("TON288F"),
        screen<TON291F>("TON291F"), screen<TON292F>("TON292F"), screen<TON293F>("TON293F"), screen<TON294F>("TON294F"),
        screen<TON295F>("TON295F"),
        screen<TON296F>("TON296F", [](TON296F &f) { f.CB_610->setChecked(true); }),
        screen<TON2911F>("TON2911F"), screen<TON2912F>("TON2912F"), screen<TON2913F>("TON2913F"),
        screen<TON2914F>("TON2914F"), screen<TON2915F>("TON2915F"), screen<TON2918F>("TON2918F"),
        screen<TON2931F>("TON2931F"), screen<TON2932F>("TON2932F"), screen<TON2933F>("TON2933F"),
        screen<TON2934F>("TON2934F"), screen<TON2935F>("TON2935F"), screen<TON2936F>("TON2936F"),
    };
}

class RefusedSearchTest : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        TExcelFiles::setDesktopOpenEnabled(false);
        onlineFixture();
    }
};

TEST_F(RefusedSearchTest, EveryReportScreenEmptiesItsGridWhenItsPeriodIsRefused)
{
    const QStringList nothingToWrite{QStringLiteral("먼저 조회를 해 주세요."),
                                     QStringLiteral("Excel 로 Down Load 할 자료가 존재하지 않습니다.")};
    // The loop keeps the returned vector, and so the forms, alive until it ends.
    for (TScreenCase &s : screens()) {
        SCOPED_TRACE(s.name);
        s.period("12");
        TestMessages::clear();
        s.search();
        ASSERT_TRUE(s.open()) << TestMessages::texts().join('|').toStdString();
        // Without rows here, the empty grid checked later would prove nothing. A failed ASSERT
        // ends the whole test, leaving later screens unchecked.
        ASSERT_GT(s.view()->rowCount(), 0);

        s.period("13");
        TestMessages::clear();
        s.search();
        // Comparing the whole list also fails on a second message.
        EXPECT_EQ(TestMessages::texts(), QStringList{"종료년월이 맞지 않습니다."});
        EXPECT_FALSE(s.open());
        EXPECT_EQ(s.view()->rowCount(), 0);
        for (int c = 0; c < s.view()->columnCount(); ++c)
            EXPECT_EQ(s.view()->footerValue(c).toDouble(), 0) << s.view()->column(c).field.toStdString();

        TestMessages::clear();
        send(*s.form, "EXCEL");
        // Must stay an ASSERT, since front() below needs a non-empty list.
        ASSERT_EQ(TestMessages::texts().size(), 1);
        EXPECT_TRUE(nothingToWrite.contains(TestMessages::texts().front())) << TestMessages::texts().front().toStdString();
        TestMessages::clear();
        send(*s.form, "PRINT");
        // A screen that prints nothing silently passes; any message shown must be this one.
        for (const QString &t : TestMessages::texts())
            EXPECT_EQ(t, "먼저 조회를 한신 후 Click해 주세요.!!");
    }
}

} // namespace
