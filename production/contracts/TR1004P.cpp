/*
 * Searches the settlement lines of a period and turns the ticked ones into contracts, on paper, in
 * a preview or as workbooks. The search fills View1 and stores its period in m_from and m_to. Both
 * document paths refuse to run before a search, rebuild a TRow from each ticked record and hand it
 * with the stored period to ServiceContract::contract. ReceiveMsg checks the right for the button
 * and picks the path. Database, template and output failures travel as TDbError to the catch of
 * the path, which also releases the grid.
 */
#include "production/contracts/TR1004P.h"

#include "core/ClassRegistry.h"
#include "core/Paths.h"
#include "core/Resource.h"
#include "core/Running.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "core/report/Report.h"
#include "production/reports/ProdMeasures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSqlQuery>

TOVANEL_REGISTER_FORM(TTR1004F);

namespace {

const QString kContractNotice = QStringLiteral("안내메시지");
const QString kContractNoSearch = QStringLiteral("먼저 조회를 하셔야 합니다.!!");

ProdReport::TDesc contractDesc()
{
    ProdReport::TDesc d;
    d.caption = QStringLiteral("용역계약서(TR1004F)");
    d.buttons = {4, 5};
    d.firstFocus = QStringLiteral("ac_tpcd");
    d.excelTitle = QStringLiteral("용역계약서");
    return d;
}

// row() looks its values up by these field names, the hidden TKEY included, so a name changed here
// has to change there too.
QList<TGridColumn> contractColumns()
{
    auto t = [](const char *f, const char *c, int w) { return TGridColumn::text(QString::fromLatin1(f), QString::fromUtf8(c), w); };
    TGridColumn amount = TGridColumn::number(QStringLiteral("AMNT"), QStringLiteral("외주비"), QStringLiteral(",###"), 100);
    amount.footer = TGridSummary::Sum;
    amount.footerFormat = QStringLiteral(",###");
    return {TGridColumn::tick(), TGridColumn::hidden(QStringLiteral("TKEY")), t("JOBNO", "JOB NO", 100), t("WJCD", "외주처", 60),
            t("WJNM", "외주처명", 140), t("JBNM", "건명", 200), amount, t("STDT", "시작일", 80), t("JSDT", "정산일", 80),
            t("SZNM", "규격", 100)};
}

} // namespace

TTR1004F::TTR1004F(QWidget *parent) : TProdReportForm(contractDesc(), parent)
{
    View1->setColumns(contractColumns());
    addLabel(QStringLiteral("제작구분"));
    ac_tpcd = addType();
    addPeriod(QStringLiteral("정산월"));
    addLabel(QStringLiteral("거래처명"));
    addClientPair(&ac_wjcd, &ac_wjnm, "ac_wjcd", "ac_wjnm", 1, QStringLiteral("C"), nullptr);
    addCopyBoxes(&CB1, &CB2);
    CB5 = new QCheckBox(QStringLiteral("물품검수수령확인서"), this);
    CB5->setObjectName(QStringLiteral("CB5"));
    Keys::tick(CB5, {}, {});
    bar()->addWidget(CB5);
    finishSetup();
}

void TTR1004F::ProBTNClick()
{
    ServiceContract::TFilter f;
    // The first character of the box's text is what counts; an empty box is sent as "T".
    const QString type = ac_tpcd->currentText().left(1);
    f.type = type.isEmpty() ? QStringLiteral("T") : type;
    // On false nothing has been queried yet, so the rows and the stored period of the last search
    // still belong together.
    if (!period(&f.from, &f.to))
        return;
    f.wjcd = ac_wjcd->text().trimmed();
    TBinds binds;
    const QString sql = ServiceContract::searchSql(f, &binds);
    QSqlQuery q = Db::exec(sql, binds);
    showQuery(q);
    // Set after the query: if Db::exec throws, the earlier period stays with the earlier rows.
    m_from = f.from;
    m_to = f.to;
    if (View1->rowCount() == 0)
        TfrmRs::DevMsg(QStringLiteral("조회결과가 없습니다."), kContractNotice);
}

ServiceContract::TRow TTR1004F::row(int record) const
{
    auto text = [&](const char *f) { return View1->value(record, QString::fromLatin1(f)).toString(); };
    ServiceContract::TRow r;
    r.tkey = text("TKEY");
    r.jobno = text("JOBNO");
    r.wjcd = text("WJCD");
    r.wjnm = text("WJNM");
    r.desc = text("JBNM");
    r.stdt = text("STDT");
    r.jsdt = text("JSDT");
    r.size = text("SZNM");
    r.amount = View1->value(record, QStringLiteral("AMNT")).toDouble();
    return r;
}

void TTR1004F::ReceiveMsg(const QString &code, TValueList &params)
{
    // 1 and 2 are the values acted on below; text that is no number becomes 0 and starts no
    // output.
    const int num = params.Values(QStringLiteral("NUM")).toInt();
    if (code == QLatin1String("MANY_PRINT")) {
        if (allowed(4) && (num == 1 || num == 2))
            PrintContracts(num == 1 ? QStringLiteral("Print") : QStringLiteral("View"));
    } else if (code == QLatin1String("MANY_EXCEL")) {
        if (!allowed(5))
            return;
        // Tested before num is looked at, because the plain grid export has no such test of its
        // own here. 1 exports the grid as it stands, 2 builds one workbook per ticked row.
        if (!isOpen()) {
            TfrmRs::DevMsg(QStringLiteral("먼저 조회를 해 주세요.!!"), kContractNotice);
        } else if (num == 1) {
            TPublicFUNC::Excel_GridDown(View1, QStringLiteral("용역계약서"), QStringLiteral("No"));
        } else if (num == 2) {
            BuildContractWorkbooks();
        }
    } else if (code == QLatin1String("BTNREFRESH") || code.startsWith(QLatin1String("VCLCD"))) {
        TProdReportForm::ReceiveMsg(code, params);
    }
}

void TTR1004F::PrintContracts(const QString &mode)
{
    if (!isOpen()) {
        TfrmRs::DevMsg(kContractNoSearch, kContractNotice);
        return;
    }
    const int ticked = View1->tickCount();
    if (ticked == 0) {
        TfrmRs::DevMsg(QStringLiteral("출력 할 Data를 Check 해 주세요"), kContractNotice);
        return;
    }
    if (!TfrmRs::Question(QStringLiteral("Check 된 데이터 %1건을 출력 하시겠습니까 ?").arg(ticked)))
        return;
    const QString file = TPaths::reportFile(QStringLiteral("TR1004FR"));
    const int copies = this->copies();
    // One document of the template with one of its pages, as often as the copies ask.
    auto output = [&](const QString &page, const std::function<void(TReport &)> &fill) {
        // Each copy loads and fills a report of its own. With 2 copies and the certificate ticked,
        // a row gives Page1, Page1, Page2, Page2, since output() finishes its copies before the
        // next page starts.
        for (int i = 0; i < copies; ++i) {
            TReport rep;
            if (QFileInfo::exists(file) && !rep.loadFromFile(file))
                throw TDbError(rep.lastError());
            // Both documents share one template; the page wanted is picked by visibility, its name
            // compared without regard to case.
            for (const auto &p : rep.pages())
                p->visible = p->name.compare(page, Qt::CaseInsensitive) == 0;
            fill(rep);
            if (!rep.prepare())
                throw TDbError(rep.lastError());
            // A false result ends the run when the report also gives an error text. False with an
            // empty text lets the loop go on.
            if (mode == QLatin1String("Print") ? !rep.printDefault() : !rep.showPreview(this))
                if (!rep.lastError().isEmpty())
                    throw TDbError(rep.lastError());
        }
    };
    // From here on each way out must call endUpdate: the normal end, the certificate failure and
    // the outer catch.
    View1->beginUpdate();
    try {
        for (int record : View1->tickedRecords()) {
            const ServiceContract::TContract c = ServiceContract::contract(row(record), m_from, m_to);
            output(QStringLiteral("Page1"), [&](TReport &rep) { ServiceContract::fillContractPage(rep, c); });
            if (!CB5->isChecked())
                continue;
            ServiceContract::TCertificateVendor v;
            // This lookup has its own catch because its failure gets a message about the bank
            // fields instead of the general one. It returns from inside the outer try, so it
            // releases the grid itself; documents already output stay output.
            try {
                v = ServiceContract::certificateVendor(c.row.wjcd);
            } catch (const TDbError &) {
                View1->endUpdate();
                TfrmRs::DevMsg(QStringLiteral("거래처 테이블에 관련 필드(은행명,은행계좌)를 생성해야 합니다."), kContractNotice);
                return;
            }
            output(QStringLiteral("Page2"), [&](TReport &rep) { ServiceContract::fillCertificatePage(rep, c, v); });
        }
    } catch (const TDbError &e) {
        View1->endUpdate();
        TfrmRs::Error(QStringLiteral("처리실패.\r\r") + e.message);
        return;
    }
    View1->endUpdate();
}

void TTR1004F::BuildContractWorkbooks()
{
    if (!isOpen()) {
        TfrmRs::DevMsg(kContractNoSearch, kContractNotice);
        return;
    }
    const int ticked = View1->tickCount();
    if (ticked == 0) {
        TfrmRs::DevMsg(QStringLiteral("Excel로 Down 받을 Data를 Check 해 주세요"), kContractNotice);
        return;
    }
    const QList<int> records = View1->tickedRecords();
    // All ticked rows are checked before the question and the first workbook, so a "/" in the last
    // row cannot leave half the set built.
    for (int record : records)
        if (row(record).desc.contains(QLatin1Char('/'))) {
            TfrmRs::DevMsg(QStringLiteral("체크 한 데이터 건명에 [ / ] 이 문자가 들어 있으면 안됩니다."), kContractNotice);
            return;
        }
    if (!TfrmRs::Question(QStringLiteral("Check 된 데이터 %1건을 Down 받으시겠습니까 ?").arg(ticked)))
        return;
    View1->beginUpdate();
    int place = 0;
    try {
        for (int record : records) {
            const ServiceContract::TRow r = row(record);
            const ServiceContract::TContract c = ServiceContract::contract(r, m_from, m_to);
            // Each workbook is written behind the progress window.
            TFmRuning::open()->setStage(QStringLiteral("Excel을 열고 있습니다.!!"));
            // place counts rows, not vendors: the first ticked row passes 1, the second 2, so two
            // rows of one vendor still pass different numbers.
            auto book = ServiceContract::contractWorkbook(c, ServiceContract::sheetName(r.wjnm, ++place));
            QString error;
            if (!book->show(QStringLiteral("용역계약서"), &error))
                throw TDbError(error);
            TFmRuning::closeCurrent();
        }
    } catch (const TDbError &) {
        // A throw skips the closeCurrent at the end of the loop body, so the progress window has
        // to be closed here.
        TFmRuning::closeCurrent();
        View1->endUpdate();
        TfrmRs::Error(QStringLiteral("Excel Down 실패"));
        return;
    }
    View1->endUpdate();
}
