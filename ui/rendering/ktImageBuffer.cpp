#include "ui/rendering/ktImageBuffer.h"

#include "ui/toolkit/wxGCDCEx.h"
#include "ui/toolkit/wxImageEx.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

ktImageBuffer::ktImageBuffer() = default;

ktImageBuffer::~ktImageBuffer()
{
    // The graphics context draws on the memory context, which holds the bitmap: each is let go
    // before what it uses.
    Deselect();
    context_.SetDC(nullptr);
    graphics_.reset();
    memory_.reset();
    bitmap_.reset();
}

void ktImageBuffer::Deselect()
{
    if (memory_)
        memory_->SelectObject(wxNullBitmap);
}

vnDC& ktImageBuffer::Begin(const wxSize& size, const wxBrush* background)
{
    return BeginInMode(kOpaque, size, background);
}

vnDC& ktImageBuffer::BeginMasked(const wxSize& size, const wxBrush* background)
{
    return BeginInMode(kMasked, size, background);
}

vnDC& ktImageBuffer::BeginTransparent(const wxSize& size, const wxColour& colour)
{
    transparency_ = colour;
    return BeginInMode(kColourized, size, wxWHITE_BRUSH);
}

vnDC& ktImageBuffer::BeginInMode(Mode mode, const wxSize& size, const wxBrush* background)
{
    mode_ = mode;
    converted_ = wxGraphicsBitmap();
    // The context must never point at a graphics context about to be replaced.
    context_.SetDC(nullptr);
    graphics_.reset();
    if (!memory_)
        memory_ = std::make_shared<wxMemoryDC>();
    if (bitmap_ && bitmap_->GetSize() != size)
    {
        Deselect();
        bitmap_.reset();
    }
    if (!bitmap_)
    {
        Deselect();
        // A failed bitmap (no size, no memory) leaves the context unbound, so nothing draws.
        if (size.x <= 0 || size.y <= 0)
            return context_;
        bitmap_ = std::make_shared<wxBitmap>(size.x, size.y, wxBITMAP_SCREEN_DEPTH);
        if (!bitmap_->IsOk())
        {
            bitmap_.reset();
            return context_;
        }
    }
    // Finish leaves the picture deselected; a reused bitmap is drawn into again.
    memory_->SelectObject(*bitmap_);
    if (background != nullptr)
        memory_->SetBackground(*background);
    memory_->Clear();
    graphics_ = std::make_shared<wxGCDCEx>(*memory_);
    graphics_->SetUnderlyingDC(memory_.get());
    context_.SetDC(graphics_.get());
    return context_;
}

void ktImageBuffer::Finish()
{
    if (!memory_ || !bitmap_)
        return;
    // The graphics context may still hold strokes it has not handed to the bitmap. The
    // finished picture stays deselected: a bitmap selected into a memory context is converted
    // again for every blit, one it is not keeps its converted form (see Draw).
    context_.SetDC(nullptr);
    graphics_.reset();
    converted_ = wxGraphicsBitmap();
    const wxColour ground = memory_->GetBackground().IsOk() ? memory_->GetBackground().GetColour() : *wxWHITE;
    Deselect();
    switch (mode_)
    {
    case kOpaque:
        return;
    case kMasked:
        bitmap_->SetMask(new wxMask(*bitmap_, ground));
        return;
    case kColourized:
    {
        wxImageEx image(bitmap_->ConvertToImage());
        image.ColourizeByDarkness(transparency_.Red(), transparency_.Green(), transparency_.Blue(),
                                  transparency_.IsOk() ? transparency_.Alpha() : wxALPHA_OPAQUE);
        bitmap_ = std::make_shared<wxBitmap>(image, wxBITMAP_SCREEN_DEPTH);
        return;
    }
    }
}

bool ktImageBuffer::IsEmpty() const
{
    return !memory_;
}

void ktImageBuffer::Release()
{
    converted_ = wxGraphicsBitmap();
    context_.SetDC(nullptr);
    graphics_.reset();
    Deselect();
    memory_.reset();
    bitmap_.reset();
}

wxSize ktImageBuffer::GetSize() const
{
    return bitmap_ ? bitmap_->GetSize() : wxSize(0, 0);
}

void ktImageBuffer::Draw(vnDC* target, int x, int y, wxRasterOperationMode operation)
{
    if (target == nullptr || !memory_ || !bitmap_)
        return;
    // A plain copy draws the bitmap itself, which records the same rectangle as a blit: the
    // converted form of a bitmap that no memory context holds is kept (on an anti-aliased
    // target, by this buffer), where a blit from the memory context converts the whole
    // picture at every call, several times slower.
    if (operation == wxCOPY && !memory_->GetSelectedBitmap().IsOk())
    {
        target->DrawBitmap(*bitmap_, wxPoint(x, y), mode_ != kOpaque, converted_);
        return;
    }
    memory_->SelectObject(*bitmap_);
    target->Blit(x, y, bitmap_->GetWidth(), bitmap_->GetHeight(), memory_.get(), 0, 0, operation, mode_ != kOpaque,
                 wxDefaultCoord, wxDefaultCoord);
    memory_->SelectObject(wxNullBitmap);
}

void ktImageBuffer::Draw(vnDC* target, int x, int y)
{
    Draw(target, x, y, wxCOPY);
}
