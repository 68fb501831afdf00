#pragma once
// The company logo on a printout: the picture "Flogo" from the logo file of the session,
// left empty when there is none or it cannot be loaded.

class TReport;

namespace ReportLogo {
void fill(TReport &rep);
}
