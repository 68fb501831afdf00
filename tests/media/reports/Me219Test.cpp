// The advertiser, brand, media company and medium family: the sums of TME219F (months apart,
// thousands, outdoor names, AOR kinds, digital markup) and the records of TME221F from one
// fixture of every kind, the user's grouping with its counts and sums, the Excel choices read
// back, the target change and the printout with its subtotals.

#include "tests/media/MediaFixture.h"

#include "core/PublicFuncMedia.h"
#include "core/excel/ExcelFiles.h"
#include "core/grid/Grid.h"
#include "core/grid/GridGrouping.h"
#include "core/grid/GridModel.h"
#include "core/report/Report.h"
#include "media/MediaChoice.h"
#include "media/reports/ME219P.h"
#include "media/reports/ME221P.h"
#include "tests/core/ExcelTestPython.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <gtest/gtest.h>

using namespace MediaTest;

namespace {

void m219Insert(const QString &table, const QString &p, QMap<QString, QVariant> cols)
{
    const QMap<QString, QVariant> base{{"yymm", "202402"}, {"clcd", "A0001"}, {"brcd", "001"}, {"bncd", "10"}, {"tmcd", "11"}};
    for (auto it = base.begin(); it != base.end(); ++it)
        if (!cols.contains(it.key()))
            cols.insert(it.key(), it.value());
    insertRow(table, p, cols);
}

MediaReport::TFilter m219Filter(const QString &to = "202402", const QString &target = "A")
{
    MediaReport::TFilter f;
    f.kinds = MediaChoice::kindNames().mid(0, 1);
    while (f.kinds.size() < 9)
        f.kinds << QString();
    f.from = "202402";
    f.to = to;
    f.target = target;
    return f;
}

// "MEKB/CLCD/MECD/TMNTH:AMNT/AMVT/AMTT/SUSU/SUVT/SUTT" of each row.
QStringList m219Lines(const LevelReport::TTable &t, bool withSjnm = false)
{
    QStringList out;
    auto n = [](const QVariant &v) { return v.isNull() ? QStringLiteral("-") : QString::number(v.toDouble(), 'g', 12); };
    for (int r = 0; r < t.rowCount(); ++r)
        out << QStringLiteral("%1/%2/%3/%4:%5/%6/%7/%8/%9/%10")
                   .arg(t.value(r, "MEKB").toString(), t.value(r, "CLCD").toString(), t.value(r, "MENM").toString(),
                        withSjnm ? t.value(r, "SJNM").toString() : t.value(r, "TMNTH").toString(), n(t.value(r, "AMNT")),
                        n(t.value(r, "AMVT")), n(t.value(r, "AMTT")), n(t.value(r, "SUSU")), n(t.value(r, "SUVT")))
                   .arg(n(t.value(r, "SUTT")));
    return out;
}

// Whether any of the first 30 columns of a sheet row holds a value.
bool m219RowHasValue(const QJsonObject &cells, int row)
{
    for (int c = 1; c <= 30; ++c) {
        const QString a = c <= 26 ? QString(QChar('A' + c - 1)) : QStringLiteral("A") + QChar('A' + c - 27);
        const QJsonValue v = cells.value(QStringLiteral("Sheet1!%1%2").arg(a).arg(row)).toObject().value("value");
        if (!v.isNull() && !v.isUndefined() && !v.toVariant().toString().isEmpty())
            return true;
    }
    return false;
}

class Me219Test : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestMessages::install();
        TestMessages::clear();
        QDir(TPaths::gridFolder()).removeRecursively();
        TestSupport::loginAs("1001", "A");
        PublicVar().SessionLoginDate = "2024-02-05";
        makeClient("A0001", "한빛상사");
        makeClient("A0002", "가람식품");
        makeClient("B0001", "나래방송");
        makeMediaCode("10001", "나래TV", "B0001");
        makeStaff("1001", "홍길동", "10", "11", "매체1팀");
        // Broadcast: a DMB record and one of March.
        m219Insert("me110t", "bm", {{"ilno", "0001"}, {"mekb", "1"}, {"mscd", "B0001"}, {"mecd", "10001"}, {"amnt", 1234567},
                                    {"amvt", 123456.7}, {"susu", 1000}, {"suvt", 100}, {"dmba", "D"}, {"sjnm", "봄편"}});
        m219Insert("me110t", "bm", {{"yymm", "202403"}, {"ilno", "0001"}, {"mekb", "1"}, {"mscd", "B0001"}, {"mecd", "10001"},
                                    {"amnt", 500}, {"sjnm", "봄편"}});
        // Print: a service placement and an executed one with a VAT fraction.
        m219Insert("me120t", "pm", {{"ilno", "0001"}, {"ingu", "1"}, {"mscd", "B0001"}, {"mecd", "10001"}, {"amnt", 2000},
                                    {"amvt", 123456.7}, {"exec", "집행"}, {"sjnm", "신문편"}});
        m219Insert("me120t", "pm", {{"ilno", "0002"}, {"ingu", "1"}, {"mscd", "B0001"}, {"mecd", "10001"}, {"amnt", 300},
                                    {"exec", "서비스"}, {"sjnm", "서비스편"}});
        // Outdoor: two records of one group with their own medium names.
        m219Insert("me150t", "oy", {{"ilno", "0001"}, {"mscd", "B0001"}, {"mecd", "00000"}, {"menm", "강남역"}, {"amnt", 10}});
        m219Insert("me150t", "oy", {{"ilno", "0002"}, {"mscd", "B0001"}, {"mecd", "00000"}, {"menm", "서울역"}, {"amnt", 20}});
        // Digital with and without markup.
        m219Insert("me170t", "dt", {{"ilno", "0001"}, {"mscd", "B0001"}, {"mecd", "10001"}, {"amnt", 8000}, {"mksu", 200},
                                    {"susu", 800}, {"suvt", 80}, {"sjnm", "배너A"}});
        m219Insert("me170t", "dt", {{"ilno", "0002"}, {"mscd", "B0001"}, {"mecd", "10001"}, {"amnt", 1000}, {"susu", 500},
                                    {"sjnm", "배너B"}});
        // AOR: production 'J' 300, media 'M' 100, other billing 'K' 50 and another kind.
        m219Insert("me180t", "bm", {{"ilno", "0001"}, {"gucd", "B0001"}, {"kubn", "J"}, {"amnt", 3000}, {"susu", 300}, {"suvt", 30}, {"sjnm", "J"}});
        m219Insert("me180t", "bm", {{"ilno", "0002"}, {"gucd", "B0001"}, {"kubn", "M"}, {"amnt", 1000}, {"susu", 100}, {"suvt", 10}, {"sjnm", "M"}});
        m219Insert("me180t", "bm", {{"ilno", "0003"}, {"gucd", "B0001"}, {"kubn", "K"}, {"amnt", 500}, {"susu", 50}, {"sjnm", "K"}});
        m219Insert("me180t", "bm", {{"ilno", "0004"}, {"gucd", "B0001"}, {"kubn", "X"}, {"amnt", 70}, {"susu", 7}, {"suvt", 1}, {"sjnm", "X"}});
    }
    void TearDown() override
    {
        QDir(TPaths::gridFolder()).removeRecursively();
        DbTest::TearDown();
    }
    template <class Screen>
    static void search(Screen &f, const QString &to = "02")
    {
        f.ac_mekb->clickItem(0);
        f.ac_year->setEditText("2024");
        f.ac_mnth->setEditText("02");
        f.ac_year2->setEditText("2024");
        f.ac_mnth2->setEditText(to);
        f.ProBTNClick();
    }
};

TEST_F(Me219Test, SumsPerGroupAsThePartGivesThem)
{
    EXPECT_EQ(m219Lines(ME219::rows(m219Filter(), false)),
              (QStringList{
                  "전파/A0001/나래TV/02:1234567/123456/1358023/1000/100/1100",
                  "인쇄/A0001/나래TV/02:2300/123456/125756/0/0/0",        // VAT floored per group
                  "옥외/A0001/서울역/02:30/0/30/0/0/0",                   // the name last in text order
                  "디지털/A0001/나래TV/02:9000/0/9000/1500/80/1580",      // markup counts, an empty one as 0
                  "AOR/A0001//02:4570/0/4570/250/20/270",                // J + K - M; the other kind adds nothing
              }));
    // Executed only: the service placement is left out.
    EXPECT_EQ(m219Lines(ME219::rows(m219Filter("202402", "1"), false)).at(1), "인쇄/A0001/나래TV/02:2000/123456/125456/0/0/0");
    // Two months: a row per month.
    EXPECT_EQ(ME219::rows(m219Filter("202403"), false).rowCount(), 6);
    // Thousands: each amount divided, the fraction kept; the grid shows it whole.
    const LevelReport::TTable k = ME219::rows(m219Filter(), true);
    EXPECT_DOUBLE_EQ(k.value(0, "AMNT").toDouble(), 1234.567);
    EXPECT_DOUBLE_EQ(k.value(0, "AMVT").toDouble(), 123.456);
    EXPECT_EQ(TGridFormat::formatNumber(k.value(0, "AMNT").toDouble(), "###,###"), "1,235");
    TBinds binds;
    MediaReport::TFilter coded = m219Filter();
    coded.clcd = "A0001";
    EXPECT_FALSE(ME219::sql(coded, false, &binds).contains("A0001"));
}

TEST_F(Me219Test, RecordsOfTheSameFixture)
{
    EXPECT_EQ(m219Lines(ME221::rows(m219Filter()), true),
              (QStringList{
                  "전파/A0001/나래TV/봄편:1234567/123456/1358023/1000/100/1100",
                  "인쇄/A0001/나래TV/신문편:2000/123456/125456/-/-/-",
                  "인쇄/A0001/나래TV/서비스편:300/-/300/-/-/-",
                  "옥외/A0001/강남역/:10/-/10/-/-/-",
                  "옥외/A0001/서울역/:20/-/20/-/-/-",
                  "디지털/A0001/나래TV/배너A:8000/-/8000/1000/80/1080",
                  "디지털/A0001/나래TV/배너B:1000/-/1000/500/-/500",
                  "AOR/A0001//J:3000/-/3000/300/30/330",
                  "AOR/A0001//M:1000/-/1000/-100/-10/-110",
                  "AOR/A0001//K:500/-/500/50/-/50",
                  "AOR/A0001//X:70/-/70/-/-/-", // another kind: its commission columns stay empty
              }));
}

// A user groups TME219F by 구분 and sees counts and sums; Excel 1 has the group rows, 2 the
// rows with a total row.
// The records read bare and ordered, named and computed in memory give every cell of the
// one statement (its sort, joins and expressions), on records whose codes carry trailing
// blanks, name nothing or are Null, whose amounts are Null, negative or fractional, and on
// the period's bounds.
TEST_F(Me219Test, RecordsReadBareGiveTheStatementsCells)
{
    const QVariant null(QMetaType::fromType<QString>());
    const QVariant nullAmount(QMetaType::fromType<double>());
    Db::exec("INSERT INTO pe200t (pe_bncd, pe_bnnm) VALUES ('10', '매체본부')");
    makeBrand("A0001", "001", "봄브랜드");
    makeBrand("A0002", "가01", "가람브랜드");
    // Trailing blanks on every code the names key on, and no ad cost nor commission.
    m219Insert("me110t", "bm", {{"ilno", "0002"}, {"mekb", "2"}, {"clcd", "A0001 "}, {"bncd", "10 "}, {"tmcd", "11 "},
                                {"mscd", "B0001 "}, {"mecd", "10001 "}, {"amnt", nullAmount}, {"amvt", 10.5}, {"suvt", 3.7}});
    // Codes that name nothing, a Null division and media company, negative fractions.
    m219Insert("me110t", "bm", {{"ilno", "0003"}, {"mekb", "1"}, {"clcd", "A0099"}, {"brcd", "999"}, {"bncd", null},
                                {"mscd", null}, {"mecd", "99999"}, {"amnt", -10.5}, {"amvt", -0.5}, {"susu", -3.25}});
    // Codes equal but for a trailing blank sort as one; a code of Korean letters after Latin ones.
    m219Insert("me120t", "pm", {{"ilno", "0003"}, {"ingu", "1"}, {"clcd", "A0002"}, {"brcd", "가01"}, {"tmcd", "99"},
                                {"mscd", "B0002"}, {"amnt", 100.75}, {"amvt", 10.25}, {"suvt", 1.5}, {"exec", "집행"}});
    m219Insert("me120t", "pm", {{"ilno", "0004"}, {"ingu", "1"}, {"clcd", "A0002 "}, {"brcd", "b01"}, {"mscd", "B0001"},
                                {"amnt", 7}, {"susu", 0.5}, {"exec", "집행"}});
    // An outdoor record without its own medium name although its code names one.
    m219Insert("me150t", "oy", {{"ilno", "0003"}, {"mscd", "B0001"}, {"mecd", "10001"}, {"amvt", 1.25}});
    // The last month of the period, and the months just outside it.
    m219Insert("me170t", "dt", {{"yymm", "202403"}, {"ilno", "0003"}, {"mscd", "B0001"}, {"mecd", "10001"}, {"amnt", 1}});
    m219Insert("me170t", "dt", {{"yymm", "202404"}, {"ilno", "0004"}, {"mscd", "B0001"}, {"amnt", 2}});
    m219Insert("me180t", "bm", {{"yymm", "202401"}, {"ilno", "0005"}, {"gucd", "B0001"}, {"kubn", "M"}, {"amnt", 3}});
    m219Insert("me180t", "bm", {{"yymm", "202403"}, {"ilno", "0006"}, {"gucd", "B0001 "}, {"kubn", "M"}, {"susu", 0.5}});

    MediaReport::TFilter executed = m219Filter("202403", "1"), coded = m219Filter("202403");
    coded.clcd = "A0001";
    for (const MediaReport::TFilter &f : {m219Filter("202403"), executed, coded}) {
        TBinds binds;
        const QString sql = ME221::sql(f, &binds);
        LevelReport::TTable statement = LevelReport::run(sql, binds, {"AMNT", "AMVT", "AMTT", "SUSU", "SUVT", "SUTT"});
        ME219::shownWon(statement);
        expectSameCells(ME221::rows(f), statement, f.target.toStdString() + f.clcd.toStdString());
    }
    EXPECT_GE(ME221::rows(m219Filter("202403")).rowCount(), 19);
}

TEST_F(Me219Test, GroupedGridAndItsExcelChoices)
{
    TME219F f;
    send(f, "MANY_EXCEL", 1);
    EXPECT_EQ(TestMessages::texts(), QStringList{"Excel 로 Down Load 할 자료가 존재하지 않습니다."});
    TestMessages::clear();
    search(f);
    TGridView *v = f.View1;
    ASSERT_EQ(v->rowCount(), 5);
    TGridGrouping::groupBy(v, v->columnIndex("MEKB"));
    TGridModel *m = v->model();
    const int cnt = v->columnIndex("CNT"), amnt = v->columnIndex("AMNT");
    QStringList groups;
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->isGroupRow(r))
            groups << m->index(r, cnt).data().toString().trimmed() + "|" + m->index(r, amnt).data().toString();
    EXPECT_EQ(groups.size(), 5);
    EXPECT_TRUE(groups.contains("1|1,234,567")) << groups.join(' ').toStdString();
    EXPECT_EQ(v->footerText(cnt).trimmed(), "5");

    send(f, "EXCEL"); // the choice list's screen: nothing
    EXPECT_TRUE(TestMessages::all().empty());
    send(f, "MANY_EXCEL", 1);
    ASSERT_TRUE(TestMessages::all().empty()) << TestMessages::texts().join('|').toStdString();
    const QJsonObject grid = ExcelTestPython::dump(TExcelFiles::lastOpenedFile()).value("cells").toObject();
    QStringList columnA;
    for (int r = 1; r <= 12; ++r)
        columnA << grid.value(QStringLiteral("Sheet1!A%1").arg(r)).toObject().value("value").toVariant().toString();
    EXPECT_EQ(columnA.at(0), "구분");
    EXPECT_EQ(columnA.count(QStringLiteral("구분 : 전파")), 1) << columnA.join('|').toStdString();
    EXPECT_EQ(columnA.count(QStringLiteral("구분 : AOR")), 1);

    // Boxes ticked after the search do not title the rows it made.
    f.ac_mekb->clickItem(0);
    f.ac_mekb->clickItem(1);
    ASSERT_EQ(f.ac_mekb->checkedText(), "전파");
    send(f, "MANY_EXCEL", 2);
    ASSERT_TRUE(TestMessages::all().empty()) << TestMessages::texts().join('|').toStdString();
    const QJsonObject rows = ExcelTestPython::dump(TExcelFiles::lastOpenedFile()).value("cells").toObject();
    EXPECT_EQ(rows.value("Sheet1!A1").toObject().value("value").toString(), "전체 광고주 브랜드 매체사 매체별 SUM");
    // The total row as a reader that does not recalculate sees it: the grid's footer figures.
    const QJsonArray stored = ExcelTestPython::runJson(
        QStringLiteral("import sys, json, openpyxl\n"
                       "ws = openpyxl.load_workbook(sys.argv[1], data_only=True).active\n"
                       "print(json.dumps({'total': [ws.cell(8, c).value for c in range(1, ws.max_column + 1)]}))\n"),
        {TExcelFiles::lastOpenedFile()}).value("total").toArray();
    const QList<int> shown = v->visibleColumns();
    ASSERT_EQ(stored.size(), shown.size());
    EXPECT_EQ(stored.at(0).toDouble(-1), 5); // the record count
    int compared = 0;
    for (int k = 0; k < shown.size(); ++k) {
        // The sums of the footer (the count column's footer counts rows; the sheet sums it).
        if (v->column(shown[k]).valueType != QLatin1String("Float") || v->column(shown[k]).footer != TGridSummary::Sum)
            continue;
        ++compared;
        EXPECT_EQ(stored.at(k).toDouble(-1), v->footerValue(shown[k]).toDouble()) << v->column(shown[k]).caption.toStdString();
    }
    EXPECT_GE(compared, 6);
    // Captions in row 2, the five rows from row 3 as the grouped grid orders them, then the total row.
    EXPECT_EQ(rows.value("Sheet1!A3").toObject().value("value").toString(), "AOR");
    EXPECT_TRUE(m219RowHasValue(rows, 7));
    EXPECT_TRUE(m219RowHasValue(rows, 8)); // the total row
    EXPECT_FALSE(m219RowHasValue(rows, 9));
}

TEST_F(Me219Test, TargetChangeEmptiesAndThePrintoutHasSubtotals)
{
    TME219F f;
    search(f);
    ASSERT_EQ(f.View1->rowCount(), 5);
    f.ac_dskb->setCurrentIndex(1);
    EXPECT_EQ(f.View1->rowCount(), 0);
    TestMessages::clear();
    int shown = 0;
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        QStringList texts;
        for (const TPreparedPage &p : rep.preparedPages())
            texts << p.texts();
        EXPECT_EQ(texts.count("소계"), 5) << texts.join('|').toStdString();
        EXPECT_EQ(texts.count("합계"), 1);
        EXPECT_TRUE(texts.contains("2024.02"));
        EXPECT_TRUE(TestSupport::reportFits(rep));
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("ME219F-print.png"), 110));
        return true;
    });
    send(f, "PRINT");
    EXPECT_EQ(TestMessages::texts(), QStringList{"먼저 조회를 해 주세요."});
    f.ac_dskb->setCurrentIndex(0);
    f.ProBTNClick(); // the kinds stay ticked
    send(f, "PRINT");
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 1);

    // The rows of the printout: the subtotal after each kind and the total at the end.
    const LevelReport::TTable p = ME219::printRows(f.table());
    ASSERT_EQ(p.rowCount(), 11);
    EXPECT_EQ(p.value(1, "MEKB").toString(), "소계");
    EXPECT_DOUBLE_EQ(p.value(1, "AMNT").toDouble(), 1234567);
    EXPECT_EQ(p.value(10, "MEKB").toString(), "합계");
    EXPECT_DOUBLE_EQ(p.value(10, "SUSU").toDouble(), 2750);
}

TEST_F(Me219Test, RecordScreenGroupsFocusesAndExports)
{
    TME221F f;
    f.resize(1200, 480);
    f.show();
    search(f);
    TGridView *v = f.View1;
    ASSERT_EQ(v->rowCount(), 11);
    EXPECT_EQ(v->focusedRecord(), v->recordAt(0));
    QStringList captions;
    for (int c : v->visibleColumns())
        captions << v->column(c).caption;
    EXPECT_EQ(captions, (QStringList{"구분", "년", "월", "본부명", "팀 명", "광고주명", "브랜드명", "매체사명", "매체명", "소재명",
                                     "건수", "광고비", "광고부가세", "광고비계", "수수료", "수수료부가세", "수수료계"}));
    TGridGrouping::groupBy(v, v->columnIndex("MEKB"));
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ME221F.png")));
    send(f, "MANY_EXCEL", 2);
    ASSERT_TRUE(TestMessages::all().empty()) << TestMessages::texts().join('|').toStdString();
    const QJsonObject rows = ExcelTestPython::dump(TExcelFiles::lastOpenedFile()).value("cells").toObject();
    EXPECT_EQ(rows.value("Sheet1!A1").toObject().value("value").toString(), "테스트");
    // No total row after the eleven records (rows 3 to 13).
    EXPECT_TRUE(m219RowHasValue(rows, 13));
    EXPECT_FALSE(m219RowHasValue(rows, 14));
}

// The shipped templates print the rows with their subtotals under the screen's title.
TEST_F(Me219Test, ShippedTemplatesPrint)
{
    for (const char *name : {"ME219FR", "ME221FR"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(installReport(QString::fromLatin1(name)));
    }
    TME219F sums;
    TME221F records;
    search(sums);
    search(records);
    QStringList titles;
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        const TPreparedPage &p = rep.preparedPages().front();
        titles << p.find("FR_title")->text;
        EXPECT_EQ(p.find("FR_titleSub")->text, "(2024.02~2024.02)");
        EXPECT_TRUE(p.texts().contains("소계"));
        EXPECT_TRUE(TestSupport::reportFits(rep));
        EXPECT_TRUE(rep.exportPdf(TestSupport::grabFile(titles.size() == 1 ? "ME219FR.pdf" : "ME221FR.pdf")));
        return true;
    });
    send(sums, "PRINT");
    send(records, "PRINT");
    TReport::setOutputHook({});
    QFile::remove(TPaths::reportFile("ME219FR"));
    QFile::remove(TPaths::reportFile("ME221FR"));
    EXPECT_EQ(titles, (QStringList{"광고주 브랜드 매체사 매체별 SUM", "광고주 브랜드 매체사 매체별 건별"}));
}

} // namespace
