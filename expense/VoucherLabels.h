#pragma once
// The words the voucher lists show for the codes of a line: evidence, payment kind, payee
// and VAT treatment, as SQL expressions over kb210t (alias a) and client (alias w).

#include <QString>

namespace VoucherLabels {
QString evidence();  // kb_jubn: "카드전표", "세금계산서", "영수증(간이계산서)"
QString payment();   // kb_wjst: "법인카드사", "거래처", "직원(현금)"
QString payee();     // the card number for a card, the payee client's name for "2" and "3"
QString vat();       // kb_vast: "Yes", "과세", "면세", "No" (also empty)
} // namespace VoucherLabels
