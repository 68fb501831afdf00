#include "core/report/Report.h"
#include "core/grid/Grid.h"
#include "core/Db.h"

#include <QFile>
#include <QFontMetricsF>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlField>
#include <QSqlRecord>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_map>

#include "core/report/ReportExpr.h"
#include "core/report/ReportPreview.h"

namespace {
// The characters of a text as a reader counts them: graphemes, so that a letter with its
// combining marks is one.
int graphemeCount(const QString &text)
{
    int n = 0;
    for (QTextBoundaryFinder f(QTextBoundaryFinder::Grapheme, text); f.toNextBoundary() > 0;)
        ++n;
    return n;
}

TReport::OutputHook &outputHook()
{
    static TReport::OutputHook hook;
    return hook;
}

template <class T>
T *addObject(TReportBand &band, const QString &name, double l, double t, double w, double h)
{
    auto o = std::make_unique<T>();
    o->name = name;
    o->setBounds(l, t, w, h);
    T *raw = o.get();
    band.objects.push_back(std::move(o));
    return raw;
}
} // namespace

// ---------------------------------------------------------------- design

QFont TMemoView::font() const
{
    QFont f(fontName);
    f.setPointSizeF(fontSize > 0 ? fontSize : 9);
    f.setBold(bold);
    f.setItalic(italic);
    f.setUnderline(underline);
    return f;
}

bool TPictureView::loadFromFile(const QString &path)
{
    QImage img;
    if (path.isEmpty() || !img.load(path)) {
        image = QImage();
        return false;
    }
    image = img;
    return true;
}

TMemoView *TReportBand::addMemo(const QString &n, double l, double t, double w, double h, const QString &text)
{
    auto *m = addObject<TMemoView>(*this, n, l, t, w, h);
    m->text = text;
    return m;
}
TPictureView *TReportBand::addPicture(const QString &n, double l, double t, double w, double h)
{
    return addObject<TPictureView>(*this, n, l, t, w, h);
}
TLineView *TReportBand::addLine(const QString &n, double l, double t, double w, double h)
{
    return addObject<TLineView>(*this, n, l, t, w, h);
}
TShapeView *TReportBand::addShape(const QString &n, double l, double t, double w, double h)
{
    return addObject<TShapeView>(*this, n, l, t, w, h);
}
TReportObject *TReportBand::find(const QString &n) const
{
    for (const auto &o : objects)
        if (o->name.compare(n, Qt::CaseInsensitive) == 0)
            return o.get();
    return nullptr;
}

TReportBand *TReportPage::addBand(TBandType type, double h, const QString &n)
{
    auto b = std::make_unique<TReportBand>();
    b->type = type;
    b->height = h;
    b->name = n;
    TReportBand *raw = b.get();
    bands.push_back(std::move(b));
    return raw;
}

QSizeF TReportPage::sizeMm() const
{
    const double a = std::min(paperMm.width(), paperMm.height()), b = std::max(paperMm.width(), paperMm.height());
    return orientation == QPageLayout::Landscape ? QSizeF(b, a) : QSizeF(a, b);
}

TReportDataSet TReportDataSet::fromQuery(QSqlQuery &q)
{
    TReportDataSet d;
    const QSqlRecord rec = q.record();
    for (int i = 0; i < rec.count(); ++i) {
        d.fields << rec.fieldName(i);
        d.types.push_back(rec.field(i).metaType().id());
    }
    if (q.isActive() && q.isSelect() && Db::first(q)) {
        do {
            QVariantList row;
            row.reserve(rec.count());
            for (int i = 0; i < rec.count(); ++i)
                row << q.value(i);
            d.rows.push_back(std::move(row));
        } while (Db::next(q));
        if (!q.isForwardOnly())
            q.first();
    }
    return d;
}

TReportDataSet TReportDataSet::fromGrid(const TGridView &view, const QStringList &fields, const QStringList &names)
{
    QList<int> columns;
    QStringList taken;
    if (fields.isEmpty()) {
        for (int c : view.columnOrder()) {
            columns << c;
            taken << view.column(c).field;
        }
    } else {
        for (const QString &f : fields) {
            columns << view.columnIndex(f);
            taken << f;
        }
    }
    TReportDataSet d(names.isEmpty() ? taken : names);
    d.rows.reserve(size_t(view.recordCount()));
    for (int pos = 0; pos < view.recordCount(); ++pos) {
        const int rec = view.recordAt(pos);
        QVariantList row;
        row.reserve(columns.size());
        for (int c : columns)
            row << (c >= 0 ? view.value(rec, c) : QVariant());
        d.rows.push_back(std::move(row));
    }
    return d;
}

int TReportDataSet::fieldIndex(const QString &field) const
{
    for (int i = 0; i < fields.size(); ++i)
        if (fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const TPreparedObject *TPreparedPage::find(const QString &n) const
{
    for (const auto &o : objects)
        if (o.name.compare(n, Qt::CaseInsensitive) == 0)
            return &o;
    return nullptr;
}

QStringList TPreparedPage::texts() const
{
    QStringList l;
    for (const auto &o : objects)
        if (o.kind == TReportObject::Kind::Memo)
            l << o.text;
    return l;
}

// ---------------------------------------------------------------- report

TReport::TReport() = default;
TReport::~TReport() = default;

void TReport::clear()
{
    m_pages.clear();
    m_vars.clear();
    m_data.clear();
    m_prepared.clear();
    m_error.clear();
    name.clear();
}

TReportPage *TReport::addPage(const QString &n)
{
    auto p = std::make_unique<TReportPage>();
    p->name = n.isEmpty() ? QStringLiteral("Page%1").arg(m_pages.size() + 1) : n;
    TReportPage *raw = p.get();
    m_pages.push_back(std::move(p));
    return raw;
}

TReportObject *TReport::findObject(const QString &n) const
{
    for (const auto &p : m_pages)
        for (const auto &b : p->bands)
            if (TReportObject *o = b->find(n))
                return o;
    return nullptr;
}
TMemoView *TReport::findMemo(const QString &n) const
{
    TReportObject *o = findObject(n);
    return o && o->kind() == TReportObject::Kind::Memo ? static_cast<TMemoView *>(o) : nullptr;
}
TPictureView *TReport::findPicture(const QString &n) const
{
    TReportObject *o = findObject(n);
    return o && o->kind() == TReportObject::Kind::Picture ? static_cast<TPictureView *>(o) : nullptr;
}
TReportBand *TReport::findBand(const QString &n) const
{
    for (const auto &p : m_pages)
        for (const auto &b : p->bands)
            if (b->name.compare(n, Qt::CaseInsensitive) == 0)
                return b.get();
    return nullptr;
}
TReportPage *TReport::findPage(const QString &n) const
{
    for (const auto &p : m_pages)
        if (p->name.compare(n, Qt::CaseInsensitive) == 0)
            return p.get();
    return nullptr;
}
bool TReport::setMemoText(const QString &n, const QString &text)
{
    if (TMemoView *m = findMemo(n)) {
        m->text = text;
        return true;
    }
    return false;
}

void TReport::setVariable(const QString &n, const QVariant &v) { m_vars.insert(n, v); }

void TReport::setDataSet(const QString &n, TReportDataSet data)
{
    for (auto &e : m_data)
        if (e.first.compare(n, Qt::CaseInsensitive) == 0) {
            e.second = std::move(data);
            return;
        }
    m_data.emplace_back(n, std::move(data));
}
void TReport::setDataSet(const QString &n, QSqlQuery &q) { setDataSet(n, TReportDataSet::fromQuery(q)); }

const TReportDataSet *TReport::dataSet(const QString &n) const
{
    for (const auto &e : m_data)
        if (e.first.compare(n, Qt::CaseInsensitive) == 0)
            return &e.second;
    return nullptr;
}

void TReport::setOutputHook(OutputHook hook) { outputHook() = std::move(hook); }
bool TReport::hasOutputHook() { return bool(outputHook()); }

// ---------------------------------------------------------------- number format

namespace {
QString groupThousands(const QString &digits)
{
    QString out;
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += u',';
        out += digits[i];
    }
    return out;
}

// One section of a format applied to a value >= 0 (the sign is the caller's).
QString formatSection(const QString &sec, double v, bool negative)
{
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < sec.size(); ++i)
        if (sec[i] == u'0' || sec[i] == u'#') {
            if (first < 0)
                first = i;
            last = i;
        }
    if (first < 0)
        return sec; // literal only, e.g. "-"
    // Separators next to the digits belong to the number (",###" groups thousands).
    while (first > 0 && (sec[first - 1] == u',' || sec[first - 1] == u'.'))
        --first;
    // The number's part runs from the first to the last placeholder, taking in , and .
    const QString prefix = sec.left(first), suffix = sec.mid(last + 1), body = sec.mid(first, last - first + 1);
    const bool thousands = sec.contains(u',');
    const qsizetype dot = body.indexOf(u'.');
    const QString ip = dot < 0 ? body : body.left(dot), fp = dot < 0 ? QString() : body.mid(dot + 1);
    int minInt = 0, minDec = 0, maxDec = 0;
    for (QChar c : ip)
        if (c == u'0')
            ++minInt;
    for (QChar c : fp)
        if (c == u'0' || c == u'#') {
            ++maxDec;
            if (c == u'0')
                minDec = maxDec;
        }
    // Half away from zero, forgiving the binary error of values such as 2.675. The allowance
    // stays a tiny fraction: grown with the value alone it passed 0.5 above 500 million and
    // rounded every whole amount up by one.
    const double scale = std::pow(10.0, maxDec);
    const double x = v * scale;
    const double fl = std::floor(x);
    const double allowance = std::min(1e-6, 1e-12 * std::max(1.0, x));
    double r = (x - fl >= 0.5 - allowance) ? fl + 1 : fl;
    QString digits = QString::number(r, 'f', 0);
    QString intPart = digits.size() > maxDec ? digits.left(digits.size() - maxDec) : QString();
    QString decPart = maxDec > 0 ? digits.right(maxDec).rightJustified(maxDec, u'0') : QString();
    qsizetype zeros = 0;
    while (zeros < intPart.size() && intPart[zeros] == u'0')
        ++zeros;
    intPart.remove(0, zeros);
    while (intPart.size() < minInt)
        intPart.prepend(u'0');
    while (decPart.size() > minDec && decPart.endsWith(u'0'))
        decPart.chop(1);
    if (thousands)
        intPart = groupThousands(intPart);
    QString num = intPart;
    if (!decPart.isEmpty())
        num += u'.' + decPart;
    const bool allZero = r == 0;
    return prefix + ((negative && !allZero) ? QStringLiteral("-") : QString()) + num + suffix;
}
} // namespace

QString TReport::formatFloat(const QString &format, double value)
{
    if (format.isEmpty())
        return QString::number(value, 'g', 15);
    const QStringList sec = format.split(u';');
    if (value == 0 && sec.size() >= 3 && !sec[2].isEmpty())
        return formatSection(sec[2], 0, false);
    if (value < 0 && sec.size() >= 2 && !sec[1].isEmpty())
        return formatSection(sec[1], -value, false);
    return formatSection(sec[0], std::fabs(value), value < 0);
}

// ---------------------------------------------------------------- engine

class TReportEngine
{
public:
    explicit TReportEngine(TReport &r) : rep(r)
    {
        measureDevice = QImage(1, 1, QImage::Format_RGB32);
        measureDevice.setDotsPerMeterX(3780);
        measureDevice.setDotsPerMeterY(3780);
    }

    // A counting run lays the pages out only to learn how many there are: it skips what does
    // not change a band's height (the texts of memos that do not stretch, their overflow test)
    // and keeps no objects.
    bool run(int totalPages, bool countOnly = false)
    {
        total = totalPages;
        counting = countOnly;
        out.clear();
        usedTotal = false;
        try {
            for (const auto &pg : rep.m_pages) {
                if (!pg->visible)
                    continue;
                for (int c = 0; c < std::max(1, pg->copies); ++c)
                    runPage(*pg);
            }
        } catch (const TReportExprError &e) {
            rep.m_error = e.text;
            return false;
        }
        return true;
    }

    std::vector<TPreparedPage> out;
    bool usedTotal = false;

private:
    bool counting = false;
    TReport &rep;
    int total = 0;
    QImage measureDevice;
    QHash<QString, std::shared_ptr<TMemoTemplate>> templates;
    QHash<QString, std::shared_ptr<TExprNode>> exprs;
    // A memo's font and its metrics on the measuring device, built once per memo: making a
    // QFont and looking up its engine for every row cost more than measuring the text.
    struct MemoFont {
        QFont font;
        QFontMetricsF metrics;
        QHash<char16_t, double> advances; // of single characters, measured once

        // An upper bound of the text's width from its characters' own advances, or -1 when the
        // text holds characters outside the basic plane. Shaping the whole text for every memo
        // was the larger part of preparing; the bound settles the texts that plainly fit.
        double widthBound(const QString &text)
        {
            double w = 0;
            for (const QChar c : text) {
                if (c.isSurrogate())
                    return -1;
                auto it = advances.constFind(c.unicode());
                if (it == advances.constEnd())
                    it = advances.insert(c.unicode(), metrics.horizontalAdvance(c));
                w += it.value();
            }
            return w * 1.02 + 1; // room for kerning that widens a pair
        }
    };
    std::unordered_map<const TMemoView *, std::unique_ptr<MemoFont>> memoFonts;

    MemoFont &memoFont(const TMemoView &m)
    {
        auto &slot = memoFonts[&m];
        if (!slot) {
            const QFont f = m.font();
            slot = std::make_unique<MemoFont>(MemoFont{f, QFontMetricsF(f, &measureDevice)});
        }
        return *slot;
    }

    // Context of the evaluation.
    // Data sets are named in any case; comparing without case spares a lower-cased copy of
    // the name on every field read.
    struct NoCaseLess {
        bool operator()(const QString &a, const QString &b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
    };
    std::map<QString, int, NoCaseLess> curRow;                // data set -> row
    std::map<QString, std::pair<int, int>, NoCaseLess> scope; // data set -> rows [from, to]
    QString bandDataSet;                             // the data set of the band being laid out
    int line = 0;

    // Page state.
    const TReportPage *design = nullptr;
    const TReportBand *pageHeader = nullptr, *pageFooter = nullptr;
    double y = 0, contentTop = 0;

    static const QString &key(const QString &s) { return s; }

    const TReportDataSet &dataSet(const QString &n) const
    {
        const TReportDataSet *d = rep.dataSet(n);
        if (!d)
            throw TReportExprError(QStringLiteral("데이터셋이 없습니다: %1").arg(n));
        return *d;
    }

    // The evaluation context reads the engine's state through `this`, so one serves every
    // evaluation; making its three functions per memo cost as much as evaluating it.
    TExprContext ctx;
    const TExprContext &context()
    {
        if (!ctx.field)
            ctx = makeContext();
        return ctx;
    }

    TExprContext makeContext()
    {
        TExprContext c;
        c.field = [this](const QString &ds, const QString &f) -> QVariant {
            const TReportDataSet &d = dataSet(ds);
            const int fi = d.fieldIndex(f);
            if (fi < 0)
                throw TReportExprError(QStringLiteral("필드가 없습니다: %1.\"%2\"").arg(ds, f));
            auto it = curRow.find(key(ds));
            const int row = it == curRow.end() ? 0 : it->second;
            if (row < 0 || row >= d.rowCount())
                return {};
            const QVariantList &r = d.rows[size_t(row)];
            return fi < r.size() ? r[fi] : QVariant();
        };
        c.variable = [this](const QString &n) -> QVariant {
            if (n.compare(u"Page", Qt::CaseInsensitive) == 0)
                return qlonglong(out.size());
            if (n.compare(u"TotalPages", Qt::CaseInsensitive) == 0) {
                usedTotal = true;
                return qlonglong(total);
            }
            if (n.compare(u"Line", Qt::CaseInsensitive) == 0 || n.compare(u"Line#", Qt::CaseInsensitive) == 0)
                return qlonglong(line);
            auto it = rep.m_vars.constFind(n);
            if (it != rep.m_vars.constEnd())
                return it.value();
            for (auto i = rep.m_vars.constBegin(); i != rep.m_vars.constEnd(); ++i)
                if (i.key().compare(n, Qt::CaseInsensitive) == 0)
                    return i.value();
            if (n.compare(u"Date", Qt::CaseInsensitive) == 0)
                return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
            if (n.compare(u"Time", Qt::CaseInsensitive) == 0)
                return QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
            throw TReportExprError(QStringLiteral("변수가 없습니다: %1").arg(n));
        };
        c.aggregate = [this](const QString &func, const TExprNode *arg) -> QVariant {
            QString ds = arg ? arg->firstDataSet() : QString();
            if (ds.isEmpty())
                ds = bandDataSet;
            if (ds.isEmpty())
                throw TReportExprError(QStringLiteral("%1 의 데이터셋을 알 수 없습니다").arg(func));
            const TReportDataSet &d = dataSet(ds);
            auto sc = scope.find(key(ds));
            const int from = sc == scope.end() ? 0 : sc->second.first;
            const int to = sc == scope.end() ? d.rowCount() - 1 : sc->second.second;
            const auto found = curRow.find(key(ds));
            const bool had = found != curRow.end();
            const int saved = had ? found->second : 0;
            const TExprContext &inner = context();
            double sum = 0, mn = 0, mx = 0;
            int n = 0;
            for (int r = from; r <= to; ++r) {
                curRow[key(ds)] = r;
                if (!arg) {
                    ++n;
                    continue;
                }
                const QVariant v = evalReportExpr(*arg, inner);
                if (v.isNull() && func != u"COUNT")
                    continue;
                const double x = v.toDouble();
                sum += x;
                mn = n == 0 ? x : std::min(mn, x);
                mx = n == 0 ? x : std::max(mx, x);
                ++n;
            }
            if (had)
                curRow[key(ds)] = saved;
            else
                curRow.erase(key(ds));
            if (func == u"SUM")
                return sum;
            if (func == u"COUNT")
                return qlonglong(n);
            if (func == u"AVG")
                return n ? sum / n : 0.0;
            if (func == u"MIN")
                return mn;
            return mx;
        };
        return c;
    }

    QString valueText(const QVariant &v, const QString &format) const
    {
        if (!v.isValid() || v.isNull())
            return {};
        if (reportValueIsNumber(v)) {
            const double d = v.toDouble();
            if (!format.isEmpty())
                return TReport::formatFloat(format, d);
            if (std::fabs(d) < 1e15 && d == std::floor(d))
                return QString::number(qlonglong(d));
            return QString::number(d, 'g', 15);
        }
        if (v.metaType().id() == QMetaType::QDate)
            return v.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        if (v.metaType().id() == QMetaType::QDateTime)
            return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return v.toString();
    }

    QString memoText(const TMemoView &m)
    {
        if (!m.allowExpressions || !m.text.contains(u'['))
            return m.text;
        auto it = templates.find(m.text);
        if (it == templates.end())
            it = templates.insert(m.text, std::make_shared<TMemoTemplate>(parseMemoTemplate(m.text)));
        const TExprContext &c = context();
        QString s;
        for (const auto &p : it.value()->pieces)
            s += p.expr ? valueText(evalReportExpr(*p.expr, c), m.displayFormat) : p.literal;
        return s;
    }

    QVariant evalText(const QString &text)
    {
        auto it = exprs.find(text);
        if (it == exprs.end())
            it = exprs.insert(text, std::shared_ptr<TExprNode>(parseReportExpr(text).release()));
        return evalReportExpr(*it.value(), context());
    }

    // A group condition is written as an expression, with or without its brackets.
    QVariant evalCondition(const QString &cond)
    {
        QString t = cond.trimmed();
        if (t.startsWith(u'[') && t.endsWith(u']'))
            t = t.mid(1, t.size() - 2);
        return evalText(t);
    }

    // How a memo's text wraps: a stretching memo (a name the design lets run onto more lines)
    // breaks a word wider than its box anywhere, as a long Korean company name must, rather
    // than letting it run past the box; other memos wrap at words.
    int wrapFlags(const TMemoView &m, const QString &text)
    {
        if (!m.wordWrap)
            return 0;
        if (!m.stretch)
            return Qt::TextWordWrap;
        static const QRegularExpression blanks(QStringLiteral("\\s+"));
        MemoFont &mf = memoFont(m);
        const double w = m.width - 2 * m.gap;
        for (const QString &word : text.split(blanks, Qt::SkipEmptyParts)) {
            const double bound = mf.widthBound(word);
            if ((bound < 0 || bound > w) && mf.metrics.horizontalAdvance(word) > w)
                return Qt::TextWrapAnywhere;
        }
        return Qt::TextWordWrap;
    }

    double textHeight(const TMemoView &m, const QString &text)
    {
        const QFontMetricsF &fm = memoFont(m).metrics;
        const double w = std::max(1.0, m.width - 2 * m.gap);
        const int flags = int(m.hAlign) | wrapFlags(m, text);
        return fm.boundingRect(QRectF(0, 0, w, 1e6), flags, text).height() + 2 * m.gap;
    }

    // Whether a memo's text runs past its box (then, and only then, the page clips it).
    // singleLine: the text is one line that fits the width, so drawing it needs no wrapping.
    bool overflows(const TMemoView &m, const QString &text, const QRectF &box, bool &singleLine)
    {
        singleLine = false;
        MemoFont &mf = memoFont(m);
        const QFontMetricsF &fm = mf.metrics;
        const double w = box.width() - 2 * m.gap, h = box.height() - 2 * m.gap;
        const double slack = 0.5;
        if (!text.contains(u'\n')) {
            const double bound = mf.widthBound(text);
            if (bound >= 0 && bound < w - 1) {
                singleLine = true;
                return fm.height() > h + slack;
            }
            const double advance = fm.horizontalAdvance(text);
            if (advance <= w + slack) {
                singleLine = advance < w - 1; // clear of the edge, so no other device wraps it either
                return fm.height() > h + slack;
            }
            if (!m.wordWrap)
                return true;
        }
        const int flags = int(m.hAlign) | wrapFlags(m, text);
        const QRectF need = fm.boundingRect(QRectF(0, 0, std::max(1.0, w), 1e6), flags, text);
        return need.width() > w + slack || need.height() > h + slack;
    }

    // The largest font, down to kSmallestScale of the memo's own size, at which its text fits
    // the box; sets it (and whether it is one plain line) into p. False when none does. The
    // padding gives way first: a figure a little too long for its column keeps its size
    // with half a unit of padding rather than printing smaller inside the full one.
    static constexpr double kSmallestScale = 0.6;
    static constexpr double kTightGap = 0.5;
    bool fitSmaller(const TMemoView &m, TPreparedObject &p)
    {
        const QFont design = memoFont(m).font;
        const double size = design.pointSizeF();
        if (size <= 0)
            return false;
        const bool oneLine = !p.text.contains(u'\n');
        const int flags = int(m.hAlign) | wrapFlags(m, p.text);
        std::vector<double> gaps{m.gap};
        if (m.gap > kTightGap)
            gaps.push_back(kTightGap);
        for (double scale = 1.0; scale >= kSmallestScale - 1e-9; scale -= 0.02) {
            QFont f = design;
            f.setPointSizeF(size * scale);
            // Unhinted, so the text keeps the width measured here on every device.
            f.setHintingPreference(QFont::PreferNoHinting);
            const QFontMetricsF fm(f, &measureDevice);
            for (const double gap : gaps) {
                const double w = p.rect.width() - 2 * gap, h = p.rect.height() - 2 * gap;
                if (w <= 1 || h <= 1 || fm.height() > h)
                    continue;
                // Kept clear of the edge, so no other device wraps or cuts it either (the page
                // measures a line printed so again on its device).
                if (oneLine && fm.horizontalAdvance(p.text) < w - 1) {
                    p.font = f;
                    p.gap = gap;
                    p.shrunk = true;
                    p.singleLine = true;
                    return true;
                }
                if (!m.wordWrap)
                    continue;
                const QRectF need = fm.boundingRect(QRectF(0, 0, w - 2, 1e6), flags, p.text);
                if (need.width() <= w - 2 && need.height() <= h - 1) {
                    p.font = f;
                    p.gap = gap;
                    p.shrunk = true;
                    p.singleLine = false;
                    return true;
                }
            }
        }
        return false;
    }

    // Whether the memo's text fits its box as laid out: a figure or name longer than the
    // design expected is printed smaller rather than cut; only what does not fit even then
    // is clipped, and cut where it runs past the box.
    void fitText(const TMemoView &m, TPreparedObject &p)
    {
        // Laid out again (its row grew): from the text as evaluated.
        if (p.shownChars >= 0) {
            p.text = p.fullText;
            p.fullText.clear();
            p.shownChars = -1;
        }
        p.gap = m.gap;
        p.shrunk = false;
        p.clip = !p.text.isEmpty() && overflows(m, p.text, p.rect, p.singleLine);
        if (p.clip && !m.mayCut && fitSmaller(m, p))
            p.clip = false;
        // Shortened, it is still clipped at its box: a guard for a device that draws wider, and
        // a row that grows lays it out again from its whole text.
        if (p.clip && m.mayCut)
            shorten(m, p);
        p.cut = p.clip && cutAtBox(m, p.text, p.rect);
    }

    // A free remark longer than its box: the most whole characters (graphemes, so that no
    // syllable or combined letter is split) that fit with the mark, cut there rather than
    // at the box's edge through a glyph. Measured unhinted and kept clear of the edge, as
    // fitSmaller does, so that every device draws the same characters within the box.
    // A box lower than a line, where not even the mark fits, keeps its text as it is.
    void shorten(const TMemoView &m, TPreparedObject &p)
    {
        QFont f = memoFont(m).font;
        f.setHintingPreference(QFont::PreferNoHinting);
        const QFontMetricsF fm(f, &measureDevice);
        const double w = p.rect.width() - 2 * m.gap, h = p.rect.height() - 2 * m.gap;
        if (w <= 1 || fm.height() > h + 0.5)
            return;
        // One line where the box holds no second one (or the memo does not wrap): that line is
        // drawn without wrapping, else the shortened text must wrap within the box.
        const bool oneLine = !m.wordWrap || 2 * fm.height() > h + 0.5;
        const int flags = int(m.hAlign) | Qt::TextWordWrap;
        auto fits = [&](const QString &t) {
            if (oneLine)
                return !t.contains(u'\n') && fm.horizontalAdvance(t) < w - 1;
            const QRectF need = fm.boundingRect(QRectF(0, 0, w - 2, 1e6), flags, t);
            return need.width() <= w - 2 && need.height() <= h - 1;
        };
        std::vector<qsizetype> ends; // the text's position after each of its characters
        QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, p.text);
        for (qsizetype at = graphemes.toNextBoundary(); at > 0; at = graphemes.toNextBoundary())
            ends.push_back(at);
        auto withMark = [&](size_t n) {
            QString t = p.text.left(n ? ends[n - 1] : 0);
            while (!t.isEmpty() && t.back().isSpace())
                t.chop(1);
            return t + kCutMark;
        };
        if (!fits(kCutMark))
            return;
        size_t lo = 0, hi = ends.size(); // withMark(lo) fits; more than hi characters never do
        while (lo < hi) {
            const size_t mid = (lo + hi + 1) / 2;
            if (fits(withMark(mid)))
                lo = mid;
            else
                hi = mid - 1;
        }
        p.fullText = p.text;
        p.text = withMark(lo);
        p.shownChars = graphemeCount(p.text.chopped(kCutMark.size()));
        p.font = f;
        p.singleLine = oneLine;
    }

    // Whether a text that runs into its padding also runs past the box itself (the page clips
    // one unit outside it), so that part of it is lost on paper.
    bool cutAtBox(const TMemoView &m, const QString &text, const QRectF &box)
    {
        const QFontMetricsF &fm = memoFont(m).metrics;
        const QRectF inner = box.adjusted(m.gap, m.gap, -m.gap, -m.gap);
        const int flags = int(m.hAlign) | int(m.vAlign) | wrapFlags(m, text);
        const QRectF need = fm.boundingRect(inner, flags, text);
        const QRectF clip = box.adjusted(-1, -1, 1, 1);
        return need.left() < clip.left() || need.right() > clip.right() || need.top() < clip.top()
               || need.bottom() > clip.bottom();
    }

    // Evaluates the band's objects; returns the band's height.
    // What the band's rules make of this row: the background and the objects' overrides.
    QColor applyRules(const TReportBand &b, QHash<QString, TBandRule::Set> &over)
    {
        QColor bg;
        for (const TBandRule &r : b.rules) {
            QString t = r.expression.trimmed();
            if (t.startsWith(u'[') && t.endsWith(u']'))
                t = t.mid(1, t.size() - 2);
            const QString v = valueText(evalText(t), {}).trimmed();
            if (r.values.contains(v) == r.negate)
                continue;
            if (r.fill.isValid())
                bg = r.fill;
            for (const TBandRule::Set &s : r.sets) {
                TBandRule::Set &o = over[s.object];
                o.object = s.object;
                if (s.visible >= 0)
                    o.visible = s.visible;
                if (s.height >= 0)
                    o.height = s.height;
                if (!qIsNaN(s.left))
                    o.left = s.left;
                if (!qIsNaN(s.top))
                    o.top = s.top;
                if (!qIsNaN(s.width))
                    o.width = s.width;
                if (s.fill.isValid())
                    o.fill = s.fill;
                if (s.color.isValid())
                    o.color = s.color;
            }
        }
        return bg;
    }

    // The design objects of the prepared ones build() made, in the same order.
    std::vector<const TReportObject *> sources;

    // A band grown by a stretching memo: the cells that reach the band's foot grow with it and
    // a rule along the foot moves down, so a ruled table keeps its lines; a cell that grew
    // may now hold a text that did not fit before.
    void growToBand(std::vector<TPreparedObject> &objs, const std::vector<const TReportObject *> &src, double designHeight, double h)
    {
        const size_t first = objs.size() - src.size(); // a rule's background comes first
        for (size_t i = first; i < objs.size(); ++i) {
            TPreparedObject &p = objs[i];
            const QRectF r = p.rect.normalized();
            if (std::abs(r.bottom() - designHeight) > 0.5)
                continue;
            if (p.kind == TReportObject::Kind::Line && r.height() < 0.01) {
                p.rect.translate(0, h - designHeight);
                continue;
            }
            if (r.height() < 0.01)
                continue;
            p.rect.setBottom(p.rect.bottom() + (h - designHeight));
            if (p.kind == TReportObject::Kind::Memo && p.clip) {
                const auto &m = static_cast<const TMemoView &>(*src[i - first]);
                p.font = memoFont(m).font;
                fitText(m, p);
            }
        }
    }

    // Where a stretching memo grew: the design foot of its row and how much it grew there.
    struct RowGrowth { double foot; double by; };
    std::vector<RowGrowth> grown;
    // Each laid-out object's box before any row grew, kept in counting runs as well (which
    // keep no objects), so that both runs give a band the same height.
    std::vector<QRectF> boxes;
    std::vector<bool> isLine;

    // How far an object moves down and how much it grows when rows above it or within it grew:
    // what starts at or below a grown row's foot moves down with it; what spans the foot (its
    // neighbours in the row, a cell that spans two rows) grows with it, so that the cells of a
    // ruled row stay one height and the rule under the row stays under its text.
    void rowShift(const QRectF &design, bool line, double &shift, double &growth) const
    {
        shift = growth = 0;
        const QRectF r = design.normalized();
        const bool flat = line && r.height() < 0.01;
        for (const RowGrowth &g : grown) {
            if (r.top() >= g.foot - 0.5)
                shift += g.by;
            else if (!flat && r.bottom() >= g.foot - 0.5)
                growth += g.by;
        }
    }

    double build(const TReportBand &b, std::vector<TPreparedObject> &objs)
    {
        objs.clear();
        sources.clear();
        grown.clear();
        boxes.clear();
        isLine.clear();
        double h = b.height;
        QHash<QString, TBandRule::Set> over;
        bool background = false;
        if (!b.rules.empty()) {
            const QColor bg = applyRules(b, over);
            if (bg.isValid()) {
                // The background lies under the band's objects, as wide as the page allows.
                TPreparedObject p;
                p.kind = TReportObject::Kind::Shape;
                p.band = b.name;
                p.rect = QRectF(0, 0, design->printableWidth(), b.height);
                p.fill = bg;
                p.penWidth = 0;
                objs.push_back(std::move(p));
                background = true;
            }
        }
        for (const auto &o : b.objects) {
            const auto ov = over.constFind(o->name);
            const bool has = ov != over.constEnd() && !o->name.isEmpty();
            if (has ? (ov->visible >= 0 ? ov->visible == 0 : !o->visible) : !o->visible)
                continue;
            TPreparedObject p;
            p.kind = o->kind();
            p.name = o->name;
            p.band = b.name;
            p.rect = o->rect();
            p.frame = o->frame;
            p.fill = o->fill;
            if (has) {
                if (ov->fill.isValid())
                    p.fill = ov->fill;
                if (!qIsNaN(ov->left))
                    p.rect.moveLeft(ov->left);
                if (!qIsNaN(ov->top))
                    p.rect.moveTop(ov->top);
                if (!qIsNaN(ov->width))
                    p.rect.setWidth(ov->width);
                if (!qIsNaN(ov->left) || !qIsNaN(ov->top) || !qIsNaN(ov->width))
                    h = std::max(h, p.rect.bottom());
                if (ov->height >= 0) {
                    if (ov->height == 0 && o->kind() != TReportObject::Kind::Line)
                        continue; // a height of 0 prints nothing
                    p.rect.setHeight(ov->height);
                    h = std::max(h, p.rect.bottom()); // the band holds the object it grew
                }
            }
            boxes.push_back(p.rect);
            isLine.push_back(o->kind() == TReportObject::Kind::Line);
            switch (o->kind()) {
            case TReportObject::Kind::Memo: {
                const auto &m = static_cast<const TMemoView &>(*o);
                if (counting && !m.stretch)
                    break;
                p.text = memoText(m);
                p.font = memoFont(m).font;
                p.designSize = p.font.pointSizeF();
                p.color = has && ov->color.isValid() ? ov->color : m.color;
                p.align = m.hAlign | m.vAlign;
                p.wordWrap = m.wordWrap;
                p.wrapAnywhere = m.stretch && wrapFlags(m, p.text) == Qt::TextWrapAnywhere;
                p.gap = m.gap;
                p.mayCut = m.mayCut;
                if (m.stretch && !p.text.isEmpty()) {
                    const double need = textHeight(m, p.text);
                    if (need > p.rect.height() + 0.01) {
                        const double foot = p.rect.bottom();
                        auto row = std::find_if(grown.begin(), grown.end(), [&](const RowGrowth &g) { return std::abs(g.foot - foot) <= 0.5; });
                        if (row == grown.end())
                            grown.push_back({foot, need - p.rect.height()});
                        else
                            row->by = std::max(row->by, need - p.rect.height());
                    }
                }
                if (!counting && !m.stretch)
                    fitText(m, p);
                break;
            }
            case TReportObject::Kind::Picture: {
                if (counting)
                    break;
                const auto &pic = static_cast<const TPictureView &>(*o);
                p.image = pic.image;
                if (!pic.dataField.isEmpty()) {
                    const QVariant v = evalText(pic.dataField);
                    p.image = QImage::fromData(v.toByteArray());
                }
                p.keepAspect = pic.keepAspect;
                p.center = pic.center;
                break;
            }
            case TReportObject::Kind::Line: {
                const auto &l = static_cast<const TLineView &>(*o);
                p.penWidth = l.penWidth;
                p.color = l.color;
                break;
            }
            case TReportObject::Kind::Shape: {
                const auto &s = static_cast<const TShapeView &>(*o);
                p.penWidth = s.penWidth;
                p.color = s.color;
                p.shape = s.shape;
                break;
            }
            }
            if (!counting) {
                objs.push_back(std::move(p));
                sources.push_back(o.get());
            }
        }
        // Rows that grew move what lies below them and grow what spans their foot; the band
        // grows by what its foot moved.
        double footMove = 0;
        if (!grown.empty()) {
            std::sort(grown.begin(), grown.end(), [](const RowGrowth &a, const RowGrowth &c) { return a.foot < c.foot; });
            const size_t first = objs.size() - sources.size();
            for (size_t i = 0; i < boxes.size(); ++i) {
                double shift = 0, growth = 0;
                rowShift(boxes[i], isLine[i], shift, growth);
                const QRectF r = boxes[i].normalized();
                if (std::abs(r.bottom() - b.height) <= 0.5)
                    footMove = std::max(footMove, shift + growth);
                h = std::max(h, r.bottom() + shift + growth);
                if (counting)
                    continue;
                TPreparedObject &p = objs[first + i];
                p.rect.translate(0, shift);
                p.rect.setBottom(p.rect.bottom() + growth);
            }
            h = std::max(h, b.height + footMove);
        }
        if (!counting)
            for (size_t i = 0, first = objs.size() - sources.size(); i < sources.size(); ++i) {
                const TReportObject *o = sources[i];
                if (o->kind() != TReportObject::Kind::Memo)
                    continue;
                const auto &m = static_cast<const TMemoView &>(*o);
                if (m.stretch || (!grown.empty() && objs[first + i].clip)) {
                    TPreparedObject &p = objs[first + i];
                    p.font = memoFont(m).font;
                    fitText(m, p);
                }
            }
        if (background && !objs.empty())
            objs.front().rect.setHeight(h); // a rule's background covers the grown band
        const double foot = b.height + footMove;
        if (!counting && h > foot + 0.01)
            growToBand(objs, sources, foot, h);
        sources.clear();
        return h;
    }

    void put(std::vector<TPreparedObject> &objs, double atY)
    {
        const double ml = design->marginLeft * kReportUnitsPerMm, mt = design->marginTop * kReportUnitsPerMm;
        auto &page = out.back();
        for (auto &o : objs) {
            o.rect.translate(ml, mt + atY);
            page.objects.push_back(std::move(o));
        }
        objs.clear();
    }

    double footerHeight() const { return pageFooter && pageFooter->visible ? pageFooter->height : 0; }
    double limit() const { return design->printableHeight() - footerHeight(); }

    void printPageFooter()
    {
        if (!pageFooter || !pageFooter->visible)
            return;
        std::vector<TPreparedObject> objs;
        const double h = build(*pageFooter, objs);
        put(objs, design->printableHeight() - std::max(h, pageFooter->height));
    }

    // The first page of a design page starts with its title bands, then the page header.
    void startPage(bool first, const TReportPage *titles = nullptr)
    {
        TPreparedPage p;
        p.designPage = design->name;
        p.sizeMm = design->sizeMm();
        p.printable = QRectF(design->marginLeft * kReportUnitsPerMm, design->marginTop * kReportUnitsPerMm,
                             design->printableWidth(), design->printableHeight());
        out.push_back(std::move(p));
        y = 0;
        contentTop = 0;
        if (titles)
            for (const auto &b : titles->bands)
                if (b->type == TBandType::Title)
                    place(*b);
        if (pageHeader && pageHeader->visible && (!first || pageHeader->printOnFirstPage)) {
            std::vector<TPreparedObject> objs;
            const double h = build(*pageHeader, objs);
            put(objs, y);
            y += h;
        }
        contentTop = y;
    }

    void newPage()
    {
        printPageFooter();
        startPage(false);
    }

    void place(const TReportBand &b)
    {
        if (!b.visible)
            return;
        std::vector<TPreparedObject> objs;
        double h = build(b, objs);
        if (y + h > limit() + 0.01 && y > contentTop) {
            newPage();
            h = build(b, objs); // page numbers of the new page
        }
        put(objs, y);
        y += h;
    }

    struct Group { const TReportBand *header; const TReportBand *footer; QVariant value; int start = 0; };

    void runData(const TReportBand &data, std::vector<Group> &groups)
    {
        const TReportDataSet &d = dataSet(data.dataSet);
        const QString k = key(data.dataSet);
        bandDataSet = data.dataSet;
        const int n = d.rowCount();
        auto openFrom = [&](size_t g, int row) {
            for (size_t i = g; i < groups.size(); ++i) {
                groups[i].value = evalCondition(groups[i].header->condition);
                groups[i].start = row;
                scope[k] = {row, row};
                place(*groups[i].header);
            }
        };
        auto closeFrom = [&](size_t g, int lastRow) {
            curRow[k] = lastRow;
            for (size_t i = groups.size(); i-- > g;) {
                if (groups[i].footer) {
                    scope[k] = {groups[i].start, lastRow};
                    place(*groups[i].footer);
                }
            }
        };
        for (int r = 0; r < n; ++r) {
            curRow[k] = r;
            line = r + 1;
            if (r == 0) {
                openFrom(0, r);
            } else {
                size_t changed = groups.size();
                for (size_t i = 0; i < groups.size(); ++i)
                    if (evalCondition(groups[i].header->condition) != groups[i].value) {
                        changed = i;
                        break;
                    }
                if (changed < groups.size()) {
                    closeFrom(changed, r - 1);
                    curRow[k] = r;
                    openFrom(changed, r);
                }
            }
            scope[k] = {0, r};
            place(data);
        }
        if (n > 0)
            closeFrom(0, n - 1);
        // Bands after the data see its whole range, positioned on the last row.
        scope[k] = {0, n - 1};
        curRow[k] = std::max(0, n - 1);
    }

    void runPage(const TReportPage &pg)
    {
        design = &pg;
        pageHeader = pageFooter = nullptr;
        curRow.clear();
        scope.clear();
        bandDataSet.clear();
        for (const auto &b : pg.bands) {
            if (b->type == TBandType::PageHeader && !pageHeader)
                pageHeader = b.get();
            if (b->type == TBandType::PageFooter && !pageFooter)
                pageFooter = b.get();
        }
        startPage(true, &pg);

        std::vector<Group> pending;
        const auto &bands = pg.bands;
        for (size_t i = 0; i < bands.size(); ++i) {
            const TReportBand &b = *bands[i];
            switch (b.type) {
            case TBandType::GroupHeader:
                pending.push_back({&b, nullptr, {}, 0});
                break;
            case TBandType::MasterData: {
                // The group footers right after the data band close its groups, innermost first.
                size_t j = i + 1, g = pending.size();
                while (j < bands.size() && bands[j]->type == TBandType::GroupFooter && g > 0)
                    pending[--g].footer = bands[j++].get();
                runData(b, pending);
                pending.clear();
                i = j - 1;
                break;
            }
            case TBandType::Summary:
                place(b);
                break;
            default:
                break;
            }
        }
        if (pageFooter && pageFooter->printOnLastPage)
            printPageFooter();
    }
};

// Whether any text, rule or condition of a visible page can ask for the page total; the
// test errs towards yes, which only costs the counting run.
bool TReport::needsTotalPages() const
{
    static const QRegularExpression total(QStringLiteral("total\\s*pages"), QRegularExpression::CaseInsensitiveOption);
    auto has = [](const QString &t) { return t.contains(total); };
    for (const auto &p : m_pages) {
        if (!p->visible)
            continue;
        for (const auto &b : p->bands) {
            if (has(b->condition))
                return true;
            for (const TBandRule &r : b->rules)
                if (has(r.expression))
                    return true;
            for (const auto &o : b->objects) {
                if (o->kind() == TReportObject::Kind::Memo) {
                    const auto &m = static_cast<const TMemoView &>(*o);
                    if (m.allowExpressions && m.text.contains(u'[') && has(m.text))
                        return true;
                } else if (o->kind() == TReportObject::Kind::Picture
                           && has(static_cast<const TPictureView &>(*o).dataField)) {
                    return true;
                }
            }
        }
    }
    return false;
}

bool TReport::prepare()
{
    m_error.clear();
    m_prepared.clear();
    // Every data band needs its data set.
    for (const auto &p : m_pages) {
        if (!p->visible)
            continue;
        for (const auto &b : p->bands)
            if (b->type == TBandType::MasterData && b->visible && !dataSet(b->dataSet)) {
                m_error = QStringLiteral("데이터셋이 없습니다: %1 (%2)").arg(b->dataSet, b->name);
                return false;
            }
    }
    TReportEngine e(*this);
    // With the total page count in a text, a counting run comes first; a total found only
    // while running (a text the scan could not see) still gets its second run.
    const bool total = needsTotalPages();
    if (!e.run(0, total))
        return false;
    if (total || e.usedTotal) {
        const int total = int(e.out.size());
        if (!e.run(total))
            return false;
    }
    m_prepared = std::move(e.out);
    return true;
}

// ---------------------------------------------------------------- fit

QString TReportMisfit::describe() const
{
    const QString who = name.isEmpty() ? QStringLiteral("(%1)").arg(band) : name;
    if (kind == Kind::CutText)
        return QStringLiteral("page %1: %2 cuts \"%3\" (box %4 x %5)")
            .arg(page).arg(who, text).arg(rect.width(), 0, 'f', 1).arg(rect.height(), 0, 'f', 1);
    if (kind == Kind::Small)
        return QStringLiteral("page %1: %2 prints \"%3\" at %4 pt of %5 pt (box %6 x %7)")
            .arg(page)
            .arg(who, text)
            .arg(size, 0, 'f', 1)
            .arg(designSize, 0, 'f', 1)
            .arg(rect.width(), 0, 'f', 1)
            .arg(rect.height(), 0, 'f', 1);
    if (kind == Kind::Crossed)
        return QStringLiteral("page %1: %2 \"%3\" is crossed by %4 (box %5, %6 - %7, %8)")
            .arg(page)
            .arg(who, text, other.isEmpty() ? QStringLiteral("a line") : other)
            .arg(rect.left(), 0, 'f', 1)
            .arg(rect.top(), 0, 'f', 1)
            .arg(rect.right(), 0, 'f', 1)
            .arg(rect.bottom(), 0, 'f', 1);
    return QStringLiteral("page %1: %2 off the printable area (%3, %4 - %5, %6)%7")
        .arg(page)
        .arg(who)
        .arg(rect.left(), 0, 'f', 1)
        .arg(rect.top(), 0, 'f', 1)
        .arg(rect.right(), 0, 'f', 1)
        .arg(rect.bottom(), 0, 'f', 1)
        .arg(text.isEmpty() ? QString() : QStringLiteral(" \"%1\"").arg(text));
}

namespace {
// A drawn straight stroke of a page: a line object or one edge of an object's frame.
struct TStroke {
    QLineF line;
    size_t object;
};

// Where the letters of a memo's text stand on its page: the lines of text as laid out in the
// box, less the room above and below the letters inside each line, within the box.
QRectF inkOf(const TPreparedObject &o, const QImage &device)
{
    const QFontMetricsF fm(o.font, &device);
    const QRectF inner = o.rect.adjusted(o.gap, o.gap, -o.gap, -o.gap);
    const int flags = int(o.align) | (o.wordWrap && !o.singleLine ? (o.wrapAnywhere ? Qt::TextWrapAnywhere : Qt::TextWordWrap) : 0);
    const QRectF laid = fm.boundingRect(inner, flags, o.text) & o.rect.normalized();
    const double pad = fm.height() * 0.2;
    return laid.adjusted(1, pad, -1, -pad);
}

bool crosses(const QLineF &l, const QRectF &ink)
{
    if (ink.width() <= 0 || ink.height() <= 0)
        return false;
    if (std::abs(l.dy()) < 0.01) { // across
        const double x0 = std::min(l.x1(), l.x2()), x1 = std::max(l.x1(), l.x2());
        return l.y1() > ink.top() && l.y1() < ink.bottom() && x1 > ink.left() && x0 < ink.right();
    }
    if (std::abs(l.dx()) < 0.01) { // down
        const double y0 = std::min(l.y1(), l.y2()), y1 = std::max(l.y1(), l.y2());
        return l.x1() > ink.left() && l.x1() < ink.right() && y1 > ink.top() && y0 < ink.bottom();
    }
    return false; // a slanted stroke is a mark drawn over its box on purpose
}
} // namespace

namespace {
// A page is drawn in its own units (96 to the inch) through the painter's scale, and its memos'
// fonts are made as large in those units as on the measuring device: each text is then laid
// out on every device just as it was measured when the page was prepared, so that lines break
// at the same words on a 300 or 600 dpi printer as in the preview. Drawn at its point size on
// a device of another resolution, a font's hinted advances differ, and a stretched memo whose
// lines just fitted at 96 dpi wrapped once more there and lost its last word.
QFont drawnFont(const QFont &f, const QPaintDevice *device)
{
    const int dpi = device ? device->logicalDpiY() : 96;
    if (dpi == 96 || f.pointSizeF() <= 0)
        return f;
    QFont g = f;
    g.setPointSizeF(f.pointSizeF() * 96.0 / dpi);
    return g;
}

int drawnFlags(const TPreparedObject &o)
{
    return int(o.align) | (o.wordWrap && !o.singleLine ? (o.wrapAnywhere ? Qt::TextWrapAnywhere : Qt::TextWordWrap) : 0);
}

// The painter of a page on device at dpi: page units to the device's pixels.
void beginPageUnits(QPainter &p, double dpi)
{
    const double k = dpi / 96.0;
    p.scale(k, k);
}
} // namespace

std::vector<TReportMisfit> TReport::misfits() const { return misfits(96); }

std::vector<TReportMisfit> TReport::misfits(double dpi) const
{
    // A frame drawn on the margin's line is still on it; half a millimetre is the allowance.
    const double slack = 0.5 * kReportUnitsPerMm;
    QImage device(1, 1, QImage::Format_RGB32);
    device.setDotsPerMeterX(3780);
    device.setDotsPerMeterY(3780);
    std::vector<TReportMisfit> list;
    // The output device: each memo's text measured as the page draws it there.
    QImage output(1, 1, QImage::Format_RGB32);
    output.setDotsPerMeterX(qRound(dpi / 0.0254));
    output.setDotsPerMeterY(qRound(dpi / 0.0254));
    QPainter drawn(&output);
    beginPageUnits(drawn, dpi);
    for (size_t i = 0; i < m_prepared.size(); ++i) {
        const TPreparedPage &pg = m_prepared[i];
        const QRectF area = pg.printable.adjusted(-slack, -slack, slack, slack);
        std::vector<TStroke> strokes;
        for (size_t k = 0; k < pg.objects.size(); ++k) {
            const TPreparedObject &o = pg.objects[k];
            const QRectF r = o.rect;
            if (o.kind == TReportObject::Kind::Line) {
                strokes.push_back({QLineF(r.topLeft(), r.bottomRight()), k});
                continue;
            }
            if (o.kind == TReportObject::Kind::Shape && o.shape == TShapeView::Shape::Rectangle && o.penWidth > 0) {
                strokes.push_back({QLineF(r.topLeft(), r.topRight()), k});
                strokes.push_back({QLineF(r.bottomLeft(), r.bottomRight()), k});
                strokes.push_back({QLineF(r.topLeft(), r.bottomLeft()), k});
                strokes.push_back({QLineF(r.topRight(), r.bottomRight()), k});
            }
            if (o.frame.top)
                strokes.push_back({QLineF(r.topLeft(), r.topRight()), k});
            if (o.frame.bottom)
                strokes.push_back({QLineF(r.bottomLeft(), r.bottomRight()), k});
            if (o.frame.left)
                strokes.push_back({QLineF(r.topLeft(), r.bottomLeft()), k});
            if (o.frame.right)
                strokes.push_back({QLineF(r.topRight(), r.bottomRight()), k});
        }
        for (size_t k = 0; k < pg.objects.size(); ++k) {
            const TPreparedObject &o = pg.objects[k];
            const bool memo = o.kind == TReportObject::Kind::Memo;
            // An object that draws nothing cannot stand off the page.
            const bool draws = !memo || !o.text.isEmpty() || o.frame.any() || o.fill.isValid();
            if (o.kind == TReportObject::Kind::Picture && o.image.isNull())
                continue;
            TReportMisfit f;
            f.name = o.name;
            f.band = o.band;
            f.page = int(i) + 1;
            f.text = o.text;
            f.rect = o.rect;
            const QRectF r = o.rect.normalized();
            // Compared by its edges: a line has no area, which QRectF::contains refuses.
            const bool inside = r.left() >= area.left() && r.right() <= area.right() && r.top() >= area.top()
                                && r.bottom() <= area.bottom();
            if (draws && !inside) {
                f.kind = TReportMisfit::Kind::OffPage;
                list.push_back(f);
                continue;
            }
            if (!memo || o.text.trimmed().isEmpty())
                continue;
            if (o.cut && !o.mayCut) {
                f.kind = TReportMisfit::Kind::CutText;
                list.push_back(f);
                continue;
            }
            // Laid out again on the output device: the page clips one unit outside the box. A
            // remark shortened to its box must still fit it there.
            if (!o.mayCut || o.shownChars >= 0) {
                drawn.setFont(drawnFont(o.font, &output));
                const QRectF inner = o.rect.adjusted(o.gap, o.gap, -o.gap, -o.gap);
                const QRectF need = drawn.boundingRect(inner, drawnFlags(o) | int(o.align), o.text);
                const QRectF clip = o.rect.adjusted(-1, -1, 1, 1);
                if (need.left() < clip.left() - 0.01 || need.right() > clip.right() + 0.01 ||
                    need.top() < clip.top() - 0.01 || need.bottom() > clip.bottom() + 0.01) {
                    f.kind = TReportMisfit::Kind::CutText;
                    list.push_back(f);
                    continue;
                }
            }
            if (o.shrunk && o.font.pointSizeF() < TReportMisfit::kSmallestReadable * o.designSize - 0.01) {
                f.kind = TReportMisfit::Kind::Small;
                f.size = o.font.pointSizeF();
                f.designSize = o.designSize;
                list.push_back(f);
                continue;
            }
            const QRectF ink = inkOf(o, device);
            for (const TStroke &s : strokes)
                if (s.object != k && crosses(s.line, ink)) {
                    f.kind = TReportMisfit::Kind::Crossed;
                    const TPreparedObject &by = pg.objects[s.object];
                    f.other = by.name.isEmpty() ? QStringLiteral("(%1)").arg(by.band) : by.name;
                    list.push_back(f);
                    break;
                }
        }
    }
    return list;
}

std::vector<TReportShortened> TReport::shortened() const
{
    std::vector<TReportShortened> list;
    for (size_t i = 0; i < m_prepared.size(); ++i)
        for (const TPreparedObject &o : m_prepared[i].objects) {
            if (o.kind != TReportObject::Kind::Memo || o.shownChars < 0)
                continue;
            TReportShortened s;
            s.name = o.name;
            s.band = o.band;
            s.page = int(i) + 1;
            s.fullText = o.fullText;
            s.shown = o.text;
            s.shownChars = o.shownChars;
            s.totalChars = graphemeCount(o.fullText);
            list.push_back(std::move(s));
        }
    return list;
}

// ---------------------------------------------------------------- output

void TReport::renderPage(QPainter &p, int index, double dpi) const
{
    if (index < 0 || index >= pageCount())
        return;
    const auto &page = m_prepared[size_t(index)];
    p.save();
    beginPageUnits(p, dpi);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    const QFont *font = nullptr; // the painter's font, when a memo of this page set it
    QColor textColor;            // the painter's pen for texts, when a memo set it
    // Frame edges are drawn in runs of one pen: a path per edge made most of the page's PDF
    // operators. A run ends before anything that paints an area, so the order on paper stays.
    std::vector<QLineF> edges;
    QPen edgePen;
    auto flushEdges = [&] {
        if (edges.empty())
            return;
        p.setPen(edgePen);
        p.drawLines(edges.data(), int(edges.size()));
        edges.clear();
        textColor = QColor();
    };
    for (const auto &o : page.objects) {
        const QRectF &r = o.rect;
        if (r.right() < 0 || r.bottom() < 0)
            continue; // moved off the page
        if (o.kind != TReportObject::Kind::Memo || o.fill.isValid())
            flushEdges();
        if (o.fill.isValid() && o.kind != TReportObject::Kind::Shape && o.kind != TReportObject::Kind::Line)
            p.fillRect(r, o.fill);
        switch (o.kind) {
        case TReportObject::Kind::Memo:
            if (!o.text.isEmpty()) {
                // Only a text that runs past its box pays for saving, clipping and restoring.
                if (o.clip) {
                    p.save();
                    p.setClipRect(r.adjusted(-1, -1, 1, 1));
                }
                if (!font || !(*font == o.font)) {
                    p.setFont(drawnFont(o.font, p.device()));
                    font = &o.font;
                }
                if (textColor != o.color) {
                    p.setPen(o.color);
                    textColor = o.color;
                }
                const double g = o.gap;
                p.drawText(r.adjusted(g, g, -g, -g), drawnFlags(o), o.text);
                if (o.clip) {
                    p.restore();
                    font = nullptr; // the restore brought back the font and pen of before
                    textColor = QColor();
                }
            }
            break;
        case TReportObject::Kind::Picture:
            if (!o.image.isNull()) {
                QSizeF s = r.size();
                if (o.keepAspect)
                    s = QSizeF(o.image.size()).scaled(r.size(), Qt::KeepAspectRatio);
                QRectF t(r.topLeft(), s);
                if (o.center)
                    t.moveCenter(r.center());
                p.drawImage(t, o.image);
            }
            break;
        case TReportObject::Kind::Line:
            p.setPen(QPen(o.color, std::max(0.5, o.penWidth)));
            p.drawLine(r.topLeft(), r.bottomRight());
            textColor = QColor();
            break;
        case TReportObject::Kind::Shape:
            p.setPen(o.penWidth > 0 ? QPen(o.color, o.penWidth) : QPen(Qt::NoPen));
            p.setBrush(o.fill.isValid() ? QBrush(o.fill) : QBrush(Qt::NoBrush));
            if (o.shape == TShapeView::Shape::Ellipse)
                p.drawEllipse(r);
            else if (o.shape == TShapeView::Shape::RoundRect)
                p.drawRoundedRect(r, 6, 6);
            else
                p.drawRect(r);
            p.setBrush(Qt::NoBrush);
            textColor = QColor();
            break;
        }
        if (o.frame.any()) {
            const QPen pen(o.frame.color, std::max(0.5, o.frame.width));
            if (pen != edgePen)
                flushEdges();
            edgePen = pen;
            if (o.frame.top)
                edges.emplace_back(r.topLeft(), r.topRight());
            if (o.frame.bottom)
                edges.emplace_back(r.bottomLeft(), r.bottomRight());
            if (o.frame.left)
                edges.emplace_back(r.topLeft(), r.bottomLeft());
            if (o.frame.right)
                edges.emplace_back(r.topRight(), r.bottomRight());
        }
    }
    flushEdges();
    p.restore();
}

QImage TReport::renderImage(int index, double dpi) const
{
    if (index < 0 || index >= pageCount())
        return {};
    const QSizeF mm = m_prepared[size_t(index)].sizeMm;
    const QSize px(qRound(mm.width() / 25.4 * dpi), qRound(mm.height() / 25.4 * dpi));
    QImage img(px, QImage::Format_RGB32);
    img.setDotsPerMeterX(qRound(dpi / 0.0254));
    img.setDotsPerMeterY(qRound(dpi / 0.0254));
    img.fill(Qt::white);
    QPainter p(&img);
    renderPage(p, index, dpi);
    return img;
}

bool TReport::exportPng(int index, const QString &path, double dpi) const
{
    const QImage img = renderImage(index, dpi);
    return !img.isNull() && img.save(path, "PNG");
}

namespace {
QPageLayout layoutOf(const TPreparedPage &p)
{
    const QSizeF mm = p.sizeMm;
    const bool land = mm.width() > mm.height();
    const QSizeF portrait = land ? mm.transposed() : mm;
    return QPageLayout(QPageSize(portrait, QPageSize::Millimeter), land ? QPageLayout::Landscape : QPageLayout::Portrait,
                       QMarginsF(0, 0, 0, 0));
}
} // namespace

bool TReport::exportPdf(const QString &path, int resolution)
{
    if (m_prepared.empty()) {
        m_error = QStringLiteral("출력할 페이지가 없습니다.");
        return false;
    }
    QPdfWriter w(path);
    w.setResolution(resolution);
    w.setCreator(QStringLiteral("Tovanel"));
    w.setTitle(name);
    w.setPageLayout(layoutOf(m_prepared[0]));
    QPainter p;
    if (!p.begin(&w)) {
        m_error = QStringLiteral("PDF 파일을 만들 수 없습니다: %1").arg(path);
        return false;
    }
    for (int i = 0; i < pageCount(); ++i) {
        if (i > 0) {
            w.setPageLayout(layoutOf(m_prepared[size_t(i)]));
            w.newPage();
        }
        renderPage(p, i, resolution);
    }
    p.end();
    return true;
}

bool TReport::print(QPrinter &printer) const
{
    if (m_prepared.empty())
        return false;
    printer.setFullPage(true);
    printer.setPageLayout(layoutOf(m_prepared[0]));
    printer.setDocName(name);
    QPainter p;
    if (!p.begin(&printer))
        return false;
    for (int i = 0; i < pageCount(); ++i) {
        if (i > 0) {
            printer.setPageLayout(layoutOf(m_prepared[size_t(i)]));
            printer.newPage();
        }
        renderPage(p, i, printer.resolution());
    }
    p.end();
    return true;
}

bool TReport::printDefault()
{
    if (outputHook())
        return outputHook()(*this, TReportOutput::Print);
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        m_error = QStringLiteral("기본 프린터가 없습니다.");
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    if (!print(printer)) {
        m_error = QStringLiteral("인쇄하지 못했습니다.");
        return false;
    }
    return true;
}

bool TReport::showPreview(QWidget *parent)
{
    if (outputHook())
        return outputHook()(*this, TReportOutput::Preview);
    TReportPreview dlg(*this, parent);
    dlg.exec();
    return true;
}
