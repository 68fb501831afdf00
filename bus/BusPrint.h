#pragma once
// The contract sheets of the billing and collection screens: one template each, the
// contract's head filled from its panel, the approval boxes of list "51" and the rows.

#include <QString>

class TReport;
class TReportDataSet;
struct TBusContractPanel;
struct TBusKey;

namespace BusPrint {
// Loads FReport_File/<templateName>.fr3, fills the head and the data set "FRDSTR" and
// prepares the pages; false with *error when the template is missing or wrong.
bool prepareContractSheet(TReport &rep, const QString &templateName, const QString &title, const TBusKey &key,
                          const TBusContractPanel &panel, TReportDataSet rows, QString *error);
// The company logo into the picture "FR_logo" when the logo file is there.
void loadLogo(TReport &rep);
} // namespace BusPrint
