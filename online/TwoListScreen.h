#pragma once
// The layout of the online code screens that keep a table per owner: on the left the group
// "조회부분" with a name filter, its "조회" button and the list of owners; on the right the
// entry group whose caption is the mode, and below it the owner's rows with their tick
// column. TON278F, TON279F and TON289F fill it with their own fields.

#include "core/MsgForm.h"

#include <QSqlQuery>
#include <functional>

class QGridLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TBannerEntryGroup;
class TGridView;

class TONTwoListF : public TMsgForm
{
    Q_OBJECT
public:
    QString mode() const;
    bool masterOpen() const { return m_masterOpen; }
    bool detailOpen() const { return m_detailOpen; }

    TGridView *View1 = nullptr; // owners
    TGridView *View2 = nullptr; // the owner's rows
    TBannerEntryGroup *entry = nullptr;

protected:
    // filterName/filterCaption: the owner filter; searchName: its button.
    TONTwoListF(const QString &caption, const QString &filterName, const QString &filterCaption, const QString &searchName,
                QWidget *parent);
    ~TONTwoListF() override;

    QLineEdit *masterFilter() const { return m_filter; }
    QPushButton *masterSearch() const { return m_search; }
    QGridLayout *entryGrid() const { return m_entryGrid; }
    // Where the screen puts what stands between the entry group and the row list.
    QVBoxLayout *rightColumn() const { return m_right; }

    // Loads a list, marking it open; a failed read becomes the system's message.
    bool loadMaster(const std::function<QSqlQuery()> &query);
    bool loadDetail(const std::function<QSqlQuery()> &query);
    void closeMaster();
    void closeDetail();
    // Called once the screen has set the columns of both lists.
    void restoreLayouts();
    // "BTNREFRESH": every toolbar button but those switched off (4 print, 5 Excel).
    void showButtons(const QList<int> &off);
    // Enter in a media code field: a typed code gets its name; an empty one opens the media
    // look-up of the online media (kind "6", slot 0). True when a name stands in the field.
    bool mediaEnter(QLineEdit *code, QLineEdit *name);

private:
    QLineEdit *m_filter = nullptr;
    QPushButton *m_search = nullptr;
    QGridLayout *m_entryGrid = nullptr;
    QVBoxLayout *m_right = nullptr;
    bool m_masterOpen = false, m_detailOpen = false, m_layouts = false;
};
