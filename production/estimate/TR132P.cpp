#include "production/estimate/TR132P.h"

#include "core/ClassRegistry.h"

#include <QComboBox>

TOVANEL_REGISTER_FORM(TTR132F);

TTR132F::TTR132F(QWidget *parent) : TJobCopyScreen(TJobCopyKind{true}, parent)
{
    setWindowTitle(QStringLiteral("예산서이체(TR132F)"));
    // The budget copy keeps its layouts without a stamp.
    useLayouts(QString(), {ExcelDown});
    ac_tpcd->setFocus();
}
