#pragma once
// Bus bulk billing: a contract's amount spread over its planned billings as monthly lines,
// adjusted in the grid and stored as billing lines under the bus month lock.

#include "core/entry/TypedAmount.h"
#include "core/MsgForm.h"

#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class TGridView;
class TLoadedKey;
struct TBusProposedLine;

class TBS452F : public TMsgForm
{
    Q_OBJECT
public:
    explicit TBS452F(QWidget *parent = nullptr);

    void ReceiveMsg(const QString &code, TValueList &params) override;

    QComboBox *ac_year = nullptr, *ac_mnth = nullptr;
    QLineEdit *ac_ilno = nullptr, *ac_stdt = nullptr, *ac_endt = nullptr, *ac_amnt = nullptr, *ac_hisu = nullptr,
              *ac_cgst = nullptr, *ac_desc = nullptr, *ac_cgday = nullptr;
    QCheckBox *CB_vat = nullptr; // "부가세 직접 수정"
    QPushButton *ProposeBtn = nullptr, *ClearBtn = nullptr;
    TGridView *View1 = nullptr;

    // Loads the contract whose key stands in the fields.
    void Get_Deci_data();
    // "청구현황": the proposed lines.
    void ProposeLines();
    void REC_save();
    // Recomputes a row after an edit.
    void Cal_Reset(int record);
    // Enter in a grid cell: the grid has moved on; the rows are recomputed.
    void Enter_Cusor(int record);
    void Data_Copy() {}
    std::vector<TBusProposedLine> proposedRows() const;
    // The amount cells of the proposed lines, named as their headers.
    static QList<TypedAmount::TAmountCell> lineCells();

private:
    // The contract whose panel and lines are shown; the save and the proposal act on it.
    TLoadedKey *m_key = nullptr;
    void closeLines();
    void clearPanel();
    void takeSharedKey();
};
