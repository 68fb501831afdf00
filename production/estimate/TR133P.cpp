/*
 * Sets up the shared job copy screen for estimates, with its title, layouts and starting field.
 */
#include "production/estimate/TR133P.h"

#include "core/ClassRegistry.h"

#include <QLineEdit>

TOVANEL_REGISTER_FORM(TTR133F);

TTR133F::TTR133F(QWidget *parent) : TJobCopyScreen(TJobCopyKind{false}, parent)
{
    setWindowTitle(QStringLiteral("견적서이체(TR133F)"));
    useLayouts(QStringLiteral("20170929"), {ExcelDown});
    ac_tpcd->setFocus();
}
