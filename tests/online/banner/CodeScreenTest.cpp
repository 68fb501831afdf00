// The online kind and area code screens: one pattern, two tables, the differences as
// options; saves checked in order, deletes refused while a kind code is in use.

#include "tests/online/OnlineFixture.h"

#include "core/grid/Grid.h"
#include "online/banner/ON2771P.h"
#include "online/banner/ON277P.h"

#include <QComboBox>
#include <QLineEdit>

using namespace OnlineTest;

namespace {

// Both screens are driven through their common base TONCodeTableF. TON277F keeps its codes in
// me501t and TON2771F in me505t, and in both a code is identified by kind and code together.
class CodeScreenTest : public BannerTest
{
protected:
    // findText needs the exact item text, blanks included: "1.배너 구분" is chosen here, while the
    // same field reads "1.배너구분" after a row click. A text that is not found gives index -1, which
    // selects nothing.
    void choose(TONCodeTableF &f, const QString &item) { f.ac_kubn->setCurrentIndex(f.ac_kubn->findText(item)); }
    // Lists all kinds first, because the keys may belong to different kinds and a row can be
    // ticked only while it is in the list.
    void tickCodes(TONCodeTableF &f, const QList<std::pair<QString, QString>> &keys)
    {
        choose(f, "0.전체조회");
        for (const auto &[k, c] : keys)
            f.View1->setTicked(f.View1->locate({"KUBN", "CODE"}, {k, c}), true);
    }
};

TEST_F(CodeScreenTest, OpensEmptyAndListsEveryKindInOrderWithTheirNames)
{
    // Added in descending order, so the ascending list expected below cannot come from the order
    // of insertion.
    makeKind("6", "V", "체험단");
    makeKind("2", "C", "충전");
    TON277F f;
    EXPECT_EQ(f.windowTitle(), "온라인 구분발행코드(ON277F)");
    EXPECT_EQ(f.ac_kubn->currentText(), "2.키워드 청구구분");
    // A kind is already shown on opening, but nothing is listed until one is actually chosen.
    EXPECT_EQ(f.View1->rowCount(), 0);
    choose(f, "0.전체조회");
    // Stops here on a wrong count, so the loop over four rows does not read past the list.
    ASSERT_EQ(f.View1->rowCount(), 4);
    QStringList keys;
    for (int i = 0; i < 4; ++i)
        keys << f.View1->value(i, "KUBN").toString() + f.View1->value(i, "CODE").toString() + "=" + f.View1->value(i, "KUBN_NM").toString();
    EXPECT_EQ(keys, QStringList({"1A=배너구분", "1B=배너구분", "2C=키워드청구/충전구분", "6V=바이럴구분"}));
    choose(f, "2.키워드 청구구분");
    EXPECT_EQ(f.View1->rowCount(), 1);

    TON2771F a;
    EXPECT_EQ(a.windowTitle(), "온라인 영역코드(ON2771F)");
    EXPECT_EQ(a.ac_kubn->currentText(), "1.바이럴영역");
    EXPECT_EQ(a.ac_code->maxLength(), 2);
    EXPECT_EQ(f.ac_code->maxLength(), 1);
    choose(a, "1.바일럴 영역");
    EXPECT_TRUE(a.listOpen());
}

TEST_F(CodeScreenTest, SaveInsertsThenChangesOnlyTheDescription)
{
    TON277F f;
    choose(f, "4.키워드 발행구분");
    f.ac_code->setText("X");
    f.ac_cdnm->setText("세금계산서");
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("입력 되었습니다"));
    EXPECT_EQ(text("SELECT in_cdnm FROM me501t WHERE in_kubn = '4' AND in_code = 'X'"), "세금계산서");
    // After an insert the list stands on the new row, while the code field is emptied for the next
    // entry.
    EXPECT_EQ(f.View1->focusedValue("CODE").toString(), "X");
    EXPECT_TRUE(f.ac_code->text().isEmpty());
    // The same code under another kind is another code.
    choose(f, "1.배너 구분");
    f.ac_code->setText("X");
    f.ac_cdnm->setText("기타");
    send(f, "SAVE");
    // The two rows are 4/X and 1/X.
    EXPECT_EQ(count("SELECT COUNT(*) FROM me501t WHERE in_code = 'X'"), 2);

    // Clicking a row is what turns the next SAVE from an insert into a change; the successful save
    // then returns the screen to "입력".
    f.View1CellClick(f.View1->locate({"KUBN", "CODE"}, {"1", "A"}));
    EXPECT_EQ(f.mode(), "수정");
    EXPECT_EQ(f.ac_kubn->currentText(), "1.배너구분");
    f.ac_cdnm->setText("광고비용");
    TestMessages::clear();
    send(f, "SAVE");
    // Compares the whole message list, so an additional question or warning would fail as well.
    EXPECT_EQ(TestMessages::texts(), QStringList{"수정 되었습니다"});
    EXPECT_EQ(text("SELECT in_cdnm FROM me501t WHERE in_kubn = '1' AND in_code = 'A'"), "광고비용");
    EXPECT_EQ(f.mode(), "입력");

    TON2771F a;
    choose(a, "1.바일럴 영역");
    a.ac_code->setText(" 1");
    a.ac_cdnm->setText("블로그");
    send(a, "SAVE");
    // The blank in front is dropped before storing: " 1" becomes "1".
    EXPECT_EQ(text("SELECT in_code FROM me505t WHERE in_kubn = '1'"), "1");
    // The same code typed with blanks around it is that code: refused, nothing written.
    for (const char *again : {" 1", "1 ", " 1 "}) {
        choose(a, "1.바일럴 영역");
        // The field holds two characters and setText cuts off the rest, so " 1 " arrives as " 1".
        // The stored code "1" must be recognised in each of these forms.
        a.ac_code->setText(again);
        a.ac_cdnm->setText("카페");
        TestMessages::clear();
        send(a, "SAVE");
        EXPECT_EQ(TestMessages::texts(), QStringList{"같은 코드가 있습니다."}) << again;
        EXPECT_EQ(text("SELECT LIST(in_code || ':' || in_cdnm) FROM me505t"), "1:블로그") << again;
    }
    // The pictures are for looking at; the test only requires that they can be saved.
    a.show();
    a.resize(600, 400);
    EXPECT_TRUE(a.grab().save(TestSupport::grabFile("ON2771F.png")));
    f.show();
    f.resize(600, 400);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ON277F.png")));
}

TEST_F(CodeScreenTest, EverySaveAndDeleteRefusalWritesNothing)
{
    // Rows of area kind 2 and of kind 5 are put in directly, because the screens refuse to save
    // those kinds. The delete checks further down need them to exist.
    Db::exec("INSERT INTO me505t (in_kubn, in_code, in_cdnm) VALUES ('1', '01', '카페')");
    Db::exec("INSERT INTO me505t (in_kubn, in_code, in_cdnm) VALUES ('2', '01', '옛날')");
    makeKind("5", "Z", "없는구분");
    // The flag area picks the screen; mode, selector, code and description are what the form holds
    // when SAVE is sent.
    struct Case {
        const char *why;
        bool area;
        QString mode, selector, code, description;
        QString message;
    };
    // Each row breaks one rule and keeps the other fields acceptable, so the message shows which
    // check answered. In "same area" the description differs from the stored one, which shows that
    // the code alone makes a duplicate.
    const std::vector<Case> cases = {
        {"every kind is no kind", false, "입력", "0.전체조회", "Q", "설명", "구분값은 1..4, 6 까지 입니다."},
        {"kind 5", false, "입력", "5.없음", "Q", "설명", "구분값은 1..4, 6 까지 입니다."},
        {"no description", false, "입력", "1.배너 구분", "Q", "", "코드설명이 없습니다."},
        {"same code", false, "입력", "1.배너 구분", "A", "설명", "같은 코드가 있습니다."},
        {"change of a missing code", false, "수정", "1.배너 구분", "Q", "설명", "수정 할 코드가 없습니다."},
        {"area kind 2", true, "입력", "2.다른", "02", "설명", "구분값은 1 까지 입니다."},
        {"dot in an area name", true, "입력", "1.바일럴 영역", "02", "A.B", "코드설명에 [.] 을 사용 할 수 없습니댜."},
        {"same area", true, "입력", "1.바일럴 영역", "01", "카페2", "같은 코드가 있습니다."},
    };
    // One snapshot serves the saves and the deletes, since nothing in this test may change the
    // data after this point.
    const QString before = snapshot();
    for (const Case &c : cases) {
        std::unique_ptr<TONCodeTableF> f;
        if (c.area)
            f = std::make_unique<TON2771F>();
        else
            f = std::make_unique<TON277F>();
        // Setting the mode directly allows a change without a clicked row, which is how the change
        // of the missing code 1/Q is reached.
        f->entry->setMode(c.mode);
        // Typed as free text and not picked, because a selector such as "5.없음" has to reach the
        // save without being an item of the list.
        f->ac_kubn->setEditText(c.selector);
        f->ac_code->setText(c.code);
        f->ac_cdnm->setText(c.description);
        TestMessages::clear();
        send(*f, "SAVE");
        EXPECT_EQ(TestMessages::texts(), QStringList{c.message}) << c.why;
        EXPECT_EQ(snapshot(), before) << c.why;
    }
    // Deletes: nothing ticked, a kind outside those a delete takes.
    TON277F k;
    TestMessages::clear();
    send(k, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"삭제할 Data를 Check 해 주세요"});
    // 1/A has an accepted kind and 5/Z does not. The unchanged snapshot at the end shows that one
    // refused row holds back the whole delete, 1/A included.
    tickCodes(k, {{"1", "A"}, {"5", "Z"}});
    TestMessages::clear();
    send(k, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"구분값은 1..4까지 입니다."});
    TON2771F a;
    tickCodes(a, {{"1", "01"}, {"2", "01"}});
    TestMessages::clear();
    send(a, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"구분값은 1 까지 입니다."});
    EXPECT_EQ(snapshot(), before);
}

// The uses pile up from case to case and are not removed. Code C is first used by an advance
// payment, then also by a charge, then also by a billing line, and the message changes each time.
// That fixes the order of the checks: billing, charge, advance.
TEST_F(CodeScreenTest, KindCodeInUseIsNotDeletedAndTheFirstUseIsNamed)
{
    makeKind("1", "C", "경품비");
    makeKind("2", "K", "충전");
    makeKind("3", "S", "정산");
    makeKind("4", "I", "발행");
    makeKind("6", "V", "체험단");
    makeProject("202601001");
    struct Case {
        const char *why;
        std::function<void()> use;
        QList<std::pair<QString, QString>> ticked;
        QString message;
    };
    // In the first case B is unused and C is in use, so the unchanged count also shows that B is
    // not deleted before C is refused. Kind 4 is looked up in in_blku of me620t, whereas kind 3 is
    // looked up in in_kubn of the same table.
    const std::vector<Case> cases = {
        {"advance payment only, second ticked", [] { Db::exec("INSERT INTO me550t (in_prno, in_ilno, in_kubn) VALUES ('202601001', '001', 'C')"); },
         {{"1", "B"}, {"1", "C"}}, "배너 선지급에서 삭제할 코드를 사용중 입니다. 삭제 불가"},
        {"charge before advance", [] { Db::exec("INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_kubn) VALUES ('202601001', '001', '00', 'C')"); },
         {{"1", "C"}}, "배너 충전관리에서 삭제할 코드를 사용중 입니다. 삭제 불가"},
        {"billing first", [] { makeLine("202601001", "001", "00", 1, 0, {}, {}, "C"); }, {{"1", "C"}},
         "배너 매출/청구관리에서 삭제할 코드를 사용중 입니다. 삭제 불가"},
        {"keyword billing", [] { Db::exec("INSERT INTO me610t (in_yymm, in_ilno, in_kubn) VALUES ('202601', '001', 'K')"); }, {{"2", "K"}},
         "삭제할 코드를 키워드 청구/충전에서 이미 사용중입니다. 삭제 할 수 없습니다."},
        {"keyword settlement", [] { Db::exec("INSERT INTO me620t (in_yymm, in_ilno, in_kubn) VALUES ('202601', '001', 'S')"); }, {{"3", "S"}},
         "삭제할 코드를 키워드 정산관리에서 이미 사용중입니다. 삭제 할 수 없습니다."},
        {"issue kind of a settlement", [] { Db::exec("INSERT INTO me620t (in_yymm, in_ilno, in_blku) VALUES ('202601', '002', 'I')"); }, {{"4", "I"}},
         "삭제할 코드를 키워드 정산관리에서 이미 사용중입니다. 삭제 할 수 없습니다."},
    };
    for (const Case &c : cases) {
        // The use is added before the screen opens and stays for the following cases.
        c.use();
        const int before = count("SELECT COUNT(*) FROM me501t");
        TON277F f;
        tickCodes(f, c.ticked);
        TestMessages::clear();
        send(f, "DELETE");
        EXPECT_EQ(TestMessages::texts(), QStringList{c.message}) << c.why;
        EXPECT_EQ(count("SELECT COUNT(*) FROM me501t"), before) << c.why;
    }
    // A viral kind is deleted even while viral projects use it; no success message follows.
    Db::exec("INSERT INTO me651t (in_yymm, in_ilno, in_kubn) VALUES ('202601', '0001', 'V')");
    TON277F f;
    // 1/B is still there because the first case refused to delete it, and no use of it was added
    // here. Together with 6/V that makes the two rows named in the question.
    tickCodes(f, {{"6", "V"}, {"1", "B"}});
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"Check한 데이터 2건을 삭제 하시겠습니까 ?"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM me501t WHERE in_code IN ('V', 'B')"), 0);
    EXPECT_EQ(f.mode(), "입력");
}

TEST_F(CodeScreenTest, FailedDeleteIsRolledBackAndReportedAsDeleteFailure)
{
    Db::exec("INSERT INTO me505t (in_kubn, in_code, in_cdnm) VALUES ('1', '01', '카페')");
    Db::exec("INSERT INTO me505t (in_kubn, in_code, in_cdnm) VALUES ('1', '02', '블로그')");
    Db::exec("CREATE EXCEPTION e_area_kept 'area kept'");
    // Makes the database itself refuse 02 while 01 stays deletable. Both are ticked, so the delete
    // can fail after 01 has already gone, and only a rollback brings that row back.
    Db::exec("CREATE TRIGGER me505t_keep FOR me505t BEFORE DELETE AS BEGIN IF (OLD.in_code = '02') THEN EXCEPTION e_area_kept; END");
    TON2771F a;
    tickCodes(a, {{"1", "01"}, {"1", "02"}});
    TestMessages::clear();
    send(a, "DELETE");
    // The question comes first and the failure second. The size is asserted so that reading index
    // 1 below is valid.
    ASSERT_EQ(TestMessages::all().size(), 2u);
    EXPECT_TRUE(TestMessages::all()[1].text.startsWith("삭제실패.\r\n\r\n"));
    // The database's own text follows the fixed heading, so the user sees the cause.
    EXPECT_TRUE(TestMessages::all()[1].text.contains("area kept"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM me505t"), 2);
    // The list must agree with the table after the rollback and still show both rows.
    EXPECT_EQ(a.View1->rowCount(), 2);
}

} // namespace
