// The corporate card register: a card's life from issue to return and deletion, the
// number checks, the search kinds and the register screen.

#include "tests/expense/ExpenseFixture.h"

#include "core/grid/Grid.h"
#include "expense/AE368P.h"
#include "expense/Cards.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace ExpenseFixture;

namespace {

// Both tests of saved cards and tests of refusals build on the same two employees in different
// divisions and one card company, so the cards made by card() have a user, a team and a company
// that exist.
class CardRegister : public ExpenseDbTest
{
protected:
    void SetUp() override
    {
        // The base step comes first: it sets the yes answer to questions and the login as 100001
        // that the saves and deletions below count on.
        ExpenseDbTest::SetUp();
        makeEmployee("100001", "1000", "1100", "김대리");
        makeEmployee("100002", "2000", "2100", "이과장");
        Db::exec("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('C0001', '한빛카드')");
    }
    // Builds a complete card in memory only; the key fields yymm and ilno stay unset because
    // Cards::save fills them. Receiver and real user are the same person, and the division and
    // team follow that person: 100001 gives 1000/1100, anyone else 2000/2100.
    static TCard card(const QString &cdno, const QString &user = QStringLiteral("100001"))
    {
        TCard c;
        c.cdno = cdno;
        c.cdnm = QStringLiteral("법인카드");
        c.resb = user;
        c.slsb = user;
        c.slbn = user == QLatin1String("100001") ? QStringLiteral("1000") : QStringLiteral("2000");
        c.sltm = user == QLatin1String("100001") ? QStringLiteral("1100") : QStringLiteral("2100");
        c.wjcd = QStringLiteral("C0001");
        c.jidt = QStringLiteral("2024-03-05");
        c.stdt = QStringLiteral("2026-12-31");
        return c;
    }
    static QString keys()
    {
        // Sorting on the joined text orders by issue month and then serial, so the result does not
        // depend on the order of the inserts.
        QSqlQuery q = Db::exec("SELECT ca_yymm || '-' || ca_ilno || ':' || ca_cdno FROM facardt ORDER BY 1");
        QStringList r;
        while (q.next())
            r << q.value(0).toString();
        return r.join(',');
    }
};

TEST_F(CardRegister, ACardsLifeFromIssueToDeletion)
{
    const QString visa = "4111111111111111", master = "5500000000000004";
    TCard a = card(visa), b = card(master, "100002");
    // The month of the date argument becomes the first key part and the serial counts within it:
    // 2024-03-05 gives 202403-0001, and the second card of March gets 0002.
    ASSERT_TRUE(Cards::save("입력", a, QDate(2024, 3, 5)));
    EXPECT_EQ(a.yymm + "-" + a.ilno, "202403-0001");
    ASSERT_TRUE(Cards::save("입력", b, QDate(2024, 3, 20)));
    EXPECT_EQ(b.ilno, "0002");
    EXPECT_TRUE(TestMessages::contains("입력 되었습니다"));

    // The same number again while it is in use: refused with its real user's name.
    TCard again = card(visa, "100002");
    TestMessages::clear();
    // The new card names 100002, yet the message must name 김대리, the user of the stored row.
    EXPECT_FALSE(Cards::save("입력", again, QDate(2024, 4, 2)));
    EXPECT_EQ(TestMessages::texts(), QStringList{"입력 하고자 하는 카드는 현재 김대리님이 사용중 입니다.\r\r반납 받은 후 반납처리하여 지급 해야 합니다 "});

    // Deleting a card in use is refused.
    TestMessages::clear();
    EXPECT_FALSE(Cards::remove({{"202403", "0001"}}));
    EXPECT_EQ(TestMessages::texts(), QStringList{"지정한 카드번호 [4111111111111111]은  현재 김대리님이 사용중 입니다.\r\r반납 받은 후 반납처리하여 삭제 해야 합니다 "});

    // Returned: the change keeps the key, the number and the issue date.
    a.bndt = "2024-03-31";
    // Number and issue date are altered on purpose, to values that must not reach the row; the
    // return date and the team are altered to show that the same save does write those.
    a.cdno = "4012888888881881";
    a.jidt = "2024-01-01";
    a.sltm = "1200";
    ASSERT_TRUE(Cards::save("수정", a));
    EXPECT_EQ(Db::scalar("SELECT ca_cdno || '|' || ca_jidt || '|' || ca_bndt || '|' || ca_sltm FROM facardt WHERE ca_ilno = '0001'").toString(),
              "4111111111111111|2024-03-05|2024-03-31|1200");

    // April starts its serials again; the returned number is issued anew.
    ASSERT_TRUE(Cards::save("입력", again, QDate(2024, 4, 2)));
    // Serial 0001 also shows that the refused attempt for April used up no number.
    EXPECT_EQ(again.yymm + "-" + again.ilno, "202404-0001");
    // A returned row stays as history, so one card number may stand in several rows as long as the
    // earlier ones are returned.
    EXPECT_EQ(keys(), "202403-0001:4111111111111111,202403-0002:5500000000000004,202404-0001:4111111111111111");

    TestMessages::clear();
    // The same key was refused while the card was in use; now it passes after one question,
    // leaving two of the three rows.
    ASSERT_TRUE(Cards::remove({{"202403", "0001"}}));
    EXPECT_EQ(TestMessages::texts(), QStringList{"Check된 데이터 1건을 삭제 하시겠습니까 ?"});
    EXPECT_EQ(count("SELECT COUNT(*) FROM facardt"), 2);
}

TEST_F(CardRegister, NumberChecksAndMissingData)
{
    // One broken card: what to change in a complete one, the answers to the questions asked, and
    // the exact messages in their order.
    struct Case {
        const char *name;
        std::function<void(TCard &)> change;
        std::vector<bool> answers;
        QStringList shown;
    };
    // Each case spoils a single field, so its message can come from no other check. Twelve digits
    // are refused outright, while sixteen digits with a wrong last one lead to a question first.
    // By the Luhn sum 4111111111111111 gives 30, a multiple of ten; ending in 2 it gives 31.
    const Case cases[] = {
        {"TwelveDigits", [](TCard &c) { c.cdno = "411111111111"; }, {}, {"맞지 않는 카드번호 입니다.."}},
        {"WrongCheckDigitDeclined", [](TCard &c) { c.cdno = "4111111111111112"; }, {false},
         {"[4111111111111112] 카드번호가 맞지 않습니다 \n계속 하시겠습니까 ?", "맞지 않는 카드번호 입니다.."}},
        {"NoCardNumber", [](TCard &c) { c.cdno.clear(); }, {}, {"카드번호가 없습니다."}},
        {"NoReceiver", [](TCard &c) { c.resb.clear(); }, {}, {"수령인 사번이 없습니다.수령인을 선택 해 주세요"}},
        {"NoRealUser", [](TCard &c) { c.slsb.clear(); }, {}, {"실사용자 사번이 없습니다.실사용자를 선택 해 주세요"}},
        {"NoLimitDate", [](TCard &c) { c.stdt.clear(); }, {}, {"사용기한이 없습니다.사용기한을 기록 해 주세요"}},
        {"NoCardCompany", [](TCard &c) { c.wjcd.clear(); }, {}, {"카드사가 없습니다.카드사를 선택 해 주세요"}},
    };
    for (const Case &c : cases) {
        TCard k = card("4111111111111111");
        c.change(k);
        TestMessages::clear();
        TestMessages::answerNext(c.answers);
        EXPECT_FALSE(Cards::save("입력", k)) << c.name;
        EXPECT_EQ(TestMessages::texts(), c.shown) << c.name;
    }
    // Counted once after the loop, as a row written by any of the refused saves would still be
    // there.
    EXPECT_EQ(count("SELECT COUNT(*) FROM facardt"), 0);

    // Confirmed, a number with a wrong check digit is kept as typed; a sharing team without
    // its division stores none, and a short date is stored empty.
    TCard k = card("4111111111111112");
    k.gotm = "2100";
    k.jidt = "2024";
    TestMessages::answerNext({true});
    ASSERT_TRUE(Cards::save("입력", k));
    // In SQL a null makes the whole joined text null, so this comparison also proves that the
    // three missing values are stored as empty text.
    EXPECT_EQ(Db::scalar("SELECT ca_cdno || '|' || ca_gobn || '|' || ca_gotm || '|' || ca_jidt FROM facardt").toString(),
              "4111111111111112|||");
}

TEST_F(CardRegister, SearchKindsAndTheScreen)
{
    TCard a = card("4111111111111111"), b = card("5500000000000004", "100002");
    a.cdnm = "하나 법인";
    b.cdnm = "가나 법인";
    ASSERT_TRUE(Cards::save("입력", a, QDate(2024, 3, 5)));
    ASSERT_TRUE(Cards::save("입력", b, QDate(2024, 5, 1)));
    // Reduces a result to the first four digits of each card number, enough to tell the two cards
    // apart and to see their order.
    auto numbers = [](QSqlQuery q) {
        QStringList r;
        while (q.next())
            r << q.value(3).toString().left(4);
        return r;
    };
    // The names run against the numbers: 4111 is 하나 and 5500 is 가나, so an order by number and an
    // order by name cannot be confused.
    EXPECT_EQ(numbers(Cards::list("N")), (QStringList{"4111", "5500"}));
    EXPECT_EQ(numbers(Cards::list("M")), (QStringList{"5500", "4111"}));
    EXPECT_EQ(numbers(Cards::list("I")), (QStringList{"5500", "4111"}));
    EXPECT_EQ(numbers(Cards::list("NM", "하나")), (QStringList{"4111"}));
    EXPECT_EQ(numbers(Cards::list("NO", "0000")), (QStringList{"5500"}));
    // The team comes before the division here, the reverse of the order used by the fixture's
    // helpers.
    EXPECT_EQ(numbers(Cards::list("TM", "2100", "2000")), (QStringList{"5500"}));
    EXPECT_EQ(numbers(Cards::list("SB", "100001")), (QStringList{"4111"}));

    TAE368F f;
    EXPECT_EQ(f.View1->recordCount(), 2);
    f.CB2->click();
    EXPECT_EQ(f.View1->value(f.View1->recordAt(0), "CA_CDNM").toString(), "가나 법인");
    f.CB3->click();
    EXPECT_FALSE(f.CB2->isChecked());
    // The serial alone would not do, since both cards have 0001 in their own months; the month
    // picks the March card.
    f.View1CellClick(f.View1->locate({"CA_ILNO", "CA_YYMM"}, {"0001", "202403"}));
    EXPECT_EQ(f.mode(), "수정");
    EXPECT_EQ(f.ac_ornm->text(), "김대리");
    EXPECT_EQ(f.ac_clnm->text(), "한빛카드");
    f.ac_stdt->setText("2027-06-30");
    TValueList none;
    // The row click has put the screen in change mode, so this save updates the chosen card;
    // afterwards the screen is back in entry mode with its number box empty.
    f.ReceiveMsg("SAVE", none);
    EXPECT_EQ(Db::scalar("SELECT ca_stdt FROM facardt WHERE ca_yymm = '202403'").toString(), "2027-06-30");
    EXPECT_EQ(f.mode(), "입력");
    EXPECT_TRUE(f.ac_cdno->text().isEmpty());
    f.resize(1200, 640);
    f.grab().save(TestSupport::grabFile("ae368-screen.png"));
}

} // namespace
