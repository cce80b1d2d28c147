#pragma once

// The object-graph form: expression graphs written into one memory block and read back
// with their sharing intact. It is the clipboard data, the binary expressions of older
// documents and the form in which results cross threads, so the byte layout is fixed:
//
//   int32 total length (header included) | int32 N + 1 | records
//
// Every item is little-endian. An object reference is an int32 sequence number (0 = null);
// at an object's first occurrence its record follows at once, starting with its type code.
// Numbers are given out depth-first in order of first occurrence.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/RefCount.h"

class KRWriteFile;
class KRReadFile;

// An object that can be written by reference. The sequence number is 0 until the object is
// met in the current writing pass; the caller resets the numbers of a graph before each pass.
class KRSequenceableObject
{
public:
    KRSequenceableObject() = default;
    // A copy is a different object and is not numbered.
    KRSequenceableObject(const KRSequenceableObject&) noexcept {}
    KRSequenceableObject& operator=(const KRSequenceableObject&) noexcept { return *this; }
    virtual ~KRSequenceableObject() = default;

    // Writes the whole record, type code first. Nothing in the base.
    virtual void Write(KRWriteFile& file);
    // Reads the record after the type code (the factory has consumed it). Nothing in the base.
    virtual void Read(KRReadFile& file);

    // The reader's own reference while a graph is read (see KRReadFile). A counted object takes
    // one reference and answers true; the reader lets it go with ReleaseAfterRead once the read
    // ends. The base is not counted and answers false.
    virtual bool HoldWhileRead() { return false; }
    virtual void ReleaseAfterRead() {}

    std::int32_t GetSequenceNumber() const { return sequenceNumber_; }
    void SetSequenceNumber(std::int32_t number) { sequenceNumber_ = number; }

private:
    std::int32_t sequenceNumber_ = 0;
};

// The writer. It makes two passes over the same graph: a counting pass that only adds up
// the bytes, then (after BeginWritePass) a writing pass that stores them.
class KRWriteFile
{
public:
    KRWriteFile() = default;
    KRWriteFile(const KRWriteFile&) = delete;
    KRWriteFile& operator=(const KRWriteFile&) = delete;
    virtual ~KRWriteFile() = default;

    // Stores bytes in the writing pass. Nothing in the base.
    virtual int RawWrite(const void* data, int length);
    // Counts in the counting pass, stores in the writing pass. A total beyond what the
    // form's int32 length can hold throws std::bad_alloc; a negative length is a
    // programming error (std::invalid_argument).
    virtual int Write(const void* data, int length);
    virtual void WriteByte(std::uint8_t value);
    // Switches to the writing pass once; later calls change nothing.
    virtual void BeginWritePass();
    // The bytes counted in the counting pass.
    virtual int GetSize() const { return countedBytes_; }

    void WriteInt32(std::int32_t value);
    void WriteDouble(double value);
    // An int32 1 or 0.
    void WriteBool(bool value);
    // An int32 count of UTF-16 code units, then the units (characters beyond the BMP as
    // surrogate pairs; a value that is no character as U+FFFD).
    void WriteString(const std::wstring& text);
    // An int32 count, then count 16-bit limbs, least significant first.
    void WriteLimbs(const std::uint16_t* limbs, std::int32_t count);
    // The object's number; at its first occurrence in the pass, a new number and its record.
    // Records nest as deep as the reader accepts (KRReadFile::kMaxObjectDepth) and no deeper:
    // a graph whose records would nest deeper throws AlgebraException, since its buffer could
    // never be read back and the loss would only show later, on reading. The sequence
    // numbers already given stay; the next pass resets them anyway.
    void WriteObjectRef(KRSequenceableObject* object);

    bool IsWriting() const { return writing_; }
    std::int32_t GetObjectCount() const { return objectCount_; }

protected:
    std::int32_t objectCount_ = 0;
    std::int32_t countedBytes_ = 0;
    std::int32_t writtenBytes_ = 0;
    bool writing_ = false;

private:
    // Records being written, one inside the other.
    int depth_ = 0;
};

// A heap block of bytes shared through RefCountHandle; the writer's result.
class KRBufObject : public RefCountObject
{
public:
    // Allocates a zeroed block of length bytes (none for 0; a negative length throws
    // std::bad_alloc).
    explicit KRBufObject(std::int32_t length);
    KRBufObject(const KRBufObject&) = delete;
    KRBufObject& operator=(const KRBufObject&) = delete;
    ~KRBufObject() override;

    std::uint8_t* GetData() { return data_; }
    const std::uint8_t* GetData() const { return data_; }
    std::int32_t GetLength() const { return length_; }

private:
    std::uint8_t* data_ = nullptr;
    std::int32_t length_ = 0;
};

// Replaces the handle's buffer by a private copy of its bytes, for a holder whose buffer
// other threads may also hold. An empty handle, or a buffer without a block, is left alone.
void CopyBuffer(RefCountHandle<KRBufObject>& buffer);

// Writes one holder into a buffer allocated once, at the counted size.
//   KRMemWriteFile file;  <write the graph>;  file.BeginWritePass();  <write it again>;
//   RefCountHandle<KRBufObject> buffer = file.GetBuffer();
// The sequence numbers must be reset before each pass.
class KRMemWriteFile : public KRWriteFile
{
public:
    // Stores at the cursor. A write beyond the counted size means the graph was written
    // differently in the two passes: it throws std::logic_error instead of overrunning.
    int RawWrite(const void* data, int length) override;
    // Allocates counted bytes + 8 and writes the header (length, N + 1).
    void BeginWritePass() override;
    // The finished buffer; empty before the writing pass. Throws std::logic_error when the
    // writing pass stored fewer bytes than it counted.
    RefCountHandle<KRBufObject> GetBuffer() const;

private:
    RefCountHandle<KRBufObject> buffer_;
    std::uint8_t* cursor_ = nullptr;
};

// Makes an empty object from a type code. Subclass per family of objects.
class KRObjectFactory
{
public:
    virtual ~KRObjectFactory() = default;
    // Reads an int32 type code and returns Create of it (null when the code is not made).
    virtual KRSequenceableObject* CreateFromFile(KRReadFile& file);
    // A new empty object of the class with that code, or null. Null in the base.
    virtual KRSequenceableObject* Create(int typeCode);
    // Disposes of an uncounted object this factory made that the reader never handed out,
    // because its record failed. The default deletes it: uncounted objects are owned by
    // whoever took them from ReadObjectRef, so an object not handed out has no other owner.
    // A factory that owns what it makes overrides this. Counted objects never come here:
    // the reader's own reference frees them (KRReadFile).
    virtual void Discard(KRSequenceableObject* object);
};

// The reader. Buffers come from the clipboard and old documents, so nothing in them is
// trusted: every read is bounded by the block, and any violation of the form puts the
// reader into a failed state (Failed, ErrorText). Once failed, reads give zeros and empty
// strings and ReadObjectRef gives null; the caller reports "nothing read" with the message.
//
// Ownership: an object returned by ReadObjectRef belongs to the caller, which takes its
// reference at once (a scalar takes one on the node it reads; the record of a parent holds its
// children). A counted object (KRSequenceableObject::HoldWhileRead) is also held by the reader
// itself from the moment it is made until the reader is destroyed, failed or not: a record may
// drop an object it has just read (a variable stored unassigned drops its stored expression),
// and a later reference to the same number must still find it alive. An object whose record
// failed is never returned: a counted one loses the reader's reference at once (which frees it
// and the children it held, unless something else holds them); an uncounted one goes back to
// the factory's Discard.
//
// Size: a graph shares its sub-graphs, so a few bytes a level can describe a graph whose
// unshared size (every reference counted with everything under it, as a tree walk meets it)
// doubles with each level. The reader adds that size up as it reads, and a reader of outside
// bytes sets a limit on it (SetUnsharedLimit): a graph beyond it is refused before anything
// walks it.
//
// Rules enforced on references: a number lies in 1..N (N from the header); a first occurrence
// must carry the next number (one more than the highest seen); a repeated number names an
// object already made whose record is complete (a reference into a record still being read
// is a cycle and refused); the factory must know the type code; records nest at most
// kMaxObjectDepth deep.
class KRReadFile
{
public:
    // Records are read recursively, a few stack frames per level (about 0.4 KB per level for
    // the thinnest record, over 2 KB with the address sanitizer). 2000 levels stay within a
    // thread's stack in every build; a deeper chain is refused rather than risking the stack.
    static constexpr int kMaxObjectDepth = 2000;
    // The largest unshared size a reader of outside bytes accepts (SetUnsharedLimit). The
    // printers, the MathML writer and the simplifier walk a graph as a tree, so this is what
    // they pay: the engine's own results stay far below it (an expansion stops at
    // kMaxExpandedTerms terms, 20000 terms of a few dozen nodes each), while the doubling graphs
    // of hostile bytes pass it within 20 levels.
    static constexpr std::int64_t kMaxUnsharedObjects = 1'000'000;

    explicit KRReadFile(KRObjectFactory* factory) : factory_(factory) {}
    KRReadFile(const KRReadFile&) = delete;
    KRReadFile& operator=(const KRReadFile&) = delete;
    // Lets go of the reader's references (see Ownership); uncounted objects stay with their
    // owners.
    virtual ~KRReadFile();

    // Takes bytes. Nothing in the base; a subclass copies at most RemainingBytes().
    virtual void RawRead(void* data, int length);
    // Fills data with length bytes, or with zeros (and fails) when fewer remain.
    virtual void Read(void* data, int length);
    virtual std::uint8_t ReadByte();
    virtual KRSequenceableObject* ReadObjectRef();
    // Bytes not yet read. 0 in the base.
    virtual std::size_t RemainingBytes() const { return 0; }

    std::int32_t ReadInt32();
    double ReadDouble();
    // Any non-zero int32 is true.
    bool ReadBool();
    // Cut at the first NUL unit; a length beyond the remaining bytes fails.
    std::wstring ReadString();
    // An int32 count and that many limbs; false (and limbs empty) on failure.
    bool ReadLimbs(std::vector<std::uint16_t>& limbs);
    // An int32 count of items that take at least itemMinBytes each; a negative count or one
    // the remaining bytes cannot hold fails and gives 0.
    std::int32_t ReadCount(int itemMinBytes);

    bool Failed() const { return failed_; }
    const std::wstring& ErrorText() const { return errorText_; }
    // Puts the reader into the failed state; the first message is kept.
    void Fail(const std::wstring& message);

    // Refuses a graph whose unshared size passes `limit` objects (0 to INT64_MAX - 1); no
    // limit unless set.
    void SetUnsharedLimit(std::int64_t limit)
    {
        unsharedLimit_ = limit < 0 ? 0 : (limit > INT64_MAX - 1 ? INT64_MAX - 1 : limit);
    }
    // The unshared size of everything read at the top level so far.
    std::int64_t UnsharedSize() const { return openSizes_.front(); }

    std::int32_t GetTableSize() const { return tableSize_; }
    // Whether every object the header declares has been read.
    bool AllObjectsRead() const { return highestNumber_ == tableSize_ - 1; }

protected:
    // Reads the header (length word, ignored; table size M) and makes the table. M must be
    // at least 1 and M - 1 no more objects than the remaining bytes could hold.
    void ReadHeader();

    std::int32_t readBytes_ = 0;

private:
    struct Entry
    {
        KRSequenceableObject* object = nullptr;
        // The unshared size of the object's graph, once its record is complete.
        std::int64_t size = 0;
        bool complete = false;
        // Whether the reader holds a reference on the object.
        bool counted = false;
    };

    // Drops a made object whose record failed.
    void DropFailed(std::size_t index);
    // Adds a graph's unshared size to the record being read (or to the top level).
    void AddUnshared(std::int64_t size);

    std::vector<Entry> table_;
    // The unshared sizes added up so far: the top level first, then one per open record.
    std::vector<std::int64_t> openSizes_{0};
    // One below the largest int64, so that the cap just above it is still a number.
    std::int64_t unsharedLimit_ = INT64_MAX - 1;
    std::int32_t tableSize_ = 0;
    KRObjectFactory* factory_ = nullptr;
    std::int32_t highestNumber_ = 0;
    int depth_ = 0;
    bool failed_ = false;
    std::wstring errorText_;
};

// Reads a block in memory of the given length; never owns the block.
class KRMemReadFile : public KRReadFile
{
public:
    KRMemReadFile(const void* buffer, std::size_t length, KRObjectFactory* factory);

    void RawRead(void* data, int length) override;
    std::size_t RemainingBytes() const override { return static_cast<std::size_t>(end_ - cursor_); }

private:
    const std::uint8_t* start_ = nullptr;
    const std::uint8_t* cursor_ = nullptr;
    const std::uint8_t* end_ = nullptr;
};
