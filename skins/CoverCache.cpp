/*
 * Keeps decoded covers in small first-in, first-out lists, searched from the front. Three shared
 * lists stand for the current, next and previous page, and a page turn copies between them so that
 * covers already decoded are used again.
 */
#include "skins/CoverCache.h"

#include <algorithm>

bool CoverImageList::contains(const QString& key) const
{
    return std::any_of(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == key; });
}

QImage CoverImageList::find(const QString& key) const
{
    for (const auto& e : entries_) {
        if (e.first == key)
            return e.second;
    }
    return {};
}

// A key already present keeps its old picture and its place in the queue; to replace it, remove it
// first.
bool CoverImageList::add(const QString& key, const QImage& image)
{
    if (image.isNull() || contains(key))
        return false;
    entries_.emplace_back(key, image);
    while (int(entries_.size()) > capacity_)
        entries_.pop_front();
    return true;
}

bool CoverImageList::remove(const QString& key)
{
    const auto it = std::find_if(entries_.begin(), entries_.end(), [&](const auto& e) { return e.first == key; });
    if (it == entries_.end())
        return false;
    entries_.erase(it);
    return true;
}

QStringList CoverImageList::keys() const
{
    QStringList out;
    for (const auto& e : entries_)
        out << e.first;
    return out;
}

CoverImageList& imglstCurrent()
{
    static CoverImageList list;
    return list;
}

CoverImageList& imglstNext()
{
    static CoverImageList list;
    return list;
}

CoverImageList& imglstPrev()
{
    static CoverImageList list;
    return list;
}

namespace {

// Entries with an empty key are not copied but still count towards the limit.
void CopyFirst(const CoverImageList& from, CoverImageList& to, int count)
{
    to.clear();
    int n = 0;
    for (const auto& [key, image] : from.entries()) {
        if (n++ >= count)
            break;
        if (!key.isEmpty())
            to.add(key, image);
    }
}

} // namespace

// The current list must be saved as the previous one before the next page overwrites it.
void ShiftCoverCachesForward(int perPage)
{
    CopyFirst(imglstCurrent(), imglstPrev(), perPage);
    CopyFirst(imglstNext(), imglstCurrent(), perPage);
}

void ShiftCoverCachesBack(int perPage)
{
    CopyFirst(imglstCurrent(), imglstNext(), perPage);
    CopyFirst(imglstPrev(), imglstCurrent(), perPage);
}

// A 300x100 target gives 300x256, and an invalid one 256x256.
QSize CoverDecodeSize(const QSize& target)
{
    const QSize t = target.isValid() ? target : QSize(kCoverCacheSide, kCoverCacheSide);
    return t.expandedTo(QSize(kCoverCacheSide, kCoverCacheSide));
}
