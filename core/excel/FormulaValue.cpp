/*
 * Computes the number a spreadsheet formula yields, fetching cells through a callback, or nothing
 * when it has no value or uses something not handled here. formulaValue drops a leading "=" and
 * hands the text to a recursive-descent parser that evaluates while it reads, with no tree in
 * between. Control runs from additive through multiplicative, power and unary down to primary,
 * which takes numbers, cells, parentheses and function calls, and they advance one shared cursor.
 * A failure on the way throws TNoValue, which run turns into nothing, so no partial result gets
 * out.
 */
#include "core/excel/FormulaValue.h"

#include <cmath>
#include <vector>

namespace {

using Kind = TFormulaOperand::Kind;

// A value met while evaluating: one operand, or a block of cells (a range argument).
struct TValue {
    bool isRange = false;
    int row1 = 0, col1 = 0, row2 = 0, col2 = 0;
    TFormulaOperand scalar;
};

// A value that has none: the whole formula then has none.
struct TNoValue {};

class TParser
{
public:
    TParser(const QString &text, const TFormulaCells &cells) : m_s(text), m_cells(cells) {}

    std::optional<double> run()
    {
        try {
            skip();
            const TValue v = additive();
            skip();
            // Text left over means the formula was not understood to its end: "1 2" gives nothing,
            // not 1.
            if (m_i != m_s.size())
                return std::nullopt;
            const double d = number(v);
            // Overflow and undefined powers arrive here as infinity or NaN, for example (-1)^0.5,
            // and count as no value.
            if (!std::isfinite(d))
                return std::nullopt;
            return d;
        } catch (const TNoValue &) {
            return std::nullopt;
        }
    }

private:
    // Both are references, so the text and the callback must outlive the parser. The cursor is not
    // reset, so one parser serves one run().
    const QString &m_s;
    const TFormulaCells &m_cells;
    qsizetype m_i = 0;

    [[noreturn]] static void fail() { throw TNoValue{}; }

    void skip()
    {
        while (m_i < m_s.size() && m_s[m_i].isSpace())
            ++m_i;
    }
    bool eat(QChar ch)
    {
        skip();
        if (m_i < m_s.size() && m_s[m_i] == ch) {
            ++m_i;
            return true;
        }
        return false;
    }

    static TValue scalar(double d)
    {
        TValue v;
        v.scalar.kind = Kind::Number;
        v.scalar.number = d;
        return v;
    }

    // Without a callback each cell reads as a default-constructed operand.
    TFormulaOperand cell(int row, int col) const { return m_cells ? m_cells(row, col) : TFormulaOperand{}; }

    // The operand of arithmetic: an empty cell is 0, a truth value 1 or 0, a text only when it
    // reads as a number.
    double number(const TFormulaOperand &o) const
    {
        switch (o.kind) {
        case Kind::Empty: return 0;
        case Kind::Number:
        case Kind::Bool: return o.number;
        case Kind::Text: {
            bool ok = false;
            const double d = o.text.trimmed().toDouble(&ok);
            if (!ok)
                fail();
            return d;
        }
        case Kind::Error: break;
        }
        fail();
    }
    double number(const TValue &v) const
    {
        if (!v.isRange)
            return number(v.scalar);
        // A single cell is stored as a 1x1 block and passes; "A1:B2"+1 style arithmetic on a
        // larger block has no value.
        if (v.row1 != v.row2 || v.col1 != v.col2)
            fail(); // a block where one value is meant
        return number(cell(v.row1, v.col1));
    }

    TValue additive()
    {
        // Looping instead of recursing on the right keeps the operators left-associative: 10-4-3
        // is (10-4)-3 = 3, not 9.
        TValue left = multiplicative();
        for (;;) {
            if (eat(u'+'))
                left = scalar(number(left) + number(multiplicative()));
            else if (eat(u'-'))
                left = scalar(number(left) - number(multiplicative()));
            else
                return left;
        }
    }

    TValue multiplicative()
    {
        TValue left = power();
        for (;;) {
            if (eat(u'*')) {
                left = scalar(number(left) * number(power()));
            } else if (eat(u'/')) {
                const double d = number(power());
                if (d == 0)
                    fail(); // #DIV/0!
                left = scalar(number(left) / d);
            } else {
                return left;
            }
        }
    }

    TValue power()
    {
        TValue left = unary();
        // Also left to right, as spreadsheets do it: 2^3^2 is 8^2 = 64. Because the operands come
        // from unary, a minus binds tighter than the power, so -2^2 is 4.
        while (eat(u'^'))
            left = scalar(std::pow(number(left), number(unary())));
        return left;
    }

    TValue unary()
    {
        if (eat(u'-'))
            return scalar(-number(unary()));
        if (eat(u'+'))
            return unary();
        TValue v = primary();
        // Percent signs bind to the value before an outer minus applies and may repeat: 50% is
        // 0.5, 50%% is 0.005.
        while (eat(u'%'))
            v = scalar(number(v) / 100);
        return v;
    }

    // A cell address at the cursor ("B3", "$B$3"); false, the cursor unmoved, when none.
    bool address(int *row, int *col)
    {
        qsizetype j = m_i;
        if (j < m_s.size() && m_s[j] == u'$')
            ++j;
        int c = 0, letters = 0;
        // A fourth letter is read only so that the check below can refuse it; stopping at three
        // would split a longer name.
        while (j < m_s.size() && m_s[j].toUpper() >= u'A' && m_s[j].toUpper() <= u'Z' && letters < 4) {
            // Base 26 with digits 1 to 26 and no zero: "AB" is 1*26 + 2 = 28.
            c = c * 26 + (m_s[j].toUpper().unicode() - 'A' + 1);
            ++j;
            ++letters;
        }
        if (letters == 0 || letters > 3)
            return false;
        if (j < m_s.size() && m_s[j] == u'$')
            ++j;
        qint64 r = 0;
        int digits = 0;
        while (j < m_s.size() && m_s[j].isDigit() && digits < 8) {
            r = r * 10 + m_s[j].digitValue();
            ++j;
            ++digits;
        }
        // The sheet's bounds: XFD is 24*676 + 6*26 + 4 = 16384, the last column, so XFE1 is no
        // address. Row 0 is refused as well.
        if (digits == 0 || r < 1 || r > 1048576 || c > 16384)
            return false;
        // A name that goes on (a function, another sheet) is no address.
        if (j < m_s.size() && (m_s[j].isLetterOrNumber() || m_s[j] == u'(' || m_s[j] == u'!' || m_s[j] == u'_'))
            return false;
        *row = int(r);
        *col = c;
        // The cursor moves only here, once the address is certain, so that primary can read the
        // same characters again as a name.
        m_i = j;
        return true;
    }

    TValue primary()
    {
        skip();
        if (m_i >= m_s.size())
            fail();
        const QChar ch = m_s[m_i];
        if (ch == u'(') {
            ++m_i;
            TValue v = additive();
            if (!eat(u')'))
                fail();
            return v;
        }
        if (ch.isDigit() || ch == u'.') {
            const qsizetype start = m_i;
            while (m_i < m_s.size() && (m_s[m_i].isDigit() || m_s[m_i] == u'.'))
                ++m_i;
            if (m_i < m_s.size() && (m_s[m_i] == u'e' || m_s[m_i] == u'E')) {
                qsizetype j = m_i + 1;
                if (j < m_s.size() && (m_s[j] == u'+' || m_s[j] == u'-'))
                    ++j;
                if (j < m_s.size() && m_s[j].isDigit()) {
                    m_i = j;
                    while (m_i < m_s.size() && m_s[m_i].isDigit())
                        ++m_i;
                }
            }
            bool ok = false;
            const double d = m_s.mid(start, m_i - start).toDouble(&ok);
            if (!ok)
                fail();
            return scalar(d);
        }
        int r1 = 0, c1 = 0;
        // Addresses are tried before names. SUM has no digits and LOG10( runs on into a
        // parenthesis, so address refuses both and they fall through to the name branch.
        if (address(&r1, &c1)) {
            TValue v;
            // Set even for one cell, because functions treat a referenced cell differently from a
            // value written in the formula: SUM passes over a text in A1, while A1+0 must read it
            // as a number.
            v.isRange = true;
            v.row1 = v.row2 = r1;
            v.col1 = v.col2 = c1;
            if (eat(u':')) {
                skip();
                int r2 = 0, c2 = 0;
                if (!address(&r2, &c2))
                    fail();
                // The corners may come in any order: B3:A1 becomes rows 1 to 3, columns 1 to 2,
                // which the loops in each() rely on.
                v.row1 = std::min(r1, r2);
                v.row2 = std::max(r1, r2);
                v.col1 = std::min(c1, c2);
                v.col2 = std::max(c1, c2);
            }
            return v;
        }
        if (ch.isLetter()) {
            const qsizetype start = m_i;
            while (m_i < m_s.size() && (m_s[m_i].isLetterOrNumber() || m_s[m_i] == u'.' || m_s[m_i] == u'_'))
                ++m_i;
            const QString name = m_s.mid(start, m_i - start).toUpper();
            if (!eat(u'(')) {
                if (name == QLatin1String("TRUE") || name == QLatin1String("FALSE")) {
                    TValue v;
                    v.scalar.kind = Kind::Bool;
                    v.scalar.number = name == QLatin1String("TRUE") ? 1 : 0;
                    return v;
                }
                fail(); // a defined name or another sheet's cell
            }
            std::vector<TValue> args;
            // An empty list is allowed, so SUM() is 0, but a missing argument is not: in SUM(1,)
            // additive finds the closing parenthesis where a value must start and fails.
            if (!eat(u')')) {
                do
                    args.push_back(additive());
                while (eat(u','));
                if (!eat(u')'))
                    fail();
            }
            return call(name, args);
        }
        fail();
    }

    // Every cell of the arguments, ranges cell by cell: f(operand, fromRange).
    template <typename F>
    void each(const std::vector<TValue> &args, F f) const
    {
        for (const TValue &a : args) {
            if (!a.isRange) {
                f(a.scalar, false);
                continue;
            }
            for (int r = a.row1; r <= a.row2; ++r)
                for (int c = a.col1; c <= a.col2; ++c)
                    f(cell(r, c), true);
        }
    }

    // The numbers of the arguments as SUM takes them: in a range only numbers count (texts
    // and truth values are passed over), a value given directly counts as a number.
    std::vector<double> numbers(const std::vector<TValue> &args) const
    {
        std::vector<double> out;
        each(args, [&](const TFormulaOperand &o, bool fromRange) {
            // An error cell spoils the whole result, even inside a range; COUNT and COUNTA use
            // each() directly and so do not fail on one.
            if (o.kind == Kind::Error)
                fail();
            if (fromRange) {
                if (o.kind == Kind::Number)
                    out.push_back(o.number);
            } else {
                out.push_back(number(o));
            }
        });
        return out;
    }

    static double roundTo(double x, double digits, int mode) // 0 half away from zero, 1 up, -1 down
    {
        // Negative digits round to the left of the point: for ROUND(1234,-2) p is 0.01, 12.34
        // rounds to 12, and dividing by p gives 1200.
        const double p = std::pow(10.0, std::trunc(digits));
        // The scaled value to the nearest representable step first, so 1.005 * 100 is 100.5.
        const double scaled = std::round(x * p * 1e9) / 1e9;
        double r;
        if (mode == 0)
            r = std::round(scaled);
        else if (mode > 0)
            r = scaled < 0 ? std::floor(scaled) : std::ceil(scaled);
        else
            r = std::trunc(scaled);
        return r / p;
    }

    TValue call(const QString &name, const std::vector<TValue> &args) const
    {
        const auto argc = args.size();
        auto arg = [&](size_t i) { return number(args[i]); };
        if (name == QLatin1String("SUM")) {
            double s = 0;
            for (double d : numbers(args))
                s += d;
            return scalar(s);
        }
        if (name == QLatin1String("COUNT")) {
            double n = 0;
            each(args, [&](const TFormulaOperand &o, bool) { n += o.kind == Kind::Number ? 1 : 0; });
            return scalar(n);
        }
        if (name == QLatin1String("COUNTA")) {
            double n = 0;
            each(args, [&](const TFormulaOperand &o, bool) { n += o.kind != Kind::Empty ? 1 : 0; });
            return scalar(n);
        }
        if (name == QLatin1String("COUNTBLANK")) {
            double n = 0;
            each(args, [&](const TFormulaOperand &o, bool) {
                // A cell holding an empty text counts as blank here, yet COUNTA counts it too,
                // since its kind is not Empty.
                n += o.kind == Kind::Empty || (o.kind == Kind::Text && o.text.isEmpty()) ? 1 : 0;
            });
            return scalar(n);
        }
        if (name == QLatin1String("AVERAGE") || name == QLatin1String("MIN") || name == QLatin1String("MAX")) {
            const std::vector<double> v = numbers(args);
            // With no numbers to work on, AVERAGE has no value, while MIN and MAX give 0. fail()
            // throws, so the scalar after the comma only gives the expression its type.
            if (v.empty())
                return name == QLatin1String("AVERAGE") ? (fail(), scalar(0)) : scalar(0);
            double acc = name == QLatin1String("AVERAGE") ? 0 : v.front();
            for (double d : v) {
                if (name == QLatin1String("AVERAGE"))
                    acc += d;
                else if (name == QLatin1String("MIN"))
                    acc = std::min(acc, d);
                else
                    acc = std::max(acc, d);
            }
            return scalar(name == QLatin1String("AVERAGE") ? acc / double(v.size()) : acc);
        }
        // INT goes down and TRUNC goes toward zero: INT(-2.7) is -3, TRUNC(-2.7) is -2. A wrong
        // number of arguments falls through to the final fail().
        if (name == QLatin1String("INT") && argc == 1)
            return scalar(std::floor(arg(0)));
        if (name == QLatin1String("ABS") && argc == 1)
            return scalar(std::fabs(arg(0)));
        if (name == QLatin1String("TRUNC") && (argc == 1 || argc == 2))
            return scalar(roundTo(arg(0), argc == 2 ? arg(1) : 0, -1));
        if (name == QLatin1String("ROUND") && argc == 2)
            return scalar(roundTo(arg(0), arg(1), 0));
        if (name == QLatin1String("ROUNDUP") && argc == 2)
            return scalar(roundTo(arg(0), arg(1), 1));
        if (name == QLatin1String("ROUNDDOWN") && argc == 2)
            return scalar(roundTo(arg(0), arg(1), -1));
        if (name == QLatin1String("FLOOR") && (argc == 1 || argc == 2)) {
            const double x = arg(0), sig = argc == 2 ? arg(1) : 1;
            if (sig == 0)
                return scalar(0);
            if (x > 0 && sig < 0)
                fail(); // #NUM!
            // The small addend makes up for binary division: 0.3/0.1 comes out just under 3 and
            // would floor to 2, giving 0.2 instead of 0.3. Signs follow from the quotient:
            // FLOOR(-7,2) is -4*2 = -8, FLOOR(-7,-2) is 3*-2 = -6.
            return scalar(std::floor(x / sig + 1e-12) * sig);
        }
        fail();
    }
};

} // namespace

std::optional<double> formulaValue(const QString &formula, const TFormulaCells &cells)
{
    // This local copy must stay alive through run(), since the parser refers to it. The "=" is
    // optional but must be the very first character.
    const QString text = formula.startsWith(u'=') ? formula.mid(1) : formula;
    if (text.trimmed().isEmpty())
        return std::nullopt;
    return TParser(text, cells).run();
}
