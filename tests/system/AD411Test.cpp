// The permission groups screen: groups, their screen rights, and the refusals around them.

#include "tests/system/SystemFixture.h"

#include "core/grid/Grid.h"
#include "system/AD411P.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <memory>

namespace {

using namespace SystemFixture;

// Saves, changes and deletes permission groups (ad104t) and their screen rights (ad107t) through
// the form's handlers, then reads the rows back. The group code typed into ac_grcd ties the steps
// together: group save, right save and group delete all work on it. A screen is picked from View1
// to grant it or from View2 to edit a stored right, and ScreenClick's last argument is false for
// the first and true for the second. Rights have to go before their group can.
class AD411Test : public SystemDbTest
{
protected:
    void SetUp() override
    {
        SystemDbTest::SetUp();
        Db::exec("INSERT INTO adform (ad_kubn, ad_fmnm, ad_titl, ad_skil, ad_fmid) VALUES ('0', 'TR120F', '견적서 등록', '1', '120')");
        Db::exec("INSERT INTO adform (ad_kubn, ad_fmnm, ad_titl, ad_skil, ad_fmid) VALUES ('1', 'ME230F', '매체 현황', '2', '230')");
        Db::exec("INSERT INTO adform (ad_kubn, ad_fmnm, ad_titl, ad_skil, ad_fmid) VALUES ('Z', 'AD403F', '권한관리', '1', '403')");
        loginAs("0001", "A");
    }
    static void pickScreen(TAD411F &f, const QString &fmnm)
    {
        const int rec = f.View1->locate({"FMNM"}, {fmnm});
        ASSERT_GE(rec, 0);
        f.ScreenClick(f.View1, rec, false);
    }
    // Gives module, form number and two joined flag pairs, as in "1|230||*". A lone '*' does not
    // tell which flag of its pair is set, so the tests rely on the box they ticked.
    static QString groupRight(const QString &grup, const QString &fmnm)
    {
        return column("SELECT ad_kubn || '|' || ad_fmid || '|' || COALESCE(ad_powe, '') || COALESCE(ad_inse, '') || '|' || "
                      "COALESCE(ad_prin, '') || COALESCE(ad_exce, '') FROM ad107t WHERE ad_grup = :p_key AND ad_fmnm = '" +
                          fmnm + "'",
                      grup);
    }
};

TEST_F(AD411Test, GroupSaveChecksTheCodeAndRenames)
{
    TAD411F f;
    // Three screens are seeded; the one under module 'Z' is left out.
    EXPECT_EQ(f.View1->rowCount(), 2) << "no system screens";
    EXPECT_FALSE(f.cxButton1->isVisibleTo(&f)) << "the upload is the maintenance login's";
    struct Case {
        const char *code, *name, *message;
    };
    // The cases run in order on one form and build on each other: the fourth stores group 001, and
    // so the fifth, with the same code, renames it instead of adding a second row.
    const Case cases[] = {
        {"", "영업", "그룹코드가 없습니다 !!"},
        {"01", "영업", "그룹코드의 길이는 3자리[001,002..] 여야 합니다 !!"},
        {"001", "", "그룹명이 없습니다 !!"},
        {"001", "영업", "그룹 코드가 입력 되었습니다."},
        {"001", "영업팀", "그룹명이 수정 되었습니다."},
    };
    for (const Case &c : cases) {
        f.ac_grcd->setText(c.code);
        f.ac_grnm->setText(c.name);
        TestMessages::clear();
        f.InsGRPBtnClick();
        EXPECT_EQ(TestMessages::texts(), QStringList({c.message})) << c.code;
    }
    EXPECT_EQ(column("SELECT ad_cdnm FROM ad104t WHERE ad_code = :p_key", "001"), "영업팀");
    EXPECT_EQ(f.View3->rowCount(), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM ad104t"), 1);
}

TEST_F(AD411Test, GroupRightsFollowTheKindAndAGroupWithRightsStays)
{
    TAD411F f;
    // A typed code without a group row still receives rights.
    f.ac_grcd->setText("009");
    pickScreen(f, "ME230F");
    EXPECT_FALSE(f.CB_Fint->isEnabled());
    f.CB_Fint->setChecked(true); // set past the disabled box: stored empty all the same
    f.CB_Fprt->click();
    TestMessages::clear();
    f.ExecFormClick();
    EXPECT_EQ(TestMessages::texts(), QStringList({"폼권한이 입력 되었습니다."}));
    // The insert tick leaves no trace in the first pair; the '*' in the second comes from the
    // print box.
    EXPECT_EQ(groupRight("009", "ME230F"), "1|230||*");
    pickScreen(f, "TR120F");
    // Insert is ticked first so that "All" has something to clear.
    f.CB_Fint->click();
    f.CB_Fall->click();
    EXPECT_FALSE(f.CB_Fint->isChecked());
    f.ExecFormClick();
    // Reading the right back from View2 reloads the boxes, so the tick seen next is the stored
    // one.
    f.ScreenClick(f.View2, f.View2->locate({"FMNM"}, {"TR120F"}), true);
    EXPECT_TRUE(f.CB_Fall->isChecked());
    f.CB_Fexc->click();
    EXPECT_FALSE(f.CB_Fexc->isChecked());
    TestMessages::clear();
    f.ExecFormClick();
    // Saving over an existing right asks nothing here: the notice is the only message.
    EXPECT_EQ(TestMessages::texts(), QStringList({"폼 권한이 수정 되었습니다."}));
    EXPECT_EQ(groupRight("009", "TR120F"), "0|120|*|");
    EXPECT_EQ(f.View2->rowCount(), 2);
    // The mark has a blank on both sides in this grid, and the comparison includes them.
    EXPECT_EQ(f.View2->value(f.View2->locate({"FMNM"}, {"TR120F"}), "M_POWE").toString(), " ○ ");
    EXPECT_EQ(f.View2->value(f.View2->locate({"FMNM"}, {"TR120F"}), "KUNM").toString(), "제작");

    // A group with rights cannot be deleted.
    Db::exec("INSERT INTO ad104t (ad_code, ad_cdnm) VALUES ('009', '구구')");
    // Until the insert above, code 009 had rights but no group row; now there is a row that the
    // delete could remove.
    TestMessages::clear();
    f.DelGRPBtnClick();
    EXPECT_EQ(TestMessages::texts(),
              QStringList({"삭제 하고자 하는 그룹코드 [009] 에 2건의\r\n폼권한이 있습니다. 삭제 할 수 없습니다."}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ad104t"), 1);

    // The toolbar's delete of ticked rights, then the group goes.
    TValueList none;
    TestMessages::clear();
    f.ReceiveMsg("DELETE", none);
    EXPECT_EQ(TestMessages::texts(), QStringList({"삭제할 Form 이름에 Check 해 주세요"}));
    // With nothing ticked the toolbar's delete just asks for a tick, so both rights are ticked
    // before it is sent again.
    f.View2->tickAll(true);
    TestMessages::clear();
    f.ReceiveMsg("DELETE", none);
    EXPECT_EQ(TestMessages::texts(), QStringList({"선택된 Form권한 데이터 2건을 삭제 하시겠습니까 ?", "삭제 되었습니다."}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM ad107t"), 0);
    TestMessages::clear();
    f.DelGRPBtnClick();
    EXPECT_EQ(count("SELECT COUNT(*) FROM ad104t"), 0);
    // Deleting a group without rights shows neither a question nor a notice.
    EXPECT_TRUE(TestMessages::texts().isEmpty());
}

TEST_F(AD411Test, Grab)
{
    Db::exec("INSERT INTO ad104t (ad_code, ad_cdnm) VALUES ('001', '영업')");
    makeGroupRight("001", "TR120F", "0", "120", {"ad_powe"});
    makeGroupRight("001", "ME230F", "1", "230", {"ad_prin"});
    TAD411F f;
    f.resize(1300, 600);
    // Choosing the group fills View2, from which the next line takes its first row.
    f.GroupClick(0);
    f.ScreenClick(f.View2, 0, true);
    f.show();
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ad411f.png")));
}

} // namespace
