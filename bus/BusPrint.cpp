/*
 * Fills a report template with one contract's head data and its rows and prepares it for output.
 * The order matters: the template is loaded first, because the memos and the picture are looked up
 * in it, and prepare() comes last, once texts, logo and data set are in place.
 */
#include "bus/BusPrint.h"

#include "bus/BusBilling.h"
#include "bus/BusContract.h"
#include "core/Paths.h"
#include "core/PublicFunc.h"
#include "core/PublicVar.h"
#include "core/report/Report.h"

#include <QFileInfo>

namespace BusPrint {

// A template without this picture, an empty setting or a missing file is no error: the sheet is
// then printed without a newly loaded logo.
void loadLogo(TReport &rep)
{
    const QString logo = PublicVar().LogoFile;
    if (TPictureView *pic = rep.findPicture("FR_logo"); pic && !logo.isEmpty() && QFileInfo::exists(logo))
        pic->loadFromFile(logo);
}

bool prepareContractSheet(TReport &rep, const QString &templateName, const QString &title, const TBusKey &key,
                          const TBusContractPanel &p, TReportDataSet rows, QString *error)
{
    // Both failure paths write to error without testing it, so the caller must pass a valid
    // pointer.
    if (!rep.loadFromFile(TPaths::reportFile(templateName))) {
        *error = rep.lastError();
        return false;
    }
    const QString amountFormat = QStringLiteral("###,###");
    rep.setMemoText("FR_title", title);
    rep.setMemoText("FR_titlesub", QString());
    TPublicFUNC::Set_FRFm_ApprovalR(rep, QStringLiteral("51"), 994, 0);
    rep.setMemoText("FR_yymm", key.shown());
    rep.setMemoText("FR_clnm", p.clnm);
    rep.setMemoText("FR_brnm", p.brnm);
    rep.setMemoText("FR_desc", p.desc);
    rep.setMemoText("FR_ujnm", p.ujnm);
    rep.setMemoText("FR_ctno", p.ctno);
    rep.setMemoText("FR_ctpr", p.stdt + QLatin1Char('~') + p.endt);
    rep.setMemoText("FR_ctdt", p.ctdt);
    rep.setMemoText("FR_mnsu", p.mnsu);
    rep.setMemoText("FR_hisu", p.hisu);
    rep.setMemoText("FR_ctmt", TReport::formatFloat(amountFormat, p.amnt));
    rep.setMemoText("FR_vamt", TReport::formatFloat(amountFormat, p.amvt));
    rep.setMemoText("FR_hpmt", TReport::formatFloat(amountFormat, p.hpmt()));
    rep.setMemoText("FR_aenm", p.aenm);
    rep.setMemoText("FR_sabn", p.sabn);
    rep.setMemoText("FR_tmnm", p.tmnm);
    loadLogo(rep);
    // The rows are taken by value and moved on, so they are not usable here afterwards.
    rep.setDataSet("FRDSTR", std::move(rows));
    if (!rep.prepare()) {
        *error = rep.lastError();
        return false;
    }
    return true;
}

} // namespace BusPrint
