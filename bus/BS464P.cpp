/*
 * Supplies the shared contract status form with its collection titles, template and row source;
 * kind() is static because it runs before the base class is constructed.
 */
#include "bus/BS464P.h"

#include "core/ClassRegistry.h"

#include <QSqlQuery>

TOVANEL_REGISTER_FORM(TBS464F);

TBusContractStatusKind TBS464F::kind()
{
    TBusContractStatusKind k;
    k.templateName = QStringLiteral("BS464FR");
    k.printTitle = QStringLiteral("계약별 수금 현황");
    // Exported at once, without a question.
    k.excelTitle = QStringLiteral("버스광고 계약별 수금 현황");
    k.rows = BusStatus::collectionStatus;
    return k;
}

TBS464F::TBS464F(QWidget *parent) : TBusContractStatusForm(kind(), QStringLiteral("버스광고 수금현황조회(BS464F)"), parent) {}
