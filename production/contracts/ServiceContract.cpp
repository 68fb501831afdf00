/*
 * Turns the settlement lines of a job and vendor into a service contract, a receipt certificate
 * and an Excel sheet of the contract. searchSql builds the query for the list; a row chosen from
 * it goes to contract, which gathers the payment schedule, the amounts in words and both parties
 * into one TContract. fillContractPage, fillCertificatePage and contractWorkbook only lay that
 * object out, so the printed page and the sheet show the same figures. The certificate also takes
 * the details certificateVendor reads. No exception is caught here, so a failed read is the
 * caller's to handle.
 */
#include "production/contracts/ServiceContract.h"

#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/PublicFuncMoney.h"
#include "core/PublicFuncTraffic.h"
#include "core/excel/Workbook.h"
#include "core/report/Report.h"
#include "core/report/ReportLogo.h"

#include <QSqlQuery>

namespace ServiceContract {

namespace {

// "一金" is written with the compatibility ideograph of 金 (U+F90A) the contract forms use;
// the backslash is what Korean fonts draw as the won sign.
const QString kIlgeum = QString(QChar(0x4E00)) + QChar(0xF90A);
const QString kWon = QStringLiteral("\\");

} // namespace

QString ilgeum() { return kIlgeum; }
QString wonSign() { return kWon; }

// An amount outside the range TMoney accepts gives empty words, and the forms then show the figure
// alone.
QString amountWords(double amount)
{
    // The words name the whole won that the figure beside them shows (a half won up, as the
    // figure prints it), so a stored fraction never leaves the amount unwritten.
    if (!TMoney::inRange(amount))
        return {};
    return TPublicFUNC::NumHangul(TMoney::round(amount, TRound::HalfUp), false);
}

namespace {

// An instalment's words: "영" for a blank instalment.
QString words(double amount) { return amount == 0 ? QStringLiteral("영") : amountWords(amount); }

// An instalment's amount text; a zero amount leaves the form to be filled in by hand.
QString instalment(double amount, const QString &inWords, const QString &afterIlgeum)
{
    // afterIlgeum counts only for a zero amount: the printed page passes one space and the sheet
    // eleven, to suit their layouts. The 13 blanks between the won sign and the bracket are the
    // room for a handwritten figure.
    if (amount == 0)
        return kIlgeum + afterIlgeum + QStringLiteral("영원整(") + kWon + QString(13, QLatin1Char(' ')) + QLatin1Char(')');
    return kIlgeum + QLatin1Char(' ') + inWords + QLatin1Char('(') + kWon + figure(amount) + QLatin1Char(')');
}

QString trimmed(const QVariant &v) { return v.toString().trimmed(); }

} // namespace

// Builds the WHERE text shared by the contract list and the change search. The column names are
// pasted into the SQL, so they must be fixed names from the code, while the user's values travel
// as binds. The list in *binds is replaced, not extended: a caller with binds of its own must add
// them afterwards.
QString filterCondition(const TFilter &f, const QString &dateColumn, const QString &krnoColumn, const QString &vendorColumn, TBinds *binds)
{
    // Both bounds are included.
    QString where = dateColumn + QStringLiteral(" BETWEEN :p_from AND :p_to");
    *binds = {{":p_from", f.from}, {":p_to", f.to}};
    // An empty type and "T" both mean all types, so neither adds a condition. The clause and its
    // bind are added together, which keeps the placeholders and the bind list in step; the vendor
    // below works the same way.
    if (!f.type.isEmpty() && f.type != QLatin1String("T")) {
        where += QStringLiteral(" AND SUBSTRING(%1 FROM 1 FOR 1) = :p_type").arg(krnoColumn);
        binds->push_back({":p_type", f.type});
    }
    if (!f.wjcd.isEmpty()) {
        where += QStringLiteral(" AND %1 = :p_wjcd").arg(vendorColumn);
        binds->push_back({":p_wjcd", f.wjcd});
    }
    return where;
}

QString searchSql(const TFilter &f, TBinds *binds)
{
    // One row per shown job number and vendor; the job's own values are the same on every
    // line, so their greatest is the job's.
    const QString where = filterCondition(f, QStringLiteral("gc_jymd"), QStringLiteral("gc_krno"), QStringLiteral("gc_clcd"), binds);
    // The period, type and vendor conditions sit in the inner query, so AMNT sums only the lines
    // that pass them. The shown number takes the first ten characters of the key, as "G202403001"
    // becomes "G-2024-03-001"; longer keys alike in those ten fall into one row, and TKEY is the
    // greatest of them. The sort positions 3, 4, 7 and 2 are WJCD, WJNM, STDT and JOBNO, so a
    // column added in between shifts them.
    return QStringLiteral(
               "SELECT MAX(krno) AS TKEY, jobno AS JOBNO, wjcd AS WJCD, wjnm AS WJNM, MAX(jbnm) AS JBNM, SUM(amnt) AS AMNT, "
               "MAX(stdt) AS STDT, MAX(jsdt) AS JSDT, MAX(sznm) AS SZNM FROM ("
               "SELECT gc_krno AS krno, SUBSTRING(gc_krno FROM 1 FOR 1) || '-' || SUBSTRING(gc_krno FROM 2 FOR 4) || '-' || "
               "SUBSTRING(gc_krno FROM 6 FOR 2) || '-' || SUBSTRING(gc_krno FROM 8 FOR 3) AS jobno, gc_clcd AS wjcd, ad_clnm AS wjnm, "
               "ga_desc AS jbnm, gc_amnt AS amnt, ga_ordt AS stdt, gc_jymd AS jsdt, cd_des2 AS sznm "
               "FROM tr140t LEFT JOIN client ON ad_clcd = gc_clcd LEFT JOIN tr110t ON ga_krno = gc_krno "
               "LEFT JOIN tr010t ON cd_iden = '2' AND cd_code = ga_sjcd WHERE %1) l "
               "GROUP BY jobno, wjcd, wjnm ORDER BY 3, 4, 7, 2")
        .arg(where);
}

// Splits the contract amount into advance, interim and balance by the dates in gc_sndt. The
// earliest date's sum is the advance, all later dates together are the interim, and the rest is
// the balance. For a contract of 1,000,000 with 300,000 on 2024-01-10, 200,000 on 2024-02-10 and
// 100,000 on 2024-03-10, the advance is 300,000, the interim 300,000 dated 2024-03-10 and the
// balance 400,000.
TSchedule schedule(const QString &krno, const QString &wjcd, const QString &from, const QString &to, double contractAmount)
{
    TSchedule s;
    // The ordering matters, because the loop takes the first row as the advance. Lines of one date
    // are summed by the grouping, so two payments on the first day make one advance.
    QSqlQuery q = Db::exec(QStringLiteral("SELECT gc_sndt, SUM(gc_amnt) FROM tr140t WHERE gc_krno = :p_krno AND gc_clcd = :p_wjcd "
                                          "AND gc_ckcd IN ('*', '#') AND gc_jymd BETWEEN :p_from AND :p_to "
                                          "GROUP BY gc_sndt ORDER BY gc_sndt"),
                           {{":p_krno", krno}, {":p_wjcd", wjcd}, {":p_from", from}, {":p_to", to}});
    bool first = true;
    while (Db::next(q)) {
        const double amount = q.value(1).toDouble();
        if (first) {
            s.advance = amount;
            s.advanceDate = q.value(0).toString();
            first = false;
        } else {
            s.interim += amount;
            // Overwritten by each later row, so the interim shows the last of its dates.
            s.interimDate = q.value(0).toString();
        }
    }
    // Without matching lines this is the whole contract amount; payments above the contract make
    // it negative.
    s.balance = contractAmount - s.advance - s.interim;
    return s;
}

// Expects "YYYY-MM-DD" and cuts by position. Going through a number drops the leading zero, so
// "2024-03-05" gives "2024", "3" and "5". An empty date gives an empty year but "0" for month and
// day, so a caller that wants blanks must not pass one.
TDateParts dateParts(const QString &date)
{
    auto number = [&](int from) { return QString::number(date.mid(from, 2).toInt()); };
    return {date.left(4), number(5), number(8)};
}

// The gap goes after the year and month signs: one space gives "2024년 3월 5일", and the sheet uses
// two where it needs a wider date.
QString writtenDate(const QString &date, const QString &gap)
{
    const TDateParts p = dateParts(date);
    return p.year + QStringLiteral("년") + gap + p.month + QStringLiteral("월") + gap + p.day + QStringLiteral("일");
}

QString figure(double amount) { return TReport::formatFloat(QStringLiteral("###,###"), amount); }

// Fills the object the three layouts read. from and to should be the bounds the row was searched
// with, so that the schedule covers the same lines as row.amount; with other bounds the balance
// would mix two periods.
TContract contract(const TRow &row, const QString &from, const QString &to)
{
    TContract c;
    c.row = row;
    c.words = amountWords(row.amount);
    c.endDate = TPublicFUNC::Get_Last_Date(row.jsdt);
    c.typeName = TTraffic::Get_tpcd_Value(row.tkey.left(1));
    c.title = QStringLiteral("용역 계약서(") + c.typeName + QStringLiteral(") 제작");
    // Must come before the three word fields, which are made from its amounts.
    c.pay = schedule(row.tkey, row.wjcd, from, to, row.amount);
    c.advanceWords = words(c.pay.advance);
    c.interimWords = words(c.pay.interim);
    c.balanceWords = words(c.pay.balance);
    c.agency = agencyParty();
    c.vendor = vendorParty(row.wjcd);
    return c;
}

TParty agencyParty()
{
    TCompany co;
    co.Load();
    // Only the name is trimmed, as the forms join it directly to the words that follow.
    return {co.Rclnm.trimmed(), co.Raddr, co.Rname};
}

TParty vendorParty(const QString &wjcd)
{
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_clnm, ad_juso1, ad_juso2, ad_name FROM client WHERE ad_clcd = :p_clcd"),
                           {{":p_clcd", wjcd}});
    // An unknown vendor code is not an error: the party comes back empty and the signature block
    // prints without a name.
    if (!Db::next(q))
        return {};
    // The outer trim removes the joining space when one half of the address is empty.
    return {trimmed(q.value(0)), (q.value(1).toString() + QLatin1Char(' ') + q.value(2).toString()).trimmed(), trimmed(q.value(3))};
}

void fillContractPage(TReport &rep, const TContract &c)
{
    // The contract runs from the row's start date to c.endDate, which is worked out from the
    // settlement date and also serves as the delivery date below.
    const QString term = writtenDate(c.row.stdt, QStringLiteral(" ")) + QStringLiteral(" ~ ") + writtenDate(c.endDate, QStringLiteral(" "));
    rep.setMemoText(QStringLiteral("FR_title"), c.title);
    rep.setMemoText(QStringLiteral("FR_desc"), c.row.desc);
    rep.setMemoText(QStringLiteral("FR_Company"), c.agency.name + QStringLiteral(" (이하 \"갑\"이라 함) 와(과)"));
    rep.setMemoText(QStringLiteral("FR_wjnm"), c.row.wjnm + QStringLiteral(" (이하 \"을\"이라 함) 은(는) 광고업종"));
    rep.setMemoText(QStringLiteral("FR_term"), term);
    rep.setMemoText(QStringLiteral("FR_duedate"), writtenDate(c.endDate, QStringLiteral(" ")));
    rep.setMemoText(QStringLiteral("FR_seramnt"), kIlgeum + QLatin1Char(' ') + c.words + QLatin1Char('(') + kWon + figure(c.row.amount) +
                                                      QStringLiteral(") (부가세별도)"));
    struct TLine {
        const char *amount, *year, *month, *day;
        double value;
        QString inWords, date;
    };
    // Ties the memo names of the three instalments to their values. The schedule holds no date for
    // the balance, so it takes the end of the contract.
    const TLine lines[] = {
        {"FR_sunamnt", "FR_Syear", "FR_Smnth", "FR_Sday", c.pay.advance, c.advanceWords, c.pay.advanceDate},
        {"FR_Googamnt", "FR_Gyear", "FR_Gmnth", "FR_Gday", c.pay.interim, c.interimWords, c.pay.interimDate},
        {"FR_Janamnt", "FR_Jyear", "FR_Jmnth", "FR_Jday", c.pay.balance, c.balanceWords, c.endDate},
    };
    for (const TLine &l : lines) {
        rep.setMemoText(QString::fromLatin1(l.amount), instalment(l.value, l.inWords, QStringLiteral(" ")));
        // A zero instalment gets empty date parts, leaving the date to be written by hand like the
        // amount; dateParts on its empty date would print "0" for month and day.
        const TDateParts p = l.value == 0 ? TDateParts{} : dateParts(l.date);
        rep.setMemoText(QString::fromLatin1(l.year), p.year);
        rep.setMemoText(QString::fromLatin1(l.month), p.month);
        rep.setMemoText(QString::fromLatin1(l.day), p.day);
    }
    rep.setMemoText(QStringLiteral("FR_Company2"), c.agency.name + QStringLiteral(" 본사"));
    const TDateParts x = dateParts(c.endDate);
    rep.setMemoText(QStringLiteral("FR_Xyear"), x.year);
    rep.setMemoText(QStringLiteral("FR_Xmnth"), x.month);
    rep.setMemoText(QStringLiteral("FR_Xday"), x.day);
    rep.setMemoText(QStringLiteral("FR_Company3"), c.agency.name);
    rep.setMemoText(QStringLiteral("FR_comaddr"), c.agency.address);
    rep.setMemoText(QStringLiteral("FR_comname"), c.agency.representative);
    // The signature block uses the client record, while the opening sentence above uses the vendor
    // name of the list row.
    rep.setMemoText(QStringLiteral("FR_wjnm2"), c.vendor.name);
    rep.setMemoText(QStringLiteral("FR_wjnmaddr"), c.vendor.address);
    rep.setMemoText(QStringLiteral("FR_wjnmname"), c.vendor.representative);
}

TCertificateVendor certificateVendor(const QString &wjcd)
{
    // The bank columns belong to the read: a client table without them cannot give the form.
    QSqlQuery q = Db::exec(QStringLiteral("SELECT ad_clnm, ad_saup, ad_name, ad_juso1, ad_juso2, ad_phon, ad_bknm, ad_bkno "
                                          "FROM client WHERE ad_clcd = :p_clcd"),
                           {{":p_clcd", wjcd}});
    TCertificateVendor v;
    if (Db::next(q)) {
        v.saup = q.value(1).toString();
        // This is ad_name, the person who signs; the vendor's business name on the certificate
        // comes from the list row. Without a client row the fields stay empty.
        v.name = q.value(2).toString();
        v.address = q.value(3).toString() + QLatin1Char(' ') + q.value(4).toString();
        v.phone = q.value(5).toString();
    }
    return v;
}

// Fills the memos whose names carry a B, apart from those of the contract page, so one template
// can hold both pages.
void fillCertificatePage(TReport &rep, const TContract &c, const TCertificateVendor &v)
{
    rep.setMemoText(QStringLiteral("FR_titleB"), QStringLiteral("물품검수 및 수령 확인서"));
    rep.setMemoText(QStringLiteral("FR_companyB1"), c.agency.name);
    rep.setMemoText(QStringLiteral("FR_companyB3"), c.agency.name);
    rep.setMemoText(QStringLiteral("FR_companyB2"), c.agency.name + QStringLiteral(" (이하 \"갑\"이라 함) 와(과)"));
    rep.setMemoText(QStringLiteral("FR_wjnmB1"), c.row.wjnm);
    rep.setMemoText(QStringLiteral("FR_wjnmB2"), c.row.wjnm);
    rep.setMemoText(QStringLiteral("FR_saupB"), v.saup);
    rep.setMemoText(QStringLiteral("FR_addrB"), v.address);
    rep.setMemoText(QStringLiteral("FR_wjnmnameB1"), v.name);
    rep.setMemoText(QStringLiteral("FR_wjnmphoneB"), v.phone);
    rep.setMemoText(QStringLiteral("FR_jobnoB"), c.row.jobno);
    rep.setMemoText(QStringLiteral("FR_descB"), c.row.desc);
    rep.setMemoText(QStringLiteral("FR_sizeB"), c.row.size);
    rep.setMemoText(QStringLiteral("FR_wjmtB"), figure(c.row.amount) + QStringLiteral("원"));
    // The two dates go in as they are stored, not in the written form the contract page uses.
    rep.setMemoText(QStringLiteral("FR_testdtB"), c.row.stdt);
    rep.setMemoText(QStringLiteral("FR_givedtB"), c.endDate);
    rep.setMemoText(QStringLiteral("FR_ceoB"), c.agency.representative + QStringLiteral("       (인)"));
    rep.setMemoText(QStringLiteral("FR_wjnmnameB2"), v.name + QStringLiteral("       (인)"));
    // The certificate has a logo picture of its own; filling "Flogo" does not reach it.
    ReportLogo::fill(rep, QStringLiteral("FlogoB"));
}

// Excel allows 31 characters in a sheet name. The vendor is cut, not the number, so for place 12
// at most 29 characters of the vendor stay and two sheets of one long-named vendor still differ.
QString sheetName(const QString &vendor, int place)
{
    const QString n = QString::number(place);
    return vendor.left(31 - n.size()) + n;
}

std::shared_ptr<TWorkbook> contractWorkbook(const TContract &c, const QString &name)
{
    auto book = TWorkbook::create();
    // The sheet belongs to the book, so this pointer is good only while the book lives.
    TWorksheet *s = book->activeSheet();
    book->renameSheet(0, name);
    s->setColumnWidth(1, 3.75);
    s->setColumnWidth(8, 19.13);
    for (int r = 1; r <= 37; ++r)
        s->setRowHeight(r, r <= 3 ? 16.5 : r == 4 ? 9.75 : 21);
    // These rows are the narrow gaps between the blocks and hold no text. The loop above has
    // already given them 21, so this must run after it.
    for (int r : {8, 10, 25, 29})
        s->setRowHeight(r, 9.75);
    TCellFormat plain;
    plain.fontName = QStringLiteral("바탕체");
    plain.fontSize = 11;
    auto put = [&](const QString &address, const QString &text, const TCellFormat &extra = {}) {
        // The result is used without a check, so the address must be a valid cell or range; the
        // calls below pass fixed ones or build them from fixed rows.
        const TCellRange range = *TCellRange::parse(address);
        // A single cell needs no merge. For a range such as "A2:H3" the text goes into the top
        // left cell, which is the one a merged area shows.
        if (range.row1 != range.row2 || range.col1 != range.col2)
            s->merge(range);
        s->setText(range.row1, range.col1, text);
        // Starts from a fresh copy of the base format, so one cell's extras do not carry over to
        // the next.
        TCellFormat f = plain;
        f.apply(extra);
        s->format(range, f);
    };
    TCellFormat centred;
    centred.hAlign = THAlign::Center;
    TCellFormat title = centred;
    title.fontSize = 18;
    title.bold = true;
    TCellFormat small;
    small.fontSize = 9;
    const QString four(4, QLatin1Char(' ')), twelve(12, QLatin1Char(' '));
    const QString term = writtenDate(c.row.stdt, QStringLiteral(" ")) + QStringLiteral(" ~ ") + writtenDate(c.endDate, QStringLiteral(" "));
    put(QStringLiteral("A2:H3"), c.title, title);
    put(QStringLiteral("A5"), four + c.agency.name + QStringLiteral(" (이하 \"갑\"이라 함) 와(과)"));
    put(QStringLiteral("A6"), four + c.row.wjnm + QStringLiteral(" (이하 \"을\" 이라 함) 은(는)"));
    put(QStringLiteral("A7"), QStringLiteral("    표준하도급 기본계약서의 조건에 의하여 아래와 같이 용역 계약을 체결한다."));
    put(QStringLiteral("A9:H9"), QStringLiteral(" -아") + QString(17, QLatin1Char(' ')) + QStringLiteral("래-"), centred);
    put(QStringLiteral("B11"), QStringLiteral("  1. 용 역 건 명 :") + c.row.desc);
    put(QStringLiteral("B12"), QStringLiteral("  2. 용 역 기 간 :") + term);
    put(QStringLiteral("B13"), QStringLiteral("  3. 납품 예정일 :") + writtenDate(c.endDate, QStringLiteral(" ")));
    put(QStringLiteral("B14"), QStringLiteral("  4. 용 역 금 액 :") + kIlgeum + QLatin1Char(' ') + c.words + QLatin1Char('(') + kWon +
                                   figure(c.row.amount) + QStringLiteral(") (부가세별도)"));
    put(QStringLiteral("B15"), QStringLiteral("  5. 대금의 지급일정 :"));
    struct TLine {
        int row;
        QString label;
        double value;
        QString inWords, date, lead;
    };
    // The same three instalments as on the printed page, in rows 16 to 18; the lead puts one more
    // space before the balance's date.
    const TLine lines[] = {
        {16, QStringLiteral("     - 선급금 :"), c.pay.advance, c.advanceWords, c.pay.advanceDate, {}},
        {17, QStringLiteral("     - 중도금 :"), c.pay.interim, c.interimWords, c.pay.interimDate, {}},
        {18, QStringLiteral("     - 잔  금 :"), c.pay.balance, c.balanceWords, c.endDate, QStringLiteral(" ")},
    };
    for (const TLine &l : lines) {
        const bool blank = l.value == 0;
        put(QStringLiteral("B%1").arg(l.row), l.label + instalment(l.value, l.inWords, QString(11, QLatin1Char(' '))));
        // The date stands in column H of the same row. A zero instalment gets the bare year, month
        // and day signs with room to write between them.
        put(QStringLiteral("H%1").arg(l.row), blank ? QStringLiteral("    년    월    일") : l.lead + writtenDate(l.date, QStringLiteral("  ")));
    }
    put(QStringLiteral("B19"), QStringLiteral("  6. 납 품 장 소 :") + c.agency.name + QStringLiteral(" 본사"));
    put(QStringLiteral("B20"), QStringLiteral("  7. 검 사 방 법 :  물품검사 보고서 및 완성품 수령증명서 교부"));
    put(QStringLiteral("B21"), QStringLiteral("  8. 지 체 상 금 :  지체 1일당 대금의 3/1000"));
    put(QStringLiteral("B22"), QStringLiteral("  9. 기타합의사항 :"));
    put(QStringLiteral("B23"), QStringLiteral("       가. 납품 및 정산 완료월 말일까지 세금계산서를 수취하여 60일 이내 현금 지급한다."), small);
    put(QStringLiteral("B24"), QStringLiteral("       나. 광고제작업무에 위험요소가 있을 경우 \"을\"은 보험에 가입한다."), small);
    put(QStringLiteral("A26"), QStringLiteral("   갑과 을은 본 용역계약의 증명으로 계약서 2부를 작성, 서명 날인 후"));
    put(QStringLiteral("A27"), QStringLiteral("   각각 1부씩 보관 한다."));
    put(QStringLiteral("A28"), QStringLiteral("   ※ 첨부 : 견적서 1부"));
    // The signing date is the start date of the contract, not the day the sheet is made.
    put(QStringLiteral("A30:H30"), writtenDate(c.row.stdt, QStringLiteral("  ")), centred);
    put(QStringLiteral("C31"), QStringLiteral("   \"갑\"     ") + c.agency.name);
    put(QStringLiteral("C32"), twelve + c.agency.address);
    put(QStringLiteral("C33"), twelve + c.agency.representative);
    // The seal mark shares the row of the representative's name, here for the agency and in row 37
    // for the vendor, so the two must move together.
    put(QStringLiteral("H33"), QStringLiteral("인"));
    put(QStringLiteral("C35"), QStringLiteral("   \"을\"     ") + c.vendor.name);
    put(QStringLiteral("C36"), twelve + c.vendor.address);
    put(QStringLiteral("C37"), twelve + c.vendor.representative);
    put(QStringLiteral("H37"), QStringLiteral("인"));
    return book;
}

} // namespace ServiceContract
