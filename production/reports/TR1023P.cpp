/*
 * Compares the months from January to a chosen month with the same months a year earlier, as
 * sales, outsourcing, internal amount and internal rate. rows() reads the monthly sums of both
 * periods once and derives every cell from them. ProBTNClick() shows the table and stores the
 * search's headings, which the printout and the workbook then use. The workbook is made from the
 * table already shown, without a second query.
 */
#include "production/reports/TR1023P.h"

#include "core/ClassRegistry.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/excel/MonthlySheet.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "core/report/Report.h"
#include "production/reports/ProdMeasures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TTR1023F);

namespace {

// Shared by the form description, the workbook and the printed title.
const QString kTR1023Title = QStringLiteral("제작 전년대비 월별 매출 및 내수");
const QString kTR1023NoRows = QStringLiteral("Excel 로 Down Load 할 자료가 존재하지 않습니다.");

// Pads to two digits: month 7 gives "M07". The layout, the table fields and the workbook all build
// their names here, so they match.
QString tr1023Month(int m) { return QStringLiteral("M%1").arg(m, 2, 10, QLatin1Char('0')); }

ProdReport::TDesc tr1023Desc()
{
    ProdReport::TDesc d;
    d.caption = QStringLiteral("전년대비 월별 실적(TR1023F)");
    d.buttons = {4, 5};
    d.layout = TR1023::layout();
    d.firstFocus = QStringLiteral("ac_tpcd");
    d.reportName = QStringLiteral("TR1023FR");
    d.noSearchMessage = QStringLiteral("먼저 조회를 해 주세요");
    d.dataSetName = QStringLiteral("Fdata");
    d.printDetaches = false;
    d.excelTitle = kTR1023Title;
    return d;
}

} // namespace

namespace TR1023 {

// Built once and then shared. SRT has width 0: it gives the row its level for the colouring but is
// not seen.
const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        const QString amount = QStringLiteral("###,###.##");
        l.columns = {{QStringLiteral("SRT"), QStringLiteral("SRT"), {}, 0, false, false, {}},
                     {QStringLiteral("KUBN"), QStringLiteral("KUBN"), QStringLiteral("구분"), 70, false, false, {}}};
        for (int m = 1; m <= 12; ++m)
            l.columns.push_back({tr1023Month(m), tr1023Month(m), QStringLiteral("%1월").arg(m), 75, false, false, {}, amount});
        // M13 is no month but the total from January to the chosen month.
        l.columns.push_back({QStringLiteral("M13"), QStringLiteral("M13"), QStringLiteral("합계"), 85, false, false, {}, amount});
        l.columns.push_back({QStringLiteral("JM"), QStringLiteral("JM"), QStringLiteral("전년실적"), 85, false, false, {}, amount});
        l.columns.push_back({QStringLiteral("JGA"), QStringLiteral("JGA"), QStringLiteral("증감액"), 80, false, false, {}, amount});
        l.columns.push_back({QStringLiteral("JGYL"), QStringLiteral("JGYL"), QStringLiteral("증감율"), 70, false, false, {},
                             QStringLiteral(",###.##;-")});
        l.levelAlias = QStringLiteral("SRT");
        l.colourCodes = {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
        return l;
    }();
    return l;
}

namespace {

// For June 2020 this gives January to June 2019, then January to June 2020. rows() relies on that
// order: index 0 is the previous year, 1 the current one.
YearOverYear::TRanges tr1023Ranges(const TFilter &f)
{
    using YearOverYear::yearMonth;
    return {{yearMonth(f.year - 1, 1), yearMonth(f.year - 1, f.month)}, {yearMonth(f.year, 1), yearMonth(f.year, f.month)}};
}

} // namespace

// Takes its ranges from the same function as rows(), so the statement covers the same months.
QString detailSql(const TFilter &f, TBinds *binds) { return YearOverYear::detailSql(f.jobs, tr1023Ranges(f), binds); }

LevelReport::TTable rows(const TFilter &f)
{
    using YearOverYear::TSums;
    // One read gives the months of both periods; every cell is added up from them in won.
    const YearOverYear::TRanges ranges = tr1023Ranges(f);
    const YearOverYear::TMonths months = YearOverYear::read(f.jobs, ranges);
    const TSums previous = YearOverYear::over(months, ranges[0].first, ranges[0].second);
    const TSums current = YearOverYear::over(months, ranges[1].first, ranges[1].second);
    // Thirteen entries let the month number be the index; entry 0 is not used. Months after the
    // chosen one keep an empty sum and so count as months without jobs.
    std::vector<TSums> month(13);
    for (int m = 1; m <= 12; ++m)
        if (m <= f.month)
            month[size_t(m)] = YearOverYear::over(months, YearOverYear::yearMonth(f.year, m), YearOverYear::yearMonth(f.year, m));

    LevelReport::TTable t;
    t.fields = {QStringLiteral("SRT"), QStringLiteral("KUBN")};
    for (int m = 1; m <= 12; ++m)
        t.fields << tr1023Month(m);
    t.fields << QStringLiteral("M13") << QStringLiteral("JM") << QStringLiteral("JGA") << QStringLiteral("JGYL");

    // Cuts won to whole thousands, 1,234,567 to 1,234. An absent amount becomes an empty QVariant,
    // a blank cell and not a zero.
    auto thousands = [](std::optional<std::int64_t> won) {
        return won ? QVariant(double(ProdMeasures::floorThousands(*won))) : QVariant();
    };
    const char *labels[] = {"매출액", "외주비", "내수액"};
    // r picks the label and also the amount, so the labels must keep the order of TSums::amount():
    // sales, outsourcing, internal.
    for (int r = 0; r < 3; ++r) {
        QVariantList row{QString::number(r + 1), QString::fromUtf8(labels[r])};
        // A month of a period with jobs is 0 when it has none; a period without jobs is blank.
        for (int m = 1; m <= 12; ++m)
            row << (current.jobs == 0 ? QVariant() : thousands(month[size_t(m)].jobs ? month[size_t(m)].amount(r) : std::optional<std::int64_t>(0)));
        // Kept in won for the change. With 3,100 now and 1,900 before, the cells show 3 and 1,
        // while the change of 1,200 shows as 1 and not 2.
        const std::optional<std::int64_t> c = current.amount(r), p = previous.amount(r);
        row << thousands(c) << thousands(p);
        // The change from the amounts before the cut to thousands, so it can differ by one
        // from the difference of the cells shown.
        row << (c && p ? thousands(*c - *p) : QVariant());
        // The rate of change also uses the uncut won amounts. Either may be absent, so the
        // optionals are passed on as they are.
        row << ProdMeasures::change(ProdMeasures::TChangeRule::Signed, c, p);
        t.rows.push_back(row);
    }
    // The dereference relies on the InternalOrZero rule giving a value even where nothing was
    // billed. Another rule put here would need a check for an absent rate.
    auto rate = [](const TSums &s) { return *ProdMeasures::rate(ProdMeasures::TRateRule::InternalOrZero, s.billed, s.outsourced); };
    QVariantList rates{QStringLiteral("4"), QStringLiteral("내수율")};
    for (int m = 1; m <= 12; ++m)
        rates << rate(month[size_t(m)]);
    // The change columns of the rate row are fixed at zero. They still have to be appended, as the
    // row must fill all 18 fields: SRT, KUBN, twelve months and these four.
    rates << rate(current) << rate(previous) << 0.0 << 0.0;
    t.rows.push_back(rates);
    return t;
}

std::shared_ptr<TWorkbook> monthlyWorkbook(const LevelReport::TTable &table, const TSheetHeader &header, const QString &logoFile)
{
    QList<MonthlySheet::TRow> rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        MonthlySheet::TRow row{table.value(r, QStringLiteral("KUBN")).toString(), {}};
        // The figures are handed over by position: 1 to 12 are the months, then the total, the
        // previous year, the change and its rate. A new order here would put numbers under the
        // wrong headings.
        for (int c = 1; c <= 16; ++c)
            row.figures << table.value(r, c <= 12 ? tr1023Month(c) : c == 13 ? QStringLiteral("M13")
                                               : c == 14 ? QStringLiteral("JM") : c == 15 ? QStringLiteral("JGA")
                                                                                         : QStringLiteral("JGYL"));
        rows << row;
    }
    return MonthlySheet::build(kTR1023Title, {header.types, header.period, header.loginDate}, rows, logoFile);
}

} // namespace TR1023

// The base constructor has already made the common boxes; the check boxes are added behind them
// before finishBoxes(), and the unit label follows.
TTR1023F::TTR1023F(QWidget *parent) : TYearOverYearForm(tr1023Desc(), parent)
{
    CB_pt = new QCheckBox(QStringLiteral("P/T 한정"), this);
    CB_pt->setObjectName(QStringLiteral("CB_pt"));
    CB_ptNot = new QCheckBox(QStringLiteral("P/T 제외"), this);
    CB_ptNot->setObjectName(QStringLiteral("CB_ptNot"));
    // Either, or neither, never both.
    connect(CB_pt, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            CB_ptNot->setChecked(false);
    });
    connect(CB_ptNot, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            CB_pt->setChecked(false);
    });
    for (QCheckBox *cb : {CB_pt, CB_ptNot}) {
        Keys::tick(cb, {}, {});
        bar()->addWidget(cb);
    }
    finishBoxes();
    bar()->addWidget(new QLabel(QStringLiteral("단위:천원"), this));
}

void TTR1023F::ProBTNClick()
{
    TR1023::TFilter f;
    QString types;
    // A refused search returns here, before the table or any stored heading has changed.
    if (!readJobs(&f.jobs, &f.year, &f.month, &types))
        return;
    f.jobs.orderClass = CB_pt->isChecked()      ? YearOverYear::TOrderClass::Only
                        : CB_ptNot->isChecked() ? YearOverYear::TOrderClass::Excluded
                                                : YearOverYear::TOrderClass::Any;
    showTable(TR1023::rows(f));
    // From here on the headings are stored with the new rows. The advertiser's name is copied too,
    // so typing in the box afterwards cannot relabel a printout or workbook.
    m_year = QString::number(f.year);
    m_month = QStringLiteral("%1").arg(f.month, 2, 10, QLatin1Char('0'));
    m_clcd = f.jobs.clcd;
    m_clnm = ac_clnm->text();
    m_types = types;
    m_typeNames = typeNames(ac_tpcd, QStringLiteral(", "));
}

// The advertiser is printed only if the search had a name for it. Without one, June 2020 reads
// "(조회기간: 2020.01 ~06)".
void TTR1023F::fillReport(TReport &rep)
{
    rep.setMemoText(QStringLiteral("F_Title"), kTR1023Title);
    rep.setMemoText(QStringLiteral("F_mekb"), QStringLiteral("구분: ") + m_typeNames);
    rep.setMemoText(QStringLiteral("F_TitleSub"),
                    m_clnm.isEmpty() ? QStringLiteral("(조회기간: %1.01 ~%2)").arg(m_year, m_month)
                                     : QStringLiteral("(조회기간: %1.01 ~ %2   광고주: %3)").arg(m_year, m_month, m_clnm));
}

void TTR1023F::ExcelDown()
{
    // rows() returns four rows even when no job matches, so an empty grid here means that no
    // result is showing.
    if (View1->rowCount() == 0) {
        TfrmRs::DevMsg(kTR1023NoRows, QStringLiteral("안내메시지"));
        return;
    }
    BuildMonthlyWorkbook();
}

// Public and callable without ExcelDown(), hence its own test for an open result before the
// question is asked.
void TTR1023F::BuildMonthlyWorkbook()
{
    if (!isOpen()) {
        TfrmRs::DevMsg(QStringLiteral("조회된 내용이 없습니다. 먼저 조회를 해 주세요.!!"), QStringLiteral("안내메시지"));
        return;
    }
    if (!TfrmRs::Question(QStringLiteral("현 Data를 Excel로 내리시겠습니까?")))
        return;
    // Filled from the stored search and not from the boxes, to match the rows in table().
    TR1023::TSheetHeader h;
    h.types = m_types;
    h.period = QStringLiteral("조회기간 :") + m_year + QStringLiteral("-01~") + m_month;
    if (!m_clcd.isEmpty())
        h.period += QStringLiteral("  광고주: ") + m_clnm;
    h.loginDate = PublicVar().SessionLoginDate;
    auto book = TR1023::monthlyWorkbook(table(), h, PublicVar().LogoFile);
    QString error;
    if (!book->show(QStringLiteral("전년대비월별실적"), &error))
        TfrmRs::DevMsg(QStringLiteral("Excel Down 실패"), QStringLiteral("안내메시지"));
}
