#include "online/banner/ON2917P.h"

#include "core/ClassRegistry.h"
#include "core/Main.h"
#include "core/PublicFunc.h"
#include "core/grid/Grid.h"
#include "online/banner/BannerRenumber.h"
#include "online/OnlineUi.h"
#include "core/entry/PeriodBoxes.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TON2917F);

using namespace OnlineUi;

namespace {

const QString kOn2917LayoutVariant = QStringLiteral("20151124");

QList<TGridColumn> on2917ProjectColumns()
{
    TGridColumn key = TGridColumn::text("TKEY", "TKEY", 60);
    key.visible = false;
    return {TGridColumn::text("PRNO", "프로젝트번호", 100), TGridColumn::text("NEYG", "내용", 220), TGridColumn::text("BNNM", "본부명", 100),
            TGridColumn::text("TMNM", "팀명", 100), TGridColumn::text("AENM", "담당자", 70), key};
}

} // namespace

TON2917F::TON2917F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("배너 프로젝트 No 변경(ON2917F)"));
    auto *outer = new QHBoxLayout(this);
    auto *left = new QVBoxLayout;
    outer->addLayout(left, 3);
    auto *search = new QHBoxLayout;
    ac_prku = edit(this, "ac_prku", 1);
    ac_prku->setText(QStringLiteral("P"));
    ac_prku->setEnabled(false);
    ac_pryy = combo(this, "ac_pryy", {});
    ac_prmm = combo(this, "ac_prmm", {});
    ac_enyy = combo(this, "ac_enyy", {});
    ac_enmm = combo(this, "ac_enmm", {});
    ac_moyy = combo(this, "ac_moyy", {});
    ac_momm = combo(this, "ac_momm", {});
    for (QComboBox *y : {ac_pryy, ac_enyy, ac_moyy})
        y->setMaximumWidth(80);
    for (QComboBox *m : {ac_prmm, ac_enmm, ac_momm}) {
        fillMonth(m);
        m->setCurrentIndex(-1);
    }
    PeriodBoxes::limit(ac_pryy, ac_prmm);
    PeriodBoxes::limit(ac_enyy, ac_enmm);
    PeriodBoxes::limit(ac_moyy, ac_momm);
    for (QComboBox *c : {ac_pryy, ac_prmm, ac_enyy, ac_enmm, ac_moyy, ac_momm})
        c->installEventFilter(this);
    SearchBtn = new QPushButton(QStringLiteral("조회"), this);
    search->addWidget(new QLabel(QStringLiteral("Pro-No")));
    for (QWidget *w : std::initializer_list<QWidget *>{ac_prku, ac_pryy, ac_prmm})
        search->addWidget(w);
    search->addWidget(new QLabel(QStringLiteral("~")));
    for (QWidget *w : std::initializer_list<QWidget *>{ac_enyy, ac_enmm, SearchBtn})
        search->addWidget(w);
    search->addStretch(1);
    left->addLayout(search);
    View2 = new TGridView(this);
    View2->setObjectName("View2");
    View2->setColumns(on2917ProjectColumns());
    left->addWidget(View2);

    auto *right = new QGridLayout;
    outer->addLayout(right, 1);
    ac_prno2 = edit(this, "ac_prno2", 13);
    ac_prno = edit(this, "ac_prno", 9);
    ac_result = edit(this, "ac_result", 13);
    for (QLineEdit *e : {ac_prno2, ac_prno, ac_result})
        e->setReadOnly(true);
    ExecBTN = new QPushButton(QStringLiteral("변경"), this);
    row(right, 0, "Project No", {ac_prno2, ac_prno});
    row(right, 1, "변경 년월", {ac_moyy, ac_momm});
    row(right, 2, QString(), {ExecBTN});
    row(right, 3, "결과 번호", {ac_result});
    right->setRowStretch(4, 1);

    connect(SearchBtn, &QPushButton::clicked, this, &TON2917F::SearchBtnClick);
    connect(ExecBTN, &QPushButton::clicked, this, &TON2917F::ExecBTNClick);
    connect(View2, &TGridView::cellClicked, this, [this](int rec, int) { View2CellClick(rec); });
    TPublicFUNC::LoadGridLayouts(this, {View2}, kOn2917LayoutVariant);
    TPublicFUNC::AddGridInitMenu(this, {View2}, kOn2917LayoutVariant);
    ac_pryy->setFocus();
}

TON2917F::~TON2917F() { TPublicFUNC::SaveGridLayouts(this, {View2}, kOn2917LayoutVariant); }

bool TON2917F::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        auto *c = qobject_cast<QComboBox *>(watched);
        if (c && c->currentText().isEmpty()) {
            if (c == ac_pryy || c == ac_enyy || c == ac_moyy) {
                if (c->count() == 0)
                    c->addItems(TPublicFUNC::Get_First_year(5).split(QLatin1Char('\r')));
                c->setCurrentText(QString::number(QDate::currentDate().year()));
            } else if (c == ac_prmm || c == ac_enmm || c == ac_momm) {
                c->setCurrentText(QDate::currentDate().toString(QStringLiteral("MM")));
            }
        }
    }
    return TMsgForm::eventFilter(watched, event);
}

void TON2917F::SearchBtnClick()
{
    const QString year = QString::number(QDate::currentDate().year()), month = QDate::currentDate().toString(QStringLiteral("MM"));
    for (QComboBox *y : {ac_pryy, ac_enyy})
        if (y->currentText().trimmed().isEmpty())
            y->setCurrentText(year);
    for (QComboBox *m : {ac_prmm, ac_enmm})
        if (m->currentText().trimmed().isEmpty())
            m->setCurrentText(month);
    // A project picked from the list before belongs to that list: a new search, refused or
    // not, leaves none for "변경" to act on until one is picked from the rows it lists.
    for (QLineEdit *e : {ac_prno2, ac_prno, ac_result})
        e->clear();
    // Both bounds read as months: "1" to "2" is January to February, and a bound that is
    // no month is refused, never compared as text.
    const auto from = PeriodBoxes::read(ac_pryy, ac_prmm), to = PeriodBoxes::read(ac_enyy, ac_enmm);
    if (!from || !to) {
        refuseSearch(this, {View2}, Banner::TResult::refused(TypedPeriod::refusal(), from ? QStringLiteral("ac_enyy") : QStringLiteral("ac_pryy")));
        return;
    }
    m_from = TypedPeriod::key(*from);
    m_to = TypedPeriod::key(*to);
    list();
}

void TON2917F::list()
{
    OnlineUi::list(View2, [&] { return BannerRenumber::projects(m_from, m_to); });
}

void TON2917F::View2CellClick(int record)
{
    ac_prno2->setText(View2->value(record, "PRNO").toString());
    ac_prno->setText(View2->value(record, "TKEY").toString());
    ac_result->clear();
}

void TON2917F::ExecBTNClick()
{
    BannerRenumber::TMove m;
    m.prno = ac_prno->text().trimmed();
    m.shown = ac_prno2->text().trimmed();
    m.year = ac_moyy->currentText().trimmed();
    m.month = ac_momm->currentText().trimmed();
    QString prno;
    if (!perform(this, [&] { return BannerRenumber::move(m, ask, &prno); }))
        return;
    list();
    ac_result->setText(prno.left(4) + QLatin1Char('-') + prno.mid(4, 2) + QLatin1Char('-') + prno.mid(6, 3));
}

void TON2917F::ReceiveMsg(const QString &code, TValueList &)
{
    if (code == QLatin1String("BTNREFRESH")) {
        TMbtn::vAll();
        TMbtn::vSet(4, 0);
        BtnShow(TMbtn::vGet(0), TMbtn::vGet(1), TMbtn::vGet(2), TMbtn::vGet(3), TMbtn::vGet(4), TMbtn::vGet(5));
    }
}
