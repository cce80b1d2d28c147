#pragma once

// The dialogs in which envelopes, functions and loci are edited instead of in place: the
// common base, which remembers the domain's start and end texts as it filled them so that it
// can tell whether the user changed them, and the envelope, function and locus dialogs, which
// live for one activation of their item's target (ktEnvelopeImage.h, ktLocusImage.h).
//
// EditItem fills the remembered texts (GetDomainTexts), has the dialog's content lay the
// dialog out and fill it, runs it through the dialog seam (RunModal, ModalDialogs.h) and, when
// it was closed with OK, has the content apply it as document edits. What the dialogs show and
// how they apply it belongs to the dialogs' layer above the renderers, which registers the
// content at start-up (ktDomainDialogContent); tests register a double. With none registered
// no dialog is shown and nothing changes: a double click on a function or an envelope must not
// stop the program and lose the user's figure.
//
// A dialog is made on the stack and not created as a window until its content lays it out.
// Main thread only.

#include <wx/dialog.h>
#include <wx/string.h>

#include <memory>

class ktDoc;
class ktItem;
class ktLocus;
class wxTextCtrl;

class ktDomainDialog : public wxDialog
{
public:
    ktDomainDialog() = default;

    // Whether the start control's text differs from the remembered start text, else whether
    // the end control's differs from the remembered end text: any edit counts, even one that
    // denotes the same number ("1" edited to "1.0"). A control not bound reads as untouched.
    virtual bool IsDomainChanged();
    // For a parametric curve (polar curves and loci among them): its parameter's name and its
    // domain's start and end as text, the two ends remembered; false, writing and remembering
    // nothing, for any other item or a gone one.
    virtual bool GetDomainTexts(const std::weak_ptr<ktItem>& item, wxString& parameter, wxString& start,
                                wxString& end);

    // The layout's start and end value controls; the dialog does not own them.
    void SetDomainControls(wxTextCtrl* start, wxTextCtrl* end);
    const wxString& GetRememberedStart() const { return startText_; }
    const wxString& GetRememberedEnd() const { return endText_; }

protected:
    wxString startText_;
    wxString endText_;
    wxTextCtrl* startControl_ = nullptr;
    wxTextCtrl* endControl_ = nullptr;
};

class ktEnvelopeDialog : public ktDomainDialog
{
public:
    explicit ktEnvelopeDialog(ktDoc* document) : document_(document) {}

    // For an envelope in a document: set up from the item, run, and applied when closed with
    // OK (wxID_OK, 5100); whether it was applied. Nothing is shown for a gone item, another
    // kind of item or a dialog without a document.
    bool EditItem(const std::weak_ptr<ktItem>& item);

    ktDoc* GetDocument() const { return document_; }
    const std::weak_ptr<ktItem>& GetItem() const { return item_; }

private:
    ktDoc* document_;
    std::weak_ptr<ktItem> item_;
};

class ktFunctionDialog : public ktDomainDialog
{
public:
    explicit ktFunctionDialog(ktDoc* document) : document_(document) {}

    // The function dialog tells a changed function by the content's answer, not by its texts.
    bool IsDomainChanged() override { return false; }

    // For a function item (parametric and polar curves and loci among them) in a document: set
    // up for the item, run, and when closed with OK applied, changed set to whether the
    // function changed and the document's selection cleared; whether it was applied. changed
    // is false whenever nothing was applied. Nothing is shown for a gone item, another kind of
    // item or a dialog without a document.
    bool EditItem(const std::weak_ptr<ktItem>& item, bool& changed);

    ktDoc* GetDocument() const { return document_; }

private:
    ktDoc* document_;
};

class ktLocusDialog : public ktDomainDialog
{
public:
    explicit ktLocusDialog(ktDoc* document) : document_(document) {}

    // For a locus in a document: set up from the item, run, and applied when closed with OK
    // (wxID_OK, 5100); whether it was applied. Nothing is shown for a gone item, another kind
    // of item or a dialog without a document; the dialog holds the locus only while it runs.
    bool EditItem(const std::weak_ptr<ktItem>& item);

    ktDoc* GetDocument() const { return document_; }
    // The locus being edited while the dialog runs; null before and after.
    const std::shared_ptr<ktLocus>& GetLocus() const { return locus_; }
    // Two choices the dialog's content keeps while it runs (a page and a variant of the
    // traced object); 0 until it sets them.
    int GetPage() const { return page_; }
    void SetPage(int page) { page_ = page; }
    int GetVariant() const { return variant_; }
    void SetVariant(int variant) { variant_ = variant; }

private:
    int page_ = 0;
    ktDoc* document_;
    int variant_ = 0;
    std::shared_ptr<ktLocus> locus_;
};

// What the dialogs show and how they apply it.
class ktDomainDialogContent
{
public:
    virtual ~ktDomainDialogContent() = default;
    // Lays the dialog out, fills it from the item (an envelope for the envelope dialog, a
    // function for the function dialog, a locus for the locus dialog) and binds its domain
    // controls.
    virtual void SetUp(ktDomainDialog& dialog, const std::shared_ptr<ktItem>& item) = 0;
    // Applies the dialog closed with OK to the item as document edits; whether it applied
    // anything, and through changed whether the item's definition changed.
    virtual bool Apply(ktDomainDialog& dialog, const std::shared_ptr<ktItem>& item, bool& changed) = 0;
};

// Null unregisters; the caller keeps the content alive while it is registered.
void RegisterDomainDialogContent(ktDomainDialogContent* content);
// The registered content; null when there is none.
ktDomainDialogContent* GetDomainDialogContent();
