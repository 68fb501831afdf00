#pragma once
// Digital placements (ME170T) without widgets: the save's checks and values, and the
// derived amounts. Besides the advertising cost billed to the advertiser a record carries
// the media cost owed to the media company; the media commission is taken on the media
// cost, the markup commission on the advertising cost.

#include "media/MediaRecord.h"

namespace Digital {

const MediaRecord::TSaveRules &saveRules();

// The VATs of the media cost and of the media commission: the exact tenth, halves to even.
double roundedVatOf(double amount, bool invoice);
// The markup commission: Floor(advertising cost x rate %), 0 for an invoice placement.
double markupOf(double amnt, double rate, bool invoice);

} // namespace Digital
