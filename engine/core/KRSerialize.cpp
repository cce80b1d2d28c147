#include "engine/core/KRSerialize.h"

#include "engine/core/AlgebraCancel.h"

#include <bit>
#include <charconv>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>
#include <string>

// The form is little-endian and the items are copied as the host stores them.
static_assert(std::endian::native == std::endian::little, "the object-graph form assumes a little-endian host");

namespace
{
// The largest buffer the int32 length word can describe.
constexpr std::int32_t kMaxBufferBytes = std::numeric_limits<std::int32_t>::max();
constexpr int kHeaderBytes = 8;
// The least an object costs in a buffer: its sequence number and its type code.
constexpr std::size_t kMinObjectBytes = 8;

std::wstring NumberInKRSerialize(long long value)
{
    char digits[24];
    auto result = std::to_chars(digits, digits + sizeof digits, value);
    return std::wstring(digits, result.ptr);
}

// UTF-16 units of one character. A lone surrogate passes through as itself so that text
// read from the form writes back unchanged; a value beyond U+10FFFF is not a character.
int EncodeUtf16(wchar_t ch, std::uint16_t units[2])
{
    std::uint32_t code = static_cast<std::uint32_t>(ch);
    if (code > 0x10FFFF)
        code = 0xFFFD;
    if (code < 0x10000)
    {
        units[0] = static_cast<std::uint16_t>(code);
        return 1;
    }
    code -= 0x10000;
    units[0] = static_cast<std::uint16_t>(0xD800 + (code >> 10));
    units[1] = static_cast<std::uint16_t>(0xDC00 + (code & 0x3FF));
    return 2;
}
}

// ---------------------------------------------------------------------------------------
// KRSequenceableObject

void KRSequenceableObject::Write(KRWriteFile&)
{
}

void KRSequenceableObject::Read(KRReadFile&)
{
}

// ---------------------------------------------------------------------------------------
// KRWriteFile

int KRWriteFile::RawWrite(const void*, int)
{
    return 0;
}

int KRWriteFile::Write(const void* data, int length)
{
    if (length < 0)
        throw std::invalid_argument("KRWriteFile::Write: negative length");
    if (writing_)
        return RawWrite(data, length);
    // The header is added to the count when the buffer is made.
    if (length > kMaxBufferBytes - kHeaderBytes - countedBytes_)
        throw std::bad_alloc();
    countedBytes_ += length;
    return length;
}

void KRWriteFile::WriteByte(std::uint8_t value)
{
    Write(&value, 1);
}

void KRWriteFile::BeginWritePass()
{
    if (writing_)
        return;
    writing_ = true;
    writtenBytes_ = 0;
    objectCount_ = 0;
}

void KRWriteFile::WriteInt32(std::int32_t value)
{
    Write(&value, sizeof value);
}

void KRWriteFile::WriteDouble(double value)
{
    Write(&value, sizeof value);
}

void KRWriteFile::WriteBool(bool value)
{
    WriteInt32(value ? 1 : 0);
}

void KRWriteFile::WriteString(const std::wstring& text)
{
    std::vector<std::uint16_t> units;
    units.reserve(text.size());
    for (wchar_t ch : text)
    {
        std::uint16_t pair[2];
        int count = EncodeUtf16(ch, pair);
        units.insert(units.end(), pair, pair + count);
    }
    if (units.size() > static_cast<std::size_t>(kMaxBufferBytes / 2))
        throw std::bad_alloc();
    WriteLimbs(units.data(), static_cast<std::int32_t>(units.size()));
}

void KRWriteFile::WriteLimbs(const std::uint16_t* limbs, std::int32_t count)
{
    if (count < 0 || count > kMaxBufferBytes / 2)
        throw std::invalid_argument("KRWriteFile::WriteLimbs: bad count");
    WriteInt32(count);
    Write(limbs, count * 2);
}

void KRWriteFile::WriteObjectRef(KRSequenceableObject* object)
{
    if (!object)
    {
        WriteInt32(0);
        return;
    }
    if (object->GetSequenceNumber() != 0)
    {
        WriteInt32(object->GetSequenceNumber());
        return;
    }
    if (depth_ >= KRReadFile::kMaxObjectDepth)
        throw AlgebraException("The expression nests more than " + std::to_string(KRReadFile::kMaxObjectDepth) +
                               " levels deep to be written as object data.");
    ++objectCount_;
    object->SetSequenceNumber(objectCount_);
    WriteInt32(objectCount_);
    ++depth_;
    try
    {
        object->Write(*this);
    }
    catch (...)
    {
        --depth_;
        throw;
    }
    --depth_;
}

// ---------------------------------------------------------------------------------------
// KRBufObject, CopyBuffer

KRBufObject::KRBufObject(std::int32_t length)
{
    if (length < 0)
        throw std::bad_alloc();
    if (length > 0)
        data_ = new std::uint8_t[static_cast<std::size_t>(length)]();
    length_ = length;
}

KRBufObject::~KRBufObject()
{
    delete[] data_;
}

void CopyBuffer(RefCountHandle<KRBufObject>& buffer)
{
    if (!buffer || !buffer->GetData())
        return;
    RefCountHandle<KRBufObject> copy(new KRBufObject(buffer->GetLength()));
    std::memcpy(copy->GetData(), buffer->GetData(), static_cast<std::size_t>(buffer->GetLength()));
    buffer = std::move(copy);
}

// ---------------------------------------------------------------------------------------
// KRMemWriteFile

int KRMemWriteFile::RawWrite(const void* data, int length)
{
    if (length <= 0)
        return 0;
    if (!buffer_ || length > buffer_->GetLength() - writtenBytes_)
        throw std::logic_error("KRMemWriteFile: the writing pass wrote more than the counting pass counted");
    std::memcpy(cursor_, data, static_cast<std::size_t>(length));
    cursor_ += length;
    writtenBytes_ += length;
    return length;
}

void KRMemWriteFile::BeginWritePass()
{
    if (writing_)
        return;
    std::int32_t size = countedBytes_ + kHeaderBytes;
    std::int32_t objects = objectCount_;
    buffer_ = RefCountHandle<KRBufObject>(new KRBufObject(size));
    cursor_ = buffer_->GetData();
    KRWriteFile::BeginWritePass();
    RawWrite(&size, sizeof size);
    WriteInt32(objects + 1);
}

RefCountHandle<KRBufObject> KRMemWriteFile::GetBuffer() const
{
    if (buffer_ && writtenBytes_ != buffer_->GetLength())
        throw std::logic_error("KRMemWriteFile: the writing pass wrote less than the counting pass counted");
    return buffer_;
}

// ---------------------------------------------------------------------------------------
// KRObjectFactory

KRSequenceableObject* KRObjectFactory::CreateFromFile(KRReadFile& file)
{
    std::int32_t typeCode = file.ReadInt32();
    if (file.Failed())
        return nullptr;
    KRSequenceableObject* object = Create(typeCode);
    if (!object)
        file.Fail(L"The object data contain the unknown type code " + NumberInKRSerialize(typeCode) + L".");
    return object;
}

KRSequenceableObject* KRObjectFactory::Create(int)
{
    return nullptr;
}

void KRObjectFactory::Discard(KRSequenceableObject* object)
{
    delete object;
}

// ---------------------------------------------------------------------------------------
// KRReadFile

KRReadFile::~KRReadFile()
{
    for (Entry& entry : table_)
        if (entry.counted && entry.object)
            entry.object->ReleaseAfterRead();
}

void KRReadFile::RawRead(void*, int)
{
}

void KRReadFile::DropFailed(std::size_t index)
{
    Entry dropped = table_[index];
    table_[index] = Entry();
    if (dropped.counted)
        dropped.object->ReleaseAfterRead();
    else
        factory_->Discard(dropped.object);
}

void KRReadFile::AddUnshared(std::int64_t size)
{
    std::int64_t& total = openSizes_.back();
    // Capped just above the limit, so that no sum can overflow.
    total = size > unsharedLimit_ - total ? unsharedLimit_ + 1 : total + size;
    if (total > unsharedLimit_)
        Fail(L"The object data describe an expression of more than " + NumberInKRSerialize(unsharedLimit_) +
             L" parts once its shared parts are counted at each use.");
}

void KRReadFile::Read(void* data, int length)
{
    if (length <= 0)
        return;
    if (!failed_ && static_cast<std::size_t>(length) > RemainingBytes())
        Fail(L"The object data end before their last record.");
    if (failed_)
    {
        std::memset(data, 0, static_cast<std::size_t>(length));
        return;
    }
    RawRead(data, length);
}

std::uint8_t KRReadFile::ReadByte()
{
    std::uint8_t value = 0;
    Read(&value, 1);
    return value;
}

std::int32_t KRReadFile::ReadInt32()
{
    std::int32_t value = 0;
    Read(&value, sizeof value);
    return value;
}

double KRReadFile::ReadDouble()
{
    double value = 0;
    Read(&value, sizeof value);
    return value;
}

bool KRReadFile::ReadBool()
{
    return ReadInt32() != 0;
}

std::wstring KRReadFile::ReadString()
{
    std::vector<std::uint16_t> units;
    if (!ReadLimbs(units))
        return std::wstring();
    std::wstring text;
    text.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i)
    {
        std::uint32_t unit = units[i];
        if (unit == 0)
            break;
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < units.size() && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF)
        {
            unit = 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        // A lone surrogate is kept as it stands, so the text writes back unchanged.
        text.push_back(static_cast<wchar_t>(unit));
    }
    return text;
}

bool KRReadFile::ReadLimbs(std::vector<std::uint16_t>& limbs)
{
    limbs.clear();
    std::int32_t count = ReadCount(2);
    if (failed_)
        return false;
    limbs.resize(static_cast<std::size_t>(count));
    Read(limbs.data(), count * 2);
    if (failed_)
    {
        limbs.clear();
        return false;
    }
    return true;
}

std::int32_t KRReadFile::ReadCount(int itemMinBytes)
{
    std::int32_t count = ReadInt32();
    if (failed_)
        return 0;
    // Every item takes at least one byte, so no count can exceed the bytes left.
    std::size_t perItem = itemMinBytes > 1 ? static_cast<std::size_t>(itemMinBytes) : 1;
    if (count < 0 || static_cast<std::size_t>(count) > RemainingBytes() / perItem)
    {
        Fail(L"The object data contain the impossible count " + NumberInKRSerialize(count) + L".");
        return 0;
    }
    return count;
}

void KRReadFile::Fail(const std::wstring& message)
{
    if (failed_)
        return;
    failed_ = true;
    errorText_ = message;
}

void KRReadFile::ReadHeader()
{
    ReadInt32();  // the total length: the caller's block length is what bounds the reads
    std::int32_t size = ReadInt32();
    if (failed_)
        return;
    if (size < 1 || static_cast<std::size_t>(size - 1) > RemainingBytes() / kMinObjectBytes)
    {
        Fail(L"The object data declare the impossible object count " + NumberInKRSerialize(static_cast<long long>(size) - 1) +
             L".");
        return;
    }
    tableSize_ = size;
    table_.assign(static_cast<std::size_t>(size), Entry());
}

KRSequenceableObject* KRReadFile::ReadObjectRef()
{
    std::int32_t number = ReadInt32();
    if (failed_ || number == 0)
        return nullptr;
    if (number < 0 || number >= tableSize_)
    {
        Fail(L"The object data refer to the object number " + NumberInKRSerialize(number) + L", outside 1 to " +
             NumberInKRSerialize(static_cast<long long>(tableSize_) - 1) + L".");
        return nullptr;
    }
    Entry& seen = table_[static_cast<std::size_t>(number)];
    if (seen.object)
    {
        if (!seen.complete)
        {
            Fail(L"The object data refer to the object number " + NumberInKRSerialize(number) + L" inside its own record.");
            return nullptr;
        }
        AddUnshared(seen.size);
        return failed_ ? nullptr : seen.object;
    }
    if (number != highestNumber_ + 1)
    {
        Fail(L"The object data give the object number " + NumberInKRSerialize(number) + L" out of order.");
        return nullptr;
    }
    if (depth_ >= kMaxObjectDepth)
    {
        Fail(L"The object data nest records more than " + NumberInKRSerialize(kMaxObjectDepth) + L" deep.");
        return nullptr;
    }
    if (!factory_)
    {
        Fail(L"The object data cannot be read without a factory.");
        return nullptr;
    }
    highestNumber_ = number;
    KRSequenceableObject* object = factory_->CreateFromFile(*this);
    if (!object)
    {
        Fail(L"The object data contain an object of an unknown type.");
        return nullptr;
    }
    // The table may not grow while records are read, so this index stays valid.
    std::size_t index = static_cast<std::size_t>(number);
    table_[index].object = object;
    table_[index].counted = object->HoldWhileRead();
    ++depth_;
    openSizes_.push_back(1);
    try
    {
        object->Read(*this);
    }
    catch (...)
    {
        --depth_;
        openSizes_.pop_back();
        DropFailed(index);
        throw;
    }
    --depth_;
    std::int64_t size = openSizes_.back();
    openSizes_.pop_back();
    if (!failed_)
        AddUnshared(size);
    if (failed_)
    {
        DropFailed(index);
        return nullptr;
    }
    table_[index].size = size;
    table_[index].complete = true;
    return object;
}

// ---------------------------------------------------------------------------------------
// KRMemReadFile

KRMemReadFile::KRMemReadFile(const void* buffer, std::size_t length, KRObjectFactory* factory)
    : KRReadFile(factory), start_(static_cast<const std::uint8_t*>(buffer)), cursor_(start_), end_(start_)
{
    // The form's length word is an int32; a larger block cannot be one of ours.
    if (length > static_cast<std::size_t>(kMaxBufferBytes))
    {
        Fail(L"The object data are too large.");
        return;
    }
    if (start_)
        end_ = start_ + length;
    ReadHeader();
}

void KRMemReadFile::RawRead(void* data, int length)
{
    if (length <= 0)
        return;
    std::size_t wanted = static_cast<std::size_t>(length);
    std::size_t taken = wanted <= RemainingBytes() ? wanted : RemainingBytes();
    if (taken > 0)
        std::memcpy(data, cursor_, taken);
    cursor_ += taken;
    readBytes_ += static_cast<std::int32_t>(taken);
    if (taken < wanted)
    {
        std::memset(static_cast<std::uint8_t*>(data) + taken, 0, wanted - taken);
        Fail(L"The object data end before their last record.");
    }
}
