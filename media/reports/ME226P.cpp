/*
 * Gives a pivot form its data: advertiser and brand names are joined to a union of media records,
 * and the totals are left to the pivot. A search reaches rows(), which lets statement() write the
 * SQL and fill the binds, then runs both together. The keys in fields() are column names of that
 * SELECT, so the two have to change together.
 */
#include "media/reports/ME226P.h"

#include "core/ClassRegistry.h"
#include "core/PublicFuncMedia.h"

#include <QLabel>
#include <QLineEdit>

TOVANEL_REGISTER_FORM(TME226F);

namespace {

MediaReport::TDesc me226Desc()
{
    MediaReport::TDesc d;
    d.mainButtonsItem = true;
    d.caption = QStringLiteral("집계-광고주브랜드매체별(ME226F)");
    d.title = QStringLiteral("집계-광고주브랜드매체별");
    d.excelOnly = true;
    d.target = false;
    return d;
}

} // namespace

namespace ME226 {

// Both joins are outer, so a record whose advertiser or brand code has no match stays in the
// totals with an empty name. A brand is matched on advertiser and brand code together.
QString statement(const MediaReport::TFilter &f, TBinds *binds)
{
    const QString members = MediaPivot::unionSql(f, false, binds);
    // The rows group by the advertiser's name: advertisers of one name add up.
    return QStringLiteral("SELECT u.SRT, u.MEDIA, u.YY, u.MM, u.CLCD, u.BRCD, c.ad_clnm AS CLNM, b.br_brnm AS BRNM, "
                          "u.AMNT, u.SUSU FROM (%1) u LEFT JOIN client c ON c.ad_clcd = u.CLCD "
                          "LEFT JOIN brand b ON b.br_clcd = u.CLCD AND b.br_brcd = u.BRCD")
        .arg(members);
}

LevelReport::TTable rows(const MediaReport::TFilter &f)
{
    TBinds binds;
    const QString sql = statement(f, &binds);
    return LevelReport::run(sql, binds, {QStringLiteral("AMNT"), QStringLiteral("SUSU")});
}

QList<TPivotField> fields()
{
    return MediaPivot::fields({{QStringLiteral("CLNM"), QStringLiteral("광고주명")},
                               {QStringLiteral("BRNM"), QStringLiteral("브랜드명")},
                               {QStringLiteral("YY"), QStringLiteral("년")},
                               {QStringLiteral("MM"), QStringLiteral("월")}},
                              true);
}

} // namespace ME226

TME226F::TME226F(QWidget *parent)
    : TMediaPivotForm(me226Desc(), ME226::fields(), QStringLiteral("광고주 이름이 같으면 자동 합산 됩니다    "), parent)
{
    // Labels are found by their shown text, so a caption reworded in the base form would silently
    // stop matching here.
    for (QLabel *l : findChildren<QLabel *>())
        if (l->text() == QStringLiteral("매체사"))
            l->hide();
        else if (l->text() == QStringLiteral("매체명"))
            l->hide();
        else if (l->text() == QStringLiteral("기간"))
            l->setText(QStringLiteral("해당년월"));
        else if (l->text() == QStringLiteral("구분"))
            l->setText(QStringLiteral("매체구분"));
    finishPivot({ac_clcd, ac_clnm, ac_brcd, ac_brnm});
}
