/*
 * Keeps the list of rep codes, each with its media company code, in one dialog. A click in the
 * grid fills the fields, a button hands the field texts to MediaCodes, and finish() turns the
 * returned TWriteResult into a notice or a fresh read of the list. A TDbError from a write ends in
 * a warning and leaves the fields as typed. The company name is filled in from the grid or the
 * look-up, but no write receives it.
 */
#include "media/codes/ME252P.h"

#include "core/ClassRegistry.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "master/ClientUi.h"
#include "master/lookups/SRclcdP.h"
#include "media/codes/MediaCodes.h"
#include "media/MediaRecord.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TME252F);

using namespace ClientUi;

TME252F::TME252F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("REP사관리(ME252F)"));
    auto *outer = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    ac_rscd = edit(this, "ac_rscd", 4);
    ac_mscd = edit(this, "ac_mscd", 5);
    ac_msnm = edit(this, "ac_msnm", 40);
    ac_rscd->setMaximumWidth(60);
    ac_mscd->setMaximumWidth(60);
    row(g, 0, QStringLiteral("REP사코드"), {ac_rscd, new QLabel(QStringLiteral("※ 랩사코드는 1000 2000 형식이다"), this)});
    row(g, 1, QStringLiteral("매체사코드"), {ac_mscd, ac_msnm});
    outer->addLayout(g);
    auto *buttons = new QHBoxLayout;
    InsBtn = new QPushButton(QStringLiteral("입력"), this);
    ModBtn = new QPushButton(QStringLiteral("수정"), this);
    DelBtn = new QPushButton(QStringLiteral("삭제"), this);
    CloseBtn = new QPushButton(QStringLiteral("종료"), this);
    buttons->addStretch();
    for (QPushButton *b : {InsBtn, ModBtn, DelBtn, CloseBtn})
        buttons->addWidget(b);
    outer->addLayout(buttons);
    View1 = new TGridView(this);
    View1->setObjectName("View1");
    View1->setColumns({TGridColumn::text("RE_CODE", "코드", 60), TGridColumn::text("RE_MSCD", "매체사코드", 80),
                       TGridColumn::text("AD_CLNM", "Rep사명", 200)});
    outer->addWidget(View1, 1);
    resize(420, 420);

    connect(InsBtn, &QPushButton::clicked, this, &TME252F::InsBtnClick);
    connect(ModBtn, &QPushButton::clicked, this, &TME252F::ModBtnClick);
    connect(DelBtn, &QPushButton::clicked, this, &TME252F::DelBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(View1, &TGridView::cellClicked, this, [this](int record, int) { View1CellClick(record); });
    Keys::enter(ac_rscd, [this] { focusNextChild(); });
    Keys::enter(ac_msnm, [this] { focusNextChild(); });
    // The media company: a typed code gets its name, an empty one opens the look-up; then on.
    Keys::enter(ac_mscd, [this] {
        const QString code = ac_mscd->text().trimmed();
        if (code.isEmpty())
            TLoad::GetObj().MDForm(formClassOf<TSRclcdF>(), className(), 0, QStringLiteral("B"));
        else
            ac_msnm->setText(TPublicFUNC::Get_clnm(code));
        focusNextChild();
    });
    // The first read passes false for ordered; the reads after a write, from finish(), pass true.
    OpenList(false);
}

TME252F::~TME252F() = default;

void TME252F::showEvent(QShowEvent *event)
{
    TMsgForm::showEvent(event);
    // rect() starts at 0,0, so its centre is half the dialog's size. On an available area of 1920
    // by 1040 at the origin, a 420 by 420 dialog moves to (959,519) - (209,209) = (750,310).
    if (QScreen *s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}

void TME252F::OpenList(bool ordered)
{
    TGridView::search({View1}, [&] {
        QSqlQuery q = MediaCodes::listReps(ordered);
        View1->loadQuery(q);
    });
}

void TME252F::View1CellClick(int record)
{
    ac_rscd->setText(View1->value(record, "RE_CODE").toString());
    ac_mscd->setText(View1->value(record, "RE_MSCD").toString());
    ac_msnm->setText(View1->value(record, "AD_CLNM").toString());
}

void TME252F::finish(const TWriteResult &r)
{
    // The result names the field to correct, which is looked up among the children by object name,
    // so renaming an edit breaks this. An outcome that is neither refused nor done shows nothing
    // and keeps the list.
    if (r.outcome == TWriteOutcome::Refused) {
        TfrmRs::Info(r.message);
        if (auto *w = findChild<QWidget *>(r.focus))
            w->setFocus();
    }
    // No notice on success: the list, read again, shows the result.
    if (r.done())
        OpenList(true);
}

void TME252F::InsBtnClick()
{
    // The dialog's own buttons write, so they ask the user's rights on this screen themselves.
    if (!MediaRecord::screenRight(className(), 1))
        return;
    try {
        finish(MediaCodes::insertRep(ac_rscd->text(), ac_mscd->text()));
    } catch (const TDbError &e) {
        TfrmRs::Warning(e.message);
    }
}

void TME252F::ModBtnClick()
{
    if (!MediaRecord::screenRight(className(), 1))
        return;
    try {
        finish(MediaCodes::updateRep(ac_rscd->text(), ac_mscd->text()));
    } catch (const TDbError &e) {
        TfrmRs::Warning(e.message);
    }
}

void TME252F::DelBtnClick()
{
    // Deleting asks for right 3, where insert and update ask for right 1.
    if (!MediaRecord::screenRight(className(), 3))
        return;
    try {
        // Only the rep code goes in. The question is passed as a callback, so deleteRep() settles
        // the wording and the moment of asking.
        finish(MediaCodes::deleteRep(ac_rscd->text(), [](const QString &q) { return TfrmRs::Question(q); }));
    } catch (const TDbError &e) {
        TfrmRs::Warning(e.message);
    }
}

void TME252F::ReceiveMsg(const QString &code, TValueList &params)
{
    // The digit is the slot number given to MDForm() by the Enter handler of ac_mscd. Other codes
    // are dropped here and do not reach TMsgForm.
    if (code == QLatin1String("VCLCD0")) {
        ac_mscd->setText(params.Values("CLCD"));
        ac_msnm->setText(params.Values("CLNM"));
    }
}
