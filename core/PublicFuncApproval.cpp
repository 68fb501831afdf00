/*
 * Fills, moves and hides the approval boxes of a printed form from a comma-separated title list
 * kept in the database. Approval_List reads the list by id, Approval_Titles spreads it over six
 * places, and the right and left layouts walk those places, shifting by BoxWidth after a shown box
 * and parking the empty ones off the page. Objects are found by a name built from prefix, block
 * number and index, so the names AddApprovalBlock gives must match what objName builds.
 */
#include "core/PublicFuncApproval.h"

#include "core/Db.h"
#include "core/report/Report.h"

namespace {

// Prefix "RM" with index 3 gives "RM_3" for block 0 and "RM2_3" for block 2.
QString objName(const char *prefix, int srt, int i)
{
    const QString n = srt == 0 ? QString() : QString::number(srt);
    return QLatin1String(prefix) + n + u'_' + QString::number(i);
}

void moveTo(TReport &r, const QString &name, double left)
{
    if (TReportObject *o = r.findObject(name)) {
        o->left = left;
        o->visible = true;
    }
}

// Hidden objects stand off the page; a hidden title is also emptied when asked.
void hide(TReport &r, const QString &name, bool empty)
{
    TReportObject *o = r.findObject(name);
    if (!o)
        return;
    o->left = TPublicFUNC_Approval::HiddenLeft;
    o->visible = false;
    if (empty && o->kind() == TReportObject::Kind::Memo)
        static_cast<TMemoView *>(o)->clear();
}

// When findMemo gives nothing, an object of that name is still moved and shown, but without the
// text.
void setTitle(TReport &r, const QString &name, const QString &title, double left)
{
    if (TMemoView *m = r.findMemo(name)) {
        m->text = title;
        m->left = left;
        m->visible = true;
    } else {
        moveTo(r, name, left);
    }
}

} // namespace

QString TPublicFUNC_Approval::Approval_List(const QString &kubn)
{
    const QVariant v = Db::scalar(QStringLiteral("select cd_list from ae015t where cd_ilno = :p_cd_ilno"),
                                  {{QStringLiteral(":p_cd_ilno"), kubn}});
    return v.isNull() ? QString() : v.toString().trimmed();
}

// "A,B,C" puts A and B in boxes 1 and 2 and C in box 6, leaving 3 to 5 empty; a list without a
// comma goes whole into box 6.
std::array<QString, 6> TPublicFUNC_Approval::Approval_Titles(const QString &list)
{
    std::array<QString, 6> t;
    QString l = list;
    int k = 0;
    qsizetype comma;
    while ((comma = l.indexOf(u',')) >= 0) {
        const QString piece = l.left(comma);
        // Places past the sixth are dropped; the last entry still belongs to box 6.
        if (!piece.trimmed().isEmpty() && k < 6)
            t[size_t(k++)] = piece;
        l = l.mid(comma + 1);
    }
    // Overwrites whatever the loop put in the sixth place: "a,b,c,d,e,f,g" ends with g there, not
    // f.
    t[5] = l;
    return t;
}

void TPublicFUNC_Approval::Set_FRFm_ApprovalR(TReport &r, const QString &kubn, double shap_left, int srt)
{
    if (kubn == u"%%") {
        for (int i = 1; i <= 6; ++i) {
            hide(r, objName("RM", srt, i), false);
            hide(r, objName("RTS", srt, i), false);
            hide(r, objName("RBS", srt, i), false);
        }
        hide(r, objName("RM", srt, 0), false);
        hide(r, objName("RS", srt, 0), false);
        return;
    }
    const QString list = Approval_List(kubn);
    if (list.isEmpty())
        return; // the template's own boxes print as designed
    const auto t = Approval_Titles(list);
    double x = shap_left, xm = shap_left + 0.12;
    // Runs from box 6 because the right end is the fixed one; an empty place takes no width. With
    // shap_left 700 and "A,B,C", C stands at 700, B at 647.09 and A at 594.18.
    for (int i = 6; i >= 1; --i) {
        if (!t[size_t(i - 1)].isEmpty()) {
            setTitle(r, objName("RM", srt, i), t[size_t(i - 1)], xm);
            moveTo(r, objName("RTS", srt, i), x);
            moveTo(r, objName("RBS", srt, i), x);
            // No step follows box 1, so x still holds that box's left and the heading pair below
            // is set against it: 573.18 and 567.72 in the same example.
            if (i != 1) {
                x -= BoxWidth;
                xm -= BoxWidth;
            }
        } else {
            hide(r, objName("RM", srt, i), true);
            hide(r, objName("RTS", srt, i), false);
            hide(r, objName("RBS", srt, i), false);
        }
    }
    moveTo(r, objName("RM", srt, 0), x - 21);
    moveTo(r, objName("RS", srt, 0), x - 26.46);
}

void TPublicFUNC_Approval::Set_FRFm_ApprovalL(TReport &r, const QString &kubn, double shap_left, int srt)
{
    const QString list = Approval_List(kubn);
    if (list.isEmpty()) {
        for (int i = 1; i <= 6; ++i) {
            hide(r, objName("LM", srt, i), true);
            hide(r, objName("LTS", srt, i), false);
            hide(r, objName("LBS", srt, i), false);
        }
        hide(r, objName("LM", srt, 0), false);
        hide(r, objName("LS", srt, 0), false);
        return;
    }
    // Five commas alone mean six empty places: the loop below hides the boxes, but the heading
    // pair has to be hidden here. For other lists the heading stays where the template put it.
    if (list == u",,,,,") {
        hide(r, objName("LM", srt, 0), false);
        hide(r, objName("LS", srt, 0), false);
    }
    const auto t = Approval_Titles(list);
    double x = shap_left;
    for (int i = 1; i <= 6; ++i) {
        if (!t[size_t(i - 1)].isEmpty()) {
            setTitle(r, objName("LM", srt, i), t[size_t(i - 1)], x);
            moveTo(r, objName("LTS", srt, i), x);
            moveTo(r, objName("LBS", srt, i), x);
            x += BoxWidth;
        } else {
            hide(r, objName("LM", srt, i), true);
            hide(r, objName("LTS", srt, i), false);
            hide(r, objName("LBS", srt, i), false);
        }
    }
}

// The option is read from the fixed row "01", whatever kubn is. ",,,,," is exactly five characters
// long, so a list of six empty places does not pass.
bool TPublicFUNC_Approval::Get_sub_gulje(const QString &kubn)
{
    const QVariant opt = Db::scalar(QStringLiteral("select tr_ret3 from trcont where tr_kubn = :p_tr_kubn"),
                                    {{QStringLiteral(":p_tr_kubn"), QStringLiteral("01")}});
    if (opt.toString().trimmed() != u"Y")
        return false;
    return Approval_List(kubn).size() > 5;
}

void TPublicFUNC_Approval::AddApprovalBlock(TReportBand *b, const QString &p, double left)
{
    auto memo = [b](const QString &name, double l, double t, double w, double h, const QString &text, bool frame) {
        TMemoView *m = b->addMemo(name, l, t, w, h, text);
        m->vAlign = Qt::AlignVCenter;
        m->hAlign = frame ? Qt::AlignLeft : Qt::AlignHCenter;
        m->frame.setAll(frame);
    };
    const double w = BoxWidth;
    // The left set's boxes are laid out from the margin's 결재 strip rightwards
    // (Set_FRFm_ApprovalL), so its strip stands at the margin wherever its sixth box is; the
    // right set's strip is moved before its first shown box (Set_FRFm_ApprovalR).
    const double strip = p.startsWith(u'L') ? 26.46 : left;
    memo(p + QStringLiteral("S_0"), strip - 26.46, 0, 22, 75, QString(), true);
    memo(p + QStringLiteral("M_0"), strip - 21, 4, 14, 66, QStringLiteral("결\n\n재"), false);
    // One letter a line in a 14-unit strip: no padding, so the letters keep their size.
    static_cast<TMemoView *>(b->find(p + QStringLiteral("M_0")))->gap = 0;
    for (int i = 1; i <= 6; ++i) {
        // Box 6 lands on left and box 1 five widths before it, at left - 264.55.
        const double x = left - (6 - i) * w;
        memo(p + QStringLiteral("TS_%1").arg(i), x, 0, w, 18, QString(), true);
        memo(p + QStringLiteral("BS_%1").arg(i), x, 18, w, 57, QString(), true);
        memo(p + QStringLiteral("M_%1").arg(i), x + 0.12, 1, w - 0.24, 16, QString(), false);
    }
}
