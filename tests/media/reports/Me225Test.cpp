// The all-media record query: each kind reads its table into its view with the view's
// columns, the amounts as the Part gives them (digital and AOR commission parts 0 when
// empty), the material-name filter, the kind change, Excel, and the user's grouping as a new
// user would try it.

#include "tests/media/MediaFixture.h"

#include "core/Main.h"
#include "core/PublicFunc.h"
#include "core/excel/ExcelFiles.h"
#include "core/grid/Grid.h"
#include "core/grid/GridGrouping.h"
#include "core/grid/GridModel.h"
#include "media/reports/ME225P.h"
#include "tests/core/ExcelTestPython.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <gtest/gtest.h>

using namespace MediaTest;

namespace {

ME225::TFilter m225Filter(int kind)
{
    ME225::TFilter f;
    f.kind = kind;
    f.from = "202402";
    f.to = "202402";
    return f;
}

// Visible captions of a view in order.
QStringList m225Captions(TGridView *v)
{
    QStringList out;
    for (int c : v->visibleColumns())
        out << v->column(c).caption;
    return out;
}

class Me225Test : public DbTest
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
        makeBrand("A0001", "001", "봄신상");
        makeMediaCode("10001", "나래TV", "B0001");
        makeStaff("1001", "홍길동", "10", "11", "매체1팀");
        Db::exec("INSERT INTO pe200t (pe_bncd, pe_bnnm) VALUES ('10', '매체본부')");
        const QMap<QString, QVariant> base{{"yymm", "202402"}, {"clcd", "A0001"}, {"brcd", "001"}, {"bncd", "10"},
                                           {"tmcd", "11"}, {"sabn", "1001"}, {"mecd", "10001"}};
        auto with = [&base](QMap<QString, QVariant> more) {
            for (auto it = base.begin(); it != base.end(); ++it)
                if (!more.contains(it.key()))
                    more.insert(it.key(), it.value());
            return more;
        };
        // Broadcast: a TV record on Monday and a radio record, direct trade, invoiced.
        insertRow("me110t", "bm", with({{"ilno", "0001"}, {"mekb", "1"}, {"mscd", "B0001"}, {"amnt", 1000}, {"amvt", 100.5},
                                         {"susu", 150}, {"yo2", "*"}, {"jick", "1"}, {"sjnm", "봄편"}}));
        insertRow("me110t", "bm", with({{"ilno", "0002"}, {"mekb", "2"}, {"mscd", "B0001"}, {"amnt", 500}, {"invo", "I"},
                                         {"dmba", "D"}, {"sjnm", "여름편"}}));
        // A broadcast record of another month.
        insertRow("me110t", "bm", with({{"yymm", "202403"}, {"ilno", "0001"}, {"mekb", "1"}, {"amnt", 7}}));
        // Print: a newspaper and a magazine.
        insertRow("me120t", "pm", with({{"ilno", "0001"}, {"ingu", "1"}, {"mscd", "B0001"}, {"amnt", 2000}, {"amvt", 200.7},
                                         {"dnsu", "5"}, {"siz1", 37}, {"colr", "C"}, {"youl", 15}}));
        insertRow("me120t", "pm", with({{"ilno", "0002"}, {"ingu", "2"}, {"mscd", "B0001"}, {"amnt", 300}, {"page", "2"},
                                         {"colr", "B"}}));
        // CATV: two advertisers, three records.
        insertRow("me130t", "ca", with({{"ilno", "0001"}, {"mscd", "B0001"}, {"amnt", 100}, {"susu", 10}, {"cgcd", "A0002"}}));
        insertRow("me130t", "ca", with({{"ilno", "0002"}, {"mscd", "B0001"}, {"amnt", 200}, {"susu", 20}}));
        insertRow("me130t", "ca", with({{"ilno", "0003"}, {"clcd", "A0002"}, {"brcd", QVariant()}, {"mscd", "B0001"},
                                         {"amnt", 400}, {"amvt", 40}}));
        insertRow("me140t", "it", with({{"ilno", "0001"}, {"mscd", "B0001"}, {"amnt", 50}, {"amvt", 5.5}, {"youl", 12.5}}));
        // Outdoor: its own medium name under the code "00000".
        insertRow("me150t", "oy", with({{"ilno", "0001"}, {"mscd", "B0001"}, {"mecd", "00000"}, {"menm", "강남역 전광판"},
                                         {"amnt", 60}}));
        insertRow("me160t", "ip", with({{"ilno", "0001"}, {"mscd", "B0001"}, {"amnt", 70}}));
        // Digital: markup and commission; and one with an empty markup.
        insertRow("me170t", "dt", with({{"ilno", "0001"}, {"mscd", "B0001"}, {"amnt", 8000}, {"mksu", 200}, {"susu", 800},
                                         {"suvt", 80}, {"rpcd", "A0002"}}));
        insertRow("me170t", "dt", with({{"ilno", "0002"}, {"mscd", "B0001"}, {"amnt", 1000}, {"susu", 800}, {"suvt", 80}}));
        // AOR: a media-agency fee and one without commission VAT.
        insertRow("me180t", "bm", with({{"ilno", "0001"}, {"gucd", "B0001"}, {"kubn", "M"}, {"amnt", 5000}, {"susu", 1000},
                                         {"suvt", 100}}));
        insertRow("me180t", "bm", with({{"ilno", "0002"}, {"gucd", "B0001"}, {"kubn", "J"}, {"amnt", 3000}, {"susu", 300}}));
    }
    void TearDown() override
    {
        QDir(TPaths::gridFolder()).removeRecursively();
        DbTest::TearDown();
    }
    static void search(TME225F &f, int kindIndex)
    {
        f.ac_mekb->setCurrentIndex(kindIndex);
        f.ac_year->setEditText("2024");
        f.ac_mnth->setEditText("02");
        f.ac_year2->setEditText("2024");
        f.ac_mnth2->setEditText("02");
        f.ProBTNClick();
    }
};

// Each of the twelve kinds: its view, the view's columns and the records of its table.
TEST_F(Me225Test, EachKindShowsItsViewWithItsColumnsAndRecords)
{
    const QStringList names{"본부명", "팀명", "광고주명", "브랜드명"};
    const QStringList amounts{"건수", "광고비", "광고비부가세", "광고비계"};
    const QStringList commission{"수수료", "수수료부가세", "수수료계"};
    const QStringList broadcast = QStringList{"매체", "년", "월"} + names +
                                  QStringList{"매체사명", "매체명", "담당자", "단가"} + amounts + commission +
                                  QStringList{"소재명", "프로그램", "직거래", "시급", "방송상태", "회수", "초수", "인보이스",
                                              "DMB", "DataNo", "일", "월", "화", "수", "목", "금", "토"};
    const QStringList catv = QStringList{"년", "월"} + names + QStringList{"매체사", "매체명", "담당자"} + amounts + commission +
                             QStringList{"청구처명", "대행처명", "소재명", "프로그램명", "시작일", "종료일", "청구일", "집행구분", "인보이스"};
    const QStringList print = QStringList{"년", "월", "구분"} + names + QStringList{"매체사", "매체명", "담당자", "단가"} + amounts +
                              QStringList{"수수료율"} + commission +
                              QStringList{"단수", "컬러", "청구처명", "대행처명", "소재명", "의뢰일", "게재일", "청구일", "집행구분", "인보이스"};
    const QStringList internet = QStringList{"년", "월"} + names + QStringList{"매체사명", "매체명", "담당자"} + amounts +
                                 QStringList{"수수료율"} + commission +
                                 QStringList{"청구처명", "대행처명", "소재명", "시작일", "종료일", "청구일", "집행구분", "인보이스"};
    struct {
        const char *text;
        int view;
        QStringList captions;
        QStringList media; // the kind column of each record, or the advertiser
    } cases[] = {
        {"TV/Radio", 1, broadcast, {"TV", "Radio"}}, {"TV", 1, broadcast, {"TV"}},        {"Radio", 1, broadcast, {"Radio"}},
        {"CATV", 2, catv, {"한빛상사", "한빛상사", "가람식품"}},                               {"신문/잡지", 3, print, {"신문", "잡지"}},
        {"신문", 3, print, {"신문"}},                  {"잡지", 3, print, {"잡지"}},          {"인터넷", 4, internet, {"한빛상사"}},
        {"옥외", 5, internet, {"한빛상사"}},           {"IPTV", 2, catv, {"한빛상사"}},       {"디지털", 2, catv, {"한빛상사", "한빛상사"}},
        {"AOR", 2, catv, {"한빛상사", "한빛상사"}},
    };
    TME225F f;
    ASSERT_EQ(f.ac_mekb->count(), 12);
    for (int i = 0; i < 12; ++i) {
        SCOPED_TRACE(cases[i].text);
        EXPECT_EQ(f.ac_mekb->itemText(i), QString::fromUtf8(cases[i].text));
        search(f, i);
        TGridView *v = f.shownView();
        EXPECT_EQ(v->objectName(), QStringLiteral("View%1").arg(cases[i].view));
        EXPECT_FALSE(v->isHidden());
        EXPECT_EQ(m225Captions(v), cases[i].captions);
        const QString kindField = cases[i].view == 1 ? "MEKBNM" : cases[i].view == 3 ? "INGU" : "CLNM";
        QStringList got;
        for (int p = 0; p < v->recordCount(); ++p)
            got << v->value(v->recordAt(p), kindField).toString();
        EXPECT_EQ(got, cases[i].media);
        EXPECT_EQ(v->focusedRecord(), v->recordCount() ? v->recordAt(0) : -1);
    }
    EXPECT_TRUE(TestMessages::all().empty()) << TestMessages::texts().join("|").toStdString();
}

// The amounts and texts of single records, as the Part's cases give them; the digital
// commission and the AOR commission total count an empty part as 0.
// Each kind's records read without joins nor order, named and ordered after the read, give
// every cell of the kind's statement, on records whose codes carry trailing blanks, name
// nothing or are Null, whose amounts are Null or negative fractions, read out of key order,
// on the period's last month, and outdoor records of '00000 ' without their own name.
TEST_F(Me225Test, RecordsReadWithoutJoinsGiveTheStatementsCells)
{
    using MediaRecord::TMediaKind;
    const QVariant null(QMetaType::fromType<QString>());
    const QVariant nullAmount(QMetaType::fromType<double>());
    for (TMediaKind kind : MediaRecord::allKinds()) {
        const MediaRecord::TMediaTable &t = MediaRecord::mediaTable(kind);
        const bool aor = kind == TMediaKind::Aor;
        const QString company = aor ? "gucd" : "mscd", agency = kind == TMediaKind::Digital ? "rpcd" : "dhcd";
        auto add = [&](QMap<QString, QVariant> cols, const QStringList &codes) {
            // codes: company, medium, billing party, agency
            cols.insert(company, codes.at(0));
            if (!aor)
                cols.insert("mecd", codes.at(1));
            if (!aor && kind != TMediaKind::Broadcast) {
                cols.insert("cgcd", codes.at(2));
                cols.insert(agency, codes.at(3));
            }
            // Flags with trailing blanks, a day of blanks alone, a kind that labels nothing.
            const bool first = cols.value("ilno") == "0009";
            if (kind == TMediaKind::Broadcast) {
                cols.insert("mekb", first ? "1" : "3");
                cols.insert("yo3", " ");
                cols.insert("yo5", first ? "x " : "");
                cols.insert("jick", first ? "1 " : "2");
            }
            if (kind == TMediaKind::Print) {
                cols.insert("ingu", first ? "1 " : "2");
                cols.insert("colr", first ? "C " : "X");
            }
            if (!aor)
                cols.insert("invo", first ? "I " : "i");
            if (aor)
                cols.insert("kubn", "M");
            insertRow(t.table, t.prefix, cols);
        };
        const QString outdoorCode = kind == TMediaKind::Outdoor ? "00000 " : "10001";
        add({{"yymm", "202402"}, {"ilno", "0009"}, {"clcd", "A0001 "}, {"brcd", "001 "}, {"bncd", "10 "}, {"tmcd", "11 "},
             {"sabn", "1001 "}, {"amnt", nullAmount}, {"amvt", nullAmount}, {"suvt", 3.5}, {"sjnm", "끝편 "}},
            {"B0001 ", "10001 ", "A0002 ", "A0002 "});
        add({{"yymm", "202402"}, {"ilno", "0008"}, {"clcd", "A0099"}, {"brcd", "999"}, {"bncd", "99"}, {"tmcd", null},
             {"sabn", "9999"}, {"amnt", -10.5}, {"amvt", 0.25}, {"susu", -3.25}},
            {"B0099", "99999", "A0099", ""});
        add({{"yymm", "202403"}, {"ilno", "0005"}, {"clcd", null}, {"brcd", null}, {"bncd", null}, {"tmcd", "11"},
             {"sabn", null}, {"amnt", 1.75}},
            {"", outdoorCode, "A0001", "A0001"});
    }
    for (const ME225::TKind &k : ME225::kinds()) {
        ME225::TFilter f = m225Filter(k.value);
        f.to = "202403";
        TBinds binds;
        const QString sql = ME225::sql(f, &binds);
        expectSameCells(ME225::rows(f), LevelReport::run(sql, binds, {"AMNT", "AMVT", "AMTT", "SUSU", "SUVT", "SUTT", "COST", "DNGA", "YOUL"}),
                        k.text.toStdString());
    }
    ME225::TFilter coded = m225Filter(1);
    coded.clcd = "A0001";
    coded.to = "202403";
    TBinds binds;
    const QString sql = ME225::sql(coded, &binds);
    expectSameCells(ME225::rows(coded), LevelReport::run(sql, binds, {"AMNT", "AMVT", "AMTT", "SUSU", "SUVT", "SUTT", "COST"}), "coded");
    EXPECT_EQ(ME225::rows(coded).rowCount(), 4);
}

TEST_F(Me225Test, RecordValuesOfEachTable)
{
    struct {
        int kind;
        int record;
        const char *field;
        QVariant value;
    } cases[] = {
        {1, 0, "MEKBNM", "TV"},       {1, 0, "AMTT", 1100.5},       {1, 0, "SUTT", 150.0},     {1, 0, "JICK", "직"},
        {1, 0, "YO2", "월"},          {1, 0, "YO1", ""},            {1, 0, "TMNTH", "02"},     {1, 0, "ILNO", "2024020001"},
        {1, 0, "SANM", "홍길동"},     {1, 0, "BNNM", "매체본부"},    {1, 0, "TMNM", "매체1팀"},  {1, 0, "BRNM", "봄신상"},
        {1, 0, "MENM", "나래TV"},     {1, 1, "INVO", "인보이스"},    {1, 1, "DMB", "DMB"},      {1, 1, "SUSU", QVariant()},
        {5, 0, "AMTT", 2200.0},       {5, 0, "DNSU", "5단37"},      {5, 0, "COLR", "컬러"},    {5, 0, "YOUL", 15.0},
        {5, 1, "DNSU", "2P"},         {5, 1, "COLR", "흑백"},       {5, 1, "SUTT", 0.0},
        {4, 0, "CGNM", "가람식품"},   {4, 0, "AMVT", 0.0},          {4, 2, "BRNM", QVariant()},
        {8, 0, "AMTT", 55.5},         {8, 0, "YOUL", 12.5},         {9, 0, "MENM", "강남역 전광판"},
        {11, 0, "SUSU", 1000.0},      {11, 0, "SUTT", 1080.0},      {11, 0, "DHNM", "가람식품"}, {11, 0, "PROG", " "},
        {11, 1, "SUSU", 800.0},       {11, 1, "SUTT", 880.0},
        {12, 0, "SUSU", -1000.0},     {12, 0, "SUVT", -100.0},      {12, 0, "SUTT", -1100.0},  {12, 0, "MSNM", "나래방송"},
        {12, 0, "CGNM", "한빛상사"},  {12, 0, "MENM", ""},          {12, 1, "SUSU", 300.0},    {12, 1, "SUVT", QVariant()},
        {12, 1, "SUTT", 300.0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.kind).arg(c.record).arg(c.field).toStdString());
        const LevelReport::TTable t = ME225::rows(m225Filter(c.kind));
        ASSERT_GT(t.rowCount(), c.record);
        const QVariant got = t.value(c.record, c.field);
        if (c.value.isNull())
            EXPECT_TRUE(got.isNull()) << got.toString().toStdString();
        else if (c.value.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(got.toDouble(), c.value.toDouble());
        else
            EXPECT_EQ(got.toString(), c.value.toString());
    }
}

TEST_F(Me225Test, MaterialNamesAndCodesFilter)
{
    struct {
        QString sjm1, sjm2, brcd;
        int rows;
    } cases[] = {
        {"봄편", "여름편", "", 2}, {"봄편", "", "", 1}, {"", "여름편", "", 2}, // the second alone: no condition
        {"가을편", "", "", 0},     {"", "", "002", 0},  {"", "", "001", 2},    // a brand without an advertiser filters
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.sjm1 + "/" + c.sjm2 + "/" + c.brcd).toStdString());
        ME225::TFilter f = m225Filter(1);
        f.sjm1 = c.sjm1;
        f.sjm2 = c.sjm2;
        f.brcd = c.brcd;
        EXPECT_EQ(ME225::rows(f).rowCount(), c.rows);
    }
    ME225::TFilter aor = m225Filter(12);
    aor.mscd = "B0001";  // the counterparty of an AOR fee
    aor.mecd = "99999";  // no medium on AOR: ignored
    EXPECT_EQ(ME225::rows(aor).rowCount(), 2);
    TBinds binds;
    const QString sql = ME225::sql(aor, &binds);
    EXPECT_TRUE(sql.contains("a.bm_gucd = :p_mscd"));
    EXPECT_FALSE(sql.contains(":p_mecd"));
    EXPECT_FALSE(sql.contains("B0001")); // bound, never spliced
}

TEST_F(Me225Test, KindChangeEmptiesAndExcelAnswers)
{
    TME225F f;
    send(f, "MANY_EXCEL", 1);
    ASSERT_EQ(TestMessages::texts(), QStringList{"처리할 내용이 없습니다."});
    TestMessages::clear();
    search(f, 3); // CATV
    EXPECT_EQ(f.View2->rowCount(), 3);
    send(f, "MANY_EXCEL", 1);
    EXPECT_TRUE(TestMessages::all().empty()) << TestMessages::texts().join("|").toStdString();
    const QString file = TExcelFiles::lastOpenedFile();
    ASSERT_TRUE(QFileInfo::exists(file));
    const QJsonObject d = ExcelTestPython::dump(file);
    EXPECT_EQ(d.value("cells").toObject().value("Sheet1!A1").toObject().value("value").toString(), "CATV조회현황");

    f.ac_mekb->setCurrentIndex(9); // IPTV: the same view, emptied
    EXPECT_EQ(f.shownView(), f.View2);
    EXPECT_EQ(f.View2->rowCount(), 0);
    send(f, "MANY_EXCEL", 1);
    EXPECT_EQ(TestMessages::texts(), QStringList{"처리할 내용이 없습니다."});
    TestMessages::clear();
    f.ac_mekb->setCurrentIndex(-1);
    send(f, "MANY_EXCEL", 1);
    f.ProBTNClick();
    EXPECT_EQ(TestMessages::texts(), (QStringList{"구분이 없습니다. ", "구분이 없습니다. "}));
}

// A search that loses its connection empties the kind's own grid too: nothing of the last
// search is shown or exported.
TEST_F(Me225Test, FailedSearchLeavesTheKindsViewEmpty)
{
    TME225F f;
    search(f, 3); // CATV
    ASSERT_EQ(f.View2->rowCount(), 3);
    TestSupport::disconnect();
    TestMessages::clear();
    f.ProBTN->click();
    ASSERT_EQ(TestMessages::all().size(), 1u);
    EXPECT_EQ(f.View2->rowCount(), 0);
    EXPECT_FALSE(f.isOpen());
    TestMessages::clear();
    const QString before = TExcelFiles::lastOpenedFile();
    send(f, "MANY_EXCEL", 1);
    EXPECT_EQ(TestMessages::texts(), QStringList{"처리할 내용이 없습니다."});
    EXPECT_EQ(TExcelFiles::lastOpenedFile(), before);
}

// One record's amount beyond what the arithmetic holds: the failure and no rows, as every
// other media report says it, never a footer wrong in its last digits; nothing to export.
TEST_F(Me225Test, AnAmountTheArithmeticCannotHoldFailsTheSearch)
{
    TME225F f;
    search(f, 3); // CATV
    ASSERT_EQ(f.View2->rowCount(), 3);
    const MediaRecord::TMediaTable &t = MediaRecord::mediaTable(MediaRecord::TMediaKind::Catv);
    Db::exec(QStringLiteral("UPDATE %1 SET %2 = 1e19 WHERE %3 = (SELECT MIN(%3) FROM %1)").arg(t.table, t.col("amnt"), t.col("ilno")));
    TestMessages::clear();
    f.ProBTN->click();
    ASSERT_EQ(TestMessages::all().size(), 1u) << TestMessages::texts().join('|').toStdString();
    EXPECT_TRUE(TestMessages::all().front().text.startsWith("처리실패.")) << TestMessages::all().front().text.toStdString();
    EXPECT_EQ(f.View2->rowCount(), 0);
    TestMessages::clear();
    const QString before = TExcelFiles::lastOpenedFile();
    send(f, "MANY_EXCEL", 1);
    EXPECT_EQ(TestMessages::texts(), QStringList{"처리할 내용이 없습니다."});
    EXPECT_EQ(TExcelFiles::lastOpenedFile(), before);
}

// A new user groups the CATV kind by 광고주명 with the mouse, sees counts and sums per group,
// ungroups with "그룹해제", and a grouping left on comes back at the next opening.
TEST_F(Me225Test, UserGroupsCatvByAdvertiserAndUngroups)
{
    {
        TME225F f;
        f.resize(1200, 520);
        f.show();
        search(f, 3);
        TGridView *v = f.View2;
        const int clnm = v->columnIndex("CLNM");
        std::unique_ptr<QMenu> menu(TGridGrouping::headerMenu(v, clnm));
        QAction *group = nullptr;
        for (QAction *a : menu->actions())
            if (a->objectName() == "groupColumn")
                group = a;
        ASSERT_TRUE(group);
        EXPECT_EQ(group->text(), "'광고주명' 으로 그룹");
        group->trigger();
        TGridModel *m = v->model();
        const int cnt = v->columnIndex("CNT"), amnt = v->columnIndex("AMNT"), susu = v->columnIndex("SUSU");
        QStringList groups;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->isGroupRow(r))
                groups << m->index(r, m->labelColumn).data().toString() + "|" + m->index(r, cnt).data().toString() + "|" +
                              m->index(r, amnt).data().toString() + "|" + m->index(r, susu).data().toString();
        EXPECT_EQ(groups, (QStringList{"광고주명 : 가람식품 (1건)|1|400|", "광고주명 : 한빛상사 (2건)|2|300|30"}));
        EXPECT_EQ(v->footerText(cnt), "3");
        EXPECT_EQ(TGridGrouping::area(v)->captions(), QStringList{"광고주명"});
        f.grab().save(TestSupport::grabFile("ME225F.png"));

        QTest::mouseClick(f.cxButton1, Qt::LeftButton);
        EXPECT_TRUE(v->groupColumns().isEmpty());
        EXPECT_EQ(m->rowCount(), 3);
        TGridGrouping::groupBy(v, clnm); // left on when the tab closes
    }
    TME225F g;
    EXPECT_EQ(g.View2->groupColumns(), QList<int>{g.View2->columnIndex("CLNM")});
    EXPECT_TRUE(g.View1->groupColumns().isEmpty());
    // Every view has its own layout file.
    for (int n = 1; n <= 5; ++n)
        EXPECT_TRUE(QFileInfo::exists(TPublicFUNC::GridIniFile("TME225F", QStringLiteral("View%1").arg(n))));
}

// "Grid초기화" from the grid's menu resets the layouts of all five views.
TEST_F(Me225Test, GridResetClearsEveryViewsLayout)
{
    {
        TME225F f;
        TGridGrouping::groupBy(f.View2, f.View2->columnIndex("CLNM"));
        TGridGrouping::groupBy(f.View5, f.View5->columnIndex("MSNM"));
    }
    auto *f = new TME225F;
    ASSERT_EQ(f->View5->groupColumns().size(), 1);
    f->show();
    QAction *reset = nullptr;
    for (QAction *a : f->View3->tableView()->actions())
        if (a->text() == "Grid초기화")
            reset = a;
    ASSERT_TRUE(reset);
    TestMessages::answerNext({true});
    reset->trigger();
    delete f;
    for (int n = 1; n <= 5; ++n)
        EXPECT_FALSE(QFileInfo::exists(TPublicFUNC::GridIniFile("TME225F", QStringLiteral("View%1").arg(n)))) << n;
    TME225F g;
    EXPECT_TRUE(g.View2->groupColumns().isEmpty());
    EXPECT_TRUE(g.View5->groupColumns().isEmpty());
}

TEST_F(Me225Test, OnlyExcelOnTheToolbarAndNoPrint)
{
    TME225F f;
    search(f, 0);
    TestMessages::clear();
    send(f, "PRINT");
    send(f, "EXCEL");
    EXPECT_TRUE(TestMessages::all().empty());
    send(f, "BTNREFRESH");
    EXPECT_EQ(TMbtn::vGet(4), 0);
    EXPECT_EQ(TMbtn::vGet(5), 1);
}

} // namespace
