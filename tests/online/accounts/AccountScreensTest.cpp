// The online media company accounts, media products and re-agencies: every refusal in order
// with nothing written, the numbering of products and re-agency rows, deletes refused while
// a keyword row uses the code, and an account sheet uploaded through the pop-up.

#include "tests/online/OnlineFixture.h"

#include "core/Load.h"
#include "core/excel/Workbook.h"
#include "core/grid/Grid.h"
#include "master/upload/SRExcelUpP.h"
#include "online/accounts/ON278P.h"
#include "online/accounts/ON279P.h"
#include "online/accounts/ON289P.h"
#include "online/accounts/OnlineAccounts.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QTimer>
#include <functional>

using namespace OnlineTest;

namespace {

QString tables()
{
    return text("SELECT LIST(in_mscd || in_gjcd || COALESCE(in_clcd, '') || COALESCE(in_clnm, '') || COALESCE(in_jigb, '') || "
                "COALESCE(in_chng, '') || COALESCE(in_blku, ''), ';') FROM me502t") +
           "|" + text("SELECT LIST(in_mecd || in_sbcd || COALESCE(in_sbnm, '') || CAST(COALESCE(in_youl, 0) AS VARCHAR(20)), ';') FROM me503t") +
           "|" + text("SELECT LIST(in_mscd || in_ilno || COALESCE(in_clcd, '') || COALESCE(in_sbcd, '') || CAST(COALESCE(in_youl, 0) AS VARCHAR(20)), ';') FROM me504t");
}

void makeMedia(const QString &mecd, const QString &name)
{
    Db::exec("INSERT INTO me010t (mc_mecd, mc_menm) VALUES (:p_c, :p_n)", {{":p_c", mecd}, {":p_n", name}});
}
void makeProduct(const QString &mecd, const QString &sbcd, const QString &name = QStringLiteral("검색광고"))
{
    Db::exec("INSERT INTO me503t (in_mecd, in_sbcd, in_sbnm, in_youl) VALUES (:p_m, :p_s, :p_n, 15)", {{":p_m", mecd}, {":p_s", sbcd}, {":p_n", name}});
}
void makeAccount(const QString &mscd, const QString &gjcd)
{
    Db::exec("INSERT INTO me502t (in_mscd, in_gjcd, in_clcd, in_clnm, in_jigb, in_chng, in_blku) VALUES (:p_m, :p_g, 'A0001', '한빛', '1', '1', 'T')",
             {{":p_m", mscd}, {":p_g", gjcd}});
}
void makeReAgency(const QString &mscd, const QString &ilno, const QString &sbcd = QStringLiteral("0001"))
{
    Db::exec("INSERT INTO me504t (in_mscd, in_ilno, in_clcd, in_mecd, in_sbcd, in_msku, in_youl) VALUES (:p_m, :p_i, 'A0001', '60001', :p_s, '1', 3)",
             {{":p_m", mscd}, {":p_i", ilno}, {":p_s", sbcd}});
}

class AccountScreens : public BannerTest
{
protected:
    void SetUp() override
    {
        BannerTest::SetUp();
        makeClient("B0002", "다온검색");
        makeMedia("60001", "검색포털");
        makeKind("4", "T", "세금계산서");
        TestMessages::setDefaultAnswer(true);
    }
    void TearDown() override
    {
        TSRExcelUpF::setFileChooser({});
        BannerTest::TearDown();
    }
};

// ---- refusals, each with nothing written ----

struct Refusal {
    const char *name;
    std::function<void(TON278F &, TON279F &, TON289F &)> fill;
    int screen; // 0 accounts, 1 products, 2 re-agencies
    QString message;
};

void goodAccount(TON278F &f)
{
    f.ac_mscd->setText("B0001");
    f.ac_gjcd->setText("NEW01");
    f.ac_clcd->setText("A0001");
    f.ac_clnm->setText("한빛전자");
    f.ac_jigb->setEditText("1.선불(당사)");
    f.ac_chng->setEditText("2.비충전");
    f.ac_blku->setEditText("T.세금계산서");
}
void goodProduct(TON279F &f)
{
    f.ac_mecd->setText("60001");
    f.ac_sbnm->setText("쇼핑광고");
    f.ac_youl->setText("10");
}
void goodReAgency(TON289F &f)
{
    f.ac_mscd->setText("B0002");
    f.ac_clcd->setText("A0001");
    f.ac_mecd->setText("60001");
    f.ac_sbcd->setText("0001");
    f.ac_msku->setEditText("1.재대행");
    f.ac_youl->setText("3");
}

TEST_F(AccountScreens, EveryRefusalShowsItsMessageAndWritesNothing)
{
    makeAccount("B0001", "G01");
    makeProduct("60001", "0001");
    makeReAgency("B0002", "001");
    const QString before = tables();
    using F = std::function<void(TON278F &, TON279F &, TON289F &)>;
    const QList<Refusal> cases = {
        // accounts
        {"account exists", F([](auto &a, auto &, auto &) { goodAccount(a); a.ac_gjcd->setText(" G01 "); }), 0, "같은 코드가 있습니다."},
        {"account to change missing", F([](auto &a, auto &, auto &) { goodAccount(a); a.entry->setMode("수정"); }), 0, "수정할 코드가 없습니다."},
        {"media company unknown", F([](auto &a, auto &, auto &) { goodAccount(a); a.ac_mscd->setText("B0099"); }), 0, "매체사코드가 DataBase에 없습니다."},
        {"advertiser unknown", F([](auto &a, auto &, auto &) { goodAccount(a); a.ac_clcd->setText("A0099"); }), 0, "광고주코드가 DataBase에 없습니다."},
        {"payment method", F([](auto &a, auto &, auto &) { goodAccount(a); a.ac_jigb->setEditText("5.기타"); }), 0, "결제방법은 [1..4]번 이어야 합니다."},
        {"payment method empty", F([](auto &a, auto &, auto &) { goodAccount(a); a.ac_jigb->setEditText(""); }), 0, "결제방법은 [1..4]번 이어야 합니다."},
        {"charge method", F([](auto &a, auto &, auto &) { goodAccount(a); a.ac_chng->setEditText("3"); }), 0, "충전방법은 [1,2]번 이어야 합니다."},
        {"issue method", F([](auto &a, auto &, auto &) { goodAccount(a); a.ac_blku->setEditText("Q.없음"); }), 0, "발행방법 코드가 DataBase에 없습니다."},
        // products
        {"medium empty", F([](auto &, auto &p, auto &) { goodProduct(p); p.ac_mecd->clear(); }), 1, "매체 코드가 없습니다."},
        {"medium unknown", F([](auto &, auto &p, auto &) { goodProduct(p); p.ac_mecd->setText("69999"); }), 1, "매체코드가 DataBase에 없습니다."},
        {"change without code", F([](auto &, auto &p, auto &) { goodProduct(p); p.entry->setMode("수정"); }), 1, "세부코드가 없습니다."},
        {"change of a missing code", F([](auto &, auto &p, auto &) { goodProduct(p); p.entry->setMode("수정"); p.ac_sbcd->setText("0009"); }), 1, "수정할 코드가 없습니다."},
        {"negative rate", F([](auto &, auto &p, auto &) { goodProduct(p); p.ac_youl->setText("-1"); }), 1, "수수료는 0 이상이어야 합니다."},
        {"month 13", F([](auto &, auto &p, auto &) { goodProduct(p); p.ac_mddt->setText("2026-13-01"); }), 1, "변경일자가 정확하지 않습니다"},
        // re-agencies, in the order they are checked
        {"re-agency empty", F([](auto &, auto &, auto &r) { goodReAgency(r); r.ac_mscd->clear(); }), 2, "재대행처 코드가 없습니다."},
        {"advertiser empty", F([](auto &, auto &, auto &r) { goodReAgency(r); r.ac_clcd->clear(); }), 2, "광고주 코드가 없습니다."},
        {"media empty", F([](auto &, auto &, auto &r) { goodReAgency(r); r.ac_mecd->clear(); }), 2, "매체 코드가 없습니다."},
        {"product empty", F([](auto &, auto &, auto &r) { goodReAgency(r); r.ac_sbcd->clear(); }), 2, "상품명코드가 없습니다."},
        {"kind empty", F([](auto &, auto &, auto &r) { goodReAgency(r); r.ac_msku->setEditText(""); }), 2, "업체구분값이 없습니다."},
        {"kind 3", F([](auto &, auto &, auto &r) { goodReAgency(r); r.ac_msku->setEditText("3.기타"); }), 2, "업체구분값은 [1 or 2]로 시작 되어야 합니다."},
        {"negative re-agency rate", F([](auto &, auto &, auto &r) { goodReAgency(r); r.ac_youl->setText("-0.5"); }), 2, "수수료는 0 이상이어야 합니다."},
        {"re-agency unknown", F([](auto &, auto &, auto &r) { goodReAgency(r); r.ac_mscd->setText("B0099"); }), 2, "재대행처코드가 DataBase에 없습니다."},
        {"advertiser not a client", F([](auto &, auto &, auto &r) { goodReAgency(r); r.ac_clcd->setText("A0099"); }), 2, "광고주코드가 DataBase에 없습니다."},
        {"media not in the table", F([](auto &, auto &, auto &r) { goodReAgency(r); r.ac_mecd->setText("69999"); }), 2, "매체코드가 DataBase에 없습니다."},
        {"product not of the medium", F([](auto &, auto &, auto &r) { goodReAgency(r); r.ac_sbcd->setText("0002"); }), 2, "매체상품코드가 DataBase에 없습니다."},
        {"bad ten-character date", F([](auto &, auto &, auto &r) { goodReAgency(r); r.ac_mddt->setText("2026-02-30"); }), 2, "변경일자가 정확하지 않습니다"},
        {"same combination twice", F([](auto &, auto &, auto &r) { goodReAgency(r); }), 2, "대행처,광고주,매체,상품코드가 같은것이 있습니다. 두번등록 불가 합니다. "},
        {"change to a new combination", F([](auto &, auto &, auto &r) { goodReAgency(r); r.entry->setMode("수정"); r.ac_ilno->setText("001"); r.ac_mscd->setText("B0001"); }), 2, "수정할 상품코드가 없습니다. "},
    };
    for (const Refusal &c : cases) {
        SCOPED_TRACE(c.name);
        TON278F a;
        TON279F p;
        TON289F r;
        c.fill(a, p, r);
        TestMessages::clear();
        TMsgForm *forms[] = {&a, &p, &r};
        send(*forms[c.screen], "SAVE");
        EXPECT_EQ(TestMessages::texts(), QStringList{c.message});
        EXPECT_EQ(tables(), before);
    }
}

// ---- accounts ----

TEST_F(AccountScreens, AccountsAreSavedPerMediaCompanyAndChanged)
{
    TON278F f;
    EXPECT_EQ(f.windowTitle(), "온라인 매체사계정관리(ON278F)");
    EXPECT_EQ(f.ac_blku->currentText(), "T.세금계산서");
    goodAccount(f);
    f.ac_gjcd->setText(" NEW01 ");
    send(f, "SAVE");
    EXPECT_TRUE(TestMessages::contains("입력 되었습니다"));
    EXPECT_EQ(text("SELECT in_clcd || in_clnm || in_jigb || in_chng || in_blku FROM me502t WHERE in_mscd = 'B0001' AND in_gjcd = 'NEW01'"),
              "A0001한빛전자12T");
    EXPECT_EQ(f.View2->focusedValue("GJCD").toString(), "NEW01");
    EXPECT_EQ(f.View1->focusedValue("CNT").toInt(), 1);
    EXPECT_TRUE(f.ac_gjcd->text().isEmpty());
    // The same code under another media company is another account; an empty code is accepted.
    goodAccount(f);
    f.ac_mscd->setText("B0002");
    send(f, "SAVE");
    f.ac_gjcd->clear();
    send(f, "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM me502t WHERE in_mscd = 'B0002'"), 2);

    f.ac_mscd->setText("B0001");
    f.AccountSearch();
    f.View2CellClick(f.View2->locate({"GJCD"}, {"NEW01"}));
    EXPECT_EQ(f.mode(), "수정");
    EXPECT_EQ(f.ac_jigb->currentText(), "1.선불(당사)");
    EXPECT_EQ(f.ac_blku->currentText(), "T.세금계산서");
    f.ac_chng->setEditText("1.충전");
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"수정 되었습니다"});
    EXPECT_EQ(text("SELECT in_chng FROM me502t WHERE in_mscd = 'B0001' AND in_gjcd = 'NEW01'"), "1");
    EXPECT_EQ(f.mode(), "입력");
    f.resize(1100, 520);
    f.show();
    EXPECT_TRUE(f.grab().save(QDir(TestSupport::newTempFolder("png")).filePath("ON278F.png")));
}

TEST_F(AccountScreens, AccountInUseByAKeywordRowKeepsEveryTickedAccount)
{
    makeAccount("B0001", "G01");
    makeAccount("B0001", "G02");
    makeAccount("B0001", "G03");
    Db::exec("INSERT INTO me620t (in_yymm, in_ilno, in_mscd, in_gjcd) VALUES ('202601', '001', 'B0001', 'G02')");
    TON278F f;
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"삭제할 거래처 담당자 데이터를 Check 해 주세요"});
    f.CompanySearch();
    f.View1CellClick(0);
    ASSERT_EQ(f.View2->rowCount(), 3);
    f.View2->tickAll(true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"삭제할 코드를 키워드 정산테이블에서 이미 사용중입니다. 삭제 할 수 없습니다."});
    EXPECT_EQ(count("SELECT COUNT(*) FROM me502t"), 3);
    Db::exec("INSERT INTO me610t (in_yymm, in_ilno, in_mscd, in_gjcd) VALUES ('202601', '001', 'B0001', 'G01')");
    EXPECT_EQ(MediaAccounts::useOf({"B0001", "G01"}), "삭제할 코드를 키워드 청구/충전테이블에서 이미 사용중입니다. 삭제 할 수 없습니다.");

    Db::exec("DELETE FROM me610t");
    Db::exec("DELETE FROM me620t");
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("Check된 계정코드 데이터 3건을 삭제 하시겠습니까 ?"));
    EXPECT_EQ(count("SELECT COUNT(*) FROM me502t"), 0);
    EXPECT_EQ(f.View1->rowCount(), 0) << "the company drops out with its last account";
}

TEST_F(AccountScreens, AnAccountSheetUploadsThroughThePopupAndShows)
{
    auto sheet = [](const QList<QStringList> &rows) {
        TWorkbook book;
        TWorksheet *ws = book.activeSheet();
        const QStringList head = {"계정코드", "계정명", "광고주", "결제방법", "충전방법", "발행방법"};
        for (int c = 0; c < head.size(); ++c)
            ws->setText(1, c + 1, head[c]);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                ws->setText(r + 2, c + 1, rows[r][c]);
        static int n = 0;
        const QString file = QDir(TestSupport::newTempFolder("acc")).filePath(QStringLiteral("a%1.xlsx").arg(++n));
        EXPECT_TRUE(book.saveAs(file));
        return file;
    };
    TON278F f;
    send(f, "MANY_EXCEL"); // NUM 0: nothing
    TValueList p;
    p.setValues("NUM", "2");
    f.ReceiveMsg("MANY_EXCEL", p);
    EXPECT_EQ(TestMessages::texts(), QStringList{"Up Load 할 매체사코드를 왼편 그리드에서 클릭 해 주세요."});

    makeAccount("B0001", "OLD");
    f.CompanySearch();
    f.View1CellClick(0);
    auto upload = [&](const QString &file, QString *result) {
        QTimer::singleShot(0, [file, result] {
            auto *u = qobject_cast<TSRExcelUpF *>(TLoad::xGetForm("TSRExcelUpF"));
            ASSERT_NE(u, nullptr);
            EXPECT_EQ(u->ac_kitacode->text(), "B0001");
            TSRExcelUpF::setFileChooser([file](QWidget *) { return file; });
            u->OpenBtnClick();
            u->InspBtnClick();
            *result = u->Insp_Resule->text();
            u->ProcessBtnClick();
            u->CloseBtnClick();
        });
        TValueList q;
        q.setValues("NUM", "2");
        f.ReceiveMsg("MANY_EXCEL", q);
    };
    // One bad row (an unknown advertiser): nothing written.
    QString result;
    upload(sheet({{"K1", "", "A0001", "1", "1", "T"}, {"K2", "", "A0404", "3", "2", "T"}}), &result);
    EXPECT_EQ(result, "NO");
    EXPECT_EQ(count("SELECT COUNT(*) FROM me502t"), 1);

    TestMessages::clear();
    upload(sheet({{"K1", "무시", "A0001", "1", "1", "T"}, {"K2", "", "A0001", "3", "2", "T"}}), &result);
    EXPECT_EQ(result, "OK");
    EXPECT_TRUE(TestMessages::contains("Up Load 되었습니다"));
    EXPECT_EQ(f.View2->rowCount(), 3) << "the accounts show at once";
    EXPECT_EQ(f.View1->focusedValue("CNT").toInt(), 3);
    EXPECT_EQ(text("SELECT in_clcd || in_jigb || in_chng || in_blku || '[' || COALESCE(in_clnm, '') || ']' FROM me502t WHERE in_gjcd = 'K2'"),
              "A000132T[]");
}

// ---- products ----

TEST_F(AccountScreens, ProductCodesAreTheHighestPlusOneInFourDigits)
{
    TON279F f;
    goodProduct(f);
    send(f, "SAVE");
    EXPECT_EQ(text("SELECT in_sbcd FROM me503t"), "0001");
    // The entry keeps its values: a second save makes another product like it.
    EXPECT_EQ(f.ac_sbnm->text(), "쇼핑광고");
    EXPECT_TRUE(f.ac_sbcd->text().isEmpty());
    Db::exec("UPDATE me503t SET in_sbcd = '0003'");
    makeProduct("60001", "0001");
    send(f, "SAVE");
    EXPECT_EQ(text("SELECT LIST(in_sbcd, ',') FROM (SELECT in_sbcd FROM me503t ORDER BY in_sbcd)"), "0001,0003,0004");
    EXPECT_EQ(f.View2->value(0, "SBCD").toString(), "0004") << "newest first";
    EXPECT_EQ(f.View2->focusedValue("SBCD").toString(), "0004");
    EXPECT_EQ(f.View1->focusedValue("CNT").toInt(), 3);

    // A rate leaves the field as whole percent; a short date that is a date is stored in its
    // stored form.
    f.ac_youl->setText("12.7");
    f.RateExit();
    EXPECT_EQ(f.ac_youl->text(), "12");
    f.ac_mddt->setText("2020-1-1");
    f.View2CellClick(f.View2->locate({"SBCD"}, {"0003"}));
    EXPECT_EQ(f.mode(), "수정");
    f.ac_youl->setText("7");
    f.ac_mddt->setText("2020-1-1");
    send(f, "SAVE");
    EXPECT_EQ(text("SELECT in_mddt || '/' || CAST(in_youl AS INTEGER) FROM me503t WHERE in_sbcd = '0003'"), "2020-01-01/7");
    EXPECT_EQ(MediaProducts::flooredRate(-0.5), -1);
    f.resize(1000, 480);
    f.show();
    EXPECT_TRUE(f.grab().save(QDir(TestSupport::newTempFolder("png")).filePath("ON279F.png")));
}

TEST_F(AccountScreens, ProductInUseBySettlementKeepsEveryTickedProduct)
{
    makeProduct("60001", "0001");
    makeProduct("60001", "0002");
    Db::exec("INSERT INTO me620t (in_yymm, in_ilno, in_mecd, in_sbcd) VALUES ('202601', '001', '60001', '0001')");
    TON279F f;
    f.MediaSearch();
    f.View1CellClick(0);
    f.View2->tickAll(true);
    send(f, "DELETE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"삭제할 코드를 키워드 정산테이블에서 이미 사용중입니다. 삭제 할 수 없습니다."});
    EXPECT_EQ(count("SELECT COUNT(*) FROM me503t"), 2);
    f.View2->tickAll(false);
    f.View2->setTicked(f.View2->locate({"SBCD"}, {"0002"}), true);
    TestMessages::clear();
    send(f, "DELETE");
    EXPECT_TRUE(TestMessages::contains("Check된 상폼코드 데이터 1건을 삭제 하시겠습니까 ?"));
    EXPECT_EQ(text("SELECT LIST(in_sbcd) FROM me503t"), "0001");
}

// ---- re-agencies ----

TEST_F(AccountScreens, ReAgencyRowsAreNumberedAndListedByAdvertiser)
{
    makeProduct("60001", "0001");
    makeProduct("60001", "0002");
    makeProduct("60001", "0003");
    TON289F f;
    EXPECT_EQ(f.ac_msku->currentText(), "1.재대행");
    QStringList serials;
    for (const char *sbcd : {"0001", "0002", "0003"}) {
        goodReAgency(f);
        f.ac_sbcd->setText(sbcd);
        send(f, "SAVE");
        serials << f.View2->focusedValue("ILNO").toString();
    }
    EXPECT_EQ(serials, QStringList({"001", "002", "003"}));
    EXPECT_EQ(f.View1->focusedValue("CNT").toInt(), 3);
    // The same combination under another re-agency is accepted.
    goodReAgency(f);
    f.ac_mscd->setText("B0001");
    send(f, "SAVE");
    EXPECT_EQ(count("SELECT COUNT(*) FROM me504t WHERE in_mscd = 'B0001'"), 1);

    f.ac_mscd->setText("B0002");
    f.DetailSearch();
    f.View2->setTicked(f.View2->locate({"ILNO"}, {"002"}), true);
    send(f, "DELETE");
    goodReAgency(f);
    f.ac_sbcd->setText("0002");
    send(f, "SAVE");
    EXPECT_EQ(text("SELECT LIST(in_ilno, ',') FROM (SELECT in_ilno FROM me504t WHERE in_mscd = 'B0002' ORDER BY in_ilno)"), "001,003,004");

    // By advertiser name: every re-agency's rows, as typed (no SQL from the text).
    f.sr_clnm->setText("빛전");
    f.DetailSearch();
    EXPECT_EQ(f.View2->rowCount(), 4);
    f.sr_clnm->setText("' OR 1=1 --");
    f.DetailSearch();
    EXPECT_EQ(f.View2->rowCount(), 0);

    // A change keeps the key; after CANCEL the kind is empty and refused.
    f.sr_clnm->clear();
    f.DetailSearch();
    f.View2CellClick(f.View2->locate({"ILNO"}, {"001"}));
    EXPECT_EQ(f.ac_msku->currentText(), "1.재대행");
    f.ac_youl->setText("0");
    f.ac_mddt->clear();
    TestMessages::clear();
    send(f, "SAVE");
    EXPECT_EQ(TestMessages::texts(), QStringList{"수정 되었습니다"});
    EXPECT_EQ(text("SELECT CAST(in_youl AS INTEGER) || '[' || in_mddt || ']' FROM me504t WHERE in_mscd = 'B0002' AND in_ilno = '001'"), "0[]");
    f.resize(1200, 560);
    f.show();
    EXPECT_TRUE(f.grab().save(QDir(TestSupport::newTempFolder("png")).filePath("ON289F.png")));
    send(f, "CANCEL");
    EXPECT_TRUE(f.ac_msku->currentText().isEmpty());
    EXPECT_EQ(f.ac_youl->text(), "0");
}

} // namespace
