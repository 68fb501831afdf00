/*
 * Tests registration and card numbers by their check digits and spells won amounts in words. The
 * checks share digitAt, which tests nothing itself, so length and characters have to be settled
 * before it is called. Get_CardNo_stat may stop to ask the user, and NumHangul throws on an amount
 * it cannot spell.
 */
#include "core/PublicFuncCheck.h"

#include "core/Resource.h"

#include <stdexcept>

namespace {

int digitAt(const QString &s, int i) { return s.at(i).unicode() - '0'; }

// ASCII digits only, since digitAt subtracts '0'; QChar::isDigit would also accept digits of other
// scripts.
bool isDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool allDigits(const QString &s, int count)
{
    for (int i = 0; i < count; ++i)
        if (!isDigit(s.at(i)))
            return false;
    return true;
}

// Issuer whose numbers do not follow Luhn; the card screens accept them as typed.
constexpr auto kUncheckedIssuer = "941085";

} // namespace

bool TPublicFUNC_Check::Get_saupNo(const QString &saupNo)
{
    // The size test must come first, as allDigits reads by index without a bounds check. The tenth
    // character needs no digit test: the final comparison rejects anything but the computed digit.
    if (saupNo.size() != 10 || !allDigits(saupNo, 9))
        return false;
    static const int weights[8] = {1, 3, 7, 1, 3, 7, 1, 3};
    int s = 0;
    for (int i = 0; i < 8; ++i)
        s += digitAt(saupNo, i) * weights[i];
    const int q = digitAt(saupNo, 8) * 5;
    // The two digits of the ninth product are added separately. For 1234567891 the first eight
    // give 120 and 9 * 5 = 45 adds 4 + 5, making 129, so the check digit is 1.
    s += q / 10 + q % 10;
    const int r = s % 10;
    const int check = r == 0 ? 0 : 10 - r;
    return saupNo.at(9) == QChar('0' + check);
}

bool TPublicFUNC_Check::Get_juminNo(const QString &juminNo)
{
    if (juminNo.size() != 13 || !allDigits(juminNo, 12))
        return false;
    static const int weights[12] = {2, 3, 4, 5, 6, 7, 8, 9, 2, 3, 4, 5};
    int s = 0;
    for (int i = 0; i < 12; ++i)
        s += digitAt(juminNo, i) * weights[i];
    // The outer % 10 folds two-digit results: a remainder of 1 gives 10 and so 0, a remainder of 0
    // gives 11 and so 1.
    const int check = (11 - s % 11) % 10;
    return juminNo.at(12) == QChar('0' + check);
}

bool TPublicFUNC_Check::luhnPasses(const QString &digits)
{
    int sum = 0;
    bool doubled = false;
    for (int i = digits.size() - 1; i >= 0; --i) {
        int d = digitAt(digits, i);
        if (doubled) {
            d *= 2;
            if (d >= 10)
                d -= 9;
        }
        sum += d;
        doubled = !doubled;
    }
    return sum % 10 == 0;
}

bool TPublicFUNC_Check::Get_CardNo_stat(const QString &cardno)
{
    QString digits;
    for (QChar c : cardno)
        if (isDigit(c))
            digits += c;
    // luhnPasses would accept an empty string (sum 0), so the length is tested before it; a wrong
    // length fails without a question.
    if (digits.size() < 13 || digits.size() > 19)
        return false;
    if (luhnPasses(digits))
        return true;
    if (digits.startsWith(QLatin1String(kUncheckedIssuer)))
        return true;
    return TfrmRs::Question(QStringLiteral("[") + cardno + QStringLiteral("] 카드번호가 맞지 않습니다 \n계속 하시겠습니까 ?"));
}

QString TPublicFUNC_Check::NumHangul(double Num, bool HanJa)
{
    static const char16_t *digitsHangul[10] = {u"", u"일", u"이", u"삼", u"사", u"오", u"육", u"칠", u"팔", u"구"};
    static const char16_t *digitsHanja[10] = {u"", u"壹", u"貳", u"參", u"四", u"五", u"六", u"七", u"八", u"九"};
    // Index = position counted from the units digit (1); 5, 9 and 13 are the group words.
    static const char16_t *placesHangul[17] = {u"",   u"",   u"십", u"백", u"천", u"만", u"십", u"백", u"천",
                                               u"억", u"십", u"백", u"천", u"조", u"십", u"백", u"천"};
    static const char16_t *placesHanja[17] = {u"",   u"",   u"拾", u"百", u"千", u"萬", u"拾", u"百", u"千",
                                              u"億", u"拾", u"百", u"千", u"兆", u"拾", u"百", u"千"};
    const auto digitWords = HanJa ? digitsHanja : digitsHangul;
    const auto placeWords = HanJa ? placesHanja : placesHangul;

    QString t = QString::number(Num, 'g', 15);
    QString sign;
    if (t.startsWith(QLatin1Char('-'))) {
        sign = QStringLiteral("-");
        t.remove(0, 1);
    }
    if (t == QLatin1String("0"))
        return QStringLiteral("영 원 整");
    // Fractions, exponent forms (10^15 and more) and NaN are no whole amount of won.
    if (t.size() > 15 || !allDigits(t, t.size()))
        throw std::invalid_argument(("'" + t + "' is not a valid whole amount").toStdString());

    const int n = t.size();
    QString w;
    // True while the current group has a digit written but not yet its group word. 1000000 gets 만
    // at position 5 although that digit is 0 (일백만원 整); 100000000 gets 억 and no 만 (일억원 整).
    bool pending = false;
    for (int p = n; p >= 1; --p) {
        const int d = digitAt(t, n - p);
        const bool group = p == 5 || p == 9 || p == 13;
        if (d != 0) {
            w += QString::fromUtf16(digitWords[d]) + QString::fromUtf16(placeWords[p]);
            pending = !group;
        } else if (pending && group) {
            w += QString::fromUtf16(placeWords[p]);
            pending = false;
        }
    }
    return sign + w + QStringLiteral("원 整");
}
