// Every shipped template laid out with the longest values its fields take: 40-character
// company names (the advertiser, the billing party, the media company, the vendor), amounts
// of 11 digits printed at their size (and of 13 digits printed smaller, never cut), full
// dates, laid out as the preview shows them and as 300 and 600 dpi printers print them. Each data set a template reads gets a few rows of such
// values, the fields told apart by how the template shows them (a display format: an
// amount) and by their names (an advertiser name, a date).

#include "core/report/Report.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <gtest/gtest.h>

namespace {

QString reportsDir() { return QStringLiteral(TOVANEL_SOURCE_DIR "/reports"); }

enum TShown { kText = 0, kRate = 1, kAmount = 2, kPicture = 3 };

// The data set fields a template shows, with whether any memo shows the field formatted.
struct TFieldUse {
    QMap<QString, QMap<QString, int>> fields; // data set -> field -> how it is shown (TShown)
    QSet<QString> dataSets;
};

TFieldUse fieldsOf(const TReport &rep)
{
    static const QRegularExpression ref(QStringLiteral(R"(([A-Za-z_][A-Za-z0-9_]*)\."([^"]+)\")"));
    TFieldUse use;
    for (const auto &page : rep.pages())
        for (const auto &band : page->bands) {
            if (!band->dataSet.isEmpty())
                use.dataSets.insert(band->dataSet);
            auto scan = [&](const QString &text, int shown) {
                for (auto it = ref.globalMatch(text); it.hasNext();) {
                    const auto m = it.next();
                    int &n = use.fields[m.captured(1)][m.captured(2)];
                    n = std::max(n, shown);
                    use.dataSets.insert(m.captured(1));
                }
            };
            scan(band->condition, kText);
            for (const TBandRule &r : band->rules)
                scan(r.expression, kText);
            for (const auto &o : band->objects)
                if (o->kind() == TReportObject::Kind::Memo) {
                    const auto &memo = static_cast<const TMemoView &>(*o);
                    // A format with decimals shows a rate; a whole-number format an amount.
                    const QString f = memo.displayFormat;
                    scan(memo.text, f.isEmpty() ? kText : f.contains(u'.') ? kRate : kAmount);
                } else if (o->kind() == TReportObject::Kind::Picture) {
                    scan(static_cast<const TPictureView &>(*o).dataField, kPicture);
                }
        }
    return use;
}

// Forty characters, written as a company name is: words with blanks between them.
const QString kLongName = QStringLiteral("(주)한빛글로벌 미디어커뮤니케이션즈 코리아 광고대행 홀딩스 서울 본사지점");

bool isAdvertiserName(const QString &field)
{
    const QString f = field.toUpper();
    return f == u"CLNM" || f == u"AD_CLNM" || f.endsWith(u"_CLNM") || field.contains(QStringLiteral("광고주"));
}

// The other companies a page names: the billing party, the media company, the vendor, the
// supplier or payee, the re-agency. Their names run to forty characters as well.
bool isCompanyName(const QString &field)
{
    static const QStringList codes = {QStringLiteral("CGNM"), QStringLiteral("MSNM"), QStringLiteral("WJNM"),
                                      QStringLiteral("DHNM"), QStringLiteral("GACLNM")};
    static const QStringList words = {QStringLiteral("청구처"), QStringLiteral("매체사"), QStringLiteral("외주처"),
                                      QStringLiteral("거래처"), QStringLiteral("지급처"), QStringLiteral("대행처"),
                                      QStringLiteral("가지급처")};
    if (codes.contains(field, Qt::CaseInsensitive))
        return true;
    for (const QString &w : words)
        if (field.startsWith(w))
            return true;
    return false;
}

// A job's title, as long as the advertiser's name.
bool isJobTitle(const QString &field)
{
    return field.compare(u"JOB_DESC", Qt::CaseInsensitive) == 0 || field == QStringLiteral("건명");
}

bool isDate(const QString &field)
{
    const QString f = field.toUpper();
    return f.endsWith(u"DT") || f.endsWith(u"DATE") || f.endsWith(u"DD") || field.endsWith(QStringLiteral("일자")) ||
           field.endsWith(QStringLiteral("일"));
}

// Fields shown with a number format that are counts, quantities or distances, not amounts.
bool isCount(const QString &field)
{
    static const QStringList counts = {QStringLiteral("CNT"), QStringLiteral("인원"), QStringLiteral("JUHG"), QStringLiteral("SURA")};
    return counts.contains(field, Qt::CaseInsensitive);
}

// The twelve monthly columns of the expense budget sheets stand side by side on one
// landscape page: a month holds ten digits there, the year's total thirteen.
bool isMonthColumn(const QString &report, const QString &field)
{
    static const QRegularExpression month(QStringLiteral("^M(0?[1-9]|1[0-2])$"));
    return report.startsWith(QStringLiteral("AE37")) && month.match(field).hasMatch();
}

// Printouts whose amounts are in thousands of won: ten digits stand for thirteen.
bool inThousands(const QString &report) { return report == u"TR1029FR"; }

// Printouts whose figure columns stand so many side by side on one page that they are laid
// out for fewer than eleven digits at their size: the widest figure they print at it.
int narrowColumns(const QString &report)
{
    static const QHash<QString, int> digits = {
        // Twelve months, a year's total and their captions across one landscape page.
        {QStringLiteral("AE3711FR"), 7}, {QStringLiteral("AE371FR"), 9}, {QStringLiteral("AE372FR"), 8},
        {QStringLiteral("AE373FR"), 8}, {QStringLiteral("AE374FR"), 8}, {QStringLiteral("ME218FR"), 9},
        {QStringLiteral("ME231FR"), 9}, {QStringLiteral("ME255FR"), 9}, {QStringLiteral("TR1023FR"), 9},
        // Sixteen amount columns, in thousands of won.
        {QStringLiteral("TR1029FR"), 8},
    };
    return digits.value(report, 99);
}

// Three rows whose amounts add up to `digits` digits at most, one of them negative.
QVariant longValue(const QString &report, const QString &field, int shown, int row, int digits)
{
    if (shown == kPicture)
        return QByteArray();
    if (shown != kText && isCount(field))
        return 9999.0;
    // 4,999,999,999,999 and -999,999,999,999 for 13 digits: two of the first add up to 13.
    auto amount = [&](int n) { return row == 1 ? -(std::pow(10.0, n - 1) - 1) : 5 * std::pow(10.0, n - 1) - 1; };
    if (shown == kAmount && (isMonthColumn(report, field) || inThousands(report)))
        return amount(std::min(digits, 10));
    if (shown == kAmount)
        return amount(digits);
    if (shown == kRate)
        return row == 1 ? -100.0 : 999.99;
    if (isAdvertiserName(field) || isCompanyName(field) || isJobTitle(field))
        return kLongName;
    if (isDate(field))
        return QStringLiteral("2026-12-31");
    return {};
}

} // namespace

struct LongRun {
    const char *what;
    int digits;
    TestSupport::TFitAllowance allowed;
};

class TemplateLongValues : public ::testing::TestWithParam<LongRun>
{
};

TEST_P(TemplateLongValues, EveryTemplateFitsItsLongestValues)
{
    const LongRun &run = GetParam();
    const QStringList files = QDir(reportsDir()).entryList({QStringLiteral("*.fr3")}, QDir::Files, QDir::Name);
    ASSERT_FALSE(files.isEmpty());
    QStringList failures;
    for (const QString &file : files) {
        TReport rep;
        ASSERT_TRUE(rep.loadFromFile(QDir(reportsDir()).filePath(file))) << file.toStdString() << rep.lastError().toStdString();
        const TFieldUse use = fieldsOf(rep);
        // Printed at their size, figures are as long as the columns hold; printed smaller, longer.
        const int digits = run.allowed == TestSupport::kNothingAllowed ? std::min(run.digits, narrowColumns(rep.name)) : run.digits;
        // Objects kept beside the page in the design (the approval boxes) are placed by the
        // screen's code, which this test does not run.
        for (const auto &page : rep.pages())
            for (const auto &band : page->bands)
                for (const auto &o : band->objects)
                    if (o->left < 0)
                        o->visible = false;
        for (const QString &ds : use.dataSets) {
            const QMap<QString, int> fields = use.fields.value(ds);
            TReportDataSet data(fields.keys());
            for (int row = 0; row < 3; ++row) {
                QVariantList values;
                for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
                    const QVariant v = longValue(rep.name, it.key(), it.value(), row, digits);
                    values << (v.isValid() ? v : QVariant(QStringLiteral("1")));
                }
                data.addRow(values);
            }
            rep.setDataSet(ds, std::move(data));
        }
        if (!rep.prepare()) {
            failures << file + QStringLiteral(": ") + rep.lastError();
            continue;
        }
        // Every page to look at (kept when TOVANEL_GRAB_DIR is set).
        if (qEnvironmentVariableIsSet("TOVANEL_GRAB_DIR"))
            rep.exportPng(0, TestSupport::grabFile(QStringLiteral("%1-long%2.png").arg(rep.name).arg(run.digits)), 110);
        const auto fits = TestSupport::reportFits(rep, run.allowed);
        if (!fits)
            failures << file + QStringLiteral(": ") + QString::fromStdString(fits.message());
    }
    EXPECT_TRUE(failures.isEmpty()) << failures.size() << " templates:\n" << failures.join(QStringLiteral("\n")).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Runs, TemplateLongValues,
                         ::testing::Values(LongRun{"Eleven", 11, TestSupport::kNothingAllowed},
                                           LongRun{"Thirteen", 13, TestSupport::kSmallerAllowed}),
                         [](const ::testing::TestParamInfo<LongRun> &i) { return std::string(i.param.what); });

namespace {
// A total row as the screens feed it: its sort key in a code field the page shows.
struct TotalRowCase {
    const char *report;
    const char *dataSet;
    std::vector<std::pair<const char *, const char *>> total; // field -> value on the total row
    const char *key;                                          // the sort key not to print
    std::vector<const char *> cells;                          // the code cells that keep their rule
};

class TemplateTotalRows : public ::testing::TestWithParam<TotalRowCase>
{
};

// The total rows print their label and sums; their sort keys stay off the page and the
// blanked cells keep their frames.
TEST_P(TemplateTotalRows, PrintNoSortKeys)
{
    const TotalRowCase &c = GetParam();
    TReport rep;
    ASSERT_TRUE(rep.loadFromFile(QDir(reportsDir()).filePath(QLatin1String(c.report) + QStringLiteral(".fr3"))));
    const TFieldUse use = fieldsOf(rep);
    for (const QString &ds : use.dataSets) {
        const QStringList fields = use.fields.value(ds).keys();
        TReportDataSet data(fields);
        for (const bool total : {false, true}) {
            QVariantList values;
            for (const QString &f : fields) {
                QVariant v = QStringLiteral("A1");
                if (ds == QLatin1String(c.dataSet) && total)
                    for (const auto &[field, value] : c.total)
                        if (f == QLatin1String(field))
                            v = QString::fromUtf8(value);
                values << v;
            }
            data.addRow(values);
        }
        rep.setDataSet(ds, std::move(data));
    }
    ASSERT_TRUE(rep.prepare()) << rep.lastError().toStdString();
    EXPECT_TRUE(TestSupport::reportFits(rep));
    QStringList texts;
    for (const auto &p : rep.preparedPages())
        texts += p.texts();
    EXPECT_FALSE(texts.contains(QLatin1String(c.key))) << texts.join(u'|').toStdString();
    // Both rows keep every code cell's frame; the detail row shows its code.
    for (const char *cell : c.cells) {
        int boxes = 0, codes = 0;
        for (const auto &p : rep.preparedPages())
            for (const auto &o : p.objects) {
                boxes += o.name == QLatin1String(cell) + QStringLiteral("_box") && o.frame.any();
                codes += o.name == QLatin1String(cell) && o.text == u"A1";
            }
        EXPECT_EQ(boxes, 2) << cell;
        EXPECT_EQ(codes, 1) << cell;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reports, TemplateTotalRows,
    ::testing::Values(TotalRowCase{"TR1002BFR", "FRDSTRB", {{"CODE", "ZZZZZ"}}, "ZZZZZ", {"FD_0"}},
                      TotalRowCase{"TR1014FR", "FRDSTR", {{"SRT", "3"}, {"SABN", "zzzz"}}, "zzzz", {"FD_0"}},
                      TotalRowCase{"AE316FR", "FRDSTR", {{"STR", "zzz"}, {"BNCD", "9999"}, {"TMCD", "9999"}}, "9999", {"D0", "D180"}},
                      TotalRowCase{"AE316FR", "FRDSTR", {{"STR", "abe"}, {"TMCD", "9999"}}, "9999", {"D180"}}),
    [](const ::testing::TestParamInfo<TotalRowCase> &i) { return std::string(i.param.report) + "_" + std::to_string(i.index); });
} // namespace
