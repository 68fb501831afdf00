// The settlement's printed documents and its completion workbook: the item subtotals, the
// grid's order, the statement's two kinds, the rate rule of the documents, the service
// order request for individuals only, the print dialog's kept options, five rendered
// pages, and the workbook read back by openpyxl.

#include "core/ClassRegistry.h"
#include "core/Load.h"
#include "core/Paths.h"
#include "core/PublicVar.h"
#include "core/excel/ExcelFiles.h"
#include "core/grid/Grid.h"
#include "core/report/Report.h"
#include "production/JobRecord.h"
#include "production/settlement/SettlementPrint.h"
#include "production/settlement/SettlementTax.h"
#include "production/settlement/SettlementWorkbook.h"
#include "production/settlement/TR141P.h"
#include "production/settlement/Tr140P.h"
#include "tests/core/ExcelTestPython.h"
#include "tests/production/ProductionFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace ProdTest;

namespace {

// Checks the settlement's documents at three levels: the row sets built from the job's lines, the
// reports prepared from those rows, and the form commands that print them or write the workbook.
// The database tests start from the same job with five lines in tr140t, so one set of figures
// recurs throughout: 10,000,000 charged, 7,500,000 outsourced, a rate of 25%. The rate rule is
// tested by itself without a database. Report output is caught by a hook that has to be removed
// again after use.
const QString kSettlementPrintJob = QStringLiteral("G202306003");

class SettlementPrintTest : public ProdDbTest
{
protected:
    // The amounts are chosen to fit together. The lines with a vendor add up to 3,000,000 +
    // 1,000,000 + 3,500,000 = 7,500,000, the same as ga_wjmt; the line without vendor adds 200,000
    // that some documents count and others leave out.
    void SetUp() override
    {
        ProdDbTest::SetUp();
        // Keeps the workbook test from starting a spreadsheet program; the file's path can still
        // be asked for afterwards.
        TExcelFiles::setDesktopOpenEnabled(false);
        makeType("G", U("광고제작"));
        // The codes ending in 00 name the item groups. Subtotals take their label from them, which
        // is why 10 is expected to read 촬영 and not 촬영비.
        makeCode("3", "1000", U("촬영"), U("촬영"));
        makeCode("3", "1010", U("촬영"), U("촬영비"));
        makeCode("3", "2000", U("편집"), U("편집"));
        makeCode("3", "2010", U("편집"), U("편집비"));
        makeCode("3", "9010", U("수수료"), U("대행수수료"));
        makeClient("A0001", U("한빛상사"));
        Db::exec("INSERT INTO client (ad_clcd, ad_clnm) VALUES ('C0001', :p_n)", {{":p_n", U("일반상사")}});
        Db::exec("INSERT INTO client (ad_clcd, ad_clnm, ad_saup, ad_juso1, ad_juso2, ad_phon, ad_bknm, ad_bkno) VALUES "
                 "('D0001', :p_n, '800101-1******', :p_a, '101', '010-1234-5678', :p_b, '123-45-6789')",
                 {{":p_n", U("김개인")}, {":p_a", U("서울 중구")}, {":p_b", U("한빛은행")}});
        makeEmployee("200001", U("홍길동"));
        makeJob(kSettlementPrintJob);
        Db::exec("UPDATE tr110t SET ga_aesb = '200001', ga_cgmt = 10000000, ga_wjmt = 7500000, ga_gjm3 = 9000000, ga_jsdt = '2023-06-30'");
        Db::exec("UPDATE OR INSERT INTO trcont (tr_kubn, tr_dat1) VALUES ('01', '1') MATCHING (tr_kubn)");
        // Lines: two of item group 10 (one VAT, one withholding), one of group 20 from a
        // provisional settlement, one without vendor, one fee line.
        line("1010", "01", "C0001", 3000000, U("부"), 300000, 0);
        line("1010", "02", "D0001", 1000000, U("원"), 30000, 3000, "0", "", 3.3);
        line("2010", "01", "C0001", 3500000, U("부"), 350000, 0, "0", "*");
        line("2010", "02", "", 200000, "", 0, 0);
        line("9010", "01", "C0001", 0, "", 0, 0);
        // The templates come from the source tree. An old copy is removed first because
        // QFile::copy refuses to replace an existing file.
        for (const char *d : {"TR140AFR", "TR140BFR", "TR140CFR"}) {
            const QString dst = TPaths::reportFile(QString::fromLatin1(d));
            QFile::remove(dst);
            QFile::copy(QStringLiteral(TOVANEL_SOURCE_DIR) + "/reports/" + d + ".fr3", dst);
        }
        // Three lists of approval box titles, one for each cd_ilno used by the documents. Their
        // first entries differ, so the rendered memos show which list was read.
        Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('07', 'settle', :p_l)", {{":p_l", U("담당,팀장,국장")}});
        Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('0B', 'settle', :p_l)", {{":p_l", U("제작,정산")}});
        Db::exec("INSERT INTO ae015t (cd_ilno, cd_name, cd_list) VALUES ('3A', 'order', :p_l)", {{":p_l", U("요청,확인")}});
    }

    // Writes a line straight into the table, with the taxes given by the caller, so these tests do
    // not depend on the form's tax calculation. The quantity is fixed at 1 and the unit price
    // equals the amount. A ckcd of "*" marks a line that came from a provisional settlement.
    static void line(const QString &hmcd, const QString &hmno, const QString &clcd, double amnt, const QString &vtkb, double vamt, double givt,
                     const QString &revn = "0", const QString &ckcd = "", double youl = 0)
    {
        Db::exec("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_clcd, gc_desc, gc_srng, gc_dnka, gc_amnt, gc_vtkb, gc_vamt, gc_givt, "
                 "gc_ckcd, gc_youl) VALUES (:p_k, :p_r, :p_h, :p_n, :p_c, :p_d, 1, :p_a, :p_a, :p_t, :p_v, :p_g, :p_ck, :p_y)",
                 {{":p_k", kSettlementPrintJob}, {":p_r", revn}, {":p_h", hmcd}, {":p_n", hmno}, {":p_c", clcd}, {":p_d", U("내용 ") + hmcd},
                  {":p_a", amnt}, {":p_t", vtkb}, {":p_v", vamt}, {":p_g", givt}, {":p_ck", ckcd}, {":p_y", youl}});
    }

    // Lists the jobs by the first seven characters, "G202306", and clicks the one wanted. A failed
    // assertion here leaves only this helper, not the calling test.
    static void openJob(TTr140F &f)
    {
        f.ListJobs(kSettlementPrintJob.left(7));
        const int rec = f.View2->locate({"JOBNO"}, {JobRecord::displayForm(kSettlementPrintJob)});
        ASSERT_GE(rec, 0);
        f.View2->setFocusedRecord(rec);
        f.View2CellClick(rec);
    }

    // Doubles are written without decimals or exponent, because Qt's default format would turn
    // 3500000 into "3.5e+06" and break the comparisons.
    static QStringList column(const TReportDataSet &d, const QString &field)
    {
        QStringList out;
        const int i = d.fieldIndex(field);
        for (const QVariantList &r : d.rows)
            out << (r[i].typeId() == QMetaType::Double ? QString::number(r[i].toDouble(), 'f', 0) : r[i].toString());
        return out;
    }

    // Returns the first row with that key, so it suits the subtotal keys, which occur once, better
    // than item codes, which repeat. An unknown key gives an invalid value that reads as 0 or as
    // empty text.
    static QVariant cell(const TReportDataSet &d, const QString &amcd, const QString &field)
    {
        const int a = d.fieldIndex("AMCD");
        for (const QVariantList &r : d.rows)
            if (r[a].toString() == amcd)
                return r[d.fieldIndex(field)];
        return {};
    }
};

// The rate is the charge less outsourcing, over the charge: (200 - 300) / 200 is -50%. With no
// charge there is nothing to divide by, so the result is 100 or -100, opposite in sign to the
// outsourcing, or 0 if both are zero. A negative charge gives 0.
TEST(SettlementRate, TheDocumentsRule)
{
    struct Case {
        double c, w, rate;
    };
    const Case cases[] = {{-100, 50, 0}, {0, -500000, 100}, {0, 0, 0}, {0, 500000, -100}, {10000000, 7500000, 25}, {200, 300, -50}};
    for (const Case &k : cases)
        EXPECT_DOUBLE_EQ(SettlementPrint::RevenueRate(k.c, k.w), k.rate) << k.c << " / " << k.w;
}

// Detail rows carry their item code as key; a subtotal takes the group's two digits plus "ZZ",
// which sorts after the digits and so lands behind its group.
TEST_F(SettlementPrintTest, CompletionRowsCarryItemSubtotalsOrTheGridOrder)
{
    const TReportDataSet d = SettlementPrint::CompletionRows(kSettlementPrintJob);
    EXPECT_EQ(column(d, "AMCD"), (QStringList{"1010", "1010", "10ZZ", "2010", "2010", "20ZZ", "9010", "90ZZ"}));
    EXPECT_EQ(cell(d, "10ZZ", "HMCD").toString(), "1000");
    EXPECT_EQ(cell(d, "10ZZ", "HMNM").toString(), U("<항 목 계>"));
    EXPECT_EQ(cell(d, "10ZZ", "AMNT").toLongLong(), 4000000);
    // The withheld 30,000 counts against the VAT of 300,000, leaving 270,000. The payable sum
    // follows the same signs: 3,300,000 for the first line and 1,000,000 - 30,000 - 3,000 for the
    // second.
    EXPECT_DOUBLE_EQ(cell(d, "10ZZ", "VAMT").toDouble(), 300000 - 30000);
    EXPECT_DOUBLE_EQ(cell(d, "10ZZ", "jumt").toDouble(), -3000);
    EXPECT_DOUBLE_EQ(cell(d, "10ZZ", "gimt").toDouble(), 3300000 + 967000);
    EXPECT_EQ(column(d, "KUBN")[3], U("가"));

    TTr140F f;
    openJob(f);
    EXPECT_EQ(SettlementPrint::ShownOrder(f.View1), " ORDER BY a.gc_hmcd, a.gc_hmno");
    // Sorted by amount, lines of one group may lie apart, and the rows as shown come without
    // subtotals: five rows for five lines.
    f.View1->sortBy(f.View1->columnIndex("AMNT"), Qt::DescendingOrder);
    EXPECT_EQ(column(SettlementPrint::CompletionRowsAsShown(kSettlementPrintJob, f.View1), "AMNT"),
              (QStringList{"3500000", "3000000", "1000000", "200000", "0"}));
    // A column outside the fixed table falls back to item and line order.
    f.View1->sortBy(f.View1->columnIndex("SANM"), Qt::AscendingOrder);
    EXPECT_EQ(column(SettlementPrint::CompletionRowsAsShown(kSettlementPrintJob, f.View1), "HMCD"), (QStringList{"1010", "1010", "2010", "2010", "9010"}));
}

TEST_F(SettlementPrintTest, StatementKindsAndTheirSubtotals)
{
    const TReportDataSet all = SettlementPrint::StatementRows(kSettlementPrintJob, "2", false);
    EXPECT_EQ(column(all, "AMCD"), (QStringList{"1010", "1010", "10ZZ", "2010", "2010", "20ZZ", "9010", "90ZZ"}));
    EXPECT_EQ(cell(all, "10ZZ", "HMNM").toString(), U("[촬영소계]"));
    EXPECT_EQ(cell(all, "20ZZ", "AMNT").toLongLong(), 3700000);
    // Restricting to vendors drops the 200,000 line: group 20 falls from 3,700,000 to 3,500,000
    // and the set is one row shorter.
    const TReportDataSet vendors = SettlementPrint::StatementRows(kSettlementPrintJob, "2", true);
    EXPECT_EQ(cell(vendors, "20ZZ", "AMNT").toLongLong(), 3500000);
    EXPECT_EQ(vendors.rowCount(), all.rowCount() - 1);
    // Kind 4 leaves lines without vendor out, ticked or not.
    for (bool ticked : {false, true}) {
        const TReportDataSet k4 = SettlementPrint::StatementRows(kSettlementPrintJob, "4", ticked);
        EXPECT_EQ(column(k4, "AMCD"), (QStringList{"1010", "1010", "1AZZ", "2010", "8AZZ", "9010"}));
        EXPECT_EQ(cell(k4, "1AZZ", "HMNM").toString(), U("[정가항목소계]"));
        EXPECT_EQ(cell(k4, "1AZZ", "AMNT").toLongLong(), 4000000);
        EXPECT_EQ(cell(k4, "8AZZ", "AMNT").toLongLong(), 3500000);
    }
}

// The subtotal rows keep their sort keys in the data; on the page they print their label and
// sum only: no "10ZZ", "1AZZ", "00" or zero quantity in the code and number columns.
TEST_F(SettlementPrintTest, SubtotalRowsPrintNoSortKeys)
{
    // label names the memo that tells a subtotal from a detail row, blank the memos that must be
    // empty beside a subtotal, and code the one that must still be filled beside a detail.
    struct Case { const char *what; const char *label; std::vector<const char *> blank; const char *code; };
    const Case cases[] = {{"completion", "D_1", {"D_0"}, "D_0"},
                          {"statement 2", "D_2", {"D_0", "D_1", "D_5", "D_6"}, "D_0"},
                          {"statement 4", "D_2", {"D_0", "D_1", "D_5", "D_6"}, "D_0"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TReport rep;
        const QString what = QString::fromLatin1(c.what);
        if (what == u"completion") {
            ASSERT_TRUE(SettlementPrint::PrepareCompletion(rep, kSettlementPrintJob, SettlementPrint::CompletionRows(kSettlementPrintJob)));
        } else {
            SettlementPrint::TStatementOptions o;
            // The kind is the last character of the case's name, "2" or "4", so the names cannot
            // be reworded freely.
            o.kind = what.right(1);
            ASSERT_TRUE(SettlementPrint::PrepareStatement(rep, kSettlementPrintJob, o));
        }
        EXPECT_TRUE(TestSupport::reportFits(rep));
        int totals = 0, details = 0;
        for (const auto &page : rep.preparedPages())
            for (const auto &label : page.objects) {
                if (label.name != QLatin1String(c.label))
                    continue;
                // Subtotal labels open with a bracket, as in "<항 목 계>" or "[촬영소계]"; detail texts
                // in the seeded data do not.
                const bool total = label.text.startsWith(u'[') || label.text.startsWith(u'<');
                for (const auto &o : page.objects) {
                    // Objects on a prepared page are not grouped by row, so those whose top edge
                    // matches the label's are taken as its neighbours. The small tolerance absorbs
                    // rounding in the positions.
                    if (std::abs(o.rect.top() - label.rect.top()) > 0.01)
                        continue;
                    for (const char *b : c.blank)
                        if (total && o.name == QLatin1String(b))
                            EXPECT_EQ(o.text, "") << b << " beside " << label.text.toStdString();
                    if (!total && o.name == QLatin1String(c.code))
                        EXPECT_FALSE(o.text.isEmpty()) << label.text.toStdString();
                }
                (total ? totals : details) += 1;
            }
        // Without these counts the test would pass if no label were found at all and nothing had
        // been compared.
        EXPECT_GE(totals, 2);
        EXPECT_GE(details, 2);
    }
}

// Sends the five print commands through the form and catches each report in the output hook. The
// first and third open a modal dialog that has to be answered from within, the fifth must first
// refuse a vendor who is not an individual.
TEST_F(SettlementPrintTest, FiveDocumentsRender)
{
    TTr140F f;
    openJob(f);
    QList<QImage> pages;
    QStringList memos;
    TReport::setOutputHook([&](TReport &r, TReportOutput) {
        EXPECT_TRUE(TestSupport::reportFits(r));
        pages << r.renderImage(0);
        // The documents do not share all of these memos, so those a report lacks are skipped.
        // Values from every page go into one list; the checks below show that a text was printed,
        // not on which page.
        for (const char *n : {"F_youl", "F_title", "RM_1", "LM_1", "F_segm", "F_amnt", "F_printdt"})
            if (TMemoView *m = r.findMemo(QString::fromLatin1(n)))
                memos << QString::fromLatin1(n) + "=" + m->text;
        r.exportPdf(TestSupport::grabFile(QStringLiteral("TR140_%1.pdf").arg(pages.size())));
        return true;
    });
    // The statement dialog runs modally: answer it by pressing its preview, then close it.
    auto answerDialog = [&] {
        // The command blocks while the dialog is open, so the answer is queued beforehand and runs
        // in the dialog's own event loop. Calling this after the send would leave the test
        // hanging.
        QTimer::singleShot(0, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<TTR141F *>(w)) {
                    d->ViewBtn->click();
                    d->close();
                }
        });
    };
    send(f, "MANY_PRINT", 1);
    answerDialog();
    send(f, "MANY_PRINT", 2);
    send(f, "MANY_PRINT", 3);
    answerDialog();
    send(f, "MANY_PRINT", 4);
    // A code starting with C brings the message and no page. Had it printed, the count below would
    // be six.
    f.ac_wjcd->setText("C0001");
    TestMessages::clear();
    send(f, "MANY_PRINT", 5);
    EXPECT_EQ(TestMessages::texts(), QStringList{U("개인 거래처 코드는 [D]로 시작해야 합니다.")});
    f.ac_wjcd->setText("D0001");
    f.ac_wjnm->setText(U("김개인"));
    f.tax->CB_33->setChecked(true);
    send(f, "MANY_PRINT", 5);
    // The hook refers to the local lists. It is removed before the first fatal assertion, which
    // could otherwise leave the test with the hook still in place.
    TReport::setOutputHook({});
    ASSERT_EQ(pages.size(), 5);
    for (int i = 0; i < pages.size(); ++i)
        EXPECT_TRUE(pages[i].save(TestSupport::grabFile(QStringLiteral("TR140_%1.png").arg(i + 1))));
    EXPECT_TRUE(memos.contains("F_youl=25.00%"));
    EXPECT_TRUE(memos.contains(U("F_title=제작(광고제작) 완료 보고서")));
    EXPECT_TRUE(memos.contains(U("F_title=제작 완료 보고서")));
    EXPECT_TRUE(memos.contains(U("RM_1=담당")));
    EXPECT_TRUE(memos.contains(U("LM_1=제작")));
    EXPECT_TRUE(memos.contains(U("LM_1=요청")));
    EXPECT_TRUE(memos.contains(U("F_segm=사업소득")));
    // The full amount of D0001's line, before the 33,000 withheld.
    EXPECT_TRUE(memos.contains(U("F_amnt=1,000,000원")));
}

// The ticks set in one dialog must turn up in the next, even when that one opens for another kind
// of statement.
TEST_F(SettlementPrintTest, TheDialogKeepsItsTwoTicksPerUser)
{
    // The dialog takes its job and its kind from these two shared fields, so they are set before
    // it is constructed.
    TLoad::GetObj().STRP1 = kSettlementPrintJob;
    TLoad::GetObj().STRP2 = "2";
    {
        // The inner block destroys the first dialog before the second is built, so the ticks can
        // only have come from what was stored.
        TTR141F d;
        EXPECT_EQ(d.ac_gunm->text(), "job");
        EXPECT_FALSE(d.CB1->isChecked());
        // isHidden is asked because the dialog is not shown here, and isVisible would be false for
        // any of its boxes. Kind 4 hides this one, in line with its rows, which leave out lines
        // without vendor either way.
        EXPECT_FALSE(d.CB_clcd->isHidden());
        d.CB1->setChecked(true);
        d.CB2->setChecked(true);
    }
    TLoad::GetObj().STRP2 = "4";
    TTR141F again;
    EXPECT_TRUE(again.CB1->isChecked());
    EXPECT_TRUE(again.CB2->isChecked());
    EXPECT_TRUE(again.CB_clcd->isHidden());
    again.CB2->setChecked(false);
    // Well formed, but no such day exists, so a check of the format alone would let it through.
    again.ac_prdt->setText("2023-02-30");
    TestMessages::clear();
    again.PrtBtnClick();
    EXPECT_EQ(TestMessages::texts(), QStringList{U("출력일자가 정확하지 않습니다")});
}

// Writes the workbook through the form and reads it back with openpyxl, an independent reader, so
// that values and layout are tested as another program sees them. The two passes differ only in
// whether a logo file is set.
TEST_F(SettlementPrintTest, TheWorkbookReadsBack)
{
    // Three lines: rows 14-16, total 17, spacer 18, summary 19, logo 20-21.
    Db::exec("DELETE FROM tr140t WHERE gc_hmcd IN ('2010', '9010') AND gc_hmno = '01'");
    // The login date, not the clock, is expected as the print date, which keeps the result the
    // same on any day.
    PublicVar().SessionLoginDate = "2023-07-01";
    const QString logo = TestSupport::grabFile("logo.png");
    QImage img(200, 100, QImage::Format_RGB32);
    img.fill(Qt::blue);
    ASSERT_TRUE(img.save(logo));
    for (const QString &logoFile : {logo, QString()}) {
        PublicVar().LogoFile = logoFile;
        TTr140F f;
        openJob(f);
        send(f, "MANY_EXCEL", 1);
        const QString file = TExcelFiles::lastOpenedFile();
        ASSERT_FALSE(file.isEmpty());
        // The script turns every filled cell into text and leaves empty ones null, so numbers are
        // compared as strings below. It covers 22 rows and the 22 columns A to V. Pictures are
        // counted as media entries in the file's zip archive.
        const QJsonObject o = ExcelTestPython::runJson(
            "import sys, json, openpyxl, zipfile\n"
            "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
            "rows = {r: [ws.cell(r, c).value for c in range(1, 23)] for r in range(1, 23)}\n"
            "print(json.dumps({'rows': {str(k): [None if v is None else str(v) for v in r] for k, r in rows.items()},"
            " 'h12': ws.row_dimensions[12].height, 'h18': ws.row_dimensions[18].height,"
            " 'merged': [str(m) for m in ws.merged_cells.ranges], 'grid': ws.sheet_view.showGridLines,"
            " 'images': len([n for n in zipfile.ZipFile(sys.argv[1]).namelist() if n.startswith('xl/media/')]), 'fill': ws['A13'].fill.fgColor.rgb, 'vert': ws['J4'].alignment.textRotation,"
            " 'width': ws.column_dimensions['A'].width}))\n",
            {file});
        const QJsonObject rows = o["rows"].toObject();
        // Rows and columns count from 1 as in the sheet, while the JSON array starts at 0.
        auto at = [&](int r, int c) { return rows[QString::number(r)].toArray()[c - 1].toString(); };
        EXPECT_EQ(at(1, 1), U("제작(광고제작) 완료 보고서"));
        EXPECT_EQ(at(3, 19), U("출력일:2023-07-01"));
        EXPECT_EQ(at(8, 3), "G-2023-06-003");
        EXPECT_EQ(at(14, 1), U("촬영비"));
        EXPECT_EQ(at(16, 1), U("편집비"));
        EXPECT_EQ(at(16, 6), "200000");
        EXPECT_EQ(at(17, 1), U("합  계"));
        EXPECT_EQ(at(17, 6), "4000000"); // the footer: the line without vendor stays out
        EXPECT_EQ(at(19, 1), U("견적"));
        EXPECT_EQ(at(19, 2), "9000000");
        // 10,000,000 less 7,500,000. Two lines were deleted above, yet the summary still rests on
        // the amounts stored with the job, not on the sum of the remaining lines.
        EXPECT_EQ(at(19, 14), "2500000");
        EXPECT_EQ(at(19, 19), "25");
        EXPECT_DOUBLE_EQ(o["h12"].toDouble(), 3);
        EXPECT_DOUBLE_EQ(o["h18"].toDouble(), 3);
        const QJsonArray merged = o["merged"].toArray();
        for (const char *m : {"A1:V2", "J4:J7", "A20:V21", "F17:H17", "A14:E14"})
            EXPECT_TRUE(merged.contains(QString::fromLatin1(m))) << m;
        EXPECT_FALSE(o["grid"].toBool());
        EXPECT_EQ(o["images"].toInt(), logoFile.isEmpty() ? 0 : 1);
        // The colour is read with its alpha digits in front, so only the last six are compared.
        EXPECT_TRUE(o["fill"].toString().endsWith("EFEFEF"));
        // 255 is the value spreadsheet files use for letters stacked from top to bottom, not an
        // angle.
        EXPECT_EQ(o["vert"].toInt(), 255);
    }
}

} // namespace
