#pragma once

// The application's picture store. Picture items do not hold their pictures: the store keeps
// every picture loaded while the program runs under a text key, with the file it came from
// and its bytes as base64 text (which the document writer embeds), and a picture item keeps
// only the key. Because the store outlives documents, undo snapshots, pasted copies and
// reloaded documents find their pictures again instead of decoding them anew.
//
// Keys are opaque texts: the local time of the add, a counter of this store and a random
// token drawn when the store is made. The token keeps a key written into a document file by
// an earlier run from naming a different picture of this one.
//
// An add whose data text and path equal those of an entry already held answers that entry's
// key: a document restored twenty times by undo and redo holds its picture once. The same
// data under another path makes a second entry that shares the decoded picture. Entries are
// found by a hash of the data text, then compared in full.
//
// Picture files and base64 texts come from outside. Decoding goes through wxImageEx, whose
// loads check the encoded bytes and keep the picture within its pixel bound; a text or file
// that does not decode gives an empty key and leaves no entry behind.
//
// The store keeps every picture as base64 text in memory for as long as the program runs,
// four bytes a character, and the document writer copies it again; an encoded picture at
// the toolkit's own bound (256 MB) would cost about 1.4 GB of text before it is written once.
// The store therefore takes encoded pictures of at most kMaxStoredBytes (32 MB, about 170 MB
// of text), which holds photographs of every common camera; a larger file, picture or data
// text gives an empty key.
//
// Decoded pictures cost far more than their encoded bytes (a 1-bit PNG of a few kilobytes can
// decode to 64 Mi pixels), and entries are kept for the program's life: the pictures the store
// decodes together hold at most its pixel bound (kMaxStoredPixels, 256 Mi pixels, about 1 GB
// with alpha); an add whose decoded picture would pass it gives an empty key. A picture shared
// by several entries counts once.
//
// The store lives from its first use to the application's shut-down (DestroyInstance).
// Entries are never dropped while it lives. Main thread only.

#include "ui/toolkit/wxImageEx.h"

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class ktImageManager
{
public:
    struct Entry
    {
        // Empty when loading failed.
        std::shared_ptr<wxImageEx> image;
        // One rotated copy of image, made on request; rotation is its angle in degrees.
        std::shared_ptr<wxImageEx> rotatedImage;
        std::int32_t rotation = 0;
        // The picture as base64 text; may stay empty until GetData asks for it.
        wxString data;
        // The file the picture was loaded from; empty for a picture that came from no file.
        wxString path;
    };

    static constexpr std::size_t kMaxStoredBytes = std::size_t{32} << 20;
    static constexpr std::uint64_t kMaxStoredPixels = std::uint64_t{256} << 20;

    // A store with another pixel bound is for tests.
    explicit ktImageManager(std::uint64_t maxStoredPixels = kMaxStoredPixels);
    ktImageManager(const ktImageManager&) = delete;
    ktImageManager& operator=(const ktImageManager&) = delete;
    virtual ~ktImageManager();

    // The application's store, made on first use.
    static ktImageManager* GetInstance();
    // Destroys the application's store; the next GetInstance makes a new, empty one.
    static void DestroyInstance();

    // Each answers the key of the picture, or an empty text when it does not load.
    // The file's own bytes become the entry's data.
    wxString AddFromFile(const wxString& path);
    // The picture is stored as PNG; the PNG bytes become the entry's data.
    wxString AddFromImage(const wxImage& image);
    // The base64 text of an encoded picture; the entry keeps the text and the path.
    wxString AddFromData(const wxString& data, const wxString& path);

    // False for an empty key.
    bool Contains(const wxString& key) const;
    // The picture; with a non-zero angle (degrees) its copy rotated by that angle, made
    // when the cached copy has another angle. Empty when the key is not held.
    std::shared_ptr<wxImageEx> GetImage(const wxString& key, std::int32_t angle);
    std::shared_ptr<wxImageEx> GetImage(const wxString& key) { return GetImage(key, 0); }
    // Empty when the key is not held.
    const wxString& GetPath(const wxString& key) const;
    // The entry's base64 text, encoded from its picture the first time when the entry came
    // without it; an empty text when the key is not held.
    const wxString& GetData(const wxString& key);

    wxString MakeKey();
    // Stores a copy of the entry under a new key and answers the key.
    wxString Insert(const Entry& entry);
    std::size_t GetCount() const { return entries_.size(); }
    // The pixels of the pictures the store has decoded.
    std::uint64_t GetStoredPixels() const { return storedPixels_; }

private:
    // What the store holds of a data text: the key of the entry with this data and path,
    // else (empty key) the picture of an entry with the same data under another path.
    struct Match
    {
        wxString key;
        std::shared_ptr<wxImageEx> image;
    };
    Match FindByData(const wxString& data, const wxString& path) const;
    // The matched key; else a new entry with the data and the path, whose picture is the
    // matched one or is decoded from the bytes. An empty key when the bytes do not decode.
    wxString Store(const Match& match, const unsigned char* bytes, std::size_t size, const wxString& data,
                   const wxString& path);
    void IndexData(const wxString& key, const wxString& data);

    std::map<wxString, Entry> entries_;
    // Hash of an entry's data text to its key, for the entries that have data.
    std::unordered_multimap<std::size_t, wxString> byData_;
    std::uint32_t counter_ = 0;
    wxString runToken_;
    std::uint64_t maxStoredPixels_;
    std::uint64_t storedPixels_ = 0;

    static ktImageManager* instance_;
};
