// The kinds of the Excel upload without the pop-up: each kind's check and write over small
// workbooks made here, read back through the worksheet reader.

#include "tests/support/TestSupport.h"
#include "tests/core/ExcelTestPython.h"

#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/excel/SheetReader.h"
#include "core/excel/Workbook.h"
#include "master/upload/ExcelUpload.h"
#include "master/upload/ExcelUploadBusiness.h"
#include "master/upload/ExcelUploadClients.h"
#include "master/upload/ExcelUploadCodes.h"
#include "master/ClientLogic.h"

#include <QDir>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlQuery>

using namespace ExcelUpload;

namespace {

// A cell written "#123" is a number on the sheet; anything else is text.
QString writeBook(const QList<QStringList> &rows, const QString &sheetName = QStringLiteral("Sheet1"))
{
    TWorkbook book;
    // The active sheet of a new workbook serves as "Sheet1"; another name adds a sheet beside it.
    TWorksheet *ws = sheetName == u"Sheet1" ? book.activeSheet() : book.addSheet(sheetName);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.at(r).size(); ++c) {
            // "#1000" becomes the number 1000, while "03" or "123456" stays text and keeps its
            // leading zeros. Cells count from 1 on the sheet and from 0 in the lists, hence the +
            // 1 below.
            const QString v = rows.at(r).at(c);
            if (v.startsWith(u'#'))
                ws->setNumber(r + 1, c + 1, v.mid(1).toDouble());
            else
                ws->setText(r + 1, c + 1, v);
        }
    // The counter gives each workbook of the run its own file name.
    static int serial = 0;
    const QString file = QDir(TestSupport::newTempFolder(QStringLiteral("up"))).filePath(QStringLiteral("u%1.xlsx").arg(++serial));
    // The ASSERT macros return without a value and so cannot stand in a function that returns one;
    // a failed save is recorded here and the path is returned all the same.
    EXPECT_TRUE(book.saveAs(file));
    return file;
}

// Reads a workbook the way an upload of the given kind sees it. The kind supplies its template row
// and heading cell to fromSheet, which decide where headings end and data begins; a kind string
// that is not known falls back to fromSheet without them.
TUploadSheet readFile(const QString &file, const QString &kindText, const QString &sheet = QStringLiteral("Sheet1"))
{
    TSheetData data;
    QString error;
    EXPECT_TRUE(TSheetReader::read(file, sheet, data, &error)) << error.toStdString();
    const TUploadKindInfo *k = ExcelUpload::kind(kindText);
    return k ? TUploadSheet::fromSheet(data, k->templateRow, k->headingCell) : TUploadSheet::fromSheet(data);
}

// Goes through a real file on disk, so the tests also cover the workbook writer and the sheet
// reader, not just the rows in memory.
TUploadSheet sheetOf(const QString &kindText, const QList<QStringList> &rows) { return readFile(writeBook(rows), kindText); }

// A null result counts as 0 here and becomes an empty text in str below. Tests that must tell null
// from empty or zero call Db::scalar and isNull themselves.
int count(const QString &sql) { return Db::scalar(sql).toInt(); }
QString str(const QString &sql, const TBinds &b = {}) { return Db::scalar(sql, b).toString(); }

// ---- factories ----
void makeClient(const QString &code, const QString &name = QStringLiteral("거래처"))
{
    Db::exec(QStringLiteral("INSERT INTO client (ad_clcd, ad_clnm) VALUES (:p_ad_clcd, :p_ad_clnm)"),
             {{":p_ad_clcd", code}, {":p_ad_clnm", name}});
}
// The default B1 and T1 serve the tests that just need the employee to exist. The deposit test
// passes its own pair, because it reads both codes back from the written rows.
void makeEmployee(const QString &sabn, const QString &bncd = QStringLiteral("B1"), const QString &tmcd = QStringLiteral("T1"))
{
    Db::exec(QStringLiteral("INSERT INTO pe101t (pe_sabn, pe_name, pe_bncd, pe_tmcd) VALUES (:p_pe_sabn, '직원', :p_pe_bncd, :p_pe_tmcd)"),
             {{":p_pe_sabn", sabn}, {":p_pe_bncd", bncd}, {":p_pe_tmcd", tmcd}});
}
// The first argument picks the code list within tr010t: "1" holds job kinds, "2" specifications
// and "3" estimate items, as the read-back queries of the kinds show.
void makeCode(const QString &iden, const QString &code)
{
    Db::exec(QStringLiteral("INSERT INTO tr010t (cd_iden, cd_code, cd_des1) VALUES (:p_cd_iden, :p_cd_code, '항목')"),
             {{":p_cd_iden", iden}, {":p_cd_code", code}});
}
// Only the job number is filled in. The totals stay null until an estimate upload writes them,
// which is how the failure tests recognise an untouched job.
void makeJob(const QString &krno)
{
    Db::exec(QStringLiteral("INSERT INTO tr110t (ga_krno) VALUES (:p_ga_krno)"), {{":p_ga_krno", krno}});
}
// The deposit sheets name this pair in their third and fourth columns: "1" with "A" is accepted
// once the row exists, while "Z" is refused.
void makeOnlineKind(const QString &kubn, const QString &code)
{
    Db::exec(QStringLiteral("INSERT INTO me501t (in_kubn, in_code, in_cdnm) VALUES (:p_in_kubn, :p_in_code, '구분')"),
             {{":p_in_kubn", kubn}, {":p_in_code", code}});
}

// The order must match the cells of clientRow, 22 in both. Tests that change a cell by index rely
// on it too, for example index 5 for the representative's name.
const QStringList clientHeads = {"순번", "코드", "거래처구분", "거래처명", "영문명", "대표자명", "사업자구분", "주소",
                                 "우편번호", "사업자번호", "업태", "종목", "대표전화", "팩스번호", "홈페이지", "과세구분",
                                 "은행명", "계좌번호", "예금주", "계산서담당", "담장전화", "담당메일"};
// Builds a row that passes the client check as long as its code is new and its arguments are
// valid. The registration number is given without dashes by default, so a stored 123-45-67890
// shows that the upload formatted it.
QStringList clientRow(const QString &code, const QString &kind, const QString &name = QStringLiteral("좋은광고"),
                      const QString &chek = QStringLiteral("1"), const QString &saup = QStringLiteral("1234567890"))
{
    return {"1", code, kind, name, "Good Ad", "김대표", chek, "서울시 중구", "04500", saup, "서비스", "광고대행",
            "02-000-0000", "02-000-0001", "www.example.kr", "과세", "한빛은행", "000-00-0000", "좋은광고", "이담당",
            "02-000-0002", "tax@example.kr"};
}

const QStringList estimateHeads = {"잡넘버", "항목코드", "내용", "수량", "단가", "금액", "견적일", "견적담당", "Fe", "수수료율"};
const QStringList depositHeads = {"년", "월", "입금지급", "구분", "내용", "광고주코드", "지급처코드", "담당자", "담당사번",
                                  "입금액", "처리일", "은행명", "계좌번호", "예금주"};
// The second column carries the client code of the bus company, which must begin with B and exist
// in the client table.
const QStringList busHeads = {"No", "운수회사", "노선번호", "SUBNO", "노선명", "버스지역", "버스번호", "구분"};
// The code column is headed CD_CODE here but CODE in the job kind and specification sheets; the
// check looks for the exact heading of its kind.
const QStringList itemHeads = {"No", "CD_CODE", "계정명", "항목명", "영문계정명", "-", "-", "영문항목명"};

// Two jobs exist so that a sheet mixing them fails for the mixing and not for a missing job. The
// item codes lie around the fee limits: 1010 below the fee range, 2000 to 8999 inside it, 9000 for
// the fee line itself and 9100 above it.
void seedEstimate()
{
    makeJob(QStringLiteral("G201701001"));
    makeJob(QStringLiteral("G201701002"));
    for (const char *c : {"1010", "2000", "2100", "8999", "9000", "9100"})
        makeCode(QStringLiteral("3"), QString::fromLatin1(c));
    makeEmployee(QStringLiteral("123456"));
}

// ---- the table of kinds ----

struct KindCase {
    // One upload kind as a row of the table: what the database needs beforehand, a sheet that
    // passes, and the same sheet with a fault in its last row. A new kind is covered by adding an
    // entry to kindCases. The name is ASCII because it becomes part of the test name.
    const char *name;
    QString kind;
    std::function<void()> seed;
    QList<QStringList> good;
    // The query has to give 0 after the seed has run, because the test of the bad sheet expects no
    // rows at all. A seed must therefore not leave matching rows behind.
    QString readBack; // counts the rows the upload writes
    int expected;
    QList<QStringList> bad; // the good sheet with one bad row
    // Counted as Excel shows it, headings included, so the second data row is 3. The text of a
    // finding may count differently: some kinds say "2번째" for that same row, others "3번째".
    int badRow;             // its sheet row
    QString finding;        // a fragment of the finding, naming the row
    // Only the media account kind sets this. Its sheet has no column for the media company, so the
    // code reaches the upload through the context.
    QString mediaCompany = {};
};

// GoogleTest finds this by argument lookup and prints the name when a case fails, instead of a
// dump of the object's bytes.
void PrintTo(const KindCase &c, std::ostream *os) { *os << c.name; }

// Builds the table afresh, as sheets in memory; a workbook is written only when a test runs. The
// bad sheets keep their first data row good, so the finding has to name the second.
std::vector<KindCase> kindCases()
{
    std::vector<KindCase> k;
    // The seed empties adform, since the count must start from 0. "Z" is accepted as the first
    // character and "A" is not; the finding counts data rows and says 2 where the sheet row is 3.
    k.push_back({"FormRegister", "1.Form Name", [] { Db::exec("DELETE FROM adform"); },
                 {{"구분", "-", "클래스", "설명", "ID", "기능", "관리"},
                  {"0", "", "TTR101F", "실행계정코드관리", "101", "1", ""},
                  {"Z", "", "TAD402F", "Form등록", "402", "2", "*"}},
                 "SELECT COUNT(*) FROM adform", 2,
                 {{"구분", "-", "클래스", "설명", "ID", "기능", "관리"},
                  {"0", "", "TTR101F", "실행계정코드관리", "101", "1", ""},
                  {"A", "", "TAD402F", "Form등록", "402", "2", "*"}},
                 3, "2번째 프로그램 구분의  첫 문자는 [0..9] or [Z]"});
    // The bad code 1010 has four digits where five are required. The good rows also show that the
    // two flag columns may be blank.
    k.push_back({"ExpenseAccounts", "2.경비계정", [] {},
                 {{"계정코드", "계정명", "예산적용", "사용여부"}, {"10101", "여비교통비", "1", ""}, {"10102", "접대비", "", "*"}},
                 "SELECT COUNT(*) FROM kb010t", 2,
                 {{"계정코드", "계정명", "예산적용", "사용여부"}, {"10101", "여비교통비", "1", ""}, {"1010", "접대비", "", "*"}},
                 3, "[1010] 계정코드는 5자리 여야 합니다."});
    // The code a1234 has the right length, so the lower-case first letter alone is at fault.
    k.push_back({"Clients", "3.거래처", [] {},
                 {clientHeads, clientRow("A0001", "A"), clientRow("B0001", "B")},
                 "SELECT COUNT(*) FROM client", 2,
                 {clientHeads, clientRow("A0001", "A"), clientRow("a1234", "A")},
                 3, "3번째 거래처 코드의 첫 문자[a1234]"});
    // The two good rows differ only in the bus number, which is enough to make two records. C0001
    // is refused for its first letter, so the finding speaks of that and not of a missing client.
    k.push_back({"BusRoutes", "4.버스노선", [] { makeClient("B0001"); },
                 {busHeads, {"1", "B0001", "110", "00", "시청-분당노선", "서울7거", "1456", "시내버스"},
                  {"2", "B0001", "110", "00", "시청-분당노선", "서울7거", "1457", "시내버스"}},
                 "SELECT COUNT(*) FROM bs302t", 2,
                 {busHeads, {"1", "B0001", "110", "00", "시청-분당노선", "서울7거", "1456", "시내버스"},
                  {"2", "C0001", "110", "00", "시청-분당노선", "서울7거", "1457", "시내버스"}},
                 3, "2번째 거래처 코드값 첫 자리는 [B]로 시작 해야 합니다."});
    // The media company may be left blank, as the second good row shows, but the media name may
    // not.
    k.push_back({"MediaCodes", "5.매체코드", [] { makeClient("B2001"); },
                 {{"코드", "매체명", "영문명", "매체사"}, {"23256", "한빛일보", "Hanbit", "B2001"}, {"23257", "두리일보", "", ""}},
                 "SELECT COUNT(*) FROM me010t", 2,
                 {{"코드", "매체명", "영문명", "매체사"}, {"23256", "한빛일보", "Hanbit", "B2001"}, {"23257", "", "", ""}},
                 3, "2번째 매체명이 없습니다."});
    // The good rows show both directions: type 1 names an advertiser and type 2 a payee with bank
    // details. Month 13 in the second row is the fault.
    k.push_back({"KeywordDeposits", "6.키워드입금지급관리",
                 [] {
                     makeOnlineKind("1", "A");
                     makeClient("A0001");
                     makeClient("B0001");
                     makeEmployee("123456");
                 },
                 {depositHeads,
                  {"2016", "03", "1", "A", "입금", "A0001", "", "직원", "123456", "#3000000", "2016-03-02", "", "", ""},
                  {"2016", "03", "2", "A", "지급", "", "B0001", "직원", "123456", "#1000", "2016-03-03", "은행", "1-2", "예금주"}},
                 "SELECT COUNT(*) FROM me630t", 2,
                 {depositHeads,
                  {"2016", "03", "1", "A", "입금", "A0001", "", "직원", "123456", "#3000000", "2016-03-02", "", "", ""},
                  {"2016", "13", "2", "A", "지급", "", "B0001", "직원", "123456", "#1000", "2016-03-03", "은행", "1-2", "예금주"}},
                 3, "2번째 년,월이 잘못 되었습니다."});
    // Two lines give three records, because the 10 % rate in the first row adds a fee line with
    // code 9000. The job is written once with dashes and once without, and both spellings must
    // count as one job.
    k.push_back({"EstimateLines", "7.제작견적서", seedEstimate,
                 {estimateHeads,
                  {"G-2017-01-001", "2000", "촬영", "#1", "#1000000", "#1000000", "2017-01-05", "123456", "", "#10"},
                  {"G201701001", "2100", "편집", "#1", "#500000", "#500000", "2017-01-06", "123456", "", ""}},
                 "SELECT COUNT(*) FROM tr120t", 3,
                 {estimateHeads,
                  {"G-2017-01-001", "2000", "촬영", "#1", "#1000000", "#1000000", "2017-01-05", "123456", "", "#10"},
                  {"G201701001", "2100", "편집", "#1", "#500000", "#500000", "2017-13-01", "123456", "", ""}},
                 3, "3번째 견적일자[2017-13-01]가 맞지 않습니다."});
    k.push_back({"ItemCodes", "8.제작항목코드", [] {},
                 {itemHeads, {"1", "2000", "제작비", "촬영", "", "", "", "Shooting"}, {"2", "2100", "제작비", "편집", "", "", "", "Edit"}},
                 "SELECT COUNT(*) FROM tr010t WHERE cd_iden = '3'", 2,
                 {itemHeads, {"1", "2000", "제작비", "촬영", "", "", "", "Shooting"}, {"2", "210", "제작비", "편집", "", "", "", "Edit"}},
                 3, "[210] 항목코드는 4자리 여야 합니다."});
    k.push_back({"JobKindCodes", "9.제작종목코드", [] {},
                 {{"No", "CODE", "종목명", "영문"}, {"1", "01", "TV-CF", "TV"}, {"2", "02", "라디오", "Radio"}},
                 "SELECT COUNT(*) FROM tr010t WHERE cd_iden = '1'", 2,
                 {{"No", "CODE", "종목명", "영문"}, {"1", "01", "TV-CF", "TV"}, {"2", "002", "라디오", "Radio"}},
                 3, "[002] 종목코드는 2자리 여야 합니다."});
    k.push_back({"SpecCodes", "10.제작규격코드", [] {},
                 {{"No", "CODE", "매체구분", "규격"}, {"1", "001", "신문", "5단"}, {"2", "002", "잡지", "전면"}},
                 "SELECT COUNT(*) FROM tr010t WHERE cd_iden = '2'", 2,
                 {{"No", "CODE", "매체구분", "규격"}, {"1", "001", "신문", "5단"}, {"2", "02", "잡지", "전면"}},
                 3, "[02] 규격코드는 3자리 여야 합니다."});
    // The last value is the media company that the context passes on; the query finds the written
    // rows under it. A9999 is well formed but has no client row, so the lookup has to refuse it.
    k.push_back({"MediaAccounts", "11.매체사계정코드", [] { makeClient("A0001"); },
                 {{"계정코드", "-", "광고주", "지급", "충전", "발행"}, {"acct01", "", "A0001", "1", "1", "01"},
                  {"acct02", "", "A0001", "3", "2", "02"}},
                 "SELECT COUNT(*) FROM me502t WHERE in_mscd = 'B0001'", 2,
                 {{"계정코드", "-", "광고주", "지급", "충전", "발행"}, {"acct01", "", "A0001", "1", "1", "01"},
                  {"acct02", "", "A9999", "3", "2", "02"}},
                 3, "3번째 광고주코드(A9999)가 데이터베이스에 없습니다.", "B0001"});
    return k;
}

// DbTest already derives from a GoogleTest fixture, so the parameter comes in through
// WithParamInterface; TestWithParam would bring a second base of that sort.
class UploadKind : public DbTest, public ::testing::WithParamInterface<KindCase>
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the seed already writes to the database.
        DbTest::SetUp();
        TestSupport::loginAs(QStringLiteral("999001"));
        GetParam().seed();
    }
    // Carries the same user number as the login in SetUp. The media company is empty for the kinds
    // that do not need one.
    TUploadContext ctx() const { return {GetParam().mediaCompany, QStringLiteral("999001")}; }
};

// Sends the good sheet of a kind through the path the upload takes: kind lookup, sheet reading,
// check, write, then a count in the database. Check and write are reached through the table of
// kinds, so a wrong entry there shows up as well.
TEST_P(UploadKind, GoodSheetPassesUploadsAndReadsBack)
{
    const KindCase &c = GetParam();
    const TUploadKindInfo *k = ExcelUpload::kind(c.kind);
    ASSERT_TRUE(k);
    const TUploadSheet sheet = sheetOf(c.kind, c.good);
    const TUploadCheck check = k->check(sheet, ctx());
    EXPECT_EQ(check.result(), "OK") << check.memo.join('\n').toStdString() << check.message.toStdString();
    // The empty last argument means no progress callback.
    const TUploadResult res = k->write(sheet, ctx(), {});
    ASSERT_TRUE(res.ok) << res.message.toStdString();
    EXPECT_EQ(count(c.readBack), c.expected);
}

// Runs the check alone. The count of 0 at the end shows that checking has no effect on the tables,
// even though the first data row was good.
TEST_P(UploadKind, OneBadRowFailsTheCheckNamingTheRowAndWritesNothing)
{
    const KindCase &c = GetParam();
    const TUploadKindInfo *k = ExcelUpload::kind(c.kind);
    const TUploadSheet sheet = sheetOf(c.kind, c.bad);
    const TUploadCheck check = k->check(sheet, ctx());
    EXPECT_EQ(check.result(), "NO");
    EXPECT_EQ(check.firstBadRow, c.badRow);
    // Some kinds list their findings in memo and others put a single one in message, so both are
    // searched together.
    const QString findings = check.memo.join('\n') + '\n' + check.message;
    EXPECT_TRUE(findings.contains(c.finding)) << findings.toStdString();
    EXPECT_EQ(count(c.readBack), 0);
}

// GoogleTest accepts only letters, digits and underscores in a parameter's name and wants the
// names unique, so the case name is used rather than the Korean kind string.
INSTANTIATE_TEST_SUITE_P(Kinds, UploadKind, ::testing::ValuesIn(kindCases()),
                         [](const ::testing::TestParamInfo<KindCase> &i) { return std::string(i.param.name); });

TEST(UploadKindTable, EveryKindStringIsKnownAndGroupRightsCannotBeWritten)
{
    for (const char *s : {"1.Form Name", "2.경비계정", "3.거래처", "4.버스노선", "5.매체코드", "6.키워드입금지급관리",
                          "7.제작견적서", "8.제작항목코드", "9.제작종목코드", "10.제작규격코드", "11.매체사계정코드"}) {
        const TUploadKindInfo *k = ExcelUpload::kind(QString::fromUtf8(s));
        ASSERT_TRUE(k) << s;
        EXPECT_TRUE(k->check && k->write) << s;
    }
    // Group rights are known as a kind but have neither function, so a caller must test check and
    // write before calling them. The string shares its number 9 with the job kind codes, which is
    // why the whole text and not the number identifies a kind.
    const TUploadKindInfo *g = ExcelUpload::kind(QStringLiteral("9.그룹권한"));
    ASSERT_TRUE(g);
    EXPECT_FALSE(g->check);
    EXPECT_FALSE(g->write);
    EXPECT_EQ(ExcelUpload::kind(QStringLiteral("7. 제작견적서")), nullptr); // compared exactly
}

// ---- a failure during the write undoes the whole run ----

class UploadWrite : public DbTest
{
protected:
    // Logs in a fixed user but seeds nothing; each test makes just the rows its rules need, and a
    // count of 0 afterwards then means that nothing was written.
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs(QStringLiteral("999001"));
    }
};

TEST_F(UploadWrite, ClientCodeTwiceInTheSheetPassesTheCheckButWritesNothing)
{
    // With the headings in row 1 the second A0001 stands in row 4. Two clients and a brand could
    // already be in place by then, so the zero counts below show the whole run being undone. The
    // check compares codes with the database and does not report a repeat inside the sheet.
    const TUploadSheet sheet =
        sheetOf("3.거래처", {clientHeads, clientRow("A0001", "A"), clientRow("A0002", "A"), clientRow("A0001", "A")});
    EXPECT_EQ(CheckClients(sheet).result(), "OK");
    const TUploadResult res = UploadClients(sheet);
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(res.failedRow, 4);
    EXPECT_TRUE(res.message.startsWith("실패.\r\r4번째 Record")) << res.message.toStdString();
    EXPECT_TRUE(res.memo.join("").contains("4번째")) << res.memo.join("").toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM client"), 0);
    EXPECT_EQ(count("SELECT COUNT(*) FROM brand"), 0);
}

// The expense item screen's export: a title in A2, the headings in row 3 in its own order.
TEST_F(UploadWrite, ExpenseAccountExportUploadsAgain)
{
    // Here 사용여부 stands before 예산적용, the reverse of the sheet in kindCases. Reading by position
    // would swap the two flags; the stored N/1 below shows that columns are found by their
    // headings.
    const QStringList heads = {"계정코드", "계정명", "사용여부", "예산적용", "회계매치계정", "전표처리여부"};
    const TUploadSheet sheet = sheetOf("2.경비계정", {{}, {"경비계정코드"}, heads, {"10100", "여비교통비", "", "", "", ""},
                                                  {"10101", "시내교통비", "N", "1", "81200", ""}});
    ASSERT_EQ(sheet.count(), 2);
    // Index 0 is the first data row, and sheetRow turns it back into the row Excel shows: blank,
    // title and headings take rows 1 to 3, so the data starts at 4.
    EXPECT_EQ(sheet.sheetRow(0), 4);
    const TUploadCheck check = CheckExpenseAccounts(sheet, TUploadContext::current());
    EXPECT_EQ(check.result(), "OK") << check.message.toStdString();
    const TUploadResult res = UploadExpenseAccounts(sheet, TUploadContext::current(), {});
    ASSERT_TRUE(res.ok) << res.message.toStdString();
    EXPECT_EQ(str("SELECT kb_acnm || '/' || kb_stat || '/' || kb_term FROM kb010t WHERE kb_accd = '10101'"), "시내교통비/N/1");
    // A sheet whose column A never names the heading keeps row 1 as its headings.
    EXPECT_EQ(sheetOf("2.경비계정", {{"코드"}, {"10101"}}).count(), 1);
}

TEST_F(UploadWrite, ClientRowWithoutItsKeysStopsTheWholeRunInsteadOfCommittingTheRowsBefore)
{
    // The check refuses such a row; a write started anyway keeps nothing.
    const TUploadSheet sheet = sheetOf("3.거래처", {clientHeads, clientRow("A0001", "A"), clientRow("A0002", "A", "")});
    // The write is called without the check on purpose. Row 2 is complete and row 3 has no name,
    // so the count of 0 shows that the good row before the failure was not kept.
    const TUploadResult res = UploadClients(sheet);
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(res.failedRow, 3);
    EXPECT_TRUE(res.error.contains("거래처코드 또는 거래처명 또는 거래처구분이 없습니다."));
    EXPECT_EQ(count("SELECT COUNT(*) FROM client"), 0);
}

// The check notices a repeated account code only in neighbouring rows, as the next test shows.
// Here acct01 stands in rows 2 and 5, so the key of the table has to catch it, and the three rows
// before it are undone.
TEST_F(UploadWrite, MediaAccountTwiceApartPassesTheCheckAndTheWriteFailsOnTheKey)
{
    makeClient("A0001");
    const QStringList h = {"계정코드", "-", "광고주", "지급", "충전", "발행"};
    const TUploadSheet sheet = sheetOf("11.매체사계정코드", {h,
                                                            {"acct01", "", "A0001", "1", "1", "01"},
                                                            {"acct02", "", "A0001", "1", "1", "01"},
                                                            {"acct03", "", "A0001", "1", "1", "01"},
                                                            {"acct01", "", "A0001", "1", "1", "01"}});
    // The media company is part of the key and is named in the failure message together with the
    // account code.
    const TUploadContext ctx{QStringLiteral("B0001"), QStringLiteral("999001")};
    EXPECT_EQ(CheckMediaAccounts(sheet, ctx).result(), "OK");
    const TUploadResult res = UploadMediaAccounts(sheet, ctx);
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(res.failedRow, 5);
    EXPECT_TRUE(res.message.startsWith("실패.[B0001 acct01] \r\r")) << res.message.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM me502t"), 0);
}

TEST_F(UploadWrite, NeighbouringAccountRowsWithOneCodeGiveTheDuplicateLineOnTheSecond)
{
    makeClient("A0001");
    // Row 3 repeats row 2 and is the one reported. Row 4 breaks three rules: its code has 14
    // characters where 12 are allowed, and the blank advertiser fails both the length rule and the
    // lookup. The check therefore goes on after a finding and gathers them in sheet order.
    const TUploadSheet sheet = sheetOf("11.매체사계정코드", {{"계정코드", "-", "광고주"},
                                                            {"acct01", "", "A0001"},
                                                            {"acct01", "", "A0001"},
                                                            {"acct0123456789", "", ""}});
    const TUploadCheck c = CheckMediaAccounts(sheet, {QStringLiteral("B0001"), {}});
    EXPECT_EQ(c.memo, QStringList({"3번째 계정코드(acct01)와 같은것이 Excel에 있습니다.",
                                   "4번째 계정코드(acct0123456789)의 길이는 영문 12자까지 입니다.",
                                   "4번째 광고주코드값[]이 불명확 합니다. 5자리여야 합니다.",
                                   "4번째 광고주코드()가 데이터베이스에 없습니다."}));
}

// The quantity "1개" is text that cannot be read as a number. It must stop the run with its row
// named rather than be taken as 0, and the valid line in row 2 must go with it.
TEST_F(UploadWrite, UnreadableNumberInAnEstimateLineUndoesLinesFeeAndTotals)
{
    seedEstimate();
    const TUploadSheet sheet =
        sheetOf("7.제작견적서", {estimateHeads,
                                 {"G201701001", "2000", "촬영", "#1", "#1000", "#1000", "2017-01-05", "123456", "", "#10"},
                                 {"G201701001", "2100", "편집", "1개", "#500", "#500", "2017-01-06", "123456", "", ""}});
    const TUploadResult res = UploadEstimateLines(sheet);
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(res.failedRow, 3);
    EXPECT_TRUE(res.error.contains("수량[1개]")) << res.error.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr120t"), 0);
    // Null, not 0: the job row must look as if no upload had touched it.
    EXPECT_TRUE(Db::scalar("SELECT ga_gjm1 FROM tr110t WHERE ga_krno = 'G201701001'").isNull());
}

// ---- clients ----

TEST_F(UploadWrite, ClientsAreStoredWithTheirComputedColumnsAndAdvertisersGetTheirBrand)
{
    // These rows each take a different path to the stored number: 13 digits for business kind 2, a
    // number that already has dashes, one too short to format, and a business kind of two
    // characters.
    QStringList individual = clientRow("D0001", "D", "홍길동", "2", "8001011234567");
    QStringList dashed = clientRow("C0001", "C", "외주처", "1", "123-45-67890");
    QStringList shortNo = clientRow("C0002", "C", "짧은번호", "1", "12");
    QStringList otherKind = clientRow("C0003", "C", "기타", "12", "1234567890");
    const TUploadSheet sheet = sheetOf("3.거래처", {clientHeads, clientRow("A0001", "A", QString(41, u'가').left(45)),
                                                   clientRow("B0001", "B"), individual, dashed, shortNo, otherKind});
    // The name of 41 characters is refused by the check; the write would cut it to 40.
    const TUploadCheck check = CheckClients(sheet);
    // The long name is the single finding. The short number and the business kind "12" pass the
    // check, so what is stored for them below is decided by the write alone.
    EXPECT_EQ(check.memo.size(), 1);
    EXPECT_TRUE(check.memo.value(0).startsWith("2번째 거래처 명["));
    // The upload is run in spite of that finding to show what the write does with such a row.
    ASSERT_TRUE(UploadClients(sheet).ok);

    // A column name cannot be bound as a parameter, so it is put into the text of the statement,
    // while the code is bound. The result stays a QVariant because the caller has to tell null
    // from empty.
    auto col = [](const char *column, const char *code) {
        return Db::scalar(QStringLiteral("SELECT %1 FROM client WHERE ad_clcd = :p_ad_clcd").arg(QLatin1String(column)),
                          {{":p_ad_clcd", QString::fromLatin1(code)}});
    };
    EXPECT_EQ(col("ad_clnm", "A0001").toString(), QString(40, u'가'));
    EXPECT_EQ(col("ad_gucd", "A0001").toString(), "A0001");
    EXPECT_EQ(col("ad_gucd", "B0001").toString(), "");
    EXPECT_EQ(col("ad_saup", "A0001").toString(), "123-45-67890");
    EXPECT_EQ(col("ad_chek", "A0001").toString(), "1");
    EXPECT_EQ(col("ad_saup", "D0001").toString(), "800101-1234567");
    EXPECT_EQ(col("ad_chek", "D0001").toString(), "2");
    EXPECT_EQ(col("ad_saup", "C0001").toString(), "123-45-67890");
    // A number too short to format is stored as an empty text, whereas the unknown business kind
    // of C0003 leaves the number null and is itself stored as "2". The two outcomes must stay
    // distinct.
    EXPECT_EQ(col("ad_saup", "C0002").toString(), "");
    EXPECT_FALSE(col("ad_saup", "C0002").isNull());
    EXPECT_TRUE(col("ad_saup", "C0003").isNull());
    EXPECT_EQ(col("ad_chek", "C0003").toString(), "2");
    EXPECT_EQ(col("ad_mail", "B0001").toString(), "tax@example.kr");
    EXPECT_EQ(col("ad_sgpo", "B0001").toString(), "02-000-0002");
    // Active, with empty texts rather than no values.
    EXPECT_EQ(count("SELECT COUNT(*) FROM client WHERE ad_stat = '' AND ad_youl = '' AND ad_juso2 = ''"), 6);
    // Of the six clients only A0001 is an advertiser, and it alone gets the brand row 000.
    EXPECT_EQ(count("SELECT COUNT(*) FROM brand"), 1);
    EXPECT_EQ(str("SELECT br_brnm FROM brand WHERE br_clcd = 'A0001' AND br_brcd = '000'"), "기업PR");
}

// Kind 1 splits ten digits as 3-2-5 and kind 2 splits thirteen as 6-7. A value that has its dashes
// is returned unchanged. "12" gives "12--", the first piece followed by two empty ones, which is
// why the client upload has to deal with short numbers itself.
TEST(UploadClientNumbers, RegistrationNumberFormsFollowTheBusinessKind)
{
    EXPECT_EQ(FormatRegistrationNo("1234567890", "1"), "123-45-67890");
    EXPECT_EQ(FormatRegistrationNo("8001011234567", "2"), "800101-1234567");
    EXPECT_EQ(FormatRegistrationNo("123-45-67890", "1"), "123-45-67890");
    EXPECT_EQ(FormatRegistrationNo("12", "1"), "12--");
    EXPECT_EQ(FormatRegistrationNo("", "1"), "");
}

TEST_F(UploadWrite, ClientCheckReportsEveryRuleOfEveryRow)
{
    // Makes A0009 a code that is already taken, for the last row of the sheet.
    makeClient("A0009");
    QStringList twoFaults = clientRow("A001", "A", "");
    QStringList kind12 = clientRow("A0002", "12");
    QStringList rep21 = clientRow("A0003", "A");
    // Index 5 is the representative's name. 21 characters are refused and 20 pass, so the limit
    // counts characters whatever the script, although the message speaks of 10 for Korean.
    rep21[5] = QString(21, u'김');
    QStringList rep20 = clientRow("A0004", "A");
    rep20[5] = QString(20, u'김');
    QStringList longCode = clientRow("A12345", "A");
    QStringList exists = clientRow("A0009", "");
    const TUploadCheck c = CheckClients(sheetOf("3.거래처", {clientHeads, twoFaults, kind12, rep21, rep20, longCode, exists}));
    EXPECT_EQ(c.result(), "NO");
    // The order is by row and then by rule, and it is compared exactly. The two equal lines for
    // row 3 are expected: a kind of two characters is reported twice, while the blank kind in row
    // 7 is reported once. Row 5, with the name of 20 characters, adds nothing.
    EXPECT_EQ(c.memo, QStringList({
                          "2번째 거래처 코드[A001]가 불명확 합니다. 5자리여야 합니다.",
                          "2번째 거래처 명이 불명확 합니다. 거래쳐명이 있어야 합니다.",
                          "3번째 거래처 구분[12]이 불명확 합니다. 영문 1자리여야 합니다.",
                          "3번째 거래처 구분[12]이 불명확 합니다. 영문 1자리여야 합니다.",
                          "4번째 대표자 명[" + QString(21, u'김') + "]이 너무 큽니다. 한글 10자 영문 20자 이내 이내입니다.",
                          "6번째 거래처 코드[A12345]가 불명확 합니다. 5자리여야 합니다.",
                          "7번째 거래처 구분[]이 불명확 합니다. 영문 1자리여야 합니다.",
                          "7번째 거래처코드[A0009]가 이미 데이터베이스에 있습니다.",
                      }));
}

TEST_F(UploadWrite, ClientTemplateExampleAndHintRowsAreNotReadAsClients)
{
    // Laid out as the client master's import template: row 2 the example with hints,
    // C3:C8 the kinds, G3 the business kinds; the user's clients follow.
    QStringList example = clientRow("A0001", "A,B,C,D,E,V 중 한개", "(주)예시광고", "1,2 중 한 개값", "000-00-00000");
    QList<QStringList> rows = {clientHeads, example};
    const QStringList hints = {"A:광고주", "B:매체사", "C:거래처", "D:개인", "E:은행", "V:대행사"};
    for (int k = 0; k < hints.size(); ++k) {
        // Seven empty cells reach column G. Index 2 is column C with the kinds and index 6 is
        // column G, which is filled in the first hint row only.
        QStringList r(7);
        r[2] = hints.at(k);
        if (k == 0)
            r[6] = "1 :사업자,2: 개인";
        rows << r;
    }
    rows << clientRow("A0100", "A") << clientRow("B0100", "B");
    const TUploadSheet sheet = sheetOf("3.거래처", rows);
    ASSERT_EQ(sheet.count(), 2);
    // Headings, example and six hints take rows 1 to 8. The skipped rows must not shift the row
    // numbers, or findings would name the wrong row to the user.
    EXPECT_EQ(sheet.sheetRow(0), 9);
    EXPECT_EQ(CheckClients(sheet).result(), "OK");
    ASSERT_TRUE(UploadClients(sheet).ok);
    EXPECT_EQ(str("SELECT LIST(ad_clcd, ',') FROM (SELECT ad_clcd FROM client ORDER BY ad_clcd)"), "A0100,B0100");
}

TEST_F(UploadWrite, TheClientMastersOwnImportTemplateFilledInUploadsOnlyTheUsersRows)
{
    // Uses the workbook the client master really produces, so a change to that template that the
    // upload cannot follow shows up here, unlike in the test above, which imitates the layout.
    auto book = ClientLogic::importTemplateWorkbook();
    TWorksheet *ws = book->activeSheet();
    const QStringList mine = clientRow("A0100", "A");
    // Row 9 is the first one below the example and the hints of the template.
    for (int c = 0; c < mine.size(); ++c)
        ws->setText(9, c + 1, mine.at(c));
    const QString file = QDir(TestSupport::newTempFolder(QStringLiteral("tpl"))).filePath(QStringLiteral("clients.xlsx"));
    ASSERT_TRUE(book->saveAs(file));
    // The template's sheet has its own name, so it is passed on instead of the default.
    const TUploadSheet sheet = readFile(file, "3.거래처", ws->name());
    ASSERT_EQ(sheet.count(), 1);
    // Rows count from 0 and columns from 1 in this call, so this is column B of the first data
    // row.
    EXPECT_EQ(sheet.cell(0, 2), "A0100");
    EXPECT_EQ(CheckClients(sheet).result(), "OK");
    ASSERT_TRUE(UploadClients(sheet).ok);
    EXPECT_EQ(count("SELECT COUNT(*) FROM client"), 1);
}

TEST_F(UploadWrite, TenThousandClientsCheckAndUploadInOneTransaction)
{
    // The codes run A0000, B0001, A0002 and so on up to B9999. They are all different, and half of
    // them are advertisers, which gives the 5000 brands expected at the end.
    QList<QStringList> rows = {clientHeads};
    for (int i = 0; i < 10000; ++i)
        rows << clientRow(QString::fromLatin1(i % 2 ? "B" : "A") + QStringLiteral("%1").arg(i, 4, 10, QLatin1Char('0')),
                          i % 2 ? "B" : "A");
    const TUploadSheet sheet = sheetOf("3.거래처", rows);
    ASSERT_EQ(sheet.count(), 10000);
    EXPECT_EQ(CheckClients(sheet).result(), "OK");
    int calls = 0, last = -1;
    // The callback gets the index of the row, counted from 0, and the total. One call per row
    // ending at 9999 is what a progress bar needs to reach its end.
    const TUploadResult res = UploadClients(sheet, {}, [&](int index, int n) {
        ++calls;
        last = index;
        EXPECT_EQ(n, 10000);
    });
    ASSERT_TRUE(res.ok) << res.message.toStdString();
    EXPECT_EQ(calls, 10000);
    EXPECT_EQ(last, 9999);
    EXPECT_EQ(count("SELECT COUNT(*) FROM client"), 10000);
    EXPECT_EQ(count("SELECT COUNT(*) FROM brand"), 5000);
}

// ---- bus routes ----

TEST_F(UploadWrite, BusesAreInsertedOrRefreshedAndASecondRowOfOneBusUpdatesIt)
{
    makeClient("B0001");
    // The bus exists with old texts, a mark in bs_stat and end dates. The first sheet row names
    // the same company, route, sub-number and bus, so it must refresh this record instead of
    // adding another.
    Db::exec("INSERT INTO bs302t (bs_mscd, bs_nsno, bs_sbno, bs_bs01, bs_bs02, bs_nsnm, bs_bsku, bs_stat, bs_endd, bs_endt) "
             "VALUES ('B0001', '110', '00', '1456', '옛지역', '옛노선', '옛구분', '*', '2020-01-01', '2020-01-01')");
    // Rows 2 and 3 both name bus 2000, which is new: the first inserts it and the second updates
    // it, so a repeat is no error for this kind. The route name of 45 characters is cut to 40 by
    // the write, and the check lets it pass.
    const TUploadSheet sheet =
        sheetOf("4.버스노선", {busHeads,
                              {"1", "B0001", "110", "00", "시청-분당노선", "서울7거", "1456", "시내버스"},
                              {"2", "B0001", "110", "00", "노선", "서울7바", "2000", "마을버스"},
                              {"3", "B0001", "110", "00", QString(45, u'노'), "서울7사", "2000", "광역버스"}});
    EXPECT_EQ(CheckBusRoutes(sheet).result(), "OK");
    ASSERT_TRUE(UploadBusRoutes(sheet).ok);
    QSqlQuery q = Db::exec("SELECT bs_bs02, bs_nsnm, bs_bsku, bs_stat, bs_endd, bs_endt FROM bs302t WHERE bs_bs01 = '1456'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), "서울7거");
    EXPECT_EQ(q.value(1).toString(), "시청-분당노선");
    EXPECT_EQ(q.value(2).toString(), "시내버스");
    // The mark and bs_endd are emptied by the refresh, so a bus that is in the sheet again loses
    // them.
    EXPECT_EQ(q.value(3).toString(), "");
    EXPECT_EQ(q.value(4).toString(), "");
    EXPECT_EQ(q.value(5).toString(), "2020-01-01"); // never touched by the upload
    EXPECT_EQ(count("SELECT COUNT(*) FROM bs302t WHERE bs_bs01 = '2000'"), 1);
    // The later row wins, so the order of the rows in the sheet matters.
    EXPECT_EQ(str("SELECT bs_bsku FROM bs302t WHERE bs_bs01 = '2000'"), "광역버스");
    EXPECT_EQ(str("SELECT bs_nsnm FROM bs302t WHERE bs_bs01 = '2000'"), QString(40, u'노'));
}

TEST_F(UploadWrite, BusCheckStopsAtTheFirstFailingRule)
{
    makeClient("B0001");
    // The cases follow the order of the rules, and each row passes the rules before its own. B001,
    // for example, starts with the right letter and fails on its length, and B0002 has the right
    // length and fails on the lookup.
    struct Case {
        QStringList row;
        QString message;
    } cases[] = {
        {{"1", "", "110", "00", "", "", "1", "k"}, "1번째 거래처 코드값 첫 자리는 [B]로 시작 해야 합니다."},
        {{"1", "B001", "110", "00", "", "", "1", "k"}, "1번째 거래처 코드가 불명확 합니다. 5자리여야 합니다."},
        {{"1", "B0002", "110", "00", "", "", "1", "k"}, "1번째 거래처코드(B0002)가 데이터베이스에 없습니다."},
        {{"1", "B0001", "", "00", "", "", "1", "k"}, "1번째 노선번호가 없습니다."},
        {{"1", "B0001", "110", "", "", "", "1", "k"}, "1번째 SUBNO가 불명확 합니다. 2자리가 있어야 합니다."},
        {{"1", "B0001", "110", "00", "", "", "", "k"}, "1번째 번스번호가 불명확 합니다."},
        {{"1", "B0001", "110", "00", "", "", "1", ""}, "1버스구분 값이 불명확 합니다."},
    };
    for (const Case &c : cases) {
        // A fresh sheet per case keeps the faults apart, because this check gives a single
        // message. The number in it counts data rows, so sheet row 2 is the first.
        const TUploadCheck r = CheckBusRoutes(sheetOf("4.버스노선", {busHeads, c.row}));
        EXPECT_EQ(r.result(), "NO");
        EXPECT_EQ(r.message, c.message);
    }
}

// ---- estimate lines ----

TEST(UploadEstimateFee, FeeIsTheRateOfTheBaseDownToThousands)
{
    // 16.75 % of 1,234,567 is 206,789.97, which is cut to 206,000. The rate is in percent.
    EXPECT_EQ(EstimateFee(16.75, 1234567), 206000);
    // The fee would be 700, less than one thousand, so nothing is left of it.
    EXPECT_EQ(EstimateFee(10, 7000), 0);
    EXPECT_EQ(EstimateFee(13, 7000000), 910000);
    EXPECT_EQ(EstimateFee(15, 1999999), 299000);
    // The exact product is 188,000. Binary arithmetic can land a hair below such a value, and
    // cutting that down would give 187,000, so the calculation has to hold the exact thousand.
    EXPECT_EQ(EstimateFee(15.04, 1250000), 188000);
    EXPECT_EQ(EstimateFee(17.65, 1000000), 176000);
    // With false as the last argument the cut to thousands is left out: 17.65 % of 1,000,000 stays
    // 176,500.
    EXPECT_EQ(EstimateFee(17.65, 1000000, false), 176500);
    EXPECT_DOUBLE_EQ(EstimateFee(10, 999999, false), 99999.9);
    // The raw fee is -550. Cutting toward zero would give 0; rounding down gives -1,000.
    EXPECT_EQ(EstimateFee(10, -5500), -1000); // down to the next lower thousand
}

TEST_F(UploadWrite, EstimateLinesGetNumbersFeeMarksTheFeeLineAndTheJobTotals)
{
    seedEstimate();
    // The rows cover the borders of the fee rules in one sheet: an item below 2000, two lines of
    // one item, a line with quantity 0 that still has an amount, one with the "Fe" mark and one
    // above 9000. The job number is spelled both with and without dashes.
    const TUploadSheet sheet = sheetOf(
        "7.제작견적서",
        {estimateHeads,
         {"G-2017-01-001", "1010", "기획료", "#2", "#100000", "#200000", "2017-01-01", "123456", "", ""},
         {"G-2017-01-001", "2000", "촬영", "#1", "#1000000", "#1000000", "2017-01-02", "123456", "", "#16.75"},
         {"G201701001", "2000", "촬영2", "#0", "#0", "#234567", "2017-01-03", "123456", "", "#5"},
         {"G201701001", "8999", "외주", "#1", "#500000", "#500000", "2017-01-04", "123456", "외주", ""},
         {"G201701001", "9100", "기타", "#1", "#1", "#777", "2017-01-05", "123456", "", ""}});
    const TUploadCheck check = CheckEstimateLines(sheet);
    ASSERT_EQ(check.result(), "OK") << check.memo.join('\n').toStdString();
    ASSERT_TRUE(UploadEstimateLines(sheet).ok);

    QSqlQuery q = Db::exec("SELECT gb_hmcd, gb_hmno, gb_suym, gb_suyl, gb_wjkb, gb_revn FROM tr120t "
                           "WHERE gb_krno = 'G201701001' ORDER BY gb_hmcd, gb_hmno");
    QStringList got;
    while (q.next())
        got << QStringLiteral("%1/%2/%3/%4/%5/%6")
                   .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                        q.value(4).isNull() ? "-" : q.value(4).toString(), q.value(5).toString());
    // 1010 has no fee even with a quantity; every line takes the sheet's one rate (the
    // first given); quantity 0 has no fee; the "Fe" line carries "1".
    EXPECT_EQ(got, QStringList({"1010/01/N/0/-/0", "2000/01/Y/16.75/-/0", "2000/02/N/0/-/0", "8999/01/Y/16.75/1/0",
                                "9000/01//16.75/-/0", "9100/01/Y/16.75/-/0"}))
        << got.join(' ').toStdString();
    // Base: 2000..8999 without the "Fe" mark = 1,234,567; fee 206,000.
    EXPECT_EQ(Db::scalar("SELECT gb_amnt FROM tr120t WHERE gb_hmcd = '9000'").toDouble(), 206000);
    EXPECT_EQ(str("SELECT gb_desc FROM tr120t WHERE gb_hmcd = '9000'"), "수수료(16.75%)");
    // The fee line has no row of its own in the sheet; it carries the date of the last row, which
    // is also the latest, and the job's estimate date below is the same.
    EXPECT_EQ(str("SELECT gb_date FROM tr120t WHERE gb_hmcd = '9000'"), "2017-01-05");
    // Total: the lines below 9000 (200,000 + 1,234,567 + 500,000) plus the fee; 9100 is not counted.
    EXPECT_EQ(Db::scalar("SELECT ga_gjm1 FROM tr110t WHERE ga_krno = 'G201701001'").toDouble(), 2140567);
    EXPECT_EQ(Db::scalar("SELECT ga_gjm3 FROM tr110t WHERE ga_krno = 'G201701001'").toDouble(), 2140567);
    EXPECT_EQ(str("SELECT ga_gjd1 FROM tr110t WHERE ga_krno = 'G201701001'"), "2017-01-05");
}

// Rows above the one that gives the rate carry it too: a fee mark "Y" with rate 0 is a line
// the estimate editor refuses to save again.
TEST_F(UploadWrite, EstimateRowsAboveTheRateTakeTheSheetsRate)
{
    seedEstimate();
    const TUploadSheet sheet =
        sheetOf("7.제작견적서", {estimateHeads,
                                 {"G201701001", "2100", "편집", "#1", "#500000", "#500000", "2017-01-02", "123456", "", ""},
                                 {"G201701001", "2000", "촬영", "#1", "#750000", "#750000", "2017-01-03", "123456", "", "#15.04"}});
    ASSERT_TRUE(UploadEstimateLines(sheet).ok);
    // Both lines below 9000 must carry 15.04, although the first stands above the row that gives
    // it. The rate therefore has to be known before the first line is written.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr120t WHERE gb_suym = 'Y' AND gb_suyl = 15.04 AND gb_hmcd < '9000'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr120t WHERE gb_suym = 'Y' AND gb_suyl = 0"), 0);
    // 15.04 % of 1,250,000 is exactly 188,000.
    EXPECT_EQ(Db::scalar("SELECT gb_amnt FROM tr120t WHERE gb_hmcd = '9000'").toDouble(), 188000);
}

TEST_F(UploadWrite, EstimateWithoutRateHasNoFeeLineAndTotalsTheLinesBelowTheFeeItems)
{
    seedEstimate();
    // A rate of 0 counts as no rate, the same as a blank cell. No fee line is written, and the
    // total is just 1,000 + 500.
    const TUploadSheet sheet =
        sheetOf("7.제작견적서", {estimateHeads,
                                 {"G201701001", "2000", "촬영", "#1", "#1000", "#1000", "2017-01-02", "123456", "", "#0"},
                                 {"G201701001", "2100", "편집", "#1", "#500", "#500", "2017-01-03", "123456", "", ""}});
    ASSERT_TRUE(UploadEstimateLines(sheet).ok);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr120t WHERE gb_hmcd >= '9000'"), 0);
    EXPECT_EQ(Db::scalar("SELECT ga_gjm1 FROM tr110t WHERE ga_krno = 'G201701001'").toDouble(), 1500);
}

TEST_F(UploadWrite, EstimateSheetOfSeveralJobsIsRefusedByTheCheckAndByTheWrite)
{
    // Both jobs exist and have no lines, so the change of job in row 3 is the only thing wrong.
    seedEstimate();
    const TUploadSheet sheet =
        sheetOf("7.제작견적서", {estimateHeads,
                                 {"G201701001", "2000", "촬영", "#1", "#1000", "#1000", "2017-01-02", "123456", "", "#10"},
                                 {"G201701002", "2100", "편집", "#1", "#500", "#500", "2017-01-03", "123456", "", ""}});
    const TUploadCheck c = CheckEstimateLines(sheet);
    EXPECT_EQ(c.result(), "NO");
    EXPECT_EQ(c.memo, QStringList({"3번째 JOB No+[G201701002]가 첫 행의 JOB No+[G201701001]와 다릅니다. "
                                   "한 시트에는 한 JOB의 견적만 올릴 수 있습니다."}));
    // The write repeats the test on its own and does not rely on the check having been run. The
    // line of the first job, which is valid by itself, is not kept either.
    const TUploadResult res = UploadEstimateLines(sheet);
    EXPECT_FALSE(res.ok);
    EXPECT_EQ(res.failedRow, 3);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr120t"), 0);
}

// The check passed, then another user's estimate lines came into the job (another upload,
// or the estimate editor): the upload asks again inside its write and is refused with the
// job's message, whether the other lines took its numbers or not; nothing of it is written.
TEST_F(UploadWrite, EstimateIntoAJobThatGotLinesSinceTheCheckIsRefusedInsideTheWrite)
{
    // In the first case the foreign line has another item, so no key would collide and only the
    // repeated question can refuse the upload. In the second it holds the very number the upload
    // would use.
    const struct {
        const char *name, *other;
    } cases[] = {
        {"another item", "INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno, gb_amnt) VALUES ('G201701001', '0', '2100', '01', 5)"},
        {"the same item and number", "INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno, gb_amnt) VALUES ('G201701001', '0', '2000', '01', 5)"},
    };
    seedEstimate();
    const TUploadSheet sheet =
        sheetOf("7.제작견적서", {estimateHeads, {"G201701001", "2000", "촬영", "#1", "#1000", "#1000", "2017-01-02", "123456", "", "#10"}});
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the foreign line of the previous case, since the check must pass at the start of
        // each one.
        Db::exec("DELETE FROM tr120t");
        ASSERT_EQ(CheckEstimateLines(sheet).result(), "OK");
        // Stands for the moment between check and write: the sheet has been accepted, then the
        // line arrives from elsewhere.
        TestSupport::asOtherUser(QString::fromUtf8(c.other));
        // Taken after the foreign line went in, so the comparison also shows that the refused
        // upload left that line alone.
        const QString before = TestSupport::snapshot({"tr110t", "tr120t"});
        const TUploadResult res = UploadEstimateLines(sheet);
        EXPECT_FALSE(res.ok);
        // error holds the bare reason, while message wraps it in the failure prefix and the sheet
        // row for the user.
        EXPECT_EQ(res.error, "해당 JOB No+[G201701001]에 데이터가 있습니다.");
        EXPECT_EQ(res.message, "실패.\r\r2번째 Record : 해당 JOB No+[G201701001]에 데이터가 있습니다.");
        EXPECT_EQ(TestSupport::snapshot({"tr110t", "tr120t"}), before);
    }
}

TEST_F(UploadWrite, EstimateFeeRateWithoutAnyFeeItemCodeIsRefusedByTheCheck)
{
    makeJob("G201701001");
    // No code from 9000 up is created, unlike in seedEstimate. A rate needs such a code to write
    // its fee line, so the sheet cannot be uploaded whole; without the rate the missing code would
    // not matter.
    makeCode("3", "2000");
    makeEmployee("123456");
    const TUploadSheet sheet =
        sheetOf("7.제작견적서", {estimateHeads,
                                 {"G201701001", "2000", "촬영", "#1", "#1000", "#1000", "2017-01-02", "123456", "", ""},
                                 {"G201701001", "2000", "촬영", "#1", "#1000", "#1000", "2017-01-02", "123456", "", "#12.5"}});
    const TUploadCheck c = CheckEstimateLines(sheet);
    EXPECT_EQ(c.memo, QStringList({"3번째 수수료율[12.5]이 있으나 수수료 항목코드(9000 이상)가 데이터베이스에 없습니다."}));
    // Called in spite of the finding: the write has to refuse as well, and the lines that are
    // valid by themselves stay out.
    EXPECT_FALSE(UploadEstimateLines(sheet).ok);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr120t"), 0);
}

TEST_F(UploadWrite, EstimateCheckFindsEveryFaultOfARow)
{
    seedEstimate();
    // The existing line has revision 1 while uploaded lines get revision 0, so a line of another
    // revision is enough for the job to count as filled.
    Db::exec("INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno) VALUES ('G201701002', '1', '2000', '01')");
    // The first row is wrong in the form of its values, the second mostly in their content.
    // 2017-1-1 is refused as unclear because it is not written in full, whereas 2017-02-30 has the
    // right form but names no day and gets a different message. The short job number G20170 alone
    // yields three findings: length, lookup and difference from the first row.
    const TUploadSheet sheet = sheetOf("7.제작견적서", {estimateHeads,
                                                       {"G-2017-01-002", "", "x", "", "", "", "2017-1-1", "12345", "", ""},
                                                       {"G20170", "7777", "x", "", "", "", "2017-02-30", "654321", "", ""}});
    // Earlier boxes are dropped so that the search at the end can only find one raised by this
    // check.
    TestMessages::clear();
    const TUploadCheck c = CheckEstimateLines(sheet);
    EXPECT_EQ(c.memo, QStringList({
                          "2번째 해당 JOB No+[G201701002]에 데이터가 있습니다.",
                          "2번째 항목코드가 불명확 합니다.",
                          "2번째 견적일자[2017-1-1]가 불명확 합니다.",
                          "2번째 사원번호[12345]가 불명확 합니다.",
                          "3번째 JOB No 값(G20170)이 불명확 합니다. 13자리여야 합니다.",
                          "3번째 JOB No+[G20170]가 데이터베이스에 없습니다.",
                          "3번째 JOB No+[G20170]가 첫 행의 JOB No+[G201701002]와 다릅니다. 한 시트에는 한 JOB의 견적만 올릴 수 있습니다.",
                          "3번째 항목코드[7777]가 데이터베이스에 없습니다.",
                          "3번째 견적일자[2017-02-30]가 맞지 않습니다.",
                          "3번째 사원번호[654321]가 테이터베이스에 없습니다.",
                      }));
    EXPECT_TRUE(TestMessages::contains("데이터베이스에 없습니다.!!")); // the job test's own box
}

// Crafted estimate sheets: each is refused with the row it names, and nothing of it (lines,
// fee line, totals) is written.
TEST_F(UploadWrite, CraftedEstimateSheetsAreRefusedByRowAndWriteNothing)
{
    seedEstimate();
    // Keeps the other cells valid, so a refusal can only come from the job, the description or the
    // amount.
    auto line = [](const QString &job, const QString &desc, const QString &amount) {
        return QStringList{job, "2000", desc, "#1", "#1000", amount, "2017-01-05", "123456", "", ""};
    };
    const QString longDesc(201, u'가');
    struct Case {
        const char *name;
        QStringList bad; // the second data row
        QString check;   // the check's finding, empty when only the write refuses
        QString error;   // the write's reason
    };
    // Qt's number parsing accepts "nan" and "inf", so a successful conversion does not prove an
    // amount usable and the write must test the value too. The long job number still has 11
    // characters once its dashes are gone, one more than the column takes, and must not be cut to
    // fit another job.
    const Case cases[] = {
        {"NaN amount", line("G201701001", "x", "nan"), {}, "금액[nan]이 숫자가 아닙니다."},
        {"infinite amount", line("G201701001", "x", "inf"), {}, "금액[inf]이 숫자가 아닙니다."},
        {"amount past 10^15", line("G201701001", "x", "1e308"), {}, "금액[1e308]이 숫자가 아닙니다."},
        {"negative huge amount", line("G201701001", "x", "-1e308"), {}, "금액[-1e308]이 숫자가 아닙니다."},
        {"job number past its column", line("G-2017-01-0011", "x", "#1000"),
         "3번째 JOB No 값(G-2017-01-0011)이 너무 깁니다. 10자리까지 입니다.",
         "JOB No 값(G-2017-01-0011)이 너무 깁니다. 10자리까지 입니다."},
        {"description past its column", line("G201701001", longDesc, "#1000"), "3번째 내용 값이 너무 깁니다. 200자까지 입니다.",
         "내용 값이 너무 깁니다. 200자까지 입니다."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The valid line comes first, so the bad one is in row 3 and the empty table shows that
        // row 2 was undone with it.
        const TUploadSheet sheet = sheetOf("7.제작견적서", {estimateHeads, line("G201701001", "촬영", "#1000"), c.bad});
        // The amounts are given without an expected finding: these cases pin down what the write
        // says and leave the check open.
        if (!c.check.isEmpty())
            EXPECT_TRUE(CheckEstimateLines(sheet).memo.contains(c.check)) << CheckEstimateLines(sheet).memo.join('\n').toStdString();
        const TUploadResult res = UploadEstimateLines(sheet);
        EXPECT_FALSE(res.ok);
        EXPECT_EQ(res.failedRow, 3);
        EXPECT_EQ(res.error, c.error);
        EXPECT_EQ(count("SELECT COUNT(*) FROM tr120t"), 0);
        EXPECT_TRUE(Db::scalar("SELECT ga_gjm1 FROM tr110t WHERE ga_krno = 'G201701001'").isNull());
    }

    // Headings only: no success without rows.
    const TUploadResult none = UploadEstimateLines(sheetOf("7.제작견적서", {estimateHeads}));
    // An empty sheet counts as a failure with its own message, so a user who picked the wrong file
    // is not told that the upload worked.
    EXPECT_FALSE(none.ok);
    EXPECT_EQ(none.message, "올릴 Data가 없습니다. Excel의 데이터 행을 확인해 주세요.");

    // An amount formula saved without its value (as a script writes it) is not read as 0.
    const QString file = QDir(TestSupport::newTempFolder("formula")).filePath("f.xlsx");
    // openpyxl stores a formula without a calculated value, which the workbook writer used
    // elsewhere here is not asked to do. The formula is in F2, the amount, and reading it as 0
    // would put a false total into the job.
    ExcelTestPython::run("import sys, openpyxl\n"
                         "wb = openpyxl.Workbook(); ws = wb.active; ws.title = 'Sheet1'\n"
                         "ws.append(['잡넘버', '항목코드', '내용', '수량', '단가', '금액', '견적일', '견적담당', 'Fe', '수수료율'])\n"
                         "ws.append(['G201701001', '2000', '촬영', 1, 1000, '=D2*E2', '2017-01-05', '123456', None, None])\n"
                         "wb.save(sys.argv[1])\n",
                         {file});
    const TUploadResult formula = UploadEstimateLines(readFile(file, "7.제작견적서"));
    EXPECT_FALSE(formula.ok);
    EXPECT_EQ(formula.failedRow, 2);
    // The message names the cell, because opening and saving the file in Excel is what stores the
    // missing value.
    EXPECT_EQ(formula.error, "2번째 Record의 F2 셀은 계산된 값이 저장되지 않은 수식입니다. Excel에서 파일을 열어 저장한 뒤 다시 올려 주세요.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr120t"), 0);
}

// ---- keyword deposits ----

TEST_F(UploadWrite, DepositsAndPaymentsAreNumberedPerMonthWithATwoDigitMonth)
{
    makeOnlineKind("1", "A");
    makeClient("A0001");
    makeClient("B0001");
    // The codes B9 and T9 appear nowhere in the sheet, so finding them in a written row shows that
    // they were taken from the employee's record.
    makeEmployee("123456", "B9", "T9");
    // March already has number 007, so its new rows must go on with 008 and 009, while April
    // starts at 001. The row has no in_desc, and the query below uses that to leave it out.
    Db::exec("INSERT INTO me630t (in_yymm, in_ilno) VALUES ('201603', '007')");
    // The months "3" and "03" must fall into one numbering. The first row also names a payee and a
    // bank and the second an advertiser; these do not belong to the row's direction and must not
    // be stored.
    const TUploadSheet sheet = sheetOf(
        "6.키워드입금지급관리",
        {depositHeads,
         {"2016", "3", "1", "A", "입금", "A0001", "B0001", "", "123456", "#3000000", "2016-03-02", "은행", "1", "x"},
         {"2016", "03", "2", "A", "지급", "A0001", "B0001", "", "", "#1000.5", "", "은행", "1-2", "예금주"},
         {"2016", "4", "1", "A", "입금", "A0001", "", "", "", "#10", "", "", "", ""}});
    EXPECT_EQ(CheckKeywordDeposits(sheet).result(), "OK");
    ASSERT_TRUE(UploadKeywordDeposits(sheet, {{}, QStringLiteral("999001")}).ok);
    EXPECT_EQ(count("SELECT COUNT(*) FROM me630t WHERE CHAR_LENGTH(in_yymm) <> 6"), 0);
    QSqlQuery q = Db::exec("SELECT in_yymm, in_ilno, in_clcd, in_mscd, in_gjcd, in_inmt, in_jimt, in_bknm, in_aebn, in_aetm, "
                           "in_insb FROM me630t WHERE in_desc IS NOT NULL ORDER BY in_yymm, in_ilno");
    QStringList got;
    // Null prints as "-" to keep it apart from an empty text. Amounts are first written with two
    // decimals and then lose their trailing zeros: 3000000.00 becomes 3000000 and 1000.50 becomes
    // 1000.5. The decimals have to be there first, or the pattern would eat the zeros of a whole
    // amount.
    auto v = [&](int i) {
        const QVariant x = q.value(i);
        if (x.isNull())
            return QStringLiteral("-");
        return x.typeId() == QMetaType::Double ? QLocale::c().toString(x.toDouble(), 'f', 2).remove(QRegularExpression("\\.?0+$"))
                                               : x.toString();
    };
    while (q.next())
        got << QStringList({v(0), v(1), v(2), v(3), v(4), v(5), v(6), v(7), v(8), v(9), v(10)}).join('/');
    // A deposit fills the advertiser and in_inmt, a payment the payee and in_jimt, with 0 in the
    // other amount. The two rows without an employee number have empty codes in place of B9 and
    // T9, and the last field is the user from the context.
    EXPECT_EQ(got, QStringList({"201603/008/A0001/-/-/3000000/0/-/B9/T9/999001",
                                "201603/009/-/B0001//0/1000.5/은행///999001",
                                "201604/001/A0001/-/-/10/0/-///999001"}))
        << got.join('\n').toStdString();
}

TEST_F(UploadWrite, DepositCheckStopsAtTheFirstFailingRow)
{
    makeOnlineKind("1", "A");
    makeClient("A0001");
    // A row that passes, reaching only to the date; the bank columns after it may be missing. The
    // cases are made from it by changing one cell.
    const QStringList ok = {"2016", "03", "1", "A", "x", "A0001", "", "", "", "#5", "2016-03-01"};
    // Takes the column as counted on the sheet, from 1, so 10 is the amount in column J.
    auto with = [&](int col, const QString &v) {
        QStringList r = ok;
        r[col - 1] = v;
        return r;
    };
    struct Case {
        QStringList row;
        QString message;
    } cases[] = {
        {with(2, "13"), "2번째 년,월이 잘못 되었습니다."},
        {with(1, "16"), "2번째 년,월이 잘못 되었습니다."},
        {with(1, ""), "2번째 년,월이 잘못 되었습니다."},
        {with(3, "3"), "2입금 지금 값은 1 or 2 이어야햐 합니다."},
        {with(4, "Z"), "2해당 구분 코드값[Z]이 데이터베이스에 없습니다."},
        {with(6, "a0001"), "2번째 광고주 코드의 첫 문자는 [A..Z] 사이의 값이어야 합니다."},
        {with(6, "A0002"), "2번째 광고주 코드 [A0002] 가 데이터베이스에 없습니다."},
        {with(7, "1B"), "2번째 치급처 코드의 첫 문자는 [A..Z] 사이의 값이어야 합니다."},
        {with(7, "B0002"), "2번째 지급처 코드 [B0002] 가 데이터베이스에 없습니다."},
        {with(9, "000000"), "2번째 사원번호 [000000] 가 데이터베이스에 없습니다."},
        {with(10, ""), "2번째 금액이 없습니다."},
        {with(10, "-5"), "2번째 금액 [-5] 이 숫자가 아닙니다."},
        {with(11, "2016-02-30"), "2번째 처리일자 [2016-02-30] 가 맞지 않습니다."},
    };
    // Replaces the third case, since clearing a year and a month takes two changes and the helper
    // makes one.
    QStringList both = ok;
    both[0] = both[1] = "";
    cases[2].row = both; // a row without year and month makes no year-month either
    for (const Case &c : cases) {
        // The valid row goes first, so the check has to pass it and stop at the second, which is
        // row 3 on the sheet and "2번째" in the messages.
        const TUploadCheck r = CheckKeywordDeposits(sheetOf("6.키워드입금지급관리", {depositHeads, ok, c.row}));
        EXPECT_EQ(r.message, c.message) << c.row.join(',').toStdString();
        EXPECT_EQ(r.firstBadRow, 3);
    }
    // A one-digit month is padded to two. "003" has too many digits and "0" is no month; both give
    // an empty text, which the check treats as a wrong year and month.
    EXPECT_EQ(DepositYearMonth("2016", "3"), "201603");
    EXPECT_EQ(DepositYearMonth("2016", "12"), "201612");
    EXPECT_EQ(DepositYearMonth("2016", "003"), "");
    EXPECT_EQ(DepositYearMonth("2016", "0"), "");
}

// ---- code tables ----

TEST_F(UploadWrite, ProductionCodesAreCheckedAndWrittenFromTheSameHeadedColumn)
{
    // The column headed "CODE" stands first here; the second column holds names.
    const TUploadSheet sheet = sheetOf("9.제작종목코드", {{"CODE", "종목명", "영문"}, {"01", "TV광고", "TV"}});
    // Reading the code from the second column, where it usually stands, would give "TV광고". Check
    // and write must find the same column, or the check would approve one value and the write
    // store another.
    EXPECT_EQ(CheckJobKindCodes(sheet).result(), "OK");
    ASSERT_TRUE(UploadJobKindCodes(sheet).ok);
    EXPECT_EQ(str("SELECT LIST(cd_code) FROM tr010t WHERE cd_iden = '1'"), "01");

    // This kind wants the heading CD_CODE, and CODE is not taken in its place even though the
    // column holds a valid code.
    const TUploadSheet noHeading = sheetOf("8.제작항목코드", {{"No", "CODE"}, {"1", "2000"}});
    const TUploadCheck c = CheckItemCodes(noHeading);
    EXPECT_EQ(c.result(), "NO");
    EXPECT_EQ(c.message, "Sheet 첫 행에 [CD_CODE] 제목의 열이 없습니다.");
    // The write looks for the heading itself and gives up without it, so it does not depend on the
    // check here.
    EXPECT_FALSE(UploadItemCodes(noHeading).ok);
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr010t WHERE cd_iden = '3'"), 0);
}

TEST_F(UploadWrite, ItemCodesCarryTheirEnglishNameAndAnExistingCodeUndoesTheRun)
{
    // 2100 is taken before the upload. The row with 2000 stands above it and is valid, so its
    // absence afterwards shows the undo.
    makeCode("3", "2100");
    const TUploadSheet sheet = sheetOf("8.제작항목코드", {itemHeads,
                                                          {"1", "2000", "제작비", "촬영", "", "", "", "Shooting"},
                                                          {"2", "2100", "제작비", "편집", "", "", "", "Edit"}});
    EXPECT_EQ(CheckItemCodes(sheet).result(), "OK"); // existing codes are not looked for
    const TUploadResult res = UploadItemCodes(sheet);
    EXPECT_FALSE(res.ok);
    EXPECT_TRUE(res.memo.last().startsWith("Error : "));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr010t WHERE cd_code = '2000'"), 0);

    // With the collision gone the same sheet goes through, which shows that the earlier failure
    // came from the existing code and from nothing in the sheet.
    Db::exec("DELETE FROM tr010t");
    ASSERT_TRUE(UploadItemCodes(sheet).ok);
    EXPECT_EQ(str("SELECT cd_ens2 FROM tr010t WHERE cd_code = '2000'"), "Shooting");
    EXPECT_EQ(str("SELECT cd_des2 FROM tr010t WHERE cd_code = '2100'"), "편집");
}

TEST_F(UploadWrite, FormRegisterRules)
{
    // Kind and class name together identify a form. The last two cases show it: TTR101F under "0"
    // is refused as present, and the same class under "1" passes.
    Db::exec("INSERT INTO adform (ad_kubn, ad_fmnm, ad_titl) VALUES ('0', 'TTR101F', 'x')");
    const QStringList h = {"구분", "-", "클래스", "설명", "ID", "기능", "관리"};
    // Where a rule has a limit, the cases stand on both sides of it: TABCDEFGHI has ten characters
    // and passes, TABCDEFGHIJ has eleven and does not. The rows leave out the seventh column,
    // which may be missing.
    struct Case {
        QStringList row;
        QString message; // empty: passes
    } cases[] = {
        {{"", "", "TX", "t", "1", "1"}, "1번째 프로그램 구분값이 불명확 합니다. 1자리여야 합니다."},
        {{"Z", "", "TX", "t", "1", "1"}, ""},
        {{"1", "", "", "t", "1", "1"}, "1번째 클래스 이름이 없습니다."},
        {{"1", "", "TABCDEFGHI", "t", "1", "1"}, ""},
        {{"1", "", "TABCDEFGHIJ", "t", "1", "1"}, "1번째 클래스 이름이 불명확 합니다. 영문 10자리이내 이어야 합니다."},
        {{"1", "", "TX", "", "1", "1"}, "1번째 폼 설명이 있어야 합니다."},
        {{"1", "", "TX", "t", "12345", "1"}, "1번째 폼 treeID가  너무 큽니다. 숫자 4자 이내입니다."},
        {{"1", "", "TX", "t", "1", "4"}, "1번째 기능의 문자는 [1..3] 사이의 값이어야 합니다."},
        {{"1", "", "TX", "t", "1", "12"}, "1번째 기능의 값이 너무 큽니다 숫자 1자 이내 이내입니다."},
        {{"0", "", "TTR101F", "t", "1", "1"}, "1번째 클래스 (구분코드:0클래스 이름:TTR101F)가 이미 데이터베이스에 있습니다."},
        {{"1", "", "TTR101F", "t", "1", "1"}, ""},
    };
    for (const Case &c : cases) {
        const TUploadCheck r = CheckFormRegister(sheetOf("1.Form Name", {h, c.row}));
        EXPECT_EQ(r.message, c.message) << c.row.join(',').toStdString();
        EXPECT_EQ(r.result(), c.message.isEmpty() ? "OK" : "NO");
    }
}

// ---- templates ----

struct TemplateCase {
    // One template writer with the headings its upload expects. The heading lists are shared with
    // the upload tests above where such a list exists, so template and upload are held to the same
    // wording.
    const char *name;
    QString kind;
    std::function<std::shared_ptr<TWorkbook>()> write;
    QStringList headers;
};

void PrintTo(const TemplateCase &c, std::ostream *os) { *os << c.name; }

// No database fixture is needed, because the templates are written and read back as files only.
class UploadTemplate : public ::testing::TestWithParam<TemplateCase>
{
};

// Saves the template and reads it as the matching upload would, so a user who fills in the file
// can count on its headings being found. The rows the template brings along must vanish in that
// reading.
TEST_P(UploadTemplate, HeadingsAsTheUploadReadsThemAndTheExampleIsNoData)
{
    const TemplateCase &c = GetParam();
    auto book = c.write();
    const QString file = QDir(TestSupport::newTempFolder(QStringLiteral("tpl"))).filePath(QStringLiteral("t.xlsx"));
    ASSERT_TRUE(book->saveAs(file));
    const TUploadSheet sheet = readFile(file, c.kind);
    EXPECT_EQ(sheet.headers, c.headers);
    EXPECT_EQ(sheet.count(), 0); // the template's example and notes are not uploaded
    TSheetData raw;
    ASSERT_TRUE(TSheetReader::read(file, QString(), raw));
    // Reading the file without the rules of the kind still finds the example. This shows that the
    // 0 above comes from skipping it and not from an empty template.
    EXPECT_GE(raw.rows.size(), 2);
    EXPECT_EQ(book->activeSheet()->format(1, 1).fillColor, QColor(255, 255, 0));
    EXPECT_EQ(book->activeSheet()->format(1, 1).bold, true);
}

INSTANTIATE_TEST_SUITE_P(Templates, UploadTemplate,
                         ::testing::Values(TemplateCase{"BusRoutes", "4.버스노선", WriteBusRouteTemplate, busHeads},
                                           TemplateCase{"MediaCodes", "5.매체코드", WriteMediaCodeTemplate,
                                                        {"코드", "매체명", "영문명", "매체사"}},
                                           TemplateCase{"KeywordDeposits", "6.키워드입금지급관리",
                                                        WriteKeywordDepositTemplate, depositHeads},
                                           TemplateCase{"EstimateLines", "7.제작견적서", WriteEstimateTemplate,
                                                        estimateHeads}),
                         [](const ::testing::TestParamInfo<TemplateCase> &i) { return std::string(i.param.name); });

TEST(UploadTemplateCells, TextColumnsKeepLeadingZerosAndTheDepositNotesAreInColumnA)
{
    auto book = WriteKeywordDepositTemplate();
    TWorksheet *ws = book->activeSheet();
    // "@" is Excel's text format. Without it Excel would turn a typed 03 into 3 and an employee
    // number such as 0000001 into 1.
    EXPECT_EQ(ws->columnFormat(1).numberFormat, QString("@"));
    EXPECT_EQ(ws->columnFormat(9).numberFormat, QString("@"));
    EXPECT_EQ(ws->cell(2, 2).text, "03");
    // The amount is a real number cell, so the example shows the user the type the column should
    // have.
    EXPECT_EQ(ws->cell(2, 10).type, TCellType::Number);
    // The notes stand in column A below the example, where the upload must tell them from data;
    // the template test above covers that with its count of 0.
    EXPECT_TRUE(ws->cell(4, 1).text.startsWith("C 셀의 입금지급"));
    EXPECT_TRUE(ws->cell(7, 1).text.startsWith("I 셀의 담당 사번"));
    EXPECT_EQ(ws->columnWidth(5), 30);
    auto est = WriteEstimateTemplate();
    EXPECT_EQ(est->activeSheet()->columnFormat(2).numberFormat, QString("@"));
    EXPECT_EQ(est->activeSheet()->cell(2, 8).text, "0000001");
}

} // namespace

// A stray cell far to the right of the headings (column XFD in every row) must not widen
// every row of the upload sheet to the sheet's full width.
TEST(UploadSheet, CellsRightOfTheHeadingsAreNotData)
{
    TWorkbook book;
    TWorksheet *ws = book.activeSheet();
    ws->setText(1, 1, QStringLiteral("코드"));
    ws->setText(1, 2, QStringLiteral("명칭"));
    // Rows 2 to 2001 make 2000 data rows. Column 16384 is XFD, the last one of an Excel sheet, so
    // keeping the full width would mean 2000 x 16,384, more than 32 million cells.
    for (int r = 2; r <= 2001; ++r) {
        ws->setText(r, 1, QStringLiteral("C%1").arg(r));
        ws->setText(r, 16384, QStringLiteral("x"));
    }
    const QString file = QDir(TestSupport::newTempFolder(QStringLiteral("wide"))).filePath(QStringLiteral("wide.xlsx"));
    ASSERT_TRUE(book.saveAs(file));
    TSheetData data;
    QString error;
    ASSERT_TRUE(TSheetReader::read(file, QString(), data, &error)) << error.toStdString();
    const TUploadSheet sheet = TUploadSheet::fromSheet(data);
    ASSERT_EQ(sheet.count(), 2000);
    // The limit is the number of headings. ASSERT ends the test at the first wide row instead of
    // reporting up to 2000 of them.
    for (int i = 0; i < sheet.count(); ++i)
        ASSERT_LE(sheet.rows.at(i).cells.size(), 2) << "row " << sheet.sheetRow(i);
    EXPECT_EQ(sheet.cell(0, 1), QStringLiteral("C2"));
    // The second column has a heading but no value in these rows, and asking for it gives an empty
    // text.
    EXPECT_EQ(sheet.cell(0, 2), QString());
}
