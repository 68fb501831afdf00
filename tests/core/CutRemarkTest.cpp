// A free remark longer than its box (a forty-character company name in a one-line list) ends
// at a whole character with the mark "…" instead of being cut through a glyph at the box's
// edge, on the preview and on printers alike, and the fit check names it with how many
// characters it shows.

#include "core/report/Report.h"
#include "tests/support/TestSupport.h"

#include <QImage>
#include <QTextBoundaryFinder>
#include <gtest/gtest.h>

namespace {

QString reportsDir() { return QStringLiteral(TOVANEL_SOURCE_DIR "/reports"); }

// Forty characters, written as a company name is: words with blanks between them.
const QString kLongName = QStringLiteral("(주)한빛글로벌 미디어커뮤니케이션즈 코리아 광고대행 홀딩스 서울 본사지점");

int characters(const QString &text)
{
    int n = 0;
    for (QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, text); f.toNextBoundary() > 0;)
        ++n;
    return n;
}

// The shown text less its mark is the start of the full text and ends between two of its
// characters.
void expectWholeCharacters(const TPreparedObject &o, const QString &full)
{
    ASSERT_TRUE(o.text.endsWith(kCutMark)) << o.name.toStdString() << ": " << o.text.toStdString();
    const QString kept = o.text.chopped(kCutMark.size());
    EXPECT_TRUE(full.startsWith(kept)) << kept.toStdString();
    EXPECT_LT(kept.size(), full.size());
    QTextBoundaryFinder at(QTextBoundaryFinder::Grapheme, full);
    at.setPosition(kept.size());
    EXPECT_TRUE(at.isAtBoundary()) << "cut inside a character after \"" << kept.toStdString() << "\"";
    EXPECT_EQ(o.shownChars, characters(kept));
    EXPECT_EQ(o.fullText, full);
}

// Dark pixels in the strip of a memo's box between its text and its right edge: the text,
// kept clear of the edge, leaves that strip blank; a text cut at the edge runs through it.
int inkAtRightEdge(const QImage &page, const TPreparedObject &o, double dpi)
{
    const double k = dpi / 96.0;
    int dark = 0;
    const int x0 = int(std::ceil((o.rect.right() - 3) * k)), x1 = int(std::floor((o.rect.right() - 1.5) * k));
    const int y0 = int(std::ceil((o.rect.top() + 2) * k)), y1 = int(std::floor((o.rect.bottom() - 2) * k));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (qGray(page.pixel(x, y)) < 160)
                ++dark;
    return dark;
}

TEST(CutRemarkTest, ListNamesEndAtAWholeCharacterWithTheMarkAtEveryResolution)
{
    struct TCase {
        const char *what;
        QString name;
    };
    // Korean names are written precomposed, but a name pasted from elsewhere may carry its
    // syllables as separate letters: three code points to one character.
    const TCase cases[] = {{"precomposed", kLongName}, {"decomposed", kLongName.normalized(QString::NormalizationForm_D)}};
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.what);
        TReport rep;
        ASSERT_TRUE(rep.loadFromFile(reportsDir() + QStringLiteral("/TR1003FR.fr3"))) << rep.lastError().toStdString();
        TReportDataSet rows({"SRT2", "CLNM", "WJNM", "JBNM", "JOBNO", "내용", "외주금액", "선급금액", "청구일"});
        rows.addRow({"1", c.name, c.name, "인쇄물", "G-2016-01-001", "desc", 150000.0, 100000.0, "2016-02-10"});
        rows.addRow({"1", "한빛상사", "대한인쇄", "인쇄물", "G-2016-01-002", "desc", 20000.0, 0.0, ""});
        rep.setDataSet(QStringLiteral("FRDSTR"), rows);
        ASSERT_TRUE(rep.prepare()) << rep.lastError().toStdString();
        const TPreparedPage &page = rep.preparedPages().front();
        std::vector<const TPreparedObject *> advertiser, vendor;
        for (const TPreparedObject &o : page.objects) {
            if (o.name == u"FD_0")
                advertiser.push_back(&o);
            if (o.name == u"FD_1")
                vendor.push_back(&o);
        }
        ASSERT_EQ(advertiser.size(), 2u);
        ASSERT_EQ(vendor.size(), 2u);
        expectWholeCharacters(*advertiser[0], c.name);
        expectWholeCharacters(*vendor[0], c.name);
        EXPECT_GT(advertiser[0]->shownChars, 5);
        // A name that fits shows whole, without the mark.
        EXPECT_EQ(advertiser[1]->text, "한빛상사");
        EXPECT_EQ(advertiser[1]->shownChars, -1);

        // The fit check passes and names both shortened names with their counts.
        const ::testing::AssertionResult fits = TestSupport::reportFits(rep);
        EXPECT_TRUE(fits);
        const std::vector<TReportShortened> cut = rep.shortened();
        ASSERT_EQ(cut.size(), 2u);
        for (const TReportShortened &s : cut) {
            EXPECT_EQ(s.page, 1);
            EXPECT_EQ(s.totalChars, 40);
            EXPECT_EQ(s.fullText, c.name);
            const std::string said = QStringLiteral("%1 shows %2 of 40 characters").arg(s.name).arg(s.shownChars).toStdString();
            EXPECT_NE(std::string(fits.message()).find(said), std::string::npos) << fits.message();
        }
        EXPECT_EQ(cut[0].name, "FD_0");
        EXPECT_EQ(cut[0].shownChars, advertiser[0]->shownChars);

        // Drawn on the preview and on a printer: the end of the box stays blank, so no glyph
        // is cut by it, and the mark is drawn.
        for (const double dpi : {96.0, 300.0}) {
            const QImage img = rep.renderImage(0, dpi);
            EXPECT_TRUE(img.save(TestSupport::grabFile(QStringLiteral("TR1003FR_cut_%1_%2.png").arg(c.what).arg(int(dpi)))));
            EXPECT_EQ(inkAtRightEdge(img, *advertiser[0], dpi), 0) << dpi << " dpi";
            EXPECT_EQ(inkAtRightEdge(img, *vendor[0], dpi), 0) << dpi << " dpi";
        }
    }
}

// A remark box of two lines holds as much of a long text as its two lines take, and a box
// laid out again (its row grew for a stretching neighbour) starts from the whole text.
TEST(CutRemarkTest, AWrappingRemarkFillsItsLinesAndARowThatGrewStartsFromTheWholeText)
{
    TReport rep;
    TReportPage *page = rep.addPage();
    TReportBand *band = page->addBand(TBandType::MasterData, 40, QStringLiteral("Data"));
    band->dataSet = QStringLiteral("D");
    TMemoView *remark = band->addMemo(QStringLiteral("remark"), 0, 0, 120, 40, QStringLiteral("[D.\"TEXT\"]"));
    remark->mayCut = true;
    // The same text in a box of one line beside it.
    band->addMemo(QStringLiteral("line"), 180, 0, 120, 20, QStringLiteral("[D.\"TEXT\"]"))->mayCut = true;
    TMemoView *grow = band->addMemo(QStringLiteral("grow"), 120, 0, 60, 20, QStringLiteral("[D.\"GROW\"]"));
    grow->stretch = true;
    TReportDataSet d({"TEXT", "GROW"});
    d.addRow({kLongName + QStringLiteral(" ") + kLongName, QStringLiteral("짧음")});
    d.addRow({kLongName + QStringLiteral(" ") + kLongName, kLongName});
    rep.setDataSet(QStringLiteral("D"), d);
    ASSERT_TRUE(rep.prepare()) << rep.lastError().toStdString();
    std::vector<const TPreparedObject *> remarks;
    const TPreparedObject *line = nullptr;
    for (const TPreparedObject &o : rep.preparedPages().front().objects) {
        if (o.name == u"remark")
            remarks.push_back(&o);
        if (o.name == u"line" && !line)
            line = &o;
    }
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(remarks.size(), 2u);
    const QString full = kLongName + QStringLiteral(" ") + kLongName;
    expectWholeCharacters(*remarks[0], full);
    // Two lines of the box hold more than one line of the same width.
    expectWholeCharacters(*line, full);
    EXPECT_GT(remarks[0]->shownChars, line->shownChars + 3);
    // The second row grew for its long neighbour: its remark box is laid out again from the
    // whole text, which the taller box now holds, not from a shortened one.
    EXPECT_GT(remarks[1]->rect.height(), remarks[0]->rect.height() + 40);
    EXPECT_EQ(remarks[1]->text, full);
    EXPECT_EQ(remarks[1]->shownChars, -1);
    EXPECT_FALSE(remarks[1]->clip);
    EXPECT_TRUE(TestSupport::reportFits(rep));
}

} // namespace
