// Broadcast placements and their monthly commission run: a user enters TV, radio, DMB and
// direct-deal rows on the broadcast screen, runs the month, reads the result and runs it
// again; the run's row classes and refusals against the engine; the broadcast save's own
// checks and values; invoiced rows kept from change; the copy; and the rep companies.

#include "tests/media/MediaFixture.h"

#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "media/entry/BroadcastRecord.h"
#include "media/codes/MediaCodes.h"
#include "media/entry/ME211P.h"
#include "media/broadcast/ME212P.h"
#include "media/codes/ME252P.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace MediaTest;
using MediaRecord::TMediaEntry;

namespace {


// Keeps a missing value apart from a stored 0, which the commission run treats as different
// results. Other values print as whole numbers without an exponent, so 1000000.0 reads 1000000 and
// rows can be compared as text.
QString orNull(const QVariant &v) { return v.isNull() ? QStringLiteral("null") : QString::number(v.toDouble(), 'f', 0); }

// Commission, commission VAT and cost VAT of a row, "null" for a missing value.
QString amounts(const QString &yymm, const QString &ilno)
{
    QSqlQuery q = Db::exec("SELECT bm_susu, bm_suvt, bm_amvt FROM me110t WHERE bm_yymm = :p_yymm AND bm_ilno = :p_ilno",
                           {{":p_yymm", yymm}, {":p_ilno", ilno}});
    // A row that does not exist gives "none", which cannot be mistaken for a row whose three
    // values are missing ("null/null/null").
    if (!q.next())
        return "none";
    return orNull(q.value(0)) + '/' + orNull(q.value(1)) + '/' + orNull(q.value(2));
}
// One text a row in number order, such as "0001:202500/20250/150000", so a whole month can be
// compared in one check and two runs can be compared with each other.
QStringList monthAmounts(const QString &yymm)
{
    QStringList all;
    QSqlQuery q = Db::exec("SELECT bm_ilno FROM me110t WHERE bm_yymm = :p_yymm ORDER BY bm_ilno", {{":p_yymm", yymm}});
    while (q.next())
        all << q.value(0).toString() + ':' + amounts(yymm, q.value(0).toString());
    return all;
}

// A broadcast row as the run sees it; by default an ordinary TV row of 1,000,000 won.
struct TRow {
    // The arguments are ordered so that a case names only what differs from the ordinary row:
    // {"2", "D"} is a DMB radio row. The three amounts default to an invalid QVariant, which is
    // stored as NULL and not as 0.
    TRow(QString kind = "1", QString dmb = {}, QString direct = {}, QString invoice = {}, QString advertiser = "A0001",
         double cost = 1000000, QVariant commission = {}, QVariant commissionVat = {}, QVariant costVat = {})
        : mekb(kind), dmba(dmb), jick(direct), invo(invoice), clcd(advertiser), amnt(cost), susu(commission),
          suvt(commissionVat), amvt(costVat)
    {
    }
    // mekb is "1" for TV and "2" for radio. dmba "D", jick "1" and invo "I" mark a DMB row, a
    // direct deal and an invoice row, and an empty text means the mark is not set.
    QString mekb, dmba, jick, invo, clcd;
    double amnt;
    QVariant susu, suvt, amvt;
};
// Writes straight to the table, past the checks of the save, so that rows the save would refuse
// can be set up too, such as one without an advertiser or of kind 3.
void insertBroadcastRow(const QString &yymm, const QString &ilno, const TRow &r)
{
    // The cost goes into both bm_amnt and bm_chco, under two placeholder names. A missing amount
    // is bound as a null of type double, so the column gets NULL with a proper number type.
    Db::exec("INSERT INTO me110t (bm_yymm, bm_ilno, bm_mekb, bm_dmba, bm_jick, bm_invo, bm_clcd, bm_amnt, bm_chco, "
             "bm_susu, bm_suvt, bm_amvt) VALUES (:p_yymm, :p_ilno, :p_mekb, :p_dmba, :p_jick, :p_invo, :p_clcd, "
             ":p_amnt, :p_amnt2, :p_susu, :p_suvt, :p_amvt)",
             {{":p_yymm", yymm}, {":p_ilno", ilno}, {":p_mekb", r.mekb}, {":p_dmba", r.dmba}, {":p_jick", r.jick},
              {":p_invo", r.invo}, {":p_clcd", r.clcd}, {":p_amnt", r.amnt}, {":p_amnt2", r.amnt},
              {":p_susu", r.susu.isValid() ? r.susu : QVariant(QMetaType(QMetaType::Double))},
              {":p_suvt", r.suvt.isValid() ? r.suvt : QVariant(QMetaType(QMetaType::Double))},
              {":p_amvt", r.amvt.isValid() ? r.amvt : QVariant(QMetaType(QMetaType::Double))}});
}

// Runs the month without the form. Questions go through TfrmRs::Question, so the answers set in
// TestMessages decide them and their texts can be checked afterwards.
TWriteResult run(const QString &year = "2024", const QString &month = "05")
{
    return Broadcast::runCommission(year, month, [](const QString &q) { return TfrmRs::Question(q); });
}

// A broadcast entry that passes every check: an ordinary TV row sold through rep 1000.
TMediaEntry broadcastEntry()
{
    TMediaEntry e;
    e.year = "2024";
    e.month = "05";
    // The kind is given as the combo box shows it, "1.TV"; only its first character counts and is
    // stored.
    e.text = {{"mekb", "1.TV"}, {"clcd", "A0001"}, {"brcd", "001"}, {"cgcd", "A0001"}, {"mscd", "B0001"},
              {"mecd", "10001"}, {"bncd", "10"}, {"tmcd", "11"}, {"rscd", "1000"}, {"stdd", "2024-05-03"},
              {"eddd", "2024-05-31"}, {"hosu", "10"}, {"yo2", "*"}, {"sjnm", "봄 캠페인"}};
    // Ten spots at 150,000 make the 1,500,000 below. The commission is left at 0, which the
    // direct-deal question in the save test relies on.
    e.number["cost"] = 150000;
    e.amnt = 1500000;
    return e;
}
// Saves through the shared media save with the broadcast table and rules. As in run, the
// confirmation questions are answered by TestMessages.
TWriteResult save(const TMediaEntry &e)
{
    return MediaRecord::saveRecord(MediaRecord::mediaTable(MediaRecord::TMediaKind::Broadcast), Broadcast::saveRules(),
                                   e, [](const QString &q) { return TfrmRs::Question(q); });
}

// Seeds the parties a broadcast row refers to: the advertiser, brand, department, team, media and
// a rep. Rep 1000 stands for client B0003, so its name on screen comes from that client.
class BroadcastTest : public DbTest
{
protected:
    void SetUp() override
    {
        // Has to come first, since the lines after it write to the database.
        DbTest::SetUp();
        TestSupport::loginAs("1001"); // an ordinary user
        PublicVar().SessionLoginDate = "2024-05-02";
        seedCatvMasters();
        Db::exec("INSERT INTO pe200t (pe_bncd, pe_bnnm) VALUES ('10', '매체본부')");
        makeMediaCode("10001", "한빛TV", "B0001");
        makeMediaCode("20001", "한빛라디오", "B0001");
        makeClient("B0003", "미디어렙");
        // A rep row holds only its own code and a client code, so the client B0003 has to exist
        // for the rep to have a name.
        Db::exec("INSERT INTO repsdb (re_code, re_mscd) VALUES ('1000', 'B0003')");
        TestMessages::setDefaultAnswer(true);
    }
    // The parties of a row through the Enter chain, as the user types them.
    static void typeParties(TME211F &f)
    {
        // The order matters, because Enter on one field fills others. The medium fills its
        // company, so ac_mscd gets an Enter without being typed, and the start date fills the end
        // date in the same way. Moving either Enter ahead of the field that fills it would confirm
        // an empty field.
        f.ac_year->setEditText("2024");
        f.ac_mnth->setEditText("05");
        f.ac_clcd->setText("A0001");
        enter(f.ac_clcd);
        f.ac_brcd->setText("001");
        enter(f.ac_brcd);
        f.ac_bncd->setText("10");
        enter(f.ac_bncd);
        f.ac_tmcd->setText("11");
        enter(f.ac_tmcd);
        f.ac_mecd->setText("10001");
        enter(f.ac_mecd);
        enter(f.ac_mscd);
        f.ac_stdt->setText("2024-05-03");
        enter(f.ac_stdt);
        enter(f.ac_endt);
        f.ac_rscd->setText("1000");
        enter(f.ac_rscd);
        f.ac_prog->setText("아침뉴스");
    }
    // Calls the Enter handler of the unit cost directly, since that is the step that works out the
    // amount from count and cost. Setting the texts alone would leave the old amount standing.
    static void typeCost(TME211F &f, const QString &count, const QString &unitCost)
    {
        f.ac_hosu->setText(count);
        f.ac_cost->setText(unitCost);
        f.ac_costEnter();
    }
};

} // namespace

// Follows a month from entry to the commission run and on to the trust invoice. The four rows
// typed here are the whole input of the run, so every figure in the later checks can be worked out
// from their amounts.
TEST_F(BroadcastTest, UserEntersTvRadioDmbAndDirectRowsRunsTheMonthAndRunsItAgain)
{
    TME211F f;
    f.resize(1400, 780);
    f.show();
    EXPECT_EQ(f.windowTitle(), "전파광고 관리(ME211F)");

    // 1. A TV row sold through the rep: ten spots at 150,000 on every weekday.
    typeParties(f);
    // Nobody typed this field: Enter on the advertiser filled it.
    EXPECT_EQ(f.ac_cgcd->text(), "A0001") << "the advertiser is billed";
    EXPECT_EQ(f.ac_bnnm->text(), "매체본부");
    EXPECT_EQ(f.ac_tmnm->text(), "매체1팀");
    EXPECT_EQ(f.ac_mscd->text(), "B0001") << "the medium's company";
    EXPECT_EQ(f.ac_msnm->text(), "나래케이블");
    EXPECT_EQ(f.ac_endt->text(), "2024-05-31") << "the start month's last day";
    EXPECT_EQ(f.ac_rsnm->text(), "미디어렙");
    typeCost(f, "10", "150000");
    EXPECT_EQ(f.ac_amnt->text(), "1,500,000");
    f.ac_yoall->setChecked(true);
    for (QCheckBox *d : f.ac_yo)
        EXPECT_TRUE(d->isChecked());
    f.ac_susu->setText("9999"); // not a direct deal: the run's business, not the user's
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("입력되었습니다.")) << TestMessages::texts().join('|').toStdString();
    // COALESCE turns a NULL bm_jick into a dash, so the empty text expected below proves that an
    // ordinary row stores an empty flag and not NULL.
    QSqlQuery q = Db::exec("SELECT bm_amnt, bm_chco, bm_cost, bm_hosu, bm_susu, COALESCE(bm_jick, '-'), bm_yo1, bm_yo7, "
                           "bm_rscd, bm_mekb, bm_stdd, bm_eddd FROM me110t WHERE bm_ilno = '0001'");
    ASSERT_TRUE(q.next());
    QStringList v;
    for (int i = 0; i < 12; ++i)
        v << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
    // The typed commission of 9999 is not in the row: bm_susu is NULL until the run fills it. The
    // two stars are the first and last weekday flags, set by the one box for all days.
    EXPECT_EQ(v.join('/'), "1500000/1500000/150000/10/null//*/*/1000/1/2024-05-03/2024-05-31");
    // The form drops the typed 9999 as well and shows 0 for the missing commission.
    EXPECT_EQ(f.ac_susu->text(), "0");

    // 2. A radio row, a DMB TV row and a direct deal without a rep, as variants of the first.
    send(f, "ADD");
    // ADD starts a new record but keeps the typed fields, so each variant changes only what
    // differs. The amount of 1,000,000 set here therefore carries over to the DMB row and the
    // direct deal.
    f.ac_mekb->setCurrentIndex(1);
    typeCost(f, "", "1000000");
    EXPECT_EQ(f.ac_amnt->text(), "1,000,000") << "no count: the unit cost";
    send(f, "SAVE");
    send(f, "ADD");
    f.ac_mekb->setCurrentIndex(0);
    f.ac_dmba->setChecked(true);
    send(f, "SAVE");
    send(f, "ADD");
    f.ac_dmba->setChecked(false);
    f.CB1->setChecked(true);
    // A direct deal is sold without a rep, so the save has to accept the empty rep code that it
    // refuses on an ordinary row.
    f.ac_rscd->clear();
    f.ac_rsnm->clear();
    f.ac_susu->setText("150000");
    send(f, "SAVE");
    ASSERT_EQ(f.View1->recordCount(), 4);
    EXPECT_EQ(f.View1->value(1, "MEKBNM").toString(), "Radio");
    EXPECT_EQ(f.View1->value(2, "DMB").toString(), "DMB");
    // Only the commission is stored at entry; both VATs wait for the run.
    EXPECT_EQ(amounts("202405", "0004"), "150000/null/null") << "a direct deal keeps its commission";

    // A loaded radio row shows its kind; an ordinary row shows no commission.
    f.View1CellClick(1);
    EXPECT_EQ(f.entryPanel->title(), "수정");
    EXPECT_EQ(f.ac_mekb->currentText(), "2.Radio");
    EXPECT_FALSE(f.CB1->isChecked());
    EXPECT_EQ(f.ac_susu->text(), "0");
    // Leaves the loaded row, so that the form is back to entering new records.
    send(f, "ADD");

    // 3. The month's run and its result per advertiser.
    TME212F g;
    g.resize(1100, 400);
    g.show();
    g.ac_year->setEditText("2024");
    g.ac_mnth->setEditText("05");
    TestMessages::clear();
    g.ExecBtnClick();
    EXPECT_TRUE(TestMessages::contains("2024-05 월의 수수료계산을 하시겠습니까 ?"));
    EXPECT_TRUE(TestMessages::contains("수수료 계산을 완료 하였습니다.!")) << TestMessages::texts().join('|').toStdString();
    const QStringList first = monthAmounts("202405");
    // TV pays 13.5 % (202,500 of 1,500,000), radio 13.6 % and DMB 13 %, while the direct deal
    // keeps the 150,000 typed by the user. The second figure is a tenth of the commission and the
    // third a tenth of the cost.
    EXPECT_EQ(first, (QStringList{"0001:202500/20250/150000", "0002:136000/13600/100000", "0003:130000/13000/100000",
                                  "0004:150000/15000/100000"}));
    // All four rows belong to one advertiser, so the result is a single line.
    ASSERT_EQ(g.View1->recordCount(), 1);
    auto cell = [&g](const char *field) { return g.View1->value(0, QString::fromLatin1(field)).toDouble(); };
    EXPECT_EQ(g.View1->value(0, "CLNM").toString(), "한빛상사");
    EXPECT_EQ(cell("AMNT"), 4500000);
    EXPECT_EQ(cell("AMVT"), 450000);
    // The DMB row and the direct deal count as TV: 1,500,000 + 1,000,000 + 1,000,000.
    EXPECT_EQ(cell("TV"), 3500000);
    EXPECT_EQ(cell("RADIO"), 1000000);
    // 202,500 + 130,000 + 150,000. With the radio row's 136,000 this makes the 618,500 checked
    // below.
    EXPECT_EQ(cell("TVSUSU"), 482500);
    EXPECT_EQ(cell("RDSUSU"), 136000);
    EXPECT_EQ(cell("SUSU"), 618500);
    EXPECT_EQ(cell("SUVT"), 61850);
    EXPECT_EQ(cell("CNT"), 4);
    g.grab().save(TestSupport::grabFile("ME212F.png"));

    // 4. A second run gives the same figures.
    g.ExecBtnClick();
    // The run replaces its earlier figures and does not add to them, and the direct deal's own
    // commission survives being run twice.
    EXPECT_EQ(monthAmounts("202405"), first);
    EXPECT_EQ(g.View1->value(0, "SUSU").toDouble(), 618500);

    // 5. One ordinary row stamped by a trust invoice closes the month to the run, to a change
    //    and to a delete of that row.
    Db::exec("UPDATE me110t SET bm_blhn = '2024-05-31-0001', bm_susu = 7 WHERE bm_ilno = '0002'");
    TestMessages::clear();
    g.ExecBtnClick();
    EXPECT_TRUE(TestMessages::contains("위수탁계산서를 발행한 데이터가 있습니다. 처리 할 수 없습니다."));
    // The commission of 7 was written together with the invoice number as a marker. A run that
    // wrote anything would have turned it back into 136,000.
    EXPECT_EQ(amounts("202405", "0002"), "7/13600/100000") << "the refused run wrote nothing";
    // The list is loaded again so that the form works on the row as it now stands, invoice number
    // included.
    f.DataSearch();
    f.View1CellClick(1);
    f.ac_cost->setText("2000000");
    f.ac_costEnter();
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("위수탁 계산서를 발행했습니다. 처리 할 수 없습니다"))
        << TestMessages::texts().join('|').toStdString();
    EXPECT_FALSE(TestMessages::contains("수정되었습니다."));
    EXPECT_EQ(Db::scalar("SELECT bm_amnt FROM me110t WHERE bm_ilno = '0002'").toDouble(), 1000000);
    // Saving an ordinary row stores no commission, as the first row showed. An update that got
    // through would have replaced the 7 with NULL.
    EXPECT_EQ(amounts("202405", "0002"), "7/13600/100000") << "an edit cannot empty an invoiced commission";
    // Only the invoiced row is ticked, so the count below is about that row alone.
    f.View1->setTicked(1, true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM me110t WHERE bm_ilno = '0002'"), 1) << "the invoiced row stays";

    send(f, "ADD");
    f.DataSearch();
    f.grab().save(TestSupport::grabFile("ME211F.png"));
}

// One run over a month with a row for each class. Fractions are cut towards zero: 13.5 % of
// 999,999 is 134,999.865 and gives 134,999, and -1,000,001 gives -135,000, where rounding down
// would give -135,001. The VATs are cut in the same way, so a commission of 15 has a VAT of 1.
TEST_F(BroadcastTest, RunSetsCommissionAndVatsByRowClass)
{
    struct Case {
        const char *what;
        TRow row;
        const char *expected; // commission / commission VAT / cost VAT
    };
    TRow stamp;
    // On a direct deal a commission or cost of 0 leaves the VAT belonging to it NULL, while an
    // ordinary row without cost gets 0 in all three. Invoice rows carry 11, 22 and 33 to show that
    // the run touches none of the three values, on a direct deal either.
    const Case cases[] = {
        {"TV 1,000,000", {}, "135000/13500/100000"},
        {"radio 1,000,000", {"2"}, "136000/13600/100000"},
        {"TV 999,999", {"1", "", "", "", "A0001", 999999}, "134999/13499/99999"},
        {"TV -1,000,001", {"1", "", "", "", "A0001", -1000001}, "-135000/-13500/-100000"},
        {"DMB radio 1,000,000: 13 %", {"2", "D"}, "130000/13000/100000"},
        {"no advertiser", {"1", "", "", "", "", 1000000}, "0/0/0"},
        {"cost 0", {"1", "", "", "", "A0001", 0}, "0/0/0"},
        {"another medium kind", {"3"}, "0/0/100000"},
        // A cost stored a hair below 200 won is 200 won to the cent: 27, not 26.
        {"TV 199.99999999999997", {"1", "", "", "", "A0001", 199.99999999999997}, "27/2/20"},
        {"direct deal 1,000,000 / 150,000", {"1", "", "1", "", "A0001", 1000000, 150000.0}, "150000/15000/100000"},
        {"direct deal with commission 0", {"1", "", "1", "", "A0001", 1000000, 0.0}, "0/null/100000"},
        {"direct deal -1,000,001 / -150,001", {"1", "", "1", "", "A0001", -1000001, -150001.0},
         "-150001/-15000/-100000"},
        {"direct deal without cost", {"1", "", "1", "", "A0001", 0, 15.0}, "15/1/null"},
        {"invoice row", {"1", "", "", "I", "A0001", 1000000, 11.0, 22.0, 33.0}, "11/22/33"},
        {"direct invoice row", {"1", "", "1", "I", "A0001", 1000000, 11.0, 22.0, 33.0}, "11/22/33"},
    };
    // The row number is the place of the case in the table, padded to four digits (1 gives
    // "0001"). The checking loop counts again from 0 in the same order, which is how a result
    // finds its case.
    int n = 0;
    for (const Case &c : cases)
        insertBroadcastRow("202405", QStringLiteral("%1").arg(++n, 4, 10, QLatin1Char('0')), c.row);
    insertBroadcastRow("202404", "0001", {}); // another month is not touched
    // A failed run would leave the rows as they were inserted, and each check below would then
    // report a misleading difference.
    ASSERT_TRUE(run().done()) << TestMessages::texts().join('|').toStdString();
    n = 0;
    for (const Case &c : cases)
        EXPECT_EQ(amounts("202405", QStringLiteral("%1").arg(++n, 4, 10, QLatin1Char('0'))), c.expected) << c.what;
    EXPECT_EQ(amounts("202404", "0001"), "null/null/null");
}

// Refused, Declined and Failed are three different outcomes, and none of them may leave a trace in
// the month. The successful run at the end shows that the marker row would really have changed, so
// the checks before it mean something.
TEST_F(BroadcastTest, RunRefusalsAndFailureLeaveTheMonthUnchanged)
{
    // The marker: an ordinary row whose commission any write of the run would change.
    auto marked = [] { return amounts("202405", "0001"); };
    // The commission of 7 is a value the run would never work out for this row; its result is
    // 135,000.
    insertBroadcastRow("202405", "0001", {"1", "", "", "", "A0001", 1000000, 7.0});
    // June holds only a direct deal and an invoice row, and the run finds nothing to calculate in
    // such a month.
    insertBroadcastRow("202406", "0001", {"1", "", "1"});
    insertBroadcastRow("202406", "0002", {"1", "", "", "I"});
    struct Case {
        const char *what;
        std::function<void()> arrange;
        QString year, month;
        const char *message;
    };
    // The cases build on each other and must stay in this order. The stamped row added by the
    // third is deleted by the fourth, so that the lock is the only reason left to refuse.
    const Case cases[] = {
        {"no month", [] {}, "2024", "", "년 또는 월 이  없습니다, 입력 해 주십시오.!"},
        {"only direct deals and invoice rows", [] {}, "2024", "06", "수수료 계산 할 전파 데이터가 없습니다."},
        {"a stamped ordinary row", [] { insertBroadcastRow("202405", "0002", {}); Db::exec("UPDATE me110t SET bm_blhn = '2024-05-31-0001' WHERE bm_yymm = '202405' AND bm_ilno = '0002'"); },
         "2024", "05", "위수탁계산서를 발행한 데이터가 있습니다. 처리 할 수 없습니다."},
        {"a locked month", [] { Db::exec("DELETE FROM me110t WHERE bm_ilno = '0002' AND bm_yymm = '202405'"); lockMonth("01", "202405"); },
         "2024", "05", "전파 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다"},
    };
    for (const Case &c : cases) {
        // Arranged just before its own run, so the earlier cases do not see the stamp or the lock.
        c.arrange();
        TestMessages::clear();
        const TWriteResult r = run(c.year, c.month);
        EXPECT_EQ(r.outcome, TWriteOutcome::Refused) << c.what;
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.what;
        EXPECT_EQ(marked(), "7/null/null") << c.what;
    }
    // A stamped direct deal does not close the month (only ordinary and DMB rows are asked).
    Db::exec("DELETE FROM dblock");
    // This row stays in the month until the end, and the last run succeeds in spite of its stamp.
    insertBroadcastRow("202405", "0003", {"1", "", "1"});
    Db::exec("UPDATE me110t SET bm_blhn = '2024-05-31-0002' WHERE bm_yymm = '202405' AND bm_ilno = '0003'");

    // No to the question writes nothing.
    TestMessages::answerNext({false});
    EXPECT_EQ(run().outcome, TWriteOutcome::Declined);
    EXPECT_EQ(marked(), "7/null/null");

    // A row the exact arithmetic cannot hold fails the whole run, the reset included.
    insertBroadcastRow("202405", "0004", {"1", "", "", "", "A0001", 1e17});
    // The new row costs 1e17. The failure is reported as a message with its own heading, unlike
    // the refusals, whose text is checked in the result.
    TestMessages::clear();
    EXPECT_EQ(run().outcome, TWriteOutcome::Failed);
    EXPECT_TRUE(TestMessages::contains("수수료계산 실패.!!\r\r")) << TestMessages::texts().join('|').toStdString();
    // The run clears old commissions before it calculates, so the 7 can only be back if clearing
    // and calculating share one transaction.
    EXPECT_EQ(marked(), "7/null/null") << "rolled back as a whole";
    // With the oversized row gone the same month runs through, so that row alone was the cause.
    Db::exec("DELETE FROM me110t WHERE bm_ilno = '0004'");
    EXPECT_TRUE(run().done());
    EXPECT_EQ(marked(), "135000/13500/100000");
}

// The handlers are called directly, so a disabled button cannot be what stops them; the check has
// to sit in the run and in the copy.
TEST_F(BroadcastTest, RunAndCopyAskTheSaveRightThemselves)
{
    Db::exec("UPDATE trcont SET tr_ret4 = 'Y' WHERE tr_kubn = '01'");
    // Both forms are listed for the user, but with an empty ad_inse, the mark of the right to
    // save.
    for (const char *form : {"ME212F", "ME211F"})
        Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_skil, ad_inse) VALUES ('1001', :p_fm, '1', '1', '')",
                 {{":p_fm", QString::fromLatin1(form)}});
    insertBroadcastRow("202405", "0001", {"1", "", "", "", "A0001", 1000000, 7.0});
    TME212F g;
    g.ac_year->setEditText("2024");
    g.ac_mnth->setEditText("05");
    TestMessages::clear();
    g.ExecBtnClick();
    EXPECT_TRUE(TestMessages::contains("해당 프로그램에 대한 사용 권한이 없습니다."));
    // Still the 7 from the insert, so the run stopped before writing.
    EXPECT_EQ(amounts("202405", "0001"), "7/null/null");

    TME211F f;
    f.ac_year->setEditText("2024");
    f.ac_mnth->setEditText("05");
    f.DataSearch();
    // A row is ticked and a target month given, so the missing right is the only thing left to
    // stop the copy.
    f.View1->tickAll(true);
    f.B_year->setEditText("2024");
    f.B_mnth->setEditText("06");
    TestMessages::clear();
    f.CopyBTNClick();
    EXPECT_TRUE(TestMessages::contains("해당 프로그램에 대한 사용 권한이 없습니다."));
    // Just the source row in May; nothing was copied to June.
    EXPECT_EQ(count("SELECT COUNT(*) FROM me110t"), 1);
}

// Starts each case from an entry that would be saved and breaks one thing, so the message names
// the rule that was hit. Where two fields are missing, the message shows which one is asked first:
// the billing party comes before the brand.
TEST_F(BroadcastTest, SaveChecksTheBroadcastRulesInOrder)
{
    struct Case {
        const char *what;
        std::function<void(TMediaEntry &)> change;
        const char *message; // empty: saved
    };
    // The last two cases must succeed. A direct deal passes with the unregistered rep 9999 that
    // stops an ordinary row, and a commission given on an ordinary row does not stop the save.
    const Case cases[] = {
        {"no year", [](TMediaEntry &e) { e.year.clear(); }, "년도가 부족합니다"},
        {"no advertiser", [](TMediaEntry &e) { e.text["clcd"].clear(); }, "광고주코드가 없습니다."},
        {"no billing party before no brand", [](TMediaEntry &e) { e.text["cgcd"].clear(); e.text["brcd"].clear(); },
         "청구처코드가 없습니다."},
        {"no team", [](TMediaEntry &e) { e.text["tmcd"].clear(); }, "팀코드가 없습니다."},
        {"no medium kind (after CANCEL)", [](TMediaEntry &e) { e.text["mekb"].clear(); },
         "(매체)구분의 앞 한 자리는 반드시 [1 or 2] 이어야 합니다."},
        {"an unregistered rep", [](TMediaEntry &e) { e.text["rscd"] = "9999"; }, "Rep사 코드가 DataBase에 없습니다"},
        {"an empty rep", [](TMediaEntry &e) { e.text["rscd"].clear(); }, "Rep사 코드가 DataBase에 없습니다"},
        {"an unregistered agency", [](TMediaEntry &e) { e.text["dhcd"] = "B9999"; }, "대행사 코드가 DataBase에 없습니다"},
        {"a direct deal needs no rep", [](TMediaEntry &e) { e.text["jick"] = "1"; e.text["rscd"] = "9999"; e.susu = 5000; }, ""},
        {"an ordinary row's commission is not saved", [](TMediaEntry &e) { e.susu = 5000; e.invoice = true; }, ""},
    };
    // The number of rows the table should hold. It grows only with the successful cases, so a
    // refusal that still wrote a row shows up at once.
    int saved = 0;
    for (const Case &c : cases) {
        // A fresh entry for each case, so that one change does not leak into the next.
        TMediaEntry e = broadcastEntry();
        c.change(e);
        TestMessages::clear();
        const TWriteResult r = save(e);
        if (*c.message == 0) {
            EXPECT_TRUE(r.done()) << c.what << ' ' << r.message.toStdString();
            ++saved;
        } else {
            EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.what;
        }
        EXPECT_EQ(count("SELECT COUNT(*) FROM me110t"), saved) << c.what;
    }
    QSqlQuery q = Db::exec("SELECT bm_ilno, COALESCE(bm_jick, '-'), bm_susu, bm_invo, bm_amvt, bm_suvt FROM me110t ORDER BY bm_ilno");
    QStringList rows;
    while (q.next())
        rows << QStringList{q.value(0).toString(), q.value(1).toString(), orNull(q.value(2)), q.value(3).toString(),
                            orNull(q.value(4)), orNull(q.value(5))}.join('/');
    // The direct deal keeps its 5000, while the ordinary row stores no commission but does keep
    // its invoice flag. Both VATs stay NULL in either row, since the save leaves them to the run.
    EXPECT_EQ(rows, (QStringList{"0001/1/5000//null/null", "0002//null/I/null/null"}));

    // A direct deal with commission 0 is asked about; No saves nothing.
    TMediaEntry direct = broadcastEntry();
    // The entry's commission is still 0, which is what brings up the question.
    direct.text["jick"] = "1";
    TestMessages::answerNext({false});
    EXPECT_EQ(save(direct).outcome, TWriteOutcome::Declined);
    EXPECT_TRUE(TestMessages::contains("직거래에 체크 했습니다. 수수료가 [0] 입니까 ?"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM me110t"), 2);

    // A locked month, with the broadcast wording; DMB rows share the kind.
    lockMonth("01", "202405");
    TMediaEntry dmb = broadcastEntry();
    dmb.text["dmba"] = "D";
    // Lock kind 01 also stops a DMB entry: there is no separate lock for DMB. The message names
    // the month and says that nothing can be entered.
    EXPECT_EQ(save(dmb).message, "2024-05월 전파 DataBase 가 잠금처리 되었습니다.\r\r입력할 수 없습니다");

    // Count x unit cost.
    EXPECT_EQ(Broadcast::costOf("10", 150000), 1500000);
    // An empty, zero or negative count means no count, and the cost is then one unit cost, never 0
    // or a negative amount.
    for (const char *count : {"", "0", "-1"})
        EXPECT_EQ(Broadcast::costOf(QString::fromLatin1(count), 150000), 150000) << count;
    EXPECT_EQ(Broadcast::costOf("3", 333.33), 999.99) << "unrounded";
    // A count with a fraction is an error and is not rounded to a whole number of spots.
    EXPECT_THROW(Broadcast::costOf("1.5", 1000), TDbError);
}

// The copy carries over the commission, the flags, the rep and the weekdays, but both VATs and the
// invoice number start empty. The lock on the target month does not stop it, although it would
// stop an entry made by hand.
TEST_F(BroadcastTest, CopyIntoALockedMonthKeepsCommissionAndFlagsButNotVatsOrStamps)
{
    // Every value that should be dropped is filled here, since a column that was empty in the
    // source would prove nothing.
    insertBroadcastRow("202405", "0001", {"1", "", "1", "I", "A0001", 1000000, 150000.0, 15000.0, 100000.0});
    Db::exec("UPDATE me110t SET bm_blhn = '2024-05-31-0001', bm_rscd = '1000', bm_yo3 = '*'");
    // Locks June, the target; the source month May stays open.
    lockMonth("01", "202406");
    TME211F f;
    f.ac_year->setEditText("2024");
    f.ac_mnth->setEditText("05");
    f.DataSearch();
    f.View1->tickAll(true);
    f.Pop_copyClick();
    f.B_year->setEditText("2024");
    f.B_mnth->setEditText("06");
    TestMessages::clear();
    f.CopyBTNClick();
    EXPECT_TRUE(TestMessages::contains("복사이동 처리 되었습니다.!")) << TestMessages::texts().join('|').toStdString();
    QSqlQuery q = Db::exec("SELECT bm_ilno, bm_jick, bm_invo, bm_susu, bm_suvt, bm_amvt, bm_blhn, bm_rscd, bm_yo3 "
                           "FROM me110t WHERE bm_yymm = '202406'");
    ASSERT_TRUE(q.next());
    QStringList v;
    for (int i = 0; i < 9; ++i)
        v << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
    // In order: number, direct flag, invoice flag, commission, the two VATs, the invoice number,
    // the rep and the third weekday.
    EXPECT_EQ(v.join('/'), "0001/1/I/150000/null/null/null/1000/*");
}

// First the functions behind the dialog, called directly for their refusals, then the dialog
// itself. A rep is protected by placements from 2012-01 on; an older use does not keep it from
// being deleted.
TEST_F(BroadcastTest, RepCompaniesRefuseBadInputAndGuardTheirCurrentUse)
{
    using namespace MediaCodes;
    struct Case {
        const char *what;
        std::function<TWriteResult()> act;
        const char *message;
    };
    // The calls are wrapped in functions, so they run in the loop below and not while the table is
    // built. That is why the placement that blocks the delete can still be inserted after the
    // table. The delete case answers Yes itself, so its refusal comes from the check on use and
    // not from the question.
    const Case cases[] = {
        {"insert without client", [] { return insertRep("2000", ""); }, "[Rep사코드], [매체사코드] 중 한곳의 입력내용이 없습니다. !"},
        {"insert of an existing code", [] { return insertRep("1000", "B0001"); }, "[1000] 기록한 Rep사코드가 이미 있습니다. !"},
        {"insert with an unknown client", [] { return insertRep("2000", "B9999"); },
         "[B9999] 기록한 매체사코드를 매체사DataBase에서 찾을 수 없습니다. !"},
        {"change to an unknown client, before the code is asked", [] { return updateRep("7777", "B9999"); },
         "[B9999] 기록한 매체사코드를 매체사DataBase에서 찾을 수 없습니다. !"},
        {"change of a missing code", [] { return updateRep("7777", "B0001"); }, "[7777] 수정 할  Rep사코드가 없습니다. !"},
        {"delete of a rep used in 2012-01", [] { return deleteRep("1000", [](const QString &) { return true; }); },
         "Rep사 코드가 전파디비에서 사용되었습니다.삭제불가!!"},
    };
    TRow used;
    insertBroadcastRow("201201", "0001", used);
    // Needs no condition, because the row just inserted is the only one in the table.
    Db::exec("UPDATE me110t SET bm_rscd = '1000'");
    for (const Case &c : cases) {
        const TWriteResult r = c.act();
        EXPECT_EQ(r.outcome, TWriteOutcome::Refused) << c.what;
        EXPECT_EQ(r.message, QString::fromUtf8(c.message)) << c.what;
    }
    // The refused calls wrote nothing: rep 1000 still points to its client and no rep 2000 was
    // added.
    EXPECT_EQ(Db::scalar("SELECT re_mscd FROM repsdb WHERE re_code = '1000'").toString(), "B0003") << "unchanged";
    EXPECT_EQ(count("SELECT COUNT(*) FROM repsdb"), 1);

    // The dialog: a rep used only before 2012 can go; the list names reps after their client.
    TME252F d;
    d.show();
    d.ac_rscd->setText("2000");
    d.ac_mscd->setText("B0002");
    enter(d.ac_mscd);
    EXPECT_EQ(d.ac_msnm->text(), "다온위성");
    TestMessages::clear();
    d.InsBtnClick();
    EXPECT_TRUE(TestMessages::texts().isEmpty()) << "no notice on success";
    insertBroadcastRow("201112", "0001", used);
    // Limited to 201112, so that the row of 2012-01 keeps rep 1000, which has to stay in use for
    // the refusal below.
    Db::exec("UPDATE me110t SET bm_rscd = '2000' WHERE bm_yymm = '201112'");
    // The client is renamed after the rep was added. The new name in the list shows that it is
    // read from the client each time and not copied into the rep.
    Db::exec("UPDATE client SET ad_clnm = '다온미디어' WHERE ad_clcd = 'B0002'");
    d.OpenList();
    ASSERT_EQ(d.View1->recordCount(), 2);
    EXPECT_EQ(d.View1->value(1, "AD_CLNM").toString(), "다온미디어") << "the rep's name is the client's";
    d.grab().save(TestSupport::grabFile("ME252F.png"));
    // Row 1 is rep 2000, whose only use is in 2011-12, the last month before the limit, so the
    // delete goes through.
    d.View1CellClick(1);
    TestMessages::clear();
    d.DelBtnClick();
    EXPECT_TRUE(TestMessages::contains("[2000] 이 Rep사 코드를 삭제 하시겠습니까?"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM repsdb"), 1);
    // Row 0 is rep 1000, used in 2012-01, the first month that counts.
    d.View1CellClick(0);
    d.DelBtnClick();
    EXPECT_TRUE(TestMessages::contains("Rep사 코드가 전파디비에서 사용되었습니다.삭제불가!!"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM repsdb"), 1);

    // Without the delete right the dialog's own button refuses.
    Db::exec("UPDATE trcont SET tr_ret4 = 'Y' WHERE tr_kubn = '01'");
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_skil, ad_inse, ad_dele) "
             "VALUES ('1001', 'ME252F', '1', '1', '*', '')");
    // With the placements gone nothing else protects rep 1000, so the refusal can only come from
    // the missing right. The code is still loaded from the click before.
    Db::exec("DELETE FROM me110t");
    TestMessages::clear();
    d.DelBtnClick();
    EXPECT_TRUE(TestMessages::contains("해당 프로그램에 대한 사용 권한이 없습니다."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM repsdb"), 1);
}
