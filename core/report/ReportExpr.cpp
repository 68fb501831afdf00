/*
 * Turns the text of report expressions into trees and evaluates them. parseReportExpr runs a
 * recursive-descent Parser over one expression, where expr calls term and term calls factor, so
 * the nesting of the calls gives the operator precedence. evalReportExpr walks the finished tree
 * and gets field values, variables and aggregates through the callbacks of TExprContext, so the
 * tree itself holds no data. parseMemoTemplate cuts a memo text into literals and bracketed
 * expressions and parses the latter. Bad syntax and bad operands are both reported by throwing
 * TReportExprError.
 */
#include "core/report/ReportExpr.h"
#include "core/VariantNumber.h"

#include <QDate>
#include <QDateTime>

#include "core/report/Report.h"

// Searches depth first and left to right, so for SUM(A."x") + B."y" the answer is A. Fields inside
// function arguments count as well.
QString TExprNode::firstDataSet() const
{
    if (op == Op::Field)
        return a;
    for (const auto &k : kids) {
        const QString d = k->firstDataSet();
        if (!d.isEmpty())
            return d;
    }
    return {};
}

bool reportValueIsNumber(const QVariant &v) { return isNumericVariant(v); }

namespace {

// isLetterOrNumber follows Unicode, so Korean names work without quotes. '#' counts as part of a
// name, which makes Page# one identifier.
bool isIdentChar(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'#'; }

// Every method reads s from position p and leaves p behind what it consumed. An error leaves by
// exception, so no caller has to test for a null node.
class Parser
{
public:
    explicit Parser(const QString &t) : s(t) {}

    // expr stops at the first character it can't use, so the leftover test is what rejects input
    // such as "1 2": 1 is parsed and "2" remains. The message quotes at most ten characters of the
    // rest.
    std::unique_ptr<TExprNode> parseAll()
    {
        auto n = expr();
        skipWs();
        if (p < s.size())
            fail(QStringLiteral("식의 끝이 아닌 곳에 '%1'").arg(s.mid(p, 10)));
        return n;
    }

private:
    // A reference, so the parser must not outlive the text it was given; the nodes take their own
    // copies.
    const QString &s;
    qsizetype p = 0;

    [[noreturn]] void fail(const QString &why) const
    {
        throw TReportExprError(QStringLiteral("식 오류 [%1]: %2").arg(s, why));
    }
    void skipWs()
    {
        while (p < s.size() && s[p].isSpace())
            ++p;
    }
    // Skips blanks even when the character is not there, so a false answer may still have moved p,
    // though only past spaces.
    bool eat(QChar c)
    {
        skipWs();
        if (p < s.size() && s[p] == c) {
            ++p;
            return true;
        }
        return false;
    }
    // The left operand becomes kids[0] and the right one kids[1]; evalReportExpr relies on that
    // order for subtraction and division.
    static std::unique_ptr<TExprNode> bin(TExprNode::Op op, std::unique_ptr<TExprNode> l, std::unique_ptr<TExprNode> r)
    {
        auto n = std::make_unique<TExprNode>();
        n->op = op;
        n->kids.push_back(std::move(l));
        n->kids.push_back(std::move(r));
        return n;
    }
    // The loop folds to the left: 10-3-2 becomes (10-3)-2, which is 5. Because the operands come
    // from term, 2+3*4 is 14.
    std::unique_ptr<TExprNode> expr()
    {
        auto l = term();
        for (;;) {
            if (eat(u'+'))
                l = bin(TExprNode::Op::Add, std::move(l), term());
            else if (eat(u'-'))
                l = bin(TExprNode::Op::Sub, std::move(l), term());
            else
                return l;
        }
    }
    // Folds to the left like expr, so 12/3*2 is (12/3)*2, which is 8.
    std::unique_ptr<TExprNode> term()
    {
        auto l = factor();
        for (;;) {
            if (eat(u'*'))
                l = bin(TExprNode::Op::Mul, std::move(l), factor());
            else if (eat(u'/'))
                l = bin(TExprNode::Op::Div, std::move(l), factor());
            else
                return l;
        }
    }
    // Returns the text without its quotes, with p behind the closing one: 'it''s' gives it's. A
    // text that ends before its closing quote is an error.
    QString quoted(QChar q)
    {
        // s[p] is the opening quote; a doubled quote stands for one.
        ++p;
        QString out;
        while (p < s.size()) {
            if (s[p] == q) {
                if (p + 1 < s.size() && s[p + 1] == q) {
                    out += q;
                    p += 2;
                    continue;
                }
                ++p;
                return out;
            }
            out += s[p++];
        }
        fail(QStringLiteral("닫히지 않은 따옴표"));
    }
    // Returns an empty string when no identifier character follows; the callers turn that into
    // their own error.
    QString ident()
    {
        skipWs();
        const qsizetype b = p;
        while (p < s.size() && isIdentChar(s[p]))
            ++p;
        return s.mid(b, p - b);
    }
    // name, name."field", name.field
    std::unique_ptr<TExprNode> reference(const QString &first)
    {
        auto n = std::make_unique<TExprNode>();
        // The dot is looked for exactly at p. factor skips blanks before it calls this for a bare
        // name, while inside < > the dot must touch the name.
        if (p < s.size() && s[p] == u'.') {
            ++p;
            n->op = TExprNode::Op::Field;
            n->a = first;
            if (p < s.size() && s[p] == u'"')
                n->b = quoted(u'"');
            else
                n->b = ident();
            if (n->b.isEmpty())
                fail(QStringLiteral("필드 이름이 없습니다"));
        } else {
            n->op = TExprNode::Op::Variable;
            n->a = first;
        }
        return n;
    }
    // Reads one operand: parentheses, a negation, a quoted text, a number, a <reference>, a
    // function call or a plain name. The order of the tests matters, since digits are also
    // identifier characters and a number has to be tried before a name.
    std::unique_ptr<TExprNode> factor()
    {
        skipWs();
        if (p >= s.size())
            fail(QStringLiteral("식이 끝났습니다"));
        const QChar c = s[p];
        if (c == u'(') {
            ++p;
            auto n = expr();
            if (!eat(u')'))
                fail(QStringLiteral("')' 가 없습니다"));
            return n;
        }
        if (c == u'-') {
            ++p;
            auto n = std::make_unique<TExprNode>();
            n->op = TExprNode::Op::Neg;
            // Takes a factor and not a whole expression, so the minus binds tighter than the
            // operators: -2*3 is (-2)*3, and --2 is allowed.
            n->kids.push_back(factor());
            return n;
        }
        if (c == u'\'' || c == u'"') {
            auto n = std::make_unique<TExprNode>();
            n->op = TExprNode::Op::String;
            n->value = quoted(c);
            return n;
        }
        if (c.isDigit() || (c == u'.' && p + 1 < s.size() && s[p + 1].isDigit())) {
            const qsizetype b = p;
            while (p < s.size() && (s[p].isDigit() || s[p] == u'.'))
                ++p;
            bool ok = false;
            const double v = s.mid(b, p - b).toDouble(&ok);
            if (!ok)
                fail(QStringLiteral("잘못된 숫자"));
            auto n = std::make_unique<TExprNode>();
            n->op = TExprNode::Op::Number;
            n->value = v;
            return n;
        }
        // The name goes straight to ident here, so one that starts with a digit can be written
        // between < and >, where a bare one would be taken for a number.
        if (c == u'<') {
            ++p;
            const QString first = ident();
            if (first.isEmpty())
                fail(QStringLiteral("'<' 뒤에 이름이 없습니다"));
            auto n = reference(first);
            if (!eat(u'>'))
                fail(QStringLiteral("'>' 가 없습니다"));
            return n;
        }
        const QString name = ident();
        if (name.isEmpty())
            fail(QStringLiteral("알 수 없는 문자 '%1'").arg(c));
        skipWs();
        if (p < s.size() && s[p] == u'(') {
            ++p;
            auto n = std::make_unique<TExprNode>();
            n->op = TExprNode::Op::Func;
            // Upper case lets evalReportExpr compare names exactly while templates may write sum
            // or Sum.
            n->a = name.toUpper();
            // An immediate ')' leaves kids empty, which COUNT() needs; otherwise at least one
            // argument must follow, so a trailing comma is an error.
            if (!eat(u')')) {
                do
                    n->kids.push_back(expr());
                while (eat(u','));
                if (!eat(u')'))
                    fail(QStringLiteral("')' 가 없습니다"));
            }
            return n;
        }
        return reference(name);
    }
};

// Null and blank values count as 0, so empty database fields don't stop a sum. Any other text must
// convert completely: "12" gives 12, while "12a" throws.
double toNumber(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toString().trimmed().isEmpty() ? 0 : v.toDouble(&ok);
    if (!ok && !v.toString().trimmed().isEmpty())
        throw TReportExprError(QStringLiteral("숫자가 아닌 값: %1").arg(v.toString()));
    return d;
}

} // namespace

std::unique_ptr<TExprNode> parseReportExpr(const QString &text)
{
    Parser ps(text);
    return ps.parseAll();
}

// A callback that the expression needs must be set in ctx, as calling an empty std::function
// throws std::bad_function_call and not TReportExprError. What the callbacks throw passes through
// unchanged.
QVariant evalReportExpr(const TExprNode &n, const TExprContext &ctx)
{
    using Op = TExprNode::Op;
    switch (n.op) {
    case Op::Number:
    case Op::String:
        return n.value;
    case Op::Field:
        return ctx.field(n.a, n.b);
    case Op::Variable:
        return ctx.variable(n.a);
    case Op::Neg:
        return -toNumber(evalReportExpr(*n.kids[0], ctx));
    case Op::Add: {
        const QVariant l = evalReportExpr(*n.kids[0], ctx), r = evalReportExpr(*n.kids[1], ctx);
        // A null beside a number counts as 0, so 5 + null is 5. If neither side is a number, or
        // one is a text that doesn't count as a number, the two are joined as text.
        const bool ln = reportValueIsNumber(l) || l.isNull(), rn = reportValueIsNumber(r) || r.isNull();
        if (ln && rn && (reportValueIsNumber(l) || reportValueIsNumber(r)))
            return toNumber(l) + toNumber(r);
        return l.toString() + r.toString();
    }
    case Op::Sub:
        return toNumber(evalReportExpr(*n.kids[0], ctx)) - toNumber(evalReportExpr(*n.kids[1], ctx));
    case Op::Mul:
        return toNumber(evalReportExpr(*n.kids[0], ctx)) * toNumber(evalReportExpr(*n.kids[1], ctx));
    case Op::Div: {
        // The divisor is evaluated first. When it is 0, null or blank, the dividend is not
        // evaluated at all, so a bad operand there raises no error.
        const double d = toNumber(evalReportExpr(*n.kids[1], ctx));
        // A division by zero prints 0 rather than stopping the whole report.
        return d == 0 ? 0.0 : toNumber(evalReportExpr(*n.kids[0], ctx)) / d;
    }
    case Op::Func: {
        if (n.a == u"SUM" || n.a == u"COUNT" || n.a == u"AVG" || n.a == u"MIN" || n.a == u"MAX") {
            if (n.a != u"COUNT" && n.kids.empty())
                throw TReportExprError(QStringLiteral("%1 에 인수가 없습니다").arg(n.a));
            // The argument is handed over as an unevaluated node, because the context has to
            // evaluate it anew for the rows it covers. COUNT without an argument passes null.
            return ctx.aggregate(n.a, n.kids.empty() ? nullptr : n.kids[0].get());
        }
        if (n.a == u"FORMATFLOAT") {
            if (n.kids.size() != 2)
                throw TReportExprError(QStringLiteral("FORMATFLOAT 는 인수가 두 개입니다"));
            return TReport::formatFloat(evalReportExpr(*n.kids[0], ctx).toString(),
                                        toNumber(evalReportExpr(*n.kids[1], ctx)));
        }
        // With another number of arguments TRIM falls through to the unknown-function error below.
        if (n.a == u"TRIM" && n.kids.size() == 1)
            return evalReportExpr(*n.kids[0], ctx).toString().trimmed();
        throw TReportExprError(QStringLiteral("알 수 없는 함수: %1").arg(n.a));
    }
    }
    return {};
}

// Pieces keep the order of the text, so joining literals and evaluated expressions gives the memo
// back: "No. [Page]" yields the literal "No. " and one expression. An empty text yields no pieces.
TMemoTemplate parseMemoTemplate(const QString &text)
{
    TMemoTemplate t;
    QString lit;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c != u'[') {
            lit += c;
            ++i;
            continue;
        }
        // Find the matching ']' outside quotes; nested [ ] count.
        qsizetype j = i + 1;
        int depth = 1;
        // A null QChar means "outside quotes". Only the same kind of quote closes one, so the
        // bracket in [DS."a]b"] doesn't end the expression, and a doubled quote closes and reopens
        // at once.
        QChar quote;
        for (; j < text.size(); ++j) {
            const QChar d = text[j];
            if (!quote.isNull()) {
                if (d == quote)
                    quote = QChar();
                continue;
            }
            if (d == u'"' || d == u'\'')
                quote = d;
            else if (d == u'[')
                ++depth;
            else if (d == u']' && --depth == 0)
                break;
        }
        if (j >= text.size())
            throw TReportExprError(QStringLiteral("닫히지 않은 '[': %1").arg(text));
        QString inner = text.mid(i + 1, j - i - 1).trimmed();
        // The page variables as the templates write them.
        if (inner.compare(u"Page #", Qt::CaseInsensitive) == 0 || inner.compare(u"Page#", Qt::CaseInsensitive) == 0)
            inner = QStringLiteral("Page");
        else if (inner.compare(u"Total Pages", Qt::CaseInsensitive) == 0
                 || inner.compare(u"Total Pages #", Qt::CaseInsensitive) == 0
                 || inner.compare(u"TotalPages#", Qt::CaseInsensitive) == 0)
            inner = QStringLiteral("TotalPages");
        if (!lit.isEmpty()) {
            t.pieces.push_back({lit, nullptr});
            lit.clear();
        }
        // Shared ownership lets a Piece, and with it the whole template, be copied without cloning
        // the tree.
        std::shared_ptr<TExprNode> e(parseReportExpr(inner).release());
        // The second test searches the whole memo text, so TotalPages is also noticed inside a
        // longer expression such as [Page + TotalPages]. A match in the literal part sets the flag
        // too.
        if (inner.compare(u"TotalPages", Qt::CaseInsensitive) == 0 || text.contains(u"TotalPages", Qt::CaseInsensitive))
            t.usesTotalPages = true;
        t.pieces.push_back({QString(), e});
        t.hasExpr = true;
        i = j + 1;
    }
    if (!lit.isEmpty())
        t.pieces.push_back({lit, nullptr});
    return t;
}
