#pragma once
// Banner projects without their screen: the save with its checks, the closing and
// reopening, and the delete with its checks of what hangs on a project.

#include "online/banner/BannerFrame.h"

#include <QStringList>

struct TProjectEntry {
    QString mode = Banner::kModeInsert;
    QString year, month;
    QString chosenPrno; // mode "수정": the project clicked in the grid
    QString serial;     // the serial field
    QString clcd, brcd, desc, aesb, aetm, aebn, insb, indt;
};

namespace BannerProject {

// Closing and reopening is for administrators and online managers only.
bool mayClose();
// Saves the entry; on Done *savedPrno is the project written.
Banner::TResult save(const TProjectEntry &e, QString *savedPrno);
// Writes the closing date (empty: reopens) into the project after asking.
Banner::TResult close(const Banner::TPrnoParts &project, const QString &closingDate, const Banner::TAsk &ask);
// Deletes the projects (nine-character numbers) after checking that nothing hangs on them.
// entryYymm: the month of the entry boxes ("yyyymm"), empty when they hold none.
Banner::TResult remove(const QStringList &prnos, const QString &entryYymm, const Banner::TAsk &ask);
// "청구", "정산", "가지급" or "선지급": the first kind of content the project has; empty when none.
QString contentKind(const QString &prno);

} // namespace BannerProject
