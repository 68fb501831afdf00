/*
 * Records changes to settlement contracts: the left side searches the recorded ones, the right
 * side enters, updates or deletes the change of one job, vendor and change number. The opener puts
 * its values into changeEntryParams before the form is built; the first show then loads that group
 * and runs the search. Double-clicking a found row moves it into the boxes, and showGroup loads
 * its lines and marks the boxes as the loaded key. ProcessLine updates or deletes by that key
 * alone, while entering reads the boxes. After a write both sides are loaded again.
 */
#include "production/contracts/TR10361P.h"

#include "core/ClassRegistry.h"
#include "core/entry/PeriodBoxes.h"
#include "core/report/TypedPeriod.h"
#include "core/Help.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/entry/LoadedKey.h"
#include "core/grid/Grid.h"
#include "master/ClientUi.h"
#include "master/StaffCommon.h"
#include "master/StaffUi.h"
#include "production/JobRecord.h"
#include "production/LineEditorBase.h"
#include "production/reports/ProdMeasures.h"
#include "production/ListLoad.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <optional>

TOVANEL_REGISTER_FORM(TTR10361F);

// One object for the whole program, created on the first call. The constructor of the form reads
// it once, so values set later have no effect on a form already open.
ChangeEntryParams &changeEntryParams()
{
    static ChangeEntryParams p;
    return p;
}

namespace {

const QString kEntryNotice = QStringLiteral("안내메시지");
const QString kEntryForm = QStringLiteral("TR10361F");

// The hidden columns are still read: TakeGroup copies KRNO, WJCD, ILNO, SAUU and JSDT into the
// boxes, and ProcessLine finds the written row again by TKEY.
QList<TGridColumn> groupColumns()
{
    auto amount = [](const char *f, const char *c) {
        return TGridColumn::number(QString::fromLatin1(f), QString::fromUtf8(c), QStringLiteral("###,###"), 90);
    };
    return {TGridColumn::hidden(QStringLiteral("TKEY")), TGridColumn::text(QStringLiteral("JOBNO"), QStringLiteral("JOBNO"), 100),
            TGridColumn::hidden(QStringLiteral("KRNO")), TGridColumn::hidden(QStringLiteral("WJCD")),
            TGridColumn::hidden(QStringLiteral("ILNO")), TGridColumn::text(QStringLiteral("WJNM"), QStringLiteral("거래처명"), 140),
            amount("AMNT1", "정산전"), amount("AMNT2", "정산후"), TGridColumn::hidden(QStringLiteral("SAUU")),
            TGridColumn::hidden(QStringLiteral("JSDT"))};
}

QList<TGridColumn> lineColumns()
{
    auto amount = [](const char *f, const char *c) {
        TGridColumn col = TGridColumn::number(QString::fromLatin1(f), QString::fromUtf8(c), QStringLiteral("###,###"), 90);
        col.footer = TGridSummary::Sum;
        return col;
    };
    TGridColumn lino = TGridColumn::text(QStringLiteral("CT_LINO"), QStringLiteral("lino"), 40);
    lino.footer = TGridSummary::Count;
    return {lino, TGridColumn::text(QStringLiteral("CT_DESC"), QStringLiteral("내용"), 140), amount("CT_AMT1", "정산전"),
            amount("CT_AMT2", "정산후")};
}

// A width of 0 leaves the size to the layout.
QLineEdit *entryShown(QWidget *parent, const char *name, int width)
{
    QLineEdit *e = ClientUi::edit(parent, QString::fromLatin1(name));
    e->setReadOnly(true);
    if (width)
        e->setFixedWidth(width);
    return e;
}

} // namespace

TTR10361F::TTR10361F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("정산계약서 변경내용 등록(TR10361F)"));
    auto *root = new QHBoxLayout(this);

    // Left: the recorded changes.
    auto *left = new QGroupBox(QStringLiteral("조회부분"), this);
    auto *lv = new QVBoxLayout(left);
    auto *bar = new QHBoxLayout;
    auto box = [this](const char *name, int width) {
        QComboBox *c = ClientUi::combo(this, QString::fromLatin1(name), {}, 0, true);
        c->setFixedWidth(width);
        // The filter gives the box its list on focus and its Enter and Down keys; a combo box made
        // without it would have neither.
        c->installEventFilter(this);
        return c;
    };
    S_tpcd = box("S_tpcd", 50);
    S_year = box("S_year", 70);
    S_mnth = box("S_mnth", 50);
    S_year2 = box("S_year2", 70);
    S_mnth2 = box("S_mnth2", 50);
    PeriodBoxes::limit(S_year, S_mnth);
    PeriodBoxes::limit(S_year2, S_mnth2);
    S_wjcd = ClientUi::edit(this, QStringLiteral("S_wjcd"), 10);
    S_wjcd->setFixedWidth(60);
    S_wjnm = ClientUi::edit(this, QStringLiteral("S_wjnm"));
    SearchBTN = new QPushButton(QStringLiteral("조회"), this);
    SearchBTN->setObjectName(QStringLiteral("SearchBTN"));
    bar->addWidget(new QLabel(QStringLiteral("구분"), this));
    bar->addWidget(S_tpcd);
    bar->addWidget(new QLabel(QStringLiteral("정산년월"), this));
    for (QWidget *w : {static_cast<QWidget *>(S_year), static_cast<QWidget *>(S_mnth)})
        bar->addWidget(w);
    bar->addWidget(new QLabel(QStringLiteral("~"), this));
    for (QWidget *w : {static_cast<QWidget *>(S_year2), static_cast<QWidget *>(S_mnth2)})
        bar->addWidget(w);
    bar->addWidget(new QLabel(QStringLiteral("거래처"), this));
    bar->addWidget(S_wjcd);
    bar->addWidget(S_wjnm);
    bar->addWidget(SearchBTN);
    lv->addLayout(bar);
    View1 = new TGridView(this);
    View1->setObjectName(QStringLiteral("View1"));
    View1->setColumns(groupColumns());
    lv->addWidget(View1, 1);
    root->addWidget(left, 1);

    // Right: one job, vendor and change number.
    auto *right = new QGroupBox(QStringLiteral("Job no 별 처리"), this);
    auto *rv = new QVBoxLayout(right);
    auto *g = new QGridLayout;
    ac_tpcd = box("ac_tpcd", 50);
    ac_year = box("ac_year", 70);
    ac_mnth = box("ac_mnth", 50);
    PeriodBoxes::limit(ac_year, ac_mnth);
    ac_srno = ClientUi::edit(this, QStringLiteral("ac_srno"), 3);
    ac_srno->setFixedWidth(50);
    ac_wjcd = ClientUi::edit(this, QStringLiteral("ac_wjcd"), 10);
    ac_wjcd->setFixedWidth(70);
    ac_wjnm = ClientUi::edit(this, QStringLiteral("ac_wjnm"));
    ac_ilno = entryShown(this, "ac_ilno", 40);
    CloseBTN = new QPushButton(QStringLiteral("종료"), this);
    CloseBTN->setObjectName(QStringLiteral("CloseBTN"));
    ac_sauu = ClientUi::edit(this, QStringLiteral("ac_sauu"), 50);
    ac_wjmt = LineEditor::numberBox(this, "ac_wjmt", 0, 0, true);
    ac_jsdt = entryShown(this, "ac_jsdt", 90);
    ac_lino = entryShown(this, "ac_lino", 40);
    ac_amB1 = LineEditor::numberBox(this, "ac_amB1", 0, 0);
    ac_amA1 = LineEditor::numberBox(this, "ac_amA1", 0, 0);
    for (QWidget *w : {static_cast<QWidget *>(ac_amB1), static_cast<QWidget *>(ac_amA1), static_cast<QWidget *>(ac_sauu),
                       static_cast<QWidget *>(ac_wjcd)})
        w->installEventFilter(this);
    ClientUi::row(g, 0, QStringLiteral("Job No"), {ac_tpcd, ac_year, ac_mnth, ac_srno});
    ClientUi::row(g, 1, QStringLiteral("거래처"), {ac_wjcd, ac_wjnm, new QLabel(QStringLiteral("ilno"), this), ac_ilno, CloseBTN});
    ClientUi::row(g, 2, QStringLiteral("정산사유"), {ac_sauu});
    ClientUi::row(g, 3, QStringLiteral("외주"), {ac_wjmt, new QLabel(QStringLiteral("정산"), this), ac_jsdt,
                                                 new QLabel(QStringLiteral("lino"), this), ac_lino});
    rv->addLayout(g);
    rv->addWidget(new QLabel(QStringLiteral("◇ 프로젝트 완료에따른 실비 정산"), this));
    auto *amounts = new QGridLayout;
    ClientUi::row(amounts, 0, QStringLiteral("정산 전"), {ac_amB1});
    ClientUi::row(amounts, 1, QStringLiteral("정산 후"), {ac_amA1});
    rv->addLayout(amounts);
    auto *buttons = new QHBoxLayout;
    InsertBTN = new QPushButton(QStringLiteral("입력"), this);
    UpdateBTN = new QPushButton(QStringLiteral("수정"), this);
    DeleltleBTN = new QPushButton(QStringLiteral("삭제"), this);
    InsertBTN->setObjectName(QStringLiteral("InsertBTN"));
    UpdateBTN->setObjectName(QStringLiteral("UpdateBTN"));
    DeleltleBTN->setObjectName(QStringLiteral("DeleltleBTN"));
    for (QPushButton *b : {InsertBTN, UpdateBTN, DeleltleBTN}) {
        buttons->addWidget(b);
        // The caption itself tells ProcessLine what to do, by way of actionOf, and also appears in
        // the closing message. A changed button text therefore needs a matching change in
        // actionOf.
        connect(b, &QPushButton::clicked, this, [this, b] { ProcessLine(b->text()); });
    }
    buttons->addStretch(1);
    rv->addLayout(buttons);
    rv->addWidget(new QLabel(QStringLiteral("※ 수정은 원데이터  삭제후 재입력 합니다."), this));
    View2 = new TGridView(this);
    View2->setObjectName(QStringLiteral("View2"));
    View2->setColumns(lineColumns());
    rv->addWidget(View2, 1);
    root->addWidget(right, 1);

    connect(SearchBTN, &QPushButton::clicked, this, [this] { SearchChanges(); });
    connect(CloseBTN, &QPushButton::clicked, this, &QWidget::close);
    connect(View1, &TGridView::cellDoubleClicked, this, [this](int record, int) { TakeGroup(record); });
    connect(View2, &TGridView::cellDoubleClicked, this, [this](int, int) { TakeLine(); });
    // With no code typed, Enter opens the pick list, and the choice comes back through ReceiveMsg
    // as VCLCD0. A typed code has its name looked up instead. The focus moves on to the reason
    // when the box holds a code. A TDbError becomes a message here, because an exception must not
    // leave a slot that Qt called.
    connect(ac_wjcd, &QLineEdit::returnPressed, this, [this] {
        try {
            const QString code = ac_wjcd->text().trimmed();
            if (code.isEmpty())
                StaffUi::openPopup(QStringLiteral("TSRclcdF"), className(), 0, QStringLiteral("C"));
            else
                ac_wjnm->setText(TPublicFUNC::Get_clnm(code));
            if (!ac_wjcd->text().trimmed().isEmpty())
                ac_sauu->setFocus();
        } catch (const TDbError &e) {
            TfrmRs::Error(QStringLiteral("처리실패.\r\r") + e.message);
        }
    });

    // The opening values.
    const ChangeEntryParams &p = changeEntryParams();
    // The ten characters are split into type, year, month and serial: "A202403015" gives "A",
    // "2024", "03" and "015". TakeGroup cuts KRNO the same way.
    const QString krno = JobRecord::fromDisplay(p.jobno);
    ac_tpcd->setEditText(krno.mid(0, 1));
    ac_year->setEditText(krno.mid(1, 4));
    ac_mnth->setEditText(krno.mid(5, 2));
    ac_srno->setText(krno.mid(7, 3));
    ac_wjcd->setText(p.wjcd);
    ac_wjnm->setText(p.wjnm);
    ac_ilno->setText(p.ilno);
    // This is the amount ProcessLine compares the entered "정산 후" with before it asks whether to go
    // on.
    ac_wjmt->setValue(p.wjmt);
    ac_jsdt->setText(p.jsdt);
    ac_sauu->setText(QStringLiteral("프로젝트 완료에따른 실비 정산"));
    S_tpcd->setEditText(p.tpcd);
    S_year->setEditText(p.year1);
    S_mnth->setEditText(p.mnth1);
    S_year2->setEditText(p.year2);
    S_mnth2->setEditText(p.mnth2);

    m_group = new TLoadedKey(this);
    // The order matters: ProcessLine reads the values by index, 0 to 3 for the job number, 4 for
    // the vendor and 5 for the change number. A box added in between would shift them.
    m_group->watch({ac_tpcd, ac_year, ac_mnth, ac_srno, ac_wjcd, ac_ilno});
    // A job number or vendor typed or picked over the group shown: its lines are no longer
    // the ones on screen, and "수정" or "삭제" has no group until one is taken again.
    connect(m_group, &TLoadedKey::dropped, this, [this] {
        View2->clear();
        ac_lino->clear();
    });
    resize(1100, 520);
}

void TTR10361F::showEvent(QShowEvent *event)
{
    TMsgForm::showEvent(event);
    // Qt sends a show event again when a hidden window is shown once more. Without this flag that
    // would move the window and load the opening group over the user's work.
    if (m_shown)
        return;
    m_shown = true;
    // Centred on the window that opened it.
    if (QWidget *owner = QApplication::activeWindow(); owner && owner != this)
        move(owner->geometry().center() - rect().center());
    ac_sauu->setFocus();
    showGroup({jobNumber(), ac_wjcd->text().trimmed(), ac_ilno->text().trimmed()});
    SearchChanges();
}

// The boxes must already hold the key when this is called, because load() takes over what the
// watched boxes contain and not the key passed in. From then on update and delete have a group to
// act on.
void TTR10361F::showGroup(const ContractChange::TKey &key)
{
    LoadLines(key);
    m_group->load();
}

// Type "A", year "2024", month "3" and serial "015" give "A202403015". The serial is only trimmed,
// not padded, so "15" stays two characters long.
QString TTR10361F::jobNumber() const
{
    // The month read as numbers ("3" is "03"); boxes that hold none give no job's number.
    const QString yymm = TypedPeriod::keyOf(ac_year->currentText(), ac_mnth->currentText());
    return ac_tpcd->currentText().trimmed() + (yymm.isEmpty() ? ac_year->currentText().trimmed() + ac_mnth->currentText().trimmed() : yymm) +
           ac_srno->text().trimmed();
}

bool TTR10361F::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees the event before the box does, so the list is filled by the time the box
    // handles its focus. This branch never returns true; the event goes on to the base class.
    if (event->type() == QEvent::FocusIn) {
        // The job-number boxes fill their lists and defaults as the editors' do.
        if (watched == ac_tpcd || watched == S_tpcd)
            LineEditor::fillJobBox(static_cast<QComboBox *>(watched), LineEditor::TJobBox::Type, true);
        else if (watched == ac_year || watched == S_year || watched == S_year2)
            LineEditor::fillJobBox(static_cast<QComboBox *>(watched), LineEditor::TJobBox::Year, false);
        else if (watched == ac_mnth || watched == S_mnth || watched == S_mnth2)
            LineEditor::fillJobBox(static_cast<QComboBox *>(watched), LineEditor::TJobBox::Month, false);
        else if (watched == ac_sauu && THelp::F_GETBOOL(QStringLiteral("srconfigf"), QStringLiteral("ckkeyboard")))
            THelp::SetImeInputMode(ac_sauu, imHangul);
    } else if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (auto *c = qobject_cast<QComboBox *>(watched)) {
            // Down and Page Down open the list; left to Qt they would change the entry while the
            // list stays closed. An open list is left alone, so its keys keep moving the
            // selection.
            if ((key->key() == Qt::Key_Down || key->key() == Qt::Key_PageDown) && !c->view()->isVisible()) {
                c->showPopup();
                return true;
            }
            if (enter) {
                // Returning true consumes the key after the focus has moved, so Enter has no
                // second effect in the box.
                THelp::focusNext(c);
                return true;
            }
        } else if (watched == ac_sauu && enter) {
            // Enter goes from the reason straight to the first amount.
            ac_amB1->setFocus();
            return true;
        } else if ((watched == ac_amB1 || watched == ac_amA1) && enter) {
            THelp::focusNext(static_cast<QWidget *>(watched));
            return true;
        }
    }
    return TMsgForm::eventFilter(watched, event);
}

void TTR10361F::ReceiveMsg(const QString &code, TValueList &params)
{
    // The answer of the pick list opened from ac_wjcd. That box is watched, so a vendor picked
    // over a loaded group drops the group and its lines until one is taken again.
    if (code == QLatin1String("VCLCD0")) {
        ac_wjcd->setText(params.Values(QStringLiteral("CLCD")));
        ac_wjnm->setText(params.Values(QStringLiteral("CLNM")));
    } else if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(1, 1, 1, 1, 1, 0);
    }
}

void TTR10361F::LoadLines(const ContractChange::TKey &key)
{
    ProdList::load(View2, [&key] { return ContractChange::lines(key); });
}

void TTR10361F::SearchChanges()
{
    ContractChange::TFilter f;
    // A bound typed is read as a month or refused, never left out unseen.
    for (const auto &[y, m] : {std::pair{S_year, S_mnth}, std::pair{S_year2, S_mnth2}})
        if (!(y->currentText() + m->currentText()).trimmed().isEmpty() && !PeriodBoxes::read(y, m)) {
            // A bound with both boxes empty passes the test, while a half-filled or unreadable one
            // ends here. The old rows are cleared so that they are not taken for the result of the
            // refused search, and the focus goes to the year of the bound at fault.
            View1->clear();
            TfrmRs::Info(TypedPeriod::refusal());
            y->setFocus();
            return;
        }
    f.from = ProdMeasures::firstDay(S_year->currentText().trimmed(), S_mnth->currentText().trimmed());
    f.to = ProdMeasures::lastDay(S_year2->currentText().trimmed(), S_mnth2->currentText().trimmed());
    const QString type = S_tpcd->currentText().trimmed().left(1);
    // An empty type box searches with "T"; otherwise the first character is used.
    f.type = type.isEmpty() ? QStringLiteral("T") : type;
    f.wjcd = S_wjcd->text().trimmed();
    ProdList::load(View1, [&f] { return ContractChange::search(f); });
}

// Fills the boxes first and loads the group last. The other way round, each box set afterwards
// would count as a change to the watched key and drop the group just loaded.
void TTR10361F::TakeGroup(int record)
{
    if (record < 0)
        return;
    auto text = [&](const char *f) { return View1->value(record, QString::fromLatin1(f)).toString(); };
    const QString krno = text("KRNO");
    ac_tpcd->setEditText(krno.mid(0, 1));
    ac_year->setEditText(krno.mid(1, 4));
    ac_mnth->setEditText(krno.mid(5, 2));
    ac_srno->setText(krno.mid(7, 3));
    ac_wjcd->setText(text("WJCD"));
    ac_wjnm->setText(text("WJNM"));
    ac_ilno->setText(text("ILNO"));
    ac_sauu->setText(text("SAUU"));
    ac_jsdt->setText(text("JSDT"));
    // The amount question then compares with what the group now totals after the change.
    ac_wjmt->setValue(View1->value(record, QStringLiteral("AMNT2")).toDouble());
    // The amounts start at zero, since the row holds the group's totals; double-clicking in View2
    // fetches the line's own figures through TakeLine.
    ac_amB1->setValue(0);
    ac_amA1->setValue(0);
    ac_sauu->setFocus();
    // The key uses krno as the row gave it rather than putting it together again from the boxes.
    showGroup({krno, ac_wjcd->text().trimmed(), ac_ilno->text().trimmed()});
}

// Copies the stored reason, date and amounts into the boxes, ready to be changed and saved with
// "수정". The key boxes are not touched, so the group stays loaded.
void TTR10361F::TakeLine()
{
    if (View2->rowCount() == 0)
        return;
    // The first line, whichever was clicked: a change number keeps one line.
    ac_sauu->setText(View2->value(0, QStringLiteral("CT_SAUU")).toString());
    ac_jsdt->setText(View2->value(0, QStringLiteral("CT_JSDT")).toString());
    ac_amB1->setValue(View2->value(0, QStringLiteral("CT_AMT1")).toDouble());
    ac_amA1->setValue(View2->value(0, QStringLiteral("CT_AMT2")).toDouble());
}

// Goes through rights, key, amounts, questions and refusals in that order, and each can end the
// action while nothing has been written. The write follows in one transaction, and the screen is
// renewed after it has succeeded.
void TTR10361F::ProcessLine(const QString &caption)
{
    using namespace ContractChange;
    TAction action;
    // A caption that stands for no action is ignored.
    if (!actionOf(caption, &action))
        return;
    // The pop-up's own buttons answer to the toolbar's rule: save for entering, delete for
    // deleting, both for an update (it deletes, then enters).
    if (action != TAction::Delete && !LineEditor::rightAllows(kEntryForm, 1))
        return;
    if (action != TAction::Insert && !LineEditor::rightAllows(kEntryForm, 3))
        return;
    // "입력" enters the job and vendor the boxes show; "수정" and "삭제" act on the group whose
    // lines are shown, never on a job number or vendor typed over it.
    TEntry e;
    if (action == TAction::Insert) {
        e.key = {jobNumber(), ac_wjcd->text().trimmed(), ac_ilno->text().trimmed()};
    } else if (m_group->isLoaded()) {
        // Values 0 to 3 joined make the job number. The key comes from what was loaded, so the
        // write meets the group whose lines are on screen.
        e.key = {m_group->value(0) + m_group->value(1) + m_group->value(2) + m_group->value(3), m_group->value(4), m_group->value(5)};
    } else {
        TfrmRs::Warning(action == TAction::Delete ? msgNoDelete() : msgNoUpdate());
        return;
    }
    // Deleting needs no amounts, so unread amount boxes do not stop it.
    if (action != TAction::Delete &&
        !LineEditor::amountsRead({{ac_amB1, QStringLiteral("정산 전")}, {ac_amA1, QStringLiteral("정산 후")}}))
        return;
    // With 1,000 in ac_wjmt, an amount of 1,200 after the change brings the question and 1,000
    // does not. It is a warning the user may overrule, not a limit.
    if (ac_amA1->value() != ac_wjmt->value() &&
        !TfrmRs::Question(QStringLiteral("실제 정산된 외주비와 변경정산후 합계 금액이 다릅니다. 계속 하시겠습니까 ?")))
        return;
    e.before = ac_amB1->value();
    e.after = ac_amA1->value();
    e.reason = ac_sauu->text();
    e.jsdt = ac_jsdt->text().trimmed();
    if (action == TAction::Delete && !TfrmRs::Question(QStringLiteral("해당 데이터를 삭제 하시겠습니까 ?")))
        return;
    // Catches what can be known before a transaction is opened. The write can still refuse by
    // itself, which is handled below.
    if (const QString refusal = refusalBefore(action, e); !refusal.isEmpty()) {
        TfrmRs::Warning(refusal);
        return;
    }
    TWritten written;
    std::optional<TStaffRefusal> refusal;
    QString error;
    // There are three outcomes. On true, written holds the numbers; on false with a refusal set, a
    // rule stopped the write and its message is shown as a warning; on false without one, error
    // holds the technical failure. written must not be used unless ok is true.
    const bool ok = runWriteRefusing<TStaffRefusal>([&](TWriteTx &tx) { written = write(tx, action, e); }, &refusal, &error);
    if (!ok) {
        if (refusal)
            TfrmRs::Warning(refusal->message);
        else
            showWriteFailure(error);
        return;
    }
    if (action != TAction::Delete) {
        // The change number is set before the line number on purpose: ac_ilno is a watched box,
        // and when its change drops the group, the handler clears ac_lino. In the reverse order
        // the new line number could be lost.
        ac_ilno->setText(written.ilno);
        ac_lino->setText(written.lino);
    }
    TfrmRs::DevMsg(caption + QStringLiteral(" 처리 되었습니다"), kEntryNotice);
    // An entry may have started with another change number than the one the write returned, so the
    // key takes the number now in the box before the lines are loaded.
    e.key.ilno = ac_ilno->text().trimmed();
    showGroup(e.key);
    // A filter left on the line grid could hide the line just written.
    View2->clearFilter();
    SearchChanges();
    // The search has rebuilt the rows, so the old record number means nothing and the row is found
    // by its key. TKEY is compared by its beginning: job number, vendor and change number joined
    // without separators. After a delete, or when the change lies outside the period searched, no
    // row may match and the focus is left alone.
    const QString prefix = e.key.krno + e.key.wjcd + e.key.ilno;
    for (int r = 0; r < View1->rowCount(); ++r)
        if (View1->value(r, QStringLiteral("TKEY")).toString().startsWith(prefix)) {
            View1->setFocusedRecord(r);
            break;
        }
}
