/*
 * Feeds a pivot form with media records named by media company, medium, advertiser and brand, in
 * full amounts or in thousands. A search calls the form's rows(), which reads the unit from the
 * check box and passes it to ME227::rows(); there the union is built, wrapped in name joins and
 * run. The form also catches one look-up answer before the base class sees it.
 */
#include "media/reports/ME227P.h"

#include "core/ClassRegistry.h"
#include "core/PublicFuncMedia.h"

#include <QCheckBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

TOVANEL_REGISTER_FORM(TME227F);

namespace {

MediaReport::TDesc me227Desc()
{
    MediaReport::TDesc d;
    d.mainButtonsItem = true;
    d.caption = QStringLiteral("집계-매체사매체별(ME227F)");
    d.title = QStringLiteral("집계-매체사매체별");
    d.excelOnly = true;
    d.target = false;
    return d;
}

} // namespace

namespace ME227 {

// The amounts are divided in the SQL, so the pivot adds up values already scaled: with thousands
// set, 1500000 arrives as 1500. The outer joins keep records whose codes find no name.
LevelReport::TTable rows(const MediaReport::TFilter &f, bool thousands)
{
    TBinds binds;
    const QString members = MediaPivot::unionSql(f, true, &binds);
    // An empty union would leave nothing between the brackets of FROM (%2), so an empty table is
    // returned without running a query.
    if (members.isEmpty())
        return {};
    // Goes in at both %1 places, keeping AMNT and SUSU in the same unit. Text and union are filled
    // in by one arg call, so a percent mark inside the union is not taken for a placeholder.
    const QString unit = thousands ? QStringLiteral(" / 1000") : QString();
    // Outdoor rows carry their own medium name; an agency fee has none.
    return LevelReport::run(QStringLiteral("SELECT u.SRT, u.MEDIA, u.YY, u.MM, u.MSCD, u.MECD, s.ad_clnm AS MSNM, "
                                           "CASE WHEN u.SRT = '5' THEN u.MENM ELSE m.mc_menm END AS MENM, c.ad_clnm AS CLNM, "
                                           "b.br_brnm AS BRNM, u.AMNT%1 AS AMNT, u.SUSU%1 AS SUSU FROM (%2) u "
                                           "LEFT JOIN client s ON s.ad_clcd = u.MSCD LEFT JOIN me010t m ON m.mc_mecd = u.MECD "
                                           "LEFT JOIN client c ON c.ad_clcd = u.CLCD "
                                           "LEFT JOIN brand b ON b.br_clcd = u.CLCD AND b.br_brcd = u.BRCD "
                                           "ORDER BY u.SRT, u.SRT2, u.YY, u.MM, u.CLCD, u.BRCD")
                                .arg(unit, members),
                            binds, {QStringLiteral("AMNT"), QStringLiteral("SUSU")});
}

} // namespace ME227

TME227F::TME227F(QWidget *parent)
    : TMediaPivotForm(me227Desc(),
                      MediaPivot::fields({{QStringLiteral("MSNM"), QStringLiteral("매체사명")},
                                          {QStringLiteral("MENM"), QStringLiteral("매체명")},
                                          {QStringLiteral("YY"), QStringLiteral("년")},
                                          {QStringLiteral("MM"), QStringLiteral("월")},
                                          {QStringLiteral("CLNM"), QStringLiteral("광고주명")},
                                          {QStringLiteral("BRNM"), QStringLiteral("브랜드명")}},
                                         false),
                      QStringLiteral("매체사 이름이 같으면 자동 합산 됩니다    "), parent)
{
    for (QLabel *l : findChildren<QLabel *>())
        if (l->text() == QStringLiteral("광고주명") || l->text() == QStringLiteral("브랜드명"))
            l->hide();
        else if (l->text() == QStringLiteral("기간"))
            l->setText(QStringLiteral("해당년월"));
        else if (l->text() == QStringLiteral("구분"))
            l->setText(QStringLiteral("매체구분"));
    // Created here because the base form has no such box; rows() reads it without a null check, so
    // it must exist before the first search.
    CB_cun = new QCheckBox(QStringLiteral("천원단위"), this);
    CB_cun->setObjectName(QStringLiteral("CB_cun"));
    ProBTN->parentWidget()->layout()->addWidget(CB_cun);
    // The unit shows after the next search.
    connect(CB_cun, &QCheckBox::clicked, this, [this] { CollaspExpand(); });
    finishPivot({ac_mscd, ac_msnm, ac_mecd, ac_menm});
}

// The box is read at each search, so rows already fetched keep the unit they were loaded with.
LevelReport::TTable TME227F::rows(const MediaReport::TFilter &filter) { return ME227::rows(filter, CB_cun->isChecked()); }

// VCLCD0 fills the media company's code and name and stops there, so the base class never handles
// that answer; every other code is passed on unchanged.
void TME227F::ReceiveMsg(const QString &code, TValueList &params)
{
    // The media company's look-up answers in the first slot here.
    if (code == QLatin1String("VCLCD0")) {
        ac_mscd->setText(params.Values(QStringLiteral("CLCD")));
        ac_msnm->setText(params.Values(QStringLiteral("CLNM")));
        return;
    }
    TMediaPivotForm::ReceiveMsg(code, params);
}
