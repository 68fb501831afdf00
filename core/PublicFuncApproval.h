#pragma once
// Shared functions: approval boxes on printed documents.
//
// A template holds, per approval block, the title memos <P>M<N>_1..6, the upper and lower
// box frames <P>TS<N>_i and <P>BS<N>_i, and the heading pair <P>M<N>_0 / <P>S<N>_0, with P
// "R" (right block) or "L" (left block) and N the block number (omitted when 0). These
// functions only move, fill and hide those objects; the titles come from the approver
// list AE015T.cd_list of the printing screen's list id. An object that a template lacks is
// skipped.

#include <QString>
#include <array>

class TReport;
class TReportBand;

class TPublicFUNC_Approval
{
public:
    // Right block, laid out leftwards from shap_left (the left of the rightmost box).
    // kubn "%%" hides the block; a list id without a list leaves the template as designed.
    static void Set_FRFm_ApprovalR(TReport &FReport, const QString &kubn, double shap_left, int srt);
    // Left block, laid out rightwards from shap_left (the left of the leftmost box); a list
    // id without a list hides the block.
    static void Set_FRFm_ApprovalL(TReport &FReport, const QString &kubn, double shap_left, int srt);
    // The extra approval block is enabled (company option tr_ret3 "Y") and the list kubn
    // holds more than five characters.
    static bool Get_sub_gulje(const QString &kubn);

    // The trimmed cd_list of the list id; empty when there is no row.
    static QString Approval_List(const QString &kubn);
    // The six title places of a list: empty places before the last comma close up towards
    // box 1; the text after the last comma always belongs to box 6.
    static std::array<QString, 6> Approval_Titles(const QString &list);

    // The objects of one block in a design built in code: heading pair, six title memos
    // and their box frames, the rightmost box's left at `left` (prefix "R" or "L"); the
    // two functions above then move, fill and hide them.
    static void AddApprovalBlock(TReportBand *band, const QString &prefix, double left);

    static constexpr double BoxWidth = 52.91;
    static constexpr double HiddenLeft = -1000;
};
