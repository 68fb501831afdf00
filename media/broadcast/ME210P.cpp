/*
 * Leads a broadcast sheet through open, check and import, with the run button as the gate: a
 * passed check turns it on, and opening, a new check or a finished import turns it off. The sheet
 * and its open state come from the base frame; BroadcastImport does the checking and writing.
 */
#include "media/broadcast/ME210P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "media/MediaRecord.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TME210F);

TME210F::TME210F(QWidget *parent)
    : TRepSheetFrame(QStringLiteral("전파 Excel 입력(ME210F)"),
                     QStringLiteral("Excel Open - Excel File의 Field 수,Type등은 사전에 약속된 형태 이여야 합니다"),
                     QStringLiteral("서버적용"), parent)
{
    QGridLayout *g = fields();
    g->addWidget(new QLabel(QStringLiteral("Excel Version"), group), 1, 4);
    ac_version = new QLineEdit(group);
    ac_version->setObjectName("ac_version");
    ac_version->setReadOnly(true);
    ac_version->setMaximumWidth(60);
    g->addWidget(ac_version, 1, 5, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("청구금액 합계"), group), 1, 6);
    ac_amnt = new QLineEdit(group);
    ac_amnt->setObjectName("ac_amnt");
    ac_amnt->setReadOnly(true);
    ac_amnt->setAlignment(Qt::AlignRight);
    g->addWidget(ac_amnt, 1, 7, 1, 2);
    runBtn->setEnabled(false);
    connect(checkBtn, &QPushButton::clicked, this, [this] { checkBtnClick(); });
    connect(runBtn, &QPushButton::clicked, this, [this] { runBtnClick(); });
}

// A pass belongs to the sheet it was made on, so viewing a sheet calls for a new check.
void TME210F::resetState() { runBtn->setEnabled(false); }

void TME210F::viewBtnClick()
{
    resetState();
    // A sheet that is already open is not read again; just the total and the focused row are
    // renewed.
    if (!m_open) {
        if (!readSheet(QStringLiteral("Excel 미리보기 실패 .\r\r")))
            return;
        ac_version->setText(RepSheet::formatName(ac_path->text().trimmed()));
        // Ten digits in the grid's font plus 12 pixels, the same for each column.
        const int width = View1->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10 + 12;
        showSheet([width](int, int) { return width; }, false);
    }
    // The English locale groups with commas whatever the system uses: 1234567 shows as 1,234,567.
    ac_amnt->setText(QLocale(QLocale::English).toString(BroadcastImport::billedTotal(m_sheet), 'f', 0));
    if (m_sheet.count())
        View1->setFocusedRecord(0);
}

void TME210F::checkBtnClick()
{
    // Switched off first, so the early return below cannot leave an earlier pass standing.
    runBtn->setEnabled(false);
    if (!m_open) {
        TfrmRs::Info(QStringLiteral("먼저 Excel File을 Open 해 주세요.!"));
        return;
    }
    const BroadcastImport::TCheck res = BroadcastImport::check(m_sheet, [](int) { pump(); });
    if (!res.message.isEmpty())
        TfrmRs::Info(res.message);
    if (m_sheet.count())
        View1->setFocusedRecord(0);
    runBtn->setEnabled(res.passed);
}

void TME210F::runBtnClick()
{
    // The import writes a month of broadcast rows: the save right on this screen.
    if (!MediaRecord::screenRight(className(), 1))
        return;
    if (!m_open) {
        // Clicking into the sheet name closed it after the check.
        TfrmRs::Error(QStringLiteral("서버로 보내기 실패.!!\r\r") + QStringLiteral("Excel File이 열려 있지 않습니다."));
        return;
    }
    TWriteResult r;
    try {
        r = BroadcastImport::apply(m_sheet, monthField(), ac_rscd->text(),
                                   [](const QString &q) { return TfrmRs::Question(q); }, [](int) { pump(); });
    } catch (const TDbError &e) {
        TfrmRs::Warning(e.message); // a read of the refusals failed; nothing was written
        return;
    }
    showResult(r);
    // After a refusal or failure this block leaves the sheet and the button alone, so the month or
    // rep code can be corrected and the import run again.
    if (r.done()) {
        closeSheet();
        View1->setColumns({});
        runBtn->setEnabled(false);
    }
}
