// A logo saved on the company screen is the logo file the next login writes, also when the
// new picture keeps the old file name.

#include "tests/core/LoginTestFixture.h"

#include "core/LoginP.h"
#include "core/PublicFunc.h"
#include "system/AD407P.h"

#include <QBuffer>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Saves two differently coloured pictures in turn through the company screen and logs in after
// each one, then compares the file in the logo folder byte for byte with the picture. The JPEG is
// encoded in memory, so the test holds the exact bytes it later expects.
QByteArray jpeg(const QColor &colour)
{
    QImage img(80, 30, QImage::Format_RGB32);
    img.fill(colour);
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "JPG");
    return bytes;
}

TEST_F(LoginDbTest, TheNextLoginWritesTheLogoSavedUnderTheSameName)
{
    LoginFixture::setOptions("");
    LoginFixture::makeAccount("kim", "1001", "pw1");
    const QString dir = TestSupport::newTempFolder("logo");
    const QString logoFile = TPublicFUNC::logoFolder() + "/company.jpg";
    // A copy left by an earlier run could otherwise stand in for the file the first login has to
    // write.
    QFile::remove(logoFile);
    // Red, then blue under one name: a login that skipped writing because the name is unchanged
    // would pass the first round and fail the second.
    for (const QColor &colour : {QColor(Qt::red), QColor(Qt::blue)}) {
        const QByteArray bytes = jpeg(colour);
        QFile f(dir + "/company.jpg");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        f.close();
        {
            TestSupport::loginAs("9000", "A");
            TAD407F company;
            company.chooseLogo(f.fileName());
            company.LogoSaveBtn->click();
            ASSERT_EQ(TestMessages::texts().last(), "Logo가 저장 되었습니다.!");
        }
        TADLoginF login;
        login.ac_id->setText("kim");
        login.ac_pass->setText("pw1");
        login.PassBtn->click();
        ASSERT_TRUE(login.succeeded()) << TestMessages::texts().join(" | ").toStdString();
        EXPECT_EQ(PublicVar().LogoFile, logoFile);
        QFile written(logoFile);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_EQ(written.readAll(), bytes) << colour.name().toStdString();
    }
}

} // namespace
