/*
 * Holds the fixed menu of the navigation panels and the rules that turn a menu code into a screen
 * class and back. The panel table says which codes are offered where, while a separate set of
 * ranges and a modal table decide whether and how a code opens, so a new screen normally needs an
 * entry in both. A class name is computed from the code instead of being stored, and the reverse
 * lookup checks itself against that same computation. Manager rights are read from the session
 * values in PublicVar at each call. The pop-up choices of the command buttons are kept as compact
 * rows and numbered on request.
 */
#include "core/MenuTree.h"
#include "core/PublicVar.h"

#include <algorithm>
#include <set>

namespace MenuTree {

namespace {

// The order of the panels carries meaning: panelIndexOfTree returns the position, and screens()
// turns it into the module code. Inserting a panel in the middle renumbers all later ones. Group
// numbers such as 10001 lie outside both the tab ranges and the modal table, so dispatchTarget
// finds no screen for them.
std::vector<Panel> buildPanels()
{
    std::vector<Panel> p;
    // An entry may point to a screen of another module: 229 stands here and under the media panel,
    // and in both places it opens TME229F, because the letters follow the code and not the panel.
    p.push_back({"Menu_TRA", "제작관리", "TreeTRA", "trm",
                 {{"Data Base", 10001,
                   {{"Job No 발생", 110}, {"실행예산관리", 130}, {"예산서이체", 132}, {"견적서관리", 120},
                    {"견적서이체", 133}, {"실행정산관리", 140}, {"진행비관리", 190}, {"가지급금지급", 160},
                    {"가지급금정산", 161}, {"선지급금관리", 170}, {"Job No 변경", 134}, {"Job No History", 135},
                    {"소품관리", 112}, {"담당자 팀코드 변경", 136}, {"광고주 브랜드 변경", 137}, {"항목코드변경", 139}}},
                  {"CODE 관리", 10002, {{"실행계정코드관리", 101}, {"수주실행구분관리", 102}, {"발주의뢰서항목관리", 1103}}},
                  {"출력관리", 10003,
                   {{"거래처별 지불내역서", 1002}, {"광고주거래처건별 미청구 내역", 1003}, {"하도급계약서", 1036},
                    {"용역계약서", 1004}, {"정산합의서", 1005}, {"제작소품반납확인서", 1006},
                    {"지급일별 외주비 현황", 1031}, {"전자계산서 Excel Down", 1035}, {"제작 전자계산서조회", 229}}},
                  {"조회분석", 10004,
                   {{"Job No By 견적/정산", 1001}, {"Project Check Sheet", 1007}, {"가지급 선지급현황검색", 1008},
                    {"항목별 지불내역 현황", 1009}, {"외주처 업종별 외주조회", 1010}, {"광고주별 월별 실적", 1011},
                    {"실행의뢰 Quick 검색", 1012}, {"업체지급내역Quick검색", 1013}, {"본인팀 광고주별 실적", 1037},
                    {"본인팀 견적서 조회", 122}, {"본인팀 정산서 조회", 142}, {"개인별실적", 1014},
                    {"Job No별 담당자 조회", 1015}, {"매출조회", 1038}, {"청구미청구조회", 1016},
                    {"견적서 현황조회", 1017}, {"미정산 미청구대비 정산내역", 1018}, {"계정부분별 조회", 1019},
                    {"제작구분별조회", 1034}, {"Job No 진행상태 조회", 1020}, {"Job No 청구~정산현황", 1032},
                    {"제작소품조회", 1033}, {"외주처별 정산명세", 1040}}},
                  {"실적관리", 10005,
                   {{"광고주별 건별실적", 1021}, {"광고주건별 외주처실적", 1030}, {"팀,광고주별 실적", 1022},
                    {"전년대비 월별 매출내수", 1023}, {"전년대비 누계 매출내수", 1024},
                    {"팀별 광고주전파인쇄 실적", 1025}, {"팀별 인원대비 실적", 1026},
                    {"광고주,부서,종목별 실적", 1027}, {"종목별 실적", 1028}, {"광고주별 종목별 분석표", 1029},
                    {"그룹사별 건별실적", 1041}}}}});
    p.push_back({"Menu_MED", "매체관리", "TreeMED", "mem",
                 {{"실적입력", 11001,
                   {{"전파Excel입력", 210}, {"전파입력", 211}, {"인쇄입력", 220}, {"CATV입력", 230},
                    {"인터넷입력", 240}, {"옥외입력", 250}, {"IPTV입력", 235}, {"디지털입력", 236},
                    {"AOR(제작매체대행)", 237}, {"실적코드관련변경", 254}}},
                  {"수수료관리", 11002,
                   {{"수수료계산", 212}, {"인정신탁수정(Excel)", 213}, {"인정신탁결과조회", 214},
                    {"전파수수료 건별조회", 215}, {"전파부가세변경", 256}}},
                  {"조회관리", 11003,
                   {{"거래명세서발행", 216}, {"실적조회", 217}, {"광고주별실적조회", 232},
                    {"팀 광고주별 실적조회", 2231}, {"광고주별광고료수수료", 218}, {"팀,광고주별광고료수수료", 231},
                    {"광고주 브랜드 매체사 매체별 SUM", 219}, {"광고주 브랜드 매체사 매체 건별", 221},
                    {"매체별광고료 및 지불현황", 222}, {"청구처실적조회", 223}, {"대행처 실적조회", 224},
                    {"매체구분별전체조회", 225}, {"집계-광고주브랜드매체별", 226}, {"집계-매체사매체별", 227},
                    {"전년대비실적", 255}, {"국세청용 ExcelDown", 228}, {"전자계산서용 ExcelDown", 233},
                    {"전자세금계산서조회삭제", 229}}},
                  {"코드관리", 11004, {{"매체코드등록", 251}, {"REP사 등록", 252}, {"기타코드", 253}}},
                  {"매체구분별조회", 11005, {{"디지털실적조회", 257}}}}});
    p.push_back({"Menu_CST", "경비관리", "TreeCST", "csm",
                 {{"경비입력", 12001, {{"Voucher 입력", 370}}},
                  {"조회관리", 12002,
                   {{"팀계정예산비용조회", 373}, {"예산대비계정현황", 374}, {"User입력현황", 375}, {"부서개인별", 376}}},
                  {"예산관리", 12003, {{"경비예산관리", 371}, {"추가예산관리", 372}, {"예산조회", 3711}}},
                  {"코드설정", 12004,
                   {{"경비계정관리", 361}, {"경비항목관리", 362}, {"항목별입력내용", 363}, {"팀별계정배정", 364},
                    {"동일팀계정배정", 3641}, {"팀별진행비배정", 365}, {"임원부서입력자관리", 366},
                    {"개인승용차교통비설정", 367}, {"법인카드관리", 368}, {"경비팀코드/개인 변경", 397}}}}});
    p.push_back({"Menu_COD", "코드관리", "TreeCOD", "com",
                 {{"코드관리", 13001, {{"거래처관리", 301}, {"브랜드관리", 302}, {"거래처담당자관리", 303}}}}});
    p.push_back({"Menu_PER", "인사관리", "TreePER", "pem",
                 {{"인사관리", 14001, {{"인사등록", 311}, {"인사코드등록", 312}}},
                  {"부서관리", 14002, {{"본부등록", 313}, {"부서등록", 314}}},
                  {"인사조회", 14003, {{"재직/이직자조회", 315}, {"팀별인원조회", 316}}}}});
    // The only group here has no entries, so this panel adds nothing to screens() and
    // userManagesCode can never succeed through it. It still has to keep its place, since the
    // panels after it are numbered by position.
    p.push_back({"Menu_FIN", "회계관리", "TreeFIN", "fim", {{"테스트", 15001, {}}}});
    // Code 251 is listed here as well as under media. screens() therefore reports the same class
    // twice, once under module "1" and once under "6".
    p.push_back({"Menu_ONL", "온라인관리", "TreeONL", "onm",
                 {{"배너광고", 16001,
                   {{"Project No 생성", 261}, {"Project No 변경", 2917}, {"매출청구 관리", 262}, {"매입정산", 264},
                    {"가지급(충전)", 265}, {"가지급(충전)정산", 266}, {"선지급관리", 267},
                    {"Project현황조회", 268}, {"가지급정산출력", 280}, {"청구/지급의뢰서", 263}}},
                  {"배너조회", 16002,
                   {{"부서개인별실적", 281}, {"광고주별실적", 282}, {"청구처별실적", 283},
                    {"매체사(정산처)별실적", 284}, {"재대행처별실적", 285}, {"건별청구지급조회", 286},
                    {"미지급현황", 287}, {"정산구분별조회", 288}, {"프로젝트별 현황", 2916}}},
                  {"키워드광고", 16003,
                   {{"청구관리", 269}, {"충전관리", 270}, {"정산관리", 271}, {"청구/지급의뢰서", 272},
                    {"입금지급관리", 273}, {"키워드경비", 274}, {"계정현황조회", 275}, {"키워드현황조회", 276},
                    {"충전지출결의서", 2702}}},
                  {"키워드조회", 16004,
                   {{"부서/개인별실적", 291}, {"광고주별실적", 292}, {"청구처별실적", 293}, {"매체사별실적", 294},
                    {"재대행처별실적", 295}, {"세금계산서발행조회", 296}}},
                  {"바이럴광고", 16006, {{"Project No 생성", 2921}, {"지급관리", 2923}, {"청구관리", 2924}}},
                  {"바이럴조회", 16007,
                   {{"정산현황", 2931}, {"광고주별 실적", 2932}, {"개인별 실적", 2933}, {"대행처별 실적", 2934},
                    {"미수금 현황", 2935}, {"키워드별현황", 2936}}},
                  {"온라인전체조회", 16008,
                   {{"부서개인별실적", 2911}, {"광고주별실적", 2912}, {"청구처별실적", 2913}, {"매체사별실적", 2914},
                    {"재대행처별실적", 2915}, {"미수내역", 2918}}},
                  {"코드관리", 16005,
                   {{"매체코드등록", 251}, {"구분발행코드", 277}, {"매체사계정코드", 278},
                    {"매체상품(세부)코드", 279}, {"재대행처 관리", 289}, {"영역코드", 2771},
                    {"개인부서코드변경", 2919}}}}});
    p.push_back({"Menu_BUS", "버스관리", "TreeBUS", "bum",
                 {{"DataBase", 17001,
                   {{"버스광고계약", 451}, {"버스광고청구", 453}, {"청구수금등록", 455}, {"광고게재등록", 454},
                    {"버스노선변경", 465}, {"버스별 게재등록", 468}}},
                  {"버스광고조회", 17002,
                   {{"계약현황조회", 461}, {"계약별청구게첨현황", 462}, {"보유차량관리", 463}, {"수금현황조회", 464},
                    {"게재현황조회", 466}, {"종료일별현황", 467}}},
                  {"코드관리", 17003, {{"노선/버스등록", 456}, {"광고위치등록", 457}, {"업종등록", 458}, {"지역등록", 459}}}}});
    // This panel must stay last, because screens() gives the last position the module code "Z"
    // instead of its number. Its manager flag is empty, which userManagesPanel takes as "no one
    // manages this by flag". Entry 138 opens a class with the letters TR although it is listed
    // here.
    p.push_back({"Menu_SYS", "시스템관리", "TreeSYS", QString(),
                 {{"시스템", 90001,
                   {{"환경설정", 401}, {"사용회사등록", 407}, {"결재자 관리", 408}, {"Form등록", 402}, {"SQL조회", 138},
                    {"시스템사용자등록", 413}, {"DataBase 마감", 414}, {"Table Data Delete", 417}}},
                  {"권한관리", 90002,
                   {{"ID,PassWord 관리", 406}, {"권한관리", 403}, {"그룹별 권한지정", 411}, {"동일 권한부여", 415},
                    {"폼별 사용자", 418}}},
                  {"Back Up", 90005, {{"DataBase BackUp", 409}, {"DataBase ReStore", 410}, {"Auto BackUp Path", 419}}}}});
    return p;
}

// Codes that open a tab, as inclusive ranges.
const std::pair<int, int> kTabRanges[] = {
    {101, 101},   {102, 102},   {110, 110},   {112, 112},   {120, 120},   {122, 122},   {130, 130},
    {132, 138},   {140, 140},   {142, 142},   {160, 160},   {161, 161},   {170, 170},   {190, 190},
    {210, 233},   {235, 237},   {240, 240},   {250, 250},   {251, 251},   {253, 257},   {261, 289},
    {291, 296},   {301, 303},   {311, 316},   {361, 366},   {368, 368},   {370, 376},   {397, 397},
    {402, 404},   {408, 408},   {411, 413},   {415, 415},   {417, 417},   {418, 418},   {451, 468},
    {1001, 1005}, {1007, 1038}, {1040, 1040}, {1041, 1041}, {1103, 1103}, {2231, 2231}, {2702, 2702},
    {2771, 2771}, {2911, 2919}, {2921, 2921}, {2923, 2923}, {2924, 2924}, {2931, 2936}, {3641, 3641},
    {3711, 3711},
};

// Codes that open as a modal dialog, with the class name written out because it need not follow
// the tab naming, as TSRConfigF for 401 shows. The tab ranges leave these codes out, for example
// 132 to 138 stops just before 139; keep the two tables disjoint, or tabCodes() would list a code
// that dispatchTarget opens as a modal dialog.
const std::pair<int, const char *> kModal[] = {
    {139, "TTR139F"}, {252, "TME252F"}, {367, "TAE367F"}, {401, "TSRConfigF"}, {406, "TAD406F"}, {407, "TAD407F"},
    {409, "TAD409F"}, {410, "TAD410F"}, {414, "TAD414F"}, {419, "TAD419F"}, {1006, "TTR1006F"},
};

// Both ends of a range count, so 138 is a tab code and 139 is not. Being in the menu is not
// enough: a code missing from the ranges and from kModal opens nothing.
bool isTabCode(int code)
{
    for (const auto &[lo, hi] : kTabRanges)
        if (code >= lo && code <= hi)
            return true;
    return false;
}

// The ranges here are wider than the tab ranges and also cover numbers that open no screen, so a
// non-empty result does not prove that a code is valid. Callers test isTabCode first.
QString moduleLetters(int code)
{
    if ((code >= 101 && code <= 190) || (code >= 1001 && code <= 1103))
        return QStringLiteral("TR");
    if ((code >= 210 && code <= 257) || code == 2231)
        return QStringLiteral("ME");
    if ((code >= 261 && code <= 296) || (code >= 2702 && code <= 2936))
        return QStringLiteral("ON");
    // 3641 and 3711 are named singly because they lie far outside the three-digit block they share
    // their letters with.
    if ((code >= 301 && code <= 397) || code == 3641 || code == 3711)
        return QStringLiteral("AE");
    if (code >= 402 && code <= 418)
        return QStringLiteral("AD");
    if (code >= 451 && code <= 468)
        return QStringLiteral("BS");
    return QString();
}

// Expects a code that passed isTabCode; a number without module letters would still yield a name,
// such as "T500F" for 500. Examples: 130 gives "TTR130F", while 110 is in the mixed-case set and
// gives "TTr110F".
QString tabClassName(int code)
{
    // Seven production screens are spelled with "Tr"; their names are the registered ones.
    static const std::set<int> mixedCase = {110, 112, 120, 122, 140, 142, 160};
    const QString letters = mixedCase.count(code) ? QStringLiteral("Tr") : moduleLetters(code);
    return QStringLiteral("T") + letters + QString::number(code) + QStringLiteral("F");
}

// Looks up the session value belonging to a panel's manager flag. An unknown or empty flag gives
// an empty string, which is why userManagesPanel must reject empty flags itself.
QString managerValue(const QString &flag)
{
    const TPublicVar &pv = PublicVar();
    if (flag == u"trm")
        return pv.SessionTrm;
    if (flag == u"mem")
        return pv.SessionMem;
    if (flag == u"csm")
        return pv.SessionCsm;
    if (flag == u"com")
        return pv.SessionCom;
    if (flag == u"pem")
        return pv.SessionPem;
    if (flag == u"fim")
        return pv.SessionFim;
    if (flag == u"onm")
        return pv.SessionOnm;
    if (flag == u"bum")
        return pv.SessionBum;
    return QString();
}

// One row serves every class listed in it for one command button. The tag is the button number,
// and only 0, 4 and 5 have rows, so the other buttons get no choices.
struct RawChoices {
    int tag;
    QStringList classes;
    // "-" is a separator; a trailing "|0" marks the entry numbered by the count before it.
    QStringList entries;
};

// The choice numbers come from the position in the row, so inserting or removing a caption or a
// "-" shifts the numbers of the entries after it. Append new captions at the end to keep the
// existing numbers.
const std::vector<RawChoices> &rawChoices()
{
    static const std::vector<RawChoices> t = {
        {0, {"TTR1103F", "TTr160F", "TTR170F", "TON274F", "TAE370F"}, {"신규입력", "추가입력"}},
        {4, {"TTr110F"}, {"JOB No 현황 출력", "발주 의뢰서 출력"}},
        {4, {"TTr120F", "TTr122F"}, {"출력", "출력(양식2)"}},
        {4,
         {"TTr140F"},
         {"정산서 출력[원천세포함]", "정산서 출력[기존양식]", "정산서 화면상태출력", "정산서 정가,외주출력", "-",
          "개인용역발주의뢰서|0"}},
        {4, {"TTr160F"}, {"가지급 출력[전체]", "가지급 출력[가지급일선택]"}},
        {4, {"TTR170F"}, {"선치급 출력[전체]", "선지급 출력[선지급일선택]"}},
        {4, {"TTR1004F"}, {"용역계약서 Print", "용역계약서 PreView"}},
        {4, {"TTR1005F"}, {"정산합의서 Print", "정산합의서 PreView"}},
        {4, {"TTR1036F"}, {"하도급계약서 Print", "하도급계약서 PreView"}},
        {4, {"TON271F"}, {"청구지급의뢰서", "재대행처 Print", "재대행처 Preview"}},
        {5, {"TTr110F"}, {"Job No 현황", "발주의뢰서[양식]"}},
        {5,
         {"TTr120F"},
         {"ExcelDown[양식]", "ExcelDown[일반]", "-", "ExcelDown[양식2]", "-", "Excel UpLoad 양식 Down",
          "Excel UpLoad"}},
        {5, {"TTr122F"}, {"ExcelDown[양식1]", "ExcelDown[양식2]"}},
        {5, {"TTR130F", "TTr140F"}, {"ExcelDown[양식]", "ExcelDown[일반]"}},
        {5, {"TME216F"}, {"ExcelDown[일반]", "ExcelDown[거래명세서]"}},
        {5, {"TME219F", "TME221F", "TME224F"}, {"ExcelDown[Grid 상태]", "ExcelDown[Query 상태]"}},
        {5, {"TME225F"}, {"ExcelDown"}},
        {5, {"TME237F"}, {"ExcelDown[일반]", "ExcelDown[출력양식]"}},
        {5, {"TME251F", "TAE301F"}, {"Excel Down", "Excel UpLoad 양식", "Excel UpLoad"}},
        {5, {"TON271F", "TON273F"}, {"Excel Down", "Excel UpLoad 양식 Down", "Excel UpLoad"}},
        {5, {"TON278F"}, {"Excel Down", "Excel UpLoad"}},
        {5, {"TON2916F"}, {"프로젝트 전체현황 Down", "프로제트 번호별 현황 Down"}},
        {5, {"TTR1004F"}, {"용역계약서 일반 Down", "용역계약서 양식 Down"}},
    };
    return t;
}

} // namespace

// Built on the first call and kept until the program ends, so callers may hold references to
// panels and their entries.
const std::vector<Panel> &panels()
{
    static const std::vector<Panel> p = buildPanels();
    return p;
}

// The name is compared exactly, case included: "TreeMED" gives 1. An unknown name gives -1, which
// must be checked before it is used as an index.
int panelIndexOfTree(const QString &treeName)
{
    const auto &p = panels();
    for (size_t i = 0; i < p.size(); ++i)
        if (p[i].tree == treeName)
            return int(i);
    return -1;
}

// The modal table is asked first and would win over a tab range. 139 gives the modal TTR139F, 130
// the tab class TTR130F, and a code in neither table, such as the group number 10001, gives a
// default Target.
Target dispatchTarget(int code)
{
    for (const auto &[c, name] : kModal)
        if (c == code)
            return {OpenKind::Modal, QString::fromLatin1(name)};
    if (isTabCode(code))
        return {OpenKind::Tab, tabClassName(code)};
    return {};
}

// Expands the ranges, so the result also holds codes without a menu entry, such as 404, but no
// modal ones. It comes out ascending and without duplicates only because the ranges are written in
// order and do not overlap.
std::vector<int> tabCodes()
{
    std::vector<int> out;
    for (const auto &[lo, hi] : kTabRanges)
        for (int c = lo; c <= hi; ++c)
            out.push_back(c);
    return out;
}

// The inverse of dispatchTarget, with 0 for a name that belongs to no code. Modal names are
// searched first, since a name like TSRConfigF has no number to parse and the modal codes would
// fail the isTabCode test below.
int codeOfClass(const QString &className)
{
    for (const auto &[c, name] : kModal)
        if (className == QLatin1String(name))
            return c;
    // "T" + letters + digits + "F"
    if (className.size() < 5 || !className.startsWith(u'T') || !className.endsWith(u'F'))
        return 0;
    // Cuts off the "T", two letters and the final "F": "TTR1001F" has 8 characters, so 4 are taken
    // from position 3, giving "1001".
    const QString mid = className.mid(3, className.size() - 4);
    bool ok = false;
    const int code = mid.toInt(&ok);
    if (!ok || !isTabCode(code))
        return 0;
    // Building the name again catches wrong letters or case that the parsing skipped. "TTR110F"
    // parses to 110, but the registered name is "TTr110F", so the result is 0.
    return tabClassName(code) == className ? code : 0;
}

// Lists the menu's screens in menu order, each once per module. A class found in two panels gives
// two rows, while a repeat within one panel is dropped and the first caption kept.
std::vector<Screen> screens()
{
    std::vector<Screen> out;
    std::set<std::pair<QString, QString>> seen;
    const auto &all = panels();
    for (size_t i = 0; i < all.size(); ++i) {
        // The panels stand in the order of the module codes; the last is the system's.
        const QString kubn = i + 1 == all.size() ? QStringLiteral("Z") : QString::number(i);
        for (const Group &g : all[i].groups)
            for (const Entry &e : g.entries) {
                const Target t = dispatchTarget(e.code);
                if (t.kind == OpenKind::None || !t.className.startsWith(u'T'))
                    continue;
                // The form name goes without its leading "T", so TTR130F is listed as "TR130F"
                // under module "0".
                const QString fmnm = t.className.mid(1);
                if (seen.insert({kubn, fmnm}).second)
                    out.push_back({kubn, fmnm, e.caption, e.code});
            }
    }
    return out;
}

// A user manages a panel when the session value equals the flag text itself, for example
// SessionTrm holding "trm". The empty test matters: managerValue answers an empty flag with an
// empty string, and the comparison alone would make everyone a manager of the system panel.
bool userManagesPanel(const Panel &panel)
{
    return !panel.managerFlag.isEmpty() && managerValue(panel.managerFlag) == panel.managerFlag;
}

// One managed panel is enough when a code is listed in several: a manager of either production or
// media manages 229. Codes without a menu entry, and those found only in the system panel, give
// false.
bool userManagesCode(int code)
{
    for (const Panel &p : panels())
        for (const Group &g : p.groups)
            for (const Entry &e : g.entries)
                if (e.code == code && userManagesPanel(p))
                    return true;
    return false;
}

// Class names are compared without regard to case, unlike in codeOfClass, and the first matching
// row is used. An empty result means that this button has no choices for the screen.
std::vector<Choice> choiceMenu(int buttonTag, const QString &className)
{
    const QString upper = className.toUpper();
    for (const RawChoices &r : rawChoices()) {
        if (r.tag != buttonTag)
            continue;
        const bool match = std::any_of(r.classes.begin(), r.classes.end(),
                                       [&](const QString &c) { return c.toUpper() == upper; });
        if (!match)
            continue;
        std::vector<Choice> out;
        for (const QString &raw : r.entries) {
            // Separators count as well. For TTr120F with tag 5 the entries are numbered 1, 2, 4, 6
            // and 7, because the two "-" rows take up 3 and 5.
            const int before = int(out.size());
            if (raw == u"-") {
                out.push_back({});
                continue;
            }
            // The mark is cut from the caption and the number is one lower than usual. For TTr140F
            // with tag 4, four captions and a separator come before the marked entry, so it gets 5
            // instead of 6.
            if (raw.endsWith(QLatin1String("|0")))
                out.push_back({raw.left(raw.size() - 2), before});
            else
                out.push_back({raw, before + 1});
        }
        return out;
    }
    return {};
}

} // namespace MenuTree
