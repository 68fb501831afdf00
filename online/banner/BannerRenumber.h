#pragma once
// Moving a banner project to a later month without its screen: the projects of a range of
// months, and the change that gives the project the next number of the target month and
// carries it through the project, billing, provisional and advance rows in one transaction.

#include "online/banner/BannerFrame.h"

#include <QSqlQuery>
#include <QString>

namespace BannerRenumber {

// The projects whose month lies between the two "yyyymm" (both included), by number.
QSqlQuery projects(const QString &fromYymm, const QString &toYymm);

struct TMove {
    QString prno;       // the chosen project's number
    QString shown;      // as the screen shows it
    QString year, month; // the target month
};
// The refusals in their order, the question, then the change; on Done *newPrno is the new number.
Banner::TResult move(const TMove &m, const Banner::TAsk &ask, QString *newPrno);

} // namespace BannerRenumber
