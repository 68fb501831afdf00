// Keyword billing (269) and charge (270) screens as users work them: entry, numbering over
// both kinds, stamps that freeze rows, the month lock of kind "42", the copy into another
// month behind the save right, the export and the hand-over to the request documents.

#include "tests/online/OnlineFixture.h"

#include "core/PublicVar.h"
#include "core/excel/ExcelFiles.h"
#include "core/grid/Grid.h"
#include "online/keyword/KeywordRecords.h"
#include "online/keyword/ON269P.h"
#include "online/keyword/ON270P.h"
#include "tests/core/ExcelTestPython.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

using namespace OnlineTest;

namespace {

// Drives the billing screen TON269F and the charge screen TON270F through their own handlers and
// reads the outcome from me610t, the message log, the grid and the exported workbook. fill()
// leaves a form ready to save, so a test can spoil one value and see that value's effect alone.
// makeRow() bypasses the screens to plant rows in states under test, while click() and tick()
// reload the grid and pick rows by serial. The year and month boxes therefore have to be set
// before either helper is called. The message log is shared, so tests clear it before an action
// whose exact messages they compare.
class KeywordScreenTest : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        // fill() types only codes such as A0001, 60001 and G01 and leaves the rest to lookups, so
        // the master rows must exist before a test body runs.
        makeKeywordMasters();
    }
    // A complete row of either screen, as a user leaves it before "SAVE".
    void fill(TKeywordEntryScreen &f, const QString &month = QStringLiteral("01"))
    {
        // The order matters: each code is set first and its Enter handler called after it, because
        // the handlers propose dependent values. MediumEnter supplies the media company code that
        // MediaCompanyEnter then works from, and AccountEnter brings the issue method.
        f.ac_bmyy->setCurrentText("2026");
        f.ac_bmmm->setCurrentText(month);
        f.ac_kubn->setCurrentText("1.검색광고");
        f.ac_clcd->setText("A0001");
        f.ClientEnter();
        f.ac_mecd->setText("60001");
        f.MediumEnter();
        f.MediaCompanyEnter();
        f.ac_gjcd->setText("G01");
        f.AccountEnter();
        f.ac_desc->setText("키워드 1월");
        f.ac_aenm->setText("김담당");
        f.PersonEnter();
        // Only the amount and its date differ between the screens, so the concrete type decides
        // which boxes are filled. The refund boxes of the billing screen are left untouched; a
        // test that sets a refund has to supply its date as well.
        if (auto *b = dynamic_cast<TON269F *>(&f)) {
            b->ac_cgmt->setText("12,345");
            b->AmountEnter();
            b->ac_cgdt->setText("2026-01-31");
        } else if (auto *c = dynamic_cast<TON270F *>(&f)) {
            c->ac_wjmt->setText("500,000");
            c->ac_wjdt->setText("2026-01-15");
        }
    }
    // The ASSERT stops only this helper, not the calling test: after a missing serial the test
    // runs on with no row loaded, so read the first failure in the log before the later ones.
    void click(TKeywordEntryScreen &f, const QString &ilno)
    {
        f.LoadGrid();
        const int rec = f.View1->locate({"ILNO"}, {ilno});
        ASSERT_GE(rec, 0) << ilno.toStdString();
        f.View1CellClick(rec);
    }
    // The grid is reloaded once, before the loop; a reload between two ticks would put the record
    // positions found by locate() in doubt.
    void tick(TKeywordEntryScreen &f, const QStringList &ilnos)
    {
        f.LoadGrid();
        for (const QString &i : ilnos)
            f.View1->setTicked(f.View1->locate({"ILNO"}, {i}), true);
    }
    // Kind "A" gets a billing amount of 1000 and a charge of 0, kind "B" a billing amount of 0 and
    // a charge of 2000. stampColumn names the one stamp that receives the value; the other two
    // stay null, so in_wjst with "2" gives a row whose payment request alone is issued.
    static void makeRow(const QString &yymm, const QString &ilno, const QString &chng, const QString &stampColumn = {},
                        const QString &stamp = {})
    {
        Db::exec("INSERT INTO me610t (in_yymm, in_ilno, in_chng, in_kubn, in_clcd, in_cgcd, in_mscd, in_gjcd, in_desc, in_aebn, "
                 "in_aetm, in_aesb, in_cgmt, in_cgvt, in_wjmt, in_blku, in_seqn, in_cgst, in_wjst, in_ccst) VALUES "
                 "(:p_y, :p_i, :p_c, '1', 'A0001', 'A0001', 'B0001', 'G01', '기존', 'B1', 'T1', 'S0001', :p_cg, 0, :p_wj, '1', '01', "
                 ":p_cgst, :p_wjst, :p_ccst)",
                 {{":p_y", yymm}, {":p_i", ilno}, {":p_c", chng}, {":p_cg", chng == "A" ? 1000.0 : 0.0},
                  {":p_wj", chng == "B" ? 2000.0 : 0.0},
                  {":p_cgst", stampColumn == "in_cgst" ? QVariant(stamp) : QVariant()},
                  {":p_wjst", stampColumn == "in_wjst" ? QVariant(stamp) : QVariant()},
                  {":p_ccst", stampColumn == "in_ccst" ? QVariant(stamp) : QVariant()}});
    }
    // A fingerprint for "nothing was written": month, serial, description and in_mosb of each row.
    // The COALESCE is needed because a null would turn the whole concatenation null and LIST would
    // drop the row. Amounts and stamps are not part of it, so a test that cares about those must
    // query them itself.
    static QString rows() { return text("SELECT LIST(in_yymm || in_ilno || in_desc || COALESCE(in_mosb, '-'), ';') FROM me610t"); }
};

// One long session in which each step builds on the rows left by the one before: row 001 is
// entered and changed, 002 is derived from it, and both are then copied and exported. Inserting or
// reordering a step shifts the serials and totals expected further down.
TEST_F(KeywordScreenTest, NewUserEntersEditsCopiesExportsAndHandsOverABillingRow)
{
    TON269F f;
    EXPECT_EQ(f.windowTitle(), "키워드 청구관리(ON269F)");
    EXPECT_EQ(f.mode(), "입력");
    EXPECT_EQ(f.ac_bmyy->currentText(), QString::number(QDate::currentDate().year()));
    fill(f);
    EXPECT_EQ(f.ac_cgcd->text(), "A0001"); // the advertiser proposed as billing party
    EXPECT_EQ(f.ac_mscd->text(), "B0001"); // the medium's company
    EXPECT_EQ(f.ac_blku->currentText(), "1.전자발행"); // the account's issue method
    EXPECT_EQ(f.ac_aesb->text(), "S0001");
    // The tenth of 12,345 is 1,234.5 and the fraction is cut off, giving 1,234.
    EXPECT_EQ(f.ac_cgvt->text(), "1,234");
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"입력 되었습니다."});
    // The expected text reads in pieces: 202601, 001, A, kind 1, issue method 1, 12345/1234, then
    // 01 for in_seqn. After the bar come the inserting user S0001 and "none" for a billing stamp
    // that is still null. The combo boxes thus store only the code before the dot.
    EXPECT_EQ(text("SELECT in_yymm || in_ilno || in_chng || in_kubn || in_blku || CAST(in_cgmt AS INTEGER) || '/' || "
                   "CAST(in_cgvt AS INTEGER) || in_seqn || in_jigb || '|' || in_insb || COALESCE(in_cgst, 'none') FROM me610t"),
              "202601001A1112345/123401|S0001none");
    EXPECT_EQ(f.mode(), "입력");
    EXPECT_TRUE(f.ac_ilno->text().isEmpty());
    // After the save the form is back in entry mode with an empty serial, yet the grid points at
    // the new row, so the user sees what was just stored.
    EXPECT_EQ(f.View1->focusedValue("ILNO").toString(), "001");

    click(f, "001");
    EXPECT_EQ(f.mode(), "수정");
    EXPECT_EQ(f.ac_kubn->currentText(), "1.검색광고");
    EXPECT_EQ(f.ac_cgmt->text(), "12,345");
    f.ac_desc->setText("키워드 1월 수정");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"수정 되었습니다."});
    // The trailing S0001 is in_mosb, which the change fills with the user; a row planted by
    // makeRow() shows "-" there.
    EXPECT_EQ(rows(), "202601001키워드 1월 수정S0001");

    // "ADD" keeps the boxes: the same values become row 002.
    click(f, "001");
    send(f, "ADD");
    f.ac_cgmt->setText("20,000");
    // Without this call the tax would still be the 1,234 kept from row 001; the handler proposes
    // 2,000 anew, which the count below relies on.
    f.AmountEnter();
    send(f, "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM me610t WHERE in_ilno = '002' AND in_cgvt = 2000"), 1);

    // Both copied into an empty month: the row listed first (002) takes 001, no stamps.
    Db::exec("UPDATE me610t SET in_cgst = '1', in_mosb = 'X' WHERE in_ilno = '002'");
    tick(f, {"001", "002"});
    f.Pop_copyClick();
    EXPECT_TRUE(f.Panel1->isVisibleTo(&f));
    EXPECT_TRUE(f.CopyBTN->isEnabled());
    f.B_year->setCurrentText("2026");
    f.B_mnth->setCurrentText("03");
    // Cleared so that front() is the copy's own question and not a message of an earlier save.
    TestMessages::clear();
    f.CopyBTNClick();
    EXPECT_EQ(TestMessages::all().front().text, "Check된 데이터 2건을\n[2026-03]월로 복사이동 하시겠습니까 ?");
    EXPECT_TRUE(TestMessages::contains("복사이동 처리 되었습니다.!"));
    EXPECT_FALSE(f.Panel1->isVisibleTo(&f));
    // Row 002 with 20000 becomes 001 and row 001 with 12345 becomes 002. The COALESCEs turn nulls
    // into nothing, so the stamp "1" and the "X" set above would show up between amount and user
    // if the copy carried them along.
    EXPECT_EQ(text("SELECT LIST(in_ilno || CAST(in_cgmt AS INTEGER) || COALESCE(in_cgst, '') || COALESCE(in_mosb, '') || in_insb, ';') "
                   "FROM (SELECT * FROM me610t WHERE in_yymm = '202603' ORDER BY in_ilno)"),
              "00120000S0001;00212345S0001");

    // Export of the listed month: title, captions, rows and the totals row.
    f.ac_bmmm->setCurrentText("01");
    f.LoadGrid();
    send(f, "EXCEL");
    const QString file = TExcelFiles::lastOpenedFile();
    ASSERT_TRUE(QFileInfo::exists(file));
    // The script skips the title in sheet row 1, so rows[0] is the caption line in row 2,
    // rows[1:3] are the two data lines in rows 3 and 4, and rows[3] is the total in row 5.
    // openpyxl returns formulas as text by default, which is why the total is compared as a
    // formula and not as a number.
    const QJsonObject o = ExcelTestPython::runJson(
        "import sys, json, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "rows = [[c.value for c in r] for r in ws.iter_rows(min_row=2)]\n"
        "print(json.dumps({'a1': ws['A1'].value, 'head': rows[0], 'data': rows[1:3], 'total': rows[3]}))\n",
        {file});
    EXPECT_EQ(o["a1"].toString(), "키워드 청구관리 입력현황");
    EXPECT_TRUE(o["head"].toArray().contains(QStringLiteral("청구합계")));
    // The data lines follow the grid's order, with 002 ahead of 001, the same order that gave the
    // copy its serials.
    EXPECT_TRUE(o["data"].toArray()[0].toArray().contains(QStringLiteral("002")));
    EXPECT_TRUE(o["data"].toArray()[1].toArray().contains(QStringLiteral("키워드 1월 수정")));
    const QJsonArray total = o["total"].toArray();
    // L3:L4 covers exactly the two data rows; a third row or a shifted column changes this text.
    EXPECT_TRUE(total.contains(QStringLiteral("=SUM(L3:L4)"))) << QJsonDocument(total).toJson().toStdString();

    // PRINT hands the choices over in RetInfo1-11.
    f.ac_brcd->setText("001");
    f.ac_brnm->setText("봄");
    send(f, "PRINT");
    const TPublicVar &v = PublicVar();
    // Slot 9 carries "Cung" to tell the receiving document which kind of request was asked for.
    // Slot 12 is compared too, to show that the hand-over ends at 11.
    EXPECT_EQ(QStringList({v.RetInfo[1], v.RetInfo[2], v.RetInfo[3], v.RetInfo[4], v.RetInfo[5], v.RetInfo[6], v.RetInfo[7],
                           v.RetInfo[8], v.RetInfo[9], v.RetInfo[10], v.RetInfo[11], v.RetInfo[12]}),
              QStringList({"2026", "01", "A0001", "한빛전자", "A0001", "한빛전자", "001", "봄", "Cung", "B0001", "누리미디어", ""}));

    f.show();
    f.resize(1300, 800);
    // Only the saving of the picture is checked; its content is not compared with anything.
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ON269F.png")));
}

TEST_F(KeywordScreenTest, ChargeRowTakesTheMediaCompanysBankAndSharesTheMonthsNumbers)
{
    // A billing row already holds 001, so the charge saved below must get 002: the two kinds draw
    // from one series of serials per month.
    makeRow("202601", "001", "A");
    TON270F f;
    EXPECT_EQ(f.windowTitle(), "키워드 충전관리(ON270F)");
    EXPECT_EQ(f.ac_kubn->currentText(), "1.검색광고"); // filled once at creation
    // Typed before fill() on purpose: the media company lookup has to replace this bank with the
    // company's own.
    f.ac_bknm->setText("다른은행");
    fill(f);
    EXPECT_EQ(f.ac_bknm->text(), "한빛은행");
    EXPECT_EQ(f.ac_bkno->text(), "100-200");
    EXPECT_EQ(f.ac_bklm->text(), "예금주");
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"입력 되었습니다."});
    // The charge VAT and the billing amount have to be null rather than 0, which the markers
    // "novat" and "nocg" make visible; a stored 0 would print as a number instead.
    EXPECT_EQ(text("SELECT in_ilno || in_chng || CAST(in_wjmt AS INTEGER) || in_wjdt || in_bknm || in_bkno || in_bklm || "
                   "COALESCE(CAST(in_wjvt AS VARCHAR(10)), 'novat') || COALESCE(CAST(in_cgmt AS VARCHAR(10)), 'nocg') "
                   "FROM me610t WHERE in_chng = 'B'"),
              "002B5000002026-01-15한빛은행100-200예금주novatnocg");
    EXPECT_TRUE(f.ac_wjmt->text().isEmpty());
    f.LoadGrid();
    EXPECT_EQ(f.View1->rowCount(), 1); // the billing row without a charge amount stays off
    // The footer equals the one listed charge, 500,000.
    EXPECT_EQ(f.View1->footerValue(f.View1->columnIndex("WJMT")).toDouble(), 500000.0);
    f.show();
    f.resize(1300, 800);
    EXPECT_TRUE(f.grab().save(TestSupport::grabFile("ON270F.png")));
}

// Table-driven: a complete form is spoiled in one way per case, and the save must answer with
// exactly one message. Since whole lists are compared, a second message after the first failed
// check would also fail the case.
TEST_F(KeywordScreenTest, EveryCheckOfBothScreensShowsItsMessageFocusesItsBoxAndWritesNothing)
{
    // With a row already in the month, the comparison also catches a refused save that alters
    // existing data, not just one that inserts.
    makeRow("202601", "009", "A");
    struct Case {
        bool charge;
        const char *why;
        std::function<void(TKeywordEntryScreen &)> change;
        const char *message;
        const char *focus; // empty: wherever it was
    };
    // The static_cast holds only for cases whose charge flag is false, because those alone create
    // a TON269F.
    auto billing = [](TKeywordEntryScreen &f) { return static_cast<TON269F &>(f).ac_cgmt; };
    // Some cases probe less obvious rules. Billing 100 with refund -100 is refused since the sum
    // is 0, although neither box is. 2026-02-30 is well formed but no calendar day. A refund of
    // -500 demands a refund date, which fill() leaves out. With both charge and media company
    // empty, the amount is reported, so it is checked first. The month lock is set after the form
    // is filled, so it has to be looked up at save time.
    const Case cases[] = {
        {false, "no month", [](auto &f) { f.ac_bmmm->setCurrentText(""); }, "적용년 또는 적용월이 부족 합니다. ", "ac_bmyy"},
        {false, "no number to change", [](auto &f) { f.Group3->setMode("수정"); }, "수정 할 일련번호가 없습니다. Grid에서 수정 할 Row를 클릭 해 주세요  ", ""},
        {false, "number gone", [](auto &f) { f.Group3->setMode("수정"); f.ac_ilno->setText("777"); }, "수정 할 데이터가 없습니다.!!", ""},
        {false, "kind", [](auto &f) { f.ac_kubn->setCurrentText("9.없음"); }, "구분코드 9가 DataBase에 없습니다. ", "ac_kubn"},
        {false, "issue method", [](auto &f) { f.ac_blku->setCurrentText(""); }, "발행방법코드 가 DataBase에 없습니다. ", "ac_blku"},
        {false, "advertiser", [](auto &f) { f.ac_clcd->clear(); }, "광고주코드가 있어야 합니다. ", "ac_clcd"},
        {false, "billing party", [](auto &f) { f.ac_cgcd->clear(); }, "청구처코드가 있어야 합니다. ", "ac_cgcd"},
        {false, "amounts cancel out", [&](auto &f) { billing(f)->setText("100"); static_cast<TON269F &>(f).ac_hnmt->setText("-100"); },
         "청구금액, 환불금액이 모두 0 입니다. ", ""},
        {false, "description", [](auto &f) { f.ac_desc->setText("  "); }, "내용이 없습니다. ", "ac_desc"},
        {false, "person", [](auto &f) { f.ac_aesb->clear(); }, "사원번호가 없습니다. 당당자 성명을 기록한 후 Enter를 눌러 주세요", "ac_aenm"},
        {false, "team", [](auto &f) { f.ac_tmcd->clear(); }, "부서코드가 없습니다. 당당자 성명을 기록한 후 Enter를 눌러 주세요", "ac_aenm"},
        {false, "division", [](auto &f) { f.ac_bncd->clear(); }, "본부코드가 없습니다. 당당자 성명을 기록한 후 Enter를 눌러 주세요", "ac_aenm"},
        {false, "billing date", [](auto &f) { static_cast<TON269F &>(f).ac_cgdt->setText("2026-02-30"); }, "청구일자가 정확하지 않습니다", "ac_cgdt"},
        {false, "refund date", [](auto &f) { static_cast<TON269F &>(f).ac_hnmt->setText("-500"); }, "환급일자가 정확하지 않습니다", "ac_hndt"},
        {false, "locked month", [](auto &) { lockMonth("202601", "42"); }, "온라인 키워드 DataBase 가 잠금처리 되었습니다.처리 할 수 없습니다", ""},
        {true, "no number to change", [](auto &f) { f.Group3->setMode("수정"); }, "수정 할 일련번호가 없습니다", ""},
        {true, "charge without media company", [](auto &f) { f.ac_mscd->clear(); }, "충전금액이 있으면 매체사 코드가 있어야 합니다. ", "ac_mscd"},
        {true, "charge without account", [](auto &f) { f.ac_gjcd->clear(); }, "계정NO가  없습니다. ", "ac_gjcd"},
        {true, "no charge (media company empty too)", [](auto &f) { static_cast<TON270F &>(f).ac_wjmt->clear(); f.ac_mscd->clear(); },
         "충전금액이 0 입니다. ", "ac_wjmt"},
        {true, "person", [](auto &f) { f.ac_aesb->clear(); }, "사원번호가 없습니다. 담당자 성명을 기록한 후 Enter를 눌러 주세요", "ac_aenm"},
        {true, "charge date", [](auto &f) { static_cast<TON270F &>(f).ac_wjdt->setText("15일"); }, "충전일자가 정확하지 않습니다", "ac_wjdt"},
    };
    const QString before = rows();
    for (const Case &c : cases) {
        // A new screen per case keeps the mode, boxes and serial of the previous one from leaking
        // in.
        std::unique_ptr<TKeywordEntryScreen> f;
        if (c.charge)
            f = std::make_unique<TON270F>();
        else
            f = std::make_unique<TON269F>();
        f->show();
        fill(*f);
        c.change(*f);
        // Focus starts in the description box, so any other box named by a case must have been
        // focused by the failing check.
        f->ac_desc->setFocus();
        // Drops whatever the lookups in fill() or the change itself reported, leaving only the
        // messages of the save.
        TestMessages::clear();
        send(*f, "SAVE");
        EXPECT_EQ(TestMessages::texts(), QStringList{QString::fromUtf8(c.message)}) << c.why;
        if (*c.focus)
            EXPECT_EQ(f->focusWidget() ? f->focusWidget()->objectName() : QString(), c.focus) << c.why;
        EXPECT_EQ(rows(), before) << c.why;
        // The lock case locks 202601, the month every later case saves into; left in place, it
        // could answer instead of the check under test.
        Db::exec("DELETE FROM dblock");
    }
}

// Covers the two things that freeze a row: an issued request (stamp "2" in one of three columns)
// and the lock of its month.
TEST_F(KeywordScreenTest, StampedRowsStayAndLockedMonthsRefuseSaveDeleteAndCopy)
{
    for (const char *stamp : {"in_cgst", "in_wjst", "in_ccst"}) {
        Db::exec("DELETE FROM me610t");
        makeRow("202601", "001", "A");
        makeRow("202601", "002", "A", stamp, "2");
        makeRow("202601", "003", "A");
        TON269F f;
        f.ac_bmyy->setCurrentText("2026");
        f.ac_bmmm->setCurrentText("01");
        click(f, "002");
        f.ac_desc->setText("바뀜");
        TestMessages::clear();
        send(f, "SAVE");
        // Each stamp column belongs to its own document, and the refusal has to name the right
        // one: in_cgst the billing request, in_wjst the payment request, in_ccst the request that
        // bills the charge.
        const QString doc = QString::fromLatin1(stamp) == "in_cgst" ? "[청구요청서]"
                            : QString::fromLatin1(stamp) == "in_wjst" ? "[지급요청서]"
                                                                       : "[충전금의 청구 요청서]";
        EXPECT_EQ(TestMessages::texts(), QStringList{doc + "를 발행 했습니다. 수정 할 수 없습니다.!!"}) << stamp;
        // Only the middle row is stamped. The delete must refuse as a whole and before asking for
        // confirmation: one message, and all three rows still there, including 001 and 003, which
        // could have been deleted alone.
        tick(f, {"001", "002", "003"});
        TestMessages::clear();
        send(f, "DELETE");
        EXPECT_EQ(TestMessages::texts(), QStringList{doc + "를 발행 했습니다. 삭제 할 수 없습니다.!!"}) << stamp;
        EXPECT_EQ(count("SELECT COUNT(*) FROM me610t"), 3) << stamp;
    }
    // A cancelled request ("1") blocks nothing.
    Db::exec("UPDATE me610t SET in_cgst = '1', in_wjst = '1', in_ccst = '1'");
    TON269F f;
    f.ac_bmyy->setCurrentText("2026");
    f.ac_bmmm->setCurrentText("01");
    tick(f, {"002"});
    TestMessages::clear();
    send(f, "DELETE");
    // The question comes first and the result second; here the delete goes through, so of three
    // rows two remain.
    EXPECT_EQ(TestMessages::texts(), QStringList({"Check된 데이터 1건을 삭제 하시겠습니까 ?", "삭제 되었습니다."}));
    EXPECT_EQ(count("SELECT COUNT(*) FROM me610t"), 2);

    // A locked month: no delete of its rows (even with the boxes on an open month), no save,
    // and no copy into it.
    lockMonth("202601", "42");
    tick(f, {"001"});
    // The boxes now show an open month while the ticked row belongs to locked 202601: the lock has
    // to be judged by the row's own month.
    f.ac_bmmm->setCurrentText("02");
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{Keyword::msgLocked()});
    // Back to January before click(), which reloads the grid and must find 001 of that month.
    f.ac_bmmm->setCurrentText("01");
    click(f, "001");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{Keyword::msgLocked()});
    // The source month is unlocked again, so the refusal below can come only from the lock on the
    // target month 202605.
    Db::exec("DELETE FROM dblock");
    lockMonth("202605", "42");
    tick(f, {"001"});
    f.Pop_copyClick();
    f.B_year->setCurrentText("2026");
    f.B_mnth->setCurrentText("05");
    TestMessages::clear();
    f.CopyBTNClick();
    // The lock message stands alone: the copy is refused before its confirmation question is
    // asked.
    EXPECT_EQ(TestMessages::texts(), QStringList{Keyword::msgLocked()});
    EXPECT_EQ(count("SELECT COUNT(*) FROM me610t WHERE in_yymm = '202605'"), 0);
}

TEST_F(KeywordScreenTest, ChangeWritesOnlyTheLoadedRowOfTheScreensOwnKind)
{
    makeRow("202601", "001", "A");
    // February has a 001 as well, so a save that took its key from the month box would find a row
    // to overwrite.
    makeRow("202602", "001", "A");
    makeRow("202601", "002", "B");
    const QString before = rows();
    {
        // The month changed after loading: no other month's row 001 is overwritten.
        TON269F f;
        f.ac_bmyy->setCurrentText("2026");
        f.ac_bmmm->setCurrentText("01");
        click(f, "001");
        // Changed after the row was loaded, and without a reload: the form still holds January's
        // 001 while the box says February.
        f.ac_bmmm->setCurrentText("02");
        f.ac_desc->setText("덮어씀");
        send(f, "SAVE");
        // Only the start is compared because the message goes on; value(0) yields an empty text
        // when no message came, so the check fails cleanly instead of indexing past the end.
        EXPECT_TRUE(TestMessages::texts().value(0).startsWith("적용년월이 불러온 Row의 년월 [2026-01] 과 다릅니다."))
            << TestMessages::texts().join("|").toStdString();
        EXPECT_EQ(rows(), before);
    }
    {
        // A charge row that also carries a billing amount is listed on the billing screen,
        // but the billing screen does not turn it into a billing row.
        Db::exec("UPDATE me610t SET in_cgmt = 10 WHERE in_ilno = '002'");
        TON269F f;
        f.ac_bmyy->setCurrentText("2026");
        f.ac_bmmm->setCurrentText("01");
        click(f, "002");
        f.ac_desc->setText("청구로");
        TestMessages::clear();
        send(f, "SAVE");
        EXPECT_EQ(TestMessages::texts(), QStringList{"[충전] Row 입니다. 청구관리에서 수정 할 수 없습니다.!!"});
    }
    {
        // The mirror case: a charge amount of 10 brings the billing row onto the charge screen's
        // list. The update hits 001 of both months, but only January's is loaded.
        Db::exec("UPDATE me610t SET in_wjmt = 10 WHERE in_ilno = '001'");
        TON270F f;
        f.ac_bmyy->setCurrentText("2026");
        f.ac_bmmm->setCurrentText("01");
        click(f, "001");
        f.ac_desc->setText("충전으로");
        TestMessages::clear();
        send(f, "SAVE");
        EXPECT_EQ(TestMessages::texts(), QStringList{"[청구] Row 입니다. 충전관리에서 수정 할 수 없습니다.!!"});
    }
    // Ordered by month and serial: 202601001, 202601002, 202602001. Kinds and descriptions are as
    // planted, so none of the three refused saves got through.
    EXPECT_EQ(text("SELECT LIST(in_chng || in_desc, ';') FROM (SELECT * FROM me610t ORDER BY in_yymm, in_ilno)"), "A기존;B기존;A기존");
}

TEST_F(KeywordScreenTest, ProposedTaxIsTheFlooredDecimalTenthWithoutA32BitLimit)
{
    // Rounding is towards minus infinity: -1005 gives -100.5 and so -101, where plain truncation
    // would give -100. 21474836480 gives 2147483648, one more than a signed 32-bit integer can
    // hold.
    const std::pair<double, double> cases[] = {{12345, 1234}, {-1005, -101}, {10, 1}, {21474836480.0, 2147483648.0},
                                               {99999999999.0, 9999999999.0}, {0.7 * 100, 7}};
    for (const auto &[amount, tax] : cases)
        EXPECT_EQ(Keyword::proposedTax(amount), tax) << amount;
    TON269F f;
    f.ac_cgvt->setText("55");
    f.ac_cgmt->setText("0");
    f.AmountEnter();
    EXPECT_EQ(f.ac_cgvt->text(), "55"); // a zero amount leaves the tax alone
}

TEST_F(KeywordScreenTest, FullMonthRefusesTheNextInsertAndCopyNeedsTheSaveRight)
{
    // Fills serials 001 to 999 in one transaction. The next number would be 1000, which no longer
    // fits the three digits of a serial.
    runWrite([](TWriteTx &tx) {
        for (int i = 1; i <= 999; ++i)
            tx.exec("INSERT INTO me610t (in_yymm, in_ilno, in_chng, in_desc) VALUES ('202601', :p_i, 'A', 'x')",
                    {{":p_i", QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0'))}});
    });
    TON269F f;
    fill(f);
    send(f, "SAVE");
    // An ASSERT, because the next line indexes the first message and must not run on an empty
    // list.
    ASSERT_EQ(TestMessages::all().size(), 1u);
    EXPECT_TRUE(TestMessages::all()[0].text.startsWith("처리실패.")) << TestMessages::all()[0].text.toStdString();
    EXPECT_EQ(count("SELECT COUNT(*) FROM me610t"), 999);

    // Rights apply and this user may not add or save on 269: the copy stays off.
    Db::exec("UPDATE OR INSERT INTO trcont (tr_kubn, tr_ret4) VALUES ('01', 'Y') MATCHING (tr_kubn)");
    Db::exec("INSERT INTO ad102t (ad_sabn, ad_fmnm, ad_kubn, ad_inse, ad_prin, ad_exce) VALUES ('S0001', 'ON269F', '1', '', '*', '*')");
    tick(f, {"001"});
    f.Pop_copyClick();
    EXPECT_FALSE(f.CopyBTN->isEnabled());
    f.B_year->setCurrentText("2026");
    // April is neither filled nor locked, so nothing but the missing right can stop this copy.
    f.B_mnth->setCurrentText("04");
    TestMessages::clear();
    // Calls the handler directly, past the disabled button: the handler has to check the right
    // itself and not lean on the button's state.
    f.CopyBTNClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{"복사이동 권한이 없습니다. 입력/저장 권한이 있어야 합니다."});
    EXPECT_EQ(count("SELECT COUNT(*) FROM me610t WHERE in_yymm = '202604'"), 0);
}

} // namespace
