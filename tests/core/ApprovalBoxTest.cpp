/*
 * Checks where the approval boxes of a report end up for a comma-separated approver list. A test
 * writes the list into AE015T, makes a report with a block of boxes, calls the TPublicFUNC placing
 * function for the right or left side, and compares visibility, texts and lefts with the expected
 * ones. The list must be stored before the placing call, and prepare() comes after it, because the
 * prepared page is checked too. Further tests cover the splitting of a list and the option that
 * works together with a list's length.
 */
#include "core/PublicFunc.h"
#include "core/report/Report.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// The approver lists and the company option, created here while the schema lacks them.
void ensureTables()
{
    // Both creations are guarded because SetUp runs before each test, and CREATE TABLE fails on a
    // table that is already there.
    if (!Db::tableExists(QStringLiteral("AE015T")))
        Db::exec(QStringLiteral("CREATE TABLE ae015t (cd_ilno VARCHAR(2) NOT NULL PRIMARY KEY, cd_name VARCHAR(50), cd_list VARCHAR(100))"));
    if (!Db::tableExists(QStringLiteral("TRCONT")))
        Db::exec(QStringLiteral("CREATE TABLE trcont (tr_kubn VARCHAR(2) NOT NULL PRIMARY KEY, tr_ret3 VARCHAR(1))"));
}

// cd_ilno is the primary key, so a second call with the same id fails while the first row is still
// there.
void putList(const QString &id, const QString &list)
{
    Db::exec(QStringLiteral("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES (:p_cd_ilno, :p_cd_name, :p_cd_list)"),
             {{QStringLiteral(":p_cd_ilno"), id}, {QStringLiteral(":p_cd_name"), QStringLiteral("시험양식")}, {QStringLiteral(":p_cd_list"), list}});
}

// Block 0 has no number in its names: ("RM", 0, 3) gives RM_3, while ("RM", 2, 3) gives RM2_3.
QString nm(const char *prefix, int srt, int i)
{
    return QLatin1String(prefix) + (srt ? QString::number(srt) : QString()) + u'_' + QString::number(i);
}

// Design positions of the template: box i at 1000 + 10 i, headings at 5000 / 5001.
double designLeft(int i) { return 1000 + 10 * i; }

// A template with both blocks of one block number, as the printing screens' templates hold them.
void addBlocks(TReport &r, int srt)
{
    // A report that already has a page gets the band on its first page, so blocks of several
    // numbers can share one report.
    TReportPage *p = r.pages().empty() ? r.addPage() : r.pages().front().get();
    TReportBand *b = p->addBand(TBandType::Title, 120, QStringLiteral("Approval%1").arg(srt));
    for (const char *side : {"R", "L"}) {
        const QString s = QLatin1String(side);
        for (int i = 1; i <= 6; ++i) {
            // The designed lefts run from 1010 to 1060, away from the expected lefts of the cases
            // and from -1000, so a box that was not moved can be told from one that was. The words
            // D1 to D6 show in the same way whether a title was replaced.
            b->addMemo(nm(s == u"R" ? "RM" : "LM", srt, i), designLeft(i), 0, 52.91, 18, QStringLiteral("D%1").arg(i));
            b->addShape(nm(s == u"R" ? "RTS" : "LTS", srt, i), designLeft(i), 0, 52.91, 18);
            b->addShape(nm(s == u"R" ? "RBS" : "LBS", srt, i), designLeft(i), 18, 52.91, 50);
        }
        b->addMemo(nm(s == u"R" ? "RM" : "LM", srt, 0), 5000, 0, 20, 68, QStringLiteral("결재"));
        b->addShape(nm(s == u"R" ? "RS" : "LS", srt, 0), 5001, 0, 26.46, 68);
    }
}

struct BoxCase
{
    const char *name;
    char side;               // 'R' or 'L'
    const char *kubn;
    // std::nullopt leaves AE015T without a row, while "   " stores a row with a blank list. On the
    // right both keep the design; on the left a missing row hides the block.
    std::optional<const char *> list; // the AE015T row of kubn; none: no row
    int srt;
    // For the right block this is the left of box six, from which the others are counted back; for
    // the left block it is the left of the first shown box, from which they are counted on.
    double shapLeft;
    // Per box 1..6: "title@left", "-" hidden, "=" as designed.
    std::array<const char *, 6> boxes;
    const char *heading;     // "-" hidden, "=" as designed, else the left of the heading text
};

// gtest finds this by the type of its argument, so it has to stay in the namespace of BoxCase;
// without it a failing case would be printed as raw bytes.
void PrintTo(const BoxCase &c, std::ostream *os) { *os << c.name; }

class ApprovalBoxes : public DbTest, public ::testing::WithParamInterface<BoxCase>
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ensureTables();
    }
};

TEST_P(ApprovalBoxes, SitWhereTheListPutsThem)
{
    const BoxCase &c = GetParam();
    if (c.list)
        putList(QString::fromUtf8(c.kubn), QString::fromUtf8(*c.list));
    TReport r;
    addBlocks(r, c.srt);
    if (c.side == 'R')
        TPublicFUNC::Set_FRFm_ApprovalR(r, QString::fromUtf8(c.kubn), c.shapLeft, c.srt);
    else
        TPublicFUNC::Set_FRFm_ApprovalL(r, QString::fromUtf8(c.kubn), c.shapLeft, c.srt);

    const char *m = c.side == 'R' ? "RM" : "LM", *ts = c.side == 'R' ? "RTS" : "LTS", *bs = c.side == 'R' ? "RBS" : "LBS";
    for (int i = 1; i <= 6; ++i) {
        SCOPED_TRACE(QStringLiteral("box %1").arg(i).toStdString());
        TMemoView *title = r.findMemo(nm(m, c.srt, i));
        TReportObject *top = r.findObject(nm(ts, c.srt, i)), *bottom = r.findObject(nm(bs, c.srt, i));
        // Stops the test when a name is not found, before the pointers are used.
        ASSERT_TRUE(title && top && bottom);
        const QString want = QString::fromUtf8(c.boxes[size_t(i - 1)]);
        if (want == u"-") {
            EXPECT_FALSE(title->visible || top->visible || bottom->visible);
            EXPECT_EQ(title->left, -1000);
            EXPECT_EQ(top->left, -1000);
            EXPECT_EQ(bottom->left, -1000);
            // "%%" keeps the words of the right block; every other hide empties the title.
            if (c.side == 'R' && QString::fromUtf8(c.kubn) == u"%%")
                EXPECT_EQ(title->text, QStringLiteral("D%1").arg(i));
            else
                EXPECT_EQ(title->text, "");
        } else if (want == u"=") {
            EXPECT_TRUE(title->visible && top->visible && bottom->visible);
            EXPECT_EQ(title->text, QStringLiteral("D%1").arg(i));
            EXPECT_EQ(title->left, designLeft(i));
            EXPECT_EQ(top->left, designLeft(i));
        } else {
            const QStringList parts = want.split(u'@');
            const double left = parts[1].toDouble();
            EXPECT_TRUE(title->visible && top->visible && bottom->visible);
            EXPECT_EQ(title->text, parts[0]);
            // The right block sets its title text 0.12 to the right of the two shapes: with 400.84
            // the text is at 400.96. On the left, text and shapes share one left. The tolerance
            // absorbs the rounding of sums with 52.91, which a double cannot hold exactly.
            EXPECT_NEAR(title->left, c.side == 'R' ? left + 0.12 : left, 1e-9);
            EXPECT_NEAR(top->left, left, 1e-9);
            EXPECT_NEAR(bottom->left, left, 1e-9);
        }
    }
    TReportObject *hm = r.findObject(nm(m, c.srt, 0)), *hs = r.findObject(nm(c.side == 'R' ? "RS" : "LS", c.srt, 0));
    const QString h = QString::fromUtf8(c.heading);
    if (h == u"-") {
        EXPECT_FALSE(hm->visible || hs->visible);
        EXPECT_EQ(hm->left, -1000);
        EXPECT_EQ(hs->left, -1000);
        // A hidden heading keeps its words, unlike a hidden title of the left block. The cast
        // holds because addBlocks creates this name with addMemo.
        EXPECT_EQ(static_cast<TMemoView *>(hm)->text, "결재");
    } else if (h == u"=") {
        EXPECT_TRUE(hm->visible && hs->visible);
        EXPECT_EQ(hm->left, 5000);
        EXPECT_EQ(hs->left, 5001);
    } else {
        // The heading text is expected 21 left of the first shown box and its shape another 5.46
        // further left: boxes from 400.84 give 379.84 and 374.38. A lone title in box six is the
        // exception; its heading is at 591.48, the place for two boxes (612.48 - 21).
        EXPECT_NEAR(hm->left, h.toDouble(), 1e-9);
        EXPECT_NEAR(hs->left, h.toDouble() - 5.46, 1e-9);
    }
    // The laid-out report shows exactly the visible boxes.
    TReportDataSet none;
    ASSERT_TRUE(r.prepare()) << r.lastError().toStdString();
    int shown = 0;
    // Counts one memo per box: the names of the shapes (RTS, RBS, LTS, LBS) do not start with RM
    // or LM, and the ending _0 is the heading.
    for (const auto &o : r.preparedPages()[0].objects)
        shown += o.name.startsWith(QLatin1String(m)) && !o.name.endsWith(u"_0");
    int expected = 0;
    // Boxes with a new place and boxes left as designed both count as shown, so
    // RightTwoTitlesFourEmpty expects 2 and RightNoRowKeepsTheDesign 6.
    for (const char *b : c.boxes)
        expected += QString::fromUtf8(b) != u"-";
    EXPECT_EQ(shown, expected);
}

// Box i of a right block: shap_left - (6 - i) x 52.91 when all six are filled.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApprovalBoxes,
    ::testing::Values(
        BoxCase{"RightSixTitles", 'R', "07", "담당,차장,부장,국장,본부장,대표", 0, 665.39,
                {"담당@400.84", "차장@453.75", "부장@506.66", "국장@559.57", "본부장@612.48", "대표@665.39"}, "379.84"},
        BoxCase{"RightTwoTitlesFourEmpty", 'R', "07", "담당,차장, , , , ", 0, 665.39,
                {"담당@612.48", "차장@665.39", "-", "-", "-", "-"}, "591.48"},
        BoxCase{"RightSingleTitleGoesToBoxSix", 'R', "07", "담당", 0, 665.39,
                {"-", "-", "-", "-", "-", "담당@665.39"}, "591.48"},
        BoxCase{"RightGapsCloseUpLastStaysInSix", 'R', "07", "담당,,부장,,,대표", 0, 994,
                {"담당@888.18", "부장@941.09", "-", "-", "-", "대표@994"}, "867.18"},
        BoxCase{"RightThreeTitlesLastToSix", 'R', "0G", "담당,과장,부장", 0, 665.39,
                {"담당@559.57", "과장@612.48", "-", "-", "-", "부장@665.39"}, "538.57"},
        BoxCase{"RightBlockNumberTwo", 'R', "31", "담당,차장,부장,국장,본부장,대표", 2, 665.39,
                {"담당@400.84", "차장@453.75", "부장@506.66", "국장@559.57", "본부장@612.48", "대표@665.39"}, "379.84"},
        BoxCase{"RightHiddenByPercent", 'R', "%%", "담당,차장", 0, 665.39, {"-", "-", "-", "-", "-", "-"}, "-"},
        BoxCase{"RightNoRowKeepsTheDesign", 'R', "99", std::nullopt, 0, 665.39, {"=", "=", "=", "=", "=", "="}, "="},
        BoxCase{"RightBlankListKeepsTheDesign", 'R', "98", "   ", 0, 665.39, {"=", "=", "=", "=", "=", "="}, "="},
        BoxCase{"LeftPercentHidesAll", 'L', "%%", std::nullopt, 0, 26.46, {"-", "-", "-", "-", "-", "-"}, "-"},
        BoxCase{"LeftNoRowHidesAll", 'L', "0A", std::nullopt, 0, 26.46, {"-", "-", "-", "-", "-", "-"}, "-"},
        BoxCase{"LeftSixEmptyPlaces", 'L', "0A", ",,,,,", 0, 26.46, {"-", "-", "-", "-", "-", "-"}, "-"},
        BoxCase{"LeftFourCommasThenTitle", 'L', "0A", ",,,,대표", 0, 26.46, {"-", "-", "-", "-", "-", "대표@26.46"}, "="},
        BoxCase{"LeftSixTitles", 'L', "0A", "담당,차장,부장,국장,본부장,대표", 0, 26.46,
                {"담당@26.46", "차장@79.37", "부장@132.28", "국장@185.19", "본부장@238.1", "대표@291.01"}, "="},
        BoxCase{"LeftGapsCloseUp", 'L', "0A", "담당,,부장,,,대표", 3, 26.46,
                {"담당@26.46", "부장@79.37", "-", "-", "-", "대표@132.28"}, "="}),
    [](const ::testing::TestParamInfo<BoxCase> &i) { return std::string(i.param.name); });

TEST(ApprovalTitles, PlacesOfAList)
{
    using A = std::array<QString, 6>;
    // Empty entries are skipped and the last title is held apart for the sixth place, so 부장 moves
    // up to place 2 while 대표 goes to 6. By the same rule a lone title lands in 6 and not in 1.
    EXPECT_EQ(TPublicFUNC::Approval_Titles(QStringLiteral("담당,,부장,,,대표")), (A{"담당", "부장", "", "", "", "대표"}));
    EXPECT_EQ(TPublicFUNC::Approval_Titles(QStringLiteral("담당")), (A{"", "", "", "", "", "담당"}));
    EXPECT_EQ(TPublicFUNC::Approval_Titles(QString()), (A{"", "", "", "", "", ""}));
    // Entries are kept untrimmed; places past the sixth are dropped, the last stays in box 6.
    EXPECT_EQ(TPublicFUNC::Approval_Titles(QStringLiteral("a, b,c,d,e,f,g,h")), (A{"a", " b", "c", "d", "e", "h"}));
}

class ApprovalSubBlock : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ensureTables();
        // Eight characters counting the commas, which is over the limit of five; the list of 0H
        // stays below it.
        putList(QStringLiteral("0G"), QStringLiteral("담당,차장,부장"));
        putList(QStringLiteral("0H"), QStringLiteral("담당"));
    }
    // tr_kubn is the primary key, so the old row is deleted first; this lets one test switch from
    // N to Y.
    void option(const QString &v)
    {
        Db::exec(QStringLiteral("DELETE FROM trcont WHERE tr_kubn = '01'"));
        Db::exec(QStringLiteral("INSERT INTO trcont (tr_kubn, tr_ret3) VALUES ('01', :p_tr_ret3)"), {{QStringLiteral(":p_tr_ret3"), v}});
    }
};

TEST_F(ApprovalSubBlock, NeedsTheOptionAndAListLongerThanFive)
{
    EXPECT_FALSE(TPublicFUNC::Get_sub_gulje(QStringLiteral("0G"))); // no options row
    option(QStringLiteral("N"));
    EXPECT_FALSE(TPublicFUNC::Get_sub_gulje(QStringLiteral("0G")));
    option(QStringLiteral("Y"));
    EXPECT_TRUE(TPublicFUNC::Get_sub_gulje(QStringLiteral("0G")));
    EXPECT_FALSE(TPublicFUNC::Get_sub_gulje(QStringLiteral("0H"))); // "담당", two characters
    // The option is still Y here, so the refusal is due to the missing list.
    EXPECT_FALSE(TPublicFUNC::Get_sub_gulje(QStringLiteral("ZZ"))); // no list
    EXPECT_FALSE(TPublicFUNC::Get_sub_gulje(QStringLiteral("'1")));
}

} // namespace

// A block built in code: the left set's 결재 strip stands at the margin before its first box,
// wherever the screen puts its sixth, so the laid-out boxes never run under it; both strips
// print their letters at their size.
class ApprovalBuiltBlock : public DbTest, public ::testing::WithParamInterface<double>
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ensureTables();
        putList(QStringLiteral("0A"), QStringLiteral("담당,차장,부장,국장,부사장,사장"));
        putList(QStringLiteral("07"), QStringLiteral("담당,차장,부장"));
    }
};

TEST_P(ApprovalBuiltBlock, LeftStripStandsAtTheMarginAndNothingCrossesTheTitles)
{
    TReport r;
    TReportPage *page = r.addPage();
    TReportBand *title = page->addBand(TBandType::Title, 80, QStringLiteral("ReportTitle1"));
    TPublicFUNC::AddApprovalBlock(title, QStringLiteral("L"), GetParam());
    TPublicFUNC::AddApprovalBlock(title, QStringLiteral("R"), 665.39);
    // Read before the placing calls, so these lefts are the ones AddApprovalBlock gave.
    EXPECT_NEAR(r.findObject(QStringLiteral("LS_0"))->left, 0, 1e-9);
    EXPECT_NEAR(r.findObject(QStringLiteral("LM_0"))->left, 5.46, 1e-9);
    // The left boxes start at 26.46 for both parameters. Six of them end at 26.46 + 6 x 52.91 =
    // 343.92, well before the right heading, whose shape is at 559.57 - 21 - 5.46 = 533.11 for
    // three titles.
    TPublicFUNC::Set_FRFm_ApprovalL(r, QStringLiteral("0A"), 26.46, 0);
    TPublicFUNC::Set_FRFm_ApprovalR(r, QStringLiteral("07"), 665.39, 0);
    ASSERT_TRUE(r.prepare()) << r.lastError().toStdString();
    EXPECT_TRUE(TestSupport::reportFits(r));
    const TPreparedPage &pg = r.preparedPages().front();
    ASSERT_TRUE(pg.find(QStringLiteral("LM_5")));
    EXPECT_EQ(pg.find(QStringLiteral("LM_5"))->text, QStringLiteral("부사장"));
    for (const char *strip : {"LM_0", "RM_0"}) {
        ASSERT_TRUE(pg.find(QString::fromLatin1(strip))) << strip;
        // pointSizeF gives -1 for a font sized in pixels, so such a font fails here too.
        EXPECT_DOUBLE_EQ(pg.find(QString::fromLatin1(strip))->font.pointSizeF(), 9.0) << strip;
    }
}

// The sixth box where the screens put it: at the strip (one box wide) or five boxes on.
INSTANTIATE_TEST_SUITE_P(SixthBox, ApprovalBuiltBlock, ::testing::Values(26.46, 26.46 + 5 * 52.91));
