#pragma once
// Expressions of report memos: the text between [ and ] is an expression over data-set
// fields (ds."field", <ds."field">, ds.field), variables (Name, <Name>), numbers, 'text',
// + - * / and parentheses, and the functions SUM, COUNT, AVG, MIN, MAX (over the rows of
// the band's scope) and FORMATFLOAT(format, value).

#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

class TReportExprError : public std::runtime_error
{
public:
    explicit TReportExprError(const QString &t) : std::runtime_error(t.toStdString()), text(t) {}
    QString text;
};

struct TExprNode
{
    enum class Op { Number, String, Field, Variable, Add, Sub, Mul, Div, Neg, Func };
    Op op = Op::Number;
    QVariant value;   // Number, String
    QString a, b;     // Field: data set, field; Variable: name; Func: upper-case name
    std::vector<std::unique_ptr<TExprNode>> kids;

    // The data set of the first field this expression names; empty when none.
    QString firstDataSet() const;
};

struct TExprContext
{
    std::function<QVariant(const QString &ds, const QString &field)> field;
    std::function<QVariant(const QString &name)> variable;
    // func is SUM/COUNT/AVG/MIN/MAX; arg may be null (COUNT()).
    std::function<QVariant(const QString &func, const TExprNode *arg)> aggregate;
};

// Throws TReportExprError on a syntax error.
std::unique_ptr<TExprNode> parseReportExpr(const QString &text);
// Throws TReportExprError on unknown names (from the context) and bad operands.
QVariant evalReportExpr(const TExprNode &node, const TExprContext &ctx);

bool reportValueIsNumber(const QVariant &v);

// A memo text split into literal pieces and expressions.
struct TMemoTemplate
{
    struct Piece { QString literal; std::shared_ptr<TExprNode> expr; };
    std::vector<Piece> pieces;
    bool usesTotalPages = false;
    bool hasExpr = false;
};
// Throws TReportExprError on an unclosed bracket or a bad expression.
TMemoTemplate parseMemoTemplate(const QString &text);
