#pragma once
// The choices the media statements and the media reports share: which media take part by
// the ticked items of the media kind list, and the execution-kind filter "대상". Kept once so
// that a statement and a report over the same choice read the same rows.

#include "core/Db.h"

#include <QString>
#include <QStringList>

class QComboBox;
class TCheckComboBox;

namespace MediaChoice {

// The items of the media kind list by index: 0 "전체", 1 "전파", 2 "인쇄", 3 "CATV",
// 4 "인터넷", 5 "옥외", 6 "IPTV", 7 "디지털", 8 "AOR".
const QStringList &kindNames();

// kinds: the item's text at its index where ticked, empty elsewhere.
QStringList ticked(const TCheckComboBox *combo);
// The lowest ticked index, 100 when none.
int lowestKind(const QStringList &kinds);
// The medium of that index takes part: "전체" ticked, or its own item.
bool takesPart(const QStringList &kinds, int kindIndex);

// "전체" 'A', "집행" '1', "서비스" '2' into the image combo, the first selected.
void addTargetItems(QComboBox *combo);
// The condition of "대상" on an execution-kind expression, its value bound: 'A' (or any
// other value) none and an empty text; '1' the kind empty, missing or "집행"; '2' "서비스".
// mark names the parameter.
QString targetCondition(const QString &target, const QString &execExpr, TBinds &binds,
                        const QString &mark = QStringLiteral(":p_exec"));

} // namespace MediaChoice
