#pragma once

// The view's formula image cache: one rendered picture per result value, found by the
// value's serial number. A value that changes gets a new serial, so its old picture is simply
// never found again; the view clears the whole set when values are recomputed or the zoom
// changes, which bounds it by the values of one figure. Shared by the view and its drawing
// contexts (vnDC::SetValueBuffers). Main thread only.

#include "ui/rendering/ktZoom.h"

#include <memory>
#include <unordered_map>
#include <utility>

class ktImageBuffer;
class ktValue;

class ktValueBufferSet
{
public:
    // Clears the set when the view's zoom changes: a picture rendered for one zoom is the
    // wrong size at any other. Pans and scales of the model leave it, since they move a
    // picture and never change it (and a scale step repaints every label of the figure). It
    // holds the set weakly, so the view may drop the set and the listener in either order;
    // the view keeps the listener alive as long as it wants the set cleared (ktZoom holds
    // listeners weakly too).
    class ZoomHandler : public ktZoom::Handler
    {
    public:
        explicit ZoomHandler(std::weak_ptr<ktValueBufferSet> set) : set_(std::move(set)) {}
        void OnZoomChanged(int flags) override;

    private:
        std::weak_ptr<ktValueBufferSet> set_;
    };

    // Empty when nothing is kept under the serial.
    std::shared_ptr<ktImageBuffer> Find(int serial) const;
    // Kept under the value's serial number, replacing what was there; an empty value (serial
    // -1) is never kept, since every empty value shares that serial.
    void Insert(std::shared_ptr<ktImageBuffer> buffer, const ktValue& value);
    void Clear();
    std::size_t Size() const { return buffers_.size(); }

private:
    std::unordered_map<int, std::shared_ptr<ktImageBuffer>> buffers_;
};
