// The corrected amounts are asked before their write and applied to the jobs that still
// differ when it runs; a code or line another user removed meanwhile is refused.

#include "core/Text.h"
#include "master/StaffCommon.h"
#include "production/jobs/TR1103P.h"
#include "production/estimate/Tr120P.h"
#include "tests/production/EstimateFixture.h"

#include <QAction>

using namespace ProdTest;

namespace {

class ProductionChangedMeanwhileTest : public EstimateTest
{
protected:
    void SetUp() override
    {
        EstimateTest::SetUp();
        // Two jobs whose stored amount differs from the sum of their lines.
        for (const char *krno : {"G201805001", "G201805002"}) {
            if (Db::scalar("SELECT COUNT(*) FROM tr110t WHERE ga_krno = :p_k", {{":p_k", QString::fromLatin1(krno)}}).toInt() == 0)
                makeJob(QString::fromLatin1(krno));
            Db::exec("UPDATE tr110t SET ga_gjm3 = 1 WHERE ga_krno = :p_k", {{":p_k", QString::fromLatin1(krno)}});
            Db::exec("INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno, gb_amnt) VALUES (:p_k, '0', '1010', '01', 5000)",
                     {{":p_k", QString::fromLatin1(krno)}});
        }
    }
    void TearDown() override
    {
        TestMessages::install();
        EstimateTest::TearDown();
    }
    static QString amounts() { return Db::scalar("SELECT LIST(ga_krno || '=' || CAST(ga_gjm3 AS INTEGER), ',') FROM "
                                                 "(SELECT * FROM tr110t ORDER BY ga_krno)").toString(); }
};

TEST_F(ProductionChangedMeanwhileTest, NoChangesNothingAndYesCorrectsTheJobsThatStillDiffer)
{
    TTr120F f;
    const QString before = TestSupport::snapshot({"tr110t", "tr120t"});
    TestMessages::answerNext({false});
    f.Pop_5->trigger();
    EXPECT_EQ(TestSupport::snapshot({"tr110t", "tr120t"}), before);
    EXPECT_EQ(TestMessages::texts(), QStringList{"[2] 건의 정정할 데이터가 있습니다. 계속하시겠습니까?"});

    // Yes; while the question waits another user corrects the second job to an amount of
    // their own. The write corrects the first and leaves the second as that user left it.
    TestMessages::clear();
    QStringList shown;
    TfrmRs::setMessageHandler([&](const TShownMessage &m) {
        shown << m.text;
        if (m.kind == TMsgKind::Question)
            TestSupport::asOtherUser("UPDATE tr110t SET ga_gjm3 = 5000 WHERE ga_krno = 'G201805002'");
        return true;
    });
    f.Pop_5->trigger();
    TestMessages::install();
    EXPECT_EQ(shown, (QStringList{"[2] 건의 정정할 데이터가 있습니다. 계속하시겠습니까?", "성공"}));
    EXPECT_EQ(amounts(), "G201805001=5000,G201805002=5000");

    // Nothing left to correct: said before any question.
    TestMessages::clear();
    f.Pop_5->trigger();
    EXPECT_EQ(TestMessages::texts(), QStringList{"확정금액을 정정할 데이터가 없습니다."});
}

TEST_F(ProductionChangedMeanwhileTest, EverythingCorrectedMeanwhileLeavesTheWriteWithNothingToDo)
{
    TTr120F f;
    QStringList shown;
    TfrmRs::setMessageHandler([&](const TShownMessage &m) {
        shown << m.text;
        if (m.kind == TMsgKind::Question)
            TestSupport::asOtherUser("UPDATE tr110t SET ga_gjm3 = 5000");
        return true;
    });
    f.Pop_5->trigger();
    TestMessages::install();
    EXPECT_EQ(shown, (QStringList{"[2] 건의 정정할 데이터가 있습니다. 계속하시겠습니까?", "확정금액을 정정할 데이터가 없습니다."}));
}

TEST_F(ProductionChangedMeanwhileTest, AnOrderItemRemovedByAnotherUserIsNeitherChangedNorDeleted)
{
    const TItemKey key{"G", "A", "01"};
    const struct {
        const char *name;
        std::function<void(TWriteTx &)> command;
        QString refusal;
    } cases[] = {
        {"text update", [&](TWriteTx &tx) { OrderItems::save(tx, false, key, S("바뀐 내용")); }, staffNoRowUpdated()},
        {"delete", [&](TWriteTx &tx) { OrderItems::remove(tx, {key}); }, Db::msgNoRowToDelete()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        Db::exec("DELETE FROM tr1103t");
        Db::exec("INSERT INTO tr1103t (ga_tpcd, ga_hmku, ga_ilno, ga_desc) VALUES ('G', 'A', '02', 'other')");
        Db::exec("INSERT INTO tr1103t (ga_tpcd, ga_hmku, ga_ilno, ga_desc) VALUES ('G', 'A', '01', 'loaded')");
        TestSupport::asOtherUser("DELETE FROM tr1103t WHERE ga_ilno = '01'");
        const QString before = TestSupport::snapshot({"tr1103t"});
        const TStaffOutcome r = staffWrite(c.command, S("되었습니다."));
        EXPECT_FALSE(r.ok());
        EXPECT_TRUE(r.message.contains(c.refusal)) << r.message.toStdString();
        EXPECT_EQ(TestSupport::snapshot({"tr1103t"}), before);
    }
}

} // namespace
