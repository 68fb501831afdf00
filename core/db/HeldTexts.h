#pragma once
// The texts of a statement's text fields on the row read, as Qt's driver gives them (a
// QString; Null as a Null text): each made again only where its field's bytes differ from
// the row before's. A reader of many rows that repeat their codes then decodes each run of
// them once, and the rows share one copy of the text.

#include "core/db/FbFetch.h"

#include <QVariant>
#include <string>
#include <string_view>
#include <vector>

namespace FbFetch {

// The UTF-8 bytes of a field's text: the engine's own where it gives them, else the text
// encoded into *held (rows read through Qt's driver); with `padless`, without the trailing
// blanks the engine ignores when it compares text. A Null gives none.
std::string_view utf8Of(const TRows &rows, int column, QByteArray *held, bool padless = false);

class THeldTexts
{
public:
    // A statement opened: its text fields are held, from its first row on.
    void reset(const TRows &rows);
    // The row read: every text field's value, made again where its bytes changed.
    void read(const TRows &rows);
    // The field's value on the row read (a field that is no text: an invalid value).
    const QVariant &value(int field) const { return m_fields[size_t(field)].value; }
    // Whether the field's value differs from the row before's (always on the first row).
    bool changed(int field) const { return m_fields[size_t(field)].changed; }

private:
    struct TField {
        std::string bytes;
        QVariant value;
        bool held = false;      // bytes hold the value's
        bool changed = true;
    };
    std::vector<TField> m_fields;
    std::vector<int> m_texts;   // the fields read as text
};

} // namespace FbFetch
