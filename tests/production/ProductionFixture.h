/*
 * Fills the test database directly: a make function turns its arguments, or a spec struct, into
 * one INSERT with bound values, so a test starts from known rows without going through the screens
 * that write them. The spec structs hold the defaults, and a test sets just the members it is
 * about. The rows a code points to are not created along with it, so a job for client A0001 needs
 * its own makeClient call when the client's name matters. ProdDbTest readies the database and the
 * session in SetUp, before a test adds its rows.
 */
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
// An empty text as NULL, as the screens store a field never filled.
inline QVariant orNull(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }
// A result that does not convert to a number comes back as 0, so zero can mean no value as well as
// no rows.
inline int count(const QString &sql, const TBinds &b = {}) { return Db::scalar(sql, b).toInt(); }

// A negative num, the default, leaves NUM out of the message altogether, while 0 is sent as a
// value.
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
// The default division and team are those of TJobSpec and loginOrdinary, so a default employee
// belongs with the ordinary user and the default job.
inline void makeEmployee(const QString &sabn, const QString &name, const QString &bncd = QStringLiteral("1000"),
                         const QString &tmcd = QStringLiteral("1100"))
{
    Db::exec("INSERT INTO pe101t (pe_sabn, pe_name, pe_bncd, pe_tmcd) VALUES (:p_s, :p_n, :p_b, :p_t)",
             {{":p_s", sabn}, {":p_n", name}, {":p_b", bncd}, {":p_t", tmcd}});
}

// A job with its planner's, producer's and PD's division and team.
struct TJobSpec {
    // Stays the first member: TJobSpec{krno} fills by position, and another QString placed before
    // it would take the job number without a compile error.
    QString krno;
    QString aebn = QStringLiteral("1000"), aetm = QStringLiteral("1100");
    QString crbn = QStringLiteral("1000"), crtm = QStringLiteral("1100");
    // Bound as they are, unlike the dates and the last three members, which go through orNull.
    QString pdbn = {}, pdtm = {};
    QString jjak = QStringLiteral("1"), jskb = QStringLiteral("1");
    // Advertiser, billing and settlement: no dates and no amounts unless a test gives them.
    QString clcd = QStringLiteral("A0001"), brcd = QStringLiteral("001");
    QString cgdt = {}, jsdt = {};
    // QVariant keeps "not given" apart from zero: left alone it is stored as NULL, while a given 0
    // is stored as 0.
    QVariant cgmt = {}, wjmt = {};
    QString aesb = {}, crsb = {}, pdsb = {};
};
// Title, date and time are the same for every job, 2016-01-05 at 10:00:00 whatever year the job
// number carries. A test that needs a title or an order date updates the row afterwards, as the
// contract tests do with ga_desc and ga_ordt.
inline void makeJob(const TJobSpec &s)
{
    Db::exec("INSERT INTO tr110t (ga_krno, ga_jjak, ga_jskb, ga_clcd, ga_brcd, ga_desc, ga_aebn, ga_aetm, ga_crbn, ga_crtm, ga_pdbn, ga_pdtm, "
             "ga_date, ga_time, ga_cgdt, ga_jsdt, ga_cgmt, ga_wjmt, ga_aesb, ga_crsb, ga_pdsb) VALUES (:p_k, :p_jj, :p_js, :p_cl, :p_br, 'job', "
             ":p_ab, :p_at, :p_cb, :p_ct, :p_pb, :p_pt, '2016-01-05', '10:00:00', :p_cg, :p_jsd, :p_cgm, :p_wjm, :p_as, :p_cs, :p_ps)",
             {{":p_k", s.krno}, {":p_jj", s.jjak}, {":p_js", s.jskb}, {":p_cl", s.clcd}, {":p_br", s.brcd}, {":p_ab", s.aebn}, {":p_at", s.aetm},
              {":p_cb", s.crbn}, {":p_ct", s.crtm}, {":p_pb", s.pdbn}, {":p_pt", s.pdtm},
              {":p_cg", orNull(s.cgdt)}, {":p_jsd", orNull(s.jsdt)},
              {":p_cgm", s.cgmt}, {":p_wjm", s.wjmt}, {":p_as", orNull(s.aesb)}, {":p_cs", orNull(s.crsb)}, {":p_ps", orNull(s.pdsb)}});
}

// A settlement line of a job (TR140T); ckcd "*" from a provisional payment, "#" from an advance.
struct TSettlementLineSpec {
    QString krno, hmcd = QStringLiteral("1000"), hmno = QStringLiteral("01");
    QString clcd = QStringLiteral("C0001");
    // vamt is not worked out from amnt: it stays 0 until the test gives it.
    double amnt = 0, vamt = 0;
    QString vtkb = QStringLiteral("부"), jsdt = {}, ckcd = {}, sndt = {}, sngb = {};
    QString revn = QStringLiteral("0");
};
// One bound amount fills both gc_dnka and gc_amnt beside a gc_srng of 1, so amnt 5000 is stored as
// 1, 5000 and 5000 and the three agree. gc_jymd is not written here; the contract tests, which
// select by it, have their own insert.
inline void makeSettlementLine(const TSettlementLineSpec &l)
{
    Db::exec("INSERT INTO tr140t (gc_krno, gc_revn, gc_hmcd, gc_hmno, gc_clcd, gc_desc, gc_srng, gc_dnka, gc_amnt, gc_vamt, gc_vtkb, "
             "gc_jsdt, gc_ckcd, gc_sndt, gc_sngb) VALUES (:p_k, :p_r, :p_h, :p_n, :p_c, 'line', 1, :p_a, :p_a, :p_v, :p_t, :p_j, :p_ck, :p_sd, :p_sg)",
             {{":p_k", l.krno}, {":p_r", l.revn}, {":p_h", l.hmcd}, {":p_n", l.hmno}, {":p_c", l.clcd}, {":p_a", l.amnt}, {":p_v", l.vamt},
              {":p_t", l.vtkb}, {":p_j", orNull(l.jsdt)}, {":p_ck", orNull(l.ckcd)}, {":p_sd", orNull(l.sndt)}, {":p_sg", orNull(l.sngb)}});
}

// A provisional payment header (ga_kubn "1") of a job (TR160T).
struct TProvisionalSpec {
    // Revision and item defaults differ from the settlement line's (01, 0000, 00 against 0, 1000,
    // 01), so the two do not match on these columns unless a test sets them.
    QString krno, revn = QStringLiteral("01"), hmcd = QStringLiteral("0000"), hmno = QStringLiteral("00");
    QString clcd = QStringLiteral("200001"), cldt = QStringLiteral("2016-01-10");
    double clmt = 0;
    QString kubn = QStringLiteral("1");
};
inline void makeProvisional(const TProvisionalSpec &p)
{
    Db::exec("INSERT INTO tr160t (ga_krno, ga_revn, ga_hmcd, ga_hmno, ga_kubn, ga_gnnm, ga_clcd, ga_cldt, ga_clmt) "
             "VALUES (:p_k, :p_r, :p_h, :p_n, :p_kb, 'provisional', :p_c, :p_d, :p_m)",
             {{":p_k", p.krno}, {":p_r", p.revn}, {":p_h", p.hmcd}, {":p_n", p.hmno}, {":p_kb", p.kubn}, {":p_c", p.clcd},
              {":p_d", p.cldt}, {":p_m", p.clmt}});
}

// An advance (direct) payment line of a job (TR170T).
struct TAdvanceSpec {
    // Same item and vendor defaults as TSettlementLineSpec, so an advance and a settlement line of
    // one job match without further setting.
    QString krno, hmcd = QStringLiteral("1000"), hmno = QStringLiteral("01");
    QString clcd = QStringLiteral("C0001"), cldt = QStringLiteral("2016-01-10");
    double amnt = 0, vamt = 0;
    QString vtkb = QStringLiteral("부");
};
// The amount goes to jb_dnga and jb_amnt alike, beside a jb_srgn of 1. Unlike the settlement and
// estimate lines, no revision is stored.
inline void makeAdvance(const TAdvanceSpec &a)
{
    Db::exec("INSERT INTO tr170t (jb_krno, jb_hmcd, jb_hmno, jb_gnnm, jb_clcd, jb_cldt, jb_srgn, jb_dnga, jb_amnt, jb_vamt, jb_vtkb) "
             "VALUES (:p_k, :p_h, :p_n, 'advance', :p_c, :p_d, 1, :p_a, :p_a, :p_v, :p_t)",
             {{":p_k", a.krno}, {":p_h", a.hmcd}, {":p_n", a.hmno}, {":p_c", a.clcd}, {":p_d", a.cldt}, {":p_a", a.amnt},
              {":p_v", a.vamt}, {":p_t", a.vtkb}});
}

// An estimate line of a job (TR120T).
struct TEstimateLineSpec {
    QString krno, revn = QStringLiteral("0"), hmcd = QStringLiteral("1000"), hmno = QStringLiteral("01");
    double amnt = 0;
    QString wjcd = {};
};
// An empty wjcd is stored as NULL; the amount fills gb_dnka and gb_amnt alike.
inline void makeEstimateLine(const TEstimateLineSpec &l)
{
    Db::exec("INSERT INTO tr120t (gb_krno, gb_revn, gb_hmcd, gb_hmno, gb_desc, gb_srng, gb_dnka, gb_amnt, gb_wjcd) "
             "VALUES (:p_k, :p_r, :p_h, :p_n, 'estimate', 1, :p_a, :p_a, :p_w)",
             {{":p_k", l.krno}, {":p_r", l.revn}, {":p_h", l.hmcd}, {":p_n", l.hmno}, {":p_a", l.amnt}, {":p_w", orNull(l.wjcd)}});
}
inline void makeJob(const QString &krno) { makeJob(TJobSpec{krno}); }

// An ordinary user of division 1000, team 1100.
inline void loginOrdinary(const QString &sabn = QStringLiteral("200001"))
{
    TestSupport::loginAs(sabn);
    // Keep both equal to the defaults of TJobSpec and makeEmployee, or default jobs would no
    // longer belong to this user's division and team.
    PublicVar().SessionBncd = QStringLiteral("1000");
    PublicVar().SessionTmcd = QStringLiteral("1100");
}

class ProdDbTest : public DbTest
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // Questions are answered with yes unless a test queues its own answer through answerNext.
        TestMessages::setDefaultAnswer(true);
        // A test for another kind of user logs in again after this SetUp, as the tab focus tests
        // do.
        loginOrdinary();
    }
};

} // namespace ProdTest
