/*
 * Plays both the user and the caller of the look-up pop-ups: it types and clicks in their widgets,
 * records what they answer and writes the rows they search. A test seeds the rows first, opens a
 * pop-up, then drives it with typeText and doubleClickCell; the answer arrives in ReceiveMsg and
 * is kept in got for comparison. The seeded rows mix entries in use with stopped ones and one that
 * points to a client that does not exist. Expected counts and orders rest on exactly these rows,
 * so a row added here can change the result of a test elsewhere.
 */
#include "tests/master/LookupSupport.h"

#include "core/Db.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTableView>
#include <QTest>
#include <QWidget>

// Clicks the centre of a cell. visualRect gives viewport coordinates, so the events go to the
// viewport and not to the view itself. The row and column must exist and be laid out, as an
// invalid index has an empty rectangle.
void doubleClickCell(QTableView *view, int row, int column)
{
    const QPoint at = view->visualRect(view->model()->index(row, column)).center();
    // A Qt item view accepts a double click on the cell that took the press before it, so a plain
    // click comes first.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
}

// The characters travel in the text of the key event, with no real key code, which is how a
// QLineEdit can take Korean syllables. Each one is a separate stroke, so a search box filters
// after every syllable: "방송" searches for "방" and then for "방송". The text is added to what the box
// already holds; an empty text sends nothing. sendEvent returns after the widget has handled the
// event, so the list can be checked right away.
void typeText(QWidget *w, const QString &text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &press);
        // The release follows each press, so handlers for either half of the stroke run as they do
        // for a user.
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(w, &release);
    }
}

// Keeps the answer for the test. The list belongs to the sender and comes by reference, so its
// pairs are copied into a record of their own. Names go into a map, which makes their order
// irrelevant when answers are compared.
void TLookupCallerA::ReceiveMsg(const QString &code, TValueList &params)
{
    TReceived r;
    r.code = code;
    for (int i = 0; i < params.Count(); ++i)
        r.values.insert(params.Names(i), params.Values(params.Names(i)));
    // Answers are appended, not replaced, so a pop-up that answered twice would show in the size
    // of got.
    got.push_back(r);
}

void seedLookupData()
{
    // A "*" in a state column marks a row as stopped: A0002, 303, B30, T23 and 60002. Employee
    // 1004 has left by his end date, and R02 refers to the unseeded client B9999. In tr010t,
    // cd_iden tells categories (1), sizes (2) and cost items (3) apart.
    const char *const rows[] = {
        "INSERT INTO client (ad_clcd, ad_clnm, ad_saup) VALUES ('A0001', '가나전자', '123-45-67890')",
        "INSERT INTO client (ad_clcd, ad_clnm, ad_stat) VALUES ('A0002', '가나식품', '*')",
        "INSERT INTO client (ad_clcd, ad_clnm, ad_saup, ad_name, ad_segm, ad_juso1, ad_juso2) "
        "VALUES ('B0001', '한빛방송', '110-81-00001', '이대표', '과세', '서울시 중구', '1층')",
        "INSERT INTO client (ad_clcd, ad_clnm) VALUES ('B0002', '누리방송')",
        "INSERT INTO client (ad_clcd, ad_clnm) VALUES ('C0001', '다온제작')",
        "INSERT INTO client (ad_clcd, ad_clnm, ad_saup) VALUES ('D0001', '홍길동', '800101-1234567')",
        "INSERT INTO repsdb (re_code, re_mscd, re_rsnm) VALUES ('R01', 'B0001', '랩하나')",
        "INSERT INTO repsdb (re_code, re_mscd, re_rsnm) VALUES ('R02', 'B9999', '랩둘')",
        "INSERT INTO tr010t (cd_iden, cd_code, cd_des1, cd_des2) VALUES ('3', '301', '제작비', '촬영비')",
        "INSERT INTO tr010t (cd_iden, cd_code, cd_des1, cd_des2) VALUES ('3', '302', '제작비', '편집비')",
        "INSERT INTO tr010t (cd_iden, cd_code, cd_des1, cd_des2, cd_stat) VALUES ('3', '303', '제작비', '촬영장비', '*')",
        "INSERT INTO tr010t (cd_iden, cd_code, cd_des1) VALUES ('1', 'G01', '인쇄물')",
        "INSERT INTO tr010t (cd_iden, cd_code, cd_des1) VALUES ('1', 'T01', 'TV광고')",
        "INSERT INTO tr010t (cd_iden, cd_code, cd_des2) VALUES ('2', 'G10', 'A4 규격')",
        "INSERT INTO tr010t (cd_iden, cd_code, cd_des2) VALUES ('2', 'T10', '15초')",
        "INSERT INTO brand (br_clcd, br_brcd, br_brnm) VALUES ('A0001', '000', '기업PR')",
        "INSERT INTO brand (br_clcd, br_brcd, br_brnm) VALUES ('A0001', '001', '브랜드하나')",
        "INSERT INTO brand (br_clcd, br_brcd, br_brnm) VALUES ('A0003', '001', '브랜드둘')",
        "INSERT INTO pe200t (pe_bncd, pe_bnnm, pe_bnjg) VALUES ('B10', '경영본부', '1001')",
        "INSERT INTO pe200t (pe_bncd, pe_bnnm, pe_bnjg) VALUES ('B20', '영업본부', '1003')",
        "INSERT INTO pe200t (pe_bncd, pe_bnnm, pe_bnjg, pe_stat) VALUES ('B30', '중지본부', '1002', '*')",
        "INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm, pe_tmjg) VALUES ('B10', 'T11', '경영지원팀', '1002')",
        "INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm, pe_tmjg) VALUES ('B20', 'T21', '영업1팀', '1003')",
        "INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm, pe_tmjg) VALUES ('B20', 'T22', '영업2팀', '1003')",
        "INSERT INTO pe201t (pe_bncd, pe_tmcd, pe_tmnm, pe_stat) VALUES ('B20', 'T23', '영업3팀', '*')",
        "INSERT INTO pe101t (pe_sabn, pe_name, pe_bncd, pe_tmcd) VALUES ('1001', '김철수', 'B10', 'T11')",
        "INSERT INTO pe101t (pe_sabn, pe_name, pe_bncd, pe_tmcd) VALUES ('1002', '이영희', 'B10', 'T11')",
        "INSERT INTO pe101t (pe_sabn, pe_name, pe_bncd, pe_tmcd) VALUES ('1003', '박민수', 'B20', 'T21')",
        "INSERT INTO pe101t (pe_sabn, pe_name, pe_bncd, pe_tmcd, pe_endt) VALUES ('1004', '김영수', 'B20', 'T21', '2020-01-01')",
        "INSERT INTO me010t (mc_mecd, mc_menm, mc_mscd) VALUES ('60001', '네이버', 'B0001')",
        "INSERT INTO me010t (mc_mecd, mc_menm, mc_mscd) VALUES ('10001', 'KBS 1TV', 'B0002')",
        "INSERT INTO me010t (mc_mecd, mc_menm, mc_mscd) VALUES ('20001', 'MBC라디오', 'B0002')",
        "INSERT INTO me010t (mc_mecd, mc_menm, mc_mscd, mc_stat) VALUES ('60002', '다음', 'B0001', '*')",
        "INSERT INTO me502t (in_mscd, in_gjcd, in_clcd, in_clnm, in_jigb) VALUES ('B0001', 'G001', 'A0001', '가나전자', 'Y')",
        "INSERT INTO me502t (in_mscd, in_gjcd, in_clcd, in_clnm, in_jigb) VALUES ('B0001', 'G002', 'A0001', '다른계정', 'N')",
        "INSERT INTO me503t (in_mecd, in_sbcd, in_sbnm) VALUES ('60001', 'S01', '배너광고')",
        "INSERT INTO me503t (in_mecd, in_sbcd, in_sbnm) VALUES ('60001', 'S02', '검색광고')",
        "INSERT INTO tr095t (jg_clcd, jg_ilno, jg_bunm, jg_name, jg_phon, jg_hand, jg_faxx, jg_male) "
        "VALUES ('A0001', '001', '마케팅팀', 'kim', '02-111-1111', '010-1111-1111', '02-111-1112', 'kim@a.kr')",
        "INSERT INTO tr095t (jg_clcd, jg_ilno, jg_bunm, jg_name, jg_phon) VALUES ('A0001', '002', '홍보팀', '이담당', '02-222')",
        "INSERT INTO tr095t (jg_clcd, jg_ilno, jg_bunm, jg_name) VALUES ('C0001', '001', '제작팀', '최제작')",
        "INSERT INTO tr110t (ga_krno, ga_clcd, ga_desc) VALUES ('G201606001', 'A0001', '신제품 광고')",
        "INSERT INTO tr110t (ga_krno, ga_clcd, ga_desc) VALUES ('G201607001', 'A0001', '여름 광고')",
        "INSERT INTO tr110t (ga_krno, ga_clcd, ga_desc) VALUES ('M201606001', 'A0001', '매체 광고')",
        "INSERT INTO tr110t (ga_krno, ga_clcd, ga_desc) VALUES ('G201506001', 'A0001', '작년 광고')",
        "INSERT INTO tr110t (ga_krno, ga_clcd, ga_desc) VALUES ('G201606002', 'C0001', '다른 광고주')",
    };
    // All rows are written in the one transaction that runWrite hands over, in the order of the
    // array. The literals hold Korean text and are read as UTF-8.
    runWrite([&](TWriteTx &tx) {
        for (const char *sql : rows)
            tx.exec(QString::fromUtf8(sql));
    });
}
