/*
 * Sets sales, outsourcing and internal amount of two years side by side for three ranges: the
 * months before the chosen one, that month, and January through that month. bounds() fixes the
 * limits once, and the query, the sums, the column captions and the printed headings all derive
 * from them. ProBTNClick() keeps the bounds of the last search in m_bounds, so a printout matches
 * the rows shown.
 */
#include "production/reports/TR1024P.h"

#include "core/ClassRegistry.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/reports/ProdMeasures.h"

#include <QComboBox>
#include <QLineEdit>

TOVANEL_REGISTER_FORM(TTR1024F);

namespace {

const QString kTR1024Title = QStringLiteral("전년대비 누계 매출 및 내수");

ProdReport::TDesc tr1024Desc()
{
    ProdReport::TDesc d;
    d.caption = QStringLiteral("전년대비 누계 실적(TR1024F)");
    d.buttons = {4, 5};
    d.layout = TR1024::layout();
    d.firstFocus = QStringLiteral("ac_tpcd");
    d.reportName = QStringLiteral("TR1024FR");
    d.noSearchMessage = QStringLiteral("먼저 조회를 해 주세요");
    d.printNeedsRows = true;
    d.logoPicture = QStringLiteral("FR_logo");
    d.excelTitle = QStringLiteral("전년대비 실적누계");
    d.excelWhen = ProdReport::TExcelWhen::HasRows;
    d.excelRefusal = QStringLiteral("Excel 로 Down Load 할 자료가 존재하지 않습니다.");
    return d;
}

// The amount columns with the range each sums: previous and current year side by side.
struct TTR1024Group {
    const char *previous, *current, *rate;
};
// The order matters: rows() pairs group g with sums[2 * g] for the previous year and sums[2 * g +
// 1] for the current one.
const TTR1024Group kTR1024Groups[] = {{"PCUM", "CCUM", "YRATE"}, {"PMON", "CMON", "MRATE"}, {"PSUM", "CSUM", "TRATE"}};

} // namespace

namespace TR1024 {

// For June 2020 the year before gives January, May and June 2019, and the current year the same
// months of 2020. January has no earlier month, so the first range becomes January itself, equal
// to the single month. The values are set by position and must follow the field order of TBounds.
TBounds bounds(int year, int month)
{
    using YearOverYear::yearMonth;
    const int before = month > 1 ? month - 1 : 1;
    return {yearMonth(year - 1, 1), yearMonth(year - 1, before), yearMonth(year - 1, month),
            yearMonth(year, 1),     yearMonth(year, before),     yearMonth(year, month)};
}

const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        const QString amount = QStringLiteral(",###"), rate = QStringLiteral(",###.##;-");
        // No caption is given, because ProBTNClick() writes the searched ranges over the six
        // amount columns after each search.
        auto money = [&](const char *alias, const char *name) {
            return LevelReport::TOutput{QString::fromLatin1(alias), QString::fromUtf8(name), {}, 100, false, false, {}, amount};
        };
        auto change = [&](const char *alias, const char *name, const char *caption) {
            return LevelReport::TOutput{QString::fromLatin1(alias), QString::fromUtf8(name), QString::fromUtf8(caption), 70, false, false, {}, rate};
        };
        l.columns = {{QStringLiteral("SRT"), QStringLiteral("SRT"), {}, 0, false, false, {}},
                     {QStringLiteral("KUBN"), QStringLiteral("KUBN"), QStringLiteral("구분"), 60, false, false, {}},
                     money("PCUM", "전년누계"),
                     money("CCUM", "당년누계"),
                     change("YRATE", "년증감율", "년증감률"),
                     money("PMON", "전년당월"),
                     money("CMON", "당년당월"),
                     change("MRATE", "월증감율", "월증감률"),
                     money("PSUM", "전년합계"),
                     money("CSUM", "당년합계"),
                     money("GAP", "증감액"),
                     change("TRATE", "전체증감율", "전체증감률")};
        l.levelAlias = QStringLiteral("SRT");
        l.colourCodes = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
        return l;
    }();
    return l;
}

namespace {

// January to the chosen month of each year; the narrower ranges of rows() lie inside these, so one
// read is enough for all of them.
YearOverYear::TRanges tr1024Ranges(const TBounds &b) { return {{b.prevFrom, b.prevMonth}, {b.curFrom, b.curMonth}}; }

} // namespace

QString detailSql(const TFilter &f, TBinds *binds)
{
    return YearOverYear::detailSql(f.jobs, tr1024Ranges(bounds(f.year, f.month)), binds);
}

LevelReport::TTable rows(const TFilter &f)
{
    using YearOverYear::over;
    // The months of both years in one read; the eighteen sums are added up from them.
    const TBounds b = bounds(f.year, f.month);
    const YearOverYear::TMonths months = YearOverYear::read(f.jobs, tr1024Ranges(b));
    // Previous and current year alternate, one pair for each group. The last pair is summed over
    // its own range and not by adding the first two, which would count January twice when January
    // is chosen.
    const YearOverYear::TSums sums[6] = {over(months, b.prevFrom, b.prevTo),  over(months, b.curFrom, b.curTo),
                                         over(months, b.prevMonth, b.prevMonth), over(months, b.curMonth, b.curMonth),
                                         over(months, b.prevFrom, b.prevMonth), over(months, b.curFrom, b.curMonth)};
    LevelReport::TTable t;
    t.fields = {QStringLiteral("SRT"), QStringLiteral("KUBN")};
    for (const TTR1024Group &g : kTR1024Groups)
        t.fields << QString::fromLatin1(g.previous) << QString::fromLatin1(g.current) << QString::fromLatin1(g.rate);
    // The loop leaves 11 fields ending in TRATE, so GAP goes in at index 10, just before it. The
    // row loop below adds its value at the same place, for the last group only.
    t.fields.insert(t.fields.size() - 1, QStringLiteral("GAP"));

    // Amounts stay in won here, without a cut to thousands. An absent amount gives a blank cell,
    // not zero.
    auto cell = [](std::optional<std::int64_t> v) { return v ? QVariant(double(*v)) : QVariant(); };
    const char *labels[] = {"매 출 액", "외 주 비", "내 수 액"};
    for (int r = 0; r < 3; ++r) {
        QVariantList row{QString::number(r + 1), QString::fromUtf8(labels[r])};
        for (int g = 0; g < 3; ++g) {
            // Both stay optional: the difference is left blank unless the two years each have an
            // amount.
            const std::optional<std::int64_t> p = sums[2 * g].amount(r), c = sums[2 * g + 1].amount(r);
            row << cell(p) << cell(c);
            if (g == 2)
                row << (p && c ? QVariant(double(*c - *p)) : QVariant());
            // The current amount goes first and the previous one second; swapping them would
            // measure the change against the wrong year.
            row << ProdMeasures::change(ProdMeasures::TChangeRule::Absolute, c, p);
        }
        t.rows.push_back(row);
    }
    return t;
}

} // namespace TR1024

// ac_clcd already exists, made by the base constructor, and can serve as the parent of the brand
// pair. The brand boxes have to be added before finishBoxes().
TTR1024F::TTR1024F(QWidget *parent) : TYearOverYearForm(tr1024Desc(), parent)
{
    addLabel(QStringLiteral("브랜드"));
    addBrandPair(&ac_brcd, &ac_brnm, ac_clcd, nullptr);
    finishBoxes();
    // The advertiser's name moves the focus on to the brand.
    setPairNext(ac_clcd, ac_brcd);
}

// A brand is refused without its advertiser before anything is read, so the former result stays on
// screen.
void TTR1024F::ProBTNClick()
{
    if (ac_clcd->text().trimmed().isEmpty() && !ac_brcd->text().trimmed().isEmpty()) {
        TfrmRs::DevMsg(QStringLiteral("광고주코드없이 브랜드코드만 선택 할 수 없습니다. !!!"), QStringLiteral("안내메시지"));
        ac_clcd->setFocus();
        return;
    }
    TR1024::TFilter f;
    QString types;
    if (!readJobs(&f.jobs, &f.year, &f.month, &types))
        return;
    // Set after readJobs(), which fills f.jobs from the common boxes; the brand box belongs to
    // this form alone.
    f.jobs.brcd = ac_brcd->text().trimmed();
    showTable(TR1024::rows(f));
    // Kept for the captions below and for fillReport(), which may run long after the boxes have
    // been changed.
    m_bounds = TR1024::bounds(f.year, f.month);
    m_basis = f.jobs.basis;
    m_year = QString::number(f.year);
    m_month = QStringLiteral("%1").arg(f.month, 2, 10, QLatin1Char('0'));
    m_typeNames = typeNames(ac_tpcd, QStringLiteral(","));
    // The amount columns are captioned with the ranges they sum.
    const QString pad = QStringLiteral("    ");
    // The total columns show just the year, the first four characters of the range start: "2019합계"
    // and "2020합계" for a search in 2020.
    const std::pair<const char *, QString> captions[] = {
        {"PCUM", m_bounds.prevFrom + QLatin1Char('~') + m_bounds.prevTo},
        {"CCUM", m_bounds.curFrom + QLatin1Char('~') + m_bounds.curTo},
        {"PMON", pad + m_bounds.prevMonth},
        {"CMON", pad + m_bounds.curMonth},
        {"PSUM", pad + m_bounds.prevFrom.left(4) + QStringLiteral("합계")},
        {"CSUM", pad + m_bounds.curFrom.left(4) + QStringLiteral("합계")},
    };
    for (const auto &[field, caption] : captions)
        View1->columnRef(View1->columnIndex(QString::fromLatin1(field))).caption = caption;
    // The captions are changed in place through columnRef(), so the grid is told once, after the
    // last of them.
    View1->columnsChanged();
}

void TTR1024F::fillReport(TReport &rep)
{
    rep.setMemoText(QStringLiteral("FR_title"), kTR1024Title);
    rep.setMemoText(QStringLiteral("FR_titleSub"), QStringLiteral("(%1: %2.%3)").arg(m_basis, m_year, m_month));
    rep.setMemoText(QStringLiteral("FR_kubn"), QStringLiteral("제작구분: ") + m_typeNames);
    // Ends at the month before the chosen one: "01월~05월" for June, and "01월~01월" for January.
    rep.setMemoText(QStringLiteral("FR_mn01"), QStringLiteral("01월~") + m_bounds.prevTo.right(2) + QStringLiteral("월"));
    rep.setMemoText(QStringLiteral("FR_mn02"), m_bounds.curMonth.right(2) + QStringLiteral("월"));
    const QString prev = m_bounds.prevFrom.left(4) + QStringLiteral("년"), cur = m_bounds.curFrom.left(4) + QStringLiteral("년");
    // Each year heads three groups of columns on the printout, so the same text goes into three
    // memos.
    for (const char *n : {"FR_fromY01", "FR_ToY01", "FR_SumY01"})
        rep.setMemoText(QString::fromLatin1(n), prev);
    for (const char *n : {"FR_fromY02", "FR_ToY02", "FR_SumY02"})
        rep.setMemoText(QString::fromLatin1(n), cur);
}
