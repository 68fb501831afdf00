#pragma once
// The bulk change of person and team on jobs: the ticked jobs get another team and, as a
// rule, another person in one of the three roles.

#include "production/jobs/JobBulkFrame.h"

class TTR136F : public TJobBulkFrame
{
    Q_OBJECT
public:
    explicit TTR136F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;
    void ProcessBTNClick() override;

    QLineEdit *ac_aenm = nullptr, *ac_aesb = nullptr, *ac_aebu = nullptr, *ac_aetm = nullptr, *ac_aebn = nullptr;

protected:
    void applyModeB(JobBulkChange::TFilter &f) const override;
};
