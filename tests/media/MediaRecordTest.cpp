// The media-record layer without a screen: the metadata against the real tables, the next
// serial, the amount rules, and the save checks in their order.

#include "MediaFixture.h"

#include "core/PublicVar.h"

using namespace MediaRecord;
using namespace MediaTest;

// Runs the record layer against the test database, mostly on the CATV table me130t. Rows get there
// in two ways: makeRecord plants a bare row past all checks, while saveRecord takes a filled
// TMediaEntry through the checks and answers with a TWriteResult. A test usually takes validEntry,
// changes one thing, saves, and then counts rows to see what was really written. The master rows
// of seedCatvMasters must be there before a save, because the entry's codes are looked up in them.
// The amount rules need no database and so run outside the fixture.
class MediaRecordTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("1001");
        PublicVar().SessionLoginDate = "2024-05-02";
    }
};

// Each table is asked for all its metadata columns in one SELECT with a condition that is never
// true, so the database has to resolve every name but returns no row.
TEST_F(MediaRecordTest, MetadataNamesTheColumnsOfEveryMediaTable)
{
    ASSERT_EQ(allKinds().size(), 8);
    QStringList tables;
    for (TMediaKind k : allKinds()) {
        const TMediaTable &t = mediaTable(k);
        tables << t.table;
        QStringList cols;
        for (const QString &s : t.columns + t.stamps + t.entryColumns)
            cols << t.col(s);
        // Fails with the database's message when the metadata names a column the table lacks.
        EXPECT_NO_THROW(Db::exec(QStringLiteral("SELECT %1 FROM %2 WHERE 1 = 0").arg(cols.join(", "), t.table)))
            << t.table.toStdString();
        // The two key columns, month and serial, must lead the list in this order.
        EXPECT_EQ(t.columns.mid(0, 2), (QStringList{"yymm", "ilno"})) << t.table.toStdString();
    }
    // The list is compared in the order of allKinds, so moving a kind fails here as much as
    // renaming a table.
    EXPECT_EQ(tables, (QStringList{"ME110T", "ME120T", "ME130T", "ME140T", "ME150T", "ME160T", "ME170T", "ME180T"}));
    EXPECT_EQ(mediaTable(TMediaKind::Catv).lockKind, "02");
    EXPECT_EQ(mediaTable(TMediaKind::Catv).field("ilno"), "CA_ILNO");
}

TEST_F(MediaRecordTest, NextSerialIsHighestPlusOneWithinTheMonthAndStopsAfter9999)
{
    const TMediaTable &t = mediaTable(TMediaKind::Catv);
    // Only reads the next serial and inserts nothing; the answer for a month changes when
    // makeRecord adds a row.
    auto next = [&t](const QString &yymm) {
        QString s;
        runWrite([&](TWriteTx &tx) { s = nextSerial(tx, t, yymm); }, false);
        return s;
    };
    EXPECT_EQ(next("202405"), "0001");
    makeRecord(t, "202405", "0001");
    makeRecord(t, "202405", "0007");
    makeRecord(t, "202406", "0120");
    // May holds 0001 and 0007, so the highest plus one is 0008. The 0120 of June does not count
    // for May.
    EXPECT_EQ(next("202405"), "0008") << "gaps are not reused";
    EXPECT_EQ(next("202406"), "0121");
    makeRecord(t, "202407", "9999");
    QString error;
    try {
        TWriteTx tx;
        // Must throw. If it returned a serial, error would stay empty and the check below would
        // fail.
        nextSerial(tx, t, "202407");
    } catch (const TDbError &e) {
        error = e.message;
    }
    EXPECT_TRUE(error.contains("9999")) << "a refusal, not the five-character key 10000";
}

// VAT is a tenth of the ad cost, commission is the ad cost times the rate in percent, and each
// result is floored to a whole number. For 12,345 at 9.5 the VAT is 1,234.5, so 1,234, and the
// commission 1,172. For -1,005 at 10 both come to -100.5 and floor to -101.
TEST(MediaAmounts, VatAndCommissionFloorTheExactDecimalResult)
{
    struct Case {
        double amnt, rate;
        bool invoice;
        double vat, susu, suvt;
    };
    const Case cases[] = {
        {7000, 13, false, 700, 910, 91},               // not 909
        {1000000, 13, false, 100000, 130000, 13000},   // not 129,999
        {1000000, 4.5, false, 100000, 45000, 4500},
        {12345, 9.5, false, 1234, 1172, 117},          // 1,172.775 floors
        {-1005, 10, false, -101, -101, -11},           // floor, not truncation
        {-7000, 13, false, -700, -910, -91},
        {0, 13, false, 0, 0, 0},
        {7000, 13, true, 0, 0, 0},                     // Invoice: no VAT and no commission
        {-1005, 4.5, true, 0, 0, 0},
    };
    for (const Case &c : cases) {
        // The VAT on the commission starts from the commission already floored: -101 gives -10.1,
        // which floors to -11.
        const double susu = commissionOf(c.amnt, c.rate, c.invoice);
        EXPECT_EQ(vatOf(c.amnt, c.invoice), c.vat) << c.amnt;
        EXPECT_EQ(susu, c.susu) << c.amnt << " at " << c.rate;
        EXPECT_EQ(commissionVatOf(susu, c.invoice), c.suvt) << c.amnt;
    }
}

TEST_F(MediaRecordTest, EachSaveRefusalWritesNothing)
{
    seedCatvMasters();
    const TMediaTable &t = mediaTable(TMediaKind::Catv);
    // The message is what the result must carry; it is empty where the user's own No ends the
    // save, since there is nothing left to tell. The answers are queued for the questions a save
    // asks on its way.
    struct Case {
        const char *why;
        std::function<void(TMediaEntry &)> change;
        QString message;
        std::vector<bool> answers;
    };
    // Each change breaks one rule of an otherwise valid entry, so the message shows which check
    // stopped it. The tax-exempt company B0009 needs a Yes first: medium 30001 belongs to B0001,
    // so the save asks about the differing company before it gets to the commission VAT.
    const QList<Case> cases = {
        {"no month", [](TMediaEntry &e) { e.month.clear(); }, "년 또는 월이 부족 합니다. ", {}},
        {"a month outside the year", [](TMediaEntry &e) { e.month = "13"; }, "년 또는 월이 부족 합니다. ", {}},
        {"a month that is no number", [](TMediaEntry &e) { e.month = "x"; }, "년 또는 월이 부족 합니다. ", {}},
        {"a year that is no number", [](TMediaEntry &e) { e.year = "20x4"; }, "년 또는 월이 부족 합니다. ", {}},
        {"change without serial", [](TMediaEntry &e) { e.mode = "수정"; }, "수정 할 일련번호가 부족합니다. Grid에서 선택 후 처리 하세요", {}},
        {"no advertiser", [](TMediaEntry &e) { e.text["clcd"].clear(); }, "광고주 코드가 없습니다. ", {}},
        {"unknown advertiser", [](TMediaEntry &e) { e.text["clcd"] = "A9999"; }, "광고주 코드가 DataBase에 없습니다", {}},
        {"no brand", [](TMediaEntry &e) { e.text["brcd"].clear(); }, "브랜드코드가 없습니다. ", {}},
        {"no billing party", [](TMediaEntry &e) { e.text["cgcd"].clear(); }, "청구처 코드가 없습니다. ", {}},
        {"unknown billing party", [](TMediaEntry &e) { e.text["cgcd"] = "A9999"; }, "청구처 코드가 DataBase에 없습니다", {}},
        {"no media company", [](TMediaEntry &e) { e.text["mscd"].clear(); }, "매체사 코드가 없습니다. ", {}},
        {"unknown media company", [](TMediaEntry &e) { e.text["mscd"] = "B9999"; }, "매체사 코드가 DataBase에 없습니다", {}},
        {"unknown agency", [](TMediaEntry &e) { e.text["dhcd"] = "B9999"; }, "대행처 코드가 DataBase에 없습니다", {}},
        {"no team", [](TMediaEntry &e) { e.text["tmcd"].clear(); }, "팀코드가 없습니다. 담당자 입력 후 Enter를 눌러 주세요.", {}},
        {"no division", [](TMediaEntry &e) { e.text["bncd"].clear(); }, "본부코드가 없습니다. 담당자 입력 후 Enter를 눌러 주세요.", {}},
        {"no billing date", [](TMediaEntry &e) { e.text["cgdt"] = "2024-13-40"; }, "청구일자가 정확하지 않습니다", {}},
        {"no execution kind", [](TMediaEntry &e) { e.text["exec"].clear(); }, "집행구분이 없습니다.반드시 [집행 or 서비스]여야 합니다.!!", {}},
        {"VAT to a tax-exempt billing party", [](TMediaEntry &e) { e.text["cgcd"] = "A0002"; },
         "해당청구처의 세금구분이 [면세] 이므로 광고비의부가세가 [ 0 ] 이어야 합니다.", {}},
        {"commission VAT from a tax-exempt company", [](TMediaEntry &e) { e.text["mscd"] = "B0009"; },
         "해당매체사의 세금구분이 [면세] 이므로 수수료의부가세가 [ 0 ] 이어야 합니다.", {true}},
        {"company other than the medium's, declined", [](TMediaEntry &e) { e.text["mscd"] = "B0002"; }, "", {false}},
        {"ad cost 0, declined", [](TMediaEntry &e) { e.amnt = 0; }, "", {false}},
    };
    for (const Case &c : cases) {
        // A fresh entry for each case, otherwise the faults would pile up and an earlier check
        // would answer for a later one.
        TMediaEntry e = validEntry();
        c.change(e);
        TestMessages::clear();
        TestMessages::answerNext(c.answers);
        // The save asks through this callback and knows no dialog itself. Here it leads to the
        // message box with the queued answers; other tests pass a function that just says yes.
        const TWriteResult r = saveRecord(t, e, [](const QString &q) { return TfrmRs::Question(q); });
        EXPECT_FALSE(r.done()) << c.why;
        EXPECT_EQ(r.message, c.message) << c.why;
        // The table is not emptied between cases, so a row that slips through fails this case and
        // those after it.
        EXPECT_EQ(catvRows(), 0) << c.why;
    }
    // A rate that is no number fails as a write, rolled back.
    TMediaEntry e = validEntry();
    e.youl = "abc";
    TestMessages::clear();
    // The outcome is Failed and not Refused, and the notice is looked for among the shown messages
    // instead of in the result.
    EXPECT_EQ(saveRecord(t, e, [](const QString &) { return true; }).outcome, TWriteOutcome::Failed);
    EXPECT_TRUE(TestMessages::contains("처리실패."));
    EXPECT_EQ(catvRows(), 0);
}

// A month typed with one digit is that month: the record is keyed and locked under "yyyymm".
TEST_F(MediaRecordTest, OneDigitMonthKeysAndLocksTheRecordUnderItsMonth)
{
    seedCatvMasters();
    const TMediaTable &t = mediaTable(TMediaKind::Catv);
    TMediaEntry e = validEntry();
    e.month = "5";
    // The month is padded to two digits. Unpadded it would give "20245", which matches neither the
    // lock below nor the key of the other records.
    EXPECT_EQ(e.yymm(), "202405");
    Db::exec("INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock, tr_kunm) VALUES (:p_k, '202405', 'LOCK', 'CATV')",
             {{":p_k", t.lockKind}});
    TestMessages::clear();
    TWriteResult r = saveRecord(t, e, [](const QString &) { return true; });
    EXPECT_FALSE(r.done());
    EXPECT_EQ(catvRows(), 0);
    // The same entry is saved again with only the lock gone, which shows that the lock alone
    // caused the refusal.
    Db::exec("DELETE FROM dblock");
    r = saveRecord(t, e, [](const QString &) { return true; });
    ASSERT_TRUE(r.done()) << r.message.toStdString();
    EXPECT_EQ(Db::scalar("SELECT COUNT(*) FROM me130t WHERE ca_yymm = '202405'").toInt(), 1);
    // Together with the count above: one row, and none under another spelling of the month.
    EXPECT_EQ(catvRows(), 1);
}

// A change finds its row by the month it was loaded from and its serial, not by the year and month
// now in the entry.
TEST_F(MediaRecordTest, ChangeIsKeyedOnTheLoadedRecordAndSaysWhenItIsGone)
{
    seedCatvMasters();
    const TMediaTable &t = mediaTable(TMediaKind::Catv);
    QString ilno;
    // The serial given to the new record comes back through the last argument; the first of a
    // month is 0001.
    ASSERT_TRUE(saveRecord(t, validEntry(), [](const QString &) { return true; }, &ilno).done());
    ASSERT_EQ(ilno, "0001");
    TMediaEntry e = validEntry();
    e.mode = "수정";
    e.ilno = "0001";
    e.loadedYymm = "202405";
    e.month = "06"; // what the panel shows does not move the record
    e.amnt = 8000;
    ASSERT_TRUE(saveRecord(t, e, [](const QString &) { return true; }).done());
    // The row is still under 202405 with the new amount. Had the 06 been used as key, the change
    // would have found no row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM me130t WHERE ca_yymm = '202405' AND ca_amnt = 8000"), 1);
    EXPECT_EQ(catvRows(), 1);

    // The record disappears while the entry still holds its key, as when someone else deletes it.
    Db::exec("DELETE FROM me130t");
    TestMessages::clear();
    const TWriteResult r = saveRecord(t, e, [](const QString &) { return true; });
    EXPECT_EQ(r.outcome, TWriteOutcome::Refused);
    EXPECT_TRUE(r.message.contains("수정 할 Data가 DataBase에 없습니다"));
    EXPECT_FALSE(TestMessages::contains("수정 되었습니다.")) << "no success for a change that touched no row";
    // A change without a target must not turn into an insert either.
    EXPECT_EQ(catvRows(), 0);
}
