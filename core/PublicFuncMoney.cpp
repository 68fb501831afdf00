#include "core/PublicFuncMoney.h"

#include <cmath>

namespace {
constexpr double kMaxCents = 9007199254740992.0; // 2^53: every whole number of cents below is exact

std::int64_t centsOf(double cents)
{
    if (!(std::fabs(cents) <= kMaxCents)) // NaN fails too
        throw TMoneyRangeError();
    // std::llround rounds halves away from zero; the product is already within a tiny
    // binary error of the true decimal value, far below half a cent.
    return std::llround(cents);
}
} // namespace

TMoneyRangeError::TMoneyRangeError() : std::range_error("금액이 계산할 수 있는 범위를 벗어났습니다.") {}

bool TMoney::inRange(double value) { return std::fabs(value) <= maxWon; }

std::int64_t TMoney::toCents(double value) { return centsOf(value * 100.0); }

std::int64_t TMoney::addCents(std::int64_t totalCents, double won)
{
    const std::int64_t total = totalCents + toCents(won); // both below 2^53: no overflow
    if (!(std::fabs(double(total)) <= kMaxCents))
        throw TMoneyRangeError();
    return total;
}

double TMoney::roundCents(double value) { return static_cast<double>(toCents(value)) / 100.0; }

double TMoney::roundCentsBy(std::int64_t cents, TRound mode, std::int64_t unit)
{
    if (mode == TRound::None)
        return static_cast<double>(cents) / 100.0;
    const std::int64_t step = (unit < 1 ? 1 : unit) * 100; // cents per unit
    std::int64_t q = cents / step;                         // truncated towards zero
    const std::int64_t r = cents % step;                   // same sign as cents
    switch (mode) {
    case TRound::Floor:
        if (r < 0)
            --q;
        break;
    case TRound::Ceil:
        if (r > 0)
            ++q;
        break;
    case TRound::Trunc: break;
    case TRound::HalfUp:
        if (2 * r >= step)
            ++q;
        else if (2 * r <= -step)
            --q;
        break;
    case TRound::HalfEven: {
        const std::int64_t twice = 2 * (r < 0 ? -r : r);
        const bool up = twice > step || (twice == step && (q % 2 != 0));
        if (up)
            q += r < 0 ? -1 : 1;
        break;
    }
    case TRound::None: break;
    }
    return static_cast<double>(q * step) / 100.0;
}

double TMoney::round(double value, TRound mode, std::int64_t unit) { return roundCentsBy(toCents(value), mode, unit); }

double TMoney::percent(double amount, double percent, TRound mode, std::int64_t unit)
{
    // amount x percent / 100 in won is amount x percent in cents: one product, one rounding.
    return roundCentsBy(centsOf(amount * percent), mode, unit);
}

double TMoney::multiply(double amount, double factor, TRound mode, std::int64_t unit)
{
    return roundCentsBy(toCents(amount * factor), mode, unit);
}

double TMoney::quotient(std::int64_t numerator, std::int64_t denominator, TRound mode)
{
    if (denominator == 0)
        return 0;
    // Hundredths of the quotient in exact integers: 128 bits hold a 13-digit amount times 100
    // times 100 with room to spare.
    __int128 n = static_cast<__int128>(numerator) * 100;
    __int128 d = denominator;
    if (d < 0) {
        n = -n;
        d = -d;
    }
    __int128 q = n / d;       // toward zero
    const __int128 r = n % d; // sign of n
    switch (mode) {
    case TRound::Floor:
        if (r < 0)
            --q;
        break;
    case TRound::Ceil:
        if (r > 0)
            ++q;
        break;
    case TRound::HalfUp:
        if (2 * r >= d)
            ++q;
        else if (-2 * r >= d)
            --q;
        break;
    case TRound::HalfEven: {
        const __int128 twice = 2 * (r < 0 ? -r : r);
        if (twice > d || (twice == d && q % 2 != 0))
            q += r < 0 ? -1 : 1;
        break;
    }
    case TRound::Trunc:
    case TRound::None: break;
    }
    return static_cast<double>(static_cast<std::int64_t>(q)) / 100.0;
}

double TMoney::divide(double amount, double divisor, TRound mode, std::int64_t unit)
{
    if (divisor == 0)
        return 0;
    return roundCentsBy(toCents(amount / divisor), mode, unit);
}
