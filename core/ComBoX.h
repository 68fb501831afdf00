#pragma once
// Choice combo boxes whose items carry a code behind the shown text (the item's data).

#include <QString>

class QComboBox;

class TComBoX
{
public:
    // Appends an item showing disp with the code val.
    static void ImgComboxAdd(QComboBox *combo, const QString &disp, const QString &val);
    // The code of the chosen item; "" when nothing is chosen or the text was typed.
    static QString ImgComboxGetValue(const QComboBox *combo);
    // The index of the first item with code FindVal; defaultIndex when FindVal is empty or
    // no item has it.
    static int ImgComboxGetIndex(const QComboBox *combo, const QString &FindVal, int defaultIndex);
};
