/*
 * Registers the progress-cost variant of TAssignForm; the constructor only supplies its texts and
 * names, with both closing flags false.
 */
#include "expense/AE365P.h"

#include "core/ClassRegistry.h"

TOVANEL_REGISTER_FORM(TAE365F);

TAE365F::TAE365F(QWidget *parent)
    : TAssignForm({QStringLiteral("TAE365F"), TAssignKind::Progress, QStringLiteral("팀별진행비계정배정(AE365F)"), QStringLiteral("AE365FR"),
                   QStringLiteral("부서 진행비 배정현황"), QStringLiteral("FRDSTR365"), QStringLiteral("팀별 진행비계정 배정현황"),
                   false, false},
                  parent)
{
}
