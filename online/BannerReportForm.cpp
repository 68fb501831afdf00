/*
 * Drives one search-and-print window for several reports, each shaped by a TMember that supplies
 * the captions, filter box, check boxes, grid layout and print template. A search packs the inputs
 * into a TFilter, fetches rows into m_table and shows them in View1; printing reads m_table, the
 * Excel export reads the grid, and both refuse to run until m_open is set. Toolbar commands and
 * look-up answers arrive as text codes in ReceiveMsg(). Fields of a filter box the report lacks
 * are not created, so their pointers double as tests for which filters apply.
 */
#include "online/BannerReportForm.h"

#include "core/Help.h"
#include "core/Load.h"
#include "core/Main.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncOnline.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "online/OnlineUi.h"
#include "online/ReportUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace OnlineUi;

namespace {

const QString kNoSearchPrint = QStringLiteral("먼저 조회를 한신 후 Click해 주세요.!!");
const QString kNoSearchExcel = QStringLiteral("먼저 조회를 해 주세요.");
const QString kBadStart = QStringLiteral("시작년월이 맞지 않습니다.");
const QString kBadEnd = QStringLiteral("종료년월이 맞지 않습니다.");
const QString kNoTeam = QStringLiteral("팀코드가 없습니다.");
const QString kAllKinds = QStringLiteral("Z.전체조회");

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

} // namespace

TBannerReportForm::TBannerReportForm(const BannerReport::TMember &member, QWidget *parent)
    : TMsgForm(parent), m_member(member)
{
    setWindowTitle(m_member.caption);
    auto *outer = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    outer->addLayout(bar);

    ac_styy = combo(this, "ac_styy", {});
    ac_stmm = combo(this, "ac_stmm", {});
    ac_enyy = combo(this, "ac_enyy", {});
    ac_enmm = combo(this, "ac_enmm", {});
    for (QComboBox *y : {ac_styy, ac_enyy}) {
        // The limits fit the exact length test in filter(): 4 + 2 digits make 6 characters, and
        // the same with two dashes and a two-digit day make 10.
        y->lineEdit()->setMaxLength(4);
        y->setMaximumWidth(80);
    }
    for (QComboBox *m : {ac_stmm, ac_enmm}) {
        m->addItems({"01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"});
        // addItems() on an empty combo selects the first entry; without this the month would start
        // as "01" instead of blank.
        m->setCurrentIndex(-1);
        m->lineEdit()->setMaxLength(2);
        m->setMaximumWidth(60);
    }
    for (QComboBox *c : {ac_styy, ac_stmm, ac_enyy, ac_enmm})
        c->installEventFilter(this);
    bar->addWidget(new QLabel(m_member.periodCaption, this));
    bar->addWidget(ac_styy);
    bar->addWidget(ac_stmm);
    bar->addWidget(new QLabel(QStringLiteral("~"), this));
    bar->addWidget(ac_enyy);
    bar->addWidget(ac_enmm);

    switch (m_member.box) {
    case BannerReport::TBox::TeamPerson:
        ac_tmcd = edit(this, "ac_tmcd", 4);
        ac_tmnm = edit(this, "ac_tmnm");
        ac_bncd = edit(this, "ac_bncd");
        ac_aenm = edit(this, "ac_aenm");
        ac_aesb = edit(this, "ac_aesb", 6);
        bar->addWidget(new QLabel(QStringLiteral("부서"), this));
        for (QWidget *w : std::initializer_list<QWidget *>{ac_tmcd, ac_tmnm, ac_bncd})
            bar->addWidget(w);
        bar->addWidget(new QLabel(QStringLiteral("담당자"), this));
        bar->addWidget(ac_aenm);
        bar->addWidget(ac_aesb);
        onEnter(ac_tmcd, [this] { teamEnter(); });
        onEnter(ac_aenm, [this] { personEnter(); });
        // A change of the code, typed or set by the program, empties the name and ac_bncd, so old
        // values do not stay beside a new code. Code that fills all three must therefore set the
        // code first.
        connect(ac_tmcd, &QLineEdit::textChanged, this, [this] {
            ac_tmnm->clear();
            ac_bncd->clear();
        });
        // The same link for the person: filter() uses the number alone, so a changed name must not
        // keep the previous person's number.
        connect(ac_aenm, &QLineEdit::textChanged, this, [this] { ac_aesb->clear(); });
        ac_aenm->installEventFilter(this);
        ac_aesb->installEventFilter(this);
        break;
    case BannerReport::TBox::Client:
        keyCode = edit(this, m_member.codeName, 5);
        keyName = edit(this, m_member.nameName);
        bar->addWidget(new QLabel(m_member.boxCaption, this));
        bar->addWidget(keyCode);
        bar->addWidget(keyName);
        onEnter(keyCode, [this] { clientEnter(); });
        break;
    case BannerReport::TBox::Kind:
        ac_kubn = combo(this, "ac_kubn", {}, 0, false);
        ac_kubn->setMinimumWidth(140);
        ac_kubn->installEventFilter(this);
        bar->addWidget(new QLabel(m_member.boxCaption, this));
        bar->addWidget(ac_kubn);
        break;
    }
    if (!m_member.cb1Text.isEmpty()) {
        CB1 = checkBox(this, "CB1", m_member.cb1Text);
        bar->addWidget(CB1);
    }
    if (!m_member.cb2Text.isEmpty()) {
        CB2 = checkBox(this, "CB2", m_member.cb2Text);
        bar->addWidget(CB2);
    }
    for (QCheckBox *c : {CB1, CB2})
        if (c)
            c->installEventFilter(this);
    searchBTN = new QPushButton(QStringLiteral("조회"), this);
    searchBTN->setObjectName("searchBTN");
    bar->addWidget(searchBTN);
    bar->addStretch(1);

    if (m_member.menu == 282)
        outer->addWidget(new QLabel(QStringLiteral("※ 지급금액 = 정산금액 - 수수료,  ※ 내수 = (청구금액 - 정산금액)  + (수수료-대행금액)   "
                                                   "※충전금액 : 참고용"),
                                    this));

    View1 = new TGridView(this);
    View1->setObjectName("View1");
    View1->setColumns(LevelReport::gridColumns(m_member.layout));
    View1->setTitle(m_member.excelTitle);
    outer->addWidget(View1, 1);

    connect(searchBTN, &QPushButton::clicked, this, [this] { read([this] { searchBTNClick(); }); });
    // Needs the columns set above. The stamp is the one the destructor saves with, so loading and
    // saving must keep using the same value.
    TPublicFUNC::LoadGridLayouts(this, {View1}, m_member.layoutStamp);
    TPublicFUNC::AddGridInitMenu(this, {View1}, m_member.layoutStamp);
    ac_styy->setFocus();
}

TBannerReportForm::~TBannerReportForm() { TPublicFUNC::SaveGridLayouts(this, {View1}, m_member.layoutStamp); }

// Adds the entry steps on focus and the keyboard shortcuts. Returning true swallows a key; focus
// events still go on to the base class.
bool TBannerReportForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == ac_styy || watched == ac_enyy || watched == ac_stmm || watched == ac_enmm) {
            ReportUi::periodEntered(static_cast<QComboBox *>(watched), watched == ac_styy || watched == ac_enyy);
        } else if (watched == ac_kubn) {
            read([this] { ac_kubnEnter(); });
        } else if (watched == ac_aenm) {
            THelp::HangulOnEnter(ac_aenm);
        }
    } else if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        auto *c = qobject_cast<QComboBox *>(watched);
        // A closed combo would answer these keys by stepping through its entries, so they open the
        // list instead; once it is open they are left to the list.
        if (c && (key->key() == Qt::Key_PageDown || key->key() == Qt::Key_Down) && !c->view()->isVisible()) {
            c->showPopup();
            return true;
        }
        if (auto *cb = qobject_cast<QCheckBox *>(watched)) {
            if (key->key() == Qt::Key_F1)
                cb->toggle();
            if (key->key() == Qt::Key_F1 || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                THelp::focusNext(cb);
                return true;
            }
        }
        if (c == ac_kubn && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            THelp::focusNext(c);
            return true;
        }
    }
    return TMsgForm::eventFilter(watched, event);
}

// Fills the kind list on first use and makes sure something is selected. The kinds come as one
// text separated by carriage returns.
void TBannerReportForm::ac_kubnEnter()
{
    if (ac_kubn->count() == 0) {
        QStringList items = TOnline::Get_ON_kubn_Result(QStringLiteral("1")).split(QLatin1Char('\r'), Qt::SkipEmptyParts);
        // Added even to an empty answer, so count() is above 0 after a completed fetch and later
        // focus changes do not fetch again.
        items << kAllKinds;
        ac_kubn->addItems(items);
        ac_kubn->setCurrentIndex(-1);
    }
    if (ac_kubn->currentIndex() < 0 && ac_kubn->count() > 0)
        ac_kubn->setCurrentIndex(0);
}

// An empty code opens the picker, whose choice comes back as "VTMCD1" in ReceiveMsg(); a typed
// code is looked up directly. Focus moves on only while a code is present.
void TBannerReportForm::teamEnter()
{
    const QString code = ac_tmcd->text().trimmed();
    if (code.isEmpty()) {
        openPopup(QStringLiteral("TSRtmcdF"),
                  [&](const TFormClass &c) { TLoad::GetObj().MDForm(c, className(), 1, ac_bncd->text().trimmed()); });
    } else {
        TPublicFUNC::Get_tmcd_tmnm(ac_bncd->text().trimmed(), code);
        const TPublicVar &v = PublicVar();
        // The look-up leaves its answer in shared variables: name in slot 1, code in slot 2, the
        // ac_bncd value in slot 3. Slots 1 and 3 both empty mean an unknown code.
        const QString tmcd = v.TeamRet[2], tmnm = v.TeamRet[1], bncd = v.TeamRet[3];
        if (tmnm.isEmpty() && bncd.isEmpty()) {
            ac_tmcd->clear();
            TfrmRs::Warning(kNoTeam);
            ac_tmcd->setFocus();
            return;
        }
        // Code first: if it differs from the typed text, its change handler empties the two fields
        // below.
        ac_tmcd->setText(tmcd);
        ac_tmnm->setText(tmnm);
        ac_bncd->setText(bncd);
    }
    if (!ac_tmcd->text().isEmpty())
        ac_aenm->setFocus();
}

void TBannerReportForm::personEnter()
{
    const QString name = ac_aenm->text().trimmed();
    if (name.isEmpty()) {
        openPopup(QStringLiteral("TSRnameF"), [&](const TFormClass &c) { TLoad::GetObj().MDForm(c, className(), 0, QString()); });
    } else {
        TPublicFUNC::Get_sanm(name, className(), 0);
        const TPublicVar &v = PublicVar();
        // One match fills the person; several are answered by the look-up ("VSANM0"); none
        // leaves the employee number empty, so no person filter applies.
        if (v.SanmCount == 1 && !v.EmpRet[1].isEmpty() && ac_aesb->text().isEmpty()) {
            const QString sabn = v.EmpRet[1];
            ac_aenm->setText(v.EmpRet[2]);
            // Changing the name empties ac_aesb, so the number has to be written after it.
            ac_aesb->setText(sabn);
        }
    }
    if (!ac_aenm->text().isEmpty() && CB1)
        CB1->setFocus();
}

void TBannerReportForm::clientEnter()
{
    // The OnlineUi:: qualifier is needed, as the member of the same name hides the helper. The 0
    // is the slot that comes back in the "VCLCD0" answer.
    if (!OnlineUi::clientEnter(this, keyCode, keyName, 0, m_member.lookupKind))
        return;
    if (keyName->text().isEmpty())
        return;
    if (CB1)
        CB1->setFocus();
    else
        searchBTN->setFocus();
}

// Collects the inputs into f. Returns false, after a message and with focus on the start or end
// year, when the period is incomplete; the caller must then not search.
bool TBannerReportForm::filter(BannerReport::TFilter *f)
{
    *f = {};
    // Banner rows are selected by billing date "yyyy-mm-dd", keyword rows by month "yyyymm".
    const bool month = m_member.monthPeriod;
    // Year 2024 and month 03 give "202403" for keyword rows and "2024-03-01" for banner rows.
    // Month "3" gives 5 or 9 characters, which fails the length tests below.
    const QString start = month ? ac_styy->currentText() + ac_stmm->currentText()
                                : ac_styy->currentText() + QLatin1Char('-') + ac_stmm->currentText() + QStringLiteral("-01");
    // The last day is 31 for every month, so February gives "2024-02-31": an upper bound in text
    // form, not a calendar date.
    const QString end = month ? ac_enyy->currentText() + ac_enmm->currentText()
                              : ac_enyy->currentText() + QLatin1Char('-') + ac_enmm->currentText() + QStringLiteral("-31");
    const int length = month ? 6 : 10;
    if (m_member.shape == BannerReport::TShape::PerItem) {
        // The per-item report has no period message: a period not complete is dropped.
        if (start.size() == length && end.size() == length) {
            f->start = start;
            f->end = end;
        }
        f->key = keyCode->text().trimmed();
        return true;
    }
    if (start.size() != length) {
        TfrmRs::Info(kBadStart);
        ac_styy->setFocus();
        return false;
    }
    if (end.size() != length) {
        TfrmRs::Info(kBadEnd);
        ac_enyy->setFocus();
        return false;
    }
    f->start = start;
    f->end = end;
    if (ac_tmcd) {
        f->bncd = ac_bncd->text().trimmed();
        f->tmcd = ac_tmcd->text().trimmed();
        f->sabn = ac_aesb->text().trimmed();
    }
    if (keyCode)
        f->key = keyCode->text();
    // The kind's code is its first character: "A.광고비" gives "A", kAllKinds gives "Z", and nothing
    // chosen gives an empty text.
    if (ac_kubn)
        f->kubn = ac_kubn->currentText().left(1);
    f->cb1 = CB1 && CB1->isChecked();
    f->cb2 = CB2 && CB2->isChecked();
    return true;
}

void TBannerReportForm::searchBTNClick()
{
    BannerReport::TFilter f;
    if (!filter(&f))
        return;
    // The wait cursor while the database builds the levels; restored on a failure too.
    struct TWait {
        TWait() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
        ~TWait() { QGuiApplication::restoreOverrideCursor(); }
    } wait;
    // A member may bring its own search function; otherwise the general rows() is used. m_open is
    // set last, so a search that throws leaves it as it was.
    m_table = m_member.search ? m_member.search(m_member, f) : BannerReport::rows(m_member, f);
    LevelReport::showInGrid(View1, m_table, m_member.layout);
    m_open = true;
}

// Builds the condition line of the printout. Menus 285 and 287 join both captions with a fixed gap
// that stays even when a box is unticked; the default names only the first box.
QString TBannerReportForm::printCondition() const
{
    const bool one = CB1 && CB1->isChecked(), two = CB2 && CB2->isChecked();
    switch (m_member.menu) {
    case 285:
        return (one ? m_member.cb1Text : QString()) + QStringLiteral("   ") + (two ? m_member.cb2Text : QString());
    case 287:
        return (one ? m_member.cb1Text : QString()) + QStringLiteral("    ") + (two ? m_member.cb2Text : QString());
    case 288:
        // mid(2) drops the code and the dot, so "A.광고비" prints as "광고비".
        return QStringLiteral("정산구분: ") + ac_kubn->currentText().mid(2).trimmed();
    default:
        return one ? m_member.cb1Text : QString();
    }
}

// Memos, logo and data set are filled before prepare(), since the pages are built from them. False
// means loading or preparing failed, and the caller reads the reason from rep.
bool TBannerReportForm::prepareReport(TReport &rep)
{
    if (!rep.loadFromFile(TPaths::reportFile(m_member.reportFile)))
        return false;
    rep.setMemoText(QStringLiteral("FR_title"), m_member.printTitle);
    rep.setMemoText(QStringLiteral("FR_titleSub"), LevelReport::periodSubtitle(ac_styy->currentText(), ac_stmm->currentText(),
                                                                               ac_enyy->currentText(), ac_enmm->currentText()));
    if (m_member.shape != BannerReport::TShape::PerItem)
        rep.setMemoText(QStringLiteral("FR_kubn"), printCondition());
    const QString logo = PublicVar().LogoFile;
    if (TPictureView *pic = rep.findPicture(QStringLiteral("FR_logo")); pic && !logo.isEmpty() && QFileInfo::exists(logo))
        pic->loadFromFile(logo);
    rep.setDataSet(QStringLiteral("FRDSTR"), LevelReport::dataSet(m_table, m_member.layout));
    return rep.prepare();
}

void TBannerReportForm::PrintReport()
{
    if (!m_open) {
        TfrmRs::Info(kNoSearchPrint);
        return;
    }
    View1->beginUpdate();
    TReport rep;
    const bool ok = prepareReport(rep);
    View1->endUpdate();
    if (View1->recordCount() > 0)
        View1->setFocusedRecord(View1->recordAt(0));
    if (!ok) {
        TfrmRs::Error(rep.lastError());
        return;
    }
    rep.showPreview(this);
}

// Dispatches toolbar commands and picker answers. The pointer tests make a window ignore answers
// for fields it does not have.
void TBannerReportForm::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("VTMCD1") && ac_tmcd) {
        ac_tmcd->setText(params.Values(QStringLiteral("TMCD")));
        ac_tmnm->setText(params.Values(QStringLiteral("TMNM")));
        ac_bncd->setText(params.Values(QStringLiteral("BNCD")));
    } else if (code == QLatin1String("VSANM0") && ac_aenm) {
        ac_aenm->setText(params.Values(QStringLiteral("SANM")));
        ac_aesb->setText(params.Values(QStringLiteral("SABN")));
    } else if (code == QLatin1String("VCLCD0") && keyCode) {
        keyCode->setText(params.Values(QStringLiteral("CLCD")));
        keyName->setText(params.Values(QStringLiteral("CLNM")));
    } else if (code == QLatin1String("BTNREFRESH")) {
        ReportUi::offerButtons(this, {2, 4, 5});
    } else if (code == QLatin1String("CANCEL")) {
        // Drops the grid rows and the table together with m_open, so printing and export ask for a
        // new search.
        TPublicFUNC::FormClear(className(), 0);
        View1->clear();
        m_table = {};
        m_open = false;
    } else if (code == QLatin1String("PRINT")) {
        read([this] { PrintReport(); });
    } else if (code == QLatin1String("EXCEL")) {
        if (!m_open)
            TfrmRs::Info(kNoSearchExcel);
        else
            TPublicFUNC::Excel_GridDown(View1, m_member.excelTitle, QStringLiteral("No"));
    }
}
