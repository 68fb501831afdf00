#pragma once
// Shared set-up of the client, brand and contact screen tests: factories with defaults
// and row counts of the tables these screens write.

#include "core/Db.h"
#include "core/PublicFuncCheck.h"
#include "tests/support/Count.h"
#include "tests/support/TestSupport.h"

#include <QString>

namespace ClientTest {

using TestSupport::count;

inline void makeClient(const QString &code, const QString &name, const QString &saup = {})
{
    Db::exec("INSERT INTO client (ad_clcd, ad_clnm, ad_name, ad_saup, ad_chek) VALUES (:p_ad_clcd, :p_ad_clnm, '대표', :p_ad_saup, '1')",
             {{":p_ad_clcd", code}, {":p_ad_clnm", name}, {":p_ad_saup", saup}});
}
inline void makeBrand(const QString &clcd, const QString &brcd, const QString &brnm)
{
    Db::exec("INSERT INTO brand (br_clcd, br_brcd, br_brnm) VALUES (:p_br_clcd, :p_br_brcd, :p_br_brnm)",
             {{":p_br_clcd", clcd}, {":p_br_brcd", brcd}, {":p_br_brnm", brnm}});
}
inline void makeMediaCode(const QString &mecd, const QString &mscd)
{
    Db::exec("INSERT INTO me010t (mc_mecd, mc_menm, mc_mscd) VALUES (:p_mc_mecd, '매체', :p_mc_mscd)",
             {{":p_mc_mecd", mecd}, {":p_mc_mscd", mscd}});
}

// A valid business registration number (digits only) beginning with the nine digits.
inline QString validBizNo(const QString &nine = QStringLiteral("123456789"))
{
    for (int d = 0; d < 10; ++d)
        if (TPublicFUNC_Check::Get_saupNo(nine + QString::number(d)))
            return nine + QString::number(d);
    return {};
}

// Rows of every table these screens write, to show that a refusal wrote nothing.
inline QString snapshot()
{
    return QStringLiteral("%1/%2/%3/%4")
        .arg(count("SELECT COUNT(*) FROM client"))
        .arg(count("SELECT COUNT(*) FROM brand"))
        .arg(count("SELECT COUNT(*) FROM tr095t"))
        .arg(count("SELECT COUNT(*) FROM me010t"));
}

inline QString reportsSource()
{
    // The templates live in the source tree beside the tests.
    return QStringLiteral(TOVANEL_SOURCE_DIR) + QStringLiteral("/reports");
}

} // namespace ClientTest
