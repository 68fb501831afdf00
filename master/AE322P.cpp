/*
 * Lets the user register a person as a client of the kind chosen in a box. The constructor takes a
 * name and number from the shared TLoad object and lists matching clients at once. Typing in the
 * text boxes then refreshes that list through ListClients, and another form can fill in the code
 * through ReceiveMsg. The database work is left to StaffClient; the code here gathers the field
 * texts and shows the outcome.
 */
#include "master/AE322P.h"

#include "core/ClassRegistry.h"
#include "core/Load.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/grid/Grid.h"
#include "master/StaffMaster.h"
#include "master/StaffUi.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAE322F);

TAE322F::TAE322F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("제작거래처로 등록(AE322F)"));
    auto *root = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    ac_name = StaffUi::lineEdit(this, QStringLiteral("ac_name"), 40, 0);
    ac_jmin = StaffUi::lineEdit(this, QStringLiteral("ac_jmin"), 14, 0, false);
    ac_jmin->setInputMask(QStringLiteral("999999-9999999"));
    ac_kubn = new QComboBox(this);
    ac_kubn->setObjectName(QStringLiteral("ac_kubn"));
    ac_kubn->setEditable(true);
    ac_kubn->addItems({S("C.거래처"), S("D.개인")});
    // Index 1 is "D.개인". The box stays editable, and its whole text goes to registerClient, not
    // just the letter.
    ac_kubn->setCurrentIndex(1);
    ac_code = StaffUi::lineEdit(this, QStringLiteral("ac_code"), 5, 0);
    StaffUi::hangulField(ac_name);
    StaffUi::hangulField(ac_code);
    StaffUi::addRow(g, 0, 0, S("성명"), ac_name);
    StaffUi::addRow(g, 1, 0, S("주민번호"), ac_jmin);
    StaffUi::addRow(g, 2, 0, S("구분"), ac_kubn);
    StaffUi::addRow(g, 3, 0, S("코드"), ac_code);
    cxButton1 = new QPushButton(S("코드찾기"), this);
    g->addWidget(cxButton1, 3, 2);
    root->addLayout(g);
    auto *buttons = new QHBoxLayout;
    InsBtn = new QPushButton(S("처리"), this);
    CloseBtn = new QPushButton(S("종료"), this);
    buttons->addStretch();
    buttons->addWidget(InsBtn);
    buttons->addWidget(CloseBtn);
    root->addLayout(buttons);
    View1 = new TGridView(this);
    View1->setColumns({TGridColumn::text(QStringLiteral("AD_CLNM"), S("거래처명(성명)"), 200),
                       TGridColumn::text(QStringLiteral("AD_SAUP"), S("주민(사업)번호"), 140)});
    root->addWidget(View1, 1);
    resize(420, 420);

    TLoad &ld = TLoad::GetObj();
    // Filling the boxes does not emit textEdited, which fires only for typing, so the first search
    // has to be started by hand below.
    ac_name->setText(StaffClient::clientName(ld.STRP1));
    ac_jmin->setText(ld.STRP2.trimmed());
    ListClients(false, ac_name->text());

    connect(ac_name, &QLineEdit::textEdited, this, [this] { ListClients(false, ac_name->text()); });
    connect(ac_code, &QLineEdit::textEdited, this, [this] { ListClients(false, ac_name->text()); });
    connect(ac_jmin, &QLineEdit::textEdited, this, [this] {
        // Only the typed digits search; the mask's dash and blanks are not part of them.
        QString t = ac_jmin->text();
        // "123456-" is searched as "123456", while "123456-12" keeps its inner dash. An empty box
        // reads "-" and ends up as an empty text.
        t.remove(QLatin1Char(' '));
        if (t.endsWith(QLatin1Char('-')))
            t.chop(1);
        ListClients(true, t);
    });
    connect(cxButton1, &QPushButton::clicked, this, [this] {
        try {
            TLoad::GetObj().MDForm(registeredClass(QStringLiteral("TSR301F")), className(), ac_kubn->currentText());
        } catch (const EClassNotFound &) {
        }
    });
    connect(InsBtn, &QPushButton::clicked, this, &TAE322F::InsBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
}

// Messages with a code other than MSGMEMO are ignored. setText does not emit textEdited, so a code
// received here leaves the grid as it was.
void TAE322F::ReceiveMsg(const QString &code, TValueList &params)
{
    if (code == QLatin1String("MSGMEMO"))
        ac_code->setText(params.Values(QStringLiteral("GETMEMO")));
}

void TAE322F::ListClients(bool byNumber, const QString &text)
{
    TGridView::search({View1}, [&] {
        QSqlQuery q = StaffClient::list(byNumber, text);
        View1->loadQuery(q);
    });
}

void TAE322F::InsBtnClick()
{
    // An empty masked box still returns its fixed dash; without this test "-" would be passed on
    // as a number. A partly typed number goes through unchanged.
    const QString jmin = ac_jmin->text() == QLatin1String("-") ? QString() : ac_jmin->text();
    const TStaffOutcome r = StaffClient::registerClient(ac_kubn->currentText(), ac_code->text().trimmed(), ac_name->text().trimmed(), jmin);
    if (r.ok())
        TfrmRs::TmsMsg(r.message, S("안내메시지"));
    else
        StaffUi::showOutcome(this, r);
}
