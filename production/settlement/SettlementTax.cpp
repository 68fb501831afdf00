/*
 * Works out the tax, local tax and payable total of a settlement line and drives the tick boxes
 * and amount fields that show them. TTaxCalc keeps no state: captions, vendor codes and stored
 * kinds are turned into a TTaxOption, and the option with an amount gives the three figures. The
 * panel sends a tick, a correction by hand or a stored line through that arithmetic and writes the
 * result back to its fields. The option is held in the boxes alone, and the amount is read afresh
 * from the screen's own field at each calculation.
 */
#include "production/settlement/SettlementTax.h"

#include "core/PublicFunc.h"
#include "core/PublicFuncMoney.h"
#include "core/PublicVar.h"
#include "core/Text.h"
#include "core/keys/Keys.h"
#include "master/ClientUi.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>

namespace {

// The caption has two uses: it is the text of the box and the text that restore() compares with
// the stored rate printed to one decimal. Caption and stored rate of a row must therefore agree,
// as "3.3" and 3.3 do.
struct TWithholding {
    TTaxOption option;
    const char *caption;
    double rate;   // income tax
    double local;  // local income tax, a tenth of it, applied to the amount
    double stored; // rate written into the line
};
// Factors written out so that no product of two inexact doubles is ever formed.
const TWithholding kWithholdings[] = {{TTaxOption::W33, "3.3", 0.03, 0.003, 3.3},
                                      {TTaxOption::W44, "4.4", 0.04, 0.004, 4.4},
                                      {TTaxOption::W66, "6.6", 0.06, 0.006, 6.6},
                                      {TTaxOption::W88, "8.8", 0.08, 0.008, 8.8}};

// nullptr for None, Vat and Free, which have no row in the table; isWithholding() and storedRate()
// rest on that.
const TWithholding *withholding(TTaxOption o)
{
    for (const TWithholding &w : kWithholdings)
        if (w.option == o)
            return &w;
    return nullptr;
}


// Cut toward zero to whole tens of won, on the exact decimal product.
double tens(double amount, double factor) { return TMoney::multiply(amount, factor, TRound::Trunc, 10); }

} // namespace

// ---------------------------------------------------------------- arithmetic

TTaxOption TTaxCalc::fromCaption(const QString &caption)
{
    if (caption == S("부가세"))
        return TTaxOption::Vat;
    if (caption == S("비과세"))
        return TTaxOption::Free;
    for (const TWithholding &w : kWithholdings)
        if (caption == QLatin1String(w.caption))
            return w.option;
    return TTaxOption::None;
}

QString TTaxCalc::caption(TTaxOption o)
{
    if (o == TTaxOption::Vat)
        return S("부가세");
    if (o == TTaxOption::Free)
        return S("비과세");
    const TWithholding *w = withholding(o);
    return w ? QLatin1String(w->caption) : QString();
}

bool TTaxCalc::isWithholding(TTaxOption o) { return withholding(o) != nullptr; }

QString TTaxCalc::kind(TTaxOption o)
{
    if (o == TTaxOption::Vat)
        return S("부");
    if (o == TTaxOption::Free)
        return S("비");
    return isWithholding(o) ? S("원") : QString();
}

double TTaxCalc::storedRate(TTaxOption o)
{
    const TWithholding *w = withholding(o);
    return w ? w->stored : 0;
}

// The tax is added for VAT and deducted for a withholding. With W33 and 123,456 the income tax is
// 3,703.68, cut to 3,700, the local tax 370.368, cut to 370, and the total 119,386. None and Free
// leave both taxes 0 and pay the amount itself.
TTaxAmounts TTaxCalc::apply(TTaxOption o, double amount)
{
    TTaxAmounts a;
    if (o == TTaxOption::Vat) {
        a.tax = TMoney::multiply(amount, 0.1, TRound::Trunc);
        a.total = TMoney::roundCents(amount + a.tax);
    } else if (const TWithholding *w = withholding(o)) {
        // The local tax comes from the amount, not from the tax already cut to tens.
        a.tax = tens(amount, w->rate);
        a.local = tens(amount, w->local);
        a.total = TMoney::roundCents(amount - (a.tax + a.local));
    } else {
        a.total = amount;
    }
    return a;
}

// Keeps the typed tax and derives the rest from it. For a withholding on 123,456 with 5,000 typed,
// the local tax becomes 500 and the total 117,956. Free drops the typed tax, while a tax typed
// with no box ticked is added as VAT would be.
TTaxAmounts TTaxCalc::correctTax(TTaxOption o, double amount, double tax)
{
    TTaxAmounts a;
    if (o == TTaxOption::Free) {
        a.total = amount;
    } else if (isWithholding(o)) {
        a.tax = tax;
        a.local = tens(tax, 0.1);
        a.total = TMoney::roundCents(amount - (a.tax + a.local));
    } else { // VAT or no box
        a.tax = tax;
        a.total = TMoney::roundCents(amount + tax);
    }
    return a;
}

// A typed local tax counts only for a withholding; for the other options the call falls back to
// correctTax(), which returns a local tax of 0.
TTaxAmounts TTaxCalc::correctLocal(TTaxOption o, double amount, double tax, double local)
{
    if (!isWithholding(o))
        return correctTax(o, amount, tax);
    TTaxAmounts a;
    a.tax = tax;
    a.local = local;
    a.total = TMoney::roundCents(amount - (tax + local));
    return a;
}

// The codes of youl do not rise with the rate: "2" is 3.3 and "1" is 4.4. With chek "2" an unknown
// youl gives Free, whereas with chek "1" an unknown segment gives None.
TTaxOption TTaxCalc::preset(const QString &chek, const QString &segm, const QString &youl)
{
    const QString c = chek.trimmed(), s = segm.trimmed(), y = youl.trimmed();
    if (c == QLatin1String("1")) {
        if (s.isEmpty() || s == S("일반"))
            return TTaxOption::Vat;
        return s == S("면세") ? TTaxOption::Free : TTaxOption::None;
    }
    if (c == QLatin1String("2")) {
        if (y == QLatin1String("2"))
            return TTaxOption::W33;
        if (y == QLatin1String("1"))
            return TTaxOption::W44;
        if (y == QLatin1String("3"))
            return TTaxOption::W66;
        if (y == QLatin1String("4"))
            return TTaxOption::W88;
        return TTaxOption::Free;
    }
    return TTaxOption::None;
}

// A withholding whose rate matches no caption, for example 0 printed as "0.0", comes back as None.
TTaxOption TTaxCalc::restore(const QString &vtkb, double youl)
{
    const QString k = vtkb.trimmed();
    if (k == S("부"))
        return TTaxOption::Vat;
    if (k == S("비"))
        return TTaxOption::Free;
    if (k == S("원")) {
        // The rate as the line's text shows it ("3.3"), not a floating comparison.
        const QString r = QString::number(youl, 'f', 1);
        for (const TWithholding &w : kWithholdings)
            if (r == QLatin1String(w.caption))
                return w.option;
    }
    return TTaxOption::None;
}

// Stored taxes carry no sign for their direction, so a withholding is negated here. The columns
// then add up across: 123,456 - 3,700 - 370 = 119,386, the value payable() gives.
double TTaxCalc::shownTax(const QString &vtkb, double vamt)
{
    return vtkb == S("원") ? -vamt : vtkb == S("부") ? vamt : 0.0;
}

double TTaxCalc::shownLocal(const QString &vtkb, double givt)
{
    return vtkb == S("원") ? -givt : vtkb == S("부") ? givt : 0.0;
}

double TTaxCalc::payable(const QString &vtkb, double amnt, double vamt, double givt)
{
    if (vtkb == S("원"))
        return TMoney::roundCents(amnt - (vamt + givt));
    if (vtkb == S("부"))
        return TMoney::roundCents(amnt + vamt);
    return amnt;
}

// ---------------------------------------------------------------- panel

namespace {
// Programmatic setValue() does not emit editingFinished, so filling these boxes from show() does
// not start taxExit() or localExit() again. Negative amounts are within the range.
QDoubleSpinBox *moneyField(QWidget *form, const QString &name)
{
    auto *s = new QDoubleSpinBox(form);
    s->setObjectName(name);
    s->setDecimals(0);
    s->setRange(-TMoney::maxWon, TMoney::maxWon);
    s->setGroupSeparatorShown(true);
    s->setButtonSymbols(QAbstractSpinBox::NoButtons);
    s->setAlignment(Qt::AlignRight);
    s->setMinimumWidth(100);
    ClientUi::setTag(s, 0);
    return s;
}
} // namespace

TTaxPanel::TTaxPanel(QWidget *form, QDoubleSpinBox *amount, const QString &totalName, const QStringList &disabled)
    : QObject(form), m_amount(amount)
{
    auto mk = [&](const char *name, const QString &cap) {
        QCheckBox *c = ClientUi::check(form, QString::fromLatin1(name), cap, 0);
        // Disabling stops the user only; setChecked() from presetFromVendor() or restore() still
        // ticks the box.
        c->setEnabled(!disabled.contains(cap));
        // Enter on a ticked box applies its option and goes to the tax; on an unticked one the
        // screen moves on. F1 flips the box and, ticking it, goes to the tax.
        Keys::tick(
            c,
            [this, c] {
                ApplyTaxOption(c->text());
                ac_vat->setFocus();
            },
            [this] { emit leaveBoxes(); }, Keys::TF1::WhenTicked);
        // The handler reads all six box pointers, so no box may be ticked before the constructor
        // has assigned the last of them.
        connect(c, &QCheckBox::toggled, this, [this, c](bool on) {
            // Unticking leaves the figures as they stand, and with no other box ticked option() is
            // None from then on.
            if (!on)
                return;
            // The caption is passed because option() would be wrong at this moment: on a change
            // from VAT to 3.3 the VAT box is still ticked until the loop below has run.
            ApplyTaxOption(c->text());
            for (QCheckBox *o : {CB_vat, CB_33, CB_44, CB_66, CB_88, CB_no})
                if (o != c && o->isChecked()) {
                    const QSignalBlocker b(o);
                    o->setChecked(false);
                }
        });
        return c;
    };
    CB_vat = mk("CB_vat", S("부가세"));
    CB_33 = mk("CB_33", QStringLiteral("3.3"));
    CB_44 = mk("CB_44", QStringLiteral("4.4"));
    CB_66 = mk("CB_66", QStringLiteral("6.6"));
    CB_88 = mk("CB_88", QStringLiteral("8.8"));
    CB_no = mk("CB_no", S("비과세"));
    ac_vat = moneyField(form, QStringLiteral("ac_vat"));
    ac_givt = moneyField(form, QStringLiteral("ac_givt"));
    total = moneyField(form, totalName);
    total->setReadOnly(true);
    D_vat = new QLabel(S("부가세"), form);
    D_vat->setObjectName(QStringLiteral("D_vat"));
    D_givat = new QLabel(S("주민세"), form);
    D_givat->setObjectName(QStringLiteral("D_givat"));
    // Must follow the creation of both labels and ac_givt, which it changes.
    setWithholdingLook(false);

    boxes = new QWidget(form);
    auto *h = new QHBoxLayout(boxes);
    h->setContentsMargins(0, 0, 0, 0);
    for (QCheckBox *c : {CB_vat, CB_33, CB_44, CB_66, CB_88, CB_no})
        h->addWidget(c);
    h->addStretch();
    fields = new QWidget(form);
    auto *f = new QHBoxLayout(fields);
    f->setContentsMargins(0, 0, 0, 0);
    f->addWidget(D_vat);
    f->addWidget(ac_vat);
    f->addWidget(D_givat);
    f->addWidget(ac_givt);
    f->addWidget(new QLabel(S("합계"), form));
    f->addWidget(total);
    f->addStretch();

    // Leaving the tax field derives the local tax again, so a correction of the local tax has to
    // come after one of the tax.
    connect(ac_vat, &QDoubleSpinBox::editingFinished, this, &TTaxPanel::taxExit);
    connect(ac_givt, &QDoubleSpinBox::editingFinished, this, &TTaxPanel::localExit);
}

TTaxOption TTaxPanel::option() const
{
    if (CB_vat->isChecked())
        return TTaxOption::Vat;
    if (CB_no->isChecked())
        return TTaxOption::Free;
    for (QCheckBox *c : {CB_33, CB_44, CB_66, CB_88})
        if (c->isChecked())
            return TTaxCalc::fromCaption(c->text());
    return TTaxOption::None;
}

QCheckBox *TTaxPanel::box(TTaxOption o) const
{
    switch (o) {
    case TTaxOption::Vat: return CB_vat;
    case TTaxOption::W33: return CB_33;
    case TTaxOption::W44: return CB_44;
    case TTaxOption::W66: return CB_66;
    case TTaxOption::W88: return CB_88;
    case TTaxOption::Free: return CB_no;
    default: return nullptr;
    }
}

// The caption set here is also the name amountBoxes() hands to a save, so the two change together.
void TTaxPanel::setWithholdingLook(bool withholding)
{
    D_vat->setText(withholding ? S("원천세") : S("부가세"));
    D_givat->setEnabled(withholding);
    ac_givt->setEnabled(withholding);
}

void TTaxPanel::show(const TTaxAmounts &a)
{
    ac_vat->setValue(a.tax);
    ac_givt->setValue(a.local);
    total->setValue(a.total);
}

void TTaxPanel::ApplyTaxOption(const QString &caption)
{
    // With amount 0 the captions and fields stay untouched although the box is ticked.
    const double amount = m_amount->value();
    if (amount == 0)
        return;
    const TTaxOption o = TTaxCalc::fromCaption(caption);
    setWithholdingLook(TTaxCalc::isWithholding(o));
    show(TTaxCalc::apply(o, amount));
}

QList<std::pair<QDoubleSpinBox *, QString>> TTaxPanel::amountBoxes() const
{
    return {{ac_vat, D_vat->text().trimmed()}, {ac_givt, D_givat->text().trimmed()}};
}

void TTaxPanel::taxExit() { show(TTaxCalc::correctTax(option(), m_amount->value(), ac_vat->value())); }

void TTaxPanel::localExit()
{
    show(TTaxCalc::correctLocal(option(), m_amount->value(), ac_vat->value(), ac_givt->value()));
}

void TTaxPanel::presetFromVendor(const QString &clcd)
{
    // Has to run before TaxInfoValue is read, since that shared record holds the data of the
    // vendor asked for last.
    TPublicFUNC::Get_clcd_TexInfo(clcd);
    const TaxInfoRecord &t = PublicVar().TaxInfoValue;
    // A preset of None has no box, so whatever was ticked before stays ticked.
    if (QCheckBox *c = box(TTaxCalc::preset(t.str1, t.str2, t.str3)))
        c->setChecked(true); // a change runs the click handling; an unchanged box stays
}

// Signals are blocked so that the boxes change silently; captions and fields are reset explicitly
// afterwards.
void TTaxPanel::clearAll()
{
    for (QCheckBox *c : {CB_vat, CB_33, CB_44, CB_66, CB_88, CB_no}) {
        const QSignalBlocker b(c);
        c->setChecked(false);
    }
    setWithholdingLook(false);
    show({});
}

// The order matters: ticking the box recalculates from the current amount, and the final show()
// overwrites that with the stored figures, so taxes corrected by hand survive reloading.
void TTaxPanel::restore(const QString &vtkb, double youl, double shownTax, double shownLocal, double payable)
{
    clearAll();
    const TTaxOption o = TTaxCalc::restore(vtkb, youl);
    if (QCheckBox *c = box(o))
        c->setChecked(true);
    // Repeated here because the tick skips the captions when the amount field is 0.
    setWithholdingLook(TTaxCalc::isWithholding(o));
    const bool w = TTaxCalc::isWithholding(o);
    const bool vat = o == TTaxOption::Vat;
    // Turns the shown sign back into the panel's positive one: a withholding shown as -3,700 goes
    // into the field as 3,700. The payable total is taken over unchanged.
    show({w ? -shownTax : vat ? shownTax : 0.0, w ? -shownLocal : vat ? shownLocal : 0.0, payable});
}

