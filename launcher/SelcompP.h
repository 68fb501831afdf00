#pragma once
// The file list of an update: every file the version file names, all ticked and not to be
// changed; the user runs the update or ends it.

#include <QDialog>

class QListWidget;
class QPushButton;

class Tselcomp : public QDialog
{
    Q_OBJECT
public:
    explicit Tselcomp(const QStringList &files, QWidget *parent = nullptr);

    // Shows the list modally; true when "업데이트 실행" was chosen.
    static bool choose(const QStringList &files, QWidget *parent = nullptr);

    QListWidget *checklist = nullptr;
    QPushButton *Button1 = nullptr;
    QPushButton *BtnClose = nullptr;
};
