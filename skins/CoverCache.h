#pragma once
// The cover browser's three in-memory cover lists (the page on show, the
// page after it and the page before it). Each list is keyed by the cover
// key (song folder + album without its year, "/" as "_", + ".jpg"), holds a
// key at most once, and is bounded: past its capacity the oldest entry goes.
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

#include <deque>
#include <utility>

// Covers are kept decoded at this side or the target's, whichever is
// larger (never above the picture's own size).
inline constexpr int kCoverCacheSide = 256;
// Three pages of twelve with room for a nested prefetch and other screens.
inline constexpr int kCoverListCapacity = 48;

class CoverImageList {
public:
    explicit CoverImageList(int capacity = kCoverListCapacity) : capacity_(capacity) {}

    bool contains(const QString& key) const;
    // A null image when the key is absent.
    QImage find(const QString& key) const;
    // Adds the picture unless the key is present (false then, or for a
    // null picture); drops the oldest entries beyond the capacity.
    bool add(const QString& key, const QImage& image);
    bool remove(const QString& key);
    void clear() { entries_.clear(); }
    int count() const { return int(entries_.size()); }
    int capacity() const { return capacity_; }
    // Keys in the order they were added.
    QStringList keys() const;
    const std::deque<std::pair<QString, QImage>>& entries() const { return entries_; }

private:
    int capacity_;
    std::deque<std::pair<QString, QImage>> entries_;
};

// imglstCurrent, imglstNext and imglstPrev of the cover browser.
CoverImageList& imglstCurrent();
CoverImageList& imglstNext();
CoverImageList& imglstPrev();

// The page turns' cache shifts: forward copies the current list into the
// emptied previous list and the next list into the emptied current list
// (the first `perPage` entries each); back does the mirror image.
void ShiftCoverCachesForward(int perPage = 12);
void ShiftCoverCachesBack(int perPage = 12);

// The size a cover is decoded at for a target (see kCoverCacheSide).
QSize CoverDecodeSize(const QSize& target);
