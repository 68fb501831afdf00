#pragma once
// Years and months as a user types them into the period boxes of a report or a closing
// screen, read as numbers: "3" is March, "2016" the year. A bound is built from the numbers,
// never by joining the texts, so a month typed with one digit cannot widen a text comparison.

#include <QString>
#include <optional>

namespace TypedPeriod {

// One month of one year.
struct TMonth {
    int year = 0;
    int month = 0;
    bool operator==(const TMonth &) const = default;
};

// The year (exactly four digits) and month (one or two digits, 1 to 12) of two boxes, blanks
// around them ignored; nothing when either is empty, no number or out of range.
std::optional<TMonth> read(const QString &year, const QString &month);
// A month of six characters "yyyymm" (a lock month, a key), read the same way.
std::optional<TMonth> readKey(const QString &yyyymm);
// A year box alone (four digits) and a month box alone (1 to 12), for a screen that filters
// on either by itself.
std::optional<int> readYear(const QString &year);
std::optional<int> readMonth(const QString &month);

// The forms a month is used in: "yyyymm", "yyyy-mm-01" and "yyyy-mm-31" (day 31 closes every
// month where dates compare as text), "yyyy.mm" for a printed header, "yyyy-mm" for a month column.
QString key(const TMonth &m);
QString firstDay(const TMonth &m);
QString lastDay(const TMonth &m);
QString dotted(const TMonth &m);
QString dashed(const TMonth &m);

// The "yyyymm" key an entry screen writes or locks under: the month read as numbers ("2024"
// and "3" give "202403"); empty when the boxes hold no month, so that no key and no lock
// month is ever made of texts that are none.
QString keyOf(const QString &year, const QString &month);

// The first and last month of a search.
struct TPeriod {
    TMonth from, to;
    bool operator==(const TPeriod &) const = default;
};
std::optional<TPeriod> read(const QString &fromYear, const QString &fromMonth, const QString &toYear,
                            const QString &toMonth);

// A number of minSize to maxSize plain digits ("3", "03", "2016"): no sign, no blanks.
std::optional<int> digits(QStringView text, int minSize, int maxSize);

// What a screen says when its boxes hold no month it can read and it names no message of its own.
QString refusal();

} // namespace TypedPeriod
