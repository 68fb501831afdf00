#pragma once
// Print placements (ME120T) without widgets: newspapers and magazines, each kind with its
// own month lock ("11", "12"); the save's checks and values and the pricing by size,
// columns and pages.

#include "media/MediaRecord.h"

namespace Print {

const MediaRecord::TSaveRules &saveRules();

// "11" for a newspaper kind ("1..."), "12" for a magazine ("2..."), else none.
QString lockKindOf(const QString &kind);
// "신문" or "잡지" as the messages and the grid name the kind.
QString kindWord(const QString &kind);

// The cost from the unit price: newspaper Floor(size x columns x price), magazine
// Floor(price x pages), taken on the exact decimal product.
double costOf(bool newspaper, double size, qint64 count, double unitPrice);

} // namespace Print
