#pragma once
// The tax treatment of a settlement line, shared by the settlement sheet and the two
// payment screens that mirror lines into it: VAT on top (10 %), a withholding deducted
// (income tax 3, 4, 6 or 8 % cut to tens of won, and the local income tax of a tenth of
// it), or no tax. TTaxCalc is the arithmetic without widgets; TTaxPanel the six boxes and
// the tax, local-tax and total fields that drive it.

#include <QList>
#include <utility>
#include <QObject>
#include <QString>

class QCheckBox;
class QDoubleSpinBox;
class QLabel;
class QWidget;

enum class TTaxOption { None, Vat, W33, W44, W66, W88, Free };

struct TTaxAmounts {
    double tax = 0;   // VAT or withholding income tax, positive for a positive amount
    double local = 0; // local income tax of a withholding
    double total = 0; // payable
    bool operator==(const TTaxAmounts &o) const { return tax == o.tax && local == o.local && total == o.total; }
};

class TTaxCalc
{
public:
    // "부가세", "3.3", "4.4", "6.6", "8.8", "비과세"; None for anything else.
    static TTaxOption fromCaption(const QString &caption);
    static QString caption(TTaxOption o);
    static bool isWithholding(TTaxOption o);
    // Stored tax kind: "부", "원", "비" or empty; stored rate 3.3 .. 8.8 or 0.
    static QString kind(TTaxOption o);
    static double storedRate(TTaxOption o);

    // Ticking an option with amount A (the caller leaves everything alone at A = 0).
    static TTaxAmounts apply(TTaxOption o, double amount);
    // Leaving the tax field after a hand correction.
    static TTaxAmounts correctTax(TTaxOption o, double amount, double tax);
    // Leaving the local-tax field after a hand correction.
    static TTaxAmounts correctLocal(TTaxOption o, double amount, double tax, double local);

    // The option a vendor's tax data preset (entity kind, tax segment, withholding kind as
    // left by TPublicFUNC::Get_clcd_TexInfo); None ticks nothing.
    static TTaxOption preset(const QString &chek, const QString &segm, const QString &youl);
    // The option of a stored line.
    static TTaxOption restore(const QString &vtkb, double youl);

    // The three signed values every list of lines shows.
    static double shownTax(const QString &vtkb, double vamt);
    static double shownLocal(const QString &vtkb, double givt);
    static double payable(const QString &vtkb, double amnt, double vamt, double givt);
};

// The panel on a screen: boxes CB_vat, CB_33, CB_44, CB_66, CB_88, CB_no, the tax field
// ac_vat with its caption D_vat, the local tax ac_givt with D_givat, and the total field
// named by the screen. The amount field is the screen's own. All fields take clear group 0.
class TTaxPanel : public QObject
{
    Q_OBJECT
public:
    // disabled: captions of boxes the screen offers only by preset or restore.
    TTaxPanel(QWidget *form, QDoubleSpinBox *amount, const QString &totalName, const QStringList &disabled = {});

    QCheckBox *CB_vat, *CB_33, *CB_44, *CB_66, *CB_88, *CB_no;
    QDoubleSpinBox *ac_vat, *ac_givt, *total;
    QLabel *D_vat, *D_givat;
    QWidget *boxes; // the six boxes in a row
    QWidget *fields; // the captions and the three fields in a row

    // The ticked option by the precedence of a stored line: VAT, no tax, then withholdings.
    TTaxOption option() const;
    QString kind() const { return TTaxCalc::kind(option()); }
    double rate() const { return TTaxCalc::storedRate(option()); }

    // The click handling of the box of that caption (also what a tick from code runs).
    void ApplyTaxOption(const QString &caption);
    void taxExit();
    void localExit();
    // Ticks the vendor's box (reading its tax data); a box already ticked stays as it is.
    void presetFromVendor(const QString &clcd);
    // A stored line: its box, then the stored (shown) values as they are.
    void restore(const QString &vtkb, double youl, double shownTax, double shownLocal, double payable);
    void clearAll();
    // The tax and local-tax boxes for a save's amount reading, named as their captions show.
    QList<std::pair<QDoubleSpinBox *, QString>> amountBoxes() const;
    // The box for an option (nullptr for None).
    QCheckBox *box(TTaxOption o) const;

signals:
    // Enter on a box that is not ticked: the screen moves on.
    void leaveBoxes();

private:
    void show(const TTaxAmounts &a);
    void setWithholdingLook(bool withholding);
    QDoubleSpinBox *m_amount;
};
