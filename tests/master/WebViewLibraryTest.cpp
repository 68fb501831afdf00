// Qt's web engine is loaded by the postcode pop-up's own library only: the program, the
// launcher, the tools, every test and every benchmark of the program folder start without it.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

TEST(WebViewLibrary, NothingButThePostcodeViewLibraryLinksTheWebEngine)
{
    const QDir folder(QStringLiteral(TOVANEL_WEBVIEW_FOLDER));
    QStringList checked;
    for (const QString &name : folder.entryList(QDir::Files)) {
        QFile f(folder.filePath(name));
        if (!f.open(QIODevice::ReadOnly) || f.read(4) != "\x7f" "ELF")
            continue;
        QProcess ldd;
        ldd.start(QStringLiteral("ldd"), {f.fileName()});
        ASSERT_TRUE(ldd.waitForFinished(30000)) << name.toStdString();
        const bool engine = ldd.readAllStandardOutput().contains("libQt6WebEngine");
        EXPECT_EQ(engine, name == QLatin1String(TOVANEL_WEBVIEW_NAME)) << name.toStdString();
        checked << name;
    }
    for (const char *must : {"Tovanel", "TovanelStart", "tovanel-setup", "test_master", TOVANEL_WEBVIEW_NAME})
        EXPECT_TRUE(checked.contains(QLatin1String(must))) << must;
}

} // namespace
