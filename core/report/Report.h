#pragma once
// The report engine: a report is pages of bands holding memo, picture, line and shape
// objects. Templates are XML files (reports/README.md); a report can as well be built in
// code with the same classes. Units are pixels at 96 dpi (52.91 units are 14 mm); page
// sizes and margins are in millimetres. prepare() lays the pages out over the data sets
// and variables; the prepared pages go to the preview, a printer, PDF or PNG.

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMap>
#include <QPageLayout>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtNumeric>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class QPrinter;
class QSqlQuery;
class TGridView;
class QWidget;

constexpr double kReportUnitsPerMm = 96.0 / 25.4;

struct TReportFrame
{
    bool left = false, top = false, right = false, bottom = false;
    double width = 1.0;
    QColor color = Qt::black;
    bool any() const { return left || top || right || bottom; }
    void setAll(bool on) { left = top = right = bottom = on; }
};

class TReportObject
{
public:
    enum class Kind { Memo, Picture, Line, Shape };
    explicit TReportObject(Kind k) : m_kind(k) {}
    virtual ~TReportObject() = default;
    Kind kind() const { return m_kind; }

    QString name;
    double left = 0, top = 0, width = 0, height = 0; // units, relative to the band (left from the left margin)
    bool visible = true;
    TReportFrame frame;
    QColor fill; // invalid: transparent

    QRectF rect() const { return {left, top, width, height}; }
    void setBounds(double l, double t, double w, double h) { left = l; top = t; width = w; height = h; }

private:
    Kind m_kind;
};

class TMemoView : public TReportObject
{
public:
    TMemoView() : TReportObject(Kind::Memo) {}
    QString text;            // literal text with [expressions]
    QString fontName = QStringLiteral("굴림");
    double fontSize = 9;     // points
    bool bold = false, italic = false, underline = false;
    QColor color = Qt::black;
    Qt::Alignment hAlign = Qt::AlignLeft;
    Qt::Alignment vAlign = Qt::AlignTop;
    bool wordWrap = true;
    bool stretch = false;    // grows downwards to fit its text
    QString displayFormat;   // "#,##0", "###,##0.##", ",###", ",##0.##;-" ... for numeric values
    double gap = 2;          // inner padding, units
    bool allowExpressions = true; // false: [ ] are plain text
    bool mayCut = false;     // a free remark that may run past its box and be cut there

    void setText(const QString &t) { text = t; }
    void clear() { text.clear(); }
    QFont font() const;
};

class TPictureView : public TReportObject
{
public:
    TPictureView() : TReportObject(Kind::Picture) {}
    QImage image;
    QString dataField;       // expression giving a blob (image bytes), e.g. FRDSTR."ad_logo"
    QString fileName;        // from the template; loaded at load time
    bool keepAspect = true;
    bool center = true;

    bool loadFromFile(const QString &path); // false (and empty) when the file is no picture
    void clear() { image = QImage(); }
};

class TLineView : public TReportObject
{
public:
    TLineView() : TReportObject(Kind::Line) {}
    double penWidth = 1;
    QColor color = Qt::black;
    // Drawn from (left, top) to (left + width, top + height).
};

class TShapeView : public TReportObject
{
public:
    enum class Shape { Rectangle, RoundRect, Ellipse };
    TShapeView() : TReportObject(Kind::Shape) {}
    Shape shape = Shape::Rectangle;
    double penWidth = 1;
    QColor color = Qt::black;
};

enum class TBandType { Title, PageHeader, GroupHeader, MasterData, GroupFooter, Summary, PageFooter };

// A rule of a band, tried for every row it lays out: when the expression's value (as
// trimmed text) is one of `values` (or, with `negate`, none of them), the band gets the
// background `fill` and the named objects take the visibility, position, size, fill and text
// colour given.
// Rules apply in order, so a later rule overrides an earlier one.
struct TBandRule
{
    struct Set {
        QString object;
        int visible = -1;   // -1 unchanged, 0 hidden, 1 shown
        double height = -1; // < 0 unchanged
        QColor fill;        // invalid: unchanged
        // Last, so that sets written as {object, visible, height, fill} keep their meaning.
        double left = qQNaN(), top = qQNaN(), width = qQNaN(); // NaN unchanged
        QColor color;       // a memo's text colour; invalid: unchanged
    };
    QString expression;     // e.g. SQL120."HMCD" (brackets optional)
    QStringList values;
    bool negate = false;
    QColor fill;            // the band's background; invalid: none
    std::vector<Set> sets;
};

class TReportBand
{
public:
    TBandType type = TBandType::MasterData;
    QString name;
    double height = 0;
    bool visible = true;
    QString dataSet;               // master data: the data set's name
    QString condition;             // group header: expression whose change starts a group
    bool printOnFirstPage = true;  // page header
    bool printOnLastPage = true;   // page footer
    std::vector<std::unique_ptr<TReportObject>> objects;
    std::vector<TBandRule> rules;  // per row: background and objects by a field value

    TMemoView *addMemo(const QString &name, double l, double t, double w, double h, const QString &text = {});
    TPictureView *addPicture(const QString &name, double l, double t, double w, double h);
    TLineView *addLine(const QString &name, double l, double t, double w, double h);
    TShapeView *addShape(const QString &name, double l, double t, double w, double h);
    TReportObject *find(const QString &name) const;
};

class TReportPage
{
public:
    QString name;
    QSizeF paperMm{210, 297};           // portrait size
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    double marginLeft = 10, marginTop = 10, marginRight = 10, marginBottom = 10; // mm
    bool visible = true;
    int copies = 1;                     // the page's bands are laid out this many times
    std::vector<std::unique_ptr<TReportBand>> bands;

    TReportBand *addBand(TBandType type, double height, const QString &name = {});
    QSizeF sizeMm() const;              // with the orientation applied
    QSizeF sizeUnits() const { return sizeMm() * kReportUnitsPerMm; }
    double printableWidth() const { return (sizeMm().width() - marginLeft - marginRight) * kReportUnitsPerMm; }
    double printableHeight() const { return (sizeMm().height() - marginTop - marginBottom) * kReportUnitsPerMm; }
};

// Rows in memory: a query result copied at hand-over, or rows built by code.
class TReportDataSet
{
public:
    TReportDataSet() = default;
    explicit TReportDataSet(QStringList fieldNames) : fields(std::move(fieldNames)) {}
    // Every row of the query from its first; a query that can seek back is left on its
    // first row. A forward-only query is read once: handed over again, it throws TDbError.
    static TReportDataSet fromQuery(QSqlQuery &query);
    // The records a grid shows, in view order: fields names the grid's fields to take (empty:
    // every column, hidden ones included, in the grid's column order); names, when given,
    // are the data set's field names in their place.
    static TReportDataSet fromGrid(const TGridView &view, const QStringList &fields = {}, const QStringList &names = {});

    QStringList fields;
    std::vector<QVariantList> rows;
    // The engine's type of each field (QMetaType ids) when read from a query; empty for rows
    // built by code.
    std::vector<int> types;

    void addRow(const QVariantList &row) { rows.push_back(row); }
    int fieldIndex(const QString &field) const; // case-insensitive; -1 when absent
    int rowCount() const { return int(rows.size()); }
};

// One laid-out object on a prepared page; rectangles in units from the paper's top left.
struct TPreparedObject
{
    TReportObject::Kind kind = TReportObject::Kind::Memo;
    QString name;
    QString band;
    QRectF rect;
    QString text;           // memo: the evaluated, formatted text
    QFont font;             // point size as designed, or smaller where the text needed it
    bool shrunk = false;    // memo: printed smaller than designed, so that its text fits
    double designSize = 0;  // memo: the point size the design gives it
    QColor color = Qt::black;
    QColor fill;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = true;
    bool wrapAnywhere = false; // memo: a word wider than the box breaks anywhere
    double gap = 2;
    bool clip = true;       // memo: the text overflows its box and is cut at its edges
    bool singleLine = false; // memo: one line well inside its width, drawn without wrapping
    bool cut = false;        // memo: the clipped text reaches past the box itself, so a part is lost
    bool mayCut = false;     // memo: its text may be cut by design (not a misfit)
    // memo (mayCut): a text longer than its box is shown up to a whole character with the
    // mark kCutMark; shownChars counts the characters (graphemes) before the mark, -1 when
    // the whole text shows, and fullText keeps the text as evaluated.
    int shownChars = -1;
    QString fullText;
    TReportFrame frame;
    QImage image;
    bool keepAspect = true, center = true;
    double penWidth = 1;
    TShapeView::Shape shape = TShapeView::Shape::Rectangle;

    // QFont has no move constructor, so the implied move would not be noexcept and every
    // growth of a page's objects would copy them all; copying a QFont only shares it.
    TPreparedObject() = default;
    TPreparedObject(const TPreparedObject &) = default;
    TPreparedObject(TPreparedObject &&) noexcept = default;
    TPreparedObject &operator=(const TPreparedObject &) = default;
    TPreparedObject &operator=(TPreparedObject &&) noexcept = default;
};

struct TPreparedPage
{
    QString designPage;
    QSizeF sizeMm;
    QRectF printable;       // units from the paper's top left: the paper within its margins
    std::vector<TPreparedObject> objects;

    QSizeF sizeUnits() const { return sizeMm * kReportUnitsPerMm; }
    const TPreparedObject *find(const QString &name) const; // first object of that name
    QStringList texts() const;                              // memo texts in layout order
};

// The mark that ends a free remark shortened to its box.
inline const QString kCutMark = QStringLiteral("\u2026");

// A free remark (mayCut) shown shortened on a prepared page: its object, the text as
// evaluated, and how many of its characters (graphemes) show before the mark.
struct TReportShortened
{
    QString name;
    QString band;
    int page = 0;       // 1-based
    QString fullText;
    QString shown;      // as drawn, the mark included
    int shownChars = 0;
    int totalChars = 0;
};

// What does not fit its paper on a prepared page: a memo whose text runs past its box, an
// object that reaches beyond the printable area, a text printed below kSmallestReadable of
// its designed size to fit, or a text that a line or another object's frame runs through
// (a row that grew while its rule stayed).
struct TReportMisfit
{
    enum class Kind { CutText, OffPage, Small, Crossed };
    static constexpr double kSmallestReadable = 0.8;
    Kind kind = Kind::CutText;
    QString name;           // the object's name (may be empty for code-built objects)
    QString band;
    int page = 0;           // 1-based
    QString text;           // a memo's text
    QRectF rect;            // units from the paper's top left
    QString other;          // Crossed: the line's or frame's object
    double size = 0;        // Small: the printed point size, of designSize
    double designSize = 0;
    QString describe() const;
};

enum class TReportOutput { Preview, Print };

class TReport
{
public:
    TReport();
    ~TReport();
    TReport(const TReport &) = delete;
    TReport &operator=(const TReport &) = delete;

    // Replaces the design with the template; false with lastError() when the file is
    // missing or malformed (the design is then empty).
    bool loadFromFile(const QString &path);
    bool loadFromXml(const QByteArray &xml);
    // The design as a template (reports/README.md), for writing a layout built in code
    // out as its template file; loadFromXml of it gives the same design.
    QByteArray toXml() const;
    void clear();                        // design, variables, data sets and prepared pages
    QString lastError() const { return m_error; }

    TReportPage *addPage(const QString &name = {});
    const std::vector<std::unique_ptr<TReportPage>> &pages() const { return m_pages; }

    // Named objects, bands and pages, searched over the whole design.
    TReportObject *findObject(const QString &name) const;
    TMemoView *findMemo(const QString &name) const;
    TPictureView *findPicture(const QString &name) const;
    TReportBand *findBand(const QString &name) const;
    TReportPage *findPage(const QString &name) const;
    // Convenience for screens: sets the memo's text; false when there is no such memo.
    bool setMemoText(const QString &name, const QString &text);

    void setVariable(const QString &name, const QVariant &value);
    QVariant variable(const QString &name) const { return m_vars.value(name); }
    const QMap<QString, QVariant> &variables() const { return m_vars; }

    void setDataSet(const QString &name, TReportDataSet data);
    void setDataSet(const QString &name, QSqlQuery &query);
    const TReportDataSet *dataSet(const QString &name) const;

    // Lays out every visible page; false with lastError() on an unknown data set, field or
    // variable in an expression. Two passes when "[Total Pages]" is used.
    bool prepare();
    const std::vector<TPreparedPage> &preparedPages() const { return m_prepared; }
    // After prepare(): the memos whose text runs past their box (but for those marked
    // mayCut), the drawn objects that reach beyond their page's printable area, the memos
    // printed below kSmallestReadable of their size and the texts a line or frame crosses.
    std::vector<TReportMisfit> misfits() const;
    // The same, with every memo's text laid out again as the page draws it on a device of
    // dpi dots to the inch (a printer at 300 or 600, the preview at its zoom).
    std::vector<TReportMisfit> misfits(double dpi) const;
    // After prepare(): the free remarks shown shortened to their box, page by page. misfits(dpi)
    // lists one whose shortened text still runs past its box on that device.
    std::vector<TReportShortened> shortened() const;
    int pageCount() const { return int(m_prepared.size()); }

    // Output of the prepared pages (prepare first).
    void renderPage(QPainter &painter, int index, double deviceDpi) const; // painter at the paper's top left
    QImage renderImage(int index, double dpi = 96) const;
    bool exportPdf(const QString &path, int resolution = 600);
    bool exportPng(int index, const QString &path, double dpi = 96) const;
    bool print(QPrinter &printer) const;
    // The default printer, no dialog; false with lastError() when there is none.
    bool printDefault();
    // Modal preview (zoom, pages, print, PDF); true when it was shown.
    bool showPreview(QWidget *parent = nullptr);

    // Tests and tools replace the preview and the printer: the hook gets the report and
    // the output asked for, and its answer is returned instead.
    using OutputHook = std::function<bool(TReport &, TReportOutput)>;
    static void setOutputHook(OutputHook hook);
    // A hook is set: it stands for the preview and the printer.
    static bool hasOutputHook();

    // Delphi-style number format: sections "pos;neg;zero", '0' and '#' digits, ','
    // thousands, '.' decimals, half away from zero.
    static QString formatFloat(const QString &format, double value);

    QString name;

private:
    friend class TReportLoader;
    friend class TReportEngine;
    bool needsTotalPages() const;
    std::vector<std::unique_ptr<TReportPage>> m_pages;
    QMap<QString, QVariant> m_vars;
    std::vector<std::pair<QString, TReportDataSet>> m_data;
    std::vector<TPreparedPage> m_prepared;
    QString m_error;
};
