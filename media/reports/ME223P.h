#pragma once
// The executed placements of the ticked kinds one by one, with team, advertiser, brand, media
// company and medium, the billing amount and the commission, and a subtotal per kind; by
// advertiser, or by advertiser and billing party (a second view that adds the billing party
// and filters by it). Broadcast and AOR rows have no billing party: their advertiser is it.

#include "media/reports/MediaReportForm.h"

class QCheckBox;
class QLabel;

class TME223F : public TMediaReportForm
{
    Q_OBJECT
public:
    explicit TME223F(QWidget *parent = nullptr);

    QCheckBox *CB1 = nullptr; // "광고주별"
    QCheckBox *CB2 = nullptr; // "광고주+청구처별"
    QLabel *ac_Lnm = nullptr;
    TGridView *View2 = nullptr;

    // The rows of a filter in either mode: placements ('1') and a subtotal per kind ('2'),
    // in kind order; billingParty adds CGCD and CGNM, filters the code on the billing party
    // and counts the digital commission without its markup.
    static LevelReport::TTable rows(const MediaReport::TFilter &filter, bool billingParty);

    static MediaReport::TDesc desc();
    static LevelReport::TLayout layout(bool billingParty);
    static void design(TReport &rep, bool billingParty);

    void ReceiveMsg(const QString &code, TValueList &params) override;

protected:
    LevelReport::TTable rows(const MediaReport::TFilter &filter) override;
    void showRows(const LevelReport::TTable &table) override;
    void fillReport(TReport &rep) override;

private:
    void setMode(bool billingParty);
    bool m_billingParty = false;
};
