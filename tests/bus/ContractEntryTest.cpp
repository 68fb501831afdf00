// Contract entry as a user works it: numbering per month, the save checks with nothing
// written, the update of the picked contract only, and the period carried to postings.

#include "BusFixture.h"
#include "ContractFill.h"

#include "bus/BS451P.h"
#include "core/grid/Grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

using namespace BusTest;

namespace {

// Works through contract entry in the form TBS451F and through BusContract::save called directly.
// Form tests fill the fields, send SAVE and then check the stored row, the focused grid row and
// the mode, which returns to entry after a successful save. Direct calls cover the many refusals,
// where the returned outcome and a snapshot of the tables show that nothing was written. A
// contract is identified by year, month and serial together, so several tests seed the same serial
// in other months to catch a save that reaches too far.
class ContractEntryTest : public BusDbTest
{
protected:
    // Fills the entry fields with a valid contract as the user types them.
    void fill(TBS451F &f, const TBusContract &c) { fillContract(f, c); }
};

TEST_F(ContractEntryTest, NewUserSavesFirstContractAsSerial001AndSeesItSelected)
{
    TestSupport::loginAs("100001", "", "김담당");
    TBS451F f;
    EXPECT_EQ(f.windowTitle(), "버스광고 계약내용등록(BS451F)");
    fill(f, validContract());
    EXPECT_EQ(f.ac_mnsu->text(), "12");
    EXPECT_EQ(f.ac_amvt->text(), "100,000");
    // Total and tax must agree: 1,100,000 less the tax of 100,000 leaves an amount of 1,000,000.
    EXPECT_EQ(f.ac_hpmt->text(), "1,100,000");
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("입력 되었습니다.")) << TestMessages::texts().join("|").toStdString();
    EXPECT_EQ(text("SELECT bs_ilno FROM bs110t WHERE bs_year = '2015' AND bs_mnth = '01'"), "001");
    EXPECT_EQ(text("SELECT bs_ujku FROM bs110t"), "A");
    // A new contract starts with its three flags NULL: not confirmed, billing not confirmed,
    // advertising not ended.
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs110t WHERE bs_ctok IS NULL AND bs_cgok IS NULL AND bs_adok IS NULL"), 1);
    ASSERT_EQ(f.View1->rowCount(), 1);
    // The list is reloaded after the save with the new contract focused, but not opened: the
    // serial field is empty and the mode is entry, so another SAVE would add a contract rather
    // than change this one.
    EXPECT_EQ(f.View1->focusedValue("BS_ILNO").toString(), "001");
    EXPECT_EQ(f.mode(), "입력");
    EXPECT_TRUE(f.ac_ilno->text().isEmpty());
    f.resize(1400, 760);
    f.grab().save(TestSupport::grabFile("BS451F.png"));
}

TEST_F(ContractEntryTest, SerialFollowsTheHighestOfTheMonthAndRefusesTheThousandth)
{
    // Pads to three digits, giving 001 to 009, so that the next serial has to carry into the tens.
    for (int i = 1; i <= 9; ++i)
        insertContract("2015", "01", QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')));
    // A serial taken over all months would continue from here and give 501 instead of 010.
    insertContract("2015", "02", "500");
    TBS451F f;
    fill(f, validContract());
    send(f, "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs110t WHERE bs_year = '2015' AND bs_mnth = '01' AND bs_ilno = '010'"), 1);
    EXPECT_EQ(f.View1->focusedValue("BS_ILNO").toString(), "010");

    // March is full at its highest serial, although 001 to 998 are free: numbering goes on from
    // the highest and does not fill gaps.
    insertContract("2015", "03", "999");
    TestMessages::clear();
    fill(f, validContract("2015", "03"));
    // Taken after the seeding, so the comparison sees just what the refused save did.
    const QString before = snapshot();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("999번까지 모두 사용되었습니다")) << TestMessages::texts().join("|").toStdString();
    EXPECT_FALSE(TestMessages::contains("입력 되었습니다."));
    EXPECT_EQ(snapshot(), before);
}

TEST_F(ContractEntryTest, EachCheckRefusesWithItsMessageAndWritesNothing)
{
    // Each case breaks one field of an otherwise valid contract. Codes can fail in two ways, left
    // out or unknown to the database, and the tax is required on its own even when the amount is
    // present.
    const struct {
        const char *message;
        std::function<void(TBusContract &)> spoil;
    } cases[] = {
        {"년도가 없습니다. 선택 해 주세요.", [](TBusContract &c) { c.year.clear(); }},
        {"월이 없습니다. 선택 해 주세요.", [](TBusContract &c) { c.mnth.clear(); }},
        {"광고주코드가  없습니다. 선택 해 주세요.", [](TBusContract &c) { c.clcd.clear(); }},
        {"광고주 코드가 DataBase에 없습니다", [](TBusContract &c) { c.clcd = "A9999"; }},
        {"브랜드코드가  없습니다. 선택 해 주세요.", [](TBusContract &c) { c.brcd.clear(); }},
        {"계약내용이 없습니다. 기록 해 주세요.", [](TBusContract &c) { c.desc.clear(); }},
        {"계약일자가 정확하지 않습니다", [](TBusContract &c) { c.ctdt = "2015-02-30"; }},
        {"계약기간 중 시작일이 정확하지 않습니다", [](TBusContract &c) { c.stdt = "x"; }},
        {"계약기간 중 종료일이 정확하지 않습니다", [](TBusContract &c) { c.endt.clear(); }},
        {"개월 수가 없습니다. 계약기간의 종료월에서 Enter를 눌러주세요.", [](TBusContract &c) { c.mnsu.clear(); }},
        {"계약금액 없습니다. 기록 해 주세요.", [](TBusContract &c) { c.amnt = 0; }},
        {"부가세 금액 없습니다. 기록 해 주세요.", [](TBusContract &c) { c.amvt = 0; }}, // even with an amount
        {"청구 횟수가  없습니다. 기록 해 주세요.", [](TBusContract &c) { c.hisu.clear(); }},
        {"계약담당자가 없습니다. 성명란에서 이름을 기록하고 Enter를 눌러 주세요.", [](TBusContract &c) { c.sabn.clear(); }},
        {"계약담당자가 부서코드가 없습니다. 성명란에서 이름을 기록하고 Enter를 눌러 주세요.", [](TBusContract &c) { c.tmcd.clear(); }},
        {"계약담당자가 본부코드가 없습니다. 성명란에서 이름을 기록하고 Enter를 눌러 주세요.", [](TBusContract &c) { c.bncd.clear(); }},
    };
    for (const auto &k : cases) {
        TestMessages::clear();
        TBusContract c = validContract();
        k.spoil(c);
        // Called without the form, so the checks are shown to live in the save itself and not in
        // the entry fields.
        const TBusOutcome r = BusContract::save(c, {QStringLiteral("입력"), false, "0"}, false);
        EXPECT_EQ(r.kind, TBusOutcome::Refused) << k.message;
        EXPECT_EQ(r.message, QString::fromUtf8(k.message));
        // No contract is seeded in this test, so all three figures of the snapshot have to stay at
        // zero.
        EXPECT_EQ(snapshot(), "0/0/0") << k.message;
    }
}

// The contract month and dates as users type them: "3" is March and keys the contract
// "2015-03"; months and dates that are none are refused and nothing is written; dates are
// stored "yyyy-mm-dd".
TEST_F(ContractEntryTest, ContractMonthsAndDatesAreReadBeforeTheSave)
{
    // Far longer than a year can be; it has to be refused as a missing year and not reach the
    // database as an error.
    const QString longText(200, QLatin1Char('x'));
    // Covers values just outside the range (13 and 0), letters, blanks and Korean words. Each is
    // answered with the message for a missing month or year.
    const struct {
        QString year, mnth;
        const char *message; // empty: saved under 2015-03
    } months[] = {
        {"2015", "3", ""},   {"2015", "03", ""},
        {"2015", "13", "월이 없습니다. 선택 해 주세요."},   {"2015", "0", "월이 없습니다. 선택 해 주세요."},
        {"2015", "x", "월이 없습니다. 선택 해 주세요."},    {"2015", "  ", "월이 없습니다. 선택 해 주세요."},
        {"2015", QString::fromUtf8("삼월"), "월이 없습니다. 선택 해 주세요."},
        {"20x4", "03", "년도가 없습니다. 선택 해 주세요."}, {QString::fromUtf8("이천"), "03", "년도가 없습니다. 선택 해 주세요."},
        {longText, "03", "년도가 없습니다. 선택 해 주세요."},
    };
    for (const auto &m : months) {
        // Empties the table so that each accepted case gets serial 001; without it the second one
        // would be stored as 002.
        Db::exec("DELETE FROM bs110t");
        TBusContract c = validContract();
        c.year = m.year;
        c.mnth = m.mnth;
        const TBusOutcome r = BusContract::save(c, {QStringLiteral("입력"), false, "0"}, false);
        if (*m.message) {
            EXPECT_EQ(r.message, QString::fromUtf8(m.message)) << m.year.toStdString() << "/" << m.mnth.toStdString();
            EXPECT_EQ(snapshot(), "0/0/0");
        } else {
            EXPECT_TRUE(r.ok()) << r.message.toStdString();
            // Both spellings of March must end up under the same key, otherwise one month would
            // run two series of serials.
            EXPECT_EQ(count("SELECT COUNT(*) FROM bs110t WHERE bs_year = '2015' AND bs_mnth = '03' AND bs_ilno = '001'"), 1) << m.mnth.toStdString();
        }
    }
    // Dates with the right shape that are not in the calendar: day 31 in February, months 13 and
    // 0, all zeros, and 29 February in 2023, which is not a leap year.
    for (const char *date : {"2015-02-31", "2015-13-01", "2015-00-10", "0000-00-00", "2023-02-29"}) {
        Db::exec("DELETE FROM bs110t");
        TBusContract c = validContract();
        c.ctdt = QString::fromLatin1(date);
        EXPECT_EQ(BusContract::save(c, {QStringLiteral("입력"), false, "0"}, false).message, QString::fromUtf8("계약일자가 정확하지 않습니다")) << date;
        EXPECT_EQ(snapshot(), "0/0/0") << date;
    }
    Db::exec("DELETE FROM bs110t");
    TBusContract c = validContract();
    // 2012 is a leap year, so this 29 February is valid. The start date has a month of one digit
    // and is stored padded, as 2015-01-15.
    c.ctdt = "2012-02-29";
    c.stdt = "2015-1-15";
    ASSERT_TRUE(BusContract::save(c, {QStringLiteral("입력"), false, "0"}, false).ok());
    EXPECT_EQ(text("SELECT bs_ctdt || '|' || bs_stdt FROM bs110t"), "2012-02-29|2015-01-15");
}

TEST_F(ContractEntryTest, ConfirmedRowsRefuseSavesUntilAnUnconfirmedRowIsFocused)
{
    insertContract("2015", "01", "001");
    insertContract("2015", "01", "002");
    Db::exec("UPDATE bs110t SET bs_ctok = '*' WHERE bs_ilno = '002'");
    TBS451F f;
    f.ac_year->setCurrentText("2015");
    f.ac_mnth->setCurrentText("01");
    f.SearchContracts("Month");
    ASSERT_EQ(f.View1->rowCount(), 2);
    // The row is focused but not clicked, so no contract is opened; the refusal below depends on
    // the focus alone.
    f.View1->setFocusedRecord(f.View1->locate({"BS_ILNO"}, {"002"}));
    // ADD starts a new entry and leaves the focus on the confirmed row, which is why even a new
    // contract is refused.
    send(f, "ADD");
    fill(f, validContract());
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("해당 데이터는 확정되었습니다. 처리 할 수 없습니다"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs110t"), 2);
    TestMessages::clear();
    f.View1->setFocusedRecord(f.View1->locate({"BS_ILNO"}, {"001"}));
    send(f, "ADD");
    // The fields are not filled a second time, so a successful save also shows that a usable entry
    // is still there after ADD.
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("입력 되었습니다.")) << TestMessages::texts().join("|").toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs110t"), 3);
}

TEST_F(ContractEntryTest, UpdateChangesThePickedContractOnlyAndCarriesThePeriodWhenTicked)
{
    insertContract("2015", "01", "001", 500000);
    insertContract("2015", "02", "001", 700000); // same serial, another month
    // This billing line is what makes the save ask its question before changing the contract.
    insertLine("201501001", "001", 100, 10);
    // One posting for each of the two contracts, so the carried period can be seen to reach the
    // first and spare the second.
    Db::exec("INSERT INTO bs210t (bs_mscd, bs_ctno, bs_ilno, bs_stdt, bs_endt) VALUES ('B0001', '201501001', '00001', "
             "'2015-01-15', '2015-12-20')");
    Db::exec("INSERT INTO bs210t (bs_mscd, bs_ctno, bs_ilno, bs_stdt, bs_endt) VALUES ('B0001', '201502001', '00001', "
             "'2015-02-01', '2015-02-28')");
    TBS451F f;
    f.ac_year->setCurrentText("2015");
    f.ac_mnth->setCurrentText("01");
    f.SearchContracts("Month");
    f.View1CellClick(0);
    // A click opens the contract in change mode and enables the box that carries the period to the
    // postings.
    EXPECT_EQ(f.mode(), "수정");
    EXPECT_EQ(f.ac_cung->text(), "1");
    EXPECT_TRUE(f.CB_ctpr->isEnabled());
    // Year and month are the picked contract's key: locked while it is open.
    EXPECT_FALSE(f.ac_year->isEnabled());
    EXPECT_FALSE(f.ac_mnth->isEnabled());
    f.ac_mnth->setCurrentText("02"); // even a programmatic change cannot move the save
    f.ac_mnth->setCurrentText("01");
    f.ac_endt->setText("2015-11-30");
    f.ac_desc->setText("바뀐 내용");
    // Ticked for this save; the new end date should then reach the contract's postings as well.
    f.CB_ctpr->setChecked(true);
    TestMessages::answerNext({true}); // "해당 건에는 청구 한 데이터가 있습니다. 수정 하시겠습니까?"
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("해당 건에는 청구 한 데이터가 있습니다. 수정 하시겠습니까?"));
    EXPECT_TRUE(TestMessages::contains("수정 되었습니다."));
    EXPECT_EQ(text("SELECT bs_desc FROM bs110t WHERE bs_mnth = '01'"), "바뀐 내용");
    // February has the same serial, so an update keyed without the month would have overwritten
    // this text too.
    EXPECT_EQ(text("SELECT bs_desc FROM bs110t WHERE bs_mnth = '02'"), "계약");
    // The posting moves from 2015-12-20 to the contract's new end, while the February posting
    // keeps its own date.
    EXPECT_EQ(text("SELECT bs_endt FROM bs210t WHERE bs_ctno = '201501001'"), "2015-11-30");
    EXPECT_EQ(text("SELECT bs_endt FROM bs210t WHERE bs_ctno = '201502001'"), "2015-02-28");
    EXPECT_EQ(f.mode(), "입력");
    // The successful save closes the contract: the box is disabled, and year and month can be
    // chosen again for a new entry.
    EXPECT_FALSE(f.CB_ctpr->isEnabled());
    EXPECT_TRUE(f.ac_year->isEnabled());

    // Unticked, the postings keep their period.
    f.View1CellClick(f.View1->locate({"BS_ILNO"}, {"001"}));
    EXPECT_FALSE(f.CB_ctpr->isChecked());
    f.ac_endt->setText("2015-10-31");
    // The billing line is still there, so the question comes again and needs its own answer.
    TestMessages::answerNext({true});
    send(f, "SAVE");
    EXPECT_EQ(text("SELECT bs_endt FROM bs110t WHERE bs_mnth = '01'"), "2015-10-31");
    // The contract now ends on 2015-10-31, while the posting stays at 2015-11-30 from the first
    // save.
    EXPECT_EQ(text("SELECT bs_endt FROM bs210t WHERE bs_ctno = '201501001'"), "2015-11-30");
}

TEST_F(ContractEntryTest, UpdateOfAVanishedContractSaysSoAndAFailedSaveShowsNoSuccess)
{
    insertContract("2015", "01", "001");
    TBS451F f;
    f.ac_year->setCurrentText("2015");
    f.ac_mnth->setCurrentText("01");
    f.SearchContracts("Month");
    f.View1CellClick(0);
    // Deleted behind the form's back: the grid still shows the row and the form is still in change
    // mode.
    Db::exec("DELETE FROM bs110t"); // another user deleted it meanwhile
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("수정할 계약이 없습니다. 목록을 다시 조회해 주세요."));
    EXPECT_FALSE(TestMessages::contains("수정 되었습니다."));
    // The form stays in change mode with the entry open, since nothing was saved.
    EXPECT_EQ(f.mode(), "수정");

    // A database failure rolls back and is never followed by the success alert.
    TestMessages::clear();
    TBusContract c = validContract();
    // The value passes the entry checks and is rejected by the database itself, which gives Failed
    // instead of Refused.
    c.ctno = QString(40, QLatin1Char('9')); // longer than the column
    const TBusOutcome r = BusContract::save(c, {QStringLiteral("입력"), false, "0"}, false);
    EXPECT_EQ(r.kind, TBusOutcome::Failed);
    EXPECT_TRUE(r.message.startsWith("처리실패.\r\r"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs110t"), 0);
    // Matches the common ending of the insert and update alerts, so neither may have been shown.
    EXPECT_FALSE(TestMessages::contains("되었습니다"));
}

TEST_F(ContractEntryTest, PeriodSearchNeedsBothBoundsOfSixCharacters)
{
    // December 2014 lies outside the searched range, so a correct search finds two of the three
    // contracts.
    insertContract("2014", "12", "001");
    insertContract("2015", "01", "001");
    insertContract("2015", "03", "001");
    TBS451F f;
    // A row count of -1 marks a search that must be refused with the given message. A bound
    // missing altogether and a bound that is incomplete or no month have different messages.
    const struct {
        const char *sy, *sm, *ey, *em, *msg;
        int rows;
    } cases[] = {{"", "", "2015", "12", "조회 시작 년월이 없습니다.", -1},
                 {"2015", "01", "", "", "조회 종료 년월이 없습니다.", -1},
                 {"2015", "13", "2015", "12", "조회 시작 년월이 맞지 않습니다.", -1},
                 {"20x5", "01", "2015", "12", "조회 시작 년월이 맞지 않습니다.", -1},
                 {"2015", "01", "2015", "", "조회 종료 년월이 맞지 않습니다.", -1},
                 {"2015", "01", "2015", "0", "조회 종료 년월이 맞지 않습니다.", -1},
                 {"2015", "01", "2015", "03", "", 2},
                 // A month of one digit is that month: "1" to "3" is January to March.
                 {"2015", "1", "2015", "3", "", 2}};
    for (const auto &k : cases) {
        TestMessages::clear();
        // Clears the rows of the previous case, which could otherwise pass for the result of this
        // one.
        f.View1->clear();
        f.ac_styy->setCurrentText(k.sy);
        f.ac_stmm->setCurrentText(k.sm);
        f.ac_enyy->setCurrentText(k.ey);
        f.ac_enmm->setCurrentText(k.em);
        f.SearchBtnClick();
        if (k.rows < 0) {
            EXPECT_TRUE(TestMessages::contains(QString::fromUtf8(k.msg))) << k.msg;
        } else {
            // An accepted search is silent; any alert at all would fail here.
            EXPECT_TRUE(TestMessages::all().empty());
            ASSERT_EQ(f.View1->rowCount(), k.rows);
            EXPECT_EQ(f.View1->value(0, "BS_MNTH").toString(), "03"); // newest first
        }
    }
}

} // namespace
