// Amounts as a user types or pastes them into the online screens' amount boxes: read as the
// number they are, or refused with the box's message before anything is written, at the
// save as on Enter. Never 0 for a text that is no number, a fraction of a won, or 1e20.

#include "tests/online/EntryFills.h"
#include "tests/online/OnlineFixture.h"
#include "tests/support/TypedAmounts.h"

#include "core/entry/TypedAmount.h"
#include "core/grid/Grid.h"
#include "online/keyword/ON269P.h"
#include "online/keyword/ON270P.h"
#include "online/viral/ON2921P.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>

using namespace OnlineTest;

namespace {

class OnlineTypedAmountTest : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        makeKeywordMasters();
        // Viral projects: their masters and one open project of 10,000,000 won.
        makeViralMasters();
        // The project's month 202401 is kept apart from 202402, where typedFillProject adds its
        // new one: the queries for a new project ask for 202402 and the cleanup deletes what is
        // not 202401. The total is amount plus VAT, 10,000,000 + 1,000,000 = 11,000,000.
        Db::exec("INSERT INTO me651t (in_yymm, in_ilno, in_kubn, in_ygyk, in_clcd, in_brcd, in_amnt, in_vamt, in_amtt, "
                 "in_aesb, in_aetm, in_aebn, in_sldt, in_desc) VALUES ('202401', '001', '1', '01', 'A0001', '001', "
                 "10000000, 1000000, 11000000, 'S0001', 'T1', 'B1', '2024-01-31', '기존')");
        // Banner rows: a January project with one billing line and one charge to settle.
        makeProject(kPrno);
        makeLine(kPrno, "001", "00", 1000, 0);
        Db::exec("INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_mscd, in_desc, in_wjmt, in_wjvt, in_jidt, in_sett) "
                 "VALUES (:p, '001', '00', '202601', 'A', 'B0001', '충전', 10000, 0, '2026-01-15', '1')",
                 {{":p", kPrno}});
        // Keyword settlement, deposit and expense rows: a re-agency with its bank, a pre-issued
        // account of the media company, a detail of the medium.
        makeKind("3", "1", "정산");
        makeKind("4", "A", "선발행");
        makeClient("C0001", "다시대행");
        // Account G02 is the one both TON271F rows hand to fillKeywordSettlement; typedFillKeyword
        // uses G01 instead.
        Db::exec("INSERT INTO me502t (in_mscd, in_gjcd, in_clcd, in_clnm, in_jigb, in_blku) VALUES ('B0001', 'G02', 'A0001', '한빛계정', '1', 'A')");
        Db::exec("INSERT INTO me503t (in_mecd, in_sbcd, in_sbnm, in_youl) VALUES ('60001', 'P1', '파워링크', 15)");
    }
};

// A template because it needs nothing of a screen but these three boxes and SelectTypedProject().
// Text set from code presses no Enter, so the project typed as 2026, 01, 001 has to be selected by
// the explicit call, and that before a fill function goes to the grids or the other boxes.
template <class F> void typedChoose(F &f)
{
    f.ac_pryy->setCurrentText("2026");
    f.ac_prmm->setCurrentText("01");
    f.ac_prno->setText("001");
    f.SelectTypedProject();
}

// A new billing line of the project, billed and settled in January.
void typedFillBilling(TON262F &f)
{
    typedChoose(f);
    fillBilling(f);
}

// A purchase row added to the billing line 001.
void typedFillPurchase(TON264F &f)
{
    typedChoose(f);
    // The click on the row found by its three keys picks the billing line the purchase belongs to,
    // so it comes after the project is chosen and before the purchase boxes are filled.
    f.View3CellClick(f.View3->locate({"ILNO", "DTNO", "SRT"}, {"001", "00", "1"}));
    fillPurchase(f);
}

// A new charge of the project.
void typedFillCharge(TON265F &f)
{
    typedChoose(f);
    fillCharge(f);
}

// A settlement of the charge 001.
void typedFillSettlement(TON266F &f)
{
    typedChoose(f);
    f.View3CellClick(f.View3->locate({"ILNO"}, {"001"}));
    // 6000 is less than the 10,000 of the charge, so the settlement is a partial one. In the
    // TON266F row the amount box is the one under test, and the typed text takes the place of this
    // value.
    fillSettle(f, "6000");
}

// A new advance of the project.
void typedFillAdvance(TON267F &f)
{
    typedChoose(f);
    fillAdvance(f);
}

// Fills what the keyword entry screens share through their base class. Amounts and dates are left
// to the caller, since TON269F has a billing amount with its date and TON270F a charge amount with
// its own. Each code or name is followed by its Enter call, because setText alone does not run
// what the user's Enter would.
void typedFillKeyword(TKeywordEntryScreen &f)
{
    f.ac_bmyy->setCurrentText("2026");
    f.ac_bmmm->setCurrentText("01");
    f.ac_kubn->setCurrentText("1.검색광고");
    f.ac_clcd->setText("A0001");
    f.ClientEnter();
    f.ac_mecd->setText("60001");
    f.MediumEnter();
    f.MediaCompanyEnter();
    f.ac_gjcd->setText("G01");
    f.AccountEnter();
    f.ac_desc->setText("키워드 1월");
    f.ac_aenm->setText("김담당");
    f.PersonEnter();
}

// Fills a whole project that could be saved as it stands, so that a refusal can be put down to the
// one box typed over afterwards. The month is 202402, which keeps the new row apart from the
// existing project of 202401.
void typedFillProject(TON2921F &f)
{
    f.ac_bmyy->setCurrentText("2024");
    f.ac_bmmm->setCurrentText("02");
    f.ac_clcd->setText("A0001");
    f.ac_brcd->setText("001");
    f.ac_desc->setText("봄 바이럴");
    f.ac_aenm->setText("김담당");
    f.PersonEnter(0);
    f.ac_kubn->setCurrentText("1.블로그");
    f.ac_ygyk->setCurrentText("01.서울");
    // The three amounts agree with each other, 1,000,000 + 100,000 = 1,100,000, until the text
    // under test replaces one of them.
    f.ac_amnt->setText("1,000,000");
    f.ac_vamt->setText("100,000");
    f.ac_amtt->setText("1,100,000");
    f.ac_sldt->setText("2024-02-28");
}

// The existing project loaded and a payment line filled, as the user leaves it before "입력".
void typedFillLine(TON2921F &f)
{
    f.ac_bmyy->setCurrentText("2024");
    f.ac_bmmm->setCurrentText("01");
    f.SearchProjects();
    // The search has to come first, as the row is located in the list it fills. The click loads
    // the project the payment line will belong to, and the line's own boxes are filled after it.
    f.View1CellClick(f.View1->locate({"YYMM", "ILNO"}, {"202401", "001"}));
    f.ac_word->setText("봄신상");
    // The amounts fit together: 600,000 + 60,000 = 660,000 for the estimate, 400,000 + 40,000 =
    // 440,000 for the second set, and the fee of 200,000 is the difference 600,000 - 400,000.
    f.ac_lamt->setText("600,000");
    f.ac_lavt->setText("60,000");
    f.ac_latt->setText("660,000");
    f.ac_wjcd->setText("B0001");
    f.ac_dhmt->setText("400,000");
    f.ac_dhvt->setText("40,000");
    f.ac_dhtt->setText("440,000");
    f.ac_susu->setText("200,000");
    f.ac_stdt->setText("2024-01-31");
    f.ac_dsdt->setText("2024-01-30");
}

// One amount box of one screen: how the screen is made and filled, the box typed into, how
// it is saved, and where the box's amount is stored.
template <class F> F &typedAs(TMsgForm &f) { return static_cast<F &>(f); }

// Gives the keys and main amounts of the tables these screens write as one text, so that two calls
// can be compared to see whether a refused save wrote something. The test hands over the function
// itself, not its result, which lets it be called afresh. A table added to the test table belongs
// here and in the cleanup too.
QString typedTables()
{
    // In SQL a null joined to a text makes the whole text null, and LIST leaves nulls out, so
    // without COALESCE a row with one empty amount would vanish from the comparison. The "/"
    // between amounts keeps 1 and 23 from reading like 12 and 3.
    return text("SELECT LIST(in_yymm || in_ilno || COALESCE(in_desc, '') || CAST(COALESCE(in_cgmt, 0) AS VARCHAR(30)) || '/' || "
                "CAST(COALESCE(in_hnmt, 0) AS VARCHAR(30)) || '/' || CAST(COALESCE(in_wjmt, 0) AS VARCHAR(30)), ';') FROM me610t") +
           "|" +
           text("SELECT LIST(in_yymm || in_ilno || CAST(COALESCE(in_amnt, 0) AS VARCHAR(30)), ';') FROM me651t") + "|" +
           text("SELECT LIST(in_lino || CAST(COALESCE(in_amnt, 0) AS VARCHAR(30)) || '/' || CAST(COALESCE(in_dhmt, 0) AS VARCHAR(30)), ';') "
                "FROM me652t") +
           "|" +
           text("SELECT LIST(in_ilno || in_dtno || CAST(COALESCE(in_cgmt, 0) AS VARCHAR(30)) || '/' || "
                "CAST(COALESCE(in_wjmt, 0) AS VARCHAR(30)), ';') FROM me530t") +
           "|" +
           text("SELECT LIST(in_ilno || in_dtno || CAST(COALESCE(in_wjmt, 0) AS VARCHAR(30)) || '/' || "
                "CAST(COALESCE(in_wjmt2, 0) AS VARCHAR(30)), ';') FROM me540t") +
           "|" + text("SELECT LIST(in_ilno || CAST(COALESCE(in_wjmt, 0) AS VARCHAR(30)), ';') FROM me550t") + "|" +
           text("SELECT LIST(in_yymm || in_ilno || CAST(COALESCE(in_wjmt, 0) AS VARCHAR(30)) || '/' || "
                "CAST(COALESCE(in_dhmt, 0) AS VARCHAR(30)), ';') FROM me620t") +
           "|" +
           text("SELECT LIST(in_yymm || in_ilno || CAST(COALESCE(in_inmt, 0) AS VARCHAR(30)) || '/' || "
                "CAST(COALESCE(in_jimt, 0) AS VARCHAR(30)), ';') FROM me630t") +
           "|" + text("SELECT LIST(in_yymm || in_ilno || in_lino || CAST(COALESCE(in_amnt, 0) AS VARCHAR(30)), ';') FROM me638t");
}

// Pairs each box of the table with each typed text. The fill step must leave a form that would be
// saved with a good amount, or the accepted texts (full-width 123, " 1,200 " and -500) would have
// no stored value to compare. A negative amount counts as a number here, while a fraction or an
// exponent does not.
TEST_F(OnlineTypedAmountTest, EveryAmountBoxReadsTheNumberTypedOrRefusesItAndWritesNothing)
{
    // In spite of its name it also saves the banner screens and the viral project, which take the
    // same "SAVE" message. The payment line rows do not use it: a line is entered through
    // ProcessLine("입력").
    const auto keywordSave = [](TMsgForm &f) { send(f, "SAVE"); };
    // The stored-amount query has to find the new row alone, which is why some carry a condition
    // on month, number or detail and others rely on the table being emptied in between. Box and
    // column names can differ: the fee box ac_susu is stored in in_sumt, and the settlement of a
    // charge in in_wjmt2. The last value is the caption expected in the refusal, which need not
    // match the row's name.
    const TypedAmounts::TBoxRow rows[] = {
        {"TON2921F 청구비", [] { return std::make_unique<TON2921F>(); }, [](TMsgForm &f) { typedFillProject(typedAs<TON2921F>(f)); },
         [](TMsgForm &f) { return typedAs<TON2921F>(f).ac_amnt; }, keywordSave,
         "SELECT in_amnt FROM me651t WHERE in_yymm = '202402'", "청구비"},
        {"TON2921F 부가세", [] { return std::make_unique<TON2921F>(); }, [](TMsgForm &f) { typedFillProject(typedAs<TON2921F>(f)); },
         [](TMsgForm &f) { return typedAs<TON2921F>(f).ac_vamt; }, keywordSave,
         "SELECT in_vamt FROM me651t WHERE in_yymm = '202402'", "부가세"},
        {"TON2921F payment line 견적", [] { return std::make_unique<TON2921F>(); }, [](TMsgForm &f) { typedFillLine(typedAs<TON2921F>(f)); },
         [](TMsgForm &f) { return typedAs<TON2921F>(f).ac_lamt; }, [](TMsgForm &f) { typedAs<TON2921F>(f).ProcessLine("입력"); },
         "SELECT in_amnt FROM me652t", "견적금액"},
        {"TON2921F payment line 대견적", [] { return std::make_unique<TON2921F>(); }, [](TMsgForm &f) { typedFillLine(typedAs<TON2921F>(f)); },
         [](TMsgForm &f) { return typedAs<TON2921F>(f).ac_dhmt; }, [](TMsgForm &f) { typedAs<TON2921F>(f).ProcessLine("입력"); },
         "SELECT in_dhmt FROM me652t", "대견적"},
        {"TON2921F payment line 대합계", [] { return std::make_unique<TON2921F>(); }, [](TMsgForm &f) { typedFillLine(typedAs<TON2921F>(f)); },
         [](TMsgForm &f) { return typedAs<TON2921F>(f).ac_dhtt; }, [](TMsgForm &f) { typedAs<TON2921F>(f).ProcessLine("입력"); },
         "SELECT in_dhtt FROM me652t", "대합계"},
        {"TON269F 청구금액", [] { return std::make_unique<TON269F>(); },
         [](TMsgForm &f) {
             typedFillKeyword(typedAs<TON269F>(f));
             // A good billing amount that the text under test then replaces; the date goes with
             // it, as the shared keyword fill sets neither.
             typedAs<TON269F>(f).ac_cgmt->setText("12,345");
             typedAs<TON269F>(f).ac_cgdt->setText("2026-01-31");
         },
         [](TMsgForm &f) { return typedAs<TON269F>(f).ac_cgmt; }, keywordSave, "SELECT in_cgmt FROM me610t", "청구금액"},
        {"TON269F 부가세", [] { return std::make_unique<TON269F>(); },
         [](TMsgForm &f) {
             typedFillKeyword(typedAs<TON269F>(f));
             // The billing amount stays good here, so the VAT box is the one doubtful entry and a
             // refusal has to name 부가세.
             typedAs<TON269F>(f).ac_cgmt->setText("12,345");
             typedAs<TON269F>(f).ac_cgdt->setText("2026-01-31");
         },
         [](TMsgForm &f) { return typedAs<TON269F>(f).ac_cgvt; }, keywordSave, "SELECT in_cgvt FROM me610t", "부가세"},
        {"TON269F 환불금액", [] { return std::make_unique<TON269F>(); },
         [](TMsgForm &f) {
             typedFillKeyword(typedAs<TON269F>(f));
             typedAs<TON269F>(f).ac_cgmt->setText("12,345");
             typedAs<TON269F>(f).ac_cgdt->setText("2026-01-31");
             // The refund gets its date as well, on top of a complete billing entry, so that the
             // refund amount is what decides between saving and refusal.
             typedAs<TON269F>(f).ac_hndt->setText("2026-01-31");
         },
         [](TMsgForm &f) { return typedAs<TON269F>(f).ac_hnmt; }, keywordSave, "SELECT in_hnmt FROM me610t", "환불금액"},
        {"TON270F 충전금액", [] { return std::make_unique<TON270F>(); },
         [](TMsgForm &f) {
             typedFillKeyword(typedAs<TON270F>(f));
             // No charge amount is filled, since ac_wjmt is itself the box under test and receives
             // the typed text.
             typedAs<TON270F>(f).ac_wjdt->setText("2026-01-15");
         },
         [](TMsgForm &f) { return typedAs<TON270F>(f).ac_wjmt; }, keywordSave, "SELECT in_wjmt FROM me610t", "충전금액"},
        {"TON262F 청구금액", [] { return std::make_unique<TON262F>(); }, [](TMsgForm &f) { typedFillBilling(typedAs<TON262F>(f)); },
         [](TMsgForm &f) { return typedAs<TON262F>(f).ac_cgmt; }, keywordSave,
         "SELECT in_cgmt FROM me530t WHERE in_ilno <> '001' AND in_dtno = '00'", "청구금액"},
        {"TON262F 정산금액", [] { return std::make_unique<TON262F>(); }, [](TMsgForm &f) { typedFillBilling(typedAs<TON262F>(f)); },
         [](TMsgForm &f) { return typedAs<TON262F>(f).ac_wjmt; }, keywordSave,
         "SELECT in_wjmt FROM me530t WHERE in_ilno <> '001' AND in_dtno = '00'", "정산금액"},
        {"TON264F 정산금액", [] { return std::make_unique<TON264F>(); }, [](TMsgForm &f) { typedFillPurchase(typedAs<TON264F>(f)); },
         [](TMsgForm &f) { return typedAs<TON264F>(f).ac_wjmt; }, keywordSave, "SELECT in_wjmt FROM me530t WHERE in_dtno <> '00'",
         "정산금액"},
        {"TON264F 수수료", [] { return std::make_unique<TON264F>(); }, [](TMsgForm &f) { typedFillPurchase(typedAs<TON264F>(f)); },
         [](TMsgForm &f) { return typedAs<TON264F>(f).ac_susu; }, keywordSave, "SELECT in_sumt FROM me530t WHERE in_dtno <> '00'",
         "수수료"},
        {"TON265F 지급액", [] { return std::make_unique<TON265F>(); }, [](TMsgForm &f) { typedFillCharge(typedAs<TON265F>(f)); },
         [](TMsgForm &f) { return typedAs<TON265F>(f).ac_wjmt; }, keywordSave, "SELECT in_wjmt FROM me540t WHERE in_ilno <> '001'",
         "지급액"},
        {"TON266F 정산금액", [] { return std::make_unique<TON266F>(); }, [](TMsgForm &f) { typedFillSettlement(typedAs<TON266F>(f)); },
         [](TMsgForm &f) { return typedAs<TON266F>(f).ac_wjmt; }, keywordSave, "SELECT in_wjmt2 FROM me540t WHERE in_dtno <> '00'",
         "정산금액"},
        {"TON267F 지급액", [] { return std::make_unique<TON267F>(); }, [](TMsgForm &f) { typedFillAdvance(typedAs<TON267F>(f)); },
         [](TMsgForm &f) { return typedAs<TON267F>(f).ac_wjmt; }, keywordSave, "SELECT in_wjmt FROM me550t", "지급액"},
        {"TON271F 정산금액", [] { return std::make_unique<TON271F>(); }, [](TMsgForm &f) { fillKeywordSettlement(typedAs<TON271F>(f), "G02"); },
         [](TMsgForm &f) { return typedAs<TON271F>(f).ac_wjmt; }, keywordSave, "SELECT in_wjmt FROM me620t", "정산금액"},
        {"TON271F 재대행료", [] { return std::make_unique<TON271F>(); }, [](TMsgForm &f) { fillKeywordSettlement(typedAs<TON271F>(f), "G02"); },
         [](TMsgForm &f) { return typedAs<TON271F>(f).ac_dhmt; }, keywordSave, "SELECT in_dhmt FROM me620t", "재대행료"},
        {"TON273F 입금금액", [] { return std::make_unique<TON273F>(); }, [](TMsgForm &f) { fillDeposit(typedAs<TON273F>(f), "1.입금", 1000); },
         [](TMsgForm &f) { return typedAs<TON273F>(f).ac_amnt; }, keywordSave, "SELECT in_inmt FROM me630t", "입금금액"},
        {"TON274F 금액", [] { return std::make_unique<TON274F>(); }, [](TMsgForm &f) { fillExpense(typedAs<TON274F>(f)); },
         [](TMsgForm &f) { return typedAs<TON274F>(f).ac_amnt; }, keywordSave, "SELECT in_amnt FROM me638t", "금액"},
    };
    // What the user typed or pasted, and what is stored: nothing means refused.
    const TypedAmounts::TTyped typed[] = {
        {"1O0000", {}},     // a letter O among the digits
        {"abc", {}},
        {"6OO000", {}},
        {"1,2O0", {}},
        {"12.7", {}},       // no whole won
        {"1e3", {}},        // an exponent is no amount a person types
        {"123456789012345678901", {}},
        {"1 000", {}},      // two pasted cells
        {"１２３", 123},    // full-width digits
        {" 1,200 ", 1200},
        {"-500", -500},
    };
    // The last argument puts the tables back to the fixture's rows. Without it a query such as
    // "SELECT in_cgmt FROM me610t" could find the amount of an earlier save and take it for the
    // present one.
    TypedAmounts::expectReadOrRefused(rows, typed, typedTables, [] {
        Db::exec("DELETE FROM me610t");
        // Payment lines are entered under project 202401/001, which stays, so they need a delete
        // of their own.
        Db::exec("DELETE FROM me652t");
        Db::exec("DELETE FROM me651t WHERE in_yymm <> '202401'");
        Db::exec("DELETE FROM me530t WHERE in_ilno <> '001' OR in_dtno <> '00'");
        Db::exec("DELETE FROM me540t WHERE in_ilno <> '001' OR in_dtno <> '00'");
        Db::exec("DELETE FROM me550t");
        Db::exec("DELETE FROM me620t");
        Db::exec("DELETE FROM me630t");
        Db::exec("DELETE FROM me638t");
    });
}

// Enter in an amount box that computes from it (the VAT of 청구비, of a billing amount)
// refuses the same texts the save refuses, fills nothing and keeps the focus in the box.
TEST_F(OnlineTypedAmountTest, EnterInAnAmountBoxRefusesWhatTheSaveRefuses)
{
    // Besides the box typed into, a row names the box that Enter would fill from it, so the test
    // can see that nothing was computed.
    struct TTypedEnterRow {
        const char *what;
        std::function<std::unique_ptr<TMsgForm>()> make;
        std::function<QLineEdit *(TMsgForm &)> box, filled;
        const char *caption;
    };
    // There is no fill step: the screens are empty apart from the two boxes, so the refusal has to
    // come from the amount text itself and not from a finished form.
    const TTypedEnterRow rows[] = {
        {"TON2921F 청구비", [] { return std::make_unique<TON2921F>(); }, [](TMsgForm &f) { return typedAs<TON2921F>(f).ac_amnt; },
         [](TMsgForm &f) { return typedAs<TON2921F>(f).ac_vamt; }, "청구비"},
        {"TON2921F 견적", [] { return std::make_unique<TON2921F>(); }, [](TMsgForm &f) { return typedAs<TON2921F>(f).ac_lamt; },
         [](TMsgForm &f) { return typedAs<TON2921F>(f).ac_lavt; }, "견적금액"},
        {"TON269F 청구금액", [] { return std::make_unique<TON269F>(); }, [](TMsgForm &f) { return typedAs<TON269F>(f).ac_cgmt; },
         [](TMsgForm &f) { return typedAs<TON269F>(f).ac_cgvt; }, "청구금액"},
    };
    for (const TTypedEnterRow &row : rows)
        for (const char *t : {"12.7", "123456789012345678901", "1e3"}) {
            // Row name and typed text together tell which of the nine combinations failed, as the
            // checks below stand in one loop.
            const std::string why = std::string(row.what) + " " + t;
            std::unique_ptr<TMsgForm> f = row.make();
            f->show();
            QLineEdit *box = row.box(*f), *filled = row.filled(*f);
            // The 7 is a marker. Had Enter read 12.7 as 12 or as 0, a computed VAT would replace
            // it, and a box merely emptied would show as well.
            filled->setText("7");
            box->setFocus();
            // setText puts the whole text in at once, as a paste does. Key by key the "e" of "1e3"
            // might not get in at all, since these boxes drop letters as they are typed.
            box->setText(QString::fromLatin1(t));
            // Cleared after the screen is made and filled, so that the comparison below sees the
            // messages of the Enter key alone. It asks for exactly one message, the refusal with
            // this box's caption.
            TestMessages::clear();
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_EQ(TestMessages::texts(), QStringList{TypedAmount::refusal(QString::fromUtf8(row.caption))}) << why;
            EXPECT_EQ(filled->text(), "7") << why;
            // focusWidget() gives the form's own focus child, which holds even when the test
            // window is not the active one; hasFocus() would depend on that.
            EXPECT_EQ(f->focusWidget(), box) << why;
        }
}

// A letter never enters an amount box: typing "1O0" leaves "10".
TEST_F(OnlineTypedAmountTest, AmountBoxesTakeNoLetters)
{
    TON2921F v;
    TON269F k;
    v.show();
    // Boxes of both screens are tried, on the project, its payment line and the keyword billing.
    // Each is emptied first so that its text is what the keys leave: 1 enters, O is dropped, 0
    // enters. The same text pasted whole keeps its O and is refused at the save instead.
    for (QLineEdit *box : {v.ac_amnt, v.ac_lamt, v.ac_dhmt, k.ac_cgmt, k.ac_hnmt}) {
        box->clear();
        QTest::keyClicks(box, "1O0");
        EXPECT_EQ(box->text(), "10") << box->objectName().toStdString();
    }
}

} // namespace
