/*
 * Shows one project's sales, purchases, provisional settlements, advances and commission side by
 * side, with totals, a printout and an Excel export. A project is reached from the list on the
 * left or by typing its number, and both ways end in showProject. That method fills the header and
 * five grids, takes the totals from the loaded grids and keeps a copy of the report rows in
 * m_print. Printing and export work from that copy, and m_printOpen tells whether it is complete.
 * clearProject resets the grids and this shared state together.
 */
#include "online/banner/ON268P.h"

#include "core/ClassRegistry.h"
#include "core/Main.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncOnline.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "core/report/TypedPeriod.h"
#include "online/OnlineUi.h"
#include "online/QueryUi.h"

#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TON268F);

using namespace OnlineUi;
using BannerProjectStatus::TGrid;

namespace {

const QString kOn268Title = QStringLiteral("Project 현황조회");
const QString kExcelTitle = QStringLiteral("배너 Project 현황조회");

TGridColumn on268Money(const char *field, const char *caption) { return TGridColumn::number(field, caption, ",###", 90); }
TGridColumn txt(const char *field, const char *caption, int width = 80) { return TGridColumn::text(field, caption, width); }

// Gives the columns for one kind of grid. The field names have to match those its query returns.
// SRT is hidden from the user but must stay for the sales, purchase and commission grids, because
// lastTotal reads it to recognise the total row.
QList<TGridColumn> columnsOf(TGrid g)
{
    switch (g) {
    case TGrid::Sales:
        return {TGridColumn::hidden("SRT"), txt("ILNO", "ILNO", 40), TGridColumn::hidden("KUBN"), txt("KUBN_NM", "정산구분"), txt("IN_DESC", "내용", 200),
                txt("CGNM", "청구처명", 120), on268Money("CGMT", "청구금액"), on268Money("CGVT", "청부가세"), txt("CGDT", "청구일")};
    case TGrid::Purchase:
        return {TGridColumn::hidden("SRT"), TGridColumn::hidden("SRT2"), txt("GUBN", "구분", 70), txt("ILNO", "ILNO", 40), txt("DTNO", "DTNO", 40), TGridColumn::hidden("KUBN"),
                txt("KUBN_NM", "정산구분"), txt("IN_DESC", "내용", 200), txt("SETT", "결제", 40), TGridColumn::hidden("MSCD"), txt("MSNM", "거래처명", 120),
                on268Money("WJMT", "정산금액"), on268Money("WJVT", "정부가세"), on268Money("DHMT", "대행금액"), txt("JIDT", "지급일"), txt("JIST", "지급", 40)};
    case TGrid::Provisional:
        return {TGridColumn::hidden("SRT"), txt("ILNO", "ILNO", 40), txt("KUBN_NM", "정산구분"), txt("IN_DESC", "내용", 200), txt("SETT", "결제", 40),
                txt("MSNM", "거래처명", 120), on268Money("WJMT", "정산금액"), on268Money("WJVT", "정부가세"), txt("JIDT", "지급일"), TGridColumn::hidden("DTNO")};
    case TGrid::Advance:
        return {TGridColumn::hidden("SRT"), txt("GUBN", "구분", 60), txt("ILNO", "ILNO", 40), txt("KUBN_NM", "정산구분"), txt("IN_DESC", "내용", 200),
                txt("SETT", "결제", 40), txt("MSNM", "거래처명", 120), on268Money("WJMT", "선급금액"), on268Money("WJVT", "부가세"), txt("JIDT", "지급일")};
    case TGrid::Commission:
        // Commission leaves the switch and uses the return below, so the function returns a value
        // on each path without a default case. Compilers that check enum switches can then point
        // out a kind added later.
        break;
    }
    return {TGridColumn::hidden("SRT"), txt("ILNO", "ILNO", 40), TGridColumn::hidden("KUBN"), txt("KUBN_NM", "정산구분"), txt("IN_DESC", "내용", 200), txt("SETT", "결제", 40),
            txt("CGNM", "청구처명", 120), on268Money("SUMT", "수수료"), on268Money("SUVT", "부가세")};
}

// Makes a field for a computed figure: right-aligned and read-only, because showProject writes it
// and the user must not.
QLineEdit *amountField(QWidget *parent, const char *name)
{
    QLineEdit *e = edit(parent, name, 0, 0);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

} // namespace

TON268F::TON268F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("배너 Project 현황조회(ON268F)"));
    const auto [split, left, lv, lg] = QueryUi::frame(this);
    ac_year = combo(left, "ac_year", {}, 1);
    ac_mnth = combo(left, "ac_mnth", {}, 1);
    fillYear(ac_year);
    fillMonth(ac_mnth);
    ac_clcd2 = edit(left, "ac_clcd2", 5, 1);
    ac_clnm2 = edit(left, "ac_clnm2", 0, 1);
    SearchBtn = new QPushButton(QStringLiteral("조회"), left);
    row(lg, 0, "년/월", {ac_year, ac_mnth, SearchBtn});
    row(lg, 1, "광고주", {ac_clcd2, ac_clnm2});
    View0 = new TGridView(left);
    View0->setObjectName("View0");
    View0->setColumns(Banner::projectColumns(Banner::TProjectListKind::BillingCount, false));
    lv->addWidget(View0);
    // Wraps View0, so the grid must exist first. The kind is the same one the columns above were
    // made for; changing one alone would put columns and query out of step.
    m_list = std::make_unique<Banner::TProjectGrid>(View0, Banner::TProjectListKind::BillingCount);

    auto *right = new QWidget(split);
    auto *rv = new QVBoxLayout(right);
    auto *hg = new QGridLayout;
    rv->addLayout(hg);
    ac_prku = edit(right, "ac_prku", 1, -1);
    ac_prku->setText(QStringLiteral("P"));
    // The letter is fixed and is not part of the number the search uses. SearcBtn2Click joins just
    // year, month and serial.
    ac_prku->setEnabled(false);
    ac_pryy = combo(right, "ac_pryy", {}, 0);
    ac_prmm = combo(right, "ac_prmm", {}, 0);
    fillYear(ac_pryy);
    fillMonth(ac_prmm);
    ac_prno = edit(right, "ac_prno", 3, 0);
    SearcBtn2 = new QPushButton(QStringLiteral("조회"), right);
    row(hg, 0, "Pro-No", {ac_prku, ac_pryy, ac_prmm, ac_prno, SearcBtn2});
    ac_clnm = edit(right, "ac_clnm");
    ac_brnm = edit(right, "ac_brnm");
    ac_desc = edit(right, "ac_desc");
    ac_aenm = edit(right, "ac_aenm");
    ac_aetm = edit(right, "ac_aetm");
    ac_crdt = edit(right, "ac_crdt");
    ac_mgdt = edit(right, "ac_mgdt");
    for (QLineEdit *e : {ac_clnm, ac_brnm, ac_desc, ac_aenm, ac_aetm, ac_crdt, ac_mgdt})
        e->setReadOnly(true);
    row(hg, 1, "광고주명", {ac_clnm}, 0);
    row(hg, 1, "브랜드명", {ac_brnm}, 2);
    row(hg, 2, "건   명", {ac_desc}, 0);
    row(hg, 2, "담당자", {ac_aenm, ac_aetm}, 2);
    row(hg, 3, "생성일", {ac_crdt}, 0);
    row(hg, 3, "마감일", {ac_mgdt}, 2);

    auto *grids = new QSplitter(Qt::Vertical, right);
    rv->addWidget(grids, 1);
    // Shares the screen height among five grids after setting 300 aside, with a floor of 80. A
    // screen 1080 high gives (1080 - 300) / 5 = 156; one of 700 or less gives 80. Without a
    // screen, 1000 is assumed, which gives 140.
    const int height = qMax(80, ((screen() ? screen()->geometry().height() : 1000) - 300) / 5);
    const std::pair<TGrid, const char *> views[] = {{TGrid::Sales, "매출"}, {TGrid::Purchase, "매입"}, {TGrid::Provisional, "가정산"},
                                                    {TGrid::Advance, "선지급"}, {TGrid::Commission, "수수료"}};
    // Addresses of the member pointers, so the loop can assign them. The order must follow the
    // table above: entry 0, sales, becomes View1, and entry 4, commission, becomes View5.
    // showProject relies on the same pairing.
    TGridView **targets[] = {&View1, &View2, &View3, &View4, &View5};
    for (int i = 0; i < 5; ++i) {
        auto *box = new QGroupBox(QString::fromUtf8(views[i].second), grids);
        auto *bv = new QVBoxLayout(box);
        auto *v = new TGridView(box);
        v->setObjectName(QStringLiteral("View%1").arg(i + 1));
        v->setColumns(columnsOf(views[i].first));
        bv->addWidget(v);
        box->resize(box->width(), height);
        *targets[i] = v;
    }

    auto *tl = new QHBoxLayout;
    rv->addLayout(tl);
    t_cgmt = amountField(right, "t_cgmt");
    t_wjmt = amountField(right, "t_wjmt");
    t_sumt = amountField(right, "t_sumt");
    t_dhmt = amountField(right, "t_dhmt");
    t_nasu = amountField(right, "t_nasu");
    t_youl = amountField(right, "t_youl");
    // The signs in the captions tell the user how the figures combine. The arithmetic itself is
    // done by BannerProjectStatus::totalsOf.
    const std::pair<const char *, QLineEdit *> totals[] = {{"청구", t_cgmt},     {"(-)외주", t_wjmt}, {"(+)수수료", t_sumt},
                                                           {"(-)대행료", t_dhmt}, {"(=)내수", t_nasu}, {"요율", t_youl}};
    for (const auto &[caption, field] : totals) {
        tl->addWidget(new QLabel(QString::fromUtf8(caption), right));
        tl->addWidget(field);
    }

    connect(SearchBtn, &QPushButton::clicked, this, &TON268F::SearchBtnClick);
    connect(SearcBtn2, &QPushButton::clicked, this, &TON268F::SearcBtn2Click);
    connect(View0, &TGridView::cellClicked, this, [this](int rec, int) { View0CellClick(rec); });
    // Focus moves on only when clientEnter returns true; otherwise the user stays at the code
    // field.
    onEnter(ac_clcd2, [this] {
        if (clientEnter(this, ac_clcd2, ac_clnm2, 0, QStringLiteral("A")))
            focusNextChild();
    });
    // Enter only moves to the button, so the project is not read until the button is pressed.
    onEnter(ac_prno, [this] { SearcBtn2->setFocus(); });
    ac_year->setFocus();
    ac_year->lineEdit()->selectAll();
}

// Defaulted here rather than left implicit, since deleting what m_list holds needs the complete
// type, which this file has.
TON268F::~TON268F() = default;

// Checks the year before the month, so the user gets one message at a time with the focus on the
// field to correct. The query runs only when both can be read.
void TON268F::SearchBtnClick()
{
    Banner::TProjectFilter f;
    f.year = ac_year->currentText().trimmed();
    f.month = ac_mnth->currentText().trimmed();
    f.clcd = ac_clcd2->text().trimmed();
    // A year or month typed that is none is as missing: the list is emptied, not searched.
    if (!TypedPeriod::readYear(f.year)) {
        m_list->close();
        TfrmRs::Info(QStringLiteral("년도가 없습니다."));
        ac_year->setFocus();
        return;
    }
    if (!TypedPeriod::readMonth(f.month)) {
        m_list->close();
        TfrmRs::Info(QStringLiteral("월이 없습니다."));
        ac_mnth->setFocus();
        return;
    }
    read([&] { m_list->load(f); });
}

// Splits the clicked row's number into the three search fields, then shows that project, so the
// fields and the display name the same one.
void TON268F::View0CellClick(int record)
{
    const Banner::TPrnoParts p = m_list->partsAt(record);
    ac_pryy->setCurrentText(p.year);
    ac_prmm->setCurrentText(p.month);
    ac_prno->setText(p.serial);
    showProject(p.prno());
}

void TON268F::SearcBtn2Click()
{
    // Joined as typed: a short serial makes a number that is not in the database.
    showProject(ac_pryy->currentText().trimmed() + ac_prmm->currentText().trimmed() + ac_prno->text().trimmed());
}

// Takes a total from the query's own total row instead of adding up the rows. The row must be the
// last one and carry the given sort key. With key "9", a last row whose SRT is "9" and whose
// amount is 500000 gives 500000; a last row with another key gives 0.
double TON268F::lastTotal(TGridView *view, const char *sortField, const char *key, const char *amount) const
{
    const int last = view->rowCount() - 1;
    // The index is tested first: an empty grid makes it -1, and the value must not be asked for
    // then.
    if (last < 0 || view->value(last, QString::fromLatin1(sortField)).toString() != QLatin1String(key))
        return 0;
    return view->value(last, QString::fromLatin1(amount)).toDouble(); // a null sum reads as 0
}

// Checks that the number exists, drops the old project, then loads header, grids, totals and print
// rows in that order. An unknown number or a failed check returns early and leaves the grids,
// totals and print rows as they were.
void TON268F::showProject(const QString &prno)
{
    bool found = false;
    if (!read([&] { found = TOnline::Get_prno_stat(prno); }))
        return;
    if (!found) {
        TfrmRs::Info(QStringLiteral("해당 Project 번호가 DataBase에 없습니다."));
        return;
    }
    // The project shown before goes first: a read that fails leaves none of its rows or its printout.
    m_totals = {};
    // Stays false until the last step of the load, so a load that breaks off cannot be printed.
    m_printOpen = false;
    m_print = {};
    for (TGridView *v : {View1, View2, View3, View4, View5})
        v->clear();
    // One read() covers the whole load, so a failure at any point skips the steps after it.
    read([&] {
        Banner::TProjectFilter f;
        f.prno = prno;
        QSqlQuery h = Banner::projectList(f, Banner::TProjectListKind::BillingCount);
        if (Db::next(h)) {
            ac_clnm->setText(h.value("CLNM").toString());
            ac_brnm->setText(h.value("BRNM").toString());
            ac_desc->setText(h.value("IN_DESC").toString());
            ac_aenm->setText(h.value("AENM").toString());
            ac_aetm->setText(h.value("TMNM").toString());
            ac_crdt->setText(h.value("INDT").toString());
            ac_mgdt->setText(h.value("MAGM").toString());
        }
        // The pairing must match the one in the constructor, because each view already has the
        // columns for its kind.
        const std::pair<TGrid, TGridView *> grids[] = {{TGrid::Sales, View1}, {TGrid::Purchase, View2}, {TGrid::Provisional, View3},
                                                       {TGrid::Advance, View4}, {TGrid::Commission, View5}};
        for (const auto &[g, view] : grids) {
            QSqlQuery q = BannerProjectStatus::grid(g, prno);
            view->loadQuery(q);
        }
        // Must follow the loop, as the totals are read from the grids just filled. Sales and
        // commission mark their total row with "9", purchases with "Y", and the purchase row
        // supplies both the outsourcing and the agency amount. Provisional settlements and
        // advances do not enter the totals.
        m_totals = BannerProjectStatus::totalsOf(lastTotal(View1, "SRT", "9", "CGMT"), lastTotal(View2, "SRT", "Y", "WJMT"),
                                                 lastTotal(View5, "SRT", "9", "SUMT"), lastTotal(View2, "SRT", "Y", "DHMT"));
        QSqlQuery rows = BannerProjectStatus::rows({prno});
        // The rows are copied out of the query, so printing and export show what was loaded here
        // without asking the database again.
        m_print = TReportDataSet::fromQuery(rows);
        m_printOpen = true;
    });
    // Also runs after a failed load. If that failed before the totals were computed, the reset
    // values are shown, not the previous project's figures.
    const std::pair<QLineEdit *, double> shown[] = {{t_cgmt, m_totals.cgmt}, {t_wjmt, m_totals.wjmt}, {t_sumt, m_totals.sumt},
                                                    {t_dhmt, m_totals.dhmt}, {t_nasu, m_totals.nasu}};
    for (const auto &[field, value] : shown)
        field->setText(TReport::formatFloat(QStringLiteral(",###"), value));
    // The rate keeps up to two decimals, unlike the whole amounts above.
    t_youl->setText(TReport::formatFloat(QStringLiteral(",###.##"), m_totals.youl));
}

// Empties the shown project on a cancel. The three print and total members are reset along with
// the widgets, so Print_Data then asks for a search first.
void TON268F::clearProject()
{
    for (TGridView *v : {View1, View2, View3, View4, View5})
        v->clear();
    TPublicFUNC::FormClear(className(), 0);
    // The print query goes with the shown project: printing after a cancel would put the
    // previous project's rows under an empty header and zero totals.
    m_print = {};
    m_printOpen = false;
    m_totals = {};
}

// Loads the template, fills its memos, attaches the rows, prepares and previews. The order
// matters: memos can be set only on a loaded template, and preparing needs the rows. A failure to
// load or prepare shows the report's own error and stops.
void TON268F::Print_Data()
{
    if (!m_printOpen) {
        TfrmRs::Info(QStringLiteral("먼저 조회를 한신 후 Click해 주세요.!!"));
        return;
    }
    TReport rep;
    if (!rep.loadFromFile(TPaths::reportFile(QStringLiteral("ON268FR")))) {
        TfrmRs::Error(rep.lastError());
        return;
    }
    rep.setMemoText(QStringLiteral("FR_title"), kOn268Title);
    // Year 2024, month 05 and serial 001 print as P-2024-05-001. The letter is written here, not
    // read from ac_prku.
    rep.setMemoText(QStringLiteral("FR_prno"), QStringLiteral("P-") + ac_pryy->currentText().trimmed() + QLatin1Char('-') +
                                                   ac_prmm->currentText().trimmed() + QLatin1Char('-') + ac_prno->text().trimmed());
    rep.setMemoText(QStringLiteral("FR_clnm"), ac_clnm->text());
    rep.setMemoText(QStringLiteral("FR_brnm"), ac_brnm->text());
    rep.setMemoText(QStringLiteral("FR_desc"), ac_desc->text());
    rep.setMemoText(QStringLiteral("FR_aenm"), ac_aenm->text());
    const QString money = QStringLiteral("###,##0");
    rep.setMemoText(QStringLiteral("FR_Hcgmt"), TReport::formatFloat(money, m_totals.cgmt));
    rep.setMemoText(QStringLiteral("FR_Hwjmt"), TReport::formatFloat(money, m_totals.wjmt));
    rep.setMemoText(QStringLiteral("FR_Hsusu"), TReport::formatFloat(money, m_totals.sumt));
    rep.setMemoText(QStringLiteral("FR_Hdhmt"), TReport::formatFloat(money, m_totals.dhmt));
    rep.setMemoText(QStringLiteral("FR_Hnasu"), TReport::formatFloat(money, m_totals.nasu));
    rep.setMemoText(QStringLiteral("FR_Hyoul"), TReport::formatFloat(QStringLiteral("###.##"), m_totals.youl) + QStringLiteral(" %"));
    const QString logo = PublicVar().LogoFile;
    // The logo is optional. A template without the picture, an empty path or a missing file just
    // skips it, and the report still prints.
    if (TPictureView *pic = rep.findPicture(QStringLiteral("FR_logo")); pic && !logo.isEmpty() && QFileInfo::exists(logo))
        pic->loadFromFile(logo);
    // The stored rows pass through reportRows for the printout, while the Excel export takes
    // m_print as it is.
    rep.setDataSet(QStringLiteral("FRDSTR"), BannerProjectStatus::reportRows(m_print));
    if (!rep.prepare()) {
        TfrmRs::Error(rep.lastError());
        return;
    }
    rep.showPreview(this);
}

std::shared_ptr<TWorkbook> TON268F::excelWorkbook()
{
    return QueryUi::excelWorkbook(m_print, BannerProjectStatus::captions(), kExcelTitle);
}

void TON268F::Excel_Data()
{
    // The workbook is handed over as a function, so it is built only if excelDown calls it. The
    // open flag goes along to tell whether a project is loaded.
    QueryUi::excelDown(m_printOpen, [this] { return excelWorkbook(); }, QStringLiteral("ON268F"));
}

// Handles the toolbar and lookup codes this form knows; other codes fall through and do nothing.
void TON268F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("VCLCD0")) {
        // The client chosen in the lookup fills the search fields on the left, not the read-only
        // client name of the shown project.
        ac_clcd2->setText(params.Values("CLCD"));
        ac_clnm2->setText(params.Values("CLNM"));
    } else if (code == QLatin1String("BTNREFRESH")) {
        // The button states are shared statics, so they are cleared before this form sets its own
        // three. Otherwise states set earlier could show through when all six are passed to
        // BtnShow.
        TMbtn::vClear();
        TMbtn::vSet(2, 1);
        TMbtn::vSet(4, 1);
        TMbtn::vSet(5, 1);
        BtnShow(TMbtn::vGet(0), TMbtn::vGet(1), TMbtn::vGet(2), TMbtn::vGet(3), TMbtn::vGet(4), TMbtn::vGet(5));
    } else if (code == QLatin1String("CANCEL")) {
        clearProject();
    } else if (code == QLatin1String("PRINT")) {
        Print_Data();
    } else if (code == QLatin1String("EXCEL")) {
        Excel_Data();
    }
}
