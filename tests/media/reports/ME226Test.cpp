// TME226F and TME227F, the media pivot totals: the union as data (members, the digital and
// agency-fee commissions), rows grouped by name so that equal names add up, medium columns
// in the media's order, thousands, the pivot's options, and the export read back fully
// opened with the same totals.

#include "tests/media/MediaFixture.h"

#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicVar.h"
#include "core/excel/Workbook.h"
#include "core/pivot/PivotExport.h"
#include "media/MediaChoice.h"
#include "media/reports/ME226P.h"
#include "media/reports/ME227P.h"
#include "tests/core/ExcelTestPython.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace MediaTest;

namespace {

MediaReport::TFilter me226Filter(const QStringList &ticked = {"전체"})
{
    MediaReport::TFilter f;
    f.kinds = tickedKinds(ticked);
    f.from = "202408";
    f.to = "202409";
    return f;
}

void me226Search(TMediaPivotForm &f)
{
    f.ac_mekb->clickItem(0);
    for (QComboBox *c : {f.ac_year, f.ac_year2})
        c->setEditText("2024");
    f.ac_mnth->setEditText("08");
    f.ac_mnth2->setEditText("09");
    TestMessages::clear();
    f.ProBTN->click();
}

class ME226Test : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001", "A");
        PublicVar().SessionLoginDate = "2024-08-05";
        // Two advertisers of one name, another one; two media companies of one name.
        makeClient("A0001", "한빛상사");
        makeClient("A0002", "한빛상사");
        makeClient("A0003", "가람식품");
        makeClient("B0001", "나래방송");
        makeClient("B0002", "나래방송");
        makeMediaCode("10001", "나래TV", "B0001");
        auto row = [](const char *table, const char *p, const char *yymm, const char *ilno, const char *clcd,
                      const QMap<QString, QVariant> &more) {
            QMap<QString, QVariant> c{{"yymm", yymm}, {"ilno", ilno}, {"clcd", clcd}, {"brcd", "001"}};
            for (auto it = more.begin(); it != more.end(); ++it)
                c.insert(it.key(), it.value());
            insertRow(table, p, c);
        };
        row("me110t", "bm", "202408", "0001", "A0001", {{"mekb", "1"}, {"mscd", "B0001"}, {"mecd", "10001"}, {"amnt", 1000}, {"susu", 100}});
        row("me110t", "bm", "202409", "0002", "A0002", {{"mekb", "2"}, {"mscd", "B0002"}, {"mecd", "10001"}, {"amnt", 2000}, {"susu", 200}});
        // A digital record without markup keeps its commission.
        row("me170t", "dt", "202408", "0001", "A0003", {{"mscd", "B0001"}, {"mecd", "10001"}, {"amnt", 1234567}, {"susu", 300},
                                                        {"mksu", QVariant()}});
        row("me150t", "oy", "202408", "0001", "A0003", {{"mscd", "B0001"}, {"menm", "역사 광고판"}, {"amnt", 500}, {"susu", 50}});
        // A media-agency fee lowers the commission.
        row("me180t", "bm", "202409", "0001", "A0001", {{"gucd", "B0002"}, {"kubn", "M"}, {"amnt", 400}, {"susu", 40}});
        row("me130t", "ca", "202410", "0001", "A0001", {{"mscd", "B0001"}, {"amnt", 99999}});
    }
};

TEST_F(ME226Test, UnionMembersAndTheirCommissions)
{
    struct {
        QStringList ticked;
        int unions;
        double amnt, susu;
    } cases[] = {
        {{"전체"}, 7, 1238467, 610},
        {{"인쇄", "디지털"}, 1, 1234567, 300},
        {{"AOR"}, 0, 400, -40},
    };
    for (const auto &c : cases) {
        TBinds b;
        EXPECT_EQ(MediaPivot::unionSql(me226Filter(c.ticked), false, &b).count(" UNION ALL "), c.unions) << c.ticked.join(',').toStdString();
        const LevelReport::TTable t = ME226::rows(me226Filter(c.ticked));
        double amnt = 0, susu = 0;
        for (int r = 0; r < t.rowCount(); ++r) {
            amnt += t.value(r, "AMNT").toDouble();
            susu += t.value(r, "SUSU").toDouble();
        }
        EXPECT_EQ(amnt, c.amnt) << c.ticked.join(',').toStdString();
        EXPECT_EQ(susu, c.susu) << c.ticked.join(',').toStdString();
    }
    // The advertiser and brand filters are bound and hold in every member.
    MediaReport::TFilter f = me226Filter();
    f.clcd = "A0003";
    EXPECT_EQ(ME226::rows(f).rowCount(), 2);
}

TEST_F(ME226Test, AdvertisersOfOneNameAddUpAndTheExportOpensEverything)
{
    TME226F f;
    me226Search(f);
    EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join('|').toStdString();
    const TPivotModel &m = f.PivotView1->model();
    EXPECT_EQ(m.columnTotalsLocation, TPivotTotalsLocation::Near);
    EXPECT_TRUE(m.showTotalsForSingleValues);
    EXPECT_EQ(m.rowGrandTotalText, "                      총      계");
    // One row group for the two advertisers named 한빛상사: 1,000 + 2,000 + 400.
    EXPECT_EQ(m.value({QStringLiteral("한빛상사")}, {}, 0).toDouble(), 3400);
    EXPECT_EQ(m.value({QStringLiteral("한빛상사")}, {}, 1).toDouble(), 260);
    EXPECT_EQ(m.value({}, {QStringLiteral("9 디지털")}, 1).toDouble(), 300);
    EXPECT_EQ(m.grandTotal(0), 1238467.0);
    // The medium columns in the media's order.
    QStringList heads;
    const TPivotTable &t = m.table();
    for (int c = t.headerCols; c < t.cols; ++c)
        for (int r = 0; r < t.headerRows; ++r)
            if (t.at(r, c).kind == TPivotCell::Kind::ColumnHeader && !t.at(r, c).covered && !t.at(r, c).total)
                heads << t.at(r, c).text;
    heads.removeDuplicates();
    EXPECT_EQ(heads.mid(0, 5), (QStringList{"1 TV", "2 Radio", "7 옥외", "9 디지털", "A AOR"})) << heads.join('|').toStdString();
    f.resize(1200, 600);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ME226F-screen.png")));

    // The export opens every group, whatever the screen shows.
    auto book = TPublicFUNC::PivotWorkbook(m, true);
    const QString file = TestSupport::grabFile("ME226F.xlsx");
    QString error;
    ASSERT_TRUE(book->saveAs(file, &error)) << error.toStdString();
    const QJsonObject o = ExcelTestPython::runJson(
        "import sys, json, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "cells = [[c.value for c in row] for row in ws.iter_rows()]\n"
        "months = [r for r in cells if any(v == '09' for v in r)]\n"
        "total = [r for r in cells if any(isinstance(v, str) and v.strip() == '총      계' for v in r)]\n"
        "print(json.dumps({'months': len(months), 'total': [v for v in total[0] if isinstance(v, (int, float))]}))\n",
        {file});
    EXPECT_GE(o["months"].toInt(), 1); // the month level is open
    const QJsonArray total = o["total"].toArray();
    ASSERT_FALSE(total.isEmpty());
    EXPECT_TRUE(total.contains(1238467)) << QJsonDocument(total).toJson().toStdString();
    EXPECT_TRUE(total.contains(610));
}

TEST_F(ME226Test, MediaCompaniesInThousandsAndTheAgencyFeeUnderItsCompany)
{
    TME227F f;
    f.CB_cun->setChecked(true);
    me226Search(f);
    const TPivotModel &m = f.PivotView1->model();
    // 나래방송 is two companies of one name; the agency fee counts under B0002's name and
    // has no medium name.
    EXPECT_EQ(m.value({QStringLiteral("나래방송")}, {}, 0).toDouble(), 1238.467);
    EXPECT_EQ(m.formatValue(m.value({}, {QStringLiteral("9 디지털")}, 0), 0), "1,235");
    EXPECT_EQ(m.value({QStringLiteral("나래방송"), QVariant()}, {QStringLiteral("A AOR")}, 1).toDouble(), -0.04);
    EXPECT_EQ(m.value({QStringLiteral("나래방송"), QStringLiteral("역사 광고판")}, {}, 0).toDouble(), 0.5);
    // A media-company code holds for the agency fees too, by their counterparty; a medium
    // code does not apply to them.
    MediaReport::TFilter filter = me226Filter();
    filter.mscd = "B0002";
    EXPECT_EQ(ME227::rows(filter, false).rowCount(), 2);
    filter.mscd.clear();
    filter.mecd = "10001";
    EXPECT_EQ(ME227::rows(filter, false).rowCount(), 4);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ME227F-screen.png")));
}

// The pivot's layout lives in the screen's own file: kept at closing, back at the next opening.
TEST_F(ME226Test, PivotLayoutComesBackAtTheNextOpening)
{
    {
        TME227F f;
        TPivotView *v = f.PivotView1;
        ASSERT_TRUE(v->moveField(v->fieldIndex("MENM"), TPivotArea::Row, 0));
    }
    TME227F again;
    TPivotView *v = again.PivotView1;
    ASSERT_FALSE(v->model().areaFields(TPivotArea::Row).isEmpty());
    EXPECT_EQ(v->model().areaFields(TPivotArea::Row).first(), v->fieldIndex("MENM"));
    EXPECT_FALSE(v->model().areaFields(TPivotArea::Filter).contains(v->fieldIndex("MEDIA")));
    TPublicFUNC::InitIniPivotGRid("TME227F", v); // the other cases start from the design
}

} // namespace
