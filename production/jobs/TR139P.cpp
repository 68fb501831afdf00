/*
 * Replaces one cost-item code by another across the job documents. The form collects the old and
 * the new code, while ItemCodeChange judges the pair, words the question and does the writing.
 * ProcessBTNClick checks the right to save first, then asks for a refusal, and starts BulkRun with
 * its write transaction after both have passed.
 */
#include "production/jobs/TR139P.h"

#include "core/ClassRegistry.h"
#include "core/Db.h"
#include "core/Help.h"
#include "core/Resource.h"
#include "core/Text.h"
#include "core/run/BulkRun.h"
#include "core/keys/Keys.h"
#include "master/ClientUi.h"
#include "production/jobs/ItemCodeChange.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TTR139F);

TTR139F::TTR139F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(S("항목코드 변경(TR139F)"));
    auto *root = new QVBoxLayout(this);
    for (const char *t : {"※ 현재 입력되어 있는 ", "    예산서, 견적서, 정산서, 가지급, 가지급정산,선지급의", "    모든 항목코드를 변경 합니다."})
        root->addWidget(new QLabel(S(t), this));
    auto *g = new QGridLayout;
    ac_hmcd = ClientUi::edit(this, QStringLiteral("ac_hmcd"), 4);
    ac_hmcd2 = ClientUi::edit(this, QStringLiteral("ac_hmcd2"), 4);
    for (QLineEdit *e : {ac_hmcd, ac_hmcd2}) {
        e->setFixedWidth(70);
        Keys::enter(e);
    }
    g->addWidget(ac_hmcd, 0, 0);
    g->addWidget(new QLabel(S("이 항목코드를"), this), 0, 1);
    g->addWidget(ac_hmcd2, 1, 0);
    g->addWidget(new QLabel(S("이 코드로 변경합니다"), this), 1, 1);
    ProcessBTN = new QPushButton(S("변경"), this);
    g->addWidget(ProcessBTN, 0, 2, 2, 1);
    root->addLayout(g);
    connect(ProcessBTN, &QPushButton::clicked, this, [this] { ProcessBTNClick(); });
    ac_hmcd->setFocus();
}

void TTR139F::ReceiveMsg(const QString &code, TValueList &)
{
    if (code == QLatin1String("BTNREFRESH"))
        BtnShow(0, 0, 0, 0, 0, 0);
}

void TTR139F::ProcessBTNClick()
{
    if (!BulkRun::saveAllowed(className()))
        return;
    const QString oldCode = ac_hmcd->text().trimmed(), newCode = ac_hmcd2->text().trimmed();
    QString field;
    try {
        // An empty text means the pair is accepted. Otherwise field names the box that gets the
        // cursor: "old" leads to ac_hmcd, any other value to ac_hmcd2. This check runs before
        // BulkRun, so its database errors need the handler here.
        const QString refusal = ItemCodeChange::Refusal(oldCode, newCode, &field);
        if (!refusal.isEmpty()) {
            TfrmRs::Info(refusal);
            (field == QLatin1String("old") ? ac_hmcd : ac_hmcd2)->setFocus();
            return;
        }
    } catch (const TDbError &e) {
        TfrmRs::Error(S("처리실패.\r\r") + e.message);
        return;
    }
    BulkRun::TOptions options;
    options.question = ItemCodeChange::questionText(oldCode, newCode);
    options.stage = S("항목코드를 변경하고 있습니다.!!");
    BulkRun::run(options, [&](TWriteTx &tx, const BulkRun::TProgress &progress) {
        // A result of 0 means there was nothing to change. The exception ends the run with its own
        // message instead of letting it finish as a completed change.
        if (ItemCodeChange::Run(tx, oldCode, newCode, progress) == 0)
            throw BulkRun::TNothingToDo(S("변경 할 데이터가 없습니다.!"));
    });
}
