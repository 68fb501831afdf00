#pragma once
// The preview of an upload sheet: one grid column per sheet column, captioned by its heading
// (or F1, F2 ... where a heading is empty), ten characters wide, every cell as text. The
// Excel upload pop-up and the screens with an upload of their own show their sheets so.

class QComboBox;
class QString;
class TGridView;
struct TUploadSheet;

namespace ExcelUpload {
void showSheet(TGridView *view, const TUploadSheet &sheet);
// The workbook's sheets as the sheet box's items: the typed name stays chosen when the
// workbook has it (any case), the first sheet when nothing was typed; a name the workbook
// lacks stays typed, so the preview says so. Nothing changes when the file has no sheets.
void offerSheets(QComboBox *box, const QString &path);
} // namespace ExcelUpload
