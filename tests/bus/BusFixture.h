#pragma once
// Shared set-up of the bus tests: factories with defaults for the rows the bus screens read
// (advertisers, brands, staff, contracts, billing lines, collections), row counts, the
// templates copied into the program folder, and messages sent as the main window sends them.

#include "bus/BusContract.h"
#include "core/Db.h"
#include "core/MsgForm.h"
#include "core/Paths.h"
#include "tests/support/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QString>
#include <functional>

// Readable QStrings in failure messages.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

namespace BusTest {

inline int count(const QString &sql, const TBinds &b = {}) { return Db::scalar(sql, b).toInt(); }
inline QString text(const QString &sql, const TBinds &b = {}) { return Db::scalar(sql, b).toString(); }

inline void send(TMsgForm &f, const QString &code)
{
    TValueList p;
    f.ReceiveMsg(code, p);
}

// send with every message the command shows, answered yes; whileAsked (when set) runs as a
// question waits, as another user's write would.
inline QStringList sendAnswering(TMsgForm &f, const QString &code, const std::function<void()> &whileAsked = {})
{
    QStringList shown;
    TfrmRs::setMessageHandler([&](const TShownMessage &m) {
        shown << m.text;
        if (m.kind == TMsgKind::Question && whileAsked)
            whileAsked();
        return true;
    });
    send(f, code);
    TestMessages::install();
    return shown;
}

inline void makeClient(const QString &code, const QString &name)
{
    Db::exec("INSERT INTO client (ad_clcd, ad_clnm, ad_kubn) VALUES (:p_ad_clcd, :p_ad_clnm, :p_ad_kubn)",
             {{":p_ad_clcd", code}, {":p_ad_clnm", name}, {":p_ad_kubn", code.left(1)}});
}
inline void makeBrand(const QString &clcd, const QString &brcd, const QString &brnm)
{
    Db::exec("INSERT INTO brand (br_clcd, br_brcd, br_brnm) VALUES (:p_br_clcd, :p_br_brcd, :p_br_brnm)",
             {{":p_br_clcd", clcd}, {":p_br_brcd", brcd}, {":p_br_brnm", brnm}});
}
inline void makeStaff(const QString &sabn, const QString &name, const QString &bncd = "B100", const QString &tmcd = "T110")
{
    Db::exec("INSERT INTO pe101t (pe_sabn, pe_name, pe_bncd, pe_tmcd) VALUES (:p_pe_sabn, :p_pe_name, :p_pe_bncd, :p_pe_tmcd)",
             {{":p_pe_sabn", sabn}, {":p_pe_name", name}, {":p_pe_bncd", bncd}, {":p_pe_tmcd", tmcd}});
    if (count("SELECT COUNT(*) FROM pe201t WHERE pe_bncd = :p_b AND pe_tmcd = :p_t", {{":p_b", bncd}, {":p_t", tmcd}}) == 0)
        Db::exec("INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm) VALUES (:p_b, :p_t, '광고1팀')", {{":p_b", bncd}, {":p_t", tmcd}});
}

// Positions of the code table: a group heading, two bookable positions of it, a sub-code
// (no position), and a bookable one of another group.
inline void makePositions()
{
    for (const char *sql : {"INSERT INTO bs305t (bs_kubn, bs_code, bs_name) VALUES ('A', '100', '측면')",
                            "INSERT INTO bs305t (bs_kubn, bs_code, bs_name) VALUES ('A', '110', '좌측면')",
                            "INSERT INTO bs305t (bs_kubn, bs_code, bs_name) VALUES ('A', '120', '우측면')",
                            "INSERT INTO bs305t (bs_kubn, bs_code, bs_name) VALUES ('A', '121', '우측세부')",
                            "INSERT INTO bs305t (bs_kubn, bs_code, bs_name) VALUES ('A', '210', '후면')"})
        Db::exec(sql);
}

// The advertiser, brand and person a valid contract names.
inline void makeMasters()
{
    makeClient("A0001", "한빛제과");
    makeBrand("A0001", "001", "초코칩");
    makeStaff("100001", "김담당");
}

// A contract that passes every check, for entry through the screen or the logic.
inline TBusContract validContract(const QString &year = "2015", const QString &mnth = "01")
{
    TBusContract c;
    c.year = year;
    c.mnth = mnth;
    c.clcd = "A0001";
    c.brcd = "001";
    c.desc = "한빛제과 버스광고";
    c.ctdt = "2015-01-10";
    c.stdt = "2015-01-15";
    c.endt = "2015-12-20";
    c.mnsu = "12";
    c.hisu = "3";
    c.amnt = 1000000;
    c.amvt = 100000;
    c.sabn = "100001";
    c.bncd = "B100";
    c.tmcd = "T110";
    return c;
}

inline void insertContract(const QString &y, const QString &m, const QString &i, double amnt = 1000000,
                           const QString &hisu = "3", const QString &stdt = "2015-01-15", const QString &desc = "계약")
{
    Db::exec("INSERT INTO bs110t (bs_year, bs_mnth, bs_ilno, bs_clcd, bs_brcd, bs_desc, bs_ujku, bs_ctdt, bs_stdt, bs_endt, bs_mnsu, "
             "bs_amnt, bs_amvt, bs_hisu, bs_sabn, bs_bncd, bs_tmcd) VALUES (:p_y, :p_m, :p_i, 'A0001', '001', :p_d, 'A', '2015-01-10', "
             ":p_s, '2015-12-20', '12', :p_a, :p_v, :p_h, '100001', 'B100', 'T110')",
             {{":p_y", y}, {":p_m", m}, {":p_i", i}, {":p_d", desc}, {":p_s", stdt}, {":p_a", amnt}, {":p_v", amnt / 10},
              {":p_h", hisu}});
}

inline void insertLine(const QString &key9, const QString &cgno, double amnt, double amvt, const QString &cgst = "*",
                       const QString &cgdt = "2015-01-31")
{
    Db::exec("INSERT INTO bs120t (bs_year, bs_mnth, bs_ilno, bs_cgno, bs_desc, bs_amnt, bs_amvt, bs_cgdt, bs_cgst) "
             "VALUES (:p_y, :p_m, :p_i, :p_c, '청구', :p_a, :p_v, :p_d, :p_s)",
             {{":p_y", key9.left(4)}, {":p_m", key9.mid(4, 2)}, {":p_i", key9.mid(6, 3)}, {":p_c", cgno}, {":p_a", amnt},
              {":p_v", amvt}, {":p_d", cgdt}, {":p_s", cgst.isEmpty() ? QVariant() : QVariant(cgst)}});
}

inline void insertCollection(const QString &key9, const QString &sgno, const QString &sgil, double amnt, double amvt,
                             const QString &sgst = {})
{
    Db::exec("INSERT INTO bs130t (bs_year, bs_mnth, bs_ilno, bs_sgno, bs_sgil, bs_amnt, bs_amvt, bs_sgsa, bs_desc, bs_sgdt, "
             "bs_sgst) VALUES (:p_y, :p_m, :p_i, :p_n, :p_l, :p_a, :p_v, '100001', '입금', '2015-02-10', :p_s)",
             {{":p_y", key9.left(4)}, {":p_m", key9.mid(4, 2)}, {":p_i", key9.mid(6, 3)}, {":p_n", sgno}, {":p_l", sgil},
              {":p_a", amnt}, {":p_v", amvt}, {":p_s", sgst.isEmpty() ? QVariant() : QVariant(sgst)}});
}

inline void lockMonth(const QString &yymm)
{
    Db::exec("INSERT INTO dblock (tr_kubn, tr_yymm, tr_lock) VALUES ('46', :p_m, 'LOCK')", {{":p_m", yymm}});
}

// Rows of the three tables the billing and contract screens write.
inline QString snapshot()
{
    return QStringLiteral("%1/%2/%3")
        .arg(count("SELECT COUNT(*) FROM bs110t"))
        .arg(count("SELECT COUNT(*) FROM bs120t"))
        .arg(count("SELECT COUNT(*) FROM bs130t"));
}

// The template of the source tree, copied into the test's program folder.
inline void installTemplate(const QString &name)
{
    const QString src = QStringLiteral(TOVANEL_SOURCE_DIR) + QStringLiteral("/reports/") + name + ".fr3";
    const QString dst = TPaths::reportFile(name);
    QDir().mkpath(dst.section('/', 0, -2));
    QFile::remove(dst);
    QFile::copy(src, dst);
}

class BusDbTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestSupport::loginAs("100001", "A", "김담당");
        makeMasters();
    }
};

} // namespace BusTest
