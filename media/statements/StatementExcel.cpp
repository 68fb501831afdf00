/*
 * Writes a statement data set into a new Excel workbook in one of three layouts: planning on a
 * portrait sheet of columns A to W, finance and digital on landscape sheets of columns A to AI.
 * Each builder gets its sheet from newBook, sets number formats on whole columns, writes the
 * header and then walks the data set with a row counter that ends on the first free row, where the
 * logo goes. TSheet turns addresses such as B8:E8 into merges, values and formats. The planning
 * header also prints the own company, so readOwnCompany runs first.
 */
#include "media/statements/StatementExcel.h"

#include "core/Load.h"
#include "core/excel/Workbook.h"

#include <QFileInfo>

namespace StatementExcel {

using StatementData::TDataSet;

namespace {

// Fills of the statement, as RGB (the system keeps them in blue-green-red order).
const QColor kGrey(0xEF, 0xEF, 0xEF), kHead(0xFF, 0xFF, 0xD9), kSub(0xFF, 0xFF, 0xEE), kMid(0xF9, 0xFC, 0xCB),
    kTotal(0xF7, 0xF9, 0x9B);
// 1234567 shows as 1,234,567. The # prints no digit for zero, so a zero amount shows as an empty
// cell, and decimals are rounded away, which is why the rate columns are kept out of this format.
const QString kAmount = QStringLiteral("###,###");

// Holds the worksheet by plain pointer and has no destructor, so deleting a TSheet leaves the
// sheet and its workbook as they are.
class TSheet
{
public:
    explicit TSheet(TWorksheet *ws) : ws(ws) {}
    TWorksheet *ws;

    // The parse result is used unchecked, so the address has to be well formed. Callers pass
    // literals or addresses built by cell() and span().
    TCellRange range(const QString &a) const { return *TCellRange::parse(a); }
    // Merged (when a range), with the text and the look given.
    void text(const QString &a, const QString &t, const TCellFormat &f = {})
    {
        // A single-cell address such as "C6" is written without a merge.
        const TCellRange r = range(a);
        if (r.row1 != r.row2 || r.col1 != r.col2)
            ws->merge(r);
        // An empty text still merges and formats the range, which is how the blank signature boxes
        // of the approval table are made.
        if (!t.isEmpty())
            ws->setText(r.row1, r.col1, t);
        ws->format(r, f);
    }
    void number(const QString &a, const QVariant &v, const TCellFormat &f = {})
    {
        const TCellRange r = range(a);
        if (r.row1 != r.row2 || r.col1 != r.col2)
            ws->merge(r);
        // A Null leaves the cell empty instead of printing a 0, so a rate that does not exist can
        // be told from a value that was computed.
        if (!v.isNull())
            ws->setNumber(r.row1, r.col1, v.toDouble());
        ws->format(r, f);
    }
    // Sets the fill alone and leaves the other fields at their defaults, because it is laid over
    // cells that already have their text and alignment.
    void fill(const QString &a, const QColor &c)
    {
        TCellFormat f;
        f.fillColor = c;
        ws->format(range(a), f);
    }
    void grid(const QString &a)
    {
        TCellFormat f;
        f.borderLeft = f.borderRight = f.borderTop = f.borderBottom = true;
        f.hairline = true;
        ws->format(range(a), f);
    }
    void picture(int row, int col, int xOffset, int yOffset, const QString &file, int w, int h)
    {
        // Row and column count from 1, so (9, 20) is cell T9. An empty path or a missing file
        // simply leaves the sheet without the picture.
        if (!file.isEmpty() && QFileInfo::exists(file))
            ws->insertPicture(row, col, file, w, h, nullptr, xOffset, yOffset); // a picture that fails stays out
    }
};

TCellFormat centred()
{
    TCellFormat f;
    f.hAlign = THAlign::Center;
    f.vAlign = TVAlign::Center;
    return f;
}
TCellFormat aligned(THAlign a)
{
    TCellFormat f;
    f.hAlign = a;
    f.vAlign = TVAlign::Center;
    return f;
}
TCellFormat title(double size)
{
    TCellFormat f = centred();
    f.fontSize = size;
    f.bold = true;
    return f;
}
TCellFormat verticalText()
{
    TCellFormat f = centred();
    f.vertical = true;
    return f;
}

// cell("A", 8) gives "A8", and span("A", 8, "B", 9) gives "A8:B9".
QString cell(const char *c, int r) { return QLatin1String(c) + QString::number(r); }
QString span(const char *a, int r1, const char *b, int r2) { return cell(a, r1) + u':' + cell(b, r2); }

// The sheet set-up every statement workbook shares.
std::shared_ptr<TWorkbook> newBook(TSheet *&out, int lastCol, bool landscape)
{
    auto book = TWorkbook::create();
    TWorksheet *ws = book->activeSheet();
    ws->setGridlinesHidden(true);
    ws->setMargins(30, 20, 35, -1);
    ws->setLandscape(landscape);
    TCellFormat font;
    font.fontName = QStringLiteral("굴림");
    font.fontSize = 8;
    // The font goes on whole columns before any cell is written, so titles and other cell formats
    // come on top of it. lastCol is 23 (W) for planning and 35 (AI) for the other two.
    ws->formatColumns(1, lastCol, font);
    // The caller owns this object; the builders put it into a unique_ptr at once. The workbook is
    // returned separately and outlives it.
    out = new TSheet(ws);
    return book;
}

// Formats whole columns by number, counting A as 1, so it needs no knowledge of how many lines
// will follow.
void numberColumns(TWorksheet *ws, int c1, int c2)
{
    TCellFormat f;
    f.numberFormat = kAmount;
    ws->formatColumns(c1, c2, f);
}

// The form with the comma goes first: "인쇄,디지털" becomes "인쇄". Removing the bare word first would
// leave "인쇄," with its comma behind.
QString withoutDigital(QString s)
{
    s.remove(QStringLiteral(",디지털"));
    s.remove(QStringLiteral("디지털"));
    return s;
}

// Title, subtitle and approval line of the finance and digital copies.
void financeHeader(TSheet &s, const THeader &h, const QString &subtitle, const QString &invoice, bool digital)
{
    TWorksheet *ws = s.ws;
    // Column A is wide enough to hold the kind by itself. The other 34 columns are narrow units,
    // and a field gets its width from the number of units it merges.
    ws->setColumnWidth(1, 6);
    for (int c = 2; c <= 35; ++c)
        ws->setColumnWidth(c, 3);
    s.text(QStringLiteral("A1:AI2"), QStringLiteral("거래명세서"), title(22));
    s.text(QStringLiteral("A3:AI3"), subtitle, title(9));
    ws->setRowHeight(3, 13.5);
    ws->setRowHeight(4, 16.5);
    ws->setRowHeight(5, 12);
    ws->setRowHeight(6, 12);
    s.text(QStringLiteral("Y4:Y6"), QStringLiteral("결 재"), verticalText());
    // First column, last column and caption of a signature box. Row 4 takes the caption, rows 5
    // and 6 are merged into the empty space below it.
    const char *boxes[][3] = {{"Z", "AA", "매체담당"}, {"AB", "AC", "기획담당"}, {"AD", "AE", "기획팀장"},
                              {"AF", "AG", "재무담당"}, {"AH", "AI", "재무팀장"}};
    for (const auto &b : boxes) {
        s.text(span(b[0], 4, b[1], 4), QString::fromUtf8(b[2]), centred());
        s.text(span(b[0], 5, b[1], 6), QString());
    }
    s.grid(QStringLiteral("Y4:AI6"));
    s.text(QStringLiteral("A6:B6"), QStringLiteral("SEQ NO:"), aligned(THAlign::Right));
    s.text(QStringLiteral("C6"), h.seqn);
    s.text(QStringLiteral("J6"), QStringLiteral("대상"));
    s.text(QStringLiteral("K6:N6"), h.targetText, aligned(THAlign::Left));
    s.text(QStringLiteral("O6:R6"), QStringLiteral("세금계산서발행일"), aligned(THAlign::Right));
    s.text(QStringLiteral("S6:U6"), invoice);
    // The digital copy gives the client two more columns, up to M, and puts a contact caption in N
    // to X. The finance copy ends the client at K.
    if (digital) {
        s.text(QStringLiteral("A7:M7"), QStringLiteral("청구처 : ") + h.clientName, aligned(THAlign::Left));
        s.text(QStringLiteral("N7:X7"), QStringLiteral("담당자 : "), aligned(THAlign::Left));
    } else {
        s.text(QStringLiteral("A7:K7"), QStringLiteral("청구처 : ") + h.clientName, aligned(THAlign::Left));
    }
    s.text(QStringLiteral("Y7:AG7"), QStringLiteral("출력일 : ") + printedText(h.printedAt), aligned(THAlign::Left));
    s.text(QStringLiteral("AH7:AI7"), QStringLiteral("단위:원"), centred());
    // The frame around the header.
    TCellFormat topEdge, leftEdge, rightEdge;
    topEdge.borderTop = true;
    leftEdge.borderLeft = true;
    rightEdge.borderRight = true;
    ws->format(*TCellRange::parse(QStringLiteral("A1:AI1")), topEdge);
    ws->format(*TCellRange::parse(QStringLiteral("A1:A6")), leftEdge);
    ws->format(*TCellRange::parse(QStringLiteral("AI1:AI6")), rightEdge);
    // The top edge of row 7 serves as the bottom line of the frame, whose sides run down rows 1 to
    // 6.
    ws->format(*TCellRange::parse(QStringLiteral("A7:AI7")), topEdge);
}

} // namespace

// When the row does not load, the header keeps whatever its company fields held before. Of the
// three layouts, the planning one alone prints these fields.
void readOwnCompany(THeader &h)
{
    TCompany c;
    c.RSql = QStringLiteral("SELECT ad_clcd, ad_saup, ad_clnm, ad_name, ad_addr, ad_upte, ad_jong FROM PE100T "
                            "WHERE ad_clcd = '00000'");
    if (!c.Load())
        return;
    h.saup = c.Rsaup;
    h.clnm = c.Rclnm;
    h.name = c.Rname;
    h.addr = c.Raddr;
    h.upte = c.Rupte;
    h.jong = c.Rjong;
}

// Dates of blanks count as empty, and later lines with another date are not looked at. The finance
// and digital sets have no CGDT column, so their builders take the date as an argument.
QString invoiceDate(const TDataSet &st)
{
    for (int r = 0; r < st.size(); ++r)
        if (const QString d = st.value(r, "CGDT").toString().trimmed(); !d.isEmpty())
            return d;
    return {};
}

QString firstTeam(const TDataSet &st)
{
    for (int r = 0; r < st.size(); ++r)
        if (const QString t = st.value(r, "TMNM").toString().trimmed(); !t.isEmpty())
            return t;
    return {};
}

// Twelve-hour time without an hour 0: 00:05:09 gives "오전 12:05:09", 12:05:09 gives "오후 12:05:09"
// and 13:05:09 gives "오후 01:05:09".
QString printedText(const QDateTime &at)
{
    const QTime t = at.time();
    return at.date().toString(QStringLiteral("yyyy-MM-dd")) + (t.hour() < 12 ? QStringLiteral(" 오전 ") : QStringLiteral(" 오후 ")) +
           QStringLiteral("%1:%2:%3")
               .arg(t.hour() % 12 == 0 ? 12 : t.hour() % 12, 2, 10, QLatin1Char('0'))
               .arg(t.minute(), 2, 10, QLatin1Char('0'))
               .arg(t.second(), 2, 10, QLatin1Char('0'));
}

std::shared_ptr<TWorkbook> planningWorkbook(const TDataSet &st, const THeader &h, const TLineDone &lineDone)
{
    TSheet *sp = nullptr;
    auto book = newBook(sp, 23, false);
    // Frees the wrapper at the end of the function; the reference s below stays valid until then.
    std::unique_ptr<TSheet> own(sp);
    TSheet &s = *sp;
    TWorksheet *ws = s.ws;
    for (int c = 1; c <= 23; ++c)
        ws->setColumnWidth(c, 3);
    // L to T: the cost, the tax and the sum, three columns for each.
    numberColumns(ws, 12, 20);
    s.text(QStringLiteral("A1:W2"), QStringLiteral("거래명세서"), title(22));
    s.text(QStringLiteral("A3:W3"), QStringLiteral("(") + h.year + u'-' + h.month + u' ' + h.mekbText + u')', title(9));
    ws->setRowHeight(3, 13.5);
    ws->setRowHeight(4, 16.5);
    for (int r = 5; r <= 7; ++r)
        ws->setRowHeight(r, 12);
    // Row 12 is a thin gap between the client and supplier block and the table heading.
    ws->setRowHeight(12, 3);
    s.text(QStringLiteral("K4:K7"), QStringLiteral("결 재"), verticalText());
    const char *boxes[][3] = {{"L", "M", "담 당"}, {"N", "O", "팀 장"},   {"P", "Q", "부 장"},
                              {"R", "S", "국 장"}, {"T", "U", "부 사 장"}, {"V", "W", "대표이사"}};
    for (const auto &b : boxes) {
        s.text(span(b[0], 4, b[1], 4), QString::fromUtf8(b[2]), centred());
        s.text(span(b[0], 5, b[1], 7), QString());
    }
    s.grid(QStringLiteral("K4:W7"));
    const QString d = invoiceDate(st), team = firstTeam(st);
    // The fourth label is empty on purpose of layout: row 11 has no entry on the client side but
    // still needs its merged cells beside the supplier's fourth row.
    const char *labels[] = {"Client", "청구일", "담당팀", ""};
    for (int i = 0; i < 4; ++i)
        s.text(span("A", 8 + i, "B", 8 + i), QString::fromUtf8(labels[i]), centred());
    s.text(QStringLiteral("C8:I8"), h.clientName);
    s.text(QStringLiteral("C9:I9"), d);
    s.text(QStringLiteral("C10:I10"), team);
    s.text(QStringLiteral("C11:I11"), QString());
    s.text(QStringLiteral("J8:J11"), QStringLiteral("공급자"), verticalText());
    s.text(QStringLiteral("K8:N8"), QStringLiteral("사업자등록번호"), centred());
    s.text(QStringLiteral("O8:W8"), h.saup, centred());
    s.text(QStringLiteral("K9:L9"), QStringLiteral("상 호"));
    s.text(QStringLiteral("M9:R9"), h.clnm);
    s.text(QStringLiteral("S9"), QStringLiteral("성명"));
    s.text(QStringLiteral("T9:W9"), h.name);
    s.text(QStringLiteral("K10:L10"), QStringLiteral("주 소"));
    s.text(QStringLiteral("M10:W10"), h.addr);
    s.text(QStringLiteral("K11:L11"), QStringLiteral("업 태"));
    s.text(QStringLiteral("M11:Q11"), h.upte);
    s.text(QStringLiteral("R11"), QStringLiteral("종목"));
    s.text(QStringLiteral("S11:W11"), h.jong);
    s.fill(QStringLiteral("A8:W11"), kGrey);
    s.grid(QStringLiteral("A8:W11"));
    // The seal beside the representative: 30 points (40 px) right of T9, 15 (20 px) above it.
    s.picture(9, 20, 40, -20, h.sealFile, 67, 67);

    // The heading is two rows high like the lines under it: company over medium and brand over
    // material are split, the other captions span both rows.
    s.text(QStringLiteral("A13:C14"), QStringLiteral("구분"));
    s.text(QStringLiteral("D13:G13"), QStringLiteral("매체사"));
    s.text(QStringLiteral("D14:G14"), QStringLiteral("매체명"));
    s.text(QStringLiteral("H13:K13"), QStringLiteral("브랜드"));
    s.text(QStringLiteral("H14:K14"), QStringLiteral("소재명"));
    s.text(QStringLiteral("L13:N14"), h.commission ? QStringLiteral("수수료") : QStringLiteral("광고비"));
    s.text(QStringLiteral("O13:Q14"), QStringLiteral("부가세"));
    s.text(QStringLiteral("R13:T14"), QStringLiteral("합   계"));
    s.text(QStringLiteral("U13:W14"), QStringLiteral("비   고"));
    ws->format(*TCellRange::parse(QStringLiteral("A13:W14")), centred());
    s.fill(QStringLiteral("A13:W14"), kHead);

    // Line i takes rows 15 + 2i and 16 + 2i, so the third line stands in rows 19 and 20 and r is
    // then 21.
    int r = 15;
    for (int i = 0; i < st.size(); ++i, r += 2) {
        if (lineDone)
            lineDone();
        const QString srt = st.value(i, "SRT").toString();
        // Compared as text: "9" and "Z" do not sort below "9", so subtotals and the grand total
        // take the other branch.
        const bool line = srt < QLatin1String("9");
        s.text(span("A", r, "C", r + 1), st.value(i, "KUBN").toString(), centred());
        if (line) {
            s.text(span("D", r, "G", r), st.value(i, "MSNM").toString());
            s.text(span("D", r + 1, "G", r + 1), st.value(i, "MENM").toString());
            s.text(span("H", r, "K", r), st.value(i, "BRNM").toString());
            s.text(span("H", r + 1, "K", r + 1), st.value(i, "SJNM").toString());
            // The remark is cut in front of the word "사이즈": what precedes it goes to the upper
            // row, the word and the rest to the lower one. Without that word both rows stay blank.
            const QString kita = st.value(i, "KITA").toString();
            const int at = kita.indexOf(QStringLiteral("사이즈"));
            s.text(span("U", r, "W", r), at >= 0 ? kita.left(at) : QString());
            s.text(span("U", r + 1, "W", r + 1), at >= 0 ? kita.mid(at) : QString());
        } else {
            s.text(span("D", r, "G", r + 1), QString());
            // In a total row BRNM carries the caption, so it spans both rows and is set to the
            // right, next to the amounts.
            s.text(span("H", r, "K", r + 1), st.value(i, "BRNM").toString(), aligned(THAlign::Right));
            s.text(span("U", r, "W", r + 1), QString());
            s.fill(span("A", r, "W", r + 1), srt == QLatin1String("Z") ? kTotal : kSub);
        }
        s.number(span("L", r, "N", r + 1), st.value(i, "AMNT"));
        s.number(span("O", r, "Q", r + 1), st.value(i, "AMVT"));
        s.number(span("R", r, "T", r + 1), st.value(i, "HPMT"));
    }
    s.grid(span("A", 13, "W", r - 1));
    // The last line is repainted in the heading colour and right-aligned, over the fill it got in
    // the loop. The size check matters: with no lines r is still 15, and rows 13 and 14 are the
    // heading itself.
    if (st.size() > 0) {
        s.fill(span("A", r - 2, "W", r - 1), kHead);
        ws->format(*TCellRange::parse(span("A", r - 2, "W", r - 1)), aligned(THAlign::Right));
    }
    s.picture(r, 10, 0, 3, h.logoFile, 107, 49);
    return book;
}

std::shared_ptr<TWorkbook> financeWorkbook(const TDataSet &fi, const THeader &h, const QString &invoice,
                                           const TLineDone &lineDone)
{
    TSheet *sp = nullptr;
    auto book = newBook(sp, 35, true);
    std::unique_ptr<TSheet> own(sp);
    TSheet &s = *sp;
    // M to U and W to AE. V, column 22, is left out because it holds the rate, and the amount
    // format would show 12.4 as 12.
    numberColumns(s.ws, 13, 21);
    numberColumns(s.ws, 23, 31);
    // The digital medium is taken out of the subtitle, since it has a statement of its own.
    financeHeader(s, h, QStringLiteral("(") + h.year + u'-' + h.month + u' ' + withoutDigital(h.mekbText) + u')',
                  invoice, false);
    struct Col {
        const char *from, *to, *title, *field;
        bool number;
    };
    // This table drives both the heading and the body, so a column is moved or added in one place.
    // The ranges run from A to AI without a gap, and columns with the same title differ by their
    // field.
    const Col cols[] = {{"A", "A", "구분", "KUBN", false},      {"B", "E", "매체명", "MENM", false},
                        {"F", "J", "매체사명", "MSNM", false},  {"K", "L", "사업", "SAUP", false},
                        {"M", "O", "광고비", "AMNT", true},     {"P", "R", "부가세", "AMVT", true},
                        {"S", "U", "합  계", "HPMT", true},     {"V", "V", "요율", "YOUL", true},
                        {"W", "Y", "수수료", "SUSU", true},     {"Z", "AB", "부가세", "SUVT", true},
                        {"AC", "AE", "합  계", "HPSU", true},   {"AF", "AG", "팀명", "TMNM", false},
                        {"AH", "AI", "담당자", "AENM", false}};
    for (const Col &c : cols)
        s.text(span(c.from, 8, c.to, 8), QString::fromUtf8(c.title), centred());
    s.fill(QStringLiteral("A8:AI8"), kHead);
    int r = 9;
    for (int i = 0; i < fi.size(); ++i, ++r) {
        if (lineDone)
            lineDone();
        for (const Col &c : cols) {
            const QVariant v = fi.value(i, c.field);
            if (c.number)
                s.number(span(c.from, r, c.to, r), v);
            else
                s.text(span(c.from, r, c.to, r), v.toString());
        }
        const QString srt = fi.value(i, "SRT").toString();
        // Three levels of total get three fills; a placement line matches none of them and stays
        // white.
        if (srt == QLatin1String("9"))
            s.fill(span("A", r, "AI", r), kSub);
        else if (srt == QLatin1String("Y"))
            s.fill(span("A", r, "AI", r), kMid);
        else if (srt == QLatin1String("Z"))
            s.fill(span("A", r, "AI", r), kTotal);
    }
    // With no lines r is still 9 and the grid covers the heading row alone.
    s.grid(span("A", 8, "AI", r - 1));
    s.picture(r, 17, 0, 3, h.logoFile, 107, 49);
    return book;
}

std::shared_ptr<TWorkbook> digitalWorkbook(const TDataSet &dg, const THeader &h, const QString &invoice,
                                           const TLineDone &lineDone)
{
    TSheet *sp = nullptr;
    auto book = newBook(sp, 35, true);
    std::unique_ptr<TSheet> own(sp);
    TSheet &s = *sp;
    // H to P, R to Z, AB to AD and AF to AI. The gaps Q, AA and AE are the three rate columns,
    // which keep their decimals.
    numberColumns(s.ws, 8, 16);
    numberColumns(s.ws, 18, 26);
    numberColumns(s.ws, 28, 30);
    numberColumns(s.ws, 32, 35);
    financeHeader(s, h, QStringLiteral("(") + h.year + u'-' + h.month + QStringLiteral(" 디지털)"), invoice, true);
    s.text(QStringLiteral("A8:A9"), QStringLiteral("구분"), centred());
    // First column, last column, upper caption and lower caption: the advertising cost stands
    // above the media cost, as in the lines below.
    const char *pairs[][4] = {{"B", "G", "매체사명", "매 체 명"}, {"H", "J", "광고비", "매체비"},
                              {"K", "M", "부가세", "부가세"},     {"N", "P", "합  계", "합  계"}};
    for (const auto &p : pairs) {
        s.text(span(p[0], 8, p[1], 8), QString::fromUtf8(p[2]), centred());
        s.text(span(p[0], 9, p[1], 9), QString::fromUtf8(p[3]), centred());
    }
    s.text(QStringLiteral("Q8"), QStringLiteral("요율"), centred());
    s.text(QStringLiteral("Q9"), QStringLiteral("요율"), centred());
    struct Col {
        const char *from, *to, *title, *field;
    };
    const Col tall[] = {{"R", "T", "수수료", "SUSU"}, {"U", "W", "부가세", "SUVT"},       {"X", "Z", "합  계", "HPSU"},
                        {"AA", "AA", "요율", "MKUL"}, {"AB", "AD", "마크업수수료", "MKSU"}, {"AE", "AE", "요율", "TOTYUL"},
                        {"AF", "AI", "합계수수료", "TOTSUSU"}};
    for (const Col &c : tall)
        s.text(span(c.from, 8, c.to, 9), QString::fromUtf8(c.title), centred());
    s.fill(QStringLiteral("A8:AI9"), kHead);
    // A line takes two rows. These fields fill the upper one, those of the next table the lower
    // one, in the same columns, so the two tables have to stay in step.
    const char *upper[][3] = {{"H", "J", "AMNT"}, {"K", "M", "AMVT"}, {"N", "P", "HPMT"}};
    const char *lower[][3] = {{"H", "J", "MSMT"}, {"K", "M", "MSVT"}, {"N", "P", "HPMSMT"}};
    int r = 10;
    for (int i = 0; i < dg.size(); ++i, r += 2) {
        if (lineDone)
            lineDone();
        const QString srt = dg.value(i, "SRT").toString();
        s.text(span("A", r, "A", r + 1), QStringLiteral("디지털"), centred());
        // Only a placement splits into company over medium. A total line has its caption in MSNM,
        // merged over both rows.
        if (srt == QLatin1String("1")) {
            s.text(span("B", r, "G", r), dg.value(i, "MSNM").toString());
            s.text(span("B", r + 1, "G", r + 1), dg.value(i, "MENM").toString());
        } else {
            s.text(span("B", r, "G", r + 1), dg.value(i, "MSNM").toString(), aligned(THAlign::Right));
        }
        for (int k = 0; k < 3; ++k) {
            s.number(span(upper[k][0], r, upper[k][1], r), dg.value(i, upper[k][2]));
            s.number(span(lower[k][0], r + 1, lower[k][1], r + 1), dg.value(i, lower[k][2]));
        }
        s.number(span("Q", r, "Q", r + 1), dg.value(i, "YOUL"));
        for (const Col &c : tall)
            s.number(span(c.from, r, c.to, r + 1), dg.value(i, c.field));
        // The codes differ from the other two sets: here "2" is the subtotal and "9" the grand
        // total, while "9" gets the subtotal fill in the finance and planning layouts.
        if (srt == QLatin1String("2"))
            s.fill(span("A", r, "AI", r + 1), kSub);
        else if (srt == QLatin1String("9"))
            s.fill(span("A", r, "AI", r + 1), kTotal);
    }
    s.grid(span("A", 8, "AI", r - 1));
    s.picture(r, 17, 0, 3, h.logoFile, 107, 49);
    return book;
}

} // namespace StatementExcel
