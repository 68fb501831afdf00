// Moving online records to a new owner: the five kinds of rows listed with their amounts and
// shown numbers, the ticked rows rewritten in one transaction, an empty new person keeping
// each row's person, and a failing update that leaves every row as it was.

#include "OnlineFixture.h"

#include "core/grid/Grid.h"
#include "online/ON2919P.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

using namespace OnlineTest;

namespace {

class OwnerChangeTest : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        Db::exec("INSERT INTO pe200t (pe_bncd, pe_bnnm) VALUES ('B1', '온라인본부')");
        Db::exec("INSERT INTO pe200t (pe_bncd, pe_bnnm) VALUES ('B2', '디지털본부')");
        makeTeam("B2", "T2", "디지털2팀");
        makeEmployee("S0002", "박새담", "B2", "T2");
        // Banner: one project with rows, one without.
        makeProject("202601001");
        makeLine("202601001", "001", "00", 1000, 0);
        makeLine("202601001", "001", "01", 0, 600);
        makeProject("202601002");
        makeProject("202603001"); // outside the period
        // Keyword: a billing row that also carries a charge amount (listed twice), a charge row.
        keyword("me610t", "202601", "001", "A", 5000, 300, {});
        keyword("me610t", "202601", "002", "B", 0, 800, {});
        keyword("me620t", "202602", "001", "", 0, 900, "2");
        // Viral: a project with two payment lines.
        Db::exec("INSERT INTO me651t (in_yymm, in_ilno, in_clcd, in_brcd, in_desc, in_amnt, in_aesb, in_aetm, in_aebn) "
                 "VALUES ('202602', '001', 'A0001', '001', '바이럴', 7000, 'S0001', 'T1', 'B1')");
        for (const char *l : {"001", "002"})
            Db::exec("INSERT INTO me652t (in_yymm, in_ilno, in_lino, in_dhmt) VALUES ('202602', '001', :p_l, 250)", {{":p_l", l}});
    }
    static void keyword(const char *table, const char *yymm, const char *ilno, const char *chng, double cgmt, double wjmt, const QString &cgst)
    {
        const bool billing = QLatin1String(table) == QLatin1String("me610t");
        Db::exec(QStringLiteral("INSERT INTO %1 (in_yymm, in_ilno, in_chng, in_clcd, in_brcd, in_desc, in_aesb, in_aetm, in_aebn, %2 in_wjmt, "
                                "in_sumt, in_cgst) VALUES (:p_y, :p_i, :p_c, 'A0001', '001', '키워드', 'S0001', 'T1', 'B1', %3 :p_w, 40, :p_s)")
                     .arg(QLatin1String(table), billing ? QStringLiteral("in_cgmt,") : QString(), billing ? QStringLiteral(":p_g,") : QString()),
                 billing ? TBinds{{":p_y", yymm}, {":p_i", ilno}, {":p_c", chng}, {":p_g", cgmt}, {":p_w", wjmt}, {":p_s", cgst.isEmpty() ? QVariant() : QVariant(cgst)}}
                         : TBinds{{":p_y", yymm}, {":p_i", ilno}, {":p_c", chng}, {":p_w", wjmt}, {":p_s", cgst}});
    }
    static void list(TON2919F &f, bool banner = true, bool keyword = true, bool viral = true)
    {
        f.ac_styy->setCurrentText("2026");
        f.ac_stmm->setCurrentText("01");
        f.ac_enyy->setCurrentText("2026");
        f.ac_enmm->setCurrentText("02");
        f.CB_vann->setChecked(banner);
        f.CB_keyw->setChecked(keyword);
        f.CB_vira->setChecked(viral);
        f.searchBtnClick();
    }
    static int row(TON2919F &f, const QString &srt, const QString &srt2, const QString &prno)
    {
        return f.View1->locate({"SRT", "SRT2", "PRNO"}, {srt, srt2, prno});
    }
    static QString owners()
    {
        return text("SELECT LIST(k, ' ') FROM (SELECT in_prno || ':' || in_aesb || in_aebn || in_aetm AS k FROM me510t UNION ALL "
                    "SELECT in_yymm || in_ilno || ':' || in_aesb || in_aebn || in_aetm FROM me610t UNION ALL "
                    "SELECT in_yymm || in_ilno || ':' || in_aesb || in_aebn || in_aetm FROM me620t UNION ALL "
                    "SELECT in_yymm || in_ilno || ':' || in_aesb || in_aebn || in_aetm FROM me651t ORDER BY 1)");
    }
    static void target(TON2919F &f, const QString &sabn)
    {
        f.ac_aesb->setText(sabn);
        f.ac_aebu->setText("T2");
        f.ac_aebn->setText("B2");
    }
};

TEST_F(OwnerChangeTest, ListsEveryKindWithItsAmountsNumbersAndNames)
{
    TON2919F f;
    list(f);
    ASSERT_TRUE(f.resultOpen());
    struct Case { const char *srt, *srt2, *prno, *prono, *srnm2; QVariant cgmt, jsmt, nasu; };
    const Case cases[] = {
        {"1", "", "202601001", "2026-01-001", "", 1000.0, 600.0, 400.0},
        {"1", "", "202601002", "2026-01-002", "", QVariant(), QVariant(), QVariant()}, // no rows: empty amounts
        {"2", "1", "202601001", "2026-01-001", "청구", 5000.0, 0.0, 0.0},
        {"2", "2", "202601001", "2026-01-001", "충전", 0.0, 300.0, 0.0}, // the billing row with a charge amount again
        {"2", "2", "202601002", "2026-01-002", "충전", 0.0, 800.0, 0.0},
        {"2", "3", "202602001", "2026-02001", "정산", 900.0, 900.0, 40.0}, // no dash before the settlement serial
        {"3", "1", "202602001", "2026-02-001", "바이럴", 7000.0, 500.0, 0.0},
    };
    EXPECT_EQ(f.View1->rowCount(), int(std::size(cases)));
    for (const Case &c : cases) {
        const int r = row(f, c.srt, c.srt2, c.prno);
        ASSERT_GE(r, 0) << c.srt << c.srt2 << c.prno;
        EXPECT_EQ(f.View1->value(r, "PRONO").toString(), QString::fromLatin1(c.prono));
        EXPECT_EQ(f.View1->value(r, "SRNM2").toString().trimmed(), QString::fromUtf8(c.srnm2));
        for (auto [field, want] : {std::pair{"CGMT", c.cgmt}, {"JSMT", c.jsmt}, {"NASU", c.nasu}}) {
            const QVariant got = f.View1->value(r, field);
            if (want.isNull())
                EXPECT_TRUE(got.isNull()) << c.prno << field;
            else
                EXPECT_DOUBLE_EQ(got.toDouble(), want.toDouble()) << c.srt << c.srt2 << c.prno << field;
        }
        EXPECT_EQ(f.View1->value(r, "CLNM").toString(), QStringLiteral("한빛전자"));
        EXPECT_EQ(f.View1->value(r, "SANM").toString(), QStringLiteral("김담당"));
        EXPECT_EQ(f.View1->value(r, "TMNM").toString(), QStringLiteral("온라인1팀"));
        EXPECT_EQ(f.View1->value(r, "BNNM").toString(), QStringLiteral("온라인본부"));
    }
    f.resize(1200, 600);
    f.show();
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ON2919F.png")));
    // One business and a person filter.
    f.ac_sabn->setText("S0002");
    list(f, false, true, false);
    EXPECT_EQ(f.View1->rowCount(), 0);
    f.ac_sabn->setText("S0001");
    list(f, false, true, false);
    EXPECT_EQ(f.View1->rowCount(), 4);
    // A refused search leaves no row of the one before to tick and change.
    for (const char *end : {"13", ""}) {
        f.ac_enmm->setCurrentText(end);
        TestMessages::clear();
        f.searchBtnClick();
        EXPECT_EQ(TestMessages::texts(), QStringList{"종료년월이 맞지 않습니다."}) << end;
        EXPECT_EQ(f.View1->rowCount(), 0) << end;
        EXPECT_FALSE(f.resultOpen()) << end;
        f.ac_enmm->setCurrentText("02");
        f.searchBtnClick();
        ASSERT_EQ(f.View1->rowCount(), 4);
    }
    list(f, false, false, false);
    EXPECT_EQ(f.View1->rowCount(), 0);
    EXPECT_FALSE(f.resultOpen());
}

TEST_F(OwnerChangeTest, RefusalsInOrderWriteNothing)
{
    const QString before = owners();
    TON2919F f;
    f.ProcessBTNClick();
    EXPECT_TRUE(TestMessages::contains("먼저 조회를 해 주세요.!!"));
    list(f, false, false, false);
    EXPECT_TRUE(TestMessages::contains("한 개의 매체에는 Check 해야 합니다."));
    list(f);
    f.View1->tickAll(false);
    TestMessages::clear();
    f.ProcessBTNClick();
    EXPECT_TRUE(TestMessages::contains("변경 할 데이터를 Check 해 주세요!!"));
    f.View1->setTicked(0, true);
    TestMessages::answerNext({false});
    f.ProcessBTNClick(); // no new person, and the user says No
    TestMessages::clear();
    TestMessages::answerNext({true});
    f.ProcessBTNClick();
    EXPECT_TRUE(TestMessages::contains("변경팀이 없습니다. 팀코드에서 Enter를 눌러 주세요!!"));
    f.ac_aebu->setText("T2");
    TestMessages::answerNext({true});
    f.ProcessBTNClick();
    EXPECT_TRUE(TestMessages::contains("변경본부가 없습니다. 팀코드에서 Enter를 눌러 주세요!!"));
    f.ac_aebn->setText("B2");
    f.ac_aesb->setText("S0002");
    TestMessages::answerNext({false});
    f.ProcessBTNClick(); // the count question answered No
    EXPECT_EQ(owners(), before);
}

TEST_F(OwnerChangeTest, TickedRowsOfEveryKindMoveTogetherAndTheOthersKeepTheirOwner)
{
    TON2919F f;
    list(f);
    f.View1->tickAll(false);
    for (auto [srt, srt2, prno] : {std::tuple{"1", "", "202601001"}, {"2", "1", "202601001"}, {"2", "2", "202601001"},
                                   {"2", "3", "202602001"}, {"3", "1", "202602001"}})
        f.View1->setTicked(row(f, srt, srt2, prno), true);
    target(f, "S0002");
    TestMessages::clear();
    TestMessages::answerNext({true});
    f.ProcessBTNClick();
    EXPECT_TRUE(TestMessages::contains("Check한 데이터 5건을 변경 하시겠습니까 ?"));
    EXPECT_TRUE(TestMessages::contains("변경 되었습니다."));
    EXPECT_EQ(owners(), QStringLiteral("202601001:S0002B2T2 202601001:S0002B2T2 202601002:S0001B1T1 202601002:S0001B1T1 "
                                       "202602001:S0002B2T2 202602001:S0002B2T2 202603001:S0001B1T1"));
    // The reports by person see the new owner at once: the banner view reads the project's.
    EXPECT_EQ(text("SELECT LIST(DISTINCT sabn) FROM banner_ad2 WHERE prno = '202601001'"), QStringLiteral("S0002"));

    // No new person: every ticked row keeps its person and moves to the new team.
    f.View1->tickAll(false);
    f.View1->setTicked(row(f, "1", "", "202601002"), true);
    target(f, "");
    TestMessages::answerNext({true, true});
    f.ProcessBTNClick();
    EXPECT_EQ(text("SELECT in_aesb || in_aebn || in_aetm FROM me510t WHERE in_prno = '202601002'"), QStringLiteral("S0001B2T2"));
}

TEST_F(OwnerChangeTest, AFailingUpdateLeavesEveryRowAsItWas)
{
    TON2919F f;
    list(f);
    f.View1->tickAll(true);
    target(f, "S0002");
    const QString before = owners();
    // The viral projects come last in the list: their update fails after the others ran.
    Db::exec("CREATE EXCEPTION e_kept 'viral kept'");
    Db::exec("CREATE TRIGGER me651t_keep FOR me651t BEFORE UPDATE AS BEGIN EXCEPTION e_kept; END");
    TestMessages::clear();
    TestMessages::answerNext({true});
    f.ProcessBTNClick();
    EXPECT_TRUE(TestMessages::contains("처리실패."));
    EXPECT_FALSE(TestMessages::contains("변경 되었습니다."));
    EXPECT_EQ(owners(), before);
    Db::exec("DROP TRIGGER me651t_keep");
}

TEST_F(OwnerChangeTest, ClicksDuringTheChangeOnThisAndAnotherTabDoNothing)
{
    // Enough rows for the change to let the window live between them.
    for (int i = 3; i <= 999; ++i)
        for (const char *yymm : {"202601", "202602"})
            Db::exec("INSERT INTO me610t (in_yymm, in_ilno, in_chng, in_clcd, in_brcd, in_desc, in_aesb, in_aetm, in_aebn, in_cgmt, in_wjmt) "
                     "VALUES (:p_y, :p_i, 'A', 'A0001', '001', '키워드', 'S0001', 'T1', 'B1', 10, 0)",
                     {{":p_y", QString::fromLatin1(yymm)}, {":p_i", QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))}});
    TON2919F f, other;
    for (TON2919F *w : {&f, &other}) {
        list(*w, false, true, false);
        w->View1->tickAll(true);
        target(*w, "S0002");
        w->resize(900, 500);
        w->show();
    }
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));
    TestMessages::clear();
    int rounds = 0;
    {
        TestSupport::TClicksDuringWrite clicks({f.ProcessBTN, other.ProcessBTN});
        f.ProcessBTNClick();
        rounds = clicks.rounds();
    }
    EXPECT_GT(rounds, 0);
    // One question and one notice: no click started a second change.
    ASSERT_EQ(TestMessages::all().size(), 2u) << TestMessages::texts().join(" | ").toStdString();
    EXPECT_EQ(TestMessages::all().back().text, QStringLiteral("변경 되었습니다."));
    // As a run without clicks: every keyword row to the new owner, the others as they were.
    EXPECT_EQ(count("SELECT COUNT(*) FROM me610t WHERE in_aesb = 'S0002' AND in_aebn = 'B2' AND in_aetm = 'T2'"),
              count("SELECT COUNT(*) FROM me610t"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM me510t WHERE in_aesb = 'S0002'"), 0);
}

} // namespace
