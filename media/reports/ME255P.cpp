/*
 * Compares January to a chosen month with the same months of the year before, in four rows:
 * billing, media cost, internal revenue and the rate of internal revenue to billing. readFilter
 * checks the boxes and stores the search in m_filter; rows reads the sums by month in one query
 * and works out the figures from whole cents; grid, printout and sheet take them from there. The
 * headings of printout and sheet come from the stored search, not from the boxes. rows, layout and
 * design share their column order and aliases.
 */
#include "media/reports/ME255P.h"

#include "core/ClassRegistry.h"
#include "core/ComBoX.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicFuncMoney.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/excel/MonthlySheet.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "core/report/TypedPeriod.h"
#include "media/MediaChoice.h"
#include "media/MediaRecord.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <map>

TOVANEL_REGISTER_FORM(TME255F);

namespace {

const QString kME255Title = QStringLiteral("매체 전년대비 월별 빌링 및 내수");

// Gives the field names 'M01' to 'M12'; design also calls it with 13 to reach 'M13', the total of
// the period.
QString me255Month(int m) { return QStringLiteral("M%1").arg(m, 2, 10, QLatin1Char('0')); }

// The internal revenue of a member: the commission, with the digital markup, and the agency
// fees by their kind (a media-agency fee counts against the agency, an unknown kind not at all).
QString me255Susu(const MediaRecord::TMediaTable &t)
{
    // The minus of kind 'M' lowers the internal revenue and raises the media cost, which is
    // billing less commission: a billing of 1000 with bm_susu 100 gives -100 and 1100.
    if (t.kind == MediaRecord::TMediaKind::Aor)
        return QStringLiteral("CASE bm_kubn WHEN 'J' THEN COALESCE(bm_susu, 0) WHEN 'M' THEN -COALESCE(bm_susu, 0) "
                              "WHEN 'K' THEN COALESCE(bm_susu, 0) ELSE 0 END");
    return QStringLiteral("COALESCE(%1, 0)").arg(t.role(QStringLiteral("susu")));
}

// Integer cents make the addition exact, so the totals agree with the months. The flag any tells a
// period without rows from one whose rows add up to 0, which rows needs to leave figures empty.
struct TME255Sums {
    std::int64_t amnt = 0, susu = 0; // cents
    bool any = false;
    void add(const TME255Sums &o)
    {
        amnt += o.amnt;
        susu += o.susu;
        any = any || o.any;
    }
};

} // namespace

namespace ME255 {

// rows fills its lines by position in this column order, and monthlyWorkbook takes the columns
// from index 2 on as figures, so a new column must be added in rows at the same place.
const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        const QString amount = QStringLiteral("###,###.##");
        l.columns = {{QStringLiteral("SRT"), QStringLiteral("SRT"), {}, 0, false, false, {}, {}},
                     {QStringLiteral("AMKU"), QStringLiteral("AMKU"), QStringLiteral("구분"), 60, false, false, {}, {}}};
        for (int m = 1; m <= 12; ++m)
            l.columns.push_back({me255Month(m), me255Month(m), QStringLiteral("%1월").arg(m), 80, false, false, {}, amount});
        l.columns.push_back({QStringLiteral("M13"), QStringLiteral("M13"), QStringLiteral("합계"), 80, false, false, {}, amount});
        l.columns.push_back({QStringLiteral("JM"), QStringLiteral("JM"), QStringLiteral("전년실적"), 80, false, false, {}, amount});
        l.columns.push_back({QStringLiteral("JGA"), QStringLiteral("JGA"), QStringLiteral("증감액"), 80, false, false, {}, amount});
        l.columns.push_back({QStringLiteral("JGYL"), QStringLiteral("JGYL"), QStringLiteral("증감률"), 60, false, false, {},
                             QStringLiteral(",###.##;-")});
        l.levelAlias = QStringLiteral("SRT");
        l.detailCode = QStringLiteral("A");
        l.colourCodes = {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
        return l;
    }();
    return l;
}

// Reads one sum per month, splits the months into the current and the previous period and derives
// the rows from the two. If no medium takes part nothing is read, and the four rows still come
// out, with 0 or no value.
LevelReport::TTable rows(const TFilter &f)
{
    // The union of the media taken, filtered as a whole: the advertiser, "대상" and the
    // invoice exclusion apply to the agency fees too, whose execution kind and invoice
    // flag are empty.
    QStringList members;
    for (MediaRecord::TMediaKind kind : MediaRecord::allKinds()) {
        const MediaRecord::TMediaTable &t = MediaRecord::mediaTable(kind);
        if (!MediaChoice::takesPart(f.kinds, t.kindIndex()))
            continue;
        // role finds the column a table uses for the same purpose, so the conditions can be
        // written once on the union. NUMERIC(18, 2) keeps two decimals, which toCents later turns
        // into whole cents.
        members << QStringLiteral("SELECT %1 AS YYMM, %2 AS CLCD, %3 AS EXEC, %4 AS INVO, "
                                  "CAST(COALESCE(%5, 0) AS NUMERIC(18, 2)) AS AMNT, CAST(%6 AS NUMERIC(18, 2)) AS SUSU FROM %7")
                       .arg(t.role(QStringLiteral("yymm")), t.role(QStringLiteral("clcd")), t.role(QStringLiteral("exec")),
                            t.role(QStringLiteral("invo")), t.role(QStringLiteral("amnt")), me255Susu(t), t.table);
    }
    // The keys are text: year '2020' with month '03' reads 202001 to 202003 and 201901 to 201903.
    // This needs a month of two digits, which the key made in readFilter provides.
    const int year = f.year.toInt();
    const QString previousYear = QString::number(year - 1);
    TBinds binds{{":p_cst", f.year + QStringLiteral("01")}, {":p_cen", f.year + f.month},
                 {":p_pst", previousYear + QStringLiteral("01")}, {":p_pen", previousYear + f.month}};
    std::map<QString, TME255Sums> months; // "yyyymm"
    if (!members.isEmpty()) {
        // The two periods stand together in brackets of their own; without them the conditions
        // added with AND would hold for the previous year only.
        QString sql = QStringLiteral("SELECT u.YYMM, SUM(u.AMNT) AS AMNT, SUM(u.SUSU) AS SUSU FROM (%1) u "
                                     "WHERE ((u.YYMM >= :p_cst AND u.YYMM <= :p_cen) OR (u.YYMM >= :p_pst AND u.YYMM <= :p_pen))")
                          .arg(members.join(QStringLiteral(" UNION ALL ")));
        if (!f.clcd.isEmpty()) {
            sql += QStringLiteral(" AND u.CLCD = :p_clcd");
            binds.push_back({":p_clcd", f.clcd});
        }
        // targetCondition can add a value to binds, so it has to come before run.
        const QString target = MediaChoice::targetCondition(f.target, QStringLiteral("u.EXEC"), binds);
        if (!target.isEmpty())
            sql += QStringLiteral(" AND ") + target;
        // A row without an invoice flag is no invoice.
        if (f.noInvoice)
            sql += QStringLiteral(" AND COALESCE(u.INVO, '') <> 'I'");
        sql += QStringLiteral(" GROUP BY u.YYMM");
        const LevelReport::TTable read = LevelReport::run(sql, binds, {QStringLiteral("AMNT"), QStringLiteral("SUSU")});
        for (int r = 0; r < read.rowCount(); ++r)
            months[read.value(r, "YYMM").toString()] = {TMoney::toCents(read.value(r, "AMNT").toDouble()),
                                                        TMoney::toCents(read.value(r, "SUSU").toDouble()), true};
    }
    // Comparing text works because the keys have year and month in fixed places with leading
    // zeros.
    auto within = [](const QString &key, const QString &from, const QString &to) { return key >= from && key <= to; };
    TME255Sums current, previous;
    // The month number is the index, so entry 0 stays unused. The entries hold the current period;
    // the previous one is needed as a total only.
    std::vector<TME255Sums> month(13);
    for (const auto &[key, s] : months) {
        if (within(key, f.year + QStringLiteral("01"), f.year + f.month)) {
            current.add(s);
            const int m = key.mid(4, 2).toInt();
            // Guards the index against a key whose last two characters are no month.
            if (m >= 1 && m <= 12)
                month[size_t(m)].add(s);
        }
        if (within(key, previousYear + QStringLiteral("01"), previousYear + f.month))
            previous.add(s);
    }

    LevelReport::TTable t;
    for (const LevelReport::TOutput &o : layout().columns)
        t.fields << o.alias;
    // Thousands of won, divided once on each sum; nothing is rounded.
    auto thousands = [](std::int64_t cents) { return double(cents) / 100000.0; };
    // Rates are held whole and rounded only by the display formats (84.848... shows 84.85).
    auto rate = [](std::int64_t part, std::int64_t whole) { return whole == 0 ? 0.0 : double(part * 100) / double(whole); };
    const char *labels[] = {"Billing", "매체비", "내수액 "};
    for (int r = 0; r < 3; ++r) {
        // Row 0 is billing, row 1 billing less commission, row 2 commission: 1,000,000 and 150,000
        // won give 850,000 for the second row.
        auto amount = [r](const TME255Sums &s) { return r == 0 ? s.amnt : r == 1 ? s.amnt - s.susu : s.susu; };
        QVariantList row{QString(QChar(u'A' + r)), QString::fromUtf8(labels[r])};
        // Months after the chosen one got no sum and come out as 0. 12,345,600 cents are 123,456
        // won and leave here as 123.456.
        for (int m = 1; m <= 12; ++m)
            row << thousands(amount(month[size_t(m)]));
        // The change is taken in cents before the division. A current total of 200 against 150
        // gives a change of 50 and a rate of 25, because the current total is the base; a current
        // total of 0 gives the rate 0.
        const std::int64_t c = amount(current), p = amount(previous);
        row << thousands(c);
        // Without a row in either period the previous year and the change have no value.
        if (!current.any && !previous.any) {
            row << QVariant() << QVariant() << QVariant();
        } else {
            // The change rate is taken on the current period's total.
            row << thousands(p) << thousands(c - p) << (c - p == 0 || c == 0 ? 0.0 : rate(c - p, c));
        }
        t.rows.push_back(row);
    }
    // Commission over billing in percent, 150 of 1000 being 15; rate gives 0 for a month without
    // billing. The label must stay equal to the value in design's rule.
    QVariantList rates{QStringLiteral("D"), QStringLiteral("내수율")};
    for (int m = 1; m <= 12; ++m)
        rates << rate(month[size_t(m)].susu, month[size_t(m)].amnt);
    rates << rate(current.susu, current.amnt) << rate(previous.susu, previous.amnt) << 0.0 << 0.0;
    t.rows.push_back(rates);
    return t;
}

// Lays out the page from nothing. The names of the title memos and the logo are the ones
// fillReport looks up, so they must be changed in both.
void design(TReport &rep)
{
    rep.clear();
    rep.name = QStringLiteral("ME255FR");
    TReportPage *page = rep.addPage(QStringLiteral("Page1"));
    page->orientation = QPageLayout::Landscape;
    page->marginTop = 15;
    const double width = page->printableWidth();
    using MediaReport::printMemo;
    TReportBand *title = page->addBand(TBandType::Title, 74, QStringLiteral("ReportTitle1"));
    printMemo(title, QStringLiteral("FR_Title"), 0, 0, width, 30, QString(), Qt::AlignHCenter, 16, true);
    printMemo(title, QStringLiteral("FR_Titlesub"), 0, 30, width, 20, QString(), Qt::AlignHCenter);
    printMemo(title, QStringLiteral("FR_mekb"), 0, 52, 600, 20, QString());
    printMemo(title, QStringLiteral("F_prtDate"), width - 300, 52, 300, 20, QString(), Qt::AlignRight);

    const double first = 62.93;
    // Sixteen equal columns share what the first one leaves: twelve months, the total, the
    // previous year, the change and its rate.
    const double w = (width - first) / 16;
    const QColor yellow(0xFF, 0xFF, 0xE1);
    TReportBand *head = page->addBand(TBandType::PageHeader, 22, QStringLiteral("PageHeader1"));
    QStringList caps{QStringLiteral("구 분")};
    for (int m = 1; m <= 12; ++m)
        caps << QStringLiteral("%1월").arg(m);
    caps << QStringLiteral("합계") << QStringLiteral("전년실적") << QStringLiteral("증감액") << QStringLiteral("증감율");
    for (int i = 0; i < caps.size(); ++i) {
        TMemoView *m = printMemo(head, QStringLiteral("FH_%1").arg(i), i == 0 ? 0 : first + (i - 1) * w, 0, i == 0 ? first : w, 22,
                            caps[i], Qt::AlignHCenter, 9, true);
        m->fill = yellow;
        m->frame.setAll(true);
    }
    TReportBand *data = page->addBand(TBandType::MasterData, 18, QStringLiteral("MasterData1"));
    data->dataSet = QStringLiteral("Fdata");
    // The rate row shows its figures as rates.
    TBandRule rates;
    // For the line labelled '내수율' this rule hides the amount cells and shows the rate cells made
    // in the loop below.
    rates.expression = QStringLiteral("Fdata.\"AMKU\"");
    rates.values = QStringList{QStringLiteral("내수율")};
    QStringList fields;
    for (int m = 1; m <= 13; ++m)
        fields << me255Month(m);
    fields << QStringLiteral("JM") << QStringLiteral("JGA") << QStringLiteral("JGYL");
    TMemoView *kubn = printMemo(data, QStringLiteral("FD_AMKU"), 0, 0, first, 18, QStringLiteral("[Fdata.\"AMKU\"]"), Qt::AlignHCenter, 8);
    kubn->frame.setAll(true);
    for (int i = 0; i < fields.size(); ++i) {
        const QString text = QStringLiteral("[Fdata.\"%1\"]").arg(fields[i]);
        const bool isRate = fields[i] == QLatin1String("JGYL");
        TMemoView *d = printMemo(data, QStringLiteral("FD_") + fields[i], first + i * w, 0, w, 18, text, Qt::AlignRight, 8);
        d->frame.setAll(true);
        d->displayFormat = isRate ? QStringLiteral("###.##") : QStringLiteral("###,###");
        // The first fourteen fields, M01 to M13 and JM, get a second, hidden cell in the same
        // place with a format for decimals. JGA and JGYL need none, as the rate row holds 0 there.
        if (i < 14) {
            TMemoView *p = printMemo(data, QStringLiteral("FP_") + fields[i], first + i * w, 0, w, 18, text, Qt::AlignRight, 8);
            p->frame.setAll(true);
            p->displayFormat = QStringLiteral("###.##");
            p->visible = false;
            TBandRule::Set show, hide;
            hide.object = d->name;
            hide.visible = false;
            show.object = p->name;
            show.visible = true;
            rates.sets.push_back(hide);
            rates.sets.push_back(show);
        }
    }
    // push_back copies the rule, so this has to follow the loop that fills its sets.
    data->rules.push_back(rates);
    TReportBand *foot = page->addBand(TBandType::PageFooter, 28, QStringLiteral("PageFooter1"));
    foot->addPicture(QStringLiteral("FR_logo"), width / 2 - 60, 2, 120, 24);
}

std::shared_ptr<TWorkbook> monthlyWorkbook(const LevelReport::TTable &table, const MonthlySheet::THeader &header,
                                           const QString &logoFile)
{
    QList<MonthlySheet::TRow> rows;
    for (int r = 0; r < table.rowCount(); ++r) {
        MonthlySheet::TRow row{table.value(r, QStringLiteral("AMKU")).toString(), {}};
        // Index 2 skips SRT and AMKU; an empty value is passed on as empty, not as 0.
        for (int c = 2; c < table.fields.size(); ++c)
            row.figures << table.rows[size_t(r)].value(c);
        rows << row;
    }
    return MonthlySheet::build(kME255Title, header, rows, logoFile);
}

} // namespace ME255

namespace {

MediaReport::TDesc me255Desc()
{
    MediaReport::TDesc d;
    d.caption = QStringLiteral("전년대비 월별 실적(ME255F)");
    d.title = kME255Title;
    d.layoutStamp = QStringLiteral("20191101");
    d.layout = ME255::layout();
    d.reportName = QStringLiteral("ME255FR");
    d.noSearchMessage = QStringLiteral("먼저 조회를 해 주세요");
    d.design = &ME255::design;
    // The expressions in design name this data set, so the two must agree.
    d.dataSetName = QStringLiteral("Fdata");
    d.logoPicture.clear(); // loaded by the screen itself, see fillReport
    return d;
}

} // namespace

TME255F::TME255F(QWidget *parent) : TMediaReportForm(me255Desc(), parent)
{
    // One year and month; the advertiser alone among the codes.
    ac_styy = ac_year;
    ac_stmm = ac_mnth;
    ac_styy->setObjectName(QStringLiteral("ac_styy"));
    ac_stmm->setObjectName(QStringLiteral("ac_stmm"));
    for (QWidget *w : std::initializer_list<QWidget *>{ac_year2, ac_mnth2, ac_brcd, ac_brnm, ac_mscd, ac_msnm, ac_mecd, ac_menm})
        w->hide();
    // The labels are found by their text, so a caption changed in the base form would slip past
    // these cases.
    for (QLabel *l : findChildren<QLabel *>()) {
        if (QStringList{"~", "브랜드명", "매체사", "매체명"}.contains(l->text()))
            l->hide();
        else if (l->text() == QStringLiteral("기간"))
            l->setText(QStringLiteral("조회년월"));
        else if (l->text() == QStringLiteral("광고주명"))
            l->setText(QStringLiteral("광고주"));
        else if (l->text() == QStringLiteral("구분"))
            l->setText(QStringLiteral("매체구분"));
    }
    CB_invo = new QCheckBox(QStringLiteral("인보이스제외"), this);
    CB_invo->setObjectName(QStringLiteral("CB_invo"));
    ac_dskb->parentWidget()->layout()->addWidget(CB_invo);
    auto *unit = new QLabel(QStringLiteral("단위:천원"), this);
    // Inside the class, layout() is the widget's own layout, not ME255::layout.
    layout()->addWidget(unit);
    ac_mekb->clickItem(0); // "전체" ticked when the screen opens
    finishSetup();
}

// Fills f for the base form and m_filter for rows, which takes nothing from its argument. m_filter
// and the heading texts are set after the last check, so a refused search leaves those of the
// search before in place, and later changes in the boxes do not reach the headings.
bool TME255F::readFilter(MediaReport::TFilter *f)
{
    f->kinds = MediaChoice::ticked(ac_mekb);
    if (MediaChoice::lowestKind(f->kinds) == 100) {
        TfrmRs::Info(QStringLiteral("매체구분을 선택 Check 해 주세요"));
        return false;
    }
    f->target = TComBoX::ImgComboxGetValue(ac_dskb);
    if (f->target.isEmpty()) {
        TfrmRs::Info(QStringLiteral("대상이 없습니다. "));
        ac_dskb->setFocus();
        return false;
    }
    // Empty boxes take the clock's year and month; a typed value stays as typed.
    const QDate today = QDate::currentDate();
    if (ac_styy->currentText().trimmed().isEmpty())
        ac_styy->setEditText(QString::number(today.year()));
    if (ac_stmm->currentText().trimmed().isEmpty())
        ac_stmm->setEditText(QStringLiteral("%1").arg(today.month(), 2, 10, QLatin1Char('0')));
    // The year and month read as numbers: "3" is March of the year, never the whole year.
    const auto month = TypedPeriod::read(ac_styy->currentText(), ac_stmm->currentText());
    if (!month) {
        TfrmRs::Info(TypedPeriod::refusal());
        ac_styy->setFocus();
        return false;
    }
    f->clcd = ac_clcd->text().trimmed();
    const QString yymm = TypedPeriod::key(*month);
    // The values follow the field order of ME255::TFilter; the strings would compile in a wrong
    // order too. A key of '202003' is split into '2020' and '03'.
    m_filter = {f->kinds, yymm.left(4), yymm.mid(4), f->target, CB_invo->isChecked(), f->clcd};
    f->from = m_filter.year + QStringLiteral("01");
    f->to = m_filter.year + m_filter.month;
    m_kindText = ac_mekb->checkedText();
    m_clnm = ac_clnm->text();
    return true;
}

// With year 2020 and month 03 the subtitle reads '(조회기간: 2020.01 ~03)', and the advertiser is
// added when its name box was filled at the search.
void TME255F::fillReport(TReport &rep)
{
    rep.setMemoText(QStringLiteral("FR_Title"), kME255Title);
    rep.setMemoText(QStringLiteral("FR_mekb"), QStringLiteral("매체구분: ") + m_kindText);
    rep.setMemoText(QStringLiteral("FR_Titlesub"),
                    m_clnm.isEmpty() ? QStringLiteral("(조회기간: %1.01 ~%2)").arg(m_filter.year, m_filter.month)
                                     : QStringLiteral("(조회기간: %1.01 ~ %2   광고주: %3)").arg(m_filter.year, m_filter.month, m_clnm));
    rep.setMemoText(QStringLiteral("F_prtDate"), QStringLiteral("출력일: ") + PublicVar().SessionLoginDate + QStringLiteral(" (단위:천원)"));
    // The own logo when the program has it; otherwise the template's picture stays.
    const QString logo = PublicVar().LogoFile;
    if (TPictureView *p = rep.findPicture(QStringLiteral("FR_logo")); p && !logo.isEmpty() && QFileInfo::exists(logo))
        p->loadFromFile(logo);
}

// Writes the rows last read, after checking that there are rows, that a search was made and that
// the user agrees. The heading names the advertiser only if its code was part of the filter.
void TME255F::ExcelDown()
{
    if (View1->rowCount() == 0) {
        TfrmRs::DevMsg(QStringLiteral("Excel 로 Down Load 할 자료가 존재하지 않습니다."), QStringLiteral("안내메시지"));
        return;
    }
    if (!isOpen()) {
        TfrmRs::DevMsg(QStringLiteral("조회된 내용이 없습니다. 먼저 조회를 해 주세요.!!"), QStringLiteral("안내메시지"));
        return;
    }
    if (!TfrmRs::Question(QStringLiteral("현 Data를 Excel로 내리시겠습니까?")))
        return;
    MonthlySheet::THeader h;
    h.kinds = m_kindText;
    h.period = QStringLiteral("조회기간 :") + m_filter.year + QStringLiteral("-01~") + m_filter.month;
    if (!m_filter.clcd.isEmpty())
        h.period += QStringLiteral("  광고주: ") + m_clnm;
    h.loginDate = PublicVar().SessionLoginDate;
    auto book = ME255::monthlyWorkbook(table(), h, PublicVar().LogoFile);
    QString error;
    if (!book->show(QStringLiteral("전년대비월별실적"), &error))
        TfrmRs::DevMsg(QStringLiteral("Excel Down 실패"), QStringLiteral("안내메시지"));
}
