#pragma once
// Keyword settlements: the media companies' monthly settlements per keyword account with
// commission and re-agency fee, the re-agency payment resolution, the upload workbook and
// the hand-over of the choices to the request documents.

#include "online/keyword/KeywordFrame.h"
#include "online/keyword/KeywordSettlement.h"

class TON271F : public TKeywordEntryScreen
{
    Q_OBJECT
public:
    explicit TON271F(QWidget *parent = nullptr);
    void ReceiveMsg(const QString &code, TValueList &params) override;

    QLineEdit *ac_sbcd = nullptr, *ac_sbnm = nullptr, *ac_dhcd = nullptr, *ac_dhnm = nullptr, *ac_wjmt = nullptr,
              *ac_wjvt = nullptr, *ac_wjdt = nullptr, *ac_sumt = nullptr, *ac_suvt = nullptr, *ac_dhul = nullptr,
              *ac_dhmt = nullptr, *ac_dhvt = nullptr;
    QComboBox *ac_suul = nullptr, *ac_segm = nullptr;
    // filter row (besides the advertiser of the frame)
    QLineEdit *ac_cgcd2 = nullptr, *ac_cgnm2 = nullptr, *ac_mecd2 = nullptr, *ac_menm2 = nullptr, *ac_dhcd2 = nullptr,
              *ac_dhnm2 = nullptr;

    // Enter in an amount box with a rule.
    void AmountEnter(KeywordSettlement::TAmountBox box);
    void DetailEnter();
    void PrintTicked(bool preview);
    void ExcelTemplate();
    void OpenUpload();
    void PrintRequest() { PrintHandOver(); }

protected:
    void amountRows(QGridLayout *g, int firstRow) override;
    QList<TGridColumn> columns() const override;
    void fillEntry(Keyword::TRowEntry &) const override {}
    void loadOwn(int record) override;
    void clearAfterSave() override;
    QWidget *afterPerson() const override { return ac_wjmt; }
    QWidget *afterMedium() const override { return ac_sbcd; }
    QList<QLineEdit *> monthEndDates() const override { return {ac_wjdt}; }
    void buildSearchBar(QHBoxLayout *bar) override;
    QList<std::pair<QLineEdit *, QLineEdit *>> clientSlots() const override;
    QSqlQuery listRows() override;
    Banner::TResult saveRow(QString *savedIlno) override;
    Banner::TResult removeRows(const QList<Keyword::TKey> &keys) override;
    Banner::TResult copyRows(const QList<Keyword::TKey> &keys, const QString &year, const QString &month) override;

private:
    KeywordSettlement::TAmounts amounts() const;
    void showAmounts(const KeywordSettlement::TAmounts &a);
};
