/*
 * Lets the user choose between two forms of the private-car travel cost rule and stores the
 * choice. The constructor builds the fields, then fills them from CarCost::read, and
 * ProcessBtnClick gathers them into a TCarRule for CarCost::save. Ticking one rule box unticks the
 * other and zeroes that rule's amounts, so a tick leaves just one rule filled. Amounts live as
 * text in the fields and pass through value and setValue, which keep reading and display in step.
 */
#include "expense/AE367P.h"
#include "core/entry/TypedAmount.h"

#include "core/ClassRegistry.h"
#include "core/Load.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "expense/CarCost.h"

#include <QCheckBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAE367F);

namespace {
// Distances and won per km may carry decimals.
QLineEdit *amountEdit(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(110);
    TypedAmount::limit(e, TypedAmount::TKind::Decimal);
    // Text is rewritten in display form just when it can be read. Unreadable text stays as typed,
    // so the check in ProcessBtnClick still meets it instead of a silent 0.
    QObject::connect(e, &QLineEdit::editingFinished, e, [e] {
        if (TypedAmount::read(e, TypedAmount::TKind::Decimal))
            TAE367F::setValue(e, TAE367F::value(e));
    });
    return e;
}
} // namespace

TAE367F::TAE367F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("개인승용차교통비설정(AE367F)"));
    auto *root = new QVBoxLayout(this);
    auto *group = new QGroupBox(QStringLiteral("개인승용차 교통비"), this);
    auto *g = new QGridLayout(group);
    CB_kmye = new QCheckBox(QStringLiteral("(A) Km 구분"), group);
    CB_kmno = new QCheckBox(QStringLiteral("(B) Km 구분 없음"), group);
    ac_stkm = amountEdit(group, QStringLiteral("ac_stkm"));
    ac_stam = amountEdit(group, QStringLiteral("ac_stam"));
    ac_enkm = amountEdit(group, QStringLiteral("ac_enkm"));
    ac_enam = amountEdit(group, QStringLiteral("ac_enam"));
    ac_amnt = amountEdit(group, QStringLiteral("ac_amnt"));
    HelpBtn = new QPushButton(QStringLiteral("?"), group);
    HelpBtn->setFixedWidth(28);
    g->addWidget(CB_kmye, 0, 0, 1, 4);
    g->addWidget(HelpBtn, 0, 5);
    auto band = [&](int row, QLineEdit *km, const QString &op, QLineEdit *won) {
        g->addWidget(km, row, 0);
        g->addWidget(new QLabel(QStringLiteral("Km"), group), row, 1);
        g->addWidget(new QLabel(op, group), row, 2);
        g->addWidget(won, row, 3);
        g->addWidget(new QLabel(QStringLiteral("원"), group), row, 4);
    };
    band(1, ac_stkm, QStringLiteral("<="), ac_stam);
    band(2, ac_enkm, QStringLiteral(">="), ac_enam);
    g->addWidget(CB_kmno, 3, 0, 1, 4);
    g->addWidget(ac_amnt, 4, 3);
    g->addWidget(new QLabel(QStringLiteral("원"), group), 4, 4);
    root->addWidget(group);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ProcessBtn = new QPushButton(QStringLiteral("처리"), this);
    CloseBtn = new QPushButton(QStringLiteral("종료"), this);
    buttons->addWidget(ProcessBtn);
    buttons->addWidget(CloseBtn);
    root->addLayout(buttons);

    // clicked answers the user and not setChecked, so ticking a box from the stored rule below, or
    // unticking the other box in a handler, neither zeroes fields nor moves the focus.
    connect(CB_kmye, &QCheckBox::clicked, this, &TAE367F::CB_kmyeClick);
    connect(CB_kmno, &QCheckBox::clicked, this, &TAE367F::CB_kmnoClick);
    // A ticked rule box leads to its amount; an unticked one to the next box, then the run.
    // F1 clicks the box and moves the same way.
    Keys::tick(CB_kmye, ac_stkm, CB_kmno);
    Keys::tick(CB_kmno, ac_amnt, ProcessBtn);
    connect(ProcessBtn, &QPushButton::clicked, this, [this] { ProcessBtnClick(); });
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(HelpBtn, &QPushButton::clicked, this, [] {
        // Without a registered help form the button does nothing.
        if (TClassRegistry::instance().IsRegistered(QStringLiteral("TSRHelpF")))
            TLoad::GetObj().MDForm(registeredClass(QStringLiteral("TSRHelpF")), QStringLiteral("TAE367F"), 0,
                                   QStringLiteral("AE367F"));
    });
    QLineEdit *chain[] = {ac_stkm, ac_stam, ac_enkm};
    connect(chain[0], &QLineEdit::returnPressed, ac_stam, [this] { ac_stam->setFocus(); });
    connect(chain[1], &QLineEdit::returnPressed, ac_enkm, [this] { ac_enkm->setFocus(); });
    connect(chain[2], &QLineEdit::returnPressed, ac_enam, [this] { ac_enam->setFocus(); });
    connect(ac_enam, &QLineEdit::returnPressed, ProcessBtn, [this] { ProcessBtn->setFocus(); });
    connect(ac_amnt, &QLineEdit::returnPressed, ProcessBtn, [this] { ProcessBtn->setFocus(); });

    // A stored kubn other than A or B leaves both boxes unticked and all five fields at 0.
    const TCarRule r = CarCost::read();
    CB_kmye->setChecked(r.kubn == QLatin1String("A"));
    CB_kmno->setChecked(r.kubn == QLatin1String("B"));
    const bool a = r.kubn == QLatin1String("A");
    setValue(ac_stkm, a ? r.stkm : 0);
    setValue(ac_stam, a ? r.stam : 0);
    setValue(ac_enkm, a ? r.enkm : 0);
    setValue(ac_enam, a ? r.enam : 0);
    // Rule B keeps its single amount in stam, the member that holds the first band's amount under
    // rule A. With kubn B and stam 150, ac_amnt shows 150 and ac_stam shows 0.
    setValue(ac_amnt, r.kubn == QLatin1String("B") ? r.stam : 0);
}

// Unreadable text counts as 0 here, the same as a typed 0, so a caller that must tell them apart
// has to check the field first.
double TAE367F::value(const QLineEdit *e) { return TypedAmount::read(e, TypedAmount::TKind::Decimal).value_or(0); }

// Zero bypasses the pattern, because its # marks stand for optional digits.
void TAE367F::setValue(QLineEdit *e, double v) { e->setText(v == 0 ? QStringLiteral("0") : TGridFormat::formatNumber(v, QStringLiteral(",###"))); }

// Unticking returns at once and keeps the amounts, so both boxes can end up clear.
void TAE367F::CB_kmyeClick()
{
    if (!CB_kmye->isChecked())
        return;
    CB_kmno->setChecked(false);
    setValue(ac_amnt, 0);
    ac_stkm->setFocus();
}

void TAE367F::CB_kmnoClick()
{
    if (!CB_kmno->isChecked())
        return;
    CB_kmye->setChecked(false);
    for (QLineEdit *e : {ac_stkm, ac_stam, ac_enkm, ac_enam})
        setValue(e, 0);
    ac_amnt->setFocus();
}

bool TAE367F::ProcessBtnClick()
{
    using TypedAmount::TKind;
    // All five fields must be readable, whichever rule is ticked, before value turns them into
    // numbers.
    if (!TypedAmount::readAll({{ac_stkm, QStringLiteral("Km"), TKind::Decimal},
                               {ac_stam, QStringLiteral("교통비"), TKind::Decimal},
                               {ac_enkm, QStringLiteral("Km"), TKind::Decimal},
                               {ac_enam, QStringLiteral("교통비"), TKind::Decimal},
                               {ac_amnt, QStringLiteral("교통비"), TKind::Decimal}}))
        return false;
    // With neither box ticked the default-built rule goes to CarCost::save. An amount of 200 under
    // rule B becomes {B, 0, 200, 0, 0}, the layout the constructor reads back.
    TCarRule r;
    if (CB_kmye->isChecked())
        r = {QStringLiteral("A"), value(ac_stkm), value(ac_stam), value(ac_enkm), value(ac_enam)};
    else if (CB_kmno->isChecked())
        r = {QStringLiteral("B"), 0, value(ac_amnt), 0, 0};
    return CarCost::save(r);
}
