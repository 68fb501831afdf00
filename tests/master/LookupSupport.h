#pragma once
// Shared pieces of the look-up pop-up tests: two caller screens that record what they
// receive, opening a pop-up as the loader does, and the master rows the cases search.

#include "core/Load.h"
#include "core/MsgForm.h"

#include <QMap>
#include <QString>
#include <memory>
#include <vector>

struct TReceived {
    QString code;
    QMap<QString, QString> values;
};

class TLookupCallerA : public TMsgForm
{
    Q_OBJECT
public:
    using TMsgForm::TMsgForm;
    std::vector<TReceived> got;
    void ReceiveMsg(const QString &code, TValueList &params) override;
};

class TLookupCallerB : public TLookupCallerA
{
    Q_OBJECT
public:
    using TLookupCallerA::TLookupCallerA;
};

// Sets the loader's values as MDForm does, then creates and shows the pop-up (not modal).
template <class T>
std::unique_ptr<T> openLookup(const QString &caller, int slot, const QString &s1 = {}, const QString &s2 = {},
                              const QString &s3 = {})
{
    TLoad &ld = TLoad::GetObj();
    ld.ReturnForm = caller;
    ld.INTP1 = slot;
    ld.STRP1 = s1;
    ld.STRP2 = s2;
    ld.STRP3 = s3;
    auto p = std::make_unique<T>();
    p->show();
    return p;
}

// Types text into a widget key by key, Korean included (QTest::keyClicks knows ASCII only).
class QWidget;
class QTableView;
void typeText(QWidget *w, const QString &text);
// A double click on a cell as the user makes it (press, release, double click).
void doubleClickCell(QTableView *view, int row, int column);

// The rows every look-up case searches.
void seedLookupData();
