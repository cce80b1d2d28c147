#pragma once

// The renderers of one view: one shared picture per item class, made when the view makes the
// set and asked by the view's painting, picking and highlighting walks for the item at hand.
// Which picture draws which class is one table of rows in ktRendererSet.cpp, one row per
// item class; a class without a row is not drawn. A row names the exact class: a derived
// item class gets a row of its own or none.
//
// The set owns its pictures; the tick painter it hands to the axis picture (the view) must
// outlive it. Main thread only.

#include <cstddef>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

class ktAxisTickPainter;
class ktItem;
class ktItemImage;

// What a row may need to make its picture.
struct ktRendererSetup
{
    // Null draws axes without ticks.
    ktAxisTickPainter* tickPainter = nullptr;
};

class ktRendererSet
{
public:
    explicit ktRendererSet(const ktRendererSetup& setup);
    ~ktRendererSet();
    ktRendererSet(const ktRendererSet&) = delete;
    ktRendererSet& operator=(const ktRendererSet&) = delete;

    // The picture of the item's class; null for a class without a row.
    ktItemImage* Find(const ktItem& item) const;
    std::size_t GetSize() const { return images_.size(); }

private:
    std::unordered_map<std::type_index, std::unique_ptr<ktItemImage>> images_;
    // The class asked for last and its picture: a paint asks for runs of items of one class,
    // and hashing a class costs hashing its name.
    mutable const std::type_info* lastClass_ = nullptr;
    mutable ktItemImage* lastImage_ = nullptr;
};
