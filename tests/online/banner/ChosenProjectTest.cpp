// The banner screens work on the project they show. A number typed into the project fields
// since the choice, a CANCEL, or another project picked in the list each leave the old
// project: its lists close, "수정" ends, and no command writes, stamps or deletes anything of
// either project until the new one is chosen.

#include "tests/online/OnlineFixture.h"

#include "core/grid/Grid.h"
#include "online/banner/ON262P.h"
#include "online/banner/ON263P.h"
#include "online/banner/ON265P.h"
#include "online/banner/ON280P.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include <functional>

using namespace OnlineTest;

namespace {

// Splits by position into year 2026, month 01 and serial 002, so typing 002 as the serial under
// 2026 and 01 spells this project's number.
const QString kOther = QStringLiteral("202601002");

// Each test leaves a project that was properly chosen and then issues a command. The helpers are
// static so that the lambdas in the case table, which capture nothing, can call them.
class ChosenProjectTest : public BannerTest
{
protected:
    // Both projects get a billing line and a charge with the same keys, 001 and 00. A command
    // aimed at the wrong project would therefore find a row to change, and the comparison would
    // show it.
    void SetUp() override
    {
        BannerTest::SetUp();
        for (const QString &p : {kPrno, kOther}) {
            makeProject(p);
            makeLine(p, "001", "00", 1000, 0);
            Db::exec("INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_mscd, in_desc, in_wjmt, in_wjvt, in_jidt, "
                     "in_sett) VALUES (:p, '001', '00', '202601', 'A', 'B0001', '충전', 500, 0, '2026-01-15', '1')",
                     {{":p", p}});
        }
    }
    // Takes the full path to a chosen project: type the three parts, search, then select the typed
    // number. 202601002 is entered as 2026, 01 and 002. A failed ASSERT returns from this helper
    // only, so the caller still runs on.
    template <class F> static void choose(F &f, const QString &prno)
    {
        f.ac_pryy->setCurrentText(prno.left(4));
        f.ac_prmm->setCurrentText(prno.mid(4, 2));
        f.ac_prno->setText(prno.mid(6));
        f.Search_Project();
        ASSERT_TRUE(f.SelectTypedProject());
    }
    static void clickLine(TON262F &f)
    {
        // A negative record means the line is not listed; the check stops before such an index
        // reaches the click.
        const int rec = f.View1->locate({"ILNO"}, {"001"});
        ASSERT_GE(rec, 0);
        f.View1CellClick(rec);
        ASSERT_EQ(f.mode(), "수정");
        f.ac_desc->setText("바뀐 내용");
        f.ac_cgmt->setText("7,000");
    }
    // What the banner commands write: billing lines with their flags, charges with theirs.
    static QString written()
    {
        // COALESCE is needed because joining a NULL makes the whole row's text NULL, and LIST
        // leaves NULLs out: a line without a flag would vanish from the comparison. With it, an
        // unset flag reads as '-' and a stamp shows as a difference. The project number is part of
        // the text, so a change in either project counts.
        return text("SELECT LIST(in_prno || in_ilno || in_dtno || COALESCE(in_desc, '') || CAST(in_cgmt AS INTEGER) || "
                    "COALESCE(in_cgst, '-') || COALESCE(in_jist, '-'), ';') FROM me530t") +
               '|' + text("SELECT LIST(in_prno || in_ilno || COALESCE(in_jist, '-') || COALESCE(in_jist2, '-'), ';') FROM me540t");
    }
};

TEST_F(ChosenProjectTest, ACommandAfterLeavingTheChosenProjectWritesNothingOfEither)
{
    // The action is a function because the cases use different screen classes. Each builds its own
    // screen, which is gone again before the tables are compared.
    struct Case {
        const char *why;
        std::function<void()> run;
        QString message;
    };
    const std::vector<Case> cases = {
        {"billing SAVE after typing another serial without Enter",
         [] {
             TON262F f;
             choose(f, kPrno);
             clickLine(f);
             f.ac_prno->setText("002");
             // Checked before the SAVE is sent, so that leaving the edit is shown to come from
             // typing alone and not from the refused command.
             EXPECT_EQ(f.mode(), "입력");
             EXPECT_FALSE(f.linesOpen());
             send(f, "SAVE");
         },
         "해당 Project 번호가 DataBase에 없습니다."},
        {"billing DELETE of a ticked line after typing another serial",
         [] {
             TON262F f;
             choose(f, kPrno);
             // The tick is set while the project is still chosen. The expected message is the one
             // for an empty selection, so the tick must not outlive the typed serial.
             f.View1->setTicked(0, true);
             f.ac_prno->setText("002");
             send(f, "DELETE");
         },
         "삭제할 Data를 Check 해 주세요"},
        {"billing SAVE after another project is picked in the list",
         [] {
             TON262F f;
             choose(f, kPrno);
             clickLine(f);
             // Unlike the typed cases, this really chooses the other project. The refusal is
             // therefore about the kind code and not about the project number.
             f.Select_Project(f.View2->locate({"PRNO"}, {kOther}));
             EXPECT_EQ(f.mode(), "입력");
             send(f, "SAVE");
         },
         "구분코드 가 DataBase에 없습니다. "},
        {"billing SAVE after CANCEL and a typed number",
         [] {
             TON262F f;
             choose(f, kPrno);
             clickLine(f);
             send(f, "CANCEL");
             // The typed number 202601002 exists, since SetUp made it, yet the save must answer
             // that it is not in the database: a number counts only once it has been chosen.
             f.ac_pryy->setCurrentText("2026");
             f.ac_prmm->setCurrentText("01");
             f.ac_prno->setText("002");
             f.ac_desc->setText("바뀐 내용");
             send(f, "SAVE");
         },
         "해당 Project 번호가 DataBase에 없습니다."},
        {"payment \"처리\" with 지급OK after typing another serial",
         [] {
             TON265F f;
             choose(f, kPrno);
             f.ac_prno->setText("002");
             f.JIOK->setChecked(true);
             f.cxButton1Click();
         },
         "Project No가 부족합니다."},
        {"request \"처리\" after typing another serial",
         [] {
             TON263F f;
             choose(f, kPrno);
             f.CB_cg->setChecked(true);
             f.SearchBtnClick();
             // Rows are listed and ticked before the serial changes, so the request has something
             // to act on if the old list were still used.
             f.View1->tickAll(true);
             f.ac_prno->setText("002");
             f.CGOK->setChecked(true);
             f.ExecBtnClick();
         },
         "Project No가 부족합니다."},
        {"statement \"처리\" after typing another serial",
         [] {
             TON280F f;
             // "조회" on the typed number chooses it here.
             f.ac_pryy->setCurrentText("2026");
             f.ac_prmm->setCurrentText("01");
             f.ac_prno->setText("001");
             f.SettleSearch();
             // Makes sure there was an open list to lose; otherwise the refusal below could come
             // from a search that never worked.
             ASSERT_TRUE(f.rowsOpen());
             f.ac_prno->setText("002");
             f.JSOK->setChecked(true);
             f.cxButton1Click();
         },
         "Project No가 부족합니다."},
    };
    for (const Case &c : cases) {
        // Read anew for each case, so a write by one case is not blamed on the next.
        const QString before = written();
        TestMessages::clear();
        c.run();
        EXPECT_EQ(written(), before) << c.why;
        EXPECT_TRUE(TestMessages::contains(c.message)) << c.why << ": " << TestMessages::texts().join('|').toStdString();
        // This is the shared ending of success messages such as "수정 되었습니다.", so a refusal followed
        // by a report of success fails too.
        EXPECT_FALSE(TestMessages::contains("되었습니다")) << c.why;
    }
}

// The counterpart to the refusals: leaving a project must not block it for good. Choosing it again
// and reloading the line makes the same edit savable.
TEST_F(ChosenProjectTest, TheProjectChosenAgainTakesTheChangeAndTheOtherStays)
{
    TON262F f;
    choose(f, kPrno);
    clickLine(f);
    f.ac_prno->setText("002");
    // Back on the first project by choosing it, its line loaded again: now the save goes there.
    choose(f, kPrno);
    clickLine(f);
    // Taken just before the save, as the reference for the other project's line with the same
    // keys.
    const QString other = text("SELECT in_desc || CAST(in_cgmt AS INTEGER) FROM me530t WHERE in_prno = :p AND in_dtno = '00'",
                               {{":p", kOther}});
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("수정 되었습니다.")) << TestMessages::texts().join('|').toStdString();
    // The amount typed as "7,000" is stored as the number 7000, hence the joined text "바뀐 내용7000".
    EXPECT_EQ(text("SELECT in_desc || CAST(in_cgmt AS INTEGER) FROM me530t WHERE in_prno = :p AND in_dtno = '00'", {{":p", kPrno}}),
              "바뀐 내용7000");
    EXPECT_EQ(text("SELECT in_desc || CAST(in_cgmt AS INTEGER) FROM me530t WHERE in_prno = :p AND in_dtno = '00'", {{":p", kOther}}),
              other);
}

} // namespace
