// The quick searches: the rows read once per typed search and filtered per keystroke with
// "%" and "_" as wildcards, the month bases, "취소", and the export of the filtered rows.

#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/excel/ExcelFiles.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "production/reports/TR1012P.h"
#include "production/reports/TR1013P.h"
#include "tests/core/ExcelTestPython.h"
#include "tests/production/ProductionFixture.h"

#include <QComboBox>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace ProdTest;

namespace {

class QuickSearchTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeClient("A0001", "한빛상사");
        makeClient("C0001", "나래기획");
        makeClient("C0002", "다온스튜디오");
        makeClient("C0003", "나래_인쇄");
        makeEmployee("100001", "김기획");
        job("G202401001", "광고주 설명회 영상", "2024-05-10", "");
        job("G202402001", "신제품 광고", "", "2024-02-20");
        job("G202403001", "사보 제작", "", "");
        job("G202404001", "광고 캠페인", "2024-04-02", "");
        for (const char *vendor : {"C0001", "C0002", "C0003"})
            makeSettlementLine({"G202401001", "1000", QString::fromLatin1(vendor).right(2), QString::fromLatin1(vendor), 1000});
        makeSettlementLine({"G202402001", "2000", "01", "C0001", 500, 0, "부", {}, "*"});
    }
    static void job(const char *krno, const char *desc, const QString &cgdt, const QString &jsdt)
    {
        TJobSpec s{QString::fromLatin1(krno)};
        s.cgdt = cgdt;
        s.jsdt = jsdt;
        s.aesb = QStringLiteral("100001");
        makeJob(s);
        Db::exec("UPDATE tr110t SET ga_desc = :p_d WHERE ga_krno = :p_k", {{":p_d", QString::fromUtf8(desc)}, {":p_k", QString::fromLatin1(krno)}});
    }
    static void period(TQuickSearchForm &f, const char *y1, const char *m1, const char *y2, const char *m2)
    {
        f.ac_year->setEditText(QString::fromLatin1(y1));
        f.ac_mnth->setEditText(QString::fromLatin1(m1));
        f.ac_year2->setEditText(QString::fromLatin1(y2));
        f.ac_mnth2->setEditText(QString::fromLatin1(m2));
    }
    static QStringList shown(TGridView *v, const char *field)
    {
        QStringList out;
        for (int i = 0; i < v->recordCount(); ++i)
            out << v->value(v->recordAt(i), QString::fromLatin1(field)).toString().trimmed();
        return out;
    }
};

TEST_F(QuickSearchTest, TypingLoadsOnceAndFiltersPerKeystroke)
{
    TTR1012F f;
    EXPECT_EQ(f.ProBTN->text(), "취소");
    EXPECT_EQ(f.ac_kubn->currentText(), "의뢰월");
    period(f, "2024", "01", "2024", "03");
    f.searchBox()->setText("광고");
    EXPECT_EQ(f.loads(), 1);
    // The order month is the job number's: April's job is not read, whatever its dates.
    EXPECT_EQ(f.View1->rowCount(), 3);
    EXPECT_EQ(shown(f.View1, "NEYG"), (QStringList{"광고주 설명회 영상", "신제품 광고"}));
    f.searchBox()->setText("광고주");
    EXPECT_EQ(f.loads(), 1);
    EXPECT_EQ(shown(f.View1, "NEYG"), QStringList{"광고주 설명회 영상"});
    EXPECT_EQ(shown(f.View1, "JOBNO"), QStringList{"G-2024-01-001"});
    EXPECT_EQ(shown(f.View1, "AENM"), QStringList{"김기획"});
    // "%" and "_" are wildcards of the text.
    f.searchBox()->setText("광고%영상");
    EXPECT_EQ(shown(f.View1, "NEYG"), QStringList{"광고주 설명회 영상"});
    f.searchBox()->setText("사_");
    EXPECT_EQ(shown(f.View1, "NEYG"), QStringList{"사보 제작"});

    // The export holds the filtered rows only, with the count and sum row.
    f.searchBox()->setText("광고");
    auto book = TPublicFUNC::GridDownWorkbook(f.View1, "실행의뢰 Quick 검색", "Yes");
    const QString file = TestSupport::grabFile("TR1012F.xlsx");
    QString error;
    ASSERT_TRUE(book->saveAs(file, &error)) << error.toStdString();
    const QJsonObject o = ExcelTestPython::runJson("import sys, json, openpyxl\n"
                                                   "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                                   "rows = [[c.value for c in r] for r in ws.iter_rows()]\n"
                                                   "print(json.dumps({'title': rows[0][0], 'n': len(rows)}, default=str))\n",
                                                   {file});
    EXPECT_EQ(o["title"].toString(), "실행의뢰 Quick 검색");
    EXPECT_EQ(o["n"].toInt(), 2 + 2 + 1);
    // The toolbar's "EXCEL" hands the grid as filtered to the export.
    const QDir folder(TExcelFiles::privateFolder());
    const QStringList before = folder.entryList({"실행의뢰 Quick 검색*.xlsx"}, QDir::Files);
    send(f, "EXCEL");
    QStringList made = folder.entryList({"실행의뢰 Quick 검색*.xlsx"}, QDir::Files);
    for (const QString &b : before)
        made.removeAll(b);
    ASSERT_EQ(made.size(), 1);
    const QJsonObject shownBook = ExcelTestPython::runJson("import sys, json, openpyxl\n"
                                                           "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                                                           "print(json.dumps({'n': ws.max_row}, default=str))\n",
                                                           {folder.filePath(made.first())});
    EXPECT_EQ(shownBook["n"].toInt(), 2 + 2 + 1);

    // Emptied text empties the grid; a changed basis counts from the next load on.
    f.searchBox()->clear();
    EXPECT_EQ(f.View1->rowCount(), 0);
    f.ac_kubn->setCurrentText("정산월");
    f.searchBox()->setText("광");
    EXPECT_EQ(f.loads(), 2);
    EXPECT_EQ(f.View1->rowCount(), 1); // only the settled job
    f.ac_kubn->setCurrentText("청구월");
    f.searchBox()->setText("광고");
    EXPECT_EQ(f.loads(), 2);
    // "취소": emptied without a search, the rows closed; the next letter reads again.
    f.ProBTN->click();
    EXPECT_TRUE(f.searchBox()->text().isEmpty());
    EXPECT_EQ(f.View1->rowCount(), 0);
    period(f, "2024", "04", "2024", "05");
    f.searchBox()->setText("광");
    EXPECT_EQ(f.loads(), 3);
    EXPECT_EQ(shown(f.View1, "NEYG"), (QStringList{"광고 캠페인", "광고주 설명회 영상"}));
}

TEST_F(QuickSearchTest, VendorSearchShowsALineRowPerVendorAndNoneForAJobWithoutLines)
{
    TTR1013F f;
    // An unknown basis reads every job.
    f.ac_kubn->setEditText("전체");
    f.searchBox()->setText("나래");
    ASSERT_EQ(f.View1->rowCount(), 3 + 1 + 2); // three lines, one line, two jobs without lines
    EXPECT_EQ(shown(f.View1, "WJNM"), (QStringList{"나래_인쇄", "나래기획", "나래기획"}));
    EXPECT_EQ(shown(f.View1, "SNGB"), (QStringList{"", "", "가지급"}));
    f.searchBox()->setText("나래_");
    EXPECT_EQ(shown(f.View1, "WJNM"), (QStringList{"나래_인쇄", "나래기획", "나래기획"})); // "_" is any one character
    f.searchBox()->setText("다온");
    EXPECT_EQ(shown(f.View1, "JOBNO"), QStringList{"G-2024-01-001"});
    EXPECT_EQ(f.loads(), 1);
    f.resize(1400, 400);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1013F.png")));
}

} // namespace
