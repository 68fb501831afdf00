// The national tax service issue: which records each medium offers (one table of cases),
// the issue run into the shipped templates read back with openpyxl (23 invoices in three
// workbooks, trustee columns, amounts as numbers, a client name that tries to leave the
// folder), stamps and register row, the refusals of a run whose records changed since the
// search, a key collision, and the screen's checks, messages and grid.

#include "tests/media/MediaFixture.h"

#include "core/PublicVar.h"
#include "core/excel/ExcelFiles.h"
#include "core/excel/TemplateFiller.h"
#include "core/grid/Grid.h"
#include "media/tax/ME228P.h"
#include "media/tax/TaxInvoiceIssue.h"
#include "tests/core/ExcelTestPython.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>

using namespace MediaTest;
using namespace TaxInvoiceIssue;

namespace {

// Column names and the table go into the SQL text while the values are bound, so a QMap entry
// {"bm_amnt", 1000} becomes column bm_amnt, mark :p_bm_amnt and a bind of that same name. Callers
// must pass real column names.
void insertIssueRow(const QString &table, const QMap<QString, QVariant> &cols)
{
    QStringList names, marks;
    TBinds binds;
    // One pass fills all three lists, which keeps names, marks and binds in the same order.
    // Looping over them separately would risk a value landing under the wrong column.
    for (auto it = cols.begin(); it != cols.end(); ++it) {
        names << it.key();
        marks << ":p_" + it.key();
        binds.push_back({":p_" + it.key(), it.value()});
    }
    Db::exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(", "), marks.join(", ")), binds);
}

// Clients and media companies share the client table. The second address part is the code itself,
// so a sheet address such as "서울 B0001" shows both that the two parts were joined and whose record
// was read.
void party(const QString &code, const QString &name, const QString &saup)
{
    insertIssueRow("client", {{"ad_clcd", code}, {"ad_clnm", name}, {"ad_saup", saup}, {"ad_name", name + "대표"},
                         {"ad_juso1", "서울"}, {"ad_juso2", code}, {"ad_upte", "서비스"}, {"ad_jong", "광고"},
                         {"ad_mail", code.toLower() + "@mail.kr"}});
}

// A record of a media table by its prefix: month 202405, the given columns.
void issueRec(const QString &table, const QString &p, const QString &ilno, QMap<QString, QVariant> cols)
{
    // Callers give column names without the prefix: "bm" and "amnt" become bm_amnt. The month and
    // number go in first, so a caller that passes yymm or ilno itself replaces them, because
    // QMap::insert overwrites an existing key.
    QMap<QString, QVariant> full{{p + "_yymm", "202405"}, {p + "_ilno", ilno}};
    for (auto it = cols.begin(); it != cols.end(); ++it)
        full.insert(p + "_" + it.key(), it.value());
    insertIssueRow(table, full);
}

// Looks a grid field up by name, so the tests hold no fixed column positions. An unknown field
// gives an empty string, which toInt() turns into 0, so describe() depends on its fields being
// present in the grid.
QString column(TIssueKind kind, const QString &field)
{
    const QList<TGridColumn> cols = gridColumns(kind);
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].field == field)
            return QString::number(i);
    return {};
}

// "MSCD/CLCD:keys=amount;..." of a search (commission rows: "MSCD:keys=amount").
QString describe(const std::vector<TInvoice> &rows, TIssueKind kind)
{
    // Commission rows have no client part, so c stays -1 and the slash is left out. Rows are
    // joined in the order the search returned them, which means the expected strings fix the row
    // order and the key order as well as the sums.
    const int m = column(kind, "MSCD").toInt();
    const int c = kind == TIssueKind::Trust ? column(kind, "CLCD").toInt() : -1;
    QStringList out;
    for (const TInvoice &r : rows)
        out << r.row.value(m).toString() + (c >= 0 ? "/" + r.row.value(c).toString() : QString()) + ":" +
                   r.keys.join(",") + "=" + QString::number(r.amount);
    return out.join(";");
}

// The month matches the one issueRec writes, so a test's records are found unless the medium,
// media company, client or brand rules them out. The texts pmok and bigo come back later in
// columns AF and AL of the trust workbook.
TIssueFilter issueFilter(const QString &medium, const QString &mscd = {}, const QString &clcd = {})
{
    TIssueFilter f;
    f.medium = medium;
    f.target = "A";
    f.yymm = "202405";
    f.mscd = mscd;
    f.clcd = clcd;
    f.issueDate = "2024-05-31";
    f.pmok = "5월 광고료";
    f.bigo = "비고1";
    return f;
}

// COALESCE turns a NULL stamp into an empty string, so the tests can compare an unstamped record
// with "" whether its column was left out of the insert or set to NULL.
QString stampOf(const QString &table, const QString &col, const QString &keyCol, const QString &ilno)
{
    return Db::scalar(QStringLiteral("SELECT COALESCE(%1, '') FROM %2 WHERE %3 = :p_ilno").arg(col, table, keyCol),
                      {{":p_ilno", ilno}})
        .toString();
}

// A workbook the run wrote (legacy .xls), as openpyxl reads it after LibreOffice made an
// .xlsx of it.
QJsonObject readBack(const QString &xls)
{
    QString xlsx, error;
    // The converted copy goes to a folder of its own, because the tests compare the exact file
    // list of the folder the run wrote to. A failed conversion is recorded with ADD_FAILURE, since
    // the ASSERT macros cannot be used in a function that returns a value.
    const QString out = TestSupport::newTempFolder("readback");
    if (!TTemplateFiller::convertWithLibreOffice(xls, "xlsx", out, xlsx, &error)) {
        ADD_FAILURE() << error.toStdString();
        return {};
    }
    return ExcelTestPython::dump(xlsx)["cells"].toObject();
}

// A cell missing from the dump reads as an empty string, the same as an empty cell. Checks against
// "" therefore accept both, and they are used for rows past the last invoice.
QString cell(const QJsonObject &cells, const QString &ref) { return cells["엑셀업로드양식!" + ref]["value"].toVariant().toString(); }
// The type is openpyxl's code: "s" for text and "n" for a number. It separates a business number
// kept as text from one that merely looks the same once cell() has turned it into a string.
QString cellType(const QJsonObject &cells, const QString &ref) { return cells["엑셀업로드양식!" + ref]["type"].toString(); }

// Gives each test a logged-in user, the two workbook templates, the agency's own details and a
// small set of parties and brands. The media tables are left to the tests, which add just the
// records they need.
class TaxIssueTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001", "A");
        // The screen falls back to this date when no year and month are typed, which is where the
        // "202405" in the screen test comes from.
        PublicVar().SessionLoginDate = "2024-05-02";
        TestMessages::setDefaultAnswer(true);
        const QString templates = TestSupport::programFolder() + "/ExcelFile";
        QDir().mkpath(templates);
        for (const char *name : {"전자세금계산서위수탁.xls", "전자세금계산서일반.xls"}) {
            const QString target = templates + "/" + QString::fromUtf8(name);
            // QFile::copy refuses to overwrite, so without this check the second test to use the
            // same program folder would fail its assertion on a template that is already there.
            if (!QFile::exists(target))
                ASSERT_TRUE(QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR "/ExcelFile/") + QString::fromUtf8(name),
                                        target));
        }
        // The agency row is replaced so that its values are known. Trust invoices show them as the
        // trustee in columns T to AA, commission invoices as the supplier in C, E and G.
        Db::exec("DELETE FROM pe100t WHERE ad_clcd = '00000'");
        insertIssueRow("pe100t", {{"ad_clcd", "00000"}, {"ad_clnm", "우리애드"}, {"ad_saup", "111-22-33333"},
                             {"ad_name", "김대표"}, {"ad_addr", "서울 중구 1"}, {"ad_upte", "서비스"},
                             {"ad_jong", "광고대행"}, {"ad_mail", "tax@our.kr"}});
        party("A0001", "한빛상사", "333-44-55555");
        party("A0002", "면세재단", "");
        party("B0001", "나래방송", "123-45-67890");
        party("B0002", "다온미디어", "222-33-44444");
        makeBrand("A0001", "001", "봄신상");
        makeBrand("A0001", "002", "여름");
    }
};

// ---- selection per medium ----

struct SelectionCase {
    // Becomes the last part of the test's name, so it has to be unique and made of ASCII letters,
    // digits or underscores, as GoogleTest requires.
    const char *name;
    const char *medium;
    TIssueKind kind;
    bool grouped;
    const char *mscd;
    // The whole result in the form describe() builds; an empty string means the search must return
    // no rows.
    const char *expected;
};

class TaxIssueSelection : public TaxIssueTest, public ::testing::WithParamInterface<SelectionCase>
{
};

// Each case inserts the records of all the media and then searches one of them, so a query that
// reads another medium's table or mixes TV with radio shows up as extra keys or a wrong sum.
TEST_P(TaxIssueSelection, OffersTheOpenRecordsOfItsMedium)
{
    // Broadcast: TV and radio, one with no advertising cost, one already invoiced.
    issueRec("me110t", "bm", "0001", {{"mekb", "1"}, {"clcd", "A0001"}, {"mscd", "B0001"}, {"amnt", 1000}, {"amvt", 100}, {"susu", 100}, {"suvt", 10}});
    // This record has no commission, so it counts for trust (1000 + 2000 = 3000) but is missing
    // from the commission result. Radio record 0003 joins only in the whole-broadcast case, giving
    // 3500.
    issueRec("me110t", "bm", "0002", {{"mekb", "1"}, {"clcd", "A0001"}, {"mscd", "B0001"}, {"amnt", 2000}, {"amvt", 200}});
    issueRec("me110t", "bm", "0003", {{"mekb", "2"}, {"clcd", "A0001"}, {"mscd", "B0001"}, {"amnt", 500}});
    // A cost of zero keeps this record out of the trust rows, yet its commission still counts: 100
    // + 300 = 400 for TV.
    issueRec("me110t", "bm", "0004", {{"mekb", "1"}, {"clcd", "A0001"}, {"mscd", "B0001"}, {"amnt", 0}, {"susu", 300}});
    // Both stamps are set, so neither kind may offer it. The odd amount 9 would betray a leak,
    // turning 3000 into 3009 or 400 into 409.
    issueRec("me110t", "bm", "0005", {{"mekb", "1"}, {"clcd", "A0001"}, {"mscd", "B0001"}, {"amnt", 9}, {"susu", 9}, {"blhn", "2024-04-30-0001"}, {"blsu", "2024-04-30-0002"}});
    // Print: newspaper and magazines of two media companies.
    issueRec("me120t", "pm", "0001", {{"ingu", "1"}, {"cgcd", "A0001"}, {"mscd", "B0001"}, {"amnt", 1000}});
    // The two magazines differ only in media company and amount. That lets the whole-print case
    // filtered on B0002 return 0003 alone, without the newspaper or the first magazine.
    issueRec("me120t", "pm", "0002", {{"ingu", "2"}, {"cgcd", "A0001"}, {"mscd", "B0001"}, {"amnt", 700}});
    issueRec("me120t", "pm", "0003", {{"ingu", "2"}, {"cgcd", "A0001"}, {"mscd", "B0002"}, {"amnt", 800}});
    // IPTV: commission invoices go by the advertiser, trust invoices by the billing client.
    issueRec("me160t", "ip", "0001", {{"cgcd", "A0001"}, {"clcd", "A0002"}, {"mscd", "B0001"}, {"amnt", 100}, {"susu", 10}});
    // Both records carry clcd A0002 but differ in cgcd. Two trust rows of 100 show that the split
    // follows cgcd; following clcd would give one row of 200. Commission has no client split here
    // and adds 10 + 20 = 30.
    issueRec("me160t", "ip", "0002", {{"cgcd", "A0002"}, {"clcd", "A0002"}, {"mscd", "B0001"}, {"amnt", 100}, {"susu", 20}});
    // Digital: a rep company bills in place of the media company.
    issueRec("me170t", "dt", "0001", {{"cgcd", "A0001"}, {"mscd", "B0002"}, {"rpcd", "B0001"}, {"amnt", 300}, {"susu", 30}});
    // An empty rpcd here and a NULL one in 0003 must both fall back to mscd B0002. Record 0001 has
    // rpcd B0001 and moves there, so the filter on B0001 finds it although its mscd is B0002.
    issueRec("me170t", "dt", "0002", {{"cgcd", "A0001"}, {"mscd", "B0002"}, {"rpcd", ""}, {"amnt", 400}, {"susu", 40}});
    issueRec("me170t", "dt", "0003", {{"cgcd", "A0001"}, {"mscd", "B0002"}, {"amnt", 500}, {"susu", 50}, {"sgno", "x"}});
    // With sdno set, this record stays out of commission: B0002 gives 40 + 50 = 90, not 150.
    // Record 0003 has sgno set and is still offered, so that column does not close a record.
    issueRec("me170t", "dt", "0004", {{"cgcd", "A0001"}, {"mscd", "B0002"}, {"amnt", 0}, {"susu", 60}, {"sdno", "2024-04-30-0001"}});

    const SelectionCase &c = GetParam();
    const auto rows = search(issueFilter(QString::fromUtf8(c.medium), QString::fromLatin1(c.mscd)), c.kind, c.grouped);
    EXPECT_EQ(describe(rows, c.kind).toStdString(), c.expected);
}

const TIssueKind T = TIssueKind::Trust, C = TIssueKind::Commission;

// Per-record mode depends on the medium. The TV case asks for it and still gets one row for 0001
// and 0002, while digital keeps 0002 and 0003 as two rows though they share media company and
// client.
INSTANTIATE_TEST_SUITE_P(
    Media, TaxIssueSelection,
    ::testing::Values(
        SelectionCase{"TvPerRecordIsStillGrouped", "TV", T, false, "", "B0001/A0001:0001,0002=3000"},
        SelectionCase{"Radio", "Radio", T, false, "", "B0001/A0001:0003=500"},
        SelectionCase{"BroadcastWhole", "전파", T, true, "", "B0001/A0001:0001,0002,0003=3500"},
        SelectionCase{"TvCommissionKeepsZeroCostRecord", "TV", C, false, "", "B0001:0001,0004=400"},
        SelectionCase{"MagazinePerRecord", "잡지", T, false, "", "B0001/A0001:0002=700;B0002/A0001:0003=800"},
        SelectionCase{"Newspaper", "신문", T, false, "", "B0001/A0001:0001=1000"},
        SelectionCase{"PrintOfOneMediaCompany", "인쇄", T, true, "B0002", "B0002/A0001:0003=800"},
        SelectionCase{"IptvTrustByBillingClient", "IPTV", T, true, "", "B0001/A0001:0001=100;B0001/A0002:0002=100"},
        SelectionCase{"IptvCommissionByAdvertiser", "IPTV", C, true, "", "B0001:0001,0002=30"},
        SelectionCase{"DigitalByRepCompany", "디지털", T, false, "", "B0001/A0001:0001=300;B0002/A0001:0002=400;B0002/A0001:0003=500"},
        SelectionCase{"DigitalRepCompanyFilter", "디지털", C, false, "B0001", "B0001:0001=30"},
        SelectionCase{"DigitalCommissionStampIsSdno", "디지털", C, true, "B0002", "B0002:0002,0003=90"},
        SelectionCase{"NothingForCatv", "CATV", T, true, "", ""}),
    [](const ::testing::TestParamInfo<SelectionCase> &i) { return std::string(i.param.name); });

// ---- the run ----

TEST_F(TaxIssueTest, TwentyThreeTrustInvoicesGiveThreeWorkbooksStampsAndOneRegisterRow)
{
    // Amounts rise with the number, so each workbook row can be traced to its invoice. The totals
    // are 1000 × 276 = 276000 and a tenth of that, 27600. Record 5 already has a commission stamp,
    // which must neither block the trust run nor be changed by it.
    for (int i = 1; i <= 23; ++i)
        issueRec("me130t", "ca", QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')),
            {{"cgcd", "A0001"}, {"brcd", "001"}, {"mscd", "B0001"}, {"amnt", 1000.0 * i}, {"amvt", 100.0 * i},
             {"susu", 10}, {"blsu", i == 5 ? QVariant("2024-04-30-0009") : QVariant()}});
    // Gives no invoice, yet the run stamps it together with the 23 because it fits the same
    // filter.
    issueRec("me130t", "ca", "0024", {{"cgcd", "A0001"}, {"brcd", "001"}, {"mscd", "B0001"}, {"amnt", 0}});   // no cost
    issueRec("me130t", "ca", "0025", {{"cgcd", "A0002"}, {"brcd", "001"}, {"mscd", "B0001"}, {"amnt", 5000}}); // other client
    issueRec("me130t", "ca", "0026", {{"cgcd", "A0001"}, {"brcd", "002"}, {"mscd", "B0001"}, {"amnt", 5000}}); // other brand

    TIssueFilter f = issueFilter("CATV", "B0001", "A0001");
    f.brands = {"001"};
    auto rows = search(f, TIssueKind::Trust, false);
    ASSERT_EQ(rows.size(), 23u);

    const QString folder = TestSupport::newTempFolder("issue");
    const QString parent = QFileInfo(folder).absolutePath();
    // Taken after the run's folder exists, so a later difference can only come from something
    // created beside it. That is where a client name containing "/../" would put a file if it were
    // used as a path.
    const QStringList before = QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    TRunOptions o;
    o.folder = folder;
    o.fileNameOption = 2;
    o.clientName = "a/../b";
    TIssueRun run(f, TIssueKind::Trust, std::move(rows), o);
    QString message;
    // The three steps depend on this order: prepare checks the records and settles the serial,
    // writeWorkbooks uses that serial in the file names, and record puts it into the stamps and
    // the register.
    ASSERT_TRUE(run.prepare(&message)) << message.toStdString();
    EXPECT_EQ(run.serial(), "0001");
    ASSERT_TRUE(run.writeWorkbooks(&message)) << message.toStdString();
    ASSERT_TRUE(run.record(&message)) << message.toStdString();

    // The number ending each name is the running invoice count, not the size of the file: 10, 20
    // and 23 stand for workbooks of 10, 10 and 3 rows. Slashes in the client name became
    // underscores while the dots stayed.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              QStringList({"A20240531-0001-a_.._b-10.xls", "A20240531-0001-a_.._b-20.xls",
                           "A20240531-0001-a_.._b-23.xls"}));
    EXPECT_EQ(QDir(parent).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);

    const QJsonObject last = readBack(folder + "/A20240531-0001-a_.._b-23.xls");
    EXPECT_EQ(cell(last, "A6"), "종류");
    EXPECT_EQ(cell(last, "AB6"), "공급가액");
    // Headings are in row 6 and data starts in row 7, so invoices 21, 22 and 23 fill rows 7 to 9
    // and row 10 must be empty.
    for (const char *row : {"7", "8", "9"})
        EXPECT_EQ(cell(last, QStringLiteral("A") + row), "01") << row;
    EXPECT_EQ(cell(last, "A10"), "");
    // Row 7 of the last workbook is invoice 21: supplier, recipient, trustee, amounts.
    EXPECT_EQ(cell(last, "B7"), "20240531");
    // The date and the business numbers must be stored as text, unlike the amounts, and the
    // numbers lose their dashes: 123-45-67890 becomes 1234567890.
    EXPECT_EQ(cellType(last, "B7"), "s");
    EXPECT_EQ(cell(last, "C7"), "1234567890");
    EXPECT_EQ(cellType(last, "C7"), "s");
    EXPECT_EQ(cell(last, "E7"), "나래방송");
    EXPECT_EQ(cell(last, "G7"), "서울 B0001");
    EXPECT_EQ(cell(last, "K7"), "3334455555");
    EXPECT_EQ(cell(last, "M7"), "한빛상사");
    // Paired by position with the column letters below, so both lists need the same length. The
    // second entry is a single space, not an empty cell.
    const QStringList trustee = {"1112233333", " ", "우리애드", "김대표", "서울 중구 1", "서비스", "광고대행", "tax@our.kr"};
    const QStringList letters = {"T", "U", "V", "W", "X", "Y", "Z", "AA"};
    for (int i = 0; i < letters.size(); ++i)
        EXPECT_EQ(cell(last, letters[i] + "7"), trustee[i]) << letters[i].toStdString();
    EXPECT_EQ(cellType(last, "AB7"), "n");
    // Invoice 21 gives 21 × 1000 here, and row 9 is invoice 23 with tax of 23 × 100 = 2300. Column
    // AJ repeats the supply amount, and AE holds the day of the issue date.
    EXPECT_EQ(cell(last, "AB7").toDouble(), 21000);
    EXPECT_EQ(last["엑셀업로드양식!AB7"]["format"].toString(), "#,##0");
    EXPECT_EQ(cell(last, "AC9").toDouble(), 2300);
    EXPECT_EQ(cell(last, "AE7"), "31");
    EXPECT_EQ(cell(last, "AF7"), "5월 광고료");
    EXPECT_EQ(cell(last, "AJ7").toDouble(), 21000);
    EXPECT_EQ(cell(last, "AL7"), "비고1");
    EXPECT_EQ(cell(last, "AH7"), ""); // zero quantity: an empty cell
    EXPECT_EQ(cell(last, "BN7"), "");

    const QJsonObject first = readBack(folder + "/A20240531-0001-a_.._b-10.xls");
    // The tenth invoice sits in row 7 + 9 = 16. Row 17 must be empty, because the eleventh opens
    // the next workbook.
    EXPECT_EQ(cell(first, "AB16").toDouble(), 10000);
    EXPECT_EQ(cell(first, "A17"), "");

    // The trust stamps of the 23 and the zero-cost record; nothing else changed.
    for (int i = 1; i <= 24; ++i) {
        const QString ilno = QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0'));
        EXPECT_EQ(stampOf("me130t", "ca_blhn", "ca_ilno", ilno), "2024-05-31-0001") << i;
        EXPECT_EQ(stampOf("me130t", "ca_blsu", "ca_ilno", ilno), i == 5 ? "2024-04-30-0009" : "") << i;
    }
    EXPECT_EQ(stampOf("me130t", "ca_blhn", "ca_ilno", "0025"), "");
    EXPECT_EQ(stampOf("me130t", "ca_blhn", "ca_ilno", "0026"), "");

    QSqlQuery q = Db::exec("SELECT tx_cgkb, tx_date, tx_ilno, tx_txgb, tx_mekb, tx_clcd, tx_brcd, tx_mscd, tx_mecd, "
                           "tx_amnt, tx_amvt, tx_fmk1 FROM metaxt");
    ASSERT_TRUE(q.next());
    QStringList reg;
    for (int i = 0; i < 12; ++i)
        reg << q.value(i).toString();
    // One row stands for the whole run and holds the totals. The brand is kept with its quotes,
    // the column without a value reads as an empty field, and the type is 2 for trust, where the
    // commission run writes 1.
    EXPECT_EQ(reg.join("|"), "M|2024-05-31|0001|2|D|A0001|'001'|B0001||276000|27600|5월 광고료");
    EXPECT_FALSE(q.next());
    // The new stamps close the records, so the same filter finds no more to issue.
    EXPECT_TRUE(search(f, TIssueKind::Trust, false).empty());
}

TEST_F(TaxIssueTest, CommissionRunPutsItsAmountsInColumnTAndLeavesTrustStampsAlone)
{
    // The cost and the commission differ on purpose, so a run that took the wrong pair of columns
    // would show 5000. Seven digits also reveal an amount shortened on its way into the sheet.
    issueRec("me140t", "it", "0001", {{"cgcd", "A0001"}, {"mscd", "B0001"}, {"amnt", 5000}, {"susu", 1234567}, {"suvt", 123456}});
    issueRec("me140t", "it", "0002", {{"cgcd", "A0001"}, {"mscd", "B0001"}, {"amnt", 5000}, {"susu", 0}});
    const TIssueFilter f = issueFilter("인터넷");
    const QString folder = TestSupport::newTempFolder("comm");
    TRunOptions o;
    o.folder = folder;
    o.fileNameOption = 2; // an empty client name leaves its place empty
    TIssueRun run(f, TIssueKind::Commission, search(f, TIssueKind::Commission, false), o);
    QString message;
    ASSERT_TRUE(run.prepare(&message));
    ASSERT_TRUE(run.writeWorkbooks(&message)) << message.toStdString();
    ASSERT_TRUE(run.record(&message)) << message.toStdString();
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList({"B20240531-0001--1.xls"}));
    const QJsonObject c = readBack(folder + "/B20240531-0001--1.xls");
    EXPECT_EQ(cell(c, "C7"), "1112233333"); // the agency supplies
    EXPECT_EQ(cell(c, "E7"), "우리애드");
    EXPECT_EQ(cell(c, "G7"), "서울 중구 1");
    EXPECT_EQ(cell(c, "K7"), "1234567890"); // the media company receives
    // Commission sheets have no trustee block, so the amounts start at T and U, where a trust
    // sheet has the trustee's details and keeps its amounts in AB and AC.
    EXPECT_EQ(cell(c, "T7").toDouble(), 1234567);
    EXPECT_EQ(cell(c, "U7").toDouble(), 123456);
    EXPECT_EQ(cell(c, "T6"), "공급가액");
    EXPECT_EQ(cell(c, "A8"), "");
    EXPECT_EQ(stampOf("me140t", "it_blsu", "it_ilno", "0001"), "2024-05-31-0001");
    EXPECT_EQ(stampOf("me140t", "it_blsu", "it_ilno", "0002"), "2024-05-31-0001"); // zero commission goes along
    EXPECT_EQ(stampOf("me140t", "it_blhn", "it_ilno", "0001"), "");
    // The item text from the filter goes into the register for a trust run only; a commission run
    // leaves the column NULL.
    EXPECT_TRUE(Db::scalar("SELECT tx_fmk1 FROM metaxt").isNull());
    EXPECT_EQ(Db::scalar("SELECT tx_txgb || tx_mekb FROM metaxt").toString(), "1H");
}

TEST_F(TaxIssueTest, ARecordStampedSinceTheSearchStopsTheRunBeforeAnythingIsWritten)
{
    issueRec("me150t", "oy", "0001", {{"cgcd", "A0001"}, {"mscd", "B0001"}, {"amnt", 100}});
    issueRec("me150t", "oy", "0002", {{"cgcd", "A0001"}, {"mscd", "B0001"}, {"amnt", 200}});
    const TIssueFilter f = issueFilter("옥외");
    auto rows = search(f, TIssueKind::Trust, false);
    ASSERT_EQ(rows.size(), 2u);
    // Changes one record between the search and prepare. The whole run has to stop, even though
    // 0001 is still open, because the rows found no longer match the table.
    Db::exec("UPDATE me150t SET oy_blhn = '2024-05-30-0001' WHERE oy_ilno = '0002'");
    const QString folder = TestSupport::newTempFolder("stale");
    TRunOptions o;
    o.folder = folder;
    TIssueRun run(f, TIssueKind::Trust, std::move(rows), o);
    QString message;
    EXPECT_FALSE(run.prepare(&message));
    EXPECT_TRUE(message.contains("다시 조회")) << message.toStdString();
    EXPECT_TRUE(QDir(folder).isEmpty());
    EXPECT_EQ(stampOf("me150t", "oy_blhn", "oy_ilno", "0001"), "");

    // An empty run is refused with the screen's message.
    TIssueRun empty(f, TIssueKind::Trust, {}, o);
    EXPECT_FALSE(empty.prepare(&message));
    EXPECT_EQ(message, "DownLoad 할 데이터가 없습니다.");
}

TEST_F(TaxIssueTest, ARecordAddedSinceStaysOpenAndAKeyCollisionLeavesNothing)
{
    issueRec("me150t", "oy", "0001", {{"cgcd", "A0001"}, {"mscd", "B0001"}, {"amnt", 100}});
    const TIssueFilter f = issueFilter("옥외");
    TRunOptions o;
    o.folder = TestSupport::newTempFolder("since");
    {
        TIssueRun run(f, TIssueKind::Trust, search(f, TIssueKind::Trust, false), o);
        // The run already holds its search result, so this record is unknown to it. prepare still
        // accepts the run, and record must stamp by the keys found, not by repeating the filter,
        // or 0002 would be closed without an invoice.
        issueRec("me150t", "oy", "0002", {{"cgcd", "A0001"}, {"mscd", "B0001"}, {"amnt", 200}});
        QString message;
        ASSERT_TRUE(run.prepare(&message));
        ASSERT_TRUE(run.writeWorkbooks(&message)) << message.toStdString();
        ASSERT_TRUE(run.record(&message)) << message.toStdString();
        EXPECT_EQ(stampOf("me150t", "oy_blhn", "oy_ilno", "0001"), "2024-05-31-0001");
        EXPECT_EQ(stampOf("me150t", "oy_blhn", "oy_ilno", "0002"), "");
    }
    // Another user registers the same serial between the serial read and the insert.
    TIssueRun run(f, TIssueKind::Trust, search(f, TIssueKind::Trust, false), o);
    QString message;
    ASSERT_TRUE(run.prepare(&message));
    EXPECT_EQ(run.serial(), "0002");
    // Goes in after prepare has read serial 0002, so the clash appears only when record inserts.
    // The workbooks are still written, while the failed record must leave no stamp behind.
    Db::exec("INSERT INTO metaxt (tx_cgkb, tx_date, tx_ilno, tx_txgb) VALUES ('M', '2024-05-31', '0002', '1')");
    ASSERT_TRUE(run.writeWorkbooks(&message)) << message.toStdString();
    EXPECT_FALSE(run.record(&message));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_EQ(stampOf("me150t", "oy_blhn", "oy_ilno", "0002"), "");
    EXPECT_EQ(Db::scalar("SELECT COUNT(*) FROM metaxt").toInt(), 2);
    // The other user's row has type 1, so this count shows that the surviving trust row is the
    // first run's and that the failed run added none.
    EXPECT_EQ(Db::scalar("SELECT COUNT(*) FROM metaxt WHERE tx_txgb = '2'").toInt(), 1);
}

// Ten is exactly one full workbook, the point where splitting by tens could leave a second file
// holding only headings.
TEST_F(TaxIssueTest, TenInvoicesMakeOneWorkbookAndNoEmptyOne)
{
    for (int i = 1; i <= 10; ++i)
        issueRec("me150t", "oy", QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')),
            {{"cgcd", "A0001"}, {"mscd", "B0001"}, {"amnt", 100.0 * i}});
    const TIssueFilter f = issueFilter("옥외");
    TRunOptions o;
    o.folder = TestSupport::newTempFolder("ten");
    TIssueRun run(f, TIssueKind::Trust, search(f, TIssueKind::Trust, false), o);
    QString message;
    ASSERT_TRUE(run.prepare(&message));
    ASSERT_TRUE(run.writeWorkbooks(&message)) << message.toStdString();
    EXPECT_EQ(QDir(o.folder).entryList(QDir::Files), QStringList({"A20240531-0001-10.xls"}));
}

// ---- the screen ----

void typeFilter(TME228F &f)
{
    f.CB_ustac->setChecked(true);
    f.CB_gun->setChecked(true);
    f.ac_mekb->setCurrentText("옥외");
    f.ac_year->setEditText("2024");
    f.ac_mnth->setEditText("05");
    f.ac_bldt->setText("2024-05-31");
    f.ac_pmok->setText("5월 광고료");
}

TEST_F(TaxIssueTest, ScreenChecksInOrderAndAStoppedSearchLeavesNothingToIssue)
{
    issueRec("me150t", "oy", "0001", {{"cgcd", "A0001"}, {"mscd", "B0001"}, {"amnt", 100}});
    TME228F f;
    EXPECT_EQ(f.windowTitle(), "국세청용 ExcelDown(ME228F)");
    struct Step {
        std::function<void()> change;
        const char *message;
    };
    // The steps build on each other: each one mends what the previous message complained about and
    // reaches the next check, so their order is the order of the checks. The brand step fills the
    // list while a client is set, ticks a brand, then clears the client to leave the brand alone.
    const Step steps[] = {
        {[] {}, "[위수탁용], [수수료용] 중 한개는 Check를 하셔야 합니다."},
        {[&] { f.CB_ustac->setChecked(true); }, "[한 건으로 처리], [건 별로 처리] 중 한개는 Check를 하셔야 합니다."},
        {[&] { f.CB_sum->setChecked(true); }, "[한 건으로 처리]에 Check 했으면  청구처코드와 매체사 코드가 있어야 합니다."},
        {[&] { f.CB_gun->setChecked(true); f.ac_clcd->setText("A0001"); f.FillBrands(); f.SetBrandChecked("002", true); f.ac_clcd->clear(); },
         "브랜드코드가 있으면 청구처 코드도 있어야 합니다"},
        {[&] { f.SetBrandChecked("002", false); f.ac_bldt->setText("2024-02-30"); }, "작성일자가 올바르지 않습니다."},
    };
    for (const Step &s : steps) {
        s.change();
        TestMessages::clear();
        f.SearchBTNClick();
        // The full list is compared, so a search must stop at its first failed check and not go on
        // to report a second one.
        EXPECT_EQ(TestMessages::texts(), QStringList({QString::fromUtf8(s.message)}));
    }
    EXPECT_FALSE(f.CB_sum->isChecked()); // check 3 unticked it
    // The year and month fall back to the login date.
    EXPECT_EQ(f.ac_year->currentText() + f.ac_mnth->currentText(), "202405");

    typeFilter(f);
    TestMessages::clear();
    f.SearchBTNClick();
    EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join("|").toStdString();
    ASSERT_EQ(f.View1->rowCount(), 1);
    EXPECT_EQ(f.View1->footerText(f.View1->columnIndex("AMNT")), "100");
    // A search its checks stop is a search: the invoices of the one before go, so the issue
    // run has none of them under boxes that now say something else.
    f.ac_bldt->setText("31/05/2024");
    f.ac_mekb->setCurrentText("TV");
    // Ticked rows must disappear as well, since the issue run would otherwise find them selected.
    f.View1->tickAll(true);
    TestMessages::clear();
    f.SearchBTNClick();
    EXPECT_EQ(TestMessages::texts().size(), 1) << TestMessages::texts().join("|").toStdString();
    EXPECT_EQ(f.View1->rowCount(), 0);
    EXPECT_EQ(f.View2->rowCount(), 0);

    // The issue date is read as a calendar date and kept "yyyy-mm-dd"; "5" is the month of May.
    const struct {
        const char *typed, *kept; // kept empty: refused
    } dates[] = {{"2026-02-31", ""}, {"2026-13-01", ""}, {"2026-00-10", ""}, {"0000-00-00", ""}, {"2023-02-29", ""},
                 {"2026-3-5", "2026-03-05"}, {"2024-02-29", "2024-02-29"}};
    for (const auto &d : dates) {
        // Restores the filter for each date, because the block above switched the medium to TV and
        // the previous date is still in the box.
        typeFilter(f);
        f.ac_mnth->setEditText("5");
        f.ac_bldt->setText(QString::fromLatin1(d.typed));
        TestMessages::clear();
        f.SearchBTNClick();
        if (*d.kept == 0) {
            EXPECT_TRUE(TestMessages::contains("작성일자가 올바르지 않습니다.")) << d.typed;
        } else {
            // A short date is padded, so 2026-3-5 becomes 2026-03-05, and 29 February passes in
            // 2024 but not in 2023. The month searched comes from its own boxes, so it stays
            // 202405 whatever the issue date.
            EXPECT_EQ(f.capturedFilter().issueDate, QString::fromLatin1(d.kept)) << d.typed;
            EXPECT_EQ(f.capturedFilter().yymm, "202405") << d.typed;
        }
    }

    // A search without result says so.
    f.ac_mekb->setCurrentText("CATV");
    f.ac_bldt->setText("2024-05-31");
    TestMessages::clear();
    f.SearchBTNClick();
    EXPECT_TRUE(TestMessages::contains("조회결과가 없습니다."));
}

TEST_F(TaxIssueTest, ScreenRefusesBeforeTheRunAndAsksTheSaveRight)
{
    issueRec("me150t", "oy", "0001", {{"cgcd", "A0001"}, {"mscd", "B0001"}, {"amnt", 100}});
    TME228F f;
    typeFilter(f);
    const QString folder = TestSupport::newTempFolder("refuse");
    TestMessages::clear();
    // Neither a path nor a search exists yet, and only the path is reported, so that check comes
    // first.
    f.ExcelBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList({"Excel Save Path를 찾을 수 없습니다.!"}));
    f.ac_path->setText(folder);
    TestMessages::clear();
    f.ExcelBtnClick(); // no search yet
    EXPECT_EQ(TestMessages::texts(), QStringList({"DownLoad 할 데이터가 없습니다."}));
    // click() is used instead of setChecked() because it emits clicked as a user's click does;
    // setChecked() emits only toggled.
    f.CB_execGn->click();
    f.SearchBTNClick();
    TestMessages::clear();
    f.ExcelBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList({"[처리된 건 포함]에 Check가 되어 있습니다. 진행 불가!!"}));
    f.CB_execGn->click();
    EXPECT_EQ(f.View1->rowCount(), 0); // the click closed the queries
    f.SearchBTNClick();
    ASSERT_EQ(f.View1->rowCount(), 1);

    // An ordinary user without the entry right on this screen may search but not issue.
    TestSupport::loginAs("1002");
    Db::exec("UPDATE trcont SET tr_ret4 = 'Y' WHERE tr_kubn = '01'");
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_skil, ad_inse) VALUES ('1002', 'ME228F', '1', '1', '')");
    TestMessages::clear();
    f.ExcelBtnClick();
    EXPECT_TRUE(TestMessages::contains("해당 프로그램에 대한 사용 권한이 없습니다."));
    EXPECT_TRUE(QDir(folder).isEmpty());
    EXPECT_EQ(Db::scalar("SELECT COUNT(*) FROM metaxt").toInt(), 0);
}

TEST_F(TaxIssueTest, ScreenRunEmptiesTheGridOpensTheFolderAndReportsAFailedRecord)
{
    issueRec("me150t", "oy", "0001", {{"cgcd", "A0001"}, {"mscd", "B0001"}, {"amnt", 100}});
    issueRec("me150t", "oy", "0002", {{"cgcd", "A0002"}, {"mscd", "B0002"}, {"amnt", 200}});
    TME228F f;
    typeFilter(f);
    const QString folder = TestSupport::newTempFolder("screen");
    f.ac_path->setText(folder);
    f.SearchBTNClick();
    ASSERT_EQ(f.View1->rowCount(), 2);
    f.resize(1400, 700);
    f.grab().save(TestSupport::grabFile("ME228F.png"));

    // The register refuses every insert: the workbooks stay, nothing is stamped.
    Db::exec("CREATE EXCEPTION tax_refused 'register closed'");
    // The trigger makes the register insert fail after the workbooks are on disk, a failure that
    // prepare cannot foresee.
    Db::exec("CREATE TRIGGER metaxt_refuse FOR metaxt BEFORE INSERT AS BEGIN EXCEPTION tax_refused; END");
    TestMessages::clear();
    f.ExcelBtnClick();
    EXPECT_TRUE(TestMessages::contains("처리실패! Excel 파일을 버리시고 다시 처리해 주세요")) << TestMessages::texts().join("|").toStdString();
    EXPECT_EQ(TExcelFiles::lastOpenedFile(), QFileInfo(folder).absoluteFilePath());
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 1);
    EXPECT_EQ(stampOf("me150t", "oy_blhn", "oy_ilno", "0001"), "");
    // The rows stay in the grid after a failed record, so the user can issue them again without a
    // new search.
    EXPECT_EQ(f.View1->rowCount(), 2);

    Db::exec("DROP TRIGGER metaxt_refuse");
    // A second folder keeps the failed run's workbook out of the file list. The serial is 0001
    // again because the refused insert never reached the register.
    const QString other = TestSupport::newTempFolder("screen2");
    f.ac_path->setText(other);
    TestMessages::clear();
    f.ExcelBtnClick();
    EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join("|").toStdString();
    EXPECT_EQ(f.View1->rowCount(), 0);
    EXPECT_EQ(QDir(other).entryList(QDir::Files), QStringList({"A20240531-0001-2.xls"}));
    EXPECT_EQ(stampOf("me150t", "oy_blhn", "oy_ilno", "0002"), "2024-05-31-0001");
    EXPECT_EQ(TExcelFiles::lastOpenedFile(), QFileInfo(other).absoluteFilePath());
    // Nothing left to issue twice.
    TestMessages::clear();
    f.ExcelBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList({"DownLoad 할 데이터가 없습니다."}));
}

} // namespace
