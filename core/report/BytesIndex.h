#pragma once
// Distinct byte strings numbered in the order they are first seen, kept one after another in
// one block: a year of codes costs no allocation per distinct code, nor per look-up. The
// level frame numbers the texts it reads by their bytes with it; a report's own row source
// finds rows it joins in memory by their key's bytes.

#include <QHashFunctions>

#include <algorithm>
#include <cstring>
#include <vector>

namespace LevelReport {

class TBytesIndex
{
public:
    // The number of the bytes; *added: whether they were new (numbered now).
    quint32 find(const char *data, size_t size, bool *added)
    {
        const size_t hash = qHashBits(data, size);
        if ((m_spans.size() + 1) * 2 > m_slots.size())
            grow();
        const size_t mask = m_slots.size() - 1;
        for (size_t at = hash & mask;; at = (at + 1) & mask) {
            const quint32 slot = m_slots[at];
            if (slot == 0) {
                const auto id = quint32(m_spans.size());
                m_spans.push_back({m_bytes.size(), size, hash});
                m_bytes.insert(m_bytes.end(), data, data + size);
                m_slots[at] = id + 1;
                *added = true;
                return id;
            }
            if (same(slot - 1, data, size, hash)) {
                *added = false;
                return slot - 1;
            }
        }
    }
    // The number of bytes seen before; -1 for bytes never numbered.
    qint64 numberOf(const char *data, size_t size) const
    {
        if (m_slots.empty())
            return -1;
        const size_t hash = qHashBits(data, size);
        const size_t mask = m_slots.size() - 1;
        for (size_t at = hash & mask;; at = (at + 1) & mask) {
            const quint32 slot = m_slots[at];
            if (slot == 0)
                return -1;
            if (same(slot - 1, data, size, hash))
                return slot - 1;
        }
    }
    size_t size() const { return m_spans.size(); }

private:
    struct TSpan {
        size_t from, size, hash;
    };
    bool same(quint32 id, const char *data, size_t size, size_t hash) const
    {
        const TSpan &s = m_spans[id];
        return s.hash == hash && s.size == size && (size == 0 || std::memcmp(m_bytes.data() + s.from, data, size) == 0);
    }
    void grow()
    {
        std::vector<quint32> table(std::max<size_t>(64, m_slots.size() * 2), 0);
        const size_t mask = table.size() - 1;
        for (size_t id = 0; id < m_spans.size(); ++id) {
            size_t at = m_spans[id].hash & mask;
            while (table[at] != 0)
                at = (at + 1) & mask;
            table[at] = quint32(id + 1);
        }
        m_slots.swap(table);
    }
    std::vector<char> m_bytes;
    std::vector<TSpan> m_spans;
    std::vector<quint32> m_slots;        // id + 1; 0: free
};

} // namespace LevelReport
