// The login writes the company's logo file, and a printout of the master data shows it.

#include "tests/core/LoginTestFixture.h"
#include "tests/master/ClientTestFixture.h"

#include "core/LoginP.h"
#include "core/PublicFunc.h"
#include "core/report/Report.h"
#include "master/AE3011P.h"

#include <QBuffer>
#include <QComboBox>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>

namespace {

// Follows a logo from its database row to the printed page: a plain red picture is stored in
// pe100t, the login writes it to the file named in trcont, and the client list's report is
// rendered and searched for red. The steps depend on their order, since the rows must exist before
// the dialog logs in and the template must be in place before the report is prepared.
QByteArray redPng(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(220, 0, 0));
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    img.save(&buf, "PNG");
    return bytes;
}

int redPixels(const QImage &img, const QRect &area)
{
    int n = 0;
    // QRect's bottom and right are the last pixels inside it, hence the <=. Clamping to the image
    // keeps pixelColor within valid coordinates when the area sticks out.
    for (int y = std::max(0, area.top()); y <= std::min(img.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(img.width() - 1, area.right()); ++x) {
            const QColor c = img.pixelColor(x, y);
            n += c.red() > 180 && c.green() < 60 && c.blue() < 60;
        }
    return n;
}

TEST_F(LoginDbTest, LoginWritesTheLogoAndTheClientListPrintsIt)
{
    LoginFixture::setOptions("");
    Db::exec("UPDATE trcont SET tr_logo = 'login_logo.png' WHERE tr_kubn = '01'");
    Db::exec("DELETE FROM pe100t WHERE ad_clcd = '00000'");
    Db::exec("INSERT INTO pe100t (ad_clcd, ad_clnm, ad_logo) VALUES ('00000', '토바넬광고', :p_ad_logo)",
             {{":p_ad_logo", redPng(120, 40)}});
    LoginFixture::makeAccount("kim", "1001", "pw1");
    // With the old file and the old path gone, both can come from this login alone.
    QFile::remove(TPublicFUNC::logoFolder() + "/login_logo.png");
    PublicVar().LogoFile.clear();

    TADLoginF dlg;
    dlg.ac_id->setText("kim");
    dlg.ac_pass->setText("pw1");
    dlg.PassBtn->click();
    ASSERT_TRUE(dlg.succeeded()) << TestMessages::texts().join(" | ").toStdString();
    const QString logo = PublicVar().LogoFile;
    EXPECT_EQ(logo, TPublicFUNC::logoFolder() + "/login_logo.png");
    ASSERT_TRUE(QFileInfo::exists(logo));

    // The client list's template carries the logo picture; its printout shows the red logo.
    const QString tpl = ClientTest::reportsSource() + "/AE3011FR.fr3";
    // QFile::copy does not overwrite, so a template already there would make it fail.
    QFile::remove(TPaths::reportFile("AE3011FR"));
    ASSERT_TRUE(QFile::copy(tpl, TPaths::reportFile("AE3011FR")));
    ClientTest::makeClient("A0001", "가나광고");
    TAE3011F list;
    list.ac_kubn->setCurrentText("A.광고주");
    list.QueryClientList();
    TReport rep;
    QString error;
    ASSERT_TRUE(list.prepareReport(rep, &error)) << error.toStdString();
    EXPECT_TRUE(TestSupport::reportFits(rep));
    ASSERT_GE(rep.pageCount(), 1);
    const TPreparedObject *pic = rep.preparedPages().at(0).find("FR_logo");
    ASSERT_NE(pic, nullptr);
    EXPECT_FALSE(pic->image.isNull());
    const QImage page = rep.renderImage(0, 96);
    const QSizeF units = rep.preparedPages().at(0).sizeUnits();
    // Converts report units to pixels; the one factor from the widths serves both axes.
    const double scale = page.width() / units.width();
    const QRect area((pic->rect.topLeft() * scale).toPoint(), (pic->rect.size() * scale).toSize());
    // A quarter is enough, as the picture need not fill its frame: an area of 100 by 40 pixels
    // needs more than 1000 red ones.
    EXPECT_GT(redPixels(page, area), area.width() * area.height() / 4);
    page.save(TestSupport::grabFile("login-logo-ae3011.png"));
}

} // namespace
