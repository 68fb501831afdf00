// Bulk billing: the proposed monthly lines, their edits, and the save under the contract
// month's lock, after the billing confirmation, and with contents too long for a line.

#include "BusFixture.h"

#include "bus/BS452P.h"
#include "bus/BusBilling.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

using namespace BusTest;

namespace {

// The helpers give two ways in: open builds the screen, whose grid then feeds the save, while
// input goes straight to BusBilling::propose without a screen, which lets many dates and amounts
// be tried in a table.
class BulkBillingTest : public BusDbTest
{
protected:
    // Opens the screen on a contract as the billing screens hand it over.
    std::unique_ptr<TBS452F> open(const QString &y, const QString &m, const QString &i)
    {
        // The constructor reads year, month and serial from these shared slots, so they have to be
        // filled before the screen is made; the tests find the contract loaded straight after it.
        PublicVar().CodeRet[1] = y;
        PublicVar().CodeRet[2] = m;
        PublicVar().CodeRet[3] = i;
        return std::make_unique<TBS452F>();
    }
    TBusBulkInput input(double amnt, const QString &hisu, const QString &stdt, const QString &day = {})
    {
        TBusBulkInput in;
        in.key = {"2015", "01", "001"};
        in.amnt = amnt;
        in.hisu = hisu;
        in.stdt = stdt;
        in.cgday = day;
        // The blanks around the contents are deliberate: the proposed rows must come out as 월 광고료
        // without them.
        in.desc = "  월 광고료 ";
        return in;
    }
};

// 1,000,000 / 3 gives 333,333 per billing; a tenth of it, 33,333.3, is cut to 33,333, and the line
// total is 366,666. Three lines make 999,999, one short of the contract.
TEST_F(BulkBillingTest, NewUserSpreadsAMillionOverThreeBillingsAndSavesThem)
{
    TestSupport::loginAs("100001", "", "김담당");
    insertContract("2015", "01", "001", 1000000, "3", "2015-01-15", "한빛 버스");
    auto f = open("2015", "01", "001");
    EXPECT_EQ(f->windowTitle(), "버스광고 일괄청구(BS452F)");
    EXPECT_EQ(f->ac_amnt->text(), "1,000,000");
    EXPECT_EQ(f->ac_hisu->text(), "3");
    EXPECT_EQ(f->ac_desc->text(), "한빛 버스");
    f->ProposeLines();
    ASSERT_EQ(f->View1->rowCount(), 3);
    // No billing day is given, so each line falls on the last day of its month, beginning with the
    // month in which the contract starts.
    const char *dates[] = {"2015-01-31", "2015-02-28", "2015-03-31"};
    for (int r = 0; r < 3; ++r) {
        EXPECT_EQ(f->View1->value(r, "cgdt").toString(), dates[r]);
        EXPECT_EQ(f->View1->value(r, "amnt").toDouble(), 333333);
        EXPECT_EQ(f->View1->value(r, "vamt").toDouble(), 33333);
        EXPECT_EQ(f->View1->value(r, "hpmt").toDouble(), 366666);
    }
    EXPECT_EQ(f->View1->footerValue(f->View1->columnIndex("amnt")).toDouble(), 999999); // the remainder is not billed
    f->resize(1100, 500);
    f->grab().save(TestSupport::grabFile("BS452F.png"));
    TestMessages::answerNext({true});
    send(*f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("[2015-01-001] 해당 번호의 청구내역을 저장 하시겠습니까? "));
    EXPECT_TRUE(TestMessages::contains("저장 되었습니다."));
    // Proposed lines are stored with a NULL state, whereas a line entered singly on the billing
    // screen is given '*' at once.
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs120t WHERE bs_cgst IS NULL AND bs_amnt = 333333 AND bs_amvt = 33333"), 3);
    EXPECT_EQ(text("SELECT LIST(bs_cgno, ',') FROM (SELECT bs_cgno FROM bs120t ORDER BY bs_cgno)"), "001,002,003");
    EXPECT_EQ(f->View1->rowCount(), 0);
    EXPECT_TRUE(f->ac_ilno->text().isEmpty());
}

TEST_F(BulkBillingTest, ProposalsFollowTheBillingDayAndRefuseWhatCannotBeADate)
{
    // An empty day means the month's end. A given day is cut to the month's length and taken
    // afresh for each month: day 30 from 2016-01-31 gives 01-30, 02-29 in the leap year and then
    // 03-30 again, not 03-29. Starting in November 2015, the third line passes into 2016-01-05.
    const struct {
        const char *stdt, *day, *first, *second, *third;
    } dates[] = {{"2015-01-15", "", "2015-01-31", "2015-02-28", "2015-03-31"},
                 {"2015-01-15", "25", "2015-01-25", "2015-02-25", "2015-03-25"},
                 {"2015-01-15", "31", "2015-01-31", "2015-02-28", "2015-03-31"},
                 {"2015-11-03", "5", "2015-11-05", "2015-12-05", "2016-01-05"},
                 {"2016-01-31", "30", "2016-01-30", "2016-02-29", "2016-03-30"}};
    for (const auto &c : dates) {
        std::vector<TBusProposedLine> rows;
        ASSERT_TRUE(BusBilling::propose(input(300, "3", c.stdt, c.day), rows).ok()) << c.stdt << c.day;
        ASSERT_EQ(rows.size(), 3u);
        EXPECT_EQ(rows[0].cgdt, c.first) << c.stdt << " " << c.day;
        EXPECT_EQ(rows[1].cgdt, c.second) << c.stdt << " " << c.day;
        EXPECT_EQ(rows[2].cgdt, c.third) << c.stdt << " " << c.day;
        EXPECT_EQ(rows[0].desc, "월 광고료");
    }
    // One value is wrong in each row, and a refusal must leave the list empty. The day must be a
    // whole number from 1 to 31; a missing number of billings and a broken one such as 2.5 have
    // messages of their own; a start such as 2015-02-30 is no date.
    const struct {
        const char *hisu, *stdt, *day, *message;
    } refused[] = {{"3", "2015-01-15", "2a", "청구일은 1에서 31 사이의 숫자로 기록 해 주세요."},
                   {"3", "2015-01-15", "32", "청구일은 1에서 31 사이의 숫자로 기록 해 주세요."},
                   {"3", "2015-01-15", "0", "청구일은 1에서 31 사이의 숫자로 기록 해 주세요."},
                   {"", "2015-01-15", "", "청구횟수가 없습니다."},
                   {"2.5", "2015-01-15", "", "청구횟수는 숫자로 기록 해 주세요."},
                   {"3", "2015-02-30", "", "계약기간 시작일이 정확하지 않습니다."}};
    for (const auto &c : refused) {
        std::vector<TBusProposedLine> rows;
        const TBusOutcome r = BusBilling::propose(input(300, c.hisu, c.stdt, c.day), rows);
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.hisu << " " << c.day;
        EXPECT_TRUE(rows.empty());
    }
    std::vector<TBusProposedLine> none;
    // Zero billings is a valid count that simply proposes no rows, unlike the empty text refused
    // above.
    EXPECT_TRUE(BusBilling::propose(input(300, "0", "2015-01-15"), none).ok());
    EXPECT_TRUE(none.empty());
}

TEST_F(BulkBillingTest, AmountsAndTaxOfProposedAndEditedRows)
{
    // amount, billings -> line amount, tax, total
    const struct {
        double amount;
        const char *hisu;
        double line, vat, total;
    } cases[] = {{100, "3", 33, 3, 36}, {1000000, "3", 333333, 33333, 366666}, {90, "10", 9, 0, 9},
                 {190, "10", 19, 1, 20}, {-150, "10", -15, -2, -17}};
    // Tax is a tenth rounded down to a whole number, also below zero: 9 gives 0.9 and so 0, 19
    // gives 1.9 and so 1, -15 gives -1.5 and so -2, which makes the total -17.
    for (const auto &c : cases) {
        std::vector<TBusProposedLine> rows;
        ASSERT_TRUE(BusBilling::propose(input(c.amount, c.hisu, "2015-01-15"), rows).ok());
        EXPECT_EQ(rows[0].amnt, c.line) << c.amount;
        EXPECT_EQ(rows[0].vamt, c.vat) << c.amount;
        EXPECT_EQ(rows[0].hpmt, c.total) << c.amount;
    }
    insertContract("2015", "01", "001", 100, "3");
    auto f = open("2015", "01", "001");
    f->ProposeLines();
    const int amnt = f->View1->columnIndex("amnt"), vamt = f->View1->columnIndex("vamt"), hpmt = f->View1->columnIndex("hpmt");
    // The footers add up the rows, 3 x 33, 3 x 3 and 3 x 36, and are not worked out from the
    // contract's 100.
    EXPECT_EQ(f->View1->footerValue(amnt).toDouble(), 99);
    EXPECT_EQ(f->View1->footerValue(vamt).toDouble(), 9);
    EXPECT_EQ(f->View1->footerValue(hpmt).toDouble(), 108);
    // Unticked, a typed tax gives way to a tenth of the amount; ticked, it stays.
    f->View1->setValue(0, "amnt", 1999.0);
    f->View1->setValue(0, "vamt", 5.0);
    // The typed 5 is replaced by 199, a tenth of 1,999 cut to a whole number, and the total
    // becomes 1,999 + 199 = 2,198.
    f->Cal_Reset(0);
    EXPECT_EQ(f->View1->value(0, "vamt").toDouble(), 199);
    EXPECT_EQ(f->View1->value(0, "hpmt").toDouble(), 2198);
    f->CB_vat->setChecked(true);
    f->View1->setValue(0, "vamt", 5.0);
    // With the box ticked the typed 5 is kept and only the total is worked out again: 1,999 + 5 =
    // 2,004.
    f->Cal_Reset(0);
    EXPECT_EQ(f->View1->value(0, "vamt").toDouble(), 5);
    EXPECT_EQ(f->View1->value(0, "hpmt").toDouble(), 2004);
}

TEST_F(BulkBillingTest, RowsWithoutDateOrAmountAreSkippedAndTwoSavesStoreTwice)
{
    insertContract("2015", "01", "001", 300, "3");
    insertLine("201501001", "001", 50, 5);
    auto f = open("2015", "01", "001");
    f->ProposeLines();
    // The second row loses its amount and the third its date, blanks counting as no date, so one
    // of three rows is left to store.
    f->View1->setValue(1, "amnt", 0.0);
    f->View1->setValue(2, "cgdt", QStringLiteral("   "));
    const auto rows = f->proposedRows();
    ASSERT_TRUE(BusBilling::saveProposed({"2015", "01", "001"}, rows, [](const QString &) { return true; }).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs120t"), 2);
    // Skipped rows use up no number: the stored row takes 002, the next after the line that was
    // there.
    EXPECT_EQ(text("SELECT bs_cgdt FROM bs120t WHERE bs_cgno = '002'"), "2015-01-31"); // after the existing line
    // Saving the same rows again is not refused as a duplicate: the first billing is stored once
    // more, as 003.
    ASSERT_TRUE(BusBilling::saveProposed({"2015", "01", "001"}, rows, [](const QString &) { return true; }).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs120t"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs120t WHERE bs_cgno = '003'"), 1);
}

TEST_F(BulkBillingTest, ContractMonthLockDecidesNotTheBillingDates)
{
    insertContract("2015", "01", "001", 300, "3");
    insertContract("2015", "02", "001", 300, "3", "2015-02-10");
    lockMonth("201501");
    auto f = open("2015", "01", "001");
    f->ProposeLines();
    ASSERT_EQ(f->View1->rowCount(), 3);
    // The refusal comes from 201501, the contract's own month, although two of the three lines are
    // dated in February and March.
    send(*f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("버스광고 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs120t"), 0);
    EXPECT_EQ(f->View1->rowCount(), 3); // the lines stay for another try

    // The February contract bills into locked months freely: only its own month counts.
    lockMonth("201503");
    TestMessages::clear();
    std::vector<TBusProposedLine> rows;
    // From 2014-12-10 the lines fall on 2014-12-31, 2015-01-31 and 2015-02-28. The middle one lies
    // in the locked January, yet the contract's own month 02 is open, so the save goes through.
    TBusBulkInput in = input(300, "3", "2014-12-10");
    in.key = {"2015", "02", "001"};
    ASSERT_TRUE(BusBilling::propose(in, rows).ok());
    ASSERT_TRUE(BusBilling::saveProposed(in.key, rows, [](const QString &) { return true; }).ok());
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs120t WHERE bs_mnth = '02' AND bs_cgdt = '2015-01-31'"), 1);
}

TEST_F(BulkBillingTest, ConfirmedBillingAndLongContentsRefuseWithNothingWritten)
{
    insertContract("2015", "01", "001", 300, "3");
    auto f = open("2015", "01", "001");
    f->ProposeLines();
    // Fifty-one Hangul characters are one over the limit. The message counts rows from one, so
    // index 1 in the grid is the second row.
    f->View1->setValue(1, "desc", QString(51, QChar(u'가')));
    TestMessages::answerNext({true});
    send(*f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("2번째 줄의 청구내용이 50자를 넘습니다. 줄여 주세요."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs120t"), 0);

    f->View1->setValue(1, "desc", QString(50, QChar(u'가')));
    // The contract is confirmed in the table while the screen is open, so the save has to look the
    // state up itself and cannot rely on what was loaded.
    Db::exec("UPDATE bs110t SET bs_cgok = '*'");
    TestMessages::clear();
    send(*f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("해당 데이터는 청구확정되었습니다. 처리 할 수 없습니다"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs120t"), 0);
    // Reloaded, the screen shows the confirmation and proposes nothing.
    f->Get_Deci_data();
    EXPECT_EQ(f->ac_cgst->text(), "OK");
    TestMessages::clear();
    f->ProposeLines();
    EXPECT_TRUE(TestMessages::contains("해당계약번호는 청구확정되었습니다 처리 할 수 없습니다."));
    EXPECT_EQ(f->View1->rowCount(), 0);
}

TEST_F(BulkBillingTest, ReactiveReloadsTheOpenScreenWithTheNewContract)
{
    insertContract("2015", "01", "001", 300, "3");
    insertContract("2015", "01", "002", 600, "6");
    auto f = open("2015", "01", "001");
    f->ProposeLines();
    PublicVar().CodeRet[3] = "002";
    send(*f, "REACTIVE");
    EXPECT_EQ(f->ac_ilno->text(), "002");
    EXPECT_EQ(f->ac_hisu->text(), "6");
    // The rows proposed for the first contract must go with the reload, or they could be saved
    // under the second one.
    EXPECT_EQ(f->View1->rowCount(), 0);
    send(*f, "CANCEL");
    EXPECT_TRUE(f->ac_year->currentText().isEmpty());
    EXPECT_TRUE(f->ac_hisu->text().isEmpty());
}

// What the user types goes to whatever has the focus, one key at a time.
void typeKeys(const QString &text)
{
    // The focus is looked up afresh for every character, because a key may open an editor in the
    // grid that must receive the next one. Some widget has to hold the focus before the first key.
    for (QChar ch : text) {
        if (ch.unicode() < 128) {
            QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
            continue;
        }
        // A Hangul syllable as the input method hands it over: a key with its text.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        // sendEvent delivers at once and does not take the event over, so one on the stack will
        // do; no key release follows, unlike with keyClick.
        QApplication::sendEvent(QApplication::focusWidget(), &press);
    }
}
void pressEnter() { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return); }

TEST_F(BulkBillingTest, LinesTypedWithEnterAloneGoCellByCellAndAreSavedAsTyped)
{
    insertContract("2015", "01", "001", 1000000, "2", "2015-01-15", "한빛 버스");
    auto f = open("2015", "01", "001");
    f->show();
    // focusWidget gives null while no window of the program is active, so the screen is activated
    // before the focus is compared.
    QApplication::setActiveWindow(f.get());
    EXPECT_EQ(QApplication::focusWidget(), f->ac_year); // the first focus when shown
    // The year and month move on with Enter; Enter in the serial loads the contract again.
    pressEnter();
    EXPECT_EQ(QApplication::focusWidget(), f->ac_mnth);
    pressEnter();
    EXPECT_EQ(QApplication::focusWidget(), f->ac_ilno);
    f->ProposeLines();
    ASSERT_EQ(f->View1->rowCount(), 2);
    TGridView *v = f->View1;
    const int cgdt = v->columnIndex("cgdt"), amnt = v->columnIndex("amnt"), vamt = v->columnIndex("vamt"),
              hpmt = v->columnIndex("hpmt"), desc = v->columnIndex("desc");
    ASSERT_TRUE(v->setFocusedCell(0, cgdt));
    // setFocusedCell chooses the cell; the typed keys reach it only once the table itself holds
    // the keyboard focus.
    v->tableView()->setFocus();
    auto at = [v] { return std::pair(v->focusedRecord(), v->focusedColumn()); };
    const struct {
        const char *amount, *content;
    } typed[] = {{"500000", "일월분"}, {"70000", "이월분"}};
    for (int r = 0; r < 2; ++r) {
        pressEnter(); // the date is not typed: on to the amount
        EXPECT_EQ(at(), std::pair(r, amnt));
        typeKeys(QString::fromLatin1(typed[r].amount));
        pressEnter();
        EXPECT_EQ(at(), std::pair(r, vamt)) << "row " << r;
        EXPECT_EQ(v->value(r, "amnt").toDouble(), QString::fromLatin1(typed[r].amount).toDouble());
        pressEnter();
        EXPECT_EQ(at(), std::pair(r, hpmt));
        pressEnter();
        EXPECT_EQ(at(), std::pair(r, desc));
        // The content is typed over what the proposal put there.
        typeKeys(QString::fromUtf8(typed[r].content));
        pressEnter();
        if (r == 0)
            EXPECT_EQ(at(), std::pair(1, cgdt)) << "from the content to the next row's date";
    }
    EXPECT_EQ(at(), std::pair(1, desc)) << "the last row's content has no row to go to";
    // Neither tax nor total was typed: 500,000 + 50,000 and 70,000 + 7,000 follow from the entered
    // amounts, without the test calling Cal_Reset.
    EXPECT_EQ(v->value(0, "hpmt").toDouble(), 550000);
    EXPECT_EQ(v->value(1, "hpmt").toDouble(), 77000);

    TestMessages::answerNext({true});
    send(*f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("저장 되었습니다."));
    EXPECT_EQ(text("SELECT LIST(t, '|') FROM (SELECT bs_cgno || ':' || bs_cgdt || ':' || CAST(bs_amnt AS INTEGER) || ':' || "
                   "CAST(bs_amvt AS INTEGER) || ':' || bs_desc AS t FROM bs120t ORDER BY bs_cgno)"),
              "001:2015-01-31:500000:50000:일월분|002:2015-02-28:70000:7000:이월분");
}

} // namespace

namespace {

// The billing screens are handed a contract's stored month; a month typed "1" is the same
// contract, and the lines proposed from it are saved under its stored key.
TEST_F(BulkBillingTest, AOneDigitMonthLoadsTheContractStoredUnderItsMonth)
{
    TestSupport::loginAs("100001", "", "김담당");
    insertContract("2015", "01", "001", 1000000, "3", "2015-01-15", "한빛 버스");
    auto f = open("2015", "1", "001");
    EXPECT_EQ(f->ac_amnt->text(), "1,000,000");
    // The month is shown as stored, so what is proposed and saved from here on carries 01 and not
    // 1.
    EXPECT_EQ(f->ac_mnth->currentText(), "01");
    f->ProposeLines();
    ASSERT_EQ(f->View1->rowCount(), 3);
    TestMessages::answerNext({true});
    send(*f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("저장 되었습니다."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs120t WHERE bs_year = '2015' AND bs_mnth = '01' AND bs_ilno = '001'"), 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs120t WHERE bs_mnth <> '01'"), 0);
}

} // namespace

namespace {

// The shared slots hold what the screen opened before left there, perhaps another module's
// key: a value too long for the contract's key is left out, and the engine never sees it.
TEST_F(BulkBillingTest, SlotsOfAnotherScreenTooLongForTheContractKeyAreLeftOut)
{
    insertContract("2015", "01", "001", 1000000, "3", "2015-01-15", "한빛 버스");
    // Slots first, then what the screen shows. Each part is judged alone: a serial of four
    // characters, a year of ten or a month of three is dropped while the other two stay. Blanks
    // are trimmed before the length is judged, so a padded 001 of five characters still fits.
    const struct {
        const char *year, *month, *serial;
        const char *shownYear, *shownMonth, *shownSerial;
    } cases[] = {
        {"2015", "01", "0001", "2015", "01", ""},
        {"G201501001", "01", "001", "", "01", "001"},
        {"2015", "001", "001", "2015", "", "001"},
        {"2015", "01", " 001 ", "2015", "01", "001"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.serial);
        TestMessages::clear();
        auto f = open(c.year, c.month, c.serial);
        EXPECT_TRUE(TestMessages::all().empty()) << TestMessages::texts().join('|').toStdString();
        EXPECT_EQ(f->ac_year->currentText(), c.shownYear);
        EXPECT_EQ(f->ac_mnth->currentText(), c.shownMonth);
        EXPECT_EQ(f->ac_ilno->text(), c.shownSerial);
    }
    // The contract opens from slots that fit it; a serial of four typed in its box loads
    // nothing and says nothing of the engine.
    auto f = open("2015", "01", "001");
    EXPECT_EQ(f->ac_amnt->text(), "1,000,000");
    TestMessages::clear();
    f->ac_ilno->setText("0001");
    QTest::keyClick(f->ac_ilno, Qt::Key_Return);
    EXPECT_TRUE(TestMessages::all().empty()) << TestMessages::texts().join('|').toStdString();
    // The start date is empty, so the contract loaded before does not stay on the screen beside a
    // serial that is not its own.
    EXPECT_TRUE(f->ac_stdt->text().isEmpty());
}

} // namespace
