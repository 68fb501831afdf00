#pragma once
// The bulk change of advertiser and brand on jobs.

#include "production/jobs/JobBulkFrame.h"

class TTR137F : public TJobBulkFrame
{
    Q_OBJECT
public:
    explicit TTR137F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;
    void ProcessBTNClick() override;

    QLineEdit *ac_clcd2 = nullptr, *ac_clnm2 = nullptr, *ac_brcd2 = nullptr, *ac_brnm2 = nullptr;

protected:
    void applyModeB(JobBulkChange::TFilter &f) const override;
};
