// The production tax-invoice upload sheet: rows per job and billed client, the issue into
// the register with exactly the summed lines stamped, the filled sheet of each service read
// back with openpyxl, and the refusals that write nothing.

#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/excel/ExcelFiles.h"
#include "core/grid/Grid.h"
#include "production/reports/TR1035P.h"
#include "tests/production/ProductionFixture.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTableView>
#include <gtest/gtest.h>

using namespace ProdTest;

namespace {

// A template with a guide sheet and the service's sheet (header in row 6, a styled cell in
// row 7 that the filling must keep).
const char *const kUploadTemplate = R"PY(
import sys
from openpyxl import Workbook
from openpyxl.styles import Font, PatternFill
path, sheet = sys.argv[1], sys.argv[2]
wb = Workbook()
guide = wb.active
guide.title = '안내'
guide['A1'] = '작성 방법'
ws = wb.create_sheet(sheet)
ws['A1'] = '업로드 양식'
ws['A1'].font = Font(bold=True, size=14)
for c in range(1, 63):
    ws.cell(row=6, column=c, value='H%d' % c)
ws['T7'].fill = PatternFill('solid', fgColor='FFFF00')
ws['Z20'] = 'tpl-Z20'
wb.save(path)
)PY";

// Reads back the first 20 rows of the named sheet, up to column 62, the last one the template
// heads. Empty cells are left out of "cells", so a test can prove a cell blank by the absence of
// its key. The font of A1 and the fill of T7 come along to show whether the template's styling
// survived the filling.
const char *const kUploadDump = R"PY(
import sys, json
from openpyxl import load_workbook
wb = load_workbook(sys.argv[1])
ws = wb[sys.argv[2]]
cells = {}
for row in ws.iter_rows(min_row=1, max_row=20, max_col=62):
    for c in row:
        if c.value is not None:
            cells[c.coordinate] = c.value
print(json.dumps({'sheets': wb.sheetnames, 'cells': cells, 'a1bold': bool(ws['A1'].font.b),
                  't7fill': str(ws['T7'].fill.fgColor.rgb)}, ensure_ascii=False))
)PY";

// Runs the script through "-c", so the list in args arrives as sys.argv[1] onward. A failed run is
// reported with the interpreter's stderr, but by EXPECT rather than ASSERT, since ASSERT cannot be
// used in a function that returns a value. The caller therefore carries on with whatever was
// printed, and dump() then parses no JSON and yields an empty object.
QByteArray tr1035Python(const char *script, const QStringList &args)
{
    QProcess p;
    // The system's interpreter, which carries openpyxl.
    p.start(QFileInfo::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3"), QStringList{"-c", QString::fromUtf8(script)} + args);
    // The exit code is read only once the process has ended within 20 seconds; a timeout or a
    // failed start already makes ok false.
    const bool ok = p.waitForFinished(20000) && p.exitCode() == 0;
    EXPECT_TRUE(ok) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

// The billing data shared by these tests, a few helpers to add to it, and the probes that read
// back what an issue wrote. The seeded lines give four rows for March and April 2016: job 1 for
// A0001 (1,500,000) and for A0002 (300,000), job 2 for A0001 (200,000) and job 3 for A0001
// (700,000). Many tests address these rows by index 0 to 3, so a line added here can shift the
// indexes and change the sums they expect.
class TaxUploadSheetTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        // With this off a filled sheet is not handed to the desktop during the run.
        // lastOpenedFile() still changes on a successful issue, and that is how the tests find the
        // sheet.
        TExcelFiles::setDesktopOpenEnabled(false);
        folder = TestSupport::newTempFolder("tr1035");
        makeType("A", U("광고제작"));
        makeType("C", U("CF제작"));
        // The issuing company's own row, source of the V_my... columns. The matching clause
        // overwrites a '00000' row that is already there instead of adding a second. Its number is
        // stored with dashes while the rows carry digits only: 111-22-33333 becomes 1112233333.
        Db::exec("UPDATE OR INSERT INTO pe100t (ad_clcd, ad_clnm, ad_name, ad_addr, ad_upte, ad_jong, ad_saup, ad_mail) VALUES "
                 "('00000', :p_n, :p_r, :p_a, :p_u, :p_j, '111-22-33333', 'tax@own.kr') MATCHING (ad_clcd)",
                 {{":p_n", U("토바넬")}, {":p_r", U("김대표")}, {":p_a", U("서울 중구")}, {":p_u", U("서비스")}, {":p_j", U("광고")}});
        client("A0001", U("한빛상사"), "123-45-67890", U("일반"));
        // Differs from the first client in its segment as well, so that the two rows of job 1 can
        // be told apart by V_adsegm.
        client("A0002", U("가람식품"), "222-33-44444", U("영세"));
        makeJob(TJobSpec{"A201601001"});
        makeJob(TJobSpec{"A201601002"});
        // Job 3 belongs to advertiser A0002 and brand 002, while its lines below are billed to
        // A0001. A mix-up of the job's client with the billed client would show in its row.
        TJobSpec c{"C201601003"};
        c.clcd = "A0002";
        c.brcd = "002";
        makeJob(c);
        // Job 1 billed to two clients, one of its lines outside the billing dates searched;
        // job 3 has a line invoiced before.
        line("A201601001", "0001", "A0001", "2016-03-28", U("촬영비"), 1000000, 100000);
        // Job 1's second line for A0001: with the March line it makes 1,500,000 and 150,000 tax.
        // Being the later of the two, it also supplies the row's date, day and item text.
        line("A201601001", "0002", "A0001", "2016-04-05", U("편집비"), 500000, 50000);
        line("A201601001", "0003", "A0002", "2016-04-10", U("디자인"), 300000, 30000);
        // Dated after the searched range, so this line must stay out of job 1's sum and keep an
        // empty stamp. It joins, making 1,590,000, only when the end date is dropped.
        line("A201601001", "0004", "A0001", "2016-06-01", U("추가"), 90000, 9000);
        line("A201601002", "0001", "A0001", "2016-04-02", U("인쇄"), 200000, 20000);
        line("C201601003", "0001", "A0001", "2016-04-15", U("CF"), 700000, 70000);
        // The amount of 1 makes this invoiced line visible in a sum: job 3 is 700,000 without it
        // and 700,001 with it.
        line("C201601003", "0002", "A0001", "2016-04-16", U("CF2"), 1, 0, "2016-04-01-0001");
        // The register already holds serial 0007 of the issue date.
        Db::exec("INSERT INTO metaxt (tx_cgkb, tx_date, tx_ilno, tx_kubn) VALUES ('T', '2016-04-20', '0007', 'T')");
    }
    // Derives the representative from the name and the mail address from the code, so each
    // client's values are distinct and predictable. The first address part ends in a blank because
    // the rows are expected to show both parts as one text, "서울 강남구".
    void client(const QString &code, const QString &name, const QString &saup, const QString &segm)
    {
        Db::exec("INSERT INTO client (ad_clcd, ad_clnm, ad_name, ad_saup, ad_juso1, ad_juso2, ad_upte, ad_jong, ad_mail, ad_segm) "
                 "VALUES (:p_c, :p_n, :p_r, :p_s, :p_a1, :p_a2, :p_u, :p_j, :p_m, :p_g)",
                 {{":p_c", code}, {":p_n", name}, {":p_r", name + U("대표")}, {":p_s", saup}, {":p_a1", U("서울 ")},
                  {":p_a2", U("강남구")}, {":p_u", U("제조")}, {":p_j", U("식품")}, {":p_m", code + "@x.kr"}, {":p_g", segm}});
    }
    // Adds one billing line with revision '0'. An empty blhn goes through orNull, as an uninvoiced
    // line is one whose cg_blhn is NULL; a value such as "2016-04-01-0001" makes the line count as
    // invoiced from the start.
    void line(const QString &krno, const QString &ilno, const QString &cgcd, const QString &cgdt, const QString &desc,
              double cgmt, double cgvt, const QString &blhn = {})
    {
        // As the job's billing writes them: a billing line carries no brand of its own.
        Db::exec("INSERT INTO tr121t (cg_krno, cg_revn, cg_ilno, cg_desc, cg_cgmt, cg_cgvt, cg_cgdt, cg_cgcd, cg_blhn) "
                 "VALUES (:p_k, '0', :p_i, :p_d, :p_m, :p_v, :p_dt, :p_c, :p_b)",
                 {{":p_k", krno}, {":p_i", ilno}, {":p_d", desc}, {":p_m", cgmt}, {":p_v", cgvt}, {":p_dt", cgdt},
                  {":p_c", cgcd}, {":p_b", orNull(blhn)}});
    }
    // Names the file after its sheet inside the test's own folder, so asking again for the same
    // sheet writes a new template over the earlier one.
    QString makeTemplate(const QString &sheet)
    {
        const QString path = folder + "/" + sheet + ".xlsx";
        tr1035Python(kUploadTemplate, {path, sheet});
        return path;
    }
    QJsonObject dump(const QString &file, const QString &sheet)
    {
        return QJsonDocument::fromJson(tr1035Python(kUploadDump, {file, sheet})).object();
    }
    // The range starts in March despite the name, which is what lets job 1's line of 28 March into
    // the sum. withIssued is left alone, so invoiced lines stay out unless a test sets it.
    static TR1035::TFilter aprilFilter()
    {
        TR1035::TFilter f;
        f.from = "2016-03-01";
        f.to = "2016-04-30";
        return f;
    }
    // The screen searched over March and April.
    static void search(TTR1035F &f)
    {
        f.ac_stdt->setText("2016-03-01");
        f.ac_endt->setText("2016-04-30");
        f.SeatchBTN->click();
    }
    // The invoice mark of a line, made of the issue date and the serial, as in "2016-04-20-0008".
    // COALESCE turns NULL into an empty text, so an unstamped line compares equal to "".
    static QString stamp(const QString &krno, const QString &ilno)
    {
        return Db::scalar("SELECT COALESCE(cg_blhn, '') FROM tr121t WHERE cg_krno = :p_k AND cg_ilno = :p_i",
                          {{":p_k", krno}, {":p_i", ilno}})
            .toString();
    }
    // Covers both tables an issue changes, the register and the billing lines. Equal snapshots
    // before and after a press show that a refusal left neither half of an issue behind.
    QString written() const { return TestSupport::snapshot({"metaxt", "tr121t"}); }
    QString folder;
};

// Goes through QVariant because the sheet holds numbers as well as texts: 1500000 and "05" can
// both be compared as strings. A cell missing from the dump reads as an empty text.
QString cellOf(const QJsonObject &s, const QString &ref) { return s["cells"].toObject()[ref].toVariant().toString(); }

TEST_F(TaxUploadSheetTest, OneRowPerJobAndBilledClientWithItsLineKeys)
{
    const LevelReport::TTable t = TR1035::rows(aprilFilter());
    ASSERT_EQ(t.rowCount(), 4);
    QStringList keys;
    for (int r = 0; r < t.rowCount(); ++r)
        keys << t.value(r, "View1TKEY").toString();
    // A row's key is the job number followed by the billed client's code. Job 1 has two keys for
    // its two clients, and the rows come sorted by job and then client.
    EXPECT_EQ(keys, QStringList({"A201601001A0001", "A201601001A0002", "A201601002A0001", "C201601003A0001"}));

    // Lines of 28 March and 5 April: the row's date and its item day are of 5 April.
    const QMap<QString, QVariant> first = {
        {"V_kubn", "TR"},           {"V_sjong", "01"},         {"V_date", "20160405"},       {"V_amexec", ""},
        {"V_adsaup", "1234567890"}, {"V_adclnm", U("한빛상사")}, {"V_adname", U("한빛상사대표")}, {"V_adaddr", U("서울 강남구")},
        {"V_adupte", U("제조")},     {"V_adjong", U("식품")},     {"V_admail", "A0001@x.kr"},  {"V_adsegm", U("일반")},
        {"V_jobno", "A-2016-01-001"}, {"V_cgcd", "A0001"},      {"V_cgmt", 1500000.0},        {"V_cgvt", 150000.0},
        {"V_bigo", " "},            {"V_day1", "05"},          {"V_fmk1", U("편집비")},        {"V_cgmt1", 1500000.0},
        {"V_cgvt1", 150000.0},      {"V_cung", "02"},          {"V_mysaup", "1112233333"},   {"V_myclnm", U("토바넬")},
        {"V_myname", U("김대표")},    {"V_myaddr", U("서울 중구")}, {"V_myupte", U("서비스")},     {"V_myjong", U("광고")},
        {"V_mymail", "tax@own.kr"}, {"V_mscd", ""},            {"V_clcd", "A0001"},          {"V_brcd", "001"},
        {"V_keys", "A201601001.0.0001,A201601001.0.0002"}};
    for (auto it = first.cbegin(); it != first.cend(); ++it)
        EXPECT_EQ(t.value(0, it.key()), it.value()) << it.key().toStdString();
    EXPECT_EQ(t.value(1, "V_adsegm").toString(), U("영세"));
    // Job 3's invoiced line is left out, so its row is not "OK"; its job's own advertiser.
    EXPECT_EQ(t.value(3, "V_amexec").toString(), "");
    EXPECT_EQ(t.value(3, "V_clcd").toString(), "A0002");
    EXPECT_EQ(t.value(3, "V_brcd").toString(), "002");
    EXPECT_DOUBLE_EQ(t.value(3, "V_cgmt").toDouble(), 700000);

    // One change to the April filter and what must remain of the rows. The amount of job 2 is
    // checked beside the keys, so a filter that keeps the row but alters its sum is noticed as
    // well.
    struct TCase {
        const char *what;
        std::function<void(TR1035::TFilter &)> set;
        QStringList keys;
        double job2;  // the billed amount of job 2's row
    };
    const QStringList all = keys;
    const TCase cases[] = {
        {"every type", [](TR1035::TFilter &f) { f.type = "T"; }, all, 200000},
        {"type C", [](TR1035::TFilter &f) { f.type = "C"; }, {"C201601003A0001"}, 0},
        {"year, month and serial", [](TR1035::TFilter &f) { f.year = "2016"; f.month = "01"; f.ilno = "002"; },
         {"A201601002A0001"}, 200000},
        {"billed client", [](TR1035::TFilter &f) { f.cgcd = "A0002"; }, {"A201601001A0002"}, 0},
        {"brand", [](TR1035::TFilter &f) { f.brcd = "009"; }, {}, 0},
        // The brand searched is the job's: job 3 bills brand 002.
        {"the job's brand", [](TR1035::TFilter &f) { f.brcd = "002"; }, {"C201601003A0001"}, 0},
        // One date alone filters nothing: job 1's June line joins its row.
        {"one date alone", [](TR1035::TFilter &f) { f.to.clear(); }, all, 200000},
        // Invoiced lines too: job 3's row is "OK" and sums its invoiced line.
        {"with invoiced lines", [](TR1035::TFilter &f) { f.withIssued = true; }, all, 200000},
    };
    for (const TCase &c : cases) {
        // Each case starts from a fresh April filter, so one case's setting cannot narrow the
        // next. job2 stays 0 when job 2's row is filtered out, which is the amount such cases
        // expect.
        TR1035::TFilter f = aprilFilter();
        c.set(f);
        const LevelReport::TTable r = TR1035::rows(f);
        QStringList got;
        double job2 = 0;
        for (int i = 0; i < r.rowCount(); ++i) {
            got << r.value(i, "View1TKEY").toString();
            if (got.last() == "A201601002A0001")
                job2 = r.value(i, "V_cgmt").toDouble();
        }
        EXPECT_EQ(got, c.keys) << c.what;
        EXPECT_DOUBLE_EQ(job2, c.job2) << c.what;
    }
    // Without the end date the June line joins row 0: 1,500,000 + 90,000 = 1,590,000. The day
    // becomes "01" because 1 June is now the latest billing date of the row.
    TR1035::TFilter wide = aprilFilter();
    wide.to.clear();
    EXPECT_DOUBLE_EQ(TR1035::rows(wide).value(0, "V_cgmt").toDouble(), 1590000);
    EXPECT_EQ(TR1035::rows(wide).value(0, "V_day1").toString(), "01");
    // With invoiced lines let in, job 3 sums 700,000 + 1 and its row is marked "OK".
    wide = aprilFilter();
    wide.withIssued = true;
    EXPECT_EQ(TR1035::rows(wide).value(3, "V_amexec").toString(), "OK");
    EXPECT_DOUBLE_EQ(TR1035::rows(wide).value(3, "V_cgmt").toDouble(), 700001);
}

// The job number's year and month boxes read as numbers: a month typed with one digit is that
// month, a box that holds no year or month is refused before any read and lets go of the rows.
TEST_F(TaxUploadSheetTest, TypedJobMonthIsReadAsANumberOrRefused)
{
    // A job of month 03, where the seeded jobs are all of month 01. Its line is billed in April
    // and so lies within the searched dates; only the job number's month can keep it out.
    makeJob(TJobSpec{"A201603004"});
    line("A201603004", "0001", "A0001", "2016-04-20", U("3월"), 400000, 40000);
    TTR1035F f;
    f.show();
    // Types the two boxes, searches and returns the keys now in the grid. Messages are cleared
    // first, so those read afterwards belong to this search alone.
    auto find = [&](const char *year, const char *month) {
        f.ac_year->setEditText(QString::fromUtf8(year));
        f.ac_mnth->setEditText(QString::fromUtf8(month));
        TestMessages::clear();
        search(f);
        QStringList keys;
        for (int r = 0; r < f.View1->rowCount(); ++r)
            keys << f.View1->value(r, "View1TKEY").toString();
        return keys;
    };
    const QStringList january{"A201601001A0001", "A201601001A0002", "A201601002A0001", "C201601003A0001"};
    struct {
        const char *year, *month;
        QStringList keys; // empty with refused: the refusal
        bool refused = false;
    } cases[] = {
        {"2016", "3", {"A201603004A0001"}},
        {"2016", "03", {"A201603004A0001"}},
        {"2016", " 1", january},
        {"2016", "", {"A201601001A0001", "A201601001A0002", "A201601002A0001", "A201603004A0001", "C201601003A0001"}},
        {"", "3", {"A201603004A0001"}},
        {"2016", "13", {}, true},
        {"2016", "0", {}, true},
        {"2016", "x", {}, true},
        {"20x6", "03", {}, true},
        {"216", "03", {}, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.year) + "/" + c.month);
        // Fills the grid with a good search before each case. Without it an empty grid after a
        // refusal would prove nothing, as it might have been empty all along.
        ASSERT_FALSE(find("2016", "").isEmpty());
        const QStringList got = find(c.year, c.month);
        EXPECT_EQ(got, c.keys);
        // A refused search must also leave the screen in its unsearched state, besides showing no
        // rows and exactly one message.
        EXPECT_EQ(f.searched(), !c.refused);
        EXPECT_EQ(TestMessages::texts(), c.refused ? QStringList{U("조회년월을 확인해 주세요.")} : QStringList{});
    }
}

TEST_F(TaxUploadSheetTest, IssueRecordsThreeRowsStampsExactlyTheirLinesAndOpensTheSheetAfter)
{
    const QString tpl = makeTemplate(U("엑셀업로드양식"));
    TTR1035F f;
    // The issue fields first: changing them closes the result.
    f.ac_bldt->setText("20160420");
    f.ac_path->setText(tpl);
    search(f);
    ASSERT_EQ(f.View1->rowCount(), 4);
    // Row 2, job 2, is left unticked on purpose: its line is in the result, so an issue that
    // stamped everything found instead of the ticked rows would be caught.
    for (int r : {0, 1, 3})
        f.View1->setTicked(r, true);
    EXPECT_EQ(f.View1->footerValue(0).toInt(), 3);
    const QString before = TExcelFiles::lastOpenedFile();
    TestMessages::clear();
    f.ExcelDownBTN->click();
    EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join('|').toStdString();

    // Numbered on from serial 0007 of the date, in the rows' order.
    QSqlQuery q = Db::exec("SELECT tx_ilno, tx_kubn, tx_mekb, tx_txgb, tx_clcd, tx_brcd, tx_cgcd, tx_amnt, tx_amvt, tx_amn1, "
                           "tx_amv1, tx_fmk1, tx_ymm1, tx_ydd1 FROM metaxt WHERE tx_cgkb = 'T' AND tx_date = '2016-04-20' "
                           "AND tx_ilno > '0007' ORDER BY tx_ilno");
    // The month and day of the item, "04" and "05", are those of the row's latest billing date and
    // not of the issue date typed above. The third record carries job 3's advertiser A0002 with
    // the billed client A0001.
    const QStringList expected[] = {
        {"0008", "T", "9", "1", "A0001", "001", "A0001", "1500000", "150000", "1500000", "150000", U("편집비"), "04", "05"},
        {"0009", "T", "9", "1", "A0001", "001", "A0002", "300000", "30000", "300000", "30000", U("디자인"), "04", "10"},
        {"0010", "T", "9", "1", "A0002", "002", "A0001", "700000", "70000", "700000", "70000", "CF", "04", "15"},
    };
    for (const QStringList &e : expected) {
        ASSERT_TRUE(q.next());
        for (int c = 0; c < e.size(); ++c) {
            const QVariant v = q.value(c);
            // Amounts that arrive as doubles are written without decimals, so 1500000.0 matches
            // the text "1500000"; the other columns are compared as they are.
            const QString got = v.typeId() == QMetaType::Double ? QString::number(v.toDouble(), 'f', 0) : v.toString();
            EXPECT_EQ(got, e.at(c)) << e.first().toStdString() << " column " << c;
        }
    }
    EXPECT_FALSE(q.next());

    // Exactly the lines summed into the ticked rows; the June line of job 1, job 2 and the
    // line invoiced before keep what they had.
    EXPECT_EQ(stamp("A201601001", "0001"), "2016-04-20-0008");
    EXPECT_EQ(stamp("A201601001", "0002"), "2016-04-20-0008");
    EXPECT_EQ(stamp("A201601001", "0003"), "2016-04-20-0009");
    EXPECT_EQ(stamp("C201601003", "0001"), "2016-04-20-0010");
    EXPECT_EQ(stamp("A201601001", "0004"), "");
    EXPECT_EQ(stamp("A201601002", "0001"), "");
    EXPECT_EQ(stamp("C201601003", "0002"), "2016-04-01-0001");

    // The filled copy was opened once everything was committed: the Part's columns from row 7.
    const QString file = TExcelFiles::lastOpenedFile();
    ASSERT_NE(file, before);
    // The template itself must not be the file that was filled: the issue works on a copy under
    // another path.
    EXPECT_NE(file, tpl);
    const QJsonObject s = dump(file, U("엑셀업로드양식"));
    const QMap<QString, QString> row7 = {
        {"A7", "01"},         {"B7", "20160420"},     {"C7", "1112233333"},   {"E7", U("토바넬")},  {"F7", U("김대표")},
        {"G7", U("서울 중구")}, {"H7", U("서비스")},      {"I7", U("광고")},        {"J7", "tax@own.kr"}, {"K7", "1234567890"},
        {"M7", U("한빛상사")},  {"N7", U("한빛상사대표")}, {"O7", U("서울 강남구")}, {"P7", U("제조")},      {"Q7", U("식품")},
        {"R7", "A0001@x.kr"}, {"T7", "1500000"},      {"U7", "150000"},       {"W7", "05"},         {"X7", U("편집비")},
        {"AB7", "1500000"},   {"AC7", "150000"},      {"BG7", "02"}};
    for (auto it = row7.cbegin(); it != row7.cend(); ++it)
        EXPECT_EQ(cellOf(s, it.key()), it.value()) << it.key().toStdString();
    // Each ticked row takes one sheet row in the grid's order. Row 8 is job 1 for A0002 with its
    // number 222-33-44444, row 9 is job 3 with the day of 15 April, and row 10 must stay empty.
    EXPECT_EQ(cellOf(s, "K8"), "2223344444");
    EXPECT_EQ(cellOf(s, "W9"), "15");
    EXPECT_FALSE(s["cells"].toObject().contains("A10"));
    EXPECT_FALSE(s["cells"].toObject().contains("V7")); // no remark typed
    EXPECT_EQ(cellOf(s, "A1"), U("업로드 양식"));
    // The template numbers its headers by column, and H is the eighth, so "H8" is the untouched
    // header of H6.
    EXPECT_EQ(cellOf(s, "H6"), "H8");
    EXPECT_EQ(cellOf(s, "Z20"), "tpl-Z20");
    EXPECT_TRUE(s["a1bold"].toBool());
    // The template gives the colour as six digits; openpyxl stores it with "00" in front, hence
    // 00FFFF00.
    EXPECT_EQ(s["t7fill"].toString(), "00FFFF00");
    EXPECT_EQ(s["sheets"].toVariant().toStringList(), QStringList({U("안내"), U("엑셀업로드양식")}));

    // The issued rows now hold invoiced lines: a second press names the job and writes nothing.
    const QString after = written();
    TestMessages::clear();
    f.ExcelDownBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("[A-2016-01-001] 이미 계산서를 발행한 청구 자료가 있습니다. 진행 할 수 없습니다.")});
    EXPECT_EQ(written(), after);
}

TEST_F(TaxUploadSheetTest, EachServiceSheetAndDate)
{
    // The same two rows issued under different services and dates. sheetDate is the date as the
    // service's sheet writes it and registerDate the one kept in metaxt: typed as 20170315, the
    // second service shows 2017-03-15 in both, while the first writes 20170315 in its sheet.
    struct TCase {
        const char *service, *sheet, *typed;
        const char *dateCell, *sheetDate, *registerDate;
        QMap<QString, QString> cells;
    };
    const TCase cases[] = {
        {"01.국세청홈텍스", "엑셀업로드양식", "2017-03-15", "B7", "20170315", "2017-03-15",
         {{"A7", "01"}, {"T7", "1500000"}, {"V7", U("3월분")}, {"X7", U("제작비")}, {"BG7", "02"}}},
        {"02.스마트빌", "1.세금계산서", "20170315", "I7", "2017-03-15", "2017-03-15",
         {{"A7", "$$$1"}, {"B7", "1234567890"}, {"D7", "A0001@x.kr"}, {"G7", "T"}, {"J7", "1500000"}, {"K7", "150000"},
          {"L7", "1650000"}, {"M7", U("3월분")}, {"P7", "18"}, {"W7", "0405"}, {"X7", U("제작비")}, {"AB7", "1500000"},
          {"AC7", "150000"}, {"G8", "P"}}},
        // No invoice date: each row's own latest billing date.
        {"02.스마트빌", "1.세금계산서", "", "I7", "2016-04-05", "2016-04-05", {{"I8", "2016-04-10"}}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.service);
        SCOPED_TRACE(c.typed);
        const QString tpl = makeTemplate(U(c.sheet));
        TTR1035F f;
        f.CB_upclcd->setCurrentText(U(c.service));
        f.ac_bldt->setText(c.typed);
        f.ac_pmok->setText(U("제작비"));
        f.ac_bigo->setText(U("3월분"));
        f.ac_path->setText(tpl);
        search(f);
        // Both rows of job 1, one for each billed client. Their latest billing dates differ, 5 and
        // 10 April, which the case without a typed date relies on.
        f.View1->setTicked(0, true);
        f.View1->setTicked(1, true);
        ASSERT_EQ(f.View1->tickCount(), 2);
        const QString before = TExcelFiles::lastOpenedFile();
        TestMessages::clear();
        f.ExcelDownBTN->click();
        EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join('|').toStdString();
        const QString file = TExcelFiles::lastOpenedFile();
        ASSERT_NE(file, before);
        const QJsonObject s = dump(file, U(c.sheet));
        EXPECT_EQ(cellOf(s, c.dateCell), c.sheetDate);
        for (auto it = c.cells.cbegin(); it != c.cells.cend(); ++it)
            EXPECT_EQ(cellOf(s, it.key()), it.value()) << it.key().toStdString();
        // A typed date puts both rows on one register date, so 2 are counted. Without one they
        // fall on 2016-04-05 and 2016-04-10, and only one of them matches the date asked for.
        EXPECT_EQ(count("SELECT COUNT(*) FROM metaxt WHERE tx_date = :p_d AND tx_fmk1 = :p_f",
                        {{":p_d", QString(c.registerDate)}, {":p_f", U("제작비")}}),
                  QString(c.typed).isEmpty() ? 1 : 2);
        // The first ten characters of a stamp are its date. This line is in the second row, so
        // with no typed date it must carry 2016-04-10 although the first row is registered on 5
        // April.
        EXPECT_EQ(stamp("A201601001", "0003").left(10), c.registerDate == QString("2016-04-05") ? "2016-04-10" : c.registerDate);
        // Released for the next case.
        Db::exec("UPDATE tr121t SET cg_blhn = NULL WHERE cg_blhn LIKE '2017%' OR cg_blhn LIKE '2016-04-05%' OR cg_blhn LIKE '2016-04-10%'");
        // Two cases share the register date 2017-03-15, so records left here would make the second
        // count 4 instead of 2. Selecting by the item text keeps the seeded serial 0007.
        Db::exec("DELETE FROM metaxt WHERE tx_fmk1 = :p_f", {{":p_f", U("제작비")}});
    }
}

TEST_F(TaxUploadSheetTest, RefusalsWriteNothing)
{
    const QString portal = makeTemplate(U("엑셀업로드양식"));
    const QString other = makeTemplate(U("다른양식"));
    // The steps are split around the search because changing a field afterwards empties the grid
    // and loses the ticks. Paths, services and dates therefore belong in before, while ticks and
    // deliberate late changes go in after.
    struct TCase {
        const char *what;
        std::function<void(TTR1035F &)> before; // the fields before the search
        std::function<void(TTR1035F &)> after;  // the ticks and changes after it
        QString message; // a fragment of the one message shown
    };
    auto portalPath = [&portal](TTR1035F &f) { f.ac_path->setText(portal); };
    auto first = [](TTR1035F &f) { f.View1->setTicked(0, true); };
    const TCase cases[] = {
        {"nothing ticked, no path either", [](TTR1035F &) {}, [](TTR1035F &) {}, U("Down Load 할 Data를 Check 해 주세요")},
        {"a changed filter empties the grid", portalPath,
         [](TTR1035F &f) {
             // Ticked before the filter changes, so the message that nothing is ticked can only
             // come from the grid having been emptied.
             f.View1->setTicked(0, true);
             f.ac_clcd->setText("A0001");
         },
         U("Down Load 할 Data를 Check 해 주세요")},
        {"a changed path empties the grid too", portalPath,
         [&other](TTR1035F &f) {
             f.View1->setTicked(0, true);
             f.ac_path->setText(other);
         },
         U("Down Load 할 Data를 Check 해 주세요")},
        {"no path", [](TTR1035F &) {}, first, U("국세청 원본 엑셀파일 경로가 지정되지 않았습니다.")},
        {"a template without the service's sheet", [&other](TTR1035F &f) { f.ac_path->setText(other); }, first,
         U("Excel Down 실패")},
        {"an invoiced line in a ticked row",
         [&portal](TTR1035F &f) {
             // The box lets invoiced lines into the search. Row 3 then includes job 3's line
             // stamped "2016-04-01-0001", which is what the refusal must name.
             f.ac_path->setText(portal);
             f.CB_execGn->setChecked(true);
         },
         [](TTR1035F &f) { f.View1->setTicked(3, true); }, U("[C-2016-01-003] 이미 계산서를 발행한 청구 자료가 있습니다.")},
        {"a line invoiced since the search", portalPath,
         [](TTR1035F &f) {
             // Two rows are ticked and only the second goes stale. Job 1 could still be issued, so
             // the unchanged snapshot shows that one refused row holds back the whole batch.
             f.View1->setTicked(0, true);
             f.View1->setTicked(2, true);
             TestSupport::asOtherUser("UPDATE tr121t SET cg_blhn = 'x' WHERE cg_krno = 'A201601002'");
         },
         U("[A201601002] 계산서를 발행할 자료가 없거나 그 사이 처리된 자료가 있습니다.")},
        {"a user without the save right",
         [&portal](TTR1035F &f) {
             f.ac_path->setText(portal);
             Db::exec("UPDATE trcont SET tr_ret4 = 'Y' WHERE tr_kubn = '01'");
             Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_fmid, ad_skil, ad_powe, ad_inse) "
                      "VALUES ('200001', 'TR1035F', '1', '1035', '1', '', '')");
         },
         first, U("해당 프로그램에 대한 사용 권한이 없습니다.")},
        {"a typed service of no known sheet",
         [&portal](TTR1035F &f) {
             f.CB_upclcd->setEditText(U("03.기타"));
             f.ac_path->setText(portal);
         },
         first, U("업로드업체를 선택 해 주세요.")},
        {"a malformed invoice date",
         [&portal](TTR1035F &f) {
             f.ac_path->setText(portal);
             // Has the right number of digits but names 31 February, so a check of the length
             // alone would let it pass.
             f.ac_bldt->setText("20160231");
         },
         first, U("작성일이 올바르지 않습니다.")},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        TTR1035F f;
        c.before(f);
        search(f);
        // Every case must find its four rows first, so the refusal comes from the issue and not
        // from an empty search.
        ASSERT_EQ(f.View1->rowCount(), 4);
        c.after(f);
        // Taken after the case's own changes: one of them stamps a line as another user, and a
        // snapshot from before that would differ for a reason unrelated to the press.
        const QString before = written();
        const QString opened = TExcelFiles::lastOpenedFile();
        const QStringList files = QDir(TExcelFiles::privateFolder()).entryList(QDir::Files);
        TestMessages::clear();
        f.ExcelDownBTN->click();
        ASSERT_EQ(TestMessages::texts().size(), 1) << TestMessages::texts().join('|').toStdString();
        EXPECT_TRUE(TestMessages::texts().first().contains(c.message)) << TestMessages::texts().first().toStdString();
        EXPECT_EQ(written(), before);
        EXPECT_EQ(TExcelFiles::lastOpenedFile(), opened);
        // No sheet is left behind either.
        EXPECT_EQ(QDir(TExcelFiles::privateFolder()).entryList(QDir::Files), files);
        // Frees only the line stamped by the case above. The seeded stamp of job 3 must remain, as
        // the case on invoiced lines depends on it.
        Db::exec("UPDATE tr121t SET cg_blhn = NULL WHERE cg_blhn = 'x'");
        Db::exec("DELETE FROM ad102t");
    }
}

TEST_F(TaxUploadSheetTest, AHundredRowsAreIssuedAndAHundredAndOneRefused)
{
    // The counter is padded to five digits, giving A201700001 to A201700101. The keys thus sort in
    // the order of creation, and grid row 100 is the last job.
    for (int i = 0; i < 101; ++i) {
        const QString krno = QStringLiteral("A2017%1").arg(i + 1, 5, 10, QLatin1Char('0'));
        makeJob(TJobSpec{krno});
        line(krno, "0001", "A0001", "2016-04-20", U("라인"), 1000 + i, 100);
    }
    TTR1035F f;
    // Type A and year 2017 keep the jobs of SetUp, all of 2016, out of the result, leaving exactly
    // the 101 made here.
    f.ac_tpcd->setCurrentText("A");
    f.ac_year->setCurrentText("2017");
    f.ac_path->setText(makeTemplate(U("엑셀업로드양식")));
    search(f);
    ASSERT_EQ(f.View1->rowCount(), 101);
    f.View1->tickAll(true);
    const QString before = written();
    TestMessages::clear();
    f.ExcelDownBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("Down Load 할 데이터가 100건이 넘으면 안됩니다.")});
    EXPECT_EQ(written(), before);

    // Dropping the last row brings the ticks to 100, the largest number accepted. The search is
    // not repeated, so the refusal before must have left the rows and the other ticks in place.
    f.View1->setTicked(100, false);
    TestMessages::clear();
    f.ExcelDownBTN->click();
    EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join('|').toStdString();
    // Each row on its own date: serials 0008 .. 0107 after the 0007 already there.
    EXPECT_EQ(count("SELECT COUNT(*) FROM metaxt WHERE tx_date = '2016-04-20' AND tx_cgkb = 'T'"), 101);
    EXPECT_EQ(Db::scalar("SELECT MAX(tx_ilno) FROM metaxt WHERE tx_date = '2016-04-20'").toString(), "0107");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr121t WHERE cg_krno STARTING WITH 'A2017' AND cg_blhn IS NOT NULL"), 100);
    EXPECT_EQ(stamp("A201700101", "0001"), "");
    EXPECT_EQ(stamp("A201700001", "0001"), "2016-04-20-0008");
}

TEST_F(TaxUploadSheetTest, ScreenLooksAndBoxes)
{
    TTR1035F f;
    f.resize(1500, 500);
    f.show();
    EXPECT_EQ(f.ac_tpcd->currentText(), "T");
    EXPECT_EQ(f.CB_upclcd->currentText(), U("01.국세청홈택스"));
    // Entering an empty type box puts "G"; a service change empties the path.
    f.ac_tpcd->setEditText("");
    // Focus events need an active window. The focus is first put on the serial box so that
    // entering the type box is a real change of focus, which is what fills in "G".
    QApplication::setActiveWindow(&f);
    f.ac_ilno->setFocus();
    f.ac_tpcd->setFocus();
    EXPECT_EQ(f.ac_tpcd->currentText(), "G");
    f.ac_path->setText("/tmp/x.xlsx");
    f.CB_upclcd->setCurrentIndex(1);
    EXPECT_TRUE(f.ac_path->text().isEmpty());
    // "File Open" asks for the service first; No opens nothing.
    TestMessages::clear();
    // Queues "No" as the answer to the coming question, so the press ends there and the path stays
    // empty.
    TestMessages::answerNext({false});
    f.OpenBtn->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("[02.스마트빌] 가 맞습니까?")});
    EXPECT_TRUE(f.ac_path->text().isEmpty());
    // Enter through the client and brand pairs to the billing dates, which move on like Tab.
    makeBrand("A0001", "001", U("한빛"));
    f.ac_clcd->setText("A0001");
    f.ac_clcd->setFocus();
    QTest::keyClick(f.ac_clcd, Qt::Key_Return);
    EXPECT_EQ(f.ac_clnm->text(), U("한빛상사"));
    EXPECT_EQ(QApplication::focusWidget(), f.ac_brcd);
    f.ac_brcd->setText("001");
    QTest::keyClick(f.ac_brcd, Qt::Key_Return);
    EXPECT_EQ(f.ac_brnm->text(), U("한빛"));
    EXPECT_EQ(QApplication::focusWidget(), f.ac_stdt);
    QTest::keyClick(f.ac_stdt, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.ac_endt);
    // The client, brand and type are put back to their unfiltered state; otherwise the searches
    // below would be narrowed by what was typed for the focus checks.
    f.ac_clcd->clear();
    f.ac_brcd->clear();
    f.ac_tpcd->setEditText("T");
    TestMessages::clear();
    f.ac_stdt->setText("2099-01-01");
    f.ac_endt->setText("2099-12-31");
    f.SeatchBTN->click();
    EXPECT_EQ(TestMessages::texts(), QStringList{U(" 조회 할 데이터가 없습니다.")});
    search(f);
    f.View1->setTicked(0, true);
    f.View1->setTicked(1, true);
    // The first footer counts the ticks, while the amount covers all four rows, ticked or not:
    // 1,500,000 + 300,000 + 200,000 + 700,000 = 2,700,000.
    EXPECT_EQ(f.View1->footerText(0), "2");
    EXPECT_EQ(f.View1->footerText(f.View1->columnIndex("V_cgmt")), "2,700,000");
    EXPECT_EQ(f.View1->footerText(f.View1->columnIndex("V_date")), U("4건"));
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("TR1035F.png")));
    QStringList menu;
    for (QAction *a : f.View1->tableView()->actions())
        menu << a->text();
    EXPECT_EQ(menu, QStringList{U("그리드초기화")});
    // No toolbar command here.
    TestMessages::clear();
    send(f, "EXCEL");
    send(f, "PRINT");
    EXPECT_TRUE(TestMessages::texts().isEmpty());
}

} // namespace
