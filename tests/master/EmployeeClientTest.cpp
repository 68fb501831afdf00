// An employee registered as a client of his own (the window the personnel master opens):
// the fields it starts with, the registered row, and its refusals.

#include "master/AE322P.h"
#include "tests/master/ClientTestFixture.h"

#include "core/Load.h"
#include "core/grid/Grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace ClientTest;

namespace {

// Registers an employee as a client through TAE322F and checks the form's start values, the stored
// row and the refusals. The form takes name and number from STRP1 and STRP2 of TLoad, so both are
// set before a test builds it. A code choice is imitated by sending the MSGMEMO message with
// GETMEMO, which spares opening the finder; InsBtn then does the insert.
class EmployeeClient : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The blanks are trimmed and a suffix is added: " 김철수 " shows up in ac_name as "김철수(직원)".
        TLoad::GetObj().STRP1 = " 김철수 ";
        TLoad::GetObj().STRP2 = "900101-1234567";
        makeClient("D0001", "김철수(직원)", "900101-1234567"); // an earlier registration
        // The name starts alike but there is no number, so a list count of 1 shows that this
        // client is left out.
        makeClient("A0001", "김철수상사");
        TestMessages::clear();
    }
    static void pickCode(TAE322F &f, const QString &code)
    {
        TValueList p;
        p.setValues("GETMEMO", code);
        f.ReceiveMsg("MSGMEMO", p);
    }
};

TEST_F(EmployeeClient, RegistersTheEmployeeAsAClientOfTheChosenCode)
{
    TAE322F f;
    EXPECT_EQ(f.ac_name->text(), "김철수(직원)");
    EXPECT_EQ(f.ac_jmin->text(), "900101-1234567");
    EXPECT_EQ(f.ac_kubn->currentText(), "D.개인");
    EXPECT_EQ(f.View1->recordCount(), 1); // the earlier registration is visible
    f.ac_jmin->setText("900101");
    EXPECT_EQ(f.View1->recordCount(), 1);

    // The full number goes back in before the insert because the box's text is what lands in
    // ad_saup.
    f.ac_jmin->setText("900101-1234567");
    pickCode(f, "D0007");
    EXPECT_EQ(f.ac_code->text(), "D0007");
    f.InsBtn->click();
    EXPECT_TRUE(TestMessages::contains("OK 거래처로 등록 되었습니다.")) << TestMessages::texts().join(" | ").toStdString();
    QSqlQuery q = Db::exec("SELECT ad_clnm, ad_saup, ad_name, ad_chek FROM client WHERE ad_clcd = 'D0007'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "김철수(직원)");
    EXPECT_EQ(q.value(1).toString(), "900101-1234567");
    EXPECT_EQ(q.value(2).toString(), "김철수(직원)");
    EXPECT_EQ(q.value(3).toString(), "2");
}

TEST_F(EmployeeClient, RefusesWithoutKindOrCodeAndOnAKeyTakenAlready)
{
    TAE322F f;
    const int before = count("SELECT COUNT(*) FROM client");
    f.InsBtn->click();
    EXPECT_TRUE(TestMessages::contains("[코드찾기] 버튼을 눌러 코드값을 찾으세요."));
    // With a code chosen and no kind selected, the kind is the one thing left to refuse.
    f.ac_kubn->setCurrentIndex(-1);
    pickCode(f, "D0007");
    TestMessages::clear();
    f.InsBtn->click();
    EXPECT_TRUE(TestMessages::contains("구분 값은 [C.거래처 또는 D.개인] 이어야 합니다."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM client"), before);

    // A code that exists already: the database refuses, nothing is written.
    f.ac_kubn->setCurrentText("C.거래처");
    pickCode(f, "D0001");
    TestMessages::clear();
    f.InsBtn->click();
    EXPECT_TRUE(TestMessages::contains("처리실패.")) << TestMessages::texts().join(" | ").toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM client"), before);
    EXPECT_EQ(Db::scalar("SELECT ad_clnm FROM client WHERE ad_clcd = 'D0001'").toString(), "김철수(직원)");
}

} // namespace
