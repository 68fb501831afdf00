// The invoice upload form: a user searches candidate invoices of a month, ticks rows and
// issues them; each issued row is registered under the next serial of the day and stamps
// exactly the records it covers, the upload sheet is filled from row 7, and the register
// screen releases only the records of the row it deletes.

#include "tests/media/MediaFixture.h"

#include "core/PublicFuncMedia.h"
#include "core/excel/ExcelFiles.h"
#include "core/grid/Grid.h"
#include "media/tax/ME229P.h"
#include "media/tax/ME233P.h"
#include "media/YearMonthBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>

using namespace MediaTest;

namespace {

// Run with python -c, so sys.argv[1] is the file to write and sys.argv[2] the sheet title. The
// text in A1 and the headings in row 6 are there to be found again after an issue: columns 1 to 39
// get H1 to H39, so cell H6 holds 'H8', H being the eighth column.
const char *const kTemplate = R"PY(
import sys
from openpyxl import Workbook
wb = Workbook()
ws = wb.active
ws.title = sys.argv[2]
ws['A1'] = 'upload form'
for c in range(1, 40):
    ws.cell(row=6, column=c, value='H%d' % c)
wb.save(sys.argv[1])
)PY";

// Prints a JSON object that maps cell addresses to values for rows 1 to 12. Empty cells are left
// out, so a missing key means an empty cell, and ensure_ascii=False keeps Hangul as plain text in
// the output.
const char *const kDump = R"PY(
import sys, json
from openpyxl import load_workbook
ws = load_workbook(sys.argv[1])[sys.argv[2]]
print(json.dumps({c.coordinate: c.value for row in ws.iter_rows(min_row=1, max_row=12, max_col=40)
                  for c in row if c.value is not None}, ensure_ascii=False))
)PY";

// Runs a script with its arguments and returns its standard output. A timeout after 20 seconds or
// a nonzero exit code is recorded as a test failure along with the script's error text, but the
// test goes on, and later JSON checks may then see an empty object.
QByteArray python(const char *script, const QStringList &args)
{
    QProcess p;
    p.start(QFileInfo::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3"), QStringList{"-c", QString::fromUtf8(script)} + args);
    const bool ok = p.waitForFinished(20000) && p.exitCode() == 0;
    EXPECT_TRUE(ok) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

// Each test starts from the records SetUp inserts, all for 202405 and billing party A0001. The
// helpers drive the form through its own widgets and read the results back from the grid and the
// tables.
class InvoiceUploadTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001", "A");
        PublicVar().SessionLoginDate = "2024-05-31";
        TestMessages::setDefaultAnswer(true);
        for (const auto &[code, name] : QList<QPair<QString, QString>>{
                 {"A0001", "한빛상사"}, {"B0001", "가람방송"}, {"B0002", "누리방송"}})
            makeClient(code, name);
        // There is no WHERE, so all clients made above share this number and address. The dashes
        // in ad_saup and the leading space in ad_juso2 matter: the grid is later expected to show
        // 1234567890 and "서울 1층".
        Db::exec("UPDATE client SET ad_saup = '123-45-67890', ad_juso1 = '서울', ad_juso2 = ' 1층'");
        Db::exec("UPDATE OR INSERT INTO pe100t (ad_clcd, ad_clnm, ad_saup, ad_addr) VALUES ('00000', '우리기획', "
                 "'999-88-77777', '본사') MATCHING (ad_clcd)");
        // TV: two records of one billing party and media company, one of another media
        // company, a Radio record; commission stamp set on one so the trust issue ignores it.
        tv("0001", "1", "B0001", 1005, "2024-05-03", "x");
        tv("0002", "1", "B0001", 15, "2024-05-20");
        tv("0003", "1", "B0002", -15, "2024-05-10");
        tv("0004", "2", "B0001", 700, "2024-05-11");
        // A satellite and a cable record of one CATV media company.
        other("me130t", "ca_", "0001", "B0001", 2000, "2024-05-15", ", ca_mekb", ", '2'");
        other("me130t", "ca_", "0002", "B0001", 3000, "2024-05-16", ", ca_mekb", ", '1'");
        // Two internet records, listed one per record.
        other("me140t", "it_", "0001", "B0001", 400, "2024-05-21");
        other("me140t", "it_", "0002", "B0001", 500, "2024-05-22");
        folder = TestSupport::newTempFolder("upload");
        tpl = folder + "/form.xlsx";
        // The sheet title passed here must equal the one given to kDump later, because the dump
        // looks the sheet up by name.
        python(kTemplate, {tpl, "엑셀업로드양식"});
    }
    // Inserts one broadcast record. The stored bm_amvt is a fixed 999 that fits none of the
    // amounts, so the tests can tell that the listed VAT comes from the amount and not from this
    // column. An empty blsu is bound as a typed NULL, which leaves the commission stamp open.
    static void tv(const QString &ilno, const QString &mekb, const QString &mscd, double amnt, const QString &eddd,
                   const QString &blsu = {})
    {
        Db::exec("INSERT INTO me110t (bm_yymm, bm_ilno, bm_mekb, bm_clcd, bm_brcd, bm_cgcd, bm_mscd, bm_mecd, bm_eddd, "
                 "bm_amnt, bm_amvt, bm_susu, bm_blsu) VALUES ('202405', :p_i, :p_k, 'A0001', '001', 'A0001', :p_ms, "
                 "'M00001', :p_d, :p_a, 999, 10, :p_su)",
                 {{":p_i", ilno}, {":p_k", mekb}, {":p_ms", mscd}, {":p_d", eddd}, {":p_a", amnt},
                  {":p_su", blsu.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(blsu)}});
    }
    // Inserts one record into a table whose columns share the prefix p. VAT is stored as a tenth
    // of the amount, 2000 giving 200, and the commission columns are 0. extraCol and extraVal are
    // spliced straight into the statement, so each must start with a comma and they must be given
    // together.
    static void other(const QString &table, const QString &p, const QString &ilno, const QString &mscd, double amnt,
                      const QString &cgdt, const QString &extraCol = {}, const QString &extraVal = {})
    {
        Db::exec(QString("INSERT INTO %1 (%2yymm, %2ilno, %2clcd, %2brcd, %2cgcd, %2mscd, %2mecd, %2cgdt, %2amnt, "
                         "%2amvt, %2susu, %2suvt%3) VALUES ('202405', :p_i, 'A0001', '001', 'A0001', :p_ms, 'M00001', "
                         ":p_d, :p_a, :p_v, 0, 0%4)")
                     .arg(table, p, extraCol, extraVal),
                 {{":p_i", ilno}, {":p_ms", mscd}, {":p_d", cgdt}, {":p_a", amnt}, {":p_v", amnt / 10}});
    }
    // Searches May 2024 as a trust issue. perRecord picks CB_gun, one row per record; otherwise
    // CB_sum groups the records that belong to one invoice.
    void search(TME233F &f, const QString &medium, bool perRecord)
    {
        f.CB_ustac->setChecked(true);
        (perRecord ? f.CB_gun : f.CB_sum)->setChecked(true);
        f.period->year->setEditText("2024");
        f.period->month->setEditText("05");
        f.ac_mekb->setCurrentText(medium);
        f.SearchBTNClick();
    }
    // Renders each grid row as key:medium:media company:amount/VAT, for example
    // JP2024050003:TV:B0002:-15/-1. The list is sorted, so comparisons do not depend on the order
    // of the grid.
    static QStringList listed(TME233F &f)
    {
        QStringList out;
        for (int r = 0; r < f.View1->rowCount(); ++r)
            out << f.View1->value(r, "TKEY").toString() + ":" + f.View1->value(r, "V_mekb").toString() + ":" +
                       f.View1->value(r, "V_mscd").toString() + ":" +
                       QString::number(f.View1->value(r, "V_cgmt").toDouble()) + "/" +
                       QString::number(f.View1->value(r, "V_cgvt").toDouble());
        out.sort();
        return out;
    }
    // Ticks the row with this key and issues it dated 2024-05-31. The assertion ends only this
    // helper when the row is missing, not the calling test, so the caller's own checks still run.
    // Rows ticked earlier stay ticked and would be issued too.
    void issue(TME233F &f, const QString &tkey)
    {
        const int r = f.View1->locate({"TKEY"}, {tkey});
        ASSERT_GE(r, 0) << tkey.toStdString();
        f.View1->setTicked(r, true);
        f.ac_bldt->setText("2024-05-31");
        f.ac_path->setText(tpl);
        f.ExcelBtnClick();
    }
    // Joins all records of a table as serial=stamp, with '-' for NULL. The inner query sorts by
    // serial before LIST joins the values, which gives the fixed order the expected strings rely
    // on.
    static QString stamps(const QString &table, const QString &p, const QString &col)
    {
        return rowText(QString("SELECT LIST(%2ilno || '=' || COALESCE(%3, '-'), ',') FROM (SELECT * FROM %1 ORDER BY "
                               "%2ilno)")
                           .arg(table, p, col));
    }
    static QString messages() { return TestMessages::texts().join(" | "); }
    QString folder, tpl;
};

} // namespace

// Issues a grouped TV row, a satellite row and a single internet record one after the other, so
// the day's serial has to run on from 0001 to 0003 across the media. It then deletes the first
// invoice and at the end issues from a grid that has gone stale.
TEST_F(InvoiceUploadTest, RoundTripStampsExactlyTheRowsRecordsAndTheRegisterReleasesThem)
{
    TME233F f;
    f.resize(1300, 500);
    f.show();
    search(f, "TV", false);
    // Records 0001 and 0002 share billing party and media company and become one row, 1005 + 15 =
    // 1020, keyed by serial 0002. Taking a tenth of the sum would give 102; truncating per record
    // gives 100 + 1 = 101. Radio record 0004 does not appear under TV.
    EXPECT_EQ(listed(f), QStringList({"JP2024050002:TV:B0001:1020/101", "JP2024050003:TV:B0002:-15/-1"}))
        << "broadcast VAT is each record's tenth truncated toward zero: 100 + 1, and -1";
    f.grab().save(TestSupport::grabFile("ME233F.png"));
    const int row = f.View1->locate({"TKEY"}, {"JP2024050002"});
    // The grouped row carries the date of record 0002, which is also the later of the two dates (3
    // and 20 May).
    EXPECT_EQ(f.View1->value(row, "V_date").toString(), "20240520");
    EXPECT_EQ(f.View1->value(row, "V_day1").toString(), "20");
    EXPECT_EQ(f.View1->value(row, "V_mssaup").toString(), "1234567890");
    EXPECT_EQ(f.View1->value(row, "V_msaddr").toString(), "서울 1층");
    EXPECT_EQ(f.View1->value(row, "V_myclnm").toString(), "우리기획");
    EXPECT_EQ(f.View1->value(row, "V_sjong").toString(), "06");
    EXPECT_EQ(f.View1->value(row, "V_fmk1").toString(), "전파광고비");
    issue(f, "JP2024050002");
    // The stamp is the issue date followed by the four-digit serial, and both records of the group
    // get the same one. Records 0003 and 0004 were not in the ticked row and stay open.
    EXPECT_EQ(stamps("me110t", "bm_", "bm_blhn"), "0001=2024-05-31-0001,0002=2024-05-31-0001,0003=-,0004=-")
        << messages().toStdString();
    EXPECT_EQ(listed(f), QStringList({"JP2024050003:TV:B0002:-15/-1"})) << "searched again after the issue";

    // The upload sheet holds the row from row 7 and keeps the form's own cells.
    const QJsonObject sheet =
        QJsonDocument::fromJson(python(kDump, {TExcelFiles::lastOpenedFile(), "엑셀업로드양식"})).object();
    EXPECT_EQ(sheet["A1"].toString(), "upload form");
    EXPECT_EQ(sheet["H6"].toString(), "H8");
    EXPECT_EQ(sheet["A7"].toString(), "06");
    // The date typed as 2024-05-31 goes into the sheet without dashes.
    EXPECT_EQ(sheet["B7"].toString(), "20240531");
    EXPECT_EQ(sheet["E7"].toString(), "가람방송") << "the media company supplies a trust invoice";
    EXPECT_DOUBLE_EQ(sheet["AB7"].toDouble(), 1020);
    // Only one row was ticked, so the row after it must be empty.
    EXPECT_FALSE(sheet.contains("A8"));

    // The satellite row of CATV registers under D and stamps only the satellite record.
    search(f, "CATV", false);
    // Both records have the same parties and the search groups, yet they stay two rows because
    // ca_mekb differs: '2' is listed as 위성 and '1' as CATV.
    EXPECT_EQ(listed(f), QStringList({"CA2024050001:위성:B0001:2000/200", "CA2024050002:CATV:B0001:3000/300"}));
    issue(f, "CA2024050001");
    EXPECT_EQ(stamps("me130t", "ca_", "ca_blhn"), "0001=2024-05-31-0002,0002=-") << messages().toStdString();

    // One internet record of two, listed per record.
    search(f, "인터넷", true);
    // These two records also share their parties, but the per-record choice keeps them apart, so
    // record 0002 can be issued while 0001 stays open.
    EXPECT_EQ(listed(f), QStringList({"IT2024050001:인터넷:B0001:400/40", "IT2024050002:인터넷:B0001:500/50"}));
    issue(f, "IT2024050002");
    EXPECT_EQ(stamps("me140t", "it_", "it_blhn"), "0001=-,0002=2024-05-31-0003") << messages().toStdString();

    // Each entry reads serial, medium letter, tx_txgb, amount/VAT, billing party and media
    // company. The letters are B for TV, D for satellite and H for internet. tx_txgb is 2 for
    // these trust issues, while the commission test expects 1.
    EXPECT_EQ(rowText("SELECT LIST(tx_ilno || tx_mekb || tx_txgb || ':' || CAST(tx_amnt AS INTEGER) || '/' || CAST(tx_amvt AS INTEGER) || ':' || tx_cgcd "
                      "|| tx_mscd, ',') FROM (SELECT * FROM metaxt ORDER BY tx_ilno)"),
              "0001B2:1020/101:A0001B0001,0002D2:2000/200:A0001B0001,0003H2:500/50:A0001B0001");

    // The register screen deletes the TV invoice and releases only its two records.
    {
        TME229F reg;
        reg.period->year->setEditText("2024");
        reg.period->month->setEditText("05");
        // Sets every entry explicitly, so that only 전체 stays ticked whatever the list started
        // with.
        for (int i = 0; i < reg.ac_mekb->count(); ++i)
            reg.ac_mekb->setChecked(i, reg.ac_mekb->itemText(i) == "전체");
        reg.SearchBTNClick();
        const int r = reg.View1->locate({"ILNO"}, {"0001"});
        ASSERT_GE(r, 0);
        reg.View1->setTicked(r, true);
        reg.DeleteRows();
    }
    // Deleting invoice 0001 sets its two records back to NULL. The satellite stamp and the other
    // two register rows are untouched.
    EXPECT_EQ(stamps("me110t", "bm_", "bm_blhn"), "0001=-,0002=-,0003=-,0004=-");
    EXPECT_EQ(stamps("me130t", "ca_", "ca_blhn"), "0001=2024-05-31-0002,0002=-");
    EXPECT_EQ(count("SELECT COUNT(*) FROM metaxt"), 2);

    // Issuing a record issued meanwhile (the grid was searched before) is refused whole.
    search(f, "인터넷", true);
    ASSERT_EQ(f.View1->rowCount(), 1);
    // The record is stamped behind the form's back, after the search and before the issue, so the
    // grid still offers a row that the database no longer has open.
    Db::exec("UPDATE me140t SET it_blhn = 'elsewhere' WHERE it_ilno = '0001'");
    TestMessages::clear();
    issue(f, "IT2024050001");
    EXPECT_TRUE(messages().contains("전자계산서 정보저장 실패.!!")) << messages().toStdString();
    EXPECT_TRUE(messages().contains("IT2024050001")) << "the message names the row";
    EXPECT_EQ(count("SELECT COUNT(*) FROM metaxt"), 2);
    // The foreign stamp must survive: a refused issue may not overwrite it, nor leave a register
    // row behind.
    EXPECT_EQ(stamps("me140t", "it_", "it_blhn"), "0001=elsewhere,0002=2024-05-31-0003");
}

// The row covers records 0001 and 0002, and only 0001 is taken by someone else after the search.
// Record 0002 is still open but must not be stamped on its own, since the invoice amount covers
// both. Searching 전파 lists the same TV group.
TEST_F(InvoiceUploadTest, AGroupedRowWithOneRecordIssuedMeanwhileFailsWholeAndLeavesNothing)
{
    TME233F f;
    search(f, "전파", false);
    // Checked here as well because the assertion inside issue() would not stop this test.
    const int r = f.View1->locate({"TKEY"}, {"JP2024050002"});
    ASSERT_GE(r, 0) << listed(f).join(',').toStdString();
    Db::exec("UPDATE me110t SET bm_blhn = 'elsewhere' WHERE bm_ilno = '0001'");
    TestMessages::clear();
    issue(f, "JP2024050002");
    EXPECT_TRUE(messages().contains("JP2024050002")) << messages().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM metaxt"), 0);
    EXPECT_EQ(stamps("me110t", "bm_", "bm_blhn"), "0001=elsewhere,0002=-,0003=-,0004=-");
}

// Each refused case must show its message and leave the register empty. The early cases also lack
// ticks and a path, so their message shows that the check comes before those later ones.
TEST_F(InvoiceUploadTest, IssueChecksComeInOrderAndStopBeforeAnythingIsWritten)
{
    // Adds serials 0005 to 0105, 101 records, to the two from SetUp. The resulting 103 rows allow
    // both 101 ticks, one over the limit, and exactly 100.
    for (int i = 5; i < 106; ++i)
        other("me140t", "it_", QString("%1").arg(i, 4, 10, QChar('0')), "B0001", 100 + i, "2024-05-23");
    TME233F f;
    search(f, "인터넷", true);
    ASSERT_EQ(f.View1->rowCount(), 103);
    // setUp brings about one refusal on a form that the loop has just reset; message is the text
    // expected from the click. The order of the entries follows the order of the checks in the
    // form.
    struct Case {
        std::function<void()> setUp;
        const char *message;
    } cases[] = {
        {[&] { f.CB_execGn->setChecked(true); }, "[처리된 건 포함]에 Check가 되어 있습니다. 진행 불가!!"},
        {[&] { f.ac_bldt->setText("2024-02-30"); }, "작성일자가 올바르지 않습니다."},
        {[] {}, "Down Load 할 Data를 Check 해 주세요"},
        {[&] { f.View1->setTicked(0, true); }, "국세청 or 기타 전자계산서 업체 엑셀파일 경로가 지정되지 않았습니다."},
        {[&] {
             for (int r = 0; r < 101; ++r)
                 f.View1->setTicked(r, true);
             f.ac_path->setText(tpl);
         },
         "Down Load 할 데이터가 100건이 넘으면 안됩니다."},
    };
    // Everything a case may have changed is put back before the next setUp. The grid is searched
    // again if it has become empty, because the later cases need rows to tick.
    for (const Case &c : cases) {
        f.CB_execGn->setChecked(false);
        if (f.View1->rowCount() == 0)
            search(f, "인터넷", true);
        f.ac_bldt->clear();
        f.ac_path->clear();
        f.View1->tickAll(false);
        c.setUp();
        TestMessages::clear();
        f.ExcelBtnClick();
        EXPECT_TRUE(TestMessages::contains(c.message)) << c.message << " / " << messages().toStdString();
        EXPECT_EQ(count("SELECT COUNT(*) FROM metaxt"), 0);
    }
    // Exactly 100 issue, under each record's own date when no date is given.
    f.View1->tickAll(false);
    // 100 ticks pass where 101 were refused, so the limit itself is allowed. Of the 103 rows, 3
    // are left after the issue.
    for (int r = 0; r < 100; ++r)
        f.View1->setTicked(r, true);
    f.ac_path->setText(tpl);
    f.ac_bldt->clear();
    f.ExcelBtnClick();
    EXPECT_EQ(count("SELECT COUNT(*) FROM metaxt"), 100) << messages().toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM me140t WHERE it_blhn LIKE '2024-05-%'"), 100);
    EXPECT_EQ(f.View1->rowCount(), 3);
}

// With commission billing, the ticked box decides both the amount and who is billed. CB_adcost
// bills the advertising amount to 한빛상사, CB_sucost the commission to 가람방송.
TEST_F(InvoiceUploadTest, CommissionBillingChoicesPickAmountsBuyerAndTheCommissionStamp)
{
    // Gives both internet records the same commission, so 40/4 is expected whichever of them is
    // issued second.
    Db::exec("UPDATE me140t SET it_susu = 40, it_suvt = 4");
    // box is a pointer to a member of the form, so the same steps can tick a different check box
    // in each pass. The two passes are not independent: the second works on what the first left
    // open.
    struct Case {
        QCheckBox *TME233F::*box;
        const char *amounts, *buyer;
    } cases[] = {{&TME233F::CB_adcost, "400/40", "한빛상사"}, {&TME233F::CB_sucost, "40/4", "가람방송"}};
    int n = 0;
    for (const Case &c : cases) {
        TME233F f;
        f.CB_susu->setChecked(true);
        f.CB_gun->setChecked(true);
        f.period->year->setEditText("2024");
        f.period->month->setEditText("05");
        f.ac_mekb->setCurrentText("인터넷");
        (f.*c.box)->setChecked(true); // a billing choice closes the grid: chosen before the search
        f.SearchBTNClick();
        // Two rows are offered at first and one in the second pass, because the first issue has
        // set the commission stamp of its record.
        ASSERT_EQ(f.View1->rowCount(), 2 - n) << messages().toStdString();
        f.View1->setTicked(0, true);
        f.ac_path->setText(tpl);
        f.ac_bldt->setText("2024-05-31");
        // Read before the click, since the form searches again after an issue and row 0 may then
        // be another record or be gone.
        const QString tkey = f.View1->value(0, "TKEY").toString();
        f.ExcelBtnClick();
        ++n;
        // Pass n must have registered serial n, 0001 and then 0002, with tx_txgb 1.
        EXPECT_EQ(rowText("SELECT tx_txgb || ':' || CAST(tx_amnt AS INTEGER) || '/' || CAST(tx_amvt AS INTEGER) FROM metaxt WHERE tx_ilno = :p",
                          {{":p", QString("%1").arg(n, 4, 10, QChar('0'))}}),
                  QString("1:") + c.amounts)
            << messages().toStdString();
        // The key is two letters, six digits of year and month, then the serial: in IT2024050001
        // the four characters from position 8 are 0001.
        EXPECT_EQ(count("SELECT COUNT(*) FROM me140t WHERE it_blsu IS NOT NULL AND it_ilno = :p", {{":p", tkey.mid(8, 4)}}),
                  1);
        const QJsonObject sheet =
            QJsonDocument::fromJson(python(kDump, {TExcelFiles::lastOpenedFile(), "엑셀업로드양식"})).object();
        EXPECT_EQ(sheet["M7"].toString(), c.buyer);
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM me140t WHERE it_blhn IS NOT NULL"), 0) << "the trust stamps stay open";
}

// Runs through the search conditions on one form. Settings carry over from block to block, so the
// order of the blocks matters.
TEST_F(InvoiceUploadTest, SearchConditionsAndTheirRefusals)
{
    // The media company is B0001 and the rep company B0002. The two differ so that the digital
    // cases can show which of them the filter and the grid use.
    Db::exec("INSERT INTO me170t (dt_yymm, dt_ilno, dt_cgcd, dt_mscd, dt_rpcd, dt_clcd, dt_brcd, dt_mecd, dt_cgdt, "
             "dt_amnt, dt_amvt, dt_susu, dt_suvt) VALUES ('202405', '0001', 'A0001', 'B0001', 'B0002', 'A0001', '001', "
             "'M00001', '2024-05-09', 800, 80, 0, 0)");
    // Marks one of the two internet records, which gives ac_dskb something to separate: in the
    // cases below index 0 lists both, index 1 only the unmarked 0001 and index 2 the marked 0002.
    Db::exec("UPDATE me140t SET it_exec = '서비스' WHERE it_ilno = '0002'");
    TME233F f;
    // Commission: a record whose commission stamp is set is left out unless asked for.
    f.CB_susu->setChecked(true);
    f.CB_sum->setChecked(true);
    f.period->year->setEditText("2024");
    f.period->month->setEditText("05");
    f.ac_mekb->setCurrentText("TV");
    f.SearchBTNClick();
    // Record 0001 has its commission stamp set, so only the 15 of record 0002 is left in the
    // group, with VAT 1.
    EXPECT_EQ(listed(f), QStringList({"JP2024050002:TV:B0001:15/1", "JP2024050003:TV:B0002:-15/-1"}));
    f.CB_execGn->setChecked(true);
    f.SearchBTNClick();
    const int r = f.View1->locate({"TKEY"}, {"JP2024050002"});
    ASSERT_GE(r, 0);
    EXPECT_EQ(f.View1->value(r, "V_suexec").toString(), "OK");
    // With processed records included, 0001 counts again: 1005 + 15 = 1020.
    EXPECT_DOUBLE_EQ(f.View1->value(r, "V_cgmt").toDouble(), 1020);
    f.CB_execGn->setChecked(false);

    // setUp adds its condition to the cleared form, medium is chosen in ac_mekb and rows is the
    // complete expected listing. In the third case a lower bound of 0002 would drop record 0001 if
    // it were applied alone, yet 0001 is still listed.
    struct Case {
        std::function<void()> setUp;
        const char *medium;
        QStringList rows;
    } cases[] = {
        // Digital records go under their rep company: shown, grouped and filtered by it.
        {[&] { f.ac_mscd->setText("B0002"); }, "디지털", {"DT2024050001:디지털:B0002:800/80"}},
        {[&] { f.ac_mscd->setText("B0001"); }, "디지털", {}},
        // One serial bound alone sets no condition; both do.
        {[&] { f.ac_ilno1->setText("0002"); }, "인터넷", {"IT2024050001:인터넷:B0001:400/40"}},
        {[&] {
             f.ac_ilno1->setText("0002");
             f.ac_ilno2->setText("0002");
             f.ac_dskb->setCurrentIndex(2);
         },
         "인터넷", {"IT2024050002:인터넷:B0001:500/50"}},
        {[&] { f.ac_dskb->setCurrentIndex(0); }, "인터넷", {"IT2024050001:인터넷:B0001:400/40", "IT2024050002:인터넷:B0001:500/50"}},
    };
    // Ticking the trust type also unticks commission, so these cases look at the trust stamps,
    // which are open on all the records used.
    f.CB_ustac->setChecked(true);
    f.CB_gun->setChecked(true);
    for (const Case &c : cases) {
        for (QLineEdit *e : {f.ac_mscd, f.ac_ilno1, f.ac_ilno2})
            e->clear();
        f.ac_dskb->setCurrentIndex(1);
        f.ac_mekb->setCurrentText(c.medium);
        c.setUp();
        TestMessages::clear();
        f.SearchBTNClick();
        EXPECT_EQ(listed(f), c.rows) << c.medium << " " << messages().toStdString();
    }

    // A year of two digits: the login date's year and month are searched and shown.
    f.period->year->setEditText("17");
    f.SearchBTNClick();
    EXPECT_EQ(f.period->year->currentText(), "2024");
    EXPECT_EQ(f.period->month->currentText(), "05");
    EXPECT_TRUE(f.searched());

    // Brands ticked without a billing party are refused; with it they are bound one each.
    f.ac_clcd->setText("A0001");
    makeBrand("A0001", "001", "봄");
    makeBrand("A0001", "002", "여름");
    // The brands were inserted after the billing party was entered, so the list has to be filled
    // again before it can be ticked.
    f.refillBrands();
    ASSERT_EQ(f.ac_brcd->count(), 2);
    f.ac_brcd->setChecked(1, true);
    EXPECT_EQ(f.brandListValue(), "'002'");
    f.SearchBTNClick();
    EXPECT_TRUE(listed(f).isEmpty()) << "no record of brand 002";
    // Both records belong to brand 001, so ticking it beside 002 brings them back. ac_dskb is
    // still at index 0 from the last case, which is why the marked record counts too.
    f.ac_brcd->setChecked(0, true);
    f.SearchBTNClick();
    EXPECT_EQ(listed(f).size(), 2);
    // The brand ticks are still in place when the billing party is cleared, and that combination
    // is refused. searched() turns false although the search before it had succeeded.
    f.ac_clcd->clear();
    TestMessages::clear();
    f.SearchBTNClick();
    EXPECT_TRUE(TestMessages::contains("브랜드코드가 있으면 광고주 코드도 있어야 합니다"));
    EXPECT_FALSE(f.searched());
}

// Covers the dependencies between the check boxes and the F1 key, which ticks a box and moves the
// focus on. No search or issue takes place.
TEST_F(InvoiceUploadTest, TypeBoxesExcludeEachOtherAndKeysMoveOn)
{
    TME233F f;
    f.show();
    f.CB_susu->setChecked(true);
    EXPECT_FALSE(f.CB_ustac->isChecked());
    EXPECT_TRUE(f.CB_adcost->isEnabled());
    f.CB_adcost->setChecked(true);
    f.ac_path->setText("x.xlsx");
    // Changing the type also resets what hung on the old one: the billing choice is unticked and
    // disabled, and the file path is emptied.
    f.CB_ustac->setChecked(true);
    EXPECT_FALSE(f.CB_susu->isChecked());
    EXPECT_FALSE(f.CB_adcost->isChecked());
    EXPECT_FALSE(f.CB_adcost->isEnabled());
    EXPECT_TRUE(f.ac_path->text().isEmpty());
    f.CB_ustac->setChecked(false);
    EXPECT_FALSE(f.CB_susu->isChecked()) << "unticking changes nothing else";

    f.CB_sum->setFocus();
    QTest::keyClick(f.CB_sum, Qt::Key_F1);
    EXPECT_TRUE(f.CB_sum->isChecked());
    // focusWidget() returns the child that last took the focus within the form, so the check does
    // not need the window to be active.
    EXPECT_EQ(f.focusWidget(), f.ac_mekb);
    QTest::keyClick(f.CB_gun, Qt::Key_F1);
    EXPECT_TRUE(f.CB_gun->isChecked());
    EXPECT_FALSE(f.CB_sum->isChecked());
    // Commission is chosen again first because the billing boxes depend on it, and a disabled box
    // could neither take the focus nor react to the key.
    f.CB_susu->setChecked(true);
    f.CB_sucost->setFocus();
    QTest::keyClick(f.CB_sucost, Qt::Key_F1);
    EXPECT_EQ(f.focusWidget(), f.ExcelBtn);
}
