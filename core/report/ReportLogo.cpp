/*
 * Puts the session's logo file into one named picture of a report, and leaves a report without
 * that picture untouched.
 */
#include "core/report/ReportLogo.h"

#include "core/PublicVar.h"
#include "core/report/Report.h"

#include <QFileInfo>

namespace ReportLogo {

void fill(TReport &rep, const QString &picture)
{
    TPictureView *logo = rep.findPicture(picture);
    if (!logo)
        return;
    const QString logoFile = PublicVar().LogoFile;
    if (logoFile.isEmpty() || !QFileInfo::exists(logoFile) || !logo->loadFromFile(logoFile))
        logo->clear();
}

} // namespace ReportLogo
