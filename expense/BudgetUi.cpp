/*
 * Builds and serves the input fields that budget screens have in common. teamFields creates the
 * year, division and team boxes and returns their pointers by value; the other functions take that
 * struct and read the boxes afresh at each call. Codes are resolved through TPublicFUNC, which
 * leaves its answer in the shared PublicVar, or through a look-up window whose answer comes back
 * by way of lookupAnswer. The account and item combos call a refill just before they open, and a
 * refusal there keeps the list shut.
 */
#include "expense/BudgetUi.h"

#include "core/entry/Entered.h"
#include "core/Help.h"
#include "core/report/TypedPeriod.h"
#include "core/MsgForm.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/keys/Keys.h"
#include "core/entry/PeriodBoxes.h"
#include "expense/Cost.h"
#include "expense/ExpenseUi.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>

namespace {


QLineEdit *budgetField(QWidget *parent, const char *name, int len, bool readOnly)
{
    QLineEdit *e = ExpenseUi::lineEdit(parent, QString::fromLatin1(name), len, false);
    e->setProperty("Tag", 0);
    e->setReadOnly(readOnly);
    return e;
}

// Refilled just before its list opens; Page Down opens it.
class TListCombo : public QComboBox
{
public:
    TListCombo(QWidget *parent, std::function<bool()> beforeOpen) : QComboBox(parent), m_before(std::move(beforeOpen)) {}
    void showPopup() override
    {
        // Without a callback the list opens straight away. A callback that returns false has given
        // its own message, so no stale or empty list drops down after it.
        if (!m_before || m_before())
            QComboBox::showPopup();
    }

private:
    std::function<bool()> m_before;
};

} // namespace

namespace BudgetUi {

// The year read as one; a text that is none ("20x4") is no year, and the screens refuse it
// as they refuse an empty box.
QString TTeamFields::year() const
{
    const QString y = ac_year->currentText().trimmed();
    return TypedPeriod::readYear(y) ? y : QString();
}
QString TTeamFields::bncd() const { return ac_bncd->text().trimmed(); }
QString TTeamFields::tmcd() const { return ac_tmcd->text().trimmed(); }

TTeamFields teamFields(TMsgForm *form, QGridLayout *grid, int row)
{
    // The grid must already belong to a widget's layout, because the boxes take their parent from
    // it.
    TTeamFields f;
    QWidget *parent = grid->parentWidget();
    f.ac_year = new QComboBox(parent);
    f.ac_year->setObjectName(QStringLiteral("ac_year"));
    f.ac_year->setEditable(true);
    PeriodBoxes::limit(f.ac_year, nullptr);
    f.ac_year->setProperty("Tag", 0);
    // The handler outlives the local struct, so it captures the combo's pointer and not f.
    QComboBox *year = f.ac_year;
    Entry::onEntered(year, [year] {
        // The year list is fetched once, on the first entry. The current year goes in only when
        // the box is blank, so a typed year survives leaving and coming back.
        if (year->count() == 0)
            year->addItems(TPublicFUNC::Get_First_year(5).split(QLatin1Char('\r'), Qt::SkipEmptyParts));
        if (year->currentText().trimmed().isEmpty())
            year->setEditText(QDate::currentDate().toString(QStringLiteral("yyyy")));
    });
    Keys::enter(year);
    Keys::list(year);
    f.ac_bncd = budgetField(parent, "ac_bncd", 4, false);
    f.ac_bnnm = budgetField(parent, "ac_bnnm", 0, true);
    f.ac_tmcd = budgetField(parent, "ac_tmcd", 4, false);
    f.ac_tmnm = budgetField(parent, "ac_tmnm", 0, true);
    f.ac_bncd->setMaximumWidth(60);
    f.ac_tmcd->setMaximumWidth(60);
    grid->addWidget(new QLabel(S("년도"), parent), row, 0);
    grid->addWidget(f.ac_year, row, 1);
    grid->addWidget(new QLabel(S("본부"), parent), row + 1, 0);
    grid->addWidget(f.ac_bncd, row + 1, 1);
    grid->addWidget(f.ac_bnnm, row + 1, 2);
    grid->addWidget(new QLabel(S("부서"), parent), row + 2, 0);
    grid->addWidget(f.ac_tmcd, row + 2, 1);
    grid->addWidget(f.ac_tmnm, row + 2, 2);
    (void)form;
    return f;
}

// Resolves the typed division code, or opens the look-up for an empty one, and then moves the
// focus to next, which may be null. An unknown code returns early: its old name is cleared, the
// typed code stays for correction and the focus is not moved on.
void enterDivision(TMsgForm *form, const TTeamFields &f, QWidget *next)
{
    const QString code = f.bncd();
    if (code.isEmpty()) {
        ExpenseUi::openPopup(QStringLiteral("TSRbncdF"), form->className(), 0);
    } else {
        TPublicFUNC::Get_bncd_bnnm(code);
        const TPublicVar &pv = PublicVar();
        if (pv.DivRet[1].isEmpty()) {
            f.ac_bnnm->clear();
            TfrmRs::Warning(S("본부코드가 없습니다."));
            return;
        }
        // The code box takes the code as the look-up returned it, so later reads of bncd() use
        // that form and not the typed one.
        f.ac_bncd->setText(pv.DivRet[2]);
        f.ac_bnnm->setText(pv.DivRet[1]);
    }
    if (next)
        next->setFocus();
}

bool enterTeam(TMsgForm *form, const TTeamFields &f)
{
    const QString code = f.tmcd();
    if (code.isEmpty()) {
        ExpenseUi::openPopup(QStringLiteral("TSRtmcdF"), form->className(), 0, f.bncd());
        return true;
    }
    TPublicFUNC::Get_tmcd_tmnm(f.bncd(), code);
    const TPublicVar &pv = PublicVar();
    if (pv.TeamRet[1].isEmpty()) {
        f.ac_tmnm->clear();
        TfrmRs::Warning(S("팀코드가 없습니다."));
        return false;
    }
    f.ac_tmcd->setText(pv.TeamRet[2]);
    f.ac_tmnm->setText(pv.TeamRet[1]);
    // The team decides its division. With division 10 in the box and a team that comes back under
    // 20, both division boxes change to 20 and its name; when they agree, they are left alone.
    if (f.bncd() != pv.TeamRet[3]) {
        f.ac_bncd->setText(pv.TeamRet[3]);
        f.ac_bnnm->setText(pv.TeamRet[4]);
    }
    return true;
}

QComboBox *listCombo(QWidget *parent, const QString &name, std::function<bool()> beforeOpen, int visibleRows)
{
    auto *c = new TListCombo(parent, std::move(beforeOpen));
    c->setObjectName(name);
    c->setEditable(true);
    c->setProperty("Tag", 0);
    c->setMaxVisibleItems(visibleRows);
    Keys::enter(c);
    Keys::list(c);
    return c;
}

bool fillList(TMsgForm *form, const TTeamFields &f, QComboBox *accd, QComboBox *hmcd, bool item)
{
    // year() is empty for text that is no year, so this one test refuses both a blank box and a
    // bad entry.
    if (f.year().size() != 4) {
        TfrmRs::Warning(item ? S("년/월의 년도가 없습니다. 기록해 주세요.!!") : S("년도가 없습니다. 기록해 주세요.!!"));
        f.ac_year->setFocus();
        return false;
    }
    if (f.tmcd().isEmpty()) {
        TfrmRs::Warning(item ? S("해당팀 코드가 없습니다. 기록 해 주세요.!!") : S("해당팀 코드가 없습니다.!!"));
        f.ac_tmcd->setFocus();
        return false;
    }
    if (!item) {
        // Items belong to an account, so refilling the accounts drops the item list and its typed
        // text; otherwise an item of the former account could stay selected.
        hmcd->clear();
        hmcd->setEditText(QString());
        Tcost::Get_kungbi_accd(f.year(), QStringLiteral("accd"), f.bncd(), f.tmcd(), QString(), form->className(), accd);
    } else {
        // An entry reads "code name", and the account code has three digits: "123 Travel" gives
        // "123 " and, trimmed, "123". A code typed alone gives the same.
        Tcost::Get_kungbi_accd(f.year(), QStringLiteral("hmcd"), f.bncd(), f.tmcd(), accd->currentText().left(4).trimmed(),
                               form->className(), hmcd);
    }
    return true;
}

bool lookupAnswer(const TTeamFields &f, const QString &code, const TValueList &params)
{
    if (code == u"VBNCD0") {
        f.ac_bncd->setText(params.Values(QStringLiteral("BNCD")));
        f.ac_bnnm->setText(params.Values(QStringLiteral("BNNM")));
        return true;
    }
    if (code == u"VTMCD0") {
        f.ac_tmcd->setText(params.Values(QStringLiteral("TMCD")));
        f.ac_tmnm->setText(params.Values(QStringLiteral("TMNM")));
        return true;
    }
    return false;
}

} // namespace BudgetUi
