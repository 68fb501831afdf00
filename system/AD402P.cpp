/*
 * Keeps the register of screens: a grid of registered forms and a set of fields through which one
 * form is added, changed or deleted. The caption of the group box is the mode itself, and SaveForm
 * reads it back to choose between insert and update. A click on a row loads it and locks its key
 * fields; saving, deleting or cancelling returns to insert mode and opens them again. Toolbar
 * commands arrive as text codes in ReceiveMsg, and the last module listed is remembered so that
 * the list can be read again after a delete.
 */
#include "system/AD402P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Load.h"
#include "core/PublicFunc.h"
#include "core/Resource.h"
#include "core/Rights.h"
#include "core/grid/Grid.h"
#include "core/keys/Keys.h"
#include "system/ScreenRegistry.h"
#include "system/SystemUi.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAD402F);

namespace {
// These two texts are both the caption shown and the values setMode and SaveForm compare, so a
// changed wording must go through the constants.
const QString kAd402Insert = QStringLiteral("입력");
const QString kAd402Update = QStringLiteral("수정");
// The digit before the dot is what gets saved, and the text after it is what RowClick compares
// with the grid's SKNM column. Both parts have a fixed place: one character, then the dot.
const char *const kAd402Kinds[3] = {"1.입력수정삭제", "2.조회", "3.설정"};
} // namespace

TAD402F::TAD402F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("Form등록(AD402F)"));
    auto *root = new QVBoxLayout(this);
    ModeBox = new QGroupBox(this);
    auto *lay = new QGridLayout(ModeBox);
    ac_kubn = new QComboBox(ModeBox);
    ac_kubn->setObjectName(QStringLiteral("ac_kubn"));
    for (int i = 0; i < 9; ++i) {
        // Codes run from 0 to 7 and then Z: i = 3 gives "3", i = 8 gives "Z". Each code is a
        // single character, so left(1) of an entry gets it back.
        const QString code = i == 8 ? QStringLiteral("Z") : QString::number(i);
        ac_kubn->addItem(code + QLatin1Char('.') + ScreenRegistry::moduleName(code, ScreenRegistry::TNames::Registry));
    }
    ac_kubn->setCurrentIndex(0);
    ac_fmnm = new QLineEdit(ModeBox);
    ac_fmnm->setObjectName(QStringLiteral("ac_fmnm"));
    ac_fmnm->setMaxLength(10);
    ac_titl = new QLineEdit(ModeBox);
    ac_titl->setObjectName(QStringLiteral("ac_titl"));
    ac_titl->setMaxLength(100);
    ac_skil = new QComboBox(ModeBox);
    ac_skil->setObjectName(QStringLiteral("ac_skil"));
    for (const char *k : kAd402Kinds)
        ac_skil->addItem(QString::fromUtf8(k));
    ac_skil->setCurrentIndex(0);
    ac_fmid = new QLineEdit(ModeBox);
    ac_fmid->setObjectName(QStringLiteral("ac_fmid"));
    ac_fmid->setMaxLength(4);
    ac_mana = new QCheckBox(QStringLiteral("관리자용"), ModeBox);
    ac_mana->setObjectName(QStringLiteral("ac_mana"));
    ac_stat = new QCheckBox(QStringLiteral("사용안함"), ModeBox);
    ac_stat->setObjectName(QStringLiteral("ac_stat"));
    SearchBtn = new QPushButton(QStringLiteral("조회"), ModeBox);
    UploadBtn = new QPushButton(QStringLiteral("Excel File UpLoad"), ModeBox);
    lay->addWidget(new QLabel(QStringLiteral("폼구분"), ModeBox), 0, 0);
    lay->addWidget(ac_kubn, 0, 1);
    lay->addWidget(new QLabel(QStringLiteral("폼 Class 이름"), ModeBox), 0, 2);
    lay->addWidget(ac_fmnm, 0, 3);
    lay->addWidget(new QLabel(QStringLiteral("폼 타이틀"), ModeBox), 0, 4);
    lay->addWidget(ac_titl, 0, 5);
    lay->addWidget(SearchBtn, 0, 6);
    lay->addWidget(new QLabel(QStringLiteral("폼 기능"), ModeBox), 1, 0);
    lay->addWidget(ac_skil, 1, 1);
    lay->addWidget(new QLabel(QStringLiteral("폼 ID 이름"), ModeBox), 1, 2);
    lay->addWidget(ac_fmid, 1, 3);
    auto *boxes = new QHBoxLayout;
    boxes->addWidget(ac_mana);
    boxes->addWidget(ac_stat);
    boxes->addStretch(1);
    lay->addLayout(boxes, 1, 5);
    lay->addWidget(UploadBtn, 1, 6);
    lay->setColumnStretch(5, 1);
    root->addWidget(ModeBox);

    View1 = new TGridView(this);
    View1->setObjectName(QStringLiteral("View1"));
    TGridColumn fmnm = TGridColumn::text(QStringLiteral("FMNM"), QStringLiteral("폼이름"), 90);
    fmnm.footer = TGridSummary::Count;
    fmnm.footerFormat = QStringLiteral(",###");
    auto centred = [](TGridColumn c) {
        c.alignment = Qt::AlignCenter;
        return c;
    };
    View1->setColumns({TGridColumn::tick(), TGridColumn::text(QStringLiteral("KUNM"), QStringLiteral("구분"), 80), fmnm,
                       TGridColumn::text(QStringLiteral("TITL"), QStringLiteral("폼타이틀"), 240),
                       TGridColumn::text(QStringLiteral("SKNM"), QStringLiteral("폼기능"), 90),
                       TGridColumn::text(QStringLiteral("FMID"), QStringLiteral("폼ID"), 50),
                       centred(TGridColumn::text(QStringLiteral("MANA"), QStringLiteral("관리자용"), 60)),
                       centred(TGridColumn::text(QStringLiteral("USE_"), QStringLiteral("사용"), 40)),
                       TGridColumn::hidden(QStringLiteral("KUBN"))});
    root->addWidget(View1, 1);

    Keys::lists({ac_kubn, ac_skil});
    Keys::chain({ac_kubn, ac_fmnm, ac_titl, ac_skil, ac_fmid, ac_mana});
    Keys::tick(ac_mana, ac_stat, ac_stat, Keys::TF1::Stay);
    Keys::tick(ac_stat, Keys::saveButton(this), Keys::saveButton(this), Keys::TF1::Enter);
    Keys::firstFocus(this, ac_kubn);

    // The module combo serves as search condition and as entry field. While a row is loaded for
    // update the combo is disabled, so the search then lists that row's module.
    connect(SearchBtn, &QPushButton::clicked, this, [this] { Reload(ac_kubn->currentText().left(1)); });
    connect(UploadBtn, &QPushButton::clicked, this, &TAD402F::ExcelUpload);
    connect(View1, &TGridView::cellClicked, this, [this](int record, int) { RowClick(record); });

    // The layouts are loaded after setColumns, since they apply to columns that must already
    // exist.
    TPublicFUNC::LoadGridLayouts(this, {View1});
    TPublicFUNC::AddGridInitMenu(this, {View1});
    setMode(kAd402Insert);
    Reload(QString());
}

// The grid is a child widget and is destroyed only after this body, so its layout can still be
// read here.
TAD402F::~TAD402F() { TPublicFUNC::SaveGridLayouts(this, {View1}); }

QString TAD402F::mode() const { return ModeBox->title(); }

void TAD402F::setMode(const QString &m)
{
    ModeBox->setTitle(m);
    // The key of a row taken for "수정" stays that row's: the update names the row it loaded.
    const bool locked = m == kAd402Update;
    // A combo box has no read-only state and is disabled instead; the line edit stays readable and
    // its text can still be copied.
    ac_kubn->setEnabled(!locked);
    ac_fmnm->setReadOnly(locked);
}

void TAD402F::Reload(const QString &kubn)
{
    // Kept even when the read below fails. DeleteTicked passes this same field back in, which
    // makes the assignment a harmless self-assignment.
    m_lastKubn = kubn;
    SystemUi::guardedRead({View1}, [this, &kubn] {
        QSqlQuery q = ScreenRegistry::registryRows(kubn);
        // The holder needs a name: an unnamed temporary would end at once, before loadQuery fills
        // the grid.
        const TGridUpdate held(View1);
        View1->loadQuery(q);
    });
}

// Loads a row into the fields and switches to update mode. The clearing comes first, so that it
// does not wipe the values set below.
void TAD402F::RowClick(int record)
{
    if (record < 0)
        return;
    TPublicFUNC::FormClear(className(), 0);
    setMode(kAd402Update);
    const QString kubn = View1->value(record, QStringLiteral("KUBN")).toString().trimmed();
    // The combo entry is rebuilt as code, dot and name, so KUNM must match the registry name
    // exactly. With no match findText gives -1, the combo shows nothing, and SaveForm refuses for
    // want of a module.
    ac_kubn->setCurrentIndex(ac_kubn->findText(kubn + QLatin1Char('.') + View1->value(record, QStringLiteral("KUNM")).toString()));
    ac_fmnm->setText(View1->value(record, QStringLiteral("FMNM")).toString().trimmed());
    ac_titl->setText(View1->value(record, QStringLiteral("TITL")).toString());
    ac_fmid->setText(View1->value(record, QStringLiteral("FMID")).toString().trimmed());
    const QString kind = View1->value(record, QStringLiteral("SKNM")).toString();
    int skil = -1;
    // Finds the kind by its name without the prefix: "2.조회" with mid(2) is "조회" and gives index 1.
    // An empty or unknown name leaves -1, which is no selection.
    for (int i = 0; i < 3; ++i)
        if (!kind.isEmpty() && QString::fromUtf8(kAd402Kinds[i]).mid(2) == kind)
            skil = i;
    ac_skil->setCurrentIndex(skil);
    ac_mana->setChecked(View1->value(record, QStringLiteral("MANA")).toString().trimmed() == QLatin1String("Y"));
    // The box means "not used" while the column says "used", so the test is reversed: "Y" clears
    // the box, and anything else, a blank included, ticks it.
    ac_stat->setChecked(View1->value(record, QStringLiteral("USE_")).toString().trimmed() != QLatin1String("Y"));
}

bool TAD402F::allows(int flagIndex) const
{
    // The six flags are the same ones ReceiveMsg hands to BtnShow. Here index 1 guards saving, 3
    // deleting and 5 the Excel export; change both lists together.
    return SystemUi::buttonAllowed(QStringLiteral("AD402F"), {1, 1, 1, 1, 0, 1}, flagIndex);
}

void TAD402F::SaveForm()
{
    if (!allows(1)) {
        TfrmRs::Info(Rights::msgNoProgramRight());
        return;
    }
    // Taken once, because the caption is set back to insert at the end while the message still has
    // to name what was done.
    const QString m = mode();
    // Shows the reason and puts the cursor on the field to correct. It returns void, which lets
    // callers leave the method in the same statement.
    auto refuse = [](const QString &text, QWidget *focus) {
        TfrmRs::Info(text);
        focus->setFocus();
    };
    if (m.isEmpty())
        return refuse(QStringLiteral("입력인지 수정인지 알수 없습니다. !!"), ac_kubn);
    ScreenRegistry::TForm f;
    f.kubn = ac_kubn->currentText().left(1);
    f.fmnm = ac_fmnm->text().trimmed();
    f.titl = ac_titl->text().trimmed();
    f.skil = ac_skil->currentText().left(1);
    f.fmid = ac_fmid->text().trimmed();
    f.mana = ac_mana->isChecked();
    f.stat = ac_stat->isChecked();
    if (f.kubn.isEmpty())
        return refuse(QStringLiteral("폼 구분이 없습니다.!!"), ac_kubn);
    if (f.fmnm.isEmpty())
        return refuse(QStringLiteral("폼 클래스 명이 없습니다.!!"), ac_fmnm);
    if (f.titl.isEmpty())
        return refuse(QStringLiteral("폼 타이틀이 없습니다.!!"), ac_titl);
    if (f.fmid.isEmpty())
        return refuse(QStringLiteral("폼 ID 명이 없습니다.!!"), ac_fmid);
    bool taken = false;
    // Only an insert looks for a duplicate; an update names an existing row by design. If the
    // lookup itself fails, nothing is written.
    if (m == kAd402Insert && !SystemUi::guarded([&] { taken = ScreenRegistry::exists(f.kubn, f.fmnm); }))
        return;
    if (taken)
        return refuse(QStringLiteral("이미 등록된 Form 이름입니다.!"), ac_fmnm);
    const bool ok = runWrite([&](TWriteTx &tx) {
        if (m == kAd402Insert)
            ScreenRegistry::insertForm(tx, f);
        else
            ScreenRegistry::updateForm(tx, f, Db::msgNoRowToUpdate());
    });
    // A failed write leaves fields and mode as they are, so the user can correct the entry and
    // save again.
    if (!ok)
        return;
    TfrmRs::Info(m + QStringLiteral(" 되었습니다"));
    // Reads with the empty module code, as at opening, and not with the last one searched. This
    // also resets m_lastKubn, so a later delete reloads with the empty code too.
    Reload(QString());
    View1->locateAndFocus({QStringLiteral("FMNM")}, {f.fmnm});
    // The fields keep their values but now count as a new entry: saving the same key again meets
    // the duplicate check.
    setMode(kAd402Insert);
}

void TAD402F::DeleteTicked()
{
    if (!allows(3)) {
        TfrmRs::Info(Rights::msgNoProgramRight());
        return;
    }
    // Each key is a pair of module and class name. The helper is given both texts, so an empty
    // result ends here without a further message.
    const auto keys = SystemUi::tickedScreensToDelete(View1, QStringLiteral("삭제할 Form 이름을 Check 해 주세요"),
                                                      QStringLiteral("선택된 Form 데이터 "));
    if (keys.empty())
        return;
    // Rights rows that name a deleted screen stay as they are.
    if (!runWrite([&](TWriteTx &tx) {
            for (const auto &[kubn, fmnm] : keys)
                ScreenRegistry::deleteForm(tx, kubn, fmnm);
        }))
        return;
    TfrmRs::Info(QStringLiteral("삭제 되었습니다."));
    Reload(m_lastKubn);
    if (View1->isFiltered())
        View1->clearFilter();
    // The fields may still show a row just deleted. Clearing them and leaving update mode keeps a
    // later save from naming that row.
    TPublicFUNC::FormClear(className(), 0);
    setMode(kAd402Insert);
}

void TAD402F::ExcelUpload()
{
    SystemUi::guarded([this] {
        TLoad::GetObj().MDForm(registeredClass(QStringLiteral("TSRExcelUpF")), className(), QStringLiteral("1.Form Name"));
    });
}

void TAD402F::ReceiveMsg(const QString &code, TValueList &params)
{
    Q_UNUSED(params)
    if (code == QLatin1String("BTNREFRESH")) {
        BtnShow(1, 1, 1, 1, 0, 1);
    } else if (code == QLatin1String("ADD")) {
        setMode(kAd402Insert);
        // Only the key is emptied; title, kind and the other fields stay as a starting point for
        // the next form. Index -1 makes the user choose a module, as SaveForm refuses an empty
        // one.
        ac_kubn->setCurrentIndex(-1);
        ac_fmnm->clear();
        ac_kubn->setFocus();
    } else if (code == QLatin1String("SAVE")) {
        SaveForm();
    } else if (code == QLatin1String("CANCEL")) {
        TPublicFUNC::FormClear(className(), 0);
        // With the fields empty no row is taken any more: the keys open for a new one.
        setMode(kAd402Insert);
    } else if (code == QLatin1String("DELETE")) {
        DeleteTicked();
    } else if (code == QLatin1String("EXCEL")) {
        if (allows(5))
            SystemUi::exportGrid(View1, QStringLiteral("Form 현황"));
    }
}
