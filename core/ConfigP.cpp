/*
 * Shows and saves the program's general settings. The constructor builds the widgets and
 * FormCreate fills them: the keyboard option through THelp, the rest from the trcont row with
 * tr_kubn "01". The save button writes only that row. The keyboard option is stored when the form
 * closes, and the main form is then sent a message.
 */
#include "core/ConfigP.h"
#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Help.h"
#include "core/PublicVar.h"
#include "core/Resource.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TSRConfigF);

// Keeps this unit in every program that links the core, so the menu finds the form by name.
extern "C" void tovanel_link_ConfigP() {}

namespace {
// Shared by FormCreate and closeEvent, so that the option is read back from where it was written.
const char *const kConfigSection = "srconfigf";
const char *const kKeyboard = "ckkeyboard";
// An unticked box is stored as empty text; FormCreate takes only "Y" as ticked.
QString yes(const QCheckBox *b) { return b->isChecked() ? QStringLiteral("Y") : QString(); }
} // namespace

TSRConfigF::TSRConfigF(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("환경설정(SRConfigF)"));
    auto *lay = new QVBoxLayout(this);
    auto *heading = new QLabel(QStringLiteral("프로그램에 사용되는 일반적안 환경설정 "), this);
    QFont hf = heading->font();
    hf.setBold(true);
    heading->setFont(hf);
    lay->addWidget(heading);

    auto *group = new QGroupBox(QStringLiteral("옵션선택"), this);
    auto *g = new QGridLayout(group);
    // The current grid row. label() reads it by reference, and the last widget of a row moves it
    // on, so a label must come before its widgets.
    int row = 0;
    auto label = [&](const QString &text) { g->addWidget(new QLabel(text, group), row, 0); };

    label(QStringLiteral("한글, 영문"));
    ckKeyBoard = new QCheckBox(QStringLiteral("한글 우선 적용"), group);
    g->addWidget(ckKeyBoard, row++, 1, 1, 2);

    label(QStringLiteral("제작마감기준"));
    dt1_1 = new QCheckBox(QStringLiteral("정산일"), group);
    dt1_2 = new QCheckBox(QStringLiteral("청구일"), group);
    g->addWidget(dt1_1, row, 1);
    // Only the second box moves the row on, which keeps the pair side by side.
    g->addWidget(dt1_2, row++, 2);

    label(QStringLiteral("가 정산"));
    ac_gjsn = new QCheckBox(QStringLiteral("가정산적용"), group);
    g->addWidget(ac_gjsn, row++, 1, 1, 2);

    label(QStringLiteral("기본결재란 이외"));
    ac_kulg = new QCheckBox(QStringLiteral("사용"), group);
    g->addWidget(ac_kulg, row++, 1, 1, 2);

    label(QStringLiteral("권  한"));
    ac_power = new QCheckBox(QStringLiteral("권한적용"), group);
    ac_power->setToolTip(QStringLiteral("권한적용을 하지 않으면 System메뉴외 모든것 사용가능"));
    g->addWidget(ac_power, row++, 1, 1, 2);

    label(QStringLiteral("견적입력시 정산입력"));
    ac_jsin = new QCheckBox(QStringLiteral("사용"), group);
    ac_jsin->setToolTip(QStringLiteral("견적서에서 데이터를 입력하면 정산서로 자동으로 넘어 갑니다"));
    g->addWidget(ac_jsin, row++, 1, 1, 2);

    label(QStringLiteral("본인팀조회"));
    ac_team = new QCheckBox(QStringLiteral("본인팀조회"), group);
    ac_team->setToolTip(QStringLiteral("조회시 본인팀의 데이터를 조회 합니다"));
    g->addWidget(ac_team, row++, 1, 1, 2);

    label(QStringLiteral("지급만기일"));
    ac_matu = new QLineEdit(group);
    ac_matu->setMaximumWidth(60);
    auto *days = new QHBoxLayout;
    days->addWidget(ac_matu);
    days->addWidget(new QLabel(QStringLiteral("일"), group));
    days->addStretch(1);
    g->addLayout(days, row++, 1, 1, 2);

    label(QStringLiteral("경비 Tools 사용자"));
    ac_tlid = new QLineEdit(group);
    ac_tlid->setMaxLength(20);
    g->addWidget(ac_tlid, row++, 1, 1, 2);
    label(QStringLiteral("경비담당 사번"));
    ac_exsb = new QLineEdit(group);
    ac_exsb->setMaxLength(10);
    g->addWidget(ac_exsb, row++, 1, 1, 2);
    lay->addWidget(group);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cxButton1 = new QPushButton(QStringLiteral("저장"), this);
    BtnClose = new QPushButton(QStringLiteral("종료"), this);
    buttons->addWidget(cxButton1);
    buttons->addWidget(BtnClose);
    lay->addLayout(buttons);

    connect(cxButton1, &QPushButton::clicked, this, [this] { cxButton1Click(); });
    connect(BtnClose, &QPushButton::clicked, this, &TSRConfigF::BtnCloseClick);
    // clicked answers the user alone. The setChecked calls in FormCreate and in the two handlers
    // do not raise it, so the handlers cannot set each other off.
    connect(dt1_1, &QCheckBox::clicked, this, &TSRConfigF::dt1_1Click);
    connect(dt1_2, &QCheckBox::clicked, this, &TSRConfigF::dt1_2Click);
    // Comes last because it fills the widgets made above.
    FormCreate();
}

TSRConfigF::~TSRConfigF() = default;

void TSRConfigF::FormCreate()
{
    // Read ahead of the query, so it is set even when trcont has no row yet.
    ckKeyBoard->setChecked(THelp::F_GETBOOL(kConfigSection, kKeyboard));
    // The expense options grant rights; only an administrator may change them.
    const bool admin = PublicVar().SessionLevel == QLatin1String("A");
    ac_tlid->setEnabled(admin);
    ac_exsb->setEnabled(admin);
    // The values are read by position below: 0 is tr_dat1, 1 to 5 are tr_ret2 to tr_ret6, 6 is
    // tr_ret7, 7 and 8 are tr_tlid and tr_exsb. A new column belongs at the end.
    QSqlQuery q = Db::exec(QStringLiteral("SELECT tr_dat1, tr_ret2, tr_ret3, tr_ret4, tr_ret5, tr_ret6, tr_ret7, tr_tlid, "
                                          "tr_exsb FROM trcont WHERE tr_kubn = :p_tr_kubn"),
                           {{":p_tr_kubn", QStringLiteral("01")}});
    // Without a row the fields keep their initial state, and the first save inserts one.
    if (!Db::next(q))
        return;
    ac_tlid->setText(q.value(7).toString().trimmed());
    ac_exsb->setText(q.value(8).toString().trimmed());
    const QString dat1 = q.value(0).toString().trimmed();
    // Any stored value but "1" or "2" leaves both boxes unticked, and saving is refused until one
    // is chosen.
    dt1_1->setChecked(dat1 == QLatin1String("1"));
    dt1_2->setChecked(dat1 == QLatin1String("2"));
    // The order must follow tr_ret2 to tr_ret6 in the SELECT: i = 2 reads position 3, tr_ret4,
    // into ac_power.
    QCheckBox *boxes[5] = {ac_gjsn, ac_kulg, ac_power, ac_jsin, ac_team};
    for (int i = 0; i < 5; ++i)
        boxes[i]->setChecked(q.value(1 + i).toString().trimmed() == QLatin1String("Y"));
    ac_matu->setText(q.value(6).toString());
}

// The two closing-date boxes exclude each other, but unticking one does not tick the other. Both
// can be off, which cxButton1Click checks.
void TSRConfigF::dt1_1Click()
{
    if (dt1_1->isChecked())
        dt1_2->setChecked(false);
}

void TSRConfigF::dt1_2Click()
{
    if (dt1_2->isChecked())
        dt1_1->setChecked(false);
}

// Returns true only when the write went through; a missing closing-date choice ends it before
// anything is written.
bool TSRConfigF::cxButton1Click()
{
    if (!dt1_1->isChecked() && !dt1_2->isChecked()) {
        TfrmRs::Info(QStringLiteral("마감일자조건이 Check 되어야 합니다.!"));
        return false;
    }
    // One set of values serves both the UPDATE and the INSERT, so the two statements must use the
    // same bind names.
    const TBinds values = {{":p_tr_kubn", QStringLiteral("01")},
                           {":p_tr_dat1", dt1_1->isChecked() ? QStringLiteral("1") : QStringLiteral("2")},
                           {":p_tr_ret2", yes(ac_gjsn)},
                           {":p_tr_ret3", yes(ac_kulg)},
                           {":p_tr_ret4", yes(ac_power)},
                           {":p_tr_ret5", yes(ac_jsin)},
                           {":p_tr_ret6", yes(ac_team)},
                           {":p_tr_ret7", ac_matu->text()}};
    // All statements share one transaction, so the general options and the expense fields are
    // saved together.
    const bool ok = runWrite([&](TWriteTx &tx) {
        const int n = tx.execCount(QStringLiteral("UPDATE trcont SET tr_dat1 = :p_tr_dat1, tr_ret2 = :p_tr_ret2, "
                                                  "tr_ret3 = :p_tr_ret3, tr_ret4 = :p_tr_ret4, tr_ret5 = :p_tr_ret5, "
                                                  "tr_ret6 = :p_tr_ret6, tr_ret7 = :p_tr_ret7 WHERE tr_kubn = :p_tr_kubn"),
                                   values);
        // No row was matched, so the settings row does not exist yet and is added.
        if (n == 0)
            tx.exec(QStringLiteral("INSERT INTO trcont (tr_kubn, tr_dat1, tr_ret2, tr_ret3, tr_ret4, tr_ret5, tr_ret6, "
                                   "tr_ret7) VALUES (:p_tr_kubn, :p_tr_dat1, :p_tr_ret2, :p_tr_ret3, :p_tr_ret4, "
                                   ":p_tr_ret5, :p_tr_ret6, :p_tr_ret7)"),
                    values);
        // Runs after the row is sure to exist, as it only updates. For other levels the two
        // expense columns are left out, so a save by them leaves the stored values alone.
        if (PublicVar().SessionLevel == QLatin1String("A"))
            tx.exec(QStringLiteral("UPDATE trcont SET tr_tlid = :p_tr_tlid, tr_exsb = :p_tr_exsb WHERE tr_kubn = :p_tr_kubn"),
                    {{":p_tr_kubn", QStringLiteral("01")},
                     {":p_tr_tlid", ac_tlid->text().trimmed()},
                     {":p_tr_exsb", ac_exsb->text().trimmed()}});
    });
    // The form stays open after a save, and the keyboard option is still unsaved at this point.
    if (ok)
        TfrmRs::DevMsg(QStringLiteral("처리 되었습니다"), QStringLiteral("안내메시지"));
    return ok;
}

void TSRConfigF::BtnCloseClick() { close(); }

void TSRConfigF::closeEvent(QCloseEvent *event)
{
    // Lets the saving and the message happen once, even if a further close event arrives.
    if (!m_closed) {
        m_closed = true;
        // Stored on closing whether or not the save button was pressed.
        THelp::F_SETBOOL(kConfigSection, kKeyboard, ckKeyBoard->isChecked());
        // Emptied first so that the message carries the Code entry alone; it must be filled before
        // SendMsgTo.
        Params.Clear();
        Params.setValues(QStringLiteral("Code"), QStringLiteral("RESET_QUICK2"));
        SendMsgTo(QStringLiteral("TfrmMain"));
    }
    TMsgForm::closeEvent(event);
}
