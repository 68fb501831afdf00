/*
 * Lets the user filter keyword invoice rows by period, counterpart, account and state, then lists,
 * prints or exports them. A search turns the boxes into a KeywordInvoice filter and keeps the
 * resulting table, its period text and the kind of data listed. Printing works from that kept
 * state, not from the boxes, which may have changed since. The flag m_open ties the steps
 * together: a completed search sets it, a new search or CANCEL drops it, and PRINT and EXCEL are
 * refused without it.
 */
#include "online/reports/ON296P.h"

#include "core/ClassRegistry.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/Main.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicFuncOnline.h"
#include "core/PublicVar.h"
#include "core/report/TypedPeriod.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "core/keys/Keys.h"
#include "online/OnlineUi.h"
#include "online/reports/ReportUi.h"
#include "core/entry/PeriodBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TON296F);

using namespace OnlineUi;

TON296F::TON296F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("키워드 계산서발행조회(ON296F)"));
    auto *outer = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    outer->addLayout(g);
    CB_610 = new QCheckBox(QStringLiteral("청구/충전 Data"), this);
    CB_610->setObjectName("CB_610");
    CB_620 = new QCheckBox(QStringLiteral("정산관리 Data"), this);
    CB_620->setObjectName("CB_620");
    ac_styy = combo(this, "ac_styy", {});
    ac_stmm = combo(this, "ac_stmm", {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"});
    ac_enyy = combo(this, "ac_enyy", {});
    ac_enmm = combo(this, "ac_enmm", {"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"});
    PeriodBoxes::limit(ac_styy, ac_stmm);
    PeriodBoxes::limit(ac_enyy, ac_enmm);
    for (QComboBox *m : {ac_stmm, ac_enmm})
        m->setCurrentIndex(-1);
    ac_clcd = edit(this, "ac_clcd", 5);
    ac_clnm = edit(this, "ac_clnm");
    ac_mecd = edit(this, "ac_mecd", 5);
    ac_menm = edit(this, "ac_menm");
    ac_mscd = edit(this, "ac_mscd", 5);
    ac_msnm = edit(this, "ac_msnm");
    ac_gjcd = edit(this, "ac_gjcd", 5);
    ac_gjnm = edit(this, "ac_gjnm");
    ac_blku = combo(this, "ac_blku", {});
    ac_cgst = combo(this, "ac_cgst", {"1.요청", "2.완료"});
    ac_wjst = combo(this, "ac_wjst", {"1.요청", "2.완료"});
    // With no state chosen the text is empty, so the search passes an empty state code.
    for (QComboBox *c : {ac_cgst, ac_wjst})
        c->setCurrentIndex(-1);
    searchBTN = new QPushButton(QStringLiteral("조회"), this);
    row(g, 0, "", {CB_610, CB_620}, 0);
    row(g, 0, "조회년월", {ac_styy, ac_stmm}, 2);
    row(g, 0, "~", {ac_enyy, ac_enmm}, 4);
    row(g, 0, "광고주", {ac_clcd, ac_clnm}, 6);
    row(g, 1, "매체명", {ac_mecd, ac_menm}, 0);
    row(g, 1, "매체사", {ac_mscd, ac_msnm}, 2);
    row(g, 1, "계정명", {ac_gjcd, ac_gjnm}, 4);
    row(g, 1, "발행방법", {ac_blku}, 6);
    row(g, 2, "청구상태", {ac_cgst}, 0);
    row(g, 2, "지급상태", {ac_wjst, searchBTN}, 2);
    View1 = new TGridView(this);
    View1->setObjectName("View1");
    // The same layout later fills the grid and names the print data, so the three have to stay in
    // step.
    View1->setColumns(LevelReport::gridColumns(KeywordInvoice::layout()));
    outer->addWidget(View1, 1);

    // One table at a time.
    connect(CB_610, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            CB_620->setChecked(false);
    });
    // Unticking a box does nothing to the other: the two handlers cannot loop, and both boxes can
    // be off, which the search checks for.
    connect(CB_620, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            CB_610->setChecked(false);
    });
    connect(searchBTN, &QPushButton::clicked, this, [this] { read([this] { searchBTNClick(); }); });
    // The focus moves on only when the lookup succeeds and a name is filled in; otherwise it stays
    // for another try.
    onEnter(ac_clcd, [this] {
        if (clientEnter(this, ac_clcd, ac_clnm, 0, QStringLiteral("A")) && !ac_clnm->text().isEmpty())
            ac_mecd->setFocus();
    });
    onEnter(ac_mscd, [this] {
        if (clientEnter(this, ac_mscd, ac_msnm, 1, QStringLiteral("B")) && !ac_msnm->text().isEmpty())
            ac_gjcd->setFocus();
    });
    onEnter(ac_mecd, [this] {
        if (ReportUi::mediumEnter(this, ac_mecd, ac_menm, ac_mscd))
            ac_mscd->setFocus();
    });
    onEnter(ac_gjcd, [this] { accountEnter(); });
    for (QComboBox *c : {ac_styy, ac_stmm, ac_enyy, ac_enmm, ac_blku, ac_cgst, ac_wjst})
        c->installEventFilter(this);
    // Comes after setColumns, as a saved layout needs the columns in place; the destructor saves
    // it again.
    TPublicFUNC::LoadGridLayouts(this, {View1});
    TPublicFUNC::AddGridInitMenu(this, {View1});
    // The data kinds lead to the period: Enter on a ticked kind, or F1 ticking it.
    for (QCheckBox *b : {CB_610, CB_620})
        Keys::tick(b, ac_styy, {}, Keys::TF1::WhenTicked);
    Keys::firstFocus(this, CB_610);
}

// The grid still exists here: Qt deletes child widgets later, in the base class destructor.
TON296F::~TON296F() { TPublicFUNC::SaveGridLayouts(this, {View1}); }

// Prepares a box as the focus enters it and still passes the event on, so the box's own focus
// handling runs too.
bool TON296F::eventFilter(QObject *watched, QEvent *event)
{
    auto *c = qobject_cast<QComboBox *>(watched);
    if (c && event->type() == QEvent::FocusIn) {
        if (c == ac_styy || c == ac_enyy || c == ac_stmm || c == ac_enmm) {
            ReportUi::periodEntered(c, c == ac_styy || c == ac_enyy);
        } else if (c == ac_blku) {
            // Taken before clear(), which would lose the user's choice while the list is read
            // again.
            const QString keep = c->currentText();
            read([&] {
                c->clear();
                // The methods come as one text parted by carriage returns; a trailing one adds no
                // blank entry.
                c->addItems(TOnline::Get_ON_kubn_Result(QStringLiteral("4")).split(QLatin1Char('\r'), Qt::SkipEmptyParts));
            });
            // Entering the box sets a filter: the first issue method when it was empty.
            c->setCurrentText(keep.isEmpty() && c->count() ? c->itemText(0) : keep);
        }
    }
    return TMsgForm::eventFilter(watched, event);
}

void TON296F::accountEnter()
{
    if (!ReportUi::accountEnter(this, ac_mscd, ac_gjcd, ac_gjnm))
        return;
    // The account's own issue method becomes the filter.
    TOnline::Get_KLGU_BLKU_Result(ac_mscd->text().trimmed(), ac_gjcd->text().trimmed());
    // The lookup leaves its answer in the shared CodeRet, so it is read at once, before another
    // lookup can replace it.
    ac_blku->setCurrentText(PublicVar().CodeRet[3]);
    if (!ac_gjnm->text().isEmpty())
        ac_blku->setFocus();
}

// Checks the boxes one by one and returns at the first that does not fit; m_open turns true only
// after the rows are in the grid.
void TON296F::searchBTNClick()
{
    // The rows shown and their period go first: a refused search leaves nothing old to print.
    m_table = {};
    m_open = false;
    m_subtitle.clear();
    View1->clear();
    if (!CB_610->isChecked() && !CB_620->isChecked()) {
        TfrmRs::Info(QStringLiteral("[청구/충전 Data, 정산관리 Data] 중 한 곳은 Check 되어야 합니다."));
        return;
    }
    KeywordInvoice::TFilter f;
    // The boxes exclude each other and one is ticked by now, so an unticked CB_610 means
    // settlement data.
    f.billing = CB_610->isChecked();
    const auto from = TypedPeriod::read(ac_styy->currentText(), ac_stmm->currentText());
    if (!from) {
        TfrmRs::Info(QStringLiteral("시작년월이 맞지 않습니다."));
        return;
    }
    const auto to = TypedPeriod::read(ac_enyy->currentText(), ac_enmm->currentText());
    if (!to) {
        TfrmRs::Info(QStringLiteral("종료년월이 맞지 않습니다."));
        return;
    }
    f.from = TypedPeriod::key(*from);
    f.to = TypedPeriod::key(*to);
    f.clcd = ac_clcd->text();
    f.mecd = ac_mecd->text();
    f.mscd = ac_mscd->text();
    f.gjcd = ac_gjcd->text();
    // The code is the first character of the entry: "2.완료" gives "2" for the states below, and an
    // empty box gives an empty code.
    f.blku = ac_blku->currentText().left(1).trimmed();
    f.cgst = ac_cgst->currentText().left(1).trimmed();
    f.wjst = ac_wjst->currentText().left(1).trimmed();
    m_table = KeywordInvoice::rows(f);
    LevelReport::showInGrid(View1, m_table, KeywordInvoice::layout());
    // Set even when no rows were found, so an empty result can still be printed or exported.
    m_open = true;
    m_listedBilling = f.billing;
    // The keys are cut after the year: "202403" gives "2024" and "03".
    m_subtitle = LevelReport::periodSubtitle(f.from.left(4), f.from.mid(4), f.to.left(4), f.to.mid(4));
}

// Fills the print form from the last search. False means that the form did not load or could not
// be prepared; PRINT then shows the report's own error text.
bool TON296F::prepareReport(TReport &rep)
{
    if (!rep.loadFromFile(TPaths::reportFile(QStringLiteral("ON296FR"))))
        return false;
    // The title of the data the rows were listed from, whatever the boxes show now.
    rep.setMemoText(QStringLiteral("FR_title"), m_listedBilling ? QStringLiteral("청구/충전의 세금계산서 발행 조회")
                                                                : QStringLiteral("정산관리의 세금계산서 발행 조회"));
    rep.setMemoText(QStringLiteral("FR_titleSub"), m_subtitle);
    rep.setMemoText(QStringLiteral("FR_kubn"), QString());
    const QString logo = PublicVar().LogoFile;
    // Without a logo setting, or when its file is gone, the form's picture is left as it is.
    if (TPictureView *pic = rep.findPicture(QStringLiteral("FR_logo")); pic && !logo.isEmpty() && QFileInfo::exists(logo))
        pic->loadFromFile(logo);
    rep.setDataSet(QStringLiteral("FRDSTR"), LevelReport::dataSet(m_table, KeywordInvoice::layout()));
    return rep.prepare();
}

// Takes both the answers of the code lookups, which fill a pair of boxes and end here, and the
// commands of the main window's buttons.
void TON296F::ReceiveMsg(const QString &code, TValueList &params)
{
    // VCLCD0 and VCLCD1 carry values of the same names; the last digit alone decides whether they
    // go to the advertiser or the media company.
    const std::pair<const char *, std::pair<QLineEdit *, QLineEdit *>> answers[] = {
        {"VCLCD0", {ac_clcd, ac_clnm}}, {"VCLCD1", {ac_mscd, ac_msnm}}, {"VMECD0", {ac_mecd, ac_menm}}, {"VGJCD0", {ac_gjcd, ac_gjnm}}};
    for (const auto &[answer, boxes] : answers)
        if (code == QLatin1String(answer)) {
            // The value names are cut from the answer code: "VMECD0" gives "MECD" for the code,
            // and its first two letters give "MENM" for the name.
            const QString kind = QString::fromLatin1(answer).mid(1, 4);
            boxes.first->setText(params.Values(kind));
            boxes.second->setText(params.Values(kind.left(2) + QStringLiteral("NM")));
            return;
        }
    if (code == QLatin1String("BTNREFRESH")) {
        ReportUi::offerButtons(this, {2, 4, 5});
    } else if (code == QLatin1String("CANCEL")) {
        TPublicFUNC::FormClear(className(), 0);
        View1->clear();
        m_table = {};
        // The period text and data kind may stay, since PRINT stops at this flag and the next
        // completed search sets them anew.
        m_open = false;
    } else if (code == QLatin1String("PRINT")) {
        if (!m_open) {
            TfrmRs::Info(QStringLiteral("먼저 조회를 한신 후 Click해 주세요.!!"));
            return;
        }
        read([this] {
            TReport rep;
            if (prepareReport(rep))
                rep.showPreview(this);
            else
                TfrmRs::Error(rep.lastError());
        });
    } else if (code == QLatin1String("EXCEL")) {
        // The export reads the grid itself, while the printout is made from m_table.
        if (!m_open)
            TfrmRs::Info(QStringLiteral("먼저 조회를 해 주세요."));
        else
            TPublicFUNC::Excel_GridDown(View1, QStringLiteral("키워드 세금계산서 발행조회"), QStringLiteral("No"));
    }
}
