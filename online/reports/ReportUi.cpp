/*
 * Fills the entry defaults of filter boxes and resolves typed codes to names, working directly on
 * the caller's widgets and keeping no state here. An empty code box opens a look-up through the
 * calling form's class name, a filled one is resolved at once. The toolbar call goes through flags
 * held by TMbtn.
 */
#include "online/reports/ReportUi.h"

#include "core/Load.h"
#include "core/Main.h"
#include "core/MsgForm.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicFuncOnline.h"
#include "core/Resource.h"
#include "online/OnlineUi.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>

namespace ReportUi {

void periodEntered(QComboBox *c, bool year)
{
    if (year) {
        // Taken before clear(), which would lose the typed year.
        const QString keep = c->currentText();
        c->clear();
        c->addItems(TPublicFUNC::Get_First_year(5).split(QLatin1Char('\r'), Qt::SkipEmptyParts));
        c->setCurrentText(keep.isEmpty() ? QString::number(QDate::currentDate().year()) : keep);
    } else if (c->currentText().isEmpty()) {
        c->setCurrentText(QDate::currentDate().toString(QStringLiteral("MM")));
    }
}

void offerButtons(TMsgForm *form, const QList<int> &buttons)
{
    // The flags outlive a call, so those of an earlier one are dropped first.
    TMbtn::vClear();
    for (int b : buttons)
        TMbtn::vSet(b, 1);
    form->BtnShow(TMbtn::vGet(0), TMbtn::vGet(1), TMbtn::vGet(2), TMbtn::vGet(3), TMbtn::vGet(4), TMbtn::vGet(5));
}

bool mediumEnter(TMsgForm *form, QLineEdit *mecd, QLineEdit *menm, QLineEdit *mscd)
{
    const QString code = mecd->text().trimmed();
    if (code.isEmpty())
        OnlineUi::openPopup(QStringLiteral("TSRmecdF"),
                            [&](const TFormClass &c) { TLoad::GetObj().MDForm(c, form->className(), 0, QStringLiteral("6")); });
    else
        menm->setText(TMedia::Get_menm(code));
    // Read again, not taken from code: the look-up may have filled the box meanwhile.
    if (!mecd->text().trimmed().isEmpty())
        mscd->setText(TMedia::Get_mecd_mscd(mecd->text().trimmed()));
    return !menm->text().isEmpty();
}

bool accountEnter(TMsgForm *form, QLineEdit *mscd, QLineEdit *gjcd, QLineEdit *gjnm)
{
    const QString ms = mscd->text().trimmed();
    // Account names are looked up within a media company, so this comes first.
    if (ms.isEmpty()) {
        TfrmRs::Info(QStringLiteral("매체사코드가 있어야 합니다."));
        return false;
    }
    const QString code = gjcd->text().trimmed();
    if (code.isEmpty())
        OnlineUi::openPopup(QStringLiteral("TSRONgjcdF"), [&](const TFormClass &c) { TLoad::GetObj().MDForm(c, form->className(), 0, ms); });
    else
        gjnm->setText(TOnline::Get_ON_gjnm(ms, code));
    // True even when the code gave no name.
    return true;
}

} // namespace ReportUi
