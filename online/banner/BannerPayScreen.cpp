/*
 * Carries the common behaviour of the banner payment screens in two layers. TBannerPayScreen fills
 * year, kind and date boxes when they are entered, collects ticked rows and prints a grid's rows;
 * TBannerPaymentEntryScreen adds the entry group, the payment list and the toolbar commands.
 * Choosing a project clears the entry area and lists its payments, and a click on a payment loads
 * it through showRow and turns Group3 to update mode. m_listOpen tells printing and Excel whether
 * a list is there. buildEntryHead must run before amountField and settCombo, which use Group3, and
 * buildList before wireEntry, which connects View1.
 */
#include "online/banner/BannerPayScreen.h"

#include "core/entry/Entered.h"
#include "core/Help.h"
#include "core/Main.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncOnline.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "online/OnlineUi.h"
#include "core/entry/PeriodBoxes.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QBoxLayout>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace BannerPayColumns {

TGridColumn hidden(const char *field)
{
    TGridColumn c = TGridColumn::text(field, field, 40);
    c.visible = false;
    return c;
}

TGridColumn amount(const char *field, const char *caption)
{
    TGridColumn c = TGridColumn::number(field, caption, "###,###", 84);
    c.footer = TGridSummary::Sum;
    return c;
}

TGridColumn text(const char *field, const char *caption, int width) { return TGridColumn::text(field, caption, width); }

} // namespace BannerPayColumns

TBannerPayScreen::TBannerPayScreen(Banner::TProjectListKind kind, QWidget *parent) : TBannerProjectScreen(kind, parent) {}

QList<TTickedRow> TBannerPayScreen::tickedRows(const TGridView *view)
{
    QList<TTickedRow> rows;
    for (int rec : view->tickedRecords()) {
        const QString yymm = view->value(rec, "YYMM").toString();
        // YYMM is shown with a separator after the year, which is skipped here to get the stored
        // key: "2026-03" gives "202603".
        rows.push_back({view->value(rec, "ILNO").toString(), view->value(rec, "DTNO").toString(), yymm.left(4) + yymm.mid(5, 2)});
    }
    return rows;
}

void TBannerPayScreen::watchYears(const QList<QComboBox *> &years)
{
    // The lists let eventFilter tell a year box from a kind box; a combo that is not in one of
    // them gets no filling on focus.
    for (QComboBox *c : years) {
        m_years << c;
        c->installEventFilter(this);
        c->setMaximumWidth(80);
    }
}

void TBannerPayScreen::watchKinds(const QList<QComboBox *> &kinds)
{
    for (QComboBox *c : kinds) {
        m_kinds << c;
        c->installEventFilter(this);
        c->setMaximumWidth(150);
    }
}

void TBannerPayScreen::watchDates(const QList<QLineEdit *> &dates)
{
    for (QLineEdit *e : dates)
        Entry::proposeWhenEmpty(e, OnlineUi::loginDate);
}

bool TBannerPayScreen::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (m_years.contains(watched)) {
            auto *c = static_cast<QComboBox *>(watched);
            // Only an empty box gets a proposal, so a year already chosen or loaded from a row
            // survives the focus. The items are fetched once, while the combo has none.
            if (c->currentText().isEmpty()) {
                if (c->count() == 0)
                    c->addItems(TPublicFUNC::Get_First_year(5).split(QLatin1Char('\r')));
                // The proposed year comes from the computer's clock, while watchDates proposes the
                // login date.
                c->setCurrentText(QString::number(QDate::currentDate().year()));
            }
        } else if (m_kinds.contains(watched)) {
            auto *c = static_cast<QComboBox *>(watched);
            // Kinds are read again at each focus, so a changed kind table shows up without
            // reopening the screen.
            OnlineUi::read([&] {
                // clear() would lose the current choice, so its text is kept and put back after
                // the new items are in.
                const QString keep = c->currentText();
                c->clear();
                const QString items = TOnline::Get_ON_kubn_Result(QStringLiteral("1"));
                // Splitting an empty text would give one empty item, so an empty answer adds
                // nothing.
                if (!items.isEmpty())
                    c->addItems(items.split(QLatin1Char('\r')));
                if (!keep.isEmpty())
                    c->setCurrentText(keep);
                else if (c->count() > 0)
                    c->setCurrentIndex(0);
            });
        }
    }
    // The event goes on to the base class in every case, so the box still receives its focus
    // normally.
    return TBannerProjectScreen::eventFilter(watched, event);
}

void TBannerPayScreen::exclusive(QCheckBox *a, QCheckBox *b)
{
    // Unchecking the other box fires its own toggled(false), which does nothing, so the two
    // connections cannot call each other endlessly. Both boxes may be off at the same time.
    QObject::connect(a, &QCheckBox::toggled, b, [b](bool on) {
        if (on)
            b->setChecked(false);
    });
    QObject::connect(b, &QCheckBox::toggled, a, [a](bool on) {
        if (on)
            a->setChecked(false);
    });
}

void TBannerPayScreen::line(QBoxLayout *layout, const QList<std::pair<const char *, QWidget *>> &fields)
{
    for (const auto &[caption, w] : fields) {
        // An empty caption adds the field without a label, for a field that continues the one
        // before it. The caption is dereferenced here, so it must not be null.
        if (*caption)
            layout->addWidget(new QLabel(QString::fromUtf8(caption)));
        layout->addWidget(w);
    }
    layout->addStretch(1);
}

QCheckBox *TBannerPayScreen::box(QWidget *parent, const char *name, const char *caption, int tag)
{
    auto *c = new QCheckBox(QString::fromUtf8(caption), parent);
    c->setObjectName(QString::fromLatin1(name));
    c->setProperty("Tag", tag);
    return c;
}

QString TBannerPayScreen::kindText(const TGridView *view, int record)
{
    // Gives the "code.name" form of the kind combo, whose first character is what gets stored.
    return view->value(record, "KUBN").toString() + QLatin1Char('.') + view->value(record, "KUBN_NM").toString();
}

QString TBannerPayScreen::settText(const QString &shown)
{
    // The results must match the items made in settCombo. Anything other than the two names, an
    // empty text included, becomes "9.".
    const QString s = shown.trimmed();
    return s == u"현금" ? QStringLiteral("1.현금") : s == u"카드" ? QStringLiteral("2.카드") : QStringLiteral("9.");
}

bool TBannerPayScreen::prepareDocument(TReport &rep, const BannerPayment::TDocument &doc, const TGridView *view,
                                       const QList<BannerPayment::TListField> &fields, QString *error)
{
    // The rows are taken from the grid, so the document shows what is listed and not a fresh read
    // of the table.
    return BannerPayment::prepare(rep, doc, projectNo(), BannerPayment::gridRows(view, fields), error);
}

void TBannerPayScreen::printDocument(const BannerPayment::TDocument &doc, TGridView *view,
                                     const QList<BannerPayment::TListField> &fields)
{
    TReport rep;
    QString error;
    // ok starts false, so a read that breaks off before the assignment prints nothing. The error
    // text is then still empty and no form message appears.
    bool ok = false;
    view->beginUpdate();
    OnlineUi::read([&] { ok = prepareDocument(rep, doc, view, fields, &error); });
    view->endUpdate();
    // After the rows have been gathered the focus goes to the first displayed record; an empty
    // grid has none to focus.
    if (view->recordCount() > 0)
        view->setFocusedRecord(view->recordAt(0));
    if (!ok) {
        if (!error.isEmpty())
            TfrmRs::Info(QStringLiteral("출력 양식을 읽을 수 없습니다.\r\n") + error);
        return;
    }
    rep.showPreview(this);
}

// ---------------------------------------------------------------------------------------

using namespace OnlineUi;

TBannerPaymentEntryScreen::TBannerPaymentEntryScreen(Banner::TProjectListKind kind, QWidget *parent) : TBannerPayScreen(kind, parent) {}

QString TBannerPaymentEntryScreen::mode() const { return Group3->mode(); }

QGridLayout *TBannerPaymentEntryScreen::buildEntryHead(QWidget *parent)
{
    Group3 = new TBannerEntryGroup(parent);
    auto *g = new QGridLayout(Group3);
    ac_ilno = edit(Group3, "ac_ilno", 3);
    // The serial is not typed: showRow fills it from the chosen row and addMode empties it.
    ac_ilno->setEnabled(false);
    ac_bmyy = combo(Group3, "ac_bmyy", {});
    ac_bmmm = combo(Group3, "ac_bmmm", {});
    fillMonth(ac_bmmm);
    // The month starts with nothing selected, so it has to be chosen on purpose.
    ac_bmmm->setCurrentIndex(-1);
    PeriodBoxes::limit(ac_bmyy, ac_bmmm);
    ac_kubn = combo(Group3, "ac_kubn", {});
    ac_desc = edit(Group3, "ac_desc", 100);
    ac_mscd = edit(Group3, "ac_mscd", 5);
    ac_msnm = edit(Group3, "ac_msnm");
    ac_msnm->setReadOnly(true);
    ac_bknm = edit(Group3, "ac_bknm", 50);
    ac_bklm = edit(Group3, "ac_bklm", 50);
    ac_bkno = edit(Group3, "ac_bkno", 30);
    // The layout comes back empty: the fields exist as children of Group3 but are placed by the
    // caller. The amount boxes, ac_vtsa and ac_sett are not made here, yet showRow needs them.
    return g;
}

QLineEdit *TBannerPaymentEntryScreen::amountField(const char *name, const QString &caption, TypedAmount::TKind kind)
{
    QLineEdit *e = OnlineUi::amountBox(Group3, QString::fromLatin1(name), caption, kind);
    e->setMaximumWidth(140);
    return e;
}

QComboBox *TBannerPaymentEntryScreen::settCombo()
{
    // The leading digit is what paymentMethodCheck reads, so a changed item text must keep it and
    // stay equal to the texts of settText.
    ac_sett = combo(Group3, "ac_sett", {"1.현금", "2.카드", "9."});
    ac_sett->setMaximumWidth(110);
    return ac_sett;
}

void TBannerPaymentEntryScreen::buildList(QWidget *parent, const QList<TGridColumn> &columns)
{
    View1 = new TGridView(parent);
    View1->setObjectName("View1");
    View1->setColumns(columns);
}

void TBannerPaymentEntryScreen::wireEntry()
{
    // A click in the tick column only ticks; without this test, ticking rows for a delete would
    // replace the entry being typed.
    connect(View1, &TGridView::cellClicked, this, [this](int rec, int col) {
        if (col != View1->tickColumn())
            View1CellClick(rec);
    });
    onEnter(ac_pryy, [this] { Search_Project(); });
    onEnter(ac_prmm, [this] { Search_Project(); });
    // The client comes first because its code, once settled in ac_mscd, is what the bank fields
    // are looked up by.
    onEnter(ac_mscd, [this] {
        clientEnter(this, ac_mscd, ac_msnm, 0, QString());
        fillBank(ac_mscd->text().trimmed(), ac_bknm, ac_bkno, ac_bklm);
        ac_bknm->setFocus();
    });
    onEnter(ac_wjmt, [this] { AmountEnter(); });
    onEnter(ac_sett, [this] { saveButtonFocus(this); });
    TPublicFUNC::LoadGridLayouts(this, {View1, View2});
    TPublicFUNC::AddGridInitMenu(this, {View1, View2});
}

void TBannerPaymentEntryScreen::Select_Project(int record)
{
    // The clear has to come before takeProject, which fills in the new project; ac_prku then gets
    // its "P" back.
    TPublicFUNC::FormClear(className(), 0);
    ac_prku->setText(QStringLiteral("P"));
    takeProject(record);
    listPayments();
}

void TBannerPaymentEntryScreen::projectDropped()
{
    // The listed payments belong to the project just dropped, so both the rows and the flag go,
    // and printing or Excel ask for a new list.
    View1->clear();
    m_listOpen = false;
    endUpdate(Group3, {0});
}

void TBannerPaymentEntryScreen::showRow(int record)
{
    // Clearing first keeps values of the row shown before from staying in fields this row does not
    // fill. The update mode goes with the serial set below, which names the row to change.
    TPublicFUNC::FormClear(className(), 0);
    Group3->setMode(Banner::kModeUpdate);
    auto v = [&](const char *f) { return View1->value(record, QString::fromLatin1(f)); };
    // Same shown form as in tickedRows: "2026-03" gives year "2026" and month "03".
    const QString yymm = v("YYMM").toString();
    ac_ilno->setText(v("ILNO").toString());
    ac_bmyy->setCurrentText(yymm.left(4));
    ac_bmmm->setCurrentText(yymm.mid(5, 2));
    ac_kubn->setCurrentText(kindText(View1, record));
    ac_desc->setText(v("IN_DESC").toString());
    ac_mscd->setText(v("MSCD").toString());
    ac_msnm->setText(v("MSNM").toString());
    ac_vtsa->setChecked(v("VTSA").toString() == QLatin1String("*"));
    setAmount(ac_wjmt, v("WJMT").toDouble());
    // The stored VAT is shown as it is and not worked out again, so a VAT that was corrected by
    // hand is kept.
    setAmount(ac_wjvt, v("WJVT").toDouble());
    ac_sett->setCurrentText(settText(v("SETT").toString()));
    ac_bknm->setText(v("BKNM").toString());
    ac_bkno->setText(v("BKNO").toString());
    ac_bklm->setText(v("BKLM").toString());
}

void TBannerPaymentEntryScreen::AmountEnter()
{
    const double a = amount(ac_wjmt);
    // Enter on an amount replaces the VAT box, so 50,000 gives 5,000 even over a typed value. An
    // amount of 0 leaves the VAT box untouched.
    if (a != 0)
        setAmount(ac_wjvt, Banner::vat(a));
    THelp::focusNext(ac_wjmt);
}

void TBannerPaymentEntryScreen::reloadAfterWrite(const QString &ilno)
{
    // The filter goes first, since it could hide the project that has to be selected again after
    // the new search.
    if (View2->isFiltered())
        View2->clearFilter();
    Search_Project();
    // The grid finds projects by the shown number, so the stored one is converted. The payments
    // are listed only after the project is chosen again, and the written row is focused last.
    projects().select(Banner::shownPrno(projectNo()));
    listPayments();
    if (!ilno.isEmpty())
        View1->locateAndFocus({"ILNO"}, {ilno});
}

QString TBannerPaymentEntryScreen::entryMonth() const
{
    // Returns a key such as "202603". Boxes that hold no month give an empty key, which
    // settlementDeleteGuard refuses.
    return TypedPeriod::keyOf(PeriodBoxes::text(ac_bmyy), PeriodBoxes::text(ac_bmmm));
}

void TBannerPaymentEntryScreen::addMode()
{
    Group3->setMode(Banner::kModeInsert);
    // Only the serial is emptied; the other fields keep their values, so a row on show can be
    // entered again as a new one.
    ac_ilno->clear();
    ac_ilno->setEnabled(false);
    ac_bmyy->setFocus();
}

void TBannerPaymentEntryScreen::cancelEntry(const QList<int> &tags)
{
    View1->clear();
    // The flag is reset together with the rows, as in projectDropped. The project list closes too,
    // so the screen is back to its state before a search.
    m_listOpen = false;
    projects().close();
    ac_pryy->setCurrentText(QString());
    ac_prmm->setCurrentText(QString());
    ac_prno->clear();
    // Which groups of fields are cleared is left to the calling screen through the tags.
    for (int tag : tags)
        TPublicFUNC::FormClear(className(), tag);
    ac_prmm->setFocus();
}

bool TBannerPaymentEntryScreen::listedForPrint()
{
    if (!m_listOpen)
        TfrmRs::Info(QStringLiteral("먼저 조회를 해 주세요.!!"));
    return m_listOpen;
}

void TBannerPaymentEntryScreen::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("BTNREFRESH")) {
        TMbtn::vAll();
        BtnShow(1, 1, 1, 1, 1, 1);
    } else if (code == QLatin1String("ADD")) {
        addMode();
    } else if (code == QLatin1String("SAVE")) {
        saveEntry();
    } else if (code == QLatin1String("DELETE")) {
        deleteEntry();
    } else if (code == QLatin1String("PRINT")) {
        printList();
    } else if (code == QLatin1String("EXCEL")) {
        // Excel tests the flag itself because its message differs from the one in listedForPrint.
        if (m_listOpen)
            TPublicFUNC::Excel_GridDown(View1, excelTitle(), QString());
        else
            TfrmRs::Info(Banner::msgNotListed());
    } else if (code == QLatin1String("VCLCD1")) {
        // The client chosen elsewhere arrives here as code and name and fills the two client
        // boxes. A code that matches none of these branches is ignored.
        ac_clcd->setText(params.Values("CLCD"));
        ac_clnm->setText(params.Values("CLNM"));
    }
}
