/*
 * Opens a zip package, follows its relationship files to the workbook part and from there to the
 * sheets, and hands out the bytes of parts by name. A successful open leaves the zip handle, the
 * sheet list and the names of the workbook, shared strings and styles parts in the object. Both
 * ways of reading a part use that handle, so they fail with a "missing" message before open or
 * after close. One copies a part into a buffer, the other passes it on in chunks for parts too big
 * to hold. Paths inside the package are kept without a leading slash, as the zip entries are
 * named.
 */
#include "core/excel/XlsxPackage.h"

#include "core/excel/XmlUtil.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <pugixml.hpp>
#include <zip.h>

// Shows the bare file name without its folder; a detail, when there is one, follows on its own
// line in brackets.
QString excelDamagedMessage(const QString &path, const QString &detail)
{
    QString text = QStringLiteral("엑셀 파일이 아니거나 손상된 파일입니다.\n%1").arg(QFileInfo(path).fileName());
    if (!detail.isEmpty())
        text += QStringLiteral("\n(%1)").arg(detail);
    return text;
}

TXlsxPackage::TXlsxPackage() = default;
TXlsxPackage::~TXlsxPackage() { close(); }

void TXlsxPackage::close()
{
    // zip_discard frees the handle without writing anything back. The null check and the reset
    // below let close run again, as it does when open fails and the destructor follows.
    if (m_zip)
        zip_discard(m_zip);
    m_zip = nullptr;
    m_sheets.clear();
}

// Works on a list of path segments. With base "xl", the target "worksheets/sheet1.xml" gives
// "xl/worksheets/sheet1.xml" and "../media/a.png" gives "media/a.png". A target that starts with
// "/" ignores the base.
QString TXlsxPackage::resolve(const QString &baseFolder, const QString &target)
{
    QString t = target;
    QStringList parts;
    if (t.startsWith(u'/'))
        t = t.mid(1);
    else
        parts = baseFolder.split(u'/', Qt::SkipEmptyParts);
    for (const QString &p : t.split(u'/', Qt::SkipEmptyParts)) {
        // A ".." with nothing left to remove is dropped, so a path cannot climb above the package
        // root.
        if (p == QLatin1String(".."))
            parts.isEmpty() ? void() : parts.removeLast();
        else if (p != QLatin1String("."))
            parts << p;
    }
    return parts.join(u'/');
}

bool TXlsxPackage::hasPart(const QString &part) const
{
    // With flags 0 the lookup is case-sensitive and compares the full path.
    return m_zip && zip_name_locate(m_zip, part.toUtf8().constData(), 0) >= 0;
}

bool TXlsxPackage::readPart(const QString &part, QByteArray &bytes, QString *error, qint64 maxBytes) const
{
    bytes.clear();
    const zip_int64_t idx = m_zip ? zip_name_locate(m_zip, part.toUtf8().constData(), 0) : -1;
    if (idx < 0) {
        if (error)
            *error = QStringLiteral("%1 없음").arg(part);
        return false;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    // The size must be known and within the limit before the buffer is allocated from it below.
    if (zip_stat_index(m_zip, zip_uint64_t(idx), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)
        || st.size > zip_uint64_t(maxBytes)) {
        if (error)
            *error = QStringLiteral("%1 크기 오류").arg(part);
        return false;
    }
    zip_file_t *f = zip_fopen_index(m_zip, zip_uint64_t(idx), 0);
    if (!f) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(part, QString::fromUtf8(zip_strerror(m_zip)));
        return false;
    }
    bytes.resize(qsizetype(st.size));
    zip_uint64_t done = 0;
    bool ok = true;
    // zip_fread may return fewer bytes than asked for, so it is called until the declared size is
    // reached. A return of 0 here means the data ended early and counts as an error.
    while (done < st.size) {
        const zip_int64_t n = zip_fread(f, bytes.data() + done, st.size - done);
        if (n <= 0) {
            ok = false;
            break;
        }
        done += zip_uint64_t(n);
    }
    if (ok) { // reading past the end makes libzip check the CRC
        char extra;
        // One byte more than declared also fails, so the size and the content must agree.
        if (zip_fread(f, &extra, 1) != 0)
            ok = false;
    }
    // The text belongs to the file handle and has to be copied before zip_fclose.
    const QString why = QString::fromUtf8(zip_file_strerror(f));
    zip_fclose(f);
    if (!ok) {
        bytes.clear();
        if (error)
            *error = QStringLiteral("%1: %2").arg(part, why);
    }
    return ok;
}

// The sink gets data before the checksum is known, so a caller must drop what it has collected
// when this returns false. A part over the limit gives no message, only *tooLarge.
bool TXlsxPackage::readPartStream(const QString &part, qint64 maxBytes, const Sink &sink, QString *error,
                                  bool *tooLarge) const
{
    if (tooLarge)
        *tooLarge = false;
    const zip_int64_t idx = m_zip ? zip_name_locate(m_zip, part.toUtf8().constData(), 0) : -1;
    if (idx < 0) {
        if (error)
            *error = QStringLiteral("%1 없음").arg(part);
        return false;
    }
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(m_zip, zip_uint64_t(idx), 0, &st) != 0) {
        if (error)
            *error = QStringLiteral("%1 크기 오류").arg(part);
        return false;
    }
    // The declared size may lie; what is inflated is counted as well.
    if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(maxBytes)) {
        if (tooLarge)
            *tooLarge = true;
        return false;
    }
    zip_file_t *f = zip_fopen_index(m_zip, zip_uint64_t(idx), 0);
    if (!f) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(part, QString::fromUtf8(zip_strerror(m_zip)));
        return false;
    }
    constexpr zip_uint64_t kChunk = 256 * 1024;
    std::unique_ptr<char[]> chunk(new char[kChunk]);
    qint64 done = 0;
    bool ok = true;
    bool stopped = false;
    for (;;) {
        const zip_int64_t n = zip_fread(f, chunk.get(), kChunk);
        if (n < 0) {
            ok = false;
            break;
        }
        if (n == 0)
            break; // the end; libzip has checked the CRC
        done += n;
        // Checked before the sink sees the chunk. With maxBytes 300,000 and full chunks of
        // 262,144, the first is delivered and the second, bringing the count to 524,288, is not.
        if (done > maxBytes) {
            if (tooLarge)
                *tooLarge = true;
            stopped = true;
            break;
        }
        if (!sink(chunk.get(), qsizetype(n))) {
            stopped = true;
            break;
        }
    }
    const QString why = QString::fromUtf8(zip_file_strerror(f));
    zip_fclose(f);
    if (!ok && error)
        *error = QStringLiteral("%1: %2").arg(part, why);
    return ok && !stopped;
}

bool TXlsxPackage::open(const QString &path, QString *error)
{
    close();
    if (!QFileInfo(path).isFile()) {
        if (error)
            *error = QStringLiteral("파일을 찾을 수 없습니다.\n%1").arg(path);
        return false;
    }
    int zerr = 0;
    // ZIP_CHECKCONS makes libzip check the archive's structure more strictly and refuse an
    // inconsistent one here.
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &zerr);
    if (!m_zip) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, zerr);
        if (error)
            *error = excelDamagedMessage(path, QString::fromUtf8(zip_error_strerror(&ze)));
        // Releases the error's text, so the message must be built before it.
        zip_error_fini(&ze);
        return false;
    }
    QString why;
    // Every failure after the zip is open leaves through here, so a failed open keeps no handle
    // and no partial sheet list.
    auto fail = [&](const QString &detail) {
        if (error)
            *error = excelDamagedMessage(path, detail);
        close();
        return false;
    };

    // The package's relationships name the workbook part; most files use xl/workbook.xml.
    m_workbook = QStringLiteral("xl/workbook.xml");
    QByteArray bytes;
    if (hasPart(QStringLiteral("_rels/.rels"))) {
        if (!readPart(QStringLiteral("_rels/.rels"), bytes, &why))
            return fail(why);
        pugi::xml_document rels;
        // When this part does not parse, the default workbook path stays in force.
        if (rels.load_buffer(bytes.constData(), size_t(bytes.size()))) {
            for (pugi::xml_node r : XmlUtil::children(rels.document_element(), "Relationship")) {
                const QString type = QString::fromUtf8(r.attribute("Type").value());
                if (type.endsWith(QLatin1String("/officeDocument")))
                    m_workbook = resolve(QString(), QString::fromUtf8(r.attribute("Target").value()));
            }
        }
    }
    if (!readPart(m_workbook, bytes, &why))
        return fail(why);
    // pugixml parses its own copy of the buffer, so `bytes` can be refilled below while `wb` is
    // still in use.
    pugi::xml_document wb;
    if (!wb.load_buffer(bytes.constData(), size_t(bytes.size())))
        return fail(QStringLiteral("%1 XML 오류").arg(m_workbook));

    const int slash = int(m_workbook.lastIndexOf(u'/'));
    const QString folder = slash >= 0 ? m_workbook.left(slash) : QString();
    // For "xl/workbook.xml" the folder is "xl" and this gives "xl/_rels/workbook.xml.rels".
    const QString relsPart = (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("_rels/")
                             + m_workbook.mid(slash + 1) + QStringLiteral(".rels");
    QHash<QString, QString> targets;
    // Cleared so that a package without these parts does not keep the names from a file opened
    // earlier.
    m_sharedStrings.clear();
    m_styles.clear();
    if (hasPart(relsPart)) {
        if (!readPart(relsPart, bytes, &why))
            return fail(why);
        pugi::xml_document rels;
        if (!rels.load_buffer(bytes.constData(), size_t(bytes.size())))
            return fail(QStringLiteral("%1 XML 오류").arg(relsPart));
        for (pugi::xml_node r : XmlUtil::children(rels.document_element(), "Relationship")) {
            const QString type = QString::fromUtf8(r.attribute("Type").value());
            const QString target = resolve(folder, QString::fromUtf8(r.attribute("Target").value()));
            targets.insert(QString::fromUtf8(r.attribute("Id").value()), target);
            // Only the end of the type is compared, because the URI before it differs between the
            // transitional and strict forms of the format.
            if (type.endsWith(QLatin1String("/sharedStrings")))
                m_sharedStrings = target;
            else if (type.endsWith(QLatin1String("/styles")))
                m_styles = target;
        }
    }
    pugi::xml_node sheetsNode = XmlUtil::child(wb.document_element(), "sheets");
    int n = 0;
    for (pugi::xml_node s : XmlUtil::children(sheetsNode, "sheet")) {
        ++n;
        QString rid;
        for (pugi::xml_attribute a : s.attributes()) {
            const QByteArray an(a.name());
            // The namespace prefix is the file's own choice, so any is accepted. The colon keeps
            // "sheetId" from matching.
            if (an.endsWith(":id"))
                rid = QString::fromUtf8(a.value());
        }
        Sheet sh;
        sh.name = QString::fromUtf8(s.attribute("name").value());
        sh.part = targets.value(rid);
        // Numbered by position in the workbook's list: the third sheet without a target becomes
        // "xl/worksheets/sheet3.xml" when the folder is "xl". Whether the part exists shows only
        // when it is read.
        if (sh.part.isEmpty()) // no relationships: the usual place
            sh.part = (folder.isEmpty() ? QString() : folder + u'/') + QStringLiteral("worksheets/sheet%1.xml").arg(n);
        m_sheets << sh;
    }
    if (m_sheets.isEmpty())
        return fail(QStringLiteral("시트 없음"));
    return true;
}

QStringList TXlsxPackage::sheetNames() const
{
    QStringList names;
    for (const Sheet &s : m_sheets)
        names << s.name;
    return names;
}

int TXlsxPackage::sheetIndex(const QString &name) const
{
    for (int i = 0; i < m_sheets.size(); ++i)
        if (m_sheets[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
