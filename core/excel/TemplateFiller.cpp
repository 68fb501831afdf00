/*
 * Fills a workbook template cell by cell and writes the result to new files, with the rest of the
 * package carried over as it was. Opening makes a private .xlsx copy of the template, converted by
 * LibreOffice when it is a legacy .xls. Selecting a sheet parses its XML into a tree kept in
 * memory, and the setters edit the tree of the selected sheet. Staging turns the changed trees
 * into a filled workbook in the work folder, and saving moves the staged workbooks to their
 * targets, converting back to .xls first if the template was one. So the order is open, select,
 * write, stage, save.
 */
#include "core/excel/TemplateFiller.h"
#include "core/excel/SheetReader.h"

#include "core/excel/ExcelFiles.h"
#include "core/excel/FormulaValue.h"
#include "core/excel/Workbook.h"
#include "core/excel/XlsxPackage.h"
#include "core/excel/XmlUtil.h"

#include <QDir>
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

#include <pugixml.hpp>
#include <zip.h>

#include <cmath>
#include <functional>
#include <optional>
#include <map>
#include <sstream>

namespace {

// Reads the leading capitals as a base-26 number with A as 1 and stops at the first other
// character, so "AB12" gives 1 * 26 + 2 = 28. A missing reference reads as an empty string and
// gives 0, which is no valid column.
int refCol(const char *ref)
{
    int col = 0;
    for (; *ref >= 'A' && *ref <= 'Z'; ++ref)
        col = col * 26 + (*ref - 'A' + 1);
    return col;
}

// Characters XML cannot carry are dropped, as a spreadsheet does when they are typed.
QString xmlSafe(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar ch : text) {
        const ushort u = ch.unicode();
        // Tab and line feed stay, but a carriage return is dropped with the other control
        // characters, so "a\r\nb" becomes "a\nb" and the line break survives.
        if (u < 0x20 && u != 0x09 && u != 0x0A)
            continue;
        if (u == 0xFFFE || u == 0xFFFF)
            continue;
        out += ch;
    }
    return out;
}

// One sheet parsed for editing. maxRow and maxCol start at 0 and grow with the cells written here;
// they don't describe what the template already held. The changed flag decides whether stage
// writes the sheet out again.
struct SheetDoc {
    QString part;
    pugi::xml_document doc;
    QByteArray prefix; // "x:" when the sheet's elements carry a prefix
    int maxRow = 0, maxCol = 0;
    bool changed = false;
};

// Raw format adds no indentation or line breaks, so the text between elements goes out as it
// stands in the tree.
QByteArray docToBytes(const pugi::xml_document &doc)
{
    std::ostringstream os;
    doc.save(os, "", pugi::format_raw, pugi::encoding_utf8);
    const std::string s = os.str();
    return QByteArray(s.data(), qsizetype(s.size()));
}

} // namespace

// State of one opened template. A new open replaces the whole object, so loaded sheets, staged
// files and the work folder of the template before go with it.
struct TTemplateFiller::Impl {
    QString templatePath;
    QString format; // xlsx or xls
    std::unique_ptr<QTemporaryDir> work;
    // The untouched .xlsx of the template. Staging copies it under another name and edits the
    // copy, so one opened template can be filled many times.
    QString workXlsx;
    TXlsxPackage pkg;
    std::map<QString, std::unique_ptr<SheetDoc>> docs;
    // Points into docs, so whatever clears docs must reset this too. While it is null the writers
    // do nothing.
    SheetDoc *current = nullptr;
    // Set when a formula is overwritten or rows are inserted; it makes stage remove the
    // calculation chain.
    bool removedFormula = false;
    QString shownFile;
    // Filled workbooks written into the work folder, each with the path it goes to.
    std::vector<std::pair<QString, QString>> staged;

    // Trees are kept by part name, so selecting a sheet a second time returns it with the edits
    // made so far instead of parsing the template again.
    SheetDoc *load(const QString &part, QString *error)
    {
        auto it = docs.find(part);
        if (it != docs.end())
            return it->second.get();
        QByteArray bytes;
        QString why;
        if (!pkg.readPart(part, bytes, &why)) {
            if (error)
                *error = excelDamagedMessage(templatePath, why);
            return nullptr;
        }
        auto sd = std::make_unique<SheetDoc>();
        sd->part = part;
        // The whitespace option keeps a text that is the sole child of its element even if it is
        // blank. Without it a string made of one space would be lost when the sheet is written
        // back.
        if (!sd->doc.load_buffer(bytes.constData(), size_t(bytes.size()),
                                 pugi::parse_default | pugi::parse_ws_pcdata_single)) {
            if (error)
                *error = excelDamagedMessage(templatePath, QStringLiteral("시트 XML 오류"));
            return nullptr;
        }
        // A root called "x:worksheet" gives the prefix "x:". New elements must carry the same
        // prefix, or they would fall outside the namespace of the sheet and not be recognised.
        const QByteArray rootName(sd->doc.document_element().name());
        const int colon = int(rootName.indexOf(':'));
        if (colon >= 0)
            sd->prefix = rootName.left(colon + 1);
        SheetDoc *raw = sd.get();
        docs.emplace(part, std::move(sd));
        return raw;
    }

    // The result is a temporary, so its constData() may be used within the same expression but not
    // stored.
    QByteArray name(const SheetDoc &sd, const char *local) const { return sd.prefix + local; }

    // The cell element for (row, col), made in its place when missing.
    pugi::xml_node cellNode(SheetDoc &sd, int row, int col)
    {
        pugi::xml_node root = sd.doc.document_element();
        pugi::xml_node data = XmlUtil::child(root, "sheetData");
        if (!data)
            data = root.append_child(name(sd, "sheetData").constData());
        pugi::xml_node rowNode;
        // Rows stand in ascending order and must stay so. With rows 1 and 5 present, a request for
        // row 3 passes 1, meets 5 and inserts the new row before it; a row beyond the last one is
        // appended after the loop.
        for (pugi::xml_node r = data.first_child(); r; r = r.next_sibling()) {
            if (!XmlUtil::is(r, "row"))
                continue;
            const int rn = r.attribute("r").as_int();
            if (rn == row) {
                rowNode = r;
                break;
            }
            if (rn > row) {
                rowNode = data.insert_child_before(name(sd, "row").constData(), r);
                rowNode.append_attribute("r") = row;
                break;
            }
        }
        if (!rowNode) {
            rowNode = data.append_child(name(sd, "row").constData());
            rowNode.append_attribute("r") = row;
        }
        rowNode.remove_attribute("spans"); // a hint only; a new cell may fall outside it
        const QByteArray ref = excelCellAddress(row, col).toLatin1();
        pugi::xml_node cell;
        for (pugi::xml_node c = rowNode.first_child(); c; c = c.next_sibling()) {
            if (!XmlUtil::is(c, "c"))
                continue;
            // The row is settled by now, so the column letters alone are compared. Cells keep
            // ascending order in the same way as rows: C goes in before D, and a cell past the
            // last one is appended.
            const int cn = refCol(c.attribute("r").value());
            if (cn == col)
                return c;
            if (cn > col) {
                cell = rowNode.insert_child_before(name(sd, "c").constData(), c);
                break;
            }
        }
        if (!cell)
            cell = rowNode.append_child(name(sd, "c").constData());
        cell.append_attribute("r") = ref.constData();
        // A new cell takes the look its row or column gives to cells typed there.
        QByteArray style;
        // The row's style wins if the row is marked as custom formatted; otherwise the column
        // definition whose min to max span holds the column supplies it. A row just made above has
        // no such mark and so takes the column's look. Style 0 is left out because it is what a
        // cell without the attribute has anyway.
        if (rowNode.attribute("customFormat").as_bool() && rowNode.attribute("s"))
            style = rowNode.attribute("s").value();
        else
            for (pugi::xml_node c : XmlUtil::children(XmlUtil::child(root, "cols"), "col"))
                if (c.attribute("min").as_int() <= col && c.attribute("max").as_int() >= col && c.attribute("style"))
                    style = c.attribute("style").value();
        if (!style.isEmpty() && style != "0")
            cell.append_attribute("s") = style.constData();
        return cell;
    }

    // Common start of the writers: finds or makes the cell, empties it and keeps its style. It
    // returns an empty node when no sheet is selected or the position lies outside 1048576 rows by
    // 16384 columns, and the callers must test for that before adding anything.
    pugi::xml_node startCell(int row, int col)
    {
        if (!current || row < 1 || col < 1 || row > 1048576 || col > 16384)
            return {};
        SheetDoc &sd = *current;
        pugi::xml_node c = cellNode(sd, row, col);
        for (pugi::xml_node ch = c.first_child(); ch;) {
            // The next sibling is fetched before the removal, because a removed node can no longer
            // lead on to it.
            pugi::xml_node next = ch.next_sibling();
            if (XmlUtil::is(ch, "f"))
                removedFormula = true;
            if (XmlUtil::is(ch, "v") || XmlUtil::is(ch, "f") || XmlUtil::is(ch, "is"))
                c.remove_child(ch);
            ch = next;
        }
        // The old type must go with the old value. A number written into a cell still marked "s"
        // would be read as an index into the shared strings.
        c.remove_attribute("t");
        sd.changed = true;
        sd.maxRow = std::max(sd.maxRow, row);
        sd.maxCol = std::max(sd.maxCol, col);
        return c;
    }

    // Text is stored inside the cell as an inline string, which leaves the shared string table of
    // the workbook untouched. Since startCell runs before the check for an empty text, writing an
    // empty text clears what the cell held.
    void writeText(int row, int col, const QString &text)
    {
        pugi::xml_node c = startCell(row, col);
        if (!c)
            return;
        const QString safe = xmlSafe(text);
        if (safe.isEmpty())
            return; // an empty text leaves the cell empty with its look
        c.append_attribute("t") = "inlineStr";
        pugi::xml_node is = c.append_child(name(*current, "is").constData());
        pugi::xml_node t = is.append_child(name(*current, "t").constData());
        // Without this mark a reader may strip the blanks at either end of the text, so " 3" could
        // come back as "3".
        if (safe != safe.trimmed() || safe.contains(u'\n'))
            t.append_attribute("xml:space") = "preserve";
        t.text().set(safe.toUtf8().constData());
    }

    void writeNumber(int row, int col, double value)
    {
        // Infinity and not-a-number have no form in a numeric cell, so they become the plain text
        // "#NUM!", not an error cell.
        if (!std::isfinite(value))
            return writeText(row, col, QStringLiteral("#NUM!"));
        pugi::xml_node c = startCell(row, col);
        if (!c)
            return;
        // Seventeen significant digits bring back the same double on reading: 0.1 is written as
        // 0.10000000000000001. A cell without a type attribute counts as a number, so none is set.
        c.append_child(name(*current, "v").constData()).text().set(QByteArray::number(value, 'g', 17).constData());
    }

    // The first character is dropped because the file stores formulas without the equals sign:
    // "=SUM(A1:A3)" is saved as SUM(A1:A3). The text handed in must therefore start with that
    // sign. No value is written here; storeFormulaValues adds one when the sheet is staged.
    void writeFormula(int row, int col, const QString &formula)
    {
        pugi::xml_node c = startCell(row, col);
        if (!c)
            return;
        c.append_child(name(*current, "f").constData()).text().set(xmlSafe(formula.mid(1)).toUtf8().constData());
    }

    void writeBool(int row, int col, bool value)
    {
        pugi::xml_node c = startCell(row, col);
        if (!c)
            return;
        c.append_attribute("t") = "b";
        c.append_child(name(*current, "v").constData()).text().set(value ? "1" : "0");
    }

    // Makes room for count rows in front of row at. With at = 5 and count = 2, row 4 stays, the
    // old row 5 becomes row 7, and rows 5 and 6 are new. Row numbers, cell addresses, formulas,
    // merged ranges and the dimension are moved by the same rule, moved(), so that they keep
    // agreeing.
    void insertRows(int at, int count)
    {
        if (!current || at < 1 || count < 1)
            return;
        SheetDoc &sd = *current;
        pugi::xml_node root = sd.doc.document_element();
        pugi::xml_node data = XmlUtil::child(root, "sheetData");
        const auto moved = [&](int row) { return row >= at ? row + count : row; };
        // References in formulas: A1, $A$1, A1:B2 ... (not function names such as LOG10( ).
        static const QRegularExpression refs(QStringLiteral("(?<![A-Za-z_0-9.!])(\\$?[A-Z]{1,3}\\$?)([0-9]+)(?![0-9(A-Za-z_])"));
        // Rewrites the row part of the references and copies the text between them. With at = 5
        // and count = 2, SUM(A1:A10) becomes SUM(A1:A12) and $B$7 becomes $B$9. The digit in the
        // pattern's look-ahead matters: without it LOG10( could still match as LOG1.
        const auto shiftFormula = [&](pugi::xml_node f) {
            const QString text = QString::fromUtf8(f.text().get());
            QString out;
            qsizetype last = 0;
            for (auto it = refs.globalMatch(text); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                out += text.mid(last, m.capturedStart() - last);
                out += m.captured(1) + QString::number(moved(m.captured(2).toInt()));
                last = m.capturedEnd();
            }
            out += text.mid(last);
            if (out != text)
                f.text().set(out.toUtf8().constData());
        };
        // above is the row at - 1, whose look the new rows copy, and firstMoved is the first row
        // at or after the insertion point. Either may be missing, since a sheet need not list
        // blank rows. Without above no row elements are made and the numbers are simply left free;
        // cellNode makes such a row once something is written there.
        pugi::xml_node above, firstMoved;
        if (data) {
            for (pugi::xml_node r = data.first_child(); r; r = r.next_sibling()) {
                if (!XmlUtil::is(r, "row"))
                    continue;
                const int rn = r.attribute("r").as_int();
                if (rn < at) {
                    if (rn == at - 1)
                        above = r;
                } else {
                    if (!firstMoved)
                        firstMoved = r;
                    // Renumbering in place is enough: the rows from here on shift by the same
                    // amount, so their order in the tree stays right.
                    r.attribute("r").set_value(rn + count);
                }
                for (pugi::xml_node c : XmlUtil::children(r, "c")) {
                    const QByteArray ref(c.attribute("r").value());
                    const int col = refCol(ref.constData());
                    if (rn >= at)
                        c.attribute("r").set_value(excelCellAddress(rn + count, col).toLatin1().constData());
                    // Done for rows above the insertion point as well, because a total near the
                    // top may refer to cells that have moved.
                    if (pugi::xml_node f = XmlUtil::child(c, "f"))
                        shiftFormula(f);
                }
            }
            // The new rows, empty, in the look of the row above them.
            for (int k = 0; k < count && above; ++k) {
                // Inserting before firstMoved each time puts the new rows in ascending order: 5,
                // then 6 between 5 and the old row 5, which is now 7.
                pugi::xml_node nr = firstMoved ? data.insert_child_before(name(sd, "row").constData(), firstMoved)
                                               : data.append_child(name(sd, "row").constData());
                nr.append_attribute("r") = at + k;
                for (const char *a : {"s", "customFormat", "ht", "customHeight"})
                    if (above.attribute(a))
                        nr.append_attribute(a) = above.attribute(a).value();
                for (pugi::xml_node c : XmlUtil::children(above, "c")) {
                    // Just the styled cells are repeated, and without their contents, so the new
                    // rows look like the one above but hold nothing.
                    if (!c.attribute("s"))
                        continue;
                    pugi::xml_node nc = nr.append_child(name(sd, "c").constData());
                    nc.append_attribute("r") =
                        excelCellAddress(at + k, refCol(c.attribute("r").value())).toLatin1().constData();
                    nc.append_attribute("s") = c.attribute("s").value();
                }
            }
        }
        if (pugi::xml_node merges = XmlUtil::child(root, "mergeCells")) {
            for (pugi::xml_node m : XmlUtil::children(merges, "mergeCell")) {
                const auto range = TCellRange::parse(QString::fromUtf8(m.attribute("ref").value()));
                if (!range)
                    continue;
                // Both edges go through moved(), so a merge below the insertion point shifts as a
                // whole and one across it grows: rows 4 to 6 become rows 4 to 8 for at = 5 and
                // count = 2.
                const QString ref = excelCellAddress(moved(range->row1), range->col1) + u':' +
                                    excelCellAddress(moved(range->row2), range->col2);
                m.attribute("ref").set_value(ref.toLatin1().constData());
            }
        }
        // A formula moved: the calculation chain names cells by address, so it goes (rebuilt).
        removedFormula = true;
        sd.changed = true;
        sd.maxRow += sd.maxRow >= at ? count : 0;
        if (pugi::xml_node dim = XmlUtil::child(root, "dimension")) {
            if (const auto range = TCellRange::parse(QString::fromUtf8(dim.attribute("ref").value()))) {
                // The upper left corner stays and the lower edge moves: A1:F20 becomes A1:F22 when
                // two rows are inserted at row 5.
                const QString ref = excelCellAddress(range->row1, range->col1) + u':' +
                                    excelCellAddress(moved(range->row2), range->col2);
                dim.attribute("ref").set_value(ref.toLatin1().constData());
            }
        }
    }

    // The texts of the shared string table, read when a formula first meets one.
    std::optional<QStringList> sharedStrings;
    const QStringList &strings()
    {
        if (sharedStrings)
            return *sharedStrings;
        // The list is set before the read, so a table that is absent or cannot be read leaves an
        // empty list and is not tried again. Looking up an index in it then gives an empty text.
        sharedStrings.emplace();
        QByteArray bytes;
        pugi::xml_document doc;
        if (!pkg.sharedStringsPart().isEmpty() && pkg.readPart(pkg.sharedStringsPart(), bytes, nullptr) &&
            doc.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default | pugi::parse_ws_pcdata_single))
            for (pugi::xml_node si : XmlUtil::children(doc.document_element(), "si")) {
                QString text;
                // A string with mixed formatting is split into several runs with a text of their
                // own, so the pieces are joined.
                for (pugi::xpath_node t : si.select_nodes(".//*[local-name()='t']"))
                    text += QString::fromUtf8(t.node().text().get());
                sharedStrings->append(text);
            }
        return *sharedStrings;
    }

    // Every formula of a filled sheet is saved with its value over the cells as filled, so a
    // reader that does not recalculate sees the template's totals of the rows written, not
    // the figures the template was saved with. A formula without a value here loses the old
    // one (the spreadsheet program computes it on load).
    void storeFormulaValues(SheetDoc &sd)
    {
        pugi::xml_node data = XmlUtil::child(sd.doc.document_element(), "sheetData");
        if (!data)
            return;
        // Cells are looked up by one number, the row shifted left by 20 bits plus the column.
        // Columns end at 16384, well below 1048576, so two cells cannot share a key; C2 is 2 *
        // 1048576 + 3 = 2097155.
        QHash<qint64, pugi::xml_node> cells;
        std::vector<pugi::xml_node> formulas;
        for (pugi::xml_node r : XmlUtil::children(data, "row"))
            for (pugi::xml_node c : XmlUtil::children(r, "c")) {
                const auto at = TCellRange::parse(QString::fromLatin1(c.attribute("r").value()));
                if (!at)
                    continue;
                cells.insert(qint64(at->row1) << 20 | at->col1, c);
                if (XmlUtil::child(c, "f"))
                    formulas.push_back(c);
            }
        if (formulas.empty())
            return;
        // done keeps finished results, also those without a value, so a formula used by many
        // others is computed once. busy holds the formulas being computed at the moment and
        // exposes a circle.
        QHash<qint64, std::optional<double>> done;
        QSet<qint64> busy;
        // value and operand call each other: a formula asks operand for its cells, and operand
        // asks value when such a cell is a formula itself. value is declared first so that operand
        // can capture it, and must be assigned before either one is used. The order of formulas in
        // the sheet therefore does not matter.
        std::function<std::optional<double>(qint64, pugi::xml_node)> value;
        TFormulaCells operand = [&](int row, int col) {
            TFormulaOperand o;
            const qint64 key = qint64(row) << 20 | col;
            const auto it = cells.constFind(key);
            if (it == cells.constEnd())
                return o;
            const pugi::xml_node c = *it;
            if (XmlUtil::child(c, "f")) {
                // Formula cells are computed here instead of being read from their saved value,
                // which may date from before the fill. One without a result is passed on as an
                // error, so that it is not mistaken for a real 0.
                const std::optional<double> v = value(key, c);
                o.kind = v ? TFormulaOperand::Kind::Number : TFormulaOperand::Kind::Error;
                o.number = v.value_or(0);
                return o;
            }
            const QByteArray t(c.attribute("t").value());
            const pugi::xml_node v = XmlUtil::child(c, "v");
            // Checked before the value element, because an inline string keeps its text elsewhere
            // and has no such element. A cell with neither is there just for its look and counts
            // as empty.
            if (t == "inlineStr") {
                o.kind = TFormulaOperand::Kind::Text;
                for (pugi::xpath_node n : c.select_nodes(".//*[local-name()='t']"))
                    o.text += QString::fromUtf8(n.node().text().get());
            } else if (!v) {
                return o;
            } else if (t == "s") {
                o.kind = TFormulaOperand::Kind::Text;
                o.text = strings().value(v.text().as_int());
            } else if (t == "str") {
                o.kind = TFormulaOperand::Kind::Text;
                o.text = QString::fromUtf8(v.text().get());
            } else if (t == "b") {
                o.kind = TFormulaOperand::Kind::Bool;
                o.number = v.text().as_int() != 0 ? 1 : 0;
            } else if (t == "e") {
                o.kind = TFormulaOperand::Kind::Error;
            } else {
                o.kind = TFormulaOperand::Kind::Number;
                o.number = v.text().as_double();
            }
            return o;
        };
        value = [&](qint64 key, pugi::xml_node c) -> std::optional<double> {
            if (const auto it = done.constFind(key); it != done.constEnd())
                return *it;
            // If A1 refers to B1 and B1 back to A1, computing A1 marks it busy, then B1 asks for
            // A1 again and gets no value here. Without this check the two would call each other
            // without end.
            if (busy.contains(key))
                return std::nullopt; // a formula that refers to itself
            busy.insert(key);
            const pugi::xml_node f = XmlUtil::child(c, "f");
            // A shared formula's other cells hold no text of their own.
            const QString text = QString::fromUtf8(f.text().get());
            const std::optional<double> v = text.trimmed().isEmpty() ? std::nullopt : formulaValue(text, operand);
            busy.remove(key);
            done.insert(key, v);
            return v;
        };
        for (pugi::xml_node c : formulas) {
            // Needs no check, because a cell entered the list only after its address had parsed.
            const auto at = TCellRange::parse(QString::fromLatin1(c.attribute("r").value()));
            const std::optional<double> v = value(qint64(at->row1) << 20 | at->col1, c);
            // The old result may have been a text or an error, and its type mark would misdescribe
            // the number written below. Removing the old value during the pass harms no later
            // formula, since operand takes formula cells from value() and not from what is stored
            // in them.
            c.remove_attribute("t");
            while (pugi::xml_node old = XmlUtil::child(c, "v"))
                c.remove_child(old);
            if (v)
                c.append_child(name(sd, "v").constData()).text().set(QByteArray::number(*v, 'g', 17).constData());
        }
    }

    // Widens the stated range to cover the rows and columns written: B2:D10 with writes down to
    // row 25 in column 3 becomes B2:D25, as the larger right edge is kept. A sheet that states no
    // dimension is left without one.
    void updateDimension(SheetDoc &sd)
    {
        pugi::xml_node root = sd.doc.document_element();
        pugi::xml_node dim = XmlUtil::child(root, "dimension");
        if (!dim)
            return;
        const QString ref = QString::fromUtf8(dim.attribute("ref").value());
        const auto range = TCellRange::parse(ref);
        int r1 = 1, c1 = 1, r2 = sd.maxRow, c2 = sd.maxCol;
        if (range) {
            r1 = std::min(range->row1, r2);
            c1 = std::min(range->col1, c2);
            r2 = std::max(range->row2, r2);
            c2 = std::max(range->col2, c2);
        }
        const QString value = excelCellAddress(r1, c1) + u':' + excelCellAddress(r2, c2);
        if (!dim.attribute("ref"))
            dim.append_attribute("ref");
        dim.attribute("ref").set_value(value.toLatin1().constData());
    }
};

TTemplateFiller::TTemplateFiller() : d(std::make_unique<Impl>()) {}
// Defined here because destroying the object behind d needs the full definition of Impl.
TTemplateFiller::~TTemplateFiller() = default;

namespace {
QString &libreOfficeOverride()
{
    static QString program;
    return program;
}
} // namespace

void TTemplateFiller::setLibreOfficeProgram(const QString &program) { libreOfficeOverride() = program; }

// A program set by hand has the last word: if it is no executable file the result is empty, and
// the search path is not tried instead. An empty result means that no conversion is possible.
QString TTemplateFiller::libreOfficeProgram()
{
    if (const QString &fixed = libreOfficeOverride(); !fixed.isEmpty()) {
        const QFileInfo fi(fixed);
        return fi.isFile() && fi.isExecutable() ? fi.absoluteFilePath() : QString();
    }
    for (const char *name : {"soffice", "libreoffice"}) {
        const QString p = QStandardPaths::findExecutable(QString::fromLatin1(name));
        if (!p.isEmpty())
            return p;
    }
    return {};
}

namespace {
// One profile for every conversion of this process: a LibreOffice the user has open does not
// take the job over, and the profile is set up once instead of on every start (a good part
// of a conversion's time). Conversions share it, so they run one at a time.
QMutex g_convertLock;

// The folder is made on first use and lasts until the process ends. It is returned as a file URL,
// the form the LibreOffice option takes. If the folder could not be made the result is empty and
// the conversion runs without the option.
QString conversionProfile()
{
    static QTemporaryDir profile;
    return profile.isValid() ? QUrl::fromLocalFile(profile.path()).toString() : QString();
}

// A legacy template as .xlsx in outDir. The conversion of each template (as it is on the
// disk: path, size and time) is kept for the rest of the process, so filling the same
// template again starts at once.
bool convertedTemplate(const QString &templatePath, const QString &copy, const QString &outDir, QString &result,
                       QString *error)
{
    static QMutex lock;
    static QTemporaryDir kept;
    static QHash<QString, QString> done;
    const QFileInfo fi(templatePath);
    const QString key = fi.canonicalFilePath() + u'|' + QString::number(fi.size()) + u'|' +
                        QString::number(fi.lastModified().toMSecsSinceEpoch());
    // Held through the conversion too, so a second caller with the same template waits and then
    // finds the finished copy. The conversion takes g_convertLock while this lock is held; taking
    // the two in the opposite order elsewhere could block both sides.
    QMutexLocker locker(&lock);
    result = QDir(outDir).filePath(QFileInfo(copy).completeBaseName() + QStringLiteral(".xlsx"));
    // A kept copy that can no longer be read makes the copy fail, and the code goes on to convert
    // again.
    if (const auto it = done.constFind(key); it != done.constEnd() && QFile::copy(*it, result)) {
        QFile::setPermissions(result, QFile::ReadOwner | QFile::WriteOwner);
        return true;
    }
    if (!TTemplateFiller::convertWithLibreOffice(copy, QStringLiteral("xlsx"), outDir, result, error))
        return false;
    if (kept.isValid()) {
        // Files are numbered by the count of entries: 0.xlsx, then 1.xlsx. Failing to keep one is
        // no error, because the caller's own result already lies in outDir.
        const QString file = kept.filePath(QString::number(done.size()) + QStringLiteral(".xlsx"));
        if (QFile::copy(result, file))
            done.insert(key, file);
    }
    return true;
}
} // namespace

bool TTemplateFiller::convertWithLibreOffice(const QString &file, const QString &toFormat, const QString &outDir,
                                             QString &result, QString *error)
{
    QStringList results;
    if (!convertWithLibreOffice(QStringList{file}, toFormat, outDir, results, error))
        return false;
    result = results.value(0);
    return true;
}

// Converts the files in a single run. results receives the expected output paths in the order of
// files, so callers can match them by index. Outputs are named after the base name of the input,
// so two inputs with the same base name would end up on one output.
bool TTemplateFiller::convertWithLibreOffice(const QStringList &files, const QString &toFormat, const QString &outDir,
                                             QStringList &results, QString *error)
{
    results.clear();
    const QString program = libreOfficeProgram();
    if (program.isEmpty()) {
        if (error)
            *error = QStringLiteral("LibreOffice가 설치되어 있지 않아 .xls 양식을 처리할 수 없습니다.\n"
                                    "양식을 .xlsx 형식으로 저장한 뒤 다시 지정해 주십시오.");
        return false;
    }
    QMutexLocker lock(&g_convertLock);
    QStringList args;
    if (const QString profile = conversionProfile(); !profile.isEmpty())
        args << QStringLiteral("-env:UserInstallation=") + profile;
    args << QStringLiteral("--headless") << QStringLiteral("--norestore") << QStringLiteral("--convert-to") << toFormat
         << QStringLiteral("--outdir") << outDir << files;
    // Declared after the lock and so destroyed before it: the process has ended by the time
    // another conversion may use the profile. One file gets 180 seconds after the start, three
    // files get 180 + 2 * 60 = 300.
    QProcess p;
    p.setProgram(program);
    p.setArguments(args);
    p.start();
    // Each file of one run adds its own share to the start-up.
    const bool finished = p.waitForStarted(30000) && p.waitForFinished(180000 + 60000 * int(files.size() - 1));
    if (!finished)
        p.kill();
    // Holds the first file without a usable result, for the message. The exit code alone does not
    // settle it, so the output must exist as well; after a timeout or a failed exit the first file
    // is named whatever lies on the disk.
    QString missing;
    for (const QString &f : files) {
        const QString out = QDir(outDir).filePath(QFileInfo(f).completeBaseName() + u'.' + toFormat);
        if (missing.isEmpty() && (!finished || p.exitCode() != 0 || !QFileInfo::exists(out)))
            missing = f;
        results << out;
    }
    if (!missing.isEmpty()) {
        if (error)
            *error = QStringLiteral("LibreOffice로 파일을 변환하지 못했습니다.\n%1\n%2")
                         .arg(QFileInfo(missing).fileName(), QString::fromLocal8Bit(p.readAllStandardError()).trimmed());
        return false;
    }
    return true;
}

bool TTemplateFiller::open(const QString &templatePath, QString *error)
{
    d = std::make_unique<Impl>();
    d->templatePath = templatePath;
    if (!QFileInfo(templatePath).isFile()) {
        if (error)
            *error = QStringLiteral("양식 파일을 찾을 수 없습니다.\n%1").arg(templatePath);
        return false;
    }
    QFile f(templatePath);
    QByteArray head;
    if (f.open(QIODevice::ReadOnly))
        head = f.read(8);
    f.close();
    d->work = std::make_unique<QTemporaryDir>();
    if (!d->work->isValid()) {
        if (error)
            *error = QStringLiteral("임시 폴더를 만들 수 없습니다.");
        return false;
    }
    // The first bytes decide the format, not the file name, so an .xlsx saved under an .xls name
    // still takes the direct path below.
    if (head == QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) {
        d->format = QStringLiteral("xls");
        const QString copy = d->work->filePath(QStringLiteral("template.xls"));
        if (!QFile::copy(templatePath, copy)) {
            if (error)
                *error = QStringLiteral("양식 파일을 복사할 수 없습니다.\n%1").arg(templatePath);
            return false;
        }
        // LibreOffice makes a workbook of anything; only a real one is a template.
        QStringList names;
        QString why;
        // Skipped when LibreOffice is absent, so that the user is told of the missing program by
        // the conversion step and not of something about the file.
        if (!libreOfficeProgram().isEmpty() && !TSheetReader::sheetNames(copy, names, &why)) {
            if (error)
                *error = why.replace(QFileInfo(copy).fileName(), QFileInfo(templatePath).fileName());
            return false;
        }
        if (!convertedTemplate(templatePath, copy, d->work->path(), d->workXlsx, error))
            return false;
    } else {
        d->format = QStringLiteral("xlsx");
        d->workXlsx = d->work->filePath(QStringLiteral("template.xlsx"));
        if (!QFile::copy(templatePath, d->workXlsx)) {
            if (error)
                *error = QStringLiteral("양식 파일을 복사할 수 없습니다.\n%1").arg(templatePath);
            return false;
        }
        // A copy takes over the permissions of its source, so a read-only template would otherwise
        // give a read-only working file.
        QFile::setPermissions(d->workXlsx, QFile::ReadOwner | QFile::WriteOwner);
    }
    QString why;
    if (!d->pkg.open(d->workXlsx, &why)) {
        if (error)
            *error = why.replace(QFileInfo(d->workXlsx).fileName(), QFileInfo(templatePath).fileName());
        return false;
    }
    return true;
}

bool TTemplateFiller::isOpen() const { return !d->pkg.sheets().isEmpty(); }
QString TTemplateFiller::format() const { return d->format; }
QStringList TTemplateFiller::sheetNames() const { return d->pkg.sheetNames(); }
bool TTemplateFiller::hasSheet(const QString &name) const { return d->pkg.sheetIndex(name) >= 0; }
QString TTemplateFiller::shownFile() const { return d->shownFile; }
QString TTemplateFiller::firstSheet() const
{
    const QStringList names = d->pkg.sheetNames();
    return names.isEmpty() ? QString() : names.first();
}

// Returns to the empty template: the next selectSheet parses its sheet afresh, and writes before
// that are ignored. Staged workbooks are kept, so one template can be filled, staged and discarded
// in turn, and the results saved together at the end.
void TTemplateFiller::discardChanges()
{
    d->docs.clear();
    d->current = nullptr;
    d->removedFormula = false;
}

bool TTemplateFiller::selectSheet(const QString &name, QString *error)
{
    // Reset before the lookup, so after a failed selection writes are ignored instead of landing
    // in the sheet chosen before.
    d->current = nullptr;
    const int idx = d->pkg.sheetIndex(name);
    if (idx < 0) {
        if (error)
            *error = QStringLiteral("양식에 '%1' 시트가 없습니다.").arg(name);
        return false;
    }
    d->current = d->load(d->pkg.sheets()[idx].part, error);
    return d->current != nullptr;
}

void TTemplateFiller::setText(int row, int col, const QString &text) { d->writeText(row, col, text); }
void TTemplateFiller::setNumber(int row, int col, double value) { d->writeNumber(row, col, value); }

// Picks the cell type from what was typed. An empty entry goes through writeText, which clears the
// cell and keeps its look.
void TTemplateFiller::setTyped(int row, int col, const QString &typed)
{
    const TTypedValue v = TTypedValue::parse(typed);
    switch (v.cell.type) {
    case TCellType::Number: d->writeNumber(row, col, v.cell.number); break;
    case TCellType::Bool: d->writeBool(row, col, v.cell.number != 0); break;
    case TCellType::Formula: d->writeFormula(row, col, v.cell.text); break;
    case TCellType::Text: d->writeText(row, col, v.cell.text); break;
    case TCellType::Empty: d->writeText(row, col, QString()); break;
    }
}

void TTemplateFiller::insertRows(int at, int count) { d->insertRows(at, count); }

// Writes to the first cell of the address, so a range such as B2:D4 fills B2. An address that
// cannot be parsed is ignored without a message.
void TTemplateFiller::setText(const QString &address, const QString &text)
{
    if (const auto r = TCellRange::parse(address))
        setText(r->row1, r->col1, text);
}

void TTemplateFiller::setNumber(const QString &address, double value)
{
    if (const auto r = TCellRange::parse(address))
        setNumber(r->row1, r->col1, value);
}

// saveStaged writes everything staged so far, so workbooks staged earlier and not yet saved go out
// along with this one.
bool TTemplateFiller::saveAs(const QString &path, QString *error)
{
    return stage(path, error) && saveStaged(error);
}

// Builds the filled workbook in the work folder; path is just noted for saveStaged and not touched
// yet. The sheet trees stay loaded afterwards, so further writes add to the same filling unless
// discardChanges is called.
bool TTemplateFiller::stage(const QString &path, QString *error)
{
    if (!isOpen()) {
        if (error)
            *error = QStringLiteral("열린 양식이 없습니다.");
        return false;
    }
    // The parts that change, as bytes that live until the zip is written.
    std::vector<std::pair<QString, QByteArray>> parts;
    for (auto &[part, sd] : d->docs) {
        if (!sd->changed)
            continue;
        d->updateDimension(*sd);
        d->storeFormulaValues(*sd);
        parts.emplace_back(part, docToBytes(sd->doc));
    }
    QString why;
    QByteArray bytes;
    QString calcChain;
    if (!parts.empty() && d->pkg.readPart(d->pkg.workbookPart(), bytes, &why)) {
        // The template's totals are recalculated when the filled workbook is opened.
        pugi::xml_document wb;
        if (wb.load_buffer(bytes.constData(), size_t(bytes.size()))) {
            pugi::xml_node root = wb.document_element();
            pugi::xml_node calc = XmlUtil::child(root, "calcPr");
            if (!calc) {
                const QByteArray rootName(root.name());
                const int colon = int(rootName.indexOf(':'));
                const QByteArray pre = colon >= 0 ? rootName.left(colon + 1) : QByteArray();
                pugi::xml_node after;
                // The workbook format fixes the order of its elements: calcPr belongs after
                // definedNames, or after sheets when there are no names. The first one found in
                // that order is taken.
                for (const char *n : {"definedNames", "sheets"})
                    if (!after)
                        after = XmlUtil::child(root, n);
                calc = after ? root.insert_child_after((pre + "calcPr").constData(), after)
                             : root.append_child((pre + "calcPr").constData());
            }
            if (!calc.attribute("fullCalcOnLoad"))
                calc.append_attribute("fullCalcOnLoad");
            calc.attribute("fullCalcOnLoad").set_value("1");
            parts.emplace_back(d->pkg.workbookPart(), docToBytes(wb));
        }
    }
    if (d->removedFormula) {
        // The calculation chain lists formula cells; one that lost its formula would make
        // the workbook "damaged" to a spreadsheet program, so the chain goes (it is rebuilt).
        const QString chain = QStringLiteral("xl/calcChain.xml");
        if (d->pkg.hasPart(chain)) {
            calcChain = chain;
            // Three places name the chain: the part itself, the relationship of the workbook and
            // the content type entry. They must go together, since an entry left behind would
            // point to a part that is gone.
            const QString relsPart = QStringLiteral("xl/_rels/workbook.xml.rels");
            if (d->pkg.readPart(relsPart, bytes, nullptr)) {
                pugi::xml_document rels;
                if (rels.load_buffer(bytes.constData(), size_t(bytes.size()))) {
                    for (pugi::xml_node r : XmlUtil::children(rels.document_element(), "Relationship"))
                        if (QByteArray(r.attribute("Type").value()).endsWith("/calcChain"))
                            rels.document_element().remove_child(r);
                    parts.emplace_back(relsPart, docToBytes(rels));
                }
            }
            if (d->pkg.readPart(QStringLiteral("[Content_Types].xml"), bytes, nullptr)) {
                pugi::xml_document types;
                if (types.load_buffer(bytes.constData(), size_t(bytes.size()))) {
                    for (pugi::xml_node o : XmlUtil::children(types.document_element(), "Override"))
                        if (QByteArray(o.attribute("PartName").value()) == "/xl/calcChain.xml")
                            types.document_element().remove_child(o);
                    parts.emplace_back(QStringLiteral("[Content_Types].xml"), docToBytes(types));
                }
            }
        }
    }

    const QString target = QFileInfo(path).absoluteFilePath();
    const QString filledXlsx = d->work->filePath(QStringLiteral("filled-%1.xlsx").arg(d->staged.size() + 1));
    // Numbering starts again at 1 once saveStaged has emptied the list, so a file of that name may
    // be left from an earlier save, and QFile::copy does not overwrite.
    QFile::remove(filledXlsx);
    if (!QFile::copy(d->workXlsx, filledXlsx)) {
        if (error)
            *error = QStringLiteral("파일을 저장하지 못했습니다.\n%1").arg(path);
        return false;
    }
    QFile::setPermissions(filledXlsx, QFile::ReadOwner | QFile::WriteOwner);
    int zerr = 0;
    zip_t *z = zip_open(QFile::encodeName(filledXlsx).constData(), 0, &zerr);
    bool ok = z != nullptr;
    for (const auto &[part, data] : parts) {
        if (!ok)
            break;
        // The source refers to the bytes without copying them, and they are read when the archive
        // is closed. That is why parts must outlive zip_close.
        zip_source_t *src = zip_source_buffer(z, data.constData(), zip_uint64_t(data.size()), 0);
        if (!src || zip_file_add(z, part.toUtf8().constData(), src, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
            // The archive owns the source once it has been added; after a failed add it still
            // belongs to this code and is freed here.
            if (src)
                zip_source_free(src);
            ok = false;
        }
    }
    if (ok && !calcChain.isEmpty()) {
        const zip_int64_t idx = zip_name_locate(z, calcChain.toUtf8().constData(), 0);
        if (idx >= 0)
            zip_delete(z, zip_uint64_t(idx));
    }
    if (z) {
        if (ok) {
            // The archive is written at this point, so a full disk shows up here and not at the
            // adds above. A failed close leaves the archive open, and it has to be discarded to
            // release it.
            if (zip_close(z) != 0) {
                ok = false;
                zip_discard(z);
            }
        } else {
            zip_discard(z);
        }
    }
    if (!ok) {
        if (error)
            *error = QStringLiteral("파일을 저장하지 못했습니다.\n%1").arg(path);
        return false;
    }
    d->staged.emplace_back(filledXlsx, target);
    return true;
}

bool TTemplateFiller::saveStaged(QString *error)
{
    std::vector<std::pair<QString, QString>> staged;
    // The list is emptied before anything can fail, so a failed save is not repeated by the next
    // one; the workbooks have to be staged again.
    staged.swap(d->staged);
    QStringList results;
    for (const auto &[filled, target] : staged)
        results << filled;
    if (d->format == QLatin1String("xls") && !staged.empty()) {
        const QString outDir = d->work->filePath(QStringLiteral("out"));
        QDir().mkpath(outDir);
        // The input is passed as a copy of results, because the conversion clears its output list
        // first and would otherwise empty its own input.
        if (!convertWithLibreOffice(QStringList(results), QStringLiteral("xls"), outDir, results, error))
            return false;
    }
    // Each is written beside its target under a temporary name, then moved into place; when
    // one cannot be written, the ones moved before it are taken back.
    QStringList written;
    for (size_t i = 0; i < staged.size(); ++i) {
        const QString &target = staged[i].second;
        // The temporary file lies in the folder of the target, so the move is a plain rename and a
        // half-written copy does not appear under the final name.
        const QString temp = target + QStringLiteral(".part");
        QFile::remove(temp);
        bool ok = QFile::copy(results[qsizetype(i)], temp);
        if (ok) {
            // QFile::rename refuses to replace an existing file, so the old one goes first, and
            // only after the new copy is complete.
            QFile::remove(target);
            ok = QFile::rename(temp, target);
        }
        if (!ok) {
            QFile::remove(temp);
            for (const QString &w : std::as_const(written))
                QFile::remove(w);
            if (error)
                *error = QStringLiteral("파일을 저장하지 못했습니다.\n%1").arg(target);
            return false;
        }
        written << target;
    }
    return true;
}

// Saves the filled template as a new file and opens it with the desktop's program. An empty base
// name falls back to that of the template. False can also mean that the file was written but no
// program opened it.
bool TTemplateFiller::show(const QString &baseName, QString *error)
{
    const QString base = baseName.isEmpty() ? QFileInfo(d->templatePath).completeBaseName() : baseName;
    const QString file = TExcelFiles::newFile(base, d->format.isEmpty() ? QStringLiteral("xlsx") : d->format, error);
    if (file.isEmpty())
        return false;
    if (!saveAs(file, error)) {
        QFile::remove(file);
        return false;
    }
    TExcelFiles::noteWritten(file);
    // The file shown before is removed only after the new one has been saved, so a failed save
    // leaves it in place.
    if (!d->shownFile.isEmpty())
        TExcelFiles::removeOwnFile(d->shownFile);
    // Noted before the opening is tried, so shownFile names the file even if no program takes it,
    // and the next show clears it away.
    d->shownFile = file;
    if (!TExcelFiles::openWithDesktop(file)) {
        if (error)
            *error = QStringLiteral("엑셀 파일을 열 프로그램이 없습니다: %1").arg(file);
        return false;
    }
    return true;
}
