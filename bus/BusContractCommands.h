#pragma once
// The further commands of the contract entry: deleting ticked contracts with their refusals,
// ending the advertising of a contract or taking it back, and the contract printout with
// its billing lines and a total row.

#include "bus/BusBilling.h"

#include <QList>

class TReport;
class TReportDataSet;
struct TBusContractPanel;

struct TBusTickedContract {
    TBusKey key;
    int billings = 0; // "청구회수" of the list row
};

namespace BusContract {

// True while no posting (bs210t) names the contract key.
bool IsContractUnposted(const TBusKey &key);

// Every ticked contract is tested first, in list order; the first refusal ends it with
// nothing deleted. Then one question and one transaction for all.
TBusOutcome remove(const QList<TBusTickedContract> &ticked, const TBusAsk &ask = busAskBox());

// bs_adok "*" (ended) or empty, in its own transaction; failures as "실패." with the text.
TBusOutcome SetAdEnded(const TBusKey &key, bool ended);

// The billing lines of the contract (SRT "1") and one total row (SRT "2"; sums 0 without
// lines), fields SRT, CGNO, 청구내용, 청구금액, 부가세, 합계, 청구일, 청구상태.
TReportDataSet printRows(const TBusKey &key);

// Loads BS451FR and fills its head from the panel; false with *error when it cannot.
bool preparePrint(TReport &rep, const TBusKey &key, const TBusContractPanel &panel, QString *error);

} // namespace BusContract
