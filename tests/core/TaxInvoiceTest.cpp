// Recording tax invoices in the register and stamping the records they cover.
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/grid/Grid.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// One row of an invoice grid as the calling screens show it.
struct InvoiceRow {
    // The defaults describe a row that can be invoiced, so a test sets only the fields it is
    // about.
    QString kubn = "TR";
    QString date = "20240305";
    QString mekb;
    QString clcd = "A0001";
    QString brcd = "001";
    QString cgcd = "A0001";
    QString mscd;
    // The cg pair is expected in the register when cgku is "AD" and the su pair when it is "SU".
    // Their values differ, 1000000 against 150000, so a mix-up shows.
    double cgmt = 1000000, cgvt = 100000, sumt = 150000, suvt = 15000;
    double cgmt1 = 1000000, cgvt1 = 100000, sumt1 = 150000, suvt1 = 15000;
    QString fmk1 = "광고제작";
    QString day1 = "05";
    // Job number, dash, line number: "2024030001-01" belongs to the billing lines with cg_krno
    // 2024030001. Media rows use another form, built in mediaRow().
    QString key = "2024030001-01";
    bool ticked = true;
};

// The order has to match the value list in makeGrid(), since names and values are paired by index.
// A new field goes into both at the same place.
const QStringList kFields = {"V_kubn", "V_date",  "V_mekb",  "V_clcd",  "V_brcd",  "V_cgcd",
                             "V_mscd", "V_cgmt",  "V_cgvt",  "V_sumt",  "V_suvt",  "V_cgmt1",
                             "V_cgvt1", "V_sumt1", "V_suvt1", "V_fmk1", "V_day1", "View1TKEY"};

// Builds a grid like those of the calling screens. The column named by without is left out
// together with its values, for testing a grid that lacks a needed field.
std::unique_ptr<TGridView> makeGrid(const std::vector<InvoiceRow> &rows, const QString &without = QString())
{
    auto view = std::make_unique<TGridView>();
    // The tick column comes first, which is why each row below starts with r.ticked.
    QList<TGridColumn> cols{TGridColumn::tick()};
    for (const QString &f : kFields)
        if (f != without)
            cols << (f.startsWith("V_cg") || f.startsWith("V_su") ? TGridColumn::number(f, f) : TGridColumn::text(f, f));
    view->setColumns(cols);
    std::vector<TGridRow> data;
    for (const InvoiceRow &r : rows) {
        const QVariantList all{r.kubn, r.date, r.mekb, r.clcd, r.brcd, r.cgcd, r.mscd, r.cgmt, r.cgvt,
                               r.sumt, r.suvt, r.cgmt1, r.cgvt1, r.sumt1, r.suvt1, r.fmk1, r.day1, r.key};
        // Skips the same name as the column loop did. Otherwise the values after the missing
        // column would slide one column to the left.
        TGridRow row{r.ticked};
        for (int i = 0; i < kFields.size(); ++i)
            if (kFields[i] != without)
                row << all[i];
        data.push_back(row);
    }
    view->setRows(std::move(data));
    return view;
}

// Adds one billing line of a job. The amounts are fixed at 1000 and 100, unlike the grid's, so the
// register shows which source was used. An empty blhn is stored as NULL, meaning not invoiced yet.
void billingLine(const QString &krno, const QString &ilno, const QString &cgcd, const QString &blhn = QString())
{
    Db::exec("INSERT INTO tr121t (cg_krno, cg_revn, cg_ilno, cg_cgcd, cg_cgmt, cg_cgvt, cg_blhn) "
             "VALUES (:p_cg_krno, '0', :p_cg_ilno, :p_cg_cgcd, 1000, 100, :p_cg_blhn)",
             {{":p_cg_krno", krno}, {":p_cg_ilno", ilno}, {":p_cg_cgcd", cgcd},
              {":p_cg_blhn", blhn.isEmpty() ? QVariant() : QVariant(blhn)}});
}

// A NULL stamp comes back as an empty string, so the tests compare with "" for a line that has not
// been invoiced.
QString lineStamp(const QString &krno, const QString &ilno)
{
    return Db::scalar("SELECT cg_blhn FROM tr121t WHERE cg_krno = :p_cg_krno AND cg_ilno = :p_cg_ilno",
                      {{":p_cg_krno", krno}, {":p_cg_ilno", ilno}})
        .toString();
}

// Fills only the three columns that make up an invoice number, enough to occupy that number in the
// register.
void registerRow(const QString &cgkb, const QString &date, const QString &ilno)
{
    Db::exec("INSERT INTO metaxt (tx_cgkb, tx_date, tx_ilno) VALUES (:p_cgkb, :p_date, :p_ilno)",
             {{":p_cgkb", cgkb}, {":p_date", date}, {":p_ilno", ilno}});
}

// Joins date and number in the same form as the stamps, such as "2024-03-05-0010", so the register
// and the stamped records can be compared directly.
QStringList registerKeys(const QString &cgkb)
{
    QStringList keys;
    QSqlQuery q = Db::exec("SELECT tx_date || '-' || tx_ilno FROM metaxt WHERE tx_cgkb = :p_cgkb "
                           "ORDER BY tx_date, tx_ilno",
                           {{":p_cgkb", cgkb}});
    while (q.next())
        keys << q.value(0).toString();
    return keys;
}

// Counts the production and media registers together.
int registerCount() { return Db::scalar("SELECT COUNT(*) FROM metaxt").toInt(); }

// Defaults to kind "01" with the cg amounts, and to no typed date or item name, so the rows' own
// are used. The other inputs travel through the RetInfo slots of PublicVar(), which a test has to
// set before calling this.
bool record(TGridView &view, const QString &jong = "01", const QString &cgku = "AD", const QString &dDate = QString(),
            const QString &pmok = QString())
{
    return TPublicFUNC::Set_Electronic_tax(view, "01", "/tmp/none.xlsx", dDate, pmok, QString(), jong, cgku);
}

class TaxInvoice : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestMessages::install();
    }
};

TEST_F(TaxInvoice, ProductionRunNumbersPerDayAndStampsExactlyTheTickedJobs)
{
    // Nine production invoices of the day exist already; the media register counts its own.
    for (int i = 1; i <= 9; ++i)
        registerRow("T", "2024-03-05", QString("%1").arg(i, 4, 10, QChar('0')));
    // If the two registers shared a series, this row would be part of the count. The next
    // production number has to be 0010 whatever the media register holds.
    registerRow("M", "2024-03-05", "0001");
    billingLine("2024030001", "01", "A0001");
    billingLine("2024030001", "02", "A0001");
    billingLine("2024030001", "03", "A0002"); // another billed client of the same job
    billingLine("2024030002", "01", "A0001");
    billingLine("2024030003", "01", "A0001"); // not ticked
    // These slots are global state that the calling screens would fill: slot 1 holds the kind of
    // invoice, slot 2 what is being invoiced.
    PublicVar().RetInfo[1] = "01";
    PublicVar().RetInfo[2] = "TR";

    InvoiceRow a, b, c;
    a.key = "2024030001-01";
    b.key = "2024030002-01";
    c.key = "2024030003-01";
    c.ticked = false;
    // The row without a tick stands between the other two, so the numbers 0010 and 0011 also show
    // that a skipped row uses up no number.
    auto view = makeGrid({a, c, b});
    ASSERT_TRUE(record(*view)) << TestMessages::texts().join("|").toStdString();

    // Nine rows were there before, so mid(9) leaves just the ones this run added.
    EXPECT_EQ(registerKeys("T").mid(9), QStringList({"2024-03-05-0010", "2024-03-05-0011"}));
    EXPECT_EQ(registerKeys("M"), QStringList({"2024-03-05-0001"}));
    EXPECT_EQ(lineStamp("2024030001", "01"), "2024-03-05-0010");
    EXPECT_EQ(lineStamp("2024030001", "02"), "2024-03-05-0010");
    EXPECT_EQ(lineStamp("2024030001", "03"), "");
    EXPECT_EQ(lineStamp("2024030002", "01"), "2024-03-05-0011");
    EXPECT_EQ(lineStamp("2024030003", "01"), "");

    QSqlQuery q = Db::exec("SELECT tx_mekb, tx_kubn, tx_txgb, tx_clcd, tx_brcd, tx_cgcd, tx_amnt, tx_amvt, tx_amn1, "
                           "tx_amv1, tx_fmk1, tx_ymm1, tx_ydd1 FROM metaxt WHERE tx_ilno = '0010' AND tx_cgkb = 'T'");
    ASSERT_TRUE(q.next());
    // Production rows carry "9" where media rows carry the letter of their medium.
    EXPECT_EQ(q.value(0).toString(), "9");
    EXPECT_EQ(q.value(1).toString(), "T");
    EXPECT_EQ(q.value(2).toString(), "1");
    EXPECT_EQ(q.value(3).toString(), "A0001");
    EXPECT_EQ(q.value(4).toString(), "001");
    EXPECT_EQ(q.value(5).toString(), "A0001");
    // The amount shown in the grid, not the 1000 of the billing line.
    EXPECT_DOUBLE_EQ(q.value(6).toDouble(), 1000000);
    EXPECT_DOUBLE_EQ(q.value(7).toDouble(), 100000);
    EXPECT_DOUBLE_EQ(q.value(8).toDouble(), 1000000);
    EXPECT_DOUBLE_EQ(q.value(9).toDouble(), 100000);
    EXPECT_EQ(q.value(10).toString(), "광고제작");
    // Month and day belong to the invoice date, 20240305.
    EXPECT_EQ(q.value(11).toString(), "03");
    EXPECT_EQ(q.value(12).toString(), "05");

    // The same records again: everything is invoiced already, so nothing is written and
    // the user is told why.
    TestMessages::clear();
    // Twelve rows by now: nine production and one media row from the start, and the two just
    // recorded.
    const int before = registerCount();
    EXPECT_FALSE(record(*view));
    EXPECT_EQ(registerCount(), before);
    EXPECT_EQ(lineStamp("2024030001", "01"), "2024-03-05-0010");
    ASSERT_EQ(TestMessages::all().size(), 1u);
    // The heading and the reason are in one message, split by two carriage returns, so the start
    // and the reason are checked separately.
    EXPECT_TRUE(TestMessages::all()[0].text.startsWith("전자계산서 정보저장 실패.!!\r\r"));
    EXPECT_TRUE(TestMessages::contains("[2024030001] 계산서를 발행할 자료가 없습니다"));
}

TEST_F(TaxInvoice, ProductionLinesStampedBeforeKeepTheirNumber)
{
    billingLine("2024030001", "01", "A0001", "2024-02-01-0001");
    billingLine("2024030001", "02", "A0001");
    PublicVar().RetInfo[2] = "TR";
    auto view = makeGrid({InvoiceRow()});
    ASSERT_TRUE(record(*view));
    EXPECT_EQ(lineStamp("2024030001", "01"), "2024-02-01-0001");
    // The register is empty for this day, so numbering starts at 0001. The stamp from February has
    // no influence on it.
    EXPECT_EQ(lineStamp("2024030001", "02"), "2024-03-05-0001");
}

TEST_F(TaxInvoice, TypedDateAndItemNameReplaceEveryRowsOwn)
{
    billingLine("2024030001", "01", "A0001");
    billingLine("2024030002", "01", "A0001");
    PublicVar().RetInfo[2] = "TR";
    InvoiceRow a, b;
    b.key = "2024030002-01";
    b.date = "20240110";
    auto view = makeGrid({a, b});
    // The rows carry 20240305 and 20240110. With 20240229 typed, a real day as 2024 is a leap
    // year, both move to that date and are numbered 0001 and 0002 in one series.
    ASSERT_TRUE(record(*view, "01", "AD", "20240229", "3월 광고비"));
    EXPECT_EQ(registerKeys("T"), QStringList({"2024-02-29-0001", "2024-02-29-0002"}));
    // tx_ymm1 is '02' in both rows, so the month follows the typed date too.
    EXPECT_EQ(Db::scalar("SELECT COUNT(*) FROM metaxt WHERE tx_fmk1 = '3월 광고비' AND tx_ymm1 = '02'").toInt(), 2);
}

TEST_F(TaxInvoice, AFailingRowUndoesTheWholeRun)
{
    billingLine("2024030001", "01", "A0001");
    PublicVar().RetInfo[2] = "TR";
    // The first row could be invoiced on its own. Only the second fails, so the checks below show
    // that work already done for the first is taken back.
    InvoiceRow a, b;
    b.key = "2024039999-01"; // a job without billing lines
    auto view = makeGrid({a, b});
    EXPECT_FALSE(record(*view));
    // Neither a register row nor a stamp remains. A register row without its stamp would use up a
    // number, and a stamp without its row would point to an invoice that doesn't exist.
    EXPECT_EQ(registerCount(), 0);
    EXPECT_EQ(lineStamp("2024030001", "01"), "");
    EXPECT_TRUE(TestMessages::contains("[2024039999] 계산서를 발행할 자료가 없습니다"));
}

// One faulty input per case; the other values are ones that pass. An empty missingColumn leaves
// the grid complete.
struct BadInput {
    const char *name;
    QString rowDate;
    QString typedDate;
    QString jong;
    QString missingColumn;
    QString message;
};

// GoogleTest finds this by its name and argument type, so it has to stay in the namespace of
// BadInput. Without it a failing case would be printed as raw bytes.
void PrintTo(const BadInput &c, std::ostream *os) { *os << c.name; }

class TaxInvoiceBadInput : public TaxInvoice, public ::testing::WithParamInterface<BadInput>
{
};

TEST_P(TaxInvoiceBadInput, IsRefusedBeforeAnythingIsWritten)
{
    const BadInput &c = GetParam();
    // A matching open billing line exists, so a run can't fail for lack of records, and the
    // refusal has to come from the faulty input.
    billingLine("2024030001", "01", "A0001");
    PublicVar().RetInfo[2] = "TR";
    InvoiceRow r;
    r.date = c.rowDate;
    auto view = makeGrid({r}, c.missingColumn);
    EXPECT_FALSE(record(*view, c.jong, "AD", c.typedDate));
    EXPECT_EQ(registerCount(), 0);
    EXPECT_EQ(lineStamp("2024030001", "01"), "");
    EXPECT_TRUE(TestMessages::contains("전자계산서 정보저장 실패.!!"));
    // The heading is the same for all failures. This second check makes sure that the case was
    // refused for its own reason.
    EXPECT_TRUE(TestMessages::contains(c.message)) << TestMessages::texts().join("|").toStdString();
}

// Dates have to be eight digits and a real day: 20240230 has the right length but February 2024
// ends on the 29th. BadTypedDate has a valid row date and is still refused, because the typed date
// is the one that counts. The lambda makes the name part of the test's name, so names must be
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, TaxInvoiceBadInput,
    ::testing::Values(
        BadInput{"NoSuchDay", "20240230", "", "01", "", "발행일자가 올바르지 않습니다: '20240230'"},
        BadInput{"ShortDate", "2024035", "", "01", "", "발행일자가 올바르지 않습니다: '2024035'"},
        BadInput{"EmptyRowDate", "", "", "01", "", "발행일자가 올바르지 않습니다: ''"},
        BadInput{"DashedRowDate", "2024-03-05", "", "01", "", "발행일자가 올바르지 않습니다"},
        BadInput{"BadTypedDate", "20240305", "2024133", "01", "", "발행일자가 올바르지 않습니다: '2024133'"},
        BadInput{"UnknownKind", "20240305", "", "03", "", "계산서 종류가 올바르지 않습니다: '03'"},
        BadInput{"GridWithoutBilledClient", "20240305", "", "01", "V_cgcd", "그리드에 'V_cgcd' 항목이 없습니다."}),
    [](const ::testing::TestParamInfo<BadInput> &i) { return std::string(i.param.name); });

// ---- media ----

struct MediaKind {
    const char *name;
    // Also the value of slot 2 in mediaSlots(), so row and slot agree.
    QString kind;   // RetInfo2 and the row's V_mekb
    QString table;
    QString prefix;
    // Kind "02" stamps trustCol and kind "01" stamps commCol, so one record can carry both
    // invoices.
    QString trustCol, commCol;
    QString letter; // register medium letter
    // Tells apart media that share a table: in ME110T, bm_mekb is "1" for TV and "2" for radio.
    // Empty where the kind needs no such column.
    QString extraCol, extraValue;
};

void PrintTo(const MediaKind &c, std::ostream *os) { *os << c.name; }

// Inserts one record of March 2024, the month that mediaStamp(), mediaRow() and mediaSlots() also
// use. An empty extra stands for the kind's own value, and a stamp goes into the trust column,
// marking the record as already invoiced.
void mediaRecord(const MediaKind &m, const QString &ilno, const QString &cgcd, const QString &mscd,
                 const QString &extra = QString(), const QString &stamp = QString(), const QString &brcd = "001")
{
    const QString p = m.prefix;
    // Column names can't be bound as parameters, so they are put together from the prefix, such as
    // bm_yymm. The values are all bound.
    QString cols = QString("%1yymm, %1ilno, %1cgcd, %1mscd, %1brcd").arg(p);
    QString vals = ":p_yymm, :p_ilno, :p_cgcd, :p_mscd, :p_brcd";
    TBinds b{{":p_yymm", "202403"}, {":p_ilno", ilno}, {":p_cgcd", cgcd}, {":p_mscd", mscd}, {":p_brcd", brcd}};
    // Column, placeholder and bound value are added together in each optional part, so the three
    // lists stay in step.
    if (!m.extraCol.isEmpty()) {
        cols += ", " + m.extraCol;
        vals += ", :p_extra";
        b.push_back({":p_extra", extra.isEmpty() ? m.extraValue : extra});
    }
    if (!stamp.isEmpty()) {
        cols += ", " + m.trustCol;
        vals += ", :p_stamp";
        b.push_back({":p_stamp", stamp});
    }
    Db::exec(QString("INSERT INTO %1 (%2) VALUES (%3)").arg(m.table, cols, vals), b);
}

// Reads the given stamp column of one record. As with lineStamp(), NULL comes back as an empty
// string.
QString mediaStamp(const MediaKind &m, const QString &col, const QString &ilno)
{
    return Db::scalar(QString("SELECT %1 FROM %2 WHERE %3yymm = '202403' AND %3ilno = :p_ilno").arg(col, m.table, m.prefix),
                      {{":p_ilno", ilno}})
        .toString();
}

// The key is "ME", the month and the record number, for example "ME2024030002". The grouped tests
// pass "0000", a number that none of their records has, so the match has to come from client,
// media company and medium.
InvoiceRow mediaRow(const MediaKind &m, const QString &ilno)
{
    InvoiceRow r;
    r.kubn = "ME";
    r.mekb = m.kind;
    r.mscd = "B0001";
    r.key = "ME202403" + ilno;
    return r;
}

// Fills the slots that a media screen would hand over. "gun" in slot 14 makes each row stand for
// the one record in its key; otherwise a row covers a group. Slots 6, 10 and 11, the brand list
// and the serial range, are left to the tests.
void mediaSlots(const QString &jong, const MediaKind &m, bool oneRecordPerRow)
{
    TPublicVar &pv = PublicVar();
    pv.RetInfo[1] = jong;
    pv.RetInfo[2] = m.kind;
    pv.RetInfo[4] = "202403";
    pv.RetInfo[14] = oneRecordPerRow ? "gun" : "";
}

class TaxInvoiceMedia : public TaxInvoice, public ::testing::WithParamInterface<MediaKind>
{
};

TEST_P(TaxInvoiceMedia, OneRecordPerRowStampsTheColumnOfTheKind)
{
    const MediaKind &m = GetParam();
    // The three records differ in their number alone, so only the key of a row can tell which one
    // gets stamped.
    mediaRecord(m, "0001", "A0001", "B0001");
    mediaRecord(m, "0002", "A0001", "B0001");
    mediaRecord(m, "0003", "A0001", "B0001");

    // Trust invoice for record 0002.
    mediaSlots("02", m, true);
    auto trust = makeGrid({mediaRow(m, "0002")});
    ASSERT_TRUE(record(*trust, "02")) << TestMessages::texts().join("|").toStdString();
    // Record 0002 gets the stamp in the trust column. Its commission column and its neighbour 0001
    // stay empty.
    EXPECT_EQ(mediaStamp(m, m.trustCol, "0002"), "2024-03-05-0001");
    EXPECT_EQ(mediaStamp(m, m.trustCol, "0001"), "");
    EXPECT_EQ(mediaStamp(m, m.commCol, "0002"), "");

    // Commission invoice for records 0002 and 0003: the commission amounts are recorded.
    mediaSlots("01", m, true);
    auto comm = makeGrid({mediaRow(m, "0002"), mediaRow(m, "0003")});
    ASSERT_TRUE(record(*comm, "01", "SU")) << TestMessages::texts().join("|").toStdString();
    // Trust and commission invoices share the media register's series, so numbering goes on at
    // 0002 after the trust invoice took 0001. The trust stamp on record 0002 doesn't stand in the
    // way of its commission invoice.
    EXPECT_EQ(mediaStamp(m, m.commCol, "0002"), "2024-03-05-0002");
    EXPECT_EQ(mediaStamp(m, m.commCol, "0003"), "2024-03-05-0003");
    EXPECT_EQ(mediaStamp(m, m.trustCol, "0003"), "");

    // Ordered by number, so the first row is the trust invoice and the second the commission
    // invoice for record 0002.
    QSqlQuery q = Db::exec("SELECT tx_cgkb, tx_mekb, tx_txgb, tx_amnt, tx_amvt, tx_amn1, tx_amv1, tx_mscd "
                           "FROM metaxt ORDER BY tx_ilno");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "M");
    EXPECT_EQ(q.value(1).toString(), m.letter);
    EXPECT_EQ(q.value(2).toString(), "2");
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 1000000);
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(2).toString(), "1");
    // The same grid values as for the trust invoice, but "SU" takes the su pair: 150000 and 15000,
    // where the first row has 1000000.
    EXPECT_DOUBLE_EQ(q.value(3).toDouble(), 150000);
    EXPECT_DOUBLE_EQ(q.value(4).toDouble(), 15000);
    EXPECT_DOUBLE_EQ(q.value(5).toDouble(), 150000);
    EXPECT_DOUBLE_EQ(q.value(6).toDouble(), 15000);
    EXPECT_EQ(q.value(7).toString(), "B0001");

    // Record 0003 again: refused, nothing written.
    TestMessages::clear();
    auto again = makeGrid({mediaRow(m, "0003")});
    EXPECT_FALSE(record(*again, "01", "SU"));
    // One trust and two commission invoices, so the refused run has added none.
    EXPECT_EQ(registerCount(), 3);
    EXPECT_TRUE(TestMessages::contains("계산서를 발행할 자료가 없습니다"));
}

// Each row pairs a medium with its table, stamp columns and register letter. Broadcast, TV and
// radio share ME110T, and the three print kinds share ME120T, told apart by letter and extra
// value. Digital is the one whose stamp columns don't end in blhn and blsu.
INSTANTIATE_TEST_SUITE_P(
    Kinds, TaxInvoiceMedia,
    ::testing::Values(MediaKind{"Broadcast", "전파", "ME110T", "bm_", "bm_blhn", "bm_blsu", "A", "", ""},
                      MediaKind{"Tv", "TV", "ME110T", "bm_", "bm_blhn", "bm_blsu", "B", "bm_mekb", "1"},
                      MediaKind{"Radio", "Radio", "ME110T", "bm_", "bm_blhn", "bm_blsu", "C", "bm_mekb", "2"},
                      MediaKind{"Catv", "CATV", "ME130T", "ca_", "ca_blhn", "ca_blsu", "D", "ca_mekb", "1"},
                      MediaKind{"Print", "인쇄", "ME120T", "pm_", "pm_blhn", "pm_blsu", "E", "", ""},
                      MediaKind{"Newspaper", "신문", "ME120T", "pm_", "pm_blhn", "pm_blsu", "F", "pm_ingu", "1"},
                      MediaKind{"Magazine", "잡지", "ME120T", "pm_", "pm_blhn", "pm_blsu", "G", "pm_ingu", "2"},
                      MediaKind{"Internet", "IT", "ME140T", "it_", "it_blhn", "it_blsu", "H", "", ""},
                      MediaKind{"Outdoor", "OY", "ME150T", "oy_", "oy_blhn", "oy_blsu", "I", "", ""},
                      MediaKind{"Iptv", "IP", "ME160T", "ip_", "ip_blhn", "ip_blsu", "J", "", ""},
                      MediaKind{"Digital", "DT", "ME170T", "dt_", "dt_adno", "dt_sdno", "K", "", ""}),
    [](const ::testing::TestParamInfo<MediaKind> &i) { return std::string(i.param.name); });

// The same values as the Tv row of the table above, for the tests that need one medium and no
// parameter.
const MediaKind kTv{"Tv", "TV", "ME110T", "bm_", "bm_blhn", "bm_blsu", "B", "bm_mekb", "1"};

TEST_F(TaxInvoice, GroupedRowStampsTheUnstampedRecordsOfItsClientMediaCompanyAndMedium)
{
    mediaRecord(kTv, "0001", "A0001", "B0001");
    mediaRecord(kTv, "0002", "A0001", "B0001", "", "2024-02-01-0001"); // invoiced before
    mediaRecord(kTv, "0003", "A0001", "B0001");
    mediaRecord(kTv, "0004", "A0001", "B0001", "2");                    // radio, not TV
    mediaRecord(kTv, "0005", "A0002", "B0001");                         // another client
    mediaRecord(kTv, "0006", "A0001", "B0002");                         // another media company
    mediaRecord(kTv, "0007", "A0001", "B0001", "", "", "002");          // another brand
    mediaSlots("02", kTv, false);
    // The brands allowed, as a quoted list. Record 0007 has brand 002 and is left out for that
    // reason alone.
    PublicVar().RetInfo[6] = "'001', '003'";
    auto view = makeGrid({mediaRow(kTv, "0000")});
    ASSERT_TRUE(record(*view, "02")) << TestMessages::texts().join("|").toStdString();
    // One grid row makes one invoice, so records 0001 and 0003 get the same number.
    EXPECT_EQ(mediaStamp(kTv, "bm_blhn", "0001"), "2024-03-05-0001");
    EXPECT_EQ(mediaStamp(kTv, "bm_blhn", "0002"), "2024-02-01-0001");
    EXPECT_EQ(mediaStamp(kTv, "bm_blhn", "0003"), "2024-03-05-0001");
    for (const char *other : {"0004", "0005", "0006", "0007"})
        EXPECT_EQ(mediaStamp(kTv, "bm_blhn", other), "") << other;
}

TEST_F(TaxInvoice, GroupedRowHonoursSerialRangeAndBindsTheBrandListAsValues)
{
    for (const char *ilno : {"0001", "0002", "0003", "0004"})
        mediaRecord(kTv, ilno, "A0001", "B0001");
    mediaSlots("02", kTv, false);
    // Both ends of the serial range belong to it: 0002 and 0003 are stamped, 0001 and 0004 are
    // not.
    PublicVar().RetInfo[10] = "0002";
    PublicVar().RetInfo[11] = "0003";
    auto view = makeGrid({mediaRow(kTv, "0000")});
    ASSERT_TRUE(record(*view, "02"));
    EXPECT_EQ(mediaStamp(kTv, "bm_blhn", "0001"), "");
    EXPECT_EQ(mediaStamp(kTv, "bm_blhn", "0002"), "2024-03-05-0001");
    EXPECT_EQ(mediaStamp(kTv, "bm_blhn", "0003"), "2024-03-05-0001");
    EXPECT_EQ(mediaStamp(kTv, "bm_blhn", "0004"), "");

    // A brand list that tries to widen the filter is only a code that matches nothing.
    PublicVar().RetInfo[10].clear();
    PublicVar().RetInfo[11].clear();
    PublicVar().RetInfo[6] = "001') OR (1=1";
    // Records 0001 and 0004 are still open here. Had the text become part of the SQL condition,
    // they would have been found and the run would have succeeded.
    EXPECT_FALSE(record(*view, "02"));
    EXPECT_EQ(mediaStamp(kTv, "bm_blhn", "0001"), "");
    EXPECT_EQ(registerCount(), 1);
}

TEST_F(TaxInvoice, DigitalRecordsAreMatchedByTheirRepCompanyWhenTheyHaveOne)
{
    // The two stamp columns are dt_adno for trust and dt_sdno for commission, so the commission
    // run below has to fill dt_sdno.
    const MediaKind dt{"Digital", "DT", "ME170T", "dt_", "dt_adno", "dt_sdno", "K", "", ""};
    mediaRecord(dt, "0001", "A0001", "B0009");
    mediaRecord(dt, "0002", "A0001", "B0001");
    mediaRecord(dt, "0003", "A0001", "B0001");
    // The grid row asks for B0001. Record 0001 has B0009 as media company but B0001 in dt_rpcd, so
    // it matches. Record 0003 is the reverse and drops out. Record 0002 has no dt_rpcd, so its
    // dt_mscd decides.
    Db::exec("UPDATE me170t SET dt_rpcd = 'B0001' WHERE dt_ilno = '0001'");
    Db::exec("UPDATE me170t SET dt_rpcd = 'B0007' WHERE dt_ilno = '0003'");
    mediaSlots("01", dt, false);
    auto view = makeGrid({mediaRow(dt, "0000")});
    ASSERT_TRUE(record(*view, "01", "SU"));
    EXPECT_EQ(mediaStamp(dt, "dt_sdno", "0001"), "2024-03-05-0001");
    EXPECT_EQ(mediaStamp(dt, "dt_sdno", "0002"), "2024-03-05-0001");
    EXPECT_EQ(mediaStamp(dt, "dt_sdno", "0003"), "");
}

TEST_F(TaxInvoice, ElectronicConfTellsWhichInvoiceWasIssued)
{
    // The check looks at whether a stamp is there, so 'x' and 'y' do as well as real invoice
    // numbers.
    Db::exec("INSERT INTO me130t (ca_yymm, ca_ilno, ca_blhn, ca_blsu) VALUES ('202403', '0001', 'x', 'y')");
    Db::exec("INSERT INTO me130t (ca_yymm, ca_ilno, ca_blsu) VALUES ('202403', '0002', 'y')");
    Db::exec("INSERT INTO me130t (ca_yymm, ca_ilno) VALUES ('202403', '0003')");
    EXPECT_FALSE(TPublicFUNC::Get_Electronic_Conf("202403", "0001", "CATV"));
    // With both invoices issued there are two messages, the trust one first, and not just the
    // first hit.
    EXPECT_EQ(TestMessages::texts(), QStringList({"위수탁 계산서를 발행했습니다. 처리 할 수 없습니다 ",
                                                  "수수료 계산서를 발행했습니다. 처리 할 수 없습니다 "}));
    TestMessages::clear();
    EXPECT_FALSE(TPublicFUNC::Get_Electronic_Conf("202403", "0002", "CATV"));
    EXPECT_EQ(TestMessages::texts(), QStringList({"수수료 계산서를 발행했습니다. 처리 할 수 없습니다 "}));
    TestMessages::clear();
    EXPECT_TRUE(TPublicFUNC::Get_Electronic_Conf("202403", "0003", "CATV"));
    // Record 0001 has stamps in me130t, but it is asked for here under another medium, so they
    // don't count and no message appears.
    EXPECT_TRUE(TPublicFUNC::Get_Electronic_Conf("202403", "0001", "인터넷"));
    EXPECT_TRUE(TestMessages::all().empty());
    // Not every medium name used for recording works here: "TV" ends in an exception instead of an
    // answer.
    EXPECT_THROW(TPublicFUNC::Get_Electronic_Conf("202403", "0001", "TV"), TDbError);
}

struct ClientTax {
    const char *name;
    QString chek, segm, youl, naku;
    // The expected str3, which is not always the stored ad_youl.
    QString str3;
};

void PrintTo(const ClientTax &c, std::ostream *os) { *os << c.name; }

class ClientTaxInfo : public TaxInvoice, public ::testing::WithParamInterface<ClientTax>
{
};

TEST_P(ClientTaxInfo, FillsTheTaxRecord)
{
    const ClientTax &c = GetParam();
    Db::exec("INSERT INTO client (ad_clcd, ad_chek, ad_segm, ad_youl, ad_naku) "
             "VALUES ('C0001', :p_ad_chek, :p_ad_segm, :p_ad_youl, :p_ad_naku)",
             {{":p_ad_chek", c.chek}, {":p_ad_segm", c.segm}, {":p_ad_youl", c.youl}, {":p_ad_naku", c.naku}});
    TaxInfoRecord &info = PublicVar().TaxInfoValue;
    // Old values are put in first, so a field that the call neither fills nor clears is noticed.
    info.str3 = "stale";
    info.dou1 = 5;
    info.int4 = 7;
    TPublicFUNC::Get_clcd_TexInfo("C0001");
    EXPECT_EQ(info.str1, c.chek);
    EXPECT_EQ(info.str2, c.segm);
    EXPECT_EQ(info.str3, c.str3);
    EXPECT_EQ(info.str4, c.naku);
    // Nothing in the client row feeds these two, so 0 shows that the record is reset before it is
    // filled.
    EXPECT_EQ(info.dou1, 0);
    EXPECT_EQ(info.int4, 0);
}

// str3 takes ad_youl when there is one, as with "3". When it is empty, an individual of the
// segment 일반 gets "2", while the exempt individual and the business get an empty string.
INSTANTIATE_TEST_SUITE_P(Cases, ClientTaxInfo,
                         ::testing::Values(ClientTax{"IndividualWithoutClass", "2", "일반", "", "1", "2"},
                                           ClientTax{"ExemptIndividual", "2", "면세", "", "1", ""},
                                           ClientTax{"IndividualWithClass", "2", "일반", "3", "2", "3"},
                                           ClientTax{"Business", "1", "영세", "", "1", ""}),
                         [](const ::testing::TestParamInfo<ClientTax> &i) { return std::string(i.param.name); });

TEST_F(TaxInvoice, UnknownClientLeavesTheTaxRecordCleared)
{
    PublicVar().TaxInfoValue.str1 = "1";
    PublicVar().TaxInfoValue.dou2 = 3;
    // No such client was added. The record has to come back empty, or the caller would go on with
    // the tax data of the client looked up before.
    TPublicFUNC::Get_clcd_TexInfo("Z9999");
    const TaxInfoRecord &info = PublicVar().TaxInfoValue;
    EXPECT_TRUE(info.str1.isEmpty() && info.str2.isEmpty() && info.str3.isEmpty() && info.str4.isEmpty());
    EXPECT_EQ(info.dou2, 0);
}

} // namespace
