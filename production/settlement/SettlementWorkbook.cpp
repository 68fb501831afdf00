/*
 * Reads the settlement lines of a job and lays them out as a printable worksheet with title,
 * sign-off block, header, line table, totals, summary and logo area. Lines() gives the tax columns
 * their sign through TTaxCalc, and Build() writes the figures it is handed without calculating any
 * of them again. Rows down to the headings are fixed; from row 14 on, the positions follow from
 * the number of lines. Broad formats are laid down first and narrower ones over them, so the order
 * of the calls matters.
 */
#include "production/settlement/SettlementWorkbook.h"

#include "core/Db.h"
#include "core/excel/Workbook.h"

#include <QFileInfo>
#include <QSqlQuery>

namespace SettlementWorkbook {

namespace {
// Whole values get no decimals and others two: 1500 gives "1500" and 12.5 gives "12.50".
QString plain(double v) { return QString::number(v, 'f', v == std::floor(v) ? 0 : 2); }
// This helper takes the name R, so column 18 is called Rr below.
TCellRange R(int r1, int c1, int r2, int c2) { return {r1, c1, r2, c2}; }
// Columns A=1 .. V=22.
constexpr int A = 1, B = 2, C = 3, D = 4, E = 5, F = 6, H = 8, I = 9, J = 10, K = 11, L = 12, M = 13, N = 14, P = 16, Q = 17, Rr = 18,
              S = 19, T = 20, U = 21, V = 22;
} // namespace

// The outer joins keep a line whose vendor or item code has no master record; its name is then
// empty.
std::vector<TSettlementSheetLine> Lines(const QString &krno)
{
    std::vector<TSettlementSheetLine> out;
    QSqlQuery q = Db::exec(QStringLiteral("SELECT COALESCE(t.cd_des2, ''), COALESCE(c.ad_clnm, ''), COALESCE(a.gc_vtkb, ''), COALESCE(a.gc_amnt, 0), "
                                          "COALESCE(a.gc_vamt, 0), COALESCE(a.gc_givt, 0) FROM tr140t a "
                                          "LEFT JOIN client c ON c.ad_clcd = a.gc_clcd LEFT JOIN tr010t t ON t.cd_iden = '3' AND t.cd_code = a.gc_hmcd "
                                          "WHERE a.gc_krno = :p_gc_krno ORDER BY a.gc_hmcd, a.gc_hmno"),
                           {{":p_gc_krno", krno}});
    while (Db::next(q)) {
        TSettlementSheetLine l;
        l.hmnm = q.value(0).toString();
        l.clnm = q.value(1).toString();
        l.kubn = q.value(2).toString();
        l.amnt = q.value(3).toDouble();
        const double vamt = q.value(4).toDouble(), givt = q.value(5).toDouble();
        l.vamt = TTaxCalc::shownTax(l.kubn, vamt);
        l.jumt = TTaxCalc::shownLocal(l.kubn, givt);
        // Takes the stored, unsigned taxes. The signed values in l.vamt and l.jumt would turn the
        // deduction of a withholding into an addition.
        l.gimt = TTaxCalc::payable(l.kubn, l.amnt, vamt, givt);
        out.push_back(l);
    }
    return out;
}

std::shared_ptr<TWorkbook> Build(const TSettlementSheetData &d, const std::function<void()> &step)
{
    auto tick = [&] {
        // Calling an empty std::function throws, so a caller without progress display may pass
        // none.
        if (step)
            step();
    };
    auto wb = TWorkbook::create();
    TWorksheet *ws = wb->activeSheet();
    TCellFormat hair;
    hair.border = true;
    hair.hairline = true;
    TCellFormat center;
    center.hAlign = THAlign::Center;
    TCellFormat right;
    right.hAlign = THAlign::Right;
    // The text goes into the top left cell, the one a merged range shows. Without a format
    // argument the range keeps what was applied to it earlier.
    auto mergeText = [&](int r1, int c1, int r2, int c2, const QString &text, const TCellFormat &f = {}) {
        ws->merge(R(r1, c1, r2, c2));
        ws->setText(r1, c1, text);
        if (f != TCellFormat{})
            ws->format(R(r1, c1, r2, c2), f);
    };
    auto mergeNumber = [&](int r, int c1, int c2, double v, const TCellFormat &f) {
        ws->merge(R(r, c1, r, c2));
        ws->setValue(r, c1, plain(v));
        ws->format(R(r, c1, r, c2), f);
    };

    // Page and window, whole-sheet font and widths.
    ws->setMargins(30, 20, 35, -1);
    ws->setGridlinesHidden(true);
    tick();
    TCellFormat base;
    base.fontName = QStringLiteral("바탕체");
    base.fontSize = 8;
    ws->format(R(1, A, 100, V), base);
    for (int c = A; c <= V; ++c)
        ws->setColumnWidth(c, 3.38);
    TCellFormat num;
    // Under this format 1234567 shows as 1,234,567 and a zero as an empty cell.
    num.numberFormat = QStringLiteral("###,###");
    ws->format(R(14, F, 100, P), num);
    tick();

    // Title and print date.
    TCellFormat title = center;
    title.fontSize = 22;
    title.bold = true;
    title.vAlign = TVAlign::Center;
    mergeText(1, A, 2, V, d.header.title(), title);
    mergeText(3, S, 3, V, QStringLiteral("출력일:") + d.printDate, right);
    tick();
    TCellFormat gulim;
    gulim.fontName = QStringLiteral("굴림체");
    gulim.fontSize = 8;
    ws->format(R(4, A, 13, V), gulim);
    for (int r = 4; r <= 11; ++r)
        ws->setRowHeight(r, 16.5);
    tick();

    // Sign-off block.
    TCellFormat vertical = center;
    vertical.vertical = true;
    vertical.vAlign = TVAlign::Center;
    mergeText(4, J, 7, J, QStringLiteral("결 재"), vertical);
    const char *steps[] = {"담 당", "팀 장", "부 장", "국 장", "부 사 장", "대표이사"};
    for (int i = 0; i < 6; ++i) {
        // Each step takes two columns, from K:L for the first to U:V for the sixth, which ends at
        // the sheet's right edge.
        const int c = K + 2 * i;
        mergeText(4, c, 4, c + 1, QString::fromUtf8(steps[i]), center);
        ws->merge(R(5, c, 7, c + 1));
    }
    ws->format(R(4, J, 7, V), hair);
    tick();

    // Header block.
    const char *leftCaps[] = {"제작번호", "광고주명", "A    E", "규   격"};
    const QString leftVals[] = {d.jobDisplay, d.header.clnm, d.header.aenm, d.header.sznm};
    const char *midCaps[] = {"제작건명", "브 랜 드", "제작,PD", " 정산일자"};
    for (int i = 0; i < 4; ++i) {
        // Index i stands for the same row, 8 to 11, in the three arrays, so their entries must
        // stay in step. The values on the right are written separately because row 10 is split
        // between two of them.
        const int r = 8 + i;
        mergeText(r, A, r, B, QString::fromUtf8(leftCaps[i]), center);
        mergeText(r, C, r, K, leftVals[i]);
        mergeText(r, L, r, M, QString::fromUtf8(midCaps[i]), center);
    }
    mergeText(8, N, 8, V, d.header.desc);
    mergeText(9, N, 9, V, d.header.brnm);
    mergeText(10, N, 10, Rr, d.header.crnm);
    mergeText(10, S, 10, V, d.header.pdnm);
    TCellFormat left;
    left.hAlign = THAlign::Left;
    mergeText(11, N, 11, V, d.header.jsdt, left);
    ws->format(R(8, A, 11, V), hair);
    tick();
    ws->setRowHeight(12, 3);
    // The row of the last line. With 3 lines n is 16, the totals are in row 17, the spacer in 18,
    // the summary in 19 and the logo in 20 and 21, which is n + 5, so the loop covers the whole
    // sheet even beyond row 100.
    const int n = 13 + int(d.lines.size());
    for (int r = 13; r <= std::max(100, n + 5); ++r)
        ws->setRowHeight(r, 15);
    tick();

    // Column headings.
    struct Col {
        int c1, c2;
        const char *caption;
    };
    // The ranges must match the columns used for the lines and the total row below, as each row is
    // merged on its own.
    const Col cols[] = {{A, E, "제작항목"}, {F, H, "금     액"}, {I, K, "부가/원천세"}, {L, M, "주민세"}, {N, P, "지급액계"}, {Q, Q, "세금"}, {Rr, V, "외주처"}};
    TCellFormat heading = center;
    heading.fillColor = QColor(0xEF, 0xEF, 0xEF);
    for (const Col &c : cols)
        mergeText(13, c.c1, 13, c.c2, QString::fromUtf8(c.caption), heading);
    ws->format(R(13, A, 13, V), hair);
    tick();

    // The lines.
    int r = 14;
    for (const TSettlementSheetLine &l : d.lines) {
        mergeText(r, A, r, E, l.hmnm);
        mergeNumber(r, F, H, l.amnt, right);
        mergeNumber(r, I, K, l.vamt, right);
        mergeNumber(r, L, M, l.jumt, right);
        mergeNumber(r, N, P, l.gimt, right);
        ws->setText(r, Q, l.kubn);
        ws->format(R(r, Q, r, Q), center);
        mergeText(r, Rr, r, V, l.clnm);
        ++r;
        tick();
    }
    // The total row: the screen's footer sums.
    mergeText(r, A, r, E, QStringLiteral("합  계"), center);
    // The sums come from the caller and are not checked against the lines.
    mergeNumber(r, F, H, d.sumAmnt, right);
    mergeNumber(r, I, K, d.sumVamt, right);
    mergeNumber(r, L, M, d.sumJumt, right);
    mergeNumber(r, N, P, d.sumGimt, right);
    ws->merge(R(r, Q, r, V));
    // Drawn once r is the total row. With no lines r is still 14, and the totals follow the
    // headings directly.
    ws->format(R(14, A, r, V), hair);
    tick();
    // Must come after the loop that set the row heights to 15, or the spacer would be widened
    // again.
    ws->setRowHeight(r + 1, 3);
    tick();

    // Summary row.
    const int s = r + 2;
    TCellFormat summary = center;
    summary.numberFormat = QStringLiteral("###,###");
    ws->setText(s, A, QStringLiteral("견적"));
    ws->merge(R(s, B, s, D));
    ws->setValue(s, B, plain(d.gjm3));
    ws->setText(s, E, QStringLiteral("청구"));
    ws->merge(R(s, F, s, H));
    ws->setValue(s, F, plain(d.cgmt));
    ws->setText(s, I, QStringLiteral("정산"));
    ws->merge(R(s, J, s, L));
    ws->setValue(s, J, plain(d.wjmt));
    ws->setText(s, M, QStringLiteral("내수"));
    ws->merge(R(s, N, s, P));
    ws->setValue(s, N, plain(d.nsmt));
    mergeText(s, Q, s, Rr, QStringLiteral("내수율"));
    ws->merge(R(s, S, s, V));
    ws->setValue(s, S, plain(d.nsyl));
    ws->format(R(s, A, s, V), summary);
    TCellFormat rate;
    rate.numberFormat = QStringLiteral("##0.00");
    // Applied after the summary format so that S to V end with two decimals instead of the
    // whole-number format.
    ws->format(R(s, S, s, V), rate);
    TCellFormat edge;
    edge.hairline = true;
    edge.borderTop = true;
    edge.borderBottom = true;
    ws->format(R(s, A, s, V), edge);
    TCellFormat leftEdge;
    leftEdge.borderLeft = true;
    // Starts a new field at each caption column, dividing the row into five caption and value
    // pairs.
    for (int c : {A, E, I, M, Q})
        ws->format(R(s, c, s, c), leftEdge);
    TCellFormat rightEdge;
    rightEdge.borderRight = true;
    ws->format(R(s, V, s, V), rightEdge);
    tick();

    // Logo area; a picture that cannot be inserted is left out.
    ws->merge(R(s + 1, A, s + 2, V));
    tick();
    if (!d.logoFile.isEmpty() && QFileInfo::exists(d.logoFile))
        ws->insertPicture(s + 1, H, d.logoFile, 133, 67, nullptr, 0, 3); // 100 x 50 pt, 2 pt below the row's top
    return wb;
}

} // namespace SettlementWorkbook
