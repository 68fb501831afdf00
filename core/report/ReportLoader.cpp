// Reading report templates (the format is described in reports/README.md).

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "core/Paths.h"
#include "core/report/Report.h"
#include "core/report/ReportExpr.h"

// Reads a report template from XML into a TReport and writes a TReport back as XML.
// TReport::loadFromXml and loadFromFile clear the report and run a TReportLoader, whose readers
// descend from report to page, band, and rule or object, and add each part to the report as they
// go. Errors are thrown from any depth and caught in run, which stores the message; the load
// functions then clear the half-built design. TReport::toXml walks the same tree in the other
// direction and mostly leaves out values that equal the reader's defaults, so defaults and element
// names must agree on both sides.
class TReportLoader
{
public:
    TReportLoader(TReport &r, QXmlStreamReader &x, QString baseFolder) : rep(r), xml(x), base(std::move(baseFolder)) {}

    // The one place where the loader's exceptions are caught: QString from fail and
    // TReportExprError from the expression parser. On false the report may hold a partial design,
    // which the caller has to clear.
    bool run()
    {
        try {
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isStartElement()) {
                    if (xml.name() != u"report")
                        fail(QStringLiteral("최상위 요소는 <report> 이어야 합니다"));
                    readReport();
                    break;
                }
            }
            // readNextStartElement also returns false on malformed XML, so the read loops end as
            // if the element had closed and the error must be asked for here. It comes before the
            // page test, otherwise a file broken ahead of its first page would be reported as
            // having no pages.
            if (xml.hasError())
                throw QString(xml.errorString());
            if (rep.m_pages.empty())
                fail(QStringLiteral("페이지가 없습니다"));
            return true;
        } catch (const QString &why) {
            // The position is where the reader stands when the error is caught, so it can lie
            // behind the attribute at fault.
            rep.m_error = QStringLiteral("보고서 양식 오류 (%1행 %2열): %3").arg(xml.lineNumber()).arg(xml.columnNumber()).arg(why);
            return false;
        } catch (const TReportExprError &e) {
            rep.m_error = QStringLiteral("보고서 양식 오류 (%1행): %2").arg(xml.lineNumber()).arg(e.text);
            return false;
        }
    }

private:
    TReport &rep;
    QXmlStreamReader &xml;
    QString base;

    // Throws the bare message; run adds the line and column. As it never returns, callers need no
    // return value after it.
    [[noreturn]] void fail(const QString &why) { throw why; }

    // The default stands in only for an absent attribute. One that is present but empty comes back
    // empty, so paper="" is an unknown paper and not A4. num, flag and color treat empty like
    // absent.
    QString attr(const char *n, const QString &def = {}) const
    {
        const auto a = xml.attributes();
        return a.hasAttribute(QLatin1String(n)) ? a.value(QLatin1String(n)).toString() : def;
    }
    double num(const char *n, double def = 0)
    {
        const QString s = attr(n);
        if (s.isEmpty())
            return def;
        bool ok = false;
        const double v = s.toDouble(&ok);
        if (!ok)
            fail(QStringLiteral("%1=\"%2\" 는 숫자가 아닙니다").arg(QLatin1String(n), s));
        return v;
    }
    bool flag(const char *n, bool def)
    {
        const QString s = attr(n).trimmed().toLower();
        if (s.isEmpty())
            return def;
        if (s == u"true" || s == u"1" || s == u"yes")
            return true;
        if (s == u"false" || s == u"0" || s == u"no")
            return false;
        fail(QStringLiteral("%1=\"%2\" 는 true/false 가 아닙니다").arg(QLatin1String(n), s));
    }
    // Has three outcomes besides an error: absent gives the default, "none" gives an invalid
    // colour, which means transparent or unchanged depending on the field, and anything else must
    // be a colour QColor can read.
    QColor color(const char *n, const QColor &def)
    {
        const QString s = attr(n);
        if (s.isEmpty())
            return def;
        if (s.compare(u"none", Qt::CaseInsensitive) == 0)
            return {};
        QColor c = QColor::fromString(s);
        if (!c.isValid())
            fail(QStringLiteral("%1=\"%2\" 는 색이 아닙니다").arg(QLatin1String(n), s));
        return c;
    }

    void readReport()
    {
        rep.name = attr("name");
        while (xml.readNextStartElement()) {
            if (xml.name() == u"variable") {
                const QString n = attr("name");
                if (n.isEmpty())
                    fail(QStringLiteral("<variable> 에 name 이 없습니다"));
                // The value is stored as text even when it looks like a number; arithmetic in an
                // expression converts it later.
                rep.setVariable(n, attr("value"));
                // Moves to the element's end tag. Without it the next readNextStartElement would
                // meet that end tag, return false and end the loop after the first variable.
                xml.skipCurrentElement();
            } else if (xml.name() == u"page") {
                readPage();
            } else {
                fail(QStringLiteral("알 수 없는 요소 <%1>").arg(xml.name()));
            }
        }
    }

    void readPage()
    {
        // The report owns the page from here on, before its attributes are checked. A failure
        // further down leaves it there until the load function clears the report.
        TReportPage *pg = rep.addPage(attr("name"));
        const QString paper = attr("paper", QStringLiteral("A4")).toUpper();
        // Portrait sizes in millimetres. The orientation is kept apart and applied by the page's
        // sizeMm, so landscape must not swap the numbers here.
        static const QMap<QString, QSizeF> sizes{{QStringLiteral("A4"), {210, 297}}, {QStringLiteral("A3"), {297, 420}},
                                                 {QStringLiteral("A5"), {148, 210}}, {QStringLiteral("B4"), {257, 364}},
                                                 {QStringLiteral("B5"), {182, 257}}, {QStringLiteral("LETTER"), {215.9, 279.4}}};
        if (paper == u"CUSTOM") {
            pg->paperMm = QSizeF(num("paperWidth"), num("paperHeight"));
            if (pg->paperMm.width() <= 0 || pg->paperMm.height() <= 0)
                fail(QStringLiteral("paperWidth, paperHeight 가 필요합니다"));
        } else if (sizes.contains(paper)) {
            pg->paperMm = sizes.value(paper);
        } else {
            fail(QStringLiteral("알 수 없는 용지 \"%1\"").arg(paper));
        }
        const QString ori = attr("orientation", QStringLiteral("portrait")).toLower();
        if (ori != u"portrait" && ori != u"landscape")
            fail(QStringLiteral("orientation 은 portrait 또는 landscape 입니다"));
        pg->orientation = ori == u"landscape" ? QPageLayout::Landscape : QPageLayout::Portrait;
        pg->marginLeft = num("marginLeft", 10);
        pg->marginTop = num("marginTop", 10);
        pg->marginRight = num("marginRight", 10);
        pg->marginBottom = num("marginBottom", 10);
        pg->visible = flag("visible", true);
        // A fraction is cut off: 2.7 gives 2.
        pg->copies = int(num("copies", 1));
        while (xml.readNextStartElement()) {
            if (xml.name() != u"band")
                fail(QStringLiteral("<page> 안에는 <band> 만 옵니다 (<%1>)").arg(xml.name()));
            readBand(*pg);
        }
        // Counts the group headers waiting for a data band. Two headers, a data band and one
        // footer pass, since a group may go without a footer; a data band followed by a footer but
        // preceded by no header fails, as 1 > 0.
        int headers = 0;
        for (size_t i = 0; i < pg->bands.size(); ++i) {
            const auto t = pg->bands[i]->type;
            if (t == TBandType::GroupHeader)
                ++headers;
            else if (t == TBandType::MasterData) {
                // Only the footers that directly follow the data band belong to it; the count
                // stops at the first band of another type.
                size_t j = i + 1;
                int footers = 0;
                while (j < pg->bands.size() && pg->bands[j]->type == TBandType::GroupFooter)
                    ++footers, ++j;
                if (footers > headers)
                    fail(QStringLiteral("그룹 머리 없는 그룹 바닥 (%1)").arg(pg->bands[i]->name));
                // The next data band starts its own set of groups.
                headers = 0;
            }
        }
        // Headers left over after the last data band have no rows to group.
        if (headers > 0)
            fail(QStringLiteral("데이터 밴드 없는 그룹 머리"));
    }

    void readBand(TReportPage &pg)
    {
        // The names are matched in lower case and have their counterpart in bandTypes of toXml; a
        // new band type needs an entry in both.
        static const QMap<QString, TBandType> types{
            {QStringLiteral("title"), TBandType::Title},           {QStringLiteral("pageheader"), TBandType::PageHeader},
            {QStringLiteral("groupheader"), TBandType::GroupHeader}, {QStringLiteral("masterdata"), TBandType::MasterData},
            {QStringLiteral("groupfooter"), TBandType::GroupFooter}, {QStringLiteral("summary"), TBandType::Summary},
            {QStringLiteral("pagefooter"), TBandType::PageFooter}};
        const QString t = attr("type").toLower();
        if (!types.contains(t))
            fail(QStringLiteral("알 수 없는 밴드 종류 \"%1\"").arg(t));
        // The pointer stays valid while more bands are added, because the page holds them by
        // unique_ptr and only those pointers move when the vector grows.
        TReportBand *b = pg.addBand(types.value(t), num("height", 0), attr("name"));
        b->visible = flag("visible", true);
        b->dataSet = attr("dataset");
        b->condition = attr("condition");
        b->printOnFirstPage = flag("printOnFirstPage", true);
        b->printOnLastPage = flag("printOnLastPage", true);
        if (b->type == TBandType::MasterData && b->dataSet.isEmpty())
            fail(QStringLiteral("데이터 밴드 %1 에 dataset 이 없습니다").arg(b->name));
        if (b->type == TBandType::GroupHeader) {
            if (b->condition.trimmed().isEmpty())
                fail(QStringLiteral("그룹 머리 %1 에 condition 이 없습니다").arg(b->name));
            // The brackets are optional in a template but unknown to the expression parser, so one
            // outer pair is removed for the check: [DS."F"] is parsed as DS."F". The condition
            // itself is stored as written.
            QString c = b->condition.trimmed();
            if (c.startsWith(u'[') && c.endsWith(u']'))
                c = c.mid(1, c.size() - 2);
            parseReportExpr(c); // syntax errors now, not at print time
        }
        // Rules and objects may be mixed. Whatever is not a rule goes to readObject, which refuses
        // element names it doesn't know.
        while (xml.readNextStartElement()) {
            if (xml.name() == u"rule")
                readRule(*b);
            else
                readObject(*b);
        }
    }

    // <rule field="DS.&quot;F&quot;" values="a,b" not="false" fill="#RRGGBB">
    //   <set object="Name" visible="true" left="0" top="15" width="255" height="30" fill="#RRGGBB" color="#RRGGBB"/> ... </rule>
    void readRule(TReportBand &b)
    {
        TBandRule r;
        r.expression = attr("field");
        if (r.expression.trimmed().isEmpty())
            fail(QStringLiteral("밴드 %1 의 <rule> 에 field 가 없습니다").arg(b.name));
        QString c = r.expression.trimmed();
        if (c.startsWith(u'[') && c.endsWith(u']'))
            c = c.mid(1, c.size() - 2);
        parseReportExpr(c); // syntax errors now, not at print time
        // The comma always separates, so a value can't contain one. Blanks around values are
        // dropped: "a, b" gives a and b. A missing attribute leaves a single empty value, so such
        // a rule matches a blank field.
        r.values = attr("values").split(u',');
        for (QString &v : r.values)
            v = v.trimmed();
        r.negate = flag("not", false);
        r.fill = color("fill", QColor());
        while (xml.readNextStartElement()) {
            if (xml.name() != u"set")
                fail(QStringLiteral("<rule> 안에는 <set> 만 옵니다 (<%1>)").arg(xml.name()));
            TBandRule::Set s;
            s.object = attr("object");
            if (s.object.isEmpty())
                fail(QStringLiteral("<set> 에 object 가 없습니다"));
            // The attributes are tested for presence first, because a set must tell "not given"
            // from a real 0 or false. Fields not given keep the markers of TBandRule::Set: -1 for
            // visible and height, NaN for left, top and width.
            if (!attr("visible").isEmpty())
                s.visible = flag("visible", true) ? 1 : 0;
            if (!attr("height").isEmpty())
                s.height = num("height");
            if (!attr("left").isEmpty())
                s.left = num("left");
            if (!attr("top").isEmpty())
                s.top = num("top");
            if (!attr("width").isEmpty())
                s.width = num("width");
            // An invalid colour means unchanged in a set, so "none" has the same effect as leaving
            // the attribute out and doesn't remove a fill.
            s.fill = color("fill", QColor());
            s.color = color("color", QColor());
            r.sets.push_back(s);
            // Passes the end tag of the set, so that the loop goes on to the next one.
            xml.skipCurrentElement();
        }
        // Appended in document order, which decides the rule that wins when several match.
        b.rules.push_back(std::move(r));
    }

    // Reads the attributes that the object types share. It must run while the reader still stands
    // on the object's start tag, before its text or end tag is read.
    void readCommon(TReportObject &o)
    {
        o.name = attr("name");
        o.setBounds(num("left"), num("top"), num("width"), num("height"));
        o.visible = flag("visible", true);
        o.fill = color("fill", QColor());
        // Spaces are removed and case is ignored, so "Left, Top" works. "all" and "none" count
        // only when they stand alone; within a list, as in "left,none", they are refused like an
        // unknown side, and so is the empty entry after a trailing comma.
        const QString f = attr("frame").toLower().remove(u' ');
        if (f == u"all")
            o.frame.setAll(true);
        else if (!f.isEmpty() && f != u"none")
            for (const QString &side : f.split(u',')) {
                if (side == u"left")
                    o.frame.left = true;
                else if (side == u"top")
                    o.frame.top = true;
                else if (side == u"right")
                    o.frame.right = true;
                else if (side == u"bottom")
                    o.frame.bottom = true;
                else
                    fail(QStringLiteral("알 수 없는 frame \"%1\"").arg(side));
            }
        o.frame.width = num("frameWidth", 1);
        o.frame.color = color("frameColor", Qt::black);
    }

    // Each branch first adds an empty object to the band, which owns it, then fills it in, and
    // finally moves the reader to the object's end tag so that readBand can go on to the next
    // element.
    void readObject(TReportBand &b)
    {
        // A view into the reader's own buffer, good only until the reader moves on; the
        // comparisons and the error message below use it before that.
        const auto n = xml.name();
        if (n == u"memo") {
            auto *m = b.addMemo({}, 0, 0, 0, 0);
            readCommon(*m);
            m->fontName = attr("font", m->fontName);
            m->fontSize = num("size", 9);
            const QString st = attr("style").toLower();
            // Looks for the words anywhere in the attribute, so "bold,italic" and "bold italic"
            // both work, and other words are ignored.
            m->bold = st.contains(u"bold");
            m->italic = st.contains(u"italic");
            m->underline = st.contains(u"underline");
            m->color = color("color", Qt::black);
            const QString h = attr("halign", QStringLiteral("left")).toLower();
            // An unknown alignment falls back to left, and in the vertical case to top, without an
            // error, unlike the page orientation or the shape kind.
            m->hAlign = h == u"center" ? Qt::AlignHCenter : h == u"right" ? Qt::AlignRight : h == u"justify" ? Qt::AlignJustify : Qt::AlignLeft;
            const QString v = attr("valign", QStringLiteral("top")).toLower();
            m->vAlign = v == u"center" ? Qt::AlignVCenter : v == u"bottom" ? Qt::AlignBottom : Qt::AlignTop;
            m->wordWrap = flag("wordwrap", true);
            m->stretch = flag("stretch", false);
            m->displayFormat = attr("format");
            m->gap = num("gap", 2);
            m->allowExpressions = flag("expressions", true);
            m->mayCut = attr("overflow").compare(u"cut", Qt::CaseInsensitive) == 0;
            // Must come after the attributes, because it moves the reader to the memo's end tag;
            // that is also why no skipCurrentElement follows. A child element inside the memo
            // becomes an XML error, which run reports.
            m->text = xml.readElementText();
            // Only the exception matters here; the parsed template is thrown away. With
            // expressions switched off, brackets are plain text and a lone '[' is accepted.
            if (m->allowExpressions && m->text.contains(u'['))
                parseMemoTemplate(m->text); // syntax errors now, not at print time
        } else if (n == u"picture") {
            auto *p = b.addPicture({}, 0, 0, 0, 0);
            readCommon(*p);
            p->dataField = attr("field");
            // Kept beside the loaded image, since toXml writes the name.
            p->fileName = attr("file");
            p->keepAspect = flag("keepAspect", true);
            p->center = flag("center", true);
            if (!p->fileName.isEmpty()) {
                // Relative names are resolved against the program folder handed to the
                // constructor, not the folder of the template.
                const QString path = QFileInfo(p->fileName).isAbsolute() ? p->fileName : QDir(base).filePath(p->fileName);
                p->loadFromFile(path); // a missing picture prints empty
            }
            xml.skipCurrentElement();
        } else if (n == u"line") {
            auto *l = b.addLine({}, 0, 0, 0, 0);
            readCommon(*l);
            l->penWidth = num("pen", 1);
            l->color = color("color", Qt::black);
            xml.skipCurrentElement();
        } else if (n == u"shape") {
            auto *s = b.addShape({}, 0, 0, 0, 0);
            readCommon(*s);
            const QString k = attr("kind", QStringLiteral("rectangle")).toLower();
            if (k == u"rectangle")
                s->shape = TShapeView::Shape::Rectangle;
            else if (k == u"roundrect")
                s->shape = TShapeView::Shape::RoundRect;
            else if (k == u"ellipse")
                s->shape = TShapeView::Shape::Ellipse;
            else
                fail(QStringLiteral("알 수 없는 도형 \"%1\"").arg(k));
            s->penWidth = num("pen", 1);
            s->color = color("color", Qt::black);
            xml.skipCurrentElement();
        } else {
            fail(QStringLiteral("알 수 없는 요소 <%1>").arg(n));
        }
    }
};

// Clearing comes first and also drops variables and data sets, so callers set theirs after
// loading. Variables named in the template are then already present and can be overwritten.
bool TReport::loadFromXml(const QByteArray &data)
{
    clear();
    QXmlStreamReader xml(data);
    TReportLoader l(*this, xml, TPaths::programFolder());
    if (!l.run()) {
        // The message is copied before the second clear and put back after it, so that lastError()
        // still gives the reason when the design is empty again.
        const QString e = m_error;
        clear();
        m_error = e;
        return false;
    }
    return true;
}

// Behaves like loadFromXml once the bytes are read. A missing or unreadable file also clears the
// report, so the previous design can't be printed by mistake in its place.
bool TReport::loadFromFile(const QString &path)
{
    QFile f(path);
    if (!f.exists()) {
        // The error is set after the clear, so the clear can't wipe it.
        clear();
        m_error = QStringLiteral("보고서 양식 파일이 없습니다: %1").arg(path);
        return false;
    }
    if (!f.open(QIODevice::ReadOnly)) {
        clear();
        m_error = QStringLiteral("보고서 양식 파일을 읽을 수 없습니다: %1").arg(path);
        return false;
    }
    const QByteArray data = f.readAll();
    clear();
    QXmlStreamReader xml(data);
    TReportLoader l(*this, xml, TPaths::programFolder());
    if (!l.run()) {
        const QString e = m_error;
        clear();
        m_error = e;
        return false;
    }
    return true;
}

namespace {

// Two decimals with a '.' in any locale, as the reader's num expects. Finer positions are rounded:
// 33.333 is written as 33.33.
QString num(double v) { return QString::number(v, 'f', 2); }

// A valid colour is written as #rrggbb, which carries no alpha; "none" is read back by color as an
// invalid colour.
QString colorText(const QColor &c) { return c.isValid() ? c.name() : QStringLiteral("none"); }

// The counterpart of readCommon. It must be called directly after writeStartElement, because
// attributes can't be added once text or a child has been written.
void writeCommon(QXmlStreamWriter &w, const TReportObject &o)
{
    w.writeAttribute(QStringLiteral("name"), o.name);
    w.writeAttribute(QStringLiteral("left"), num(o.left));
    w.writeAttribute(QStringLiteral("top"), num(o.top));
    w.writeAttribute(QStringLiteral("width"), num(o.width));
    w.writeAttribute(QStringLiteral("height"), num(o.height));
    if (!o.visible)
        w.writeAttribute(QStringLiteral("visible"), QStringLiteral("false"));
    if (o.fill.isValid())
        w.writeAttribute(QStringLiteral("fill"), colorText(o.fill));
    // Without a drawn side, the frame's width and colour are not written either. Width 1 and black
    // are left out because readCommon assumes them.
    if (o.frame.any()) {
        QStringList sides;
        if (o.frame.left && o.frame.top && o.frame.right && o.frame.bottom)
            sides << QStringLiteral("all");
        else
            for (const auto &[on, side] : {std::pair{o.frame.left, "left"}, {o.frame.top, "top"}, {o.frame.right, "right"}, {o.frame.bottom, "bottom"}})
                if (on)
                    sides << QString::fromLatin1(side);
        w.writeAttribute(QStringLiteral("frame"), sides.join(QLatin1Char(',')));
        if (o.frame.width != 1)
            w.writeAttribute(QStringLiteral("frameWidth"), num(o.frame.width));
        if (o.frame.color != QColor(Qt::black))
            w.writeAttribute(QStringLiteral("frameColor"), colorText(o.frame.color));
    }
}

} // namespace

// Writes the tree in document order: variables, then pages with their bands, and in each band the
// rules before the objects. Attributes left out here depend on the defaults in TReportLoader, so
// changing a default there changes the meaning of templates already written.
QByteArray TReport::toXml() const
{
    static const QMap<TBandType, QString> bandTypes{{TBandType::Title, QStringLiteral("title")},
                                                    {TBandType::PageHeader, QStringLiteral("pageheader")},
                                                    {TBandType::GroupHeader, QStringLiteral("groupheader")},
                                                    {TBandType::MasterData, QStringLiteral("masterdata")},
                                                    {TBandType::GroupFooter, QStringLiteral("groupfooter")},
                                                    {TBandType::Summary, QStringLiteral("summary")},
                                                    {TBandType::PageFooter, QStringLiteral("pagefooter")}};
    QByteArray out;
    QXmlStreamWriter w(&out);
    // Adds line breaks and indentation only between elements, so the text of a memo is not altered
    // by it.
    w.setAutoFormatting(true);
    w.setAutoFormattingIndent(2);
    w.writeStartDocument();
    w.writeStartElement(QStringLiteral("report"));
    w.writeAttribute(QStringLiteral("name"), name);
    // QMap iterates in key order, so the same variables come out in the same order each time.
    // Values are written as text and are text again after loading.
    for (auto it = m_vars.cbegin(); it != m_vars.cend(); ++it) {
        w.writeStartElement(QStringLiteral("variable"));
        w.writeAttribute(QStringLiteral("name"), it.key());
        w.writeAttribute(QStringLiteral("value"), it.value().toString());
        w.writeEndElement();
    }
    for (const auto &pg : m_pages) {
        w.writeStartElement(QStringLiteral("page"));
        w.writeAttribute(QStringLiteral("name"), pg->name);
        // Only A4 is written by name. Other sizes go out in millimetres, Letter for example as
        // custom with 215.90 by 279.40, which readPage turns back into the same size. paperMm is
        // the portrait size, so a landscape A4 page is still A4.
        if (pg->paperMm == QSizeF(210, 297)) {
            w.writeAttribute(QStringLiteral("paper"), QStringLiteral("A4"));
        } else {
            w.writeAttribute(QStringLiteral("paper"), QStringLiteral("custom"));
            w.writeAttribute(QStringLiteral("paperWidth"), num(pg->paperMm.width()));
            w.writeAttribute(QStringLiteral("paperHeight"), num(pg->paperMm.height()));
        }
        w.writeAttribute(QStringLiteral("orientation"),
                         pg->orientation == QPageLayout::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"));
        w.writeAttribute(QStringLiteral("marginLeft"), num(pg->marginLeft));
        w.writeAttribute(QStringLiteral("marginTop"), num(pg->marginTop));
        w.writeAttribute(QStringLiteral("marginRight"), num(pg->marginRight));
        w.writeAttribute(QStringLiteral("marginBottom"), num(pg->marginBottom));
        if (!pg->visible)
            w.writeAttribute(QStringLiteral("visible"), QStringLiteral("false"));
        if (pg->copies != 1)
            w.writeAttribute(QStringLiteral("copies"), QString::number(pg->copies));
        for (const auto &b : pg->bands) {
            w.writeStartElement(QStringLiteral("band"));
            w.writeAttribute(QStringLiteral("type"), bandTypes.value(b->type));
            w.writeAttribute(QStringLiteral("name"), b->name);
            w.writeAttribute(QStringLiteral("height"), num(b->height));
            if (!b->visible)
                w.writeAttribute(QStringLiteral("visible"), QStringLiteral("false"));
            if (!b->dataSet.isEmpty())
                w.writeAttribute(QStringLiteral("dataset"), b->dataSet);
            if (!b->condition.isEmpty())
                w.writeAttribute(QStringLiteral("condition"), b->condition);
            if (!b->printOnFirstPage)
                w.writeAttribute(QStringLiteral("printOnFirstPage"), QStringLiteral("false"));
            if (!b->printOnLastPage)
                w.writeAttribute(QStringLiteral("printOnLastPage"), QStringLiteral("false"));
            // The band's rules, so that a layout built in code keeps its row colours and
            // object changes when it is written out as a template.
            for (const TBandRule &r : b->rules) {
                w.writeStartElement(QStringLiteral("rule"));
                w.writeAttribute(QStringLiteral("field"), r.expression);
                // Values built in code must not contain a comma, as readRule would split them
                // there.
                w.writeAttribute(QStringLiteral("values"), r.values.join(QLatin1Char(',')));
                if (r.negate)
                    w.writeAttribute(QStringLiteral("not"), QStringLiteral("true"));
                if (r.fill.isValid())
                    w.writeAttribute(QStringLiteral("fill"), colorText(r.fill));
                for (const TBandRule::Set &s : r.sets) {
                    w.writeStartElement(QStringLiteral("set"));
                    w.writeAttribute(QStringLiteral("object"), s.object);
                    // -1 stands for unchanged and is left out, so that reading it back gives -1
                    // again; 0 and 1 become false and true.
                    if (s.visible >= 0)
                        w.writeAttribute(QStringLiteral("visible"), s.visible ? QStringLiteral("true") : QStringLiteral("false"));
                    // NaN marks an unchanged value and can't be found by comparing, since NaN is
                    // not equal even to itself. Zero and negative positions are real values and
                    // are written.
                    if (!qIsNaN(s.left))
                        w.writeAttribute(QStringLiteral("left"), num(s.left));
                    if (!qIsNaN(s.top))
                        w.writeAttribute(QStringLiteral("top"), num(s.top));
                    if (!qIsNaN(s.width))
                        w.writeAttribute(QStringLiteral("width"), num(s.width));
                    // Height uses a negative number as its mark for unchanged, so 0 is still
                    // written.
                    if (s.height >= 0)
                        w.writeAttribute(QStringLiteral("height"), num(s.height));
                    if (s.fill.isValid())
                        w.writeAttribute(QStringLiteral("fill"), colorText(s.fill));
                    w.writeEndElement();
                }
                w.writeEndElement();
            }
            for (const auto &o : b->objects) {
                // The casts below rely on kind() matching the real class, which holds because
                // TMemoView, TPictureView, TLineView and TShapeView pass their own kind to the
                // base constructor.
                switch (o->kind()) {
                case TReportObject::Kind::Memo: {
                    const auto &m = static_cast<const TMemoView &>(*o);
                    w.writeStartElement(QStringLiteral("memo"));
                    writeCommon(w, m);
                    w.writeAttribute(QStringLiteral("font"), m.fontName);
                    w.writeAttribute(QStringLiteral("size"), num(m.fontSize));
                    QStringList style;
                    if (m.bold)
                        style << QStringLiteral("bold");
                    if (m.italic)
                        style << QStringLiteral("italic");
                    if (m.underline)
                        style << QStringLiteral("underline");
                    if (!style.isEmpty())
                        w.writeAttribute(QStringLiteral("style"), style.join(QLatin1Char(',')));
                    if (m.color != QColor(Qt::black))
                        w.writeAttribute(QStringLiteral("color"), colorText(m.color));
                    // hAlign is a set of flags, so the bits are tested one after another; with
                    // none of the three set, the memo is left aligned.
                    w.writeAttribute(QStringLiteral("halign"), m.hAlign & Qt::AlignHCenter ? QStringLiteral("center")
                                                               : m.hAlign & Qt::AlignRight ? QStringLiteral("right")
                                                               : m.hAlign & Qt::AlignJustify ? QStringLiteral("justify")
                                                                                              : QStringLiteral("left"));
                    w.writeAttribute(QStringLiteral("valign"), m.vAlign & Qt::AlignVCenter ? QStringLiteral("center")
                                                               : m.vAlign & Qt::AlignBottom ? QStringLiteral("bottom")
                                                                                             : QStringLiteral("top"));
                    if (!m.wordWrap)
                        w.writeAttribute(QStringLiteral("wordwrap"), QStringLiteral("false"));
                    if (m.stretch)
                        w.writeAttribute(QStringLiteral("stretch"), QStringLiteral("true"));
                    if (!m.displayFormat.isEmpty())
                        w.writeAttribute(QStringLiteral("format"), m.displayFormat);
                    if (m.gap != 2)
                        w.writeAttribute(QStringLiteral("gap"), num(m.gap));
                    if (!m.allowExpressions)
                        w.writeAttribute(QStringLiteral("expressions"), QStringLiteral("false"));
                    if (m.mayCut)
                        w.writeAttribute(QStringLiteral("overflow"), QStringLiteral("cut"));
                    // Written last, because no attribute may follow text. The writer escapes
                    // characters such as < and &, so expressions with <Name> survive.
                    w.writeCharacters(m.text);
                    w.writeEndElement();
                    break;
                }
                case TReportObject::Kind::Picture: {
                    const auto &p = static_cast<const TPictureView &>(*o);
                    w.writeStartElement(QStringLiteral("picture"));
                    writeCommon(w, p);
                    // Only the field and the file name are written, not the pixels held in image;
                    // after loading, the picture comes from one of those two again.
                    if (!p.dataField.isEmpty())
                        w.writeAttribute(QStringLiteral("field"), p.dataField);
                    if (!p.fileName.isEmpty())
                        w.writeAttribute(QStringLiteral("file"), p.fileName);
                    if (!p.keepAspect)
                        w.writeAttribute(QStringLiteral("keepAspect"), QStringLiteral("false"));
                    if (!p.center)
                        w.writeAttribute(QStringLiteral("center"), QStringLiteral("false"));
                    w.writeEndElement();
                    break;
                }
                case TReportObject::Kind::Line: {
                    const auto &l = static_cast<const TLineView &>(*o);
                    w.writeStartElement(QStringLiteral("line"));
                    writeCommon(w, l);
                    // Pen and colour are written for lines and shapes even when they equal the
                    // defaults.
                    w.writeAttribute(QStringLiteral("pen"), num(l.penWidth));
                    w.writeAttribute(QStringLiteral("color"), colorText(l.color));
                    w.writeEndElement();
                    break;
                }
                case TReportObject::Kind::Shape: {
                    const auto &s = static_cast<const TShapeView &>(*o);
                    w.writeStartElement(QStringLiteral("shape"));
                    writeCommon(w, s);
                    // The names must be those readObject accepts, since it refuses an unknown
                    // shape kind.
                    w.writeAttribute(QStringLiteral("kind"), s.shape == TShapeView::Shape::Ellipse     ? QStringLiteral("ellipse")
                                                             : s.shape == TShapeView::Shape::RoundRect ? QStringLiteral("roundrect")
                                                                                                       : QStringLiteral("rectangle"));
                    w.writeAttribute(QStringLiteral("pen"), num(s.penWidth));
                    w.writeAttribute(QStringLiteral("color"), colorText(s.color));
                    w.writeEndElement();
                    break;
                }
                }
            }
            w.writeEndElement();
        }
        w.writeEndElement();
    }
    w.writeEndElement();
    w.writeEndDocument();
    return out;
}
