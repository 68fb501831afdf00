#pragma once
// Dates as a user types them into a date box, read as a calendar date before anything is
// checked or written. Every date column is VARCHAR(10) and the database refuses nothing,
// so the reader is the only guard: "2026-02-31" is no date, and "2026-3-5" is the date
// stored as "2026-03-05", so that dates sort and compare as text and a lock month is
// taken from the date read, never from characters of what was typed.

#include "core/report/TypedPeriod.h"

#include <QDate>
#include <QString>
#include <optional>

namespace TypedDate {

// A real calendar date: a four-digit year, a month and a day of one or two digits each,
// separated by '-' ("2024-02-29", "2026-3-5"; "20240229" is refused, as the screens always
// have); blanks around
// it and the literals an input mask leaves in an empty box ("    -  -  ") ignored. A time
// after the date (" 12:30:00", as some columns were written) is allowed and dropped.
// Nothing for an empty box, and nothing for a text that is no date.
std::optional<QDate> read(const QString &text);
// True when the box holds nothing but blanks and the mask's literals.
bool isBlank(const QString &text);

// The stored form "yyyy-mm-dd".
QString text(const QDate &d);
// The box's text in its stored form: the date read, written "yyyy-mm-dd"; empty for an
// empty box; nothing when the box holds a text that is no date.
std::optional<QString> normalized(const QString &text);

// The month of a date read, for the month-closing check.
TypedPeriod::TMonth monthOf(const QDate &d);
// The "yyyymm" key of the month of the date in the box; empty when the box holds no date.
QString lockMonth(const QString &text);

// What a screen says for a box that is not empty and no date, naming the box.
QString refusal(const QString &boxName);

} // namespace TypedDate
