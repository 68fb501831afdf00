// TME255F, year-over-year monthly media performance: the four rows over one fixture (the
// change rate on the current total, a year without rows, the previous year's months), the
// filters on the union as a whole (advertiser, "대상", invoices, the agency fees), the
// screen's defaults, the printout and the fixed sheet read back by openpyxl.

#include "tests/media/MediaFixture.h"

#include "core/PublicFuncMedia.h"
#include "core/PublicVar.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "media/MediaChoice.h"
#include "media/reports/ME255P.h"
#include "tests/core/ExcelTestPython.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>
#include <gtest/gtest.h>

using namespace MediaTest;

namespace {

ME255::TFilter me255Filter(const QStringList &ticked = {"전체"}, const QString &month = "03")
{
    ME255::TFilter f;
    f.kinds = tickedKinds(ticked);
    f.year = "2024";
    f.month = month;
    f.target = "A";
    return f;
}

// A figure as the display formats show it, at most two decimals, rounded.
QString me255Cell(const QVariant &v)
{
    return v.isNull() ? QStringLiteral("-") : QString::number(std::round(v.toDouble() * 100) / 100, 'g', 10);
}

// "AMKU: M01 M02 M03 M04 | M13 JM JGA JGYL" of a row.
QString me255Row(const LevelReport::TTable &t, int r)
{
    QStringList m;
    for (const char *c : {"M01", "M02", "M03", "M04"})
        m << me255Cell(t.value(r, c));
    QStringList tail;
    for (const char *c : {"M13", "JM", "JGA", "JGYL"})
        tail << me255Cell(t.value(r, c));
    return t.value(r, "AMKU").toString() + ": " + m.join(' ') + " | " + tail.join(' ');
}

QStringList me255Rows(const LevelReport::TTable &t)
{
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r)
        out << me255Row(t, r);
    return out;
}

class ME255Test : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001", "A");
        PublicVar().SessionLoginDate = "2024-03-05";
        makeClient("A0001", "한빛상사");
        makeClient("A0002", "가람식품");
        auto row = [](const char *table, const char *p, const char *yymm, const char *ilno, const char *clcd, double amnt,
                      const QVariant &susu, const QMap<QString, QVariant> &more = {}) {
            QMap<QString, QVariant> c{{"yymm", yymm}, {"ilno", ilno}, {"clcd", clcd}, {"amnt", amnt}, {"susu", susu}};
            for (auto it = more.begin(); it != more.end(); ++it)
                c.insert(it.key(), it.value());
            insertRow(table, p, c);
        };
        // 2024: 150,000 billed by A0001 over January and March; 2023: 100,000 in February.
        row("me110t", "bm", "202401", "0001", "A0001", 100000, 20000, {{"exec", "집행"}});
        row("me130t", "ca", "202403", "0001", "A0001", 50000, 10000);
        row("me120t", "pm", "202302", "0001", "A0001", 100000, 15000);
        // April is after the chosen month.
        row("me110t", "bm", "202404", "0001", "A0001", 777000, 0);
        // A digital row without markup counts its commission alone.
        row("me170t", "dt", "202402", "0001", "A0002", 20000, 3000, {{"mksu", QVariant()}, {"exec", "서비스"}});
        // Agency fees: a media-agency fee lowers the internal revenue, an unknown kind adds none.
        row("me180t", "bm", "202402", "0001", "A0002", 10000, 1000, {{"kubn", "M"}});
        row("me180t", "bm", "202402", "0002", "A0002", 5000, 9999, {{"kubn", "X"}});
        // An invoice row, and a row of the previous year without an invoice flag.
        row("me140t", "it", "202403", "0001", "A0002", 4000, 400, {{"invo", "I"}});
    }
};

TEST_F(ME255Test, FourRowsWithTheChangeOnTheCurrentTotal)
{
    const LevelReport::TTable t = ME255::rows(me255Filter());
    ASSERT_EQ(t.rowCount(), 4);
    EXPECT_EQ(t.fields.mid(0, 3), (QStringList{"SRT", "AMKU", "M01"}));
    // 2024 Jan-Mar: billing 100 + 20 + 10 + 5 + 50 + 4 = 189 thousand; internal revenue
    // 20 + 3 - 1 + 0 + 10 + 0.4 = 32.4; 2023: 100 and 15.
    EXPECT_EQ(me255Rows(t), (QStringList{
                                "Billing: 100 35 54 0 | 189 100 89 47.09",
                                "매체비: 80 33 43.6 0 | 156.6 85 71.6 45.72",
                                "내수액 : 20 2 10.4 0 | 32.4 15 17.4 53.7",
                                "내수율: 20 5.71 19.26 0 | 17.14 15 0 0",
                            }));

    // The Part's cases: 150 against 100 is a change of 50 on 150 (33.33), not on 100; no
    // previous year gives 100; no rows at all still give the four rows.
    struct {
        const char *clcd;
        const char *month;
        QStringList rows;
    } cases[] = {
        {"A0001", "03", {"Billing: 100 0 50 0 | 150 100 50 33.33", "매체비: 80 0 40 0 | 120 85 35 29.17",
                         "내수액 : 20 0 10 0 | 30 15 15 50", "내수율: 20 0 20 0 | 20 15 0 0"}},
        {"A0002", "03", {"Billing: 0 35 4 0 | 39 0 39 100", "매체비: 0 33 3.6 0 | 36.6 0 36.6 100",
                         "내수액 : 0 2 0.4 0 | 2.4 0 2.4 100", "내수율: 0 5.71 10 0 | 6.15 0 0 0"}},
        {"A0009", "03", {"Billing: 0 0 0 0 | 0 - - -", "매체비: 0 0 0 0 | 0 - - -", "내수액 : 0 0 0 0 | 0 - - -",
                         "내수율: 0 0 0 0 | 0 0 0 0"}},
        // A current period without rows against a previous one: the change rate is 0.
        {"A0001", "02", {"Billing: 100 0 0 0 | 100 100 0 0", "매체비: 80 0 0 0 | 80 85 -5 -6.25",
                         "내수액 : 20 0 0 0 | 20 15 5 25", "내수율: 20 0 0 0 | 20 15 0 0"}},
    };
    for (const auto &c : cases) {
        ME255::TFilter f = me255Filter({"전체"}, c.month);
        f.clcd = c.clcd;
        EXPECT_EQ(me255Rows(ME255::rows(f)), c.rows) << c.clcd << " " << c.month << "\n"
                                                     << me255Rows(ME255::rows(f)).join('\n').toStdString();
    }
}

// Rates are held whole and rounded only where they are shown: 2,800 of 3,300 is 84.848...,
// shown 84.85 in the grid, the sheet and the printout, never cut to 84.84.
TEST_F(ME255Test, RatesAreRoundedOnlyByTheirDisplayFormat)
{
    makeClient("A0003", "다온유통");
    insertRow("me110t", "bm", {{"yymm", "202401"}, {"ilno", "0091"}, {"clcd", "A0003"}, {"amnt", 3300000}, {"susu", 2800000},
                               {"exec", "집행"}});
    insertRow("me110t", "bm", {{"yymm", "202301"}, {"ilno", "0091"}, {"clcd", "A0003"}, {"amnt", 500000}, {"susu", 0},
                               {"exec", "집행"}});
    ME255::TFilter filter = me255Filter({"전체"}, "01");
    filter.clcd = "A0003";
    const LevelReport::TTable t = ME255::rows(filter);
    ASSERT_EQ(t.rowCount(), 4);
    // Billing's change (3,300 - 500) x 100 / 3,300 and January's internal-revenue rate 2,800 / 3,300.
    EXPECT_DOUBLE_EQ(t.value(0, "JGYL").toDouble(), 2800.0 * 100 / 3300);
    EXPECT_DOUBLE_EQ(t.value(3, "M01").toDouble(), 2800.0 * 100 / 3300);

    TME255F f;
    f.ac_styy->setEditText("2024");
    f.ac_stmm->setEditText("01");
    f.ac_clcd->setText("A0003");
    f.ProBTN->click();
    ASSERT_EQ(f.View1->rowCount(), 4);
    const int jgyl = f.View1->columnIndex("JGYL"), m01 = f.View1->columnIndex("M01");
    EXPECT_EQ(f.View1->displayText(f.View1->recordAt(0), jgyl), "84.85");
    EXPECT_EQ(f.View1->displayText(f.View1->recordAt(3), m01), "84.85");
    int shown = 0;
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        const QStringList texts = rep.preparedPages().front().texts();
        EXPECT_TRUE(texts.contains("84.85")) << texts.join('|').toStdString();
        EXPECT_FALSE(texts.contains("84.84"));
        return true;
    });
    send(f, "PRINT");
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 1);
}

TEST_F(ME255Test, FiltersApplyToTheUnionAsAWhole)
{
    // "M13" of Billing and 내수액 per filter.
    struct {
        QStringList kinds;
        const char *target;
        bool noInvoice;
        const char *billing;
    } cases[] = {
        {{"전체"}, "A", false, "189/32.4"},
        // 집행 keeps the executed, the untyped and the agency fees; 서비스 only the digital row.
        {{"전체"}, "1", false, "169/29.4"},
        {{"전체"}, "2", false, "20/3"},
        // Invoice rows left out; rows without a flag stay.
        {{"전체"}, "A", true, "185/32"},
        {{"AOR"}, "A", false, "15/-1"},
        {{"AOR"}, "2", false, "0/0"},
        {{"인쇄", "디지털"}, "A", false, "20/3"},
    };
    for (const auto &c : cases) {
        ME255::TFilter f = me255Filter(c.kinds);
        f.target = c.target;
        f.noInvoice = c.noInvoice;
        const LevelReport::TTable t = ME255::rows(f);
        EXPECT_EQ(me255Cell(t.value(0, "M13")) + "/" + me255Cell(t.value(2, "M13")), c.billing)
            << c.kinds.join(',').toStdString() << " " << c.target << " " << c.noInvoice;
    }
}

TEST_F(ME255Test, ScreenDefaultsPrintAndSheet)
{
    TME255F f;
    // "전체" is ticked when the screen opens; empty boxes take the clock's year and month.
    EXPECT_TRUE(f.ac_mekb->isChecked(0));
    EXPECT_FALSE(f.ac_mekb->isItemEnabled(1));
    TestMessages::clear();
    send(f, "PRINT");
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), (QStringList{"먼저 조회를 해 주세요", "Excel 로 Down Load 할 자료가 존재하지 않습니다."}));
    f.ProBTN->click();
    const QDate today = QDate::currentDate();
    EXPECT_EQ(f.ac_styy->currentText(), QString::number(today.year()));
    EXPECT_EQ(f.ac_stmm->currentText(), QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0')));
    ASSERT_EQ(f.View1->rowCount(), 4);

    f.ac_styy->setEditText("2024");
    f.ac_stmm->setEditText("03");
    // A known advertiser's code shows its name and moves on to the search button.
    f.show();
    f.ac_clcd->setFocus();
    f.ac_clcd->setText("A0001");
    enter(f.ac_clcd);
    EXPECT_EQ(f.ac_clnm->text(), "한빛상사");
    EXPECT_EQ(f.focusWidget(), f.ProBTN);
    f.CB_invo->setChecked(true);
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(me255Row(f.table(), 0), "Billing: 100 0 50 0 | 150 100 50 33.33");
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ME255F-screen.png")));

    for (bool withTemplate : {false, true}) {
        if (withTemplate)
            ASSERT_TRUE(installReport("ME255FR"));
        else
            QFile::remove(TPaths::reportFile("ME255FR"));
        int shown = 0;
        TReport::setOutputHook([&](TReport &rep, TReportOutput) {
            ++shown;
            const TPreparedPage &p = rep.preparedPages().front();
            EXPECT_EQ(p.find("FR_Title")->text, "매체 전년대비 월별 빌링 및 내수");
            EXPECT_EQ(p.find("FR_Titlesub")->text, "(조회기간: 2024.01 ~ 03   광고주: 한빛상사)");
            EXPECT_EQ(p.find("FR_mekb")->text, "매체구분: 전체");
            EXPECT_EQ(p.find("F_prtDate")->text, "출력일: 2024-03-05 (단위:천원)");
            const QStringList texts = p.texts();
            EXPECT_TRUE(texts.contains("내수율"));
            EXPECT_TRUE(texts.contains("33.33")) << texts.join('|').toStdString();
            EXPECT_TRUE(texts.contains("150"));
            EXPECT_TRUE(TestSupport::reportFits(rep));
            EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile(withTemplate ? "ME255FR-template.png" : "ME255FR-builtin.png"), 110));
            return true;
        });
        send(f, "PRINT");
        TReport::setOutputHook({});
        EXPECT_EQ(shown, 1);
    }

    // The sheet: the production year-over-year layout with this report's title and rows.
    MonthlySheet::THeader h{"전체", "조회기간 :2024-01~03  광고주: 한빛상사", "2024-03-05"};
    auto book = ME255::monthlyWorkbook(f.table(), h, QString());
    const QString file = TestSupport::grabFile("ME255F.xlsx");
    QString error;
    ASSERT_TRUE(book->saveAs(file, &error)) << error.toStdString();
    const QJsonObject o = ExcelTestPython::runJson(
        "import sys, json, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "c = lambda a: ws[a].value\n"
        "print(json.dumps({'merges': sorted(str(m) for m in ws.merged_cells.ranges),\n"
        " 'text': [c('A1'), c('A3'), c('G3'), c('L3'), c('A4'), c('Q4')],\n"
        " 'rows': [[c('A%d' % r), c('B%d' % r), c('N%d' % r), c('O%d' % r), round(c('Q%d' % r), 2)] for r in range(5, 9)],\n"
        " 'fmt': [ws['B5'].number_format, ws['B8'].number_format, ws['Q5'].number_format],\n"
        " 'landscape': ws.page_setup.orientation}))\n",
        {file});
    EXPECT_EQ(o["merges"].toArray(), QJsonArray({"A1:Q2", "A27:Q29", "A3:F3", "G3:K3", "L3:Q3"}));
    EXPECT_EQ(o["text"].toArray(), QJsonArray({"매체 전년대비 월별 빌링 및 내수", "구분:전체", "조회기간 :2024-01~03  광고주: 한빛상사",
                                               "출력일 : 2024-03-05 (단위:천원)", "구분", "증감률"}));
    EXPECT_EQ(o["rows"].toArray(), QJsonArray({QJsonArray{"Billing", 100, 150, 100, 33.33}, QJsonArray{"매체비", 80, 120, 85, 29.17},
                                               QJsonArray{"내수액 ", 20, 30, 15, 50}, QJsonArray{"내수율", 20, 20, 15, 0}}));
    EXPECT_EQ(o["fmt"].toArray(), QJsonArray({"###,###", "_-* #,##0.00_-;-* #,##0.00_-;_-* \"-\"???_-;_-@_-", "###.##; "}));
    EXPECT_EQ(o["landscape"].toString(), "landscape");

    // The toolbar's Excel asks first and writes the sheet of the last search.
    TestMessages::clear();
    TestMessages::answerNext({true});
    send(f, "EXCEL");
    EXPECT_EQ(TestMessages::texts(), QStringList{"현 Data를 Excel로 내리시겠습니까?"});
}

} // namespace
