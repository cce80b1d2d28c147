#pragma once

// What the tests of typed values share: a view of the document to hand the images, and the
// text as the in-place editor reads it.

#include "document/evaluation/ktValue.h"
#include "document/testing/DisplayDoubles.h"
#include "engine/core/SymExpression.h"
#include "engine/parser/AlgebraParser.h"
#include "ui/rendering/ktItemImage.h"

#include <wx/docview.h>
#include <wx/string.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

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

// A typed text and the check's answer to it (0 accepts, 1 refuses), with the words of the
// refusal's message box where the case names them.
struct TypedCase
{
    const char* name;
    const wchar_t* text;
    int answer;
    const char* box;
};

// Each case's text through the image's check in the view, interactively: the answer, one
// message box for a refusal and none for an acceptance, and the box's words where named.
inline void ExpectTypedAnswers(ktItemImage& image, wxView* view, const std::weak_ptr<ktItem>& item,
                               RecordingNotifier& notifier, const std::vector<TypedCase>& cases)
{
    for (const TypedCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        notifier.messages.clear();
        EXPECT_EQ(image.ValidateInput(view, item, ktValue(Typed(c.text), 0), 1), c.answer);
        EXPECT_EQ(notifier.messages.size(), c.answer == 0 ? 0u : 1u);
        if (c.box && !notifier.messages.empty())
        {
            EXPECT_EQ(notifier.messages.back().message, wxString::FromUTF8(c.box));
        }
    }
}
} // namespace rendering_testing
