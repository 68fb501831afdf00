// The props register driven as its users do: numbering per month, the save checks, "수정"
// updating the prop that was clicked, deleting ticked props, the photo reduced and stored
// as JPEG (and a small PNG refused), and the printed list.

#include "core/grid/Grid.h"
#include "core/grid/GridModel.h"
#include "core/grid/GridPicture.h"
#include "core/report/Report.h"
#include "production/jobs/Props.h"
#include "production/jobs/Tr112P.h"
#include "tests/production/ProductionFixture.h"
#include "tests/production/ReportTemplates.h"

#include <QBuffer>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QRandomGenerator>
#include <QTableView>
#include <tuple>

using namespace ProdTest;

namespace {

// A picture of noise, so that its encoding has the size a photo has.
QImage noise(int w, int h)
{
    // The fixed seed gives the same picture on every run, so the encoded sizes the tests depend on
    // do not vary. Only red is random; green and blue are even gradients. The random part is what
    // keeps the encoder from making the file small.
    QImage img(w, h, QImage::Format_RGB32);
    QRandomGenerator rng(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.setPixel(x, y, qRgb(int(rng.bounded(256)), (x * 255) / w, (y * 255) / h));
    return img;
}

// Every call takes a new temporary folder, so tests can use the same file name again without
// meeting an older file. A quality of -1 leaves the choice to Qt's default.
QString writeFile(const QImage &img, const char *format, int quality, const QString &name)
{
    const QString path = TestSupport::newTempFolder() + QLatin1Char('/') + name;
    img.save(path, format, quality);
    return path;
}

// Gives each test one job type, one client and one job, which are the records that fill() refers
// to. Props are not made here: each test saves its own, so the serial numbers start at 001.
class PropsTest : public ProdDbTest
{
protected:
    void SetUp() override
    {
        ProdDbTest::SetUp();
        makeType("G", U("광고제작"));
        makeClient("A0001", U("한빛상사"));
        makeJob("G202401005");
        ASSERT_TRUE(installReport("TR112FR"));
    }
    void TearDown() override
    {
        // The print test sets a hook that captures its local variables by reference and leaves the
        // clearing to this line.
        TReport::setOutputHook({});
        ProdDbTest::TearDown();
    }
    // Enters a complete, valid prop, so that a test can spoil one field and know which check
    // answers. The job G202401005 is typed in its parts G, 2024, 01 and 005. The prop's own
    // serial, ac_ilno2, and the shooting date, ac_ondt, are left as they are.
    static void fill(TTr112F &f, const QString &month = QStringLiteral("03"))
    {
        f.ac_tpcd->setEditText("G");
        f.ac_year->setEditText("2024");
        f.ac_mnth->setEditText("01");
        f.ac_ilno->setText("005");
        f.ac_clcd->setText("A0001");
        f.ac_desc->setText("job");
        f.ac_pumk->setText(U("소파"));
        f.ac_save->setText(U("창고 A"));
        f.ac_sura->setText("2");
        f.ac_amnt->setText("1,200,000");
        f.ac_year2->setEditText("2024");
        f.ac_mnth2->setEditText(month);
    }
};

TEST_F(PropsTest, NumbersPropsPerMonthAndChecksTheSave)
{
    TTr112F f;
    // The save checks in their order, each stopping the save.
    fill(f);
    // The message quotes the code in brackets, so an empty one shows as "[]". Each later check
    // starts with fill() again, so that only one field is wrong at a time.
    f.ac_clcd->clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains(U("[] 해당거래처 코드가 데이터베이스에 없습니다")));
    fill(f);
    // SetUp made job 005 only, so 009 is a well-formed number without a job.
    f.ac_ilno->setText("009");
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains(U("처리하고자 하는 Job No가")));
    fill(f);
    // Blanks alone count as no name.
    f.ac_desc->setText("  ");
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains(U("건명이 없습니다. 입력해 주세요")));
    // None of the three refused saves has left a row.
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr1102t"), 0);

    fill(f);
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains(U("[입력] 되었습니다.")));
    EXPECT_EQ(f.ac_ilno2->text(), "001");
    send(f, "ADD"); // keeps the fields, empties only the serial
    send(f, "SAVE");
    EXPECT_EQ(f.ac_ilno2->text(), "002");
    // A row put in behind the form with serial 099. The next save must give 100, so the number
    // follows the highest serial and not the row count, which would give 004 here.
    Db::exec("INSERT INTO tr1102t (ga_yymm, ga_ilno, ga_krno) VALUES ('202403', '099', 'G202401005')");
    // The serial box still shows 002, yet in input mode the save takes a new number and does not
    // overwrite that prop.
    send(f, "SAVE");
    EXPECT_EQ(f.ac_ilno2->text(), "100");
    fill(f, "04");
    send(f, "SAVE");
    // April has no props yet, so its numbering starts afresh although March has reached 100.
    EXPECT_EQ(f.ac_ilno2->text(), "001");
    EXPECT_EQ(Db::scalar("SELECT ga_amnt FROM tr1102t WHERE ga_yymm = '202403' AND ga_ilno = '001'").toDouble(), 1200000.0);
    // No shooting date was entered. toString gives an empty text for NULL too, so this holds for
    // either way of storing it.
    EXPECT_EQ(Db::scalar("SELECT ga_ondt FROM tr1102t WHERE ga_yymm = '202403' AND ga_ilno = '001'").toString(), "");
}

TEST_F(PropsTest, EditUpdatesTheClickedPropAndAGoneOneFails)
{
    TTr112F f;
    fill(f);
    send(f, "SAVE");
    send(f, "SAVE"); // 002
    f.SeatchBTNClick();
    ASSERT_EQ(f.View1->rowCount(), 2);
    EXPECT_EQ(f.View1->value(0, "ILNO").toString(), "002"); // newest first
    // The newest prop is on top, so row 1 is serial 001.
    f.View1CellClick(1);
    EXPECT_EQ(f.mode(), U("수정"));
    EXPECT_EQ(f.ac_ilno2->text(), "001");
    EXPECT_EQ(f.ac_amnt->text(), "1,200,000");
    f.ac_pumk->setText(U("의자"));
    // The boxes now read 2024-05-002, but the save must still go to the prop that was clicked,
    // 2024-03-001. The two queries below show that 001 has the new name and 002 keeps the old one.
    f.ac_mnth2->setEditText("05"); // the number fields changed after the click
    f.ac_ilno2->setText("002");
    send(f, "SAVE");
    EXPECT_EQ(Db::scalar("SELECT ga_pumk FROM tr1102t WHERE ga_yymm = '202403' AND ga_ilno = '001'").toString(), U("의자"));
    EXPECT_EQ(Db::scalar("SELECT ga_pumk FROM tr1102t WHERE ga_yymm = '202403' AND ga_ilno = '002'").toString(), U("소파"));
    // A successful edit goes back to input mode, so a further save would add a prop and not change
    // this one again.
    EXPECT_EQ(f.mode(), U("입력"));

    f.View1CellClick(0);
    // The record disappears after the click, as if another user had deleted it. An update that
    // finds no row must be reported as failed, and the form stays in edit mode.
    Db::exec("DELETE FROM tr1102t WHERE ga_ilno = '002'");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains(U("처리실패.")));
    EXPECT_FALSE(TestMessages::contains(U("[수정] 되었습니다.")));
    EXPECT_EQ(f.mode(), U("수정"));
}

TEST_F(PropsTest, DeletesTickedPropsAfterTheQuestion)
{
    TTr112F f;
    fill(f);
    for (int i = 0; i < 3; ++i)
        send(f, "SAVE");
    f.SeatchBTNClick();
    // With nothing ticked the button only asks for a tick.
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains(U("삭제할 Data를 Check 해 주세요")));
    // The rows run 003, 002, 001 from the top, so ticking rows 0 and 2 must leave 002.
    f.View1->setTicked(0, true);
    f.View1->setTicked(2, true);
    // The answer has to be queued before the press, because the question is asked and answered
    // inside send().
    TestMessages::answerNext({true});
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains(U("Check된 데이터 2건을 삭제 하시겠습니까 ?")));
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr1102t"), 1);
    EXPECT_EQ(Db::scalar("SELECT ga_ilno FROM tr1102t").toString(), "002");
    EXPECT_EQ(f.View1->rowCount(), 1);
}

TEST_F(PropsTest, LargePhotoIsStoredAsSmallJpegAndSmallPngIsRefused)
{
    TTr112F f;
    fill(f);
    send(f, "SAVE");
    // Even at quality 10 the noise has to encode to more than kShrinkAbove, or the photo would not
    // be one that needs reducing; the next line makes sure of it.
    const QString big = writeFile(noise(1200, 800), "JPEG", 10, "big.jpg");
    ASSERT_GT(QFile(big).size(), Props::kShrinkAbove);
    f.ChoosePhoto(big);
    ASSERT_TRUE(Props::isJpeg(f.shownPhoto()));
    f.ImgSAVEClick();
    EXPECT_TRUE(TestMessages::contains(U("사진이 저장 되었습니다.!")));
    const QByteArray stored = Db::scalar("SELECT ga_phot FROM tr1102t WHERE ga_yymm = '202403' AND ga_ilno = '001'").toByteArray();
    ASSERT_TRUE(Props::isJpeg(stored));
    const QImage back = QImage::fromData(stored);
    // The longer side becomes 120 and the other follows: 1200 x 800 is divided by ten.
    EXPECT_EQ(back.size(), QSize(120, 80));
    // Portrait, a near square, and sides of exactly x.5 pixels, which round half to even.
    for (auto [w, h, ew, eh] : {std::tuple{1000, 1500, 80, 120}, std::tuple{1210, 1200, 120, 119}, std::tuple{2400, 50, 120, 2},
                                std::tuple{2400, 70, 120, 4}}) {
        QByteArray jpeg;
        QBuffer b(&jpeg);
        b.open(QIODevice::WriteOnly);
        noise(w, h).save(&b, "JPEG", 30);
        // Each sample must be above the limit, otherwise the size check below would not be testing
        // the reduction.
        ASSERT_GT(jpeg.size(), Props::kShrinkAbove) << w << "x" << h;
        // The short side is the old one times 120 over the long side. For 1210 x 1200 that is
        // 119.01, so 119; for 2400 x 50 it is 2.5, which goes to 2; for 2400 x 70 it is 3.5, which
        // goes to 4.
        EXPECT_EQ(QImage::fromData(Props::PreparePhoto(jpeg)).size(), QSize(ew, eh)) << w << "x" << h;
    }

    const QString png = writeFile(noise(50, 50), "PNG", -1, "small.png");
    // The opposite condition: a picture this small is not reduced on choosing, so it is still a
    // PNG when the save looks at it.
    ASSERT_LE(QFile(png).size(), Props::kShrinkAbove);
    f.ChoosePhoto(png);
    TestMessages::clear();
    f.ImgSAVEClick();
    EXPECT_TRUE(TestMessages::contains(U("JPEG 파일만 저장 가능 합니다.")));
    // The refused picture has not touched the photo stored before, byte for byte.
    EXPECT_EQ(Db::scalar("SELECT ga_phot FROM tr1102t WHERE ga_ilno = '001'").toByteArray(), stored);

    // A number without a prop: refused, nothing written.
    f.ChoosePhoto(big);
    // The photo is saved by the number in the boxes, so typing another serial is enough to aim it
    // at a prop that does not exist.
    f.ac_ilno2->setText("007");
    TestMessages::clear();
    f.ImgSAVEClick();
    EXPECT_TRUE(TestMessages::contains(U("해당 번호의 데이터가 데이터베이스에 등록되지 않았습니다.")));

    f.ac_ilno2->setText("001");
    TestMessages::answerNext({true});
    f.ImageDELClick();
    // The question names the prop from the same boxes, as year, month and serial.
    EXPECT_TRUE(TestMessages::contains(U("[2024-03-001]해당 번호의 사진을 삭제 하시겠습니까 ?")));
    EXPECT_TRUE(Db::scalar("SELECT ga_phot FROM tr1102t WHERE ga_ilno = '001'").isNull());
}

TEST_F(PropsTest, PrintsTheListedMonthWithPhotos)
{
    TTr112F f;
    // Printing needs a list, so before any search it is refused with a message.
    send(f, "PRINT");
    EXPECT_TRUE(TestMessages::contains(U("먼저 조회를 해 주세요")));
    fill(f);
    send(f, "SAVE");
    send(f, "SAVE");
    // The second save has left serial 002 in the box, so the photo goes to that prop. It is row 0
    // of the list, while row 1 has no photo.
    f.ChoosePhoto(writeFile(noise(1200, 800), "JPEG", 10, "big.jpg"));
    f.ImgSAVEClick();
    f.SeatchBTNClick();
    // The photo in its own column, as a thumbnail: the row is as tall as the 120 x 80 photo
    // shrunk into the column, and the column shows no text.
    const int phot = f.View1->columnIndex("PHOT");
    ASSERT_GE(phot, 0);
    EXPECT_TRUE(f.View1->column(phot).visible);
    EXPECT_EQ(f.View1->column(phot).caption, U("사진"));
    EXPECT_EQ(f.View1->displayText(0, phot), "");
    const QSize thumb = TGridPicture::thumbnailSize(f.View1->value(0, phot), f.View1->column(phot).width);
    // The stored photo is 120 x 80; brought down to the column's width it is exactly half.
    EXPECT_EQ(thumb, QSize(60, 40));
    // Four pixels are added to the thumbnail's height, so 40 makes a row of 44.
    EXPECT_EQ(f.View1->tableView()->rowHeight(0), thumb.height() + 4);
    EXPECT_EQ(f.View1->tableView()->rowHeight(1), thumb.height() + 4) << "every row takes the tallest photo's height";
    QStringList texts;
    // Set only now, so the refused press at the start of the test never meets it.
    TReport::setOutputHook([&](TReport &rep, TReportOutput) {
        EXPECT_TRUE(TestSupport::reportFits(rep));
        for (const auto &p : rep.preparedPages())
            texts += p.texts();
        rep.exportPng(0, TestSupport::grabFile("TR112FR.png"), 96);
        return true;
    });
    send(f, "PRINT");
    EXPECT_TRUE(texts.contains(U("제작 소품 현황")));
    // The list prints the job number in parts, G202401005 as G-2024-01-005.
    EXPECT_TRUE(texts.contains("G-2024-01-005"));
    EXPECT_TRUE(texts.contains(U("소파")));
    EXPECT_TRUE(texts.contains("1,200,000"));
    f.resize(1200, 800);
    f.View1CellClick(0);
    // The photo column may lie outside the visible part of the grid, so it is scrolled into view
    // before the picture is taken.
    f.View1->tableView()->scrollTo(f.View1->model()->index(0, phot));
    ASSERT_TRUE(f.grab().save(TestSupport::grabFile("Tr112F.png")));
}

} // namespace

// The registration month and the shooting date as users type them: "3" is March; months and
// dates that are none are refused and nothing is written; a date is stored "yyyy-mm-dd", so
// that the shooting month finds the prop.
// The job a prop belongs to is named by a month read too; and a month search refused leaves
// nothing of the month listed before.
TEST_F(PropsTest, TheJobMonthIsReadAndARefusedSearchListsNothingOld)
{
    TTr112F f;
    fill(f);
    send(f, "SAVE");
    ASSERT_EQ(count("SELECT COUNT(*) FROM tr1102t"), 1);
    f.SeatchBTNClick();
    ASSERT_EQ(f.View1->rowCount(), 1);
    // A month out of range, one that is no number and one left empty.
    for (const char *month : {"13", "x", ""}) {
        f.ac_mnth2->setEditText(QString::fromLatin1(month));
        TestMessages::clear();
        f.SeatchBTNClick();
        EXPECT_EQ(TestMessages::texts(), QStringList{U("년,월을 기록 해 주세요")}) << month;
        EXPECT_EQ(f.View1->rowCount(), 0) << month;
        // A good month fills the grid again for the next round; without this the check for zero
        // rows would pass on a grid that was empty already.
        f.ac_mnth2->setEditText("03");
        f.SeatchBTNClick();
        ASSERT_EQ(f.View1->rowCount(), 1);
    }
    Db::exec("DELETE FROM tr1102t");
    // A new form, so no serial or mode left by the first one has a part in the refusal. With the
    // table emptied above, a count of zero shows that nothing was written.
    TTr112F g;
    fill(g);
    g.ac_mnth->setEditText("13");
    TestMessages::clear();
    send(g, "SAVE");
    // The wording tells the two month checks apart: this one, with "JOB No", is about ac_mnth, the
    // one above about the prop's own month in ac_mnth2.
    EXPECT_EQ(TestMessages::texts(), QStringList{U(" JOB No 년,월을 기록 해 주세요")});
    EXPECT_EQ(count("SELECT COUNT(*) FROM tr1102t"), 0);
}

TEST_F(PropsTest, MonthsAndDatesAreReadBeforeTheSave)
{
    const QString longText(200, QLatin1Char('x'));
    // One digit is filled up to two, so "3" and "03" give the same key. Refused are months outside
    // 1 to 12, blanks, letters and Hangul, and a year that is not a plain number or is far too
    // long.
    const struct {
        QString year, month;
        const char *key; // empty: refused
    } months[] = {
        {"2024", "3", "202403"}, {"2024", "03", "202403"}, {"2024", "13", ""}, {"2024", "0", ""},      {"2024", "x", ""},
        {"2024", "", ""},        {"2024", "  ", ""},        {"2024", U("삼월"), ""}, {"20x4", "03", ""}, {U("이천"), "03", ""},
        {longText, "03", ""},
    };
    for (const auto &m : months) {
        // Emptied for every case, so the counts below speak of this save alone.
        Db::exec("DELETE FROM tr1102t");
        TTr112F f;
        fill(f);
        f.ac_year2->setEditText(m.year);
        f.ac_mnth2->setEditText(m.month);
        TestMessages::clear();
        send(f, "SAVE");
        // The first character of an empty key is the terminating zero, which sends the refused
        // cases to the other branch.
        if (*m.key) {
            EXPECT_EQ(count("SELECT COUNT(*) FROM tr1102t WHERE ga_yymm = :p_y", {{":p_y", QString::fromLatin1(m.key)}}), 1) << m.month.toStdString();
        } else {
            EXPECT_EQ(TestMessages::texts(), QStringList{U("년,월을 기록 해 주세요")}) << m.year.toStdString() << "/" << m.month.toStdString();
            EXPECT_EQ(count("SELECT COUNT(*) FROM tr1102t"), 0);
        }
    }

    // Days and months that do not exist are refused, by the leap year too: 29 February passes for
    // 2024 and not for 2023. A date typed short is stored in full, 2026-3-5 as 2026-03-05.
    const struct {
        const char *typed, *stored; // stored empty: refused
    } dates[] = {{"2026-02-31", ""}, {"2026-13-01", ""}, {"2026-00-10", ""}, {"0000-00-00", ""}, {"2023-02-29", ""},
                 {"2026-3-5", "2026-03-05"}, {"2024-02-29", "2024-02-29"}};
    for (const auto &d : dates) {
        Db::exec("DELETE FROM tr1102t");
        TTr112F f;
        fill(f);
        f.ac_ondt->setText(QString::fromLatin1(d.typed));
        TestMessages::clear();
        send(f, "SAVE");
        if (*d.stored) {
            EXPECT_EQ(Db::scalar("SELECT ga_ondt FROM tr1102t").toString(), QString::fromLatin1(d.stored)) << d.typed;
        } else {
            // The message must be the only one, so a refused date does not also report a save.
            EXPECT_EQ(TestMessages::texts(), QStringList{U("[촬영일] 날짜를 확인해 주세요.")}) << d.typed;
            EXPECT_EQ(count("SELECT COUNT(*) FROM tr1102t"), 0) << d.typed;
        }
    }
}
