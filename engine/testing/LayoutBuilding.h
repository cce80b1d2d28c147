#pragma once

// Short builders for formula layouts in tests.

#include "engine/core/FormulaLayout.h"
#include "engine/mathlayout/MUILinearObject.h"
#include "engine/mathlayout/MUIString.h"

#include <string>
#include <vector>

namespace layout_building {

inline KRMUIObject Str(const std::wstring& text)
{
    return KRMUIObject(new MUIString(text));
}

// A row of the children in order.
inline KRMUIObject Row(const std::vector<KRMUIObject>& children)
{
    auto* row = new MUILinearObject();
    KRMUIObject held(row);
    for (const KRMUIObject& child : children)
        row->Add(child);
    return held;
}

} // namespace layout_building
