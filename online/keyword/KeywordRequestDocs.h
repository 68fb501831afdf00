#pragma once
// The six keyword request documents: which one the data kind and request type ask for, its
// template (or the layout built here when the template file is missing), the own company
// and recipient data sets, the totals and the approval blocks.

#include "online/keyword/KeywordRequest.h"

#include <QMap>
#include <QString>

class TReport;
class TReportDataSet;

namespace KeywordRequest {

enum class TDoc { None, Billing, ChargeBilling, ChargeApplication, SettlementBilling, CommissionBilling, SettlementApplication };

struct TDocSpec {
    QString name;  // template, without ".fr3"
    QString title; // FR_title
    QString amnt, vamt, hpmt; // the list fields whose footer sums are the three totals
    QString right, left;      // approval lists
};

TDoc documentOf(TKind kind, bool cg, bool jg, bool sucg);
TDocSpec spec(TDoc doc);

// What the screen hands to a document.
struct TDocInput {
    TDoc doc = TDoc::None;
    QString year, month;
    QString recipient;                // client code of FRD_to; empty: an empty recipient
    QString clnm, brnm;               // the advertiser and brand names of the filter
    QString crnm, crtm, crma, crpo;   // the billing party's contact
    QMap<QString, double> sums;       // footer sums by list field
};

// The layout of the document's template, made in code.
void buildLayout(TReport &rep, TDoc doc);
// Loads the template (or the built-in layout), fills it with rows as "FRDSTR" and prepares
// it; false with *error.
bool prepareDocument(TReport &rep, const TDocInput &in, TReportDataSet rows, QString *error);

} // namespace KeywordRequest
