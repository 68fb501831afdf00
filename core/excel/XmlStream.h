/*
 * Turns chunks of bytes into calls on a handler without building a tree. Each chunk is appended to
 * a buffer, then a loop takes runs of text and whole markup constructs from the read position and
 * reports them at once; what is still incomplete waits for the next chunk. The caller feeds the
 * chunks in order, stops if a call returns false, and otherwise finishes once, so that leftovers
 * count as a failure. Nesting is not tracked: end tags are reported as they come, matched or not.
 * One object serves one document, as nothing resets it.
 */
#pragma once
// A small push scanner of XML for the worksheet reader: bytes go in as they are inflated,
// and the handler hears start tags (local name and attributes), end tags and text, with
// the five named entities and character references decoded. Prefixes ("x:row") are
// dropped from names. Comments, processing instructions and declarations are skipped;
// no entity of a document type is ever expanded. Text may arrive in several pieces.
//
// Memory stays that of one tag: text is handed on as it comes, and a tag (or comment,
// CDATA section) longer than kMaxToken is a damaged file.

#include <cstring>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

class TXmlStream
{
public:
    static constexpr size_t kMaxToken = 4 * 1024 * 1024;

    // Both views point into the stream's own buffers and hold only during the start call that
    // passes them: the next tag reuses the decoded texts and the next chunk may move the buffer. A
    // handler that needs a value later copies it.
    struct Attr {
        std::string_view name; // local name
        std::string_view value;
    };

    // Handler: void start(std::string_view name, const std::vector<Attr> &attrs);
    //          void end(std::string_view name);
    //          void text(const char *data, size_t size);
    // Returns false when the bytes are no XML; error() says why.
    template <class Handler>
    bool feed(const char *data, size_t size, Handler &h)
    {
        // Bytes before m_pos are done with. They are dropped once they make up half the buffer, so
        // an erase moves little more than it frees: of 1000 bytes with m_pos at 600 it moves 400,
        // while at 300 it waits.
        if (m_pos > 0 && m_pos >= m_buf.size() / 2) {
            m_buf.erase(0, m_pos);
            m_pos = 0;
        }
        m_buf.append(data, size);
        // False ends the stream: a failing run leaves m_pos unmoved, so feeding more would report
        // the same elements again. The handler must not feed this object from a callback, because
        // append may reallocate the bytes that run is walking over.
        return run(h, false);
    }
    template <class Handler>
    bool finish(Handler &h)
    {
        // The last pass no longer holds back a cut reference, which goes out as plain text; an
        // unclosed construct is a failure.
        if (!run(h, true))
            return false;
        if (m_pos < m_buf.size())
            return fail("unexpected end");
        return true;
    }
    const char *error() const { return m_error; }

private:
    static std::string_view localName(std::string_view n)
    {
        // Attribute names pass through here too, so "r:id" and "id" both reach the handler as
        // "id".
        const size_t colon = n.find(':');
        return colon == std::string_view::npos ? n : n.substr(colon + 1);
    }

    bool fail(const char *why)
    {
        m_error = why;
        return false;
    }

    // The caller has ruled out zero, surrogates and values from 0x110000 up. Example: 0xAC00 takes
    // the three-byte branch and becomes EA B0 80.
    static void appendUtf8(std::string &out, unsigned long cp)
    {
        if (cp < 0x80) {
            out += char(cp);
        } else if (cp < 0x800) {
            out += char(0xC0 | (cp >> 6));
            out += char(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += char(0xE0 | (cp >> 12));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        } else {
            out += char(0xF0 | (cp >> 18));
            out += char(0x80 | ((cp >> 12) & 0x3F));
            out += char(0x80 | ((cp >> 6) & 0x3F));
            out += char(0x80 | (cp & 0x3F));
        }
    }

    // Decodes [p, e) into out; an unknown or broken reference stays as written.
    static void decode(const char *p, const char *e, std::string &out)
    {
        while (p < e) {
            const char *amp = static_cast<const char *>(std::memchr(p, '&', size_t(e - p)));
            if (!amp) {
                out.append(p, size_t(e - p));
                return;
            }
            out.append(p, size_t(amp - p));
            const char *semi = static_cast<const char *>(std::memchr(amp, ';', size_t(e - amp)));
            // The longest reference taken is 13 bytes, '&' and ';' included. Past that the '&' is
            // plain text, and scanning resumes right after it so that a later reference is still
            // found.
            if (!semi || semi - amp > 12) {
                out += '&';
                p = amp + 1;
                continue;
            }
            const std::string_view ref(amp + 1, size_t(semi - amp - 1));
            if (ref == "lt") out += '<';
            else if (ref == "gt") out += '>';
            else if (ref == "amp") out += '&';
            else if (ref == "quot") out += '"';
            else if (ref == "apos") out += '\'';
            else if (ref.size() >= 2 && ref[0] == '#') {
                unsigned long cp = 0;
                bool ok = true;
                const bool hex = ref[1] == 'x' || ref[1] == 'X';
                for (size_t i = hex ? 2 : 1; i < ref.size() && ok; ++i) {
                    const char c = ref[i];
                    int d = -1;
                    if (c >= '0' && c <= '9') d = c - '0';
                    else if (hex && c >= 'a' && c <= 'f') d = c - 'a' + 10;
                    else if (hex && c >= 'A' && c <= 'F') d = c - 'A' + 10;
                    // cp is tested before it is multiplied, so it cannot overflow 32 bits however
                    // many digits follow. For "&#x41;" it goes to 4, then 4 * 16 + 1 = 65, 'A'.
                    // After a bad digit cp is meaningless, but ok is false and it is not used.
                    ok = d >= 0 && cp < 0x110000;
                    cp = cp * (hex ? 16 : 10) + unsigned(d);
                }
                if (ok && ref.size() > (hex ? 2u : 1u) && cp > 0 && cp < 0x110000 && (cp < 0xD800 || cp > 0xDFFF))
                    appendUtf8(out, cp);
                else
                    out.append(amp, size_t(semi - amp + 1));
            } else {
                out.append(amp, size_t(semi - amp + 1));
            }
            p = semi + 1;
        }
    }

    template <class Handler>
    void emitText(const char *p, const char *e, Handler &h)
    {
        if (p == e)
            return;
        // Text without '&' goes out straight from the buffer, uncopied. Either way the pointer is
        // good only during the call, as m_scratch is reused.
        if (!std::memchr(p, '&', size_t(e - p))) {
            h.text(p, size_t(e - p));
            return;
        }
        m_scratch.clear();
        decode(p, e, m_scratch);
        h.text(m_scratch.data(), m_scratch.size());
    }

    // Finds `end` from p; nullptr when the buffer ends first.
    static const char *find(const char *p, const char *e, std::string_view end)
    {
        while (p < e) {
            const char *hit = static_cast<const char *>(std::memchr(p, end[0], size_t(e - p)));
            // With too few bytes left for the whole terminator, no later hit could fit either. A
            // terminator cut between two chunks is found by the next run, which searches from the
            // construct's start again.
            if (!hit || size_t(e - hit) < end.size())
                return nullptr;
            if (std::memcmp(hit, end.data(), end.size()) == 0)
                return hit;
            p = hit + 1;
        }
        return nullptr;
    }

    // p moves past a construct only once it was found whole; leaving the loop by break keeps the
    // rest for the next chunk, and m_pos is stored at the end. With last set, anything kept that
    // way is an error.
    template <class Handler>
    bool run(Handler &h, bool last)
    {
        const char *base = m_buf.data();
        const char *e = base + m_buf.size();
        const char *p = base + m_pos;
        while (p < e) {
            if (*p != '<') {
                const char *lt = static_cast<const char *>(std::memchr(p, '<', size_t(e - p)));
                const char *stop = lt ? lt : e;
                if (!lt && !last) {
                    // Keep a reference cut at the end of the buffer for the next piece.
                    const char *amp = nullptr;
                    // Fourteen bytes back are enough, since decode accepts no reference longer
                    // than 13. With "a &am" at the end, "a " goes out now and "&am" waits for its
                    // "p;"; an '&' farther back is either complete or plain text.
                    for (const char *q = e; q > p && e - q < 14; --q)
                        if (q[-1] == '&') {
                            amp = q - 1;
                            break;
                        }
                    if (amp && !std::memchr(amp, ';', size_t(e - amp)))
                        stop = amp;
                }
                // Without a '<' the piece may end at any byte, even inside a multi-byte UTF-8
                // character, so the handler has to join pieces before it interprets them.
                emitText(p, stop, h);
                p = stop;
                if (!lt)
                    break;
                continue;
            }
            // A markup construct: it must be whole in the buffer.
            const size_t avail = size_t(e - p);
            auto need = [&]() {
                if (avail > kMaxToken)
                    return fail("tag too long");
                return true;
            };
            if (avail < 2) {
                if (last)
                    return fail("unexpected end");
                break;
            }
            const char *close = nullptr;
            if (p[1] == '?') {
                close = find(p + 2, e, "?>");
                if (!close) {
                    if (!need()) return false;
                    break;
                }
                p = close + 2;
                continue;
            }
            if (p[1] == '!') {
                if (avail < 9 && !last)
                    break; // "<!--" or "<![CDATA[" may still be cut
                if (avail >= 4 && std::memcmp(p, "<!--", 4) == 0) {
                    close = find(p + 4, e, "-->");
                    if (!close) {
                        if (!need()) return false;
                        break;
                    }
                    p = close + 3;
                    continue;
                }
                if (avail >= 9 && std::memcmp(p, "<![CDATA[", 9) == 0) {
                    close = find(p + 9, e, "]]>");
                    if (!close) {
                        if (!need()) return false;
                        break;
                    }
                    // The bytes go out undecoded, since a reference inside CDATA is literal text.
                    // An empty section still makes a text call, with size 0.
                    h.text(p + 9, size_t(close - p - 9));
                    p = close + 3;
                    continue;
                }
                // <!DOCTYPE ...> with or without an internal subset: skipped, never expanded.
                const char *gt = static_cast<const char *>(std::memchr(p, '>', avail));
                const char *bracket = static_cast<const char *>(std::memchr(p, '[', avail));
                // A '[' before the first '>' opens an internal subset. Its declarations contain
                // '>' themselves, so the first one does not end the construct and "]>" is searched
                // for instead.
                if (bracket && (!gt || bracket < gt))
                    close = find(bracket, e, "]>");
                else
                    close = gt;
                if (!close) {
                    if (!need()) return false;
                    break;
                }
                p = close + (bracket && (!gt || bracket < gt) ? 2 : 1);
                continue;
            }
            if (p[1] == '/') {
                const char *gt = static_cast<const char *>(std::memchr(p, '>', avail));
                if (!gt) {
                    if (!need()) return false;
                    break;
                }
                const char *ne = p + 2;
                while (ne < gt && *ne != ' ' && *ne != '\t' && *ne != '\n' && *ne != '\r')
                    ++ne;
                h.end(localName(std::string_view(p + 2, size_t(ne - p - 2))));
                p = gt + 1;
                continue;
            }
            // A start tag: '>' outside quoted attribute values ends it.
            const char *q = p + 1;
            // A '>' may stand inside a quoted value, as in b="x>y", so quotes are followed, and
            // only the kind that opened a value closes it.
            char quote = 0;
            for (; q < e; ++q) {
                const char c = *q;
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            if (q >= e) {
                if (!need()) return false;
                if (last)
                    return fail("unexpected end");
                break;
            }
            if (!startTag(p + 1, q, h))
                return false;
            p = q + 1;
        }
        m_pos = size_t(p - base);
        if (last && m_pos < m_buf.size())
            return fail("unexpected end");
        return true;
    }

    static bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

    // [p, e) is the inside of "<...>".
    template <class Handler>
    bool startTag(const char *p, const char *e, Handler &h)
    {
        bool selfClosing = e > p && e[-1] == '/';
        if (selfClosing)
            --e;
        const char *ne = p;
        while (ne < e && !isSpace(*ne))
            ++ne;
        if (ne == p)
            return fail("empty tag name");
        const std::string_view name = localName(std::string_view(p, size_t(ne - p)));
        m_attrs.clear();
        size_t decoded = 0;
        const char *a = ne;
        while (a < e) {
            while (a < e && isSpace(*a))
                ++a;
            if (a >= e)
                break;
            const char *an = a;
            while (a < e && *a != '=' && !isSpace(*a))
                ++a;
            const std::string_view attrName(an, size_t(a - an));
            while (a < e && isSpace(*a))
                ++a;
            if (a >= e || *a != '=')
                return fail("attribute without value");
            ++a;
            while (a < e && isSpace(*a))
                ++a;
            if (a >= e || (*a != '"' && *a != '\''))
                return fail("attribute value not quoted");
            const char quote = *a++;
            const char *vs = a;
            while (a < e && *a != quote)
                ++a;
            if (a >= e)
                return fail("attribute value not closed");
            std::string_view value(vs, size_t(a - vs));
            ++a;
            if (value.find('&') != std::string_view::npos) {
                // Only values with '&' need a text of their own; the others stay views into m_buf.
                // Slots are counted from 0 for each tag and reused: with r="A1" and t="a&amp;b"
                // the second attribute takes slot 0.
                if (m_decoded.size() <= decoded)
                    m_decoded.resize(decoded + 1);
                m_decoded[decoded].clear();
                decode(value.data(), value.data() + value.size(), m_decoded[decoded]);
                value = m_decoded[decoded];
                ++decoded;
            }
            m_attrs.push_back({localName(attrName), value});
        }
        h.start(name, m_attrs);
        // A self-closing tag yields both calls, so the handler needs no case for it.
        if (selfClosing)
            h.end(name);
        return true;
    }

    std::string m_buf;
    size_t m_pos = 0;
    std::string m_scratch;
    std::vector<Attr> m_attrs;
    std::deque<std::string> m_decoded; // grows without moving the texts the views point at
    const char *m_error = nullptr;
};
