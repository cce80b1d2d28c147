#pragma once

// The view's formula image cache: one rendered picture per result value, found by the
// value's serial number. A value that changes gets a new serial, so its old picture is simply
// never found again; the view forgets the serials when the zoom changes and clears the whole
// set when a function's definition changes. Shared by the view and its drawing contexts
// (vnDC::SetValueBuffers). Main thread only.
//
// Beside the serials, the pictures are kept by the bytes of the formula they draw (a few
// styles each): a figure read back by Undo or Redo, or recomputed, brings new values with new
// serials that draw the same formulas, and a zoom step back finds the pictures of the font it
// returns to. Whoever takes a picture found so checks its style. The formulas kept are
// bounded: past kMaxFormulas the set of formulas starts afresh.

#include "ui/rendering/ktZoom.h"

#include <cstddef>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class ktImageBuffer;
class ktValue;

class ktValueBufferSet
{
public:
    // Forgets the serials when the view's zoom changes: a picture rendered for one zoom is the
    // wrong size at any other, and is found again only by its formula and style. Pans and scales of the model leave it, since they move a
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
    // Both the serials and the formulas.
    void Clear();
    // The serials only: the pictures stay findable by their formulas.
    void ForgetSerials();
    std::size_t Size() const { return buffers_.size(); }

    static constexpr std::size_t kMaxFormulas = 4096;
    static constexpr std::size_t kMaxStylesPerFormula = 4;
    // The pictures kept for the formula's bytes, oldest first; null when none.
    const std::vector<std::shared_ptr<ktImageBuffer>>* FindFormula(const std::string& formula) const;
    // Kept under the formula's bytes, after the others kept for it; the oldest goes past
    // kMaxStylesPerFormula.
    void InsertFormula(const std::string& formula, std::shared_ptr<ktImageBuffer> buffer);
    std::size_t FormulaCount() const { return formulas_.size(); }

private:
    std::unordered_map<int, std::shared_ptr<ktImageBuffer>> buffers_;
    std::unordered_map<std::string, std::vector<std::shared_ptr<ktImageBuffer>>> formulas_;
};
