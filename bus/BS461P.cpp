/*
 * Supplies the titles, template name and row query that turn the shared contract status form into
 * this view.
 */
#include "bus/BS461P.h"

#include "core/ClassRegistry.h"

#include <QSqlQuery>

TOVANEL_REGISTER_FORM(TBS461F);

// Static, because the constructor needs the result for its base class before the object exists.
TBusContractStatusKind TBS461F::kind()
{
    TBusContractStatusKind k;
    k.withPerson = true;
    k.templateName = QStringLiteral("BS461FR");
    k.printTitle = QStringLiteral("계 약 현 황");
    k.excelTitle = QStringLiteral("버스광고 계약 현황");
    k.excelQuestion = QStringLiteral("현재 조회된 버스광고 계약 현황 Data를 Excel로 내리시겠습니까?");
    k.rows = BusStatus::contractStatus;
    return k;
}

TBS461F::TBS461F(QWidget *parent) : TBusContractStatusForm(kind(), QStringLiteral("버스광고 계약현황조회(BS461F)"), parent) {}
