/*
 * Builds one job's order request, either as a printed preview or as an Excel sheet. A startup
 * function hands the two entry functions to the job register, which calls them with a job number.
 * Both read the job through LoadOrderRequestData. The print path goes on through Prepare, which
 * fills the memos of a report template, while the Excel path passes the loaded data to Workbook,
 * which lays out the sheet and reports progress through a callback. Database failures travel up as
 * exceptions and become a message in the entry functions.
 */
#include "production/jobs/OrderRequest.h"

#include "core/Db.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncTraffic.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/Running.h"
#include "core/Text.h"
#include "core/excel/Workbook.h"
#include "core/report/Report.h"
#include "production/PrintCommon.h"
#include "production/jobs/Tr110P.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

const QColor kFill(249, 252, 203);

void printOrderRequest(TTr110F *form, const QString &krno)
{
    // Two kinds of failure end here: a template or layout problem comes back as false with a text,
    // a failed query as TDbError. The report is a local of this block and is destroyed when
    // showPreview returns.
    try {
        TReport rep;
        QString error;
        if (!OrderRequest::Prepare(rep, krno, &error)) {
            TfrmRs::Error(error);
            return;
        }
        rep.showPreview(form);
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
    }
}

void excelOrderRequest(TTr110F *, const QString &krno)
{
    if (!TfrmRs::Question(S("[") + TTraffic::Get_Job_Hyphen_add(krno) + S("]의 발주의뢰서를 Excel로 Down Load 하시겠습니까?")))
        return;
    TFmRuning *run = TFmRuning::open();
    run->setStage(S("Excel Down !!"));
    // Looks the window up again rather than keeping run, because closeRun can be called twice:
    // once before the workbook is shown and again from the catch if showing it fails. The second
    // call does nothing when no window is current.
    auto closeRun = [] {
        if (TFmRuning *r = TFmRuning::current())
            r->close();
    };
    // Override cursors stack in Qt, so each way out must restore exactly once: the normal one
    // after show, the failing one in the catch.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // The bar moves on by a twentieth as each step of the sheet is done.
        int twentieths = 0;
        // The cap of 19 holds the bar at 95 so that 100 is left for the finished book. Loading the
        // job gives 5, and the fifteen steps of Workbook then bring it to 80 before the jump to
        // 100.
        const auto stepDone = [&twentieths] {
            twentieths = std::min(twentieths + 1, 19);
            if (TFmRuning *r = TFmRuning::current())
                r->setProgress(twentieths * 5);
        };
        const TOrderRequestData d = OrderRequest::LoadOrderRequestData(krno);
        stepDone();
        std::shared_ptr<TWorkbook> book = OrderRequest::Workbook(d, PublicVar().LogoFile, stepDone);
        // The shared pointer kept here lets the workbook outlive this function; the catch lets go
        // of it again.
        PublicVar().ExcelApp = book;
        if (TFmRuning *r = TFmRuning::current())
            r->setProgress(100);
        closeRun();
        QString error;
        if (!book->show(S("발주의뢰서"), &error))
            throw TDbError(error);
        QApplication::restoreOverrideCursor();
    } catch (const std::exception &) {
        PublicVar().ExcelApp.reset();
        QApplication::restoreOverrideCursor();
        closeRun();
        TfrmRs::Error(S("Excel Down 실패"));
    }
}

// The register's print and Excel choices 2 come here. Set once the application object
// exists: the register's hooks are themselves statics of another unit, initialised in an
// order of their own.
void hookRegister()
{
    TTr110F::orderRequestPrint = printOrderRequest;
    TTr110F::orderRequestExcel = excelOrderRequest;
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(hookRegister)

namespace OrderRequest {

TOrderRequestData LoadOrderRequestData(const QString &krno)
{
    TOrderRequestData d;
    // The outer joins keep the job's row when its client, brand, size or staff row is absent;
    // those columns are then NULL and read as empty text. Size code 'QQQ', in upper or lower case,
    // means the size was typed on the job itself, so ga_sznm is taken in place of the name from
    // the code table.
    QSqlQuery q = Db::exec(QStringLiteral("SELECT a.ga_krno, c.ad_clnm, b.br_brnm, a.ga_desc, "
                                          "CASE WHEN UPPER(COALESCE(a.ga_szcd, '')) = 'QQQ' THEN a.ga_sznm ELSE s.cd_des2 END, "
                                          "a.ga_ordt, a.ga_oadt, pa.pe_name, pt.pe_name, pc.pe_name, pr.pe_name, pd.pe_name "
                                          "FROM tr110t a LEFT OUTER JOIN client c ON c.ad_clcd = a.ga_clcd "
                                          "LEFT OUTER JOIN brand b ON b.br_clcd = a.ga_clcd AND b.br_brcd = a.ga_brcd "
                                          "LEFT OUTER JOIN tr010t s ON s.cd_iden = '2' AND s.cd_code = a.ga_szcd "
                                          "LEFT OUTER JOIN pe101t pa ON pa.pe_sabn = a.ga_aesb "
                                          "LEFT OUTER JOIN pe101t pt ON pt.pe_sabn = a.ga_atsb "
                                          "LEFT OUTER JOIN pe101t pc ON pc.pe_sabn = a.ga_ctsb "
                                          "LEFT OUTER JOIN pe101t pr ON pr.pe_sabn = a.ga_crsb "
                                          "LEFT OUTER JOIN pe101t pd ON pd.pe_sabn = a.ga_pdsb WHERE a.ga_krno = :p_ga_krno"),
                           {{":p_ga_krno", krno}});
    if (!Db::next(q))
        return d;
    // Columns are read by their position in the SELECT, so a column added in the middle shifts the
    // ones after it. Positions 7 to 11 are the five staff names in the order of the joins pa, pt,
    // pc, pr, pd.
    auto v = [&](int i) { return q.value(i).toString(); };
    d.jobno = TTraffic::Get_Job_Hyphen_add(v(0));
    d.clnm = v(1);
    d.brnm = v(2);
    d.desc = v(3);
    d.sznm = v(4);
    d.ordt = v(5);
    d.oadt = v(6);
    d.aenm = v(7);
    d.atnm = v(8);
    d.ctnm = v(9);
    const QString producer = v(10), pd = v(11);
    // The type is the first character of the raw job number, not of the hyphenated one, and the
    // comparison is case-sensitive.
    d.person = krno.left(1) == QLatin1String("C") && !pd.isEmpty() ? pd : producer;
    return d;
}

std::array<QString, 3> LoadApprovalTitles()
{
    // Tested separately because an empty list alone would not tell a missing row, which leaves the
    // titles blank, from a row without entries, which gets the default titles.
    if (!Db::exists(QStringLiteral("SELECT 1 FROM ae015t WHERE cd_ilno = '0H'")))
        return {};
    const QString list = TPublicFUNC::Approval_List(QStringLiteral("0H"));
    if (list.isEmpty())
        return {S("담 당"), S("팀 장"), S("본부장")};
    // The list walks into the first two places; its last entry is always the third title.
    const auto six = TPublicFUNC::Approval_Titles(list);
    return {six[0], six[1], six[5]};
}

void LoadItemTexts(const QString &tpcd, QStringList *listPrice, QStringList *outsourcing)
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ga_hmku, ga_desc FROM tr1103t WHERE ga_tpcd = :p_ga_tpcd ORDER BY ga_hmku, ga_ilno"),
                           {{":p_ga_tpcd", tpcd}});
    // Any kind other than "A" lands in outsourcing. The texts are appended, so the caller passes
    // lists that are empty and not null.
    while (Db::next(q))
        (q.value(0).toString() == QLatin1String("A") ? listPrice : outsourcing)->append(q.value(1).toString());
}

bool Prepare(TReport &rep, const QString &krno, QString *error)
{
    // Both queries run before the template is loaded. Their errors leave as exceptions and are not
    // turned into a false result, so a caller has to handle both.
    const TOrderRequestData d = LoadOrderRequestData(krno);
    const auto titles = LoadApprovalTitles();
    if (!rep.loadFromFile(TPaths::reportFile(QStringLiteral("TR110CFR")))) {
        if (error)
            *error = rep.lastError();
        return false;
    }
    // Names the template shows twice have two memos each, such as FR_jdn1 and FR_jdn2, and both
    // must be filled.
    const std::pair<const char *, QString> memos[] = {
        {"FR_title", S("발주 의뢰서")}, {"FR_jobno", d.jobno}, {"FR_clnm", d.clnm}, {"FR_brnm", d.brnm},
        {"FR_desc", d.desc},           {"FR_sznm", d.sznm},   {"FR_ordt", d.ordt}, {"FR_oadt", d.oadt},
        {"FR_person", titles[0]},      {"FR_manager", titles[1]}, {"FR_director", titles[2]},
        {"FR_jdn1", d.person},         {"FR_jdn2", d.person}, {"FR_adn1", d.aenm}, {"FR_adn2", d.aenm},
        {"FR_jjn1", d.ctnm},           {"FR_jjn2", d.ctnm},   {"FR_ajn1", d.atnm}, {"FR_ajn2", d.atnm},
        {"FR_prdt", S("출력일: ") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))},
    };
    for (const auto &[name, text] : memos)
        rep.setMemoText(QString::fromLatin1(name), text);
    // Blanks the item rows first, so that a row without a text does not print what the template
    // holds there. Numbers are padded to two digits: 3 gives FR_jung03. The loops that write the
    // texts must come after this, or their rows would be cleared again.
    for (int n = 1; n <= 5; ++n)
        rep.setMemoText(QStringLiteral("FR_jung%1").arg(n, 2, 10, QLatin1Char('0')), QString());
    for (int n = 1; n <= 15; ++n)
        rep.setMemoText(QStringLiteral("FR_wjoo%1").arg(n, 2, 10, QLatin1Char('0')), QString());
    QStringList listPrice, outsourcing;
    LoadItemTexts(krno.left(1), &listPrice, &outsourcing);
    for (int n = 0; n < listPrice.size(); ++n)
        rep.setMemoText(QStringLiteral("FR_jung%1").arg(n + 1, 2, 10, QLatin1Char('0')), listPrice[n]);
    for (int n = 0; n < outsourcing.size(); ++n)
        rep.setMemoText(QStringLiteral("FR_wjoo%1").arg(n + 1, 2, 10, QLatin1Char('0')), outsourcing[n]);
    // The layout comes last, once the memos and the logo have their final content; its result and
    // error text become those of this function.
    ProductionPrint::LoadLogo(rep);
    return ProductionPrint::Prepare(rep, error);
}

std::shared_ptr<TWorkbook> Workbook(const TOrderRequestData &d, const QString &logoFile, const std::function<void()> &stepDone)
{
    // The callback may be left out, and calling an empty std::function would throw.
    const auto step = [&stepDone] {
        if (stepDone)
            stepDone();
    };
    auto book = TWorkbook::create();
    TWorksheet *ws = book->activeSheet();
    ws->setGridlinesHidden(true);
    ws->setMargins(30, 20, 35, 10);
    step();
    // Runs the setters in order on one fresh format, so each call below names just the properties
    // it wants to set.
    auto fmt = [](std::initializer_list<std::function<void(TCellFormat &)>> sets) {
        TCellFormat f;
        for (const auto &s : sets)
            s(f);
        return f;
    };
    // The parse result is dereferenced untested, so pass only well-formed addresses, a single cell
    // or a range.
    auto range = [](const char *a) { return *TCellRange::parse(QString::fromLatin1(a)); };
    ws->format(range("A1:V100"), fmt({[](TCellFormat &f) { f.fontName = QStringLiteral("굴림"); f.fontSize = 9; }}));
    step();
    const std::pair<std::pair<int, int>, double> widths[] = {{{1, 2}, 3.25}, {{3, 3}, 10.25}, {{4, 5}, 8.38}, {{6, 7}, 3.5}, {{8, 12}, 8.25}};
    for (const auto &[cols, w] : widths)
        for (int c = cols.first; c <= cols.second; ++c)
            ws->setColumnWidth(c, w);
    step();
    ws->setRowHeight(1, 16.5);
    ws->setRowHeight(2, 16.5);
    // A thin gap between the job block, rows 3 to 6, and the item table that starts at row 8.
    ws->setRowHeight(7, 5);
    for (int r = 8; r <= 60; ++r)
        ws->setRowHeight(r, 15);
    step();
    for (const char *a : {"A3:L6", "A8:L8", "A36:L36"})
        ws->format(range(a), fmt({[](TCellFormat &f) { f.fillColor = kFill; }}));
    for (const char *a : {"A3:L6", "A8:L48"})
        ws->format(range(a), fmt({[](TCellFormat &f) { f.border = true; f.hairline = true; }}));
    for (const char *a : {"A3:B60", "F3:F6", "A8:L8", "A36:L36", "F37:L48"})
        ws->format(range(a), fmt({[](TCellFormat &f) { f.hAlign = THAlign::Center; }}));
    ws->format(range("H4:L6"), fmt({[](TCellFormat &f) { f.hAlign = THAlign::Left; }}));

    // Texts from the database go in as text, never as typed values or formulas.
    auto put = [&](const char *a, const QString &text, bool merged = true) {
        const TCellRange r = range(a);
        // A range of several cells is merged before its top-left cell is written. Empty text
        // writes nothing, so a call with an empty string, as for C34:L35, just merges.
        if (merged && (r.row1 != r.row2 || r.col1 != r.col2))
            ws->merge(r);
        if (!text.isEmpty())
            ws->setText(r.row1, r.col1, text);
    };
    put("A1:L2", S("발주 의뢰서"));
    ws->format(range("A1:L2"), fmt({[](TCellFormat &f) {
                   f.hAlign = THAlign::Center;
                   f.vAlign = TVAlign::Center;
                   f.fontSize = 22;
                   f.bold = true;
                   f.underline = true;
               }}));
    put("A3:B3", S("Job No"));
    put("C3:E3", d.jobno);
    put("F3:L3", S("(신규, 사이즈신규, 바레이션, 수정, P/T, 자사분, 시안)"));
    step();
    // Ranges and texts are parallel tables: the text at [r][c] goes into the range at [r][c], with
    // labels in places 0 and 2 and values in 1 and 3.
    const char *rows4[][4] = {{"A4:B4", "C4:E4", "F4:G4", "H4:L4"}, {"A5:B5", "C5:E5", "F5:G5", "H5:L5"}, {"A6:B6", "C6:E6", "F6:G6", "H6:L6"}};
    const QString texts4[][4] = {{S("광고주명"), d.clnm, S("브랜드"), d.brnm},
                                 {S("제작건명"), d.desc, S("의뢰일자"), d.ordt},
                                 {S("규      격"), d.sznm, S("완료일자"), d.oadt}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            put(rows4[r][c], texts4[r][c]);
    step();
    const std::pair<const char *, const char *> heads[] = {{"A8:B8", "구 분"}, {"C8", "제작항목"}, {"D8:E8", "내용(규격,수량,단가)"}, {"F8:G8", "금 액"},
                                                           {"H8", "외주처"},   {"I8:K8", "변동내역"}, {"L8", "정산금액"}};
    for (const auto &[a, t] : heads)
        put(a, S(t));
    step();
    put("A9:B13", S("정가항목"));
    put("A14:B33", S("외주항목"));
    // Repeats the merges of the header row, D:E, F:G and I:K, on each item row, so the columns
    // line up from the list-price block (9 to 13) through the outsourcing block (14 to 33).
    for (int r = 9; r <= 33; ++r)
        for (auto [c1, c2] : {std::pair{4, 5}, std::pair{6, 7}, std::pair{9, 11}})
            ws->merge(TCellRange{r, c1, r, c2});
    step();
    put("A34:B35", S("비  고"));
    put("C34:L35", QString());
    step();
    const std::pair<const char *, const char *> pays[] = {{"A36", "구분"}, {"B36", "일자"}, {"C36", "내 용"}, {"D36", "금 액"}, {"E36", "비 고"},
                                                          {"F36:G36", "부 서"}, {"H36:I36", "담  당"}, {"J36:K36", "팀 장"}, {"L36", "본부장"}};
    for (const auto &[a, t] : pays)
        put(a, S(t));
    step();
    put("A37:A41", S("가 지 급"));
    put("A42:A48", S("선 급 금"));
    ws->format(range("A37:A48"), fmt({[](TCellFormat &f) { f.vertical = true; f.vAlign = TVAlign::Center; }}));
    step();
    const std::pair<const char *, const char *> boxes[] = {{"F37:G37", "구 분"}, {"H37", "실행예산"}, {"I37", "완료보고"}, {"J37", "실행예산"}, {"K37", "완료보고"},
                                                           {"F38:F41", "제작\n\n부서"}, {"G38", "성명"}, {"F42:F45", "기획\n\n부서"}, {"G42", "성명"},
                                                           {"F46:F48", "제작\n관리"}, {"G39:G40", "확인"}, {"G43:G44", "확인"}, {"G46:G47", "확인"},
                                                           {"G41", "일자"}, {"G45", "일자"}, {"G48", "일자"}};
    for (const auto &[a, t] : boxes)
        put(a, S(t));
    step();
    // The department labels contain line breaks, which Excel shows as separate lines only in cells
    // with wrapping on.
    ws->format(range("F38:F48"), fmt({[](TCellFormat &f) { f.wrap = true; f.vAlign = TVAlign::Center; }}));
    for (auto [a, t] : {std::pair{"H38", d.person}, {"I38", d.person}, {"J38", d.ctnm}, {"K38", d.ctnm},
                        {"H42", d.aenm}, {"I42", d.aenm}, {"J42", d.atnm}, {"K42", d.atnm}})
        put(a, t, false);
    step();
    // These row pairs, 39-40, 43-44 and 46-47, match the confirmation labels merged in column G,
    // leaving tall boxes in H to L.
    for (int r : {39, 43, 46})
        for (int c = 8; c <= 12; ++c)
            ws->merge(TCellRange{r, c, r + 1, c});
    // The picture call after this step takes pixels at 96 to the inch: 80 points x 96/72 = 106.7,
    // so 107; 37 gives 49, and the offsets 10 and 1 give 13 and 1. Row 49 is the first below the
    // bordered area.
    step();
    // The logo 80 x 37 points, 10 points right of and 1 point below the cell's corner; left
    // out when it cannot be added.
    if (!logoFile.isEmpty() && QFileInfo::exists(logoFile))
        ws->insertPicture(49, 6, logoFile, 107, 49, nullptr, 13, 1);
    step();
    return book;
}

} // namespace OrderRequest
