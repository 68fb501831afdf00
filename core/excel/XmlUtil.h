/*
 * Finds the direct child elements of a pugixml node whatever prefix they carry; it goes one level
 * deep and keeps nothing between calls.
 */
#pragma once
// Spreadsheet XML may carry namespace prefixes ("x:row"); these helpers match elements by
// their local name.

#include <pugixml.hpp>

#include <cstring>
#include <vector>

namespace XmlUtil {

inline const char *localName(const char *name)
{
    const char *colon = std::strchr(name, ':');
    return colon ? colon + 1 : name;
}

inline bool is(pugi::xml_node n, const char *local)
{
    return n.type() == pugi::node_element && std::strcmp(localName(n.name()), local) == 0;
}

// Without a match the result is a null node, which pugixml treats as having no children, so calls
// can be nested without a check between them.
inline pugi::xml_node child(pugi::xml_node parent, const char *local)
{
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (is(c, local))
            return c;
    return {};
}

inline std::vector<pugi::xml_node> children(pugi::xml_node parent, const char *local)
{
    std::vector<pugi::xml_node> out;
    for (pugi::xml_node c = parent.first_child(); c; c = c.next_sibling())
        if (is(c, local))
            out.push_back(c);
    return out;
}

} // namespace XmlUtil
