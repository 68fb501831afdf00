// The IPTV, internet and outdoor screens as a new user works them: a record typed, changed,
// copied and deleted on each, the month lock of each kind, the screens' own rules (the IPTV
// kind and rate keys, the internet date panel, the outdoor medium name, stamps guard and
// amount range) and each screen's exports read back with openpyxl.

#include "tests/media/MediaFixture.h"
#include "tests/media/entry/EntryTyping.h"

#include "core/excel/ExcelFiles.h"
#include "core/grid/Grid.h"
#include "media/entry/ME235P.h"
#include "media/entry/ME240P.h"
#include "media/entry/ME250P.h"
#include "tests/core/ExcelTestPython.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

using namespace MediaTest;
using namespace MediaRecord;

namespace {

// Runs three entry screens that share one base frame through the same helpers, with a table
// description supplying the table name, column prefix, lock kind and medium name. Each screen test
// first takes the common walk of save, change, copy and delete, then its own cases, the month lock
// and the exports. The walk leaves one May record of 8,000 behind, and the later cases build on
// it. Results are read from the database and the message log, and the workbooks are opened by a
// Python script.
QString messages() { return TestMessages::texts().join('|'); }

// The helpers take the base frame and a table description, so a new screen of the same family can
// be run through them by passing its own pair.
class OtherMediaTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001");
        PublicVar().SessionLoginDate = "2024-05-02";
        seedCatvMasters();
        // The medium 60001 belongs to B0001, so the common typing can find a company for it.
        makeMediaCode("60001", "누리포털", "B0001");
        TestMessages::setDefaultAnswer(true);
    }
    static void typeCommon(TMediaEntryFrame &f, double amount) { typeEntryCommon(f, amount); }
    // Lists a month's serials in ascending order. %1 is the column prefix and fills each of its
    // places in the statement; the month is bound as a value.
    static QList<QString> ilnos(const QString &table, const QString &p, const QString &yymm)
    {
        QSqlQuery q = Db::exec(QStringLiteral("SELECT %1_ilno FROM %2 WHERE %1_yymm = :p_yymm ORDER BY %1_ilno").arg(p, table),
                               {{":p_yymm", yymm}});
        QList<QString> r;
        while (q.next())
            r << q.value(0).toString();
        return r;
    }
    // Entered, changed, copied to June and deleted: the walk every screen takes.
    static void walk(TMediaEntryFrame &f, const TMediaTable &t)
    {
        typeCommon(f, 7000);
        f.ac_youl->setEditText("13");
        f.ac_youl->setFocus();
        // Enter on the rate serves the IPTV screen, which computes there; the leave handler called
        // next serves the others. Running both lets one walk fit every screen.
        enter(f.ac_youl);
        f.ac_youlExit(); // the screens that compute on leaving the rate
        enter(f.ac_susu);
        TestMessages::clear();
        send(f, "SAVE");
        ASSERT_TRUE(TestMessages::contains("입력 되었습니다.")) << messages().toStdString();
        // 7,000 gives VAT 700, 13 % of it is 910, and the VAT on that is 91. The column names are
        // built from the table description, so the check is the same for each medium.
        EXPECT_EQ(rowText(QStringLiteral("SELECT %1, %2, %3 FROM %4").arg(t.col("amvt"), t.col("susu"), t.col("suvt"), t.table)),
                  "700/910/91");
        ASSERT_EQ(f.View1->recordCount(), 1);
        f.View1CellClick(0);
        EXPECT_EQ(f.mode(), "수정");
        EXPECT_EQ(f.ac_ilno->text(), "0001");
        EXPECT_EQ(f.ac_clnm->text(), "한빛상사");
        // The new cost is saved without pressing Enter in the field, and the check afterwards
        // looks at the cost column alone.
        f.ac_amnt->setText("8000");
        TestMessages::clear();
        send(f, "SAVE");
        EXPECT_TRUE(TestMessages::contains("수정 되었습니다.")) << messages().toStdString();
        EXPECT_EQ(rowText(QStringLiteral("SELECT %1 FROM %2").arg(t.col("amnt"), t.table)), "8000");
        f.View1->tickAll(true);
        f.Pop_copyClick();
        f.B_year->setEditText("2024");
        f.B_mnth->setEditText("06");
        TestMessages::clear();
        f.CopyBTNClick();
        EXPECT_TRUE(TestMessages::contains("복사이동 처리 되었습니다.!")) << messages().toStdString();
        // June was empty, so the copy starts its own numbering at 0001 and does not go on from
        // May.
        EXPECT_EQ(ilnos(t.table, t.prefix, "202406"), QList<QString>{"0001"});
        // The search follows the month in the panel, so June must be set before ticking, or the
        // May record would be the one deleted.
        f.ac_mnth->setEditText("06");
        f.DataSearch();
        f.View1->tickAll(true);
        TestMessages::clear();
        send(f, "DELETE");
        EXPECT_TRUE(TestMessages::contains("삭제 되었습니다.")) << messages().toStdString();
        EXPECT_TRUE(ilnos(t.table, t.prefix, "202406").isEmpty());
    }
    // Save, delete and (when copyLocked) copy refused in a month locked for the kind.
    static void lockedMonthRefuses(TMediaEntryFrame &f, const TMediaTable &t, bool copyLocked)
    {
        // July needs a record for the delete to be refused on, and May gets 0009 as a further
        // source for the copy.
        makeRecord(t, "202407", "0001", "60001", 1000);
        makeRecord(t, "202405", "0009", "60001", 1000);
        lockMonth(t.lockKind, "202407");
        const QString lock = "2024-07월의 " + t.medium + " DataBase가 잠금처리 되어 있습니다.!\r\r";
        send(f, "ADD");
        typeCommon(f, 5000);
        // Set after the common fields, so that the save is sent for locked July.
        f.ac_mnth->setEditText("07");
        TestMessages::clear();
        send(f, "SAVE");
        EXPECT_TRUE(TestMessages::contains(lock + "입력할 수 없습니다.!!")) << messages().toStdString();
        f.DataSearch();
        f.View1->tickAll(true);
        TestMessages::clear();
        send(f, "DELETE");
        EXPECT_TRUE(TestMessages::contains(lock + "Data를 삭제할 수 없습니다.!!")) << messages().toStdString();
        f.ac_mnth->setEditText("05");
        f.DataSearch();
        f.View1->tickAll(true);
        // Counted before the copy, because the expected size of July is worked out from it.
        const int ticked = f.View1->tickCount();
        f.B_year->setEditText("2024");
        f.B_mnth->setEditText("07");
        TestMessages::clear();
        f.CopyBTNClick();
        // Compares two booleans, so it also fails when a screen that should not refuse does so.
        EXPECT_EQ(TestMessages::contains(lock + "Data를 처리 할 수 없습니다.!!"), copyLocked) << messages().toStdString();
        // July holds one record when the copy is refused. For IPTV the two ticked May rows are
        // added, making 3.
        EXPECT_EQ(ilnos(t.table, t.prefix, "202407").size(), copyLocked ? 1 : 1 + ticked);
    }
    // The toolbar export's title in A1 and the pop-up export's file named by its title.
    static void exportsOpen(TMediaEntryFrame &f, const QString &toolbarTitle, const QString &dataTitle)
    {
        f.ac_year->setEditText("2024");
        f.ac_mnth->setEditText("05");
        f.DataSearch();
        send(f, "EXCEL");
        QString file = TExcelFiles::lastOpenedFile();
        ASSERT_TRUE(QFileInfo::exists(file)) << messages().toStdString();
        // Prints one JSON object for the active sheet. Its head list gathers the filled cells of
        // the first three rows as text, so the column title is found with or without a title row
        // above it.
        const char *script = "import sys, json, openpyxl\n"
                             "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
                             "rows = [[c.value for c in r] for r in ws.iter_rows()]\n"
                             "print(json.dumps({'a1': ws['A1'].value, 'rows': len(rows),"
                             " 'head': [str(v) for r in rows[:3] for v in r if v is not None]}))\n";
        QJsonObject o = ExcelTestPython::runJson(script, {file});
        EXPECT_EQ(o["a1"].toString(), toolbarTitle);
        EXPECT_TRUE(o["head"].toArray().contains(QStringLiteral("광고주명")));
        f.Pop_4Click();
        file = TExcelFiles::lastOpenedFile();
        // The pop-up export is recognised by its file name, whereas the toolbar export carries its
        // title in cell A1.
        EXPECT_TRUE(QFileInfo(file).fileName().contains(dataTitle)) << file.toStdString();
        o = ExcelTestPython::runJson(script, {file});
        EXPECT_TRUE(o["head"].toArray().contains(QStringLiteral("광고주명"))) << file.toStdString();
    }
};

} // namespace

TEST_F(OtherMediaTest, IptvRecordEnteredCopiedDeletedWithKindOneAndRateOnEnterOnly)
{
    const TMediaTable &t = mediaTable(TMediaKind::Iptv);
    TME235F f;
    f.resize(1280, 760);
    f.show();
    EXPECT_EQ(f.windowTitle(), "IPTV광고 관리(ME235F)");
    // The pointer belongs to the shared frame and is null on a screen without that box, so code
    // written for the frame must allow for null.
    EXPECT_EQ(f.ac_mekb, nullptr) << "no kind box";
    EXPECT_EQ(f.ac_youl->currentText(), "15");
    walk(f, t);

    // Cases of the screen's own rules.
    f.ac_mnth->setEditText("05");
    f.DataSearch();
    // 7 is a marker that differs from the 1 an update writes. No condition is needed, as the walk
    // left a single record.
    Db::exec("UPDATE me160t SET ip_mekb = '7'");
    f.View1CellClick(0);
    EXPECT_EQ(f.ac_amnt->text(), "8,000") << "the record read again by its key";
    send(f, "SAVE");
    EXPECT_EQ(rowText("SELECT ip_mekb FROM me160t WHERE ip_yymm = '202405'"), "1") << "an update writes kind 1";
    // Put back to 7, because the update just tested has turned it into 1 and the copy would
    // otherwise prove nothing.
    Db::exec("UPDATE me160t SET ip_mekb = '7'");
    f.DataSearch();
    f.View1->tickAll(true);
    f.B_year->setEditText("2024");
    // August has no records yet, so the query by month finds the copy and nothing else.
    f.B_mnth->setEditText("08");
    f.CopyBTNClick();
    EXPECT_EQ(rowText("SELECT ip_mekb FROM me160t WHERE ip_yymm = '202408'"), "7") << "a copy keeps the source's kind";

    // Leaving the rate by mouse keeps the old commission; Enter computes it.
    f.ac_amnt->setText("7000");
    // A marker again: it stays 1 if leaving the field computes nothing, and becomes 910, 13 % of
    // 7,000, on Enter.
    f.ac_susu->setText("1");
    f.ac_youl->setEditText("13");
    f.ac_youl->setFocus();
    // Moving the focus to another field leaves the rate without a key press, as a mouse click
    // would.
    f.ac_amnt->setFocus();
    EXPECT_EQ(f.ac_susu->text(), "1");
    f.ac_youl->setFocus();
    enter(f.ac_youl);
    EXPECT_EQ(f.ac_susu->text(), "910");

    lockedMonthRefuses(f, t, false);
    // The two titles are compared as they are spelled, 테이터 in the sheet and 데이터 in the file name.
    exportsOpen(f, "IPTV 테이터 현황", "IPTV 데이터 현황");
    f.ac_mnth->setEditText("05");
    f.DataSearch();
    f.grab().save(TestSupport::grabFile("ME235F.png"));
}

TEST_F(OtherMediaTest, InternetRecordsWithTheDatePanelOnTickedRows)
{
    const TMediaTable &t = mediaTable(TMediaKind::Internet);
    TME240F f;
    f.resize(1280, 760);
    f.show();
    EXPECT_EQ(f.windowTitle(), "인터넷광고 관리(ME240F)");
    EXPECT_EQ(f.ac_prog, nullptr);
    walk(f, t);
    f.ac_stdt->setText("2024-02-10");
    enter(f.ac_stdt);
    // The end and billing dates go to the month's last day, which is the 29th in leap year 2024.
    EXPECT_EQ(f.ac_endt->text() + ' ' + f.ac_cgdt->text(), "2024-02-29 2024-02-29");

    // An agency leaves the rate alone, and a clicked row saved again keeps its agency.
    send(f, "ADD");
    typeCommon(f, 7000);
    f.ac_exec->setCurrentIndex(0); // the delete before cleared the panel
    f.ac_seqn->setCurrentIndex(0);
    // 12 is a rate the agency must not touch; the CATV screen, in contrast, replaces the rate with
    // 4.5 for the same agency.
    f.ac_youl->setEditText("12");
    f.ac_dhcd->setText("B0002");
    enter(f.ac_dhcd);
    EXPECT_EQ(f.ac_dhnm->text(), "다온위성");
    EXPECT_EQ(f.ac_youl->currentText(), "12");
    TestMessages::clear();
    send(f, "SAVE");
    // Found by its agency, since the walk's own May record has none.
    const int withAgency = f.View1->locate({"IT_DHCD"}, {"B0002"});
    ASSERT_GE(withAgency, 0) << messages().toStdString();
    f.View1CellClick(withAgency);
    EXPECT_EQ(f.ac_dhcd->text(), "B0002");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("수정 되었습니다.")) << messages().toStdString();
    // The condition on the agency leaves out the record from the walk.
    EXPECT_EQ(rowText("SELECT it_dhcd, it_youl FROM me140t WHERE it_yymm = '202405' AND it_dhcd <> ''"), "B0002/12");

    // Dates on ticked rows: the payment date leaves the collection date; copies carry neither.
    for (const char *ilno : {"0011", "0012", "0013"})
        makeRecord(t, "202409", ilno, "60001", 1000);
    Db::exec("UPDATE me140t SET it_ipdt = '2024-09-01' WHERE it_yymm = '202409'");
    f.ac_mnth->setEditText("09");
    f.DataSearch();
    f.View1->setTicked(f.View1->locate({"IT_ILNO"}, {"0011"}), true);
    f.View1->setTicked(f.View1->locate({"IT_ILNO"}, {"0012"}), true);
    // Emptied first, because the panel is expected to fill in the login date when it finds no
    // date.
    f.ac_ipdt->clear();
    f.Pop_dateClick();
    EXPECT_TRUE(f.D_ipjiPanel->isVisible());
    EXPECT_EQ(f.ac_ipdt->text(), "2024-05-02") << "an empty date takes the login date";
    // The cases run in order on the same three rows, each starting from the state the one before
    // left. The expected text lists 0013, 0012 and 0011 as it_ipdt/it_jidt. Two refusals change
    // nothing, the third case adds a payment date to the ticked pair, and the fourth clears their
    // collection date with an empty input.
    struct Case {
        const char *kind, *date, *message, *expected;
    } cases[] = {
        {"기타", "2024-09-30", "구분 값은 [입금 or 지급] 이어야 합니다", "2024-09-01/;2024-09-01/;2024-09-01/"},
        {"지급", "2024-13-40", "수금일자가 정확하지 않습니다", "2024-09-01/;2024-09-01/;2024-09-01/"},
        {"지급", "2024-09-30", "Check된 데이터 2건에\r\n[지급]일자를 저장 하시겠습니까 ?",
         "2024-09-01/;2024-09-01/2024-09-30;2024-09-01/2024-09-30"},
        {"입금", "", "Check된 데이터 2건에\r\n[입금]일자를 삭제 하시겠습니까 ?", "2024-09-01/;/2024-09-30;/2024-09-30"},
    };
    for (const Case &c : cases) {
        // The ticks are set afresh for each case, so no case depends on what the previous click
        // did to the grid.
        f.View1->tickAll(false);
        f.View1->setTicked(f.View1->locate({"IT_ILNO"}, {"0011"}), true);
        f.View1->setTicked(f.View1->locate({"IT_ILNO"}, {"0012"}), true);
        f.ac_kubn->setEditText(c.kind);
        f.ac_ipdt->setText(c.date);
        TestMessages::clear();
        f.dateBTNClick();
        EXPECT_TRUE(TestMessages::contains(c.message)) << c.kind << " " << messages().toStdString();
        // A null it_ipdt would print as "null", so the last case also shows that clearing a date
        // stores an empty text.
        EXPECT_EQ(rowText("SELECT LIST(d, ';') FROM (SELECT COALESCE(it_ipdt, 'null') || '/' || COALESCE(it_jidt, '') AS d "
                          "FROM me140t WHERE it_yymm = '202409' ORDER BY it_ilno DESC)"),
                  QString::fromUtf8(c.expected))
            << c.kind;
    }
    EXPECT_TRUE(f.D_ipjiPanel->isVisible()) << "the panel stays open";
    f.View1->tickAll(true);
    f.B_year->setEditText("2024");
    f.B_mnth->setEditText("10");
    f.CopyBTNClick();
    // COUNT of a column skips nulls, so 3/0/0 means three copies with both dates null, not merely
    // empty.
    EXPECT_EQ(rowText("SELECT COUNT(*), COUNT(it_ipdt), COUNT(it_jidt) FROM me140t WHERE it_yymm = '202410'"), "3/0/0");
    f.View1->tickAll(false);
    TestMessages::clear();
    f.dateBTNClick();
    EXPECT_TRUE(TestMessages::contains("처리 할 Data를 Check 해 주세요"));

    lockedMonthRefuses(f, t, true);
    exportsOpen(f, "인터넷 조회현황", "인터넷 데이터 현황");
    f.ac_mnth->setEditText("09");
    f.DataSearch();
    f.View1->tickAll(true);
    f.Pop_dateClick();
    f.grab().save(TestSupport::grabFile("ME240F.png"));
}

TEST_F(OtherMediaTest, DatePanelAsksTheSaveRightItself)
{
    Db::exec("UPDATE trcont SET tr_ret4 = 'Y' WHERE tr_kubn = '01'");
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_skil, ad_inse) VALUES ('1001', 'ME240F', '1', '1', '')");
    makeRecord(mediaTable(TMediaKind::Internet), "202405", "0001", "60001", 7000);
    TME240F f;
    f.ac_year->setEditText("2024");
    f.ac_mnth->setEditText("05");
    f.DataSearch();
    f.View1->tickAll(true);
    // A valid date and a ticked row leave the missing right as the reason for the refusal.
    f.ac_ipdt->setText("2024-05-31");
    TestMessages::clear();
    // Called without opening the panel, so the handler itself has to check the right.
    f.dateBTNClick();
    EXPECT_TRUE(TestMessages::contains("해당 프로그램에 대한 사용 권한이 없습니다.")) << messages().toStdString();
    EXPECT_EQ(rowText("SELECT COALESCE(it_ipdt, 'none') FROM me140t"), "none");
}

TEST_F(OtherMediaTest, OutdoorRecordsKeepTheFreeMediumAndRefuseChangesOfInvoicedRecords)
{
    const TMediaTable &t = mediaTable(TMediaKind::Outdoor);
    // Inserted with 02 ahead of 01, so that 서울 comes first by its code and not by the order of
    // insertion.
    Db::exec("INSERT INTO me020t (me_kubn, me_code, me_name) VALUES ('03', '02', '부산')");
    Db::exec("INSERT INTO me020t (me_kubn, me_code, me_name) VALUES ('03', '01', '서울')");
    TME250F f;
    f.resize(1280, 760);
    f.show();
    EXPECT_EQ(f.windowTitle(), "옥외광고 관리(ME250F)");
    EXPECT_EQ(f.ac_sido->currentText(), "서울") << "the first region by code";
    EXPECT_EQ(f.ac_jong->currentText(), "고속도로매체");
    walk(f, t);
    // The name typed for the medium is kept as text, while the code column gets the fixed "00000".
    EXPECT_EQ(rowText("SELECT oy_mecd, oy_menm, oy_sido, oy_jong FROM me150t WHERE oy_yymm = '202405'"),
              "00000/강변북로 전광판/서울/고속도로매체");

    // Start date fills end and billing date; the amounts of the cost, rate and commission keys.
    f.ac_stdt->setText("2024-02-10");
    enter(f.ac_stdt);
    EXPECT_EQ(f.ac_endt->text() + ' ' + f.ac_cgdt->text(), "2024-02-29 2024-02-29");
    f.ac_invo->setChecked(false);
    f.ac_amnt->setText("3000000");
    enter(f.ac_amnt);
    f.ac_youl->setEditText("12");
    f.ac_youl->setFocus();
    enter(f.ac_youl);
    enter(f.ac_susu);
    // 3,000,000 gives VAT 300,000; 12 % is 360,000, and its VAT is 36,000.
    EXPECT_EQ(QStringList({f.ac_amvt->text(), f.ac_susu->text(), f.ac_suvt->text()}),
              (QStringList{"300,000", "360,000", "36,000"}));

    // A stored medium code becomes "00000" on change; invoiced records refuse a change.
    Db::exec("UPDATE me150t SET oy_mecd = '70001'");
    f.ac_mnth->setEditText("05");
    f.DataSearch();
    f.View1CellClick(0);
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("수정 되었습니다.")) << messages().toStdString();
    EXPECT_EQ(rowText("SELECT oy_mecd FROM me150t WHERE oy_yymm = '202405'"), "00000");
    struct Stamp {
        const char *column, *message;
    } stamps[] = {{"oy_blhn", "[세금계산서]를 발행 했습니다. 처리 할 수 없습니다.!!"},
                  {"oy_blsu", "[수수료계산서]를 발행 했습니다. 처리 할 수 없습니다.!!"}};
    for (const Stamp &s : stamps) {
        // Both stamps are cleared so that each round tests one column. The cost of 1 is a marker:
        // a save that slipped through would leave 9000.
        Db::exec(QStringLiteral("UPDATE me150t SET oy_blhn = NULL, oy_blsu = NULL, oy_amnt = 1"));
        Db::exec(QStringLiteral("UPDATE me150t SET %1 = '2024-05-31-0001'").arg(s.column));
        f.DataSearch();
        f.View1CellClick(0);
        f.ac_amnt->setText("9000");
        TestMessages::clear();
        send(f, "SAVE");
        EXPECT_TRUE(TestMessages::contains(s.message)) << messages().toStdString();
        EXPECT_EQ(rowText("SELECT oy_amnt FROM me150t WHERE oy_yymm = '202405'"), "1") << s.column;
        // Nor may it be deleted: the invoice stands on it.
        f.View1->tickAll(true);
        TestMessages::clear();
        send(f, "DELETE");
        EXPECT_EQ(count("SELECT COUNT(*) FROM me150t WHERE oy_yymm = '202405'"), 1) << s.column;
    }
    // The stamps must go, or the amount checks would meet the invoice refusal. The cost stays at 1
    // and is checked again at the end of those cases.
    Db::exec("UPDATE me150t SET oy_blhn = NULL, oy_blsu = NULL");

    // An amount beyond the money arithmetic is refused as no amount, at Enter and at the save.
    f.DataSearch();
    f.View1CellClick(0);
    f.ac_amnt->setText("100000000000000000");
    TestMessages::clear();
    enter(f.ac_amnt);
    EXPECT_TRUE(TestMessages::contains("[광고비] 금액을 확인해 주세요.")) << messages().toStdString();
    // Cleared between the two, so the save has to report the amount itself and cannot pass on the
    // message from Enter.
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("[광고비] 금액을 확인해 주세요.")) << messages().toStdString();
    EXPECT_EQ(rowText("SELECT oy_amnt FROM me150t WHERE oy_yymm = '202405'"), "1");

    lockedMonthRefuses(f, t, true);
    // The toolbar export without a search gives an empty workbook.
    send(f, "CANCEL");
    send(f, "EXCEL");
    EXPECT_TRUE(QFileInfo::exists(TExcelFiles::lastOpenedFile())) << messages().toStdString();
    exportsOpen(f, "옥외 데이터 현황", "옥외 데이터 현황");
    f.ac_mnth->setEditText("05");
    f.DataSearch();
    f.View1CellClick(0);
    f.grab().save(TestSupport::grabFile("ME250F.png"));
}
