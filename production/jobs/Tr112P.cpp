/*
 * Keeps the props of production jobs, numbered within a month, each with a photo, and lists,
 * prints and exports them. Commands and picker answers arrive in ReceiveMsg. A row click fills the
 * boxes, switches to "수정" and stores the row's key in m_loaded, which tells a save what to update;
 * input() gathers the boxes for Props::Save. The listed month and client are remembered so that
 * relocate() can repeat the list after a change. The photo is held as bytes apart from the other
 * fields, is stored by its own button, and is tied to the number boxes by m_photoOf.
 */
#include "production/jobs/Tr112P.h"
#include "core/entry/TypedAmount.h"

#include "core/entry/DateBox.h"
#include "core/report/TypedPeriod.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncTraffic.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/entry/LoadedKey.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "core/keys/Keys.h"
#include "core/entry/PeriodBoxes.h"
#include "master/ClientUi.h"
#include "master/StaffUi.h"
#include "production/LineEditorBase.h"
#include "production/PrintCommon.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TTr112F);

namespace {
// Loading, saving and resetting the grid layout must all pass the same stamp, hence one constant.
const QString kTr112LayoutStamp = QStringLiteral("20161014");

QComboBox *box(QWidget *parent, const QString &name, int maxLen, int width)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    // Made editable first, because a combo box has no line edit to limit before that. Callers read
    // the typed text with currentText(), which need not be one of the listed entries.
    c->setEditable(true);
    PeriodBoxes::setLength(c, maxLen);
    c->setFixedWidth(width);
    return c;
}

// The box's figure; the save has read both boxes through the amount reader before.
double fieldNumber(const QLineEdit *e) { return TypedAmount::read(e, TypedAmount::TKind::Decimal).value_or(0); }
} // namespace

TTr112F::TTr112F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("소품관리(Tr112F)"));
    auto *root = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    Group1 = new QGroupBox(S("입력"), this);
    auto *g = new QGridLayout(Group1);
    ac_tpcd = box(Group1, QStringLiteral("ac_tpcd"), 1, 45);
    ac_year = box(Group1, QStringLiteral("ac_year"), 4, 65);
    ac_mnth = box(Group1, QStringLiteral("ac_mnth"), 2, 45);
    ac_ilno = ClientUi::edit(Group1, QStringLiteral("ac_ilno"), 3);
    ac_ilno->setFixedWidth(45);
    ac_tpcd->setEditText(QStringLiteral("G"));
    SearBTN = new QPushButton(S("Job"), Group1);
    auto *job = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{ac_tpcd, ac_year, ac_mnth, ac_ilno, SearBTN})
        job->addWidget(w);
    job->addStretch(1);
    g->addWidget(new QLabel(S("Job"), Group1), 0, 0);
    g->addLayout(job, 0, 1, 1, 3);
    ac_clcd = ClientUi::edit(Group1, QStringLiteral("ac_clcd"), 5);
    ac_clnm = ClientUi::edit(Group1, QStringLiteral("ac_clnm"));
    ac_desc = ClientUi::edit(Group1, QStringLiteral("ac_desc"));
    ac_pumk = ClientUi::edit(Group1, QStringLiteral("ac_pumk"), 50);
    ac_save = ClientUi::edit(Group1, QStringLiteral("ac_save"), 50);
    ac_exec = ClientUi::edit(Group1, QStringLiteral("ac_exec"), 50);
    ac_indt = ClientUi::edit(Group1, QStringLiteral("ac_indt"));
    // The user cannot type this date back, so CANCEL and the clearing at a row click leave the box
    // out.
    ac_indt->setReadOnly(true);
    ac_indt->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    ac_ondt = new TDateBox(Group1);
    ac_ondt->setObjectName(QStringLiteral("ac_ondt"));
    // Under a mask an empty box still holds its dashes; input() therefore takes the date through
    // dateText() and not as plain text.
    ac_ondt->setInputMask(QStringLiteral("9999-99-99"));
    ac_kubn = box(Group1, QStringLiteral("ac_kubn"), 10, 80);
    ac_kubn->addItems({S("구입"), S("제작"), S("대여")});
    ac_kubn->setEditText(S("구입"));
    ac_year2 = box(Group1, QStringLiteral("ac_year2"), 4, 65);
    ac_mnth2 = box(Group1, QStringLiteral("ac_mnth2"), 2, 45);
    ac_ilno2 = ClientUi::edit(Group1, QStringLiteral("ac_ilno2"), 3);
    ac_ilno2->setFixedWidth(45);
    ac_sura = ClientUi::edit(Group1, QStringLiteral("ac_sura"));
    ac_amnt = ClientUi::edit(Group1, QStringLiteral("ac_amnt"));
    // Quantities are of the Decimal kind here, in the check of SaveProp and in fieldNumber; the
    // three have to agree.
    TypedAmount::limit(ac_sura, TypedAmount::TKind::Decimal);
    TypedAmount::limit(ac_amnt);
    ac_big1 = ClientUi::edit(Group1, QStringLiteral("ac_big1"), 100);
    ac_big2 = ClientUi::edit(Group1, QStringLiteral("ac_big2"), 100);
    StaffUi::hangulField(ac_pumk);
    auto *num = new QHBoxLayout;
    for (QWidget *w : std::initializer_list<QWidget *>{new QLabel(S("년"), Group1), ac_year2, new QLabel(S("월"), Group1), ac_mnth2,
                                                       new QLabel(S("ilno"), Group1), ac_ilno2})
        num->addWidget(w);
    num->addStretch(1);
    auto *cl = new QHBoxLayout;
    cl->addWidget(ac_clcd);
    cl->addWidget(ac_clnm, 1);
    ac_clcd->setFixedWidth(60);
    g->addWidget(new QLabel(S("광고주"), Group1), 1, 0);
    g->addLayout(cl, 1, 1, 1, 3);
    StaffUi::addRow(g, 2, 0, S("건명"), ac_desc, 3);
    StaffUi::addRow(g, 3, 0, S("품목"), ac_pumk);
    StaffUi::addRow(g, 3, 1, S("구분"), ac_kubn);
    StaffUi::addRow(g, 4, 0, S("보관"), ac_save);
    StaffUi::addRow(g, 4, 1, S("처리"), ac_exec);
    StaffUi::addRow(g, 5, 0, S("등록일"), ac_indt);
    StaffUi::addRow(g, 5, 1, S("촬영일"), ac_ondt);
    g->addWidget(new QLabel(S("번호"), Group1), 6, 0);
    g->addLayout(num, 6, 1);
    StaffUi::addRow(g, 7, 0, S("수량"), ac_sura);
    StaffUi::addRow(g, 7, 1, S("금액"), ac_amnt);
    StaffUi::addRow(g, 8, 0, S("비고1"), ac_big1, 3);
    StaffUi::addRow(g, 9, 0, S("비고2"), ac_big2, 3);
    top->addWidget(Group1, 1);

    auto *photo = new QGroupBox(S("사진"), this);
    auto *pl = new QVBoxLayout(photo);
    cxImage1 = new QLabel(photo);
    cxImage1->setObjectName(QStringLiteral("cxImage1"));
    cxImage1->setFixedSize(160, 160);
    cxImage1->setAlignment(Qt::AlignCenter);
    cxImage1->setFrameShape(QFrame::Box);
    cxButton1 = new QPushButton(S("찾기"), photo);
    ImgSAVE = new QPushButton(S("저장"), photo);
    ImageDEL = new QPushButton(S("삭제"), photo);
    cxButton1->setObjectName(QStringLiteral("cxButton1"));
    ImgSAVE->setObjectName(QStringLiteral("ImgSAVE"));
    ImageDEL->setObjectName(QStringLiteral("ImageDEL"));
    cxButton1->setToolTip(S("이미지를 조회 합니다"));
    ImgSAVE->setToolTip(S("이미지를 저장 합니다"));
    ImageDEL->setToolTip(S("이미지를 삭제 합니다"));
    pl->addWidget(cxImage1, 0, Qt::AlignHCenter);
    auto *pb = new QHBoxLayout;
    pb->addWidget(cxButton1);
    pb->addWidget(ImgSAVE);
    pb->addWidget(ImageDEL);
    pl->addLayout(pb);
    auto *note = new QLabel(S("※ Image 크기가 15kb 이상이면 저장시 자동으로 크기를 줄입니다.    "), photo);
    note->setWordWrap(true);
    pl->addWidget(note);
    pl->addStretch(1);
    top->addWidget(photo);
    root->addLayout(top);

    auto *search = new QHBoxLayout;
    ac_clcd2 = ClientUi::edit(this, QStringLiteral("ac_clcd2"), 5, 0, 1);
    ac_clnm2 = ClientUi::edit(this, QStringLiteral("ac_clnm2"), 0, 0, 1);
    ac_clcd2->setFixedWidth(60);
    SeatchBTN = new QPushButton(S("조회"), this);
    search->addWidget(new QLabel(S("광고주"), this));
    search->addWidget(ac_clcd2);
    search->addWidget(ac_clnm2);
    search->addWidget(SeatchBTN);
    search->addStretch(1);
    root->addLayout(search);

    View1 = new TGridView(this);
    View1->setObjectName(QStringLiteral("View1"));
    auto t = [](const char *f, const char *c, int w) { return TGridColumn::text(QString::fromLatin1(f), S(c), w); };
    TGridColumn sura = TGridColumn::number(QStringLiteral("SURA"), S("수량"), QStringLiteral("###,###"), 60);
    TGridColumn amnt = TGridColumn::number(QStringLiteral("AMNT"), S("금액"), QStringLiteral("###,###"), 90);
    amnt.footer = TGridSummary::Sum;
    // Hidden key of year, month and number in one text, such as 202403017, by which relocate()
    // finds a row.
    TGridColumn pkey = t("PKEY", "PKEY", 10);
    pkey.visible = false;
    // Hidden, as the list shows only the client's name; a row click takes the code from here.
    TGridColumn clcd = t("CLCD", "CLCD", 10);
    clcd.visible = false;
    View1->setColumns({TGridColumn::tick(), t("YEAR_", "년", 45), t("MNTH", "월", 30), t("ILNO", "No", 40), t("CLNM", "광고주", 100),
                       t("JOBNO", "JOBNO", 100), t("JDESC", "잡 건명", 140), t("INDT", "등록일", 80), t("ONDT", "촬영일", 80), sura, amnt,
                       t("PUMK", "품목", 100), t("SAVE_", "보관", 80), t("EXEC_", "처리", 80), t("KUBN", "구분", 50), t("BIG1", "비고1", 100),
                       t("BIG2", "비고2", 100), TGridColumn::picture(QStringLiteral("PHOT"), S("사진"), 64), pkey, clcd});
    root->addWidget(View1, 1);
    // Follows setColumns, since a stored layout can only be applied to columns that exist.
    TPublicFUNC::LoadGridLayouts(this, {View1}, kTr112LayoutStamp);
    TPublicFUNC::AddGridInitMenu(this, {View1}, kTr112LayoutStamp)->setText(S("그리드초기화"));

    // The filter sees the focus arrive in a box, which is when its list is filled.
    for (QComboBox *c : {ac_tpcd, ac_year, ac_mnth, ac_year2, ac_mnth2, ac_kubn})
        c->installEventFilter(this);
    for (QComboBox *c : {ac_tpcd, ac_year, ac_year2, ac_kubn})
        Keys::enter(c);
    // The signal comes from the inner line edit because a combo box has no returnPressed of its
    // own. Enter in either month box lists the month in ac_year2 and ac_mnth2 and then moves on.
    for (QComboBox *c : {ac_mnth, ac_mnth2})
        connect(c->lineEdit(), &QLineEdit::returnPressed, c, [this, c] {
            SeatchBTNClick();
            THelp::focusNext(c);
        });
    for (QLineEdit *e : {ac_ilno, ac_clnm, ac_desc, ac_pumk, ac_save, ac_exec, ac_indt, ac_ondt, ac_ilno2, ac_sura, ac_amnt, ac_big1, ac_clnm2})
        Keys::enter(e);
    // The last box of the entry leads to the save button instead of another box.
    Keys::enter(ac_big2, Keys::saveButton(this));
    // Shared by the entry and the search client. The slot comes back as the last digit of the
    // answer: slot 0 as VCLCD0 for the entry, slot 1 as VCLCD1 for the search.
    auto clientEnter = [this](QLineEdit *code, QLineEdit *name, int slot) {
        const QString c = code->text().trimmed();
        if (c.isEmpty()) {
            StaffUi::openPopup(QStringLiteral("TSRclcdF"), className(), slot, QStringLiteral("A"));
        } else {
            try {
                name->setText(TPublicFUNC::Get_clnm(c));
            } catch (const TDbError &e) {
                TfrmRs::Error(S("처리실패.\r\r") + e.message);
            }
        }
        // Read again, since the picker may have filled the box. After a failed lookup the typed
        // code is still there, so the cursor moves on all the same.
        if (!code->text().trimmed().isEmpty())
            THelp::focusNext(code);
    };
    // Captured by value: clientEnter is a local of the constructor, which has long ended when
    // Enter is pressed.
    connect(ac_clcd, &QLineEdit::returnPressed, this, [=, this] { clientEnter(ac_clcd, ac_clnm, 0); });
    connect(ac_clcd2, &QLineEdit::returnPressed, this, [=, this] { clientEnter(ac_clcd2, ac_clnm2, 1); });
    connect(SearBTN, &QPushButton::clicked, this, [this] {
        try {
            // The client in the boxes is handed to the job search, and the chosen job comes back
            // as VJOBNO. If that form is not registered, the button opens nothing and shows no
            // message.
            TLoad::GetObj().MDForm(registeredClass(QStringLiteral("TSRjobF")), className(), 0, ac_clcd->text(), ac_clnm->text());
        } catch (const EClassNotFound &) {
        }
        if (!ac_ilno->text().isEmpty())
            ac_ondt->setFocus();
    });
    connect(SeatchBTN, &QPushButton::clicked, this, [this] { SeatchBTNClick(); });
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int col) {
        // Ticking a row for deletion must not overwrite what is being typed, so the tick column
        // does not load the row.
        if (col != View1->tickColumn())
            View1CellClick(rec);
    });
    connect(cxButton1, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, S("사진"), QString(), S("그림 파일 (*.jpg *.jpeg *.png *.bmp *.gif)"));
        // A cancelled file dialog returns an empty name and leaves the photo as it is.
        if (!f.isEmpty())
            ChoosePhoto(f);
    });
    connect(ImgSAVE, &QPushButton::clicked, this, [this] { ImgSAVEClick(); });
    connect(ImageDEL, &QPushButton::clicked, this, [this] { ImageDELClick(); });
    m_photoOf = new TLoadedKey(this);
    // A loaded photo belongs to the year, month and number it was read for. When one of them
    // changes the photo is dropped, so "저장" cannot put it under another prop's number.
    m_photoOf->watch({ac_year2, ac_mnth2, ac_ilno2});
    connect(m_photoOf, &TLoadedKey::dropped, this, [this] { setPhoto({}); });
}

// The grid can still be read here: Qt deletes child widgets only after this body has run.
TTr112F::~TTr112F() { TPublicFUNC::SaveGridLayouts(this, {View1}, kTr112LayoutStamp); }

bool TTr112F::eventFilter(QObject *obj, QEvent *ev)
{
    // ac_kubn is in none of the groups, as its three entries are fixed in the constructor. Boxes
    // grouped together are the two years and the two months.
    if (ev->type() == QEvent::FocusIn)
        ProductionBoxes::FillOnFocus(obj, {{ac_tpcd}, {ac_year, ac_year2}, {ac_mnth, ac_mnth2}});
    return TMsgForm::eventFilter(obj, ev);
}

// The caption of the group box is the only store of the mode. SaveProp compares it with "수정", so a
// changed caption changes what a save does.
QString TTr112F::mode() const { return Group1->title(); }
void TTr112F::setMode(const QString &m) { Group1->setTitle(m); }

void TTr112F::ReceiveMsg(const QString &code, TValueList &params)
{
    auto str = [&](const char *n) { return params.Values(QString::fromLatin1(n)); };
    if (code == QLatin1String("VCLCD0")) {
        ac_clcd->setText(str("CLCD"));
        ac_clnm->setText(str("CLNM"));
    } else if (code == QLatin1String("VCLCD1")) {
        ac_clcd2->setText(str("CLCD"));
        ac_clnm2->setText(str("CLNM"));
    } else if (code == QLatin1String("VJOBNO")) {
        ac_clcd->setText(str("CLCD"));
        ac_clnm->setText(str("CLNM"));
        ac_desc->setText(str("TDESC"));
        const QString j = str("JOBNO");
        // JOBNO has a separator after each part, so positions 1, 6 and 9 are skipped:
        // G-2024-03-017 gives G, 2024, 03 and 017.
        ac_tpcd->setEditText(j.mid(0, 1));
        ac_year->setEditText(j.mid(2, 4));
        ac_mnth->setEditText(j.mid(7, 2));
        ac_ilno->setText(j.mid(10, 3));
    } else if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(1, 1, 1, 1, 1, 1);
    } else if (code == QLatin1String("ADD")) {
        // Only the number is emptied, so the other boxes can serve as the start of the next prop.
        setMode(S("입력"));
        ac_ilno2->clear();
        ac_year2->setFocus();
        ac_year2->lineEdit()->selectAll();
    } else if (code == QLatin1String("SAVE")) {
        SaveProp();
    } else if (code == QLatin1String("CANCEL")) {
        // The search also finds the line edits inside the combo boxes, so years, months and kind
        // are emptied along with the plain boxes, and the search client too.
        for (QLineEdit *e : findChildren<QLineEdit *>())
            if (e != ac_indt)
                e->clear();
        ac_tpcd->setEditText(QString());
        setPhoto({});
        m_loaded = {};
    } else if (code == QLatin1String("DELETE")) {
        DeleteTicked();
    } else if (code == QLatin1String("PRINT")) {
        PrintList();
    } else if (code == QLatin1String("EXCEL")) {
        TPublicFUNC::Excel_GridDown(View1, S("소품현황"), QStringLiteral(" "));
    }
}

// Call only after the amounts were checked: a quantity or amount that cannot be read comes out as
// 0 here, just like a blank one.
TPropInput TTr112F::input() const
{
    TPropInput in;
    // Months read as numbers: "3" is March, and boxes that hold no month give no key.
    in.yymm = TypedPeriod::keyOf(ac_year2->currentText(), ac_mnth2->currentText());
    // With G, 2024, 3 and 017 the month key is 202403 and the job number becomes G202403017. The
    // number box is not padded, so its zeros must be typed.
    const QString jobMonth = TypedPeriod::keyOf(ac_year->currentText(), ac_mnth->currentText());
    // A job number only of a month read: boxes that hold none name no job, and the save says so.
    in.krno = jobMonth.isEmpty() ? QString() : ac_tpcd->currentText().left(1) + jobMonth + ac_ilno->text();
    in.clcd = ac_clcd->text().trimmed();
    in.desc = ac_desc->text();
    in.indt = LineEditor::dateText(ac_indt);
    in.ondt = LineEditor::dateText(ac_ondt);
    in.sura = fieldNumber(ac_sura);
    in.amnt = fieldNumber(ac_amnt);
    in.pumk = ac_pumk->text();
    in.save = ac_save->text();
    in.exec = ac_exec->text();
    in.kubn = ac_kubn->currentText();
    in.big1 = ac_big1->text();
    in.big2 = ac_big2->text();
    return in;
}

void TTr112F::listMonth(const QString &yymm, const QString &clcd, bool quiet)
{
    try {
        QSqlQuery q = Props::List(yymm, clcd);
        View1->loadQuery(q);
        // Remembered only once the rows are in, so that relocate() and the reload after a deletion
        // repeat a list that really was shown.
        m_listedMonth = yymm;
        m_listedClcd = clcd;
        // Reloads after a change are quiet; the message about an empty month is meant for a search
        // the user asked for.
        if (!quiet && View1->rowCount() == 0)
            TfrmRs::DevMsg(S("해당월에 입력 된 데이터가 없습니다."), S("안내메시지"));
    } catch (const TDbError &e) {
        // After an error no old rows stay on screen and the month is forgotten, so the next
        // relocate() lists the month of its own key.
        View1->clear();
        m_listedMonth.clear();
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
    }
}

void TTr112F::SeatchBTNClick()
{
    const QString yymm = TypedPeriod::keyOf(ac_year2->currentText(), ac_mnth2->currentText());
    if (yymm.isEmpty()) {
        // The old list is removed as well, so rows of an earlier month do not stand under boxes
        // that name none.
        View1->clear();
        m_listedMonth.clear();
        TfrmRs::Info(S("년,월을 기록 해 주세요"));
        return;
    }
    listMonth(yymm, ac_clcd2->text(), false);
}

void TTr112F::relocate(const QString &year, const QString &month, const QString &ilno)
{
    // The list on screen wins over the month of the changed prop. With March listed, saving a prop
    // of April reloads March; only when nothing is listed is April fetched.
    listMonth(m_listedMonth.isEmpty() ? year + month : m_listedMonth, m_listedClcd, true);
    // A filter could hide the row, so it is lifted before the search.
    View1->clearFilter();
    View1->locateAndFocus({QStringLiteral("PKEY")}, {year + month + ilno});
}

void TTr112F::setPhoto(const QByteArray &bytes)
{
    // The bytes are kept before they are decoded. If they are no readable picture the label is
    // empty, yet m_photo still holds them.
    m_photo = bytes;
    QPixmap pm;
    // Scaled to fit the 160 by 160 label without distortion: a picture of 320 by 160 is shown as
    // 160 by 80.
    if (!bytes.isEmpty() && pm.loadFromData(bytes))
        cxImage1->setPixmap(pm.scaled(cxImage1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        cxImage1->clear();
}

void TTr112F::View1CellClick(int record)
{
    auto v = [&](const char *f) { return View1->value(record, QString::fromLatin1(f)).toString(); };
    // The parent test limits this to boxes lying directly in the group. The line edits inside
    // combo boxes have the combo as parent, and the search boxes belong to the form, so both keep
    // their text.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (e->property("tag").toInt() == 0 && e != ac_indt && e->parent() == Group1)
            e->clear();
    // The old photo is released before the number boxes change; otherwise filling them would look
    // like typing another number.
    m_photoOf->clear();
    setPhoto({});
    setMode(S("수정"));
    ac_year2->setEditText(v("YEAR_"));
    ac_mnth2->setEditText(v("MNTH"));
    ac_ilno2->setText(v("ILNO"));
    // The key is kept apart from the boxes, so a save receives both the row that was loaded and
    // the number that is typed now.
    m_loaded = {v("YEAR_") + v("MNTH"), v("ILNO")};
    ac_clcd->setText(v("CLCD"));
    ac_clnm->setText(v("CLNM"));
    const QString j = v("JOBNO");
    // Same positions as for a picked job in ReceiveMsg: the parts start at 0, 2, 7 and 10.
    ac_tpcd->setEditText(j.mid(0, 1));
    ac_year->setEditText(j.mid(2, 4));
    ac_mnth->setEditText(j.mid(7, 2));
    ac_ilno->setText(j.mid(10, 3));
    ac_desc->setText(v("JDESC"));
    ac_indt->setText(v("INDT"));
    ac_ondt->setText(v("ONDT"));
    ac_pumk->setText(v("PUMK"));
    ac_sura->setText(TGridFormat::formatNumber(View1->value(record, QStringLiteral("SURA")).toDouble(), QStringLiteral("###,###")));
    ac_amnt->setText(TGridFormat::formatNumber(View1->value(record, QStringLiteral("AMNT")).toDouble(), QStringLiteral("###,###")));
    ac_save->setText(v("SAVE_"));
    ac_exec->setText(v("EXEC_"));
    ac_kubn->setEditText(v("KUBN"));
    ac_big1->setText(v("BIG1"));
    ac_big2->setText(v("BIG2"));
    // The stored picture is shown by the shared picture reader; its bytes are kept as shown,
    // so "저장" stores exactly them again.
    try {
        // A prop without a picture gives a null value, which becomes an empty byte array.
        m_photo = Db::scalar(QStringLiteral("SELECT ga_phot FROM tr1102t WHERE ga_yymm = :p_ga_yymm AND ga_ilno = :p_ga_ilno"),
                             {{":p_ga_yymm", m_loaded.yymm}, {":p_ga_ilno", m_loaded.ilno}})
                      .toByteArray();
    } catch (const TDbError &) {
        m_photo.clear();
    }
    TPublicFUNC::Get_image_value(QStringLiteral("jsopum"), m_loaded.yymm, m_loaded.ilno, QString(), cxImage1);
    // Comes last, when year, month and number stand in their boxes; from here on a change of them
    // drops the photo.
    m_photoOf->load();
}

void TTr112F::SaveProp()
{
    // Checked before input(), which would otherwise turn an unreadable amount such as "abc" into 0
    // and save it.
    if (!TypedAmount::readAll({{ac_sura, S("수량"), TypedAmount::TKind::Decimal}, {ac_amnt, S("금액")}}))
        return;
    // A caption other than "수정" means a new prop.
    const bool insert = mode() != S("수정");
    // Filled by the save: the number in it goes back to the box and to the search for the row, so
    // both show the key under which the prop is stored.
    TPropKey saved;
    TStaffOutcome r;
    try {
        r = Props::Save(input(), insert, m_loaded, &saved);
    } catch (const TDbError &e) {
        r = TStaffOutcome::failed(S("처리실패.\r\r") + e.message);
    }
    showStaffOutcome(r);
    if (!r.ok()) {
        // After a refusal the cursor goes to the named box. Texts, mode and loaded key stay as
        // they were, so the user can correct the entry and save again.
        if (r.field == QLatin1String("yymm"))
            ac_year2->setFocus();
        else if (r.field == QLatin1String("ondt"))
            ac_ondt->setFocus();
        else if (r.field == QLatin1String("clcd"))
            ac_clcd->setFocus();
        else if (r.field == QLatin1String("desc"))
            ac_desc->setFocus();
        return;
    }
    ac_ilno2->setText(saved.ilno);
    // Cuts the month key for relocate(): 202403 becomes 2024 and 03.
    relocate(saved.yymm.left(4), saved.yymm.mid(4, 2), saved.ilno);
    // Back to a new entry with no loaded key, so that pressing save again does not update the row
    // just stored.
    setMode(S("입력"));
    m_loaded = {};
    ac_year2->setFocus();
}

void TTr112F::DeleteTicked()
{
    const int n = View1->tickCount();
    if (n == 0) {
        TfrmRs::Info(S("삭제할 Data를 Check 해 주세요"));
        return;
    }
    if (!TfrmRs::Question(S("Check된 데이터 ") + QString::number(n) + S("건을 삭제 하시겠습니까 ?")))
        return;
    // The keys are collected from the ticked rows before the deletion; what stands in the entry
    // boxes plays no part.
    QList<TPropKey> keys;
    for (int rec : View1->tickedRecords())
        keys << TPropKey{View1->value(rec, QStringLiteral("YEAR_")).toString() + View1->value(rec, QStringLiteral("MNTH")).toString(),
                         View1->value(rec, QStringLiteral("ILNO")).toString()};
    const TStaffOutcome r = Props::Delete(keys);
    showStaffOutcome(r);
    // A failed deletion leaves the list alone, so the ticks remain for another try.
    if (r.ok())
        listMonth(m_listedMonth, m_listedClcd, true);
}

void TTr112F::PrintList()
{
    if (!listed()) {
        TfrmRs::Info(S("먼저 조회를 해 주세요"));
        return;
    }
    // Printed from the grid and not by a new query, so a list must have been fetched first.
    Props::Print(TReportDataSet::fromGrid(*View1), this);
}

void TTr112F::ChoosePhoto(const QString &file)
{
    // Covers a file that is missing as well as one of zero length.
    if (TPublicFUNC::GetFileSize(file) <= 0) {
        TfrmRs::Info(S("사진파일이 있는지 확인 해 주세요."));
        return;
    }
    QFile f(file);
    // The file can have a size and still refuse to open, for lack of rights for example; the user
    // gets the same message.
    if (!f.open(QIODevice::ReadOnly)) {
        TfrmRs::Info(S("사진파일이 있는지 확인 해 주세요."));
        return;
    }
    QString error;
    // The prepared bytes are kept instead of the file's own, so the picture on screen is the one
    // that "저장" will store.
    const QByteArray shown = Props::PreparePhoto(f.readAll(), &error);
    if (shown.isEmpty()) {
        // A large file that is no JPEG: the shown picture stays as it was.
        TfrmRs::Error(S("JPEG 파일만 저장 가능 합니다.\r\r") + error);
        return;
    }
    // A file chosen is the user's own photo: it goes to whichever number is typed.
    m_photoOf->clear();
    setPhoto(shown);
}

void TTr112F::ImgSAVEClick()
{
    // The key is read from the boxes and not from m_loaded, so a photo can be stored for a number
    // typed by hand.
    const TPropKey key{TypedPeriod::keyOf(ac_year2->currentText(), ac_mnth2->currentText()), ac_ilno2->text()};
    const TStaffOutcome r = Props::StorePhoto(key, m_photo);
    showStaffOutcome(r);
    // Listing again refreshes the picture column and puts the cursor on the prop.
    if (r.ok())
        relocate(key.yymm.left(4), key.yymm.mid(4, 2), key.ilno);
}

void TTr112F::ImageDELClick()
{
    const TPropKey key{TypedPeriod::keyOf(ac_year2->currentText(), ac_mnth2->currentText()), ac_ilno2->text()};
    // A full key has nine characters, six for the month and three for the number: 202403 and 017
    // pass, 202403 and 17 make eight and are refused. A month that cannot be read gives an empty
    // key and fails too.
    if ((key.yymm + key.ilno).size() != 9) {
        TfrmRs::Info(S("년,월,일련번호가 부족 합니다."));
        return;
    }
    if (!TfrmRs::Question(S("[") + key.yymm.left(4) + QLatin1Char('-') + key.yymm.mid(4, 2) + QLatin1Char('-') + key.ilno +
                          S("]해당 번호의 사진을 삭제 하시겠습니까 ?")))
        return;
    const TStaffOutcome r = Props::RemovePhoto(key);
    showStaffOutcome(r);
    if (r.ok()) {
        // The bytes are dropped along with the stored picture, so a later "저장" does not bring the
        // deleted photo back.
        setPhoto({});
        relocate(key.yymm.left(4), key.yymm.mid(4, 2), key.ilno);
    }
}
