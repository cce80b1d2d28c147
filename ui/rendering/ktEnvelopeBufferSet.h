#pragma once

// A view's cache of envelope traces: one rendered image per envelope item, so that a paint
// does not evaluate the envelope's whole family again. The view looks an envelope up before
// drawing it and stores what it rendered; the cache keeps itself valid through two listeners:
//   - the zoom listener empties the set when the scale changes (a zoom of the view stage or a
//     new model scale). A pan keeps every image, since the drawing shifts it by the pan made
//     since it was rendered;
//   - the envelope listener drops an envelope's image when the envelope reports a change.
// The view drops images itself when a display property of an envelope, or of an item an
// envelope traces, changes (Drop, DropDependents).
//
// Entries are keyed by the envelope's ownership (std::owner_less), so an entry whose envelope
// has died stays addressable: it is skipped by DropDependents and goes at the next zoom or an
// explicit Drop. Both listeners hold the set weakly and the zoom and the envelopes hold the
// listeners weakly, so the set, the zoom and the items may go in any order. The set is shared
// (std::shared_ptr) for that reason: make it with Create. Main thread only.

#include "document/items/ktEnvelope.h"
#include "ui/rendering/ktZoom.h"

#include <cstddef>
#include <map>
#include <memory>

class ktImageBuffer;
class ktItem;

class ktEnvelopeBufferSet : public std::enable_shared_from_this<ktEnvelopeBufferSet>
{
public:
    class ZoomHandler : public ktZoom::Handler
    {
    public:
        explicit ZoomHandler(std::weak_ptr<ktEnvelopeBufferSet> set) : set_(std::move(set)) {}
        // Empties the set unless only the pan changed.
        void OnZoomChanged(int flags) override;

    private:
        std::weak_ptr<ktEnvelopeBufferSet> set_;
    };

    class EnvelopeItemHandler : public ktEnvelopeItemListener
    {
    public:
        explicit EnvelopeItemHandler(std::weak_ptr<ktEnvelopeBufferSet> set) : set_(std::move(set)) {}
        virtual ~EnvelopeItemHandler() = default;
        void OnEnvelopeChanged(const std::weak_ptr<ktItem>& envelope) override;

    private:
        std::weak_ptr<ktEnvelopeBufferSet> set_;
    };

    // With both listeners; the zoom (the canvas's, outliving nothing here; may be null) is
    // told about the zoom listener.
    static std::shared_ptr<ktEnvelopeBufferSet> Create(ktZoom* zoom);

    // The image stored for the envelope, or null.
    std::shared_ptr<ktImageBuffer> Find(const std::weak_ptr<ktItem>& envelope) const;
    // Replaces what was stored for the envelope; a live envelope is told about the envelope
    // listener so that its changes drop the image.
    void Store(std::shared_ptr<ktImageBuffer> buffer, const std::weak_ptr<ktItem>& envelope);
    void Drop(const std::weak_ptr<ktItem>& envelope);
    // Drops the images of the live envelopes that trace the item; true when any went.
    bool DropDependents(const std::weak_ptr<ktItem>& item);
    void Clear() { buffers_.clear(); }
    std::size_t Size() const { return buffers_.size(); }

    ktZoom* GetZoom() const { return zoom_; }

private:
    explicit ktEnvelopeBufferSet(ktZoom* zoom) : zoom_(zoom) {}

    std::shared_ptr<ZoomHandler> zoomListener_;
    std::shared_ptr<EnvelopeItemHandler> envelopeListener_;
    std::map<std::weak_ptr<ktItem>, std::shared_ptr<ktImageBuffer>, std::owner_less<std::weak_ptr<ktItem>>> buffers_;
    ktZoom* zoom_;
};
