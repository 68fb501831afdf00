#pragma once
// The charge expenditure resolution without its screen: the chosen charge rows of me610t,
// each named by its own key, with one total row, and the document's layout built in code
// for when its template file is missing.

#include "online/keyword/KeywordRecords.h"
#include "core/report/LevelReport.h"

#include <QList>
#include <QString>

class TReport;

namespace KeywordResolution {

inline const QString kTitle = QStringLiteral("충 전 지 출 결 의 서");
inline const QString kTotalText = QStringLiteral("총               계");

// Fields SRT ("A" detail, "Z" total), TILNO, JSDT, CLNM, TDESC, WJMT, MSNM; the keys that are
// charge rows (in_chng "B" or a charge amount), by number, then the total over them.
LevelReport::TTable rows(const QList<Keyword::TKey> &keys);

// A4 portrait: title, both approval blocks, payee and payment way, the list with its shaded
// total line, the logo and page number.
void buildLayout(TReport &rep);

struct TPrint {
    QString year, month, card, way;
};
// The template (or the built-in layout) filled with the rows and prepared; false with
// rep.lastError().
bool prepare(TReport &rep, const TPrint &p, const LevelReport::TTable &rows);

} // namespace KeywordResolution
