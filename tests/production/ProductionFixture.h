#pragma once
// Factories of the production tests, with defaults: production types and codes, order and
// execution classes, clients, staff and jobs; row counts; the screens' message sending.

#include "core/Db.h"
#include "core/MsgForm.h"
#include "core/PublicVar.h"
#include "tests/support/TestSupport.h"

#include <QString>

namespace ProdTest {

inline QString U(const char *s) { return QString::fromUtf8(s); }
inline int count(const QString &sql, const TBinds &b = {}) { return Db::scalar(sql, b).toInt(); }

inline void send(TMsgForm &f, const QString &code, int num = -1)
{
    TValueList p;
    if (num >= 0)
        p.SetIntegers("NUM", num);
    f.ReceiveMsg(code, p);
}

inline void makeType(const QString &code, const QString &name = QStringLiteral("광고제작"), const QString &sort = QStringLiteral("01"))
{
    Db::exec("INSERT INTO tr050t (cd_code, cd_cdnm, cd_sort) VALUES (:p_c, :p_n, :p_s)", {{":p_c", code}, {":p_n", name}, {":p_s", sort}});
}
inline void makeCode(const QString &iden, const QString &code, const QString &des1 = QStringLiteral("이름"),
                     const QString &des2 = {}, const QString &accd = {})
{
    Db::exec("INSERT INTO tr010t (cd_iden, cd_code, cd_des1, cd_des2, cd_accd) VALUES (:p_i, :p_c, :p_d1, :p_d2, :p_a)",
             {{":p_i", iden}, {":p_c", code}, {":p_d1", des1}, {":p_d2", des2}, {":p_a", accd}});
}
inline void makeOrderClass(const QString &code, const QString &name)
{
    Db::exec("INSERT INTO tr051t (cd_code, cd_cdnm) VALUES (:p_c, :p_n)", {{":p_c", code}, {":p_n", name}});
}
inline void makeExecClass(const QString &kubn, const QString &code, const QString &name)
{
    Db::exec("INSERT INTO tr052t (cd_kubn, cd_code, cd_cdnm) VALUES (:p_k, :p_c, :p_n)", {{":p_k", kubn}, {":p_c", code}, {":p_n", name}});
}
inline void makeClient(const QString &code, const QString &name = QStringLiteral("한빛상사"))
{
    Db::exec("INSERT INTO client (ad_clcd, ad_clnm) VALUES (:p_c, :p_n)", {{":p_c", code}, {":p_n", name}});
}
inline void makeBrand(const QString &clcd, const QString &brcd, const QString &name = QStringLiteral("한빛"))
{
    Db::exec("INSERT INTO brand (br_clcd, br_brcd, br_brnm) VALUES (:p_c, :p_b, :p_n)", {{":p_c", clcd}, {":p_b", brcd}, {":p_n", name}});
}
inline void makeEmployee(const QString &sabn, const QString &name, const QString &bncd = QStringLiteral("1000"),
                         const QString &tmcd = QStringLiteral("1100"))
{
    Db::exec("INSERT INTO pe101t (pe_sabn, pe_name, pe_bncd, pe_tmcd) VALUES (:p_s, :p_n, :p_b, :p_t)",
             {{":p_s", sabn}, {":p_n", name}, {":p_b", bncd}, {":p_t", tmcd}});
}

// A job with its planner's, producer's and PD's division and team.
struct TJobSpec {
    QString krno;
    QString aebn = QStringLiteral("1000"), aetm = QStringLiteral("1100");
    QString crbn = QStringLiteral("1000"), crtm = QStringLiteral("1100");
    QString pdbn = {}, pdtm = {};
    QString jjak = QStringLiteral("1"), jskb = QStringLiteral("1");
};
inline void makeJob(const TJobSpec &s)
{
    Db::exec("INSERT INTO tr110t (ga_krno, ga_jjak, ga_jskb, ga_clcd, ga_brcd, ga_desc, ga_aebn, ga_aetm, ga_crbn, ga_crtm, ga_pdbn, ga_pdtm, "
             "ga_date, ga_time) VALUES (:p_k, :p_jj, :p_js, 'A0001', '001', 'job', :p_ab, :p_at, :p_cb, :p_ct, :p_pb, :p_pt, '2016-01-05', '10:00:00')",
             {{":p_k", s.krno}, {":p_jj", s.jjak}, {":p_js", s.jskb}, {":p_ab", s.aebn}, {":p_at", s.aetm}, {":p_cb", s.crbn},
              {":p_ct", s.crtm}, {":p_pb", s.pdbn}, {":p_pt", s.pdtm}});
}
inline void makeJob(const QString &krno) { makeJob(TJobSpec{krno}); }

// An ordinary user of division 1000, team 1100.
inline void loginOrdinary(const QString &sabn = QStringLiteral("200001"))
{
    TestSupport::loginAs(sabn);
    PublicVar().SessionBncd = QStringLiteral("1000");
    PublicVar().SessionTmcd = QStringLiteral("1100");
}

class ProdDbTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        TestMessages::setDefaultAnswer(true);
        loginOrdinary();
    }
};

} // namespace ProdTest
