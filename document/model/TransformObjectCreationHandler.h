#pragma once

// What ktDoc::ApplyTransform hands to the engine while it images the marked objects under a
// transformation: each image the engine makes gets its item, and the transformation item
// records the pair of source and image items.
//
// The engine reports each image once, the defining points before the object they define, and
// a point already imaged under the transformation not again. Every report appends exactly one
// pair to the transformation's lists, also when the image gets no item (a kind the document
// has no item for, or a conic whose source is no conic item): its copy entry is then empty.
// A pair's flag tells whether the engine tied the image to its source by the transformation
// (an image edge between them), which the transform manager reads to decide whether the
// transformation still has work.
//
// Neither the document nor the transformation item is owned; the handler lives on the stack
// of the call that transforms.

#include "engine/facade/TransformedObjectCreationHandler.h"

#include <memory>

class ktDoc;
class ktItem;
class ktTransform;

class TransformObjectCreationHandler : public TransformedObjectCreationHandler
{
public:
    TransformObjectCreationHandler(ktDoc* document, std::weak_ptr<ktTransform> transform);

    // The engine made image as the image of source.
    void created(const KRGObject& image, const KRGObject& source) override;

private:
    // The item for the image, registered in the document; empty when the kind gets none.
    std::shared_ptr<ktItem> MakeImageItem(const KRGObject& image, const KRGObject& source,
                                          const std::shared_ptr<ktItem>& sourceItem);
    // Registers a non-point image item and moves it back in the drawing order by the steps;
    // null when the document has no item set.
    std::shared_ptr<ktItem> Register(const std::shared_ptr<ktItem>& item, int stepsBack);

    ktDoc* document_;
    std::weak_ptr<ktTransform> transform_;
};
