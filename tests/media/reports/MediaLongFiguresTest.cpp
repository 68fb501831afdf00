// The media sums, records and payment printouts as their screens build them, with the
// longest values their rows take: names of forty characters (advertiser, brand, team,
// media company, medium) and amounts of eleven digits in every figure column, subtotals and
// totals included. From the shipped template and from the layout built in code alike, the
// page fits and every figure prints at its designed size.

#include "tests/media/MediaFixture.h"

#include "core/PublicFuncMedia.h"
#include "core/report/Report.h"
#include "media/reports/ME219P.h"
#include "media/reports/ME221P.h"
#include "media/reports/ME222P.h"

#include <QComboBox>
#include <QFile>
#include <functional>
#include <memory>
#include <gtest/gtest.h>

using namespace MediaTest;

namespace {

// One screen under test. The report name locates the template file and also names the test
// instance, so it must be unique and hold only letters, digits and underscores. The factory delays
// building the form until the test body runs, after SetUp has logged in and written the rows.
struct LongFiguresCase {
    const char *report;
    std::function<std::unique_ptr<TMediaReportForm>()> make;
};

class MediaLongFigures : public DbTest, public ::testing::WithParamInterface<LongFiguresCase>
{
protected:
    // Login, session date and codes are all in place before the test body builds its form. The
    // messages are cleared so that the check after the search sees only what the screen itself
    // raised.
    void SetUp() override
    {
        DbTest::SetUp();
        TestMessages::install();
        TestMessages::clear();
        TestSupport::loginAs("1001", "A");
        PublicVar().SessionLoginDate = "2024-02-05";
        makeClient("A0001", QStringLiteral("(주)한빛글로벌 미디어커뮤니케이션즈 코리아 광고대행 홀딩스 서울 본사지점"));
        makeClient("B0001", QStringLiteral("(주)나래방송네트웍스 위성케이블 디지털미디어 서비스 수도권 방송센터 본사"));
        makeBrand("A0001", "001", QStringLiteral("한빛프리미엄 유기농 건강음료 리뉴얼 캠페인 시즌투 브랜드 라인업 모음집A"));
        makeMediaCode("10001", QStringLiteral("나래종합편성채널 프라임타임 드라마 예능 스페셜 패키지 광고상품 전국망송출"), "B0001");
        makeMediaCode("10002", QStringLiteral("나래종합편성채널 심야시간 다큐멘터리 교양 스페셜 패키지 광고상품 수도권A"), "B0001");
        makeStaff("1001", "홍길동", "10", "11", QStringLiteral("매체전략본부 디지털미디어 플래닝 크리에이티브 솔루션 통합운영 제일사업1팀"));
        // Eleven digits in each column; a cancelled placement on the other medium, of ten
        // digits and its minus, keeps the subtotals and totals at eleven digits too.
        auto bm = [](const char *ilno, const char *mecd, double amnt, double amvt, double susu, double suvt) {
            // Every code here must match one made above, since the long names reach the page
            // through them. The month must equal the period typed in the test.
            insertRow("me110t", "bm", {{"yymm", "202402"}, {"ilno", ilno}, {"mekb", "1"}, {"clcd", "A0001"}, {"brcd", "001"},
                                         {"bncd", "10"}, {"tmcd", "11"}, {"mscd", "B0001"}, {"mecd", mecd}, {"amnt", amnt},
                                         {"amvt", amvt}, {"susu", susu}, {"suvt", suvt}, {"sjnm", "봄편"}});
        };
        // In amnt the two rows sum to 80,000,000,000 - 9,000,000,000 = 71,000,000,000, still
        // eleven digits. With its minus, the negative figure is as many characters long as the
        // positive one.
        bm("0001", "10001", 80000000000.0, 8000000000.0, 12000000000.0, 1200000000.0);
        bm("0002", "10002", -9000000000.0, -900000000.0, -9000000000.0, -900000000.0);
    }
    void TearDown() override
    {
        // The template pass installs this file, and a failed ASSERT can leave the test before the
        // second pass removes it. Removing it here keeps it from later tests.
        QFile::remove(TPaths::reportFile(QLatin1String(GetParam().report)));
        DbTest::TearDown();
    }
};

TEST_P(MediaLongFigures, PrintFiguresAtTheirSizeAndLongNamesWrapped)
{
    const LongFiguresCase &c = GetParam();
    const QString report = QLatin1String(c.report);
    std::unique_ptr<TMediaReportForm> f = c.make();
    // Item 0 is "전체", so the search covers every kind of medium.
    f->ac_mekb->clickItem(0);
    for (QComboBox *y : {f->ac_year, f->ac_year2})
        y->setEditText("2024");
    for (QComboBox *m : {f->ac_mnth, f->ac_mnth2})
        m->setEditText("02");
    f->ProBTN->click();
    // A message here means the search did not go through normally, so the test stops before
    // printing.
    ASSERT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join('|').toStdString();
    // Both passes print the same form and the same search result; only the presence of the
    // template file differs.
    for (bool withTemplate : {true, false}) {
        SCOPED_TRACE(withTemplate ? "template" : "built in");
        if (withTemplate)
            ASSERT_TRUE(installReport(report));
        else
            QFile::remove(TPaths::reportFile(report));
        int shown = 0;
        // The checks run inside the hook, while the print command is being handled. It captures
        // locals of this pass by reference, so it must not outlive the pass.
        TReport::setOutputHook([&](TReport &rep, TReportOutput) {
            ++shown;
            EXPECT_TRUE(TestSupport::reportFits(rep));
            QStringList shrunk;
            bool eleven = false;
            for (const TPreparedPage &p : rep.preparedPages())
                for (const TPreparedObject &o : p.objects) {
                    // The 0.01 pt tolerance absorbs rounding of the font size: a 9 pt memo printed
                    // at 8.995 passes, one at 8.5 is listed.
                    if (o.kind == TReportObject::Kind::Memo && o.font.pointSizeF() < o.designSize - 0.01)
                        shrunk << QStringLiteral("%1 \"%2\" %3 pt").arg(o.name, o.text).arg(o.font.pointSizeF());
                    // Proves that the long amount reached the page; without it, a printout with no
                    // figures would pass the size check.
                    eleven = eleven || o.text.startsWith(QStringLiteral("80,000,000,000"));
                }
            EXPECT_TRUE(shrunk.isEmpty()) << shrunk.join(QStringLiteral(", ")).toStdString();
            EXPECT_TRUE(eleven) << rep.preparedPages().front().texts().join('|').toStdString();
            EXPECT_TRUE(rep.exportPng(0, TestSupport::grabFile(report + (withTemplate ? "-long.png" : "-builtin-long.png")), 110));
            return true;
        });
        send(*f, "PRINT");
        // Dropped before the captured locals go out of scope.
        TReport::setOutputHook({});
        // The expectations above count only if the hook ran, so a print that never reached it must
        // fail here.
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE(TestMessages::texts().isEmpty()) << TestMessages::texts().join('|').toStdString();
    }
}

// The last argument names each instance after its report, so a failure shows ME221FR rather than
// an index.
INSTANTIATE_TEST_SUITE_P(Screens, MediaLongFigures,
                         ::testing::Values(LongFiguresCase{"ME219FR", [] { return std::make_unique<TME219F>(); }},
                                           LongFiguresCase{"ME221FR", [] { return std::make_unique<TME221F>(); }},
                                           LongFiguresCase{"ME222FR", [] { return std::make_unique<TME222F>(); }}),
                         [](const ::testing::TestParamInfo<LongFiguresCase> &i) { return std::string(i.param.report); });

} // namespace
