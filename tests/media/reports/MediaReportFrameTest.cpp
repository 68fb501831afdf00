// The media report frame through a small screen of this test: the union of the eight media
// tables as data (members, order, "union all", bound codes), the role columns with the AOR
// and digital particulars, "대상", the checks of a search in their order, the level rows and
// the footer, the printout from the built-in layout, and the rights on print and Excel.

#include "tests/media/MediaFixture.h"

#include "core/PublicFuncMedia.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "media/MediaChoice.h"
#include "media/MediaRecord.h"
#include "media/reports/MediaReportForm.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace MediaTest;

namespace {

MediaReport::TDesc mrfDesc()
{
    MediaReport::TDesc d;
    d.caption = QStringLiteral("매체실적(시험)");
    d.title = QStringLiteral("매체별 광고비 실적");
    d.layoutStamp = QStringLiteral("20191017");
    d.divisionTeam = true;
    d.reportName = QStringLiteral("MEFRAMETESTFR"); // never shipped: the built-in layout prints
    d.noSearchMessage = QStringLiteral("조회를 먼저 하십시요.");
    LevelReport::TLayout &l = d.layout;
    l.columns = {
        {QStringLiteral("MEKB"), QStringLiteral("MEKB"), {}, 0},
        {QStringLiteral("KDNM"), QStringLiteral("KDNM"), QStringLiteral("구분"), 70},
        {QStringLiteral("CLCD"), QStringLiteral("CLCD"), QStringLiteral("광고주"), 60},
        {QStringLiteral("CLNM"), QStringLiteral("CLNM"), QStringLiteral("광고주명"), 120},
        {QStringLiteral("MSNM"), QStringLiteral("MSNM"), QStringLiteral("매체사명"), 120},
        {QStringLiteral("AMNT"), QStringLiteral("AMNT"), QStringLiteral("광고비"), 100, true, true},
        {QStringLiteral("SUSU"), QStringLiteral("SUSU"), QStringLiteral("수수료"), 100, true, true},
        {QStringLiteral("SRT"), QStringLiteral("SRT"), {}, 0},
    };
    l.levelAlias = QStringLiteral("SRT");
    l.colourCodes = {QStringLiteral("2"), QStringLiteral("3")};
    d.builtIn.name = QStringLiteral("MEFRAMETESTFR");
    d.builtIn.mark = QStringLiteral("<매체실적>");
    d.builtIn.columns = {{QStringLiteral("구분"), QStringLiteral("KDNM"), 10},
                         {QStringLiteral("광고주명"), QStringLiteral("CLNM"), 20},
                         {QStringLiteral("매체사명"), QStringLiteral("MSNM"), 20},
                         {QStringLiteral("광고비"), QStringLiteral("AMNT"), 14},
                         {QStringLiteral("수수료"), QStringLiteral("SUSU"), 14}};
    d.builtIn.money = {QStringLiteral("AMNT"), QStringLiteral("SUSU")};
    d.builtIn.levelName = QStringLiteral("SRT");
    return d;
}

// A screen of the frame: the placements per medium and advertiser, a subtotal per medium and
// the grand total.
class TTestMediaFrame : public TMediaReportForm
{
public:
    TTestMediaFrame() : TMediaReportForm(mrfDesc()) { finishSetup(); }

    static LevelReport::TTable build(const MediaReport::TFilter &f)
    {
        using namespace LevelReport;
        TQuery q;
        q.source = QStringLiteral("(") + MediaReport::unionSql(f, MediaReport::commonRoles(), &q.binds) + QStringLiteral(") m");
        q.levelAlias = QStringLiteral("SRT");
        q.columns = {column("MEKB", "m.MEKB"), column("CLCD", "m.CLCD"), column("MSCD", "m.MSCD"),
                     column("AMNT", "COALESCE(m.AMNT, 0)", sum()), column("SUSU", "COALESCE(m.SUSU, 0)", sum())};
        q.levels = {TLevel{"1", {}, {}, true}, TLevel{"2", {"MEKB"}, {{"CLCD", "zzzzz"}, {"MSCD", "zzzzz"}}},
                    TLevel{"3", {}, {{"MEKB", "Z"}, {"CLCD", "zzzzz"}, {"MSCD", "zzzzz"}}}};
        const QStringList kinds = MediaChoice::kindNames();
        QMap<QString, QVariant> none;
        q.select = {item("MEKB"),
                    item("KDNM", "CASE u.MEKB WHEN '1' THEN '전파' WHEN '2' THEN '인쇄' WHEN '3' THEN 'CATV' WHEN '4' THEN '인터넷' "
                                 "WHEN '5' THEN '옥외' WHEN '6' THEN 'IPTV' WHEN '7' THEN '디지털' WHEN '8' THEN 'AOR' END",
                         byLevel({{"2", QStringLiteral("소계")}, {"3", QStringLiteral("합계")}})),
                    item("CLCD"), item("CLNM", "c.ad_clnm", lookup({"CLCD"})), item("MSNM", "s.ad_clnm", lookup({"MSCD"})),
                    item("AMNT"), item("SUSU"), item("SRT")};
        q.joins = {QStringLiteral("LEFT JOIN client c ON c.ad_clcd = u.CLCD"), QStringLiteral("LEFT JOIN client s ON s.ad_clcd = u.MSCD")};
        q.order = {QStringLiteral("u.MEKB"), QStringLiteral("u.CLCD"), QStringLiteral("u.MSCD"), QStringLiteral("u.SRT")};
        return LevelReport::build(q, {QStringLiteral("AMNT"), QStringLiteral("SUSU")});
    }

protected:
    LevelReport::TTable rows(const MediaReport::TFilter &f) override { return build(f); }
};

void mrfInsert(const QString &table, const QString &p, const QMap<QString, QVariant> &cols) { insertRow(table, p, cols); }

MediaReport::TFilter mrfFilter(const QStringList &ticked, const QString &from = "202402", const QString &to = "202402")
{
    MediaReport::TFilter f;
    for (const QString &k : MediaChoice::kindNames())
        f.kinds << (ticked.contains(k) ? k : QString());
    f.from = from;
    f.to = to;
    f.target = "A";
    return f;
}

// "MEKB:CLCD:AMNT:SUSU:SRT" of every row.
QStringList mrfLines(const LevelReport::TTable &t)
{
    QStringList out;
    for (int r = 0; r < t.rowCount(); ++r)
        out << QStringLiteral("%1:%2:%3:%4:%5")
                   .arg(t.value(r, "MEKB").toString(), t.value(r, "CLCD").toString(),
                        QString::number(t.value(r, "AMNT").toDouble()), QString::number(t.value(r, "SUSU").toDouble()),
                        t.value(r, "SRT").toString());
    return out;
}

class MediaReportFrameTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001", "A");
        PublicVar().SessionLoginDate = "2024-02-05";
        makeClient("A0001", "한빛상사");
        makeClient("A0002", "가람식품");
        makeBrand("A0001", "001", "봄신상");
        makeClient("B0001", "나래방송");
        makeClient("B0002", "다온미디어");
        makeMediaCode("10001", "나래TV", "B0001");
        makeStaff("1001", "홍길동", "10", "11", "매체1팀");
        // One placement of each kind in February 2024 (advertiser A0001, media company B0001,
        // executed), one service placement and one of another month.
        int n = 0;
        for (MediaRecord::TMediaKind k : MediaRecord::allKinds()) {
            const MediaRecord::TMediaTable &t = MediaRecord::mediaTable(k);
            QMap<QString, QVariant> c{{"yymm", "202402"}, {"ilno", "0001"}, {"clcd", "A0001"}, {"brcd", "001"},
                                      {"amnt", 1000 * t.kindIndex()}, {"susu", 100}, {"bncd", "10"}, {"tmcd", "11"}};
            if (k == MediaRecord::TMediaKind::Aor) {
                c.insert("gucd", "B0001");
                c.insert("kubn", "M"); // a media-agency fee counts as a negative commission
                c.insert("mecd", "10001");
            } else {
                c.insert("mscd", "B0001");
                c.insert("mecd", "10001");
                c.insert("exec", n++ % 2 ? "집행" : QVariant()); // executed, typed or not
            }
            mrfInsert(t.table, t.prefix, c);
        }
        mrfInsert("me170t", "dt", {{"yymm", "202402"}, {"ilno", "0002"}, {"clcd", "A0002"}, {"mscd", "B0002"},
                                   {"amnt", 500}, {"susu", 50}, {"mksu", 30}, {"exec", "서비스"}});
        mrfInsert("me130t", "ca", {{"yymm", "202403"}, {"ilno", "0001"}, {"clcd", "A0001"}, {"mscd", "B0001"}, {"amnt", 9}});
    }
};

// Members and their order as data: the ticked kinds, in the kind list's order, every one but
// the first preceded by "union all".
TEST_F(MediaReportFrameTest, UnionMembersFollowTheKindListOrder)
{
    struct {
        QStringList ticked;
        QStringList tables;
    } cases[] = {
        {{"전체"}, {"ME110T", "ME120T", "ME130T", "ME140T", "ME150T", "ME160T", "ME170T", "ME180T"}},
        {{"인쇄", "디지털"}, {"ME120T", "ME170T"}},
        {{"AOR", "전파"}, {"ME110T", "ME180T"}},
        {{"옥외"}, {"ME150T"}},
    };
    for (const auto &c : cases) {
        TBinds b;
        const QString sql = MediaReport::unionSql(mrfFilter(c.ticked), MediaReport::commonRoles(), &b);
        const QStringList members = sql.split(" union all ");
        ASSERT_EQ(members.size(), c.tables.size()) << sql.toStdString();
        for (int i = 0; i < members.size(); ++i) {
            EXPECT_TRUE(members[i].startsWith("SELECT ")) << i;
            EXPECT_TRUE(members[i].contains(" FROM " + c.tables[i] + " WHERE")) << c.tables[i].toStdString();
        }
        EXPECT_FALSE(sql.startsWith("union all"));
    }
    // "전체" with single kinds still ticked (the list unticks them; a filter may not) takes all.
    TBinds b;
    EXPECT_EQ(MediaReport::unionSql(mrfFilter({"전체", "인쇄"}), {"amnt"}, &b).count(" union all "), 7);
}

TEST_F(MediaReportFrameTest, RowsPerMediumWithTheAorAndDigitalParticulars)
{
    const LevelReport::TTable t = TTestMediaFrame::build(mrfFilter({"전체"}));
    EXPECT_EQ(mrfLines(t).join(' ').toStdString(), (QStringList{"1:A0001:1000:100:1", "1:zzzzz:1000:100:2", "2:A0001:2000:100:1", "2:zzzzz:2000:100:2",
                                     "3:A0001:3000:100:1", "3:zzzzz:3000:100:2", "4:A0001:4000:100:1", "4:zzzzz:4000:100:2",
                                     "5:A0001:5000:100:1", "5:zzzzz:5000:100:2", "6:A0001:6000:100:1", "6:zzzzz:6000:100:2",
                                     // digital: the markup counts with the commission, a missing one as 0
                                     "7:A0001:7000:100:1", "7:A0002:500:80:1", "7:zzzzz:7500:180:2",
                                     // AOR 'M': the commission negated
                                     "8:A0001:8000:-100:1", "8:zzzzz:8000:-100:2", "Z:zzzzz:36500:680:3"}).join(' ').toStdString());
    EXPECT_EQ(t.value(0, "CLNM").toString(), "한빛상사");
    EXPECT_EQ(t.value(0, "MSNM").toString(), "나래방송");
    EXPECT_EQ(t.value(1, "KDNM").toString(), "소계");
    EXPECT_TRUE(t.value(1, "CLNM").isNull());
}

TEST_F(MediaReportFrameTest, TargetAndCodeFiltersAreBoundAndSkipAorWhereTheyShould)
{
    struct {
        const char *what;
        std::function<void(MediaReport::TFilter &)> set;
        QStringList media; // MEKB of the detail rows
    } cases[] = {
        {"all", [](auto &) {}, {"1", "2", "3", "4", "5", "6", "7", "7", "8"}},
        // 집행: typed or empty; AOR rows are never filtered by it.
        {"executed", [](auto &f) { f.target = "1"; }, {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {"service", [](auto &f) { f.target = "2"; }, {"7", "8"}},
        // The AOR member takes the media company from bm_gucd.
        {"media company", [](auto &f) { f.mscd = "B0002"; }, {"7"}},
        {"media company of AOR", [](auto &f) { f.mscd = "B0001"; }, {"1", "2", "3", "4", "5", "6", "7", "8"}},
        // A medium code does not apply to AOR.
        {"medium", [](auto &f) { f.mecd = "10001"; }, {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {"medium of AOR alone", [](auto &f) { f.mecd = "99999"; f.kinds = mrfFilter({"AOR"}).kinds; }, {"8"}},
        {"advertiser and brand", [](auto &f) { f.clcd = "A0001"; f.brcd = "001"; }, {"1", "2", "3", "4", "5", "6", "7", "8"}},
        {"division and team", [](auto &f) { f.bncd = "10"; f.tmcd = "12"; }, {}},
        // Typed codes are parameters: a quote finds nothing and changes nothing.
        {"quoted", [](auto &f) { f.clcd = "A'||'"; f.mscd = "B'; DELETE FROM me110t; --"; }, {}},
        // A from key after the to key is not refused; it finds nothing.
        {"reversed", [](auto &f) { f.from = "202403"; f.to = "202402"; }, {}},
        {"two months", [](auto &f) { f.to = "202403"; }, {"1", "2", "3", "3", "4", "5", "6", "7", "7", "8"}},
    };
    const QString before = TestSupport::snapshot({"me110t", "me130t", "me170t", "me180t"});
    for (const auto &c : cases) {
        MediaReport::TFilter f = mrfFilter({"전체"});
        c.set(f);
        TBinds b;
        const QString sql = MediaReport::unionSql(f, MediaReport::commonRoles(), &b);
        EXPECT_FALSE(sql.contains("A0001") || sql.contains("'||'") || sql.contains("DELETE")) << c.what;
        const LevelReport::TTable t = TTestMediaFrame::build(f);
        QStringList media;
        for (int r = 0; r < t.rowCount(); ++r)
            if (t.value(r, "SRT").toString() == "1")
                media << t.value(r, "MEKB").toString();
        EXPECT_EQ(media, c.media) << c.what;
    }
    EXPECT_EQ(TestSupport::snapshot({"me110t", "me130t", "me170t", "me180t"}), before);
}

TEST_F(MediaReportFrameTest, ChecksOfASearchInTheirOrder)
{
    TTestMediaFrame f;
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"매체구분을 선택 Check 해 주세요"});
    EXPECT_FALSE(f.isOpen());

    // Ticking "전체" after other kinds unticks and greys them.
    f.ac_mekb->clickItem(2);
    f.ac_mekb->clickItem(7);
    f.ac_mekb->clickItem(0);
    EXPECT_EQ(MediaChoice::ticked(f.ac_mekb), (QStringList{"전체", "", "", "", "", "", "", "", ""}));
    EXPECT_FALSE(f.ac_mekb->isItemEnabled(2));

    // A brand without an advertiser: at Enter in the brand field and at the search.
    f.ac_brcd->setText("001");
    TestMessages::clear();
    enter(f.ac_brcd);
    EXPECT_EQ(TestMessages::texts(), QStringList{"광고주코드가 있어야 합니다."});
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"브랜드코드가 있으면 광고주 코드도 있어야 합니다"});
    EXPECT_FALSE(f.isOpen());

    // Empty months take the login date's month and show it; a name lookup on Enter.
    f.ac_brcd->clear();
    f.ac_clcd->setText("A0001");
    enter(f.ac_clcd);
    EXPECT_EQ(f.ac_clnm->text(), "한빛상사");
    f.ac_bncd->setText("77");
    TestMessages::clear();
    enter(f.ac_bncd);
    EXPECT_EQ(TestMessages::texts(), QStringList{"본부코드가 없습니다."});
    f.ac_bncd->clear();
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join('|').toStdString();
    EXPECT_EQ(f.ac_year->currentText() + f.ac_mnth->currentText() + f.ac_year2->currentText() + f.ac_mnth2->currentText(),
              "2024022024" "02");
    EXPECT_EQ(f.searched().clcd, "A0001");
    ASSERT_TRUE(f.isOpen());

    // The footer adds the detail rows alone; a subtotal equals its detail rows.
    TGridView *v = f.View1;
    EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex("AMNT")).toDouble(), 36000);
    EXPECT_DOUBLE_EQ(v->footerValue(v->columnIndex("SUSU")).toDouble(), 600); // AOR's 100 negated

    // A reversed period: the notice and an empty list under the level rows.
    f.ac_year->setEditText("2024");
    f.ac_mnth->setEditText("03");
    f.ac_year2->setEditText("2024");
    f.ac_mnth2->setEditText("02");
    TestMessages::clear();
    f.ProBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{"조회결과가 없습니다."});
}

TEST_F(MediaReportFrameTest, PrintsTheBuiltInLayoutWithoutItsTemplateAndAsksRights)
{
    TTestMediaFrame f;
    ASSERT_FALSE(QFileInfo::exists(TPaths::reportFile("MEFRAMETESTFR")));
    int shown = 0;
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        ++shown;
        const TPreparedPage &p = rep.preparedPages().front();
        EXPECT_EQ(p.find("FR_title")->text, "매체별 광고비 실적");
        EXPECT_EQ(p.find("FR_titleSub")->text, "(2024.02~2024.02)");
        EXPECT_TRUE(p.texts().contains("한빛상사")) << p.texts().join('|').toStdString();
        EXPECT_TRUE(p.texts().contains("합계"));
        EXPECT_TRUE(TestSupport::reportFits(rep));
        EXPECT_TRUE(rep.exportPdf(TestSupport::grabFile("MediaReportFrame.pdf")));
        EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile("MediaReportFrame.png"), 110));
        return true;
    });
    TestMessages::clear();
    send(f, "PRINT");
    EXPECT_EQ(TestMessages::texts(), QStringList{"조회를 먼저 하십시요."});
    EXPECT_EQ(shown, 0);

    f.ac_mekb->clickItem(0);
    for (QComboBox *c : {f.ac_year, f.ac_year2})
        c->setEditText("2024");
    for (QComboBox *c : {f.ac_mnth, f.ac_mnth2})
        c->setEditText("02");
    f.ProBTN->click();
    TestMessages::clear();
    send(f, "PRINT");
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join('|').toStdString();

    // Without the print right a "PRINT" does nothing at all.
    Db::exec("UPDATE trcont SET tr_ret4 = 'Y' WHERE tr_kubn = '01'");
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_inse, ad_dele, ad_prin, ad_exce) "
             "VALUES ('200009', 'MediaReportForm', '2', '', '', '', '')");
    TestSupport::loginAs("200009", "", "이조회");
    TestMessages::clear();
    send(f, "PRINT");
    send(f, "EXCEL");
    TReport::setOutputHook({});
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(TestMessages::texts().isEmpty());
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("MediaReportFrame-screen.png")));
}

} // namespace
