#pragma once

// Reading the program's own layout files in tests: the objects of a class found by name below
// a node of the parsed XML, as the menus and panels that offer commands are checked.

#include <wx/string.h>
#include <wx/xml/xml.h>

#include <string>
#include <vector>

// The names of the objects of the class found anywhere below the node.
inline void CollectNamed(const wxXmlNode* node, const wxString& objectClass, std::vector<std::string>& names)
{
    for (const wxXmlNode* child = node ? node->GetChildren() : nullptr; child; child = child->GetNext())
    {
        if (child->GetName() == "object" && child->GetAttribute("class") == objectClass)
            names.push_back(child->GetAttribute("name").ToStdString());
        CollectNamed(child, objectClass, names);
    }
}

// The object of that name anywhere below the node, or null.
inline const wxXmlNode* FindNamed(const wxXmlNode* node, const wxString& name)
{
    for (const wxXmlNode* child = node ? node->GetChildren() : nullptr; child; child = child->GetNext())
    {
        if (child->GetName() == "object" && child->GetAttribute("name") == name)
            return child;
        if (const wxXmlNode* found = FindNamed(child, name))
            return found;
    }
    return nullptr;
}
