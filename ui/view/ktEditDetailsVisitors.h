#pragma once

// The item visitors of the commands that edit an item as a whole: the details command's,
// which finds the plot box, table box or text of a selection, and the preferences command's,
// which gives every text item the new default text style. Both are built on the stack for
// one walk. Main thread only.

#include "document/items/ktItemVisitor.h"
#include "ui/view/ktDrawView.h"

#include <wx/colour.h>
#include <wx/font.h>

#include <memory>
#include <vector>

// Counts the plot boxes, table boxes and texts it visits, keeping the last of each.
class ktDrawView::EditDetailsVisitor : public ktItemVisitor
{
public:
    EditDetailsVisitor() = default;
    EditDetailsVisitor(const EditDetailsVisitor&) = delete;
    EditDetailsVisitor& operator=(const EditDetailsVisitor&) = delete;

    void VisitPlotBox(ktPlotBox& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitTableBox(ktTableBox& item, const std::weak_ptr<ktItem>& handle) override;
    void VisitText(ktText& item, const std::weak_ptr<ktItem>& handle) override;

    int count = 0;
    DetailsTarget found;
};

// Every text item takes the new font (when usable) and colour as its base style; the old
// ones are kept for whoever wants to compare, not consulted. An empty text stays empty.
class UpdateTextFontVisitor : public ktItemVisitor
{
public:
    UpdateTextFontVisitor(const wxFont& oldFont, const wxColour& oldColour, const wxFont& newFont,
                          const wxColour& newColour)
        : oldFont(oldFont), oldColour(oldColour), newFont(newFont), newColour(newColour)
    {
    }

    void VisitText(ktText& item, const std::weak_ptr<ktItem>& handle) override;

    wxFont oldFont;
    wxColour oldColour;
    wxFont newFont;
    wxColour newColour;
    int restyled = 0;
};

// Each reference of the list, in its order, whose item still exists accepts the visitor.
void VisitItemRefs(const std::vector<std::weak_ptr<ktItem>>& items, ktItemVisitor& visitor);
