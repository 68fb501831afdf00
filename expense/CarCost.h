#pragma once
// The private-car travel cost rule (kb302t, at most one row) and the amount it gives for a
// distance: rule "A" pays the start distance at the first rate and the distance beyond it
// at the second; rule "B" pays every km at one rate.

#include <QString>

struct TCarRule {
    QString kubn; // "A", "B"; empty: no rule saved yet
    double stkm = 0, stam = 0, enkm = 0, enam = 0;
    bool exists() const { return kubn == QLatin1String("A") || kubn == QLatin1String("B"); }
};

namespace CarCost {
TCarRule read();
// The amount in whole won for km driven under the rule; 0 without a rule or distance.
double amount(const TCarRule &rule, double km);
// What the voucher entry proposes for km: the stored rule's amount. hasRule: whether a rule
// is saved at all.
double CalcCarCost(double km, bool *hasRule = nullptr);
// Saves the rule in one write (updating the row when there is one); refusals and the
// result are shown. False when nothing was written.
bool save(const TCarRule &rule);
} // namespace CarCost
