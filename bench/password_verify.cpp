// The cost of one login password verification at the default hash cost: slow enough to
// make guessing expensive, quick enough for a login (50 to 250 ms on the machine it runs on).
// Prints the median of several verifications and, last, its ratio to the 150 ms midpoint.

#include "BenchSupport.h"

#include "core/PublicFuncPassword.h"

#include <algorithm>
#include <cstdio>
#include <vector>

int main()
{
    const QString stored = TPublicFUNC_Password::HashPassword(QStringLiteral("Pw9!kz"));
    std::vector<double> ms;
    bool allVerified = true;
    for (int run = 0; run < 9; ++run) {
        ms.push_back(Bench::msOf([&] { allVerified = TPublicFUNC_Password::VerifyPassword(QStringLiteral("Pw9!kz"), stored) && allVerified; }));
    }
    std::sort(ms.begin(), ms.end());
    const double median = ms[ms.size() / 2];
    std::printf("PBKDF2-HMAC-SHA256, %d iterations\n", TPublicFUNC_Password::kPasswordIterations);
    std::printf("verification  min %7.1f ms  median %7.1f ms  max %7.1f ms  %s\n", ms.front(), median, ms.back(),
                !allVerified                       ? "NOT VERIFIED"
                : median >= 50 && median <= 250    ? "within 50-250 ms"
                                                   : "OUTSIDE 50-250 ms");
    Bench::ratio("password_verify", median / 150.0);
    return allVerified ? 0 : 1;
}
