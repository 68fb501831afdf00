// Per-project banner status: each project's sums and net against hand sums, the detail
// rows of one project or of the whole range, and the range's edges.

#include "tests/online/OnlineFixture.h"

#include "core/grid/Grid.h"
#include "online/banner/ON2916P.h"

#include <QCheckBox>
#include <QComboBox>

using namespace OnlineTest;

namespace {

// Seeds three projects with hand-picked amounts and drives the status form as a user would, so
// both grids can be checked against sums worked out here. SetUp writes the rows, search fills the
// range boxes and runs the query, and detailKeys reduces the detail grid to short keys. View2
// holds one row per project; View1 holds the detail rows, filled by a click on a project or, with
// CB_all ticked, by the search itself. Apart from the empty-range check, the steps share one form,
// so each starts from the state the last one left.
class StatusScreenTest : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        Db::exec("INSERT INTO pe200t (pe_bncd, pe_bnnm) VALUES ('B1', '온라인본부')");
        makeProject(kPrno);
        makeProject("202601002", "B0001");
        makeProject("202602001");
        makeLine(kPrno, "001", "00", 1000, 700, {}, "*");
        makeLine(kPrno, "001", "01", 0, 600);
        makeLine(kPrno, "001", "02", 0, 100);
        // Only one row has detail number 01 at this point, so the update needs no project filter.
        // Its in_dhmt of 20 is there to show that the net leaves it out.
        Db::exec("UPDATE me530t SET in_sumt = 78, in_dhmt = 20, in_dhcd = 'A0001', in_dhul = 2.5, in_jubn = '1', in_jist = '*', "
                 "in_jidt = '2026-02-10' WHERE in_dtno = '01'");
        // The 500 on the 00 row reaches GJMT only; the 300 on the 01 row below is what the net
        // subtracts and the detail grid lists.
        Db::exec("INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_mscd, in_wjmt) VALUES (:p, '001', '00', '202601', 'A', 'B0001', 500)",
                 {{":p", kPrno}});
        Db::exec("INSERT INTO me540t (in_prno, in_ilno, in_dtno, in_yymm, in_kubn, in_mscd2, in_desc2, in_wjmt2, in_jist2) "
                 "VALUES (:p, '001', '01', '202601', 'A', 'B0001', '가정산', 300, '*')",
                 {{":p", kPrno}});
        Db::exec("INSERT INTO me550t (in_prno, in_ilno, in_yymm, in_kubn, in_mscd, in_desc, in_wjmt) VALUES (:p, '001', '202601', 'B', 'B0001', '선금', 200)",
                 {{":p", kPrno}});
        makeLine("202602001", "001", "00", 50, 0);
    }
    void search(TON2916F &f, const QString &from, const QString &to)
    {
        // Splits a yyyymm text: "202601" puts 2026 in the year box and 01 in the month box.
        f.ac_pryy->setCurrentText(from.left(4));
        f.ac_prmm->setCurrentText(from.mid(4));
        f.ac_enyy->setCurrentText(to.left(4));
        f.ac_enmm->setCurrentText(to.mid(4));
        f.SearchBtnClick();
    }
    QStringList detailKeys(const TGridView *v)
    {
        // Only the last three digits of the project number are kept, so 202601001 and 202602001
        // both start with 001. An advance has no detail number, so its key ends after the line
        // number.
        QStringList out;
        for (int r = 0; r < v->rowCount(); ++r)
            out << v->value(r, "PRNO").toString().right(3) + ':' + v->value(r, "STAT").toString() + v->value(r, "ILNO").toString() +
                       v->value(r, "DTNO").toString();
        return out;
    }
};

TEST_F(StatusScreenTest, ProjectSumsNetAndDetailRowsEqualHandSums)
{
    TON2916F f;
    EXPECT_EQ(f.windowTitle(), "프로젝트별 현황(ON2916F)");
    TestMessages::clear();
    TValueList p;
    p.setValues("NUM", "1");
    f.ReceiveMsg("MANY_EXCEL", p);
    EXPECT_EQ(TestMessages::texts(), QStringList{"먼저 조회를 해 주세요."});

    search(f, "202601", "202601");
    // January alone leaves 202602001 out. ASSERT stops the test here if rows are missing, before
    // the cells are read.
    ASSERT_EQ(f.View2->rowCount(), 2);
    auto v = [&](int r, const char *field) { return f.View2->value(r, field); };
    EXPECT_EQ(v(0, "PRNO").toString(), "2026-01-001");
    EXPECT_EQ(v(0, "CGMT").toDouble(), 1000);
    EXPECT_EQ(v(0, "WJMT0").toDouble(), 700);
    EXPECT_EQ(v(0, "JSMT").toDouble(), 700);
    EXPECT_EQ(v(0, "GJMT").toDouble(), 500);
    EXPECT_EQ(v(0, "SJMT").toDouble(), 200);
    EXPECT_EQ(v(0, "SUMT").toDouble(), 78);
    // This comes to -122; taking off the 20 as well would give -142.
    EXPECT_EQ(v(0, "NASU").toDouble(), 1000 - 200 - 300 - 700 + 78); // the agency fee is not subtracted
    EXPECT_EQ(v(0, "BNNM").toString(), "온라인본부");
    EXPECT_EQ(v(0, "TMNM").toString(), "온라인1팀");
    EXPECT_EQ(v(0, "AENM").toString(), "김담당");
    // A project without rows: empty sums, a net of 0.
    for (const char *field : {"CGMT", "WJMT0", "JSMT", "GJMT", "SJMT", "SUMT"})
        EXPECT_TRUE(v(1, field).isNull()) << field;
    EXPECT_EQ(v(1, "NASU").toDouble(), 0);
    EXPECT_EQ(f.View2->footerValue(f.View2->columnIndex("NASU")).toDouble(), -122);
    // With CB_all unticked, a search leaves the detail grid empty until a project is clicked.
    EXPECT_EQ(f.View1->rowCount(), 0);

    f.View2CellClick(0);
    EXPECT_EQ(detailKeys(f.View1), (QStringList{"001:청구00100", "001:정산00101", "001:정산00102", "001:가지급00101", "001:선지급001"}));
    auto d = [&](int r, const char *field) { return f.View1->value(r, field); };
    EXPECT_EQ(d(0, "CLNM").toString(), "한빛전자");
    EXPECT_EQ(d(0, "GUNM").toString(), "한빛전자");
    EXPECT_EQ(d(0, "CGMT").toDouble(), 1000);
    EXPECT_EQ(d(0, "JSMT").toDouble(), 700);
    EXPECT_EQ(d(0, "CRST").toString(), "OK");
    EXPECT_EQ(d(1, "JUBN").toString(), "세금계산서");
    EXPECT_EQ(d(1, "DHNM").toString(), "한빛전자");
    EXPECT_EQ(d(1, "DHUL").toDouble(), 2.5);
    EXPECT_EQ(d(1, "DHMT").toDouble(), 20);
    EXPECT_EQ(d(1, "CRDT").toString(), "2026-02-10");
    EXPECT_EQ(d(2, "CRST").toString(), " ");
    EXPECT_TRUE(d(2, "JUBN").isNull());
    EXPECT_EQ(d(3, "IN_DESC").toString(), "가정산");
    EXPECT_EQ(d(3, "JSMT").toDouble(), 300);
    EXPECT_EQ(d(3, "CRST").toString(), "OK");
    EXPECT_EQ(d(4, "KUBN_NM").toString(), "제작비");
    EXPECT_EQ(d(4, "YYMM").toString(), "2026-01");
    // The total is 1900: the billing row's 700 counts here beside the settlements of 600 and 100.
    EXPECT_EQ(f.View1->footerValue(f.View1->columnIndex("JSMT")).toDouble(), 700 + 700 + 300 + 200);
    EXPECT_EQ(f.View1->footerValue(f.View1->columnIndex("DHMT")).toDouble(), 20);

    // The whole range at once; a click on a project unticks it and lists that project alone.
    f.CB_all->setChecked(true);
    search(f, "202601", "202602");
    EXPECT_EQ(f.View2->rowCount(), 3);
    // Five rows of the first project and one of the February project.
    EXPECT_EQ(detailKeys(f.View1).size(), 6);
    EXPECT_TRUE(detailKeys(f.View1).contains("001:청구00100"));
    // TKEY holds the number without dashes, so the row is found by its key and not by its place in
    // the list.
    f.View2CellClick(f.View2->locate({"TKEY"}, {"202602001"}));
    EXPECT_FALSE(f.CB_all->isChecked());
    EXPECT_EQ(detailKeys(f.View1), QStringList{"001:청구00100"});
    // The short key is the same for the January and February projects; this line tells which one
    // is listed.
    EXPECT_EQ(f.View1->value(0, "PRNO").toString(), "2026-02-001");

    // A range that ends before it starts lists nothing.
    search(f, "202602", "202601");
    EXPECT_EQ(f.View2->rowCount(), 0);
    // Empty range fields take the current month.
    TON2916F g;
    g.ac_pryy->setCurrentText("");
    g.ac_prmm->setCurrentText("");
    g.SearchBtnClick();
    EXPECT_EQ(g.ac_enmm->currentText(), QDate::currentDate().toString("MM"));
    EXPECT_EQ(g.View2->rowCount(), 0);

    search(f, "202601", "202602");
    f.View2CellClick(0);
    f.show();
    f.resize(1300, 800);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ON2916F.png")));
}

} // namespace
