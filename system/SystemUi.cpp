#include "system/SystemUi.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Load.h"
#include "core/MsgForm.h"
#include "core/Resource.h"

#include <QPushButton>
#include <QPointer>

namespace SystemUi {

QPushButton *helpButton(QWidget *parent, TMsgForm *form, const QString &formName)
{
    auto *b = new QPushButton(QStringLiteral("?"), parent);
    b->setFixedWidth(24);
    b->setToolTip(QStringLiteral("도움말"));
    QPointer<TMsgForm> f = form;
    QObject::connect(b, &QPushButton::clicked, b, [f, formName] {
        if (f && TClassRegistry::instance().IsRegistered(QStringLiteral("TSRHelpF")))
            guarded([&] { TLoad::GetObj().MDForm(registeredClass(QStringLiteral("TSRHelpF")), f->className(), 0, formName); });
    });
    return b;
}

bool guarded(const std::function<void()> &body)
{
    try {
        body();
        return true;
    } catch (const TDbError &e) {
        TfrmRs::Error(e.message);
    } catch (const std::exception &e) {
        TfrmRs::Error(QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace SystemUi
