#pragma once
// Reading the parts of an .xlsx package (a zip of XML parts): the workbook's sheets and
// where each sheet's part lies. Shared by the worksheet reader and the template filler.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

struct zip;

class TXlsxPackage
{
public:
    TXlsxPackage();
    ~TXlsxPackage();
    TXlsxPackage(const TXlsxPackage &) = delete;
    TXlsxPackage &operator=(const TXlsxPackage &) = delete;

    // Opens the package and reads its list of sheets. False with a Korean message when the
    // file is missing, no zip, or no workbook.
    bool open(const QString &path, QString *error);
    void close();

    struct Sheet {
        QString name;
        QString part; // "xl/worksheets/sheet1.xml"
    };
    const QList<Sheet> &sheets() const { return m_sheets; }
    QStringList sheetNames() const;
    // The sheet of that name (any case); -1 when there is none.
    int sheetIndex(const QString &name) const;

    bool hasPart(const QString &part) const;
    // A part's bytes; false with a Korean message when it is missing, damaged or too large.
    bool readPart(const QString &part, QByteArray &bytes, QString *error, qint64 maxBytes = kMaxPartBytes) const;
    // A sheet of a million rows stays well below this; a larger part is a damaged or hostile file.
    static constexpr qint64 kMaxPartBytes = 1024ll * 1024 * 1024;
    // A part inflated piece by piece into `sink`, never whole in memory; the sink returns
    // false to stop (the read then fails without a message of its own). More than
    // maxBytes inflated stops the read and sets *tooLarge. The checksum is checked at the end.
    using Sink = std::function<bool(const char *data, qsizetype size)>;
    bool readPartStream(const QString &part, qint64 maxBytes, const Sink &sink, QString *error,
                        bool *tooLarge = nullptr) const;
    QString sharedStringsPart() const { return m_sharedStrings; }
    QString stylesPart() const { return m_styles; }
    QString workbookPart() const { return m_workbook; }

    // "xl/" + "worksheets/sheet1.xml" with ".." and a leading "/" resolved.
    static QString resolve(const QString &baseFolder, const QString &target);

private:
    zip *m_zip = nullptr;
    QList<Sheet> m_sheets;
    QString m_workbook, m_sharedStrings, m_styles;
};

// The text the file error means, in Korean, for a file that is no workbook at all.
QString excelDamagedMessage(const QString &path, const QString &detail = QString());
