/*
 * Writes a job's estimate or budget into a new Excel workbook in one of two layouts. runFirst and
 * runSecond ask the user, load an input struct, set its switches, build the workbook and show it;
 * the build functions take their data from that struct alone. Cells hold either live formulas or
 * the stored amounts. Beside the formula texts the builders keep the numbers the formulas yield,
 * because setFormula takes both. Whoever adds a row to a reference list must therefore add its
 * value to the matching sum.
 */
#include "production/estimate/EstimateSheet.h"

#include "core/Db.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/excel/Workbook.h"

#include <QFileInfo>
#include <cmath>

namespace {

const QColor kGrey(239, 239, 239);

// Writing by addresses as the layouts give them.
struct Sheet {
    // Borrowed from the workbook, which has to outlive this helper.
    TWorksheet *ws;

    // The address must be well formed, as the result of the parse is used directly.
    static TCellRange range(const QString &a) { return *TCellRange::parse(a); }
    void merge(const QString &a) { ws->merge(range(a)); }
    void format(const QString &a, const TCellFormat &f) { ws->format(range(a), f); }
    // A merged block holding a text (database texts included: never typed).
    void text(const QString &a, const QString &t, std::optional<THAlign> align = {})
    {
        const TCellRange r = range(a);
        // Only a block of more than one cell is merged. The value goes to its top left cell, the
        // one a merged block displays.
        if (r.row1 != r.row2 || r.col1 != r.col2)
            ws->merge(r);
        ws->setText(r.row1, r.col1, t);
        if (align) {
            TCellFormat f;
            f.hAlign = align;
            ws->format(r, f);
        }
    }
    void number(const QString &a, double v, std::optional<THAlign> align = {})
    {
        const TCellRange r = range(a);
        if (r.row1 != r.row2 || r.col1 != r.col2)
            ws->merge(r);
        ws->setNumber(r.row1, r.col1, v);
        if (align) {
            TCellFormat f;
            f.hAlign = align;
            ws->format(r, f);
        }
    }
    // The caller works out the result itself; it has to match what Excel gets from the formula, or
    // the number changes on recalculation.
    void formula(const QString &a, const QString &f, double result, std::optional<THAlign> align = {})
    {
        const TCellRange r = range(a);
        if (r.row1 != r.row2 || r.col1 != r.col2)
            ws->merge(r);
        ws->setFormula(r.row1, r.col1, f, result);
        if (align) {
            TCellFormat fm;
            fm.hAlign = align;
            ws->format(r, fm);
        }
    }
    void fill(const QString &a, const QColor &c)
    {
        TCellFormat f;
        f.fillColor = c;
        format(a, f);
    }
    void edges(const QString &a, bool hair, bool l = true, bool r = true, bool t = true, bool b = true)
    {
        // Only the sides asked for are set in the format, so a call for a bottom edge does not ask
        // for the other three.
        TCellFormat f;
        if (l) f.borderLeft = true;
        if (r) f.borderRight = true;
        if (t) f.borderTop = true;
        if (b) f.borderBottom = true;
        f.hairline = hair;
        format(a, f);
    }
    void vertical(const QString &a, const QString &t, bool top = false)
    {
        // The text is written first because this also merges the block; the format then covers the
        // merged range. With top set the horizontal alignment is left alone.
        text(a, t);
        TCellFormat f;
        f.vertical = true;
        if (top)
            f.vAlign = TVAlign::Top;
        else
            f.hAlign = THAlign::Center;
        format(a, f);
    }
    void heights(int r1, int r2, double h)
    {
        for (int r = r1; r <= r2; ++r)
            ws->setRowHeight(r, h);
    }
    // The outer left and right edges of a block (the cells of its first and last column).
    void sides(int r1, int r2, int c1, int c2)
    {
        // Two one-column strips are formatted instead of the whole block, so no lines appear
        // between the cells inside it.
        TCellFormat l, r;
        l.borderLeft = r.borderRight = true;
        l.hairline = r.hairline = true;
        ws->format(TCellRange{r1, c1, r2, c1}, l);
        ws->format(TCellRange{r1, c2, r2, c2}, r);
    }
};

QString R(const char *col, int row) { return QString::fromLatin1(col) + QString::number(row); }
// Builds a block address from its corners: A, 16, A, 22 gives A16:A22.
QString RR(const char *c1, int r1, const char *c2, int r2) { return R(c1, r1) + u':' + R(c2, r2); }
// Plain decimal notation of a rate in a formula ("15", "17.65").
QString rateText(double rate) { return QString::number(rate, 'g', 15); }
// Converts points to pixels at 96 per inch, rounded: 30 points are 40 pixels.
int px(int pt) { return int(std::lround(pt * 96.0 / 72.0)); }

// INT((base x rate%) / 1000) x 1000, as Excel computes the fee formula.
double feeCut(double base, double rate) { return std::floor(base * (rate / 100) / 1000) * 1000; }

void addPicture(TWorksheet *ws, int row, int col, const QString &file, int wPt, int hPt, int xPt, int yPt)
{
    // An empty or missing logo leaves the sheet without a picture, never without the sheet.
    if (file.isEmpty() || !QFileInfo::exists(file))
        return;
    ws->insertPicture(row, col, file, wPt > 0 ? px(wPt) : 0, hPt > 0 ? px(hPt) : 0, nullptr, px(xPt), px(yPt));
}

} // namespace

namespace EstimateSheet {

QString firstTitle(const TEstimateHeader &h, bool budget)
{
    return QStringLiteral("제작(") + h.typeName + (budget ? QStringLiteral(") 예산서") : QStringLiteral(") 견적서"));
}

TFirstSheetInput loadFirst(const QString &krno, bool budget)
{
    TFirstSheetInput in;
    in.budget = budget;
    in.header = EstimateRows::loadHeader(krno);
    in.company.Load();
    // The estimate and budget line tables have the same column endings and differ in prefix, so
    // one statement serves both.
    const QString p = budget ? QStringLiteral("gs_") : QStringLiteral("gb_");
    const QString table = budget ? QStringLiteral("tr130t") : QStringLiteral("tr120t");
    // Fixed column and table names of the two line tables; the job number is bound.
    const QString sql = QStringLiteral("SELECT i.cd_des2, g.%1desc, g.%1srng, g.%1dnka, g.%1amnt, %3 FROM %2 g "
                                       "LEFT JOIN tr010t i ON i.cd_iden = '3' AND i.cd_code = g.%1hmcd "
                                       "WHERE g.%1krno = :p_krno AND g.%1hmcd >= :p_from AND g.%1hmcd < :p_to ORDER BY g.%1hmcd, g.%1hmno")
                            .arg(p, table, budget ? QStringLiteral("CAST('' AS VARCHAR(1))") : QStringLiteral("g.gb_wjkb"));
    // The lower bound is included and the upper one is not, so a line with code 2000 goes to the
    // outsourcing section alone and fee lines from 9000 go to neither.
    auto read = [&](const char *from, const char *to, std::vector<TSheetLine> &out) {
        QSqlQuery q = Db::exec(sql, {{":p_krno", krno}, {":p_from", QString::fromLatin1(from)}, {":p_to", QString::fromLatin1(to)}});
        while (Db::next(q))
            out.push_back({q.value(0).toString(), q.value(1).toString(), q.value(2).toDouble(), q.value(3).toDouble(), q.value(4).toDouble(),
                           q.value(5).toString().trimmed() == QLatin1String("1")});
    };
    read("", "2000", in.list);
    read("2000", "9000", in.out);
    QSqlQuery f = Db::exec(QStringLiteral("SELECT %1amnt, %1suyl FROM %2 WHERE %1krno = :p_krno AND %1hmcd >= '9000' ORDER BY %1hmcd, %1hmno")
                               .arg(p, table),
                           {{":p_krno", krno}});
    // Amount and rate come from the first fee line by code and number; further fee lines are not
    // read.
    if (Db::next(f)) {
        in.feeAmount = f.value(0).toDouble();
        in.feeRate = f.value(1).toDouble();
    }
    in.logoFile = PublicVar().LogoFile;
    // The configured logo size is taken over for the estimate only; the budget places its logo
    // without a size.
    if (!budget) {
        in.logoWidth = PublicVar().LogoWidth;
        in.logoHeight = PublicVar().LogoHeight;
    }
    return in;
}

std::shared_ptr<TWorkbook> buildFirst(const TFirstSheetInput &in)
{
    auto book = TWorkbook::create();
    TWorksheet *ws = book->activeSheet();
    Sheet s{ws};
    // A budget is written with stored amounts whatever the values switch says, and the tax class
    // below is ignored for it too.
    const bool formulas = !in.budget && !in.values;
    const bool taxFree = !in.budget && in.header.taxFree;
    ws->setGridlinesHidden(true);
    ws->setMargins(30, 20, 35, -1);

    TCellFormat base;
    base.fontName = in.budget ? QStringLiteral("바탕체") : QStringLiteral("굴림");
    base.fontSize = 8;
    // Laid down first as the ground for the sheet; the title, caption and alignment formats that
    // follow go on top of it, so their order matters.
    s.format(QStringLiteral("A1:V100"), base);
    TCellFormat nf;
    // This pattern has no compulsory digit, so Excel shows an amount of 0 as an empty cell.
    nf.numberFormat = QStringLiteral("###,###");
    s.format(QStringLiteral("L16:Q100"), nf);
    if (in.budget) {
        TCellFormat hf;
        hf.fontName = QStringLiteral("굴림체");
        s.format(QStringLiteral("A4:V13"), hf);
    }
    for (int c = 1; c <= 22; ++c)
        ws->setColumnWidth(c, 3.38);
    ws->setRowHeight(3, 3.75);
    s.heights(4, 13, 16.5);
    ws->setRowHeight(14, 3);
    s.heights(15, 100, 15);

    // title and approval box
    s.text(QStringLiteral("A1:V2"), firstTitle(in.header, in.budget), THAlign::Center);
    TCellFormat title;
    title.fontSize = 22;
    title.bold = true;
    s.format(QStringLiteral("A1:V2"), title);
    s.vertical(QStringLiteral("J4:J7"), QStringLiteral("결 재"));
    const char *boxes[6][2] = {{"K", "L"}, {"M", "N"}, {"O", "P"}, {"Q", "R"}, {"S", "T"}, {"U", "V"}};
    const char *roles[6] = {"담 당", "팀 장", "부 장", "국 장", "부 사 장", "대표이사"};
    // Each of the six roles takes two columns: the caption in row 4 and one merged space for the
    // signature in rows 5 to 7.
    for (int i = 0; i < 6; ++i) {
        s.text(RR(boxes[i][0], 4, boxes[i][1], 4), QString::fromUtf8(roles[i]), THAlign::Center);
        s.merge(RR(boxes[i][0], 5, boxes[i][1], 7));
    }
    s.edges(QStringLiteral("J4:V7"), true);

    // job and supplier header
    const char *labels[4] = {"광고주명", "제작번호", "건    명", "규격수량"};
    const QString values[4] = {in.header.clnm, in.header.display, in.header.desc, in.header.size};
    for (int i = 0; i < 4; ++i) {
        s.text(RR("A", 8 + i, "B", 8 + i), QString::fromUtf8(labels[i]));
        s.text(RR("C", 8 + i, "H", 8 + i), values[i]);
    }
    TCellFormat centre;
    centre.hAlign = THAlign::Center;
    s.format(QStringLiteral("A8:B11"), centre);
    s.vertical(QStringLiteral("I8:I11"), QStringLiteral("공급자"));
    s.text(QStringLiteral("J8:M8"), QStringLiteral("사업자등록번호"), THAlign::Center);
    s.text(QStringLiteral("N8:V8"), in.company.Rsaup, THAlign::Center);
    s.text(QStringLiteral("J9:K9"), QStringLiteral("상 호"), THAlign::Center);
    s.text(QStringLiteral("L9:P9"), in.company.Rclnm);
    s.text(QStringLiteral("Q9:R9"), QStringLiteral("이 름"), THAlign::Center);
    s.text(QStringLiteral("S9:V9"), in.company.Rname);
    s.text(QStringLiteral("J10:K10"), QStringLiteral("주 소"), THAlign::Center);
    s.text(QStringLiteral("L10:V10"), in.company.Raddr);
    s.text(QStringLiteral("J11:K11"), QStringLiteral("업 태"), THAlign::Center);
    s.text(QStringLiteral("L11:O11"), in.company.Rupte);
    s.text(QStringLiteral("P11:Q11"), QStringLiteral("종 목"), THAlign::Center);
    s.text(QStringLiteral("R11:V11"), in.company.Rjong);
    s.fill(QStringLiteral("A8:V11"), kGrey);
    s.text(QStringLiteral("A12:B12"), QStringLiteral("매체:"), THAlign::Center);
    s.text(QStringLiteral("C12:V12"), in.header.media);
    s.text(QStringLiteral("A13:B13"), QStringLiteral("참고:"), THAlign::Center);
    s.text(QStringLiteral("C13:V13"), in.header.reference);
    s.edges(QStringLiteral("A8:V13"), true);

    // column captions
    s.text(QStringLiteral("B15:E15"), QStringLiteral("제작항목"), THAlign::Center);
    s.text(QStringLiteral("F15:J15"), QStringLiteral("내     역"), THAlign::Center);
    s.text(QStringLiteral("K15"), QStringLiteral("수량"), THAlign::Center);
    s.text(QStringLiteral("L15:N15"), QStringLiteral("단가"), THAlign::Right);
    s.text(QStringLiteral("O15:Q15"), QStringLiteral("금액"), THAlign::Right);
    s.text(QStringLiteral("R15:V15"), QStringLiteral("비고"), THAlign::Center);

    // A line row (or a blank one when l is null).
    auto lineRow = [&](int r, const TSheetLine *l, double *cellValue) {
        // Merging and alignment are done for blank rows as well, so the padding looks like the
        // lines above it.
        s.merge(RR("B", r, "E", r));
        s.merge(RR("F", r, "J", r));
        s.merge(RR("L", r, "N", r));
        s.merge(RR("O", r, "Q", r));
        s.merge(RR("R", r, "V", r));
        TCellFormat c, rt;
        c.hAlign = THAlign::Center;
        rt.hAlign = THAlign::Right;
        s.format(R("K", r), c);
        s.format(RR("L", r, "Q", r), rt);
        if (!l)
            return;
        ws->setText(r, 2, l->name);
        ws->setText(r, 6, l->desc);
        // The cells written here are the first ones of the merged blocks: 2 is B, 6 is F, 11 is K,
        // 12 is L and 15 is O. A budget shows its quantity rounded to a whole number.
        ws->setNumber(r, 11, in.budget ? std::round(l->srng) : l->srng);
        ws->setNumber(r, 12, l->dnka);
        // With formulas the amount is quantity times price, which can differ from the stored
        // amount. cellValue reports what the cell really holds, so the sums agree with the sheet.
        if (formulas) {
            *cellValue = l->srng * l->dnka;
            ws->setFormula(r, 15, QStringLiteral("=(K%1 * L%1)").arg(r), *cellValue);
        } else {
            *cellValue = l->amnt;
            ws->setNumber(r, 15, l->amnt);
        }
    };

    // sum adds the stored amounts and cells the values written to the sheet; the two differ when
    // quantity times price is not the stored amount.
    struct Section { double sum = 0, cells = 0; QString formula; };
    QString totalList, noFeeList;
    double noFeeCells = 0;
    // Builds a sum of cell references, such as O22+O38, to be put between brackets in a formula.
    auto addRef = [](QString &list, int r) { list += (list.isEmpty() ? QStringLiteral("O") : QStringLiteral("+O")) + QString::number(r); };
    // Writes one block of lines with its subtotal and returns the subtotal's row, from which the
    // caller places the next block. It also extends the shared lists for the total and the fee.
    auto section = [&](const std::vector<TSheetLine> &lines, int first, int minRows, bool outsourcing, Section &sec) {
        int r = first;
        sec.formula = QStringLiteral("=SUM(O") + QString::number(first);
        for (const TSheetLine &l : lines) {
            sec.sum += l.amnt;
            // Lines free of commission are remembered by reference and by value, because the fee
            // formula takes them out of its base. The budget has no fee formula and skips this.
            if (outsourcing && l.noFee && !in.budget)
                addRef(noFeeList, r);
            double v = 0;
            lineRow(r, &l, &v);
            sec.cells += v;
            if (outsourcing && l.noFee && !in.budget)
                noFeeCells += v;
            ++r;
        }
        // Pads with blank rows up to the minimum. Two lines with a minimum of 6 starting in row 16
        // fill rows 16 to 21, while eight lines fill 16 to 23 without padding.
        for (int i = int(lines.size()); i < minRows; ++i)
            lineRow(r++, nullptr, nullptr);
        const int sub = r;
        // The range ends one row above the subtotal, so the formula does not include itself: a
        // subtotal in row 22 sums O16:O21. The minimum keeps the range valid when there are no
        // lines.
        sec.formula += QStringLiteral(":O") + QString::number(sub - 1) + u')';
        s.text(RR("B", sub, "E", sub), QStringLiteral("소 계"), THAlign::Center);
        s.merge(RR("F", sub, "J", sub));
        s.merge(RR("L", sub, "N", sub));
        s.merge(RR("R", sub, "V", sub));
        if (formulas)
            s.formula(RR("O", sub, "Q", sub), sec.formula, sec.cells);
        else
            s.number(RR("O", sub, "Q", sub), sec.sum);
        s.fill(RR("B", sub, "V", sub), kGrey);
        addRef(totalList, sub);
        return sub;
    };
    Section list, out;
    const int s1 = section(in.list, 16, 6, false, list);
    s.vertical(RR("A", 16, "A", s1), QStringLiteral("정가항목"), true);
    // Starts right below the first subtotal. With both sections at their minimum the subtotals
    // stand in rows 22 and 38, the fee in row 40 and the summary in rows 41 to 45.
    const int s2 = section(in.out, s1 + 1, 15, true, out);
    s.vertical(RR("A", s1 + 1, "A", s2), QStringLiteral("외주항목"), true);

    // the empty row and the fee row
    const int e = s2 + 1, f = s2 + 2;
    s.merge(RR("B", e, "E", e));
    s.merge(RR("F", e, "J", e));
    s.merge(RR("L", e, "N", e));
    s.merge(RR("O", e, "Q", e));
    s.merge(RR("R", e, "V", e));
    s.merge(RR("A", e, "A", f));
    s.text(RR("B", f, "E", f), QStringLiteral("수수료"), THAlign::Center);
    s.merge(RR("F", f, "J", f));
    s.merge(RR("L", f, "N", f));
    s.merge(RR("R", f, "V", f));
    s.fill(RR("B", f, "V", f), kGrey);
    const QString rate = rateText(in.feeRate);
    QString feeFormula;
    double feeCell = 0;
    // An estimate with a rate gets its fee as a formula, also when the other cells hold stored
    // values. Without a rate the fee cell stays empty.
    if (!in.budget && in.feeRate != 0) {
        // The base must be the number shown in the subtotal cell the formula points to, which is
        // the stored sum when the sheet holds values.
        const double s2cell = formulas ? out.cells : out.sum;
        if (noFeeList.isEmpty())
            feeFormula = QStringLiteral("=INT((O%1*%2%)/1000)*1000").arg(s2).arg(rate);
        else
            feeFormula = QStringLiteral("=INT(((O%1-(%2))*%3%)/1000)*1000").arg(s2).arg(noFeeList, rate);
        // Outsourcing 1,234,000 less 200,000 without fee at 17.65 percent is 182,501, cut down to
        // 182,000. In the formula text the percent sign after the rate is Excel's own, so the rate
        // is not divided by 100 there.
        feeCell = feeCut(s2cell - noFeeCells, in.feeRate);
    }
    if (in.budget)
        s.number(RR("O", f, "Q", f), in.feeAmount);
    else if (!feeFormula.isEmpty())
        s.formula(RR("O", f, "Q", f), feeFormula, feeCell);
    else
        s.merge(RR("O", f, "Q", f));

    // summary
    s.merge(RR("A", f + 1, "A", f + 5));
    auto summary = [&](int r, const QString &label) {
        s.text(RR("B", r, "N", r), label, THAlign::Left);
        s.merge(RR("O", r, "Q", r));
        s.merge(RR("R", r, "V", r));
    };
    summary(f + 1, QStringLiteral("(1) 정가항목(N.C) 소 계"));
    summary(f + 2, QStringLiteral("(2) 외주항목(N.C) 소 계"));
    summary(f + 3, QStringLiteral("(3) 제작대행 수수료(A.C x") + rate + QStringLiteral("%)"));
    summary(f + 4, taxFree ? QStringLiteral("(4) 총   계(VAT 면세)") : QStringLiteral("(4) 총   계(VAT 별도)"));
    summary(f + 5, taxFree ? QStringLiteral("(5) 총   계(VAT 면세)") : QStringLiteral("(5) 총   계(VAT 포함)"));
    // The total takes the fee from the summary row, not from the fee row, so it is counted once.
    // The list is complete only now, after both sections have added their subtotals.
    addRef(totalList, f + 3);
    if (formulas) {
        // The summary repeats the SUM over the lines; the total below refers to the subtotal rows
        // instead, so neither counts the other.
        ws->setFormula(f + 1, 15, list.formula, list.cells);
        ws->setFormula(f + 2, 15, out.formula, out.cells);
        // Without a fee formula the cell stays empty, and the total's reference to it counts as 0.
        if (!feeFormula.isEmpty())
            ws->setFormula(f + 3, 15, feeFormula, feeCell);
        const double total = list.cells + out.cells + feeCell;
        // With the minimum layout this reads =(O22+O38+O43), the two subtotals and the fee.
        ws->setFormula(f + 4, 15, QStringLiteral("=(") + totalList + u')', total);
        // For a tax-free client both total rows carry the same sum; otherwise the last one adds a
        // tenth.
        if (taxFree)
            ws->setFormula(f + 5, 15, QStringLiteral("=(") + totalList + u')', total);
        else
            ws->setFormula(f + 5, 15, QStringLiteral("=((") + totalList + QStringLiteral(")*0.1 )+(") + totalList + u')', total * 0.1 + total);
    } else {
        // Here the fee is the stored amount of the fee line, not the result of the rate.
        const double total = list.sum + out.sum + in.feeAmount;
        ws->setNumber(f + 1, 15, list.sum);
        ws->setNumber(f + 2, 15, out.sum);
        ws->setNumber(f + 3, 15, in.feeAmount);
        ws->setNumber(f + 4, 15, total);
        ws->setNumber(f + 5, 15, taxFree ? total : total + total * 0.1);
    }
    s.edges(RR("A", 15, "V", f + 5), true);

    // signature lines
    s.merge(RR("A", f + 6, "V", f + 6));
    const QString tail = QStringLiteral("               년      월       일                    담당AE                     (인)");
    s.text(RR("B", f + 7, "V", f + 7), (in.budget ? QStringLiteral("예산  합의일:") : QStringLiteral("견적  합의일:")) + tail);
    s.text(RR("B", f + 8, "V", f + 8), QStringLiteral("세금계산서일:") + tail);
    // The signature rows get an outline only: sides from f + 6 to f + 8 and a bottom edge under
    // the last one.
    s.sides(f + 6, f + 8, 1, 22);
    s.edges(RR("A", f + 8, "V", f + 8), true, false, false, false, true);

    if (in.budget)
        addPicture(ws, f + 9, 8, in.logoFile, 0, 0, 0, 2);
    else
        addPicture(ws, f + 9, 10, in.logoFile, in.logoWidth, in.logoHeight, 0, 2);
    return book;
}

TSecondSheetInput loadSecond(const QString &krno)
{
    TSecondSheetInput in;
    in.header = EstimateRows::loadHeader(krno);
    // The row texts depend on the tax class, so the header has to be loaded before the rows.
    // No-fee marks stay on by default, and buildSecond needs them for the fee base.
    TPrintRowOptions o;
    o.taxFree = in.header.taxFree;
    o.sheetTexts = true;
    in.rows = EstimateRows::printRows(krno, o);
    in.logoFile = PublicVar().LogoFile;
    in.logoWidth = PublicVar().LogoWidth;
    in.logoHeight = PublicVar().LogoHeight;
    return in;
}

std::shared_ptr<TWorkbook> buildSecond(const TSecondSheetInput &in)
{
    auto book = TWorkbook::create();
    TWorksheet *ws = book->activeSheet();
    Sheet s{ws};
    ws->setGridlinesHidden(true);
    ws->setMargins(30, 20, 35, -1);
    ws->setDefaultRowHeight(16.5);
    TCellFormat base;
    base.fontName = QStringLiteral("굴림");
    base.fontSize = 9;
    ws->formatColumns(1, 11, base);
    // Columns E and F show a dash for 0 and set negative amounts off with a leading minus.
    TCellFormat money;
    money.numberFormat = QStringLiteral("_-* #,##0_-;-* #,##0_-;_-* \"-\"_-");
    ws->formatColumns(5, 6, money);
    const double widths[7] = {12, 14, 18, 3.75, 11, 13, 11};
    for (int c = 0; c < 7; ++c)
        ws->setColumnWidth(c + 1, widths[c]);
    ws->setRowHeight(1, 20.25);
    s.heights(2, 5, 10);
    s.merge(QStringLiteral("A2:F4"));
    TTextRun small{QStringLiteral("ESTIMATE/"), {}}, large{QStringLiteral("제작 견적서"), {}};
    small.font.fontSize = 16;
    small.font.bold = true;
    large.font.fontSize = 20;
    large.font.bold = true;
    ws->setRichText(2, 1, {small, large});
    TCellFormat title;
    title.fontSize = 20;
    title.bold = true;
    s.format(QStringLiteral("A2:F4"), title);
    addPicture(ws, 2, 7, in.logoFile, in.logoWidth, in.logoHeight, 10, 2);

    const char *labels[6] = {"제작번호", "광 고 주", "제작건명", "규    격", "A      E", "작 성 일"};
    const QString values[6] = {in.header.display, in.header.clnm, in.header.desc, in.header.size, in.header.aenm, in.header.gjd1};
    for (int i = 0; i < 6; ++i) {
        // The six header lines go to rows 6 to 11, with labels in A:B and values in C:G.
        s.text(RR("A", 6 + i, "B", 6 + i), QString::fromUtf8(labels[i]));
        s.text(RR("C", 6 + i, "G", 6 + i), values[i]);
    }
    TCellFormat head;
    head.border = true;
    head.fillColor = kGrey;
    head.hAlign = THAlign::Left;
    s.format(QStringLiteral("A6:G11"), head);
    s.heights(6, 11, 13);
    TCellFormat bottom;
    bottom.borderBottom = true;
    // Also covers row 12, the narrow gap between the header block and the captions in row 13.
    s.format(QStringLiteral("A11:G13"), bottom);
    ws->setRowHeight(12, 8);
    const char *caps[7] = {"구  분", "항  목", "내  용", "수량", "단  가", "금  액", "비  고"};
    for (int c = 0; c < 7; ++c)
        ws->setText(13, c + 1, QString::fromUtf8(caps[c]));
    TCellFormat capf;
    capf.border = true;
    capf.hAlign = THAlign::Center;
    capf.fillColor = kGrey;
    s.format(QStringLiteral("A13:G13"), capf);

    QString groupStart, baseList, outList, noFeeList, grandList;
    // Indexed directly by sheet row, so entries below 14 stay 0 and looking one row above the
    // first line is still valid.
    std::vector<double> fv(size_t(14 + in.rows.size() + 1), 0.0); // the F value of each row, as Excel computes it
    double baseSum = 0, outSum = 0, noFeeSum = 0, grandSum = 0;
    int groupFirst = 14;
    // The same reference list as in the first layout, but for column F: F17+F20.
    auto add = [](QString &list, int r) { list += (list.isEmpty() ? QStringLiteral("F") : QStringLiteral("+F")) + QString::number(r); };
    const QString rate = rateText(in.feeRate);
    TCellFormat right, centreF;
    right.hAlign = THAlign::Right;
    centreF.hAlign = THAlign::Center;
    int r = 14;
    // One pass is enough because the rows come sorted: items before their subtotal, subtotals
    // before the outsourcing total, then fee, total, VAT and total with VAT. Another order would
    // make formulas use values not yet computed.
    for (const TPrintRow &p : in.rows) {
        // An empty start means that a subtotal has just closed the previous group, or that this is
        // the first row, so a new range begins here.
        if (groupStart.isEmpty()) {
            groupStart = QStringLiteral("=sum(F") + QString::number(r) + u':';
            groupFirst = r;
        }
        if (p.nofee.trimmed() == QLatin1String("N/C")) {
            add(noFeeList, r);
        }
        ws->setText(r, 1, p.kunm);
        ws->setText(r, 2, p.hmnm);
        ws->setText(r, 3, p.tdesc);
        ws->setNumber(r, 4, p.sura);
        ws->format(TCellRange{r, 4, r, 4}, centreF);
        ws->setNumber(r, 5, p.dnga);
        ws->format(TCellRange{r, 5, r, 5}, right);
        const bool item = p.hmcd3 == QLatin1String("AA");
        bool rightOnG = false;
        double v = 0;
        if (in.values) {
            // Without an amount the cell stays empty; writing 0 would show a dash.
            if (p.amnt) {
                ws->setNumber(r, 6, *p.amnt);
                v = *p.amnt;
            }
        } else {
            const QString &k = p.hmcd3;
            if (k == QLatin1String("BB")) {
                // Subtotals below 2000 enter the grand total directly. Those from 2000 go to
                // outList and reach it through the outsourcing total, so they are not counted
                // twice.
                if (p.hmcd < QLatin1String("2000"))
                    add(baseList, r);
                else
                    add(outList, r);
            }
            if (k == QLatin1String("AA")) {
                v = p.sura * p.dnga;
                ws->setFormula(r, 6, QStringLiteral("=(D%1 * E%1)").arg(r), v);
            } else if (k == QLatin1String("BB")) {
                // Adds the values of the item rows since the group began. Items in rows 14 to 16
                // give =sum(F14:F16) in row 17.
                for (int i = groupFirst; i < r; ++i)
                    v += fv[size_t(i)];
                ws->setFormula(r, 6, groupStart + QStringLiteral("F") + QString::number(r - 1) + u')', v);
                groupStart.clear();
            } else if (k == QLatin1String("CC")) {
                add(baseList, r);
                // Without outsourcing groups no formula is written, and the references to this
                // cell count as 0.
                if (!outList.isEmpty()) {
                    // Turns references back into row numbers to look up their values: F20 becomes
                    // 20.
                    for (const QString &ref : outList.split(u'+'))
                        v += fv[size_t(ref.mid(1).toInt())];
                    ws->setFormula(r, 6, QStringLiteral("=(") + outList + u')', v);
                }
            } else if (k == QLatin1String("DD")) {
                add(baseList, r);
                // The base is the row directly above, which for the first fee line is the
                // outsourcing total, since 89AB sorts just before 9000.
                const double above = fv[size_t(r - 1)];
                if (in.feeRate == 0) {
                    ws->setFormula(r, 6, QStringLiteral("=(0)"), 0);
                } else if (!in.noTrunc) {
                    // Cuts the fee down to whole thousands: 182,501 becomes 182,000. With noTrunc
                    // the branch below keeps 182,501.
                    v = feeCut(above - noFeeSum, in.feeRate);
                    ws->setFormula(r, 6, noFeeList.isEmpty()
                                             ? QStringLiteral("=INT((F%1*%2%)/1000)*1000").arg(r - 1).arg(rate)
                                             : QStringLiteral("=INT(((F%1-(%2))*%3%)/1000)*1000").arg(r - 1).arg(noFeeList, rate),
                                   v);
                } else {
                    v = (above - noFeeSum) * (in.feeRate / 100);
                    ws->setFormula(r, 6, noFeeList.isEmpty() ? QStringLiteral("=F%1*%2%").arg(r - 1).arg(rate)
                                                             : QStringLiteral("=(F%1-(%2))*%3%").arg(r - 1).arg(noFeeList, rate),
                                   v);
                }
            } else if (k == QLatin1String("EE")) {
                add(grandList, r);
                v = baseSum;
                // The list cannot be empty here, as printRows puts an outsourcing total row before
                // this one even for a job without lines.
                ws->setFormula(r, 6, QStringLiteral("=(") + baseList + u')', v);
            } else if (k == QLatin1String("FF")) {
                add(grandList, r);
                if (in.header.taxFree) {
                    // The row itself carries the total for such a client, but the next row adds
                    // this cell to the total, so anything but 0 would count it twice.
                    ws->setNumber(r, 6, 0);
                } else if (in.inquiry) {
                    // The inquiry keeps the exact tenth, while the other case cuts it to whole
                    // won: 1,234,567 gives 123,456.7 here and 123,456 there.
                    v = baseSum * 0.1;
                    ws->setFormula(r, 6, QStringLiteral("=(") + baseList + QStringLiteral(")*0.1"), v);
                } else {
                    v = std::floor(baseSum / 10);
                    ws->setFormula(r, 6, QStringLiteral("=FLOOR((") + baseList + QStringLiteral(")/10,1)"), v);
                }
            } else if (k == QLatin1String("GG")) {
                v = grandSum;
                ws->setFormula(r, 6, QStringLiteral("=(") + grandList + u')', v);
            } else if (p.amnt) {
                v = *p.amnt;
                ws->setNumber(r, 6, v);
            }
            if (item) {
                // An item stored with no amount or 0 shows an empty cell even when quantity and
                // price would give a product. The value is reset too, so that the subtotal matches
                // the emptied cell.
                if (!p.amnt || *p.amnt == 0) {
                    ws->clearCell(r, 6);
                    v = 0;
                }
                ws->setText(r, 7, p.nofee);
                // In the inquiry the right alignment below goes to the remark column of item rows
                // instead of the amount column.
                rightOnG = in.inquiry;
            }
            // The lists' sums follow the values the cells hold.
            if (k == QLatin1String("BB") && p.hmcd >= QLatin1String("2000"))
                outSum += v;
            // Must name the same kinds of row as baseList, since the total's formula and its value
            // are built from the two separately.
            if ((k == QLatin1String("BB") && p.hmcd < QLatin1String("2000")) || k == QLatin1String("CC") || k == QLatin1String("DD"))
                baseSum += v;
            // The partner of grandList: the total and the VAT, which make up the last row.
            if (k == QLatin1String("EE") || k == QLatin1String("FF"))
                grandSum += v;
        }
        // Added after the value is final, so an item whose cell was emptied takes nothing off the
        // fee base. Fee rows come later in the order and see the full sum.
        if (p.nofee.trimmed() == QLatin1String("N/C"))
            noFeeSum += v;
        // Stored last for the same reason: later subtotals and the fee read the value the cell
        // ended up with.
        fv[size_t(r)] = v;
        ws->format(TCellRange{r, rightOnG ? 7 : 6, r, rightOnG ? 7 : 6}, right);
        const QString &k = p.hmcd3;
        if (k == QLatin1String("BB") || k == QLatin1String("CC") || k == QLatin1String("EE") || k == QLatin1String("GG"))
            s.fill(RR("A", r, "G", r), kGrey);
        ++r;
    }
    Q_UNUSED(outSum);
    if (r > 14)
        s.edges(RR("A", 14, "G", r - 1), true);
    return book;
}

namespace {
void showBook(const std::shared_ptr<TWorkbook> &book, const QString &name)
{
    // Set before the workbook is shown, so the session refers to the new book even when showing it
    // fails.
    PublicVar().ExcelApp = book;
    QString error;
    if (!book->show(name, &error))
        TfrmRs::Warning(QStringLiteral("Excel Down 실패\r\r") + error);
}
} // namespace

void runFirst(const QString &krno, bool budget, bool values)
{
    // Asked before any query runs; a refusal leaves everything untouched.
    if (!TfrmRs::Question(QStringLiteral("현 Data를 출력양식의 Excel로 Down Load 하시겠습니까?")))
        return;
    try {
        TFirstSheetInput in = loadFirst(krno, budget);
        in.values = values;
        showBook(buildFirst(in), budget ? QStringLiteral("예산서") : QStringLiteral("견적서"));
    } catch (const TDbError &e) {
        TfrmRs::Warning(QStringLiteral("Excel Down 실패\r\r") + e.message);
    } catch (const std::exception &e) {
        TfrmRs::Warning(QStringLiteral("Excel Down 실패\r\r") + QString::fromUtf8(e.what()));
    }
}

void runSecond(const QString &krno, double feeRate, bool values, bool noTrunc, bool inquiry)
{
    if (!TfrmRs::Question(QStringLiteral("현 Data를 출력양식2의 Excel로 Down Load 하시겠습니까?")))
        return;
    try {
        TSecondSheetInput in = loadSecond(krno);
        // The rate comes from the caller, unlike in loadFirst, which reads it from the job's fee
        // line.
        in.feeRate = feeRate;
        in.values = values;
        // The inquiry cuts the fee to thousands regardless of noTrunc, which is why the notice
        // about that option is shown only outside it.
        in.noTrunc = !inquiry && noTrunc;
        in.inquiry = inquiry;
        if (!inquiry)
            TfrmRs::DevMsg(QStringLiteral("[수수료절사 안함] Check 여부가 수수료에 영향을 줍니다."), QStringLiteral("안내메시지"));
        showBook(buildSecond(in), QStringLiteral("견적서2"));
    } catch (const TDbError &e) {
        TfrmRs::Warning(QStringLiteral("Excel Down 실패\r\r") + e.message);
    } catch (const std::exception &e) {
        TfrmRs::Warning(QStringLiteral("Excel Down 실패\r\r") + QString::fromUtf8(e.what()));
    }
}

} // namespace EstimateSheet
