#pragma once

// What the tests of typed values share: a view of the document to hand the images, and the
// text as the in-place editor reads it.

#include "engine/core/SymExpression.h"
#include "engine/parser/AlgebraParser.h"

#include <wx/docview.h>
#include <wx/string.h>

#include <gtest/gtest.h>

namespace rendering_testing
{
// A view of the document, as the editing mode hands one to the images. It leaves the
// document's view list quietly: the last view leaving would otherwise close the document,
// which the test owns.
class DocumentView : public wxView
{
public:
    ~DocumentView() override
    {
        if (m_viewDocument)
            m_viewDocument->GetViews().DeleteObject(this);
        m_viewDocument = nullptr;
    }
    void OnDraw(wxDC*) override {}
};

// The text as the in-place editor reads it: parsed and evaluated, unknown names allowed.
inline SymExpression Typed(const wxString& text)
{
    AlgebraParser parser(true);
    SymExpression parsed = parser.Parse(text.ToStdWstring(), true);
    EXPECT_EQ(parser.ErrorCode(), 0) << text;
    return parsed;
}
} // namespace rendering_testing
