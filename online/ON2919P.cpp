/*
 * Lists the online records of a range of months for the chosen media and gives the ticked ones a
 * new person, division and team. Enter in a code or name input resolves it directly or through a
 * pop-up, whose choice comes back in ReceiveMsg; slot 0 stands for the search inputs and slot 1
 * for the change inputs. searchBtnClick checks the conditions, fills View1 and sets m_open.
 * ProcessBTNClick and ExcelDown refuse to work until m_open is true.
 */
#include "online/ON2919P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/Main.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Running.h"
#include "core/grid/Grid.h"
#include "online/OnlineOwner.h"
#include "online/OnlineUi.h"
#include "core/entry/PeriodBoxes.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TON2919F);

using namespace OnlineUi;

namespace {

// Loading, the grid menu and saving must all be given this same value, or the layout saved on
// closing would not be the one loaded on opening.
const QString kOn2919LayoutVariant = QStringLiteral("20160905");

// Shared by the three amount columns, so that they have the same format and width and each shows
// its total in the footer.
TGridColumn on2919Money(const char *field, const char *caption)
{
    TGridColumn c = TGridColumn::number(field, caption, "###,###", 90);
    c.footer = TGridSummary::Sum;
    return c;
}

// ProcessBTNClick identifies a record by the hidden columns SRT, SRT2 and PRNO, so these must stay
// even though nobody sees them. PRONO is the number on display; PRNO is the one handed to the
// change.
QList<TGridColumn> on2919Columns()
{
    TGridColumn tick = TGridColumn::tick();
    tick.tag = 0; // the first header click after opening unticks every row
    tick.footerFormat = QStringLiteral(",#;");
    return {tick,
            TGridColumn::text("SRNM", "구분", 50),
            TGridColumn::text("SRNM2", "구분2", 50),
            TGridColumn::text("PRONO", "DataNo", 90),
            TGridColumn::text("CLNM", "광고주", 110),
            TGridColumn::text("BRNM", "브랜드명", 90),
            TGridColumn::text("NEYG", "내용", 160),
            TGridColumn::text("SANM", "담당자", 64),
            TGridColumn::text("TMNM", "팀명", 80),
            TGridColumn::text("BNNM", "본부명", 80),
            on2919Money("CGMT", "광고(청구)비"),
            on2919Money("JSMT", "충전/정산/외주"),
            on2919Money("NASU", "내수"),
            TGridColumn::hidden("TKEY"),
            TGridColumn::hidden("SRT"),
            TGridColumn::hidden("SRT2"),
            TGridColumn::hidden("PRNO"),
            TGridColumn::hidden("CLCD"),
            TGridColumn::hidden("BRCD"),
            TGridColumn::hidden("SABN"),
            TGridColumn::hidden("TMCD"),
            TGridColumn::hidden("BNCD")};
}

QCheckBox *on2919Box(QWidget *parent, const char *name, const char *caption)
{
    auto *c = new QCheckBox(QString::fromUtf8(caption), parent);
    c->setObjectName(QLatin1String(name));
    return c;
}

} // namespace

TON2919F::TON2919F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("온라인 담당자 팀코드 변경(ON2919F)"));
    auto *outer = new QVBoxLayout(this);

    auto *search = new QGroupBox(QStringLiteral("조회조건"), this);
    auto *sg = new QGridLayout(search);
    ac_styy = combo(search, "ac_styy", {});
    ac_stmm = combo(search, "ac_stmm", {});
    ac_enyy = combo(search, "ac_enyy", {});
    ac_enmm = combo(search, "ac_enmm", {});
    PeriodBoxes::limit(ac_styy, ac_stmm);
    PeriodBoxes::limit(ac_enyy, ac_enmm);
    fillYear(ac_styy);
    fillYear(ac_enyy);
    fillMonth(ac_stmm);
    fillMonth(ac_enmm);
    ac_clcd = edit(search, "ac_clcd", 5);
    ac_clnm = edit(search, "ac_clnm");
    ac_brcd = edit(search, "ac_brcd", 3);
    ac_brnm = edit(search, "ac_brnm");
    ac_tmcd = edit(search, "ac_tmcd", 4);
    ac_tmnm = edit(search, "ac_tmnm");
    ac_bncd = edit(search, "ac_bncd", 4);
    ac_dmdg = edit(search, "ac_dmdg");
    ac_sabn = edit(search, "ac_sabn", 6);
    CB_vann = on2919Box(search, "CB_vann", "배너");
    CB_keyw = on2919Box(search, "CB_keyw", "키워드");
    CB_vira = on2919Box(search, "CB_vira", "바이럴");
    searchBtn = new QPushButton(QStringLiteral("조회"), search);
    searchBtn->setObjectName("searchBtn");
    // The "~" label is created without a parent; it gets one when the layout takes it in.
    row(sg, 0, QStringLiteral("년월"), {ac_styy, ac_stmm, new QLabel(QStringLiteral("~")), ac_enyy, ac_enmm});
    row(sg, 0, QStringLiteral("광고주"), {ac_clcd, ac_clnm}, 6);
    row(sg, 0, QStringLiteral("브랜드"), {ac_brcd, ac_brnm}, 9);
    row(sg, 1, QStringLiteral("팀코드"), {ac_tmcd, ac_tmnm, ac_bncd});
    row(sg, 1, QStringLiteral("담당자"), {ac_dmdg, ac_sabn}, 6);
    row(sg, 1, QStringLiteral("매체"), {CB_vann, CB_keyw, CB_vira, searchBtn}, 9);
    outer->addWidget(search);

    auto *target = new QGroupBox(QStringLiteral("변경조건"), this);
    auto *tg = new QGridLayout(target);
    ac_aenm = edit(target, "ac_aenm");
    ac_aesb = edit(target, "ac_aesb", 6);
    ac_aebu = edit(target, "ac_aebu", 4);
    ac_aetm = edit(target, "ac_aetm");
    ac_aebn = edit(target, "ac_aebn", 4);
    ProcessBTN = new QPushButton(QStringLiteral("변경"), target);
    ProcessBTN->setObjectName("ProcessBTN");
    row(tg, 0, QStringLiteral("변경 담당자"), {ac_aenm, ac_aesb});
    row(tg, 0, QStringLiteral("변경팀"), {ac_aebu, ac_aetm, ac_aebn, ProcessBTN}, 3);
    outer->addWidget(target);

    View1 = new TGridView(this);
    View1->setObjectName("View1");
    View1->setColumns(on2919Columns());
    outer->addWidget(View1, 1);

    onEnter(ac_clcd, [this] { clientEnter(); });
    onEnter(ac_brcd, [this] { brandEnter(); });
    // The slot decides which reply code fills the inputs: 0 answers as VTMCD0 or VSANM0, 1 as
    // VTMCD1 or VSANM1. The last argument is where the focus goes next, so the search inputs lead
    // to searchBtn and the change inputs to ProcessBTN.
    onEnter(ac_tmcd, [this] { teamEnter(ac_tmcd, ac_tmnm, ac_bncd, 0, ac_dmdg); });
    onEnter(ac_aebu, [this] { teamEnter(ac_aebu, ac_aetm, ac_aebn, 1, ProcessBTN); });
    onEnter(ac_dmdg, [this] { personEnter(ac_dmdg, ac_sabn, 0, searchBtn); });
    onEnter(ac_aenm, [this] { personEnter(ac_aenm, ac_aesb, 1, ac_aebu); });
    // Editing a code or a name drops what the last look-up filled in beside it.
    connect(ac_tmcd, &QLineEdit::textEdited, this, [this] { ac_tmnm->clear(); ac_bncd->clear(); });
    // textEdited reports typing only, not setText. That is why a look-up can write the code and
    // the values beside it without wiping them again.
    connect(ac_aebu, &QLineEdit::textEdited, this, [this] { ac_aetm->clear(); ac_aebn->clear(); });
    connect(ac_dmdg, &QLineEdit::textEdited, this, [this] { ac_sabn->clear(); });
    connect(ac_aenm, &QLineEdit::textEdited, this, [this] { ac_aesb->clear(); });
    connect(searchBtn, &QPushButton::clicked, this, &TON2919F::searchBtnClick);
    connect(ProcessBTN, &QPushButton::clicked, this, &TON2919F::ProcessBTNClick);

    TPublicFUNC::LoadGridLayouts(this, {View1}, kOn2919LayoutVariant);
    TPublicFUNC::AddGridInitMenu(this, {View1}, kOn2919LayoutVariant);
    auto *excel = new QAction(QStringLiteral("ExcelDown"), this);
    connect(excel, &QAction::triggered, this, &TON2919F::ExcelDown);
    View1->tableView()->addAction(excel);
    // Runs once the event loop is reached, after the constructor has returned. With CB_vann as the
    // context object, the call is dropped if the form is destroyed before that.
    QTimer::singleShot(0, CB_vann, [this] { CB_vann->setFocus(); });
}

// View1 is a child widget and is destroyed only after this body, so its layout can still be read.
TON2919F::~TON2919F() { TPublicFUNC::SaveGridLayouts(this, {View1}, kOn2919LayoutVariant); }

// The namespace has to be written out, because inside the class the plain name finds this method
// and not the helper. The focus moves to the brand only when a code is there, so a look-up without
// a result keeps the user here.
void TON2919F::clientEnter()
{
    OnlineUi::clientEnter(this, ac_clcd, ac_clnm, 0, QStringLiteral("A"));
    if (!ac_clcd->text().trimmed().isEmpty())
        ac_brcd->setFocus();
}

// A brand is looked up within a client, so the client code must be filled first. An empty brand
// code opens the pop-up; a typed one is looked up directly.
void TON2919F::brandEnter()
{
    const QString clcd = ac_clcd->text().trimmed(), brcd = ac_brcd->text().trimmed();
    if (clcd.isEmpty()) {
        TfrmRs::Info(QStringLiteral("광고주코드가 있어야 합니다."));
        return;
    }
    if (brcd.isEmpty()) {
        openPopup(QStringLiteral("TSRbrcdF"), [&](const TFormClass &c) { TLoad::GetObj().MDForm(c, className(), 0, clcd, brcd); });
    } else {
        const QString name = TPublicFUNC::Get_brnm(clcd, brcd);
        // An unknown code is only labelled "브랜드없음": it stays in the input, the focus still moves
        // on, and a search will use it.
        ac_brnm->setText(name.isEmpty() ? QStringLiteral("브랜드없음") : name);
    }
    // Read from the input again and not from brcd, which was taken before the pop-up could put a
    // choice there.
    if (!ac_brcd->text().trimmed().isEmpty())
        ac_tmcd->setFocus();
}

// Serves the search team and the change team alike; the caller passes the inputs, the slot and the
// next focus. With an empty code the pop-up opens and the focus then moves on, even if nothing was
// chosen.
void TON2919F::teamEnter(QLineEdit *code, QLineEdit *name, QLineEdit *bncd, int slot, QWidget *next)
{
    if (code->text().trimmed().isEmpty()) {
        openPopup(QStringLiteral("TSRtmcdF"),
                  [&](const TFormClass &c) { TLoad::GetObj().MDForm(c, className(), slot, bncd->text().trimmed()); });
    } else {
        // The result is left in shared storage and not returned, so it is read right after the
        // call, before another look-up can replace it.
        TPublicFUNC::Get_tmcd_tmnm(bncd->text().trimmed(), code->text().trimmed());
        const TPublicVar &v = PublicVar();
        code->setText(v.TeamRet[2]);
        name->setText(v.TeamRet[1]);
        bncd->setText(v.TeamRet[3]);
        // The inputs have already been overwritten at this point. An empty name means no team was
        // found, and the focus stays so that the code can be typed again.
        if (name->text().isEmpty()) {
            TfrmRs::Info(QStringLiteral("팀코드가 없습니다."));
            return;
        }
    }
    next->setFocus();
}

// Resolves a typed name to an employee number, or opens the pop-up when the name is empty. Name
// and number are separate inputs, and the search and the change use only the number.
void TON2919F::personEnter(QLineEdit *name, QLineEdit *sabn, int slot, QWidget *next)
{
    const QString typed = name->text().trimmed();
    if (typed.isEmpty()) {
        openPopup(QStringLiteral("TSRnameF"), [&](const TFormClass &c) { TLoad::GetObj().MDForm(c, className(), slot, QString()); });
    } else {
        TPublicFUNC::Get_sanm(typed, className(), slot);
        const TPublicVar &v = PublicVar();
        // One match is filled in here. A count of 2 passes without a message and without filling
        // anything; Get_sanm was given the class name and slot, so a choice can still arrive
        // through ReceiveMsg. Any other count is reported and keeps the focus.
        if (v.SanmCount == 1) {
            name->setText(v.EmpRet[2]);
            sabn->setText(v.EmpRet[1]);
        } else if (v.SanmCount != 2) {
            TfrmRs::Info(QStringLiteral("담당자를 찾을 수 없습니다. 성명을 확인해 주세요.!!"));
            return;
        }
    }
    next->setFocus();
}

void TON2919F::searchBtnClick()
{
    // A search begins here, refused or not: the rows shown before (and ticked for a change) go first.
    View1->clear();
    // Stays false on each refusal below, so after a rejected search neither a change nor an export
    // can start.
    m_open = false;
    if (!CB_vann->isChecked() && !CB_keyw->isChecked() && !CB_vira->isChecked()) {
        TfrmRs::Info(QStringLiteral("한 개의 매체에는 Check 해야 합니다."));
        return;
    }
    OnlineOwner::TFilter f;
    // Each bound read as a month ("3" is "03"); one that is none gives no key and is refused.
    f.from = TypedPeriod::keyOf(PeriodBoxes::text(ac_styy), PeriodBoxes::text(ac_stmm));
    f.to = TypedPeriod::keyOf(PeriodBoxes::text(ac_enyy), PeriodBoxes::text(ac_enmm));
    // A valid key is a four-digit year and a two-digit month: "2016" and "3" give "201603", six
    // characters. A bound that cannot be read has no key and fails this test.
    if (f.from.size() != 6) {
        TfrmRs::Info(QStringLiteral("시작년월이 맞지 않습니다."));
        return;
    }
    if (f.to.size() != 6) {
        TfrmRs::Info(QStringLiteral("종료년월이 맞지 않습니다."));
        return;
    }
    f.banner = CB_vann->isChecked();
    f.keyword = CB_keyw->isChecked();
    f.viral = CB_vira->isChecked();
    // The filter takes codes, not names. A person's name typed without Enter leaves ac_sabn empty,
    // so it does not narrow the search.
    f.clcd = ac_clcd->text();
    f.brcd = ac_brcd->text();
    f.sabn = ac_sabn->text();
    f.bncd = ac_bncd->text();
    f.tmcd = ac_tmcd->text();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool ok = list(View1, [&] { return OnlineOwner::list(f); });
    // Each override cursor needs its own restore; it is done before the message below, so the user
    // does not answer it under a wait cursor.
    QApplication::restoreOverrideCursor();
    // A search that finds nothing still counts as open; ProcessBTNClick is then stopped by its
    // check for ticked rows.
    m_open = ok;
    if (ok && View1->rowCount() == 0)
        TfrmRs::DevMsg(QStringLiteral("조회결과가 없습니다."), QStringLiteral("안내메시지"));
}

// Checks everything first, asks for confirmation, and only then writes. Nothing is changed on any
// of the early returns.
void TON2919F::ProcessBTNClick()
{
    if (!m_open) {
        TfrmRs::Info(QStringLiteral("먼저 조회를 해 주세요.!!"));
        return;
    }
    const int ticked = View1->tickCount();
    if (ticked == 0) {
        TfrmRs::Info(QStringLiteral("변경 할 데이터를 Check 해 주세요!!"));
        return;
    }
    // The person may be left out if the user agrees, whereas team and division below are required.
    if (ac_aesb->text().trimmed().isEmpty()
        && !TfrmRs::Question(QStringLiteral("변경 담당자코드가 없습니다 그냥 변경 하시겠습니까?")))
        return;
    if (ac_aebu->text().trimmed().isEmpty()) {
        TfrmRs::Info(QStringLiteral("변경팀이 없습니다. 팀코드에서 Enter를 눌러 주세요!!"));
        ac_aebu->setFocus();
        return;
    }
    // Typing in ac_aebu empties ac_aebn, so a code edited after its look-up stops here until Enter
    // has resolved it. This keeps a new team from being saved with the former team's division. The
    // focus goes to ac_aebu because Enter there fills both.
    if (ac_aebn->text().trimmed().isEmpty()) {
        TfrmRs::Info(QStringLiteral("변경본부가 없습니다. 팀코드에서 Enter를 눌러 주세요!!"));
        ac_aebu->setFocus();
        return;
    }
    if (!TfrmRs::Question(QStringLiteral("Check한 데이터 %1건을 변경 하시겠습니까 ?").arg(ticked)))
        return;

    // Copied out of the grid before the run handles any events, so the set being changed stays
    // fixed from here on.
    QList<OnlineOwner::TRecord> records;
    for (int rec : View1->tickedRecords())
        records.append({View1->value(rec, "SRT").toString(), View1->value(rec, "SRT2").toString(), View1->value(rec, "PRNO").toString()});
    TFmRuning *notice = TFmRuning::open();
    notice->setStage(QStringLiteral("데이터를 변경하고 있습니다.!!"));
    // Lets the notice appear on screen before the work starts to occupy this thread.
    QApplication::processEvents();
    QString error;
    // The window stays live during the run: pending events run between rows, at most every
    // few milliseconds (running them before each of thousands of rows cost more than the
    // updates). The notice blocks every other window's input and stays until the change ends.
    QElapsedTimer since;
    since.start();
    // The order of the braces is person, division, team, unlike the screen, where the team comes
    // before the division. The person is empty if the user agreed to go on without one.
    const bool ok = OnlineOwner::change(records, {ac_aesb->text(), ac_aebn->text(), ac_aebu->text()}, &error, [&](int i) {
        if (since.elapsed() < 15)
            return;
        // The notice is fetched anew each time, as handling events may have closed it since.
        // Record 250 of 1000 sets the progress to 25.
        if (TFmRuning *n = TFmRuning::current())
            n->setProgress(int(double(i) / records.size() * 100));
        QApplication::processEvents();
        // Restarted after the events have run, so the time they took does not count towards the
        // next 15 milliseconds.
        since.restart();
    });
    // Closed before the result is shown, because the notice blocks input to other windows, the
    // message included.
    if (TFmRuning *n = TFmRuning::current())
        n->close();
    QApplication::processEvents();
    if (ok)
        TfrmRs::DevMsg(QStringLiteral("변경 되었습니다."), QStringLiteral("안내메시지"));
    else
        showWriteFailure(error);
}

void TON2919F::ExcelDown()
{
    // An empty result passes this check too, since m_open only says that a search went through.
    if (!m_open) {
        TfrmRs::Info(QStringLiteral("먼저 조회를 해 주세요."));
        return;
    }
    TPublicFUNC::Excel_GridDown(View1, QStringLiteral("담당자 팀코드 변경 현황"), QString());
}

// Receives the toolbar refresh and the choices made in pop-ups. The final digit of a reply code is
// the slot given when the look-up was opened.
void TON2919F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        // None of the toolbar buttons apply here; searching, changing and exporting have their own
        // controls on the form.
        BtnShow(0, 0, 0, 0, 0, 0);
    } else if (code == QLatin1String("VCLCD0")) {
        ac_clcd->setText(params.Values("CLCD"));
        ac_clnm->setText(params.Values("CLNM"));
    } else if (code == QLatin1String("VBRCD0")) {
        ac_brcd->setText(params.Values("BRCD"));
        ac_brnm->setText(params.Values("BRNM"));
    } else if (code == QLatin1String("VSANM0")) {
        // The number is set together with the name; a name alone would have no effect on the
        // search.
        ac_dmdg->setText(params.Values("SANM"));
        ac_sabn->setText(params.Values("SABN"));
    } else if (code == QLatin1String("VSANM1")) {
        ac_aenm->setText(params.Values("SANM"));
        ac_aesb->setText(params.Values("SABN"));
    } else if (code == QLatin1String("VTMCD0")) {
        ac_tmcd->setText(params.Values("TMCD"));
        ac_tmnm->setText(params.Values("TMNM"));
        ac_bncd->setText(params.Values("BNCD"));
    } else if (code == QLatin1String("VTMCD1")) {
        // The names are easy to mix up: ac_aebu holds the team code, ac_aetm the team name and
        // ac_aebn the division code.
        ac_aebu->setText(params.Values("TMCD"));
        ac_aetm->setText(params.Values("TMNM"));
        ac_aebn->setText(params.Values("BNCD"));
    }
}
