/*
 * Fills the person fields from a typed name and empties the found codes once the user edits that
 * name.
 */
#include "online/PersonFields.h"

#include "core/ClassRegistry.h"
#include "core/Load.h"
#include "core/MsgForm.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "online/OnlineUi.h"

#include <QLineEdit>

bool TPersonFields::enter(TMsgForm *form) const
{
    const QString name = aenm->text().trimmed();
    if (name.isEmpty()) {
        OnlineUi::openPopup(QStringLiteral("TSRnameF"),
                            [&](const TFormClass &c) { TLoad::GetObj().MDForm(c, form->className(), 0, QString()); });
    } else {
        TPublicFUNC::Get_sanm(name, form->className(), 0);
        const TPublicVar &v = PublicVar();
        // An employee number already standing keeps its person, even when the search finds
        // another.
        if (v.SanmCount != 2 && aesb->text().isEmpty()) {
            aenm->setText(v.EmpRet[2]);
            aesb->setText(v.EmpRet[1]);
            tmcd->setText(v.EmpRet[4]);
            tmnm->setText(v.EmpRet[6]);
            bncd->setText(v.EmpRet[3]);
        }
    }
    return !aesb->text().isEmpty();
}

void TPersonFields::clearOnEdit() const
{
    // textEdited fires for typing only, so the setText calls in enter do not wipe the codes; the
    // captured copy keeps the pointers after this struct is gone.
    QObject::connect(aenm, &QLineEdit::textEdited, aenm, [f = *this] {
        for (QLineEdit *e : {f.aesb, f.tmcd, f.tmnm, f.bncd})
            e->clear();
    });
}
