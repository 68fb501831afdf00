/*
 * Builds the widgets of the bus screens and carries a contract from search to command. The
 * builders stamp each field with an object name and a "Tag" property; clearTag and showOutcome
 * later find fields by these instead of by pointer. contractSearch makes the filter and list,
 * loadContracts fills the list, and pickContract moves a chosen row into the TContractPanel that
 * contractPanel built. Both structs hold plain pointers to widgets that belong to their Qt
 * parents, so copies are cheap but end with the form. Look-ups and hand-overs between screens go
 * through PublicVar and the form's Params, which are shared and have to be filled or read right
 * around the call.
 */
#include "bus/BusUi.h"

#include "core/entry/TypedAmount.h"

#include "bus/BusBilling.h"
#include "core/entry/DateBox.h"
#include "core/entry/Entered.h"
#include "core/report/TypedPeriod.h"
#include "core/entry/PeriodBoxes.h"
#include "bus/BusContract.h"
#include "bus/BusLoad.h"
#include "core/Help.h"
#include "core/entry/LoadedKey.h"
#include "core/Load.h"
#include "core/MsgForm.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"

#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

namespace {

// Shared base of the year and month combos. They start without text because their entered handlers
// fill in a default only while the text is empty.
QComboBox *combo(QWidget *parent, const QString &name, int tag)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->setProperty("Tag", tag);
    c->setCurrentText(QString());
    // Enter moves on with the chosen item, Page Down or Down opens the list.
    Keys::field(c);
    return c;
}

} // namespace

namespace BusUi {

// Null entries are skipped, so a caller may pass an optional widget. The layout makes the new
// container the parent of the widgets, whatever parent they were created with; recursive searches
// from the form still reach them.
QWidget *row(QWidget *parent, std::initializer_list<QWidget *> widgets)
{
    auto *w = new QWidget(parent);
    auto *h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget *x : widgets)
        if (x)
            h->addWidget(x);
    return w;
}

// The field name is read as Latin-1 and the caption as UTF-8, so Korean text belongs in the
// caption only.
TGridColumn moneyColumn(const char *field, const char *caption, bool footerSum)
{
    TGridColumn c = TGridColumn::number(QString::fromLatin1(field), QString::fromUtf8(caption), QStringLiteral("###,###"), 90);
    if (footerSum)
        c.footer = TGridSummary::Sum;
    return c;
}

TGridColumn hiddenColumn(TGridColumn column)
{
    column.visible = false;
    return column;
}

// A maxLen of 0 sets no length limit. Pass enterMovesOn as false for a field that connects its own
// returnPressed, as contractSearch does for the advertiser code, so that Enter has a single
// meaning there.
QLineEdit *lineEdit(QWidget *parent, const QString &name, int maxLen, int tag, bool enterMovesOn)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    if (maxLen > 0)
        PeriodBoxes::setLength(e, maxLen);
    e->setProperty("Tag", tag);
    if (enterMovesOn)
        Keys::enter(e);
    return e;
}

// The key is the year's four characters followed by the month: "2015" and "1" become "201501",
// split again into "2015" and "01". A box is written only when its text differs, so one already in
// stored form raises no change signal.
void storedMonth(QComboBox *year, QComboBox *month)
{
    const std::optional<TypedPeriod::TMonth> m = PeriodBoxes::read(year, month);
    if (!m)
        return;
    const QString key = TypedPeriod::key(*m);
    if (year->currentText() != key.left(4))
        year->setCurrentText(key.left(4));
    if (month->currentText() != key.mid(4))
        month->setCurrentText(key.mid(4));
}

QLineEdit *dateEdit(QWidget *parent, const QString &name, int tag, bool enterMovesOn)
{
    return TDateBox::make(parent, name, tag, enterMovesOn);
}

QLineEdit *moneyEdit(QWidget *parent, const QString &name, int tag)
{
    QLineEdit *e = lineEdit(parent, name, 20, tag);
    e->setAlignment(Qt::AlignRight);
    // clearTag looks at this property to reset the box to a formatted zero instead of emptying it.
    e->setProperty("Money", true);
    TypedAmount::limit(e);
    // A figure read is shown grouped; a text that is no amount stays as typed, for the save
    // to refuse with the field's name.
    QObject::connect(e, &QLineEdit::editingFinished, e, [e] {
        if (const std::optional<double> v = TypedAmount::read(e))
            setMoney(e, *v);
    });
    return e;
}

double money(const QLineEdit *e) { return TypedAmount::read(e).value_or(0); }

// 1234567 is shown as "1,234,567". Setting the text raises no editingFinished, so the handler in
// moneyEdit can call this without running itself again.
void setMoney(QLineEdit *e, double value) { e->setText(TGridFormat::formatNumber(value, QStringLiteral("#,##0"))); }

QComboBox *yearCombo(QWidget *parent, const QString &name, int tag)
{
    QComboBox *c = combo(parent, name, tag);
    PeriodBoxes::limit(c, nullptr);
    Entry::onEntered(c, [c] {
        if (!c->currentText().isEmpty())
            return;
        // The list is rebuilt on each entry with empty text, so it is cleared first or the years
        // would pile up. Get_First_year returns them as one string separated by carriage returns.
        // The current year is set last because adding items to an empty combo selects the first
        // one.
        c->clear();
        c->addItems(TPublicFUNC::Get_First_year(5).split(QLatin1Char('\r'), Qt::SkipEmptyParts));
        c->setCurrentText(QDate::currentDate().toString(QStringLiteral("yyyy")));
    });
    return c;
}

QComboBox *monthCombo(QWidget *parent, const QString &name, int tag, bool loginMonth)
{
    QComboBox *c = combo(parent, name, tag);
    PeriodBoxes::limit(nullptr, c);
    // Padded to two digits, so 1 is listed as "01", the form in which months are stored.
    for (int m = 1; m <= 12; ++m)
        c->addItem(QStringLiteral("%1").arg(m, 2, 10, QLatin1Char('0')));
    // Adding the first item selected it and showed "01". Without this reset the entered handler
    // would find text and never propose a month.
    c->setCurrentText(QString());
    Entry::onEntered(c, [c, loginMonth] {
        if (!c->currentText().isEmpty())
            return;
        const QString login = PublicVar().SessionLoginDate;
        // From a login date "2015-03-09" the two characters at position 5 give "03". A login date
        // too short to hold a month falls back to the computer's current month.
        c->setCurrentText(loginMonth && login.size() >= 7 ? login.mid(5, 2)
                                                          : QDate::currentDate().toString(QStringLiteral("MM")));
    });
    return c;
}

// The span counts grid columns, not label and field pairs. A widget at col 0 with span 3 covers
// grid columns 1 to 3, which includes the place of pair 1, so the next free col in that row is 2.
void addRow(QGridLayout *grid, int row, int col, const QString &label, QWidget *w, int span)
{
    grid->addWidget(new QLabel(label, grid->parentWidget()), row, col * 2);
    grid->addWidget(w, row, col * 2 + 1, 1, span);
}

void hangulField(QWidget *field)
{
    Entry::onEntered(field, [field] { THelp::HangulOnEnter(field); });
}

void clearTag(QWidget *form, int tag)
{
    // A widget without the property would convert to 0 and pass for area 0, so the property's
    // presence is tested before its value.
    auto hasTag = [tag](QObject *o) { return o->property("Tag").isValid() && o->property("Tag").toInt() == tag; };
    // The search is recursive and so reaches fields inside row containers. The line edit inside an
    // editable combo is passed over here, because the combo loop below empties it through its
    // owner.
    for (QLineEdit *e : form->findChildren<QLineEdit *>())
        if (hasTag(e) && !qobject_cast<QComboBox *>(e->parent()))
            e->property("Money").toBool() ? setMoney(e, 0) : e->clear();
    for (QComboBox *c : form->findChildren<QComboBox *>())
        if (hasTag(c))
            c->setCurrentText(QString());
}

// The values of the loaded key are year, month and serial, in the order of TBusKey. On false, out
// is left untouched, so the caller has to stop there. The serial box may be null, in which case
// only the notice appears.
bool loadedContract(const TLoadedKey &loaded, const TBusKey &shown, QLineEdit *serial, TBusKey *out)
{
    if (loaded.isLoaded()) {
        *out = {loaded.value(0), loaded.value(1), loaded.value(2)};
        return true;
    }
    if (!shown.ilno.isEmpty()) {
        TfrmRs::Info(QStringLiteral("해당 계약번호가 없습니다. 계약번호를 확인 해 주세요."));
        if (serial)
            serial->setFocus();
        return false;
    }
    *out = shown;
    return true;
}

// A negative record means no row and gives an empty text. Values are trimmed, so a key taken from
// a list can go straight into a look-up.
QString text(const TGridView *grid, int record, const QString &field)
{
    return record < 0 ? QString() : grid->value(record, field).toString().trimmed();
}

// Params is reused for each message the form sends, so it is cleared first or values of an earlier
// message would travel along.
void sendToMain(TMsgForm *from, const QString &code)
{
    from->Params.Clear();
    from->Params.setValues(QStringLiteral("Code"), code);
    from->SendMsgTo(QStringLiteral("TfrmMain"));
}

void openPopup(const QString &popup, const QString &caller, int slot, const QString &str1, const QString &str2)
{
    // The arguments passed on depend on which strings are filled: a filled str2 always takes str1
    // with it, even an empty one. EClassNotFound ends here, and the caller gets no sign that
    // nothing was opened.
    try {
        if (!str2.isEmpty())
            TLoad::GetObj().MDForm(registeredClass(popup), caller, slot, str1, str2);
        else if (str1.isEmpty())
            TLoad::GetObj().MDForm(registeredClass(popup), caller, slot);
        else
            TLoad::GetObj().MDForm(registeredClass(popup), caller, slot, str1);
    } catch (const EClassNotFound &) {
    }
}

void showOutcome(QWidget *form, const TBusOutcome &outcome)
{
    showBusOutcome(outcome);
    // The field is matched by object name, so the name a refusal carries must equal the one given
    // to the builder. An unknown name leaves the focus where it is.
    if (outcome.kind == TBusOutcome::Refused && !outcome.field.isEmpty())
        if (auto *w = form->findChild<QWidget *>(outcome.field))
            w->setFocus();
}

// The result is judged by the name box after either path, not by the look-up itself. With an empty
// code it therefore depends on what that box holds once openPopup returns.
bool enterClient(TMsgForm *form, QLineEdit *code, QLineEdit *name, int slot, const QString &kind)
{
    const QString c = code->text().trimmed();
    if (c.isEmpty())
        openPopup(QStringLiteral("TSRclcdF"), form->className(), slot, kind);
    else
        name->setText(TPublicFUNC::Get_clnm(c));
    return !name->text().isEmpty();
}

// A brand code is resolved together with its advertiser, and the look-up gets the advertiser too,
// so the advertiser is checked before the brand code is even read.
bool enterBrand(TMsgForm *form, const QLineEdit *clcd, QLineEdit *code, QLineEdit *name, int slot)
{
    const QString client = clcd->text().trimmed();
    if (client.isEmpty()) {
        TfrmRs::Info(QStringLiteral("광고주코드가 있어야 합니다."));
        return false;
    }
    const QString c = code->text().trimmed();
    if (c.isEmpty())
        openPopup(QStringLiteral("TSRbrcdF"), form->className(), slot, client);
    else
        name->setText(TPublicFUNC::Get_brnm(client, c));
    return !name->text().isEmpty();
}

// Follows the pattern of enterClient, but the look-up takes no argument and the caller cannot
// choose the slot.
bool enterBusinessType(TMsgForm *form, QLineEdit *code, QLineEdit *name)
{
    const QString c = code->text().trimmed();
    if (c.isEmpty())
        openPopup(QStringLiteral("TSRBSujcdF"), form->className(), 0);
    else
        name->setText(TBusLoad::Get_BSujnm(c));
    return !name->text().isEmpty();
}

bool enterRegion(TMsgForm *form, QLineEdit *code, QLineEdit *name)
{
    const QString c = code->text().trimmed();
    if (c.isEmpty())
        openPopup(QStringLiteral("TSRBSarcdF"), form->className(), 0);
    else
        name->setText(TBusLoad::Get_BSarnm(c));
    return !name->text().isEmpty();
}

bool enterPerson(TMsgForm *form, const TPersonFields &f)
{
    const QString name = f.aenm->text().trimmed();
    if (name.isEmpty()) {
        openPopup(QStringLiteral("TSRnameF"), form->className(), 0);
    } else {
        // The answer comes back through PublicVar, in SanmCount and EmpRet, so it has to be read
        // before another look-up replaces it.
        TPublicFUNC::Get_sanm(name, form->className(), 0);
        const TPublicVar &pv = PublicVar();
        // The fields are filled only for a single match that carries an employee number, and only
        // while the number box is empty. Pressing Enter again on a filled person thus changes
        // nothing.
        if (pv.SanmCount == 1 && f.sabn->text().isEmpty() && !pv.EmpRet[1].isEmpty()) {
            f.aenm->setText(pv.EmpRet[2]);
            f.sabn->setText(pv.EmpRet[1]);
            f.tmnm->setText(pv.EmpRet[6]);
            f.tmcd->setText(pv.EmpRet[4]);
            f.bncd->setText(pv.EmpRet[3]);
        }
    }
    return !f.aenm->text().isEmpty();
}

bool maySave(const QString &formName)
{
    // Each flag starts as allowed and the filter changes the array in place. Entry 1 is the one
    // taken as the save right.
    int flags[6] = {1, 1, 1, 1, 1, 1};
    Rights::filterButtons(formName, flags);
    return flags[1] == 1;
}

// The total is computed by hpmt() and not stored. The field pairs here must stay in step with
// values(), notably ac_aetm with tmnm and ac_aebu with tmcd, or a printout would differ from the
// screen.
void TContractPanel::fill(const TBusContractPanel &p)
{
    ac_clnm->setText(p.clnm);
    ac_brnm->setText(p.brnm);
    ac_desc->setText(p.desc);
    ac_ujnm->setText(p.ujnm);
    ac_ctno->setText(p.ctno);
    ac_stdt->setText(p.stdt);
    ac_endt->setText(p.endt);
    ac_ctdt->setText(p.ctdt);
    ac_mnsu->setText(p.mnsu);
    ac_hisu->setText(p.hisu);
    setMoney(ac_amnt, p.amnt);
    setMoney(ac_amvt, p.amvt);
    setMoney(ac_hpmt, p.hpmt());
    ac_aenm->setText(p.aenm);
    ac_sabn->setText(p.sabn);
    ac_aetm->setText(p.tmnm);
    ac_aebu->setText(p.tmcd);
    ac_aebn->setText(p.bncd);
}

// Reads the boxes back without a new query. found is set without a check, so calling this makes
// sense only while a contract is shown. The total needs no line, as hpmt() is a function of the
// struct.
TBusContractPanel TContractPanel::values() const
{
    TBusContractPanel p;
    p.found = true;
    p.clnm = ac_clnm->text();
    p.brnm = ac_brnm->text();
    p.desc = ac_desc->text();
    p.ujnm = ac_ujnm->text();
    p.ctno = ac_ctno->text();
    p.stdt = ac_stdt->text();
    p.endt = ac_endt->text();
    p.ctdt = ac_ctdt->text();
    p.mnsu = ac_mnsu->text();
    p.hisu = ac_hisu->text();
    p.amnt = money(ac_amnt);
    p.amvt = money(ac_amvt);
    p.aenm = ac_aenm->text();
    p.sabn = ac_sabn->text();
    p.tmnm = ac_aetm->text();
    p.tmcd = ac_aebu->text();
    p.bncd = ac_aebn->text();
    return p;
}

TBusKey TContractPanel::key() const
{
    return {ac_year->text().trimmed(), ac_mnth->text().trimmed(), ac_ilno->text().trimmed()};
}

// The query is a plain function pointer, so a lambda passed here cannot capture anything; all it
// may depend on arrives in the four arguments.
void TContractSearch::loadContracts(TContractsQuery contracts) const
{
    // The contracts of the last search go first: a refused or failed one lists none.
    View1->clear();
    // A bound typed is read, never left out unseen.
    if (!BusRules::boundReadable(from()) || !BusRules::boundReadable(to())) {
        TfrmRs::Info(TypedPeriod::refusal());
        ac_styy->setFocus();
        return;
    }
    TGridView::search({View1}, [&] {
        QSqlQuery q = contracts(from(), to(), clcd(), desc());
        View1->loadQuery(q);
    });
}

// False means the message was something else and the fields are unchanged, so the caller can go on
// testing for other answers.
bool TContractSearch::advertiserAnswer(const QString &code, const TValueList &params) const
{
    if (code != u"VCLCD0")
        return false;
    sr_clcd->setText(params.Values(QStringLiteral("CLCD")));
    sr_clnm->setText(params.Values(QStringLiteral("CLNM")));
    return true;
}

void onRowClick(TGridView *grid, QObject *receiver, std::function<void(int record)> clicked)
{
    // The receiver is the context of the connection: when it is destroyed the connection goes too,
    // so clicked may refer to its members. Clicks in the tick column are held back, so ticking a
    // row does not also pick it.
    QObject::connect(grid, &TGridView::cellClicked, receiver, [grid, clicked = std::move(clicked)](int record, int col) {
        if (col != grid->tickColumn())
            clicked(record);
    });
}

bool preview(QWidget *form, const std::function<bool(TReport &, QString *)> &prepare, const std::function<void()> &prepared)
{
    TReport rep;
    QString error;
    bool ok = false;
    try {
        ok = prepare(rep, &error);
    } catch (const TDbError &e) {
        error = e.message;
    }
    // Runs after success and after a failed prepare alike, and before any notice or preview opens,
    // so the list is not left frozen behind a dialog.
    if (prepared)
        prepared();
    if (!ok) {
        TfrmRs::Info(QStringLiteral("출력 양식을 읽을 수 없습니다.\r\n") + error);
        return false;
    }
    rep.showPreview(form);
    return true;
}

QString TContractSearch::from() const { return BusRules::monthBound(ac_styy->currentText(), ac_stmm->currentText()); }
QString TContractSearch::to() const { return BusRules::monthBound(ac_enyy->currentText(), ac_enmm->currentText()); }
QString TContractSearch::clcd() const { return sr_clcd->text().trimmed(); }
QString TContractSearch::desc() const { return sr_desc->text().trimmed(); }

TContractSearch contractSearch(TMsgForm *form, const QList<TGridColumn> &columns, bool withContent)
{
    TContractSearch s;
    auto *box = new QGroupBox(QStringLiteral("계약내용조회"), form);
    s.box = box;
    auto *g = new QGridLayout(box);
    s.ac_styy = yearCombo(box, "ac_styy", 2);
    s.ac_stmm = monthCombo(box, "ac_stmm", 2, true);
    s.ac_enyy = yearCombo(box, "ac_enyy", 2);
    s.ac_enmm = monthCombo(box, "ac_enmm", 2, true);
    // Enter does not move on here, because the returnPressed handler connected below decides where
    // the focus goes.
    s.sr_clcd = lineEdit(box, "sr_clcd", 5, 2, false);
    s.sr_clnm = lineEdit(box, "sr_clnm", 0, 2);
    s.sr_clnm->setReadOnly(true);
    s.sr_desc = lineEdit(box, "sr_desc", 50, 2, false);
    hangulField(s.sr_desc);
    s.SearchBtn = new QPushButton(QStringLiteral("조회"), box);
    addRow(g, 0, 0, QStringLiteral("계약년월"),
           row(box, {s.ac_styy, s.ac_stmm, new QLabel(QStringLiteral("~"), box), s.ac_enyy, s.ac_enmm}));
    addRow(g, 1, 0, QStringLiteral("광고주명"), row(box, {s.sr_clcd, s.sr_clnm}));
    if (withContent) {
        addRow(g, 2, 0, QStringLiteral("계약내용"), row(box, {s.sr_desc, s.SearchBtn}));
    } else {
        // The content box is created even when it is not offered, since desc() reads it without a
        // null check. Hidden, it gives an empty filter.
        s.sr_desc->setVisible(false);
        g->addWidget(s.SearchBtn, 2, 1, Qt::AlignRight);
    }
    s.View1 = new TGridView(box);
    s.View1->setObjectName("View1");
    s.View1->setColumns(columns);
    g->addWidget(s.View1, 3, 0, 1, 2);
    g->setRowStretch(3, 1);
    // The handlers outlive this function while s is a local that is returned by value, so they
    // capture copies of the widget pointers and not s.
    QLineEdit *clcd = s.sr_clcd, *clnm = s.sr_clnm;
    QPushButton *search = s.SearchBtn;
    QObject::connect(clcd, &QLineEdit::returnPressed, form, [form, clcd, clnm, search] {
        if (enterClient(form, clcd, clnm, 0, QStringLiteral("A")))
            search->setFocus();
    });
    QObject::connect(s.sr_desc, &QLineEdit::returnPressed, search, [search] { search->setFocus(); });
    return s;
}

bool pickContract(QWidget *form, TContractPanel &panel, const TGridView *list, int record, const TContractLines &lines)
{
    // Tested before anything is cleared, so a click outside the rows leaves the shown contract as
    // it is.
    if (record < 0)
        return false;
    for (TGridView *v : lines.lists)
        v->clear();
    // Lowered before the read and not raised again here; the caller sets it once the new
    // contract's lines are loaded.
    if (lines.open)
        *lines.open = false;
    if (lines.entry) {
        lines.entry->setTitle(QStringLiteral("입력"));
        clearTag(form, 1);
    }
    clearTag(form, 0);
    // The three key boxes are filled from the row first, because loadPanel takes its key from them
    // and fill() does not write them.
    panel.ac_year->setText(text(list, record, "BS_YEAR"));
    panel.ac_mnth->setText(text(list, record, "BS_MNTH"));
    panel.ac_ilno->setText(text(list, record, "BS_ILNO"));
    try {
        panel.fill(BusContract::loadPanel(panel.ac_year->text(), panel.ac_mnth->text(), panel.ac_ilno->text()));
    } catch (const TDbError &e) {
        // The key boxes already hold the new contract at this point. Clearing the area again keeps
        // key() from naming a contract whose data was never shown.
        clearTag(form, 0);
        Db::showReadFailure(e);
        return false;
    }
    return true;
}

TContractPanel contractPanel(QWidget *parent, const QString &title)
{
    TContractPanel p;
    auto *box = new QGroupBox(title, parent);
    p.box = box;
    auto *g = new QGridLayout(box);
    // Tag 0 on each box lets pickContract empty the whole panel through clearTag. Length 0 sets no
    // limit, so stored texts are shown in full.
    auto ro = [box](const char *name) {
        QLineEdit *e = lineEdit(box, QString::fromLatin1(name), 0, 0, false);
        e->setReadOnly(true);
        return e;
    };
    auto ma = [box](const char *name) {
        QLineEdit *e = moneyEdit(box, QString::fromLatin1(name), 0);
        e->setReadOnly(true);
        return e;
    };
    p.ac_year = ro("ac_year");
    p.ac_mnth = ro("ac_mnth");
    p.ac_ilno = ro("ac_ilno");
    for (QLineEdit *e : {p.ac_year, p.ac_mnth, p.ac_ilno})
        e->setMaximumWidth(60);
    p.ac_clnm = ro("ac_clnm");
    p.ac_brnm = ro("ac_brnm");
    p.ac_desc = ro("ac_desc");
    p.ac_ujnm = ro("ac_ujnm");
    p.ac_ctno = ro("ac_ctno");
    p.ac_stdt = ro("ac_stdt");
    p.ac_endt = ro("ac_endt");
    p.ac_ctdt = ro("ac_ctdt");
    p.ac_mnsu = ro("ac_mnsu");
    p.ac_hisu = ro("ac_hisu");
    p.ac_amnt = ma("ac_amnt");
    p.ac_amvt = ma("ac_amvt");
    p.ac_hpmt = ma("ac_hpmt");
    p.ac_aenm = ro("ac_aenm");
    p.ac_sabn = ro("ac_sabn");
    p.ac_aetm = ro("ac_aetm");
    p.ac_aebu = ro("ac_aebu");
    p.ac_aebn = ro("ac_aebn");
    auto *tilde = new QLabel(QStringLiteral("~"), box);
    addRow(g, 0, 0, QStringLiteral("년월번호"), row(box, {p.ac_year, p.ac_mnth, p.ac_ilno}));
    addRow(g, 0, 1, QStringLiteral("광고주명"), p.ac_clnm);
    addRow(g, 0, 2, QStringLiteral("브랜드명"), p.ac_brnm);
    addRow(g, 1, 0, QStringLiteral("계 약 명"), p.ac_desc, 3);
    addRow(g, 1, 2, QStringLiteral("업종"), p.ac_ujnm);
    addRow(g, 2, 0, QStringLiteral("계약번호"), p.ac_ctno);
    addRow(g, 2, 1, QStringLiteral("계약기간"), row(box, {p.ac_stdt, tilde, p.ac_endt}));
    addRow(g, 2, 2, QStringLiteral("계약일"), p.ac_ctdt);
    addRow(g, 3, 0, QStringLiteral("개월수"), p.ac_mnsu);
    addRow(g, 3, 1, QStringLiteral("예정청구"), p.ac_hisu);
    addRow(g, 4, 0, QStringLiteral("광 고 비"), p.ac_amnt);
    addRow(g, 4, 1, QStringLiteral("부가세"), p.ac_amvt);
    addRow(g, 4, 2, QStringLiteral("합계"), p.ac_hpmt);
    addRow(g, 5, 0, QStringLiteral("계약담당"), row(box, {p.ac_aenm, p.ac_sabn}), 1);
    addRow(g, 5, 1, QStringLiteral("팀"), row(box, {p.ac_aetm, p.ac_aebu, p.ac_aebn}), 3);
    return p;
}

} // namespace BusUi

#include "bus/BS452P.h"
#include "bus/BusBilling.h"
#include "core/Main.h"
#include "core/keys/Keys.h"

#include <QTabBar>

namespace BusUi {

void openBulkBilling(TMsgForm *from, const TBusKey &key)
{
    TPublicVar &pv = PublicVar();
    // The key is placed in PublicVar before the screen is opened, so it is there both for a screen
    // just being created and for one that is told "REACTIVE" afterwards.
    pv.CodeRet[1] = key.year;
    pv.CodeRet[2] = key.mnth;
    pv.CodeRet[3] = key.ilno;
    TfrmMain *main = TfrmMain::instance();
    if (main)
        TLoad::GetObj().ShowForm(main->MainPanel, main->MainTab, formClassOf<TBS452F>(), 0);
    else
        TLoad::GetObj().ShowForm(formClassOf<TBS452F>());
    from->Params.Clear();
    from->Params.setValues(QStringLiteral("Code"), QStringLiteral("REACTIVE"));
    from->SendMsgTo(QStringLiteral("TBS452F"));
    // With a main window and at least one open tab, the active screen is asked to refresh its own
    // buttons. Otherwise there is no such screen to address, and the sender shows the buttons from
    // the six current TMbtn values.
    if (main && main->MainTab->count() > 0) {
        from->Params.Clear();
        from->Params.setValues(QStringLiteral("Code"), QStringLiteral("BTNREFRESH"));
        from->SendMsgTo(main->activeClassName());
    } else {
        from->BtnShow(TMbtn::vGet(0), TMbtn::vGet(1), TMbtn::vGet(2), TMbtn::vGet(3), TMbtn::vGet(4), TMbtn::vGet(5));
    }
}

} // namespace BusUi
