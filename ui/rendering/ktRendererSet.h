#pragma once

// The renderers of one view: one shared picture per item class, made when the view makes the
// set and asked by the view's painting, picking and highlighting walks for the item at hand.
// Which picture draws which class is one table of rows in ktRendererSet.cpp, one row per
// item class; a class without a row is not drawn. A row names the exact class: a derived
// item class gets a row of its own or none, or shares the very picture of another class
// through a row of the second table (the cartesian function draws with the function's).
//
// The set owns its pictures; the tick painter it hands to the axis picture (the view) must
// outlive it. Main thread only.

#include <cstddef>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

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
    ktItemImage* FindClass(const std::type_info& itemClass) const;
    // The classes that have a picture, shared ones counted once per class.
    std::size_t GetSize() const { return images_.size(); }
    // Puts the picture in for the class and for the classes that share its picture, in place
    // of theirs (tests install recording doubles so); a null picture leaves them without.
    // Pictures handed out before stay valid until the set goes.
    void Install(const std::type_info& itemClass, std::unique_ptr<ktItemImage> image);

private:
    // Every picture the set made or was given, so that a replaced one outlives the walk that
    // may still hold it.
    std::vector<std::unique_ptr<ktItemImage>> owned_;
    std::unordered_map<std::type_index, ktItemImage*> images_;
    // The class asked for last and its picture: a paint asks for runs of items of one class,
    // and hashing a class costs hashing its name.
    mutable const std::type_info* lastClass_ = nullptr;
    mutable ktItemImage* lastImage_ = nullptr;
};
