/*
 * Keeps job numbers: the upper panel enters or corrects one job, the grid lists the jobs of a
 * month, and listed jobs can be deleted, printed or exported. The caption of Group1 is the working
 * state, so SAVE inserts under "입력" and updates under "수정". m_loaded holds the number of the job
 * in the panel and m_jobKey tells whether the boxes still name it; m_listed and m_open remember
 * the last successful search. Toolbar commands and popup answers both arrive through ReceiveMsg,
 * while lookups start from Enter in a code field.
 */
#include "production/jobs/Tr110P.h"

#include "core/entry/DateBox.h"
#include "core/entry/PeriodBoxes.h"
#include "core/report/TypedPeriod.h"

#include "production/LineEditorBase.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncTraffic.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/entry/LoadedKey.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "master/ClientUi.h"
#include "master/StaffUi.h"

#include <QAction>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TTr110F);

// Hooks for the order request, empty until other code assigns them. ManyPrint and ManyExcel test
// them before the call, because calling an empty std::function throws.
std::function<void(TTr110F *, const QString &)> TTr110F::orderRequestPrint, TTr110F::orderRequestExcel;

namespace {

// Loading the grid layout, the reset menu and the save in the destructor share this one constant,
// so the stamp cannot differ between them.
const QString kTr110LayoutStamp = QStringLiteral("20160627");

// A date field's text, empty while it shows only its mask.
QString dateText(const QLineEdit *e)
{
    // With the mask 9999-99-99 an untouched field reads "--", which becomes empty once the dashes
    // are removed. A filled "2025-03-07" is returned with its dashes, and a half-typed date is
    // passed on as it stands.
    QString t = e->text();
    return t.remove(QLatin1Char('-')).trimmed().isEmpty() ? QString() : e->text().trimmed();
}

// Replaces the list of an editable box without losing what was typed. Adding items to an empty box
// selects the first one, so the kept text is put back even when it is empty; the default choices
// in fillLists depend on seeing that empty text. Signals are blocked because a refill of ac_jjak
// would otherwise clear ac_jskb through the currentTextChanged handler.
void refillCombo(QComboBox *c, const QStringList &items)
{
    const QString keep = c->currentText();
    const QSignalBlocker b(c);
    c->clear();
    c->addItems(items);
    c->setCurrentText(keep);
}

} // namespace

QLineEdit *TTr110F::dateEdit(const QString &name)
{
    auto *e = new TDateBox(this);
    e->setObjectName(name);
    // Tag 1 marks the panel fields and tag 2 the search bar. The same numbers are given to
    // FormClear, so a new panel field needs tag 1 to be emptied when another row is clicked.
    ClientUi::setTag(e, 1);
    e->setInputMask(QStringLiteral("9999-99-99"));
    e->setFixedWidth(90);
    return e;
}

TTr110F::TTr110F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("JOB No 관리(Tr110F)"));
    auto *root = new QVBoxLayout(this);
    Group1 = new QGroupBox(S("입력"), this);
    auto *g = new QGridLayout(Group1);
    auto ed = [this](const char *name, int maxChars = 0, int bytes = 0, bool readOnly = false) {
        QLineEdit *e = ClientUi::edit(this, QString::fromLatin1(name), maxChars, bytes, 1);
        e->setReadOnly(readOnly);
        return e;
    };
    auto combo = [this](const char *name) {
        QComboBox *c = ClientUi::combo(this, QString::fromLatin1(name), {}, 1, true);
        // The form watches the focus of each box made here; eventFilter answers FocusIn by calling
        // fillLists. A box created without this would not get its list refreshed on entry.
        c->installEventFilter(this);
        return c;
    };
    ac_tpcd = combo("ac_tpcd");
    ac_tpcd->lineEdit()->setMaxLength(1);
    ac_year = combo("ac_year");
    ac_mnth = combo("ac_mnth");
    PeriodBoxes::limit(ac_year, ac_mnth);
    ac_ilno = ed("ac_ilno", 3, 0, true);
    // The serial is written by code alone, from a saved job or a clicked row. The user changes a
    // job number through the type, year and month boxes.
    ac_ilno->setEnabled(false);
    ac_jjak = combo("ac_jjak");
    ac_jskb = combo("ac_jskb");
    for (QComboBox *c : {ac_tpcd, ac_year, ac_mnth})
        c->setFixedWidth(70);
    ac_ilno->setFixedWidth(50);
    // A job number typed over the loaded one starts a new job; the loaded job's fields stay
    // as its pattern, as after "ADD".
    m_jobKey = new TLoadedKey(this);
    // These four boxes together spell the job number. Once they no longer match the loaded key,
    // the handler below forgets m_loaded and returns the caption to "입력", so the next SAVE inserts
    // instead of overwriting the job that was loaded before.
    m_jobKey->watch({ac_tpcd, ac_year, ac_mnth, ac_ilno});
    connect(m_jobKey, &TLoadedKey::dropped, this, [this] {
        m_loaded.clear();
        setMode(S("입력"));
    });
    ac_clcd = ed("ac_clcd", 5);
    ac_clnm = ed("ac_clnm", 0, 0, true);
    ac_brcd = ed("ac_brcd", 3);
    ac_brnm = ed("ac_brnm", 0, 0, true);
    ac_sjnm = ed("ac_sjnm", 0, 40);
    ac_desc = ed("ac_desc", 0, 100);
    ac_jbcd = ed("ac_jbcd", 3);
    ac_jbnm = ed("ac_jbnm", 0, 0, true);
    ac_szcd = ed("ac_szcd", 3);
    ac_szcd->setToolTip(S("QQQ입력 후 Enter면 직접 규격명을 기록 할 수 있습니다"));
    ac_sznm = ed("ac_sznm", 0, 100, true);
    for (QLineEdit *e : {ac_clcd, ac_brcd, ac_jbcd, ac_szcd})
        e->setFixedWidth(60);
    // The table holds the addresses of the member pointers, so the loop below can assign the
    // members themselves. The object name is built from both lists: p = 1 and k = 3 give
    // "ac_crtm". The name in column 0 can be typed in; the other four are read-only and get their
    // values from a staff lookup or a loaded job.
    QLineEdit **persons[3][5] = {{&ac_aenm, &ac_aesb, &ac_aetn, &ac_aetm, &ac_aebn},
                                 {&ac_crnm, &ac_crsb, &ac_crtn, &ac_crtm, &ac_crbn},
                                 {&ac_pdnm, &ac_pdsb, &ac_pdtn, &ac_pdtm, &ac_pdbn}};
    const char *pn[3] = {"ae", "cr", "pd"};
    for (int p = 0; p < 3; ++p) {
        const char *suffix[5] = {"nm", "sb", "tn", "tm", "bn"};
        for (int k = 0; k < 5; ++k) {
            *persons[p][k] = ed(qPrintable(QStringLiteral("ac_%1%2").arg(QLatin1String(pn[p]), QLatin1String(suffix[k]))), 0, 0, k > 0);
            if (k > 0)
                (*persons[p][k])->setFixedWidth(k == 2 ? 100 : 60);
        }
    }
    ac_atnm = ed("ac_atnm");
    ac_atsb = ed("ac_atsb", 0, 0, true);
    ac_ctnm = ed("ac_ctnm");
    ac_ctsb = ed("ac_ctsb", 0, 0, true);
    ac_atsb->setFixedWidth(60);
    ac_ctsb->setFixedWidth(60);
    ac_ordt = dateEdit(QStringLiteral("ac_ordt"));
    ac_yydt = dateEdit(QStringLiteral("ac_yydt"));
    ac_oadt = dateEdit(QStringLiteral("ac_oadt"));
    ac_oadt->setToolTip(S("온에어/출고일"));
    ac_big1 = ed("ac_big1", 0, 50);
    ac_big2 = ed("ac_big2", 0, 50);
    ac_big3 = ed("ac_big3", 0, 50);
    ac_big4 = ed("ac_big4", 0, 50);
    for (QWidget *w : std::initializer_list<QWidget *>{ac_sjnm, ac_desc, ac_aenm, ac_crnm, ac_pdnm, ac_atnm, ac_ctnm, ac_big1, ac_big2, ac_big3, ac_big4})
        StaffUi::hangulField(w);

    // r moves on with the last item of a line, so the left half and the right half in columns 2
    // and 3 share one grid row. An r++ placed earlier would push the right half down a line.
    int r = 0;
    ClientUi::row(g, r, S("Job No"), {ac_tpcd, ac_year, ac_mnth, ac_ilno});
    ClientUi::row(g, r++, QString(), {});
    auto *cls = new QHBoxLayout;
    g->addWidget(new QLabel(S("수주구분"), Group1), 0, 2);
    cls->addWidget(ac_jjak);
    cls->addWidget(new QLabel(S("실행구분"), Group1));
    cls->addWidget(ac_jskb);
    g->addLayout(cls, 0, 3);
    ClientUi::row(g, r, S("광고주"), {ac_clcd, ac_clnm});
    g->addWidget(new QLabel(S("브랜드"), Group1), r, 2);
    {
        auto *h = new QHBoxLayout;
        h->addWidget(ac_brcd);
        h->addWidget(ac_brnm);
        g->addLayout(h, r++, 3);
    }
    ClientUi::row(g, r, S("소재명"), {ac_sjnm});
    g->addWidget(new QLabel(S("건  명"), Group1), r, 2);
    g->addWidget(ac_desc, r++, 3);
    ClientUi::row(g, r, S("종  목"), {ac_jbcd, ac_jbnm});
    g->addWidget(new QLabel(S("규  격"), Group1), r, 2);
    {
        auto *h = new QHBoxLayout;
        h->addWidget(ac_szcd);
        h->addWidget(ac_sznm);
        g->addLayout(h, r++, 3);
    }
    ClientUi::row(g, r, S("기획"), {ac_aenm, ac_aesb, ac_aetn, ac_aetm, ac_aebn});
    g->addWidget(new QLabel(S("기획팀장"), Group1), r, 2);
    {
        auto *h = new QHBoxLayout;
        h->addWidget(ac_atnm);
        h->addWidget(ac_atsb);
        g->addLayout(h, r++, 3);
    }
    ClientUi::row(g, r, S("제작"), {ac_crnm, ac_crsb, ac_crtn, ac_crtm, ac_crbn});
    g->addWidget(new QLabel(S("제작팀장"), Group1), r, 2);
    {
        auto *h = new QHBoxLayout;
        h->addWidget(ac_ctnm);
        h->addWidget(ac_ctsb);
        g->addLayout(h, r++, 3);
    }
    ClientUi::row(g, r, S("P D"), {ac_pdnm, ac_pdsb, ac_pdtn, ac_pdtm, ac_pdbn});
    g->addWidget(new QLabel(S("의뢰일"), Group1), r, 2);
    {
        auto *h = new QHBoxLayout;
        h->addWidget(ac_ordt);
        h->addWidget(new QLabel(S("용역계약"), Group1));
        h->addWidget(ac_yydt);
        h->addWidget(new QLabel(S("온에어/츨고"), Group1));
        h->addWidget(ac_oadt);
        h->addStretch();
        g->addLayout(h, r++, 3);
    }
    ClientUi::row(g, r, S("참고 1.2"), {ac_big1, ac_big2});
    g->addWidget(new QLabel(S("참고 3.4"), Group1), r, 2);
    {
        auto *h = new QHBoxLayout;
        h->addWidget(ac_big3);
        h->addWidget(ac_big4);
        g->addLayout(h, r++, 3);
    }
    root->addWidget(Group1);

    auto *bar = new QHBoxLayout;
    sc_clcd = ClientUi::edit(this, QStringLiteral("sc_clcd"), 5, 0, 2);
    sc_clnm = ClientUi::edit(this, QStringLiteral("sc_clnm"), 0, 0, 2);
    sc_brcd = ClientUi::edit(this, QStringLiteral("sc_brcd"), 3, 0, 2);
    sc_brnm = ClientUi::edit(this, QStringLiteral("sc_brnm"), 0, 0, 2);
    sc_clnm->setReadOnly(true);
    sc_brnm->setReadOnly(true);
    sc_clcd->setFixedWidth(60);
    sc_brcd->setFixedWidth(50);
    sc_tpcd = combo("sc_tpcd");
    // combo() has tagged this box 1 like the panel boxes. Tag 2 puts it with the search fields, so
    // clicking a row does not clear the chosen search type.
    sc_tpcd->setProperty("Tag", 2);
    // searchBTNClick takes the first letter, so this preset searches with "T". The box is not
    // among those filled at the end of the constructor and keeps the preset until it gets the
    // focus.
    sc_tpcd->setEditText(S("T.전체"));
    sc_tpcd->setMinimumWidth(110);
    searchBTN = new QPushButton(S("조회"), this);
    bar->addWidget(new QLabel(S("광고주"), this));
    bar->addWidget(sc_clcd);
    bar->addWidget(sc_clnm);
    bar->addWidget(new QLabel(S("브랜드"), this));
    bar->addWidget(sc_brcd);
    bar->addWidget(sc_brnm);
    bar->addWidget(sc_tpcd);
    bar->addWidget(searchBTN);
    bar->addStretch();
    root->addLayout(bar);

    View1 = new TGridView(this);
    View1->setObjectName(QStringLiteral("View1"));
    // JOBNO holds the display form of the number, and the click, double-click and delete handlers
    // read it back by this field name. JobRecord::fromDisplay turns it into the stored form, and
    // JobRecord::displayForm goes the other way to find a saved row.
    TGridColumn jobno = TGridColumn::text(QStringLiteral("JOBNO"), QStringLiteral("JOB NO"), 100);
    jobno.footer = TGridSummary::Count;
    TGridColumn gjm3 = TGridColumn::number(QStringLiteral("GJM3"), S("견적금액"), QStringLiteral("###,##0"));
    gjm3.footer = TGridSummary::Sum;
    gjm3.footerFormat = QStringLiteral("###,###");
    TGridColumn cgmt = TGridColumn::number(QStringLiteral("CGMT"), S("청구금액"), QStringLiteral("###,##0"));
    cgmt.footer = TGridSummary::Sum;
    cgmt.footerFormat = QStringLiteral(",###.##;");
    TGridColumn wjmt = TGridColumn::number(QStringLiteral("WJMT"), S("정산금액"), QStringLiteral("###,##0"));
    wjmt.footer = TGridSummary::Sum;
    wjmt.footerFormat = QStringLiteral(",###.##;");
    TGridColumn jjak = TGridColumn::text(QStringLiteral("JJAK"), QStringLiteral("JJAK"), 20);
    jjak.visible = false;
    TGridColumn jskb = TGridColumn::text(QStringLiteral("JSKB"), QStringLiteral("JSKB"), 20);
    jskb.visible = false;
    auto t = [](const char *f, const char *c, int w) { return TGridColumn::text(QString::fromLatin1(f), S(c), w); };
    View1->setColumns({TGridColumn::tick(), jobno, t("JJNM", "수주구분", 70), t("JSNM", "실행구분", 70), t("CLNM", "광고주", 110),
                       t("BRNM", "브랜드", 100), t("SJNM", "소재명", 120), t("DESCR", "건명", 160), t("JBNM", "종  별", 80),
                       t("SZNM", "규격명", 80), t("AENM", "기획담당", 70), t("CRNM", "제작담당", 70), t("PDNM", "PD담당", 70),
                       t("ORDT", "의뢰일", 80), gjm3, cgmt, wjmt, t("JSDT", "정산(완료)일", 80), jjak, jskb});
    root->addWidget(View1, 1);
    TPublicFUNC::LoadGridLayouts(this, {View1}, kTr110LayoutStamp);
    TPublicFUNC::AddGridInitMenu(this, {View1}, kTr110LayoutStamp)->setText(S("그리드초기화"));

    // Enter moves on; the lookup fields answer first.
    for (QLineEdit *e : {ac_sjnm, ac_desc, ac_ordt, ac_yydt, ac_big1, ac_big2, ac_big3, ac_big4})
        Keys::enter(e);
    // The last field of the panel leads to the save button, so a job can be entered from start to
    // end with Enter.
    Keys::enter(ac_oadt, Keys::saveButton(this));
    Keys::lists({ac_tpcd, ac_year, ac_mnth, ac_jjak, ac_jskb, sc_tpcd});
    Keys::enter(ac_tpcd);
    Keys::enter(ac_year);
    // Enter in the month lists the jobs of the type and month just typed, using the panel's type
    // letter and not that of the search bar. The client and brand of the search bar still narrow
    // the list.
    Keys::enter(ac_mnth, [this] { SearchJobs(ac_tpcd->currentText().left(1)); });
    // The order class leads to its execution class, whose list opens at once.
    Keys::enter(ac_jjak, [this] {
        ac_jskb->setFocus(Qt::TabFocusReason);
        ac_jskb->showPopup();
    });
    Keys::enter(ac_jskb);
    // The execution classes depend on the order class, so the old choice is dropped when the order
    // class changes. On its next focus ac_jskb is empty and fillLists gives it the first entry of
    // the new list.
    connect(ac_jjak, &QComboBox::currentTextChanged, this, [this] { ac_jskb->setEditText(QString()); });
    // An empty code opens the client popup with number 0, and its answer comes back as VCLCD0. A
    // typed code gets its name looked up at once. The search bar does the same with number 1 and
    // VCLCD1, which keeps the two sets of fields apart.
    connect(ac_clcd, &QLineEdit::returnPressed, this, [this] {
        const QString code = ac_clcd->text().trimmed();
        if (code.isEmpty()) {
            StaffUi::openPopup(QStringLiteral("TSRclcdF"), className(), 0, QStringLiteral("A"));
            return;
        }
        ac_clnm->setText(TPublicFUNC::Get_clnm(code));
        ac_brcd->setFocus();
    });
    // A brand code is looked up within its client, so the client code is demanded before the popup
    // or the name lookup.
    connect(ac_brcd, &QLineEdit::returnPressed, this, [this] {
        if (ac_clcd->text().trimmed().isEmpty()) {
            TfrmRs::Warning(S("광고주코드가 있어야 합니다."));
            return;
        }
        if (ac_brcd->text().trimmed().isEmpty()) {
            StaffUi::openPopup(QStringLiteral("TSRbrcdF"), className(), 0, ac_clcd->text().trimmed());
            return;
        }
        ac_brnm->setText(TPublicFUNC::Get_brnm(ac_clcd->text().trimmed(), ac_brcd->text().trimmed()));
        ac_sjnm->setFocus();
    });
    connect(ac_jbcd, &QLineEdit::returnPressed, this, [this] {
        const QString type = ac_tpcd->currentText().left(1);
        if (type.isEmpty()) {
            TfrmRs::Warning(S("JOB No의 구분값이 있어야 합니다."));
            return;
        }
        if (ac_jbcd->text().trimmed().isEmpty()) {
            StaffUi::openPopup(QStringLiteral("TSRjbcdF"), className(), 0, type);
            return;
        }
        ac_jbnm->setText(TTraffic::Get_jbnm(ac_jbcd->text().trimmed()));
        ac_szcd->setFocus();
    });
    connect(ac_szcd, &QLineEdit::returnPressed, this, &TTr110F::sizeEnter);
    connect(ac_sznm, &QLineEdit::returnPressed, ac_sznm, [this] { ac_aenm->setFocus(); });
    // The slot is the position in this list and has the same meaning in personEnter and in the
    // last digit of the VSANM messages. The order must stay equal in all of these lists, or a
    // person would land in another role's fields.
    for (int slot = 0; slot < 5; ++slot) {
        QLineEdit *name = QList<QLineEdit *>{ac_aenm, ac_crnm, ac_pdnm, ac_atnm, ac_ctnm}.at(slot);
        connect(name, &QLineEdit::returnPressed, this, [this, slot] { personEnter(slot); });
        // A typed name is someone else until the search confirms it.
        connect(name, &QLineEdit::textEdited, this, [this, slot] {
            // textEdited is raised by the user's typing and not by setText. Filling a name from a
            // lookup or a loaded job therefore leaves the number and team beside it alone,
            // whatever the order in which they are set.
            const QList<QList<QLineEdit *>> rest = {{ac_aesb, ac_aetn, ac_aetm, ac_aebn}, {ac_crsb, ac_crtn, ac_crtm, ac_crbn},
                                                    {ac_pdsb, ac_pdtn, ac_pdtm, ac_pdbn}, {ac_atsb}, {ac_ctsb}};
            for (QLineEdit *e : rest.at(slot))
                e->clear();
        });
    }
    connect(sc_clcd, &QLineEdit::returnPressed, this, [this] {
        if (sc_clcd->text().trimmed().isEmpty())
            StaffUi::openPopup(QStringLiteral("TSRclcdF"), className(), 1, QStringLiteral("A"));
        else
            sc_clnm->setText(TPublicFUNC::Get_clnm(sc_clcd->text().trimmed()));
    });
    connect(sc_brcd, &QLineEdit::returnPressed, this, [this] {
        if (sc_clcd->text().trimmed().isEmpty()) {
            TfrmRs::Warning(S("광고주코드가 있어야 합니다."));
            return;
        }
        if (sc_brcd->text().trimmed().isEmpty())
            StaffUi::openPopup(QStringLiteral("TSRbrcdF"), className(), 1, sc_clcd->text().trimmed());
        else
            sc_brnm->setText(TPublicFUNC::Get_brnm(sc_clcd->text().trimmed(), sc_brcd->text().trimmed()));
    });
    connect(searchBTN, &QPushButton::clicked, this, &TTr110F::searchBTNClick);
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int col) {
        // A click in the tick column marks a row for deletion and must not load that job over what
        // is being entered in the panel.
        if (col != View1->tickColumn())
            View1CellClick(rec);
    });
    connect(View1, &TGridView::cellDoubleClicked, this, &TTr110F::View1DblClick);

    // The panel opens ready for a new job of this month.
    for (QComboBox *c : {ac_tpcd, ac_year, ac_mnth, ac_jjak, ac_jskb})
        fillLists(c);
    ac_ordt->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    Keys::firstFocus(this, ac_tpcd);
}

// The layout is saved in the destructor body, where View1 still exists; the base class deletes the
// child widgets afterwards.
TTr110F::~TTr110F() { TPublicFUNC::SaveGridLayouts(this, {View1}, kTr110LayoutStamp); }

// Refreshes a list at the moment its box is entered, so the choices are current and follow the
// fields they depend on. A database error is shown here and goes no further, since exceptions must
// not leave a Qt event handler. The event is then passed on, so the box still takes the focus
// normally.
bool TTr110F::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::FocusIn)
        if (auto *c = qobject_cast<QComboBox *>(obj)) {
            try {
                fillLists(c);
            } catch (const TDbError &e) {
                TfrmRs::Error(S("처리실패.\r\r") + e.message);
            }
        }
    return TMsgForm::eventFilter(obj, ev);
}

void TTr110F::fillLists(QObject *box)
{
    if (box == ac_tpcd) {
        LineEditor::fillJobBox(ac_tpcd, LineEditor::TJobBox::Type, true);
    } else if (box == ac_year) {
        LineEditor::fillJobBox(ac_year, LineEditor::TJobBox::Year, false);
    } else if (box == ac_mnth) {
        LineEditor::fillJobBox(ac_mnth, LineEditor::TJobBox::Month, false);
    } else if (box == ac_jjak) {
        refillCombo(ac_jjak, LineEditor::crList(TTraffic::Get_sjkb_view(QString())));
        if (ac_jjak->currentText().isEmpty())
            ac_jjak->setEditText(S("1.실행수주"));
    } else if (box == ac_jskb) {
        // The list belongs to the order class chosen now: "1.실행수주" asks for the classes of "1".
        // The first entry becomes the default if the box is empty; with no entries it stays empty.
        const QStringList items = LineEditor::crList(TTraffic::Get_slkb(ac_jjak->currentText().left(1)));
        refillCombo(ac_jskb, items);
        if (ac_jskb->currentText().isEmpty() && !items.isEmpty())
            ac_jskb->setEditText(items.first());
    } else if (box == sc_tpcd) {
        refillCombo(sc_tpcd, LineEditor::crList(TTraffic::Get_TPCD(1)));
        if (sc_tpcd->currentText().isEmpty())
            sc_tpcd->setEditText(QStringLiteral("G"));
    }
}

// The caption is the state itself and has no separate flag behind it. SaveJob compares it with
// "입력", so changing the wording in one place alone would turn inserts into updates.
QString TTr110F::mode() const { return Group1->title(); }
void TTr110F::setMode(const QString &m) { Group1->setTitle(m); }

// Gathers the panel for JobRecord::SaveJob. The boxes show a code with its label, so the first
// character is what counts: "1.실행수주" becomes "1", and a type typed as "a" becomes "A". Dates go
// through dateText, so an empty mask arrives as an empty string and not as dashes.
TJobInput TTr110F::panelInput() const
{
    TJobInput in;
    in.tpcd = ac_tpcd->currentText().trimmed().left(1).toUpper();
    in.year = ac_year->currentText().trimmed();
    in.month = ac_mnth->currentText().trimmed();
    in.jjak = ac_jjak->currentText().left(1);
    in.jskb = ac_jskb->currentText().left(1);
    in.clcd = ac_clcd->text();
    in.brcd = ac_brcd->text();
    in.sjnm = ac_sjnm->text();
    in.desc = ac_desc->text();
    in.jbcd = ac_jbcd->text();
    in.szcd = ac_szcd->text();
    in.sznm = ac_sznm->text();
    in.aenm = ac_aenm->text();
    in.aebn = ac_aebn->text();
    in.aetm = ac_aetm->text();
    in.aesb = ac_aesb->text();
    in.crnm = ac_crnm->text();
    in.crbn = ac_crbn->text();
    in.crtm = ac_crtm->text();
    in.crsb = ac_crsb->text();
    in.pdbn = ac_pdbn->text();
    in.pdtm = ac_pdtm->text();
    in.pdsb = ac_pdsb->text();
    in.atsb = ac_atsb->text();
    in.ctsb = ac_ctsb->text();
    in.ordt = dateText(ac_ordt);
    in.yydt = dateText(ac_yydt);
    in.oadt = dateText(ac_oadt);
    in.big1 = ac_big1->text();
    in.big2 = ac_big2->text();
    in.big3 = ac_big3->text();
    in.big4 = ac_big4->text();
    return in;
}

// Receives both popup answers and toolbar commands. In the client and brand answers the last digit
// is the number given when the popup was opened: 0 fills the panel, 1 the search bar. Staff
// answers carry the slot there, so "VSANM2" fills the ac_pd fields.
void TTr110F::ReceiveMsg(const QString &code, TValueList &params)
{
    auto take = [&](QLineEdit *codeField, QLineEdit *nameField, const char *c, const char *n) {
        codeField->setText(params.Values(QString::fromLatin1(c)));
        nameField->setText(params.Values(QString::fromLatin1(n)));
    };
    if (code == QLatin1String("VCLCD0"))
        take(ac_clcd, ac_clnm, "CLCD", "CLNM");
    else if (code == QLatin1String("VCLCD1"))
        take(sc_clcd, sc_clnm, "CLCD", "CLNM");
    else if (code == QLatin1String("VBRCD0"))
        take(ac_brcd, ac_brnm, "BRCD", "BRNM");
    else if (code == QLatin1String("VBRCD1"))
        take(sc_brcd, sc_brnm, "BRCD", "BRNM");
    else if (code == QLatin1String("VJBCD0"))
        take(ac_jbcd, ac_jbnm, "JBCD", "JBNM");
    else if (code == QLatin1String("VSZCD0"))
        take(ac_szcd, ac_sznm, "SZCD", "SZNM");
    else if (code.startsWith(QLatin1String("VSANM")) && code.size() == 6) {
        const int slot = code.right(1).toInt();
        const QList<QList<QLineEdit *>> fields = {{ac_aenm, ac_aesb, ac_aetn, ac_aetm, ac_aebn}, {ac_crnm, ac_crsb, ac_crtn, ac_crtm, ac_crbn},
                                                  {ac_pdnm, ac_pdsb, ac_pdtn, ac_pdtm, ac_pdbn}, {ac_atnm, ac_atsb}, {ac_ctnm, ac_ctsb}};
        // The digit comes from the message text, so 5 to 9 are dropped before it is used as an
        // index.
        if (slot < 0 || slot > 4)
            return;
        const char *keys[5] = {"SANM", "SABN", "TMNM", "TMCD", "BNCD"};
        // The keys follow the order of the field lists. The last two slots have two fields, so the
        // loop ends after SANM and SABN for them; the others take all five values.
        for (int k = 0; k < fields.at(slot).size(); ++k)
            fields.at(slot).at(k)->setText(params.Values(QString::fromLatin1(keys[k])));
        QWidget *next[5] = {ac_crnm, ac_pdnm, ac_atnm, ac_ctnm, ac_yydt};
        next[slot]->setFocus();
    } else if (code == QLatin1String("BTNREFRESH"))
        BtnShow(1, 1, 1, 1, 1, 1);
    else if (code == QLatin1String("ADD"))
        AddMode();
    else if (code == QLatin1String("SAVE"))
        SaveJob();
    else if (code == QLatin1String("CANCEL"))
        CancelAll();
    else if (code == QLatin1String("DELETE"))
        DeleteTickedJobs();
    else if (code == QLatin1String("PRINT")) {
        if (shownJob().size() != 10)
            TfrmRs::Info(S("Grid에서 출력 할 데이터를 선택 한 후 처리 해 주세요."));
    } else if (code == QLatin1String("MANY_PRINT"))
        ManyPrint(params.GetIntegers(QStringLiteral("NUM")));
    else if (code == QLatin1String("MANY_EXCEL"))
        ManyExcel(params.GetIntegers(QStringLiteral("NUM")));
}

void TTr110F::AddMode()
{
    // Every other field keeps its value: a loaded job is the pattern of the next one.
    setMode(S("입력"));
    ac_ilno->clear();
    ac_tpcd->setFocus();
    ac_tpcd->lineEdit()->selectAll();
}

void TTr110F::CancelAll()
{
    // The caption stays as it was; the job it named is gone, so a save in "수정" is refused
    // until a job is loaded again.
    const QString caption = mode();
    // Emptying the boxes can make m_jobKey report a dropped job, and that handler writes "입력" into
    // the caption. The caption is therefore remembered before this step and restored at the very
    // end.
    m_jobKey->clear();
    m_loaded.clear();
    TPublicFUNC::FormClear(className(), 1);
    TPublicFUNC::FormClear(className(), 2);
    View1->clear();
    // With the flag down, the Excel export asks for a search first instead of writing an empty
    // grid.
    m_open = false;
    setMode(caption);
}

// Gives the loaded number while the boxes still name it, otherwise an empty string. Updating,
// printing and the order request ask here instead of reading m_loaded, so none of them acts on a
// job the user has already typed over.
QString TTr110F::shownJob() const
{
    return m_jobKey->boxesName() ? m_loaded : QString();
}

// "QQQ", in either case, unlocks the size name for typing. Any other code locks it again, so a
// name beside a regular code comes from the lookup. The lock comes before the type check, so it
// holds even when the method stops there.
void TTr110F::sizeEnter()
{
    const QString code = ac_szcd->text().trimmed();
    if (code.toUpper() == QLatin1String("QQQ")) {
        // A size of its own: the name is typed by hand.
        ac_szcd->setText(QStringLiteral("QQQ"));
        ac_sznm->setReadOnly(false);
        ac_sznm->setFocus();
        return;
    }
    ac_sznm->setReadOnly(true);
    const QString type = ac_tpcd->currentText().left(1);
    if (type.isEmpty()) {
        TfrmRs::Warning(S("JOB No의 구분값이 있어야 합니다."));
        return;
    }
    if (code.isEmpty()) {
        StaffUi::openPopup(QStringLiteral("TSRszcdF"), className(), 0, type);
        return;
    }
    ac_sznm->setText(TTraffic::Get_sznm(code));
    ac_aenm->setFocus();
}

// Looks up the typed name and moves on when a staff number is known. Get_sanm leaves its result in
// PublicVar, which must be read straight after the call, before another lookup replaces it. If no
// single person is settled, the number stays empty and so the focus stays in the name field.
void TTr110F::personEnter(int slot)
{
    const QList<QList<QLineEdit *>> fields = {{ac_aenm, ac_aesb, ac_aetn, ac_aetm, ac_aebn}, {ac_crnm, ac_crsb, ac_crtn, ac_crtm, ac_crbn},
                                              {ac_pdnm, ac_pdsb, ac_pdtn, ac_pdtm, ac_pdbn}, {ac_atnm, ac_atsb}, {ac_ctnm, ac_ctsb}};
    const QList<QLineEdit *> &f = fields.at(slot);
    const QString name = f.at(0)->text().trimmed();
    if (name.isEmpty()) {
        StaffUi::openPopup(QStringLiteral("TSRnameF"), className(), slot);
        return;
    }
    try {
        TPublicFUNC::Get_sanm(name, className(), slot);
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
        return;
    }
    const TPublicVar &pv = PublicVar();
    // The fields are filled when exactly one person was found and no number is present. A number
    // already there is kept, so Enter on a loaded job's person does not replace the team stored
    // with that job.
    if (pv.SanmCount == 1 && f.at(1)->text().isEmpty() && !pv.EmpRet[1].isEmpty()) {
        // The values are put into the order of the field list: name, number, then the remaining
        // three. Slots 3 and 4 have two fields and stop after the number.
        const QString values[5] = {pv.EmpRet[2], pv.EmpRet[1], pv.EmpRet[6], pv.EmpRet[4], pv.EmpRet[3]};
        for (int k = 0; k < f.size(); ++k)
            f.at(k)->setText(values[k]);
    }
    if (!f.at(1)->text().isEmpty()) {
        QWidget *next[5] = {ac_crnm, ac_pdnm, ac_atnm, ac_ctnm, ac_yydt};
        next[slot]->setFocus();
    }
}

void TTr110F::searchBTNClick()
{
    SearchJobs(sc_tpcd->currentText().left(1));
}

// Lists one month for a type letter, with the client and brand of the search bar. The month comes
// from the panel's boxes, so both the search button and Enter in the month depend on them.
void TTr110F::SearchJobs(const QString &typeLetter)
{
    TJobFilter f;
    f.tpcd = typeLetter;
    // The month read as numbers ("3" lists March); boxes that hold no month list nothing.
    f.yymm = TypedPeriod::keyOf(PeriodBoxes::text(ac_year), PeriodBoxes::text(ac_mnth));
    if (f.yymm.isEmpty()) {
        // Nothing of the last search stays under boxes that no longer name its month.
        View1->clear();
        m_open = false;
        TfrmRs::Info(S(" JOB No 년,월을 기록 해 주세요"));
        return;
    }
    f.clcd = sc_clcd->text();
    f.brcd = sc_brcd->text();
    runSearch(f);
    // A failed search has already shown its error and lowered m_open, so the message about an
    // empty month is kept for searches that really ran.
    if (m_open && View1->rowCount() == 0)
        TfrmRs::DevMsg(S("해당월에 입력 된 데이터가 없습니다."), S("안내메시지"));
}

void TTr110F::runSearch(const TJobFilter &f)
{
    try {
        QSqlQuery q = JobRecord::SearchJobs(f);
        View1->loadQuery(q);
        // The filter is remembered after the rows have loaded, so m_listed describes what the grid
        // shows. Deleting and the reload after it rely on this, even if the search fields have
        // been changed meanwhile.
        m_listed = f;
        m_open = true;
    } catch (const TDbError &e) {
        View1->clear();
        m_open = false;
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
    }
}

// Inserts or updates according to the caption. An update needs a job the boxes still name. When
// the save is refused the method returns before it touches any field, so the input stays for
// correction.
void TTr110F::SaveJob()
{
    const bool insert = mode() == S("입력");
    if (!insert && shownJob().isEmpty())
        return StaffUi::showOutcome(this, TStaffOutcome::refused(S("수정할 데이터가 없습니다. 입력 처리 하세요.")));
    QString saved;
    const TStaffOutcome r = JobRecord::SaveJob(panelInput(), insert, m_loaded, &saved, mode());
    StaffUi::showOutcome(this, r);
    if (!r.ok())
        return;
    // A new job gets its serial from the save. The number has ten characters: "A202503017" splits
    // into type "A", year "2025", month "03" and serial "017".
    if (insert)
        ac_ilno->setText(saved.mid(7, 3));
    // The saved job becomes the loaded one, with the key set after the serial is in its box.
    // shownJob can then name it, so it can be printed without being clicked in the grid.
    m_loaded = saved;
    m_jobKey->load({saved.left(1), saved.mid(1, 4), saved.mid(5, 2), saved.mid(7, 3)});
    SearchJobs(ac_tpcd->currentText().left(1));
    // A filter left in the grid could hide the saved row, so it is removed before the row is
    // looked for. The row is found by the display form, since that is what JOBNO holds.
    View1->clearFilter();
    View1->locateAndFocus({QStringLiteral("JOBNO")}, {JobRecord::displayForm(saved)});
    // After an update too, the panel returns to entry: the next SAVE makes a new job from these
    // fields. To correct the same job again, its row has to be clicked.
    setMode(S("입력"));
}

void TTr110F::DeleteTickedJobs()
{
    QStringList displays;
    for (int rec : View1->tickedRecords())
        displays << StaffUi::text(View1, rec, QStringLiteral("JOBNO"));
    // The month of the list on screen goes along with the ticked numbers, not the month now in the
    // boxes. The confirmation is handed in as staffAskBox, and the grid is read again with its own
    // filter after a successful delete.
    const TStaffOutcome r = JobRecord::DeleteJobs(displays, m_listed.yymm, staffAskBox());
    showStaffOutcome(r);
    if (r.ok())
        runSearch(m_listed);
}

// Loads the clicked job into the panel and switches it to "수정". The panel is emptied first, so no
// value of the previous job stays behind if the read fails or finds nothing.
void TTr110F::View1CellClick(int record)
{
    const QString display = StaffUi::text(View1, record, QStringLiteral("JOBNO"));
    TPublicFUNC::FormClear(className(), 1);
    ac_ilno->setEnabled(false);
    setMode(S("수정"));
    const QString krno = JobRecord::fromDisplay(display);
    {
        // The three boxes change one after another, and their signals are held back so that no
        // listener acts on a number that is half old and half new.
        const QSignalBlocker b1(ac_tpcd), b2(ac_year), b3(ac_mnth);
        ac_tpcd->setEditText(krno.mid(0, 1));
        ac_year->setEditText(krno.mid(1, 4));
        ac_mnth->setEditText(krno.mid(5, 2));
    }
    ac_ilno->setText(krno.mid(7, 3));
    // The number is stored after all four boxes are written and is then given to m_jobKey in the
    // same four parts, so later edits are compared with this job.
    m_loaded = krno;
    m_jobKey->load({krno.left(1), krno.mid(1, 4), krno.mid(5, 2), krno.mid(7, 3)});
    JobRecord::TJobView v;
    try {
        if (!JobRecord::loadJob(krno, &v))
            return;
        // A change of ac_jjak would clear ac_jskb through its handler. With the signal held back,
        // both classes are simply set from the stored job.
        const QSignalBlocker bj(ac_jjak);
        ac_jjak->setEditText(TTraffic::Get_sjkb_view(v.jjak));
        ac_jskb->setEditText(TTraffic::Get_slkb_view(v.jjak, v.jskb));
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
        return;
    }
    const std::pair<QLineEdit *, QString> values[] = {
        {ac_clcd, v.clcd}, {ac_clnm, v.clnm}, {ac_brcd, v.brcd}, {ac_brnm, v.brnm}, {ac_sjnm, v.sjnm}, {ac_desc, v.desc},
        {ac_jbcd, v.jbcd}, {ac_jbnm, v.jbnm}, {ac_szcd, v.szcd}, {ac_sznm, v.sznm}, {ac_aenm, v.aenm}, {ac_aebn, v.aebn},
        {ac_aetm, v.aetm}, {ac_aesb, v.aesb}, {ac_aetn, v.aetn}, {ac_crnm, v.crnm}, {ac_crbn, v.crbn}, {ac_crtm, v.crtm},
        {ac_crsb, v.crsb}, {ac_crtn, v.crtn}, {ac_pdnm, v.pdnm}, {ac_pdbn, v.pdbn}, {ac_pdtm, v.pdtm}, {ac_pdsb, v.pdsb},
        {ac_pdtn, v.pdtn}, {ac_atnm, v.atnm}, {ac_atsb, v.atsb}, {ac_ctnm, v.ctnm}, {ac_ctsb, v.ctsb}, {ac_ordt, v.ordt},
        {ac_yydt, v.yydt}, {ac_oadt, v.oadt}, {ac_big1, v.big1}, {ac_big2, v.big2}, {ac_big3, v.big3}, {ac_big4, v.big4}};
    for (const auto &[e, val] : values)
        e->setText(val);
    // A job saved with a size of its own keeps its name open for typing; for other codes the name
    // is locked, as in sizeEnter.
    ac_sznm->setReadOnly(v.szcd.toUpper() != QLatin1String("QQQ"));
}

// Opens the amounts inquiry for a job from one of its three amount columns. The session must have
// level "A" or the value "trm"; for others the double click does nothing.
void TTr110F::View1DblClick(int record, int col)
{
    const TPublicVar &pv = PublicVar();
    if (pv.SessionLevel != QLatin1String("A") && pv.SessionTrm != QLatin1String("trm"))
        return;
    if (record < 0 || col < 0)
        return;
    const QString field = View1->column(col).field;
    // The column decides the kind handed to the inquiry: CGMT gives "청구", for example. Other
    // columns give null, and an amount of 0 opens nothing because there would be no detail behind
    // it.
    const char *kind = field == QLatin1String("GJM3") ? "견적" : field == QLatin1String("CGMT") ? "청구" : field == QLatin1String("WJMT") ? "정산" : nullptr;
    if (!kind || View1->value(record, col).toDouble() == 0)
        return;
    try {
        TLoad::GetObj().MDForm(registeredClass(QStringLiteral("TTR1101F")), className(), 0,
                               StaffUi::text(View1, record, QStringLiteral("JOBNO")), S(kind));
    } catch (const EClassNotFound &) {
        // The amounts inquiry comes with its own unit.
    }
}

void TTr110F::ManyPrint(int num)
{
    const QString krno = shownJob();
    // A complete job number has ten characters. The empty string from shownJob fails this test, so
    // one check covers both no job and a job typed over.
    if (krno.size() != 10) {
        TfrmRs::Info(S("위쪽 Grid에서 출력 할 데이터를 선택 한 후 처리 해 주세요."));
        return;
    }
    if (num == 1) {
        try {
            TLoad::GetObj().MDForm(registeredClass(QStringLiteral("TTr111F")), className(), krno);
        } catch (const EClassNotFound &) {
        }
    } else if (num == 2 && orderRequestPrint) {
        orderRequestPrint(this, krno);
    }
}

void TTr110F::ManyExcel(int num)
{
    // Both exports need a successful search. The first writes the whole grid after a question; the
    // second concerns the one job in the panel and therefore also needs its full number.
    if (!m_open) {
        TfrmRs::Info(S("먼저 조회를 해 주세요.!!"));
        return;
    }
    if (num == 1) {
        if (TfrmRs::Question(S("현재 조회 Data Excel로 Down Load 하시겠습니까?")))
            TPublicFUNC::Excel_GridDown(View1, S("Job No 현황"), QStringLiteral(" "));
    } else if (num == 2) {
        const QString krno = shownJob();
        if (krno.size() != 10) {
            TfrmRs::Info(S("원하는 데이터를 Grid에서 Click 해 주세요"));
            return;
        }
        if (orderRequestExcel)
            orderRequestExcel(this, krno);
    }
}
