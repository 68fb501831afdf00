// Typed search text of the medium code list: "%" and "_" are characters like any other,
// and text longer than the column matches nothing instead of failing.

#include "tests/media/MediaFixture.h"

#include "media/codes/MediaCodes.h"

#include <QSqlQuery>

using namespace MediaTest;

namespace {

class MediaCodeSearch : public DbTest
{
};

TEST_F(MediaCodeSearch, WildcardCharactersAreLiteralAndLongTextMatchesNothing)
{
    makeClient("B0001", "나래케이블");
    makeMediaCode("10001", "채널%", "B0001");
    makeMediaCode("10002", "채널_", "B0001");
    makeMediaCode("1_003", "채널x", "B0001");
    struct Case {
        const char *mode;
        QString text;
        QStringList codes;
    };
    const Case cases[] = {
        {"CH", "%", {"10001"}},
        {"CH", "_", {"10002"}},
        {"CH", "채널", {"10001", "10002", "1_003"}},
        {"CH", QString(300, u'채'), {}},
        {"CC", "1_", {"1_003"}},
        {"CC", "%", {}},
        {"CC", "10001234567", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.text.left(10).toStdString());
        QSqlQuery q = MediaCodes::listMediaCodes(QString::fromLatin1(c.mode), c.text);
        QStringList codes;
        while (q.next())
            codes << q.value(0).toString().trimmed();
        codes.sort();
        EXPECT_EQ(codes, c.codes);
    }
}

} // namespace
