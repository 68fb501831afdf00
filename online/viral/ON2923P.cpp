/*
 * Lets the user choose a viral project from a searched period, look at its payment lines and set
 * payment method, tax invoice and paid state, for one line or for the ticked lines together. A
 * click in View2 fills the project boxes and loads that project's lines into View1; a click in
 * View1 then fills the line's boxes. SavePayment writes the single line named in ac_lino and
 * ExecBtnClick the ticked ones, and after success both go through refresh, which reads the lines
 * again. m_linesOpen records whether View1 holds a loaded list; ticks are collected and the grid
 * is exported only while it is true.
 */
#include "online/viral/ON2923P.h"

#include "core/ClassRegistry.h"
#include "core/Main.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "online/banner/BannerPayScreen.h"
#include "online/OnlineUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TON2923F);

using namespace OnlineUi;
using namespace BannerPayColumns;

namespace {

const QString kOn2923Stamp = QStringLiteral("20160301");

// The names must match the fields that View2CellClick reads by text. Hidden KUBN, YGYK and YGYK_NM
// feed the read-only boxes, and hidden TKEY is the key by which refresh finds the project's row
// again.
QList<TGridColumn> on2923ProjectColumns()
{
    return {text("YY", "년", 40),           text("MM", "월", 30),         text("ILNO", "No", 36),
            text("CNT", "수", 30),          text("KUBN_NM", "구분명", 60), text("CLNM", "광고주명", 100),
            text("IN_DESC", "내용", 140),   amount("AMNT", "견적금액"),    hidden("TKEY"),
            hidden("KUBN"),                 hidden("CLCD"),                hidden("YGYK"),
            hidden("YGYK_NM")};
}

// Hidden WJCD, DYYK, JIKU and SGKU carry the codes that View1CellClick needs beside the visible
// names. LINO identifies a line within its project: saving, bulk processing and relocating a row
// all use it.
QList<TGridColumn> on2923LineColumns()
{
    TGridColumn no = text("LINO", "No", 36);
    no.footer = TGridSummary::Count;
    return {TGridColumn::tick(),       no,                             text("WJNM", "대행처", 100), text("DYNM", "대행영역", 70),
            text("WORD", "키워드", 100), text("IN_DESC", "내용", 140),   amount("DHMT", "대견적"),    amount("DHVT", "부가세"),
            amount("DHTT", "합계"),      text("JIKU_NM", "지급방법", 60), text("SGKU_NM", "계산서", 50), text("DSDT", "대행시작", 80),
            text("JIST", "지급", 36),    hidden("WJCD"),                 hidden("DYYK"),              hidden("SUSU"),
            hidden("STDT"),              hidden("JIKU"),                 hidden("SGKU")};
}

// The chosen project's boxes (tag 3) stay while its lines are picked; the line's boxes are tag 0.
QLineEdit *shownOnly(QWidget *parent, const char *name, int chars = 0, int tag = 0)
{
    QLineEdit *e = edit(parent, name, chars, tag);
    e->setReadOnly(true);
    return e;
}

} // namespace

TON2923F::TON2923F(QWidget *parent) : TViralPeriodScreen(QStringLiteral("프로젝트 조회"), on2923ProjectColumns(), kOn2923Stamp, parent)
{
    setWindowTitle(QStringLiteral("바이럴 지급관리(ON2923F)"));
    // The box takes the search button's parent, so both sit in the same widget, and it joins the
    // bar ahead of the button. Its state is read at each search, so changing it does nothing to a
    // list already shown.
    ac_agency = new QCheckBox(QStringLiteral("대행처 있는것만"), Search.search->parentWidget());
    ac_agency->setChecked(true);
    Search.search->setToolTip(QStringLiteral("대행처가 있는 것만 조회 합니다"));
    searchBar->addWidget(ac_agency);
    searchBar->addWidget(Search.search);

    // Lines are not created on this screen, so the group is in update mode from the start, and
    // picking a project or a line sets that mode again.
    Group1->setMode(Banner::kModeUpdate);
    auto *g = new QGridLayout;
    // Tag 3 keeps these two out of clearEdit, which clears tag 0; they describe the project and
    // must survive a change of line.
    ac_kubn1 = shownOnly(Group1, "ac_kubn1", 0, 3);
    ac_ygyk1 = shownOnly(Group1, "ac_ygyk1", 0, 3);
    ac_wjcd = shownOnly(Group1, "ac_wjcd", 5);
    ac_wjnm = shownOnly(Group1, "ac_wjnm");
    ac_dsdt = shownOnly(Group1, "ac_dsdt", 10);
    ac_desc = shownOnly(Group1, "ac_desc");
    ac_dyyk = shownOnly(Group1, "ac_dyyk");
    ac_dhmt = shownOnly(Group1, "ac_dhmt");
    ac_dhvt = shownOnly(Group1, "ac_dhvt");
    ac_dhtt = shownOnly(Group1, "ac_dhtt");
    for (QLineEdit *e : {ac_dhmt, ac_dhvt, ac_dhtt}) {
        e->setAlignment(Qt::AlignRight);
        e->setMinimumWidth(100);
    }
    // Shown for the person paying; typing is allowed, nothing of it is saved.
    ac_bknm = edit(Group1, "ac_bknm");
    ac_bklm = edit(Group1, "ac_bklm");
    ac_bkno = edit(Group1, "ac_bkno");
    ac_sgnm = edit(Group1, "ac_sgnm");
    ac_saup = edit(Group1, "ac_saup");
    ac_mail = edit(Group1, "ac_mail");
    // The item texts have the form code, dot, name. View1CellClick selects them by a text built
    // from code and name, so both sides must keep the same form.
    ac_jiku = combo(Group1, "ac_jiku", {"0.선지급", "1.후지급"});
    ac_sgku = combo(Group1, "ac_sgku", {"0.발행", "1.미발행"});
    for (QComboBox *c : {ac_jiku, ac_sgku})
        c->setCurrentIndex(-1);
    JIOK = new QCheckBox(QStringLiteral("지급"), Group1);
    JINO = new QCheckBox(QStringLiteral("미지급"), Group1);
    ExecBtn = new QPushButton(QStringLiteral("Check 처리"), Group1);
    ExecBtn->setToolTip(QStringLiteral("Grid에 Check한 것을 처리 합니다"));
    // Nothing is ticked yet; tickChanged takes over the enabled state from here on.
    ExecBtn->setEnabled(false);
    row(g, 0, "P.NO", {ac_pryy, ac_prmm, ac_prno, new QLabel(QStringLiteral("lino")), ac_lino}, 0);
    row(g, 0, "구분", {ac_kubn1, new QLabel(QStringLiteral("영역")), ac_ygyk1}, 2);
    row(g, 1, "대대행", {ac_wjcd, ac_wjnm}, 0);
    row(g, 1, "대행시작", {ac_dsdt}, 2);
    row(g, 2, "내용", {ac_desc}, 0);
    row(g, 2, "대영역", {ac_dyyk}, 2);
    row(g, 3, "대견적", {ac_dhmt, new QLabel(QStringLiteral("부가세")), ac_dhvt, new QLabel(QStringLiteral("합 계")), ac_dhtt}, 0);
    row(g, 4, "거래은행", {ac_bknm, new QLabel(QStringLiteral("예금주")), ac_bklm}, 0);
    row(g, 4, "계좌번호", {ac_bkno}, 2);
    row(g, 5, "계산담당", {ac_sgnm, new QLabel(QStringLiteral("사업번호")), ac_saup}, 0);
    row(g, 5, "메일주소", {ac_mail}, 2);
    row(g, 6, "지급방법", {ac_jiku, new QLabel(QStringLiteral("계산서")), ac_sgku}, 0);
    row(g, 6, "", {JIOK, JINO, ExecBtn, new QLabel(QStringLiteral("※Grid에 체크하면 활성화 됩니다"))}, 2);
    editLayout->addLayout(g);
    editLayout->addWidget(new QLabel(QStringLiteral("※ 아래 보여지는 내용은 Project No 생성에서 입력한 세부 내용들 입니다")));
    View1 = new TGridView(Group1);
    View1->setObjectName("View1");
    View1->setColumns(on2923LineColumns());
    editLayout->addWidget(View1, 1);

    ViralUi::exclusive(JIOK, JINO);
    onEnter(ac_sgku, [this] { saveButtonFocus(this); });
    connect(View2, &TGridView::cellClicked, this, [this](int rec, int) { View2CellClick(rec); });
    // A click in the tick column must not load the line. View1CellClick begins with clearEdit,
    // which would wipe the method, invoice and paid state the user has set for the ticked lines
    // before pressing ExecBtn.
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int col) {
        if (col != View1->tickColumn())
            read([&] { View1CellClick(rec); });
    });
    connect(View1, &TGridView::tickChanged, this, [this] { tickChanged(); });
    connect(ExecBtn, &QPushButton::clicked, this, [this] { ExecBtnClick(); });
    finish({View1, View2});
}

// Called with the period's bounds, it adds this screen's own filters. Only the first character of
// the trimmed combo text is passed as the kind, so a text like "0.선지급" would give "0", and an
// empty choice gives an empty string.
QSqlQuery TON2923F::searchProjects(const QString &from, const QString &to)
{
    return Viral::paymentProjects(from, to, Search.clcd->text().trimmed(), Search.kubn->currentText().trimmed().left(1),
                                  ac_agency->isChecked());
}

// Runs on every tick change and also after a load or a cancel, because those change the grid's
// contents and the button must not stay enabled for ticks that are gone. mid(1) drops the leading
// T, so the right is looked up under ON2923F.
void TON2923F::tickChanged()
{
    // Enabled while a line is ticked, and only for a user who may save here.
    ExecBtn->setEnabled(View1->tickCount() > 0 && ViralUi::maySave(className().mid(1)));
}

// Empties the line's entries but leaves the tag 3 project boxes. Index -1 means no choice, which
// differs from index 0, a real value ("0.선지급" or "0.발행").
void TON2923F::clearEdit()
{
    TPublicFUNC::FormClear(className(), 0);
    for (QComboBox *c : {ac_jiku, ac_sgku})
        c->setCurrentIndex(-1);
    JIOK->setChecked(false);
    JINO->setChecked(false);
}

void TON2923F::View2CellClick(int record)
{
    auto v = [&](const char *f) { return View2->value(record, QString::fromLatin1(f)).toString(); };
    clearEdit();
    // Choosing a project also unticks "대행처 있는것만": the next search counts every line.
    ac_agency->setChecked(false);
    // The project number must be in place before LoadPaymentLines, which asks project() for the
    // key of the lines to fetch.
    ac_pryy->setText(v("YY"));
    ac_prmm->setText(v("MM"));
    ac_prno->setText(v("ILNO"));
    ac_kubn1->setText(ViralUi::codeText(v("KUBN"), v("KUBN_NM")));
    ac_ygyk1->setText(ViralUi::codeText(v("YGYK"), v("YGYK_NM")));
    Group1->setMode(Banner::kModeUpdate);
    LoadPaymentLines();
}

void TON2923F::LoadPaymentLines()
{
    list(View1, [&] { return Viral::paymentLines(project()); }, &m_linesOpen);
    tickChanged();
}

// Copies one payment line into the boxes, then looks up the agency's bank and invoice contacts by
// its code. clearEdit comes first so that nothing of the line picked before remains where this one
// has no value.
void TON2923F::View1CellClick(int record)
{
    auto v = [&](const char *f) { return View1->value(record, QString::fromLatin1(f)).toString(); };
    // An amount of exactly zero becomes an empty box; any other value is formatted by
    // Viral::shown.
    auto blankZero = [](QLineEdit *e, double a) { e->setText(a == 0 ? QString() : Viral::shown(a)); };
    clearEdit();
    Group1->setMode(Banner::kModeUpdate);
    ac_lino->setText(v("LINO"));
    ac_dyyk->setText(ViralUi::codeText(v("DYYK"), v("DYNM")));
    ac_wjcd->setText(v("WJCD"));
    ac_wjnm->setText(v("WJNM"));
    ac_dsdt->setText(v("DSDT"));
    ac_desc->setText(v("IN_DESC"));
    blankZero(ac_dhmt, View1->value(record, "DHMT").toDouble());
    blankZero(ac_dhvt, View1->value(record, "DHVT").toDouble());
    blankZero(ac_dhtt, View1->value(record, "DHTT").toDouble());
    // On a non-editable combo, setCurrentText selects the matching item and leaves the index alone
    // if there is none, so a line without a stored method keeps the -1 set by clearEdit.
    ac_jiku->setCurrentText(ViralUi::codeText(v("JIKU"), v("JIKU_NM")));
    ac_sgku->setCurrentText(ViralUi::codeText(v("SGKU"), v("SGKU_NM")));
    // Only the exact text "OK" ticks the paid box; JINO is not set from the row.
    JIOK->setChecked(v("JIST") == QLatin1String("OK"));
    if (!ac_wjcd->text().isEmpty()) {
        // The answer is read from the shared RetInfo array, so it is copied out right after the
        // call, before another lookup can replace it. The indexes are fixed positions in that
        // array. With an empty agency code the lookup is skipped and these boxes stay blank.
        TPublicFUNC::Get_clcd_info(ac_wjcd->text());
        const TPublicVar &p = PublicVar();
        ac_saup->setText(p.RetInfo[4]);
        ac_bknm->setText(p.RetInfo[8]);
        ac_bkno->setText(p.RetInfo[9]);
        ac_bklm->setText(p.RetInfo[10]);
        ac_sgnm->setText(p.RetInfo[11]);
        ac_mail->setText(p.RetInfo[12]);
    }
}

void TON2923F::refresh(const QString &lino)
{
    // The key is taken first, before a search can run, so the same project is located afterwards.
    // The project search is repeated only when its list is not open.
    const Viral::TKey p = project();
    if (!projectsOpen())
        SearchBTNClick();
    View2->locateAndFocus({"TKEY"}, {p.tkey()});
    LoadPaymentLines();
    if (!lino.isEmpty())
        View1->locateAndFocus({"LINO"}, {lino});
    // Clearing comes after the row has been located, so the user sees the saved line in the grid
    // with empty payment entries.
    clearEdit();
}

void TON2923F::SavePayment()
{
    // The line number is kept in a local because refresh needs it to find the row again. If
    // perform returns false, the method ends without reloading or clearing, and the entries stay
    // for another try.
    const QString lino = ac_lino->text().trimmed();
    if (!perform(this, [&] {
            return Viral::savePayment(className().mid(1), project(), Group1->mode(), lino, ac_jiku->currentText(),
                                      ac_sgku->currentText(), JIOK->isChecked());
        }))
        return;
    read([&] { refresh(lino); });
}

void TON2923F::ExecBtnClick()
{
    // Without a loaded list the line numbers stay empty, and the call below still gets that empty
    // list. Both check boxes are passed, since paid, unpaid and neither are three different
    // states.
    QStringList linos;
    if (m_linesOpen)
        for (int rec : View1->tickedRecords())
            linos << View1->value(rec, "LINO").toString();
    if (!perform(this, [&] {
            return Viral::payTicked(className().mid(1), project(), linos, JIOK->isChecked(), JINO->isChecked(),
                                    ac_jiku->currentText(), ac_sgku->currentText(), ask);
        }))
        return;
    // Many lines may have changed, so no single line is located afterwards.
    read([&] { refresh({}); });
}

void TON2923F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        TMbtn::vAll();
        BtnShow(0, 1, 1, 0, 0, 1);
    } else if (code == QLatin1String("SAVE")) {
        SavePayment();
    } else if (code == QLatin1String("CANCEL")) {
        // Cancel returns to the state before a search. The flag has to drop together with the
        // grid's contents, both tag groups are cleared, and tickChanged comes after View1 is
        // emptied so that it counts no ticks.
        closeProjects();
        View1->clear();
        m_linesOpen = false;
        clearEdit();
        TPublicFUNC::FormClear(className(), 3);
        ac_agency->setChecked(false);
        tickChanged();
        Search.fryy->setFocus();
    } else if (code == QLatin1String("EXCEL")) {
        if (m_linesOpen)
            TPublicFUNC::Excel_GridDown(View1, QStringLiteral("바이럴 지급현황"), QString());
        else
            TfrmRs::Info(QStringLiteral("먼저 조회를 해 주세요."));
    } else {
        // Codes not handled here are passed to the base screen with their parameters.
        searchAnswer(code, params);
    }
}
