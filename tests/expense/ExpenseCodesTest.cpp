// Accounts, items, item contents and team assignments: the checks that refuse a command
// before anything is written, the writes, the year copy and the export that uploads again.

#include "tests/expense/ExpenseFixture.h"

#include "core/PublicVar.h"
#include "core/excel/SheetReader.h"
#include "core/excel/Workbook.h"
#include "expense/AE362P.h"
#include "expense/AccountItems.h"
#include "expense/Assignments.h"
#include "expense/ItemContents.h"

#include <functional>

using namespace ExpenseFixture;

namespace {

// Every row of the four tables, to tell that a refused command wrote nothing.
QString snapshot()
{
    // The nullable columns go through COALESCE because a null would turn the whole joined row into
    // null and hide a change in its other columns.
    QStringList out;
    for (const char *sql : {"SELECT kb_accd || '|' || COALESCE(kb_acnm, '') || '|' || COALESCE(kb_stat, '') || '|' || COALESCE(kb_term, '') FROM kb010t ORDER BY 1",
                            "SELECT kb_accd || kb_incd || COALESCE(kb_innm, '') FROM kb011t ORDER BY 1",
                            "SELECT kb_year || kb_bncd || kb_tmcd || kb_accd FROM kb020t ORDER BY 1",
                            "SELECT kb_year || kb_bncd || kb_tmcd || kb_accd FROM kb021t ORDER BY 1"}) {
        QSqlQuery q = Db::exec(QString::fromLatin1(sql));
        while (q.next())
            out << q.value(0).toString();
        // Closes each table's part, so that a row moving from kb020t to kb021t changes the text
        // even though both are written in the same form.
        out << "/";
    }
    return out.join(',');
}

// Account 101 with items 01 (assigned in kb020t) and 02; account 102 with item 01 assigned
// in kb021t; account 103 without items.
class ExpenseCodes : public ExpenseDbTest
{
protected:
    void SetUp() override
    {
        ExpenseDbTest::SetUp();
        // A code is three characters of account and two of item. The row ending in 00 is the
        // account itself and has no budget period, so 10100 is account 101 and 10101 its item 01.
        makeItem("10100", "여비교통비", QString());
        makeItem("10101", "시내교통비", "1");
        makeItem("10102", "출장비", QString());
        makeItem("10200", "접대비", QString());
        makeItem("10201", "식대", "0");
        makeItem("10300", "소모품비", QString());
        // One assignment in each table, as the refusals name the table in which they found the
        // code.
        assign("2025", "1000", "1100", "10101");
        assign("2025", "1000", "1100", "10201", "kb021t");
    }
};

// The command is held as a function because the cases are built when the tests are registered,
// before SetUp has made any data; it runs only inside the test.
struct Refusal {
    const char *name;
    std::function<bool()> command;
    QString message;
    std::function<void()> setUp = {}; // data of the case, before the snapshot
};

// GoogleTest finds this by the argument's type and prints the case name in place of the raw bytes
// of the struct.
void PrintTo(const Refusal &c, std::ostream *os) { *os << c.name; }

// Joins the data of ExpenseCodes with the parameter access that TEST_P needs.
class ExpenseRefusals : public ExpenseCodes, public ::testing::WithParamInterface<Refusal>
{
};

TEST_P(ExpenseRefusals, NothingIsWritten)
{
    // Must run before the snapshot, or the case's own data would count as something the command
    // wrote.
    if (GetParam().setUp)
        GetParam().setUp();
    const QString before = snapshot();
    EXPECT_FALSE(GetParam().command());
    // The whole list is compared, so a refused command shows its one message and asks no question
    // before it.
    EXPECT_EQ(TestMessages::texts(), QStringList{GetParam().message});
    EXPECT_EQ(snapshot(), before);
}

using namespace AccountItems;
// Constants at namespace level, so the lambdas of the cases can use them without a capture. E
// works on kb020t and P on kb021t.
const QString In = QStringLiteral("입력"), Mod = QStringLiteral("수정");
const TAssignKind E = TAssignKind::Expense, P = TAssignKind::Progress;

// Several cases fix the order of the checks. With its row 10100 deleted, account 101 is still
// taken through its items. Ticking 103 and 102 is refused for 102, and 103 must stay too. Once
// kb021t is emptied, the same ticks stop at item 10201 instead. Account 101 has both items and an
// assignment, and the assignment is reported. Item 00 of 101 would be 10100, the account's own
// row, so it counts as already present.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExpenseRefusals,
    ::testing::Values(
        Refusal{"AccountOfTwoCharacters", [] { return saveAccount(In, "10", "x"); }, "계정코드의 길이는 3자리 여야 합니다."},
        Refusal{"AccountTakenByItsItems", [] { return saveAccount(In, "101", "x"); }, "입력처리 할 계정코드가 이미 등록되어 있습니다.",
                [] { Db::exec("DELETE FROM kb010t WHERE kb_accd = '10100'"); }},
        Refusal{"RenamingAGoneAccount", [] { return saveAccount(Mod, "109", "x"); }, "수정처리 할 계정코드가 없습니다."},
        Refusal{"DeletingNothingTicked", [] { return deleteAccounts({}); }, "삭제할 Data를 Check 해 주세요"},
        Refusal{"SecondTickedAccountIsAssigned", [] { return deleteAccounts({"103", "102"}); },
                "[팀별진행비계정배정] Table에 해당 코드[102]를 사용했습니다.삭제 할 수 없습니다."},
        Refusal{"AccountWithItems", [] { return deleteAccounts({"103", "102"}); }, "계정에 딸린 하위코드가 있습니다. 삭제 할 수 없습니다.",
                [] { Db::exec("DELETE FROM kb021t"); }},
        Refusal{"AssignmentTestComesFirst", [] { return deleteAccounts({"101"}); },
                "[팀별경비계정배정] Table에 해당 코드[101]를 사용했습니다.삭제 할 수 없습니다."},
        Refusal{"ItemZeroZero", [] { return saveItem(In, "101", "00", "x", false, "0.월단위"); },
                "입력처리 할 계정코드가 이미 등록되어 있습니다."},
        Refusal{"ItemOfOneCharacter", [] { return saveItem(In, "101", "3", "x", false, "0.월단위"); },
                "항목코드의 길이는 2자리 여야 합니다."},
        Refusal{"ItemWithoutAccount", [] { return saveItem(In, "", "03", "x", false, "0.월단위"); },
                "항목을 저장 할 계정을 먼저 선택 해 주세요."},
        Refusal{"ItemWithoutPeriod", [] { return saveItem(In, "101", "03", "x", false, ""); }, "예산기간을 선택 해 주세요."},
        Refusal{"ItemWithPeriodSeven", [] { return saveItem(In, "101", "03", "x", false, "7.기타"); },
                "예산기간 적용 값은 [0..4]까지 입니다."},
        Refusal{"ChangingAGoneItem", [] { return saveItem(Mod, "101", "09", "x", false, "0.월단위"); },
                "수정처리 할 계정코드가 없습니다."},
        Refusal{"DeletingAnAssignedItem", [] { return deleteItems("101", {"02", "01"}); },
                "[팀별경비계정배정] Table에 해당 코드를 사용했습니다.삭제 할 수 없습니다."},
        Refusal{"DeletingAProgressAssignedItem", [] { return deleteItems("102", {"01"}); },
                "[팀별진행비계정배정] Table에 해당 코드를 사용했습니다.삭제 할 수 없습니다."},
        Refusal{"AssigningTwice", [] { return Assignments::save(E, In, "2025", "1000", "1100", "101", "01"); },
                "입력처리 할 [항목코드]가 이미 있습니다."},
        Refusal{"AssigningWithoutYear", [] { return Assignments::save(E, In, "", "1000", "1100", "101", "02"); }, "연도가 없습니다."},
        Refusal{"AssigningAnUnknownItem", [] { return Assignments::save(P, In, "2025", "1000", "1100", "101", "07"); },
                "경비계정에 없는 코드 입니다."},
        Refusal{"AssigningAShortAccount", [] { return Assignments::save(E, In, "2025", "1000", "1100", "10", "02"); },
                "계정코드의 길이는 3자리 여야 합니다."},
        Refusal{"DeletingAnAssignmentGoneMeanwhile", [] {
                    // The first row exists and the second was never assigned. The command is
                    // refused as a whole, so the snapshot must still hold the first.
                    return Assignments::remove(E, {{"2025", "1000", "1100", "10101"}, {"2025", "1000", "1100", "10102"}});
                }, "삭제처리 할 [배정된 항목코드]가 없습니다."},
        Refusal{"CopyingIntoAYearWithRows", [] { return Assignments::copyYear(E, "2025", "2025", {}, {}, {}, {}); },
                "2025년도에  배정된 데이터가 있습니다.\r\rMove 시킬 수 없습니다. 해당 데이터를 삭제 후 실행 해 주세요."},
        Refusal{"CopyingWithoutTarget", [] { return Assignments::copyYear(E, "2025", "", {}, {}, {}, {}); },
                "Move 시킬 연도가 없습니다."},
        Refusal{"ContentTwice", [] { return ItemContents::saveContent(In, "101", "01", "2.당사참석"); }, "이미 입력된 입력내용이 있습니다.",
                [] { Db::exec("INSERT INTO kb011t (kb_accd, kb_incd, kb_innm) VALUES ('10101', '2', '당사참석')"); }},
        Refusal{"ContentOfAnUnknownItem", [] { return ItemContents::saveContent(In, "101", "08", "1.장소"); },
                "1처리 할 계정코드가 DataBase에 없습니다."},
        Refusal{"ContentTypedBeyondTheFour", [] { return ItemContents::saveContent(In, "101", "01", "7.기타"); },
                "입력내용은 목록의 [1.장소, 2.당사참석, 3.타사참석, 4.교통비] 중에서 선택 해 주세요."},
        Refusal{"ContentNumberOnly", [] { return ItemContents::saveContent(In, "101", "01", "1"); },
                "입력내용은 목록의 [1.장소, 2.당사참석, 3.타사참석, 4.교통비] 중에서 선택 해 주세요."},
        Refusal{"DeletingAContentGone", [] { return ItemContents::deleteContents("101", {{"01", "3"}}); }, "삭제 할 입력내용이 없습니다."}),
    [](const auto &info) { return std::string(info.param.name); });

// Follows account 104 through entry, change, listing and deletion; the steps share its rows, so
// each expects what the earlier ones left.
TEST_F(ExpenseCodes, AccountsAndItemsAreSavedAndDeleted)
{
    ASSERT_TRUE(saveAccount(In, "104", "복리후생비"));
    EXPECT_TRUE(TestMessages::contains("[입력] 되었습니다."));
    ASSERT_TRUE(saveAccount(Mod, "104", "복리비"));
    ASSERT_TRUE(saveItem(In, "104", "01", "경조사비", true, "3.년단위"));
    ASSERT_TRUE(saveItem(In, "104", "02", "회식비", false, "2.반기단위"));
    ASSERT_TRUE(saveItem(Mod, "104", "01", "경조비", false, "1.분기단위"));
    // Only the number before the dot of the period entry is stored, so 1.분기단위 becomes 1. The
    // change also replaces the period 3 of the first save and leaves the status null.
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb010t WHERE kb_accd = '10401' AND kb_stat IS NULL AND kb_term = '1' AND kb_acnm = '경조비'"), 1);

    // The columns are a running number, the account code, its name and the number of its items.
    // Account 103 has none and shows an empty count, not 0.
    QSqlQuery a = accounts();
    QStringList shown;
    while (a.next())
        shown << a.value(0).toString() + ":" + a.value(1).toString() + ":" + a.value(2).toString() + ":" +
                     (a.value(3).isNull() ? QString() : a.value(3).toString());
    EXPECT_EQ(shown, (QStringList{"1:101:여비교통비:2", "2:102:접대비:1", "3:103:소모품비:", "4:104:복리비:2"}));
    // The search finds account 101 by its own name 여비교통비 and returns it once, although its item
    // 시내교통비 contains the text as well.
    QSqlQuery f = accounts("교통");
    ASSERT_TRUE(f.next());
    EXPECT_EQ(f.value(1).toString(), "101");
    EXPECT_FALSE(f.next());

    // Takes the period away from one item, to show that the list reads a missing period as 0, 월단위,
    // while the status N is passed on unchanged.
    Db::exec("UPDATE kb010t SET kb_term = NULL, kb_stat = 'N' WHERE kb_accd = '10402'");
    QSqlQuery i = items("104");
    shown.clear();
    while (i.next())
        shown << QStringList{i.value(0).toString(), i.value(1).toString(), i.value(2).toString(), i.value(3).toString(),
                             i.value(4).toString(), i.value(5).toString()}.join(':');
    EXPECT_EQ(shown, (QStringList{"1:01:경조비::1:분기단위", "2:02:회식비:N:0:월단위"}));

    // An item used by vouchers but assigned to nobody goes; its contents stay.
    Db::exec("INSERT INTO kb011t (kb_accd, kb_incd, kb_innm) VALUES ('10401', '1', '장소')");
    TestMessages::clear();
    ASSERT_TRUE(deleteItems("104", {"01", "02"}));
    EXPECT_EQ(TestMessages::texts(), QStringList{"Check한 항목 데이터 2건을 삭제 하시겠습니까 ?"});
    // Works only after the items of 104 are gone, as an account with items is refused. Account 103
    // never had items or an assignment.
    ASSERT_TRUE(deleteAccounts({"104", "103"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb010t WHERE kb_accd STARTING WITH '104' OR kb_accd STARTING WITH '103'"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb011t"), 1);

    // A declined question deletes nothing.
    TestMessages::answerNext({false});
    EXPECT_FALSE(deleteItems("101", {"02"}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb010t WHERE kb_accd = '10102'"), 1);
}

TEST_F(ExpenseCodes, TermLabels)
{
    // An unknown or empty period falls back to 월단위. The value is compared whole: 12 is not read as
    // 1, which would give 분기단위.
    const std::pair<const char *, const char *> cases[] = {{"0", "월단위"}, {"1", "분기단위"}, {"2", "반기단위"}, {"3", "년단위"},
                                                           {"4", "구분안함"}, {"", "월단위"},   {"9", "월단위"},   {"12", "월단위"}};
    for (const auto &c : cases)
        EXPECT_EQ(termLabel(c.first), QString::fromUtf8(c.second)) << c.first;
    // The entries have the form that saveItem takes for its period, number, dot and label, and run
    // from 0 to 4.
    EXPECT_EQ(termEntries().first(), "0.월단위");
    EXPECT_EQ(termEntries().last(), "4.구분안함");
}

TEST_F(ExpenseCodes, AssignmentsAndTheYearCopy)
{
    // The divisions and teams need rows of their own because the list of teams below shows their
    // names, which the assignments do not hold.
    makeHq("1000", "영업본부");
    makeHq("2000", "제작본부");
    makeTeam("1000", "1100", "영업1팀");
    makeTeam("2000", "2100", "제작1팀");
    assign("2025", "2000", "2100", "10102");

    // A save with no team chosen stores empty division and team; outside "입력" it writes nothing.
    ASSERT_TRUE(Assignments::save(E, "입력항목", "2025", "", "", "101", "02"));
    // The call before this reported success although its mode is not exactly 입력, so the count is
    // what proves that nothing was stored.
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb020t WHERE kb_bncd = ''"), 0);
    ASSERT_TRUE(Assignments::save(E, In, "2025", "", "", "101", "02"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb020t WHERE kb_bncd = '' AND kb_tmcd = ''"), 1);

    // Gives one row for each team with its names and the number of its assigned items. The
    // assignment stored without a team is not among them.
    QSqlQuery t = Assignments::teams(E, "2025");
    QStringList teams;
    while (t.next())
        teams << t.value(1).toString() + "/" + t.value(3).toString() + "=" + t.value(4).toString();
    EXPECT_EQ(teams, (QStringList{"영업본부/영업1팀=1", "제작본부/제작1팀=1"}));

    // The copy of one team is refused only by that team's rows of the target year.
    assign("2026", "1000", "1100", "10102");
    TestMessages::clear();
    // Any row of the team in the target year is enough: 2026 holds 10102 for it, while the source
    // row is 10101, and the copy is still refused.
    EXPECT_FALSE(Assignments::copyYear(E, "2025", "2026", "1000", "1100", "영업본부", "영업1팀"));
    ASSERT_TRUE(Assignments::copyYear(E, "2025", "2026", "2000", "2100", "제작본부", "제작1팀"));
    EXPECT_TRUE(TestMessages::contains("2025년도  제작본부 제작1팀 (의)모든 Data를 2026 년도로 Move 하시겠습니까 ?"));
    // The other team's row in 2026 did not stand in the way, and only the rows of the chosen team
    // were copied.
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb020t WHERE kb_year = '2026' AND kb_bncd = '2000'"), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb020t WHERE kb_year = '2025'"), 3); // the source stays

    TestMessages::clear();
    // With no division or team given, the copy takes the whole year, and the question says 회사전체.
    // The assignment without a team is copied too, which makes three rows.
    ASSERT_TRUE(Assignments::copyYear(E, "2025", "2027", {}, {}, {}, {}));
    EXPECT_TRUE(TestMessages::contains("2025년도  회사전체 (의)모든 Data를 2027 년도로 Move 하시겠습니까 ?"));
    EXPECT_EQ(TestMessages::all().back().text, QStringLiteral("Move 되었습니다"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb020t WHERE kb_year = '2027'"), 3);
    // kb021t has a row for 2025 that could have been copied; a copy of one kind must leave the
    // other table alone.
    EXPECT_EQ(count("SELECT COUNT(*) FROM kb021t WHERE kb_year = '2027'"), 0);

    // The first column joins year, division, team and code, so the row without a team reads 2025
    // and 10102 only. It comes first because its division is empty; sorted as joined text it would
    // follow 20251000110010101.
    QSqlQuery all = Assignments::assigned(E, "2025", {}, {}, true);
    QStringList rows;
    while (all.next())
        rows << all.value(0).toString() + ":" + all.value(5).toString() + ":" + all.value(9).toString();
    EXPECT_EQ(rows, (QStringList{"202510102:출장비:", "20251000110010101:시내교통비:영업1팀", "20252000210010102:출장비:제작1팀"}));
}

TEST_F(ExpenseCodes, ExportHeadsItsColumnsAsTheUploadReadsThem)
{
    // Gives one item a matching account and the status N, so that these two columns of the export
    // are not empty in every row.
    Db::exec("UPDATE kb010t SET kb_hccd = '81200', kb_stat = 'N' WHERE kb_accd = '10102'");
    TAE362F f;
    TestMessages::clear();
    const std::shared_ptr<TWorkbook> book = f.ExportItems();
    ASSERT_TRUE(book);
    EXPECT_EQ(TestMessages::texts(), QStringList{"현재 입력되어 있는 계정코드 Data를 Excel로 내리시겠습니까?"});
    const QString file = TestSupport::newTempFolder() + "/ae362.xlsx";
    ASSERT_TRUE(book->saveAs(file));
    TSheetData sheet;
    // Reads the saved file back with the sheet reader, so the checks see what a reader of the file
    // gets and not the workbook in memory.
    ASSERT_TRUE(TSheetReader::read(file, {}, sheet));
    // cell() counts rows and columns from 1, while rows counts from 0: the title is in row 2, the
    // headings are rows.at(2), and the first code is in cell(4, 1).
    EXPECT_EQ(sheet.cell(2, 1), "경비계정코드");
    EXPECT_EQ(sheet.rows.at(2), (QStringList{"계정코드", "계정명", "사용여부", "예산적용", "회계매치계정", "전표처리여부"}));
    // Three rows above the data and the six codes made in SetUp; asserted because the checks below
    // read those rows.
    ASSERT_EQ(sheet.rows.size(), 3 + 6);
    // Takes the first five columns; the sixth, 전표처리여부, is checked by its heading only.
    auto row = [&](int r) {
        QStringList cells;
        for (int c = 1; c <= 5; ++c)
            cells << sheet.cell(r, c);
        return cells;
    };
    // The account rows are exported along with their items, here with an empty period.
    EXPECT_EQ(row(4), (QStringList{"10100", "여비교통비", "", "", ""}));
    EXPECT_EQ(row(5), (QStringList{"10101", "시내교통비", "", "1", ""}));
    EXPECT_EQ(row(6), (QStringList{"10102", "출장비", "N", "", "81200"}));
    // What the upload of "2.경비계정" asks of a sheet: its four headings and five-character codes.
    const QStringList heads = sheet.rows.at(2);
    for (const char *h : {"계정코드", "계정명", "예산적용", "사용여부"})
        EXPECT_TRUE(heads.contains(QString::fromUtf8(h))) << h;
    // Starts below the headings. Each code must have five characters, since account and item are
    // told apart by position.
    for (int r = 3; r < sheet.rows.size(); ++r)
        EXPECT_EQ(sheet.rows.at(r).at(0).trimmed().size(), 5) << r;
    // The codes stay text in the workbook, not numbers.
    EXPECT_EQ(book->activeSheet()->cell(4, 1).type, TCellType::Text);

    // When the question is declined, no workbook is made and the returned pointer is empty.
    TestMessages::answerNext({false});
    EXPECT_FALSE(f.ExportItems());
}

} // namespace
