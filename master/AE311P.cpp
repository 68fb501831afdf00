/*
 * Maintains the basic personnel record of employees: search, entry, photo, retirement and
 * deletion. A search fills View1, a click there loads the employee into the entry fields, and
 * record() gathers those fields again for StaffMaster, which does the writing. Fields are grouped
 * by a Tag property, 0 for the search part, 1 for the entry and 2 for the header, and clearTag
 * empties one group at a time. The title of EntryGroup holds the current mode. The last search is
 * remembered so that the list can be repeated after a retirement or deletion, even when the search
 * boxes have changed.
 */
#include "master/AE311P.h"

#include "core/ClassRegistry.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "core/entry/PeriodBoxes.h"
#include "master/AE322P.h"
#include "master/StaffUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAE311F);

namespace {

// The boxes are editable because setCurrentText on an editable box accepts text that is not in its
// list. That lets clearTag blank them and ShowStaff show a code that is not among the items. The
// Tag puts the box in its clear group.
QComboBox *comboBox(QWidget *parent, const QString &name, int tag)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setProperty("Tag", tag);
    return c;
}

} // namespace

// Builds the search part on the left and header and entry on the right, fills the code boxes, and
// connects the signals after the first values are set, so building the form starts no search.
TAE311F::TAE311F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("인사기본관리(AE311F)"));
    auto *root = new QHBoxLayout(this);

    // search group "조회부분"
    auto *search = new QGroupBox(S("조회부분"), this);
    auto *sg = new QGridLayout(search);
    S_sabn = new QCheckBox(S("사번순"), search);
    S_name = new QCheckBox(S("성명순"), search);
    S_endt = new QCheckBox(S("퇴직자"), search);
    S_sabn->setObjectName(QStringLiteral("S_sabn"));
    S_name->setObjectName(QStringLiteral("S_name"));
    Syear = comboBox(search, QStringLiteral("Syear"), 0);
    PeriodBoxes::limit(Syear, nullptr);
    // The years come as one string parted by carriage returns. Empty parts are skipped, so
    // "2024\r2023\r" gives two items and no blank one.
    Syear->addItems(TPublicFUNC::Get_First_year(5).split(QLatin1Char('\r'), Qt::SkipEmptyParts));
    // Adding items to an empty box selects the first one; blank it so that no join year looks
    // chosen.
    Syear->setCurrentText(QString());
    Sname = StaffUi::lineEdit(search, QStringLiteral("Sname"), 20, 0, false);
    Ssabn = StaffUi::lineEdit(search, QStringLiteral("Ssabn"), 6, 0, false);
    Stmnm = StaffUi::lineEdit(search, QStringLiteral("Stmnm"), 30, 0, false);
    StaffUi::hangulField(Sname);
    for (QCheckBox *c : {S_sabn, S_name, S_endt})
        c->setProperty("Tag", 0);
    sg->addWidget(S_sabn, 0, 0);
    sg->addWidget(S_name, 0, 1);
    StaffUi::addRow(sg, 1, 0, S("입사년도"), Syear);
    StaffUi::addRow(sg, 2, 0, S("성명조회"), Sname);
    StaffUi::addRow(sg, 3, 0, S("사번조회"), Ssabn);
    StaffUi::addRow(sg, 4, 0, S("팀명조회"), Stmnm);
    sg->addWidget(S_endt, 5, 0);
    View1 = new TGridView(search);
    TGridColumn sabn = TGridColumn::text(QStringLiteral("SABN"), S("사번"), 60);
    sabn.footer = TGridSummary::Count;
    TGridColumn tmcd = TGridColumn::text(QStringLiteral("TMCD"), QStringLiteral("TMCD"), 50);
    // Hidden from the user but needed: View1CellClick reads the team code from this column.
    tmcd.visible = false;
    View1->setColumns({TGridColumn::tick(), sabn, TGridColumn::text(QStringLiteral("NAME"), S("성명"), 70), tmcd,
                       TGridColumn::text(QStringLiteral("TMNM"), S("팀명"), 90)});
    sg->addWidget(View1, 6, 0, 1, 2);
    sg->setRowStretch(6, 1);
    root->addWidget(search, 2);

    auto *right = new QVBoxLayout;
    auto *header = new QGroupBox(S("기본정보"), this);
    auto *hg = new QHBoxLayout(header);
    ac_sabn = StaffUi::lineEdit(header, QStringLiteral("ac_sabn"), 6, 2);
    ac_name = StaffUi::lineEdit(header, QStringLiteral("ac_name"), 20, 2);
    ac_tmcd = StaffUi::lineEdit(header, QStringLiteral("ac_tmcd"), 4, 2);
    ac_tmnm = StaffUi::lineEdit(header, QStringLiteral("ac_tmnm"), 30, 2);
    for (QLineEdit *e : {ac_sabn, ac_name, ac_tmcd, ac_tmnm}) {
        e->setReadOnly(true);
        hg->addWidget(e);
    }
    right->addWidget(header);

    EntryGroup = new QGroupBox(S("입력"), this);
    auto *eg = new QGridLayout(EntryGroup);
    // Entry fields made with this helper carry Tag 1, so ADD, CANCEL and loading another employee
    // empty them.
    auto field = [&](const char *name, int maxLen) { return StaffUi::lineEdit(EntryGroup, QString::fromLatin1(name), maxLen, 1); };
    ac_sabn2 = field("ac_sabn2", 6);
    ac_name2 = field("ac_name2", 20);
    ac_nmhn = field("ac_nmhn", 20);
    ac_nmen = field("ac_nmen", 40);
    ac_bncd = StaffUi::lineEdit(EntryGroup, QStringLiteral("ac_bncd"), 4, 1, false);
    ac_bnnm = field("ac_bnnm", 30);
    ac_tmcd2 = StaffUi::lineEdit(EntryGroup, QStringLiteral("ac_tmcd2"), 4, 1, false);
    ac_tmnm2 = field("ac_tmnm2", 30);
    // The name boxes are read only since their text follows from the code beside them, by lookup
    // or by the answer of a picker.
    ac_bnnm->setReadOnly(true);
    ac_tmnm2->setReadOnly(true);
    ac_jicw = comboBox(EntryGroup, QStringLiteral("ac_jicw"), 1);
    ac_jicm = field("ac_jicm", 30);
    ac_jicg = comboBox(EntryGroup, QStringLiteral("ac_jicg"), 1);
    ac_jccd = comboBox(EntryGroup, QStringLiteral("ac_jccd"), 1);
    ac_chyg = comboBox(EntryGroup, QStringLiteral("ac_chyg"), 1);
    ac_chyg->addItems({S("공채"), S("특채"), S("경력")});
    ac_chyg->setCurrentText(QString());
    ac_stdt = StaffUi::dateEdit(EntryGroup, QStringLiteral("ac_stdt"), 1);
    ac_endt = StaffUi::dateEdit(EntryGroup, QStringLiteral("ac_endt"), 1);
    ac_jmin = field("ac_jmin", 14);
    // With this mask an empty field reads as "-" and not as an empty string; record() allows for
    // that.
    ac_jmin->setInputMask(QStringLiteral("999999-9999999"));
    ac_bday = StaffUi::dateEdit(EntryGroup, QStringLiteral("ac_bday"), 1);
    ac_thom = field("ac_thom", 20);
    ac_tcor = field("ac_tcor", 20);
    ac_than = field("ac_than", 20);
    ac_pos1 = field("ac_pos1", 7);
    ac_add1 = field("ac_add1", 100);
    ac_pos2 = field("ac_pos2", 7);
    ac_add2 = field("ac_add2", 100);
    for (QLineEdit *d : {ac_stdt, ac_endt, ac_bday})
        d->setPlaceholderText(QStringLiteral("yyyy-mm-dd"));
    StaffUi::hangulField(ac_name2);
    CB_YD = new QCheckBox(S("양"), EntryGroup);
    CB_UD = new QCheckBox(S("음"), EntryGroup);
    CB_gucd_st = new QCheckBox(S("거래처 Table에 등록(경비관리 사용시 체크)"), EntryGroup);
    CB_gucd_st->setToolTip(S("체크하고 입력하면 적용 됩니다"));
    for (QCheckBox *c : {CB_YD, CB_UD, CB_gucd_st})
        c->setProperty("Tag", 1);
    CB_YD->setObjectName(QStringLiteral("CB_YD"));
    CB_UD->setObjectName(QStringLiteral("CB_UD"));
    RetiBtn = new QPushButton(S("퇴사처리"), EntryGroup);
    BtnPost1 = new QPushButton(S("우편번호"), EntryGroup);
    BtnPost2 = new QPushButton(S("우편번호"), EntryGroup);
    ImgBtn = new QPushButton(S("찾기"), EntryGroup);
    ImgInsBtn = new QPushButton(S("저장"), EntryGroup);
    cxImage1 = new QLabel(EntryGroup);
    cxImage1->setObjectName(QStringLiteral("cxImage1"));
    cxImage1->setFixedSize(120, 150);
    cxImage1->setFrameShape(QFrame::Box);
    cxImage1->setScaledContents(true); // stretched to the box

    // The entry grid is filled as two blocks side by side, with r counting the rows of the left
    // block and r2 those of the right one.
    int r = 0;
    StaffUi::addRow(eg, r, 0, S("사      번"), ac_sabn2);
    eg->addWidget(new QLabel(S("6자리까지 가능"), EntryGroup), r++, 2);
    StaffUi::addRow(eg, r++, 0, S("성      명"), ac_name2);
    StaffUi::addRow(eg, r++, 0, S("한      문"), ac_nmhn);
    StaffUi::addRow(eg, r++, 0, S("영     문"), ac_nmen);
    StaffUi::addRow(eg, r, 0, S("본 부  명"), ac_bncd);
    eg->addWidget(ac_bnnm, r++, 2);
    StaffUi::addRow(eg, r, 0, S("부 서  명"), ac_tmcd2);
    eg->addWidget(ac_tmnm2, r++, 2);
    StaffUi::addRow(eg, r++, 0, S("직      위"), ac_jicw);
    StaffUi::addRow(eg, r++, 0, S("직      무"), ac_jicm);
    StaffUi::addRow(eg, r++, 0, S("직      책"), ac_jicg);
    StaffUi::addRow(eg, r++, 0, S("직      능"), ac_jccd);
    StaffUi::addRow(eg, r++, 0, S("채용구분"), ac_chyg);
    StaffUi::addRow(eg, r++, 0, S("입  사 일"), ac_stdt);
    StaffUi::addRow(eg, r, 0, S("퇴  사 일"), ac_endt);
    eg->addWidget(RetiBtn, r++, 2);
    int r2 = 0;
    eg->addWidget(cxImage1, r2, 5, 4, 1);
    r2 += 4;
    eg->addWidget(ImgBtn, r2, 4);
    eg->addWidget(ImgInsBtn, r2++, 5);
    StaffUi::addRow(eg, r2++, 2, S("주민번호"), ac_jmin);
    StaffUi::addRow(eg, r2, 2, S("생      일"), ac_bday);
    auto *cal = new QHBoxLayout;
    cal->addWidget(CB_YD);
    cal->addWidget(CB_UD);
    eg->addLayout(cal, r2++, 6);
    StaffUi::addRow(eg, r2++, 2, S("전 화(집)"), ac_thom);
    StaffUi::addRow(eg, r2++, 2, S("전 화(회)"), ac_tcor);
    StaffUi::addRow(eg, r2++, 2, S("전 화(핸)"), ac_than);
    StaffUi::addRow(eg, r2, 2, S("본    적"), ac_pos1);
    eg->addWidget(BtnPost1, r2++, 6);
    eg->addWidget(ac_add1, r2++, 5, 1, 2);
    StaffUi::addRow(eg, r2, 2, S("현 주 소"), ac_pos2);
    eg->addWidget(BtnPost2, r2++, 6);
    eg->addWidget(ac_add2, r2++, 5, 1, 2);
    // Goes under the longer block: the left one ends with r at 13 and the right one with r2 at 14,
    // so this box takes row 14 and row 15 takes the spare height.
    eg->addWidget(CB_gucd_st, qMax(r, r2), 0, 1, 7);
    eg->setRowStretch(qMax(r, r2) + 1, 1);
    right->addWidget(EntryGroup, 1);
    root->addLayout(right, 5);

    fillCodeBox(ac_jicw, TStaffCodeKind::Position);
    fillCodeBox(ac_jicg, TStaffCodeKind::Grade);
    fillCodeBox(ac_jccd, TStaffCodeKind::Function);

    // textEdited fires on typing and not on clear() or setText(), so clearTag can empty these
    // boxes without starting a search.
    connect(Sname, &QLineEdit::textEdited, this, [this] { SearchStaff(QStringLiteral("Name")); });
    connect(Ssabn, &QLineEdit::textEdited, this, [this] { SearchStaff(QStringLiteral("Sabn")); });
    connect(Stmnm, &QLineEdit::textEdited, this, [this] { SearchStaff(QStringLiteral("Tmnm")); });
    // A combo box reports changes made by code as well, so m_clearing holds the search back while
    // clearTag blanks the year.
    connect(Syear, &QComboBox::currentTextChanged, this, [this] {
        if (!m_clearing)
            SearchStaff(QStringLiteral("Year"));
    });
    // clicked comes from the user and not from setChecked, so unticking the other order box here
    // does not run its handler.
    connect(S_name, &QCheckBox::clicked, this, [this](bool on) {
        if (on) {
            S_sabn->setChecked(false);
            SearchStaff(QStringLiteral("Sname"));
        }
    });
    connect(S_sabn, &QCheckBox::clicked, this, [this](bool on) {
        if (on) {
            S_name->setChecked(false);
            SearchStaff(QStringLiteral("Ssabn"));
        }
    });
    // Ticking lists the retired, unticking searches with an empty mode. The retire button is off
    // while the retired are listed.
    connect(S_endt, &QCheckBox::clicked, this, [this](bool on) {
        SearchStaff(on ? QStringLiteral("Sendt") : QString());
        RetiBtn->setEnabled(!on);
    });
    // Column 0 is the tick column; a click there marks a row for deletion without loading the
    // employee.
    connect(View1, &TGridView::cellClicked, this, [this](int record, int col) {
        if (col != 0)
            View1CellClick(record);
    });
    // ---- keys: Enter moves on through the entry fields, the code boxes and the calendar
    // box lead where the record goes next, and the order boxes lead to the join year.
    Keys::enter(Sname, [this] { SearchStaff(QStringLiteral("D")); });
    Keys::enter(ac_bncd, [this] { ac_bncdEnter(); });
    Keys::enter(ac_tmcd2, [this] { ac_tmcd2Enter(); });
    Keys::tick(CB_YD, ac_thom, {}, Keys::TF1::WhenTicked);
    Keys::tick(S_sabn, Syear, Syear, Keys::TF1::WhenTicked);
    Keys::tick(S_name, Syear, Syear, Keys::TF1::WhenTicked);
    // The casts give the list one element type; QComboBox pointers alone would not turn the loop
    // variable into a QWidget pointer.
    for (QWidget *c : {static_cast<QWidget *>(ac_jicw), static_cast<QWidget *>(ac_jicg), static_cast<QWidget *>(ac_jccd),
                       static_cast<QWidget *>(ac_chyg), static_cast<QWidget *>(Syear)})
        Keys::field(c);
    Keys::fields(EntryGroup);
    // The two calendar boxes exclude each other, but both may be off; record() then leaves bkub
    // empty.
    connect(CB_YD, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            CB_UD->setChecked(false);
    });
    connect(CB_UD, &QCheckBox::clicked, this, [this](bool on) {
        if (on)
            CB_YD->setChecked(false);
    });
    connect(BtnPost1, &QPushButton::clicked, this, [this] { StaffUi::openPopup(QStringLiteral("TSRONZipF"), className(), 0, QStringLiteral("TOP")); });
    // The two postcode buttons pass 0 and 1, matching POSTNO0 and POSTNO1 in ReceiveMsg, which
    // fill the first and the second address.
    connect(BtnPost2, &QPushButton::clicked, this, [this] {
        StaffUi::openPopup(QStringLiteral("TSRONZipF"), className(), 1, QStringLiteral("TOP"));
        if (!ac_add2->text().isEmpty())
            StaffUi::sendToMain(this);
    });
    connect(ImgBtn, &QPushButton::clicked, this, [this] {
        const QString f = QFileDialog::getOpenFileName(this, S("사진"), QString(),
                                                       S("그림 파일 (*.bmp *.jpg *.jpeg *.png);;BMP (*.bmp);;JPEG (*.jpg *.jpeg);;PNG (*.png)"));
        // A cancelled dialog returns an empty name, and the picture on show stays.
        if (!f.isEmpty())
            choosePicture(f);
    });
    connect(ImgInsBtn, &QPushButton::clicked, this, &TAE311F::ImgInsBtnClick);
    connect(RetiBtn, &QPushButton::clicked, this, &TAE311F::RetiBtnClick);

    // Last, because setMode touches the group box, the number, the retirement date and the retire
    // button, which must exist by then.
    setMode(S("입력"));
}

// The group title is the mode itself, not a copy of it. Changing the wording of the title
// therefore changes how saving behaves.
QString TAE311F::mode() const { return EntryGroup->title(); }

// Retirement date and button need an open employee who is not from the retired list. With "수정" and
// S_endt ticked, number, date and button are all disabled.
void TAE311F::setMode(const QString &m)
{
    EntryGroup->setTitle(m);
    const bool update = m == S("수정");
    ac_sabn2->setEnabled(!update); // the number is the key: locked while an employee is open
    ac_endt->setEnabled(update && !S_endt->isChecked());
    RetiBtn->setEnabled(update && !S_endt->isChecked());
}

// Loads the codes of one kind as "code.name" items: a row with "01 " and "부장" becomes "01.부장".
// ShowStaff builds its text in the same form, so change both together.
void TAE311F::fillCodeBox(QComboBox *box, TStaffCodeKind kind)
{
    const QString keep = box->currentText();
    box->clear();
    QSqlQuery q = StaffCodes::list(kind);
    while (Db::next(q))
        box->addItem(q.value(0).toString().trimmed() + QLatin1Char('.') + q.value(1).toString().trimmed());
    // Clearing the box drops its text and the first item added becomes current, so the earlier
    // text is put back.
    box->setCurrentText(keep);
}

// Empties the fields of one group. Widgets are found by their Tag property, so a new field without
// a Tag is never cleared.
void TAE311F::clearTag(int tag)
{
    m_clearing = true;
    // The isValid check is needed: an editable combo box has an inner line edit without a Tag, and
    // a missing Tag converts to 0, which would count it as part of the search group.
    for (QLineEdit *e : findChildren<QLineEdit *>())
        if (e->property("Tag").isValid() && e->property("Tag").toInt() == tag)
            e->clear();
    for (QComboBox *c : findChildren<QComboBox *>())
        if (c->property("Tag").isValid() && c->property("Tag").toInt() == tag)
            c->setCurrentText(QString());
    for (QCheckBox *c : findChildren<QCheckBox *>())
        if (c->property("Tag").isValid() && c->property("Tag").toInt() == tag)
            c->setChecked(false);
    m_clearing = false;
}

// Takes the text from the box that belongs to the mode; other modes go with empty text.
void TAE311F::SearchStaff(const QString &searchMode)
{
    QString text;
    if (searchMode == QLatin1String("Year"))
        text = Syear->currentText().trimmed();
    else if (searchMode == QLatin1String("Name"))
        text = Sname->text().trimmed();
    else if (searchMode == QLatin1String("Sabn"))
        text = Ssabn->text().trimmed();
    else if (searchMode == QLatin1String("Tmnm"))
        text = Stmnm->text().trimmed();
    // While S_endt is ticked each search turns into "Sendt" but keeps its text: typing a name then
    // searches "Sendt" with that name. Mode "K", used after a save, is exempt.
    const QString m = S_endt->isChecked() && searchMode != QLatin1String("K") ? QStringLiteral("Sendt") : searchMode;
    // Kept for RetiBtnClick and DeleteStaff, which repeat this search after the boxes may have
    // been cleared.
    m_lastMode = m;
    m_lastText = text;
    TGridView::search({View1}, [&] {
        QSqlQuery q = StaffMaster::search(m, text, S_sabn->isChecked());
        View1->loadQuery(q);
    });
}

// Handles the toolbar commands and the answers of the division, team and postcode pickers, which
// come back as codes with named values in params.
void TAE311F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(1, 1, 1, 1, 0, 0);
    } else if (code == QLatin1String("ADD")) {
        clearTag(1);
        clearTag(2);
        cxImage1->clear();
        m_pictureFile.clear();
        // Before the focus is set: setMode enables the number field again, and a disabled field
        // cannot take the focus.
        setMode(S("입력"));
        ac_sabn2->setFocus();
    } else if (code == QLatin1String("SAVE")) {
        SaveStaff();
    } else if (code == QLatin1String("CANCEL")) {
        View1->clear();
        clearTag(0);
        clearTag(1);
        clearTag(2);
        cxImage1->clear();
    } else if (code == QLatin1String("DELETE")) {
        DeleteStaff();
    } else if (code == QLatin1String("VBNCD0")) {
        ac_bncd->setText(params.Values(QStringLiteral("BNCD")));
        ac_bnnm->setText(params.Values(QStringLiteral("BNNM")));
    } else if (code == QLatin1String("VTMCD0")) {
        ac_tmcd2->setText(params.Values(QStringLiteral("TMCD")));
        ac_tmnm2->setText(params.Values(QStringLiteral("TMNM")));
    } else if (code == QLatin1String("POSTNO0") || code == QLatin1String("POSTNO1")) {
        const bool first = code == QLatin1String("POSTNO0");
        const QString post = params.Values(QStringLiteral("POST")), addr = params.Values(QStringLiteral("ADDR"));
        // Empty values are skipped, so an answer with just one of the two parts leaves the other
        // field as it was.
        if (!post.isEmpty())
            (first ? ac_pos1 : ac_pos2)->setText(post);
        if (!addr.isEmpty())
            (first ? ac_add1 : ac_add2)->setText(addr);
    }
}

// Fills the header from the grid row, switches to update and loads the full record by employee
// number.
void TAE311F::View1CellClick(int record)
{
    ac_sabn->setText(StaffUi::text(View1, record, QStringLiteral("SABN")));
    ac_name->setText(StaffUi::text(View1, record, QStringLiteral("NAME")));
    ac_tmcd->setText(StaffUi::text(View1, record, QStringLiteral("TMCD")));
    ac_tmnm->setText(StaffUi::text(View1, record, QStringLiteral("TMNM")));
    setMode(S("수정"));
    ShowStaff(ac_sabn->text());
}

// Empties the entry group first so that nothing of the previous employee remains, then copies the
// loaded record field by field. The chosen picture file is forgotten too, as it belonged to the
// previous employee.
void TAE311F::ShowStaff(const QString &sabn)
{
    clearTag(1);
    m_pictureFile.clear();
    const TStaffRecord r = StaffMaster::load(sabn);
    ac_sabn2->setText(r.sabn);
    ac_name2->setText(r.name);
    ac_nmhn->setText(r.nmhn);
    ac_nmen->setText(r.nmen);
    ac_bncd->setText(r.bncd);
    // The lookup leaves its result in the shared PublicVar, so the name must be read before
    // another lookup of the same kind. The team below works the same way and needs the division
    // code as well.
    TPublicFUNC::Get_bncd_bnnm(r.bncd);
    ac_bnnm->setText(PublicVar().DivRet[1]);
    ac_tmcd2->setText(r.tmcd);
    TPublicFUNC::Get_tmcd_tmnm(r.bncd, r.tmcd);
    ac_tmnm2->setText(PublicVar().TeamRet[1]);
    ac_tmnm->setText(PublicVar().TeamRet[1]);
    // An empty code gives an empty box; without the test it would show a lone dot.
    ac_jicw->setCurrentText(r.jicw.isEmpty() ? QString() : r.jicw + QLatin1Char('.') + TPublicFUNC::Get_jicw(r.jicw));
    ac_jicg->setCurrentText(r.jicg.isEmpty() ? QString() : r.jicg + QLatin1Char('.') + TPublicFUNC::Get_jicg(r.jicg));
    ac_jccd->setCurrentText(r.jccd.isEmpty() ? QString() : r.jccd + QLatin1Char('.') + TPublicFUNC::Get_jccd(r.jccd));
    ac_jicm->setText(r.jicm);
    ac_chyg->setCurrentText(r.chyg);
    ac_stdt->setText(r.stdt);
    ac_endt->setText(r.endt);
    ac_jmin->setText(r.jmin);
    ac_bday->setText(r.bday);
    CB_YD->setChecked(r.bkub == QLatin1String("1"));
    CB_UD->setChecked(r.bkub != QLatin1String("1"));
    ac_thom->setText(r.thom);
    ac_tcor->setText(r.tcor);
    ac_than->setText(r.than);
    ac_pos1->setText(r.pos1);
    ac_add1->setText(r.add1);
    ac_pos2->setText(r.pos2);
    ac_add2->setText(r.add2);
    // Cleared before loading, so the previous photo cannot stay on screen if no new one is set.
    cxImage1->clear();
    if (!sabn.isEmpty())
        TPublicFUNC::Get_image_value(QStringLiteral("insa"), sabn, {}, {}, cxImage1);
}

// The counterpart of ShowStaff: reads the entry fields back into a record. A field added to one
// has to be added to the other, or its value is lost between loading and saving.
TStaffRecord TAE311F::record() const
{
    TStaffRecord r;
    r.sabn = ac_sabn2->text().trimmed();
    r.name = ac_name2->text().trimmed();
    r.nmhn = ac_nmhn->text().trimmed();
    r.nmen = ac_nmen->text().trimmed();
    r.bncd = ac_bncd->text().trimmed();
    r.tmcd = ac_tmcd2->text().trimmed();
    // The code boxes show "code.name", so their text goes through ComboCode; ac_chyg has plain
    // words without a code and is taken as it stands.
    r.jicw = ComboCode(ac_jicw->currentText());
    r.jicm = ac_jicm->text().trimmed();
    r.jicg = ComboCode(ac_jicg->currentText());
    r.jccd = ComboCode(ac_jccd->currentText());
    r.chyg = ac_chyg->currentText();
    r.stdt = ac_stdt->text().trimmed();
    r.endt = ac_endt->text().trimmed();
    // The mask keeps its dash when empty; an empty number is stored empty.
    r.jmin = ac_jmin->text() == QLatin1String("-") ? QString() : ac_jmin->text();
    r.bday = ac_bday->text().trimmed();
    // "1" for CB_YD, "2" for CB_UD and empty when neither is ticked.
    r.bkub = CB_YD->isChecked() ? QStringLiteral("1") : CB_UD->isChecked() ? QStringLiteral("2") : QString();
    r.thom = ac_thom->text().trimmed();
    r.tcor = ac_tcor->text().trimmed();
    r.than = ac_than->text().trimmed();
    r.pos1 = ac_pos1->text().trimmed();
    r.add1 = ac_add1->text().trimmed();
    r.pos2 = ac_pos2->text().trimmed();
    r.add2 = ac_add2->text().trimmed();
    return r;
}

// Saves the entry in the current mode, then shows the saved employee in the list and makes the
// form ready for a new one. If the save does not succeed, the fields and the mode are left alone.
void TAE311F::SaveStaff()
{
    // Mode and record are taken before anything is cleared; the steps after the save still need
    // both.
    const QString m = mode();
    const TStaffRecord rec = record();
    const TStaffOutcome r = StaffMaster::save(m, rec);
    StaffUi::showOutcome(this, r);
    if (!r.ok())
        return;
    // "K" goes through unchanged even with S_endt ticked, and it reads no search box.
    SearchStaff(QStringLiteral("K"));
    // A filter left on the grid could hide the saved row and make the locate below miss it.
    if (View1->isFiltered())
        View1->clearFilter();
    View1->locateAndFocus({QStringLiteral("SABN")}, {rec.sabn}, true);
    // After an update the search part is emptied. After an insert just number and name are
    // cleared, so that division, team, dates and the like can serve for the next employee.
    if (m == S("수정")) {
        clearTag(0);
    } else {
        // Applies to new employees: the name and the number in ac_jmin are handed to TAE322F. The
        // tick is not part of the record, so it has no effect on an update.
        if (CB_gucd_st->isChecked())
            TLoad::GetObj().MDForm(formClassOf<TAE322F>(), className(), rec.name, ac_jmin->text());
        ac_sabn2->clear();
        ac_name2->clear();
    }
    // Comes before the focus, since the number field is disabled after an update until the mode
    // changes.
    setMode(S("입력"));
    ac_sabn2->setFocus();
}

// Retires the employee in the entry fields as of the date in ac_endt. If it is refused, the entry
// stays for correction.
void TAE311F::RetiBtnClick()
{
    const TStaffOutcome r = StaffMaster::retire(ac_sabn2->text().trimmed(), ac_name2->text().trimmed(), ac_endt->text().trimmed());
    StaffUi::showOutcome(this, r);
    if (!r.ok())
        return;
    clearTag(1);
    cxImage1->clear();
    // Repeats the remembered search instead of calling SearchStaff, which would read the boxes
    // again and overwrite the remembered mode and text.
    TGridView::search({View1}, [this] {
        QSqlQuery q = StaffMaster::search(m_lastMode, m_lastText, S_sabn->isChecked());
        View1->loadQuery(q);
    });
}

// Removes the ticked employees by number, independent of the one open in the entry. With no ticks
// an empty list goes to StaffMaster::remove, whose outcome is shown like any other.
void TAE311F::DeleteStaff()
{
    QStringList sabns;
    for (int rec : View1->tickedRecords())
        sabns << StaffUi::text(View1, rec, QStringLiteral("SABN"));
    const TStaffOutcome r = StaffMaster::remove(sabns);
    showStaffOutcome(r);
    if (!r.ok())
        return;
    // This empties the search boxes, so the reload below has to rely on m_lastMode and m_lastText
    // to bring back the same selection.
    clearTag(0);
    clearTag(1);
    TGridView::search({View1}, [this] {
        QSqlQuery q = StaffMaster::search(m_lastMode, m_lastText, S_sabn->isChecked());
        View1->loadQuery(q);
    });
}

// Just shows the picture and remembers its path; nothing is stored until ImgInsBtn is pressed. A
// file that cannot be read as an image gives an empty pixmap.
void TAE311F::choosePicture(const QString &file)
{
    const QImage img(file);
    m_pictureFile = file;
    cxImage1->setPixmap(QPixmap::fromImage(img));
}

// Stores the photo under the number in the entry field, separately from SaveStaff, which does not
// write it.
void TAE311F::ImgInsBtnClick()
{
    // Sent along with the path because the two can differ: an unreadable file leaves a path
    // without a picture, and a photo loaded with the employee is a picture without a path.
    const bool hasPicture = cxImage1->pixmap().isNull() == false;
    const TStaffOutcome r = StaffMaster::storePhoto(ac_sabn2->text().trimmed(), m_pictureFile, hasPicture);
    showStaffOutcome(r);
}

// Moves on to the team code once the division code is accepted; otherwise the focus is not moved
// here.
void TAE311F::ac_bncdEnter()
{
    if (StaffUi::enterDivisionCode(this, ac_bncd, ac_bnnm))
        ac_tmcd2->setFocus();
}

// Passes the division box too, since a team is looked up within its division; the division should
// therefore be entered first.
void TAE311F::ac_tmcd2Enter()
{
    if (StaffUi::enterTeamCode(this, ac_bncd, ac_tmcd2, ac_tmnm2))
        ac_jicw->setFocus();
}
