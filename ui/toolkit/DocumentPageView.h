#pragma once

// What the document manager needs of the drawing view, which lives above this library: a view
// of this kind, when it is a new document's first view, is activated and its page brought to
// the front of the main frame's document notebook. The drawing view derives from wxView and
// from this interface; the manager recognises it by a run-time type test.

class DocumentPageView
{
public:
    virtual ~DocumentPageView() = default;
    // Selects the notebook page that holds the view's window; false when there is none (or no
    // main frame or document), changing nothing.
    virtual bool SelectPage() = 0;
};
