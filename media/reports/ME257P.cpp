/*
 * Lists digital placements from me170t with a subtotal per media company and advertiser and a
 * grand total. readFilter fills the base filter, TME257F::rows adds the invoice box, and
 * ME257::rows builds the query with its three levels and then drops the lines that do not match
 * the codes. The period, target and invoice conditions act before the sums, the codes after them.
 * The form is set up for Excel only, so no printout is described.
 */
#include "media/reports/ME257P.h"

#include "core/ClassRegistry.h"
#include "core/ComBoX.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMedia.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "core/grid/Grid.h"
#include "media/MediaChoice.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>

TOVANEL_REGISTER_FORM(TME257F);

namespace {

const QString kME257Title = QStringLiteral("디지털 실적조회 현황");

} // namespace

namespace ME257 {

const LevelReport::TLayout &layout()
{
    static const LevelReport::TLayout l = [] {
        LevelReport::TLayout l;
        auto col = [](const char *alias, const char *caption, int width, bool money = false) {
            return LevelReport::TOutput{QLatin1String(alias), QLatin1String(alias), QString::fromUtf8(caption), width, money, money, {}, {}};
        };
        l.columns = {col("SRT", "", 0),           col("MSCD", "", 0),          col("MECD", "", 0),
                     col("CLCD", "", 0),          col("BRCD", "", 0),          col("MEKB", "매체구분", 70),
                     col("YYMM", "년월", 60),      col("MSNM", "매체사", 200),   col("MENM", "매체명", 120),
                     col("CLNM", "광고주명", 200), col("BRNM", "브랜드명", 120), col("SJNM", "소재명", 150),
                     col("RPNM", "랩사명", 200),   col("AMNT", "광고비", 100, true), col("AMVT", "부가세", 100, true),
                     col("WJMT", "매체비", 100, true), col("MARKSU", "마크업수수료", 100, true), col("SUSU", "수수료", 100, true),
                     col("EXEC", "집행", 60)};
        l.levelAlias = QStringLiteral("SRT");
        l.colourCodes = {QStringLiteral("9"), QStringLiteral("Z")};
        return l;
    }();
    return l;
}

LevelReport::TTable rows(const TFilter &f)
{
    using namespace LevelReport;
    TQuery q;
    q.source = QStringLiteral("me170t a");
    q.levelAlias = QStringLiteral("SRT");
    // An empty amount counts as 0, and the amount is made whole before it is summed, so the sums
    // match the lines shown.
    auto amount = [](const char *col) {
        return QStringLiteral("CAST(CAST(COALESCE(a.%1, 0) AS NUMERIC(13)) AS DOUBLE PRECISION)").arg(QLatin1String(col));
    };
    // max() carries the constant label into the subtotal, which groups by other columns. RPCD is
    // read only for the join to its name and is not in the layout.
    q.columns = {column("MEKB", "CAST('디지털' AS VARCHAR(10))", max()),
                 column("MSCD", "a.dt_mscd"),
                 column("MECD", "a.dt_mecd"),
                 column("CLCD", "a.dt_clcd"),
                 column("BRCD", "a.dt_brcd"),
                 column("YYMM", "SUBSTRING(a.dt_yymm FROM 1 FOR 4) || '-' || SUBSTRING(a.dt_yymm FROM 5 FOR 2)"),
                 column("SJNM", "a.dt_sjnm"),
                 column("RPCD", "a.dt_rpcd"),
                 column("AMNT", amount("dt_amnt"), sum()),
                 // The VAT's fraction is cut first, then it is a whole number.
                 column("AMVT", "CAST(CAST(FLOOR(COALESCE(a.dt_amvt, 0)) AS NUMERIC(13)) AS DOUBLE PRECISION)", sum()),
                 column("WJMT", amount("dt_wjmt"), sum()),
                 column("MARKSU", amount("dt_mksu"), sum()),
                 column("SUSU", amount("dt_susu"), sum()),
                 column("EXEC", "a.dt_exec")};
    // MSCD and CLCD are not here because the subtotal groups by them; the total gives them 'ZZZZZ'
    // to sort last. The codes in these maps also decide which summary lines pass the code check at
    // the end.
    const QMap<QString, QVariant> blanks{{"MECD", ""}, {"BRCD", ""}, {"YYMM", ""}, {"RPCD", ""}, {"EXEC", ""}};
    QMap<QString, QVariant> group = blanks, total = blanks;
    group.insert("SJNM", QStringLiteral("소    계"));
    total.insert("MSCD", "ZZZZZ");
    total.insert("CLCD", "ZZZZZ");
    total.insert("MEKB", "");
    total.insert("SJNM", QStringLiteral("전 체 계"));
    q.levels = {TLevel{"1", {}, {}, true}, TLevel{"9", {"MSCD", "CLCD"}, group}, TLevel{"Z", {}, total}};
    // The %1 stays open in the text given to build, and the bind list names the values without it.
    q.conditions << TCondition{QStringLiteral("a.dt_yymm >= :p_from%1 AND a.dt_yymm <= :p_to%1"),
                               {{":p_from", f.media.from}, {":p_to", f.media.to}}};
    TBinds target;
    const QString cond = MediaChoice::targetCondition(f.media.target, QStringLiteral("a.dt_exec"), target, QStringLiteral(":p_exec%1"));
    if (!cond.isEmpty()) {
        TBinds named;
        // The names come back with the '%1' of the pattern at the end; cutting two characters
        // turns ':p_exec%1' into ':p_exec', the form the bind list uses.
        for (const auto &[name, value] : target)
            named.push_back({name.left(name.size() - 2), value});
        q.conditions << TCondition{cond, named};
    }
    // An invoice row is billed elsewhere; a row without the flag is none.
    if (f.noInvoice)
        q.conditions << TCondition{QStringLiteral("COALESCE(a.dt_invo, '') <> 'I'"), {}};
    q.select = {item("SRT"),
                item("MSCD"),
                item("MECD"),
                item("CLCD"),
                item("BRCD"),
                item("MEKB"),
                item("YYMM"),
                item("MSNM", "s.ad_clnm", lookup({"MSCD"})),
                item("MENM", "m.mc_menm", lookup({"MECD"})),
                item("CLNM", "c.ad_clnm", lookup({"CLCD"})),
                item("BRNM", "b.br_brnm", lookup({"CLCD", "BRCD"})),
                item("SJNM"),
                item("RPNM", "r.ad_clnm", lookup({"RPCD"})),
                item("AMNT"),
                item("AMVT"),
                item("WJMT"),
                item("MARKSU"),
                item("SUSU"),
                item("EXEC")};
    // client serves three times: s for the media company, c for the advertiser, r for RPCD. LEFT
    // joins keep the summary lines, whose blank codes are fillers.
    q.joins = {QStringLiteral("LEFT JOIN client s ON s.ad_clcd = u.MSCD"), QStringLiteral("LEFT JOIN me010t m ON m.mc_mecd = u.MECD"),
               QStringLiteral("LEFT JOIN client c ON c.ad_clcd = u.CLCD"),
               QStringLiteral("LEFT JOIN brand b ON b.br_clcd = u.CLCD AND b.br_brcd = u.BRCD"),
               QStringLiteral("LEFT JOIN client r ON r.ad_clcd = u.RPCD")};
    // SRT follows the two group columns, so '9' lands below the '1' lines of its own media company
    // and advertiser.
    q.order = {QStringLiteral("u.MSCD"), QStringLiteral("u.CLCD"), QStringLiteral("u.SRT"), QStringLiteral("u.BRCD"), QStringLiteral("u.MECD")};
    TTable t = build(q, {QStringLiteral("AMNT"), QStringLiteral("AMVT"), QStringLiteral("WJMT"), QStringLiteral("MARKSU"),
                         QStringLiteral("SUSU")});
    // The codes are asked of the lines as they stand after the sums: a summary line stays
    // only where its own codes match.
    const std::pair<QString, QString> codes[] = {{QStringLiteral("CLCD"), f.media.clcd}, {QStringLiteral("BRCD"), f.media.brcd},
                                                 {QStringLiteral("MSCD"), f.media.mscd}, {QStringLiteral("MECD"), f.media.mecd}};
    // With an advertiser code alone the subtotals of that advertiser stay and the total goes, as
    // its CLCD is 'ZZZZZ'. With a brand or medium code the subtotals go too, since theirs are
    // blank; a subtotal that stays therefore covers just the lines shown with it.
    std::vector<QVariantList> kept;
    for (int r = 0; r < t.rowCount(); ++r) {
        bool match = true;
        for (const auto &[alias, value] : codes)
            match = match && (value.isEmpty() || t.value(r, alias).toString() == value);
        if (match)
            kept.push_back(t.rows[size_t(r)]);
    }
    t.rows = std::move(kept);
    return t;
}

} // namespace ME257

namespace {

MediaReport::TDesc me257Desc()
{
    MediaReport::TDesc d;
    d.caption = QStringLiteral("디지털 실적조회(ME257F)");
    d.title = kME257Title;
    d.emptyExcelMessage = QStringLiteral("처리할 내용이 없습니다.");
    d.layoutStamp = QStringLiteral("20200313");
    d.excelOnly = true;
    d.layout = ME257::layout();
    // The list of media kinds is hidden by the form, so the focus starts at the target box.
    d.firstFocus = QStringLiteral("ac_dskb");
    return d;
}

} // namespace

TME257F::TME257F(QWidget *parent) : TMediaReportForm(me257Desc(), parent)
{
    // Only the digital table is read: no list of media kinds.
    ac_mekb->hide();
    // The labels are matched by the base form's captions; one that is renamed there would be left
    // as it is.
    for (QLabel *l : findChildren<QLabel *>()) {
        if (l->text() == QStringLiteral("구분"))
            l->hide();
        else if (l->text() == QStringLiteral("기간"))
            l->setText(QStringLiteral("조회년월"));
        else if (l->text() == QStringLiteral("대상"))
            l->setText(QStringLiteral("대      상"));
    }
    CB_invo = new QCheckBox(QStringLiteral("Invoice 제외"), this);
    CB_invo->setObjectName(QStringLiteral("CB_invo"));
    ac_dskb->parentWidget()->layout()->addWidget(CB_invo);
    finishSetup();
}

bool TME257F::readFilter(MediaReport::TFilter *f)
{
    // The frame's checks without the media kinds; an empty "대상" adds no condition.
    if (!readPeriod(f))
        return false;
    f->target = TComBoX::ImgComboxGetValue(ac_dskb);
    // The codes must be in f before the next check. A brand is looked up by advertiser and brand
    // code together, so a brand code alone does not name one brand.
    readCodes(f);
    if (f->clcd.isEmpty() && !f->brcd.isEmpty()) {
        TfrmRs::Info(QStringLiteral("브랜드코드가 있으면 광고주 코드도 있어야 합니다"));
        return false;
    }
    return true;
}

// The invoice box is read here, when the rows are made, and not in readFilter.
LevelReport::TTable TME257F::rows(const MediaReport::TFilter &filter) { return ME257::rows({filter, CB_invo->isChecked()}); }
