#pragma once
// Media look-up: open media of a kind with their media company; answers "VMECD" + slot.

#include "master/lookups/SRLookupBase.h"

class QCheckBox;

class TSRmecdF : public TSRLookupF
{
    Q_OBJECT
public:
    explicit TSRmecdF(QWidget *parent = nullptr);

    QCheckBox *ckAll = nullptr, *ckNet = nullptr, *ckOut = nullptr, *ckPrint = nullptr, *ckCatv = nullptr,
              *ckTv = nullptr, *ckView = nullptr;

protected:
    void runSearch(const QString &text) override;
    void searchBoxEnter() override;

private:
    void query(const QString *text);
};
