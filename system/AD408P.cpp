/*
 * Shows the approver lists in a grid beside a small entry form, whose group caption records
 * whether the user is inserting or updating. A click on a row fills the fields and loads the row's
 * number into m_list; an update or delete acts on that loaded number, not on the text in the
 * field. Message codes arrive in ReceiveMsg, which checks the user's right before a save or
 * delete. When either succeeds, the grid is read again and the form falls back to insert mode.
 */
#include "system/AD408P.h"

#include "core/ClassRegistry.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/entry/LoadedKey.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "core/entry/PeriodBoxes.h"
#include "system/ApproverLists.h"
#include "system/SystemUi.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAD408F);

namespace {
const QString kAd408Insert = QStringLiteral("입력");
const QString kAd408Update = QStringLiteral("수정");
} // namespace

TAD408F::TAD408F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("결재자현황(AD408F)"));
    auto *root = new QHBoxLayout(this);
    auto *listGroup = new QGroupBox(QStringLiteral("결재자 현황"), this);
    auto *left = new QVBoxLayout(listGroup);
    View1 = new TGridView(listGroup);
    View1->setObjectName(QStringLiteral("View1"));
    View1->setColumns({TGridColumn::text(QStringLiteral("ILNO"), QStringLiteral("ilno"), 40),
                       TGridColumn::text(QStringLiteral("NAME"), QStringLiteral("출력폼"), 140),
                       TGridColumn::text(QStringLiteral("LIST"), QStringLiteral("결재자"), 260)});
    left->addWidget(View1);
    root->addWidget(listGroup, 3);

    auto *right = new QVBoxLayout;
    EntryGroup = new QGroupBox(kAd408Insert, this);
    auto *g = new QGridLayout(EntryGroup);
    auto edit = [this](const char *name, int maxLen) {
        auto *e = new QLineEdit(EntryGroup);
        e->setObjectName(QString::fromLatin1(name));
        PeriodBoxes::setLength(e, maxLen);
        return e;
    };
    ac_ilno = edit("ac_ilno", 2);
    ac_name = edit("ac_name", 20);
    ac_list = edit("ac_list", 100);
    g->addWidget(new QLabel(QStringLiteral("Ilno"), EntryGroup), 0, 0);
    g->addWidget(ac_ilno, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("출력폼"), EntryGroup), 1, 0);
    g->addWidget(ac_name, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("결재자"), EntryGroup), 2, 0);
    g->addWidget(ac_list, 2, 1);
    right->addWidget(EntryGroup);
    // The notes describe the text of ac_list: five commas part six titles, and a position without
    // a title still keeps its comma, as in the second sample, where the last two are blank.
    for (const char *note : {"※ 담당,차장,부장,국장,본부장,대표 ← 사례", "※ 담당,차장,부장,국장, ,   ← 사례", "※ 결재자 직위는 6개까지 가능합니다",
                             "※ 결재자구분값  ','는 반드시 5개 이어야 합니다"})
        right->addWidget(new QLabel(QString::fromUtf8(note), this));
    right->addStretch(1);
    root->addLayout(right, 2);

    m_list = new TLoadedKey(this);
    m_list->watch({ac_ilno});
    // Losing the loaded number also ends update mode, so the caption does not stay on update with
    // no row behind it.
    connect(m_list, &TLoadedKey::dropped, this, [this] { setMode(kAd408Insert); });
    Keys::chain({ac_ilno, ac_name, ac_list}, Keys::saveButton(this));
    connect(View1, &TGridView::cellClicked, this, [this](int record, int) { View1CellClick(record); });
    SystemUi::guarded([this] { reload({}); });
}

QString TAD408F::mode() const { return EntryGroup->title(); }

void TAD408F::setMode(const QString &m)
{
    EntryGroup->setTitle(m);
    if (m != kAd408Update)
        m_list->clear();
    // The number is the list's key: it stays as clicked while its form name and titles change.
    ac_ilno->setReadOnly(m == kAd408Update);
}

bool TAD408F::allowed(int flag) const
{
    // A save or delete counts only where its button is offered to this user.
    int flags[6] = {1, 1, 1, 1, 1, 1};
    // The lookup uses the class name without its first letter, TAD408F becoming AD408F. The flags
    // start at 1, so a 0 afterwards means the filter took that button away.
    Rights::filterButtons(className().mid(1), flags);
    if (flags[flag])
        return true;
    TfrmRs::Warning(Rights::msgNoProgramRight());
    return false;
}

// Reads the grid again and focuses the row whose ILNO equals select, compared as text. An empty
// select sets no focus, and a failed read returns before the search.
void TAD408F::reload(const QString &select)
{
    const bool read = TGridView::search({View1}, [this] {
        QSqlQuery q = ApproverLists::rows();
        View1->loadQuery(q);
    });
    if (!read)
        return;
    for (int r = 0; r < View1->rowCount(); ++r)
        if (!select.isEmpty() && View1->value(r, QStringLiteral("ILNO")).toString() == select)
            View1->setFocusedRecord(r);
}

void TAD408F::ReceiveMsg(const QString &code, TValueList &)
{
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(1, 1, 0, 1, 0, 0);
    } else if (code == QLatin1String("ADD")) {
        AddMode();
    } else if (code == QLatin1String("SAVE")) {
        if (allowed(1))
            SystemUi::guarded([this] { SaveList(); });
    } else if (code == QLatin1String("DELETE")) {
        if (allowed(3))
            SystemUi::guarded([this] { DeleteList(); });
    }
}

// The order matters. The texts go in first, because ac_ilno is watched and changing it may drop
// the previous row, which switches to insert mode. setMode then marks the update, and load() comes
// last to take the number now in the field.
void TAD408F::View1CellClick(int record)
{
    if (record < 0)
        return;
    ac_ilno->setText(View1->value(record, QStringLiteral("ILNO")).toString());
    ac_name->setText(View1->value(record, QStringLiteral("NAME")).toString());
    ac_list->setText(View1->value(record, QStringLiteral("LIST")).toString());
    setMode(kAd408Update);
    m_list->load();
}

void TAD408F::AddMode()
{
    setMode(kAd408Insert);
    // Just the number is emptied; the name and titles stay, so the row last clicked can serve as
    // the start of a new list.
    ac_ilno->clear();
    ac_ilno->setEnabled(true);
    ac_ilno->setFocus();
    ac_ilno->selectAll();
}

void TAD408F::SaveList()
{
    const bool insert = mode() != kAd408Update;
    // In insert mode the number is the trimmed text, so " 7" is saved as "7"; in update mode it is
    // the loaded key.
    const QString ilno = insert ? ac_ilno->text().trimmed() : m_list->value(0);
    if (!ApproverLists::save(insert, ilno, ac_name->text(), ac_list->text()))
        return;
    reload(ilno);
    setMode(kAd408Insert);
}

void TAD408F::DeleteList()
{
    // Only a list taken from the grid is deleted, never a number as typed.
    if (!m_list->isLoaded()) {
        TfrmRs::Error(ApproverLists::msgNoListToDelete());
        return;
    }
    const QString ilno = m_list->value(0);
    if (!TfrmRs::Question(QLatin1Char('[') + ilno + QStringLiteral("] ") + ac_name->text() + QStringLiteral(" 이 테이터를 삭제 하시겠습니까 ?")))
        return;
    if (!ApproverLists::remove(ilno))
        return;
    reload({});
    // This also clears the loaded number, so another DELETE needs a new click on a row first.
    setMode(kAd408Insert);
}
