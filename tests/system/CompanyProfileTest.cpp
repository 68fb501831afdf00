// The own company row, its logo and the seal, as the company screen keeps them and the
// login writes them out for the printouts.

#include "tests/system/SystemFixture.h"

#include "core/PublicFunc.h"
#include "system/AD407P.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>

namespace {

using namespace SystemFixture;

// Encodes a one-colour image in memory. Different colours give different bytes, so a test can tell
// which picture was stored, and the format is chosen apart from any file name.
QByteArray picture(const QColor &colour, const char *format)
{
    QImage img(120, 40, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, format);
    return bytes;
}

// A file that cannot be opened reads as empty, so a comparison with picture bytes fails instead of
// stopping the test.
QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Works the company form and then checks the places its data ends up in: pe100t holds the company
// in row 00000 and the seal in row 01001, each with its picture in ad_logo, while the file name of
// the logo is kept in trcont. Set_LogoMark turns the stored pictures into files under
// logoFolder(), which tests call themselves in place of a login.
class CompanyProfileTest : public SystemDbTest
{
protected:
    void SetUp() override
    {
        SystemDbTest::SetUp();
        loginAs("1000", "A");
        m_dir = TestSupport::newTempFolder("pictures");
        // This folder is not the new temporary one, so a picture left by an earlier run could pass
        // for one written now.
        QFile::remove(TPublicFUNC::logoFolder() + "/logo.jpg");
        QFile::remove(TPublicFUNC::logoFolder() + "/other.png");
    }
    // The file is closed when f goes out of scope at the return, so the bytes are on disk by the
    // time the form reads the path.
    QString writePicture(const QString &name, const QByteArray &bytes)
    {
        const QString path = m_dir + "/" + name;
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    // The column name is pasted into the statement because SQL cannot bind one, so pass a plain
    // column of pe100t. NULL reads as an empty string.
    static QString company(const QString &col)
    {
        return Db::scalar(QStringLiteral("SELECT %1 FROM pe100t WHERE ad_clcd = '00000'").arg(col)).toString();
    }
    static QString logoName() { return Db::scalar("SELECT tr_logo FROM trcont WHERE tr_kubn = '01'").toString(); }
    QString m_dir;
};

TEST_F(CompanyProfileTest, TheCompanyRowIsInsertedThenUpdatedAndNamesTheReports)
{
    // Without the row the form opens with an empty LogoIlno, and the save has to insert; the
    // number 00000 appears only afterwards.
    Db::exec("DELETE FROM pe100t WHERE ad_clcd = '00000'");
    {
        TAD407F f;
        EXPECT_EQ(f.LogoIlno->text(), "");
        f.ac_clnm->setText("토바넬광고");
        f.ac_name->setText("김대표");
        f.ac_ennm->setText("Tovanel Ad");
        f.ac_saup->setText("1234567890");
        f.ac_rpnm->setText("(주)토바넬");
        f.ac_post->setText("04524");
        f.ExecBtnClick();
        EXPECT_EQ(TestMessages::texts(), QStringList({"처리 되었습니다."}));
        EXPECT_EQ(f.LogoIlno->text(), "00000");
    }
    EXPECT_EQ(company("ad_clnm"), "토바넬광고");
    // Ten plain digits were entered; the dashes come from the form, 1234567890 becoming
    // 123-45-67890.
    EXPECT_EQ(company("ad_saup"), "123-45-67890");
    EXPECT_EQ(company("ad_post"), "04524");
    EXPECT_EQ(PublicVar().SessionRepName, "(주)토바넬");

    // A second form has nothing but the database to fill itself from, so this checks loading as
    // well as the stored values.
    TAD407F again;
    EXPECT_EQ(again.ac_ennm->text(), "Tovanel Ad");
    EXPECT_EQ(again.ac_saup->text(), "123-45-67890");
    again.ac_addr->setText("서울시 중구");
    again.ac_saup->clear();
    again.ExecBtnClick();
    // Still one row, so the second save updated the first instead of adding to it.
    EXPECT_EQ(count("SELECT COUNT(*) FROM pe100t WHERE ad_clcd = '00000'"), 1);
    EXPECT_EQ(company("ad_addr"), "서울시 중구");
    EXPECT_EQ(company("ad_saup"), "") << "an empty mask stores no dashes";
    // The name was loaded and not touched, so it must come through the update unchanged.
    EXPECT_EQ(company("ad_name"), "김대표");
}

TEST_F(CompanyProfileTest, AFailedSaveKeepsTheRowAndTheReportName)
{
    PublicVar().SessionRepName = "(주)토바넬";
    TAD407F f;
    f.ac_clnm->setText("새이름");
    f.ac_rpnm->setText("새레포트");
    // The box is given room for ten characters so that the long value gets past the screen and
    // fails in the database.
    f.ac_post->setMaxLength(10);
    f.ac_post->setText("1234567890"); // longer than the column holds
    f.ExecBtnClick();
    ASSERT_EQ(TestMessages::texts().size(), 1);
    EXPECT_TRUE(TestMessages::texts().at(0).startsWith("처리실패."));
    // The new name was fine by itself, but it must not be stored when another column makes the
    // save fail. The report name in the session likewise changes only after a save that worked.
    EXPECT_EQ(company("ad_clnm"), "");
    EXPECT_EQ(PublicVar().SessionRepName, "(주)토바넬");
}

TEST_F(CompanyProfileTest, PicturesAreRefusedBeforeTheCompanyExists)
{
    Db::exec("DELETE FROM pe100t WHERE ad_clcd = '00000'");
    TAD407F f;
    // Both pictures are valid and chosen properly, which leaves the missing company row as the
    // only reason to refuse.
    f.chooseLogo(writePicture("logo.jpg", picture(Qt::red, "JPG")));
    f.LogoSaveBtnClick();
    f.chooseSeal(writePicture("seal.png", picture(Qt::red, "PNG")));
    f.SealSaveBtnClick();
    const QString refusal = "먼저 회사 등록관리에서 회사관련 사항을 등록 하세요..!";
    EXPECT_EQ(TestMessages::texts(), QStringList({refusal, refusal}));
    // Counts the whole table, so a seal row inserted without its company would show up as well.
    EXPECT_EQ(count("SELECT COUNT(*) FROM pe100t"), 0);
    EXPECT_EQ(logoName(), "");
}

TEST_F(CompanyProfileTest, ASavedLogoReachesTheLogoFileAtTheNextLoginAlsoUnderItsOldName)
{
    const QString file = TPublicFUNC::logoFolder() + "/logo.jpg";
    const QByteArray red = picture(Qt::red, "JPG"), blue = picture(Qt::blue, "JPG"), green = picture(Qt::green, "PNG");
    struct Step {
        QString name;
        QByteArray bytes;
    };
    // A first logo, a new picture under the same name, another name, then the first name again.
    const Step steps[] = {{"logo.jpg", red}, {"logo.jpg", blue}, {"other.png", green}, {"logo.jpg", red}};
    for (const Step &s : steps) {
        TAD407F f;
        f.chooseLogo(writePicture(s.name, s.bytes));
        EXPECT_EQ(f.LogoName->text(), s.name);
        f.LogoSaveBtnClick();
        EXPECT_EQ(TestMessages::texts().last(), "Logo가 저장 되었습니다.!");
        EXPECT_EQ(logoName(), s.name);
        EXPECT_EQ(Db::scalar("SELECT ad_logo FROM pe100t WHERE ad_clcd = '00000'").toByteArray(), s.bytes) << "bytes unchanged";
        // The form only changes the database; the file appears with this call, which also sets
        // LogoFile to the current name.
        TPublicFUNC::Set_LogoMark(); // as the login does
        EXPECT_EQ(PublicVar().LogoFile, TPublicFUNC::logoFolder() + "/" + s.name);
        EXPECT_EQ(fileBytes(PublicVar().LogoFile), s.bytes) << s.name.toStdString();
    }
    EXPECT_EQ(fileBytes(file), red);
}

TEST_F(CompanyProfileTest, ALogoShowsInTheFormatItsBytesHoldAndUndecodableBytesShowEmpty)
{
    Db::exec("UPDATE trcont SET tr_logo = 'logo.png' WHERE tr_kubn = '01'");
    Db::exec("UPDATE pe100t SET ad_logo = :p_l WHERE ad_clcd = '00000'", {{":p_l", picture(Qt::red, "PNG")}});
    // The seal keeps its name in ad_clnm and its extension in ad_ennm, the columns that hold names
    // in the company row.
    Db::exec("INSERT INTO pe100t (ad_clcd, ad_clnm, ad_ennm, ad_logo) VALUES ('01001', 'seal', '.jpg', :p_l)",
             {{":p_l", picture(Qt::red, "JPG")}});
    {
        TAD407F f;
        EXPECT_TRUE(f.logoShown()) << "a PNG logo";
        EXPECT_TRUE(f.sealShown()) << "a JPEG seal";
        EXPECT_EQ(f.SealIlno->text(), "01001");
        EXPECT_EQ(f.SealExt->text(), ".jpg");
    }
    // No WHERE here, so the logo and the seal both become undecodable at once.
    Db::exec("UPDATE pe100t SET ad_logo = :p_l", {{":p_l", QByteArray("not a picture")}});
    TAD407F broken;
    EXPECT_FALSE(broken.logoShown());
    EXPECT_FALSE(broken.sealShown());
    EXPECT_EQ(broken.LogoName->text(), "logo.png");
    // The name stands from the database, but no file was chosen: nothing to read, nothing kept.
    broken.LogoSaveBtnClick();
    ASSERT_EQ(TestMessages::texts().size(), 1);
    EXPECT_TRUE(TestMessages::texts().at(0).startsWith("저장실패.\r\n"));
    // The failed save must leave the stored bytes alone, even though they do not form a picture.
    EXPECT_EQ(Db::scalar("SELECT ad_logo FROM pe100t WHERE ad_clcd = '00000'").toByteArray(), QByteArray("not a picture"));
}

TEST_F(CompanyProfileTest, DeletingTheLogoEmptiesItsNameAndBytesAndKeepsTheCompany)
{
    Db::exec("UPDATE pe100t SET ad_clnm = '토바넬' WHERE ad_clcd = '00000'");
    TAD407F f;
    f.chooseLogo(writePicture("logo.jpg", picture(Qt::red, "JPG")));
    f.LogoSaveBtnClick();
    // Holds for the next question only; the second click below is answered yes again.
    TestMessages::answerNext({false});
    f.LogoDelBtnClick();
    EXPECT_EQ(logoName(), "logo.jpg") << "answered no";
    f.LogoDelBtnClick();
    EXPECT_EQ(TestMessages::texts().last(), "삭제 되었습니다.");
    EXPECT_EQ(logoName(), "");
    // The bytes become NULL, while the row itself stays because it also carries the company.
    EXPECT_TRUE(Db::scalar("SELECT ad_logo FROM pe100t WHERE ad_clcd = '00000'").isNull());
    EXPECT_EQ(company("ad_clnm"), "토바넬");
    EXPECT_EQ(f.LogoName->text(), "");
    EXPECT_FALSE(f.logoShown());
}

TEST_F(CompanyProfileTest, TheSealIsInsertedOnceThenUpdatedAndDeleted)
{
    TAD407F f;
    f.SealSaveBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList({"인감 Name이 없습니다.찾기 버튼으로 법인도장을 찾아 선택해 주세요.!"}));

    TestMessages::clear();
    const QByteArray red = picture(Qt::red, "PNG"), blue = picture(Qt::blue, "PNG");
    f.chooseSeal(writePicture("seal.png", red));
    // The chosen file name is split: seal.png gives "seal" and ".png", stored in two columns and
    // joined again when the file is written for printing.
    EXPECT_EQ(f.SealName->text(), "seal");
    EXPECT_EQ(f.SealExt->text(), ".png");
    TestMessages::answerNext({false});
    f.SealSaveBtnClick();
    EXPECT_EQ(count("SELECT COUNT(*) FROM pe100t WHERE ad_clcd <> '00000'"), 0) << "answered no";
    f.SealSaveBtnClick();
    // The question appears twice, once for the click answered no and once for the one answered
    // yes; only the second is followed by the saved message.
    EXPECT_EQ(TestMessages::texts(), QStringList({"법인도장을 입력 하시겠습니까?", "법인도장을 입력 하시겠습니까?",
                                                  "법인도장이 저장 되었습니다.!"}));
    EXPECT_EQ(f.SealIlno->text(), "01001");
    EXPECT_EQ(Db::scalar("SELECT ad_clnm || '|' || ad_ennm FROM pe100t WHERE ad_clcd = '01001'").toString(), "seal|.png");

    TestMessages::clear();
    f.chooseSeal(writePicture("stamp.png", blue));
    f.SealSaveBtnClick();
    EXPECT_EQ(TestMessages::texts().first(), "01001번 법인도장를 수정 하시겠습니까?");
    // Still one row besides the company: with a number already in SealIlno, the save updates 01001
    // and asks a different question.
    EXPECT_EQ(count("SELECT COUNT(*) FROM pe100t WHERE ad_clcd <> '00000'"), 1);
    EXPECT_EQ(Db::scalar("SELECT ad_logo FROM pe100t WHERE ad_clcd = '01001'").toByteArray(), blue);
    EXPECT_EQ(Db::scalar("SELECT ad_clnm FROM pe100t WHERE ad_clcd = '01001'").toString(), "stamp");
    // The login writes the seal as a file for the printouts.
    TPublicFUNC::Set_LogoMark();
    EXPECT_EQ(fileBytes(TPublicFUNC::logoFolder() + "/stamp.png"), blue);

    // A screen opened on the stored seal has no file chosen yet.
    TAD407F reopened;
    TestMessages::clear();
    reopened.SealSaveBtnClick();
    // The question comes before the check for a chosen file, so both messages appear even though
    // nothing can be saved.
    EXPECT_EQ(TestMessages::texts(), QStringList({"01001번 법인도장를 수정 하시겠습니까?", "찾기 버튼을 눌러 법인동장을 선택 해 주세요."}));

    reopened.SealDelBtnClick();
    EXPECT_EQ(count("SELECT COUNT(*) FROM pe100t WHERE ad_clcd = '01001'"), 0);
    EXPECT_EQ(reopened.SealIlno->text(), "");
    EXPECT_EQ(reopened.SealName->text(), "");
    EXPECT_FALSE(reopened.sealShown());
}

// The seal shown but removed meanwhile by another user: the delete says so, writes nothing and
// leaves the screen as it was.
TEST_F(CompanyProfileTest, ASealRemovedMeanwhileIsNotReportedDeleted)
{
    TAD407F f;
    f.chooseSeal(writePicture("seal.png", picture(Qt::red, "PNG")));
    f.SealSaveBtnClick();
    ASSERT_EQ(f.SealIlno->text(), "01001");
    TestSupport::asOtherUser("DELETE FROM pe100t WHERE ad_clcd = '01001'");
    // Taken after the other user's delete, so the comparison below covers only what the click on
    // this form does.
    const QString before = TestSupport::snapshot({"pe100t"});
    TestMessages::clear();
    f.SealDelBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList({"회사 법인인감을 삭제 하시겠습니까 ?", Db::msgNoRowToDelete()}));
    EXPECT_EQ(TestSupport::snapshot({"pe100t"}), before);
    // The number and the picture are cleared only after a delete that found its row, unlike at the
    // end of the previous test.
    EXPECT_EQ(f.SealIlno->text(), "01001");
    EXPECT_TRUE(f.sealShown());
}

TEST_F(CompanyProfileTest, Grab)
{
    Db::exec("UPDATE pe100t SET ad_clnm = '토바넬광고', ad_name = '김대표', ad_saup = '123-45-67890', ad_rpnm = '(주)토바넬' "
             "WHERE ad_clcd = '00000'");
    TAD407F f;
    // Choosing is enough to show a picture. Neither save button is pressed here, so the grab shows
    // the company from the database beside pictures that are only on screen.
    f.chooseLogo(writePicture("logo.jpg", picture(QColor(30, 90, 200), "JPG")));
    f.chooseSeal(writePicture("seal.png", picture(QColor(200, 30, 30), "PNG")));
    f.show();
    f.grab().save(TestSupport::grabFile("ad407f.png"));
    EXPECT_TRUE(f.logoShown() && f.sealShown());
}

} // namespace
