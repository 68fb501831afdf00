// The workbooks of the media performance listings as the user gets them from "EXCEL" after a
// search, read back by openpyxl: each screen's title, the rows shown, and a footer of sums only
// where the screen asks for one.

#include "tests/media/reports/MediaPerformanceFixture.h"

#include "core/excel/ExcelFiles.h"
#include "core/grid/Grid.h"
#include "media/reports/ME217P.h"
#include "media/reports/ME218P.h"
#include "media/reports/ME2231P.h"
#include "media/reports/ME223P.h"
#include "media/reports/Me231P.h"
#include "tests/core/ExcelTestPython.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QJsonArray>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

using namespace MediaPerformance;

namespace {

using MediaPerformanceExcelTest = MediaPerformanceTest;

TEST_F(MediaPerformanceExcelTest, EachScreenExportsTheRowsItShows)
{
    // The form name serves as trace text and also selects the special handling of TME223F below,
    // so the two spellings must stay equal.
    struct {
        const char *form;
        std::function<std::unique_ptr<TMediaReportForm>()> open;
        QString title;
        bool footer;      // a row of sums after the data
        QString caption;  // a caption the workbook carries
    } cases[] = {
        {"TME217F", [] { return std::make_unique<TME217F>(); }, "실적조회 현황", true, "매체구분"},
        {"TME218F", [] { return std::make_unique<TME218F>(); }, "광고주별 광고료수수료 조회 현황", false, "전파계"},
        {"TME223F", [] { return std::make_unique<TME223F>(); }, "광고주+청구처 실적조회 현황", false, "청구처"},
        {"TME2231F", [] { return std::make_unique<TME2231F>(); }, "광고주 실적조회 현황", false, "본부명"},
        {"TME231F", [] { return std::make_unique<TME231F>(); }, "팀 광고주별 광고료수수료 조회 현황", false, "팀 명"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        std::unique_ptr<TMediaReportForm> f = c.open();
        // This screen is tested on its second grid: CB2 is clicked before the search, and the rows
        // are then counted in View2 instead of View1. The cast holds because the factory for this
        // name builds a TME223F.
        if (c.form == QLatin1String("TME223F"))
            static_cast<TME223F *>(f.get())->CB2->click();
        f->ac_mekb->clickItem(0);
        // Uses the fixture's default period, 202402 to 202402, which leaves out its one row of
        // March.
        mpPeriod(f->ac_year, f->ac_mnth, f->ac_year2, f->ac_mnth2);
        f->ProBTN->click();
        TGridView *view = c.form == QLatin1String("TME223F") ? static_cast<TME223F *>(f.get())->View2 : f->View1;
        // An empty listing would let the row count below pass without any data having been
        // exported.
        ASSERT_GT(view->rowCount(), 0);
        // The last opened file carries over from one case to the next. Without this comparison, an
        // export that wrote nothing would be checked against the previous screen's workbook.
        const QString before = TExcelFiles::lastOpenedFile();
        TestMessages::clear();
        send(*f, "EXCEL");
        EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join('|').toStdString();
        const QString file = TExcelFiles::lastOpenedFile();
        ASSERT_NE(file, before);
        ASSERT_TRUE(QFileInfo::exists(file));
        // The script takes the first sheet row as the title and the second as the captions, and
        // counts all rows. The default=str turns cell values that JSON cannot hold, such as dates,
        // into text.
        const QJsonObject o = ExcelTestPython::runJson(
            "import sys, json, openpyxl\n"
            "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
            "rows = [[c.value for c in r] for r in ws.iter_rows()]\n"
            "print(json.dumps({'title': rows[0][0], 'head': rows[1], 'n': len(rows)}, default=str))\n",
            {file});
        EXPECT_EQ(o["title"].toString(), c.title);
        // The 2 stands for the title and caption rows. A listing of 5 rows therefore gives 7, or 8
        // with the row of sums.
        EXPECT_EQ(o["n"].toInt(), 2 + view->rowCount() + (c.footer ? 1 : 0));
        // The match is on a whole cell, so a caption that merely contains the expected text does
        // not count.
        EXPECT_TRUE(o["head"].toArray().contains(QJsonValue(c.caption)));
    }
}

} // namespace
