#pragma once
// Client look-up: open clients of a kind by part of the name; answers "VCLCD" + slot.

#include "master/lookups/SRLookupBase.h"

class QCheckBox;

class TSRclcdF : public TSRLookupF
{
    Q_OBJECT
public:
    explicit TSRclcdF(QWidget *parent = nullptr);

    QCheckBox *ckA = nullptr;   // 광고주
    QCheckBox *ckC = nullptr;   // 제작거래처
    QCheckBox *ckB = nullptr;   // 매체사
    QCheckBox *ckAll = nullptr; // 전체
    QCheckBox *ckView = nullptr; // 보기

    // A personal registration number (14 characters with its dash) is shown masked.
    static QString maskedSaup(const QString &saup);

protected:
    void runSearch(const QString &text) override;
    void searchTextChanged(const QString &text) override;

private:
    void query(const QString *text);
};
