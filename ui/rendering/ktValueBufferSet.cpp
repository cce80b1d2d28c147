#include "ui/rendering/ktValueBufferSet.h"

#include "document/evaluation/ktValue.h"
#include "ui/rendering/ktImageBuffer.h"
#include "ui/rendering/ktZoomChange.h"

#include <utility>

std::shared_ptr<ktImageBuffer> ktValueBufferSet::Find(int serial) const
{
    auto found = buffers_.find(serial);
    return found == buffers_.end() ? nullptr : found->second;
}

void ktValueBufferSet::Insert(std::shared_ptr<ktImageBuffer> buffer, const ktValue& value)
{
    const int serial = value.GetSerial();
    if (serial < 0 || !buffer)
        return;
    buffers_[serial] = std::move(buffer);
}

void ktValueBufferSet::Clear()
{
    buffers_.clear();
    formulas_.clear();
}

void ktValueBufferSet::ForgetSerials()
{
    buffers_.clear();
}

const std::vector<std::shared_ptr<ktImageBuffer>>* ktValueBufferSet::FindFormula(const std::string& formula) const
{
    const auto found = formulas_.find(formula);
    return found == formulas_.end() ? nullptr : &found->second;
}

void ktValueBufferSet::InsertFormula(const std::string& formula, std::shared_ptr<ktImageBuffer> buffer)
{
    if (formula.empty() || !buffer)
        return;
    if (formulas_.size() >= kMaxFormulas && formulas_.find(formula) == formulas_.end())
        formulas_.clear();
    std::vector<std::shared_ptr<ktImageBuffer>>& kept = formulas_[formula];
    if (kept.size() >= kMaxStylesPerFormula)
        kept.erase(kept.begin());
    kept.push_back(std::move(buffer));
}

void ktValueBufferSet::ZoomHandler::OnZoomChanged(int flags)
{
    // A picture holds a value drawn in its label's zoomed font: a pan moves it and a scale of
    // the model moves the figure under it, but only the zoom (or a new resolution, which
    // sends every bit) changes the font it was drawn in.
    if ((flags & zoom_change::Zoom) == 0)
        return;
    if (const std::shared_ptr<ktValueBufferSet> set = set_.lock())
        set->ForgetSerials();
}
