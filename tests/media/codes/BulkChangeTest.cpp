// The bulk change of media records: a user lists a medium's records over a range of months,
// ticks some and moves them to another person and team; the change groups and their
// refusals over the media tables in one table; a failure in the middle of a run leaves every
// record as it was.

#include "tests/media/MediaFixture.h"

#include "core/grid/Grid.h"
#include "core/Rights.h"
#include "media/codes/ME254P.h"
#include "media/broadcast/ME256P.h"
#include "media/YearMonthBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

using namespace MediaTest;
using MediaRecord::TMediaKind;
using MediaRecord::mediaTable;

namespace {

// The tests drive the change form the way a user does: choose a medium, enter the months, search,
// tick rows, fill one group of fields and press that group's button. They then read the tables
// back with SQL, so a success message alone proves nothing. The helpers keep this short: record()
// puts a row into a medium's table, period() and choose() set the search, and messages() joins the
// shown texts for failure output. The order matters, because ticks exist only on a searched list
// and editing the months afterwards closes it.
class BulkChangeTest : public DbTest
{
protected:
    // The second person, team, advertiser, brand and agency made here are the targets of the
    // changes, while the inserted records start on person 1001 and team 11. The default answer is
    // yes, so a confirmation question lets the change go on instead of stopping it.
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001", "A");
        seedCatvMasters();
        makeStaff("2002", "김이동", "20", "21", "매체2팀");
        makeClient("A0003", "새광고주");
        makeBrand("A0003", "002", "새브랜드");
        makeClient("D0001", "새대행사");
        TestMessages::setDefaultAnswer(true);
    }
    // A record of the medium's table with person 1001 of team 11, advertiser A0001.
    static void record(TMediaKind kind, const QString &yymm, const QString &ilno, const QString &extraColumn = {},
                       const QString &extraValue = {})
    {
        // Column names come from the table description, so one INSERT serves tables with different
        // column prefixes.
        const auto &t = mediaTable(kind);
        QString cols = QStringList{t.col("yymm"), t.col("ilno"), t.col("clcd"), t.col("brcd"), t.col("bncd"),
                                   t.col("tmcd"), t.col("sabn"), t.col("amnt")}
                           .join(", ");
        QString vals = ":p_yymm, :p_ilno, 'A0001', '001', '10', '11', '1001', 1000";
        TBinds b{{":p_yymm", yymm}, {":p_ilno", ilno}};
        // Some tables need one more column to place the record, for example bm_mekb '1' for TV.
        // The column name is spliced into the SQL and must be a literal from the test; only its
        // value is bound.
        if (!extraColumn.isEmpty()) {
            cols += ", " + extraColumn;
            vals += ", :p_extra";
            b.push_back({":p_extra", extraValue});
        }
        Db::exec("INSERT INTO " + t.table + " (" + cols + ") VALUES (" + vals + ")", b);
    }
    static void period(TME254F &f, const QString &start, const QString &end)
    {
        // A month is six digits: "202405" splits into "2024" for the year box and "05" for the
        // month box. Call this before the search, since a later edit empties the list.
        f.startMonth->year->setEditText(start.left(4));
        f.startMonth->month->setEditText(start.mid(4));
        f.endMonth->year->setEditText(end.left(4));
        f.endMonth->month->setEditText(end.mid(4));
    }
    static void choose(TME254F &f, const QString &medium) { f.ac_mekb->setCurrentText(medium); }
    static QString messages() { return TestMessages::texts().join(" | "); }
};

} // namespace

TEST_F(BulkChangeTest, UserMovesTickedTvRecordsToAnotherTeamKeepingTheirPerson)
{
    record(TMediaKind::Broadcast, "202405", "0001", "bm_mekb", "1");
    record(TMediaKind::Broadcast, "202405", "0002", "bm_mekb", "1");
    record(TMediaKind::Broadcast, "202405", "0003", "bm_mekb", "1");
    record(TMediaKind::Broadcast, "202405", "0004", "bm_mekb", "2"); // radio: not listed under TV
    TME254F f;
    f.resize(1300, 700);
    f.show();
    EXPECT_EQ(f.windowTitle(), "담당자 팀코드 변경(ME254F)");
    EXPECT_EQ(f.ac_mekb->currentText(), "TV");
    period(f, "202405", "202405");
    f.searchBtn->click();
    ASSERT_EQ(f.View1->rowCount(), 3) << messages().toStdString();
    EXPECT_EQ(f.View1->value(0, "SANM").toString(), "홍길동");
    EXPECT_EQ(f.View1->value(0, "TMNM").toString(), "매체1팀");
    // Rows 0 and 2 are ticked and row 1 is left alone, so record 0002 shows that an unticked row
    // in the same list is not touched.
    f.View1->setTicked(0, true);
    f.View1->setTicked(2, true);
    f.bc_tmcd->setText("21");
    // Return in the team field looks the code up: it fills the team name and also department 20,
    // which the test never types.
    QTest::keyClick(f.bc_tmcd, Qt::Key_Return);
    EXPECT_EQ(f.bc_tmnm->text(), "매체2팀");
    EXPECT_EQ(f.bc_bncd->text(), "20");
    f.grab().save(TestSupport::grabFile("ME254F.png"));
    TestMessages::clear();
    f.ExecTMCD->click();
    EXPECT_TRUE(TestMessages::contains("Check된 데이터 2건에 대한 \r\nTV 매체의 담당자,팀코드 변경을 하시겠습니까 ?"))
        << messages().toStdString();
    EXPECT_TRUE(TestMessages::contains("변경 되었습니다."));
    // Each entry is the record number, then department, team and person run together: 20211001 is
    // 20, 21 and 1001. The person field was left empty, so 1001 stays. Records 0002 (unticked) and
    // 0004 (radio) keep 10 and 11. The inner ORDER BY gives LIST a fixed order.
    EXPECT_EQ(rowText("SELECT LIST(bm_ilno || ':' || bm_bncd || bm_tmcd || bm_sabn, ',') FROM "
                      "(SELECT * FROM me110t ORDER BY bm_ilno)"),
              "0001:20211001,0002:10111001,0003:20211001,0004:10111001");
    ASSERT_EQ(f.View1->rowCount(), 2) << "mode B lists the changed records";
    EXPECT_EQ(f.View1->value(0, "TMNM").toString(), "매체2팀");
}

// All cases share one set of records and run in order, each with a new form. A refused case must
// therefore leave its record as the next one expects it: the AOR advertiser is still A0001 after
// the refusal and becomes A0003 only in the case that follows.
TEST_F(BulkChangeTest, ChangeGroupsAndRefusalsOverTheMediaTables)
{
    record(TMediaKind::Catv, "202405", "0001");
    record(TMediaKind::Broadcast, "202404", "0001", "bm_mekb", "1");
    record(TMediaKind::Broadcast, "202405", "0001", "bm_mekb", "1");
    record(TMediaKind::Digital, "202405", "0001");
    record(TMediaKind::Outdoor, "202405", "0001", "oy_mecd", "70001");
    record(TMediaKind::Aor, "202405", "0001");
    record(TMediaKind::Print, "202405", "0001", "pm_ingu", "1");
    // The newspaper record gets an agency first, so that the last case has something to blank out.
    Db::exec("UPDATE me120t SET pm_dhcd = 'D0001'");
    // Only May is locked. The TV case searches April to June, so its first month is open and the
    // refusal has to come from a later month of the range.
    lockMonth("01", "202405");

    struct Case {
        const char *name, *medium, *start, *end;
        // Index of the form's tab, which also picks the button to press: 0 is the team group and 4
        // the material group.
        int tab;
        std::function<void(TME254F &)> fill;
        QString message;       // the refusal, or the notice of a change
        QString check, expect; // a read-back after the change
    } cases[] = {
        {"CATV team without person", "CATV", "202405", "202405", 0,
         [](TME254F &f) {
             // The person is left out on purpose. CATV refuses this, although the TV test above
             // moves a team without naming a person.
             f.bc_tmcd->setText("21");
             f.bc_bncd->setText("20");
         },
         "담당자 사번이 없습니다.", "SELECT ca_tmcd FROM me130t", "11"},
        {"a lock on the second month names that month", "TV", "202404", "202406", 0,
         [](TME254F &f) {
             // The read-back takes MAX over the April and May records. It stays 11 only if neither
             // moved to 21, so the open April record is covered as well.
             f.bc_tmcd->setText("21");
             f.bc_bncd->setText("20");
         },
         "202405 월의 TV DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다", "SELECT MAX(bm_tmcd) FROM me110t", "11"},
        {"digital agency into dt_rpcd", "디지털", "202405", "202405", 2,
         [](TME254F &f) { f.bc_dhcd->setText("D0001"); }, "변경 되었습니다.",
         "SELECT dt_rpcd || '/' || COALESCE(dt_dhcd, 'null') FROM me170t", "D0001/null"},
        {"outdoor medium into oy_menm", "옥외", "202405", "202405", 3,
         [](TME254F &f) { f.bc_menm->setText("강남역 전광판"); }, "변경 되었습니다.",
         "SELECT oy_menm || '/' || oy_mecd FROM me150t", "강남역 전광판/70001"},
        {"AOR advertiser needs a billing party", "AOR", "202405", "202405", 1,
         [](TME254F &f) {
             // Advertiser and brand are a valid pair from SetUp, which leaves the missing billing
             // party as the reason for the refusal.
             f.bc_clcd->setText("A0003");
             f.bc_brcd->setText("002");
         },
         "AOR은 청구처코드가 없습니다.", "SELECT bm_clcd FROM me180t", "A0001"},
        {"AOR advertiser writes advertiser and brand", "AOR", "202405", "202405", 1,
         [](TME254F &f) {
             f.bc_clcd->setText("A0003");
             f.bc_brcd->setText("002");
             // The billing party is the one difference from the case before. The read-back joins
             // advertiser A0003 and brand 002 into A0003002.
             f.bc_cgcd->setText("A0003");
         },
         "변경 되었습니다.", "SELECT bm_clcd || bm_brcd FROM me180t", "A0003002"},
        {"AOR has no material", "AOR", "202405", "202405", 4, [](TME254F &f) { f.bc_sjnm->setText("새 소재"); },
         "AOR은 소재명이 없습니다.", "SELECT COALESCE(bm_sjnm, 'null') FROM me180t", "null"},
        {"newspaper agency blank", "신문", "202405", "202405", 2, [](TME254F &f) { f.bc_ckdh->setChecked(true); },
         "변경 되었습니다.", "SELECT '[' || pm_dhcd || ']' FROM me120t", "[ ]"},
    };
    for (const Case &c : cases) {
        TME254F f;
        choose(f, QString::fromUtf8(c.medium));
        period(f, c.start, c.end);
        f.searchBtn->click();
        f.View1->tickAll(true);
        f.CodeTab->setCurrentIndex(c.tab);
        c.fill(f);
        TestMessages::clear();
        // The buttons stand in tab order because c.tab indexes this array; a new or moved tab
        // needs the same change here and in the cases.
        QPushButton *buttons[] = {f.ExecTMCD, f.ExecCLCD, f.ExecDHCD, f.ExecMECD, f.ExecSJNM};
        buttons[c.tab]->click();
        EXPECT_TRUE(TestMessages::contains(c.message)) << c.name << ": " << messages().toStdString();
        EXPECT_EQ(rowText(c.check), c.expect) << c.name;
        if (c.message == QLatin1String("변경 되었습니다.") && QByteArray(c.medium) == "신문")
            EXPECT_EQ(f.View1->rowCount(), 0) << "mode B: no record carries an agency code now";
    }
    // With nothing ticked the change is refused before the question.
    TME254F f;
    choose(f, "신문");
    period(f, "202405", "202405");
    f.searchBtn->click();
    // This record is the one the last case of the loop left with a blank agency, so this part
    // depends on the loop having run.
    ASSERT_EQ(f.View1->rowCount(), 1);
    EXPECT_EQ(f.View1->value(0, "DHNM").toString(), "") << "a blank agency lists without a name";
    f.CodeTab->setCurrentIndex(4);
    f.bc_sjnm->setText("새 소재");
    TestMessages::clear();
    f.ExecSJNM->click();
    // The whole list is compared, since a question asked before the refusal would appear as a
    // second text.
    EXPECT_EQ(TestMessages::texts(), QStringList{"변경 할 Data를 Check 해 주세요"});
}

TEST_F(BulkChangeTest, AFailureMidRunLeavesEveryRecordAsBefore)
{
    for (const char *ilno : {"0001", "0002", "0003"})
        record(TMediaKind::Catv, "202405", ilno);
    // The engine refuses the second record's new team.
    Db::exec("ALTER TABLE me130t ADD CONSTRAINT ck_test_team CHECK (ca_ilno <> '0002' OR ca_tmcd <> '21')");
    TME254F f;
    choose(f, "CATV");
    period(f, "202405", "202405");
    f.searchBtn->click();
    f.View1->tickAll(true);
    // CATV needs a person along with the team, so all three fields are filled; otherwise the form
    // would refuse before any record is written.
    f.bc_sabn->setText("2002");
    f.bc_tmcd->setText("21");
    f.bc_bncd->setText("20");
    TestMessages::clear();
    f.ExecTMCD->click();
    EXPECT_TRUE(TestMessages::texts().join('|').contains("변경실패.\r\r")) << messages().toStdString();
    // Record 0001 satisfies the added constraint even with team 21, so its old value 11 with
    // person 1001 shows that one refused record holds back the others too.
    EXPECT_EQ(rowText("SELECT LIST(ca_tmcd || ca_sabn, ',') FROM me130t"), "111001,111001,111001");
    EXPECT_EQ(f.View1->tickCount(), 3) << "the ticks stay";
}

TEST_F(BulkChangeTest, ARecordDeletedByAnotherUserAfterTheListStopsTheWholeChange)
{
    for (const char *ilno : {"0001", "0002", "0003"})
        record(TMediaKind::Catv, "202405", ilno);
    TME254F f;
    choose(f, "CATV");
    period(f, "202405", "202405");
    f.searchBtn->click();
    f.View1->tickAll(true);
    // The row disappears from the table after the search, while the form still shows it ticked.
    TestSupport::asOtherUser("DELETE FROM me130t WHERE ca_ilno = '0002'");
    // Taken after the other user's delete, so the later comparison measures the change alone and
    // not the missing row.
    const QString before = TestSupport::snapshot({"me130t"});
    f.bc_sabn->setText("2002");
    f.bc_tmcd->setText("21");
    f.bc_bncd->setText("20");
    TestMessages::clear();
    f.ExecTMCD->click();
    // The last text is checked because the confirmation question may come before it. With no texts
    // at all, value() returns an empty string and the check fails without an index error.
    EXPECT_EQ(TestMessages::texts().value(TestMessages::texts().size() - 1), "[2024-05 0002] 변경 할 데이터가 없습니다. 다시 조회 후 처리 하세요")
        << messages().toStdString();
    EXPECT_EQ(TestSupport::snapshot({"me130t"}), before);
}

TEST_F(BulkChangeTest, TheChangeAndTheManualSaveAskTheSaveRightThemselves)
{
    record(TMediaKind::Catv, "202405", "0001");
    record(TMediaKind::Broadcast, "202405", "0001", "bm_mekb", "1");
    Db::exec("UPDATE trcont SET tr_ret4 = 'Y' WHERE tr_kubn = '01'");
    for (const char *form : {"ME254F", "ME256F"})
        Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_fmid, ad_skil, ad_powe, ad_inse) "
                 "VALUES ('2002', :p_f, '1', '254', '1', '', '')",
                 {{":p_f", QString::fromLatin1(form)}});
    // From here the session belongs to 2002, the user the two right rows were written for, and no
    // longer to the login made in SetUp.
    TestSupport::loginAs("2002", "", "김이동");
    TME254F f;
    choose(f, "CATV");
    period(f, "202405", "202405");
    f.searchBtn->click();
    f.View1->tickAll(true);
    // Person, team and department are complete and the month is not locked, which leaves the
    // missing right as the reason for the refusal. The exact comparison below also shows that no
    // question was asked.
    f.bc_sabn->setText("2002");
    f.bc_tmcd->setText("21");
    f.bc_bncd->setText("20");
    TestMessages::clear();
    f.ExecTMCD->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{Rights::msgNoProgramRight()});
    EXPECT_EQ(rowText("SELECT ca_tmcd FROM me130t"), "11");

    TME256F g;
    g.ac_year->setText("2024");
    g.ac_mnth->setText("05");
    g.ac_ilno->setText("0001");
    g.ac_susu->setText("5");
    TestMessages::clear();
    send(g, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{Rights::msgNoProgramRight()});
    // record() never sets bm_susu, so an untouched row reads as -1 through COALESCE, while a save
    // that went through would show the 5 typed above.
    EXPECT_EQ(rowText("SELECT COALESCE(bm_susu, -1) FROM me110t"), "-1");
}

// The months of the search decide the change's locks: months typed after the search close
// the list, so rows of a locked month ticked before can never be changed under an open range.
TEST_F(BulkChangeTest, MonthsTypedAfterTheSearchCloseTheTickedList)
{
    record(TMediaKind::Broadcast, "202405", "0001", "bm_mekb", "1");
    // The lock kind is taken from the table description, so the lock is set on the same medium the
    // form lists by default.
    lockMonth(mediaTable(TMediaKind::Broadcast).lockKind, "202405");
    TME254F f;
    period(f, "202405", "202405");
    f.searchBtn->click();
    // A locked month can still be listed and ticked; the lock matters only when a change is made.
    ASSERT_EQ(f.View1->rowCount(), 1) << messages().toStdString();
    f.View1->setTicked(0, true);
    const QString before = rowText("SELECT bm_bncd || bm_tmcd || bm_sabn FROM me110t");
    // Moves the range from locked May to open June without a new search. If the list stayed open,
    // the ticked May row could be changed under June's lock state.
    period(f, "202406", "202406");
    EXPECT_FALSE(f.listOpen());
    EXPECT_EQ(f.View1->rowCount(), 0);
    f.bc_tmcd->setText("21");
    QTest::keyClick(f.bc_tmcd, Qt::Key_Return);
    TestMessages::clear();
    f.ExecTMCD->click();
    // The test does not fix which message appears, only that no success is reported; the unchanged
    // row below is the real proof.
    EXPECT_FALSE(TestMessages::contains("변경 되었습니다.")) << messages().toStdString();
    EXPECT_EQ(rowText("SELECT bm_bncd || bm_tmcd || bm_sabn FROM me110t"), before);
}
