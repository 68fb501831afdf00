/*
 * Runs the entry screen for expense vouchers: the header holds month, drafter, team, account and
 * item, View2 lists vouchers, View1 the lines of the picked one, and Group1 edits a single line.
 * Resolving the drafter leads to SearchVouchers, a click in View2 fills the header and loads
 * View1, and a click in View1 fills Group1 for changing. Saving gathers the fields through line(),
 * hands them to VoucherLine and reloads both lists through refreshAfterWrite. Shared state is
 * m_pickedYymm (month of the picked voucher), m_flags (content fields of the item), m_loading
 * (mutes the name handler) and the title of Group1, which is the mode itself. Toolbar commands and
 * popup answers arrive in ReceiveMsg.
 */
#include "expense/AE370P.h"
#include "core/entry/TypedAmount.h"

#include "core/ClassRegistry.h"
#include "core/entry/PeriodBoxes.h"
#include "core/report/TypedPeriod.h"
#include "core/Db.h"
#include "core/Help.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/grid/Grid.h"
#include "expense/CarCost.h"
#include "expense/Cost.h"
#include "expense/ExpensePrint.h"
#include "expense/ExpenseUi.h"
#include "expense/VoucherPrint.h"
#include "expense/VoucherMove.h"
#include "core/report/Report.h"
#include "core/keys/Keys.h"

#include <QCheckBox>
#include <QFrame>
#include <QPushButton>
#include <QComboBox>
#include <QDate>
#include <QKeyEvent>
#include <QTimer>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>

// Registration ties the class name to the form; the popups are opened with className() as well, so
// their answers come back to ReceiveMsg here.
TOVANEL_REGISTER_FORM(TAE370F);

namespace {

// The voucher month of the year and month boxes: four digits and two, as the voucher has
// always asked, and a month that exists ("13" is none); empty otherwise.
QString boxMonth(const QComboBox *year, const QComboBox *month)
{
    // Both parts must have their full width before they are joined: "2024" and "03" give "202403",
    // while "2024" and "3" give an empty string because the month has one character. Callers test
    // for empty instead of parsing the result again.
    const QString y = year->currentText().trimmed(), m = month->currentText().trimmed();
    return y.size() == 4 && m.size() == 2 && TypedPeriod::read(y, m) ? y + m : QString();
}
// One constant serves the loading, the resetting and the saving of both grid layouts, so a change
// here reaches all three calls at once.
const QString kAe370Stamp = QStringLiteral("20151124");

// A drop-down that lets the screen fill its entries just before it opens.
class TDropCombo : public QComboBox
{
public:
    using QComboBox::QComboBox;
    // Runs on each opening. Returning false keeps the list shut, which is how prepareList refuses
    // when the year or the team is lacking; an unset function opens the list as usual.
    std::function<bool()> beforePopup;
    void showPopup() override
    {
        if (beforePopup && !beforePopup())
            return;
        QComboBox::showPopup();
    }
};

// Each combo made here is a TDropCombo, and the constructor's static_casts on ac_accd, ac_hmcd and
// ac_vast depend on that. The object name matters too: SaveLine finds the field to focus by it.
// With items given, Qt selects the first one, so boxes that should start blank are emptied after
// the call.
QComboBox *combo(QWidget *parent, const QString &name, const QStringList &items, bool editable = true)
{
    auto *c = new TDropCombo(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    c->addItems(items);
    return c;
}

using ExpenseUi::hidden;

// Takes the column by value and returns it with a footer, so it can wrap a column inside the
// setColumns list. The AMNT and VAMT footers are more than display: movedVoucher and
// prepareVoucherReport read their totals from them.
TGridColumn summed(TGridColumn c, TGridSummary s = TGridSummary::Sum)
{
    c.footer = s;
    return c;
}

// Packs labelled fields into one row widget. An empty label adds none, so a code and its name sit
// together under one caption. Since the row is a widget of its own, hiding it hides label and
// fields together, as done with VatGroup1 or PlaceGroup.
QWidget *group(QWidget *parent, const QList<QPair<QString, QWidget *>> &fields)
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    for (const auto &f : fields) {
        if (!f.first.isEmpty())
            h->addWidget(new QLabel(f.first, w));
        h->addWidget(f.second, 1);
    }
    return w;
}
} // namespace

// Builds all fields first, then sets the opening state, and connects the entry fields' signals
// near the end, so that filling in the opening values does not set off the handlers. The grid
// layouts are loaded after setColumns because they apply to columns that must exist by then.
TAE370F::TAE370F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("Voucher 입력(AE370F)"));
    auto *root = new QVBoxLayout(this);

    // Kind, options and the extra menu.
    auto *top = new QHBoxLayout;
    CB_Kung = new QCheckBox(QStringLiteral("경비"), this);
    CB_Kung->setObjectName(QStringLiteral("CB_Kung"));
    CB_jin = new QCheckBox(QStringLiteral("진행비"), this);
    CB_jin->setEnabled(false); // set only by picking a progress-cost voucher
    CB_pers = new QCheckBox(QStringLiteral("개인(限)-조회시"), this);
    CheckBox1 = new QCheckBox(QStringLiteral("부가세 활성화"), this);
    ExtraBtn = new QToolButton(this);
    ExtraBtn->setText(QStringLiteral("부가처리"));
    ExtraBtn->setPopupMode(QToolButton::InstantPopup);
    ExtraMenu = new QMenu(ExtraBtn);
    MoveMonthAct = ExtraMenu->addAction(QStringLiteral("년월변경"));
    MoveDeptAct = ExtraMenu->addAction(QStringLiteral("부서변경"));
    ExtraMenu->addSeparator();
    ExtraBtn->setMenu(ExtraMenu);
    // The casts give the list one element type; a braced list of different pointer types would not
    // compile in this loop.
    for (QWidget *w : {static_cast<QWidget *>(CB_Kung), static_cast<QWidget *>(CB_jin), static_cast<QWidget *>(CB_pers),
                       static_cast<QWidget *>(CheckBox1)})
        top->addWidget(w);
    top->addStretch(1);
    top->addWidget(ExtraBtn);
    root->addLayout(top);
    CB_Kung->setChecked(true);

    // Header.
    auto *head = new QGroupBox(QStringLiteral("Voucher"), this);
    auto *hg = new QGridLayout(head);
    ac_year = combo(head, QStringLiteral("ac_year"), TPublicFUNC::Get_First_year(5).split(QLatin1Char('\n'), Qt::SkipEmptyParts));
    // Qt picks the first entry when items are added to an empty combo. Blanking the text keeps the
    // screen from opening on a year nobody chose; eventFilter offers the current one when the box
    // gets the focus.
    ac_year->setCurrentText(QString());
    QStringList months;
    // Months are padded to two digits (3 becomes "03") because boxMonth accepts nothing shorter.
    for (int m = 1; m <= 12; ++m)
        months << QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0'));
    ac_mnth = combo(head, QStringLiteral("ac_mnth"), months);
    ac_mnth->setCurrentText(QString());
    PeriodBoxes::limit(ac_year, ac_mnth);
    ac_bldt = ExpenseUi::dateEdit(head, QStringLiteral("ac_bldt"));
    ac_aenm = ExpenseUi::lineEdit(head, QStringLiteral("ac_aenm"), 20, false);
    ExpenseUi::hangulField(ac_aenm);
    ac_sabn = ExpenseUi::lineEdit(head, QStringLiteral("ac_sabn"), 6);
    ac_tmcd = ExpenseUi::lineEdit(head, QStringLiteral("ac_tmcd"), 4);
    ac_tmnm = ExpenseUi::lineEdit(head, QStringLiteral("ac_tmnm"), 40);
    ac_bncd = ExpenseUi::lineEdit(head, QStringLiteral("ac_bncd"), 4);
    // These four belong to the drafter and are filled by fillEmployee or by a picked voucher,
    // never typed, so code, team and name stay a matching set.
    for (QLineEdit *e : {ac_sabn, ac_tmcd, ac_tmnm, ac_bncd})
        e->setReadOnly(true);
    // Account and item start without entries. prepareList fills them when they are opened, since
    // their content depends on year, team and cost kind.
    ac_accd = combo(head, QStringLiteral("ac_accd"), {}, false);
    ac_hmcd = combo(head, QStringLiteral("ac_hmcd"), {}, false);
    ac_accd->setMinimumWidth(150);
    ac_hmcd->setMinimumWidth(150);
    ac_ilno = ExpenseUi::lineEdit(head, QStringLiteral("ac_ilno"), 4);
    ac_lino = ExpenseUi::lineEdit(head, QStringLiteral("ac_lino"), 4);
    ac_term = ExpenseUi::lineEdit(head, QStringLiteral("ac_term"), 10);
    // Voucher number, line number and budget term are results: they come from a picked row, a save
    // or ShowBudget.
    for (QLineEdit *e : {ac_ilno, ac_lino, ac_term})
        e->setEnabled(false);
    // The four job number parts have sizes 1, 4, 2 and 3, the same cuts View2CellClick uses to
    // split KRNO. Change one side and the other has to follow.
    ac_tpcd = ExpenseUi::lineEdit(head, QStringLiteral("ac_tpcd"), 1);
    ac_tyer = ExpenseUi::lineEdit(head, QStringLiteral("ac_tyer"), 4);
    ac_tmmm = ExpenseUi::lineEdit(head, QStringLiteral("ac_tmmm"), 2);
    ac_srno = ExpenseUi::lineEdit(head, QStringLiteral("ac_srno"), 3);
    hg->addWidget(group(head, {{QStringLiteral("년/월"), ac_year}, {QString(), ac_mnth}, {QStringLiteral("발의일"), ac_bldt},
                               {QStringLiteral("발의자"), ac_aenm}, {QString(), ac_sabn}, {QStringLiteral("팀"), ac_tmcd},
                               {QString(), ac_tmnm}, {QString(), ac_bncd}}),
                  0, 0);
    hg->addWidget(group(head, {{QStringLiteral("계정"), ac_accd}, {QStringLiteral("항목"), ac_hmcd},
                               {QStringLiteral("No"), ac_ilno}, {QString(), ac_lino}, {QStringLiteral("예산"), ac_term},
                               {QStringLiteral("Job No"), ac_tpcd}, {QString(), ac_tyer}, {QString(), ac_tmmm},
                               {QString(), ac_srno}}),
                  1, 0);
    root->addWidget(head);

    // The two lists.
    View2 = new TGridView(this);
    View2->setObjectName(QStringLiteral("View2"));
    // View2CellClick and refreshAfterWrite address these columns by field name. The hidden ones
    // carry the codes behind the visible names, so dropping one would leave a header field blank
    // after a click.
    View2->setColumns({TGridColumn::text(QStringLiteral("KUNM"), QStringLiteral("비용"), 50),
                       TGridColumn::text(QStringLiteral("YEAR1"), QStringLiteral("년"), 40),
                       TGridColumn::text(QStringLiteral("MNTH"), QStringLiteral("월"), 30),
                       TGridColumn::text(QStringLiteral("ILNO"), QStringLiteral("ILNO"), 40),
                       TGridColumn::number(QStringLiteral("CNT"), QStringLiteral("수"), QStringLiteral("#,##0"), 30),
                       hidden(TGridColumn::text(QStringLiteral("BNCD"), QStringLiteral("BNCD"))),
                       hidden(TGridColumn::text(QStringLiteral("TMCD"), QStringLiteral("TMCD"))),
                       TGridColumn::text(QStringLiteral("TMNM"), QStringLiteral("팀명"), 90),
                       hidden(TGridColumn::text(QStringLiteral("SABN"), QStringLiteral("SABN"))),
                       TGridColumn::text(QStringLiteral("SANM"), QStringLiteral("성명"), 60),
                       hidden(TGridColumn::text(QStringLiteral("ACCD"), QStringLiteral("계정"))),
                       TGridColumn::text(QStringLiteral("ACNM"), QStringLiteral("계정명"), 90),
                       hidden(TGridColumn::text(QStringLiteral("HMCD"), QStringLiteral("항목"))),
                       TGridColumn::text(QStringLiteral("HMNM"), QStringLiteral("항목명"), 90),
                       TGridColumn::number(QStringLiteral("AMNT"), QStringLiteral("금액"), QStringLiteral(",###;"), 80),
                       hidden(TGridColumn::number(QStringLiteral("VAMT"), QStringLiteral("부가세"), QStringLiteral(",###;"))),
                       TGridColumn::text(QStringLiteral("BLDT"), QStringLiteral("발의일"), 75),
                       hidden(TGridColumn::text(QStringLiteral("KRNO"), QStringLiteral("KRNO")))});
    View1 = new TGridView(this);
    View1->setObjectName(QStringLiteral("View1"));
    // The hidden columns hold codes that View1CellClick joins with the visible names, for example
    // JUBN "1" and JUNM into "1.카드전표", to select the entry in the evidence combo.
    View1->setColumns({TGridColumn::tick(),
                       summed(TGridColumn::text(QStringLiteral("LINO"), QStringLiteral("LINO"), 40), TGridSummary::Count),
                       TGridColumn::text(QStringLiteral("STDT"), QStringLiteral("사용일"), 75),
                       TGridColumn::text(QStringLiteral("TITL"), QStringLiteral("내용"), 140),
                       hidden(TGridColumn::text(QStringLiteral("JUBN"), QStringLiteral("JUBN"))),
                       TGridColumn::text(QStringLiteral("JUNM"), QStringLiteral("증빙"), 70),
                       hidden(TGridColumn::text(QStringLiteral("WJST"), QStringLiteral("WJST"))),
                       TGridColumn::text(QStringLiteral("WJNM"), QStringLiteral("지급"), 70),
                       hidden(TGridColumn::text(QStringLiteral("WJCD"), QStringLiteral("WJCD"))),
                       TGridColumn::text(QStringLiteral("CWJNM"), QStringLiteral("지급처"), 120),
                       hidden(TGridColumn::text(QStringLiteral("VAST"), QStringLiteral("부가처리"))),
                       summed(TGridColumn::number(QStringLiteral("AMNT"), QStringLiteral("금액"), QStringLiteral(",###;"), 80)),
                       summed(TGridColumn::number(QStringLiteral("VAMT"), QStringLiteral("부가세"), QStringLiteral(",###;"), 60)),
                       TGridColumn::text(QStringLiteral("JNSO"), QStringLiteral("장소"), 80),
                       TGridColumn::text(QStringLiteral("DNIN"), QStringLiteral("당사참석"), 80),
                       TGridColumn::text(QStringLiteral("TAIN"), QStringLiteral("타사참석"), 80)});
    // The columns are looked up by field, so inserting or moving a column does not put the footer
    // format on the wrong one.
    for (int c : {View1->columnIndex(QStringLiteral("AMNT")), View1->columnIndex(QStringLiteral("VAMT"))})
        View1->columnRef(c).footerFormat = QStringLiteral(",###");
    // columnRef changes the column definition in place, so the grid has to be told afterwards.
    View1->columnsChanged();
    // The vouchers above their lines: side by side, neither list had room for its amounts.
    auto *lists = new QVBoxLayout;
    lists->addWidget(View2, 1);
    lists->addWidget(View1, 1);
    root->addLayout(lists, 1);

    // One line.
    Group1 = new QGroupBox(this);
    auto *lg = new QGridLayout(Group1);
    ac_jubn = combo(Group1, QStringLiteral("ac_jubn"), {QStringLiteral("1.카드전표"), QStringLiteral("2.세금계산서"),
                                                       QStringLiteral("3.영수증(간이계산서)")}, false);
    ac_wjku = combo(Group1, QStringLiteral("ac_wjku"), {QStringLiteral("1.법인카드사"), QStringLiteral("2.거래처"),
                                                       QStringLiteral("3.직원(현금)")}, false);
    ac_cwjcd = ExpenseUi::lineEdit(Group1, QStringLiteral("ac_cwjcd"), 5, false);
    ac_cwjnm = ExpenseUi::lineEdit(Group1, QStringLiteral("ac_cwjnm"), 30);
    ac_amnt = ExpenseUi::lineEdit(Group1, QStringLiteral("ac_amnt"), 15);
    ac_vast = combo(Group1, QStringLiteral("ac_vast"), {}, true);
    ac_vamt = ExpenseUi::lineEdit(Group1, QStringLiteral("ac_vamt"), 15);
    ac_sgdt = ExpenseUi::dateEdit(Group1, QStringLiteral("ac_sgdt"));
    ac_grcd = ExpenseUi::lineEdit(Group1, QStringLiteral("ac_grcd"), 5, false);
    ac_grnm = ExpenseUi::lineEdit(Group1, QStringLiteral("ac_grnm"), 50);
    ac_stdt = ExpenseUi::dateEdit(Group1, QStringLiteral("ac_stdt"));
    ac_titl = ExpenseUi::lineEdit(Group1, QStringLiteral("ac_titl"), 50);
    ac_jnso = ExpenseUi::lineEdit(Group1, QStringLiteral("ac_jnso"), 50);
    ac_dnin = ExpenseUi::lineEdit(Group1, QStringLiteral("ac_dnin"), 50);
    ac_tain = ExpenseUi::lineEdit(Group1, QStringLiteral("ac_tain"), 50);
    ac_sudn = combo(Group1, QStringLiteral("ac_sudn"), {QStringLiteral("TAXI"), QStringLiteral("개인승용차"), QStringLiteral("기타")}, false);
    // juhgLeave compares with this very text to decide whether kilometres are turned into an
    // amount, so the entry and the comparison must stay alike.
    ac_sudn->setCurrentText(QStringLiteral("개인승용차"));
    ac_stjs = ExpenseUi::lineEdit(Group1, QStringLiteral("ac_stjs"), 25);
    ac_enjs = ExpenseUi::lineEdit(Group1, QStringLiteral("ac_enjs"), 25);
    ac_time = ExpenseUi::lineEdit(Group1, QStringLiteral("ac_time"), 5);
    ac_tim2 = ExpenseUi::lineEdit(Group1, QStringLiteral("ac_tim2"), 5);
    // In Qt's mask "9" is a required digit and "0" an optional one. The colon belongs to the text,
    // so an untouched time box reads as ":" and not as empty.
    for (QLineEdit *t : {ac_time, ac_tim2})
        t->setInputMask(QStringLiteral("90:00;_"));
    ac_juhg = ExpenseUi::lineEdit(Group1, QStringLiteral("ac_juhg"), 8, false);
    for (QLineEdit *e : {ac_amnt, ac_vamt, ac_juhg})
        e->setAlignment(Qt::AlignRight);
    for (QLineEdit *e : {ac_titl, ac_jnso, ac_dnin, ac_tain, ac_stjs, ac_enjs, ac_cwjnm, ac_grnm})
        ExpenseUi::hangulField(e);
    // The VAT, place, attendance and transport rows are kept as members because their shown or
    // hidden state is read back later: line() asks it for VAT and contentEnter to find the next
    // field.
    VatGroup1 = group(Group1, {{QStringLiteral("부가처리"), ac_vast}, {QStringLiteral("부가세"), ac_vamt}});
    VatGroup2 = group(Group1, {{QStringLiteral("계산서일"), ac_sgdt}, {QStringLiteral("계산서처"), ac_grcd}, {QString(), ac_grnm}});
    PlaceGroup = group(Group1, {{QStringLiteral("장소"), ac_jnso}});
    OwnGroup = group(Group1, {{QStringLiteral("당사참석"), ac_dnin}});
    OtherGroup = group(Group1, {{QStringLiteral("타사참석"), ac_tain}});
    TransGroup = group(Group1, {{QStringLiteral("교통수단"), ac_sudn}, {QStringLiteral("출발지"), ac_stjs},
                                {QStringLiteral("도착지"), ac_enjs}, {QStringLiteral("출발"), ac_time},
                                {QStringLiteral("도착"), ac_tim2}, {QStringLiteral("Km"), ac_juhg}});
    lg->addWidget(group(Group1, {{QStringLiteral("증빙"), ac_jubn}, {QStringLiteral("지급"), ac_wjku},
                                 {QStringLiteral("지급처"), ac_cwjcd}, {QString(), ac_cwjnm}, {QStringLiteral("금액"), ac_amnt}}),
                  0, 0, 1, 2);
    lg->addWidget(VatGroup1, 1, 0);
    lg->addWidget(VatGroup2, 1, 1);
    lg->addWidget(group(Group1, {{QStringLiteral("사용일"), ac_stdt}, {QStringLiteral("내용"), ac_titl}}), 2, 0, 1, 2);
    lg->addWidget(PlaceGroup, 3, 0);
    lg->addWidget(OwnGroup, 3, 1);
    lg->addWidget(OtherGroup, 4, 0);
    lg->addWidget(TransGroup, 5, 0, 1, 2);

    // Budget panel.
    auto *panel = new QGroupBox(QStringLiteral("예산"), this);
    auto *pg = new QVBoxLayout(panel);
    h_yesn = ExpenseUi::lineEdit(panel, QStringLiteral("h_yesn"), 20);
    h_kubi = ExpenseUi::lineEdit(panel, QStringLiteral("h_kubi"), 20);
    h_jann = ExpenseUi::lineEdit(panel, QStringLiteral("h_jann"), 20);
    pg->addWidget(group(panel, {{QStringLiteral("팀/항목예산"), h_yesn}}));
    pg->addWidget(group(panel, {{QStringLiteral("팀/항목 사용경비"), h_kubi}}));
    pg->addWidget(group(panel, {{QStringLiteral("사용가능 잔액"), h_jann}}));
    for (QLineEdit *e : {h_yesn, h_kubi, h_jann}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
    }
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Group1, 3);
    bottom->addWidget(panel, 1);
    root->addLayout(bottom);

    // Opening state.
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    ac_bldt->setText(today);
    ac_stdt->setText(today);
    // The opening state comes after all widgets exist, because SetKindFields, SetVatFields and
    // ShowContentFields touch fields from both the header and the line group.
    setMode(QStringLiteral("입력"));
    SetKindFields();
    SetVatFields(false);
    ShowContentFields(QString());
    const TPublicVar &pv = PublicVar();
    // This decides once whether the two move actions are enabled. The right itself is asked again
    // when a panel opens and again when its button is pressed.
    const bool mover = Tcost::isPrivileged() || pv.SessionCsm.trimmed() == QLatin1String("csm");
    MoveMonthAct->setEnabled(mover);
    MoveDeptAct->setEnabled(mover);
    // The panel is a child of the form but stands in no layout, so it floats over the other
    // widgets. It therefore needs its own filled background, or the fields below would show
    // through.
    auto movePanel = [this](const QString &name) {
        auto *p = new QFrame(this);
        p->setObjectName(name);
        p->setFrameShape(QFrame::Box);
        p->setAutoFillBackground(true);
        p->hide();
        return p;
    };
    // A tick box used as a close button: it unticks itself so it is ready for the next opening.
    // setChecked does not emit clicked, so the handler does not run again.
    auto closeBox = [](QFrame *p) {
        auto *c = new QCheckBox(QStringLiteral("박스닫기"), p);
        QObject::connect(c, &QCheckBox::clicked, p, [p, c] {
            c->setChecked(false);
            p->hide();
        });
        return c;
    };
    MonthPanel = movePanel(QStringLiteral("MonthPanel"));
    {
        auto *h = new QHBoxLayout(MonthPanel);
        M_year = new QComboBox(MonthPanel);
        M_year->setEditable(true);
        M_year->addItems(TPublicFUNC::Get_First_year(5).split(QLatin1Char('\r'), Qt::SkipEmptyParts));
        M_year->setEditText(QString());
        M_mnth = new QComboBox(MonthPanel);
        M_mnth->setEditable(true);
        for (int m = 1; m <= 12; ++m)
            M_mnth->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
        M_mnth->setEditText(QString());
        M_bldt = ExpenseUi::dateEdit(MonthPanel, QStringLiteral("M_bldt"));
        YM_Btn = new QPushButton(QStringLiteral("변경"), MonthPanel);
        h->addWidget(new QLabel(QStringLiteral("년월"), MonthPanel));
        h->addWidget(M_year);
        h->addWidget(M_mnth);
        h->addWidget(new QLabel(QStringLiteral("발의일"), MonthPanel));
        h->addWidget(M_bldt);
        h->addWidget(YM_Btn);
        h->addWidget(closeBox(MonthPanel));
    }
    DeptPanel = movePanel(QStringLiteral("DeptPanel"));
    {
        auto *h = new QHBoxLayout(DeptPanel);
        bc_tmcd = ExpenseUi::lineEdit(DeptPanel, QStringLiteral("bc_tmcd"), 4, false);
        bc_tmnm = ExpenseUi::lineEdit(DeptPanel, QStringLiteral("bc_tmnm"), 0, false);
        bc_bncd = ExpenseUi::lineEdit(DeptPanel, QStringLiteral("bc_bncd"), 4, false);
        bc_tmnm->setReadOnly(true);
        bc_bncd->setReadOnly(true);
        tm_Btn = new QPushButton(QStringLiteral("변경"), DeptPanel);
        h->addWidget(new QLabel(QStringLiteral("변경할부서"), DeptPanel));
        h->addWidget(bc_tmcd);
        h->addWidget(bc_tmnm);
        h->addWidget(bc_bncd);
        h->addWidget(tm_Btn);
        h->addWidget(closeBox(DeptPanel));
    }
    // Shows one move panel and hides the other, so both never overlap at the same spot. As no
    // layout manages the panel, it is sized to its content first, then placed and raised above its
    // siblings.
    auto showPanel = [this](QFrame *p) {
        if (!VoucherMove::mayMove())
            return TfrmRs::Warning(Rights::msgNoProgramRight());
        (p == MonthPanel ? DeptPanel : MonthPanel)->hide();
        p->adjustSize();
        p->move(3, 76);
        p->raise();
        p->show();
    };
    connect(MoveMonthAct, &QAction::triggered, this, [showPanel, this] {
        // The target year is proposed when blank, the target month is not, so the user has to
        // state the month to move to.
        if (M_year->currentText().trimmed().isEmpty())
            M_year->setEditText(QDate::currentDate().toString(QStringLiteral("yyyy")));
        showPanel(MonthPanel);
    });
    connect(MoveDeptAct, &QAction::triggered, this, [showPanel, this] { showPanel(DeptPanel); });
    connect(YM_Btn, &QPushButton::clicked, this, &TAE370F::YM_BtnClick);
    connect(tm_Btn, &QPushButton::clicked, this, &TAE370F::tm_BtnClick);
    connect(bc_tmcd, &QLineEdit::returnPressed, this, &TAE370F::bc_tmcdEnter);
    TPublicFUNC::LoadGridLayouts(this, {View2, View1}, kAe370Stamp);
    QAction *reset = TPublicFUNC::AddGridInitMenu(this, {View2, View1}, kAe370Stamp);
    ExtraMenu->addAction(reset);
    // The voucher list's right click opens the same menu.
    auto *sep = new QAction(this);
    sep->setSeparator(true);
    // The move actions are inserted before the reset action, which gives the right click the same
    // order as the extra menu. The action objects are shared, so disabling one affects both
    // places.
    View2->tableView()->insertActions(reset, {MoveMonthAct, MoveDeptAct, sep});

    // Reactions.
    connect(CB_Kung, &QCheckBox::clicked, this, [this](bool on) {
        CB_jin->setChecked(!on && CB_jin->isChecked());
        SetKindFields();
    });
    // A typed name no longer matches the employee, team and voucher found for the old one, so
    // everything derived from it is dropped until Enter resolves the new name. Code that sets the
    // name itself raises m_loading first; otherwise this would wipe the values it is filling in.
    // An emptied box changes nothing here.
    connect(ac_aenm, &QLineEdit::textChanged, this, [this](const QString &t) {
        if (m_loading || t.isEmpty())
            return;
        for (QLineEdit *e : {ac_sabn, ac_tmcd, ac_tmnm, ac_bncd, ac_ilno, ac_lino})
            e->clear();
        m_pickedYymm.clear();
        ac_accd->clear();
        ac_hmcd->clear();
        closeLists();
        clearLine();
    });
    connect(ac_aenm, &QLineEdit::returnPressed, this, &TAE370F::ac_aenmEnter);
    static_cast<TDropCombo *>(ac_accd)->beforePopup = [this] { return prepareList(true); };
    static_cast<TDropCombo *>(ac_hmcd)->beforePopup = [this] { return prepareList(false); };
    // activated fires for a choice by the user, not for changes made by code, so View2CellClick
    // can put its single entry into the combo without starting a search.
    connect(ac_accd, &QComboBox::activated, this, [this] { SearchVouchers(); });
    connect(ac_hmcd, &QComboBox::activated, this, &TAE370F::itemChosen);
    // The serial is the last part of the job number, which the budget lookup takes as a key, so
    // the figures are read again once it is complete.
    connect(ac_srno, &QLineEdit::editingFinished, this, &TAE370F::ShowBudget);
    // The VAT choices depend on the first character of the evidence, so the list is rebuilt at
    // each opening and cannot show the choices of an earlier evidence.
    static_cast<TDropCombo *>(ac_vast)->beforePopup = [this] {
        ac_vast->clear();
        ac_vast->addItems(VoucherLine::vastChoices(ac_jubn->currentText().left(1)));
        return true;
    };
    // Only a tax invoice ("2") opens the VAT fields by itself. SetVatFields comes first because
    // jubnLeave passes the VAT text it leaves behind to defaultVast.
    connect(ac_jubn, &QComboBox::activated, this, [this] {
        SetVatFields(ac_jubn->currentText().left(1) == QLatin1String("2"));
        jubnLeave();
    });
    connect(ac_vast, &QComboBox::activated, this, &TAE370F::vastLeave);
    connect(ac_vast->lineEdit(), &QLineEdit::editingFinished, this, &TAE370F::vastLeave);
    connect(CheckBox1, &QCheckBox::clicked, this, &TAE370F::CheckBox1Click);
    connect(ac_cwjcd, &QLineEdit::returnPressed, this, &TAE370F::cwjcdEnter);
    connect(ac_grcd, &QLineEdit::returnPressed, this, &TAE370F::grcdEnter);
    connect(ac_juhg, &QLineEdit::editingFinished, this, &TAE370F::juhgLeave);
    Keys::enter(ac_juhg, Keys::saveButton(this));
    // The limit restrains what can be typed; the handler below only reformats. Whether the text
    // really is an amount is settled by amountsRead before a save or a move.
    for (QLineEdit *e : {ac_amnt, ac_vamt}) {
        TypedAmount::limit(e);
        // A figure read is shown in the screen's format; a text that is no amount stays for
        // the save to refuse.
        connect(e, &QLineEdit::editingFinished, e, [e] {
            if (const std::optional<double> v = TypedAmount::read(e))
                setNumber(e, *v);
        });
    }
    TypedAmount::limit(ac_juhg, TypedAmount::TKind::Decimal);
    // The pointer is captured by value, so each field hands itself to contentEnter after the loop
    // has ended.
    for (QLineEdit *e : {ac_titl, ac_jnso, ac_dnin, ac_tain})
        Keys::enter(e, [this, e] { contentEnter(e); });
    for (QWidget *w : {static_cast<QWidget *>(ac_year), static_cast<QWidget *>(ac_mnth), static_cast<QWidget *>(ac_jubn)})
        w->installEventFilter(this);
    // The combos drop down and move on, the month after its own step; the kind tick leads to
    // the year when ticked (F1 ticks it).
    Keys::lists({ac_year, ac_mnth, ac_jubn, ac_accd, ac_hmcd, ac_wjku, ac_vast, ac_sudn});
    for (QWidget *c : {static_cast<QWidget *>(ac_year), static_cast<QWidget *>(ac_jubn), static_cast<QWidget *>(ac_accd),
                       static_cast<QWidget *>(ac_wjku), static_cast<QWidget *>(ac_sudn)})
        Keys::enter(c);
    // Leaving the item goes on to the line's evidence, past the lists between them.
    Keys::enter(ac_hmcd, static_cast<QWidget *>(ac_jubn));
    // While a line is being changed, Enter goes straight to the drafter and the voucher's date is
    // kept. For new input the date is set to today and selected, so typing replaces it.
    Keys::enter(ac_mnth, [this] {
        if (mode() == QStringLiteral("수정")) {
            ac_aenm->setFocus();
        } else {
            ac_bldt->setText(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
            ac_bldt->setFocus();
            ac_bldt->selectAll();
        }
    });
    // vastLeave runs before the focus moves because it shows or hides the VAT rows, and that
    // decides which field can come next.
    Keys::enter(ac_vast, [this] {
        vastLeave();
        THelp::focusNext(ac_vast);
    });
    Keys::tick(
        CB_Kung,
        [this] {
            SetKindFields();
            ac_year->setFocus();
        },
        [this] {
            SetKindFields();
            THelp::focusNext(CB_Kung);
        },
        Keys::TF1::Ticks);
    // In an editable combo the inner line edit receives the focus, not the combo. The filter is
    // installed there too, and eventFilter maps the line edit back to its combo.
    ac_year->lineEdit()->installEventFilter(this);
    ac_mnth->lineEdit()->installEventFilter(this);
    connect(View2, &TGridView::cellClicked, this, [this](int record, int) { View2CellClick(record); });
    // A click in the tick column "S" only marks the line for deletion. Without this test, ticking
    // lines would load each of them into Group1 and switch the mode to changing.
    connect(View1, &TGridView::cellClicked, this, [this](int record, int col) {
        if (View1->column(col).field != QLatin1String("S"))
            View1CellClick(record);
    });
}

// The grids are still alive here: Qt deletes child widgets in the base class destructor, after
// this body has run.
TAE370F::~TAE370F() { TPublicFUNC::SaveGridLayouts(this, {View2, View1}, kAe370Stamp); }

// The caption of Group1 is the one place the mode is stored. The texts "입력" (new) and "수정"
// (change) are compared elsewhere and passed on in line(), so rewording the caption changes
// behaviour.
QString TAE370F::mode() const { return Group1->title(); }
void TAE370F::setMode(const QString &m) { Group1->setTitle(m); }

// A text that cannot be read counts as 0 here. Code about to write therefore calls amountsRead
// first; without it a mistyped amount would go on as zero.
double TAE370F::number(const QLineEdit *e) { return TypedAmount::read(e, TypedAmount::TKind::Decimal).value_or(0); }

// Reads all three number fields with the labels to name them by, and gives true when each can be
// read. SaveLine and both move buttons call it before line(), which has no means of reporting an
// unreadable number.
bool TAE370F::amountsRead()
{
    return TypedAmount::readAll({{ac_amnt, QStringLiteral("금액")},
                                 {ac_vamt, QStringLiteral("부가세")},
                                 {ac_juhg, QStringLiteral("주행Km"), TypedAmount::TKind::Decimal}});
}

// Zero is shown as an empty box, and number() turns an empty box back into 0, so the round trip
// holds. 1234567 is shown grouped as 1,234,567.
void TAE370F::setNumber(QLineEdit *e, double v)
{
    e->setText(v == 0 ? QString() : TGridFormat::formatNumber(v, QStringLiteral(",###;")));
}

// Joins the three characters of the account and the two of the item: "411 Travel" and "02 Taxi"
// give "41102". It relies on both combos showing the code first. With both empty the result is
// empty, which ShowContentFields takes as no item.
QString TAE370F::accountItem() const { return ac_accd->currentText().left(3) + ac_hmcd->currentText().left(2); }

// Joins the four boxes in the order type, year, month, serial: "A", "2024", "03" and "012" give
// "A202403012". For general expense it is empty whatever the boxes hold. View2CellClick does the
// reverse.
QString TAE370F::jobNumber() const
{
    return CB_jin->isChecked() ? ac_tpcd->text() + ac_tyer->text() + ac_tmmm->text() + ac_srno->text() : QString();
}

// Takes a snapshot of the screen without checking it; the checks are made by VoucherLine. Callers
// that need valid numbers run amountsRead beforehand.
TVoucherLine TAE370F::line() const
{
    TVoucherLine l;
    l.mode = mode();
    l.year = ac_year->currentText().trimmed();
    l.mnth = ac_mnth->currentText().trimmed();
    // The picked month travels beside the year and month boxes because the user can edit those
    // after picking a voucher, and then the two differ.
    l.pickedYymm = m_pickedYymm;
    l.ilno = ac_ilno->text().trimmed();
    l.lino = ac_lino->text().trimmed();
    l.sabn = ac_sabn->text().trimmed();
    l.aenm = ac_aenm->text();
    l.bncd = ac_bncd->text().trimmed();
    l.tmcd = ac_tmcd->text().trimmed();
    l.kubn = CB_jin->isChecked() ? QStringLiteral("J") : QStringLiteral("K");
    l.accd = accountItem();
    l.krno = jobNumber();
    l.bldt = ac_bldt->text().trimmed();
    l.jubn = ac_jubn->currentText().left(1);
    l.wjku = ac_wjku->currentText().left(1);
    l.wjcd = ac_cwjcd->text().trimmed();
    l.wjnm = ac_cwjnm->text().trimmed();
    l.amnt = number(ac_amnt);
    l.vamt = number(ac_vamt);
    l.vast = ac_vast->currentText().trimmed();
    // isHidden asks whether the row itself was hidden. isVisible would also be false while the
    // form is not on the screen, and the VAT would then seem switched off.
    l.vatShown = !VatGroup1->isHidden();
    l.sgdt = ac_sgdt->text().trimmed();
    l.grcd = ac_grcd->text().trimmed();
    l.stdt = ac_stdt->text().trimmed();
    l.titl = ac_titl->text();
    l.jnso = ac_jnso->text();
    l.dnin = ac_dnin->text();
    l.tain = ac_tain->text();
    l.sudn = ac_sudn->currentText();
    l.stti = ac_time->text();
    l.enti = ac_tim2->text();
    l.stjs = ac_stjs->text();
    l.enjs = ac_enjs->text();
    l.juhg = number(ac_juhg);
    // These are the flags last loaded for an item, not read anew here, so code that changes the
    // item must refresh m_flags as itemChosen and View2CellClick do.
    l.flags = m_flags;
    return l;
}

// Follows CB_jin, so it must be called after that box changes. Without a job the four parts are
// emptied as well as locked, so no number of an earlier voucher stays on the screen.
void TAE370F::SetKindFields()
{
    const bool job = CB_jin->isChecked();
    for (QLineEdit *e : {ac_tpcd, ac_tyer, ac_tmmm, ac_srno}) {
        if (!job)
            e->clear();
        e->setEnabled(job);
        e->setStyleSheet(job ? QStringLiteral("background: white") : QStringLiteral("background: silver"));
    }
}

// Switching on keeps a VAT choice already made and puts "Yes" only into an empty one, for evidence
// 1 or 2, so the evidence must be set before the call. Switching off also empties the invoice
// date, its issuer and the VAT amount, so hidden fields hold no leftovers. Ticking CheckBox1 by
// code emits no clicked, so CheckBox1Click is not run from here.
void TAE370F::SetVatFields(bool on)
{
    if (on) {
        CheckBox1->setChecked(true);
        const QString ev = ac_jubn->currentText().left(1);
        if ((ev == QLatin1String("1") || ev == QLatin1String("2")) && ac_vast->currentText().trimmed().isEmpty())
            ac_vast->setCurrentText(QStringLiteral("Yes"));
    } else {
        ac_vast->setCurrentText(QString());
        for (QLineEdit *e : {ac_sgdt, ac_grcd, ac_grnm})
            e->clear();
        setNumber(ac_vamt, 0);
        CheckBox1->setChecked(false);
    }
    VatGroup1->setVisible(on);
    VatGroup2->setVisible(on);
}

// Derives payee kind and VAT choice from the evidence. It runs after a choice in the list and
// again when the box loses the focus, so a payee kind picked by hand is replaced if the evidence
// is visited again.
void TAE370F::jubnLeave()
{
    const QString ev = ac_jubn->currentText().left(1);
    ac_wjku->setCurrentText(VoucherLine::payeeKindFor(ev));
    ac_vast->setCurrentText(VoucherLine::defaultVast(ev, ac_vast->currentText()));
}

// "Yes", "과세" and "면세" keep the VAT rows open and compute the VAT anew from the amount now in
// ac_amnt; any other text closes and clears them. As this runs on choosing, on leaving and on
// Enter, a VAT figure typed by hand is overwritten when the user passes through ac_vast again.
void TAE370F::vastLeave()
{
    const QString v = ac_vast->currentText().trimmed();
    if (v == QLatin1String("Yes") || v == QStringLiteral("과세") || v == QStringLiteral("면세")) {
        VatGroup1->setVisible(true);
        VatGroup2->setVisible(true);
        setNumber(ac_vamt, VoucherLine::vatFor(number(ac_amnt), v));
    } else {
        SetVatFields(false);
    }
}

// The evidence has the last word: a receipt ("3") cannot get VAT and a tax invoice ("2") cannot
// lose it. The click has already flipped the box, so a refusal must set it back.
void TAE370F::CheckBox1Click(bool ticked)
{
    const QString ev = ac_jubn->currentText().left(1);
    if (ticked) {
        if (ev == QLatin1String("3")) {
            TfrmRs::Warning(QStringLiteral("증빙이 [3.영수증..]이면 부가세 대상이 아닙니다."));
            CheckBox1->setChecked(false);
            return;
        }
        SetVatFields(true);
        // Comes after SetVatFields, which may have put "Yes" into an empty choice; a tick by hand
        // is meant as taxable.
        ac_vast->setCurrentText(QStringLiteral("과세"));
    } else {
        if (ev == QLatin1String("2")) {
            TfrmRs::Warning(QStringLiteral("증빙이 [2.세금계산서]이면 부가세 관련은 비활성화  대상이 아닙니다."));
            CheckBox1->setChecked(true);
            return;
        }
        SetVatFields(false);
    }
}

// The payee kind decides the lookup. For a card company the card popup opens at once, even if a
// code is typed; for the other kinds an empty code opens the client popup and a typed one is
// resolved to its name directly.
void TAE370F::cwjcdEnter()
{
    const QString kind = ac_wjku->currentText().left(1);
    TPublicVar &pv = PublicVar();
    if (kind == QLatin1String("1")) {
        // The card popup gets the department and team through these shared slots, so they have to
        // be filled before it is opened.
        pv.EmpRet[1] = ac_bncd->text().trimmed();
        pv.EmpRet[2] = ac_tmcd->text().trimmed();
        ExpenseUi::openPopup(QStringLiteral("TSRcardF"), className(), 0,
                             Tcost::isPrivileged() ? QStringLiteral("9") : QStringLiteral("1"));
    } else {
        const QString code = ac_cwjcd->text().trimmed();
        // The number 1 tells this request from the one in grcdEnter, which passes 0. ReceiveMsg
        // puts VCLCD1 into the payee and VCLCD0 into the invoice issuer.
        if (code.isEmpty())
            ExpenseUi::openPopup(QStringLiteral("TSRclcdF"), className(), 1, QStringLiteral("C"));
        else
            ac_cwjnm->setText(TPublicFUNC::Get_clnm(code));
    }
    // A tax invoice paid to a client needs the VAT fields, so they are opened here as if the user
    // had ticked the box. With evidence "2" CheckBox1Click has no reason to refuse.
    if (ac_jubn->currentText().left(1) == QLatin1String("2") && kind == QLatin1String("2") && !CheckBox1->isChecked())
        CheckBox1Click(true);
    THelp::focusNext(ac_cwjcd);
}

void TAE370F::grcdEnter()
{
    const QString code = ac_grcd->text().trimmed();
    if (code.isEmpty())
        ExpenseUi::openPopup(QStringLiteral("TSRclcdF"), className(), 0, QStringLiteral("C"));
    else
        ac_grnm->setText(TPublicFUNC::Get_clnm(code));
    // The focus moves on only once a code is present; with none it stays, so the user can try
    // again.
    if (!ac_grcd->text().trimmed().isEmpty())
        THelp::focusNext(ac_grcd);
}

// Turns kilometres of a private car into an amount. Another means of transport or 0 km leaves the
// amount as typed.
void TAE370F::juhgLeave()
{
    const double km = number(ac_juhg);
    if (ac_sudn->currentText() != QStringLiteral("개인승용차") || km == 0)
        return;
    if (mode() != QStringLiteral("입력") && mode() != QStringLiteral("수정"))
        return;
    bool rule = false;
    const double won = CarCost::CalcCarCost(km, &rule);
    // The amount is replaced only if CalcCarCost reports a rule and the distance is positive.
    // Without a rule the returned figure is not used and the typed amount stands.
    if (rule && km > 0)
        setNumber(ac_amnt, won);
}

bool TAE370F::eventFilter(QObject *obj, QEvent *ev)
{
    // The focus events of an editable combo come from its line edit. Mapping them to the combo
    // lets the tests below treat both sources alike.
    QObject *box = obj == ac_year->lineEdit() ? ac_year : obj == ac_mnth->lineEdit() ? ac_mnth : obj;
    if (ev->type() == QEvent::FocusIn) {
        // Empty year and month boxes offer the current ones.
        if (box == ac_year && ac_year->currentText().trimmed().isEmpty())
            ac_year->setCurrentText(QString::number(QDate::currentDate().year()));
        if (box == ac_mnth && ac_mnth->currentText().trimmed().isEmpty())
            ac_mnth->setCurrentText(QDate::currentDate().toString(QStringLiteral("MM")));
        // An empty evidence starts as a card slip; a picked line keeps its own.
        if (box == ac_jubn && ac_jubn->currentText().isEmpty()) {
            // This is what follows when clearLine has set the index to -1 and the focus is sent
            // here: the first evidence is chosen and the list drops down.
            ac_jubn->setCurrentIndex(0);
            // The popup waits for the next turn of the event loop, since the focus change is still
            // in progress here. The focus is asked again then, because it may have moved on in the
            // meantime.
            if (mode() == QStringLiteral("입력") || mode() == QStringLiteral("수정"))
                QTimer::singleShot(0, ac_jubn, [this] {
                    if (ac_jubn->hasFocus())
                        ac_jubn->showPopup();
                });
        }
    } else if (ev->type() == QEvent::FocusOut && box == ac_jubn) {
        jubnLeave();
    }
    return TMsgForm::eventFilter(obj, ev);
}

void TAE370F::contentEnter(QLineEdit *field)
{
    // Enter moves on while a further content field is shown, else to the save button.
    const QList<QPair<QLineEdit *, QWidget *>> order = {{ac_titl, nullptr}, {ac_jnso, PlaceGroup}, {ac_dnin, OwnGroup},
                                                        {ac_tain, OtherGroup}, {ac_stjs, TransGroup}};
    // Finds the field's own place, then goes to the next one whose panel is shown. From ac_titl
    // with the place hidden and own attendance shown, the focus lands in ac_dnin. The first entry
    // has no panel, which is harmless because the search starts after the current place and so at
    // index 1 at the earliest.
    int at = 0;
    while (at < order.size() && order.at(at).first != field)
        ++at;
    for (int i = at + 1; i < order.size(); ++i)
        if (!order.at(i).second->isHidden()) {
            order.at(i).first->setFocus();
            return;
        }
    ExpenseUi::sendToMain(this);
}

void TAE370F::clearLine()
{
    // The inner line edits of combos are skipped; the combos are reset by the lines below. The
    // search covers Group1 only, so the header, including voucher and line number, is kept.
    for (QLineEdit *e : Group1->findChildren<QLineEdit *>())
        if (!e->parent() || qobject_cast<QComboBox *>(e->parent()) == nullptr)
            e->clear();
    // Index -1 leaves the evidence empty, which eventFilter takes as the sign to offer the first
    // entry at the next focus.
    ac_jubn->setCurrentIndex(-1);
    ac_wjku->setCurrentText(QStringLiteral("1.법인카드사"));
    ac_vast->setCurrentText(QString());
    ac_sudn->setCurrentText(QStringLiteral("개인승용차"));
}

// Empties line and header and forgets the picked month, but leaves both grids and the mode to the
// caller. It ends with m_loading off, so a caller that goes on filling fields must raise the flag
// again.
void TAE370F::clearAll()
{
    clearLine();
    m_loading = true;
    for (QLineEdit *e : {ac_bldt, ac_aenm, ac_sabn, ac_tmcd, ac_tmnm, ac_bncd, ac_ilno, ac_lino, ac_term, ac_tpcd, ac_tyer,
                         ac_tmmm, ac_srno, h_yesn, h_kubi, h_jann})
        e->clear();
    m_loading = false;
    ac_year->setCurrentText(QString());
    ac_mnth->setCurrentText(QString());
    ac_accd->clear();
    ac_hmcd->clear();
    m_pickedYymm.clear();
}

// Clears the lines only. The vouchers in View2 stay, so another one can be picked right away.
void TAE370F::closeLists()
{
    View1->clear();
}

void TAE370F::fillEmployee(const QString &name, const QString &sabn, const QString &tmcd, const QString &tmnm, const QString &bncd)
{
    // Setting the name would set off the textChanged handler, which clears the lists and the
    // voucher number. The flag covers just that call; the other fields have no such handler.
    m_loading = true;
    ac_aenm->setText(name);
    m_loading = false;
    ac_sabn->setText(sabn);
    ac_tmcd->setText(tmcd);
    ac_tmnm->setText(tmnm);
    ac_bncd->setText(bncd);
}

// Turns a name into employee and team, then passes three gates before searching: the right to see
// that person's data, a valid month, and a month that is not locked. The last two do not apply to
// privileged users. Each failed gate warns and puts the focus where the user can correct the
// input.
void TAE370F::ac_aenmEnter()
{
    const QString name = ac_aenm->text().trimmed();
    if (name.isEmpty()) {
        ExpenseUi::openPopup(QStringLiteral("TSRALnameF"), className(), 0);
    } else {
        TPublicFUNC::Get_KBsanm(name, className(), 0);
        const TPublicVar &pv = PublicVar();
        // The answer is taken from EmpRet unless the count is 2; in that case nothing is filled in
        // here, and the employee can still arrive through VSANM0.
        if (pv.SanmCount != 2) {
            if (pv.EmpRet[2].isEmpty()) {
                TfrmRs::Warning(QStringLiteral("담당자를 찾을 수 없습니다. 성명을 확인해 주세요.!!"));
                return;
            }
            // The slots do not follow the parameter order: 2 is the name, 1 the employee number, 4
            // the team code, 6 the team name and 3 the department.
            fillEmployee(pv.EmpRet[2], pv.EmpRet[1], pv.EmpRet[4], pv.EmpRet[6], pv.EmpRet[3]);
        }
    }
    // Without an employee number there is nobody to check rights for, so the step ends quietly.
    if (ac_sabn->text().trimmed().isEmpty())
        return;
    const TPublicVar &pv = PublicVar();
    if (!Tcost::Get_user_srch2(ac_sabn->text().trimmed(), pv.SessionSabn.trimmed(), ac_bncd->text().trimmed(),
                               ac_tmcd->text().trimmed(), pv.SessionUserName)) {
        TfrmRs::Warning(QStringLiteral("[") + pv.SessionUserName + QLatin1Char(' ') + TPublicFUNC::Get_sabn_jicg(pv.SessionSabn) +
                        QStringLiteral("]님 [") + ac_aenm->text().trimmed() + QStringLiteral("]님의 데이터는  Control 할 수 없습니다.!!"));
        // The identity is taken back but the name stays selected, so a refused person is not left
        // in the header and the next name can be typed over it.
        for (QLineEdit *e : {ac_sabn, ac_tmcd, ac_tmnm, ac_bncd})
            e->clear();
        ac_aenm->setFocus();
        ac_aenm->selectAll();
        return;
    }
    if (!Tcost::isPrivileged() && boxMonth(ac_year, ac_mnth).isEmpty()) {
        TfrmRs::Warning(QStringLiteral("[년도 4자리] 또는 [월 2자리] 여야 합니다"));
        ac_year->setFocus();
        return;
    }
    // Comes after the month check, so the lock is asked for a complete month and not for an empty
    // string. False means the month is locked.
    if (!Tcost::isPrivileged() && !TPublicFUNC::Get_DB_Lock(QStringLiteral("61"), boxMonth(ac_year, ac_mnth))) {
        for (QLineEdit *e : {ac_bncd, ac_tmcd, ac_tmnm, ac_sabn})
            e->clear();
        ac_aenm->setFocus();
        ac_aenm->selectAll();
        TfrmRs::Warning(QStringLiteral("해당월의 경비 DataBase가 잠금처리 되어 있습니다.!"));
        return;
    }
    SearchVouchers();
    ac_accd->setFocus();
}

// Runs before the account list (true) or the item list (false) opens, and returns false to keep it
// shut. Both lists need year and team as search keys, so these are checked first and the focus
// goes to the field that supplies them.
bool TAE370F::prepareList(bool accounts)
{
    if (!TypedPeriod::readYear(ac_year->currentText())) {
        TfrmRs::Warning(QStringLiteral("년/월의 년도가 없습니다. 기록해 주세요.!!"));
        ac_year->setFocus();
        return false;
    }
    if (ac_tmcd->text().trimmed().isEmpty()) {
        TfrmRs::Warning(QStringLiteral("해당팀 코드가 없습니다. 발의자를 입력하고 Enter를 누르세요.!!"));
        ac_aenm->setFocus();
        return false;
    }
    const QString year = ac_year->currentText().trimmed(), bncd = ac_bncd->text().trimmed(), tmcd = ac_tmcd->text().trimmed();
    // The kind selects which source is asked. With neither box ticked, general expense is assumed,
    // so the lists never open for no kind.
    if (!CB_Kung->isChecked() && !CB_jin->isChecked())
        CB_Kung->setChecked(true);
    const bool job = CB_jin->isChecked();
    if (accounts) {
        // The items belong to one account, so the old ones go as soon as another account may be
        // chosen.
        ac_hmcd->clear();
        job ? Tcost::Get_Jinhbi_accd(year, QStringLiteral("accd"), bncd, tmcd, QString(), className(), ac_accd)
            : Tcost::Get_kungbi_accd(year, QStringLiteral("accd"), bncd, tmcd, QString(), className(), ac_accd);
    } else {
        // The code is cut from the front of the entry: "411 Travel" gives "411 ", trimmed to
        // "411".
        const QString acc = ac_accd->currentText().left(4).trimmed();
        job ? Tcost::Get_Jinhbi_accd(year, QStringLiteral("hmcd"), bncd, tmcd, acc, className(), ac_hmcd)
            : Tcost::Get_kungbi_accd(year, QStringLiteral("hmcd"), bncd, tmcd, acc, className(), ac_hmcd);
    }
    // Opening a list starts a new voucher.
    closeLists();
    clearLine();
    // With number and picked month gone, what is entered next no longer refers to the voucher
    // clicked before.
    ac_ilno->clear();
    ac_lino->clear();
    m_pickedYymm.clear();
    return true;
}

// Once the item is known, the content fields, flags and budget all follow from accountItem(). The
// focus goes to the evidence last, which drops its list down when it is empty.
void TAE370F::itemChosen()
{
    SearchVouchers();
    ShowContentFields(accountItem());
    m_flags = VoucherLine::LoadContentFlags(accountItem());
    ShowBudget();
    ac_jubn->setFocus();
}

void TAE370F::SearchVouchers()
{
    QString yymm = boxMonth(ac_year, ac_mnth);
    if (yymm.isEmpty() && !(ac_year->currentText() + ac_mnth->currentText()).trimmed().isEmpty()) {
        // A month typed is read, never replaced unseen by this month.
        TfrmRs::Warning(QStringLiteral("[년도 4자리] 또는 [월 2자리] 여야 합니다"));
        return;
    }
    if (yymm.isEmpty())
        yymm = QDate::currentDate().toString(QStringLiteral("yyyyMM"));
    const QString acc3 = ac_accd->currentText().left(3).trimmed();
    const QString item = ac_hmcd->currentText().left(2).trimmed();
    // Set to false first, so a search that throws leaves the flag down and PrintSelected asks for
    // a new search.
    m_vouchersSearched = false;
    m_vouchersSearched = TGridView::search({View2}, [&] {
        // Empty strings leave a criterion open: the employee counts only while CB_pers is ticked,
        // and the item only together with an account, as "411" plus "02". An item code alone would
        // be ambiguous.
        QSqlQuery q = VoucherLine::vouchers(yymm, ac_bncd->text().trimmed(), ac_tmcd->text().trimmed(),
                                            CB_pers->isChecked() ? ac_sabn->text().trimmed() : QString(), acc3,
                                            !acc3.isEmpty() && !item.isEmpty() ? acc3 + item : QString());
        View2->loadQuery(q);
    });
}

void TAE370F::SearchLines(const QString &yymm, const QString &sabn, const QString &ilno)
{
    TGridView::search({View1}, [&] {
        QSqlQuery q = VoucherLine::voucherLines(yymm, sabn, ilno);
        View1->loadQuery(q);
    });
}

// Hides all content rows first, then shows those the item's flags ask for. The three texts are
// emptied as well, so nothing typed for another item stays behind in a hidden field. A caller
// restoring a line has to fill them afterwards.
void TAE370F::ShowContentFields(const QString &accd)
{
    for (QWidget *g : {PlaceGroup, OwnGroup, OtherGroup, TransGroup})
        g->hide();
    for (QLineEdit *e : {ac_jnso, ac_dnin, ac_tain})
        e->clear();
    if (accd.isEmpty())
        return;
    const TContentFlags f = VoucherLine::LoadContentFlags(accd);
    PlaceGroup->setVisible(f.place);
    OwnGroup->setVisible(f.own);
    OtherGroup->setVisible(f.other);
    TransGroup->setVisible(f.transport);
}

// Fetches budget and spending for the same key and shows the difference: 500,000 less 120,000
// leaves 380,000. Overspending shows as a negative figure, and an exact match as blank because
// setNumber hides zero.
void TAE370F::ShowBudget()
{
    const QString yymm = line().voucherMonth();
    const QString year = yymm.left(4), mnth = yymm.mid(4, 2);
    const QString kind = CB_jin->isChecked() ? QStringLiteral("진행비") : QStringLiteral("경비");
    const QString bncd = ac_bncd->text().trimmed(), tmcd = ac_tmcd->text().trimmed(), accd = accountItem(), krno = jobNumber();
    const double budget = Tcost::Get_yesn_Search(kind, year, mnth, bncd, tmcd, accd, krno);
    const double used = Tcost::Get_kubi_Search(kind, year, mnth, bncd, tmcd, accd, krno);
    // Leaves its answer in the shared Tcost::AccountTerm, so it must run before that is read
    // below.
    Tcost::Get_Accd_Term_stat(accd, mnth);
    setNumber(h_yesn, budget);
    setNumber(h_kubi, used);
    setNumber(h_jann, budget - used);
    static const QStringList labels = {QStringLiteral("월단위"), QStringLiteral("분기단위"), QStringLiteral("반기단위"),
                                       QStringLiteral("년단위"), QStringLiteral("구분안함")};
    const int t = Tcost::AccountTerm.toInt();
    // Empty is tested separately because toInt gives 0 for it, which would show "월단위". A "1"
    // becomes "분기단위", and numbers outside 0 to 4 show nothing.
    ac_term->setText(Tcost::AccountTerm.isEmpty() || t < 0 || t > 4 ? QString() : labels.at(t));
}

// Rebuilds the header from the clicked row, loads the voucher's lines and goes back to input mode,
// so what is typed next is a further line of this voucher until a line in View1 is clicked.
void TAE370F::View2CellClick(int record)
{
    if (record < 0 || View2->rowCount() == 0)
        return;
    auto v = [&](const char *f) { return ExpenseUi::text(View2, record, QString::fromLatin1(f)); };
    m_loading = true;
    clearAll();
    // clearAll has just lowered the flag. It must be up again before the name is set, or the name
    // handler would erase the picked month, voucher number and employee number set before it.
    m_loading = true;
    ac_year->setCurrentText(v("YEAR1"));
    ac_mnth->setCurrentText(v("MNTH"));
    m_pickedYymm = v("YEAR1") + v("MNTH");
    ac_ilno->setText(v("ILNO"));
    ac_bldt->setText(v("BLDT"));
    ac_sabn->setText(v("SABN"));
    ac_aenm->setText(v("SANM"));
    ac_tmcd->setText(v("TMCD"));
    ac_tmnm->setText(v("TMNM"));
    ac_bncd->setText(v("BNCD"));
    ac_accd->clear();
    // The combo gets the voucher's own account as its single entry, code first, so accountItem can
    // cut it. The full list returns when the user opens it.
    ac_accd->addItem(v("ACCD") + QLatin1Char(' ') + v("ACNM"));
    ac_hmcd->clear();
    ac_hmcd->addItem(v("HMCD") + QLatin1Char(' ') + v("HMNM"));
    const bool job = v("KUNM") == QStringLiteral("진행비");
    CB_Kung->setChecked(!job);
    CB_jin->setChecked(job);
    // Follows the two ticks and comes before the job number is filled in, so the boxes are already
    // open for a job.
    SetKindFields();
    if (job) {
        // Splits KRNO at 1, 4, 2 and 3 characters: "A202403012" becomes "A", "2024", "03" and
        // "012".
        const QString krno = v("KRNO");
        ac_tpcd->setText(krno.mid(0, 1));
        ac_tyer->setText(krno.mid(1, 4));
        ac_tmmm->setText(krno.mid(5, 2));
        ac_srno->setText(krno.mid(7, 3));
    }
    setNumber(ac_amnt, 0);
    setNumber(ac_vamt, 0);
    // The account and item combos must be filled by now, as the rows shown, the flags and the
    // budget below are all looked up by accountItem().
    ShowContentFields(accountItem());
    m_flags = VoucherLine::LoadContentFlags(accountItem());
    SearchLines(m_pickedYymm, v("SABN"), v("ILNO"));
    ShowBudget();
    m_loading = false;
    SetVatFields(false);
    setMode(QStringLiteral("입력"));
}

// Loads one line for changing. The grid supplies the main fields, and lineDetail the invoice data,
// the content texts and the trip.
void TAE370F::View1CellClick(int record)
{
    if (record < 0 || View1->rowCount() == 0)
        return;
    auto v = [&](const char *f) { return ExpenseUi::text(View1, record, QString::fromLatin1(f)); };
    clearLine();
    setMode(QStringLiteral("수정"));
    const QString vast = v("VAST");
    const bool vat = vast == QLatin1String("Yes") || vast == QStringLiteral("과세") || vast == QStringLiteral("면세");
    // The evidence goes first because SetVatFields reads it. An entry that matches none in the
    // list leaves the box empty, as clearLine left it.
    ac_jubn->setCurrentText(v("JUBN") + QLatin1Char('.') + v("JUNM"));
    // Must come before the invoice fields and the VAT amount are filled, since switching off
    // empties them. When switching on it may put in "Yes", which the stored choice replaces
    // further down.
    SetVatFields(vat);
    ac_lino->setText(v("LINO"));
    ac_wjku->setCurrentText(v("WJST") + QLatin1Char('.') + v("WJNM"));
    ac_cwjcd->setText(v("WJCD"));
    ac_cwjnm->setText(v("CWJNM"));
    ac_titl->setText(v("TITL"));
    ac_stdt->setText(v("STDT"));
    ac_vast->setCurrentText(vat ? vast : QString());
    setNumber(ac_amnt, View1->value(record, QStringLiteral("AMNT")).toDouble());
    setNumber(ac_vamt, View1->value(record, QStringLiteral("VAMT")).toDouble());
    // The picked month is the key, not the year and month boxes, because those may have been
    // edited since the voucher was clicked.
    QSqlQuery d = VoucherLine::lineDetail(m_pickedYymm, ac_sabn->text().trimmed(), ac_ilno->text().trimmed(), v("LINO"));
    if (Db::next(d)) {
        auto s = [&](const char *f) { return d.value(QString::fromLatin1(f)).toString().trimmed(); };
        ac_sgdt->setText(s("SGDT"));
        ac_grcd->setText(s("GRCD"));
        ac_grnm->setText(s("GRCD").isEmpty() ? QString() : TPublicFUNC::Get_clcd_clnm(s("GRCD")));
        const std::pair<QLineEdit *, QWidget *> contents[] = {{ac_jnso, PlaceGroup}, {ac_dnin, OwnGroup}, {ac_tain, OtherGroup}};
        const char *names[] = {"JNSO", "DNIN", "TAIN"};
        // A stored text brings its row up even if the item's flags do not ask for it; otherwise it
        // would be held in a field the user cannot see.
        for (int i = 0; i < 3; ++i)
            if (!s(names[i]).isEmpty()) {
                contents[i].second->show();
                contents[i].first->setText(s(names[i]));
            }
        if (!s("SUDN").isEmpty()) {
            TransGroup->show();
            ac_sudn->setCurrentText(s("SUDN"));
            ac_time->setText(s("STTI"));
            ac_tim2->setText(s("ENTI"));
            ac_stjs->setText(s("STJS"));
            ac_enjs->setText(s("ENJS"));
            // Written without setNumber, whose format has no decimals, so 12.5 km stays 12.5.
            ac_juhg->setText(QString::number(d.value(QStringLiteral("JUHG")).toDouble()));
        }
    }
    ShowBudget();
}

// Shared ending of save and delete: reloads the vouchers, finds the written one again, reloads its
// lines and the budget, and returns to input mode. An empty lino selects no line; clearFields is
// set after a save to make room for the next line and left off after a delete.
void TAE370F::refreshAfterWrite(const QString &yymm, const QString &ilno, const QString &lino, bool clearFields)
{
    SearchVouchers();
    // A filter could hide the very row to be found, so it is lifted before the row is located. The
    // same goes for the lines below.
    if (View2->isFiltered())
        View2->clearFilter();
    View2->locateAndFocus({QStringLiteral("YEAR1"), QStringLiteral("MNTH"), QStringLiteral("SABN"), QStringLiteral("ILNO")},
                          {yymm.left(4), yymm.mid(4, 2), ac_sabn->text().trimmed(), ilno});
    SearchLines(yymm, ac_sabn->text().trimmed(), ilno);
    if (View1->isFiltered())
        View1->clearFilter();
    if (!lino.isEmpty())
        View1->locateAndFocus({QStringLiteral("LINO")}, {lino});
    if (clearFields) {
        clearLine();
        ac_jubn->setFocus();
    }
    ShowBudget();
    setMode(QStringLiteral("입력"));
}

// Saves the line and gives true if it was written. Unreadable numbers stop it first, because
// line() would turn them into 0.
bool TAE370F::SaveLine()
{
    if (!amountsRead())
        return false;
    TVoucherLine l = line();
    const bool ok = VoucherLine::SaveLine(l);
    if (!ok) {
        // The rule's cursor goes where the check points.
        TVoucherLine probe = line();
        const TLineCheck c = VoucherLine::CheckLine(probe);
        if (!c.ok() && !c.field.isEmpty())
            if (auto *w = findChild<QWidget *>(c.field)) {
                w->setFocus();
                if (auto *e = qobject_cast<QLineEdit *>(w))
                    e->selectAll();
            }
        return false;
    }
    // The numbers are taken from the saved line, as a new voucher gets them only by saving.
    ac_ilno->setText(l.ilno);
    ac_lino->setText(l.lino);
    m_pickedYymm = l.pickedYymm;
    refreshAfterWrite(l.pickedYymm, l.ilno, l.lino, true);
    return true;
}

// Deletes the ticked lines of the voucher in the header. The picked month is preferred to the
// boxes, which may have been edited; if the deletion does not take place, the lists stay as they
// are.
bool TAE370F::DeleteLines()
{
    const QList<QString> linos = ExpenseUi::tickedValues(View1, QStringLiteral("LINO"));
    const QString yymm = m_pickedYymm.isEmpty() ? boxMonth(ac_year, ac_mnth) : m_pickedYymm;
    if (!VoucherLine::DeleteLines(yymm, ac_sabn->text().trimmed(), ac_ilno->text().trimmed(), ac_bncd->text().trimmed(),
                                  ac_tmcd->text().trimmed(), linos))
        return false;
    refreshAfterWrite(yymm, ac_ilno->text().trimmed(), QString(), false);
    return true;
}

// Describes the whole voucher for a move, while line() describes the one line on the screen; both
// move buttons pass the two together.
TVoucherToMove TAE370F::movedVoucher() const
{
    TVoucherToMove v;
    v.yymm = m_pickedYymm.isEmpty() ? boxMonth(ac_year, ac_mnth) : m_pickedYymm;
    v.sabn = ac_sabn->text().trimmed();
    v.ilno = ac_ilno->text().trimmed();
    v.aenm = ac_aenm->text().trimmed();
    v.bncd = ac_bncd->text().trimmed();
    v.tmcd = ac_tmcd->text().trimmed();
    v.accd = accountItem();
    v.job = CB_jin->isChecked();
    v.krno = v.job ? jobNumber() : QString();
    // Skips the item code and its blank and keeps at most 20 characters: "02 Taxi" gives "Taxi".
    v.itemName = ac_hmcd->currentText().mid(3).left(20).trimmed();
    // The amount is the footer sum of View1, so the voucher's lines must be loaded there.
    v.amount = View1->footerValue(View1->columnIndex(QStringLiteral("AMNT"))).toDouble();
    return v;
}

void TAE370F::afterMove()
{
    // The voucher left the lists of the month on the screen.
    SearchVouchers();
    View1->clear();
    setNumber(ac_amnt, 0);
    setNumber(ac_vamt, 0);
    ac_lino->clear();
    ShowBudget();
}

void TAE370F::YM_BtnClick()
{
    // The menu may have been open before the rights changed: asked again here.
    if (!VoucherMove::mayMove())
        return TfrmRs::Warning(Rights::msgNoProgramRight());
    // The line on the screen goes along with the voucher, so its numbers must be readable here as
    // they are for a save.
    if (!amountsRead())
        return;
    QString ilno;
    const bool moved = VoucherMove::moveMonth(movedVoucher(), line(), M_year->currentText().trimmed(), M_mnth->currentText().trimmed(),
                                              M_bldt->text().trimmed(), &ilno);
    // A move that does not take place leaves the panel open with its entries, so they can be
    // corrected and sent again.
    if (!moved)
        return;
    MonthPanel->hide();
    afterMove();
}

void TAE370F::tm_BtnClick()
{
    if (!VoucherMove::mayMove())
        return TfrmRs::Warning(Rights::msgNoProgramRight());
    if (!amountsRead())
        return;
    QString ilno;
    // The department code goes before the team code here, the other way round from the boxes on
    // the panel.
    if (!VoucherMove::moveDepartment(movedVoucher(), line(), bc_bncd->text().trimmed(), bc_tmcd->text().trimmed(),
                                     bc_tmnm->text().trimmed(), &ilno))
        return;
    DeptPanel->hide();
    afterMove();
}

// Resolves the target team. Name and department are read-only on the panel and come from this
// lookup or from the popup's VTMCD0 answer, so the three values belong together.
void TAE370F::bc_tmcdEnter()
{
    const QString code = bc_tmcd->text().trimmed();
    if (code.isEmpty()) {
        ExpenseUi::openPopup(QStringLiteral("TSRtmcdF"), className(), 0);
    } else {
        TPublicFUNC::Get_tmcd_tmnm(QString(), code);
        const TPublicVar &pv = PublicVar();
        // The slots differ from the field order: 2 is the team code, 1 the name and 3 the
        // department. The code is written back from the answer as well, so the box shows what was
        // found.
        bc_tmcd->setText(pv.TeamRet[2]);
        bc_tmnm->setText(pv.TeamRet[1]);
        bc_bncd->setText(pv.TeamRet[3]);
    }
    tm_Btn->setFocus();
}

bool TAE370F::prepareVoucherReport(TReport &rep)
{
    const QString yymm = m_pickedYymm.isEmpty() ? boxMonth(ac_year, ac_mnth) : m_pickedYymm;
    // Loaded again for the item now in the header, because the transport flag is handed to the
    // report.
    m_flags = VoucherLine::LoadContentFlags(accountItem());
    // The printed total includes VAT: footers of 100,000 and 10,000 give 110,000. Both sums come
    // from View1, so its lines must be those of the voucher being printed.
    const double total = View1->footerValue(View1->columnIndex(QStringLiteral("AMNT"))).toDouble() +
                         View1->footerValue(View1->columnIndex(QStringLiteral("VAMT"))).toDouble();
    // The item field shows the picked voucher's item as "code name".
    const QString item = ac_hmcd->currentText().mid(3).trimmed();
    return VoucherPrint::prepare(rep, {yymm, ac_sabn->text().trimmed(), ac_ilno->text().trimmed()}, m_flags.transport, item, total);
}

// Needs a printer, a finished search and a picked voucher, in that order, so the user is told the
// first missing step and nothing is prepared in vain.
void TAE370F::PrintSelected()
{
    if (!TPublicFUNC::Printer_Set_Stat())
        return TfrmRs::Warning(QStringLiteral("기본설정된 프린터가 없습니다. 확인해 주세요."));
    if (!m_vouchersSearched)
        return TfrmRs::Warning(QStringLiteral("먼저 조회 후 처리 해 주세요."));
    if (ac_ilno->text().trimmed().isEmpty())
        return TfrmRs::Warning(QStringLiteral("오른쪽 Grid에서 출력 할 데이터를 클릭 한 후 처리해 주세요."));
    TReport rep;
    // The report is prepared while the arguments are worked out, so it is ready when show starts,
    // and show also learns whether that succeeded.
    ExpensePrint::show(rep, prepareVoucherReport(rep), this);
}

void TAE370F::ExportLines() { TPublicFUNC::Excel_Down_Save(View1, QStringLiteral("입력 경비 현황")); }

// The single entrance for popup answers, whose codes start with "V" and end in the number given on
// opening, and for toolbar commands. Unknown codes are ignored. A throwing command is reported
// here rather than passed on to the sender.
void TAE370F::ReceiveMsg(const QString &code, TValueList &params)
{
    auto v = [&](const char *n) { return params.Values(QString::fromLatin1(n)); };
    try {
        if (code == QLatin1String("VSANM0")) {
            fillEmployee(v("SANM"), v("SABN"), v("TMCD"), v("TMNM"), v("BNCD"));
        } else if (code == QLatin1String("VCLCD0")) {
            ac_grcd->setText(v("CLCD"));
            ac_grnm->setText(v("CLNM"));
        } else if (code == QLatin1String("VCLCD1")) {
            ac_cwjcd->setText(v("CLCD"));
            ac_cwjnm->setText(v("CLNM"));
        } else if (code == QLatin1String("VTMCD0")) {
            bc_tmcd->setText(v("TMCD"));
            bc_tmnm->setText(v("TMNM"));
            bc_bncd->setText(v("BNCD"));
        } else if (code == QLatin1String("VCDNO0")) {
            ac_cwjcd->setText(v("CLCD"));
            // For a card the payee name shows the card number, while the code is that of the card
            // company.
            ac_cwjnm->setText(v("CDNO"));
        } else if (code == QLatin1String("BTNREFRESH")) {
            BtnShow(1, 1, 1, 1, 1, 1);
        } else if (code == QLatin1String("MANY_ADD")) {
            setMode(QStringLiteral("입력"));
            // 1 starts a new voucher: drafter, voucher number and picked month go. 2 adds a line
            // to the same voucher, so the header stays and only the line number is dropped.
            if (params.GetIntegers(QStringLiteral("NUM")) == 1) {
                m_loading = true;
                for (QLineEdit *e : {ac_aenm, ac_sabn, ac_ilno, ac_lino})
                    e->clear();
                m_loading = false;
                m_pickedYymm.clear();
                closeLists();
                ac_year->setFocus();
            } else if (params.GetIntegers(QStringLiteral("NUM")) == 2) {
                ac_lino->clear();
                ac_jubn->setFocus();
            }
        } else if (code == QLatin1String("SAVE")) {
            SaveLine();
        } else if (code == QLatin1String("CANCEL")) {
            View2->clear();
            // View2 is now empty, so printing has to wait for another search.
            m_vouchersSearched = false;
            closeLists();
            clearAll();
            setMode(QStringLiteral("입력"));
        } else if (code == QLatin1String("DELETE")) {
            DeleteLines();
        } else if (code == QLatin1String("EXCEL")) {
            ExportLines();
        } else if (code == QLatin1String("PRINT")) {
            PrintSelected();
        }
    } catch (const TDbError &e) {
        // A failed read in a command is the system's message; the screen goes on.
        TfrmRs::Error(QStringLiteral("처리실패.\r\r") + e.message);
    } catch (const std::exception &e) {
        TfrmRs::Error(QStringLiteral("처리실패.\r\r") + QString::fromStdString(e.what()));
    }
}
