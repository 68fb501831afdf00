/*
 * Shows the header of one job, keeps its expected outsourcing lines or free notes, and prints or
 * previews the job sheet once per ticked copy box. The constructor takes the job number from STRP1
 * of the loader and splits it over four boxes; jobNumber() joins them again for loading, saving
 * and printing. The first show finds out whether the lines table exists, loads the lines and picks
 * the notes pane or the entry pane. LineAction checks a line, runs the change and reloads the
 * grid. The result kept by LoadLines decides whether PrintSheets runs the job check, and it is
 * handed on to the sheet.
 */
#include "production/jobs/Tr111P.h"
#include "core/entry/TypedAmount.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Help.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncTraffic.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/entry/LoadedKey.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "core/keys/Keys.h"
#include "master/ClientUi.h"
#include "master/StaffUi.h"
#include "production/ListLoad.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TTr111F);

namespace {
// Counted in text blocks, so a long line that wraps on screen is still one line.
constexpr int kMemoLines = 10;
// Counted over the whole plain text, line breaks included.
constexpr int kMemoChars = 500;
} // namespace

TTr111F::TTr111F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("Job No 출력조건(Tr111F)"));
    auto *root = new QVBoxLayout(this);
    auto *head = new QGridLayout;
    ac_tpcd = ClientUi::edit(this, QStringLiteral("ac_tpcd"), 1, 0, 1);
    ac_year = ClientUi::edit(this, QStringLiteral("ac_year"), 4, 0, 1);
    ac_mnth = ClientUi::edit(this, QStringLiteral("ac_mnth"), 2, 0, 1);
    ac_ilno = ClientUi::edit(this, QStringLiteral("ac_ilno"), 3, 0, 1);
    auto *num = new QHBoxLayout;
    for (QLineEdit *e : {ac_tpcd, ac_year, ac_mnth, ac_ilno}) {
        e->setFixedWidth(e == ac_year ? 60 : 40);
        num->addWidget(e);
        Keys::enter(e);
    }
    num->addStretch(1);
    head->addWidget(new QLabel(S("JOB NO"), this), 0, 0);
    head->addLayout(num, 0, 1);
    ac_clnm = ClientUi::edit(this, QStringLiteral("ac_clnm"), 0, 0, 1);
    ac_brnm = ClientUi::edit(this, QStringLiteral("ac_brnm"), 0, 0, 1);
    ac_gunm = ClientUi::edit(this, QStringLiteral("ac_gunm"), 0, 0, 1);
    ac_jbnm = ClientUi::edit(this, QStringLiteral("ac_jbnm"), 0, 0, 1);
    ac_aenm = ClientUi::edit(this, QStringLiteral("ac_aenm"), 0, 0, 1);
    int r = 1;
    for (auto [label, e] : {std::pair{"광고주", ac_clnm}, {"브랜드", ac_brnm}, {"건  명", ac_gunm}, {"종   별", ac_jbnm}, {"기획담당", ac_aenm}}) {
        e->setReadOnly(true);
        head->addWidget(new QLabel(S(label), this), r, 0);
        head->addWidget(e, r++, 1);
    }
    auto *buttons = new QVBoxLayout;
    PrtBtn = new QPushButton(S("인쇄"), this);
    ViewBtn = new QPushButton(S("미리보기"), this);
    CloseBtn = new QPushButton(S("종료"), this);
    for (QPushButton *b : {PrtBtn, ViewBtn, CloseBtn})
        buttons->addWidget(b);
    buttons->addStretch(1);
    // r is 6 here, the number row plus five header rows: the buttons span all six, and the copy
    // boxes below take row 6.
    head->addLayout(buttons, 0, 2, r, 1);
    auto *copies = new QGridLayout;
    CB1 = new QCheckBox(S("실행제작팀 보관"), this);
    CB2 = new QCheckBox(S("기획팀 보관"), this);
    ed1 = ClientUi::edit(this, QStringLiteral("ed1"));
    ed2 = ClientUi::edit(this, QStringLiteral("ed2"));
    copies->addWidget(CB1, 0, 0);
    copies->addWidget(ed1, 0, 1);
    copies->addWidget(CB2, 1, 0);
    copies->addWidget(ed2, 1, 1);
    head->addLayout(copies, r, 0, 1, 3);
    root->addLayout(head);

    BasicBTN = new QPushButton(S("기본사항입력"), this);
    root->addWidget(BasicBTN, 0, Qt::AlignLeft);
    MemoGroup = new QGroupBox(S("전달사항(최대 10Line, 저장되지 않습니다)"), this);
    auto *ml = new QVBoxLayout(MemoGroup);
    Memo1 = new QPlainTextEdit(MemoGroup);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->installEventFilter(this);
    ml->addWidget(Memo1);
    root->addWidget(MemoGroup, 1);

    EntryGroup = new QGroupBox(S("기본전달사항 입력"), this);
    auto *eg = new QGridLayout(EntryGroup);
    ac_hmcd = ClientUi::edit(EntryGroup, QStringLiteral("ac_hmcd"), 4);
    ac_hmnm = ClientUi::edit(EntryGroup, QStringLiteral("ac_hmnm"));
    ac_hmno = ClientUi::edit(EntryGroup, QStringLiteral("ac_hmno"), 3);
    ac_wjcd = ClientUi::edit(EntryGroup, QStringLiteral("ac_wjcd"), 5);
    ac_wjnm = ClientUi::edit(EntryGroup, QStringLiteral("ac_wjnm"));
    ac_name = ClientUi::edit(EntryGroup, QStringLiteral("ac_name"), 0, 20);
    ac_amnt = ClientUi::edit(EntryGroup, QStringLiteral("ac_amnt"));
    ac_desc = ClientUi::edit(EntryGroup, QStringLiteral("ac_desc"), 0, 50);
    ac_hmno->setReadOnly(true);
    for (QLineEdit *e : {ac_hmcd, ac_hmno, ac_wjcd})
        e->setFixedWidth(50);
    auto *hm = new QHBoxLayout;
    hm->addWidget(ac_hmcd);
    hm->addWidget(ac_hmno);
    hm->addWidget(ac_hmnm, 1);
    auto *wj = new QHBoxLayout;
    wj->addWidget(ac_wjcd);
    wj->addWidget(ac_wjnm, 1);
    eg->addWidget(new QLabel(S("Code"), EntryGroup), 0, 0);
    eg->addLayout(hm, 0, 1);
    eg->addWidget(new QLabel(S("거래처"), EntryGroup), 0, 2);
    eg->addLayout(wj, 0, 3);
    StaffUi::addRow(eg, 1, 0, S("거래처담당자"), ac_name);
    StaffUi::addRow(eg, 1, 1, S("금액"), ac_amnt);
    StaffUi::addRow(eg, 2, 0, S("내용"), ac_desc, 3);
    auto *lb = new QHBoxLayout;
    intBtn = new QPushButton(S("입력"), EntryGroup);
    ModBtn = new QPushButton(S("수정"), EntryGroup);
    DelBtn = new QPushButton(S("삭제"), EntryGroup);
    for (QPushButton *b : {intBtn, ModBtn, DelBtn})
        lb->addWidget(b);
    lb->addStretch(1);
    eg->addLayout(lb, 3, 0, 1, 4);
    View1 = new TGridView(EntryGroup);
    View1->setObjectName(QStringLiteral("View1"));
    auto t = [](const char *f, const char *c, int w) { return TGridColumn::text(QString::fromLatin1(f), S(c), w); };
    TGridColumn krnoCol = t("KRNO", "KRNO", 10);
    // Hidden but needed: LineAction finds a row again by it, and View1CellClick tells rows without
    // a line by it.
    krnoCol.visible = false;
    View1->setColumns({t("HMCD", "항목", 50), t("HMNO", "NO", 35), t("HMNM", "항목명", 120), t("WJCD", "WJCD", 50), t("WJNM", "거래처명", 120),
                       TGridColumn::number(QStringLiteral("AMNT"), S("예상금액"), QStringLiteral(",#"), 90), t("NAME_", "담당자", 70),
                       t("DESCR", "내용", 180), krnoCol});
    eg->addWidget(View1, 4, 0, 1, 4);
    eg->setRowStretch(4, 1);
    root->addWidget(EntryGroup, 1);
    // The dialog begins with the notes pane; entryMode() reads this very flag.
    EntryGroup->hide();
    resize(720, 560);

    // ac_hmcd and ac_wjcd are left out because Enter does a lookup there, through the handlers
    // below.
    for (QLineEdit *e : {ac_hmnm, ac_wjnm, ac_name, ac_amnt, ac_desc})
        Keys::enter(e);
    TypedAmount::limit(ac_amnt);
    // A figure read is shown grouped; a text that is no amount stays for the save to refuse.
    connect(ac_amnt, &QLineEdit::editingFinished, this, [this] {
        // 1234567 becomes 1,234,567, while a blank box stays blank instead of turning into a 0.
        const std::optional<double> v = TypedAmount::read(ac_amnt);
        if (v && !TypedAmount::isBlank(ac_amnt->text()))
            ac_amnt->setText(TGridFormat::formatNumber(*v, QStringLiteral("#,##0")));
    });
    connect(ac_hmcd, &QLineEdit::returnPressed, this, [this] {
        // An empty box opens the picker, whose choice comes back through ReceiveMsg as VHMCD0; a
        // typed code only has its name looked up.
        if (ac_hmcd->text().trimmed().isEmpty())
            StaffUi::openPopup(QStringLiteral("TSRhmcdF"), className(), 0);
        else
            ac_hmnm->setText(TTraffic::Get_hmnm(ac_hmcd->text().trimmed()));
        // The box is read a second time because the picker may have filled it; with no code the
        // cursor stays here.
        if (!ac_hmcd->text().trimmed().isEmpty())
            THelp::focusNext(ac_hmcd);
    });
    connect(ac_wjcd, &QLineEdit::returnPressed, this, [this] {
        // Same two ways of entry as the item code above; the choice comes back as VCLCD0.
        if (ac_wjcd->text().trimmed().isEmpty())
            StaffUi::openPopup(QStringLiteral("TSRclcdF"), className(), 0, QStringLiteral("A"));
        else
            ac_wjnm->setText(TPublicFUNC::Get_clnm(ac_wjcd->text().trimmed()));
        if (!ac_wjcd->text().trimmed().isEmpty())
            THelp::focusNext(ac_wjcd);
    });
    connect(intBtn, &QPushButton::clicked, this, [this] { LineAction(JobSheet::TLineAction::Insert); });
    connect(ModBtn, &QPushButton::clicked, this, [this] { LineAction(JobSheet::TLineAction::Update); });
    connect(DelBtn, &QPushButton::clicked, this, [this] { LineAction(JobSheet::TLineAction::Delete); });
    connect(PrtBtn, &QPushButton::clicked, this, [this] { PrintSheets(true); });
    connect(ViewBtn, &QPushButton::clicked, this, [this] { PrintSheets(false); });
    connect(CloseBtn, &QPushButton::clicked, this, [this] { close(); });
    connect(BasicBTN, &QPushButton::clicked, this, [this] { SwitchToEntry(); });
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int) { View1CellClick(rec); });
    m_line = new TLoadedKey(this);
    m_line->watch({ac_hmcd, ac_hmno});
    // The line number has a meaning only together with the item code it was loaded with, so it
    // goes when that pair no longer stands. LineAction then passes an empty number.
    connect(m_line, &TLoadedKey::dropped, this, [this] { ac_hmno->clear(); });

    // Opening: the job of the register and its header fields.
    const QString krno = TLoad::GetObj().STRP1.trimmed();
    // G202403017 is split into G, 2024, 03 and 017. A shorter text leaves the last boxes short or
    // empty, as mid() past the end gives an empty string.
    ac_tpcd->setText(krno.mid(0, 1));
    ac_year->setText(krno.mid(1, 4));
    ac_mnth->setText(krno.mid(5, 2));
    ac_ilno->setText(krno.mid(7, 3));
    try {
        // Outer joins keep the job's row when its client, brand, kind or planner has no master
        // record; that box is then blank. A brand is matched by client and brand code together.
        // The order of the selected columns is the order of value(0) to value(4) below.
        QSqlQuery q = Db::exec(QStringLiteral("SELECT c.ad_clnm, b.br_brnm, a.ga_desc, j.cd_des1, p.pe_name FROM tr110t a "
                                              "LEFT OUTER JOIN client c ON c.ad_clcd = a.ga_clcd "
                                              "LEFT OUTER JOIN brand b ON b.br_clcd = a.ga_clcd AND b.br_brcd = a.ga_brcd "
                                              "LEFT OUTER JOIN tr010t j ON j.cd_iden = '1' AND j.cd_code = a.ga_jbcd "
                                              "LEFT OUTER JOIN pe101t p ON p.pe_sabn = a.ga_aesb WHERE a.ga_krno = :p_ga_krno"),
                               {{":p_ga_krno", krno}});
        // An unknown job number gives no row: the header boxes stay empty and no message appears.
        if (Db::next(q)) {
            ac_clnm->setText(q.value(0).toString());
            ac_brnm->setText(q.value(1).toString());
            ac_gunm->setText(q.value(2).toString());
            ac_jbnm->setText(q.value(3).toString());
            ac_aenm->setText(q.value(4).toString());
        }
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
    }
}

void TTr111F::showEvent(QShowEvent *ev)
{
    TMsgForm::showEvent(ev);
    // Qt sends a show event each time the dialog appears again. The flag limits the setup below to
    // the first one, so a later show neither reloads the lines nor changes the pane.
    if (m_shown)
        return;
    m_shown = true;
    // The lines are optional: a database without their table prints notes only.
    BasicBTN->hide();
    bool present = false;
    try {
        present = Db::tableExists(QStringLiteral("TR1101T"));
    } catch (const TDbError &) {
        // A failed table test counts as no table: the button stays hidden and the dialog works
        // with notes alone.
        return;
    }
    if (!present)
        return;
    BasicBTN->show();
    // Must come before the test below, which reads the first row of the grid.
    LoadLines();
    // The entry pane opens by itself only if the first row carries a four-character item code;
    // otherwise the notes stay in front and BasicBTN leads to the lines.
    if (View1->rowCount() > 0 && View1->value(0, QStringLiteral("HMCD")).toString().size() == 4)
        SwitchToEntry();
}

// isHidden() reports the hide() or show() made on the group itself, so the answer holds even while
// the dialog is not on screen. isVisible() would be false then.
bool TTr111F::entryMode() const { return !EntryGroup->isHidden(); }

// Goes one way: no method here brings the notes back. Text already typed in Memo1 is kept and
// still reaches the sheet.
void TTr111F::SwitchToEntry()
{
    BasicBTN->hide();
    MemoGroup->hide();
    EntryGroup->show();
}

// The boxes are joined as they read, without trimming or padding. G, 2024, 03 and 017 give the ten
// characters G202403017, but a month typed as 3 would give nine.
QString TTr111F::jobNumber() const { return ac_tpcd->text() + ac_year->text() + ac_mnth->text() + ac_ilno->text(); }

void TTr111F::ReceiveMsg(const QString &code, TValueList &params)
{
    // The closing 0 is the slot number handed to openPopup. Code and name are both taken from the
    // answer, so no lookup follows.
    if (code == QLatin1String("VHMCD0")) {
        ac_hmcd->setText(params.Values(QStringLiteral("HMCD")));
        ac_hmnm->setText(params.Values(QStringLiteral("HMNM")));
    } else if (code == QLatin1String("VCLCD0")) {
        ac_wjcd->setText(params.Values(QStringLiteral("CLCD")));
        ac_wjnm->setText(params.Values(QStringLiteral("CLNM")));
    }
}

bool TTr111F::eventFilter(QObject *obj, QEvent *ev)
{
    // The notes take at most ten lines and 500 characters.
    if (obj == Memo1 && ev->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(ev);
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // With ten blocks present Enter would open an eleventh, so the key is swallowed by
        // returning true.
        if (enter && Memo1->document()->blockCount() >= kMemoLines)
            return true;
        // Arrow and modifier keys carry no text and pass. Backspace and Delete do carry one, so
        // they are exempted by name; otherwise full notes could not be shortened.
        if (!k->text().isEmpty() && k->key() != Qt::Key_Backspace && k->key() != Qt::Key_Delete &&
            Memo1->toPlainText().size() >= kMemoChars) {
            TfrmRs::Info(S("메모에 입력한 Text가 Size 500(한글:250자)을 초과 하였습니다."));
            return true;
        }
    }
    return TMsgForm::eventFilter(obj, ev);
}

void TTr111F::LoadLines()
{
    // Stays false when showEvent stops before this call; PrintSheets then skips the job check and
    // tells the sheet that no lines were loaded.
    m_linesLoaded = ProdList::load(View1, [this] { return JobSheet::Lines(jobNumber()); });
}

// Resets the copy ticks and captions too, so printing after a row click or a line change starts
// again from the default copy.
void TTr111F::clearEntry()
{
    for (QLineEdit *e : {ac_hmcd, ac_hmnm, ac_hmno, ac_wjcd, ac_wjnm, ac_name, ac_amnt, ac_desc, ed1, ed2})
        e->clear();
    CB1->setChecked(false);
    CB2->setChecked(false);
}

void TTr111F::View1CellClick(int record)
{
    // The old line is released before the boxes change, so that filling them is not taken for an
    // edit of it.
    m_line->clear();
    clearEntry();
    auto v = [&](const char *f) { return View1->value(record, QString::fromLatin1(f)).toString(); };
    // A row keyed with ten z's holds no line to edit: the boxes stay empty and no line counts as
    // loaded.
    if (v("KRNO") == QLatin1String("zzzzzzzzzz"))
        return;
    ac_hmcd->setText(v("HMCD"));
    ac_hmno->setText(v("HMNO"));
    ac_hmnm->setText(v("HMNM"));
    ac_wjcd->setText(v("WJCD"));
    ac_wjnm->setText(v("WJNM"));
    ac_name->setText(v("NAME_"));
    ac_amnt->setText(TGridFormat::formatNumber(View1->value(record, QStringLiteral("AMNT")).toDouble(), QStringLiteral("#,##0")));
    ac_desc->setText(v("DESCR"));
    // Comes last, when both watched boxes hold the key of the clicked row.
    m_line->load();
}

// Takes the line from the boxes, not from the grid. The check runs first and can name the box at
// fault; after the change the grid is read again from the database.
void TTr111F::LineAction(JobSheet::TLineAction action)
{
    const QString krno = jobNumber();
    TOutsourcingLine line;
    line.hmcd = ac_hmcd->text().trimmed();
    line.hmno = ac_hmno->text().trimmed();
    line.wjcd = ac_wjcd->text().trimmed();
    line.name = ac_name->text();
    line.desc = ac_desc->text();
    // A deletion needs no amount, so unreadable text in that box does not stop it; the amount is
    // then passed as 0.
    if (action != JobSheet::TLineAction::Delete && !TypedAmount::readAll({{ac_amnt, S("금액")}}))
        return;
    line.amnt = TypedAmount::read(ac_amnt).value_or(0);
    TStaffOutcome r;
    try {
        r = JobSheet::CheckLine(action, krno, line);
    } catch (const TDbError &e) {
        r = TStaffOutcome::failed(S("처리실패.\r\r") + e.message);
    }
    if (!r.ok()) {
        showStaffOutcome(r);
        // The cursor goes to the box the check named. A field other than hmno or wjcd leads to the
        // item code, and an empty field name moves nothing.
        if (r.field == QLatin1String("hmno"))
            ac_hmno->setFocus();
        else if (r.field == QLatin1String("wjcd"))
            ac_wjcd->setFocus();
        else if (!r.field.isEmpty())
            ac_hmcd->setFocus();
        return;
    }
    // The line goes in by pointer and its number is read back afterwards, since both the box and
    // the search for the row use it.
    r = JobSheet::RunLine(action, krno, &line);
    showStaffOutcome(r);
    ac_hmno->setText(line.hmno);
    // Reloaded after a refused change as well, so the grid shows what is stored.
    LoadLines();
    // The filter goes first, as it could hide the row that is looked for next.
    View1->clearFilter();
    View1->locateAndFocus({QStringLiteral("KRNO"), QStringLiteral("HMCD"), QStringLiteral("HMNO")}, {krno, line.hmcd, line.hmno});
    clearEntry();
    // After an insert the cursor returns to the item code with its text selected, ready for the
    // next line.
    if (r.ok() && action == JobSheet::TLineAction::Insert) {
        ac_hmcd->setFocus();
        ac_hmcd->selectAll();
    }
}

void TTr111F::PrintSheets(bool print)
{
    // With neither box ticked the first copy is ticked for the user, so at least one sheet is
    // always asked for.
    if (!CB1->isChecked() && !CB2->isChecked())
        CB1->setChecked(true);
    const QString tpcd = ac_tpcd->text(), year = ac_year->text(), mnth = ac_mnth->text(), ilno = ac_ilno->text();
    // Asked once before the first copy; a refusal ends the whole run.
    if (m_linesLoaded && !TTraffic::Get_JobAll_check(tpcd, year, mnth, ilno))
        return;
    // An empty caption box falls back to the standard caption of that copy. The caption is all
    // that differs between the two sheets.
    const std::pair<QCheckBox *, QString> copies[] = {
        {CB1, ed1->text().isEmpty() ? S("( 실 행 팀 보 관 용 )") : ed1->text()},
        {CB2, ed2->text().isEmpty() ? S("( 기 획 팀 보 관 용 )") : ed2->text()},
    };
    for (const auto &[box, subtitle] : copies) {
        if (!box->isChecked())
            continue;
        try {
            // Each copy gets a report of its own. An error ends the loop, so if the first copy
            // fails the second is not tried.
            TReport rep;
            QString error;
            if (!JobSheet::Prepare(rep, jobNumber(), m_linesLoaded, Memo1->toPlainText(), subtitle, &error)) {
                TfrmRs::Error(error);
                return;
            }
            if (print) {
                if (!rep.printDefault()) {
                    TfrmRs::Error(rep.lastError());
                    return;
                }
            } else {
                rep.showPreview(this);
            }
        } catch (const TDbError &e) {
            TfrmRs::Error(S("처리실패.\r\r") + e.message);
            return;
        }
    }
}
