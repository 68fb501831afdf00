/*
 * Enters, searches, prints and exports AOR commission records, using field helpers of the media
 * entry frame without deriving from it. Commands and lookup answers arrive in ReceiveMsg, which
 * starts the save, delete, print or export. DataSearch fills the grid; a clicked row is copied to
 * the fields and sets update mode, and DataSave writes the fields and searches again to show the
 * saved row. m_open says whether the grid holds a successful search, while m_lastMode and
 * m_lastFilter keep how it was made. Leaving the rate or the commission recalculates the amounts
 * that depend on it.
 */
#include "media/entry/ME237P.h"

#include "core/entry/PeriodBoxes.h"
#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Paths.h"
#include "core/PublicFuncApproval.h"
#include "core/excel/Workbook.h"
#include "core/report/Report.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "master/ClientUi.h"
#include "master/lookups/SRbrcdP.h"
#include "master/lookups/SRclcdP.h"
#include "master/lookups/SRnameP.h"
#include "media/entry/AorRecord.h"
#include "media/entry/MediaEntryFrame.h"
#include "media/MediaUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFile>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TME237F);

using namespace ClientUi;

namespace {

// Loading, saving and resetting the grid layout must all use this same text.
const QString kMe237Layout = QStringLiteral("20190910");

using MediaUi::code;
using MediaUi::months;
// These two forward to the frame's static helpers so that the code below can call them without the
// class name.
double amountOf(const QLineEdit *e) { return TMediaEntryFrame::amountOf(e); }
void setAmount(QLineEdit *e, double v) { TMediaEntryFrame::setAmount(e, v); }

} // namespace

// The order matters here: fields before the panel's mode, columns before the stored layout, and
// widgets before the signals and keys that refer to them.
TME237F::TME237F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("AOR 입력(ME237F)"));
    auto *outer = new QVBoxLayout(this);
    entryPanel = new QGroupBox(this);
    QWidget *p = entryPanel;
    auto *g = new QGridLayout(entryPanel);
    // The years come as one text with a carriage return between them; empty pieces are dropped.
    const QStringList years = TPublicFUNC::Get_First_year(5).split(QLatin1Char('\r'), Qt::SkipEmptyParts);
    ac_year = combo(p, "ac_year", years, 0, true);
    ac_mnth = combo(p, "ac_mnth", months(), 0, true);
    PeriodBoxes::limit(ac_year, ac_mnth);
    ac_ilno = edit(p, "ac_ilno", 4);
    // The serial number is not typed. It is filled from a clicked row or after a save.
    ac_ilno->setEnabled(false);
    CB_jk = check(p, "CB_jk", QStringLiteral("제작대행"));
    CB_me = check(p, "CB_me", QStringLiteral("매체대행"));
    CB_ki = check(p, "CB_ki", QStringLiteral("기타대행"));
    ac_mekb = combo(p, "ac_mekb", Aor::mediaItems());
    ac_mekb->setCurrentIndex(0);
    // Creates a code field and its name field. The name field's object name is derived by
    // replacing cd with nm, so ac_clcd gives ac_clnm; a name holding cd twice would be changed in
    // both places. The name cannot be typed or focused because it follows the code.
    auto pair = [p](QLineEdit *&c, QLineEdit *&n, const char *name, int max) {
        c = edit(p, QString::fromLatin1(name), max);
        c->setMaximumWidth(60);
        n = edit(p, QString::fromLatin1(name).replace("cd", "nm"));
        n->setReadOnly(true);
        n->setFocusPolicy(Qt::NoFocus);
    };
    pair(ac_clcd, ac_clnm, "ac_clcd", 5);
    pair(ac_brcd, ac_brnm, "ac_brcd", 3);
    pair(ac_gucd, ac_gunm, "ac_gucd", 5);
    ac_aenm = edit(p, "ac_aenm");
    ac_aesb = edit(p, "ac_aesb", 6);
    ac_tmcd = edit(p, "ac_tmcd", 4);
    ac_tmnm = edit(p, "ac_tmnm");
    ac_bncd = edit(p, "ac_bncd", 4);
    // These details of the person in charge are filled by the name search or the lookup answer,
    // never typed.
    for (QLineEdit *e : {ac_aesb, ac_tmcd, ac_tmnm, ac_bncd}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    ac_sgdt = dateEdit(p, "ac_sgdt");
    ac_sgdt->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    ac_neyg = edit(p, "ac_neyg", 100);
    ac_amnt = TMediaEntryFrame::amountEdit(p, "ac_amnt", QStringLiteral("광고금액"));
    ac_dsmt = TMediaEntryFrame::amountEdit(p, "ac_dsmt", QStringLiteral("대상금액"));
    // The rate goes to the write as typed, where a text that is no number fails it.
    ac_youl = edit(p, "ac_youl");
    ac_youl->setAlignment(Qt::AlignRight);
    TypedAmount::limit(ac_youl, TypedAmount::TKind::Decimal);
    ac_susu = TMediaEntryFrame::amountEdit(p, "ac_susu", QStringLiteral("수수료"));
    ac_suvt = TMediaEntryFrame::amountEdit(p, "ac_suvt", QStringLiteral("부가세"));
    CB_novat = check(p, "CB_novat", QStringLiteral("부가세처리안함"));
    int r = 0;
    row(g, r++, QStringLiteral("해당년월"), {ac_year, ac_mnth, new QLabel(QStringLiteral("일련번호"), p), ac_ilno, CB_jk, CB_me, CB_ki});
    row(g, r++, QStringLiteral("매체구분"), {ac_mekb});
    row(g, r++, QStringLiteral("광고주"), {ac_clcd, ac_clnm, new QLabel(QStringLiteral("브랜드"), p), ac_brcd, ac_brnm});
    row(g, r++, QStringLiteral("거래처"), {ac_gucd, ac_gunm});
    row(g, r++, QStringLiteral("담당자"), {ac_aenm, ac_aesb, ac_tmcd, ac_tmnm, ac_bncd});
    row(g, r++, QStringLiteral("계산서일"), {ac_sgdt, new QLabel(QStringLiteral("내용"), p), ac_neyg});
    row(g, r++, QStringLiteral("광고금액"), {ac_amnt, new QLabel(QStringLiteral("대상금액"), p), ac_dsmt,
                                           new QLabel(QStringLiteral("요율"), p), ac_youl, new QLabel(QStringLiteral("%"), p)});
    row(g, r++, QStringLiteral("수수료"), {ac_susu, new QLabel(QStringLiteral("부가세"), p), ac_suvt, CB_novat});
    auto *notes = new QLabel(QStringLiteral("※ 제작대행: 거래처에 수수료금액을  청구한다.즉,  수수료가 내수이다  \n"
                                            "※ 매체대행: 거래처에 수수료금액을  지급한다.즉,  수수료가 비용이다  \n"
                                            "※ 기타대행: 거래처에 광고비,수수료 청구한다.즉,  수수료가 내수이다  "),
                             p);
    // By now r is 8, one for each row added above, so the notes beside the fields span the full
    // height. A row added later in the code would not be covered.
    g->addWidget(notes, 0, 8, r, 1);
    outer->addWidget(entryPanel);

    auto *search = new QGroupBox(QStringLiteral("조회조건"), this);
    auto *sl = new QHBoxLayout(search);
    QWidget *s = search;
    ac_mekb2 = combo(s, "ac_mekb2", {"제작대행", "매체대행", "기타청구", "전체"}, 1);
    ac_mekb2->setCurrentIndex(3);
    S_select = combo(s, "S_select", {}, 1);
    TMedia::Set_FromToDT_Value(S_select);
    sr_styy = combo(s, "sr_styy", years, 1, true);
    sr_stmm = combo(s, "sr_stmm", months(), 1, true);
    sr_enyy = combo(s, "sr_enyy", years, 1, true);
    sr_enmm = combo(s, "sr_enmm", months(), 1, true);
    PeriodBoxes::limit(sr_styy, sr_stmm);
    PeriodBoxes::limit(sr_enyy, sr_enmm);
    // The search period starts blank, so filterOf passes on no bounds until the user picks a
    // period or types the months.
    for (QComboBox *c : {sr_styy, sr_stmm, sr_enyy, sr_enmm})
        c->setCurrentIndex(-1);
    // The list type is spelled out because the widgets have different pointer types, from which
    // the compiler could not deduce one.
    for (QWidget *w : std::initializer_list<QWidget *>{ac_mekb2, S_select, sr_styy, sr_stmm, new QLabel("~", s), sr_enyy, sr_enmm})
        sl->addWidget(w);
    TMediaEntryFrame::addFilter(s, sl, ac_clcd2, ac_clnm2, "ac_clcd2", "광고주", 5);
    TMediaEntryFrame::addFilter(s, sl, ac_brcd2, ac_brnm2, "ac_brcd2", "브랜드", 3);
    TMediaEntryFrame::addFilter(s, sl, ac_gucd2, ac_gunm2, "ac_gucd2", "거래처", 5);
    SearchBtn = new QPushButton(QStringLiteral("조회"), s);
    SearchBtn->setObjectName("SearchBtn");
    sl->addWidget(SearchBtn);
    sl->addStretch();
    outer->addWidget(search);

    View1 = new TGridView(this);
    View1->setObjectName("View1");
    auto text = [](const char *f, const char *c, int w, bool shown = true) { return TMediaEntryFrame::textColumn(f, c, w, shown); };
    auto money = [](const char *f, const char *c) { return TMediaEntryFrame::moneyColumn(f, c, QStringLiteral("###,###")); };
    TGridColumn tick = TGridColumn::tick();
    tick.footerFormat = QStringLiteral(",#;");
    // TKEY is hidden but needed by DataDelete. The query must also return CLCD, BRCD, GUCD, BNCD,
    // TMCD and SABN, which have no column here but are read by View1CellClick.
    View1->setColumns({tick, text("TKEY", "TKEY", 80, false), text("TYEAR", "년", 40), text("TMNTH", "월", 30),
                       text("ILNO", "No", 40), text("KUBN", "구분", 60), text("MEKB", "매체구분", 50),
                       text("CLNM", "광고주명", 100), text("BRNM", "브랜드명", 90), text("GUNM", "거래처명", 100),
                       text("TMNM", "팀명", 80), text("AENM", "담당자", 60), money("AMNT", "광고비"),
                       money("DSMT", "대상금액"), TGridColumn::number("YOUL", QStringLiteral("요율"), QStringLiteral("#,##0.00"), 50),
                       money("SUSU", "수수료"), money("SUVT", "수수료부가세"), money("HPSU", "수수료계"),
                       text("NEYG", "내용", 120), text("SGDT", "계산서일", 80), text("NOTX", "세금여부", 40)});
    View1->setTitle(QStringLiteral("AOR 현황"));
    outer->addWidget(View1, 1);
    TPublicFUNC::AddGridInitMenu(this, {View1}, kMe237Layout)->setText(QStringLiteral("그리드초기화"));
    // The stored layout is applied after the columns have been defined, since it has nothing to
    // act on before.
    TPublicFUNC::LoadGridLayouts(this, {View1}, kMe237Layout);
    setMode(ClientLogic::kModeInsert);

    // A click in the tick column only marks the row for deletion; loading it as well would
    // overwrite what is being entered.
    connect(View1, &TGridView::cellClicked, this, [this](int record, int col) {
        if (col != View1->tickColumn())
            View1CellClick(record);
    });
    connect(SearchBtn, &QPushButton::clicked, this, [this] { DataSearch(QStringLiteral("SR")); });
    // The activated signal comes from a choice by the user, not from setCurrentIndex in code, so
    // the period boxes change only on a real choice.
    connect(S_select, qOverload<int>(&QComboBox::activated), this, &TME237F::S_selectChange);
    // The clicked signal is not sent by setChecked, so loading a record does not run this handler
    // and move the focus away.
    connect(CB_novat, &QCheckBox::clicked, this, &TME237F::CB_novatClick);
    // The three kinds exclude one another.
    for (QCheckBox *box : {CB_jk, CB_me, CB_ki})
        connect(box, &QCheckBox::clicked, this, [this, box](bool on) {
            // Unticking a box leaves the other two alone, so it is possible to have no kind at
            // all; kubn() then returns an empty text.
            if (!on)
                return;
            for (QCheckBox *other : {CB_jk, CB_me, CB_ki})
                if (other != box)
                    other->setChecked(false);
            ac_year->setFocus();
        });
    // Every change of the person's text drops the person found before.
    connect(ac_aenm, &QLineEdit::textEdited, this, [this] {
        // Only typing sends textEdited. Code that fills ac_aenm with setText therefore does not
        // wipe the id and team set with it.
        for (QLineEdit *e : {ac_aesb, ac_tmcd, ac_tmnm, ac_bncd})
            e->clear();
    });
    // Leaving either of these two fields is caught in eventFilter, which starts the recalculation.
    for (QWidget *w : std::initializer_list<QWidget *>{ac_youl, ac_susu})
        w->installEventFilter(this);
    declareKeys();
}

// The grid still exists at this point, because Qt deletes child widgets only after this body has
// run.
TME237F::~TME237F() { TPublicFUNC::SaveGridLayouts(this, {View1}, kMe237Layout); }

// The mode text serves as the panel title and as the value that DataSave compares and passes on,
// so changing its wording changes more than the display.
void TME237F::setMode(const QString &mode)
{
    m_mode = mode;
    entryPanel->setTitle(mode);
    // A loaded record stays in its month.
    ac_year->setEnabled(mode != ClientLogic::kModeUpdate);
    ac_mnth->setEnabled(mode != ClientLogic::kModeUpdate);
}

// Gives J, M or K for the ticked kind, or an empty text when none is ticked. Both the search
// filter and the saved record use it.
QString TME237F::kubn() const
{
    return CB_jk->isChecked() ? QStringLiteral("J") : CB_me->isChecked() ? QStringLiteral("M")
                                                   : CB_ki->isChecked()   ? QStringLiteral("K")
                                                                          : QString();
}

// Get_FromToDate leaves its result in the shared PublicVar, so it is read straight away. From a
// date such as 2024-03-01, left(4) takes 2024 and mid(5, 2) takes 03.
void TME237F::S_selectChange(int index)
{
    TPublicFUNC::Get_FromToDate(QString::number(index));
    const TPublicVar &v = PublicVar();
    sr_styy->setEditText(v.PeriodFrom.left(4));
    sr_stmm->setEditText(v.PeriodFrom.mid(5, 2));
    sr_enyy->setEditText(v.PeriodTo.left(4));
    sr_enmm->setEditText(v.PeriodTo.mid(5, 2));
}

bool TME237F::eventFilter(QObject *watched, QEvent *event)
{
    // Leaving a field fills others from its amounts; one that holds no amount leaves them
    // as they are (the save reads every field again and says so).
    if (event->type() == QEvent::FocusOut) {
        // Qt does not support exceptions leaving an event handler, so a refused amount has to be
        // caught here.
        try {
            if (watched == ac_youl)
                ac_youlExit();
            else if (watched == ac_susu)
                ac_susuExit();
        } catch (const TypedAmount::TAmountRefused &) {
        }
    }
    // The event is passed on in each case; swallowing it would keep the field from finishing its
    // own focus change.
    return TMsgForm::eventFilter(watched, event);
}

void TME237F::declareKeys()
{
    // Looks up the name for a typed code, or opens the client search when the code is empty. The
    // slot decides where the answer lands in ReceiveMsg: slots 0 to 3 come back as VCLCD0 to
    // VCLCD3, for ac_clcd, ac_gucd, ac_clcd2 and ac_gucd2 in that order.
    auto client = [this](QLineEdit *c, QLineEdit *n, const char *kind, int slot) {
        if (code(c).isEmpty())
            TLoad::GetObj().MDForm(formClassOf<TSRclcdF>(), className(), slot, QString::fromLatin1(kind));
        else
            n->setText(TPublicFUNC::Get_clnm(code(c)));
    };
    // A brand is looked up within its client, so a client code is required first. The result is
    // false only when that code is missing; true does not yet mean that a brand was found, which
    // is why callers also test the brand code.
    auto brand = [this](QLineEdit *adv, QLineEdit *c, QLineEdit *n, int slot) {
        if (code(adv).isEmpty()) {
            TfrmRs::Info(QStringLiteral("광고주코드가 있어야 합니다."));
            return false;
        }
        if (code(c).isEmpty())
            TLoad::GetObj().MDForm(formClassOf<TSRbrcdF>(), className(), slot, code(adv), QString());
        else
            n->setText(TPublicFUNC::Get_brnm(code(adv), code(c)));
        return true;
    };
    // Enter in the month searches with an empty mode, unlike the search button, which passes SR.
    // The grid is replaced, and the focus moves on whether or not the search succeeds.
    Keys::enter(ac_mnth, [this] {
        DataSearch(QString());
        ac_mekb->setFocus();
    });
    Keys::enter(ac_clcd, [this, client] {
        client(ac_clcd, ac_clnm, "A", 0);
        if (!code(ac_clcd).isEmpty())
            ac_brcd->setFocus();
    });
    Keys::enter(ac_brcd, [this, brand] {
        if (brand(ac_clcd, ac_brcd, ac_brnm, 0) && !code(ac_brcd).isEmpty())
            ac_gucd->setFocus();
    });
    Keys::enter(ac_gucd, [this, client] {
        client(ac_gucd, ac_gunm, "M", 1);
        if (!code(ac_gucd).isEmpty())
            ac_aenm->setFocus();
    });
    Keys::enter(ac_aenm, [this] {
        const QString name = code(ac_aenm);
        if (name.isEmpty()) {
            TLoad::GetObj().MDForm(formClassOf<TSRnameF>(), className(), 0, QString());
        } else {
            // Get_sanm leaves the person in PublicVar. The values are copied only while ac_aesb is
            // empty, so a person already filled in stays, and a SanmCount of 2 copies nothing
            // here.
            TPublicFUNC::Get_sanm(name, className(), 0);
            const TPublicVar &v = PublicVar();
            if (v.SanmCount != 2 && ac_aesb->text().isEmpty()) {
                ac_aesb->setText(v.EmpRet[1]);
                ac_aenm->setText(v.EmpRet[2]);
                ac_bncd->setText(v.EmpRet[3]);
                ac_tmcd->setText(v.EmpRet[4]);
                ac_tmnm->setText(v.EmpRet[6]);
            }
        }
        // Without an employee id the focus stays on the name; a typed name alone is not enough to
        // move on.
        if (!ac_aesb->text().isEmpty())
            ac_sgdt->setFocus();
    });
    Keys::enter(ac_neyg, [this] {
        ac_amnt->setFocus();
        ac_amnt->selectAll();
    });
    // With no VAT ticked, an amount typed or calculated in the meantime is set back to 0 before
    // the save button's step runs.
    Keys::enter(ac_suvt, [this] {
        if (CB_novat->isChecked())
            setAmount(ac_suvt, 0);
        Keys::saveButton(this).run();
    });
    Keys::enter(ac_clcd2, [this, client] {
        client(ac_clcd2, ac_clnm2, "A", 2);
        if (!code(ac_clcd2).isEmpty())
            focusNextChild();
    });
    Keys::enter(ac_brcd2, [this, brand] {
        if (brand(ac_clcd2, ac_brcd2, ac_brnm2, 1) && !code(ac_brcd2).isEmpty())
            focusNextChild();
    });
    // The last filter leads to the search button, so Enter can take the user through the filters
    // and into the search.
    Keys::enter(ac_gucd2, [this, client] {
        client(ac_gucd2, ac_gunm2, "M", 3);
        if (!code(ac_gucd2).isEmpty())
            SearchBtn->setFocus();
    });
    // The kinds lead to the year: a ticked kind goes there, an unticked one to the next kind.
    // F1 clicks the box (a tick unticks the other two) and then moves as Enter does.
    Keys::tick(CB_jk, ac_year, CB_me);
    Keys::tick(CB_me, ac_year, CB_ki);
    Keys::tick(CB_ki, ac_year, ac_year);
    // Ticked, Enter does what the click does (no VAT, then the save button); unticked it moves on.
    Keys::tick(CB_novat, [this] { CB_novatClick(); }, {});
    Keys::firstFocus(this, CB_jk);
    // Every other field: Enter moves on, Page Down or Down opens a list.
    Keys::fields(this);
}

// Works out the commission from the target amount, not the advertising amount. A blank or
// unreadable rate leaves the commission and VAT as they are.
void TME237F::ac_youlExit()
{
    if (TypedAmount::isBlank(ac_youl->text()))
        return;
    const std::optional<double> rate = TypedAmount::read(ac_youl->text(), TypedAmount::TKind::Decimal);
    if (!rate)
        return;
    setAmount(ac_susu, Aor::feeOf(amountOf(ac_dsmt), *rate));
    // The VAT is taken from the commission field just written, so it matches the amount shown;
    // swapping these two lines would use the old commission.
    setAmount(ac_suvt, Aor::feeVatOf(amountOf(ac_susu)));
}

void TME237F::ac_susuExit() { setAmount(ac_suvt, Aor::feeVatOf(amountOf(ac_susu))); }

// Runs for a mouse click and for Enter on a ticked box. Ticking sets the VAT to 0 and asks the
// main window to move to its save button; unticking works the VAT out again.
void TME237F::CB_novatClick()
{
    if (CB_novat->isChecked()) {
        setAmount(ac_suvt, 0);
        // The parameters are cleared first so that values of an earlier message do not travel with
        // this one.
        Params.Clear();
        Params.setValues(QStringLiteral("Code"), QStringLiteral("BTNSAVEFOCUS"));
        SendMsgTo(QStringLiteral("TfrmMain"));
    } else {
        // The commission may hold text that is no amount; gather deals with that refusal so that
        // it does not escape from the click.
        TypedAmount::gather([this] { setAmount(ac_suvt, Aor::feeVatOf(amountOf(ac_susu))); });
    }
}

namespace {

// The filter of the screen's fields for a search mode.
Aor::TAorFilter filterOf(const TME237F &s, const QString &mode, const QString &kubn)
{
    Aor::TAorFilter f;
    f.mode = mode;
    // The bounds read as numbers ("1" is January); empty when the boxes hold no month.
    f.from = TypedPeriod::keyOf(s.sr_styy->currentText(), s.sr_stmm->currentText());
    f.to = TypedPeriod::keyOf(s.sr_enyy->currentText(), s.sr_enmm->currentText());
    f.kindFilter = s.ac_mekb2->currentText();
    f.year = s.ac_year->currentText();
    f.month = s.ac_mnth->currentText();
    f.kubn = kubn;
    f.clcd = s.ac_clcd2->text();
    f.brcd = s.ac_brcd2->text();
    f.gucd = s.ac_gucd2->text();
    return f;
}

} // namespace

void TME237F::ReportPrint()
{
    // A failed or cleared search leaves m_open false, and an empty result has no rows; both end
    // here before a report is loaded.
    if (!m_open || View1->recordCount() == 0) {
        TfrmRs::Info(QStringLiteral("출력 할 데이터가 없습니다."));
        return;
    }
    try {
        TReport rep;
        if (!rep.loadFromFile(TPaths::reportFile(QStringLiteral("ME237FR")))) {
            TfrmRs::Warning(rep.lastError());
            return;
        }
        TPublicFUNC::Set_FRFm_ApprovalR(rep, QStringLiteral("42"), 994.39, 0);
        rep.setMemoText(QStringLiteral("F_Title"), QStringLiteral("AOR"));
        // The month of the search that gave the printed rows, not the boxes as edited since.
        rep.setMemoText(QStringLiteral("F_subTitle"), QStringLiteral("(") + m_lastFilter.year.trimmed() + QLatin1Char('.') +
                                                           m_lastFilter.month.trimmed() + QLatin1Char(')'));
        const QString logo = PublicVar().LogoFile;
        // The logo is optional: without a picture object, a configured path or an existing file,
        // the report goes on without loading one.
        if (TPictureView *p = rep.findPicture(QStringLiteral("Flogo")); p && !logo.isEmpty() && QFile::exists(logo))
            p->loadFromFile(logo);
        // The rows the grid lists, not a new read that another user's change since would alter.
        rep.setDataSet(QStringLiteral("FRDBAOR"), TReportDataSet::fromGrid(*View1));
        // The titles, logo and rows have to be in place before this step, which builds the pages
        // from them.
        if (!rep.prepare()) {
            TfrmRs::Warning(rep.lastError());
            return;
        }
        rep.showPreview(this);
    } catch (const TDbError &e) {
        TfrmRs::Warning(e.message);
    }
}

// Searches with the boxes as they stand now. The mode is SR from the search button, empty from
// Enter in the month, IM after a save, and the last successful one after a delete.
void TME237F::DataSearch(const QString &mode)
{
    const Aor::TAorFilter f = filterOf(*this, mode, kubn());
    // A refused or failed search leaves nothing of the one before to print or export.
    View1->clear();
    m_open = false;
    if (const QString refusal = Aor::searchRefusal(f); !refusal.isEmpty()) {
        TfrmRs::Info(refusal);
        return;
    }
    m_open = TGridView::search({View1}, [&] {
        QSqlQuery q = Aor::search(f);
        View1->loadQuery(q);
        View1->requireExactSums();
    });
    // Mode and filter are remembered only on success. After a failure the older values remain, but
    // m_open is false, so ReportPrint stops before using them.
    if (m_open) {
        m_lastMode = mode;
        m_lastFilter = f;
    }
}

// Copies a grid row into the entry fields. The fields are cleared first so that nothing of the
// record shown before is left, and update mode then locks the year and month.
void TME237F::View1CellClick(int record)
{
    auto v = [&](const char *f) { return View1->value(record, QString::fromLatin1(f)).toString(); };
    auto n = [&](const char *f) { return TPublicFUNC::VtoF(View1->value(record, QString::fromLatin1(f))); };
    TPublicFUNC::FormClear(className(), 0);
    ac_gucd2->clear();
    ac_gunm2->clear();
    setMode(ClientLogic::kModeUpdate);
    const QString kind = v("KUBN");
    // The grid holds the kind as words. The third one reads 기타청구, as in the search box, although
    // the check box is labelled 기타대행; comparing with the label would never tick it.
    CB_jk->setChecked(kind == QStringLiteral("제작대행"));
    CB_me->setChecked(kind == QStringLiteral("매체대행"));
    CB_ki->setChecked(kind == QStringLiteral("기타청구"));
    ac_year->setEditText(v("TYEAR").trimmed());
    ac_mnth->setEditText(v("TMNTH").trimmed());
    ac_ilno->setText(v("ILNO"));
    const QString medium = v("MEKB");
    ac_mekb->setCurrentIndex(-1);
    // The first two characters of an item are skipped before comparing, so an item written as 1.TV
    // would match TV. If none matches, the box stays without a selection.
    for (int i = 0; i < ac_mekb->count(); ++i)
        if (ac_mekb->itemText(i).mid(2) == medium)
            ac_mekb->setCurrentIndex(i);
    const QList<QPair<QLineEdit *, const char *>> texts = {
        {ac_clcd, "CLCD"}, {ac_clnm, "CLNM"}, {ac_brcd, "BRCD"}, {ac_brnm, "BRNM"}, {ac_gucd, "GUCD"},
        {ac_gunm, "GUNM"}, {ac_bncd, "BNCD"}, {ac_tmcd, "TMCD"}, {ac_tmnm, "TMNM"}, {ac_aesb, "SABN"},
        {ac_aenm, "AENM"}, {ac_neyg, "NEYG"}, {ac_sgdt, "SGDT"}};
    for (const auto &t : texts)
        t.first->setText(v(t.second));
    setAmount(ac_amnt, n("AMNT"));
    setAmount(ac_dsmt, n("DSMT"));
    // The rate appears without trailing zeros, 12.50 as 12.5. Setting the text does not trigger
    // the recalculation, so the stored commission and VAT below are shown as saved.
    ac_youl->setText(QString::number(n("YOUL")));
    setAmount(ac_susu, n("SUSU"));
    setAmount(ac_suvt, n("SUVT"));
    // NOTX holds N for a record without VAT, so N is what ticks the box.
    CB_novat->setChecked(v("NOTX") == QLatin1String("N"));
}

// Collects the fields, lets Aor::saveAor check and write them, then shows the saved row in the
// grid. Nothing is searched or reset unless the write is done, so the user's input survives a
// refusal or an error.
void TME237F::DataSave()
{
    Aor::TAorEntry e;
    e.mode = m_mode;
    e.year = ac_year->currentText();
    e.month = ac_mnth->currentText();
    e.ilno = ac_ilno->text();
    // The year and month boxes are locked in update mode, so they still hold the month that the
    // record was loaded from.
    if (m_mode == ClientLogic::kModeUpdate)
        e.loadedYymm = e.yymm();
    e.kubn = kubn();
    e.mekb = ac_mekb->currentText();
    e.clcd = ac_clcd->text();
    e.brcd = ac_brcd->text();
    e.gucd = ac_gucd->text();
    e.bncd = ac_bncd->text();
    e.tmcd = ac_tmcd->text();
    e.sabn = ac_aesb->text();
    e.neyg = ac_neyg->text();
    e.sgdt = ac_sgdt->text();
    e.youl = ac_youl->text();
    // Every amount is read before any check, question or write.
    if (!TypedAmount::gather([&] {
            e.amnt = amountOf(ac_amnt);
            e.dsmt = amountOf(ac_dsmt);
            e.susu = amountOf(ac_susu);
            e.suvt = amountOf(ac_suvt);
        }))
        return;
    e.notx = CB_novat->isChecked();
    QString saved;
    TWriteResult r;
    try {
        // The callback lets the save ask the user while it runs. On success, saved holds the
        // serial number used below to find the row.
        r = Aor::saveAor(e, [](const QString &q) { return TfrmRs::Question(q); }, &saved);
    } catch (const TDbError &err) {
        TfrmRs::Warning(err.message);
        return;
    }
    if (r.outcome == TWriteOutcome::Refused) {
        TfrmRs::Info(r.message);
        // The result names the field to correct by its object name. If no widget has that name,
        // only the message is shown.
        if (auto *w = findChild<QWidget *>(r.focus))
            w->setFocus();
    }
    // Stops for each outcome other than a finished write, including the refusal just reported.
    if (!r.done())
        return;
    DataSearch(QStringLiteral("IM"));
    const QStringList keys = {"TYEAR", "TMNTH", "ILNO"};
    // Year and month are trimmed because the boxes can be typed in, and a stray space would keep
    // the row from being found.
    const QVariantList values = {e.year.trimmed(), e.month.trimmed(), saved};
    // The saved row may be hidden by a filter on the grid. The filter is removed only when the row
    // was not found, so a filter that shows it stays.
    if (!View1->locateAndFocus(keys, values) && View1->isFiltered()) {
        View1->clearFilter();
        View1->locateAndFocus(keys, values);
    }
    ac_ilno->setText(saved);
    // The fields keep the saved values, but the next save is sent as an insert. To change the same
    // record again, its row has to be clicked.
    setMode(ClientLogic::kModeInsert);
}

// Deletes the ticked rows, not the record shown in the entry fields.
void TME237F::DataDelete()
{
    QList<MediaRecord::TRecordKey> rows;
    for (int rec : View1->tickedRecords()) {
        const QString key = View1->value(rec, "TKEY").toString();
        // The key is cut by position: 2024030012 gives month 202403 and number 0012. This relies
        // on a month of exactly six characters.
        rows << MediaRecord::TRecordKey{key.left(6), key.mid(6, 4)};
    }
    TWriteResult r;
    try {
        r = Aor::deleteAor(rows, [](const QString &q) { return TfrmRs::Question(q); });
    } catch (const TDbError &err) {
        TfrmRs::Warning(err.message);
        return;
    }
    if (r.outcome == TWriteOutcome::Refused)
        TfrmRs::Info(r.message);
    // Repeats the kind of search that last succeeded, though with the present contents of the
    // boxes.
    if (r.done())
        DataSearch(m_lastMode);
}

// Exports the grid's rows as a laid-out sheet, whereas Excel_GridDown in ReceiveMsg exports the
// grid itself. No new query is made, so the sheet agrees with the screen.
void TME237F::ExcelForm()
{
    try {
        // The grid's rows in the grid's order.
        std::vector<Aor::TAorLine> lines;
        for (int rec = 0; rec < View1->recordCount(); ++rec) {
            auto v = [&](const char *field) { return View1->value(rec, QString::fromLatin1(field)); };
            // The values are matched to the fields of TAorLine by position alone, so the order
            // here must follow its declaration. An empty amount counts as 0.
            lines.push_back({v("TYEAR").toString(), v("TMNTH").toString(), v("ILNO").toString(), v("KUBN").toString(),
                             v("MEKB").toString(), v("CLNM").toString(), v("GUNM").toString(), v("NEYG").toString(),
                             v("TMNM").toString(), v("AENM").toString(), v("AMNT").toDouble(), v("DSMT").toDouble(),
                             v("YOUL").toDouble(), v("SUSU").toDouble(), v("SUVT").toDouble(), v("HPSU").toDouble()});
        }
        // The grid's footer sums, over the same rows.
        double sums[5] = {};
        // The positions in sums are fixed: advertising amount, target amount, commission, VAT,
        // commission total. The rate is left out, because a sum of percentages means nothing.
        for (const Aor::TAorLine &l : lines) {
            sums[0] += l.amnt;
            sums[1] += l.dsmt;
            sums[2] += l.susu;
            sums[3] += l.suvt;
            sums[4] += l.hpsu;
        }
        auto book = Aor::printLayout(lines, sums, ac_year->currentText().trimmed(), ac_mnth->currentText().trimmed(),
                                     PublicVar().LogoFile, QDateTime::currentDateTime());
        QString error;
        // A false result comes with its reason in error, which is added to the message.
        if (!book->show(QStringLiteral("AOR"), &error))
            TfrmRs::Warning(QStringLiteral("Excel Down 실패\r\r") + error);
    } catch (const std::exception &e) {
        TfrmRs::Warning(QStringLiteral("Excel Down 실패\r\r") + QString::fromStdString(e.what()));
    }
}

// Receives the main window's commands and the answers of the lookup forms under one set of codes.
// The commands are tested first; the remaining codes are offered to the lookup table at the end.
void TME237F::ReceiveMsg(const QString &c, TValueList &params)
{
    if (c == QLatin1String("BTNREFRESH")) {
        BtnShow(1, 1, 1, 1, 1, 1);
    } else if (c == QLatin1String("ADD")) {
        // Only the serial number is emptied. The other fields stay, so a loaded record can be the
        // starting point for a new one.
        ac_ilno->clear();
        setMode(ClientLogic::kModeInsert);
    } else if (c == QLatin1String("SAVE")) {
        DataSave();
    } else if (c == QLatin1String("CANCEL")) {
        TPublicFUNC::FormClear(className(), 0);
        TPublicFUNC::FormClear(className(), 1);
        View1->clear();
        m_open = false;
        // Update mode goes back to insert, which unlocks the year and month; another mode is kept
        // as it is.
        setMode(m_mode == ClientLogic::kModeUpdate ? ClientLogic::kModeInsert : m_mode);
    } else if (c == QLatin1String("DELETE")) {
        DataDelete();
    } else if (c == QLatin1String("PRINT")) {
        ReportPrint();
    } else if (c == QLatin1String("MANY_EXCEL")) {
        // Both exports read the grid, so they share this check. NUM 1 exports the grid as listed
        // and NUM 2 the laid-out sheet; other numbers do nothing.
        if (!m_open || View1->recordCount() == 0) {
            TfrmRs::Info(QStringLiteral("먼저 조회를 해 주세요.!!"));
            return;
        }
        if (params.GetIntegers("NUM") == 1)
            TPublicFUNC::Excel_GridDown(View1, QStringLiteral("AOR 현황"), QStringLiteral(" "));
        else if (params.GetIntegers("NUM") == 2)
            ExcelForm();
    } else if (!TMediaEntryFrame::answer(c, params,
                                         {{"VCLCD0", ac_clcd, ac_clnm, "CLCD", "CLNM"},
                                          {"VCLCD1", ac_gucd, ac_gunm, "CLCD", "CLNM"},
                                          {"VCLCD2", ac_clcd2, ac_clnm2, "CLCD", "CLNM"},
                                          {"VCLCD3", ac_gucd2, ac_gunm2, "CLCD", "CLNM"},
                                          {"VBRCD0", ac_brcd, ac_brnm, "BRCD", "BRNM"},
                                          {"VBRCD1", ac_brcd2, ac_brnm2, "BRCD", "BRNM"}}) &&
               c == QLatin1String("VSANM0")) {
        // Reached only when the table above did not take the code. The person's answer fills five
        // fields, more than the code and name pair a table row can hold.
        ac_aenm->setText(params.Values("SANM"));
        ac_aesb->setText(params.Values("SABN"));
        ac_tmcd->setText(params.Values("TMCD"));
        ac_tmnm->setText(params.Values("TMNM"));
        ac_bncd->setText(params.Values("BNCD"));
    }
}
