/*
 * Turns one report description into a working screen: the constructor builds the filter bar and
 * grid from the member's fields, and every later step branches on that same member or on which
 * boxes exist. A search reads the boxes into a filter, has the member's own search function or
 * else the banner rows build the table, and puts it in the grid. The condition text is stored
 * along with the table, so a printout describes the rows shown and not boxes changed since.
 */
#include "online/reports/BannerReportForm.h"

#include "core/Paths.h"
#include "core/page/FlowRow.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncOnline.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "core/keys/Keys.h"
#include "online/OnlineUi.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace OnlineUi;

namespace {

// Follows the code, dot, name pattern that the readers of the combo text rely on: the first
// character "Z" goes into the filter, and the text from the third character on is printed.
const QString kAllKinds = QStringLiteral("Z.전체조회");

QCheckBox *checkBox(QWidget *parent, const char *name, const QString &text)
{
    auto *c = new QCheckBox(text, parent);
    c->setObjectName(QString::fromLatin1(name));
    return c;
}

} // namespace

// The member is held by reference, so it must outlive the form. Boxes the member doesn't ask for
// stay null, and later code tests for that.
TBannerReportForm::TBannerReportForm(const BannerReport::TMember &member, QWidget *parent)
    : TReportForm(TYearEntry::Refill, parent), m_member(member)
{
    setWindowTitle(m_member.caption);
    auto *outer = new QVBoxLayout(this);
    auto *bar = new TFlowRow;
    outer->addLayout(bar);
    addPeriod(bar, m_member.periodCaption, this);

    switch (m_member.box) {
    case BannerReport::TBox::TeamPerson:
        addTeamPerson(bar, true);
        break;
    case BannerReport::TBox::Client:
        addKeyBox(bar, m_member.codeName, m_member.nameName, m_member.boxCaption, [this] { clientEnter(); });
        break;
    case BannerReport::TBox::Kind:
        // Created empty; the list is loaded when the combo first gets the focus, which the event
        // filter below watches for.
        ac_kubn = combo(this, "ac_kubn", {}, 0, false);
        ac_kubn->setMinimumWidth(140);
        ac_kubn->installEventFilter(this);
        bar->addWidget(new QLabel(m_member.boxCaption, this));
        bar->addWidget(ac_kubn);
        break;
    }
    if (!m_member.cb1Text.isEmpty()) {
        CB1 = checkBox(this, "CB1", m_member.cb1Text);
        bar->addWidget(CB1);
    }
    if (!m_member.cb2Text.isEmpty()) {
        CB2 = checkBox(this, "CB2", m_member.cb2Text);
        bar->addWidget(CB2);
    }
    // F1 ticks a box and moves on, as Enter does.
    for (QCheckBox *c : {CB1, CB2})
        if (c)
            Keys::tick(c, {}, {}, Keys::TF1::Enter);
    bar->addWidget(addSearchButton(this));
    if (!m_member.filterNote.isEmpty()) {
        auto *note = new QLabel(m_member.filterNote, this);
        note->setObjectName(QStringLiteral("filterNote"));
        note->setStyleSheet(QStringLiteral("color: grey"));
        bar->addWidget(note);
    }
    bar->addStretch(1);

    if (m_member.menu == 282)
        outer->addWidget(new QLabel(QStringLiteral("※ 지급금액 = 정산금액 - 수수료,  ※ 내수 = (청구금액 - 정산금액)  + (수수료-대행금액)   "
                                                   "※충전금액 : 참고용"),
                                    this));

    addGrid(outer, m_member.layout, m_member.excelTitle);
    View1->setRowIndicator(true);
    finishSetup(m_member.layoutStamp);
}

// The layout is saved here because the child widgets still exist; QWidget's destructor deletes
// them afterwards.
TBannerReportForm::~TBannerReportForm() { saveLayout(); }

bool TBannerReportForm::eventFilter(QObject *watched, QEvent *event)
{
    // The event still goes on to the base class, so the combo takes the focus as usual.
    if (event->type() == QEvent::FocusIn && ac_kubn && watched == ac_kubn)
        read([this] { ac_kubnEnter(); });
    return TReportForm::eventFilter(watched, event);
}

void TBannerReportForm::ac_kubnEnter()
{
    // Filled once only. The all-kinds entry goes last, so the first kind of the list becomes the
    // default.
    if (ac_kubn->count() == 0) {
        QStringList items = TOnline::Get_ON_kubn_Result(QStringLiteral("1")).split(QLatin1Char('\r'), Qt::SkipEmptyParts);
        items << kAllKinds;
        ac_kubn->addItems(items);
        ac_kubn->setCurrentIndex(-1);
    }
    // Applies only while nothing is chosen; coming back to the box keeps the user's choice.
    if (ac_kubn->currentIndex() < 0 && ac_kubn->count() > 0)
        ac_kubn->setCurrentIndex(0);
}

void TBannerReportForm::clientEnter()
{
    // The qualifier is needed: the bare name would find this member function, which hides the
    // namespace's one.
    if (!OnlineUi::clientEnter(this, keyCode, keyName, 0, m_member.lookupKind))
        return;
    if (keyName->text().isEmpty())
        return;
    if (CB1)
        CB1->setFocus();
    else
        searchBTN->setFocus();
}

bool TBannerReportForm::filter(BannerReport::TFilter *f)
{
    *f = {};
    // Banner rows are selected by billing date "yyyy-mm-dd", keyword rows by month "yyyymm".
    const bool month = m_member.monthPeriod;
    // Returns early, so team, person, kind and check boxes keep their empty defaults for this
    // shape.
    if (m_member.shape == BannerReport::TShape::PerItem) {
        // The per-item report has no period message: a period not complete is dropped; a
        // period box that holds no month is refused all the same.
        if (!readPeriod(!month, &f->start, &f->end, true, false))
            return false;
        f->key = keyCode->text().trimmed();
        return true;
    }
    if (!readPeriod(!month, &f->start, &f->end, true))
        return false;
    takeTeamPerson(f);
    if (keyCode)
        f->key = keyCode->text();
    if (ac_kubn)
        f->kubn = ac_kubn->currentText().left(1);
    f->cb1 = CB1 && CB1->isChecked();
    f->cb2 = CB2 && CB2->isChecked();
    return true;
}

void TBannerReportForm::searchBTNClick()
{
    BannerReport::TFilter f;
    if (!filter(&f))
        return;
    TWait wait;
    // filter() has emptied the rows shown before: a year of rows is not held twice while the new one is read.
    m_table = m_member.search ? m_member.search(m_member, f) : BannerReport::rows(m_member, f);
    LevelReport::showInGrid(View1, m_table, m_member.layout);
    m_open = true;
    // Taken now, since the boxes may change before the rows are printed.
    m_condition = printCondition();
}

QString TBannerReportForm::printCondition() const
{
    const bool one = CB1 && CB1->isChecked(), two = CB2 && CB2->isChecked();
    switch (m_member.menu) {
    case 285:
        return (one ? m_member.cb1Text : QString()) + QStringLiteral("   ") + (two ? m_member.cb2Text : QString());
    case 287:
        return (one ? m_member.cb1Text : QString()) + QStringLiteral("    ") + (two ? m_member.cb2Text : QString());
    case 288:
        // Dereferences the combo unchecked, so menu 288 must be a member with the kind box.
        // "Z.전체조회" gives "전체조회".
        return QStringLiteral("정산구분: ") + ac_kubn->currentText().mid(2).trimmed();
    default:
        return one ? m_member.cb1Text : QString();
    }
}

bool TBannerReportForm::prepareReport(TReport &rep)
{
    if (!rep.loadFromFile(TPaths::reportFile(m_member.reportFile)))
        return false;
    rep.setMemoText(QStringLiteral("FR_title"), m_member.printTitle);
    rep.setMemoText(QStringLiteral("FR_titleSub"), periodSubtitle());
    // The per-item shape leaves this memo as the report file has it.
    if (m_member.shape != BannerReport::TShape::PerItem)
        rep.setMemoText(QStringLiteral("FR_kubn"), m_condition);
    return finishReport(rep, m_member.layout);
}

void TBannerReportForm::ReceiveMsg(const QString &code, TValueList &params)
{
    // Codes common to the report forms are tried first; only those not handled there reach the
    // list handling.
    if (receiveShared(code, params))
        return;
    receiveList(code, m_member.excelTitle);
}
