#pragma once
// Money arithmetic of the whole program. Amounts are whole won held as double; a rate
// applied to an amount must give what exact decimal arithmetic gives (13 % of 7,000 is
// 910, not 909.99999... floored to 909). So every product or quotient is first rounded to
// the nearest cent (half away from zero) and held as a whole number of cents; the rounding
// the screen asks for is then done on those cents exactly.

#include <cstdint>
#include <stdexcept>

// An amount or product beyond what the cents arithmetic holds exactly (about 90 trillion
// won), or no number at all: refused instead of an undefined conversion. Writes that
// meet it roll back and show its text like any other failure.
class TMoneyRangeError : public std::range_error
{
public:
    TMoneyRangeError();
};

enum class TRound {
    None,     // the value to the cent
    Floor,    // towards minus infinity
    Ceil,     // towards plus infinity
    Trunc,    // towards zero (cut off)
    HalfUp,   // nearest, halves away from zero (4.5 -> 5, -4.5 -> -5)
    HalfEven, // nearest, halves to the even neighbour (banker's rounding: 4.5 -> 4)
};

class TMoney
{
public:
    // The largest magnitude in won the arithmetic takes (2^53 cents).
    static constexpr double maxWon = 90071992547409.92;
    static bool inRange(double value);
    // The value to the nearest cent, as a whole number of cents; TMoneyRangeError beyond
    // maxWon.
    static std::int64_t toCents(double value);
    // The value to the nearest cent.
    static double roundCents(double value);
    // Round a value (first to the cent) by mode to a multiple of unit won (1, 10, 100, ...).
    static double round(double value, TRound mode, std::int64_t unit = 1);
    // percent % of amount ("13" -> 13 %).
    static double percent(double amount, double percent, TRound mode = TRound::None, std::int64_t unit = 1);
    // amount x factor (0.1 for VAT, 1.1 for a gross amount, 0.033 for a withholding rate).
    static double multiply(double amount, double factor, TRound mode = TRound::None, std::int64_t unit = 1);
    // amount / divisor (a net amount from a gross one: divide(gross, 1.1)). A divisor of 0 gives 0.
    static double divide(double amount, double divisor, TRound mode = TRound::None, std::int64_t unit = 1);
    // numerator / denominator of whole numbers at two decimal places, from the exact quotient:
    // Trunc cuts further digits toward zero (200 / 3 is 66.66), HalfUp rounds them (66.67),
    // Floor and Ceil go down or up; None keeps the cut. A denominator of 0 gives 0.
    static double quotient(std::int64_t numerator, std::int64_t denominator, TRound mode = TRound::Trunc);

    // Adds won to a total held in cents, exactly: TMoneyRangeError when the amount or the
    // total is beyond maxWon, so a footer never shows a sum the arithmetic cannot hold.
    static std::int64_t addCents(std::int64_t totalCents, double won);

private:
    static double roundCentsBy(std::int64_t cents, TRound mode, std::int64_t unit);
};
