// Every refusal of the client, brand and contact screens, in one table: the message is
// shown and nothing is written.

#include "ClientTestFixture.h"

#include "master/ClientLogic.h"

#include <functional>

using namespace ClientTest;

namespace {

struct TRefusalCase {
    const char *name;
    std::function<TWriteResult()> run;
    const char *message; // a fragment of the refusal or of the failure shown
};

void PrintTo(const TRefusalCase &c, std::ostream *os) { *os << c.name; }

// The questions put, so a case that the user declines shows which question it was.
QStringList g_asked;
bool yes(const QString &q)
{
    g_asked << q;
    return true;
}
bool no(const QString &q)
{
    g_asked << q;
    return false;
}

ClientLogic::TClientEntry goodClient()
{
    ClientLogic::TClientEntry e;
    e.kindBox = "A.광고주";
    e.bizTicked = true;
    e.bizNo = validBizNo();
    e.text["ad_clcd"] = "A0100";
    e.text["ad_clnm"] = "새거래처";
    e.text["ad_name"] = "대표";
    return e;
}
template <class F>
ClientLogic::TClientEntry client(F change)
{
    ClientLogic::TClientEntry e = goodClient();
    change(e);
    return e;
}
BrandLogic::TBrandEntry brand(const char *mode, const char *clcd, const char *brcd, const char *brnm)
{
    BrandLogic::TBrandEntry e;
    e.mode = QString::fromUtf8(mode);
    e.clcd = clcd;
    e.brcd = brcd;
    e.brnm = QString::fromUtf8(brnm);
    return e;
}
ContactLogic::TContactEntry contact(const char *clcd, const char *phon, const char *hand = "", const char *faxx = "")
{
    ContactLogic::TContactEntry e;
    e.clcd = clcd;
    e.phon = phon;
    e.hand = hand;
    e.faxx = faxx;
    return e;
}

const TRefusalCase kCases[] = {
    {"ClientCodeEmpty", [] { return ClientLogic::saveClient(client([](auto &e) { e.text["ad_clcd"] = "  "; }), yes); },
     "거래처 코드가 없습니다. "},
    {"ClientNameEmpty", [] { return ClientLogic::saveClient(client([](auto &e) { e.text["ad_clnm"] = ""; }), yes); },
     "거래처명이 없습니다. "},
    {"ClientRepresentativeEmpty", [] { return ClientLogic::saveClient(client([](auto &e) { e.text["ad_name"] = " "; }), yes); },
     "대표자명이 없습니다. "},
    {"ClientNoNumberKind", [] { return ClientLogic::saveClient(client([](auto &e) { e.bizTicked = false; }), yes); },
     "[사업자], [개인]을 선택 해주세요.!"},
    {"ClientWrongBizNoDeclined", [] { return ClientLogic::saveClient(client([](auto &e) { e.bizNo = "1234567890"; }), no); },
     "사업자번호가 없거나 잘못 되었습니다. 계속 하시겠습니까?"},
    {"ClientWrongJuminNoDeclined",
     [] {
         return ClientLogic::saveClient(client([](auto &e) {
                                            e.bizTicked = false;
                                            e.personTicked = true;
                                            e.juminNo = "900101-1234567";
                                        }),
                                        no);
     },
     "주민등록 번호가 없거나 잘못 되었습니다. 계속 하시겠습니까?"},
    {"ClientDuplicateCode", [] { return ClientLogic::saveClient(client([](auto &e) { e.text["ad_clcd"] = "A0001"; }), yes); },
     "같은 코드의 거래처가 이미 있습니다."},
    {"ClientDuplicateNumberDeclined",
     [] { return ClientLogic::saveClient(client([](auto &e) { e.bizNo = ClientLogic::storedBizNo(validBizNo()); }), no); },
     "같은 사업자 번호가 있습니다. 계속 하시겠습니까?"},
    {"ClientUpdateMissing",
     [] {
         return ClientLogic::saveClient(client([](auto &e) {
                                            e.mode = ClientLogic::kModeUpdate;
                                            e.text["ad_clcd"] = "A0999";
                                        }),
                                        yes);
     },
     "수정할 거래처 코드가 없습니다."},
    {"ClientDeleteNothingTicked", [] { return ClientLogic::deleteClients({}, yes); }, "삭제할 거래처를 Check 해 주세요"},
    {"ClientDeleteDeclined", [] { return ClientLogic::deleteClients({"A0001"}, no); }, "Check된 거래처 데이터 1건을 삭제 하시겠습니까 ?"},
    {"ClientDeleteUsedByMedia", [] { return ClientLogic::deleteClients({"A0002"}, yes); },
     "매체인쇄데이터에 해당광고주(A0002)가 사용중 입니다. \r\n삭제 할 수 없습니다."},
    {"ClientDeleteUsedByBus", [] { return ClientLogic::deleteClients({"A0001", "B0002"}, yes); },
     "버스노선에 해당광고주(B0002)가 사용 중 입니다. \r\n삭제 할 수 없습니다."},
    {"ClientDeleteMediaCodeInUse", [] { return ClientLogic::deleteClients({"B0001"}, yes); },
     "매체전파데이터에 해당매체사(B0001)의 매체코드(10001)가 사용중 입니다.\r\n삭제 할 수 없습니다."},
    {"BrandNoAdvertiser", [] { return BrandLogic::saveBrand(brand("입력", "", "001", "새브랜드")); },
     "처리할 광고주를 왼편 Grid에서 클릭 후 작업 해 주세요. "},
    {"BrandCodeEmpty", [] { return BrandLogic::saveBrand(brand("입력", "A0001", "", "새브랜드")); }, "브랜드코드가 없습니다. "},
    {"BrandNameEmpty", [] { return BrandLogic::saveBrand(brand("입력", "A0001", "001", " ")); }, "브랜드명이 없습니다. "},
    {"BrandCodeTwoChars", [] { return BrandLogic::saveBrand(brand("입력", "A0001", "01", "새브랜드")); },
     "브랜드 코드는 [000,001,111..]등 3자리 값이어야 합니다."},
    {"BrandDuplicate", [] { return BrandLogic::saveBrand(brand("입력", "A0001", "000", "새브랜드")); },
     "같은 코드의 브랜드가 이미 있습니다."},
    {"BrandUpdateMissing", [] { return BrandLogic::saveBrand(brand("수정", "A0001", "777", "새브랜드")); },
     "수정 할 브랜드 코드가 없습니다."},
    {"BrandDeleteNoAdvertiser", [] { return BrandLogic::deleteBrands("", "", {"000"}, yes); },
     "처리할 광고주를 왼편 Grid에서 클릭 후 작업 해 주세요. "},
    {"BrandDeleteNothingTicked", [] { return BrandLogic::deleteBrands("A0001", "자유", {}, yes); }, "삭제할 브랜드를 Check 해 주세요"},
    {"BrandDeleteDeclined", [] { return BrandLogic::deleteBrands("A0001", "자유", {"000"}, no); },
     "A0001 자유\r\nCheck 된 해당 브랜드  1건을 삭제 하시겠습니까 ?"},
    {"BrandDeleteUsedByTaxInvoice", [] { return BrandLogic::deleteBrands("A0001", "자유", {"000", "001"}, yes); },
     "세금계산서데이터에 해당브랜드가 사용중 입니다. 삭제 불가"},
    // An issue run records its brand filter as a quoted list.
    {"BrandDeleteInsideIssueRunBrandList", [] { return BrandLogic::deleteBrands("A0001", "자유", {"003"}, yes); },
     "세금계산서데이터에 해당브랜드가 사용중 입니다. 삭제 불가"},
    {"BrandDeleteUsedByPrintMedia", [] { return BrandLogic::deleteBrands("A0002", "사용중", {"000"}, yes); },
     "매체인쇄데이터에 해당브랜드가 사용중 입니다. 삭제 불가"},
    {"ContactNoClient", [] { return ContactLogic::saveContact(contact("", "021234")); }, "거래처 코드가 없습니다 기록해 주세요. "},
    {"ContactUnknownClient", [] { return ContactLogic::saveContact(contact("Z9999", "021234")); }, "거래처 코드가 DataBase에 없습니다"},
    {"ContactPhoneDash", [] { return ContactLogic::saveContact(contact("A0001", "02-1234")); },
     "전화,핸드폰,팩스등 해당번호에 \"-\"  값은 입력 될 수 없습니다."},
    {"ContactMobileDash", [] { return ContactLogic::saveContact(contact("A0001", "021234", "010-1")); },
     "전화,핸드폰,팩스등 해당번호에 \"-\"  값은 입력 될 수 없습니다."},
    {"ContactFaxDash", [] { return ContactLogic::saveContact(contact("A0001", "021234", "0101", "02-9")); },
     "전화,핸드폰,팩스등 해당번호에 \"-\"  값은 입력 될 수 없습니다."},
    {"ContactUpdateOfNoRowFails",
     [] {
         ContactLogic::TContactEntry e = contact("A0001", "021234");
         e.mode = ClientLogic::kModeUpdate;
         e.ilno = "42";
         return ContactLogic::saveContact(e);
     },
     "수정할 거래처 담당자 데이터가 없습니다."},
    {"ContactDeleteNothingTicked", [] { return ContactLogic::deleteContacts({}, yes); }, "삭제할 거래처 담당자 데이터를 Check 해 주세요"},
    {"ContactDeleteDeclined", [] { return ContactLogic::deleteContacts({{"A0001", "01"}}, no); },
     "Check된 거래처담당자 데이터 1건을 삭제 하시겠습니까 ?"},
};

class ClientRefusalTest : public DbTest, public ::testing::WithParamInterface<TRefusalCase>
{
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        makeClient("A0001", "자유", ClientLogic::storedBizNo(validBizNo()));
        makeBrand("A0001", "000", "기업PR");
        makeBrand("A0001", "001", "커피");
        makeClient("A0002", "사용중");
        makeBrand("A0002", "000", "기업PR");
        makeClient("B0001", "방송사");
        makeClient("B0002", "버스회사");
        makeMediaCode("10001", "B0001");
        Db::exec("INSERT INTO tr095t (jg_clcd, jg_ilno, jg_name) VALUES ('A0001', '01', '담당')");
        Db::exec("INSERT INTO me120t (pm_yymm, pm_ilno, pm_clcd, pm_brcd) VALUES ('202401', '0001', 'A0002', '000')");
        Db::exec("INSERT INTO me110t (bm_yymm, bm_ilno, bm_clcd, bm_mecd) VALUES ('202401', '0001', 'A9999', '10001')");
        Db::exec("INSERT INTO bs302t (bs_mscd, bs_nsno, bs_sbno, bs_bs01) VALUES ('B0002', 'N1', 'S1', 'X')");
        Db::exec("INSERT INTO metaxt (tx_cgkb, tx_date, tx_ilno, tx_clcd, tx_brcd) VALUES ('M', '2024-01-31', '0001', 'A0001', '001')");
        Db::exec("INSERT INTO metaxt (tx_cgkb, tx_date, tx_ilno, tx_clcd, tx_brcd) "
                 "VALUES ('M', '2024-01-31', '0002', 'A0001', '''002'',''003''')");
    }
};

TEST_P(ClientRefusalTest, ShowsItsMessageAndWritesNothing)
{
    g_asked.clear();
    const QString before = snapshot();
    const TWriteResult r = GetParam().run();
    const QString expected = QString::fromUtf8(GetParam().message);
    EXPECT_FALSE(r.done());
    EXPECT_TRUE(r.message.contains(expected) || TestMessages::contains(expected) || g_asked.contains(expected))
        << "got: " << r.message.toStdString() << " | " << TestMessages::texts().join('|').toStdString();
    EXPECT_FALSE(TestMessages::contains("되었습니다"));
    EXPECT_EQ(snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(AllRefusals, ClientRefusalTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TRefusalCase> &i) { return std::string(i.param.name); });

} // namespace
