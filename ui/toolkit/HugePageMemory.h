#pragma once

// Memory for data of many megabytes that is written once, such as a large reply of the figure
// gallery and the text made of it.
//
// Why. Fresh memory is faulted in one small page at a time on its first write, and on a machine
// where a fault is dear those faults, not the work on the data, take most of the time: the
// 47 MB text of a 5 MB compressed reply costs some 12,000 of them. Backed by huge pages the
// same memory costs two dozen. Each block of these helpers therefore starts on a huge-page
// boundary, covers whole huge pages and is marked for huge pages; where the system declines
// (huge pages switched off, another allocator), nothing changes but the speed.
//
// Pages never written are never backed, so reserving beyond what is written (an inflater's
// whole cap, a capacity rounded up to a huge page) costs address space only.

#include <wx/string.h>

#include <cstddef>
#include <memory>
#include <string>

// Bytes neither zeroed nor grown, at a fixed size; a block of at least kHugePageBlockBytes
// starts on a huge-page boundary. Not valid when the memory could not be had.
class HugePageBuffer
{
public:
    explicit HugePageBuffer(std::size_t size = 0);

    bool IsOk() const { return data_ != nullptr; }
    unsigned char* Data() const { return data_.get(); }
    std::size_t Size() const { return size_; }

private:
    struct Free
    {
        void operator()(unsigned char* data) const;
    };
    std::unique_ptr<unsigned char, Free> data_;
    std::size_t size_ = 0;
};

// Sizes from which the helpers ask for huge pages; below, they allocate as usual.
constexpr std::size_t kHugePageBlockBytes = std::size_t{4} << 20;

// Reserves room for count characters (at least; the content is kept) in a text that will be
// written to the end, placing a large one on huge pages.
void ReserveInHugePages(wxString& text, std::size_t count);
void ReserveInHugePages(std::string& bytes, std::size_t count);
