#pragma once
// Shared functions that deal with things outside the database: the company logo and seal
// files, photos from the database, downloads, starting a program and waiting for it, file
// sizes, folder deletion, the printer check and a plain status window.

#include "core/net/DownloadLimits.h"

#include <QString>
#include <functional>

class QLabel;
class QWidget;

class TPublicFUNC_Files
{
public:
    // The folder of the program folder in which the logo and seal files are written.
    static QString logoFolder();
    // A file name from a database text reduced to a safe base name (no folder part, not "."
    // or ".."); empty when nothing safe is left.
    static QString safeFileName(const QString &name);

    // Writes the logo file (once per file name) and the seal file (at every call) and sets
    // LogoFile, SealFile and the picture sizes. An error while writing the seal file is
    // thrown to the caller; errors of the logo are ignored.
    static void Set_LogoMark();

    // Shows a stored picture in photo: kubn "insa" the employee photo of st1, "jsopum" the
    // prop photo of year-month st1 and serial st2. st3 is not used. Never throws; a missing,
    // empty or unreadable picture leaves photo empty.
    static void Get_image_value(const QString &kubn, const QString &st1, const QString &st2, const QString &st3,
                                QLabel *photo);

    // Downloads sURL into sLocalFileName (replacing it only when the download succeeded);
    // the user interface stays responsive meanwhile. False on any error. progress, when
    // given, hears the bytes received so far and the total (-1 while unknown); httpStatus,
    // when given, gets the server's status code, 0 when no server answered at all. limits
    // bound its size and time (see TDownloadLimits).
    using DownloadProgress = std::function<void(qint64 received, qint64 total)>;
    static bool URLFileDownload(const QString &sURL, const QString &sLocalFileName,
                                const DownloadProgress &progress = {}, int *httpStatus = nullptr,
                                const TDownloadLimits &limits = {});

    // Starts FileName with Params (split as a command line) and waits, keeping the user
    // interface responsive, until it has ended or Tovanel is ending; false when it cannot be
    // started. The started program is not ended when Tovanel ends first.
    static bool ShellExecute_AndWait(const QString &FileName, const QString &Params);

    // 0 when the file does not exist, its size in bytes, -1 when it cannot be opened.
    static qint64 GetFileSize(const QString &AFileName);
    // Deletes the folder with everything in it; false on any error or for an empty or root path.
    static bool DeleteDirFile(const QString &DirName);
    // A default printer is set up.
    static bool Printer_Set_Stat();
    // Tests decide what Printer_Set_Stat answers: 1 a default printer is set, 0 none, -1
    // (the start) the system's printers are asked.
    static void setPrinterStatForTests(int state);

    // A plain framed window of 400 x 164 centred on the screen, showing Text.
    static QWidget *CreateStatusWindow(const QString &Text);
    // Destroys a window made by CreateStatusWindow; anything else is left alone.
    static void RemoveStatusWindow(QWidget *StatusWindow);
};
