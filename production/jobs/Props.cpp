/*
 * Works on the prop rows of tr1102t: numbers, saves, deletes, lists and prints them, and keeps one
 * JPEG photo per row. The pair of month and serial addresses a row, and propKeyBinds supplies it
 * to the statements that touch a single prop. The writing functions check their input first, then
 * run their SQL in a lambda given to staffWrite, where a throw is how a missing row stops the
 * write. Save leaves the photo column alone, so a photo is stored separately through StorePhoto,
 * on a prop that already has its serial. PreparePhoto is a separate step that StorePhoto does not
 * take for its caller.
 */
#include "production/jobs/Props.h"

#include "core/Db.h"
#include "core/Paths.h"
#include "core/Resource.h"
#include "core/report/Report.h"
#include "production/PrintCommon.h"
#include "core/PublicFuncTraffic.h"
#include "core/Text.h"
#include "core/entry/TypedDate.h"
#include "core/report/TypedPeriod.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <cmath>

namespace {

// The key in readable form: month "202405" with serial "007" gives "2024-05-007".
QString keyShown(const TPropKey &k) { return k.yymm.left(4) + QLatin1Char('-') + k.yymm.mid(4, 2) + QLatin1Char('-') + k.ilno; }

// Refusal text for the two photo writers when their UPDATE meets no row: register the prop first,
// then store the image.
QString notThere(const TPropKey &k)
{
    return S("[") + keyShown(k) + S("]\r\r해당 번호의 데이터가 데이터베이스에 등록되지 않았습니다. \r\r등록 후 이미지를 저장 하세요");
}

// The names must match the placeholders :p_ga_yymm and :p_ga_ilno in each statement these binds
// are passed to.
TBinds propKeyBinds(const TPropKey &k) { return {{QStringLiteral(":p_ga_yymm"), k.yymm}, {QStringLiteral(":p_ga_ilno"), k.ilno}}; }

// A date of nothing but blanks is bound as an empty string, so that no stray spaces reach the
// column.
QVariant dateOrEmpty(const QString &d) { return d.trimmed().isEmpty() ? QString() : d; }
} // namespace

namespace Props {

QString NextSerial(TWriteTx &tx, const QString &yymm)
{
    // The serial is text, so MAX works on its integer value; compared as text, "99" would come out
    // above "100". The maximum comes from the rows present, so gaps are not filled: 001 and 003
    // give 004.
    const QVariant top =
        tx.scalar(QStringLiteral("SELECT MAX(CAST(ga_ilno AS INTEGER)) FROM tr1102t WHERE ga_yymm = :p_ga_yymm"), {{":p_ga_yymm", yymm}});
    // MAX over no rows is NULL, which means this is the month's first prop.
    if (top.isNull())
        return QStringLiteral("001");
    // Padded to three characters with zeros: a highest serial of 7 becomes 8 and is returned as
    // "008".
    return QString::number(top.toLongLong() + 1).rightJustified(3, QLatin1Char('0'));
}

// The checks run in a fixed order and the first that fails ends the save before anything is
// written. Advertiser and title are checked but not stored: the row holds just the job number, and
// List reads both from the job again.
TStaffOutcome Save(const TPropInput &in, bool insert, const TPropKey &loaded, TPropKey *saved)
{
    // The registration month numbers the prop: it must be a month, read before anything else.
    if (!TypedPeriod::readKey(in.yymm))
        return TStaffOutcome::refused(S("년,월을 기록 해 주세요"), QStringLiteral("yymm"));
    if (!Db::exists(QStringLiteral("SELECT 1 FROM client WHERE ad_clcd = :p_ad_clcd"), {{":p_ad_clcd", in.clcd}}))
        return TStaffOutcome::refused(S("[") + in.clcd + S("] 해당거래처 코드가 데이터베이스에 없습니다"), QStringLiteral("clcd"));
    // The job's boxes hold no month: no job number can be made of them.
    if (in.krno.isEmpty())
        return TStaffOutcome::refused(S(" JOB No 년,월을 기록 해 주세요"), QString());
    if (!TTraffic::Get_Job_Exist_check(in.krno))
        return TStaffOutcome::declined();
    if (in.desc.trimmed().isEmpty())
        return TStaffOutcome::refused(S("건명이 없습니다. 입력해 주세요"), QStringLiteral("desc"));
    // Dates are written as read, so that a shooting month finds them; what is no date is refused.
    const std::optional<QString> indt = TypedDate::normalized(in.indt), ondt = TypedDate::normalized(in.ondt);
    if (!indt)
        return TStaffOutcome::refused(TypedDate::refusal(S("등록일")), QStringLiteral("indt"));
    if (!ondt)
        return TStaffOutcome::refused(TypedDate::refusal(S("촬영일")), QStringLiteral("ondt"));
    const QString caption = insert ? S("입력") : S("수정");
    // A new prop has no serial until the transaction assigns one. An update keeps the loaded key,
    // so a different month in the input is validated but does not move the prop.
    TPropKey key = insert ? TPropKey{in.yymm, {}} : loaded;
    const TStaffOutcome r = staffWrite(
        [&](TWriteTx &tx) {
            // These binds serve both statements; the key's two are added afterwards, because an
            // insert learns its serial inside the transaction.
            TBinds b{{":p_ga_krno", in.krno},  {":p_ga_indt", dateOrEmpty(*indt)}, {":p_ga_ondt", dateOrEmpty(*ondt)},
                     {":p_ga_sura", in.sura},  {":p_ga_amnt", in.amnt},              {":p_ga_pumk", in.pumk},
                     {":p_ga_save", in.save},  {":p_ga_exec", in.exec},              {":p_ga_kubn", in.kubn},
                     {":p_ga_big1", in.big1},  {":p_ga_big2", in.big2}};
            if (insert) {
                // Read in the same transaction that inserts the row. The lambda holds key by
                // reference, so the serial is also there for *saved afterwards.
                key.ilno = NextSerial(tx, key.yymm);
                for (auto &kb : propKeyBinds(key))
                    b.push_back(kb);
                tx.exec(QStringLiteral("INSERT INTO tr1102t (ga_yymm, ga_ilno, ga_krno, ga_indt, ga_ondt, ga_sura, ga_amnt, ga_pumk, "
                                       "ga_save, ga_exec, ga_kubn, ga_big1, ga_big2) VALUES (:p_ga_yymm, :p_ga_ilno, :p_ga_krno, "
                                       ":p_ga_indt, :p_ga_ondt, :p_ga_sura, :p_ga_amnt, :p_ga_pumk, :p_ga_save, :p_ga_exec, "
                                       ":p_ga_kubn, :p_ga_big1, :p_ga_big2)"),
                        b);
                return;
            }
            for (auto &kb : propKeyBinds(key))
                b.push_back(kb);
            const int n = tx.execCount(QStringLiteral("UPDATE tr1102t SET ga_krno = :p_ga_krno, ga_indt = :p_ga_indt, ga_ondt = :p_ga_ondt, "
                                                      "ga_sura = :p_ga_sura, ga_amnt = :p_ga_amnt, ga_pumk = :p_ga_pumk, ga_save = :p_ga_save, "
                                                      "ga_exec = :p_ga_exec, ga_kubn = :p_ga_kubn, ga_big1 = :p_ga_big1, ga_big2 = :p_ga_big2 "
                                                      "WHERE ga_yymm = :p_ga_yymm AND ga_ilno = :p_ga_ilno"),
                                       b);
            // The prop was deleted meanwhile: reporting "수정 되었습니다" would be false.
            if (n != 1)
                throw TDbError(staffNoRowUpdated());
        },
        S("[") + caption + S("] 되었습니다."));
    // Handed out after success alone: after a failed insert, key may hold a serial that no row
    // carries.
    if (r.ok() && saved)
        *saved = key;
    return r;
}

// One staffWrite call covers the whole list, so the deletions share a transaction. The no-row
// message goes along with each key for a prop that is already gone.
TStaffOutcome Delete(const QList<TPropKey> &keys)
{
    return staffWrite(
        [&](TWriteTx &tx) {
            for (const TPropKey &k : keys)
                tx.execExpect(QStringLiteral("DELETE FROM tr1102t WHERE ga_yymm = :p_ga_yymm AND ga_ilno = :p_ga_ilno"), propKeyBinds(k), Db::msgNoRowToDelete());
        },
        S("삭제 되었습니다."));
}

// The month becomes both ends of the range. An empty month sets no month condition, so props of
// all months are listed.
QSqlQuery List(const QString &yymm, const QString &clcd) { return List(TFilter{yymm, yymm, {}, {}, clcd}); }

QSqlQuery List(const TFilter &f)
{
    // The outer joins keep a prop whose job or advertiser row is missing, with those columns null.
    // JOBNO cuts the job number into 1, 4, 2 and 3 characters: "A202405001" shows as
    // "A-2024-05-001". "WHERE 1 = 1" lets each condition below start with AND, whichever of them
    // are set.
    QString sql = QStringLiteral(
        "SELECT p.ga_yymm || p.ga_ilno AS PKEY, SUBSTRING(p.ga_yymm FROM 1 FOR 4) AS YEAR_, SUBSTRING(p.ga_yymm FROM 5 FOR 2) AS MNTH, "
        "p.ga_ilno AS ILNO, j.ga_clcd AS CLCD, c.ad_clnm AS CLNM, "
        "SUBSTRING(p.ga_krno FROM 1 FOR 1) || '-' || SUBSTRING(p.ga_krno FROM 2 FOR 4) || '-' || SUBSTRING(p.ga_krno FROM 6 FOR 2) "
        "|| '-' || SUBSTRING(p.ga_krno FROM 8 FOR 3) AS JOBNO, j.ga_desc AS JDESC, p.ga_indt AS INDT, p.ga_ondt AS ONDT, "
        "p.ga_sura AS SURA, p.ga_amnt AS AMNT, p.ga_pumk AS PUMK, p.ga_save AS SAVE_, p.ga_exec AS EXEC_, p.ga_kubn AS KUBN, "
        "p.ga_big1 AS BIG1, p.ga_big2 AS BIG2, p.ga_phot AS PHOT "
        "FROM tr1102t p LEFT OUTER JOIN tr110t j ON j.ga_krno = p.ga_krno LEFT OUTER JOIN client c ON c.ad_clcd = j.ga_clcd "
        "WHERE 1 = 1");
    TBinds b;
    // A pair takes effect as soon as one end is filled, and both ends are then bound, so the
    // caller should fill both.
    if (!f.yymmFrom.isEmpty() || !f.yymmTo.isEmpty()) {
        sql += QStringLiteral(" AND p.ga_yymm BETWEEN :p_yymm_from AND :p_yymm_to");
        b.push_back({":p_yymm_from", f.yymmFrom});
        b.push_back({":p_yymm_to", f.yymmTo});
    }
    if (!f.ondtFrom.isEmpty() || !f.ondtTo.isEmpty()) {
        sql += QStringLiteral(" AND p.ga_ondt BETWEEN :p_ondt_from AND :p_ondt_to");
        b.push_back({":p_ondt_from", f.ondtFrom});
        b.push_back({":p_ondt_to", f.ondtTo});
    }
    // The advertiser belongs to the job, so this condition also drops props whose job row is
    // missing.
    if (!f.clcd.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND j.ga_clcd = :p_ga_clcd");
        b.push_back({":p_ga_clcd", f.clcd.trimmed()});
    }
    sql += QStringLiteral(" ORDER BY p.ga_ilno DESC");
    return Db::exec(sql, b);
}

// The data set, title and logo must be in the report before Prepare, and the preview comes last. A
// TDbError on the way is turned into a message and false, so the caller need not catch it.
bool Print(TReportDataSet rows, QWidget *parent)
{
    try {
        TReport rep;
        if (!rep.loadFromFile(TPaths::reportFile(QStringLiteral("TR112FR")))) {
            TfrmRs::Error(rep.lastError());
            return false;
        }
        rep.setDataSet(QStringLiteral("FRDSTR"), std::move(rows));
        rep.setMemoText(QStringLiteral("FR_title"), S("제작 소품 현황"));
        ProductionPrint::LoadLogo(rep);
        QString error;
        if (!ProductionPrint::Prepare(rep, &error)) {
            TfrmRs::Error(error);
            return false;
        }
        rep.showPreview(parent);
        return true;
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
        return false;
    }
}

bool isJpeg(const QByteArray &bytes)
{
    // The size test comes first so that the byte reads stay in range. The casts matter where char
    // is signed: 0xFF would then read as -1 and not match.
    return bytes.size() > 3 && uchar(bytes[0]) == 0xFF && uchar(bytes[1]) == 0xD8 && uchar(bytes[2]) == 0xFF;
}

QByteArray PreparePhoto(const QByteArray &file, QString *error)
{
    // Returned without a look at its format, so a small file of another kind passes here and is
    // stopped by isJpeg in StorePhoto. The limit is inclusive: 15360 bytes stay as they are, 15361
    // are redrawn.
    if (file.size() <= kShrinkAbove)
        return file;
    QBuffer in;
    in.setData(file);
    // The buffer need not be opened first: QImageReader opens a closed device itself.
    QImageReader reader(&in, "jpeg");
    const QImage img = reader.read();
    if (img.isNull()) {
        if (error)
            *error = reader.errorString();
        return {};
    }
    const int w = img.width(), h = img.height();
    const double longer = w < h ? h : w;
    // A 1600 by 1200 picture has ratio 0.075 and becomes 120 by 90. Half to even shows at 960
    // wide, ratio 0.125: a height of 100 gives 12.5 and then 12, a height of 108 gives 13.5 and
    // then 14. The lower bound of 1 keeps a very thin picture from losing a side. A picture under
    // 120 pixels is enlarged.
    const double ratio = 120.0 / longer;
    // Each side rounded half to even, as the picture's size is computed.
    const int nw = std::max(1, int(std::nearbyint(w * ratio))), nh = std::max(1, int(std::nearbyint(h * ratio)));
    // The target sides already carry the proportions; keeping the aspect ratio here could change
    // the rounded sizes again.
    const QImage small = img.scaled(nw, nh, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QByteArray out;
    QBuffer buf(&out);
    buf.open(QIODevice::WriteOnly);
    small.save(&buf, "JPEG");
    return out;
}

TStaffOutcome StorePhoto(const TPropKey &key, const QByteArray &jpeg)
{
    if (!isJpeg(jpeg))
        return TStaffOutcome::refused(S("JPEG 파일만 저장 가능 합니다."));
    // An incomplete key is refused before the database is asked: the month must read as one and
    // the serial must have three characters.
    if (!TypedPeriod::readKey(key.yymm) || key.ilno.size() != 3)
        return TStaffOutcome::refused(S("년,월,일련번호가 부족 합니다."));
    const TStaffOutcome r = staffWrite(
        [&](TWriteTx &tx) {
            TBinds b = propKeyBinds(key);
            b.push_back({":p_ga_phot", jpeg});
            // The throw leaves the lambda before it completes, so the success message is not
            // reached for a prop that is not there.
            if (tx.execCount(QStringLiteral("UPDATE tr1102t SET ga_phot = :p_ga_phot WHERE ga_yymm = :p_ga_yymm AND ga_ilno = :p_ga_ilno"), b) != 1)
                throw TStaffRefusal(notThere(key));
        },
        S("사진이 저장 되었습니다.!"), S("사진저장실패."));
    return r;
}

TStaffOutcome RemovePhoto(const TPropKey &key)
{
    // The same key test as in StorePhoto, so both photo writers accept the same props.
    if (!TypedPeriod::readKey(key.yymm) || key.ilno.size() != 3)
        return TStaffOutcome::refused(S("년,월,일련번호가 부족 합니다."));
    return staffWrite(
        [&](TWriteTx &tx) {
            // Clears just the photo column; the prop and its other fields stay.
            if (tx.execCount(QStringLiteral("UPDATE tr1102t SET ga_phot = NULL WHERE ga_yymm = :p_ga_yymm AND ga_ilno = :p_ga_ilno"),
                             propKeyBinds(key)) != 1)
                throw TStaffRefusal(notThere(key));
        },
        S("사진이 삭제 되었습니다.!"), S("사진삭제실패."));
}

} // namespace Props
