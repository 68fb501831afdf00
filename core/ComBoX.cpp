/*
 * Stores a code as item data behind the shown text and finds it again, by current choice or by
 * value.
 */
#include "core/ComBoX.h"

#include <QComboBox>

void TComBoX::ImgComboxAdd(QComboBox *combo, const QString &disp, const QString &val)
{
    combo->addItem(disp, val);
}

QString TComBoX::ImgComboxGetValue(const QComboBox *combo)
{
    const int i = combo->currentIndex();
    if (combo->count() == 0 || i < 0)
        return QString();
    // Typed text that is not the chosen item's text means no item is chosen.
    if (combo->isEditable() && combo->currentText() != combo->itemText(i))
        return QString();
    return combo->itemData(i).toString();
}

int TComBoX::ImgComboxGetIndex(const QComboBox *combo, const QString &FindVal, int defaultIndex)
{
    // An empty value is not searched for, even if an item carries an empty code.
    if (FindVal.isEmpty())
        return defaultIndex;
    // The comparison is exact, including upper and lower case.
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemData(i).toString() == FindVal)
            return i;
    return defaultIndex;
}
