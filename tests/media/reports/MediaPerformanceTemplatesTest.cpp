// The shipped templates of the media performance listings are their screens' built-in
// layouts written out: a screen prints the same with or without its file.

#include "tests/media/MediaFixture.h"

#include "core/report/Report.h"
#include "media/reports/ME217P.h"
#include "media/reports/ME218P.h"
#include "media/reports/ME2231P.h"
#include "media/reports/ME223P.h"
#include "media/reports/Me231P.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

TEST(MediaPerformanceTemplates, ShippedTemplatesAreTheBuiltInLayouts)
{
    const std::pair<const char *, std::function<void(TReport &)>> designs[] = {
        {"ME217FR", &TME217F::design},
        {"ME218FR", &TME218F::design},
        {"ME223AFR", [](TReport &r) { TME223F::design(r, false); }},
        {"ME223BFR", [](TReport &r) { TME223F::design(r, true); }},
        {"ME2231FR", &TME2231F::design},
        {"ME231FR", &TME231F::design},
    };
    for (const auto &[name, design] : designs) {
        TReport built;
        design(built);
        const QByteArray xml = built.toXml();
        QFile shipped(QStringLiteral(TOVANEL_SOURCE_DIR "/reports/%1.fr3").arg(QLatin1String(name)));
        const bool same = shipped.open(QIODevice::ReadOnly) && shipped.readAll() == xml;
        if (!same) {
            // The layout as built, to ship after a change of the design.
            QFile out(TestSupport::grabFile(QLatin1String(name) + QStringLiteral(".fr3")));
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(xml);
        }
        EXPECT_TRUE(same) << name;
        TReport loaded;
        ASSERT_TRUE(loaded.loadFromXml(xml)) << name;
        EXPECT_EQ(loaded.toXml(), xml) << name;
        for (const char *object : {"FR_logo", "FR_page"})
            EXPECT_TRUE(loaded.findObject(QLatin1String(object))) << name << " " << object;
    }
}

} // namespace
