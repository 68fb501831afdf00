/*
 * Edits the record of the company that uses the program, together with its logo and its corporate
 * seal. The constructor ends with FormShow, which loads one profile into the boxes; from then on
 * the text, the logo and the seal are each saved on their own. Choosing a picture only previews it
 * and remembers its path in m_logoFile or m_sealFile, and the matching save button passes that
 * path to CompanyProfile. Neither picture can be saved before the company record exists, so the
 * text has to be saved first.
 */
#include "system/AD407P.h"

#include "core/ClassRegistry.h"
#include "core/PublicVar.h"
#include "core/Resource.h"
#include "master/StaffUi.h"
#include "system/CompanyProfile.h"
#include "system/SystemUi.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

TOVANEL_REGISTER_FORM(TAD407F);

namespace {

const QString kNoCompany = QStringLiteral("먼저 회사 등록관리에서 회사관련 사항을 등록 하세요..!");
// The entries are separated by ";;", and the dialog starts on the first one, which combines the
// formats of the other three.
const QString kPictureFilter = QStringLiteral("그림 파일 (*.bmp *.jpg *.jpeg *.png);;Bitmap (*.bmp);;JPEG (*.jpg *.jpeg);;PNG (*.png)");

// A picture in whatever format its bytes hold; bytes that decode to nothing leave it empty.
void showPicture(QLabel *label, const QByteArray &bytes)
{
    // Clearing first means that bytes which cannot be decoded also remove the previous picture.
    label->clear();
    const QImage img = QImage::fromData(bytes);
    if (img.isNull())
        return;
    // The picture is fitted into the label with its proportions kept: an image of 400 x 90 becomes
    // 200 x 45 in the 200 x 90 label.
    label->setPixmap(QPixmap::fromImage(img.scaled(label->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

// A file that cannot be opened is treated as empty bytes, which leaves the label empty without a
// message.
void showPictureFile(QLabel *label, const QString &file)
{
    QFile f(file);
    showPicture(label, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
}

QLabel *pictureBox(QWidget *parent, const QString &name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(name);
    // The fixed size holds from creation on. showPicture scales to it from within the constructor,
    // when no layout has run yet.
    l->setFixedSize(200, 90);
    l->setFrameShape(QFrame::Box);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QLineEdit *readOnly(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setReadOnly(true);
    return e;
}

// The mask "000-00-00000" leaves its dashes in an empty box; such a box holds no number.
QString saupText(const QLineEdit *e)
{
    // An untouched box gives only dashes, nothing is left once they are removed, and the result is
    // empty. "123-45-67890" comes back with its dashes, and a partly typed number is also returned
    // as it stands.
    const QString t = e->text();
    QString digits = t;
    digits.remove(QLatin1Char('-'));
    return digits.trimmed().isEmpty() ? QString() : t;
}

} // namespace

TAD407F::TAD407F(QWidget *parent) : TMsgForm(parent)
{
    setWindowTitle(QStringLiteral("사용회사 등록(AD407F)"));
    auto *root = new QHBoxLayout(this);

    auto *info = new QGroupBox(QStringLiteral("회사정보"), this);
    auto *g = new QGridLayout(info);
    auto field = [&](const QString &name, int len) { return StaffUi::lineEdit(info, name, len, 0); };
    ac_clnm = field(QStringLiteral("ac_clnm"), 50);
    ac_name = field(QStringLiteral("ac_name"), 30);
    ac_ennm = field(QStringLiteral("ac_ennm"), 50);
    ac_addr = field(QStringLiteral("ac_addr"), 100);
    ac_upte = field(QStringLiteral("ac_upte"), 30);
    ac_saup = field(QStringLiteral("ac_saup"), 0);
    // The mask itself limits the box to 12 characters, ten digits and two dashes.
    ac_saup->setInputMask(QStringLiteral("999-99-99999"));
    ac_jong = field(QStringLiteral("ac_jong"), 30);
    ac_rpnm = field(QStringLiteral("ac_rpnm"), 50);
    ac_sgnm = field(QStringLiteral("ac_sgnm"), 20);
    ac_sgpo = field(QStringLiteral("ac_sgpo"), 14);
    ac_mail = field(QStringLiteral("ac_mail"), 40);
    ac_post = field(QStringLiteral("ac_post"), 5);
    // The order here is the order on screen. The table copies the pointers, so each box must have
    // been created before it.
    const std::pair<const char *, QLineEdit *> rows[] = {
        {"회사명", ac_clnm}, {"대표자", ac_name},     {"회사영문", ac_ennm},   {"주소", ac_addr},
        {"업태", ac_upte},   {"사업자번호", ac_saup}, {"종목", ac_jong},       {"레포트표시", ac_rpnm},
        {"계산서담당", ac_sgnm}, {"담당전화", ac_sgpo}, {"담당메일", ac_mail}, {"우편번호", ac_post},
    };
    int r = 0;
    for (const auto &[label, edit] : rows) {
        StaffUi::addRow(g, r++, 0, QString::fromUtf8(label), edit);
        if (edit != ac_ennm && edit != ac_saup)
            StaffUi::hangulField(edit);
    }
    ExecBtn = new QPushButton(QStringLiteral("처리"), info);
    CloseBtn = new QPushButton(QStringLiteral("종료"), info);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(SystemUi::helpButton(info, this, QStringLiteral("AD407F")));
    buttons->addStretch();
    buttons->addWidget(ExecBtn);
    buttons->addWidget(CloseBtn);
    // The loop over twelve entries leaves r at 12, the first free row below rows 0 to 11.
    g->addLayout(buttons, r, 0, 1, 2);
    root->addWidget(info, 1);

    auto *right = new QVBoxLayout;
    auto *logo = new QGroupBox(QStringLiteral("Logo"), this);
    auto *lg = new QGridLayout(logo);
    LogoImage = pictureBox(logo, QStringLiteral("LogoImage"));
    LogoIlno = readOnly(logo, QStringLiteral("LogoIlno"));
    LogoName = readOnly(logo, QStringLiteral("LogoName"));
    LogoFindBtn = new QPushButton(QStringLiteral("찾기"), logo);
    LogoSaveBtn = new QPushButton(QStringLiteral("저장"), logo);
    LogoDelBtn = new QPushButton(QStringLiteral("삭제"), logo);
    lg->addWidget(new QLabel(QStringLiteral("Logo Image"), logo), 0, 0);
    lg->addWidget(LogoImage, 0, 1, 1, 3);
    lg->addWidget(new QLabel(QStringLiteral("ilno"), logo), 1, 0);
    lg->addWidget(LogoIlno, 1, 1, 1, 3);
    lg->addWidget(new QLabel(QStringLiteral("Logo Name"), logo), 2, 0);
    lg->addWidget(LogoName, 2, 1, 1, 3);
    lg->addWidget(LogoFindBtn, 3, 1);
    lg->addWidget(LogoSaveBtn, 3, 2);
    lg->addWidget(LogoDelBtn, 3, 3);
    lg->addWidget(new QLabel(QStringLiteral("jpg 파일이어야 합니다"), logo), 4, 0, 1, 4);
    right->addWidget(logo);

    auto *seal = new QGroupBox(QStringLiteral("법인인감"), this);
    auto *sg = new QGridLayout(seal);
    SealImage = pictureBox(seal, QStringLiteral("SealImage"));
    // This box is more than display: SealSaveBtnClick reads the code back from it to decide
    // between changing the stored seal and adding a new one.
    SealIlno = readOnly(seal, QStringLiteral("SealIlno"));
    SealName = readOnly(seal, QStringLiteral("SealName"));
    SealExt = readOnly(seal, QStringLiteral("SealExt"));
    SealExt->setMaximumWidth(60);
    SealFindBtn = new QPushButton(QStringLiteral("찾기"), seal);
    SealSaveBtn = new QPushButton(QStringLiteral("저장"), seal);
    SealDelBtn = new QPushButton(QStringLiteral("삭제"), seal);
    sg->addWidget(new QLabel(QStringLiteral("인감 Image"), seal), 0, 0);
    sg->addWidget(SealImage, 0, 1, 1, 3);
    sg->addWidget(new QLabel(QStringLiteral("ilno"), seal), 1, 0);
    sg->addWidget(SealIlno, 1, 1, 1, 3);
    sg->addWidget(new QLabel(QStringLiteral("인감 이름"), seal), 2, 0);
    sg->addWidget(SealName, 2, 1, 1, 2);
    sg->addWidget(SealExt, 2, 3);
    sg->addWidget(SealFindBtn, 3, 1);
    sg->addWidget(SealSaveBtn, 3, 2);
    sg->addWidget(SealDelBtn, 3, 3);
    sg->addWidget(new QLabel(QStringLiteral("투명(PNG)한 이미지 이어야 합니다"), seal), 4, 0, 1, 4);
    right->addWidget(seal);
    right->addWidget(new QLabel(QStringLiteral("※ 이미지는 여백없이 만들어야 합니다"), this));
    right->addStretch();
    root->addLayout(right);

    connect(ExecBtn, &QPushButton::clicked, this, &TAD407F::ExecBtnClick);
    connect(CloseBtn, &QPushButton::clicked, this, &QWidget::close);
    connect(LogoFindBtn, &QPushButton::clicked, this, &TAD407F::LogoFindBtnClick);
    connect(LogoSaveBtn, &QPushButton::clicked, this, &TAD407F::LogoSaveBtnClick);
    connect(LogoDelBtn, &QPushButton::clicked, this, &TAD407F::LogoDelBtnClick);
    connect(SealFindBtn, &QPushButton::clicked, this, &TAD407F::SealFindBtnClick);
    connect(SealSaveBtn, &QPushButton::clicked, this, &TAD407F::SealSaveBtnClick);
    connect(SealDelBtn, &QPushButton::clicked, this, &TAD407F::SealDelBtnClick);
    // Runs last because it writes into the boxes and labels created above. The data is thus loaded
    // when the window is built, not when it is shown.
    FormShow();
}

void TAD407F::FormShow()
{
    // The logo and its name are emptied before the guarded read, so a failed load leaves neither
    // of them on screen.
    LogoImage->clear();
    LogoName->clear();
    SystemUi::guarded([this] {
        const CompanyProfile::TProfile p = CompanyProfile::load();
        LogoName->setText(p.logoName);
        if (p.companyExists) {
            // The code is a constant and is shown only when the company record exists, so an empty
            // box means that no company has been registered yet.
            LogoIlno->setText(QString::fromLatin1(CompanyProfile::kCompanyCode));
            const CompanyProfile::TCompany &c = p.company;
            ac_clnm->setText(c.clnm);
            ac_name->setText(c.name);
            ac_ennm->setText(c.ennm);
            ac_addr->setText(c.addr);
            ac_upte->setText(c.upte);
            ac_saup->setText(c.saup);
            ac_jong->setText(c.jong);
            ac_rpnm->setText(c.rpnm);
            ac_sgnm->setText(c.sgnm);
            ac_sgpo->setText(c.sgpo);
            ac_mail->setText(c.mail);
            ac_post->setText(c.post);
            // Logo bytes stored without a name are not shown.
            if (!p.logoName.isEmpty())
                showPicture(LogoImage, p.logo);
        }
        // Independent of the company branch above: a stored seal is shown even when there is no
        // company record.
        if (p.sealExists) {
            SealIlno->setText(p.sealCode);
            SealName->setText(p.sealName);
            SealExt->setText(p.sealExt);
            showPicture(SealImage, p.seal);
        }
    });
}

void TAD407F::ExecBtnClick()
{
    CompanyProfile::TCompany c;
    c.clnm = ac_clnm->text();
    c.name = ac_name->text();
    c.ennm = ac_ennm->text();
    c.addr = ac_addr->text();
    c.upte = ac_upte->text();
    // Goes through saupText so that an untouched mask is saved as an empty number and not as bare
    // dashes.
    c.saup = saupText(ac_saup);
    c.jong = ac_jong->text();
    c.rpnm = ac_rpnm->text();
    c.sgnm = ac_sgnm->text();
    c.sgpo = ac_sgpo->text();
    c.mail = ac_mail->text();
    c.post = ac_post->text();
    if (!CompanyProfile::saveCompany(c))
        return;
    // The record exists after a successful save, so its code can be shown even if the window was
    // opened without one.
    LogoIlno->setText(QString::fromLatin1(CompanyProfile::kCompanyCode));
    // Keeps the session's copy in step with the saved record, so code reading it gets the new name
    // without another login.
    PublicVar().SessionRepName = c.rpnm;
    TfrmRs::DevMsg(QStringLiteral("처리 되었습니다."), QStringLiteral("안내메시지"));
}

void TAD407F::LogoFindBtnClick()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("Logo"), QDir::homePath(), kPictureFilter);
    // The dialog returns an empty string on cancel; the earlier choice and its preview then stay.
    if (!file.isEmpty())
        chooseLogo(file);
}

// Only remembers and previews the file; nothing is stored until LogoSaveBtnClick. The name keeps
// its extension, so a file mark.jpg is shown as "mark.jpg", whereas chooseSeal splits the two.
void TAD407F::chooseLogo(const QString &file)
{
    m_logoFile = file;
    showPictureFile(LogoImage, file);
    LogoName->setText(QFileInfo(file).fileName());
}

void TAD407F::LogoSaveBtnClick()
{
    // Asked afresh at each save instead of being judged by LogoIlno, so a record added after this
    // window was loaded counts too.
    bool exists = false;
    if (!SystemUi::guarded([&] { exists = CompanyProfile::companyExists(); }))
        return;
    if (!exists) {
        TfrmRs::Info(kNoCompany);
        return;
    }
    if (LogoName->text().trimmed().isEmpty()) {
        TfrmRs::Info(QStringLiteral("Logo Name이 없습니다.찾기 버튼으로 로고를 찾아 선택해 주세요.!"));
        return;
    }
    QString error;
    // The name comes from the box and the picture from the remembered path, so the two have to be
    // set together, as chooseLogo does.
    if (!CompanyProfile::saveLogo(LogoName->text(), m_logoFile, &error)) {
        TfrmRs::Error(QStringLiteral("저장실패.\r\n") + error);
        return;
    }
    TfrmRs::Info(QStringLiteral("Logo가 저장 되었습니다.!"));
}

void TAD407F::LogoDelBtnClick()
{
    if (!TfrmRs::Question(QStringLiteral("회사 Logo Mark를 삭제 하시겠습니까 ?")))
        return;
    QString error;
    if (!CompanyProfile::deleteLogo(&error)) {
        TfrmRs::Error(QStringLiteral("삭제실패.\r\n") + error);
        return;
    }
    // The screen is emptied only after the deletion has succeeded, so a failure leaves the logo
    // visible. LogoIlno keeps its value because it belongs to the company record, not to the logo.
    LogoName->clear();
    LogoImage->clear();
    m_logoFile.clear();
    TfrmRs::Info(QStringLiteral("삭제 되었습니다."));
}

void TAD407F::SealFindBtnClick()
{
    const QString file = QFileDialog::getOpenFileName(this, QStringLiteral("법인인감"), QDir::homePath(), kPictureFilter);
    if (!file.isEmpty())
        chooseSeal(file);
}

void TAD407F::chooseSeal(const QString &file)
{
    m_sealFile = file;
    showPictureFile(SealImage, file);
    const QFileInfo fi(file);
    // The name is split at the last dot: "seal.v2.png" gives "seal.v2" and ".png". A file without
    // a suffix leaves the extension box empty instead of showing a lone dot.
    SealName->setText(fi.completeBaseName());
    SealExt->setText(fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix());
}

// The checks run in a fixed order: company record, name, confirmation, chosen file. An early
// return at any of them writes nothing.
void TAD407F::SealSaveBtnClick()
{
    bool exists = false, sealThere = false;
    // Empty when no seal has been loaded or saved in this window, or after a deletion.
    const QString code = SealIlno->text().trimmed();
    // Both lookups share one guarded call, so a failure in either stops the save before the user
    // is asked anything.
    if (!SystemUi::guarded([&] {
            exists = CompanyProfile::companyExists();
            sealThere = CompanyProfile::sealExists(code);
        }))
        return;
    if (!exists) {
        TfrmRs::Info(kNoCompany);
        return;
    }
    if (SealName->text().trimmed().isEmpty()) {
        TfrmRs::Info(QStringLiteral("인감 Name이 없습니다.찾기 버튼으로 법인도장을 찾아 선택해 주세요.!"));
        return;
    }
    const QString question = sealThere ? code + QStringLiteral("번 법인도장를 수정 하시겠습니까?")
                                       : QStringLiteral("법인도장을 입력 하시겠습니까?");
    if (!TfrmRs::Question(question))
        return;
    // The name check above is not enough, because loading a stored seal fills the name without any
    // file being chosen.
    if (m_sealFile.isEmpty()) {
        TfrmRs::Info(QStringLiteral("찾기 버튼을 눌러 법인동장을 선택 해 주세요."));
        return;
    }
    QString error;
    // An existing seal is passed by its code and an empty code stands for a new one, matching the
    // question just asked. The result is the code written; an empty result means failure,
    // explained in error.
    const QString written = CompanyProfile::saveSeal(sealThere ? code : QString(), SealName->text(), SealExt->text(), m_sealFile, &error);
    if (written.isEmpty()) {
        TfrmRs::Error(QStringLiteral("저장실패.\r\n") + error);
        return;
    }
    // With the returned code in the box, a second save looks up this seal and changes it rather
    // than adding another.
    SealIlno->setText(written);
    TfrmRs::Info(QStringLiteral("법인도장이 저장 되었습니다.!"));
}

void TAD407F::SealDelBtnClick()
{
    if (!TfrmRs::Question(QStringLiteral("회사 법인인감을 삭제 하시겠습니까 ?")))
        return;
    QString error;
    bool gone = false;
    if (!CompanyProfile::deleteSeal(&error, &gone)) {
        // When gone is set, the text in error is shown as it is, as a warning; otherwise it
        // follows the deletion-failed heading as an error.
        if (gone)
            TfrmRs::Warning(error);
        else
            TfrmRs::Error(QStringLiteral("삭제실패.\r\n") + error);
        return;
    }
    // Emptying the code matters for the next save, which would otherwise look up the deleted seal.
    // The path is dropped as well, so a new seal needs a new choice of file.
    SealIlno->clear();
    SealName->clear();
    SealExt->clear();
    SealImage->clear();
    m_sealFile.clear();
    TfrmRs::Info(QStringLiteral("삭제 되었습니다."));
}

// Tells what the label shows, not what is stored: a chosen but unsaved picture counts, and one
// that could not be decoded does not, because showPicture leaves the label without a pixmap.
bool TAD407F::logoShown() const { return !LogoImage->pixmap().isNull(); }
bool TAD407F::sealShown() const { return !SealImage->pixmap().isNull(); }
