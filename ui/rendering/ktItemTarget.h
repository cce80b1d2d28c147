#pragma once

// The parts of a drawn item that the user can point at, and the requests to edit one of an
// item's values in place.
//
// A target is what a pick in the view becomes: the item and the id of the part hit within its
// image (-1 the whole item; each image numbers its own parts). The view shows and changes the
// selection through it, highlights it and activates it. Activation answers an edit request
// (or nothing): which item and which of its values is edited, where the editor opens, with
// which initial text and font, and how the typed text is read. The request's kind selects the
// view's editing mode; a kind outside 2 to 6 opens the plain text editor.
//
// Targets and requests hold their item weakly and never keep it alive. A target or request
// whose item was deleted stays valid: every operation locks the item first and falls back to
// not selected, category 99, an empty request or the stock normal font. Holder targets share
// one request with the image that built it and with the editing mode that takes it, so a
// request outlives the call that made it; its weak item tells the editing mode that the item
// vanished meanwhile.
//
// Targets and requests are made on the heap and handed out as shared handles. Main thread only.

#include "document/items/ktItemCodes.h"

#include <wx/font.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

#include <cstdint>
#include <memory>

class ktDoc;
class ktItem;
class ktZoom;

// The kinds of edit request, each with the view's editing mode it starts.
namespace ktEditKind
{
// A symbolic value: a constraint's value, a force, a torque.
inline constexpr int Symbolic = 2;
// An item's label text.
inline constexpr int Label = 3;
// An expression item's expression.
inline constexpr int Expression = 4;
// An annotation's formula text.
inline constexpr int Annotation = 5;
// The output name of a measurement's result.
inline constexpr int OutputName = 6;
} // namespace ktEditKind

// The target id that stands for the whole item.
inline constexpr int kWholeItemTarget = -1;

class ktEditRequest
{
public:
    virtual ~ktEditRequest() = default;
    virtual int GetKind() const = 0;
    // The item's zoomed text font while the item lives, else the stock normal font.
    virtual wxFont GetFont(const ktZoom* zoom) const;

    std::weak_ptr<ktItem> item;
    // Which of the item's values the edit replaces; -1 its only value.
    std::int32_t valueIndex = -1;
    // Where the editor opens, in pixels: the rectangle of the picked target.
    wxRect rect;
    // The editor's initial text.
    wxString text;
    // The typed text is normalised first, so that one top-level comma reads as a pair.
    bool pairInput = false;
    // The committed value is marked as an angle.
    bool angleValue = false;
};

class ktEditRequestSymbolic : public ktEditRequest
{
public:
    int GetKind() const override { return ktEditKind::Symbolic; }
};

class ktEditRequestLabel : public ktEditRequest
{
public:
    int GetKind() const override { return ktEditKind::Label; }
};

class ktEditRequestExpression : public ktEditRequest
{
public:
    int GetKind() const override { return ktEditKind::Expression; }
};

class ktEditRequestAnnotation : public ktEditRequest
{
public:
    int GetKind() const override { return ktEditKind::Annotation; }
};

class ktEditRequestOutputName : public ktEditRequest
{
public:
    int GetKind() const override { return ktEditKind::OutputName; }
};

// A new request of its kind for the item, opening over the rectangle with the initial text.
template <class Request>
std::shared_ptr<Request> MakeEditRequest(const std::weak_ptr<ktItem>& item, const wxRect& rect,
                                         const wxString& text = wxString())
{
    auto request = std::make_shared<Request>();
    request->item = item;
    request->rect = rect;
    request->text = text;
    return request;
}

class ktItemTarget
{
public:
    ktItemTarget(std::weak_ptr<ktItem> item, int targetId) : item(std::move(item)), targetId(targetId) {}
    virtual ~ktItemTarget() = default;

    // Told by the view after the target was clicked; nothing here.
    virtual void Notify(ktDoc* document);
    // The item's selection mark; false once the item is gone.
    virtual bool IsSelected() const;
    // Marks the item; nothing once it is gone.
    virtual void SetSelected(bool selected);
    // What a click that opens the target does; here the target's edit request.
    virtual std::shared_ptr<ktEditRequest> Activate(ktDoc* document, const ktZoom* zoom);
    // Empty here: the item is not edited in place through this target.
    virtual std::shared_ptr<ktEditRequest> GetEditRequest(ktDoc* document);
    // The item's pick category; 99 once the item is gone.
    virtual int GetCategory() const;
    // Whether the view may fall back to the image's default target when activation gave no
    // request.
    virtual bool EditsInPlace() const { return true; }

    std::weak_ptr<ktItem> item;
    int targetId;
};

// The holder of the edit request of a result's output name, shared by every measurement image:
// it answers its request whatever part was picked.
class ktOutputNameTarget : public ktItemTarget
{
public:
    ktOutputNameTarget(std::weak_ptr<ktItem> item, std::shared_ptr<ktEditRequestOutputName> request)
        : ktItemTarget(std::move(item), kWholeItemTarget), request_(std::move(request))
    {
    }
    std::shared_ptr<ktEditRequest> GetEditRequest(ktDoc* document) override;

private:
    std::shared_ptr<ktEditRequestOutputName> request_;
};

// A part target that holds the edit request its image built and answers it for the label part
// or the whole item, none for the other parts. Base is the item's part target, which keeps the
// selection of each part.
template <class Base, class Request, int LabelId>
class ktLabelRequestTarget : public Base
{
public:
    ktLabelRequestTarget(std::weak_ptr<ktItem> item, int targetId, std::shared_ptr<Request> request)
        : Base(std::move(item), targetId), request_(std::move(request))
    {
    }
    std::shared_ptr<ktEditRequest> GetEditRequest(ktDoc* /*document*/) override
    {
        if (this->targetId == LabelId || this->targetId == kWholeItemTarget)
            return request_;
        return nullptr;
    }

private:
    std::shared_ptr<Request> request_;
};

// Builds an output-name target for a living item: a request for the item with the picked
// rectangle and an empty text, held by a new target. Empty when the item is gone.
std::shared_ptr<ktItemTarget> MakeOutputNameTarget(const std::weak_ptr<ktItem>& item, const wxRect& rect);
