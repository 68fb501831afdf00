/*
 * Registers the expense variant of TAssignForm; the constructor only supplies its texts, names and
 * two true flags, and the base does the work.
 */
#include "expense/AE364P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TAE364F);

TAE364F::TAE364F(QWidget *parent)
    : TAssignForm({QStringLiteral("TAE364F"), TAssignKind::Expense, QStringLiteral("팀별경비계정배정(AE364F)"), QStringLiteral("AE364FR"),
                   QStringLiteral("부서 경비계정 배정현황"), QStringLiteral("FRDSTR364"), QStringLiteral("팀별 경비계정 배정현황"),
                   true, true},
                  parent)
{
}
