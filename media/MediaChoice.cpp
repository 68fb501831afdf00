/*
 * Turns the ticks of the media kind list and the target filter into values that statements can
 * use. A tick list keeps a slot for unticked items too, so an index in it is also the index in
 * kindNames().
 */
#include "media/MediaChoice.h"

#include "core/ComBoX.h"
#include "core/PublicFuncMedia.h"

#include <QComboBox>

namespace MediaChoice {

const QStringList &kindNames()
{
    static const QStringList k = {QStringLiteral("전체"),   QStringLiteral("전파"), QStringLiteral("인쇄"),
                                  QStringLiteral("CATV"),   QStringLiteral("인터넷"), QStringLiteral("옥외"),
                                  QStringLiteral("IPTV"),   QStringLiteral("디지털"), QStringLiteral("AOR")};
    return k;
}

QStringList ticked(const TCheckComboBox *combo)
{
    QStringList kinds;
    for (int i = 0; i < combo->count(); ++i)
        kinds << (combo->isChecked(i) ? combo->itemText(i) : QString());
    return kinds;
}

// With items 3 and 5 ticked the answer is 3; 100 lies above the nine indexes, so an empty choice
// compares as highest.
int lowestKind(const QStringList &kinds)
{
    for (int i = 0; i < kinds.size(); ++i)
        if (!kinds.at(i).isEmpty())
            return i;
    return 100;
}

bool takesPart(const QStringList &kinds, int kindIndex)
{
    // An index past the list is empty on both sides of the comparison; the isEmpty() test keeps
    // that from counting as a match.
    return kinds.value(0) == kindNames().at(0) ||
           (kindIndex > 0 && !kinds.value(kindIndex).isEmpty() && kinds.value(kindIndex) == kindNames().value(kindIndex));
}

void addTargetItems(QComboBox *combo)
{
    TComBoX::ImgComboxAdd(combo, QStringLiteral("전체"), QStringLiteral("A"));
    TComBoX::ImgComboxAdd(combo, QStringLiteral("집행"), QStringLiteral("1"));
    TComBoX::ImgComboxAdd(combo, QStringLiteral("서비스"), QStringLiteral("2"));
    combo->setCurrentIndex(0);
}

QString targetCondition(const QString &target, const QString &execExpr, TBinds &binds, const QString &mark)
{
    // A bind is added just in the branches whose text contains mark, so the caller's list stays in
    // step with its statement.
    if (target == QLatin1String("1")) {
        binds.push_back({mark, QStringLiteral("집행")});
        return QStringLiteral("(%1 IS NULL OR %1 = '' OR %1 = %2)").arg(execExpr, mark);
    }
    if (target == QLatin1String("2")) {
        binds.push_back({mark, QStringLiteral("서비스")});
        return QStringLiteral("%1 = %2").arg(execExpr, mark);
    }
    return {};
}

} // namespace MediaChoice
