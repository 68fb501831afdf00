#include "production/contracts/Subcontract.h"

#include "core/Load.h"
#include "core/entry/TypedDate.h"
#include "core/PublicFunc.h"
#include "core/db/FbFetch.h"
#include "core/excel/Workbook.h"
#include "core/report/Report.h"
#include "production/JobRecord.h"
#include "production/contracts/ServiceContract.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QSqlField>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlQuery>
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace Subcontract {

namespace {

const QString kTerm = QStringLiteral(" ~ 검수합격일");
const QString kSubtitle = QStringLiteral("(TV,홍보영상,라디오,신문,잡지,온라인광고,제작분야)");
const QString kDue = QStringLiteral("세금계산서 발행일로부터 30일 이내");
const QString kServices = QStringLiteral("TV,홍보영상,라디오,인쇄,온라인광고,AI광고제작,AI컨설팅");

// A sheet written cell by cell: a block is merged before its text goes in, and the look of
// the whole sheet's font stays under every patch.
class TPen
{
public:
    explicit TPen(TWorksheet *s) : m_s(s) {}
    void put(const QString &address, const QString &text, const TCellFormat &extra = {})
    {
        const TCellRange r = *TCellRange::parse(address);
        if (r.row1 != r.row2 || r.col1 != r.col2)
            m_s->merge(r);
        m_s->setText(r.row1, r.col1, text);
        m_s->format(r, extra);
    }
    void widths(const std::vector<double> &w)
    {
        for (size_t i = 0; i < w.size(); ++i)
            m_s->setColumnWidth(int(i) + 1, w[i]);
    }
    void heights(int from, int to, double h)
    {
        for (int r = from; r <= to; ++r)
            m_s->setRowHeight(r, h);
    }
    void frame(const QString &address)
    {
        TCellFormat f;
        f.borderTop = f.borderBottom = f.borderLeft = f.borderRight = true;
        m_s->format(address, f);
    }
    TWorksheet *sheet() const { return m_s; }

private:
    TWorksheet *m_s;
};

TCellFormat align(THAlign a)
{
    TCellFormat f;
    f.hAlign = a;
    return f;
}
TCellFormat title()
{
    TCellFormat f = align(THAlign::Center);
    f.fontSize = 18;
    f.bold = true;
    return f;
}
TCellFormat bold()
{
    TCellFormat f;
    f.bold = true;
    return f;
}

void baseFont(TWorksheet *s)
{
    TCellFormat f;
    f.fontName = QStringLiteral("바탕체");
    f.fontSize = 10;
    s->format(QStringLiteral("A1:L100"), f);
}

// The two party blocks every sheet closes with, the own one carrying the seal.
void parties(TPen &p, int own, int vendorRow, const TDocValues &v, const QString &sealFile, bool *sealMissing)
{
    p.put(QStringLiteral("B%1").arg(own), QStringLiteral("     원사업자"));
    p.put(QStringLiteral("C%1").arg(own + 1), QStringLiteral("상    호 :"));
    p.put(QStringLiteral("E%1").arg(own + 1), v.own.name);
    p.put(QStringLiteral("C%1").arg(own + 2), QStringLiteral("주    소 :"));
    p.put(QStringLiteral("E%1").arg(own + 2), v.own.address);
    p.put(QStringLiteral("C%1").arg(own + 3), QStringLiteral("대표이사 :"));
    p.put(QStringLiteral("E%1").arg(own + 3), signature(v.own.representative));
    QString error;
    if (!placeSeal(p.sheet(), own + 3, 5, v.own.representative, sealFile, &error)) {
        if (!sealMissing)
            throw TDbError(error);
        *sealMissing = true;
    }
    p.put(QStringLiteral("B%1").arg(vendorRow), QStringLiteral("     수급사업자"));
    p.put(QStringLiteral("C%1").arg(vendorRow + 1), QStringLiteral("상    호 :"));
    p.put(QStringLiteral("E%1").arg(vendorRow + 1), v.vendor.name);
    p.put(QStringLiteral("C%1").arg(vendorRow + 2), QStringLiteral("주    소 :"));
    p.put(QStringLiteral("E%1").arg(vendorRow + 2), v.vendor.address);
    p.put(QStringLiteral("C%1").arg(vendorRow + 3), QStringLiteral("대표이사 :"));
    p.put(QStringLiteral("E%1").arg(vendorRow + 3), signature(v.vendor.representative));
}

void individualContract(TWorksheet *s, const TDocValues &v, const QString &sealFile, bool *sealMissing)
{
    TPen p(s);
    baseFont(s);
    p.widths({1.63, 7, 5, 4.13, 6, 1.75, 30, 19.5});
    p.heights(1, 2, 15);
    p.heights(3, 3, 16.5);
    p.heights(4, 4, 8.25);
    p.heights(5, 11, 17);
    p.heights(12, 12, 11.25);
    p.heights(13, 16, 23);
    p.heights(17, 50, 14);
    const TCellFormat c = align(THAlign::Center);
    p.put(QStringLiteral("A1:H2"), QStringLiteral("광고업 표준하도급 개별계약서"), title());
    p.put(QStringLiteral("A3:H3"), kSubtitle, c);
    const std::pair<const char *, QString> lines[] = {
        {"◇ Job No", v.jobno},
        {"◇ Project        명", v.title},
        {"◇ 계   약   기   간", v.contractDate + kTerm},
        {"◇ 목 적 물 납 기 일", v.receiptDate},
        {"◇ 광고주 시사예정일", v.previewDate},
        {"◇ 검수 완료(예정)일", v.inspectionDate},
        {"◇ 총  계약금액 지급", QStringLiteral("일금:") + amountPhrase(v.wjmt)},
    };
    int r = 5;
    for (const auto &[label, value] : lines) {
        p.put(QStringLiteral("B%1").arg(r), QString::fromUtf8(label));
        p.put(QStringLiteral("E%1").arg(r), QStringLiteral(": ") + value);
        ++r;
    }
    TCellFormat unit = align(THAlign::Right);
    unit.fontSize = 9;
    p.put(QStringLiteral("H12"), QStringLiteral("단위:원/부가세별도"), unit);
    p.put(QStringLiteral("B13:C13"), QStringLiteral("구      분"), c);
    p.put(QStringLiteral("D13:F13"), QStringLiteral("금    액"), c);
    p.put(QStringLiteral("G13"), QStringLiteral("지급기일"), c);
    p.put(QStringLiteral("H13"), QStringLiteral("지급방법"), c);
    p.put(QStringLiteral("B14:C14"), QStringLiteral("선 급 금＊"), c);
    p.put(QStringLiteral("D14:F14"), amountText(v.first));
    p.put(QStringLiteral("G14"), kDue, c);
    p.put(QStringLiteral("H14"), QStringLiteral("현    금"), c);
    p.put(QStringLiteral("B15:C15"), QStringLiteral("중 도 금  "), c);
    p.put(QStringLiteral("D15:F15"), amountText(v.interim));
    p.put(QStringLiteral("G15"), kDue, c);
    p.put(QStringLiteral("H15"), QStringLiteral("현금    %,어음    %"), c);
    p.put(QStringLiteral("B16:C16"), QStringLiteral("잔    금＊"), c);
    p.put(QStringLiteral("D16:F16"), amountText(v.balance), align(THAlign::Right));
    p.frame(QStringLiteral("B13:C16"));
    p.frame(QStringLiteral("D13:F16"));
    p.frame(QStringLiteral("G13:H16"));
    QStringList clauses = {
        QStringLiteral("＊계약금액이 2,000만원 이상인 경우, 총 계약금액의 10%이상을 선급금으로 지급한다."),
        QStringLiteral("＊잔금은 목적물 수령일로부터 60일 이내에 만기가 도래하는 어음 또는 현금으로 지급한다.")};
    p.put(QStringLiteral("B17"), clauses[0]);
    p.put(QStringLiteral("B18"), clauses[1]);
    p.put(QStringLiteral("B21"), QStringLiteral("◇ 계약이행보증금 :       원정/ 대금지급보증금          원정"));
    p.put(QStringLiteral("B22"), QStringLiteral("◇ 지식재산권 : 본 계약에 의거하여 산출된 모든 목적물에 대한 소유권과 저작권은"));
    p.put(QStringLiteral("B23"), QStringLiteral("   원 사업자에게 귀속된다.  단, 계약체결 이전부터 수급사업자에게 귀속된 지식 재산권은"));
    p.put(QStringLiteral("B24"), QStringLiteral("   수급사업자에게 귀속된다."));
    // Service jobs are inspected against their service description; every other job by the
    // advertiser's preview, which takes one line more.
    const QStringList inspection =
        v.letter == QLatin1String("S")
            ? QStringList{QStringLiteral("◇ 검수의 기준 및 방법 : 용역내역서 등 이행여부 및 기타 쌍방 협의한 기준(별첨)"),
                          QStringLiteral("◇ 하자담보책임"), QStringLiteral("  - 하자보수 보증금률 : 계약금액의  ( )%"),
                          QStringLiteral("  - 하자보수 보증금   :   금      원정"), QStringLiteral("  - 하자담보 책임기간")}
            : QStringList{QStringLiteral("◇ 검수의 기준 및 방법 : 원 사업자 및 광고주의 제작완성물 시사를 통해 검수하며"),
                          QStringLiteral("  광고주의 최종 시사통과시 합격으로 판정한다."),
                          QStringLiteral("  원 사업자가 목적물을 수령한 날로부터 10일 이내에 불합격 통지를 하지 않은경우."),
                          QStringLiteral("  합격한것으로 본다.."), QStringLiteral("◇ 검수 불합격 또는 매체 미집행시의 간접비 인정비율 : 10%"),
                          QStringLiteral("◇ 시안 및 기획료 :                      원정")};
    r = 25;
    for (const QString &line : inspection)
        p.put(QStringLiteral("B%1").arg(r++), line);
    const int n = r;
    p.put(QStringLiteral("B%1").arg(n), QStringLiteral("◇지체상금:지체일수 매1일마다 계약금액의 0.25%에 해당하는 금액을 하도급대금에서 공제한다."));
    p.put(QStringLiteral("B%1").arg(n + 1), QStringLiteral("◇제작 진행과정 중 변동되는 진행비 및 작업량등은 프로젝트 완료 후 정산하여 정산계약한다"));
    p.put(QStringLiteral("B%1").arg(n + 2), QStringLiteral("본 계약서에서 명시하지 않은 사항은 양 당사자가 기 체결한 기본계약서에서 정한바에 따른다."));
    p.put(QStringLiteral("B%1").arg(n + 3), QStringLiteral("당사자는 위 내용과 첨부된 산출물 내역서(견적서)에 의하여 당해 하도급 계약을 체결하고"));
    p.put(QStringLiteral("B%1").arg(n + 4), QStringLiteral("계약서 2부를 작성하여 기명 날인 후 각각 1부씩 보관한다."));
    p.put(QStringLiteral("A%1:H%1").arg(n + 6), v.contractDate, c);
    parties(p, n + 8, n + 13, v, sealFile, sealMissing);
    s->setGridlinesHidden(true);
}

void receiptCertificate(TWorksheet *s, const TDocValues &v, const QString &sealFile)
{
    TPen p(s);
    baseFont(s);
    p.widths({4, 7, 8, 1.5, 17.38, 14.38, 22.25});
    p.heights(1, 2, 20);
    p.heights(3, 3, 18.75);
    p.heights(4, 9, 27);
    p.heights(10, 11, 15);
    p.heights(12, 13, 22);
    p.heights(14, 15, 18);
    p.heights(16, 17, 16.5);
    p.heights(18, 30, 24);
    p.put(QStringLiteral("A1:G2"), QStringLiteral("목적물 수령 증명서"), title());
    TCellFormat eleven;
    eleven.fontSize = 11;
    s->format(QStringLiteral("A4:L32"), eleven);
    const std::pair<const char *, QString> lines[] = {
        {"◇ 수급사업어자", QStringLiteral(": ") + v.vendor.name},
        {"◇ 광   고  주", QStringLiteral(": ") + v.clnm},
        {"◇ J O B   N O", QStringLiteral(": ") + v.jobno},
        {"◇ Project 명", QStringLiteral(": ") + v.title},
        {"◇ 용 역 내 용", QStringLiteral(": ") + kServices},
        {"◇ 목적물납기일", QStringLiteral(":  ") + v.receiptDate},
        {"◇ 수  령  인", QStringLiteral(":  ") + v.officer},
    };
    int r = 4;
    for (const auto &[label, value] : lines) {
        p.put(QStringLiteral("B%1:C%1").arg(r), QString::fromUtf8(label));
        p.put(QStringLiteral("D%1:G%1").arg(r), value);
        ++r;
    }
    p.put(QStringLiteral("B12"), QStringLiteral("광고업 표준 하도급 계약서에 의거하여 상기 내용에 해당하는 완성품(용역)을"));
    p.put(QStringLiteral("B13"), QStringLiteral("수령 하였음을 증명 합니다."));
    p.put(QStringLiteral("A16:G16"), v.receiptDate, align(THAlign::Center));
    p.put(QStringLiteral("B25"), QStringLiteral("상기 목적물 수령증명서를 수령하였음을 증명합니다."));
    parties(p, 18, 27, v, sealFile, nullptr);
    // These two blocks carry their labels without the leading blanks of the contracts.
    p.put(QStringLiteral("B18"), QStringLiteral("원사업자"));
    p.put(QStringLiteral("B27"), QStringLiteral("수급사업자"));
    s->setGridlinesHidden(true);
}

void settlementContract(TWorksheet *s, const TDocValues &v, const TChangeLine &ch, const QString &sealFile)
{
    TPen p(s);
    baseFont(s);
    p.widths({1.63, 7, 5, 4.13, 7.88, 1.75, 21.38, 25.38});
    p.heights(1, 2, 20);
    p.heights(3, 3, 15);
    p.heights(4, 10, 20);
    p.heights(11, 11, 14);
    p.heights(12, 16, 23);
    p.heights(17, 40, 15);
    const TCellFormat c = align(THAlign::Center);
    p.put(QStringLiteral("A1:H2"), QStringLiteral("광고업 표준하도급 정산계약서"), title());
    p.put(QStringLiteral("A3:H3"), kSubtitle, c);
    TCellFormat boldLeft = bold();
    boldLeft.hAlign = THAlign::Left;
    p.put(QStringLiteral("B4"), QStringLiteral("<원계약내용>"), boldLeft);
    const std::pair<const char *, QString> lines[] = {
        {"◇ 원   계   약   명", v.title},
        {"◇ Job No", v.jobno},
        {"◇ 계   약   기   간", v.contractDate + QStringLiteral(" ~ ") + v.inspectionDate},
        {"◇ 목 적 물 납 기 일", v.receiptDate + QStringLiteral("      ◇ 광고주 시사예정일 : ") + v.previewDate},
        {"◇ 검수 완료(예정)일", v.inspectionDate},
        {"◇ 계   약   금   액", amountPhrase(ch.before)},
    };
    int r = 5;
    for (const auto &[label, value] : lines) {
        p.put(QStringLiteral("B%1").arg(r), QString::fromUtf8(label));
        p.put(QStringLiteral("E%1").arg(r), QStringLiteral(": ") + value);
        ++r;
    }
    p.put(QStringLiteral("B12"), QStringLiteral("<변경내역>"), bold());
    p.put(QStringLiteral("B13:E13"), QStringLiteral("구      분"), c);
    p.put(QStringLiteral("F13:G13"), QStringLiteral("변 경 전"), c);
    p.put(QStringLiteral("H13"), QStringLiteral("변 경 후"), c);
    auto orBlank = [](double amount) { return amount == 0 ? QStringLiteral(" ") : amountText(amount); };
    p.put(QStringLiteral("B14:E15"), QStringLiteral("계약금액(VAT별도)"), c);
    p.put(QStringLiteral("F14:G15"), orBlank(ch.before), align(THAlign::Right));
    p.put(QStringLiteral("H14:H15"), orBlank(ch.after), align(THAlign::Right));
    p.put(QStringLiteral("B16:E16"), QStringLiteral("변경사유"), c);
    p.put(QStringLiteral("F16:H16"), ch.reason, c);
    p.frame(QStringLiteral("B13:H16"));
    p.put(QStringLiteral("B18"), QStringLiteral("<변경내용>"), bold());
    p.put(QStringLiteral("B19"), QStringLiteral("첨부된 산출물 내역서(견적서)상의 과업범위와 같이 변경됨."));
    p.put(QStringLiteral("B22"), QStringLiteral("※ 본 계약서에 명시하지 않은 사항은 원 계약서에 따른다."));
    p.put(QStringLiteral("B24"), QStringLiteral("당사자는 위 내용과 첨부된 산출물 내역서(견적서)에 의하여 당해 하도급 계약을 체결하고"));
    p.put(QStringLiteral("B25"), QStringLiteral("계약서 2부를 작성하여 기명 날인 후 각각 1부씩 보관한다."));
    p.put(QStringLiteral("A27:H27"), v.inspectionDate, c);
    parties(p, 29, 34, v, sealFile, nullptr);
    s->setGridlinesHidden(true);
}

} // namespace

QString laterDate(const QVariant &date, int days)
{
    const QDate d = QDate::fromString(date.toString().trimmed(), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? d.addDays(days).toString(QStringLiteral("yyyy-MM-dd")) : QStringLiteral(" ");
}

namespace {

// A sum or a largest value that stays null while nothing was added, as the engine's are.
struct TMaybe {
    double value = 0;
    bool set = false;
    void add(double v) { value += v, set = true; }
    void max(double v) { value = set ? std::max(value, v) : v, set = true; }
    QVariant variant() const { return set ? QVariant(value) : QVariant(); }
};

// The engine compares texts as if the shorter one went on in blanks: "C0001 " is "C0001", and
// a code of blanks is no code. Codes are matched here without their trailing blanks, and
// texts compared the engine's way (by character, blanks filling the shorter one).
std::string_view unpadded(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}
QString unpadded(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s[n - 1] == QLatin1Char(' '))
        --n;
    return s.left(n);
}
int padCompare(std::string_view a, std::string_view b)
{
    for (size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
        const unsigned char x = i < a.size() ? a[i] : ' ', y = i < b.size() ? b[i] : ' ';
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}
int padCompare(const QString &a, const QString &b)
{
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const QChar x = i < a.size() ? a[i] : QLatin1Char(' '), y = i < b.size() ? b[i] : QLatin1Char(' ');
        if (x != y)
            return x < y ? -1 : 1;
    }
    return 0;
}
// The same for texts joined from pieces, without joining them.
int padCompare(const std::array<std::string_view, 4> &a, const std::array<std::string_view, 4> &b)
{
    size_t ai = 0, bi = 0, ao = 0, bo = 0;
    for (;;) {
        while (ai < a.size() && ao == a[ai].size())
            ++ai, ao = 0;
        while (bi < b.size() && bo == b[bi].size())
            ++bi, bo = 0;
        if (ai == a.size() && bi == b.size())
            return 0;
        const unsigned char x = ai < a.size() ? a[ai][ao++] : ' ', y = bi < b.size() ? b[bi][bo++] : ' ';
        if (x != y)
            return x < y ? -1 : 1;
    }
}

// Distinct texts numbered in the order first seen, each with the number of its text without
// trailing blanks: the codes of a large read are kept once each, not once per row.
class TCodes
{
public:
    int id(std::string_view s)
    {
        // Rows in a row often share a code: the last one is tried before the table.
        if (m_last >= 0 && std::string_view(m_texts[size_t(m_last)]) == s)
            return m_last;
        if (const auto it = m_raw.find(s); it != m_raw.end())
            return m_last = it->second;
        m_texts.emplace_back(s);
        const int n = int(m_texts.size()) - 1;
        m_raw.emplace(std::string_view(m_texts.back()), n);
        const std::string_view p = unpadded(std::string_view(m_texts.back()));
        auto it = m_plain.find(p);
        if (it == m_plain.end())
            it = m_plain.emplace(p, n).first;
        m_plainOf.push_back(it->second);
        return m_last = n;
    }
    // The number of the first text read that equals s without its trailing blanks; -1 if none.
    int plainFind(std::string_view s) const
    {
        const auto it = m_plain.find(unpadded(s));
        return it == m_plain.end() ? -1 : it->second;
    }
    int plain(int id) const { return m_plainOf[size_t(id)]; }
    std::string_view text(int id) const { return m_texts[size_t(id)]; }
    QString qtext(int id) const { return QString::fromUtf8(m_texts[size_t(id)].data(), qsizetype(m_texts[size_t(id)].size())); }
    // The text as one string shared by every row that shows it.
    const QString &shared(int id)
    {
        if (m_shared.size() <= size_t(id))
            m_shared.resize(m_texts.size());
        if (m_shared[size_t(id)].isNull())
            m_shared[size_t(id)] = qtext(id);
        return m_shared[size_t(id)];
    }
    int size() const { return int(m_texts.size()); }

private:
    std::deque<std::string> m_texts; // stable: the maps' keys point into them
    std::unordered_map<std::string_view, int> m_raw, m_plain;
    std::vector<int> m_plainOf;
    std::vector<QString> m_shared;
    int m_last = -1;
};

// A text column's bytes, false for a Null; read through Qt's driver the text is made into `keep`.
bool bytesOf(const FbFetch::TRows &r, int c, std::string_view *out, QByteArray *keep)
{
    if (r.isNull(c))
        return false;
    const char *d = nullptr;
    int n = 0;
    if (!r.bytes(c, &d, &n)) {
        *keep = r.text(c).toUtf8();
        d = keep->constData();
        n = int(keep->size());
    }
    *out = std::string_view(d, size_t(n));
    return true;
}

std::uint64_t pairKey(int a, int b) { return (std::uint64_t(std::uint32_t(a)) << 32) | std::uint32_t(b); }

// Numbers for keys of three numbers (codes already numbered), in the order first asked: a job
// and vendor, an item of one. One flat table rather than a node per key, as there may be a
// key for every line read.
class TKeyNumbers
{
public:
    // The key's number, and whether it was new.
    std::pair<int, bool> number(int a, int b, int c)
    {
        if (2 * (m_count + 1) > m_slots.size())
            grow();
        const size_t mask = m_slots.size() - 1;
        for (size_t i = hash(a, b, c) & mask;; i = (i + 1) & mask) {
            TSlot &s = m_slots[i];
            if (s.value < 0) {
                s = {a, b, c, int(m_count++)};
                return {s.value, true};
            }
            if (s.a == a && s.b == b && s.c == c)
                return {s.value, false};
        }
    }
    size_t size() const { return m_count; }

private:
    struct TSlot {
        int a = 0, b = 0, c = 0, value = -1;
    };
    static size_t hash(int a, int b, int c)
    {
        std::uint64_t h = pairKey(a, b) ^ (std::uint64_t(std::uint32_t(c)) * 0x9E3779B97F4A7C15ull);
        h = (h ^ (h >> 30)) * 0xBF58476D1CE4E5B9ull;
        h = (h ^ (h >> 27)) * 0x94D049BB133111EBull;
        return size_t(h ^ (h >> 31));
    }
    void grow()
    {
        std::vector<TSlot> old(std::max<size_t>(1024, m_slots.size() * 2));
        old.swap(m_slots);
        const size_t mask = m_slots.size() - 1;
        for (const TSlot &s : old)
            if (s.value >= 0)
                for (size_t i = hash(s.a, s.b, s.c) & mask;; i = (i + 1) & mask)
                    if (m_slots[i].value < 0) {
                        m_slots[i] = s;
                        break;
                    }
    }
    std::vector<TSlot> m_slots;
    size_t m_count = 0;
};

} // namespace

namespace {

// Values read for a list of codes: `sql` takes its condition on `column` at %1, and `take`
// sees every row read, which may hold codes beyond the list. With a prefix length, codes of
// letters and digits alone (which sort the same here and in the engine) that share their
// first `prefix` characters (a job's type and year) are read as one range of the key: one
// statement instead of a list of hundreds. Any other code is read through a bounded IN list.
template <typename F>
void readByCodes(const QString &sql, const QString &column, const QStringList &codes, int prefix, F &&take)
{
    auto plain = [](const QString &code) {
        if (code.isEmpty())
            return false;
        for (const QChar c : code)
            if (c.unicode() > 0x7f || !c.isLetterOrNumber())
                return false;
        return true;
    };
    QMap<QString, std::pair<QString, QString>> ranges; // prefix -> lowest and highest code
    QStringList listed;
    for (const QString &code : codes) {
        if (prefix == 0 || !plain(code)) {
            listed << code;
            continue;
        }
        auto it = ranges.find(code.left(prefix));
        if (it == ranges.end())
            ranges.insert(code.left(prefix), {code, code});
        else
            *it = {std::min(it->first, code), std::max(it->second, code)};
    }
    for (const auto &[low, high] : std::as_const(ranges)) {
        FbFetch::TRows r(sql.arg(column + QStringLiteral(" BETWEEN :p_low AND :p_high")), {{":p_low", low}, {":p_high", high}});
        while (r.next())
            take(r);
    }
    constexpr int kChunk = 200;
    for (qsizetype from = 0; from < listed.size(); from += kChunk) {
        TBinds binds;
        QStringList marks;
        for (qsizetype i = from; i < std::min(listed.size(), from + kChunk); ++i) {
            marks << QStringLiteral(":p_c%1").arg(i - from);
            binds.push_back({marks.back(), listed[i]});
        }
        FbFetch::TRows r(sql.arg(column + QStringLiteral(" IN (") + marks.join(QStringLiteral(", ")) + QLatin1Char(')')), binds);
        while (r.next())
            take(r);
    }
}

} // namespace

TRows rows(const TFilter &filter)
{
    const FbFetch::TSnapshot snapshot; // the lines, jobs and names of one moment
    // Every line of the jobs in the search, of any date: a row of the search is a job and
    // vendor with a line of the search; the counts and advances of a job and vendor run over
    // all its lines, the amounts of a row over those of the search. The lines of the period
    // come in one read by date, then only the lines of those jobs outside it, through the
    // index on job and date; names are read once per job and vendor afterwards. Codes are
    // the engine's: equal without their trailing blanks, and a vendor of blanks is none (such
    // lines make no row and count for none, so they are not read).
    TBinds rangeBinds;
    const QString range = ServiceContract::filterCondition(filter, QStringLiteral("gc_jsdt"), QStringLiteral("gc_krno"), QStringLiteral("gc_clcd"), &rangeBinds);
    struct TLine {
        int group;
        int krno, clcd, hmcd, hmno, sndt; // the texts as read; sndt -1 for a Null
        double amnt;
        bool hasAmnt, inSearch;
    };
    struct TGroup {
        int count = 0;
        int krno = -1, clcd = -1; // as the first line of the search has them
        int firstAdvance = -1;    // the earliest pay date of its direct and provisional lines
        bool inSearch = false;
    };
    TCodes krnos, clcds, hmcds, hmnos, sndts;
    std::vector<TLine> lines;
    std::vector<TGroup> groups; // job and vendor, in the order first read
    TKeyNumbers groupIndex;
    QByteArray keep[6];
    // A line in the row's columns from `at` on: job, vendor, item code, line, amount, pay
    // date, kind of payment.
    auto take = [&](FbFetch::TRows &l, bool inPeriod, int at = 0) {
        std::string_view krno, clcd, hmcd, hmno, sndt;
        if (!bytesOf(l, at + 1, &clcd, &keep[1]) || unpadded(clcd).empty())
            return;
        bytesOf(l, at + 0, &krno, &keep[0]);
        bytesOf(l, at + 2, &hmcd, &keep[2]);
        bytesOf(l, at + 3, &hmno, &keep[3]);
        const bool hasSndt = bytesOf(l, at + 5, &sndt, &keep[4]);
        TLine x{};
        x.krno = krnos.id(krno);
        x.clcd = clcds.id(clcd);
        x.hmcd = hmcds.id(hmcd);
        x.hmno = hmnos.id(hmno);
        x.sndt = hasSndt ? sndts.id(sndt) : -1;
        const auto [group, isNew] = groupIndex.number(krnos.plain(x.krno), clcds.plain(x.clcd), 0);
        if (isNew)
            groups.emplace_back();
        x.group = group;
        TGroup &g = groups[size_t(x.group)];
        ++g.count;
        if (hasSndt) {
            std::string_view ckcd;
            if (bytesOf(l, at + 6, &ckcd, &keep[5]) && (unpadded(ckcd) == "#" || unpadded(ckcd) == "*") &&
                (g.firstAdvance < 0 || padCompare(sndts.text(x.sndt), sndts.text(g.firstAdvance)) < 0))
                g.firstAdvance = x.sndt;
        }
        x.inSearch = inPeriod;
        if (inPeriod && !g.inSearch) {
            g.inSearch = true;
            g.krno = x.krno;
            g.clcd = x.clcd;
        }
        x.hasAmnt = !l.isNull(at + 4);
        x.amnt = x.hasAmnt ? l.number(at + 4) : 0;
        lines.push_back(x);
    };
    {
        // The period's lines are many and narrow, and the client library's cost goes by the
        // row fetched: a block of the engine's own language hands them over kPerRow to a row
        // (the columns of a row's lines one line after another; a line without a job ends the
        // lines). Its values come in as its own parameters, named as the condition names them,
        // which reads them with a blank after the colon (a name of the block, not a bound value).
        constexpr int kPerRow = 20;
        static const char *const columns[] = {"gc_krno", "gc_clcd", "gc_hmcd", "gc_hmno", "gc_amnt", "gc_sndt", "gc_ckcd"};
        constexpr int kColumns = int(std::size(columns));
        QStringList inputs, outputs, fetches;
        QString condition = range;
        for (const auto &[name, value] : rangeBinds) {
            const QString bare = name.mid(1);
            const char *column = bare == QLatin1String("p_type") ? "gc_krno" : bare == QLatin1String("p_wjcd") ? "gc_clcd" : "gc_jsdt";
            inputs << QStringLiteral("%1 TYPE OF COLUMN tr140t.%2 = %3").arg(bare, QLatin1String(column), name);
            condition.replace(name, QStringLiteral(": ") + bare);
        }
        for (int i = 0; i < kPerRow; ++i) {
            QStringList into, nulls;
            for (const char *c : columns) {
                outputs << QStringLiteral("%1_%2 TYPE OF COLUMN tr140t.%1").arg(QLatin1String(c)).arg(i);
                into << QStringLiteral("%1_%2").arg(QLatin1String(c)).arg(i);
            }
            for (int j = i; i > 0 && j < kPerRow; ++j)
                nulls << QStringLiteral("%1_%2 = NULL;").arg(QLatin1String(columns[0])).arg(j);
            fetches << QStringLiteral("FETCH c INTO %1; IF (ROW_COUNT = 0) THEN BEGIN %2 LEAVE; END")
                           .arg(into.join(QStringLiteral(", ")), i > 0 ? nulls.join(QLatin1Char(' ')) + QStringLiteral(" SUSPEND;") : QString());
        }
        const QString select = QStringLiteral("SELECT gc_krno, gc_clcd, gc_hmcd, gc_hmno, gc_amnt, gc_sndt, gc_ckcd FROM tr140t WHERE %1 AND gc_clcd <> ''");
        if (FbFetch::TRows::directNow()) {
            FbFetch::TRows l(QStringLiteral("EXECUTE BLOCK (%1) RETURNS (%2) AS "
                                            "DECLARE c CURSOR FOR (%3); BEGIN OPEN c; WHILE (1 = 1) DO BEGIN %4 SUSPEND; END CLOSE c; END")
                                 .arg(inputs.join(QStringLiteral(", ")), outputs.join(QStringLiteral(", ")), select.arg(condition),
                                      fetches.join(QLatin1Char(' '))),
                             rangeBinds);
            while (l.next())
                for (int i = 0; i < kPerRow && !l.isNull(i * kColumns); ++i)
                    take(l, true, i * kColumns);
        } else {
            // Through Qt's driver (inside a write) the lines come one to a row, as the write's
            // transaction sees them.
            FbFetch::TRows l(select.arg(range), rangeBinds);
            while (l.next())
                take(l, true);
        }
    }
    // The jobs of the search, each once and without trailing blanks.
    QStringList searchedJobs;
    {
        std::unordered_set<int> seen;
        for (const TGroup &g : groups)
            if (g.inSearch && seen.insert(krnos.plain(g.krno)).second)
                searchedJobs << unpadded(krnos.qtext(krnos.plain(g.krno)));
    }
    // The period's lines were all read above; what is left of a job lies before it, after it
    // or has no date. Each job is looked up on the job and date index alone, never through
    // every line before the period: job numbers of plain characters go as one text of
    // equal-width keys that the statement cuts into its rows of keys (up to the engine's
    // depth of recursion a statement), any other through a bounded list of keys.
    const QString rest = QStringLiteral("SELECT t.gc_krno, t.gc_clcd, t.gc_hmcd, t.gc_hmno, t.gc_amnt, t.gc_sndt, t.gc_ckcd FROM %1 "
                                        "JOIN tr140t t ON t.gc_krno = %2 "
                                        "AND (t.gc_jsdt < :p_from OR t.gc_jsdt > :p_to OR t.gc_jsdt IS NULL) AND t.gc_clcd <> ''");
    QStringList plainJobs, otherJobs;
    int width = 1;
    for (const QString &krno : std::as_const(searchedJobs)) {
        const bool plain = std::all_of(krno.begin(), krno.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7f; });
        (plain ? plainJobs : otherJobs) << krno;
        if (plain)
            width = std::max(width, int(krno.size()));
    }
    constexpr int kKeysPerRead = 1000; // the engine recurses at most 1024 deep
    for (qsizetype from = 0; from < plainJobs.size(); from += kKeysPerRead) {
        QString keys;
        for (qsizetype i = from; i < std::min(plainJobs.size(), from + kKeysPerRead); ++i)
            keys += plainJobs[i].leftJustified(width, QLatin1Char(' '));
        const QString text = QStringLiteral("CAST(:p_keys AS VARCHAR(32000) CHARACTER SET NONE)");
        FbFetch::TRows l(QStringLiteral("WITH RECURSIVE s (i) AS (SELECT 1 FROM rdb$database UNION ALL "
                                        "SELECT i + CAST(:p_width AS INTEGER) FROM s WHERE i + CAST(:p_width AS INTEGER) <= CHAR_LENGTH(%1)) ")
                                 .arg(text) +
                             rest.arg(QStringLiteral("s"), QStringLiteral("SUBSTRING(%1 FROM s.i FOR CAST(:p_width AS INTEGER))").arg(text)),
                         {{":p_keys", keys}, {":p_width", width}, {":p_from", filter.from}, {":p_to", filter.to}});
        while (l.next())
            take(l, false);
    }
    constexpr int kChunk = 200;
    for (qsizetype from = 0; from < otherJobs.size(); from += kChunk) {
        TBinds binds{{":p_from", filter.from}, {":p_to", filter.to}};
        QStringList keys;
        for (qsizetype i = from; i < std::min(otherJobs.size(), from + kChunk); ++i) {
            const QString n = QStringLiteral(":p_k%1").arg(i - from);
            keys << QStringLiteral("SELECT CAST(%1 AS VARCHAR(10)) AS k FROM rdb$database").arg(n);
            binds.push_back({n, otherJobs[i]});
        }
        FbFetch::TRows l(rest.arg(QLatin1Char('(') + keys.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(") s"), QStringLiteral("s.k")), binds);
        while (l.next())
            take(l, false);
    }
    // The lines of each job and vendor of the search together, counted into place, and within
    // one by item: the few lines of a job and vendor are sorted, never looked up in a table of
    // every item.
    std::vector<int> start(groups.size() + 1, 0), byGroup(lines.size());
    for (const TLine &x : lines)
        ++start[size_t(x.group) + 1];
    for (size_t g = 0; g < groups.size(); ++g)
        start[g + 1] += start[g];
    {
        std::vector<int> at(start.begin(), start.end() - 1);
        for (size_t i = 0; i < lines.size(); ++i)
            byGroup[size_t(at[size_t(lines[i].group)]++)] = int(i);
    }
    struct TSums {
        int tail = -1, sndt = -1; // the line of the greatest key, the earliest pay date
        TMaybe first, advance, amount;
    };
    std::vector<TSums> sums(groups.size());
    auto pieces = [&](const TLine &x) {
        return std::array<std::string_view, 4>{krnos.text(x.krno), clcds.text(x.clcd), hmcds.text(x.hmcd), hmnos.text(x.hmno)};
    };
    auto itemOf = [&](int line) { return pairKey(hmcds.plain(lines[size_t(line)].hmcd), hmnos.plain(lines[size_t(line)].hmno)); };
    for (size_t gi = 0; gi < groups.size(); ++gi) {
        if (!groups[gi].inSearch)
            continue;
        const auto from = byGroup.begin() + start[gi], to = byGroup.begin() + start[gi + 1];
        std::stable_sort(from, to, [&](int a, int b) { return itemOf(a) < itemOf(b); });
        const int firstAdvance = groups[gi].firstAdvance;
        const int firstDate = firstAdvance >= 0 && !unpadded(sndts.text(firstAdvance)).empty() ? sndts.plain(firstAdvance) : -1;
        TSums &g = sums[gi];
        for (auto run = from; run != to;) {
            auto end = run;
            while (end != to && itemOf(*end) == itemOf(*run))
                ++end;
            // The item's share of all advances (its lines with a pay date) and of the first
            // advance (its lines paid on the job and vendor's earliest advance date), over its
            // every line; each of its lines of the search takes them once more.
            TMaybe advance, first;
            for (auto i = run; i != end; ++i) {
                const TLine &x = lines[size_t(*i)];
                if (x.sndt < 0 || !x.hasAmnt || unpadded(sndts.text(x.sndt)).empty())
                    continue;
                advance.add(x.amnt);
                if (sndts.plain(x.sndt) == firstDate)
                    first.add(x.amnt);
            }
            for (auto i = run; i != end; ++i) {
                const TLine &x = lines[size_t(*i)];
                if (!x.inSearch)
                    continue;
                if (g.tail < 0 || padCompare(pieces(x), pieces(lines[size_t(g.tail)])) > 0)
                    g.tail = *i;
                if (first.set)
                    g.first.max(first.value);
                if (advance.set)
                    g.advance.add(advance.value);
                if (x.hasAmnt)
                    g.amount.add(x.amnt);
                if (x.sndt >= 0 && (g.sndt < 0 || padCompare(sndts.text(x.sndt), sndts.text(g.sndt)) < 0))
                    g.sndt = x.sndt;
            }
            run = end;
        }
    }
    // The rows in vendor and job number order: each vendor and job is ranked once, the rows
    // sorted by their ranks.
    std::vector<int> order, clcdRank(size_t(clcds.size()), -1), krnoRank(size_t(krnos.size()), -1);
    std::vector<QString> jobnos(size_t(krnos.size())); // by the job number as read
    std::vector<int> vendorIds, jobIds;                // without trailing blanks, each once
    for (size_t i = 0; i < groups.size(); ++i) {
        const TGroup &g = groups[i];
        if (!g.inSearch)
            continue;
        order.push_back(int(i));
        if (jobnos[size_t(g.krno)].isNull())
            jobnos[size_t(g.krno)] = JobRecord::displayForm(krnos.shared(g.krno));
        if (int &r = clcdRank[size_t(clcds.plain(g.clcd))]; r < 0)
            r = 0, vendorIds.push_back(clcds.plain(g.clcd));
        if (int &r = krnoRank[size_t(krnos.plain(g.krno))]; r < 0)
            r = 0, jobIds.push_back(krnos.plain(g.krno));
    }
    std::sort(vendorIds.begin(), vendorIds.end(), [&](int a, int b) { return padCompare(clcds.text(a), clcds.text(b)) < 0; });
    for (size_t r = 0; r < vendorIds.size(); ++r)
        clcdRank[size_t(vendorIds[r])] = int(r);
    std::vector<QString> plainJobnos(size_t(krnos.size()));
    for (int k : jobIds)
        plainJobnos[size_t(k)] = JobRecord::displayForm(unpadded(krnos.qtext(k)));
    std::sort(jobIds.begin(), jobIds.end(), [&](int a, int b) { return padCompare(plainJobnos[size_t(a)], plainJobnos[size_t(b)]) < 0; });
    for (size_t r = 0; r < jobIds.size(); ++r)
        krnoRank[size_t(jobIds[r])] = int(r);
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const TGroup &x = groups[size_t(a)], &y = groups[size_t(b)];
        return pairKey(clcdRank[size_t(clcds.plain(x.clcd))], krnoRank[size_t(krnos.plain(x.krno))]) <
               pairKey(clcdRank[size_t(clcds.plain(y.clcd))], krnoRank[size_t(krnos.plain(y.krno))]);
    });
    // Names and dates once per job and per vendor.
    struct TJob {
        QVariant gunm, jsnm, yydt, mjdt, jsdt, clnm;
        QString sidt, gsdt;
    };
    const QVariant noText{QMetaType(QMetaType::QString)};
    std::vector<TJob> jobValues(size_t(krnos.size()), TJob{noText, noText, noText, noText, noText, noText, laterDate(QVariant(), 1), laterDate(QVariant(), 9)});
    std::vector<QVariant> vendorNames(size_t(clcds.size()), noText);
    QStringList vendorCodes;
    for (int c : vendorIds)
        vendorCodes << unpadded(clcds.qtext(c));
    readByCodes(QStringLiteral("SELECT j.ga_krno, j.ga_desc, p.pe_name, j.ga_yydt, j.ga_mjdt, j.ga_jsdt, a.ad_clnm FROM tr110t j "
                               "LEFT JOIN pe101t p ON p.pe_sabn = j.ga_jssa LEFT JOIN client a ON a.ad_clcd = j.ga_clcd "
                               "WHERE %1"),
                QStringLiteral("j.ga_krno"), searchedJobs, 5, [&](FbFetch::TRows &r) {
                    std::string_view krno;
                    const int k = bytesOf(r, 0, &krno, &keep[0]) ? krnos.plainFind(krno) : -1;
                    if (k >= 0 && krnoRank[size_t(k)] >= 0)
                        jobValues[size_t(k)] = TJob{r.value(1), r.value(2), r.value(3), r.value(4), r.value(5), r.value(6),
                                                    laterDate(r.value(4), 1), laterDate(r.value(4), 9)};
                });
    readByCodes(QStringLiteral("SELECT ad_clcd, ad_clnm FROM client WHERE %1"), QStringLiteral("ad_clcd"), vendorCodes, 0, [&](FbFetch::TRows &r) {
        std::string_view clcd;
        const int c = bytesOf(r, 0, &clcd, &keep[0]) ? clcds.plainFind(clcd) : -1;
        if (c >= 0)
            vendorNames[size_t(c)] = r.value(1);
    });
    // A job and vendor has changes when a change line names them: which pairs have one is all
    // a row asks, read for the jobs of the search alone.
    std::unordered_set<std::uint64_t> changes;
    readByCodes(QStringLiteral("SELECT ct_krno, ct_wjcd FROM tr1401t WHERE %1"), QStringLiteral("ct_krno"), searchedJobs, 5, [&](FbFetch::TRows &r) {
        std::string_view krno, wjcd;
        if (!bytesOf(r, 0, &krno, &keep[0]) || !bytesOf(r, 1, &wjcd, &keep[1]))
            return;
        const int k = krnos.plainFind(krno), w = clcds.plainFind(wjcd);
        if (k >= 0 && w >= 0)
            changes.insert(pairKey(k, w));
    });

    static const QStringList names = {"TKEY", "JOBNO", "WJCD", "WJNM", "GUNM", "JSNM", "CNT", "SUNMT_ONE", "JUNGMT", "SUNMT_ALL",
                                      "JANMT", "IMGYMT", "WJMT", "SNDT", "YYDT", "MJDT", "SIDT", "GSDT", "JSDT", "PEGY", "JSGY", "KUBN", "CLNM"};
    static const QStringList numbers = {"CNT", "SUNMT_ONE", "JUNGMT", "SUNMT_ALL", "JANMT", "IMGYMT", "WJMT"};
    TRows out;
    for (const QString &n : names)
        out.fields.append(QSqlField(n, numbers.contains(n) ? QMetaType(QMetaType::Double) : QMetaType(QMetaType::QString)));
    const QString individual = QStringLiteral("개별계약"), settlement = QStringLiteral("정산계약"), blank = QStringLiteral(" "),
                  changed = QStringLiteral("OK"), unchanged = QString(QLatin1String(""));
    out.records.reserve(order.size());
    for (int i : order) {
        const TGroup &v = groups[size_t(i)];
        const TSums &g = sums[size_t(i)];
        const int krno = krnos.plain(v.krno), clcd = clcds.plain(v.clcd);
        const TJob &j = jobValues[size_t(krno)];
        const double wjmt = g.amount.value, adv = g.advance.value, first = g.first.value;
        const int cnt = v.count;
        // A settlement contract is due when advances were paid and the first was not the
        // plain tenth the contract asks for (a row with no amount at all never is that tenth).
        const bool noContract = !g.first.set || cnt == 1 || (g.amount.set && 10 * first == wjmt);
        const TLine &tail = lines[size_t(g.tail)];
        // The balances of a row with no amount at all are no number, as the engine's are.
        const QVariant balance = g.amount.set ? QVariant(wjmt - adv) : QVariant(), unpaid = g.amount.set ? QVariant(wjmt - first) : QVariant();
        out.records.push_back({krnos.shared(tail.krno) + clcds.shared(tail.clcd) + hmcds.shared(tail.hmcd) + hmnos.shared(tail.hmno),
                               jobnos[size_t(v.krno)], clcds.shared(v.clcd), vendorNames[size_t(clcd)], j.gunm, j.jsnm, double(cnt),
                               g.first.variant(), adv - first, g.advance.variant(), balance, unpaid, g.amount.variant(),
                               g.sndt >= 0 ? QVariant(sndts.shared(g.sndt)) : QVariant(), j.yydt, j.mjdt, j.sidt, j.gsdt, j.jsdt, individual,
                               noContract ? blank : settlement, changes.count(pairKey(krno, clcd)) ? changed : unchanged, j.clnm});
    }
    return out;
}

QSqlQuery detailLines(const QString &krno, const QString &wjcd)
{
    return Db::exec(QStringLiteral("SELECT gc_krno AS KRNO, gc_hmcd AS HMCD, cd_des2 AS HMNM, gc_hmno AS HMNO, gc_amnt AS AMNT, "
                                   "gc_vtkb AS VTKB, CASE WHEN gc_vtkb = '원' THEN -COALESCE(gc_givt, 0) ELSE gc_givt END AS JMMT, "
                                   "COALESCE(gc_amnt, 0) + CASE WHEN gc_vtkb = '원' THEN -COALESCE(gc_vamt, 0) ELSE COALESCE(gc_vamt, 0) END "
                                   "+ CASE WHEN gc_vtkb = '원' THEN -COALESCE(gc_givt, 0) ELSE COALESCE(gc_givt, 0) END AS SUMT, "
                                   "gc_clcd AS WJCD, ad_clnm AS WJNM, "
                                   "TRIM(CASE WHEN gc_ckcd = '#' THEN '직불' WHEN gc_ckcd = '*' THEN '가지급' "
                                   "WHEN gc_ckcd IS NULL OR gc_ckcd = '' THEN '정산' ELSE '' END) AS KUBN, "
                                   "TRIM(CASE WHEN gc_sngb = '1' THEN '선지급' ELSE '미지급금' END) AS SNKU, gc_sndt AS SNDT, "
                                   "gc_jymd AS JYDT, gc_youl AS YOUL "
                                   "FROM tr140t LEFT JOIN client ON ad_clcd = gc_clcd LEFT JOIN tr010t ON cd_iden = '3' AND cd_code = gc_hmcd "
                                   "WHERE gc_krno = :p_krno AND gc_clcd = :p_wjcd ORDER BY gc_hmcd, gc_hmno"),
                    {{":p_krno", krno}, {":p_wjcd", wjcd}});
}

QString dateToHangul(const QString &d)
{
    // Printed from the date read: a stored text that is no date ("2026-13-01") prints nothing.
    const std::optional<QDate> date = TypedDate::read(d);
    if (!date)
        return {};
    return date->toString(QStringLiteral("yyyy")) + QStringLiteral("년 ") + date->toString(QStringLiteral("MM")) + QStringLiteral("월 ") +
           date->toString(QStringLiteral("dd")) + QStringLiteral("일");
}

QString amountText(double amount) { return ServiceContract::figure(amount); }

QString amountPhrase(double amount) { return ServiceContract::amountWords(amount) + QLatin1Char('(') + ServiceContract::wonSign() + amountText(amount) + QStringLiteral(") 부가세별도"); }

QString signature(const QString &representative) { return representative + QString(13, QLatin1Char(' ')) + QStringLiteral("(인)"); }

TChangeLine changeLine(const QString &krno, const QString &wjcd)
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ct_sauu, ct_amt1, ct_amt2 FROM tr1401t WHERE ct_krno = :p_krno AND ct_wjcd = :p_wjcd "
                                          "AND ct_ilno = '01' ORDER BY ct_lino"),
                           {{":p_krno", krno}, {":p_wjcd", wjcd}});
    if (!Db::next(q))
        return {};
    return {q.value(0).toString(), q.value(1).toDouble(), q.value(2).toDouble()};
}

TDocValues docValues(const TRowFields &r, const TParty &own)
{
    TDocValues v;
    v.jobno = r.jobno;
    v.krno = JobRecord::fromDisplay(r.jobno);
    v.letter = r.jobno.left(1);
    v.clnm = r.clnm;
    v.wjcd = r.wjcd;
    v.vendor = ServiceContract::vendorParty(r.wjcd);
    v.own = own;
    v.title = r.gunm;
    v.officer = r.jsnm;
    v.contractDate = dateToHangul(r.yydt);
    v.receiptDate = dateToHangul(r.mjdt);
    v.previewDate = dateToHangul(r.sidt);
    v.inspectionDate = dateToHangul(r.gsdt);
    v.wjmt = r.wjmt;
    v.first = r.first;
    v.interim = r.interim;
    v.balance = r.balance;
    v.hasChanges = r.kubn == QLatin1String("OK");
    return v;
}

bool placeSeal(TWorksheet *s, int row, int col, const QString &name, const QString &sealFile, QString *error)
{
    if (sealFile.isEmpty()) {
        *error = msgSeal();
        return false;
    }
    // A picture hangs from a cell's corner downwards, so a seal reaching above its row is
    // anchored in the rows above it, as far up as the 15 points take it.
    double down = -15;
    int anchor = row;
    while (down < 0 && anchor > 1) {
        --anchor;
        const double h = s->rowHeight(anchor);
        down += h > 0 ? h : 15;
    }
    down = std::max(0.0, down);
    const double right = name.size() + 100;
    constexpr int kSize = 50 * 4 / 3;
    return s->insertPicture(anchor, col, sealFile, kSize, kSize, error, int(right * 4 / 3), int(down * 4 / 3));
}

std::shared_ptr<TWorkbook> workbook(const TDocValues &v, const TChangeLine &change, const QString &sealFile, bool *sealMissing)
{
    auto book = TWorkbook::create();
    // The tabs in their final order, the first one the new workbook's "Sheet1": the
    // settlement contract when there is one, the receipt certificate, the contract.
    TWorksheet *settlement = nullptr, *receipt = nullptr;
    if (v.hasChanges) {
        book->renameSheet(0, QStringLiteral("하도급정산계약서"));
        settlement = book->sheet(0);
        receipt = book->addSheet(QStringLiteral("목적물수령증명서"));
    } else {
        book->renameSheet(0, QStringLiteral("목적물수령증명서"));
        receipt = book->sheet(0);
    }
    TWorksheet *individual = book->addSheet(QStringLiteral("하도급개별계약서"));
    *sealMissing = false;
    individualContract(individual, v, sealFile, sealMissing);
    receiptCertificate(receipt, v, sealFile);
    if (settlement)
        settlementContract(settlement, v, change, sealFile);
    book->setActiveSheet(0);
    return book;
}

QString nameRefusal(const QString &title, const QString &vendorName)
{
    static const QString nine = QStringLiteral("/\\:*?\"<>|");
    const std::pair<QString, QString> checks[] = {{title, QStringLiteral("건명")}, {vendorName, QStringLiteral("외주처명")}};
    for (const auto &[text, what] : checks) {
        for (QChar ch : text)
            if (nine.contains(ch))
                return QStringLiteral("체크 한 데이터 %1에 [ / \\ : * ? \" < > | ] 이 9개문자가 들어 있으면 안됩니다.").arg(what);
        for (QChar ch : text)
            if (ch.category() == QChar::Other_Control)
                return QStringLiteral("체크 한 데이터 %1에 제어문자가 들어 있으면 안됩니다.").arg(what);
    }
    if ((vendorName + QLatin1Char('_') + title + QStringLiteral(".xlsx")).toUtf8().size() > 255)
        return QStringLiteral("체크 한 데이터 외주처명과 건명이 너무 길어 파일 이름이 될 수 없습니다.");
    return {};
}

QString folderRefusal(const QString &folder)
{
    const QString f = folder.trimmed();
    if (folder.isEmpty())
        return QStringLiteral("엑셀 저장 폴더를 선택 해 주세요.!");
    if (f == QLatin1String("C:\\") || QDir(f).isRoot())
        return QStringLiteral("[%1] 드라이브에는 저장 할 수 없습니다.").arg(f);
    if (!QFileInfo(f).isDir())
        return QStringLiteral("엑셀 저장경로가 없습니다.");
    return {};
}

QString fileName(const TDocValues &v, QStringList *taken)
{
    QString base = v.vendor.name + QLatin1Char('_') + v.title;
    // Two rows of one vendor and title would give one file; the later one carries its job.
    if (taken->contains(base))
        base += QLatin1Char('_') + v.jobno;
    taken->append(base);
    return base + QStringLiteral(".xlsx");
}

void fillPages(TReport &rep, const TDocValues &v, const TChangeLine &ch, const QString &sealFile, int copies)
{
    auto set = [&](const char *name, const QString &text) { rep.setMemoText(QString::fromLatin1(name), text); };
    auto blankZero = [](double amount) { return amount == 0 ? QStringLiteral(" ") : amountText(amount); };
    const QString own = signature(v.own.representative), theirs = signature(v.vendor.representative);
    set("p_jobnoA", v.jobno);
    set("p_geyk", v.title);
    set("P_gstdt", v.contractDate + kTerm);
    set("p_mjkl", v.receiptDate);
    set("p_sisa", v.previewDate);
    set("p_endt", v.inspectionDate);
    set("p_amntA", QStringLiteral("일금:") + amountPhrase(v.wjmt));
    set("P_valid1", kDue);
    set("P_valid11", kDue);
    set("p_gemt", blankZero(v.first));
    set("p_gjmt1", blankZero(v.interim));
    set("p_janmt", blankZero(v.balance));
    set("p_yygedt", v.contractDate);
    set("p_c_clnm", v.own.name);
    set("p_c_addr", v.own.address);
    set("p_c_name", v.own.representative);
    set("p_w_clnm", v.vendor.name);
    set("p_w_addr", v.vendor.address);
    set("p_w_name", theirs);
    set("p_wjnm3", v.vendor.name + QStringLiteral(" 귀하"));
    set("p_clnm3", v.clnm);
    set("p_jobno3", v.jobno);
    set("p_project3", v.title);
    set("p_manager3", v.officer);
    set("P_mjkl3", v.receiptDate);
    set("P_sudt31", v.receiptDate);
    set("p_c_clnm3", v.own.name);
    set("p_c_addr3", v.own.address);
    set("p_c_name3", own);
    set("p_w_clnm3", v.vendor.name);
    set("p_w_addr3", v.vendor.address);
    set("p_w_name3", theirs);
    if (v.hasChanges) {
        set("p_btitle4", kSubtitle);
        set("p_geyk4", v.title);
        set("p_jobno4", v.jobno);
        set("p_gstdt4", v.contractDate + kTerm);
        set("p_mikl4", v.receiptDate);
        set("p_sisa4", v.previewDate);
        set("p_endt4", v.inspectionDate);
        set("p_sauu4", ch.reason);
        set("p_gymt4", amountPhrase(ch.before));
        set("p_amnt4", amountText(ch.before));
        set("p_amnt41", amountText(ch.after));
        set("p_yygedt4", v.inspectionDate);
        set("p_c_clnm4", v.own.name);
        set("p_c_addr4", v.own.address);
        set("p_c_name4", v.own.representative);
        set("p_w_clnm4", v.vendor.name);
        set("p_w_addr4", v.vendor.address);
        set("p_w_name4", theirs);
    }
    for (const char *seal : {"P_c_seal", "P_c_seal3", "P_c_seal4"})
        if (TPictureView *pic = rep.findPicture(QString::fromLatin1(seal)); pic && !sealFile.isEmpty() && !pic->loadFromFile(sealFile))
            pic->clear();
    for (const auto &page : rep.pages()) {
        if (page->name == QLatin1String("Page2"))
            page->visible = false;
        else if (page->name == QLatin1String("Page4"))
            page->visible = v.hasChanges;
        page->copies = copies;
    }
}

} // namespace Subcontract
