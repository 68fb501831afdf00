#pragma once
// The company logo on a printout: the named picture ("Flogo", "FR_logo" ...) from the logo
// file of the session, left empty when there is none or it cannot be loaded. The file is only
// ever the session's own (written at login), never a name a screen or template supplies.

#include <QString>

class TReport;

namespace ReportLogo {
void fill(TReport &rep, const QString &picture = QStringLiteral("Flogo"));
}
