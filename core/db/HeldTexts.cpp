/*
 * reset() lists the text columns and gives every column an empty cell; read() then walks that list
 * on each row, comparing raw bytes with those kept. utf8Of() stands apart and keeps no state.
 */
#include "core/db/HeldTexts.h"

#include <cstring>

namespace FbFetch {

std::string_view utf8Of(const TRows &rows, int column, QByteArray *held, bool padless)
{
    const char *data;
    int size;
    if (!rows.bytes(column, &data, &size)) {
        *held = rows.text(column).toUtf8();
        data = held->constData();
        size = int(held->size());
    }
    // Only blanks at the end go: "AB  " of size 4 becomes 2.
    while (padless && size > 0 && data[size - 1] == ' ')
        --size;
    return {data, size_t(size)};
}

void THeldTexts::reset(const TRows &rows)
{
    m_fields.assign(size_t(rows.columns()), {});
    m_texts.clear();
    for (int f = 0; f < rows.columns(); ++f)
        if (rows.type(f).id() == QMetaType::QString)
            m_texts.push_back(f);
}

void THeldTexts::read(const TRows &rows)
{
    static const QVariant nullText{QMetaType::fromType<QString>()};
    for (int f : m_texts) {
        TField &t = m_fields[size_t(f)];
        const char *data;
        int size;
        if (rows.bytes(f, &data, &size)) {
            // An empty text and a fresh cell both have size 0; held tells them apart.
            const bool same = t.held && t.bytes.size() == size_t(size) && std::memcmp(t.bytes.data(), data, size_t(size)) == 0;
            t.changed = !same;
            if (!same) {
                t.bytes.assign(data, size_t(size));
                t.value = QVariant(QString::fromUtf8(data, size));
                t.held = true;
            }
        } else {
            // Null, or rows through Qt's driver: no bytes to compare.
            t.changed = true;
            // The old bytes stay, so without this a text equal to them after a Null would keep the
            // Null value.
            t.held = false;
            t.value = rows.isNull(f) ? nullText : rows.value(f);
        }
    }
}

} // namespace FbFetch
