/*
 * Returns SQL text that a caller places in its select list; nothing is run here, and the casts fix
 * each column's type and width.
 */
#include "expense/VoucherLabels.h"

namespace VoucherLabels {

QString evidence()
{
    return QString::fromUtf8("CAST(CASE a.kb_jubn WHEN '1' THEN '카드전표' WHEN '2' THEN '세금계산서' WHEN '3' THEN '영수증(간이계산서)' "
                             "ELSE ' ' END AS VARCHAR(30))");
}

QString payment()
{
    return QString::fromUtf8("CAST(CASE a.kb_wjst WHEN '1' THEN '법인카드사' WHEN '2' THEN '거래처' WHEN '3' THEN '직원(현금)' "
                             "ELSE ' ' END AS VARCHAR(20))");
}

QString payee()
{
    return QStringLiteral("CAST(CASE WHEN a.kb_wjst = '1' THEN a.kb_cdno WHEN a.kb_wjst IN ('2', '3') THEN w.ad_clnm ELSE ' ' END "
                          "AS VARCHAR(100))");
}

// Null and empty count as 'No', while a code outside the list gives an empty text, so an unknown
// code can be told apart.
QString vat()
{
    return QString::fromUtf8("CAST(CASE WHEN a.kb_vast = 'Y' THEN 'Yes' WHEN a.kb_vast = 'G' THEN '과세' WHEN a.kb_vast = 'E' THEN '면세' "
                             "WHEN a.kb_vast = 'N' OR a.kb_vast = '' OR a.kb_vast IS NULL THEN 'No' ELSE '' END AS VARCHAR(10))");
}

} // namespace VoucherLabels
